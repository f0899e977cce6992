// Claiming and reinforcing tiles. The player commands go through
// the action table (`dispatch`); the internal capture step, the tile limit and
// the build minimum are called directly.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using A = GameAction;

// The wrappers send player commands through `dispatch`, so the tests meet the same refusals as a
// player. Tests that call `engine` directly reach the rule below that layer, which can answer
// differently, as with a reinforcement of 0 or less.
class ClaimRulesTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
  }

  void reinforce(const std::string& id, HexCoordinate c, std::int64_t lr) {
    engine.dispatch(GameAction(A::ReinforceTile{id, c, lr}));
  }
  // Without a source the engine picks one of the player's tiles next to the target.
  void claim(const std::string& id, std::optional<HexCoordinate> source, HexCoordinate target) {
    engine.dispatch(GameAction(A::ClaimWildTile{id, source, target}));
  }
  void upgradeAttack(const std::string& id, HexCoordinate c, std::int64_t lr) {
    engine.dispatch(GameAction(A::UpgradeTileAttack{id, c, lr}));
  }
  void upgradeDefense(const std::string& id, HexCoordinate c, std::int64_t lr) {
    engine.dispatch(GameAction(A::UpgradeTileDefense{id, c, lr}));
  }
};

// Two neighbouring coordinates. Despite the name, a tile at `home` is a home base just where a
// test makes it one.
const HexCoordinate home{5, 5};
const HexCoordinate east{6, 5};

// ---- Capacity and build minimum ---------------------------------------------

TEST_F(ClaimRulesTest, CapacityFollowsLimitStructureTierAndBuilderMastery) {
  // A tile without an owner has the base capacity of 10.
  EXPECT_EQ(engine.maxTileLRCapacity({3, 3}, std::nullopt), 10);

  addPlayer(player("p12", 5, 12));
  HexTile tier2 = ownedTile({1, 1}, "p12");
  tier2.structureTier = 2;
  put(tier2);
  // The owner's limit of 12 plus 2 for structure tier 2.
  EXPECT_EQ(engine.maxTileLRCapacity({1, 1}, std::nullopt), 14);

  addPlayer(player("p15", 5, 15));
  HexTile tier3 = ownedTile({1, 2}, "p15");
  tier3.structureTier = 3;
  put(tier3);
  // The owner's limit is already 15, so tier 3 adds nothing: 15 is the ceiling.
  EXPECT_EQ(engine.maxTileLRCapacity({1, 2}, std::nullopt), 15);

  // Limits outside 10 to 15 are not clamped to the nearer end: 16 gives 10, just as 9 does.
  addPlayer(player("p9", 5, 9));
  addPlayer(player("p16", 5, 16));
  put(ownedTile({1, 3}, "p9"));
  put(ownedTile({1, 4}, "p16"));
  EXPECT_EQ(engine.maxTileLRCapacity({1, 3}, std::nullopt), 10);
  EXPECT_EQ(engine.maxTileLRCapacity({1, 4}, std::nullopt), 10);

  addPlayer(player(local));
  // With this builder mastery, a tile with an improvement or a home base building holds 15, while
  // the bare tile stays at 10.
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::builder, 300, 3, 0);
  HexTile market = ownedTile({2, 1}, local);
  market.improvement = RegionalImprovement::market;
  HexTile townHall = ownedTile({2, 2}, local);
  townHall.isHomeBase = true;
  townHall.baseImprovement = HomeBaseImprovement::townHall;
  HexTile bare = ownedTile({2, 3}, local);
  HexTile tieredMarket = ownedTile({2, 4}, local);
  tieredMarket.improvement = RegionalImprovement::market;
  tieredMarket.structureTier = 3;
  put(market);
  put(townHall);
  put(bare);
  put(tieredMarket);
  EXPECT_EQ(engine.maxTileLRCapacity({2, 1}, std::nullopt), 15);
  EXPECT_EQ(engine.maxTileLRCapacity({2, 2}, std::nullopt), 15);
  EXPECT_EQ(engine.maxTileLRCapacity({2, 3}, std::nullopt), 10);
  EXPECT_EQ(engine.maxTileLRCapacity({2, 4}, std::nullopt), 15);  // never above 15
}

// The minimum starts at 6 and rises by 2 for each structure of the kind already owned, up to 10:
// one market gives 8, two give 10 and five still give 10.
TEST_F(ClaimRulesTest, BuildMinimumClimbsWithOwnedStructuresOfThatKind) {
  addPlayer(player("p"));
  EXPECT_EQ(engine.buildMinimumTileLR(RegionalImprovement::market, "p"), 6);
  const std::vector<std::pair<int, std::int64_t>> steps = {{1, 8}, {2, 10}, {5, 10}};
  int placed = 0;
  for (const auto& [count, expected] : steps) {
    // `placed` carries over between the steps, so the last step adds three markets to the two
    // already there.
    while (placed < count) {
      HexTile t = ownedTile({10, placed}, "p");
      t.improvement = RegionalImprovement::market;
      put(t);
      ++placed;
    }
    EXPECT_EQ(engine.buildMinimumTileLR(RegionalImprovement::market, "p"), expected) << count;
  }
  // Springs are counted apart from markets.
  EXPECT_EQ(engine.buildMinimumTileLR(RegionalImprovement::spring, "p"), 6);
}

// ---- reinforceTile -------------------------------------------------------------

// The rule itself, as the computer factions call it, treats such an amount as
// nothing to do; the player's command with it is refused as bad input.
TEST_F(ClaimRulesTest, ReinforcingNothingOrANegativeAmountChangesNothing) {
  addPlayer(player("p", 5));
  put(ownedTile(home, "p", 3));
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  engine.reinforceTile("p", home, 0);
  engine.reinforceTile("p", home, -3);
  // Not refused either: an unknown player with amount 0 passes.
  engine.reinforceTile("stranger", home, 0);
  // The amounts in this message do not describe the player, who holds 5 LR. The same text answers
  // an amount below 1 when upgrading.
  expectRefusedUnchanged([&] { reinforce("p", home, -3); }, "Need 1 Reserve LR, but you only have 0 LR.");
  // Comparing whole players and tiles also shows that the tile was not tended: even its neglect
  // fields are as before.
  const GameWorldSnapshot after = engine.exportSnapshot(0, 0);
  EXPECT_EQ(after.players, before.players);
  EXPECT_EQ(after.tiles, before.tiles);
  EXPECT_TRUE(engine.shardEventLog().empty());
}

// The tile holds 8 of 10 LR, so of the 10 asked for just 2 are spent: the tile goes to 10 and the
// reserve from 12 to 10. The neglect set up beforehand shows that reinforcing also tends the tile.
TEST_F(ClaimRulesTest, ReinforcingSpendsOnlyTheRoomLeftAndLogsIt) {
  addPlayer(player("p", 12));
  HexTile t = ownedTile(home, "p", 8);
  t.turnsNeglected = 4;
  t.lastTendedTurn = 0;
  put(t);
  reinforce("p", home, 10);
  EXPECT_EQ(stored(home).lr, 10);
  EXPECT_EQ(stored(home).lastTendedTurn, engine.currentTurn());
  EXPECT_EQ(stored(home).turnsNeglected, 0);
  EXPECT_EQ(playerOf("p").lrBalance, 10);
  EXPECT_EQ(lastEvent(), "Name of p reinforced Hex(5, 5) to ⬡10 LR (+2 LR).");
  const RegionShardEvent& event = engine.shardEventLog().front();
  EXPECT_EQ(event.affectedCoordinate, home);
  EXPECT_EQ(event.shardID, home.shardID());
  EXPECT_EQ(event.timestamp, clock.now());
  // A reinforcement is logged as plain text with a place and a time, without a type or payload.
  EXPECT_FALSE(event.eventType.has_value());
  EXPECT_FALSE(event.payload.has_value());
}

// The checks run in the order player, owner, reserve.
TEST_F(ClaimRulesTest, ReinforcingRefusesWithTheExactMessagesBeforeAnyChange) {
  addPlayer(player("p", 1));
  addPlayer(player("rival", 5));
  put(ownedTile(home, "p", 8));
  put(ownedTile(east, "rival", 3));
  expectRefusedUnchanged([&] { reinforce("stranger", home, 2); }, "Player profile not found in game instance.");
  expectRefusedUnchanged([&] { reinforce("p", east, 2); }, "You must own this Liro tile to perform that action.");
  // A wild tile never seen is generated by the look-up, then refused.
  expectRefusedUnchanged([&] { reinforce("p", {20, 20}, 2); },
                         "You must own this Liro tile to perform that action.");
  // The refusal does not undo the look-up: the generated wild tile stays in the map.
  EXPECT_NE(engine.tiles().find({20, 20}), nullptr);
  // The price is worked out after the amount is cut to the room left, so the message asks for 2 LR
  // (8 to 10) and not for the 10 requested.
  expectRefusedUnchanged([&] { reinforce("p", home, 10); }, "Need 2 Reserve LR, but you only have 1 LR.");
}

// The capacity check comes before the reserve check. In the other order, a player with 0 LR would
// be told to find more LR for a tile that cannot take it.
TEST_F(ClaimRulesTest, AFullTileIsRefusedEvenWithAnEmptyReserve) {
  addPlayer(player("p", 0));
  put(ownedTile(home, "p", 10));
  expectRefusedUnchanged(
      [&] { reinforce("p", home, 1); },
      "Tile Hex(5, 5) is already at maximum capacity (⬡10 LR). Unlock higher limits as you progress!");
}

TEST_F(ClaimRulesTest, ABesiegedTileIsRefusedUnlessTheWalkStandsOnIt) {
  addPlayer(player("p", 5));
  HexTile t = ownedTile(home, "p", 3);
  t.isUnderSiege = true;
  put(t);
  expectRefusedUnchanged([&] { reinforce("p", home, 2); },
                         "Tile at Hex(5, 5) is under siege with severed supply lines. Transfers cannot reach it "
                         "until the encirclement is broken!");
  // Walking on the neighbouring tile is not enough; the walk has to stand on the besieged tile
  // itself.
  updatePlayer("p", [](PlayerState& p) { p.activeStride = walkOn(east); });
  expectRefusedUnchanged([&] { reinforce("p", home, 2); },
                         "Tile at Hex(5, 5) is under siege with severed supply lines. Transfers cannot reach it "
                         "until the encirclement is broken!");
  updatePlayer("p", [](PlayerState& p) { p.activeStride = walkOn(home); });
  // The walk lifts the siege refusal but not the price: 2 LR move from the reserve (5 to 3) to the
  // tile (3 to 5).
  reinforce("p", home, 2);
  EXPECT_EQ(stored(home).lr, 5);
  EXPECT_EQ(playerOf("p").lrBalance, 3);
}

TEST_F(ClaimRulesTest, ReinforcingCompletesTheTutorialStepOnlyForTheLocalPlayerAtThatStep) {
  addPlayer(player(local, 10));
  addPlayer(player("p", 10));
  put(ownedTile(home, local, 3));
  put(ownedTile(east, "p", 3));
  // Steps are completed in order, so the first two have to be done before the reinforce step
  // becomes the current one.
  engine.modifyOnboardingState([](OnboardingState& s) {
    s.completeTutorialStep(TutorialStep::claimHub);
    s.completeTutorialStep(TutorialStep::marchAdjacent);
  });
  ASSERT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::reinforceTile);

  // The other player goes first, while the step is still open. After the local player's turn it
  // would be closed and the check would show nothing.
  reinforce("p", east, 1);
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::reinforceTile);

  reinforce(local, home, 1);
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::buildWatchtower);
  EXPECT_TRUE(engine.onboardingState().tutorial.completedSteps.contains(TutorialStep::reinforceTile));

  // At another step nothing moves.
  reinforce(local, home, 1);
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::buildWatchtower);
}

// ---- upgradeTile -----------------------------------------------------------------

TEST_F(ClaimRulesTest, UpgradingRaisesTheChosenLevelForItsCost) {
  addPlayer(player("p", 10));
  HexTile t = ownedTile(home, "p", 3);
  t.lastTendedTurn = 0;
  t.turnsNeglected = 2;
  put(t);
  upgradeAttack("p", home, 3);
  EXPECT_EQ(stored(home).attackLevel, 3);
  EXPECT_EQ(stored(home).defenseLevel, 0);
  EXPECT_EQ(playerOf("p").lrBalance, 7);
  EXPECT_EQ(lastEvent(), "Name of p fortified Hex(5, 5) (+3 ATK for 3 LR).");
  upgradeDefense("p", home, 2);
  EXPECT_EQ(stored(home).defenseLevel, 2);
  EXPECT_EQ(playerOf("p").lrBalance, 5);
  EXPECT_EQ(lastEvent(), "Name of p fortified Hex(5, 5) (+2 DEF for 2 LR).");
  // No tending and no upper limit.
  EXPECT_EQ(stored(home).turnsNeglected, 2);
  // Spends the last 5 LR on top of the 3 attack levels already there.
  upgradeAttack("p", home, 5);
  EXPECT_EQ(stored(home).attackLevel, 8);
}

TEST_F(ClaimRulesTest, UpgradingForNothingIsRefusedAndRefusalsChangeNothing) {
  addPlayer(player("p", 1));
  addPlayer(player("rival", 5));
  put(ownedTile(home, "p", 3));
  put(ownedTile(east, "rival", 3));
  const std::size_t events = engine.shardEventLog().size();
  // The amount is checked before the player: an unknown player with amount 0 gets the amount
  // message, and with amount 1 below gets the profile message.
  expectRefusedUnchanged([&] { upgradeAttack("stranger", home, 0); }, "Need 1 Reserve LR, but you only have 0 LR.");
  expectRefusedUnchanged([&] { upgradeDefense("p", home, -1); }, "Need 1 Reserve LR, but you only have 0 LR.");
  EXPECT_EQ(engine.shardEventLog().size(), events);
  expectRefusedUnchanged([&] { upgradeAttack("stranger", home, 1); }, "Player profile not found in game instance.");
  expectRefusedUnchanged([&] { upgradeDefense("p", east, 1); }, "You must own this Liro tile to perform that action.");
  // An upgrade has no room to be cut to, so the full 3 LR are asked for, against a reserve of 1.
  expectRefusedUnchanged([&] { upgradeAttack("p", home, 3); }, "Need 3 Reserve LR, but you only have 1 LR.");
}

// ---- claimWildTile -------------------------------------------------------------------

TEST_F(ClaimRulesTest, ClaimingMovesAllButOneLRAndLogsTheCollectedResources) {
  addPlayer(player("p", 4));
  put(ownedTile(home, "p", 2));
  put(wildTile(east, ResourceBundle(2, 0, 1)));
  claim("p", home, east);
  EXPECT_EQ(stored(home).lr, 1);
  EXPECT_EQ(stored(east).lr, 1);
  EXPECT_EQ(stored(east).ownership, TileOwnership::owned("p"));
  EXPECT_EQ(playerOf("p").lrBalance, 4);  // the reserve is not touched
  EXPECT_EQ(engine.resources("p"), ResourceBundle(2, 0, 1));
  // Each `\U` escape takes exactly eight hex digits, so the 2 and the 1 after them are the amounts
  // collected. The resource with amount 0 is left out of the text.
  EXPECT_EQ(lastEvent(),
            "Name of p captured Hex(6, 5) from Hex(5, 5) (moved 1 LR) & collected \U0001FAB52 \U0001F4A71!");
}

// With no source given, the engine finds `home` by itself and sends 2 of its 3 LR. The log then
// reads "None" in place of a resource list.
TEST_F(ClaimRulesTest, ClaimingATileWithoutResourcesCollectsNone) {
  addPlayer(player("p"));
  put(ownedTile(home, "p", 3));
  put(wildTile(east));
  claim("p", std::nullopt, east);
  EXPECT_EQ(lastEvent(), "Name of p captured Hex(6, 5) from Hex(5, 5) (moved 2 LR) & collected None!");
}

// The source could spare 13 of its 14 LR, but the bare target holds 10. So 10 move and 4 stay, and
// the surplus is not lost.
TEST_F(ClaimRulesTest, ClaimingFromAStrongSourceMovesAtMostTheTargetsCapacity) {
  addPlayer(player("p"));
  HexTile source = ownedTile(home, "p", 14);
  source.improvement = RegionalImprovement::market;
  source.structureTier = 3;  // capacity 15
  put(source);
  put(wildTile(east));
  claim("p", home, east);
  EXPECT_EQ(stored(east).lr, 10);
  EXPECT_EQ(stored(home).lr, 4);
}

TEST_F(ClaimRulesTest, ASourceWithOneLRIsRefusedNamingBothAmounts) {
  addPlayer(player("p"));
  put(ownedTile(home, "p", 1));
  expectRefusedUnchanged([&] { claim("p", home, east); },
                         "Adjacent tile Hex(5, 5) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves "
                         "in). Stack it first!");
  // Without a source the chosen neighbour is named.
  expectRefusedUnchanged([&] { claim("p", std::nullopt, east); },
                         "Adjacent tile Hex(5, 5) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves "
                         "in). Stack it first!");
}

// The tile with 3 LR loses to the two with 5, and attack level 2 then settles the tie for (6, 5).
// In neighbour order (5, 6) comes first, so taking the first of equals would fail here. The source
// keeps 1 and sends 4.
TEST_F(ClaimRulesTest, WithoutASourceTheStrongestNeighbourThenTheHigherAttackIsUsed) {
  addPlayer(player("p"));
  const HexCoordinate target{6, 6};
  // Neighbours of (6, 6): (7, 6), (6, 7), (5, 7), (5, 6), (6, 5), (7, 5).
  put(ownedTile({7, 6}, "p", 3));
  HexTile weakAttack = ownedTile({5, 6}, "p", 5);
  HexTile strongAttack = ownedTile({6, 5}, "p", 5);
  strongAttack.attackLevel = 2;
  put(weakAttack);
  put(strongAttack);
  claim("p", std::nullopt, target);
  EXPECT_EQ(stored({6, 5}).lr, 1);
  EXPECT_EQ(stored({5, 6}).lr, 5);
  EXPECT_EQ(stored(target).lr, 4);
}

TEST_F(ClaimRulesTest, SourceAndTargetRefusalsComeInTheirOrder) {
  addPlayer(player("p"));
  addPlayer(player("rival"));
  put(ownedTile(home, "p", 5));
  put(ownedTile({3, 5}, "p", 5));    // three hexes from the target
  put(ownedTile({5, 6}, "rival", 5));  // next to the target
  put(ownedTile({9, 9}, "rival", 5));
  const HexCoordinate target{6, 5};
  // The player is checked first: source and target would both be valid for "p".
  expectRefusedUnchanged([&] { claim("stranger", home, target); }, "Player profile not found in game instance.");
  // A given source the player owns but that is not next to the target.
  expectRefusedUnchanged([&] { claim("p", HexCoordinate{3, 5}, target); },
                         "Target tile must be adjacent to a tile you own (or reached during an active Walk).");
  // A wild or a rival source.
  expectRefusedUnchanged([&] { claim("p", HexCoordinate{7, 5}, target); },
                         "You must own this Liro tile to perform that action.");
  expectRefusedUnchanged([&] { claim("p", HexCoordinate{5, 6}, target); },
                         "You must own this Liro tile to perform that action.");
  // A target without an owned neighbour is refused before the source is
  // looked at: the never-seen source stays unstored.
  expectRefusedUnchanged([&] { claim("p", HexCoordinate{40, 40}, HexCoordinate{30, 30}); },
                         "Target tile must be adjacent to a tile you own (or reached during an active Walk).");
  EXPECT_EQ(engine.tiles().find({40, 40}), nullptr);
  // Owned targets, the player's own included.
  expectRefusedUnchanged([&] { claim("p", std::nullopt, HexCoordinate{9, 9}); },
                         "That tile is already owned. Launch a tactical attack to contest it!");
  expectRefusedUnchanged([&] { claim("p", std::nullopt, home); },
                         "That tile is already owned. Launch a tactical attack to contest it!");
}

// A claim takes the unit along with its type and tier. The siphon direction on the source is
// cleared with it, or the tile would keep a setting for a unit that has left.
TEST_F(ClaimRulesTest, AUnitMarchesWithTheClaimAndLeavesNothingBehind) {
  addPlayer(player("p"));
  HexTile source = ownedTile(home, "p", 4);
  source.combatUnit = CombatUnitState(CombatUnitType::siphon, 2);
  source.siphonPreferredDirection = "E";
  put(source);
  claim("p", home, east);
  ASSERT_TRUE(stored(east).combatUnit.has_value());
  EXPECT_EQ(stored(east).combatUnit->type, CombatUnitType::siphon);
  EXPECT_EQ(stored(east).combatUnit->tier, 2);
  EXPECT_FALSE(stored(home).combatUnit.has_value());
  EXPECT_FALSE(stored(home).siphonPreferredDirection.has_value());
}

TEST_F(ClaimRulesTest, ClaimingDiscoversAndRevealsTheSurroundingsAndRunsTheFollowUps) {
  addPlayer(player("p"));
  put(ownedTile(home, "p", 4));
  HexTile target = wildTile(east);
  target.resourceNode = RegionalResourceNode(PremiumResourceType::gems);
  put(target);
  engine.activeQuests() = {RegionalQuest("quest-exp-1", Playstyle::explorer, "Wanderer's Path", "Walk", 5, 0, 5, 50,
                                         {}, false, false)};
  claim("p", home, east);
  // Discovery is kept in two places, in the player's set and on each tile, and the claim has to
  // update both. Radius 2 covers 1 + 6 + 12 = 19 hexes.
  for (HexCoordinate c : east.hexesWithin(2)) {
    EXPECT_TRUE(playerOf("p").discoveredCoordinates.contains(c)) << c.description();
    EXPECT_TRUE(stored(c).discoveredByPlayerIDs.contains("p")) << c.description();
  }
  // Claiming a tile with a gems node pays 2 credits at once.
  EXPECT_EQ(playerOf("p").premiumCredits.at(PremiumResourceType::gems), 2);
  EXPECT_TRUE(engine.activeQuests().front().isCompleted);  // 19 discovered >= 5
}

// The local player starts at the march step, which an ordinary claim from a neighbouring tile
// completes. The claim also brings first contact: the rival's tile is four hexes from `home` but
// three from the new tile, and the relation starts as neutral.
TEST_F(ClaimRulesTest, ClaimingCompletesTheMarchStepAndMeetsANearbyRival) {
  addPlayer(player(local, 5));
  addPlayer(player("rival", 5, 10, true));
  put(ownedTile(home, local, 4));
  put(ownedTile({9, 5}, "rival", 2));  // three hexes from (6, 5)
  engine.modifyOnboardingState([](OnboardingState& s) { s.completeTutorialStep(TutorialStep::claimHub); });
  claim(local, home, east);
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::reinforceTile);
  EXPECT_TRUE(engine.encounteredFactionIDs().contains("rival"));
  ASSERT_TRUE(engine.latestFirstContactRival().has_value());
  EXPECT_EQ(engine.latestFirstContactRival()->coordinate, (HexCoordinate{9, 5}));
  EXPECT_EQ(engine.diplomaticRelations().at("rival"), DiplomaticRelation::neutral);
}

// Standing on the tile replaces both the adjacent source and its LR. The tile gets 1 LR, paid from
// the reserve (2 to 1), and the claim is counted on the walk.
TEST_F(ClaimRulesTest, ClaimingUnderfootOnAWalkCostsOneReserveLRAndLogsNothing) {
  addPlayer(player("p", 2));
  const HexCoordinate far{20, 20};
  updatePlayer("p", [&](PlayerState& p) { p.activeStride = walkOn(far); });
  put(wildTile(far, ResourceBundle(0, 3, 0)));
  const std::size_t events = engine.shardEventLog().size();
  // The source is ignored underfoot.
  claim("p", HexCoordinate{99, 99}, far);
  EXPECT_EQ(stored(far).ownership, TileOwnership::owned("p"));
  EXPECT_EQ(stored(far).lr, 1);
  EXPECT_EQ(playerOf("p").lrBalance, 1);
  EXPECT_EQ(playerOf("p").activeStride->tilesClaimedDuringStride, 1);
  EXPECT_EQ(engine.resources("p"), ResourceBundle(0, 3, 0));
  EXPECT_EQ(engine.shardEventLog().size(), events);
  EXPECT_EQ(playerOf("p").discoveredCoordinates.size(), 19u);
  for (HexCoordinate c : far.hexesWithin(2)) EXPECT_TRUE(stored(c).discoveredByPlayerIDs.contains("p"));

  // (21, 20) also borders the tile just claimed, yet the refusal is about the reserve: where the
  // walk stands decides which kind of claim is made, before a neighbouring source is considered.
  updatePlayer("p", [&](PlayerState& p) {
    p.lrBalance = 0;
    p.activeStride = walkOn({21, 20});
  });
  expectRefusedUnchanged([&] { claim("p", std::nullopt, HexCoordinate{21, 20}); },
                         "Need 1 Reserve LR, but you only have 0 LR.");
}

// The explorer mastery widens the effective radius from 2 to 3. The player's own set still gets
// the 19 hexes of radius 2, while the tiles are marked out to radius 3.
TEST_F(ClaimRulesTest, ClaimingUnderfootUsesThePlainRadiusAndNoTutorialStep) {
  addPlayer(player(local, 2));
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 300, 3, 0);
  engine.modifyOnboardingState([](OnboardingState& s) { s.completeTutorialStep(TutorialStep::claimHub); });
  const HexCoordinate far{20, 20};
  updatePlayer(local, [&](PlayerState& p) { p.activeStride = walkOn(far); });
  claim(local, std::nullopt, far);
  // Discovered by the plain radius 2; revealed by the effective radius 3.
  EXPECT_EQ(playerOf(local).discoveredCoordinates.size(), 19u);
  for (HexCoordinate c : far.hexesWithin(3)) EXPECT_TRUE(stored(c).discoveredByPlayerIDs.contains(local));
  // Unlike a claim from a neighbouring tile, this one leaves the march step open.
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::marchAdjacent);
}

// ---- claimTileInternal -------------------------------------------------------------

TEST_F(ClaimRulesTest, TheCaptureStepSetsTheTileAndMovesTheResources) {
  addPlayer(player("p"));
  addPlayer(player("q"));
  HexTile t = ownedTile(home, "q", 6, ResourceBundle(1, 2, 0));
  t.attackLevel = 2;
  t.defenseLevel = 1;
  t.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  t.trap = TileTrapState(TileTrapKind::mine, "q", 2, 1);
  t.siphonPreferredDirection = "W";
  t.walkProgress = 0.25;
  t.turnsNeglected = 9;
  t.improvement = RegionalImprovement::spring;
  put(t);
  engine.setPlayerResources("q", ResourceBundle(3, 3, 3));
  updatePlayer("p", [&](PlayerState& p) { p.footstepVisitedCoordinates = {home, east}; });

  // The return value is the bounty paid in LR, 0 here because "q" is no raider.
  EXPECT_EQ(engine.claimTileInternal(home, "p", true, 7), 0);
  const HexTile& now = stored(home);
  EXPECT_EQ(now.ownership, TileOwnership::owned("p"));
  EXPECT_TRUE(now.isHomeBase);
  EXPECT_EQ(now.lr, 7);
  EXPECT_EQ(now.walkProgress, 1.0);
  EXPECT_EQ(now.lastTendedTurn, engine.currentTurn());
  EXPECT_EQ(now.turnsNeglected, 0);
  EXPECT_TRUE(now.discoveredByPlayerIDs.contains("p"));
  // Unit, trap and siphon direction belonged to the former owner and go with the change of hands.
  // The attack and defense levels and the improvement belong to the tile and stay.
  EXPECT_FALSE(now.combatUnit.has_value());
  EXPECT_FALSE(now.trap.has_value());
  EXPECT_FALSE(now.siphonPreferredDirection.has_value());
  EXPECT_EQ(now.attackLevel, 2);
  EXPECT_EQ(now.defenseLevel, 1);
  EXPECT_EQ(now.improvement, RegionalImprovement::spring);
  // The tile's own resources (1, 2, 0) move from the loser's store to the winner's: (3, 3, 3)
  // becomes (2, 1, 3).
  EXPECT_EQ(engine.resources("q"), ResourceBundle(2, 1, 3));
  EXPECT_EQ(engine.resources("p"), ResourceBundle(1, 2, 0));
  // A captured coordinate is dropped from the new owner's visited footsteps; the other entry
  // stays.
  EXPECT_EQ(playerOf("p").footstepVisitedCoordinates, (std::set<HexCoordinate>{east}));
}

// The amount given is a wish: 0 is raised to 1, so an owned tile is not left empty, and 50 is cut
// to the capacity of 10.
TEST_F(ClaimRulesTest, TheCaptureStepHoldsAtLeastOneAndAtMostTheCapacity) {
  addPlayer(player("p"));
  engine.claimTileInternal({1, 1}, "p", false, 0);
  EXPECT_EQ(stored({1, 1}).lr, 1);
  engine.claimTileInternal({1, 2}, "p", false, 50);
  EXPECT_EQ(stored({1, 2}).lr, 10);
  // A never-seen coordinate is generated first; an owner without a record
  // is still given the tile.
  engine.claimTileInternal({30, 30}, "ghost", false, 3);
  EXPECT_EQ(stored({30, 30}).ownership, TileOwnership::owned("ghost"));
}

// The mended fault: a tile claimed again by the player who already owns it
// used to add its natural resources a second time.
TEST_F(ClaimRulesTest, ReclaimingAnOwnTileDoesNotDuplicateItsResources) {
  addPlayer(player("p"));
  put(wildTile(home, ResourceBundle(2, 1, 3)));
  engine.claimTileInternal(home, "p", false, 2);
  // The first claim takes the tile from the wild and adds its resources once. The two later claims
  // change LR and home base flag but leave this sum as it is.
  EXPECT_EQ(engine.resources("p"), ResourceBundle(2, 1, 3));
  engine.claimTileInternal(home, "p", true, 4);
  engine.claimTileInternal(home, "p", false, 5);
  EXPECT_EQ(engine.resources("p"), ResourceBundle(2, 1, 3));
  // The amount replaces the tile's LR and is not added to it: the last call's 5 stands, not 2 + 4
  // + 5.
  EXPECT_EQ(stored(home).lr, 5);
}

// The counterpart to the capture above: unit, trap and direction are cleared when the owner
// changes, not whenever the step runs.
TEST_F(ClaimRulesTest, ReclaimingAnOwnTileKeepsItsUnitAndTrap) {
  addPlayer(player("p"));
  HexTile t = ownedTile(home, "p", 3);
  t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 3);
  t.trap = TileTrapState(TileTrapKind::mine, "p", 2, 1);
  t.siphonPreferredDirection = "E";
  put(t);
  engine.claimTileInternal(home, "p", false, 4);
  EXPECT_EQ(stored(home).combatUnit, CombatUnitState(CombatUnitType::vanguard, 3));
  EXPECT_TRUE(stored(home).trap.has_value());
  EXPECT_EQ(stored(home).siphonPreferredDirection, "E");
}

TEST_F(ClaimRulesTest, TheCaptureStepPaysTheRaiderBountyAndKeepsTheRaidersPeak) {
  addPlayer(player("p", 0));
  const std::string raider = "raider-horde-1";
  // The faction entry has to exist before the raider takes tiles, as the bounty and the peak count
  // are tied to it.
  engine.aiFactions().insert_or_assign(raider,
                                       AIFaction(raider, "Ironjaw Raiders", AIArchetype::raiderHorde, "#000000", home));
  engine.claimTileInternal({1, 1}, raider, false, 5);
  engine.claimTileInternal({1, 2}, raider, false, 5);
  EXPECT_EQ(engine.raiderPeakTileCounts().at(raider), 2);

  // Taking one tile while the raider keeps another pays the tile bounty.
  EXPECT_EQ(engine.claimTileInternal({1, 1}, "p", false, 1), 2);
  EXPECT_EQ(playerOf("p").lrBalance, 2);
  // The last tile clears the camp: 2 + (2 / 3 + 0 + 3) = 5.
  EXPECT_EQ(engine.claimTileInternal({1, 2}, "p", false, 1), 5);
  EXPECT_EQ(playerOf("p").lrBalance, 7);
  // Losing the last tile removes the faction together with its peak count, so no entry is left for
  // a camp that is gone.
  EXPECT_FALSE(engine.aiFactions().contains(raider));
  EXPECT_FALSE(engine.raiderPeakTileCounts().contains(raider));
  EXPECT_EQ(lastEvent(), "🎆 Name of p defeated Ironjaw Raiders! (+5 LR)");
}

// ---- unlockMaxTileLRCapacity -----------------------------------------------------------

TEST_F(ClaimRulesTest, TheTileLimitIsClampedAndAnnouncedAtTheHomeBase) {
  addPlayer(player("p", 5, 10, false, home));
  engine.unlockMaxTileLRCapacity("p", 20);
  EXPECT_EQ(playerOf("p").maxTileLRLimit, 15);
  EXPECT_EQ(lastEvent(), "⚡ Name of p unlocked higher tile LR capacity: ⬡15 LR!");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, home);
  engine.unlockMaxTileLRCapacity("p", 3);
  EXPECT_EQ(playerOf("p").maxTileLRLimit, 10);
  engine.unlockMaxTileLRCapacity("p", 12);
  EXPECT_EQ(playerOf("p").maxTileLRLimit, 12);
  expectRefusedUnchanged([&] { engine.unlockMaxTileLRCapacity("stranger", 12); },
                         "Player profile not found in game instance.");
}

// ---- sanitizeTileCapacities ----------------------------------------------------------------

TEST_F(ClaimRulesTest, OverFullTilesAreCutAndTheExcessPaidToAKnownOwner) {
  addPlayer(player("p", 1));
  put(ownedTile(home, "p", 14));
  put(ownedTile(east, "ghost", 13));
  engine.sanitizeTileCapacities();
  EXPECT_EQ(stored(home).lr, 10);
  EXPECT_EQ(playerOf("p").lrBalance, 5);
  EXPECT_EQ(stored(east).lr, 10);
  EXPECT_FALSE(engine.players().contains("ghost"));
}

}  // namespace
}  // namespace tilora
