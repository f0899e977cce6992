// Structure, unit, workshop, shop and respawn commands over a real engine:
// each thin command's action and banner as one table, the guards that end a
// command silently, the workshop's kept inputs, the aims a ranged ability
// opens, and the trap-free respawn's world, selection and backend writes.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct StructureCommandsTest : CommandWorld {
  StructureCommands& cmd() { return commands.structures(); }
  // The action the last dispatch sent, or none.
  std::optional<GameAction> lastSent() {
    // Takes the buffer's last entry, which is the newest as long as the buffer is ordered by
    // sequence number. A refused command adds nothing, so after one this still returns an earlier
    // action; check for a refusal first.
    const auto& buffer = host.actions.unacknowledgedBuffer();
    if (buffer.empty()) return std::nullopt;
    return buffer.rbegin()->second.envelope.action;
  }
};

// Accepted and refused commands differ in every trace they leave: banner, sequence number and
// calls. One world serves the whole table, so each case has to clear the banners and calls left by
// the one before.
TEST_F(StructureCommandsTest, EachCommandSendsItsActionWithItsBannerOrShowsTheRulesRefusal) {
  // The home base (0, 0) is selected in a new world: some commands pass,
  // others are refused by the rules with the engine's own text.
  const ShopCatalogItem boost = ShopCatalog::allItems().front();
  struct Case {
    const char* name;
    std::function<void(StructureCommands&)> run;
    // Compared for accepted cases only. A refused case is recognised by its text and by a sequence
    // number that did not move.
    std::string_view action;
    bool accepted;
    std::string text;  // the success banner, or the refusal
    bool refreshesGeography = false;
  };
  const std::vector<Case> cases = {
      {"boost", [&](StructureCommands& c) { c.activateShopBoost(boost.id); }, "activateShopBoost", true,
       "Activated " + boost.title},
      {"reset a slot", [](StructureCommands& c) { c.equipShopCosmetic(ShopCosmeticSlot::walkTrail, std::nullopt); },
       "equipShopCosmetic", true, "Reset Walk Trail"},
      {"market on the home base",
       [](StructureCommands& c) { c.buildImprovement({0, 0}, RegionalImprovement::market); }, "buildImprovement",
       false, "Home Base can only host Home Base-specific buildings."},
      {"medic without a health department",
       [](StructureCommands& c) { c.trainUnit({0, 0}, CombatUnitType::medic); }, "trainUnit", false,
       "Training Medic requires a Health Department on your Home Base."},
      {"unknown boost", [](StructureCommands& c) { c.activateShopBoost("no-such-item"); }, "activateShopBoost", false,
       "Shop item 'no-such-item' is unavailable or invalid for this action."},
      {"comeback while holding land", [](StructureCommands& c) { c.executeComebackRespawn({4, 4}); },
       "comebackRespawn", false,
       "Comeback Respawn is only available after all your territory is conquered (0 owned tiles).", true},
      {"fresh frontier is the comeback", [](StructureCommands& c) { c.executeFreshFrontierRespawn({4, 4}); },
       "comebackRespawn", false,
       "Comeback Respawn is only available after all your territory is conquered (0 owned tiles).", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each case because the host is shared and a command may change the selection.
    host.selected = HexCoordinate(0, 0);
    host.statusBanner.reset();
    host.errorBanner.reset();
    // A refused command must not use up a sequence number, so the value read here has to be
    // unchanged afterwards.
    const std::int64_t next = host.actions.nextSequence();
    host.take();
    c.run(cmd());
    Calls expected;
    if (c.accepted) {
      EXPECT_EQ(host.statusBanner, c.text);
      EXPECT_EQ(host.errorBanner, std::nullopt);
      ASSERT_TRUE(lastSent().has_value());
      EXPECT_EQ(lastSent()->actionTypeName(), c.action);
      expected = {"save", "submit " + std::string(c.action)};
    } else {
      EXPECT_EQ(host.errorBanner, c.text);
      EXPECT_EQ(host.statusBanner, std::nullopt);
      EXPECT_EQ(host.actions.nextSequence(), next);
      // A refusal gives feedback but neither saves nor submits, so the world and the backend stay
      // in step.
      expected = {"haptic defeat", "sound defeat"};
    }
    // The comeback commands refresh the visible geography even after a refusal, and do so last,
    // after the defeat feedback.
    if (c.refreshesGeography) expected.push_back("classifyVisible");
    EXPECT_EQ(host.take(), expected);
  }
}

// These commands stop before the rules are asked, so unlike a refusal they give no banner, haptic
// or sound. The banners are not reset between cases; one left by any case would also fail the
// next.
TEST_F(StructureCommandsTest, GuardsEndCommandsSilently) {
  clearBoard();
  lay({0, 0}, me, 3);  // no unit, no structure
  struct Case {
    const char* name;
    std::optional<HexCoordinate> selected;
    std::function<void(StructureCommands&)> run;
  };
  const std::vector<Case> cases = {
      {"upgrade without a unit", HexCoordinate(0, 0), [](StructureCommands& c) { c.upgradeUnit({0, 0}); }},
      {"dismiss without a unit", HexCoordinate(0, 0), [](StructureCommands& c) { c.dismissUnit({0, 0}); }},
      {"ability without a unit", HexCoordinate(0, 0),
       [](StructureCommands& c) { c.useUnitAbility({0, 0}, std::nullopt); }},
      {"demolish nothing", HexCoordinate(0, 0), [](StructureCommands& c) { c.demolishStructure({0, 0}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.selected = c.selected;
    const std::string before = worldText();
    host.take();
    c.run(cmd());
    EXPECT_EQ(worldText(), before);
    EXPECT_EQ(host.statusBanner, std::nullopt);
    EXPECT_EQ(host.errorBanner, std::nullopt);
    EXPECT_EQ(host.take(), Calls{});
  }
}

// The home tier sets the number of inputs, and a repeat takes no slot. From ore, ore, timber, tier
// 1 keeps ore and tier 2 keeps ore and timber; counting repeats would leave tier 2 with ore alone.
TEST_F(StructureCommandsTest, TheWorkshopKeepsOneInputPerSlotWithoutRepeats) {
  struct Case {
    std::int64_t homeTier;
    std::vector<TacticalResourceType> asked;
    std::string banner;
  };
  using R = TacticalResourceType;
  const Case cases[] = {
      {1, {R::ore, R::ore, R::timber}, "Synth Workshop: Ore"},
      {2, {R::ore, R::ore, R::timber}, "Synth Workshop: Ore + Timber"},
      {2, {}, "Synth Workshop: None"},
  };
  for (const Case& c : cases) {
    // Works on a copy of the home tile and writes it back, giving the base its tier and workshop
    // without building them through commands.
    HexTile home = at(host.localPlayer().homeBaseCoordinate);
    home.structureTier = c.homeTier;
    home.baseImprovement = HomeBaseImprovement::synthWorkshop;
    host.world.setTile(home);
    host.errorBanner.reset();
    cmd().configureSynthWorkshop(c.asked);
    // Stops at a refusal, because lastSent() would then return the previous case's action and the
    // checks below would judge the wrong one.
    ASSERT_EQ(host.errorBanner, std::nullopt) << c.banner;
    EXPECT_EQ(host.statusBanner, c.banner);
    const auto sent = lastSent();
    ASSERT_TRUE(sent.has_value());
    const auto* workshop = sent->as<GameAction::ConfigureSynthWorkshop>();
    ASSERT_NE(workshop, nullptr);
    // Rebuilds the banner's text from the resources actually sent, so the banner and the action
    // cannot disagree unnoticed.
    std::string names;
    for (R r : workshop->resources) names += (names.empty() ? "" : " + ") + std::string(rawValue(r));
    EXPECT_EQ("Synth Workshop: " + (names.empty() ? std::string("None") : names), c.banner);
  }
}

// Without a target the command opens an aim with nothing committed and uses no sequence number.
// The rival is hostile and stands two hexes away, so there is something to aim at.
TEST_F(StructureCommandsTest, ARangedUnitsAbilityWithoutATargetOpensAnAimAndSendsNothing) {
  clearBoard();
  host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
  lay({2, 0}, rival, 3);
  lay({0, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::archer);
  host.selected = HexCoordinate(0, 0);
  const std::int64_t next = host.actions.nextSequence();
  cmd().useUnitAbility({0, 0}, std::nullopt);
  ASSERT_TRUE(host.aim.has_value());
  EXPECT_EQ(host.aim->kind, RangedAttackKind::archerVolley);
  EXPECT_EQ(host.aim->committedLR, 0);
  EXPECT_EQ(host.actions.nextSequence(), next);

  // With a target the ability is sent as it is, and the rules answer.
  host.aim.reset();
  // Drops the calls made while aiming, so the list below holds just the feedback to the refusal.
  host.take();
  cmd().useUnitAbility({0, 0}, HexCoordinate(2, 0));
  EXPECT_EQ(host.errorBanner, "Unit ability unavailable: Archer does not use this active ability command.");
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

// With a tile limit of 12, a tier-1 Market at 10 LR upgrades to tier 2: the
// tile may then hold 14 (the limit and the tier's bonus of 2), while the
// banner names the tier's own cap.
TEST_F(StructureCommandsTest, TheUpgradeBannerNamesTheTiersCapWhateverTheTileLimit) {
  struct Case {
    std::int64_t fromTier;
    std::int64_t lr;
    std::string banner;
    std::int64_t tileCap;
  };
  // The first case tells the two caps apart: the banner says 12 while the tile holds 14. In the
  // second both are 15.
  const Case cases[] = {{1, 10, "Upgraded Market to Tier 2 (Cap 12 LR)!", 14},
                        {2, 12, "Upgraded Market to Tier 3 (Cap 15 LR)!", 15}};
  // Changes a copy of the player record and registers it again under the same id, so the limit of
  // 12 applies to both cases.
  PlayerState player = host.world.players().at(me);
  player.maxTileLRLimit = 12;
  host.world.registerPlayer(player);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    // The tile is laid first for its owner and LR, then written a second time with the market and
    // its tier.
    HexTile market = lay({1, 0}, me, c.lr);
    market.improvement = RegionalImprovement::market;
    market.structureTier = c.fromTier;
    host.world.setTile(market);
    host.selected = HexCoordinate(1, 0);
    host.statusBanner.reset();
    ASSERT_TRUE(cmd().upgradeStructure(HexCoordinate(1, 0)));
    EXPECT_EQ(host.statusBanner, c.banner);
    EXPECT_EQ(cap({1, 0}), c.tileCap);
  }
}

// The command checks for a unit but not for its tier, so the refusal and its text come from the
// rules. A tier check in the command would end it silently and the player would get no reason.
TEST_F(StructureCommandsTest, ATierThreeUnitIsStillSentForUpgradeAndTheRulesRefuse) {
  lay({1, 0}, me, 4, TerrainBiome::grassland, CombatUnitType::vanguard, 3);
  host.selected = HexCoordinate(1, 0);
  host.take();
  cmd().upgradeUnit({1, 0});
  EXPECT_EQ(host.errorBanner, "Unit at Hex(1, 0) is already at maximum Tier 3.");
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

TEST_F(StructureCommandsTest, TheTrapFreeRespawnRestoresTheWorldWhenRefusedAndSkipsTheBackendInASession) {
  // Wiped out: every own tile gone.
  clearBoard();
  ASSERT_TRUE(cmd().isPlayerWipedOut());
  const HexCoordinate spot(5, 5);
  host.take();
  cmd().executeTrapFreeRespawn(spot);
  ASSERT_EQ(host.errorBanner, std::nullopt);
  EXPECT_EQ(host.statusBanner, "Respawned · +5 LR · 60m shield");
  EXPECT_EQ(host.selected, spot);
  EXPECT_EQ(at(spot).ownership, TileOwnership::owned(me));
  // The expected phase follows the tile's LR: from 2 LR on it is ready for a command, below that
  // it is merely inspected.
  const bool ready = at(spot).lr >= 2;
  EXPECT_EQ(host.gesture.phase, ready ? HexGestureCorePhase(hexGestureCorePhase::CommandReady{spot})
                                      : HexGestureCorePhase(hexGestureCorePhase::Inspecting{spot}));
  // The haptic comes before the save, and the backend write comes last, after the geography
  // refresh.
  EXPECT_EQ(host.take(), (Calls{"haptic reinforce", "save", "classifyVisible", "syncHomeBase"}));

  // Onto a rival's tile: refused, and the world is as it was.
  lay({7, 7}, rival, 2);
  // The first respawn gave the player a tile again, so the board is cleared to make the player
  // wiped out once more; the rival's tile then has to be laid anew.
  clearBoard();
  lay({7, 7}, rival, 2);
  const std::string before = worldText();
  cmd().executeTrapFreeRespawn({7, 7});
  EXPECT_EQ(worldText(), before);
  ASSERT_TRUE(host.errorBanner.has_value());
  // The haptic plays before the outcome is known, so it remains after a refusal. Nothing is saved,
  // classified or sent.
  EXPECT_EQ(host.take(), Calls{"haptic reinforce"});

  // Inside an isolated session the backend hears nothing.
  host.isolated = true;
  host.errorBanner.reset();
  cmd().executeTrapFreeRespawn({9, 9});
  ASSERT_EQ(host.errorBanner, std::nullopt);
  // The same calls as the first respawn without "syncHomeBase": an isolated session still saves
  // locally.
  EXPECT_EQ(host.take(), (Calls{"haptic reinforce", "save", "classifyVisible"}));
}

}  // namespace
}  // namespace tilora::app
