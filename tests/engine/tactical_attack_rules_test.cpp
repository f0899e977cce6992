/*
 * Exercises a single attack from an owned tile on a neighbouring one: who is refused and in what
 * order, how force, defence and a scripted roll settle the fight, and what captures, mines, troop
 * loans and raider camps leave behind. The fixture sets two hostile factions against each other
 * across one border, and its roll source returns a value the test chooses and counts the draws.
 * Tests reshape the tiles, launch the attack, then compare the returned resolution with the stored
 * tiles, players and event log. Table tests call the set-up again for each row, so that a row
 * starts from the same border.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// One hex apart, so the default attack passes the adjacency check. The refusal table also swaps
// the two to attack from a rival's tile.
const HexCoordinate source{0, 0};
const HexCoordinate target{1, 0};
const std::string tacticalAttackRival = "rival";

// The shared board holds 6 LR at the source against 2 LR at the target. One LR stays behind, so
// the force is 5 unless a test changes the source, and 5 against 2 wins at the default roll.
class TacticalAttackTest : public RulesWorld {
 protected:
  // Runs before each test and again by hand inside the table loops. It resets the draw count but
  // not roll, so a loop that varies roll has to assign it after this call.
  void SetUp() override {
    RulesWorld::SetUp();
    rollsDrawn = 0;
    placeWorld();
    addPlayer(player(local, 10));
    addPlayer(player(tacticalAttackRival, 0));
    // Attacking needs declared war; with any softer relation, such as the pact in the refusal
    // table, the engine answers with the demand to declare it.
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, tacticalAttackRival);
    put(ownedTile(source, local, 6));
    put(ownedTile(target, tacticalAttackRival, 2));
    // The lambda reads roll when the engine draws, not when it is installed, so a test may change
    // roll after set-up. It holds the fixture's pointer and is valid only while the fixture lives.
    engine.combatRollProvider() = [this] {
      ++rollsDrawn;
      return roll;
    };
  }

  // The amount matters to the checks alone: once accepted, all but 1 LR of the source departs.
  // From 6 LR, attack() and attack(2) both send 5.
  CombatResolution attack(std::int64_t committed = 1) {
    return engine.launchTacticalAttack(local, source, target, committed);
  }

  // Edits one tile in place, so the fields a test doesn't mention keep their values.
  void shape(HexCoordinate c, const std::function<void(HexTile&)>& change) { engine.withMutableTile(c, change); }

  // Passed to the engine raw; the engine brings it into range. A win needs a roll strictly below
  // the probability, so 0.5 loses at even odds.
  double roll = 0.5;
  // Tells a fight settled by a roll from one refused or ended before it.
  int rollsDrawn = 0;
};

// Each row breaks one rule, or two where the order of the checks is the point: an unknown player
// committing 0 LR hears about the amount, not about the missing profile.
TEST_F(TacticalAttackTest, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string playerID;
    HexCoordinate from;
    HexCoordinate to;
    std::int64_t committed;
    std::string message;
  };
  // The LR a source needs is the committed amount plus the 1 that stays: committing 6 needs 7,
  // committing 1 needs 2. The row that isn't adjacent puts a hostile tile at (2, 0), so distance
  // is the one rule it breaks.
  const Case cases[] = {
      {"nothing committed, checked before the player", [] {}, "nobody", source, target, 0,
       "Need 1 Reserve LR, but you only have 0 LR."},
      {"unknown player", [] {}, "nobody", source, target, 1, "Player profile not found in game instance."},
      {"source of another faction", [] {}, local, target, source, 1,
       "You must own this Liro tile to perform that action."},
      {"wild source", [] {}, local, HexCoordinate(-1, 0), source, 1,
       "You must own this Liro tile to perform that action."},
      {"own target", [this] { put(ownedTile(target, local, 2)); }, local, source, target, 1,
       "Cannot attack your own tile or a non-adjacent tile."},
      {"not adjacent", [this] { put(ownedTile(HexCoordinate(2, 0), tacticalAttackRival, 2)); }, local, source,
       HexCoordinate(2, 0), 1,
       "Target tile must be adjacent to a tile you own (or reached during an active Walk)."},
      {"shielded", [this] { shape(target, [](HexTile& t) { t.starterShieldTurns = 3; }); }, local, source, target,
       1, "Target tile is protected by a Starter Shield for 3 more turn(s). Attacks are blocked."},
      {"no war", [this] { engine.setDiplomaticRelation(DiplomaticRelation::pact, local, tacticalAttackRival); }, local, source,
       target, 1,
       "Cannot attack territory of rival: war has not been declared. Declare war first via diplomacy!"},
      {"committing the whole source", [] {}, local, source, target, 6,
       "Adjacent tile Hex(0, 0) only has 6 LR (needs 7+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {"source of 1 LR", [this] { put(ownedTile(source, local, 1)); }, local, source, target, 1,
       "Adjacent tile Hex(0, 0) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous row's arrangement; a pact or a shield left over would be refused for the
    // wrong reason.
    SetUp();
    c.arrange();
    expectRefusedUnchanged([&] { engine.launchTacticalAttack(c.playerID, c.from, c.to, c.committed); }, c.message);
    // A refusal must not publish a resolution, and must stop before the roll so that it doesn't
    // use up a draw.
    EXPECT_FALSE(engine.lastCombatResolution().has_value());
    EXPECT_EQ(rollsDrawn, 0);
  }
}

// The source sends 5 of its 6 LR although 2 are named. On a repulse that force is gone for good,
// and the defender loses 5 / 2 = 2 of its 6 LR.
TEST_F(TacticalAttackTest, AllButOneLRDepartsWhateverTheAmountNamed) {
  put(ownedTile(target, tacticalAttackRival, 6));
  roll = 0.9;  // 5 against 6: probability 0.25, lost
  const CombatResolution r = attack(2);
  EXPECT_EQ(r.committedLR, 5);
  EXPECT_EQ(r.attackScore, 5);
  EXPECT_EQ(r.defenseScore, 6);
  EXPECT_FALSE(r.attackerWon);
  // The odds move by a quarter per point of difference near even: 0.5 at equal scores, 0.25 when
  // the attack is one point short.
  EXPECT_EQ(r.winProbability, 0.25);
  EXPECT_EQ(r.combatRoll, 0.9);
  EXPECT_EQ(r.defenderID, tacticalAttackRival);
  EXPECT_EQ(r.resourcesCaptured, ResourceBundle::zero());
  EXPECT_EQ(r.summary, "\U0001F6E1\uFE0F Attack repelled by Name of rival");
  // The survivors of a failed attack don't come home; only the LR that stayed behind is left.
  EXPECT_EQ(stored(source).lr, 1);
  // The defender loses half the force, rounded down.
  EXPECT_EQ(stored(target).lr, 4);
  // The returned value, the engine's last resolution and the newest event all describe the same
  // fight.
  EXPECT_EQ(engine.lastCombatResolution(), r);
  EXPECT_EQ(lastEvent(), r.summary);
  EXPECT_EQ(rollsDrawn, 1);
  // Scouting around the target is kept on a repulse too.
  EXPECT_TRUE(playerOf(local).discoveredCoordinates.contains(HexCoordinate(3, 0)));
}

// The attacker wins when the counted roll is below the win probability. The rows walk the
// difference from -2 to 2, where the probability goes 0, 0.25, 0.5, 0.75 and 1.
TEST_F(TacticalAttackTest, RollDecidesAgainstTheOdds) {
  struct Case {
    const char* name;
    std::int64_t targetLR;  // the force is 5
    double roll;
    bool won;
    // The roll after the engine has brought it into the range 0 to 0.999999, which is also what
    // the resolution reports.
    double counted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"even odds, roll on the line loses", 5, 0.5, false, 0.5},
      {"even odds, lower roll wins", 5, 0.49, true, 0.49},
      {"1.0 counts as 0.999999 and loses at 0.75", 4, 1.0, false, 0.999999},
      {"a negative roll counts as 0 and wins at 0.25", 6, -0.5, true, 0.0},
      {"not a number counts as 0", 6, nan, true, 0.0},
      {"probability 0 never wins, and still rolls", 7, 0.0, false, 0.0},
      {"probability 1 always wins", 3, 0.999999, true, 0.999999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    put(ownedTile(target, tacticalAttackRival, c.targetLR));
    // Set after SetUp, which leaves roll as the previous row had it.
    roll = c.roll;
    const CombatResolution r = attack();
    EXPECT_EQ(r.attackerWon, c.won);
    EXPECT_EQ(r.combatRoll, c.counted);
    EXPECT_EQ(r.winProbability, CombatOddsPreview::calculateWinProbability(5 - c.targetLR));
    // A roll is drawn even at probability 0 or 1, so the number of draws doesn't depend on the
    // odds.
    EXPECT_EQ(rollsDrawn, 1);
    EXPECT_EQ(stored(target).ownership.ownerID(), c.won ? local : tacticalAttackRival);
  }
}

// Half of a force of 1 rounds down to 0 and is raised to 1. Against a target of 1 LR even that
// point is withheld, because a defender who holds keeps at least 1 LR.
TEST_F(TacticalAttackTest, WeakestForceStillScratchesButNeverBelowOne) {
  put(ownedTile(source, local, 2));
  put(ownedTile(target, tacticalAttackRival, 1));
  roll = 0.9;  // 1 against 1: lost
  const CombatResolution r = attack();
  EXPECT_FALSE(r.attackerWon);
  EXPECT_EQ(stored(target).lr, 1);
  EXPECT_EQ(stored(source).lr, 1);

  // The first attack left the source with 1 LR, too few to attack again, so both tiles are set up
  // anew.
  put(ownedTile(source, local, 2));
  put(ownedTile(target, tacticalAttackRival, 3));
  attack();  // 1 against 3: no chance, 1 LR of damage
  EXPECT_EQ(stored(target).lr, 2);
}

// A tile without an owner can still hold LR and defend. The capture leaves 5 - 2 = 3 LR there, and
// the resolution names no defender.
TEST_F(TacticalAttackTest, CaptureOfAWildTile) {
  put(wildTile(target, ResourceBundle(2, 0, 0)));
  shape(target, [](HexTile& t) { t.lr = 2; });
  updatePlayer(local, [](PlayerState& p) { p.lrBalance = 40; });  // above any vault cap
  const CombatResolution r = attack();
  ASSERT_TRUE(r.attackerWon);
  EXPECT_EQ(r.defenderID, std::nullopt);
  EXPECT_EQ(r.summary, "\u2694\uFE0F Captured tile from Wild! +1 LR");
  EXPECT_EQ(r.resourcesCaptured, ResourceBundle(2, 0, 0));
  EXPECT_EQ(stored(target).ownership.ownerID(), local);
  EXPECT_EQ(stored(target).lr, 3);  // delta 3
  // The reward of 1 LR is added even though the balance already stands above the cap.
  EXPECT_EQ(playerOf(local).lrBalance, 41);
  EXPECT_EQ(engine.resources(local)[ResourceType::wood], 2);
  // The attack ends the player's idle streak; at() would throw if the engine had made no entry.
  EXPECT_EQ(engine.idleTurnsByPlayer().at(local), 0);
  EXPECT_TRUE(stored(HexCoordinate(3, 0)).discoveredByPlayerIDs.contains(local));
  EXPECT_EQ(lastEvent(), r.summary);
}

// Capture resets what the loser built (attack level, improvement, tier, trap) and clears the
// home-base flag, but the base building and natural resources stay on the tile. The attacker's
// unit replaces the defender's and leaves the source, together with the source's siphon direction.
TEST_F(TacticalAttackTest, CaptureStripsTheFortificationsAndTheUnitAdvances) {
  shape(source, [](HexTile& t) {
    t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
    t.siphonPreferredDirection = "E";
  });
  shape(target, [&](HexTile& t) {
    t.lr = 1;
    t.attackLevel = 2;
    t.improvement = RegionalImprovement::market;
    t.baseImprovement = HomeBaseImprovement::townHall;
    t.isHomeBase = true;
    t.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
    t.structureTier = 3;
    t.trap = TileTrapState(TileTrapKind::mine, local, 2, 1);  // the attacker's own mine stays quiet
    t.naturalResources = ResourceBundle(0, 1, 0);
  });
  // One loan ends at the target, one starts there and one touches neither. Capture drops the first
  // two, so the third shows that the rest of the list is left alone.
  engine.alliedTroopLoans().push_back(AlliedTroopLoan("into", "ally", tacticalAttackRival, HexCoordinate(2, 0), target, 2, 1));
  engine.alliedTroopLoans().push_back(AlliedTroopLoan("out", tacticalAttackRival, "ally", target, HexCoordinate(2, 0), 2, 1));
  engine.alliedTroopLoans().push_back(AlliedTroopLoan("else", "ally", tacticalAttackRival, HexCoordinate(2, 0), {2, -1}, 2, 1));

  const CombatResolution r = attack();
  ASSERT_TRUE(r.attackerWon);
  // The full 6 also shows that the attacker's own mine took nothing from the force.
  EXPECT_EQ(r.attackScore, 6);  // 5 + vanguard
  EXPECT_EQ(r.resourcesCaptured, ResourceBundle(0, 1, 0));
  const HexTile& won = stored(target);
  EXPECT_EQ(won.ownership.ownerID(), local);
  EXPECT_EQ(won.lr, 5);
  EXPECT_EQ(won.attackLevel, 0);
  EXPECT_EQ(won.improvement, std::nullopt);
  EXPECT_EQ(won.structureTier, 1);
  EXPECT_EQ(won.trap, std::nullopt);
  EXPECT_EQ(won.combatUnit, CombatUnitState(CombatUnitType::vanguard, 1));
  EXPECT_EQ(won.baseImprovement, HomeBaseImprovement::townHall);
  EXPECT_FALSE(won.isHomeBase);
  // The captured bundle is paid out without emptying the tile.
  EXPECT_EQ(won.naturalResources, ResourceBundle(0, 1, 0));
  EXPECT_EQ(stored(source).combatUnit, std::nullopt);
  EXPECT_EQ(stored(source).siphonPreferredDirection, std::nullopt);
  EXPECT_EQ(stored(source).lr, 1);
  ASSERT_EQ(engine.alliedTroopLoans().size(), 1u);
  EXPECT_EQ(engine.alliedTroopLoans().front().id(), "else");
}

// Of the 14 LR sent, 13 survive the single defender. The target takes 10 and the other 3 rejoin
// the 1 that stayed, rather than being lost.
TEST_F(TacticalAttackTest, SurvivorsTheTargetCannotHoldReturnToTheSource) {
  // Structure tier 3 lifts the source's capacity to 15; the target holds 10.
  put(ownedTile(source, local, 15));
  shape(source, [](HexTile& t) { t.structureTier = 3; });
  put(ownedTile(target, tacticalAttackRival, 1));
  const CombatResolution r = attack();
  ASSERT_TRUE(r.attackerWon);
  EXPECT_EQ(stored(target).lr, 10);
  EXPECT_EQ(stored(source).lr, 4);  // 1 + 3 back
}

// The blast is taken off the force before scoring. A vanguard takes half, rounded down but at
// least 1: 3 / 2 gives 1, and 1 / 2 gives 0, raised to 1.
TEST_F(TacticalAttackTest, Mines) {
  struct Case {
    const char* name;
    std::int64_t damage;
    std::optional<CombatUnitType> unit;
    std::int64_t applied;
  };
  const Case cases[] = {
      {"a vanguard halves the blast", 3, CombatUnitType::vanguard, 1},
      {"a vanguard still loses 1 to a small mine", 1, CombatUnitType::vanguard, 1},
      {"anyone else takes it whole", 3, CombatUnitType::archer, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    if (c.unit) shape(source, [&](HexTile& t) { t.combatUnit = CombatUnitState(*c.unit, 1); });
    shape(target, [&](HexTile& t) {
      // Strong enough to repel each of these forces, so the missing trap below is the mine being
      // spent, not the capture clearing it.
      t.lr = 9;
      t.trap = TileTrapState(TileTrapKind::mine, "sapper", c.damage, 1);
    });
    const CombatResolution r = attack();
    const std::int64_t bonus = c.unit == CombatUnitType::vanguard ? 1 : 0;
    // The resolution reports the force that set out; the blast shows up in the score. With a
    // vanguard that is 5 - 1 + 1 = 5, with an archer 5 - 3 = 2.
    EXPECT_EQ(r.committedLR, 5);
    EXPECT_EQ(r.attackScore, 5 - c.applied + bonus);
    EXPECT_EQ(stored(target).trap, std::nullopt);
    EXPECT_EQ(engine.lastTriggeredMineEvent(),
              (GameWorldEngine::TriggeredMineEvent{target, "sapper", local, c.applied}));
    std::string prefix = "\U0001F4A3 Mine detonated (-" + std::to_string(c.applied) + " ATK LR)! ";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // summary begins with the mine's text.
    EXPECT_EQ(r.summary.rfind(prefix, 0), 0u) << r.summary;
    // The log is newest first: the attack's result is at 0 and the earlier mine event at 1.
    ASSERT_GE(engine.shardEventLog().size(), 2u);
    EXPECT_EQ(engine.shardEventLog().at(1).message,
              "\U0001F4A3 Concealed Mine triggered at Hex(1, 0), blasting Name of player-local's push (-" +
                  std::to_string(c.applied) + " LR)!");
    EXPECT_EQ(rollsDrawn, 1);
  }
}

// The blast is cut to the force it meets: 5 damage against 2 LR is reported as 2. With nobody left
// to fight, no roll is drawn and the defender doesn't suffer the usual losses.
TEST_F(TacticalAttackTest, MineThatEatsTheWholeForceEndsWithoutARoll) {
  put(ownedTile(source, local, 3));
  shape(target, [](HexTile& t) { t.trap = TileTrapState(TileTrapKind::mine, "sapper", 5, 1); });
  const CombatResolution r = attack();
  EXPECT_FALSE(r.attackerWon);
  EXPECT_EQ(r.committedLR, 2);
  EXPECT_EQ(r.attackScore, 0);
  EXPECT_EQ(r.winProbability, 0.0);
  EXPECT_EQ(r.combatRoll, std::nullopt);
  EXPECT_EQ(rollsDrawn, 0);
  EXPECT_EQ(stored(target).lr, 2);  // untouched
  EXPECT_EQ(r.summary, "\U0001F4A3 Mine detonated (-2 ATK LR)! \U0001F6E1\uFE0F Attack repelled by Name of rival");
  EXPECT_EQ(engine.lastTriggeredMineEvent()->damageLR, 2);
}

// A coalition ally's mine is passed over like one's own, but it survives the repulse. The single
// log entry is the attack itself.
TEST_F(TacticalAttackTest, AnAlliesMineStaysArmedAndHarmless) {
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, local, "sapper");
  const TileTrapState mine(TileTrapKind::mine, "sapper", 3, 1);
  shape(target, [&](HexTile& t) {
    t.lr = 9;
    t.trap = mine;
  });
  const CombatResolution r = attack();
  EXPECT_EQ(r.attackScore, 5);
  EXPECT_EQ(stored(target).trap, mine);
  EXPECT_EQ(engine.lastTriggeredMineEvent(), std::nullopt);
  EXPECT_EQ(engine.shardEventLog().size(), 1u);
}

// The tile at (3, 0) is three hexes from the source and would be refused as not adjacent without
// the active walk. The force still comes from the source, and the capture counts towards the walk.
TEST_F(TacticalAttackTest, WalkersMayStrikeTheTileUnderfoot) {
  const HexCoordinate underfoot{3, 0};
  put(wildTile(underfoot));
  shape(underfoot, [](HexTile& t) { t.lr = 1; });
  updatePlayer(local, [&](PlayerState& p) { p.activeStride = walkOn(underfoot); });
  const CombatResolution r = engine.launchTacticalAttack(local, source, underfoot, 1);
  ASSERT_TRUE(r.attackerWon);
  EXPECT_EQ(playerOf(local).activeStride->tilesClaimedDuringStride, 1);
}

// The raider owns just this tile, since it replaces the rival's at the target; taking it leaves
// the faction without land.
TEST_F(TacticalAttackTest, LastRaiderTileClearsTheCamp) {
  const std::string raider = "raider-horde-1";
  addPlayer(player(raider, 0, 10, true));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, raider);
  put(ownedTile(target, raider, 1));
  const std::int64_t before = playerOf(local).lrBalance;
  const CombatResolution r = attack();
  ASSERT_TRUE(r.attackerWon);
  const std::int64_t paid = playerOf(local).lrBalance - before;
  // More than the 1 LR an ordinary capture pays. The amount is read from the balance, so the test
  // doesn't fix the size of the bounty.
  EXPECT_GT(paid, 1);
  EXPECT_EQ(r.summary, "\U0001F3C6 Raider camp cleared! +" + std::to_string(paid) + " LR");
}

// Placing the world again with a distant shard as the followed one puts the fight outside it. The
// event is only counted, yet the resolution is still recorded.
TEST_F(TacticalAttackTest, UnfollowedShardIsCountedNotLogged) {
  placeWorld({HexCoordinate(500, 500).shardID()});
  // Read just before the attack, so events filtered earlier don't matter.
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();
  const CombatResolution r = attack();
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_EQ(engine.lastCombatResolution(), r);
}

TEST_F(TacticalAttackTest, ThroughTheActionTable) {
  const std::optional<CombatResolution> r = engine.dispatch(GameAction::LaunchTacticalAttack{local, source, target, 3});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r, engine.lastCombatResolution());
  EXPECT_TRUE(r->attackerWon);  // 5 against 2
}

// attackTile settles the amount and then applies the attack rules. It looks at war before the
// player, so an unknown player gets a different refusal here than from launchTacticalAttack.
TEST_F(TacticalAttackTest, AttackTileDefaults) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string playerID;
    HexCoordinate from;
    std::optional<std::int64_t> committed;
    std::optional<std::string> refusal;
  };
  // For an owned source, no amount or 0 becomes 6 - 1 = 5, while 9 passes through and fails as
  // needing 10. From the wild tile, -3 is raised to 1, so the refusal is about ownership and not
  // about the amount.
  const Case cases[] = {
      {"no amount sends all but 1", [] {}, local, source, std::nullopt, std::nullopt},
      {"a small amount becomes the default", [] {}, local, source, 0, std::nullopt},
      {"an amount beyond the source is checked as given", [] {}, local, source, 9,
       "Adjacent tile Hex(0, 0) only has 6 LR (needs 10+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {"war is checked before the player", [] {}, "nobody", source, std::nullopt,
       "Cannot attack territory of rival: war has not been declared. Declare war first via diplomacy!"},
      {"a wild source takes at least 1", [] {}, local, HexCoordinate(0, 1), -3,
       "You must own this Liro tile to perform that action."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.arrange();
    if (c.refusal) {
      expectRefusedUnchanged([&] { engine.attackTile(c.from, target, c.committed, c.playerID); }, *c.refusal);
    } else {
      const CombatResolution r = engine.attackTile(c.from, target, c.committed, c.playerID);
      EXPECT_EQ(r.committedLR, 5);
      EXPECT_TRUE(r.attackerWon);
    }
  }
}

}  // namespace
}  // namespace tilora
