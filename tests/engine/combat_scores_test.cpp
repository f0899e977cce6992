/*
 * Pins the numbers behind a fight: the defence bonus a tile draws from friendly neighbours, the
 * defence and attack scores, and the odds preview built from them. The fixture starts its tests on
 * an empty world; they store tiles, relations and players and then query the engine, so a score
 * depends on everything stored before the call. The neighbour bonus feeds the defence score, and
 * both scores feed the forecast. The preview's own tests need no engine: they construct the value
 * from plain numbers and check its derived fields and its JSON form.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using R = DiplomaticRelation;

const HexCoordinate center{0, 0};
// Neighbours of the centre in walk order: E, SE, SW, W, NW, NE.
const HexCoordinate around[] = {{1, 0}, {0, 1}, {-1, 1}, {-1, 0}, {0, -1}, {1, -1}};

class CombatScoresTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    freshWorld();
  }

  // An empty world with the home base placed and the centre's shard followed.
  void freshWorld() {
    // Restoring a nearly blank snapshot replaces what was stored before, so a table loop can call
    // this between rows as well as at the start of a test.
    GameWorldSnapshot snapshot;
    snapshot.hasPlacedHomeBase = true;
    snapshot.subscribedShards = {center.shardID()};
    engine.restore(snapshot);
  }

  // Starts from the stock test player and changes just the karma, so the remaining fields keep the
  // helper's values.
  void addWithKarma(const std::string& id, std::int64_t karma) {
    PlayerState p = player(id);
    p.diplomacyKarma = karma;
    addPlayer(std::move(p));
  }
};

// The bonus takes 1 for having a friendly neighbour plus an extra for the strongest relation: 0
// for a pact, 1 for a trade partner, 2 for a coalition. Neither part stacks, so two coalitions and
// a pact still give 1 + 2. Trust comes from the average karma of the centre's owner and the
// strongest neighbour: 40 and 40 give +2, 20 and 20 give +1, -30 and -30 give -1.
TEST_F(CombatScoresTest, NeighbourBonusTable) {
  struct Case {
    const char* name;
    bool centerOwned;
    std::vector<std::pair<int, std::string>> neighbours;  // direction index, owner
    std::map<std::string, R> relations;                   // with the centre's owner "o"
    std::map<std::string, std::int64_t> karma;            // "o" included
    // In order: base, relation extra, flank, trust, their total, the strongest relation, and how
    // many neighbours were friendly.
    NeighborDefenseBonusBreakdown expected;
    std::optional<std::string> summary;
  };
  // Expected when no neighbour counts: an unowned centre has nobody to be allied with, and tiles
  // of the centre's own owner are not allies.
  const NeighborDefenseBonusBreakdown zero = NeighborDefenseBonusBreakdown::zero();
  // Flank needs two friendly neighbours and an average karma that is not negative. The average
  // drops its fraction toward zero: (-1 + 0) / 2 becomes 0 and keeps the flank, (-1 - 2) / 2
  // becomes -1 and loses it. Rounding down instead would break the first of these rows. In the tie
  // row, t1 gives (0 + 40) / 2 = 20 and so trust +1; picking t2 would give -50, with no flank and
  // negative trust.
  const Case cases[] = {
      {"wild centre among allies", false, {{0, "a"}, {1, "a"}}, {{"a", R::coalitionAlly}}, {}, zero, std::nullopt},
      {"own, neutral and hostile neighbours",
       true,
       {{0, "o"}, {1, "n"}, {2, "h"}},
       {{"n", R::neutral}, {"h", R::hostile}},
       {},
       zero,
       std::nullopt},
      {"one pact neighbour at karma 0",
       true,
       {{3, "p"}},
       {{"p", R::pact}},
       {},
       {1, 0, 0, 0, 1, R::pact, 1},
       "+1 Ally DEF (\U0001F6E1\uFE0F Ally +1)"},
      {"two coalitions and a pact, exemplary karma",
       true,
       {{0, "p"}, {1, "c1"}, {4, "c2"}},
       {{"p", R::pact}, {"c1", R::coalitionAlly}, {"c2", R::coalitionAlly}},
       {{"o", 40}, {"c1", 40}},
       {1, 2, 1, 2, 6, R::coalitionAlly, 3},
       "+6 Ally DEF (\U0001F6E1\uFE0F Ally +3, Flank +1, Trust +2)"},
      {"two coalitions, honorable karma",
       true,
       {{0, "c1"}, {1, "c2"}},
       {{"c1", R::coalitionAlly}, {"c2", R::coalitionAlly}},
       {{"o", 20}, {"c1", 20}},
       {1, 2, 1, 1, 5, R::coalitionAlly, 2},
       "+5 Ally DEF (\U0001F6E1\uFE0F Ally +3, Flank +1, Trust +1)"},
      {"pact with tarnished karma", true, {{0, "p"}}, {{"p", R::pact}}, {{"o", -30}, {"p", -30}},
       {1, 0, 0, -1, 0, R::pact, 1}, std::nullopt},
      {"coalition with tarnished karma shows the negative trust",
       true,
       {{0, "c"}},
       {{"c", R::coalitionAlly}},
       {{"o", -50}, {"c", -50}},
       {1, 2, 0, -1, 2, R::coalitionAlly, 1},
       "+2 Ally DEF (\U0001F6E1\uFE0F Ally +3, Trust -1)"},
      {"average -1 and 0 rounds to 0: flank applies",
       true,
       {{0, "p1"}, {1, "p2"}},
       {{"p1", R::pact}, {"p2", R::pact}},
       {{"o", -1}, {"p1", 0}},
       {1, 0, 1, 0, 2, R::pact, 2},
       "+2 Ally DEF (\U0001F6E1\uFE0F Ally +1, Flank +1)"},
      {"average of -1 and -2 is -1: no flank",
       true,
       {{0, "p1"}, {1, "p2"}},
       {{"p1", R::pact}, {"p2", R::pact}},
       {{"o", -1}, {"p1", -2}},
       {1, 0, 0, 0, 1, R::pact, 2},
       "+1 Ally DEF (\U0001F6E1\uFE0F Ally +1)"},
      // The first trade partner in walk order is the one whose karma counts.
      {"tie keeps the earlier neighbour",
       true,
       {{0, "t1"}, {3, "t2"}},
       {{"t1", R::tradePartner}, {"t2", R::tradePartner}},
       {{"o", 0}, {"t1", 40}, {"t2", -100}},
       {1, 1, 1, 1, 4, R::tradePartner, 2},
       "+4 Ally DEF (\U0001F6E1\uFE0F Ally +2, Flank +1, Trust +1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows reuse ids such as "o" and "p" with different karma and relations, so a world kept from
    // the previous row would change the result.
    freshWorld();
    // Owners without a karma entry are never added as players; the bonus then treats their karma
    // as 0, as in the row with a single pact.
    for (const auto& [id, karma] : c.karma) addWithKarma(id, karma);
    for (const auto& [id, relation] : c.relations) engine.setDiplomaticRelation(relation, "o", id);
    put(c.centerOwned ? ownedTile(center, "o") : wildTile(center));
    for (const auto& [direction, owner] : c.neighbours) put(ownedTile(around[direction], owner));
    const NeighborDefenseBonusBreakdown got = engine.neighborDefenseBreakdown(engine.tile(center));
    EXPECT_EQ(got, c.expected);
    // The text is absent when the total is 0, even if parts are not: a pact at karma -30 gives 1 -
    // 1 = 0 and no summary.
    EXPECT_EQ(got.summaryText(), c.summary);
    // The rivals skip scoring targets whose floor already stops them: the
    // bonus must never take the defence below the floor.
    const HexTile scored = engine.tile(center);
    // The floor is a static function of the tile alone, so it cannot see neighbours; the gap
    // between it and the full score must be exactly their bonus.
    EXPECT_EQ(engine.effectiveDefense(scored), GameWorldEngine::effectiveDefenseFloor(scored) + got.totalBonus);
    // The lowest friendly case is a pact with trust -1, which cancels the base of 1 and stops at
    // 0.
    EXPECT_GE(got.totalBonus, 0);
  }
}

// Asking for the breakdown is not a pure read: it adds tiles for neighbours the world did not hold
// yet. Code that walks the tile map while asking for scores has to allow for it growing.
TEST_F(CombatScoresTest, NeighbourLookUpStoresTheTilesNeverSeen) {
  put(ownedTile(center, "o"));
  // Proves that a neighbour was absent beforehand; otherwise the loop below could pass without the
  // look-up storing anything.
  ASSERT_FALSE(engine.tiles().contains(around[5]));
  engine.neighborDefenseBreakdown(engine.tile(center));
  for (HexCoordinate c : around) EXPECT_TRUE(engine.tiles().contains(c));
}

// The score is power plus defence level plus unit and perk, less 1 under siege but not below 1. A
// tier-3 vanguard adds 2, so the first row is 3 + 2 + 2 = 7. The strategist perk adds 1 to a home
// base, and only if the local player owns it, because the mastery record belongs to that player
// and not to the tile.
TEST_F(CombatScoresTest, DefenseScore) {
  struct Case {
    const char* name;
    std::function<void(HexTile&)> shape;
    std::optional<PlaystyleMasteryState> mastery;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"power, defence level and a tier-3 vanguard",
       [](HexTile& t) {
         t.lr = 3;
         t.defenseLevel = 2;
         t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 3);
       },
       std::nullopt, 7},
      {"an archer adds nothing", [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::archer, 3); },
       std::nullopt, 3},
      {"siege costs 1", [](HexTile& t) { t.isUnderSiege = true; }, std::nullopt, 2},
      {"siege never below 1",
       [](HexTile& t) {
         t.lr = 1;
         t.isUnderSiege = true;
       },
       std::nullopt, 1},
      {"strategist home base of the local player", [](HexTile& t) { t.isHomeBase = true; },
       PlaystyleMasteryState(Playstyle::strategist, 0, 1), 4},
      {"builder mastery gives no home-base perk", [](HexTile& t) { t.isHomeBase = true; },
       PlaystyleMasteryState(Playstyle::builder, 0, 3), 3},
      {"no mastery record, no perk", [](HexTile& t) { t.isHomeBase = true; }, std::nullopt, 3},
      {"another owner's home base gets no perk",
       [](HexTile& t) {
         t.isHomeBase = true;
         t.ownership = TileOwnership::owned("rival");
       },
       PlaystyleMasteryState(Playstyle::strategist, 0, 1), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexTile t = ownedTile(center, local, 3);
    c.shape(t);
    put(t);
    // Assigned for every row, including an empty value, so a record from an earlier row cannot
    // grant its perk to the next one.
    engine.playstyleMastery() = c.mastery;
    EXPECT_EQ(engine.effectiveDefense(engine.tile(center)), c.expected);
  }
  // The last row leaves a strategist record behind; clearing it means the extra point below can
  // come only from the neighbour.
  engine.playstyleMastery().reset();

  // Allied neighbours add their bonus on top.
  put(ownedTile(center, local, 3));
  put(ownedTile(around[0], "friend"));
  engine.setDiplomaticRelation(R::pact, local, "friend");
  // Power 3 plus 1 for the pact neighbour.
  EXPECT_EQ(engine.effectiveDefense(engine.tile(center)), 4);
}

// The amount sent counts, not the 6 the source holds: 5 + attack level 2 = 7. A tier-2 vanguard
// adds 2 more, while a beam adds nothing here even at tier 3.
TEST_F(CombatScoresTest, AttackScore) {
  HexTile source = ownedTile(center, local, 6);
  source.attackLevel = 2;
  EXPECT_EQ(engine.effectiveAttackScore(source, 5, local), 7);
  source.combatUnit = CombatUnitState(CombatUnitType::vanguard, 2);
  EXPECT_EQ(engine.effectiveAttackScore(source, 5, "anyone"), 9);
  source.combatUnit = CombatUnitState(CombatUnitType::beam, 3);
  EXPECT_EQ(engine.effectiveAttackScore(source, 5, local), 7);
}

// The chance is 0.5 plus 0.25 for each point of attack over defence, held between 0 and 1: 4
// against 5 gives 0.25, 7 against 5 gives 1. Survivors are 0 when there is no chance, otherwise
// the margin, but at least 1 and at most the capacity: 10 against 5 would leave 5, and capacity 4
// cuts that to 4.
TEST(CombatOddsPreviewTest, ProbabilityAndSurvivors) {
  struct Case {
    std::int64_t attack;
    std::int64_t defense;
    std::int64_t capacity;
    double probability;
    std::int64_t survivors;
    std::int64_t percent;
    const char* text;
  };
  const Case cases[] = {
      {1, 4, 10, 0.0, 0, 0, "0%"},  {3, 5, 10, 0.0, 0, 0, "0%"},       {4, 5, 10, 0.25, 1, 25, "25%"},
      {5, 5, 10, 0.5, 1, 50, "50%"}, {6, 5, 10, 0.75, 1, 75, "75%"},   {7, 5, 10, 1.0, 2, 100, "100%"},
      {10, 5, 4, 1.0, 4, 100, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack - c.defense);
    const CombatOddsPreview p({0, 0}, {1, 0}, c.attack, c.attack, c.defense, c.capacity, 2, 0, 0, std::nullopt, 0);
    EXPECT_EQ(p.delta, c.attack - c.defense);
    // Exact comparison of doubles works because quarters have an exact binary form.
    EXPECT_EQ(p.winProbability, c.probability);
    EXPECT_EQ(p.attackerSurvivingEstimate, c.survivors);
    EXPECT_EQ(p.winProbabilityPercentage(), c.percent);
    EXPECT_EQ(p.winPercentageText(), c.text);
  }
  // Without a base power for the defender, the preview falls back to the defence score, here 8.
  const CombatOddsPreview noBase({0, 0}, {1, 0}, 3, 3, 8, 10, std::nullopt, 0, 0, std::nullopt, 0);
  EXPECT_EQ(noBase.defenderBaseLR, 8);
}

// Empty optionals are left out of the JSON instead of being written as null, and reading accepts
// their absence. Derived values such as the delta are written too and are required on reading,
// although the constructor can compute them.
TEST(CombatOddsPreviewTest, JsonKeepsEveryField) {
  CombatOddsPreview p({1, 2}, {2, 2}, 4, 6, 5, 12, 3, 1, 1, "+1 Ally DEF (\U0001F6E1\uFE0F Ally +1)", 1);
  const Json j = p.toJson();
  EXPECT_EQ(j.at("attackerCoordinate"), HexCoordinate(1, 2).toJson());
  EXPECT_EQ(j.at("winProbability"), 0.75);
  EXPECT_EQ(CombatOddsPreview::fromJson(j), p);
  p.defenderNeighborSummary.reset();
  EXPECT_FALSE(p.toJson().contains("defenderNeighborSummary"));
  EXPECT_EQ(CombatOddsPreview::fromJson(p.toJson()), p);
  Json missing = p.toJson();
  missing.erase("delta");
  EXPECT_THROW(CombatOddsPreview::fromJson(missing), JsonDecodingError);

  const NeighborDefenseBonusBreakdown b(1, 2, 1, -1, 3, R::coalitionAlly, 2);
  EXPECT_EQ(b.toJson().at("strongestRelation"), "coalitionAlly");
  EXPECT_EQ(NeighborDefenseBonusBreakdown::fromJson(b.toJson()), b);
  EXPECT_FALSE(NeighborDefenseBonusBreakdown::zero().toJson().contains("strongestRelation"));
  EXPECT_EQ(NeighborDefenseBonusBreakdown::fromJson(NeighborDefenseBonusBreakdown::zero().toJson()),
            NeighborDefenseBonusBreakdown::zero());
}

// The pact is between the defender and a third player whose tile touches the target, so it
// strengthens the defence. The attacker's own tile touches the target as well but is hostile and
// adds nothing.
TEST_F(CombatScoresTest, OddsForecast) {
  HexTile source = ownedTile(center, local, 6);
  source.attackLevel = 1;
  put(source);
  HexTile target = ownedTile(around[0], "rival", 3);
  target.defenseLevel = 2;
  target.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
  target.isUnderSiege = true;
  put(target);
  put(ownedTile(HexCoordinate(2, 0), "friend"));
  engine.setDiplomaticRelation(R::pact, "rival", "friend");
  engine.setDiplomaticRelation(R::hostile, local, "rival");
  addPlayer(player(local, 5, 12));

  // With no amount given, the source sends all but one of its power: 5 of 6. The capacity of 12
  // comes from the attacking player's record.
  const auto odds = engine.calculateCombatOdds(center, around[0], std::nullopt);
  ASSERT_TRUE(odds.has_value());
  // Attack 5 + 1; defence 3 + 2 + 1 - 1 (siege) + 1 (pact neighbour).
  EXPECT_EQ(*odds, CombatOddsPreview(center, around[0], 5, 6, 6, 12, 3, 3, 1,
                                     "+1 Ally DEF (\U0001F6E1\uFE0F Ally +1)", 1));
  EXPECT_EQ(odds->winProbability, 0.5);
  // A larger amount than the source can send is taken as given.
  EXPECT_EQ(engine.calculateCombatOdds(center, around[0], 9)->attackerEffectiveLR, 10);
  EXPECT_EQ(engine.calculateCombatOdds(center, around[0], 0), std::nullopt);
}

// No forecast exists for a coordinate missing from the world, a wild source, or a source with
// power 1, even when an amount is passed explicitly.
TEST_F(CombatScoresTest, OddsForecastAnswersNone) {
  const HexCoordinate never{5, 5};
  put(ownedTile(center, local, 6));
  EXPECT_EQ(engine.calculateCombatOdds(center, never, std::nullopt), std::nullopt);
  EXPECT_EQ(engine.calculateCombatOdds(never, center, std::nullopt), std::nullopt);
  // The forecast must not store the unknown coordinate it was asked about, unlike the neighbour
  // look-up, which adds missing tiles.
  EXPECT_FALSE(engine.tiles().contains(never));

  put(ownedTile(around[0], "rival", 2));
  put(wildTile(around[1]));
  EXPECT_EQ(engine.calculateCombatOdds(around[1], center, 3), std::nullopt);
  put(ownedTile(center, local, 1));
  EXPECT_EQ(engine.calculateCombatOdds(center, around[0], 3), std::nullopt);
}

}  // namespace
}  // namespace tilora
