/*
 * Exercises ranged attacks in the world engine: who may fire, what can be hit, how much damage
 * lands and what a shot changes besides its target. The tests lay tiles out by hand, fire through
 * the engine, then compare the returned resolution with the stored tiles, the reserve and the
 * event log, so a report that disagrees with the world fails. Refused shots must leave no trace.
 * The fixture replaces the combat roll with a counter, which lets several tests prove that damage
 * is computed without chance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

const std::string rangedAttackRival = "rival";
// Most boards put the shooter here, so a target's coordinates show its distance directly: {2, 0}
// is two hexes away along a straight ray, while {1, 1} is also two away but lies on no ray.
const HexCoordinate rangedAttackOrigin{0, 0};

// Both main players start with 5 LR in reserve and are already at war, so a test has to set up a
// relation only when it wants something other than open hostility.
class RangedAttackTest : public RulesWorld {
 protected:
  void SetUp() override {
    // The base set-up runs first because the world, the players and the relation below are all
    // placed on top of it.
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 5));
    addPlayer(player(rangedAttackRival, 5));
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, rangedAttackRival);
    engine.combatRollProvider() = [this] {
      // Counting the draws matters more than the value returned: a test that ends with zero draws
      // has shown that its shots used no combat roll.
      ++rollsDrawn;
      return 0.5;
    };
  }

  // An own tile carrying a unit of that type and tier.
  void station(HexCoordinate c, CombatUnitType type, std::int64_t tier, std::int64_t lr,
               const std::string& owner = local) {
    // The tile is built from scratch on each call, so loops can station a new unit on the same hex
    // without carrying over power spent by the previous shot.
    HexTile t = ownedTile(c, owner, lr);
    t.combatUnit = CombatUnitState(type, tier);
    put(t);
  }

  // Hostility comes from the relation, not from this helper: passing "ally" as the owner gives a
  // tile that must not be hit. The tile has no unit and no shield unless the test adds one.
  void enemy(HexCoordinate c, std::int64_t lr, const std::string& owner = rangedAttackRival, bool isHomeBase = false) {
    HexTile t = ownedTile(c, owner, lr);
    t.isHomeBase = isHomeBase;
    put(t);
  }

  // Fires as the local player. Volleys are paid from the reserve and pass 0 as the commitment, so
  // the default of 1 is meant for beams and mortars; shots by other players call the engine
  // directly.
  RangedAttackResolution fire(HexCoordinate source, HexCoordinate target, RangedAttackKind kind,
                              std::int64_t committedLR = 1) {
    return engine.launchRangedAttack(local, source, target, kind, committedLR);
  }

  bool isWild(HexCoordinate c) const { return stored(c).ownership.isWild(); }

  int rollsDrawn = 0;
};

// The whole table runs against one board, which works only because a refusal changes nothing: any
// leftover change would disturb the cases after it.
TEST_F(RangedAttackTest, RefusalsInCheckOrderChangeNothing) {
  // With an empty reserve but a proper war, an archer and a hostile neighbour, this player can
  // fail on nothing but the price of the volley.
  addPlayer(player("broke", 0));
  addPlayer(player("ally"));
  addPlayer(player("ai_raider_conqueror"));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "broke", rangedAttackRival);
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "ally");
  // A computer faction on record is judged by its temperament, not its id.
  engine.aiFactions().insert_or_assign(
      "ai_raider_conqueror",
      AIFaction("ai_raider_conqueror", "Conqueror", AIArchetype::ambitiousConqueror, "#112233", {-1, 1}));

  // Each source is short of one particular thing: {10, 10} has a single LR, {-10, 10} has no unit,
  // {0, 10} has artillery instead of an archer, and {10, 0} has a tier 2 beam, which is refused
  // the exploding shot that a tier 3 beam may fire.
  station(rangedAttackOrigin, CombatUnitType::archer, 1, 3);
  station({10, 0}, CombatUnitType::beam, 2, 9);
  station({0, 10}, CombatUnitType::artillery, 1, 4);
  station({10, 10}, CombatUnitType::beam, 1, 1);
  station({-10, 0}, CombatUnitType::archer, 1, 3, "broke");
  put(ownedTile({-10, 10}, local, 5));
  enemy({1, 0}, 4);
  enemy({11, 0}, 4);
  enemy({11, 1}, 4);
  enemy({0, 11}, 4);
  enemy({-9, 0}, 4);
  HexTile shielded = ownedTile({0, 1}, rangedAttackRival, 4);
  shielded.starterShieldTurns = 2;
  put(shielded);
  enemy({1, -1}, 4, "ally");
  enemy({-1, 1}, 4, "ai_raider_conqueror");
  put(ownedTile({-1, 0}, local, 4));

  using K = RangedAttackKind;
  struct Case {
    std::string player;
    HexCoordinate source;
    HexCoordinate target;
    K kind;
    std::int64_t committed;
    std::string message;
  };
  // The rows follow the order of the checks: player, ownership of the source, unit, payment, then
  // target. Some rows break two rules to pin that order. The beam at {10, 10} aims at a tile no
  // test placed, yet the complaint is about its power. Committing 9 of 9 LR is refused because one
  // must stay behind, hence the 10+ in the message; committing 0 is refused although the tile
  // holds plenty.
  const std::vector<Case> cases{
      {"ghost", rangedAttackOrigin, {1, 0}, K::archerVolley, 0, "Player profile not found in game instance."},
      {local, {5, 5}, {1, 0}, K::archerVolley, 0, "You must own this Liro tile to perform that action."},
      {local, {-10, 10}, {1, 0}, K::archerVolley, 0,
       "Ranged attack unavailable at Hex(-10, 10): requires Archer unit."},
      {local, {10, 0}, {11, 0}, K::directionalBeamExplode, 3,
       "Ranged attack unavailable at Hex(10, 0): requires Beam unit."},
      {local, {0, 10}, {0, 12}, K::archerVolley, 0, "Ranged attack unavailable at Hex(0, 10): requires Archer unit."},
      {"broke", {-10, 0}, {-9, 0}, K::archerVolley, 0, "Need 1 Reserve LR, but you only have 0 LR."},
      {local, {10, 10}, {11, 10}, K::directionalBeam, 1,
       "Adjacent tile Hex(10, 10) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {local, {10, 0}, {11, 0}, K::directionalBeam, 0,
       "Adjacent tile Hex(10, 0) only has 9 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {local, {10, 0}, {11, 0}, K::directionalBeam, 9,
       "Adjacent tile Hex(10, 0) only has 9 LR (needs 10+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {local, rangedAttackOrigin, {0, 1}, K::archerVolley, 0,
       "Target tile is protected by a Starter Shield for 2 more turn(s). Attacks are blocked."},
      {local, rangedAttackOrigin, {2, 0}, K::archerVolley, 0,
       "Ranged attack target invalid: Target must belong to an opposing faction."},
      {local, rangedAttackOrigin, {-1, 0}, K::archerVolley, 0,
       "Ranged attack target invalid: Target must belong to an opposing faction."},
      {local, rangedAttackOrigin, {1, -1}, K::archerVolley, 0,
       "Cannot attack territory of ally: war has not been declared. Declare war first via diplomacy!"},
      {local, rangedAttackOrigin, {-1, 1}, K::archerVolley, 0,
       "Cannot attack territory of ai_raider_conqueror: war has not been declared. Declare war first via "
       "diplomacy!"},
      {local, {0, 10}, {0, 11}, K::mortar, 1, "Ranged attack target invalid: Artillery target must be 2\u20132 hexes away."},
      {local, {10, 0}, {11, 1}, K::directionalBeam, 1,
       "Ranged attack target invalid: Beam target must lie along a straight hex ray within 3 tiles."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    expectRefusedUnchanged(
        [&] { engine.launchRangedAttack(c.player, c.source, c.target, c.kind, c.committed); }, c.message);
  }

  // Range refusals that need a target farther out.
  enemy({3, 0}, 4);
  // Four hexes from the beam at {10, 0} and straight along its ray, so only the distance can be
  // wrong here; the earlier {11, 1} case was near enough but off the ray.
  enemy({14, 0}, 4);
  expectRefusedUnchanged([&] { fire(rangedAttackOrigin, {3, 0}, K::archerVolley); },
                         "Ranged attack target invalid: Archer Volley target must be 1\u20132 hexes away.");
  expectRefusedUnchanged([&] { fire({10, 0}, {14, 0}, K::directionalBeam); },
                         "Ranged attack target invalid: Beam target must lie along a straight hex ray within 3 tiles.");
  // A refused shot must not be recorded as the last resolution either, since that would report an
  // attack that did not happen.
  EXPECT_FALSE(engine.lastRangedAttackResolution().has_value());
}

// A volley deals 2 LR at tier 1 and 4 at tier 3, but never more than the target holds. A home base
// cannot be brought below 1 LR, so it is not neutralized.
TEST_F(RangedAttackTest, VolleyDamageFollowsTierAndSparesHomeBases) {
  struct Case {
    std::int64_t tier;
    HexCoordinate target;
    std::int64_t targetLR;
    bool isHomeBase;
    std::int64_t leftLR;  // 0: the tile fell wild
    std::int64_t damage;
    std::int64_t neutralized;
  };
  // The three middle rows use the same archer on nearly the same tile. An ordinary tile with 2 LR
  // loses both and turns wild; a home base with 2 LR loses one and keeps one; a home base with 1
  // LR loses nothing at all.
  const std::vector<Case> cases{
      {1, {2, 0}, 5, false, 3, 2, 0},
      {2, {1, 0}, 2, false, 0, 2, 1},
      {2, {1, 0}, 2, true, 1, 1, 0},
      {2, {1, 0}, 1, true, 1, 0, 0},
      {3, {3, 0}, 9, false, 5, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " on " << c.targetLR << " LR");
    station(rangedAttackOrigin, CombatUnitType::archer, c.tier, 3);
    enemy(c.target, c.targetLR, rangedAttackRival, c.isHomeBase);
    // Each volley costs 1 LR, so the reserve is set back to 5 to make the expected 4 hold in every
    // round.
    updatePlayer(local, [](PlayerState& p) { p.lrBalance = 5; });

    const RangedAttackResolution r = fire(rangedAttackOrigin, c.target, RangedAttackKind::archerVolley, 0);

    EXPECT_EQ(r.totalDamageLR, c.damage);
    EXPECT_EQ(r.tilesNeutralized, c.neutralized);
    EXPECT_EQ(r.committedLR, 0);
    EXPECT_EQ(r.rayCoords, std::vector<HexCoordinate>{c.target});
    // The ray names the target even when nothing was lost, while the affected list holds only
    // tiles that took damage. The home base at 1 LR therefore appears in the first and not in the
    // second, though the shot is still paid for and logged.
    EXPECT_EQ(r.affectedCoords, c.damage > 0 ? std::vector<HexCoordinate>{c.target} : std::vector<HexCoordinate>{});
    if (c.leftLR == 0) {
      EXPECT_TRUE(isWild(c.target));
    } else {
      EXPECT_EQ(stored(c.target).lr, c.leftLR);
    }
    // The volley is paid from the reserve; the source keeps its power.
    EXPECT_EQ(playerOf(local).lrBalance, 4);
    EXPECT_EQ(stored(rangedAttackOrigin).lr, 3);
    std::string summary = "Archer Volley from Hex(0, 0) struck ";
    summary.append(c.target.description()).append(" for ").append(std::to_string(c.damage));
    summary.append(" LR (").append(std::to_string(c.neutralized)).append(" neutralized)!");
    EXPECT_EQ(r.summary, summary);
    EXPECT_EQ(lastEvent(), summary);
    EXPECT_EQ(engine.lastRangedAttackResolution(), r);
    // Removes the target so that no owned tile from this case remains within reach in the next
    // one.
    put(wildTile(c.target));
  }
  EXPECT_EQ(rollsDrawn, 0);
}

TEST_F(RangedAttackTest, FiringTendsTheSourceAndRevealsAroundTheTarget) {
  HexTile source = ownedTile(rangedAttackOrigin, local, 3);
  source.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  source.turnsNeglected = 4;
  // Set to a value that differs from the current turn, so the check below passes only if firing
  // really writes it.
  source.lastTendedTurn = -3;
  put(source);
  enemy({2, 0}, 5);

  fire(rangedAttackOrigin, {2, 0}, RangedAttackKind::archerVolley, 0);

  EXPECT_EQ(stored(rangedAttackOrigin).turnsNeglected, 0);
  EXPECT_EQ(stored(rangedAttackOrigin).lastTendedTurn, engine.currentTurn());
  for (HexCoordinate c : HexCoordinate(2, 0).hexesWithin(2)) {
    EXPECT_TRUE(playerOf(local).discoveredCoordinates.count(c)) << c.description();
  }
  // This hex is two away from the shooter but four from the target, which shows that the view
  // opens around the target and not around the source.
  EXPECT_FALSE(playerOf(local).discoveredCoordinates.count({-2, 0}));
}

// The requested commitment only has to be payable: the beam then spends everything but 1 LR. Its
// score is that amount, and each further hex on the ray is hit for one less, down to a minimum of
// 1.
TEST_F(RangedAttackTest, BeamCommitsAllButOneAndWeakensAlongTheRay) {
  addPlayer(player("ally"));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "ally");
  struct Case {
    std::string name;
    std::int64_t sourceLR;
    std::int64_t committed;
    std::vector<std::string> owners;  // along the ray, nearest first
    std::vector<std::int64_t> left;
    std::vector<HexCoordinate> affected;
  };
  const std::vector<HexCoordinate> ray{{1, 0}, {2, 0}, {3, 0}};
  // With 6 LR on the source the score is 5, so three hostile tiles of 10 drop by 5, 4 and 3 to 5,
  // 6 and 7. With 2 LR the score is 1 and the minimum keeps every hit at 1. A friendly tile takes
  // no damage but still uses up its step, so the third tile loses 3 in either case.
  const std::vector<Case> cases{
      {"score 5 on three hostile tiles", 6, 1, {rangedAttackRival, rangedAttackRival, rangedAttackRival}, {5, 6, 7}, ray},
      {"score 1 hits each for 1", 2, 1, {rangedAttackRival, rangedAttackRival, rangedAttackRival}, {9, 9, 9}, ray},
      {"an ally on the ray is passed but counts", 6, 5, {rangedAttackRival, "ally", rangedAttackRival}, {5, 10, 7}, {{1, 0}, {3, 0}}},
      {"an own tile on the ray is passed but counts", 6, 2, {local, rangedAttackRival, rangedAttackRival}, {10, 6, 7}, {{2, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    station(rangedAttackOrigin, CombatUnitType::beam, 2, c.sourceLR);
    // All three ray tiles are rewritten in each round, because the previous beam has worn them
    // down.
    for (std::size_t i = 0; i < ray.size(); ++i) put(ownedTile(ray[i], c.owners[i], 10));

    const RangedAttackResolution r = fire(rangedAttackOrigin, {3, 0}, RangedAttackKind::directionalBeam, c.committed);

    // Compared with the source's power, not with the amount asked for: the first case asks for 1
    // and commits 5.
    EXPECT_EQ(r.committedLR, c.sourceLR - 1);
    EXPECT_EQ(stored(rangedAttackOrigin).lr, 1);
    EXPECT_EQ(r.rayCoords, ray);
    EXPECT_EQ(r.affectedCoords, c.affected);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < ray.size(); ++i) {
      EXPECT_EQ(stored(ray[i]).lr, c.left[i]) << ray[i].description();
      total += 10 - c.left[i];
    }
    EXPECT_EQ(r.totalDamageLR, total);
    std::string summary = "Directional Beam from Hex(0, 0) struck Hex(3, 0) for ";
    summary.append(std::to_string(total)).append(" LR (0 neutralized)!");
    EXPECT_EQ(r.summary, summary);
  }
  // A shielded tile on the ray is passed over as well.
  station(rangedAttackOrigin, CombatUnitType::beam, 2, 4);
  enemy({0, 1}, 2);
  HexTile shielded = ownedTile({0, 2}, rangedAttackRival, 2);
  shielded.starterShieldTurns = 1;
  put(shielded);
  enemy({0, 3}, 1);
  // Score 3 meets 2 LR on the first tile and takes both. The shielded second tile is skipped, and
  // the third would be hit for 1, exactly what it holds. That makes 3 damage and two fallen tiles.
  const RangedAttackResolution r = fire(rangedAttackOrigin, {0, 3}, RangedAttackKind::directionalBeam, 3);
  EXPECT_EQ(r.affectedCoords, (std::vector<HexCoordinate>{{0, 1}, {0, 3}}));
  EXPECT_EQ(r.tilesNeutralized, 2);
  EXPECT_EQ(r.totalDamageLR, 3);
  EXPECT_EQ(stored({0, 2}).lr, 2);
  EXPECT_EQ(rollsDrawn, 0);
}

// Splash needs tier 3, deals 1 LR to each hostile neighbour of the target, and leaves out own,
// allied and shielded tiles as well as any tile the same shot has already hit.
TEST_F(RangedAttackTest, SplashFollowsKindAndTierAndNeverHitsTwice) {
  addPlayer(player("ally"));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "ally");
  using K = RangedAttackKind;
  struct Case {
    K kind;
    CombatUnitType unit;
    std::int64_t tier;
    bool splashes;
  };
  const std::vector<Case> cases{
      {K::directionalBeam, CombatUnitType::beam, 2, false},
      {K::directionalBeam, CombatUnitType::beam, 3, true},
      {K::directionalBeamExplode, CombatUnitType::beam, 3, true},
      {K::mortar, CombatUnitType::artillery, 2, false},
      {K::mortar, CombatUnitType::artillery, 3, true},
  };
  const HexCoordinate target{2, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << rawValue(c.kind) << " tier " << c.tier);
    station(rangedAttackOrigin, c.unit, c.tier, 4);
    // The target's neighbours, E, SE, SW, W, NW, NE: a hostile one, an own
    // one, a shielded hostile one, the ray's first hex, an ally, a hostile.
    enemy(target, 10);
    enemy({3, 0}, 10);
    put(ownedTile({2, 1}, local, 10));
    HexTile shielded = ownedTile({1, 1}, rangedAttackRival, 10);
    shielded.starterShieldTurns = 3;
    put(shielded);
    enemy({1, 0}, 10);
    enemy({2, -1}, 10, "ally");
    enemy({3, -1}, 10);

    const RangedAttackResolution r = fire(rangedAttackOrigin, target, c.kind, 3);

    // Score 3. The beam hits (1, 0) for 3 on its way, then the target for
    // 2, and its splash passes (1, 0) by; the mortar's splash reaches it.
    const bool beam = c.unit == CombatUnitType::beam;
    std::vector<HexCoordinate> affected;
    if (beam) {
      affected = {{1, 0}, target};
      // The order is part of the expectation: ray tiles come first, then splashed neighbours in
      // the direction order listed above.
      if (c.splashes) affected.insert(affected.end(), {{3, 0}, {3, -1}});
    } else {
      affected = {target};
      if (c.splashes) affected.insert(affected.end(), {{3, 0}, {1, 0}, {3, -1}});
    }
    EXPECT_EQ(r.affectedCoords, affected);
    EXPECT_EQ(stored(target).lr, beam ? 8 : 7);
    EXPECT_EQ(stored({1, 0}).lr, beam ? 7 : (c.splashes ? 9 : 10));
    EXPECT_EQ(stored({3, 0}).lr, c.splashes ? 9 : 10);
    EXPECT_EQ(stored({3, -1}).lr, c.splashes ? 9 : 10);
    EXPECT_EQ(stored({2, 1}).lr, 10);
    EXPECT_EQ(stored({1, 1}).lr, 10);
    EXPECT_EQ(stored({2, -1}).lr, 10);
    // The direct hits are 3 + 2 for the beam and 3 for the mortar. Splash adds two neighbours for
    // the beam and three for the mortar, so the tier 3 totals are 7 and 6.
    EXPECT_EQ(r.totalDamageLR, (beam ? 5 : 3) + (c.splashes ? (beam ? 2 : 3) : 0));
  }
}

// The source keeps 1 of its 5 LR and commits 4; the attack level of 2 is added to that, giving a
// hit of 6 that brings the target from 10 to 4.
TEST_F(RangedAttackTest, MortarScoreIncludesAttackLevelAndLabelsItsSummary) {
  HexTile source = ownedTile(rangedAttackOrigin, local, 5);
  source.combatUnit = CombatUnitState(CombatUnitType::artillery, 2);
  source.attackLevel = 2;
  put(source);
  enemy({0, 3}, 10);
  // A hostile neighbour of the target that must stay at 10, because tier 2 artillery has no
  // splash.
  enemy({0, 4}, 10);

  const RangedAttackResolution r = fire(rangedAttackOrigin, {0, 3}, RangedAttackKind::mortar, 1);

  EXPECT_EQ(r.committedLR, 4);
  EXPECT_EQ(r.totalDamageLR, 6);
  EXPECT_EQ(stored({0, 3}).lr, 4);
  EXPECT_EQ(stored({0, 4}).lr, 10);
  EXPECT_EQ(r.summary, "Catapult / Mortar from Hex(0, 0) struck Hex(0, 3) for 6 LR (0 neutralized)!");
  EXPECT_EQ(rollsDrawn, 0);
}

TEST_F(RangedAttackTest, RaidersNeedNoWarAndFallingTilesRefreshSieges) {
  // A raider known only by its id prefix is fair game without any relation.
  const std::string raider = "raider-horde-7";
  station(rangedAttackOrigin, CombatUnitType::archer, 1, 3);
  enemy({1, 0}, 1, raider);
  // Leaves the raider with territory after its tile at {1, 0} has fallen.
  enemy({5, 5}, 3, raider);
  // A stale siege flag on a tile that is not encircled.
  HexTile stale = ownedTile({-1, 0}, local, 3);
  stale.isUnderSiege = true;
  put(stale);

  const RangedAttackResolution r = fire(rangedAttackOrigin, {1, 0}, RangedAttackKind::archerVolley, 0);

  EXPECT_EQ(r.tilesNeutralized, 1);
  EXPECT_TRUE(isWild({1, 0}));
  // The cleared tile was neither shooter nor target, so a falling tile must cause siege flags to
  // be worked out again beyond the hexes involved in the shot.
  EXPECT_FALSE(stored({-1, 0}).isUnderSiege);
}

// The shot itself goes through as usual; only its event is dropped from the log and added to the
// filtered count.
TEST_F(RangedAttackTest, AttackOutsideFollowedShardsIsOnlyCounted) {
  const HexCoordinate far{200, 0};
  station(far, CombatUnitType::archer, 1, 3);
  enemy({201, 0}, 5);
  // Both figures are taken after the board is set up, so the comparison covers the shot alone.
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();
  const std::size_t logged = engine.shardEventLog().size();

  fire(far, {201, 0}, RangedAttackKind::archerVolley, 0);

  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_EQ(engine.shardEventLog().size(), logged);
}

// The listing has to agree with the firing rules: hostile, unshielded and in range. Of the five
// tiles placed around the archer, {3, 0} is too far for tier 1, one belongs to an ally and one is
// shielded, which leaves two.
TEST_F(RangedAttackTest, ListingKeepsToOpposingTilesInReach) {
  addPlayer(player("ally"));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "ally");
  station(rangedAttackOrigin, CombatUnitType::archer, 1, 1);
  enemy({1, 0}, 3);
  enemy({0, 2}, 3);
  enemy({3, 0}, 3);
  enemy({-1, 0}, 3, "ally");
  HexTile shielded = ownedTile({0, -1}, rangedAttackRival, 3);
  shielded.starterShieldTurns = 1;
  put(shielded);
  // The volley needs no power on its tile; out-of-reach and friendly tiles
  // are never listed.
  EXPECT_EQ(engine.validRangedTargets(rangedAttackOrigin, RangedAttackKind::archerVolley, local),
            (std::vector<HexCoordinate>{{0, 2}, {1, 0}}));
  // An archer cannot fire a mortar, and the rival does not own the source; both questions get an
  // empty list, not an exception.
  EXPECT_TRUE(engine.validRangedTargets(rangedAttackOrigin, RangedAttackKind::mortar, local).empty());
  EXPECT_TRUE(engine.validRangedTargets(rangedAttackOrigin, RangedAttackKind::archerVolley, rangedAttackRival).empty());
  // Asking through the mutable engine must leave each hex within reach stored, including those the
  // test never placed.
  for (HexCoordinate c : rangedAttackOrigin.hexesWithin(2)) EXPECT_TRUE(engine.tiles().contains(c)) << c.description();
}

}  // namespace
}  // namespace tilora
