// The bottom dock: its one-card choice over the view model's placement,
// walk and selection, the dock widths, the placement card's texts and
// action, the walk card and strip, and the tile card. None of them
// may store a tile by looking at it.
#include <gtest/gtest.h>

#include "app/screens/inspector/tile_inspector_presenter.hpp"
#include "app/screens/main/bottom_dock_presenter.hpp"
#include "app/screens/main/placement_card_presenter.hpp"
#include "app/screens/main/walk_card_presenter.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

TEST(BottomDockChoice, TheFirstRuleThatHoldsWins) {
  using D = BottomDockPresenter;
  struct Case {
    bool placing, walking, selected;
    D::Card card;
  };
  // Placement beats everything, then a selected tile beats the walk: walking with a tile selected
  // gives the tile card, and the walk card needs an empty selection.
  const Case cases[] = {
      {false, false, false, D::NoCard},     {true, true, true, D::PlacementCard}, {true, false, false, D::PlacementCard},
      {false, true, false, D::WalkCard},    {false, true, true, D::TileCard},     {false, false, true, D::TileCard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.placing << c.walking << c.selected);
    EXPECT_EQ(D::chooseCard(c.placing, c.walking, c.selected), c.card);
  }
}

TEST(BottomDockWidth, PortraitAndLandscapeFrames) {
  struct Case {
    double container, portrait, landscape;
  };
  // Portrait is the container less 32, held between 0 and 470: 300 gives 268, 600 would give 568
  // and stops at 470, and 20 would be negative and gives 0. Landscape stays between 320 and 404
  // even when the container is narrower than that, and 500 falls between the two limits with 360.
  const Case cases[] = {
      {300, 268, 320}, {600, 470, 404}, {20, 0, 320}, {1000, 470, 404}, {400, 368, 320}, {500, 468, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.container);
    EXPECT_DOUBLE_EQ(BottomDockPresenter::portraitDockMaxWidth(c.container), c.portrait);
    EXPECT_DOUBLE_EQ(BottomDockPresenter::landscapeDockMaxWidth(c.container), c.landscape);
  }
}

TEST(PlacementCardBiome, EveryBiomeHasItsShortName) {
  // The rows are written by hand and nothing here walks the enum, so a new biome is covered only
  // once it gets its own row.
  const std::pair<TerrainBiome, const char*> cases[] = {
      {TerrainBiome::forestAndJungle, "Forest"}, {TerrainBiome::lakeAndRiver, "Waterway"},
      {TerrainBiome::cobblestone, "Cobblestone"}, {TerrainBiome::beach, "Beach"},
      {TerrainBiome::swamp, "Swamp"},             {TerrainBiome::grassland, "Grassland"},
      {TerrainBiome::desert, "Desert"},
  };
  for (const auto& [biome, name] : cases) EXPECT_EQ(PlacementCardPresenter::biomeShortName(biome), name);
}

// Three presenters watch the same view model, so one command can be checked for its effect on the
// dock, the walk card and the tile card together.
struct DockTest : WorldLoopTest {
  BottomDockPresenter dock;
  WalkCardPresenter walk;
  TileInspectorPresenter tileCard;
  // Called by the test rather than in SetUp, because the moment matters: the dock test binds
  // before placeHome() to see the placement card, the others after it.
  void bind() {
    dock.setViewModel(vm.get());
    walk.setViewModel(vm.get());
    tileCard.setViewModel(vm.get());
  }
  // Puts a walk record on the local player, as the engine keeps it.
  void setWalk(const StrideSession& session) {
    // The whole player record is copied, changed and registered again. This write goes past the
    // view model's commands, so the walk card and the dock are refreshed by hand; without that
    // they could still show the earlier walk.
    PlayerState me = vm->localPlayer();
    me.activeStride = session;
    writableEngine(*vm).registerPlayer(me);
    walk.refresh();
    dock.refresh();
  }
};

TEST_F(DockTest, TheDockFollowsPlacementWalkAndSelection) {
  bind();
  EXPECT_EQ(dock.card(), BottomDockPresenter::PlacementCard);
  EXPECT_TRUE(dock.hasVisibleBottomDock());
  placeHome();
  // A tile left selected would bring up the tile card, so the selection is emptied before the
  // empty dock is checked.
  vm->tile().clearSelection();
  EXPECT_EQ(dock.card(), BottomDockPresenter::NoCard);
  EXPECT_FALSE(dock.hasVisibleBottomDock());

  vm->peekTile(HexCoordinate(1, 0));
  EXPECT_EQ(dock.card(), BottomDockPresenter::TileCard);
  EXPECT_FALSE(dock.showsWalkStrip());
  EXPECT_EQ(dock.selectedQ(), 1);

  vm->walk().startStride(HexCoordinate(0, 0));
  ASSERT_TRUE(vm->isStrideActive());
  // Peeked again so that the tile is selected whatever starting the walk did to the selection.
  vm->peekTile(HexCoordinate(1, 0));
  EXPECT_EQ(dock.card(), BottomDockPresenter::TileCard);
  // The tile card has taken the walk card's place, so the strip is what still shows the running
  // walk. Before the walk began the same tile card came without it.
  EXPECT_TRUE(dock.showsWalkStrip());
  vm->tile().clearSelection();
  EXPECT_EQ(dock.card(), BottomDockPresenter::WalkCard);
  vm->walk().endStride();
  EXPECT_EQ(dock.card(), BottomDockPresenter::NoCard);
}

TEST_F(DockTest, PlacementCardShowsTheCandidatesTerrainAndPlacesTheBase) {
  PlacementCardPresenter card;
  card.setViewModel(vm.get());
  vm->tile().tapHex(2, -1);
  // The expected name comes from the view model's own preview of the candidate, so the test does
  // not depend on which terrain hex (2, -1) happens to get.
  EXPECT_EQ(card.biomeName(), PlacementCardPresenter::biomeShortName(vm->candidateHomeTilePreview().biome));
  EXPECT_FALSE(card.biomeName().isEmpty());
  card.confirm();
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_EQ(status(), "Home Base placed · Grow to 2 LR to expand");
}

TEST_F(DockTest, WalkCardCountersStripAndSteps) {
  placeHome();
  bind();
  // A real walk is started and its record copied, so the fields the test does not set keep the
  // values a walk begins with.
  StrideSession session = *[&] {
    vm->walk().startStride(HexCoordinate(10, -3));
    return vm->activeStride();
  }();
  session.currentTile = HexCoordinate(10, -3);
  // All five entries are the same hex: the counter takes the length of the path, repeats included,
  // not the number of different hexes.
  session.pathCoordinates.assign(5, HexCoordinate(10, -3));
  session.newlyDiscoveredTilesCount = 3;
  session.tilesClaimedDuringStride = 1;
  session.lrEarnedDuringStride = 4;
  setWalk(session);
  ASSERT_TRUE(walk.hasWalk());
  EXPECT_EQ(walk.hexesText(), "👣 5 Hexes");
  EXPECT_EQ(walk.foundText(), "🧭 +3 Found");
  EXPECT_EQ(walk.claimedText(), "👣 1 Claimed");
  EXPECT_EQ(walk.earnedText(), "⬡+4 Earned");
  EXPECT_EQ(walk.stripText(), "Walk: 5 Hexes • ⬡+4 LR");
  EXPECT_TRUE(walk.underfootText().startsWith("Underfoot: "));
  // North raises r by one and east raises q by one, so from (10, -3) north is (10, -2) and east is
  // (11, -3). The indexes run in the order of stepLabels().
  const std::pair<int, HexCoordinate> steps[] = {
      {0, {10, -2}}, {1, {10, -4}}, {2, {11, -3}}, {3, {9, -3}}};
  for (const auto& [index, target] : steps) EXPECT_EQ(walk.stepTarget(index), target) << index;
  // Four steps exist, so index 4 is the first one out of range and gives no target.
  EXPECT_EQ(walk.stepTarget(4), std::nullopt);
  EXPECT_EQ(walk.stepLabels(), (QStringList{"↑ N", "↓ S", "→ E", "← W"}));

  // A walk that has just begun stands on one hex.
  session.pathCoordinates.assign(1, HexCoordinate(10, -3));
  session.lrEarnedDuringStride = 0;
  setWalk(session);
  EXPECT_EQ(walk.hexesText(), "👣 1 Hex");
  EXPECT_EQ(walk.stripText(), "Walk: 1 Hex • ⬡+0 LR");

  vm->walk().endStride();
  // The card is not refreshed by hand here: ending the walk through the view model must reach it,
  // and without a walk even step 0, valid a moment ago, has no target.
  EXPECT_FALSE(walk.hasWalk());
  EXPECT_TRUE(walk.stripText().isEmpty());
  EXPECT_EQ(walk.stepTarget(0), std::nullopt);
}

TEST_F(DockTest, WalkCardUnderfootRowAndCameraChip) {
  placeHome();
  bind();
  vm->walk().startStride(HexCoordinate(0, 0));
  StrideSession session = *vm->activeStride();
  struct Case {
    const char* name;
    bool autoClaim;
    HexCoordinate underfoot;  // (0, 0) is the home base, (5, 5) wild
    std::int64_t reserve;
    WalkCardPresenter::UnderfootRow row;
    bool canClaim;
  };
  // The right to claim does not hang on the auto-claim setting: the first row shows the notice
  // instead of the button, yet canClaim() stays true. Hex (5, 5) lies far from the home base, so a
  // claim underfoot needs no neighbouring land, but it does need reserve, as the last row shows.
  const Case cases[] = {
      {"auto-claim on a wild hex", true, {5, 5}, 3, WalkCardPresenter::AutoClaimNotice, true},
      {"owned hex", false, {0, 0}, 3, WalkCardPresenter::NoUnderfootRow, false},
      {"wild hex with power", false, {5, 5}, 3, WalkCardPresenter::ClaimButton, true},
      {"wild hex, empty reserve", false, {5, 5}, 0, WalkCardPresenter::ClaimButton, false},
  };
  // Counted before the loop, so that a lookup in any of the rows that stored a tile would show in
  // the comparison after it.
  const std::size_t stored = vm->engine().tiles().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm->setAutoClaimUnderfootEnabled(c.autoClaim);
    session.currentTile = c.underfoot;
    PlayerState me = vm->localPlayer();
    me.lrBalance = c.reserve;
    me.activeStride = session;
    writableEngine(*vm).registerPlayer(me);
    walk.refresh();
    EXPECT_EQ(walk.underfootRow(), c.row);
    EXPECT_EQ(walk.canClaim(), c.canClaim);
    // The card and the view model must give the same answer, or the button would offer a claim
    // that the command judges differently.
    EXPECT_EQ(walk.canClaim(), vm->canClaimUnderfootTile());
  }
  // Looking at the wild hex underfoot stored nothing.
  EXPECT_EQ(vm->engine().tiles().size(), stored);

  vm->setCameraFollowingStride(true);
  EXPECT_EQ(walk.cameraText(), "Camera: Locked");
  EXPECT_EQ(walk.cameraSymbol(), "video.fill");
  walk.toggleCamera();
  EXPECT_FALSE(vm->isCameraFollowingStride());
  EXPECT_EQ(walk.cameraText(), "Camera: Free");
  EXPECT_EQ(walk.cameraSymbol(), "video.slash");
}

TEST_F(DockTest, ADisabledClaimButtonDoesNothing) {
  placeHome();
  bind();
  vm->setAutoClaimUnderfootEnabled(false);
  vm->walk().startStride(HexCoordinate(0, 0));
  StrideSession session = *vm->activeStride();
  session.currentTile = HexCoordinate(8, 8);
  // The tile has to be missing beforehand, or finding nothing after the refused claim would prove
  // nothing about it.
  ASSERT_EQ(vm->engine().tiles().find(HexCoordinate(8, 8)), nullptr);
  PlayerState me = vm->localPlayer();
  me.lrBalance = 0;
  me.activeStride = session;
  writableEngine(*vm).registerPlayer(me);
  walk.refresh();
  ASSERT_FALSE(walk.canClaim());
  // Called directly, as if the button's disabled state had not held the tap back: neither the map
  // nor the walk's claim counter may change.
  walk.claimUnderfoot();
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(8, 8)), nullptr);
  EXPECT_EQ(vm->localPlayer().activeStride->tilesClaimedDuringStride, session.tilesClaimedDuringStride);
}

// The keys of the card's action bar, in order.
std::vector<std::string> barOf(const TileInspectorPresenter& p) {
  std::vector<std::string> out;
  // Only a selected tile has a card to read, so callers peek first. Actions outside the bar are
  // skipped here but can still be found with action(): the home base lists three bar keys and also
  // offers buildBase-townHall.
  for (const auto& a : p.card()->actions) {
    if (a.section == InspectorSection::bar) out.push_back(a.key);
  }
  return out;
}

TEST_F(DockTest, TileCardOffersTheCommandsOfTheTile) {
  placeHome();
  bind();
  const std::size_t stored = vm->engine().tiles().size();

  vm->peekTile(HexCoordinate(7, 7));
  EXPECT_EQ(tileCard.kindValue(), int(InspectorTileKind::wild));
  EXPECT_EQ(tileCard.ownerLine(), "Wild");
  // Claim stays in the bar although it cannot be used here; it is disabled, not left out.
  EXPECT_EQ(barOf(tileCard), (std::vector<std::string>{"claim", "settle"}));
  EXPECT_FALSE(tileCard.card()->action("claim")->enabled) << "not adjacent to the region";
  EXPECT_EQ(vm->engine().tiles().size(), stored) << "looking stored the wild tile";

  vm->peekTile(HexCoordinate(0, 0));
  EXPECT_EQ(tileCard.kindValue(), int(InspectorTileKind::own));
  EXPECT_EQ(tileCard.ownerLine(), "Your Home Base");
  EXPECT_EQ(barOf(tileCard), (std::vector<std::string>{"grow", "build", "units"}));
  EXPECT_NE(tileCard.card()->action("buildBase-townHall"), nullptr);
  EXPECT_NE(tileCard.card()->action("train-vanguard"), nullptr);
  const HexTile home = *vm->engine().tiles().find(HexCoordinate(0, 0));
  // The limit is asked of the engine, so the read-out is checked without fixing a number that the
  // rules may change.
  const std::int64_t cap =
      vm->engine().maxTileLRCapacity(HexCoordinate(0, 0), std::string(GameWorldEngine::localPlayerID));
  EXPECT_EQ(tileCard.powerReadout(), QStringLiteral("%1/%2").arg(home.lr).arg(cap));

  // An own tile with a market and a unit offers no build and no training.
  HexTile built(HexCoordinate(1, 0), TileOwnership::owned(std::string(GameWorldEngine::localPlayerID)), home.biome,
                home.naturalResources, 1);
  built.improvement = RegionalImprovement::market;
  built.combatUnit = CombatUnitState(CombatUnitType::vanguard, 2);
  writableEngine(*vm).setTile(built);
  vm->peekTile(HexCoordinate(1, 0));
  // A null action means that the card does not offer it at all, unlike the wild tile's claim
  // above, which is present but disabled.
  EXPECT_EQ(tileCard.card()->action("build-market"), nullptr);
  EXPECT_EQ(tileCard.card()->action("train-archer"), nullptr);
  EXPECT_NE(tileCard.card()->action("upgradeUnit"), nullptr);
  EXPECT_TRUE(tileCard.structureLine().startsWith("Market T1"));
  EXPECT_TRUE(tileCard.unitLine().startsWith("Vanguard T2"));
}

TEST_F(DockTest, TileCardClaimsAndGrowsThroughTheCommands) {
  placeHome();
  bind();
  PlayerState me = vm->localPlayer();
  // A reserve of 10 to pay for both commands below, the growth of the home base and the claim.
  me.lrBalance = 10;
  writableEngine(*vm).registerPlayer(me);
  // Home base grown to 2 LR so it may expand.
  vm->peekTile(HexCoordinate(0, 0));
  tileCard.perform("grow");
  vm->peekTile(HexCoordinate(1, 0));
  ASSERT_EQ(barOf(tileCard)[0], "claim");
  // Hex (1, 0) borders the home base, so with the growth done the claim is open; on failure the
  // message shows the error the growth may have left.
  ASSERT_TRUE(tileCard.card()->action("claim")->enabled) << error();
  tileCard.perform("claim");
  const HexTile* claimed = vm->engine().tiles().find(HexCoordinate(1, 0));
  ASSERT_NE(claimed, nullptr);
  EXPECT_EQ(claimed->ownership.ownerID(), std::string(GameWorldEngine::localPlayerID));

  // An action the card does not offer on the tile is ignored.
  const std::int64_t before = vm->localPlayer().lrBalance;
  vm->peekTile(HexCoordinate(9, 9));
  tileCard.perform("train-vanguard");
  EXPECT_EQ(vm->localPlayer().lrBalance, before);
  tileCard.close();
  EXPECT_FALSE(vm->selectedCoordinate().has_value());
  EXPECT_FALSE(tileCard.hasTile());
}

TEST_F(DockTest, TileCardAttacksARivalAfterTheWarPrompt) {
  placeHome();
  bind();
  const std::string local(GameWorldEngine::localPlayerID);
  writableEngine(*vm).spawnRivalFactionNearby("faction-test", "Test Guild", "#F59E0B", std::nullopt, std::nullopt);
  const PlayerState rival = vm->engine().players().at("faction-test");
  const HexCoordinate outpost = rival.homeBaseCoordinate;
  // An own tile of 6 LR next to the outpost.
  HexCoordinate source = outpost;
  // The outpost itself stands for nothing found. The first neighbour without an owner is taken, so
  // turning it into an own tile takes no land from the rival.
  for (HexCoordinate n : outpost.hexesWithin(1)) {
    if (n != outpost && !vm->engine().tiles().find(n)->ownership.ownerID()) {
      source = n;
      break;
    }
  }
  ASSERT_NE(source, outpost);
  HexTile own = HexTile::generateWildTile(source);
  own.ownership = TileOwnership::owned(local);
  own.lr = 6;
  writableEngine(*vm).setTile(own);

  vm->peekTile(HexCoordinate(outpost.q, outpost.r));
  ASSERT_EQ(tileCard.kindValue(), int(InspectorTileKind::rival));
  EXPECT_EQ(tileCard.ownerLine(), "Test Guild");
  ASSERT_EQ(barOf(tileCard), (std::vector<std::string>{"attack", "diplomacy"}));
  ASSERT_TRUE(tileCard.card()->action("attack")->enabled);
  // No war has been declared yet, so the first attack only raises the prompt and keeps the
  // faction's id; the confirmation further down declares the war and carries the attack out.
  tileCard.perform("attack");
  EXPECT_TRUE(vm->isShowingDeclareWarConfirmation()) << status() << " | " << error();
  EXPECT_EQ(vm->pendingWarDeclarationFactionID(), "faction-test");
  const std::int64_t sourceLR = own.lr;
  vm->diplomacy().confirmWarDeclarationAndAttack("faction-test");
  EXPECT_FALSE(vm->isShowingDeclareWarConfirmation());
  const HexTile* after = vm->engine().tiles().find(source);
  ASSERT_NE(after, nullptr);
  // Only a change from the 6 LR is asked for, not an amount, so the test does not depend on how
  // the fight is worked out.
  EXPECT_NE(after->lr, sourceLR) << "the attack spent the source's power";
}

}  // namespace
}  // namespace tilora::app
