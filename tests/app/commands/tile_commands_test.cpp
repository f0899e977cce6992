// Tile commands over a real engine: transfers and their refusals, claims,
// attacks with and without the war prompt, and what a drag would do.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Runs tile commands on boards that are emptied before each test and then laid out tile by tile. A
// command is judged by three things: the world it leaves, the host's banners and selection, and
// the calls recorded since they were last taken. For refusals the world's text is captured just
// before the command and compared after it, so the layout has to be complete by then.
struct TileCommandsTest : CommandWorld {
  void SetUp() override {
    CommandWorld::SetUp();
    clearBoard();
  }
};

// A transfer moves what the source can spare above the 1 LR it keeps, limited by the target's free
// room: 5 on the source with 2 free moves 2, and 4 with 5 free moves 3 along with the unit. With 1
// LR only the unit can go, and only onto a tile without one.
TEST_F(TileCommandsTest, TransfersAnnounceWhatMovesOrRefuseWithTheirReason) {
  struct Case {
    const char* name;
    std::int64_t sourceLR;
    std::optional<CombatUnitType> sourceUnit;
    std::int64_t targetFreeLR;  // below the target's cap
    bool targetHasUnit;
    TerrainBiome targetBiome;
    std::optional<std::string> status;
    std::optional<std::string> error;
  };
  const Case cases[] = {
      {"power into two free", 5, std::nullopt, 2, false, TerrainBiome::grassland, "Transferred +2 ⬡ → Grassland", {}},
      {"too little power", 1, std::nullopt, 5, false, TerrainBiome::grassland, {},
       "Need at least ⬡2 LR or a unit to relocate"},
      {"archer alone", 1, CombatUnitType::archer, 5, false, TerrainBiome::beach, "Moved Archer → Beach", {}},
      {"archer onto a unit", 1, CombatUnitType::archer, 5, true, TerrainBiome::beach, {},
       "Need at least ⬡2 LR or a unit to relocate"},
      {"unit with power", 4, CombatUnitType::vanguard, 5, false, TerrainBiome::lakeAndRiver,
       "Moved Vanguard & +3 ⬡ → Waterway", {}},
      {"full target", 5, std::nullopt, 0, false, TerrainBiome::grassland, {}, "full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBoard();
    lay({0, 0}, me, c.sourceLR, TerrainBiome::swamp, c.sourceUnit);
    const std::int64_t targetCap = cap({1, 0});
    // The target's LR is derived from its cap, so the free room is exactly the case's number
    // whatever the cap is. A free room of 0 puts the tile at its cap.
    lay({1, 0}, me, targetCap - c.targetFreeLR, c.targetBiome,
        c.targetHasUnit ? std::optional(CombatUnitType::medic) : std::nullopt);
    // The host outlives the cases, so a banner left by one row would otherwise be read as the
    // result of the next.
    host.statusBanner.reset();
    host.errorBanner.reset();
    host.selected = HexCoordinate(0, 0);
    const std::string before = worldText();
    host.take();

    commands.tiles().transferFriendlyLR({0, 0}, {1, 0});

    if (c.status) {
      EXPECT_EQ(host.statusBanner, *c.status);
      EXPECT_EQ(host.errorBanner, std::nullopt);
      // The selection follows the power or the unit to the target. A refusal leaves it on the
      // source.
      EXPECT_EQ(host.selected, HexCoordinate(1, 0));
      EXPECT_EQ(host.take(), (Calls{"save", "submit transferFriendlyLR"}));
    } else {
      // The word "full" stands in the table for a message that contains the cap, which is known
      // only once the board is laid.
      const std::string error = *c.error == "full"
                                    ? "Destination tile at maximum capacity (⬡" + std::to_string(targetCap) + ")"
                                    : *c.error;
      EXPECT_EQ(host.errorBanner, error);
      EXPECT_EQ(host.selected, HexCoordinate(0, 0));
      EXPECT_EQ(worldText(), before);
      // The defeat haptic alone, and nothing dispatched.
      EXPECT_EQ(host.take(), Calls{"haptic defeat"});
    }
  }
}

TEST_F(TileCommandsTest, TransfersBetweenTilesThatAreNotBothOwnAndAdjacentDoNothing) {
  lay({0, 0}, me, 5);
  lay({2, 0}, me, 1);
  lay({1, 0}, rival, 1);
  // Each target breaks one condition: (2, 0) is own but two steps away, (1, 0) is adjacent but the
  // rival's, and (0, 1) is adjacent but nobody's. Unlike a transfer refused for lack of power or
  // room, these give no banner and no haptic.
  for (HexCoordinate to : {HexCoordinate(2, 0), HexCoordinate(1, 0), HexCoordinate(0, 1)}) {
    const std::string before = worldText();
    host.take();
    commands.tiles().transferFriendlyLR({0, 0}, to);
    EXPECT_EQ(worldText(), before) << to.id();
    EXPECT_EQ(host.errorBanner, std::nullopt);
    EXPECT_EQ(host.take(), Calls{});
  }
}

TEST_F(TileCommandsTest, AClaimNamesTheBiomeSelectsTheTileAndRefreshesTheSurroundings) {
  lay({0, 0}, me, 4);
  lay({1, 0}, "", 1, TerrainBiome::lakeAndRiver);
  host.take();
  commands.tiles().claimWildTileFromSource(HexCoordinate(0, 0), {1, 0});
  EXPECT_EQ(at({1, 0}).ownership, TileOwnership::owned(me));
  EXPECT_EQ(host.statusBanner, "Captured Waterway");
  EXPECT_EQ(host.selected, HexCoordinate(1, 0));
  // The comparison covers order as well: the claim is saved and submitted before the visible tiles
  // are classified and first contact is checked.
  EXPECT_EQ(host.take(), (Calls{"save", "submit claimWildTile", "classifyVisible", "firstContact"}));

  // Out of reach: the rules refuse, the failure cue plays and nothing moves on.
  const std::string before = worldText();
  commands.tiles().claimWildTileFromSource(HexCoordinate(0, 0), {5, 5});
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.selected, HexCoordinate(1, 0));
  EXPECT_TRUE(host.errorBanner.has_value());
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

TEST_F(TileCommandsTest, AttackingANeutralFactionWaitsForTheWarConfirmation) {
  lay({0, 0}, me, 6);
  lay({1, 0}, rival, 1);
  const std::string before = worldText();
  host.take();
  // This first call only stores the faction, source and target on the host and raises the prompt.
  // The relation and the board stay as they were until the player confirms.
  commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});
  EXPECT_TRUE(host.warConfirmation);
  EXPECT_EQ(host.warFaction, rival);
  EXPECT_EQ(host.warSource, HexCoordinate(0, 0));
  EXPECT_EQ(host.warTarget, HexCoordinate(1, 0));
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.take(), (Calls{"pulse generic", "sound tileSelect"}));

  // Only the faction is passed here, so the tiles of the attack come from what the first call
  // stored.
  commands.tiles().confirmWarDeclarationAndAttack(rival);
  EXPECT_FALSE(host.warConfirmation);
  EXPECT_EQ(host.warFaction, std::nullopt);
  EXPECT_EQ(host.warSource, std::nullopt);
  EXPECT_EQ(host.world.diplomaticRelation(rival), DiplomaticRelation::hostile);
  EXPECT_EQ(host.committedLR, 5);  // six on the source, one stays
  const auto calls = host.take();
  // Counting single entries leaves the test indifferent to the other calls that a declaration and
  // a fight record.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit launchTacticalAttack"), 1);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "sync diplomacy " + rival), 1);
  ASSERT_TRUE(host.world.lastCombatResolution().has_value());
  EXPECT_EQ(host.statusBanner, host.world.lastCombatResolution()->summary);
  // Either outcome of the fight is accepted. The selection moves onto the target after a win and
  // stays on the source otherwise.
  EXPECT_EQ(host.selected,
            host.world.lastCombatResolution()->attackerWon ? HexCoordinate(1, 0) : HexCoordinate(0, 0));
}

TEST_F(TileCommandsTest, WithoutTheConfirmationTheWarIsDeclaredAndTheAttackFollows) {
  host.settings.general.confirmWarDeclaration = false;
  lay({0, 0}, me, 2);
  lay({1, 0}, rival, 1);
  commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});
  EXPECT_FALSE(host.warConfirmation);
  EXPECT_EQ(host.world.diplomaticRelation(rival), DiplomaticRelation::hostile);
  // The last entry is read through rbegin(), which must not be dereferenced on an empty buffer.
  ASSERT_FALSE(host.actions.unacknowledgedBuffer().empty());
  const auto* last =
      host.actions.unacknowledgedBuffer().rbegin()->second.envelope.action.as<GameAction::LaunchTacticalAttack>();
  // A null pointer would mean that the newest buffered action is not an attack, so this also shows
  // that nothing was buffered after it.
  ASSERT_NE(last, nullptr);
  // Two on the source less the one that stays leaves 1 to commit.
  EXPECT_EQ(last->committedLR, 1);
}

TEST_F(TileCommandsTest, TheAttackAsksForWarExactlyWhenTheRulesWaitForIt) {
  struct Case {
    const char* name;
    DiplomaticRelation relation;
    // The faction table's own entry, when it says otherwise than the rules'
    // reading of the pair.
    std::optional<DiplomaticRelation> tableSays;
    std::int64_t shield;
    bool prompts;
    bool attacks;
  };
  // The rows separate three outcomes: prompt, attack or refusal. A shield comes before the
  // question of war, so a shielded neutral is refused without a prompt, while the same neutral
  // without a shield raises one.
  const Case cases[] = {
      {"neutral", DiplomaticRelation::neutral, std::nullopt, 0, true, false},
      {"at war", DiplomaticRelation::hostile, std::nullopt, 0, false, true},
      {"at war while the faction table says neutral", DiplomaticRelation::hostile, DiplomaticRelation::neutral, 0,
       false, true},
      {"pact partner", DiplomaticRelation::pact, std::nullopt, 0, false, false},
      {"shielded neutral", DiplomaticRelation::neutral, std::nullopt, 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBoard();
    lay({0, 0}, me, 6);
    HexTile target = lay({1, 0}, rival, 1);
    target.starterShieldTurns = c.shield;
    // The tile was changed in a local copy, so the shield exists in the world only after this
    // call.
    host.world.setTile(target);
    host.world.setDiplomaticRelation(c.relation, me, rival);
    // The table entry is overridden after the pair's relation is set, so the two disagree: the
    // pair is hostile and the table says neutral. The attack is still expected without a prompt,
    // which shows that the pair's relation decides. The snapshot is a local value, and its edit
    // takes effect through restore().
    if (c.tableSays) {
      GameWorldSnapshot snapshot = host.world.exportSnapshot(0, 0);
      snapshot.diplomaticRelations[rival] = *c.tableSays;
      host.world.restore(snapshot);
    }
    host.warConfirmation = false;
    host.errorBanner.reset();
    host.take();

    commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});

    EXPECT_EQ(host.warConfirmation, c.prompts);
    const auto calls = host.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit launchTacticalAttack"), c.attacks ? 1 : 0);
    // The expected text is taken from the rules' own refusal for the same move. Reading it needs a
    // refusal to be present, which holds for the pact and the shielded rows.
    if (!c.prompts && !c.attacks) {
      // Refused as the rules would refuse it, and nothing sent.
      EXPECT_EQ(host.errorBanner,
                std::as_const(host.world).moveIntent({0, 0}, {1, 0}, me).refusal->description());
      EXPECT_EQ(calls, (Calls{"haptic defeat", "sound defeat"}));
    }
  }
}

TEST_F(TileCommandsTest, ARepelledAttackLeavesTheNextCommitOfTheSourceAsItStandsAfterTheFight) {
  struct Case {
    const char* name;
    std::int64_t sourceLR;
  };
  // Against a wall the attack is repelled; the source keeps at least 1 LR, and
  // the next attack from it would commit all but one of it, never less than 1.
  const Case cases[] = {{"two on the source", 2}, {"six on the source", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBoard();
    // Being at war already keeps the prompt out of the way, so the single call below goes straight
    // to the fight.
    host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
    lay({0, 0}, me, c.sourceLR);
    lay({1, 0}, rival, 40);
    // The expected commit is at least 1, so -1 can't pass for it: the command has to write the
    // value itself.
    host.committedLR = -1;

    commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});

    ASSERT_TRUE(host.world.lastCombatResolution().has_value());
    ASSERT_FALSE(host.world.lastCombatResolution()->attackerWon);
    EXPECT_EQ(host.selected, HexCoordinate(0, 0));
    const std::int64_t left = at({0, 0}).lr;
    // A source left with 4 would commit 3 next. One left with 1 gives 0 by the subtraction, and
    // the lower bound raises that to 1.
    EXPECT_EQ(host.committedLR, std::max<std::int64_t>(1, left - 1));
    EXPECT_GE(host.committedLR, 1);
  }
}

TEST_F(TileCommandsTest, CancellingTheConfirmationLeavesNothingPending) {
  lay({0, 0}, me, 6);
  lay({1, 0}, rival, 1);
  commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});
  commands.tiles().cancelWarDeclaration();
  EXPECT_FALSE(host.warConfirmation);
  EXPECT_EQ(host.warFaction, std::nullopt);
  EXPECT_EQ(host.warSource, std::nullopt);
  EXPECT_EQ(host.warTarget, std::nullopt);
  // A prompt raised for a faction alone has no attack behind it. The source must stay empty here,
  // or confirming could launch the attack that was cancelled before.
  commands.tiles().promptWarDeclaration(rival);
  EXPECT_TRUE(host.warConfirmation);
  EXPECT_EQ(host.warSource, std::nullopt);
  commands.tiles().cancelWarDeclaration();
  EXPECT_EQ(host.warFaction, std::nullopt);
}

TEST_F(TileCommandsTest, WhatADragReleasedThereWouldDo) {
  lay({0, 0}, me, 5);                                            // plain source
  lay({0, 1}, me, 1, TerrainBiome::grassland, CombatUnitType::archer);  // a unit alone
  lay({1, 0}, me, 1);                                            // room, unbesieged
  HexTile besieged = lay({-1, 0}, me, 1);
  besieged.isUnderSiege = true;
  // Siege and shield are set on local copies, so each of those tiles has to be put back into the
  // world before the drags are asked about.
  host.world.setTile(besieged);
  lay({1, -1}, rival, 1);
  lay({-1, 1}, me, 1, TerrainBiome::grassland, CombatUnitType::medic);
  lay({3, 3}, me, 1);  // lone, 1 LR, no unit: cannot be lifted
  // Around a second source, neighbours of other factions.
  const std::string ally = "ai-south";
  lay({6, 0}, me, 5);
  lay({7, 0}, ally, 2);
  host.world.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, me, ally);
  lay({6, 1}, "ai-east", 2);
  host.world.setDiplomaticRelation(DiplomaticRelation::pact, me, "ai-east");
  // This tile and the two before it all touch (6, 0), so distance can't be what decides those
  // rows; only the relation or the shield can.
  HexTile shielded = lay({5, 1}, rival, 2);
  shielded.starterShieldTurns = 3;
  host.world.setTile(shielded);
  // War with the rival is set for the whole board. It allows the attack on (1, -1) without a
  // prompt, and it leaves the shield as the reason why (5, 1) is refused.
  host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
  struct Case {
    HexCoordinate from, to;
    bool can;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, true},     // power into room
      {{0, 0}, {-1, 0}, false},   // into a besieged tile from outside the siege
      {{0, 0}, {0, -1}, true},    // claim the wild
      {{0, 0}, {1, -1}, true},    // attack the rival
      {{0, 0}, {2, 0}, false},    // not adjacent, no ranged unit
      {{0, 1}, {1, 0}, true},     // a unit alone onto a free tile
      {{0, 1}, {-1, 1}, false},   // a unit alone onto another unit
      {{0, 1}, {0, 2}, false},    // a unit alone cannot claim
      {{3, 3}, {3, 4}, false},    // cannot be lifted
      {{1, -1}, {0, -1}, false},  // not own
      {{6, 0}, {7, 0}, true},     // grow a coalition ally's tile
      {{6, 0}, {6, 1}, false},    // a pact partner's tile: no move at all
      {{6, 0}, {5, 1}, false},    // a shielded rival at war
  };
  // The rows share one board and only ask what a drag would do, so a new row has to fit the tiles
  // laid above without changing what the others rely on.
  for (const Case& c : cases) {
    EXPECT_EQ(commands.tiles().canExecuteDragAction(c.from, c.to), c.can) << c.from.id() << " -> " << c.to.id();
  }
}

TEST_F(TileCommandsTest, ADragFromOnePowerOntoTheWildOnlySelectsAndAlwaysClearsTheDragTiles) {
  lay({0, 0}, me, 1, TerrainBiome::grassland, CombatUnitType::vanguard);
  lay({-1, 0}, me, 1);  // a free own neighbour lets the unit be lifted
  // With 1 LR the source has nothing to spare for a claim, so the drag ends as a plain selection
  // of the wild tile.
  commands.tiles().executeDragAction({0, 0}, {1, 0});
  EXPECT_EQ(at({1, 0}).ownership, TileOwnership::wild());
  EXPECT_EQ(host.selected, HexCoordinate(1, 0));
  EXPECT_TRUE(host.dragCleared);

  // The flag is lowered before each further drag, so every one of them has to raise it anew,
  // including the last, which reaches nothing.
  host.dragCleared = false;
  // A second LR is enough: one stays on the source and the other makes the claim.
  lay({0, 0}, me, 2);
  commands.tiles().executeDragAction({0, 0}, {1, 0});
  EXPECT_EQ(at({1, 0}).ownership, TileOwnership::owned(me));
  EXPECT_TRUE(host.dragCleared);

  host.dragCleared = false;
  commands.tiles().executeDragAction({0, 0}, {4, 4});  // far, no ranged unit
  EXPECT_TRUE(host.dragCleared);
}

TEST_F(TileCommandsTest, ADragOntoACoalitionAllyGrowsItsTileInsteadOfStartingAWar) {
  const std::string ally = "ai-south";
  lay({0, 0}, me, 5);
  lay({1, 0}, ally, 8);
  host.world.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, me, ally);
  host.take();
  commands.tiles().executeDragAction({0, 0}, {1, 0});
  // The ally's tile is filled to its cap and the source pays exactly that. With a cap of 10 the
  // room would be 2, leaving 10 on the ally's tile and 3 on the source. The sums hold while the
  // room is no more than the source can spare.
  const std::int64_t room = host.world.maxTileLRCapacity({1, 0}, ally) - 8;
  EXPECT_EQ(at({1, 0}).lr, 8 + room);
  EXPECT_EQ(at({0, 0}).lr, 5 - room);
  EXPECT_EQ(at({1, 0}).ownership, TileOwnership::owned(ally));
  EXPECT_FALSE(host.warConfirmation);
  EXPECT_EQ(host.statusBanner, "🛡️ Grew ally tile");
  const auto calls = host.take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit reinforceAlly"), 1);

  // Besieged from outside: refused before anything is sent, with the reason.
  HexTile besieged = at({1, 0});
  besieged.isUnderSiege = true;
  host.world.setTile(besieged);
  // The source is laid again with 5 because the gift above drew on it, so the siege remains the
  // reason for the refusal.
  lay({0, 0}, me, 5);
  const std::string before = worldText();
  commands.tiles().reinforceAllyTileFromSource({0, 0}, {1, 0});
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.errorBanner, GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{{1, 0}}).description());
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

TEST_F(TileCommandsTest, ATransferIntoABesiegedTileIsRefusedWithoutBeingSent) {
  lay({0, 0}, me, 5);
  HexTile besieged = lay({1, 0}, me, 2);
  besieged.isUnderSiege = true;
  host.world.setTile(besieged);
  const std::string before = worldText();
  host.take();
  commands.tiles().transferFriendlyLR({0, 0}, {1, 0});
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.errorBanner,
            GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{{1, 0}}).description());
  // A siege refusal plays haptic and sound, whereas a transfer refused for power or room plays the
  // haptic alone.
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
  EXPECT_TRUE(host.actions.unacknowledgedBuffer().empty());
}

TEST_F(TileCommandsTest, AttackOnATileNeedsAnAdjacentOwnTile) {
  lay({0, 0}, me, 3);
  lay({4, 0}, rival, 1);
  host.take();
  // Only the target is given, so the command has to look for an own tile beside it. The one own
  // tile is four steps away, and the result is a banner without any cue.
  commands.tiles().launchTacticalAttackOn({4, 0});
  EXPECT_EQ(host.errorBanner, "Attack from an adjacent hex");
  EXPECT_EQ(host.take(), Calls{});
}

}  // namespace
}  // namespace tilora::app
