/*
 * Runs the engine's spring, medic and siphon passes over small hand-placed maps and checks the
 * returned LR count, the tiles' LR, their tending marks and the last log line. Tiles come from
 * builder functions that wipe whatever could disturb the count, and are stored with put before a
 * pass is run. Springs and medics raise the weakest friendly tiles first, while siphons lower the
 * strongest hostile ones and bring the LR home. Siphon tests use a fixture derived from the common
 * one, which adds a hostile relation and a raider. The last tests cover activateSiphon, which
 * records a direction on a siphon's tile.
 */
#include <gtest/gtest.h>

#include "core/dispatch/event_derivation.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;

const std::string springMedicSiphonRival = "ai-rival";
const std::string springMedicSiphonRaider = "raider-horde-9";

// Gives a tile with nothing on it that could act as a source or change a rule: no landmark,
// improvement, siege or home base. It starts as neglected, with turnsNeglected at 3 and an old
// lastTendedTurn, so that a later isTended can only be true if the engine tended the tile.
HexTile springMedicSiphonPlainTile(HexCoordinate c, const std::string& owner, std::int64_t lr) {
  HexTile tile = ownedTile(c, owner, lr);
  tile.landmark.reset();
  tile.improvement.reset();
  tile.baseImprovement.reset();
  tile.structureTier = 1;
  tile.isHomeBase = false;
  tile.isUnderSiege = false;
  tile.lastTendedTurn = -4;
  tile.turnsNeglected = 3;
  return tile;
}

// The improvement is set after the plain tile is built, because that builder clears it. The tier
// goes into structureTier, which is where a spring's strength is read from, and the source itself
// sits at 10 LR.
HexTile spring(HexCoordinate c, const std::string& owner, std::int64_t tier = 1) {
  HexTile tile = springMedicSiphonPlainTile(c, owner, 10);
  tile.improvement = RegionalImprovement::spring;
  tile.structureTier = tier;
  return tile;
}

// The tier belongs to the unit and is separate from structureTier, which stays 1 on plain tiles.
// Medic and siphon strength follows the unit: a tier 3 medic on such a tile is logged as Tier 3.
// The tile is taken by value, so the caller's own copy keeps no unit.
HexTile withUnit(HexTile tile, CombatUnitType type, std::int64_t tier = 1) {
  tile.combatUnit = CombatUnitState(type, tier);
  return tile;
}

class SpringMedicSiphonTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player(local, 5));
    addPlayer(player(springMedicSiphonRival, 5, 10, true));
    placeWorld();
  }

  // Fills every neighbour of `c` that is not stored yet with a wild tile.
  void surroundWithWild(HexCoordinate c) {
    for (HexCoordinate n : c.neighbors()) engine.tile(n);
  }

  std::int64_t lrAt(HexCoordinate c) const { return stored(c).lr; }
  // Both marks must agree: the turn stamp has to be the current turn and the neglect count has to
  // be back at 0. A pass that updated just one of them would fail here.
  bool isTended(HexCoordinate c) const {
    return stored(c).lastTendedTurn == engine.currentTurn() && stored(c).turnsNeglected == 0;
  }
};

// ---- Springs ----------------------------------------------------------------

TEST_F(SpringMedicSiphonTest, TierOneSpringRaisesTheTwoWeakestFriendsAndLogsItsGain) {
  // Tier 1 gives two picks. The 2 at (0, 1) goes first and becomes 3, then the two 5s tie and (-1,
  // 0) wins on its smaller q and becomes 6. The rival's 1 is the lowest of all, so leaving it at 1
  // shows that the owner is checked before the ranking.
  put(spring({0, 0}, local));
  put(springMedicSiphonPlainTile({1, 0}, local, 5));   // E
  put(springMedicSiphonPlainTile({0, 1}, local, 2));   // SE
  put(springMedicSiphonPlainTile({-1, 0}, local, 5));  // W: the smaller q of the two 5s
  put(springMedicSiphonPlainTile({0, -1}, springMedicSiphonRival, 1));  // foreign: never served

  EXPECT_EQ(engine.processSprings(), 2);

  EXPECT_EQ(lrAt({0, 1}), 3);
  EXPECT_EQ(lrAt({-1, 0}), 6);
  EXPECT_EQ(lrAt({1, 0}), 5);
  EXPECT_EQ(lrAt({0, -1}), 1);
  EXPECT_TRUE(isTended({0, 1}));
  EXPECT_TRUE(isTended({-1, 0}));
  EXPECT_FALSE(isTended({1, 0}));
  EXPECT_EQ(lastEvent(), "⛲️ Spring at Hex(0, 0) (Tier 1) bubbled +2 LR onto adjacent friendly stacks!");
  // Missing neighbours are generated as wild tiles.
  for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) EXPECT_TRUE(engine.tiles().contains(n));
}

TEST_F(SpringMedicSiphonTest, SpringTierSetsHowManyTilesItServes) {
  // Tier 0 serves as many tiles as tier 1, so the count has a floor of two; above that it is twice
  // the tier. Tier 3 reaches 6, which is the whole ring.
  const struct {
    std::int64_t tier;
    std::int64_t expected;
  } cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 6}};
  for (const auto& c : cases) {
    put(spring({0, 0}, local, c.tier));
    // Stores the ring afresh for each tier, so LR added in one round cannot carry over into the
    // next.
    for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) put(springMedicSiphonPlainTile(n, local, 1));
    EXPECT_EQ(engine.processSprings(), c.expected) << "tier " << c.tier;
  }
}

TEST_F(SpringMedicSiphonTest, SpringWithEveryFriendAtCapAddsNothingAndLogsNothing) {
  put(spring({0, 0}, local, 3));
  for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) put(springMedicSiphonPlainTile(n, local, 10));
  // An empty log alone would not prove silence, since an event can also be filtered out of the
  // shard log and merely counted. Comparing that counter before and after covers this second way.
  const auto filteredBefore = engine.filteredOutOfShardEventsCount();

  EXPECT_EQ(engine.processSprings(), 0);
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filteredBefore);
  // A friend at the cap is not tended either: tending comes with LR actually received, not with
  // being next to a spring.
  for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) EXPECT_FALSE(isTended(n));
}

TEST_F(SpringMedicSiphonTest, SiegeStopsASourceAndShieldsABesiegedNeighbour) {
  // In the first half the source is besieged and its friend stays at 2.
  HexTile besiegedSpring = spring({0, 0}, local);
  besiegedSpring.isUnderSiege = true;
  put(besiegedSpring);
  put(springMedicSiphonPlainTile({1, 0}, local, 2));
  EXPECT_EQ(engine.processSprings(), 0);
  EXPECT_EQ(lrAt({1, 0}), 2);

  // Storing the spring again without the siege replaces the besieged one. The besieged friend at 1
  // would be the first pick by weakness, yet it is passed over and the 7 becomes 8. The result is
  // 1 although tier 1 has two picks, as just one neighbour qualifies.
  put(spring({0, 0}, local));
  HexTile besiegedFriend = springMedicSiphonPlainTile({1, 0}, local, 1);
  besiegedFriend.isUnderSiege = true;
  put(besiegedFriend);
  put(springMedicSiphonPlainTile({0, 1}, local, 7));
  EXPECT_EQ(engine.processSprings(), 1);
  EXPECT_EQ(lrAt({1, 0}), 1);
  EXPECT_EQ(lrAt({0, 1}), 8);
}

TEST_F(SpringMedicSiphonTest, OnlyCoordinateServesThatSourceAlone) {
  put(spring({0, 0}, local));
  put(springMedicSiphonPlainTile({1, 0}, local, 2));
  // The second spring is five steps away, so the two rings share no tile and each result can be
  // traced to one source.
  put(spring({5, 0}, local));
  put(springMedicSiphonPlainTile({6, 0}, local, 2));

  EXPECT_EQ(engine.processSprings(HexCoordinate(5, 0)), 1);
  EXPECT_EQ(lrAt({1, 0}), 2);
  EXPECT_EQ(lrAt({6, 0}), 3);
  // A coordinate without a qualifying source serves nothing.
  EXPECT_EQ(engine.processSprings(HexCoordinate(6, 0)), 0);
  // Still 2 after both calls: neither naming the other spring nor naming a plain tile falls back
  // to serving the whole map.
  EXPECT_EQ(lrAt({1, 0}), 2);
}

TEST_F(SpringMedicSiphonTest, AuthoritativeClientServesOnlyTheLocalPlayersSprings) {
  put(spring({0, 0}, local));
  put(springMedicSiphonPlainTile({1, 0}, local, 2));
  put(spring({5, 0}, springMedicSiphonRival));
  put(springMedicSiphonPlainTile({6, 0}, springMedicSiphonRival, 2));
  // The accessor returns a reference, so the flag is set by assignment. The rival's pair mirrors
  // the local one in tier and LR, which leaves the owner as the only difference between the 3 and
  // the 2 below.
  engine.isAuthoritativeMultiplayerClient() = true;

  EXPECT_EQ(engine.processSprings(), 1);
  EXPECT_EQ(lrAt({1, 0}), 3);
  EXPECT_EQ(lrAt({6, 0}), 2);
}

// ---- Medics -----------------------------------------------------------------

TEST_F(SpringMedicSiphonTest, TierOneMedicHealsOnlyItsOwnTileWhenWeakest) {
  // A medic's own tile is among its candidates. Here it holds 1 against neighbours at 2 and 3, so
  // the single pick of tier 1 lands on the medic itself.
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 1), CombatUnitType::medic));
  put(springMedicSiphonPlainTile({1, 0}, local, 2));
  put(springMedicSiphonPlainTile({0, 1}, local, 3));

  EXPECT_EQ(engine.processMedics(), 1);
  EXPECT_EQ(lrAt({0, 0}), 2);
  EXPECT_EQ(lrAt({1, 0}), 2);
  EXPECT_TRUE(isTended({0, 0}));
  EXPECT_EQ(lastEvent(), "🩹 Medic at Hex(0, 0) (Tier 1) healed +1 LR onto nearby friendly stacks!");
}

TEST_F(SpringMedicSiphonTest, TopTierMedicHealsAtMostThreeTiles) {
  // With its own tile at 9 the medic ranks behind six neighbours at 4, so all three picks go
  // outward and the 9 stays.
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 9), CombatUnitType::medic, 3));
  for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) put(springMedicSiphonPlainTile(n, local, 4));

  EXPECT_EQ(engine.processMedics(), 3);
  EXPECT_EQ(lrAt({0, 0}), 9);
  // The three 4s with the smallest q, then r: (-1, 0), (-1, 1), (0, -1).
  EXPECT_EQ(lrAt({-1, 0}), 5);
  EXPECT_EQ(lrAt({-1, 1}), 5);
  EXPECT_EQ(lrAt({0, -1}), 5);
  EXPECT_EQ(lrAt({0, 1}), 4);
  EXPECT_EQ(lrAt({1, -1}), 4);
  EXPECT_EQ(lrAt({1, 0}), 4);
  EXPECT_EQ(lastEvent(), "🩹 Medic at Hex(0, 0) (Tier 3) healed +3 LR onto nearby friendly stacks!");
}

// ---- Siphons ----------------------------------------------------------------

class SiphonTest : public SpringMedicSiphonTest {
 protected:
  // The common setup runs first, so that both players exist before the relation between them is
  // set. The raider gets no relation at all, which lets the tests show that it is a target without
  // one.
  void SetUp() override {
    SpringMedicSiphonTest::SetUp();
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, springMedicSiphonRival);
    addPlayer(player(springMedicSiphonRaider, 0, 10, true));
  }
};

TEST_F(SiphonTest, DrainsHostileAndRaiderNeighboursIntoItsOwnTile) {
  // Three neighbours are hostile and tier 3 would allow three drains, but the home base drops out.
  // The siphon gains one LR from the rival tile and one from the raider: 4 + 2 = 6.
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon, 3));
  put(springMedicSiphonPlainTile({1, 0}, springMedicSiphonRival, 1));   // falls wild, counts 1
  put(springMedicSiphonPlainTile({0, 1}, springMedicSiphonRaider, 6));  // raider: drained whatever the relation
  HexTile rivalHome = springMedicSiphonPlainTile({-1, 0}, springMedicSiphonRival, 1);
  rivalHome.isHomeBase = true;  // a home base at 1 LR is no candidate
  put(rivalHome);

  EXPECT_EQ(engine.processSiphons(), 2);

  // Losing its last LR ends the ownership, and that LR still counts in the total.
  EXPECT_TRUE(stored({1, 0}).ownership.isWild());
  EXPECT_EQ(lrAt({0, 1}), 5);
  EXPECT_EQ(lrAt({-1, 0}), 1);
  EXPECT_EQ(lrAt({0, 0}), 6);
  EXPECT_EQ(lastEvent(), "⚡️ Siphon at Hex(0, 0) (Tier 3) stole 2 LR from hostile border!");
  // The siphon generates nothing around itself.
  EXPECT_FALSE(engine.tiles().contains({1, -1}));
}

TEST_F(SiphonTest, OnlyHostileOrRaiderUnshieldedNeighboursAreTargets) {
  const std::string friendID = "ai-friend";
  addPlayer(player(friendID, 5, 10, true));
  // Each of these relations must protect the friend's tile. The two shielded tiles have owners
  // that are otherwise valid targets, so they show that a starter shield overrides both hostility
  // and raider status.
  const DiplomaticRelation calm[] = {DiplomaticRelation::neutral, DiplomaticRelation::pact,
                                     DiplomaticRelation::tradePartner, DiplomaticRelation::coalitionAlly};
  for (DiplomaticRelation relation : calm) {
    engine.setDiplomaticRelation(relation, local, friendID);
    // The tiles are stored again in each round, so a wrong drain under one relation does not
    // distort the checks for the next. The relation's name is added to a failure to tell the
    // rounds apart.
    put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon, 3));
    put(springMedicSiphonPlainTile({1, 0}, friendID, 5));
    HexTile shieldedRaider = springMedicSiphonPlainTile({0, 1}, springMedicSiphonRaider, 5);
    shieldedRaider.starterShieldTurns = 2;
    put(shieldedRaider);
    HexTile shieldedRival = springMedicSiphonPlainTile({-1, 0}, springMedicSiphonRival, 5);
    shieldedRival.starterShieldTurns = 1;
    put(shieldedRival);

    EXPECT_EQ(engine.processSiphons(), 0) << rawValue(relation);
    EXPECT_EQ(lrAt({1, 0}), 5);
    EXPECT_EQ(lrAt({0, 1}), 5);
    EXPECT_EQ(lrAt({-1, 0}), 5);
    EXPECT_EQ(lrAt({0, 0}), 4);
  }
}

TEST_F(SiphonTest, TierLimitsTheDrainToTheStrongestTargets) {
  // Tier 2 allows two drains, taken from the strongest down, the reverse of the springs' order.
  // The 7 becomes 6, then (-1, 1) wins the tie of the 3s and becomes 2. The home base at 2 ranks
  // below both 3s and is not reached.
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 1), CombatUnitType::siphon, 2));
  put(springMedicSiphonPlainTile({1, 0}, springMedicSiphonRival, 3));
  put(springMedicSiphonPlainTile({0, 1}, springMedicSiphonRival, 7));
  put(springMedicSiphonPlainTile({-1, 1}, springMedicSiphonRival, 3));  // ties with (1, 0): smaller q first
  HexTile home = springMedicSiphonPlainTile({-1, 0}, springMedicSiphonRival, 2);
  home.isHomeBase = true;
  put(home);

  EXPECT_EQ(engine.processSiphons(), 2);
  EXPECT_EQ(lrAt({0, 1}), 6);
  EXPECT_EQ(lrAt({-1, 1}), 2);
  EXPECT_EQ(lrAt({1, 0}), 3);
  EXPECT_EQ(lrAt({-1, 0}), 2);
}

TEST_F(SiphonTest, OverflowGoesToTheReserveUpToTheVaultAndIsLostBeyond) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 9), CombatUnitType::siphon, 3));
  put(springMedicSiphonPlainTile({1, 0}, springMedicSiphonRival, 4));
  put(springMedicSiphonPlainTile({0, 1}, springMedicSiphonRival, 4));
  // Leaves room for exactly one LR in the reserve. The two drained LR then split: one lifts the
  // siphon's tile from 9 to its cap of 10, the other lifts the reserve from 29 to 30.
  updatePlayer(local, [](PlayerState& p) { p.lrBalance = 29; });

  EXPECT_EQ(engine.processSiphons(), 2);
  EXPECT_EQ(lrAt({0, 0}), 10);
  EXPECT_EQ(playerOf(local).lrBalance, 30);

  // The vault is full: the drain still happens, the LR is lost.
  EXPECT_EQ(engine.processSiphons(), 2);
  // Each target has gone 4, 3, 2 over the two passes. The second pass returns 2 as well, so the
  // result counts LR drained and not LR kept.
  EXPECT_EQ(lrAt({1, 0}), 2);
  EXPECT_EQ(lrAt({0, 1}), 2);
  EXPECT_EQ(lrAt({0, 0}), 10);
  EXPECT_EQ(playerOf(local).lrBalance, 30);
}

TEST_F(SiphonTest, TwoSiphonsDrainTheSameTargetInCoordinateOrder) {
  // The second siphon must see what the first one left: the target goes from 2 to 1 for (0, 0),
  // then from 1 to wild for (2, -1). The total is the sum over both siphons.
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 1), CombatUnitType::siphon));
  put(withUnit(springMedicSiphonPlainTile({2, -1}, local, 1), CombatUnitType::siphon));
  put(springMedicSiphonPlainTile({1, 0}, springMedicSiphonRival, 2));  // next to both

  EXPECT_EQ(engine.processSiphons(), 2);
  EXPECT_TRUE(stored({1, 0}).ownership.isWild());
  EXPECT_EQ(lrAt({0, 0}), 2);
  EXPECT_EQ(lrAt({2, -1}), 2);
  // The second siphon's line was logged last.
  EXPECT_EQ(lastEvent(), "⚡️ Siphon at Hex(2, -1) (Tier 1) stole 1 LR from hostile border!");
}

TEST_F(SiphonTest, OnlyCoordinateDrainsForThatSiphonAlone) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 1), CombatUnitType::siphon));
  put(springMedicSiphonPlainTile({1, 0}, springMedicSiphonRival, 5));
  put(withUnit(springMedicSiphonPlainTile({5, 0}, local, 1), CombatUnitType::siphon));
  put(springMedicSiphonPlainTile({6, 0}, springMedicSiphonRival, 5));

  EXPECT_EQ(engine.processSiphons(HexCoordinate(5, 0)), 1);
  // The first siphon has an equally good target, so its untouched 5 shows that the coordinate
  // restricts the sources.
  EXPECT_EQ(lrAt({1, 0}), 5);
  EXPECT_EQ(lrAt({6, 0}), 4);
}

// ---- Recording a siphon's sector --------------------------------------------

TEST_F(SiphonTest, ActivateSiphonStoresTheNormalisedSectorAndTendsTheTile) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon));

  // The input is trimmed and put in upper case before it is stored, so a space, lower case and a
  // line break still give NE.
  EXPECT_EQ(engine.activateSiphon(local, {0, 0}, std::string(" ne\n")), 0);
  EXPECT_EQ(stored({0, 0}).siphonPreferredDirection, "NE");
  EXPECT_TRUE(isTended({0, 0}));
  EXPECT_EQ(lastEvent(), "⚡️ Siphon Outpost at Hex(0, 0) locked sector NE.");

  // No direction keeps the stored one.
  EXPECT_EQ(engine.activateSiphon(local, {0, 0}, std::nullopt), 0);
  EXPECT_EQ(stored({0, 0}).siphonPreferredDirection, "NE");
  EXPECT_EQ(lastEvent(), "⚡️ Siphon Outpost at Hex(0, 0) locked sector NE.");
}

TEST_F(SiphonTest, ActivateSiphonWithoutAnySectorLogsAuto) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon));
  EXPECT_EQ(engine.activateSiphon(local, {0, 0}, std::nullopt), 0);
  // Auto is just the wording of the log line. The tile itself keeps an empty value, not a text.
  EXPECT_EQ(stored({0, 0}).siphonPreferredDirection, std::nullopt);
  EXPECT_EQ(lastEvent(), "⚡️ Siphon Outpost at Hex(0, 0) locked sector Auto.");
}

TEST_F(SiphonTest, ActivateSiphonRefusalsChangeNothing) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon));
  put(withUnit(springMedicSiphonPlainTile({1, 0}, local, 4), CombatUnitType::medic));
  put(withUnit(springMedicSiphonPlainTile({2, 0}, springMedicSiphonRival, 4), CombatUnitType::siphon));

  // The player is looked up before the tile's owner is compared: "nobody" does not own (0, 0)
  // either, yet the refusal is about the profile.
  expectRefusedUnchanged(
      [&] {
        engine.activateSiphon("nobody", {0, 0}, std::string("E"));
      },
      "Player profile not found in game instance.");
  // The rival's tile does carry a siphon, so ownership is the sole reason for this refusal.
  expectRefusedUnchanged(
      [&] {
        engine.activateSiphon(local, {2, 0}, std::string("E"));
      },
      "You must own this Liro tile to perform that action.");
  // Nothing was placed at (9, 9). Such a coordinate is refused with the same words as a foreign
  // tile, and the refusal must not leave a new tile behind.
  expectRefusedUnchanged(
      [&] {
        engine.activateSiphon(local, {9, 9}, std::nullopt);
      },
      "You must own this Liro tile to perform that action.");
  expectRefusedUnchanged(
      [&] {
        engine.activateSiphon(local, {1, 0}, std::string("E"));
      },
      "A Siphon unit is required at Hex(1, 0).");
  // The sector is quoted as it was typed, spaces included, not in its trimmed form.
  expectRefusedUnchanged(
      [&] {
        engine.activateSiphon(local, {0, 0}, std::string(" north "));
      },
      "Ranged attack target invalid: Unknown sector ' north '.");
}

TEST_F(SiphonTest, ActivateSiphonThroughTheActionTableAndTheCommandLayer) {
  put(withUnit(springMedicSiphonPlainTile({0, 0}, local, 4), CombatUnitType::siphon));
  engine.dispatch(GameAction(GameAction::ActivateSiphon{local, {0, 0}, std::string("sw")}));
  EXPECT_EQ(stored({0, 0}).siphonPreferredDirection, "SW");

  // This helper applies the action and also returns the events derived from it, so the sector
  // moves on from SW to E and exactly one event is expected.
  const std::vector<GamePresentationEvent> events =
      applyAndDeriveEvents(GameAction(GameAction::ActivateSiphon{local, {0, 0}, std::string("E")}), engine);
  EXPECT_EQ(events,
            (std::vector<GamePresentationEvent>{GamePresentationEvent::TileReinforced{{0, 0}, local, 4, 4, 0}}));
  EXPECT_EQ(stored({0, 0}).siphonPreferredDirection, "E");
}

}  // namespace
}  // namespace tilora
