// The board's reaction to every presentation event, as a table of events and
// the motion each leaves in the engine, and the board comparison that
// animates changes without an event.
#include <gtest/gtest.h>

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "app/animation/hex_board_animation_engine.hpp"
#include "core/model/shop_catalog.hpp"

// Events name only the fields a row is about; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tilora::app {
namespace {

using Event = GamePresentationEvent;

// kBefore and kAfter are built from these strings while the globals are initialised. Within one
// file that happens in order of definition, so the names have to stand above the boards.
const std::string kMe = "me";
const std::string kRival = "rival";
// kA to kE lie side by side in one row. kHome is away from them, so motion shown at the home base
// for events without a tile of their own cannot be confused with motion on the row.
const HexCoordinate kA{0, 0}, kB{1, 0}, kC{2, 0}, kD{3, 0}, kE{4, 0}, kHome{5, 5};

// An empty owner makes a wild tile. Terrain is the same for every tile, so boards differ in owner
// and LR unless a test changes more.
HexTile tileOf(HexCoordinate at, std::optional<std::string> owner, std::int64_t lr) {
  return HexTile(at, owner ? TileOwnership::owned(*owner) : TileOwnership::wild(), TerrainBiome::grassland, {}, lr);
}

TileMap board(std::initializer_list<HexTile> tiles) {
  TileMap map;
  for (const HexTile& tile : tiles) map.set(tile);
  return map;
}

// Four significant digits hide floating point noise, so 1.1 prints as "1.1" and a whole number
// without a decimal point. The expected texts in the table depend on this format.
std::string num(double v) {
  std::ostringstream out;
  out << std::setprecision(4) << v;
  return out.str();
}

// Everything the engine shows, one line per record, sorted.
std::vector<std::string> motion(const HexBoardAnimationEngine& e) {
  std::vector<std::string> lines;
  for (const auto& [at, s] : e.heightTweens()) {
    // Reads as tile, shown LR, target LR and speed: "spring 1,0 3->6 v1.1" stands at 3, aims at 6
    // and starts with a push of 1.1.
    lines.push_back("spring " + at.id() + " " + num(s.currentLR) + "->" + num(s.targetLR) + " v" + num(s.velocity));
  }
  for (const auto& p : e.activeProjectiles()) {
    lines.push_back("shot " + std::string(tilora::rawValue(p.kind)) + " " + p.source.id() + "->" + p.target.id() + " x" +
                    std::to_string(p.lrAmount) + " " + p.colorHex + " " + num(p.duration));
  }
  // The tiles along the ray are not part of the line; just its ends, the explosive flag, the
  // splash tiles and the colour are.
  for (const auto& b : e.activeBeamRays()) {
    std::string splash;
    // The exploding row names C and E as affected but expects "explosive 4,0": C is the target and
    // is not repeated as splash. The plain beam has affected tiles as well, yet its line lists no
    // splash; those tiles appear as marks instead.
    for (const auto& c : b.splashCoords) splash += " " + c.id();
    lines.push_back("beam " + b.source.id() + "->" + b.target.id() + (b.isExplosive ? " explosive" : "") + splash +
                    " " + b.colorHex);
  }
  for (const auto& b : e.activeBlastShockwaves()) {
    lines.push_back("blast " + b.coordinate.id() + " x" + num(b.maxRadiusMultiplier) + " " + b.colorHex + " " +
                    num(b.duration));
  }
  for (const auto& r : e.activeShockwaves()) {
    lines.push_back("ring " + r.coordinate.id() + " " + r.colorHex + " " + num(r.duration));
  }
  // Pop-ins are kept by tile, so a tile has one pop line at most, however many things were built
  // on it at once.
  for (const auto& [at, pop] : e.activeStructurePopIns()) lines.push_back("pop " + at.id());
  for (const auto& f : e.worldSpaceFloaters()) lines.push_back("label " + f.coordinate.id() + " " + f.text + " " + f.colorHex);
  // Marks can be asked for one tile at a time, so the six named tiles are tried in turn. A mark on
  // a different tile does not appear in the result.
  for (HexCoordinate c : {kA, kB, kC, kD, kE, kHome}) {
    if (e.wasRecentlyAnimated(c)) lines.push_back("marked " + c.id());
  }
  // Springs are kept in an unordered map, whose order is not fixed. Sorting makes two descriptions
  // comparable.
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Here the tickers are kept in a list in the order the engine asks for them. The engine comes last
// because its factory writes to tickers, which must already exist by then.
struct Rig {
  ManualSteadyClock clock;
  std::vector<ManualFrameTicker*> tickers;
  HexBoardAnimationEngine engine{clock, [this]() -> std::unique_ptr<FrameTicker> {
                                   auto t = std::make_unique<ManualFrameTicker>();
                                   // The raw pointer is noted before the owning one is returned,
                                   // since ownership passes on with the return.
                                   tickers.push_back(t.get());
                                   return t;
                                 }};
  // syncBoardState receives a board and no player, so the engine has to know beforehand whose
  // tiles count as mine.
  Rig() { engine.localPlayerID = kMe; }
  // The first ticker requested is the one for the active loop, so its state tells whether that
  // loop was started.
  bool activeLoopStarted() const { return tickers[0]->isRunning(); }
};

// Before: A mine 5, B mine 3, C rival 4; D wild and unstored. After: A 2, B 6, C 1.
const TileMap kBefore = board({tileOf(kA, kMe, 5), tileOf(kB, kMe, 3), tileOf(kC, kRival, 4)});
// D is on neither board, so motion that raises D must take its numbers from the event. B rises
// from 3 to 6 while A and C each lose 3.
const TileMap kAfter = board({tileOf(kA, kMe, 2), tileOf(kB, kMe, 6), tileOf(kC, kRival, 1)});

struct Row {
  std::string name;
  Event event;
  // May be written in reading order, since it is sorted before the comparison. An empty list says
  // that the event shows nothing at all.
  std::vector<std::string> expected;
};

// Uses the same order as motion() and keeps repeated lines. The unit upgrade row needs that, as it
// expects the same amber ring twice.
std::vector<std::string> sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(HexBoardReactions, EveryPresentationEvent) {
  // Takes whatever item the catalog lists first and reads the title from it, so the rows do not
  // depend on the catalog's wording.
  const ShopCatalogItem item = ShopCatalog::allItems().front();
  const CombatResolution won(kMe, kRival, kA, kC, 3, 6, 2, true, std::nullopt, std::nullopt, {}, "");
  const std::string ability(activeAbilityName(CombatUnitType::archer).value_or(""));
  // Where an event tells just the loss, the spring starts at the after board's value plus that
  // loss. Siphon drained: C ends at 1 and lost 2, so the spring is 3->1, although the before board
  // has C at 4. Siege attrition: A ends at 2 and B at 6 with 1 damage each, giving 3->2 and 7->6.
  // A founded settlement rises from 0 to B's 6, whatever stood there before.
  const std::vector<Row> rows = {
      {"reinforced",
       Event::TileReinforced{.coord = kB, .playerID = kMe, .oldLR = 3, .newLR = 6, .deltaLR = 3},
       {"spring 1,0 3->6 v1.1", "ring 1,0 #00E5FF 0.55", "label 1,0 +3 ⬡ #00E5FF", "marked 1,0"}},
      {"a rival's tile weakened",
       Event::TileReinforced{.coord = kB, .playerID = kRival, .oldLR = 6, .newLR = 4, .deltaLR = -2},
       {"spring 1,0 6->4 v-0.6", "label 1,0 -2 ⬡ #E63946", "marked 1,0"}},
      {"wild tile claimed",
       Event::WildTileClaimed{.source = kA, .target = kD, .playerID = kMe, .transferredLR = 3},
       {"shot claim 0,0->3,0 x3 #00E5FF 0.42", "ring 3,0 #00E5FF 0.55", "spring 3,0 0->3 v1.2",
        "label 3,0 +3 ⬡ #00E5FF", "spring 0,0 5->2 v0", "marked 0,0", "marked 3,0"}},
      {"friendly transfer",
       Event::FriendlyLRTransferred{.source = kA, .target = kB, .playerID = kMe, .movedLR = 3, .newTargetLR = 6},
       {"shot transfer 0,0->1,0 x3 #2EC4B6 0.4", "ring 1,0 #2EC4B6 0.48", "spring 1,0 3->6 v1",
        "spring 0,0 5->2 v0", "label 1,0 +3 ⬡ #2EC4B6", "marked 0,0", "marked 1,0"}},
      {"attack resolved",
       Event::TacticalAttackResolved{.resolution = won, .newTargetLR = 1},
       {"shot attackVictory 0,0->2,0 x1 #00E5FF 0.42", "ring 2,0 #F59E0B 0.55", "label 2,0 ⚔️ Captured! #F59E0B",
        "spring 2,0 4->1 v0", "spring 0,0 5->2 v0", "marked 0,0", "marked 2,0"}},
      {"structure built",
       Event::StructureBuilt{.coord = kB, .playerID = kMe, .improvement = RegionalImprovement::market, .tier = 1},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "label 1,0 🏗️ Market #F59E0B", "marked 1,0"}},
      {"structure upgraded",
       Event::StructureUpgraded{.coord = kB, .playerID = kMe, .improvement = RegionalImprovement::spring, .newTier = 2},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "label 1,0 ⬆️ Tier 2 #F59E0B", "marked 1,0"}},
      {"structure demolished",
       Event::StructureDemolished{.coord = kB, .playerID = kMe, .previousImprovement = RegionalImprovement::market},
       {"ring 1,0 #94A3B8 0.55", "label 1,0 Demolished Market #94A3B8", "marked 1,0"}},
      {"base building built",
       Event::BaseStructureBuilt{.coord = kB, .playerID = kMe, .improvement = HomeBaseImprovement::townHall},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "label 1,0 🏛️ Town Hall #F59E0B", "marked 1,0"}},
      {"base building upgraded",
       Event::BaseStructureUpgraded{.coord = kB, .playerID = kMe, .newTier = 3},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "label 1,0 ⬆️ Tier 3 #F59E0B", "marked 1,0"}},
      {"base building demolished",
       Event::BaseStructureDemolished{.coord = kB, .playerID = kMe,
                                      .previousImprovement = HomeBaseImprovement::scoutGuild},
       {"ring 1,0 #94A3B8 0.55", "label 1,0 Demolished Scout Guild #94A3B8", "marked 1,0"}},
      {"unit trained",
       Event::UnitTrained{.coord = kB, .playerID = kMe, .unitType = CombatUnitType::archer},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "ring 1,0 #2EC4B6 0.55", "label 1,0 +Archer #2EC4B6", "marked 1,0"}},
      {"unit upgraded",
       Event::UnitUpgraded{.coord = kB, .playerID = kMe, .unitType = CombatUnitType::beam, .newTier = 2},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "ring 1,0 #F59E0B 0.55", "label 1,0 ⬆️ Beam T2 #F59E0B", "marked 1,0"}},
      {"unit dismissed",
       Event::UnitDismissed{.coord = kB, .playerID = kMe, .previousUnit = CombatUnitType::medic},
       {"ring 1,0 #94A3B8 0.55", "label 1,0 Dismissed Medic #94A3B8", "marked 1,0"}},
      {"siphon ability pulls from its target",
       Event::UnitAbilityUsed{.source = kA, .target = kC, .playerID = kMe, .unitType = CombatUnitType::siphon,
                              .lrDelta = 2},
       {"ring 0,0 #F59E0B 0.48", "shot siphon 2,0->0,0 x2 #F59E0B 0.46", "ring 2,0 #F59E0B 0.48",
        "label 2,0 +2 ⬡ #F59E0B", "marked 0,0", "marked 2,0"}},
      {"ability without a target names itself",
       Event::UnitAbilityUsed{.source = kA, .playerID = kMe, .unitType = CombatUnitType::archer},
       {"ring 0,0 #2EC4B6 0.48", "label 0,0 ✨ " + ability + " #2EC4B6", "marked 0,0"}},
      {"LR sent by me", Event::LRSent{.senderID = kMe, .recipientID = kRival, .amount = 4},
       {"label 5,5 -4 ⬡ #F59E0B"}},
      {"LR sent to me", Event::LRSent{.senderID = kRival, .recipientID = kMe, .amount = 4},
       {"label 5,5 +4 ⬡ #2EC4B6"}},
      {"LR sent between others", Event::LRSent{.senderID = kRival, .recipientID = "third", .amount = 4}, {}},
      {"settler founded", Event::SettlerFounded{.coord = kB, .playerID = kMe},
       {"pop 1,0", "ring 1,0 #F59E0B 0.55", "spring 1,0 0->6 v1.1", "label 1,0 ⛺️ Settled! #F59E0B", "marked 1,0"}},
      {"walk step claims", Event::StrideStepRecorded{.coord = kD, .playerID = kMe, .autoClaimed = true},
       {"ring 3,0 #2EC4B6 0.55", "spring 3,0 0->1 v1.2", "label 3,0 +1 ⬡ #2EC4B6", "marked 3,0"}},
      {"a rival's walk step earns",
       Event::StrideStepRecorded{.coord = kD, .playerID = kRival, .autoClaimed = false, .lrEarned = 2},
       {"label 3,0 +2 ⬡ #F59E0B", "marked 3,0"}},
      {"yield streamed", Event::YieldStreamed{.coord = kB, .playerID = kMe, .lrDelta = 2},
       {"label 1,0 +2 ⬡ #00E5FF", "marked 1,0"}},
      {"siphon drained", Event::SiphonDrained{.source = kA, .target = kC, .amount = 2},
       {"shot siphon 2,0->0,0 x2 #F59E0B 0.48", "ring 0,0 #F59E0B 0.55", "label 2,0 -2 ⬡ #E63946",
        "label 0,0 +2 ⬡ #F59E0B", "spring 2,0 3->1 v0", "marked 0,0", "marked 2,0"}},
      {"siege attrition", Event::SiegeAttritionTicked{.coords = {kA, kB}, .damagePerTile = 1},
       {"ring 0,0 #E63946 0.55", "ring 1,0 #E63946 0.55", "label 0,0 -1 🛡️ #E63946", "label 1,0 -1 🛡️ #E63946",
        "spring 0,0 3->2 v0", "spring 1,0 7->6 v0", "marked 0,0", "marked 1,0"}},
      {"diplomacy changed", Event::DiplomacyChanged{.factionA = kMe, .factionB = kRival}, {}},
      {"quest completed", Event::QuestCompleted{.questID = "q", .title = "Q", .rewardLR = 5},
       {"ring 5,5 #F59E0B 0.55", "label 5,5 🏆 +5 ⬡ #F59E0B"}},
      {"hive pulse", Event::HivePulseTriggered{.center = kC, .playerID = kRival}, {}},
      {"exploding beam",
       Event::RangedAttackFired{.kind = RangedAttackKind::directionalBeamExplode, .source = kA, .target = kC,
                                .rayCoords = {kB, kC}, .affectedCoords = {kC, kE}, .playerID = kMe,
                                .damageDealt = 2},
       {"beam 0,0->2,0 explosive 4,0 #F97316", "ring 2,0 #F97316 0.62", "blast 2,0 x1.55 #F97316 0.6",
        "ring 4,0 #FB923C 0.46", "label 2,0 -2 ⬡ #F97316", "marked 0,0", "marked 2,0", "marked 4,0"}},
      {"plain beam",
       Event::RangedAttackFired{.kind = RangedAttackKind::directionalBeam, .source = kA, .target = kC,
                                .rayCoords = {kB, kC}, .affectedCoords = {kB, kC}, .playerID = kMe,
                                .damageDealt = 1},
       {"beam 0,0->2,0 #38BDF8", "ring 2,0 #38BDF8 0.62", "label 2,0 -1 ⬡ #38BDF8", "marked 0,0", "marked 1,0",
        "marked 2,0"}},
      {"mortar",
       Event::RangedAttackFired{.kind = RangedAttackKind::mortar, .source = kA, .target = kC,
                                .affectedCoords = {kC}, .playerID = kMe, .damageDealt = 2},
       {"shot mortar 0,0->2,0 x2 #EF4444 0.68", "ring 2,0 #EF4444 0.66", "blast 2,0 x1.4 #EF4444 0.68",
        "label 2,0 -2 ⬡ #EF4444", "marked 0,0", "marked 2,0"}},
      {"archer volley",
       Event::RangedAttackFired{.kind = RangedAttackKind::archerVolley, .source = kA, .target = kC,
                                .affectedCoords = {kC}, .playerID = kMe, .damageDealt = 1},
       {"shot archerVolley 0,0->2,0 x1 #2EC4B6 0.36", "ring 2,0 #2EC4B6 0.44", "label 2,0 -1 ⬡ #2EC4B6",
        "marked 0,0", "marked 2,0"}},
      {"mine triggered", Event::MineTriggered{.coord = kB, .armedByPlayerID = kRival, .victimPlayerID = kMe}, {}},
      {"troops loaned",
       Event::AlliedTroopsLoaned{.lenderID = kRival, .borrowerID = kMe, .source = kA, .target = kB, .lrSent = 2},
       {"shot reinforce 0,0->1,0 x2 #00E5FF 0.42", "label 1,0 +2 🛡️ Loan #00E5FF", "marked 0,0", "marked 1,0"}},
      {"troops recalled", Event::AlliedTroopsRecalled{.loanID = "l", .lenderID = kRival, .target = kB, .lrReturned = 3},
       {"label 1,0 ↩️ 3 ⬡ #2EC4B6", "marked 1,0"}},
      {"trade accepted",
       Event::TileTradeUpdated{.offerID = "o", .proposerID = kMe, .recipientID = kRival, .offeredCoordinate = kA,
                               .requestedCoordinate = kC, .status = TileTradeOfferStatus::accepted},
       {"ring 0,0 #2EC4B6 0.55", "ring 2,0 #2EC4B6 0.55", "label 0,0 📜 Traded #2EC4B6",
        "label 2,0 📜 Traded #2EC4B6", "marked 0,0", "marked 2,0"}},
      {"trade declined",
       Event::TileTradeUpdated{.offerID = "o", .proposerID = kMe, .recipientID = kRival, .offeredCoordinate = kA,
                               .status = TileTradeOfferStatus::declined},
       {}},
      {"trade route cycle", Event::TradeRouteCycleExecuted{.routeID = "r", .ownerID = kMe}, {}},
      {"premium resource found",
       Event::PremiumResourceDiscovered{.coord = kB, .playerID = kMe, .resource = PremiumResourceType::gems,
                                        .amount = 2},
       {"ring 1,0 #06B6D4 0.55", "label 1,0 +2 Gems #06B6D4", "marked 1,0"}},
      {"a rival's premium resource",
       Event::PremiumResourceDiscovered{.coord = kB, .playerID = kRival, .amount = 2}, {}},
      {"synth workshop tuned", Event::SynthWorkshopConfigured{.playerID = kMe},
       {"pop 5,5", "ring 5,5 #F59E0B 0.55", "label 5,5 🔧 Tuned #F59E0B"}},
      {"boost activated", Event::ShopBoostActivated{.playerID = kMe, .itemID = item.id},
       {"ring 5,5 #00E5FF 0.55", "label 5,5 ⚡️ " + item.title + " #00E5FF"}},
      {"unknown boost", Event::ShopBoostActivated{.playerID = kMe, .itemID = "no-such-item"}, {}},
      {"item unlocked", Event::ShopItemUnlocked{.playerID = kMe, .itemID = item.id},
       {"ring 5,5 #F59E0B 0.55", "label 5,5 🛍️ " + item.title + " #F59E0B"}},
      {"unknown item unlocked", Event::ShopItemUnlocked{.playerID = kMe, .itemID = "no-such-item"}, {}},
      {"cosmetic equipped", Event::ShopCosmeticEquipped{.playerID = kMe}, {}},
  };
  // Holds the variant index of each event and not the row name, because several rows can share one
  // kind, such as the three for LR sent.
  std::set<std::size_t> casesSeen;
  for (const Row& row : rows) {
    // A new engine for each row, so labels, marks and springs of one event cannot show up in the
    // next.
    Rig rig;
    // The engine keeps the before board as its own record, while kAfter is passed with the event
    // as the board it led to. No server identity is given here.
    rig.engine.resetBaseline(kBefore);
    rig.engine.applyPresentationEvent(row.event, kMe, std::nullopt, kHome, &kAfter);
    // Compares the full list, so motion that should not be there fails the row just as missing
    // motion does.
    EXPECT_EQ(motion(rig.engine), sorted(row.expected)) << row.name;
    // The loop has to run exactly when there is something to draw: rows that expect no motion must
    // leave it stopped.
    EXPECT_EQ(rig.activeLoopStarted(), rig.engine.hasActiveTweens()) << row.name;
    casesSeen.insert(row.event.value().index());
  }
  // Rows of the same kind collapse into one index, so the sizes agree only if each alternative of
  // the event variant was used. Adding an event kind without a row fails here.
  EXPECT_EQ(casesSeen.size(), std::variant_size_v<Event::Value>) << "an event kind has no row";
}

TEST(HexBoardReactions, ServerIdentityCountsAsMine) {
  Rig rig;
  rig.engine.resetBaseline(kBefore);
  // The event names a player who is not kMe but equals the server identity passed as the third
  // argument.
  rig.engine.applyPresentationEvent(Event::TileReinforced{.coord = kB, .playerID = "server-me", .oldLR = 3,
                                                          .newLR = 4, .deltaLR = 1},
                                    kMe, std::string("server-me"), kHome, &kAfter);
  const auto lines = motion(rig.engine);
  // count returns how many lines match, and zero reads as false. The cyan label is the one the
  // table expects for my own reinforcement.
  EXPECT_TRUE(std::count(lines.begin(), lines.end(), "label 1,0 +1 ⬡ #00E5FF"));
}

TEST(HexBoardReactions, SiegeAnimatesSixTilesButMarksAll) {
  Rig rig;
  std::vector<HexCoordinate> coords;
  // Ten tiles in row 3, which are on neither board and not at the home base, so what appears on
  // them comes from the event.
  for (int i = 0; i < 10; ++i) coords.emplace_back(i, 3);
  rig.engine.resetBaseline(kBefore);
  rig.engine.applyPresentationEvent(Event::SiegeAttritionTicked{.coords = coords, .damagePerTile = 1}, kMe,
                                    std::nullopt, kHome, &kAfter);
  // Of the ten tiles, six get a ring and six a label, which limits the clutter. The marks below
  // are not limited and cover all ten.
  EXPECT_EQ(rig.engine.activeShockwaves().size(), 6u);
  EXPECT_EQ(rig.engine.worldSpaceFloaters().size(), 6u);
  for (HexCoordinate c : coords) EXPECT_TRUE(rig.engine.wasRecentlyAnimated(c)) << c.id();
  // No frame is ticked here. A mark runs out by the clock alone, and after 1.21 s it is gone.
  rig.clock.advance(1.21);
  EXPECT_FALSE(rig.engine.wasRecentlyAnimated(coords.front()));
}

TEST(HexBoardReactions, TheFirstBoardIsABaselineAndTheSecondAnimatesItsDifferences) {
  Rig rig;
  rig.engine.syncBoardState(kBefore);
  EXPECT_TRUE(motion(rig.engine).empty());
  // A at 0,0 and C at 2,0 both lose power but lie two apart, and B between them gains, so neither
  // loss counts as a fight. Unlike the events in the table, the comparison starts its springs
  // without a push and leaves no marks.
  rig.engine.syncBoardState(kAfter);
  // B rose by 3; A and C fell with no hostile neighbour that lost power.
  EXPECT_EQ(motion(rig.engine),
            sorted({"spring 1,0 3->6 v0", "ring 1,0 #00E5FF 0.55", "label 1,0 +3 ⬡ #00E5FF", "spring 0,0 5->2 v0",
                    "label 0,0 -3 ⬡ #E63946", "spring 2,0 4->1 v0", "label 2,0 -3 ⬡ #E63946"}));
}

TEST(HexBoardReactions, ALossNextToAnEnemyThatAlsoLostPowerIsARepelledAttack) {
  const HexCoordinate mineTile{0, 0};
  // The tile and its id come from neighbors(), so the test needs no knowledge of which direction
  // index 2 is.
  const HexCoordinate enemy = mineTile.neighbors()[2];
  Rig rig;
  rig.engine.syncBoardState(board({tileOf(mineTile, kMe, 6), tileOf(enemy, kRival, 5)}));
  // My tile falls from 6 to 4 and the rival's beside it from 5 to 2. Both losses in the same step
  // are what turns this into a repelled attack.
  rig.engine.syncBoardState(board({tileOf(mineTile, kMe, 4), tileOf(enemy, kRival, 2)}));
  const auto lines = motion(rig.engine);
  EXPECT_TRUE(std::count(lines.begin(), lines.end(),
                         "shot attackRepelled " + enemy.id() + "->0,0 x1 #E63946 0.42"));
  EXPECT_TRUE(std::count(lines.begin(), lines.end(), "label 0,0 -1 🛡️ #E63946"));
  // The plain loss label for 6 to 4 would be "-2 ⬡". It must not appear next to the shield label
  // for the same tile.
  EXPECT_FALSE(std::count(lines.begin(), lines.end(), "label 0,0 -2 ⬡ #E63946"));
}

TEST(HexBoardReactions, AClaimEventFollowedBySyncShowsOneClaim) {
  Rig rig;
  rig.engine.syncBoardState(kBefore);
  // A copy, because kAfter is shared by the other tests and constant.
  TileMap after = kAfter;
  after.set(tileOf(kD, kMe, 3));
  rig.engine.applyPresentationEvent(Event::WildTileClaimed{.source = kC, .target = kD, .playerID = kMe,
                                                           .transferredLR = 3},
                                    kMe, std::nullopt, kHome, &after);
  // The comparison finds D newly owned, which by itself would be shown as a claim. The event has
  // already shown it, so one shot and one label are expected in total.
  rig.engine.syncBoardState(after);
  // Counts claim shots alone, since the changes of A, B and C between the two boards add motion of
  // their own.
  EXPECT_EQ(std::count_if(rig.engine.activeProjectiles().begin(), rig.engine.activeProjectiles().end(),
                          [](const auto& p) { return p.kind == ProjectileKind::claim; }),
            1);
  EXPECT_EQ(std::count_if(rig.engine.worldSpaceFloaters().begin(), rig.engine.worldSpaceFloaters().end(),
                          [](const auto& f) { return f.coordinate == kD; }),
            1);
}

TEST(HexBoardReactions, ClaimsAndCapturesFindTheirSources) {
  const HexCoordinate src{0, 0};
  const auto n = src.neighbors();
  // Two claims next to one neighbour that lost power: it serves the first only.
  Rig claims;
  claims.engine.syncBoardState(board({tileOf(src, kMe, 9)}));
  claims.engine.syncBoardState(board({tileOf(src, kMe, 5), tileOf(n[0], kMe, 2), tileOf(n[1], kMe, 2)}));
  // The source fell from 9 to 5, exactly the 2 + 2 that both claims hold, but it still sends one
  // shot. The second claim shows without a shot and keeps its ring.
  EXPECT_EQ(claims.engine.activeProjectiles().size(), 1u);
  EXPECT_EQ(claims.engine.activeProjectiles().front().source, src);
  EXPECT_EQ(claims.engine.activeShockwaves().size(), 2u);

  // A capture with no neighbour of the new owner that lost power.
  Rig capture;
  // My tile stays at 5 on both boards, so it has lost nothing and cannot be taken as the source of
  // the capture.
  capture.engine.syncBoardState(board({tileOf(src, kMe, 5), tileOf(n[3], kRival, 4)}));
  capture.engine.syncBoardState(board({tileOf(src, kMe, 5), tileOf(n[3], kMe, 3)}));
  // No shot is listed, since no source was found. The spring starts with an upward push of 1 even
  // though the value falls from 4 to 3.
  EXPECT_EQ(motion(capture.engine), sorted({"spring " + n[3].id() + " 4->3 v1", "ring " + n[3].id() + " #00E5FF 0.55",
                                            "label " + n[3].id() + " ⚔️ Captured! #00E5FF"}));
}

TEST(HexBoardReactions, ManyIncreasesGetFourRingsAndSixLabels) {
  std::vector<HexTile> before, after;
  for (int i = 0; i < 7; ++i) {
    // Tiles stand three columns apart, so no two are neighbours and no change can be linked to
    // another one.
    before.push_back(tileOf({i * 3, 0}, kMe, 1));
    after.push_back(tileOf({i * 3, 0}, kMe, 3));
  }
  TileMap b, a;
  for (auto& t : before) b.set(t);
  for (auto& t : after) a.set(t);
  Rig rig;
  rig.engine.syncBoardState(b);
  rig.engine.syncBoardState(a);
  EXPECT_EQ(rig.engine.activeShockwaves().size(), 4u);
  EXPECT_EQ(rig.engine.worldSpaceFloaters().size(), 6u);
  // The limits apply to rings and labels. Each of the seven tiles still gets its spring, so no
  // height jumps to its new value.
  EXPECT_EQ(rig.engine.heightTweens().size(), 7u);
}

TEST(HexBoardReactions, AWholeBoardChangeClearsMotionAndShowsNothing) {
  // Tests both sides of the limit: 20 changed tiles are still animated, and 21 count as a new
  // board.
  for (int changed : {20, 21}) {
    TileMap before, after;
    for (int i = 0; i < changed; ++i) {
      before.set(tileOf({i * 3, 7}, kRival, 2));
      // The owner changes while the LR stays at 2, which is enough for a tile to count as changed.
      after.set(tileOf({i * 3, 7}, kMe, 2));
    }
    Rig rig;
    rig.engine.syncBoardState(before);
    // Puts a motion in place beforehand, so the larger case can show that running motion is
    // cleared and not merely that none is added.
    rig.engine.triggerStructureBuild(kHome);
    rig.engine.syncBoardState(after);
    if (changed > 20) {
      EXPECT_FALSE(rig.engine.hasActiveTweens()) << changed;
    } else {
      // One label for each captured tile. The limit of six seen for plain increases does not apply
      // to captures, and the pop-in at the home base brings no label.
      EXPECT_EQ(rig.engine.worldSpaceFloaters().size(), 20u) << changed;
    }
  }
}

TEST(HexBoardReactions, FallingWildAndEmptyBoards) {
  Rig rig;
  rig.engine.syncBoardState(kBefore);
  TileMap after = kBefore;
  // The tile stays on the board as a wild one with 0 LR. The expected label is the amber leaf and
  // not the red loss used for an owned tile.
  after.set(tileOf(kB, std::nullopt, 0));
  rig.engine.syncBoardState(after);
  EXPECT_EQ(motion(rig.engine), sorted({"spring 1,0 3->0 v0", "label 1,0 -3 🍂 #F59E0B"}));

  // An empty board ends the motion still running from the fall above and also drops the baseline.
  rig.engine.syncBoardState(TileMap());  // no baseline any more
  EXPECT_FALSE(rig.engine.hasActiveTweens());
  // With no baseline this board counts as the first one again, so nothing moves although it
  // differs from the last filled board.
  rig.engine.syncBoardState(kAfter);
  EXPECT_FALSE(rig.engine.hasActiveTweens());
}

TEST(HexBoardReactions, NewStructuresAndUnitsOnKnownTiles) {
  Rig rig;
  rig.engine.syncBoardState(kBefore);
  TileMap after = kBefore;
  // Owner and LR equal those of the before board, so the improvement and the unit are the only
  // differences and no spring is expected.
  HexTile built = tileOf(kB, kMe, 3);
  built.improvement = RegionalImprovement::spring;
  built.combatUnit = CombatUnitState(CombatUnitType::medic);
  after.set(built);
  rig.engine.syncBoardState(after);
  // The structure and the unit each add an amber ring and a label, but pop-ins are kept one per
  // tile, so there is a single pop line. A training event would give the unit a teal ring as well;
  // the comparison does not.
  EXPECT_EQ(motion(rig.engine), sorted({"pop 1,0", "ring 1,0 #F59E0B 0.55", "ring 1,0 #F59E0B 0.55",
                                        "label 1,0 🏗️ Spring #F59E0B", "label 1,0 +Medic #2EC4B6"}));
}

}  // namespace
}  // namespace tilora::app
