// Ranged aims and shots over a real engine: what an aim commits, why one is
// refused, firing closes the aim first, the mortar's late impact, and the
// siphon direction's names.
#include <gtest/gtest.h>

#include "core/dispatch/command_check.hpp"
#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Aims and fires ranged units from the origin at rival land to the east, and checks the aim, the
// gesture phase, the banners and the recorded calls. SetUp clears the board, puts the two sides at
// war and lays the targets; each test then lays its own unit at the origin. An aim opened by
// beginRangedTargeting is either cancelled or fired with executeRangedAttack, while a direct shot
// needs no aim.
struct RangedCommandsTest : CommandWorld {
  // Delayed calls with their delay in milliseconds, held here until a test runs them by hand.
  std::vector<std::pair<int, std::function<void()>>> later;

  // The base SetUp goes first, because the steps after it work on the host and commands it
  // prepares.
  void SetUp() override {
    CommandWorld::SetUp();
    clearBoard();
    // Replaces the real delay, so a test can check the waiting time without sitting through it.
    commands.ranged().setLater([this](int ms, std::function<void()> call) { later.emplace_back(ms, std::move(call)); });
    // Rival land at war, two and three steps east of the origin.
    host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
    lay({2, 0}, rival, 3);
    lay({3, 0}, rival, 3);
  }
};

TEST_F(RangedCommandsTest, AnAimCommitsByKindAndOpensOnTheSource) {
  struct Case {
    const char* name;
    CombatUnitType unit;
    std::int64_t tier;
    RangedAttackKind kind;
    std::optional<std::int64_t> commitment;
    std::int64_t committed;
  };
  // The tile holds 5. Without a stated commitment the beam and the mortar commit 4, so one stays
  // behind; a beam asked to commit 0 is raised to 1; a volley commits 0 from the tile even when 3
  // is asked for.
  const Case cases[] = {
      {"beam without a commitment", CombatUnitType::beam, 1, RangedAttackKind::directionalBeam, std::nullopt, 4},
      {"beam with nothing committed", CombatUnitType::beam, 1, RangedAttackKind::directionalBeam, 0, 1},
      {"volley", CombatUnitType::archer, 1, RangedAttackKind::archerVolley, 3, 0},
      {"mortar", CombatUnitType::artillery, 1, RangedAttackKind::mortar, std::nullopt, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay({0, 0}, me, 5, TerrainBiome::grassland, c.unit, c.tier);
    // The target count comes from the same rules the aim uses, so the banner and the aim are
    // checked against it and not against a fixed number.
    const auto targets = commands.ranged().validRangedTargets(c.kind, {0, 0});
    ASSERT_FALSE(targets.empty());
    host.take();
    commands.ranged().beginRangedTargeting(c.kind, HexCoordinate(0, 0), c.commitment);
    ASSERT_TRUE(host.aim.has_value());
    EXPECT_EQ(host.aim->committedLR, c.committed);
    EXPECT_EQ(host.aim->kind, c.kind);
    EXPECT_EQ(host.aim->validTargets.size(), targets.size());
    EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::RangedTargeting{{0, 0}}));
    EXPECT_EQ(host.statusBanner, RangedCommands::emoji(c.kind) + " Tap a highlighted target (" +
                                     std::to_string(targets.size()) + " in range)");
    EXPECT_EQ(host.take(), Calls{"pulse generic"});
    commands.ranged().cancelRangedTargeting();
    EXPECT_EQ(host.aim, std::nullopt);
    // Cancelling does not drop the selection: the gesture falls back to the ready phase on the
    // same source tile.
    EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::CommandReady{{0, 0}}));
  }
}

TEST_F(RangedCommandsTest, AnAimIsRefusedWithItsReason) {
  struct Case {
    const char* name;
    std::optional<CombatUnitType> unit;
    std::int64_t tileLR;
    std::int64_t reserve;
    RangedAttackKind kind;
    bool clearTargets;
    std::string error;
    Calls feedback;
  };
  // Each case falls just short of one condition: a beam tile with 1 where 2 are needed, or a
  // volley with a reserve of 0 where 1 is needed. A missing or unsuitable unit gives the message
  // alone, while the other refusals add the defeat haptic.
  const Case cases[] = {
      {"no unit", std::nullopt, 5, 5, RangedAttackKind::mortar, false, "Requires an Archer, Beam, or Artillery unit", {}},
      {"wrong unit", CombatUnitType::medic, 5, 5, RangedAttackKind::mortar, false,
       "Requires an Archer, Beam, or Artillery unit", {}},
      {"beam on one power", CombatUnitType::beam, 1, 5, RangedAttackKind::directionalBeam, false,
       "Need at least ⬡2 LR on tile to fire Beam", {"haptic defeat"}},
      {"volley without reserve", CombatUnitType::archer, 5, 0, RangedAttackKind::archerVolley, false,
       "Need at least ⬡1 Reserve LR to fire Volley", {"haptic defeat"}},
      {"nothing in range", CombatUnitType::artillery, 5, 5, RangedAttackKind::mortar, true,
       "No hostile targets in range for Mortar", {"haptic defeat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both target tiles are laid again for every case, so the one that takes the land from the
    // rival cannot affect another.
    lay({2, 0}, c.clearTargets ? "" : rival, 3);
    lay({3, 0}, c.clearTargets ? "" : rival, 3);
    lay({0, 0}, me, c.tileLR, TerrainBiome::grassland, c.unit);
    setReserve(c.reserve);
    // The first two cases expect the same text, so a banner left over from the first would make
    // the second pass without any refusal.
    host.errorBanner.reset();
    host.take();
    commands.ranged().beginRangedTargeting(c.kind, HexCoordinate(0, 0), std::nullopt);
    EXPECT_EQ(host.aim, std::nullopt);
    EXPECT_EQ(host.errorBanner, c.error);
    EXPECT_EQ(host.take(), c.feedback);
  }
}

// The aim opens only on a shot the rules would take: a commitment past what
// the tile can give is turned down before any target is highlighted.
TEST_F(RangedCommandsTest, AnAimCommittingMoreThanTheTileHoldsIsRefused) {
  // Committing 9 needs 10 on the tile, as one must stay behind, and the tile holds 5. By the same
  // rule the smallest beam, committing 1, needs 2.
  lay({0, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::beam);
  host.take();
  commands.ranged().beginRangedTargeting(RangedAttackKind::directionalBeam, HexCoordinate(0, 0), 9);
  EXPECT_EQ(host.aim, std::nullopt);
  EXPECT_EQ(host.errorBanner, "Need at least ⬡10 LR on tile to fire Beam");
  EXPECT_EQ(host.take(), Calls{"haptic defeat"});
}

TEST_F(RangedCommandsTest, FiringTheAimClosesItFirstAndAMortarLandsLater) {
  lay({0, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::artillery);
  commands.ranged().beginRangedTargeting(RangedAttackKind::mortar, HexCoordinate(0, 0), std::nullopt);
  ASSERT_TRUE(host.aim.has_value());
  // Copied out before firing, because the shot closes the aim and its set of targets goes with it.
  const HexCoordinate target = *host.aim->validTargets.begin();
  host.take();
  commands.ranged().executeRangedAttack(target);
  EXPECT_EQ(host.aim, std::nullopt);
  ASSERT_EQ(host.errorBanner, std::nullopt);
  EXPECT_EQ(host.statusBanner, "\u2604\uFE0F Mortar struck!");
  EXPECT_EQ(host.take(), (Calls{"save", "submit launchRangedAttack", "sound mortarLaunch", "haptic mortar"}));
  // The launch sound plays at once and the impact is queued; it appears in the call list only
  // after the stored call is run below.
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].first, 420);
  later[0].second();
  EXPECT_EQ(host.take(), Calls{"sound mortarImpact"});
}

TEST_F(RangedCommandsTest, ADragShotNamesItsCostAndTheTierThreeBeamExplodes) {
  lay({0, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::beam, 3);
  const auto spec = commands.ranged().directRangedSpec({0, 0});
  // The spec depends on the unit's tier, so the tier 3 beam laid above comes back as the exploding
  // kind.
  ASSERT_TRUE(spec.has_value());
  EXPECT_EQ(spec->kind, RangedAttackKind::directionalBeamExplode);
  const HexCoordinate target = *spec->validTargets.begin();
  host.take();
  commands.ranged().executeDirectRangedAttack({0, 0}, target, spec->kind);
  ASSERT_EQ(host.errorBanner, std::nullopt);
  // The cost shown is what a full shot takes from a tile of 5, leaving one.
  EXPECT_EQ(host.statusBanner, "💥 Blast Beam fired (-4 LR)");
  EXPECT_EQ(host.selected, HexCoordinate(0, 0));
  EXPECT_EQ(host.take(), (Calls{"save", "submit launchRangedAttack", "sound beamDischarge blast", "pulse alignment"}));

  // A drag from a tile with too little power is the rules' to refuse: their
  // reason shows, and nothing is sent.
  lay({0, 0}, me, 1, TerrainBiome::grassland, CombatUnitType::beam, 3);
  const std::string before = worldText();
  // Asks the rules directly for their verdict on the same shot, so the banner can be compared with
  // their own wording and not with a copy of it.
  const CommandCheck check = checkCommand(
      host.world, GameAction::LaunchRangedAttack{me, {0, 0}, target, RangedAttackKind::directionalBeamExplode, 0});
  ASSERT_FALSE(check.accepted());
  commands.ranged().executeDirectRangedAttack({0, 0}, target, RangedAttackKind::directionalBeamExplode);
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.errorBanner, check.refusalText());
  // Neither a save nor a submit appears, so the refused shot went no further than the host's
  // feedback.
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

TEST_F(RangedCommandsTest, TheSiphonTakesOnlyTheSixDirectionNames) {
  lay({0, 0}, me, 3, TerrainBiome::grassland, CombatUnitType::siphon);
  host.selected = HexCoordinate(0, 0);
  // An unknown name is ignored without a word: neither banner is set.
  commands.ranged().setSiphonDirection("north", {0, 0});
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.errorBanner, std::nullopt);
  // Lower case is accepted, and both the banner and the submitted action carry the upper-case
  // form.
  commands.ranged().setSiphonDirection("ne", {0, 0});
  ASSERT_EQ(host.errorBanner, std::nullopt);
  EXPECT_EQ(host.statusBanner, "🩸 Siphon focused toward NE");
  ASSERT_FALSE(host.actions.unacknowledgedBuffer().empty());
  // The last entry of the buffer is the action just sent; as() gives a null pointer if it is of
  // another kind, hence the ASSERT before it is used.
  const auto* sent =
      host.actions.unacknowledgedBuffer().rbegin()->second.envelope.action.as<GameAction::ActivateSiphon>();
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->direction, "NE");
}

TEST_F(RangedCommandsTest, AskingWhatAUnitCouldHitStoresNoTile) {
  lay({0, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::artillery);
  // Looking for targets goes through the surrounding hexes, and the tile count shows that asking
  // about them adds none to the world.
  const std::size_t stored = host.world.tiles().size();
  ASSERT_TRUE(commands.ranged().directRangedSpec({0, 0}).has_value());
  EXPECT_EQ(host.world.tiles().size(), stored);
}

TEST_F(RangedCommandsTest, APulseNeedsOwnLandAndTheVariantsOwnCondition) {
  HexTile plain = lay({0, 0}, me, 2);
  EXPECT_FALSE(commands.ranged().canTriggerHivePulse(HivePulseVariant::raiseHive, {2, 0}));  // not own
  // Read from the world instead of assumed, so the last check holds whatever resources the fixture
  // starts with.
  const bool affordable = host.world.resources(me).canAfford(resourceCost(HivePulseVariant::bomb));
  EXPECT_EQ(commands.ranged().canTriggerHivePulse(HivePulseVariant::bomb, {0, 0}), false);
  plain.improvement = RegionalImprovement::market;
  // The tile returned by lay() is a copy, so the market counts only once the tile is stored again.
  // After that the bomb depends on the cost alone.
  host.world.setTile(plain);
  EXPECT_EQ(commands.ranged().canTriggerHivePulse(HivePulseVariant::bomb, {0, 0}), affordable);
}

}  // namespace
}  // namespace tilora::app
