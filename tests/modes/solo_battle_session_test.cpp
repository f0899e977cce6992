/*
 * Covers a solo battle from its difficulty table through outcome and session JSON to verdicts on a
 * live world. The world tests restore a built battle into the fixture's engine, move tiles between
 * factions and let the session judge the board. A lost Home Base or last tile means defeat, even
 * when the player holds enough land to win. Otherwise the player wins by holding 60% of the arena
 * or once no rival Home Base stands. A stored outcome overrides whatever the board shows.
 */
#include "core/modes/solo_battle_session.hpp"

#include <gtest/gtest.h>

#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/modes/solo_test_world.hpp"

namespace tilora {
namespace {

using D = SoloBattleDifficulty;

TEST(SoloBattleDifficultyTest, NumbersLabelsAndRawValues) {
  struct Row {
    D difficulty;
    const char* raw;
    const char* name;
    const char* label;
    // The last two are the strength on a rival's home tile and the reserve it starts with. Each
    // step up in difficulty adds a rival, takes 2 from the player's reserve and gives each rival
    // more.
    std::int64_t rivals, reserve, rivalHome, rivalReserve;
  };
  const Row rows[] = {
      {D::casual, "casual", "1v1 Casual", "1v1", 1, 12, 2, 6},
      {D::standard, "standard", "1v2 Standard", "1v2", 2, 10, 3, 8},
      {D::intense, "intense", "1v3 Intense", "1v3", 3, 8, 4, 10},
  };
  for (const Row& row : rows) {
    // The id is the raw value, the same text that the session's JSON stores.
    EXPECT_EQ(id(row.difficulty), row.raw);
    EXPECT_EQ(enumFromRawValue<D>(row.raw), row.difficulty);
    EXPECT_EQ(displayName(row.difficulty), row.name);
    EXPECT_EQ(shortLabel(row.difficulty), row.label);
    EXPECT_EQ(rivalCount(row.difficulty), row.rivals);
    EXPECT_EQ(playerStartingReserveLR(row.difficulty), row.reserve);
    EXPECT_EQ(rivalStartingHomeLR(row.difficulty), row.rivalHome);
    EXPECT_EQ(rivalStartingReserveLR(row.difficulty), row.rivalReserve);
  }
  EXPECT_EQ(allCases<D>(), (std::vector<D>{D::casual, D::standard, D::intense}));
  // Matching is exact: another case, a space on either side or an empty text gives no difficulty.
  for (const char* bad : {"Casual", " casual", "casual ", "hard", ""}) {
    EXPECT_EQ(enumFromRawValue<D>(bad), std::nullopt) << bad;
  }
}

TEST(SoloBattleOutcomeTest, TitlesAndSingleKeyJson) {
  const auto won = SoloBattleOutcome::victory("r");
  EXPECT_EQ(won.title(), "Victory!");
  EXPECT_EQ(SoloBattleOutcome::defeat("r").title(), "Defeat");
  EXPECT_NE(won, SoloBattleOutcome::defeat("r"));
  EXPECT_EQ(won.toJson(), Json::parse(R"({"victory":{"reason":"r"}})"));
  EXPECT_EQ(SoloBattleOutcome::fromJson(Json::parse(R"({"defeat":{"reason":"x"}})")), SoloBattleOutcome::defeat("x"));
  // Exactly one key is accepted; both cases together and an empty object fail with the same
  // message.
  for (const char* text : {R"({"victory":{"reason":"a"},"defeat":{"reason":"a"}})", "{}"}) {
    try {
      SoloBattleOutcome::fromJson(Json::parse(text));
      ADD_FAILURE() << text;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid number of keys found, expected one.");
    }
  }
  EXPECT_THROW(SoloBattleOutcome::fromJson(Json::parse(R"({"victory":{}})")), JsonDecodingError);
}

TEST(SoloBattleSessionTest, ConstructorJsonAndDominationTarget) {
  // Zero tiles and zero turns are both raised to 1 by the constructor. The target for one tile is
  // 0.6 rounded up, so it is never below 1 here.
  const SoloBattleSession s(D::standard, 4, 0, {"a", "b"}, 0);
  EXPECT_EQ(s.totalArenaTiles, 1);
  EXPECT_EQ(s.turnsPlayed, 1);
  EXPECT_EQ(s.dominationTargetTiles(), 1);
  EXPECT_EQ(SoloBattleSession(D::casual, 4, 61, {}, 1).dominationTargetTiles(), 37);

  const Json written = s.toJson();
  EXPECT_EQ(written, Json::parse(R"({"difficulty":"standard","arenaRadius":4,"totalArenaTiles":1,
                                    "rivalIDs":["a","b"],"turnsPlayed":1})"));
  Json stored = written;
  // Decoding does not raise the value as the constructor does: a stored turn count of 0 stays 0.
  stored["turnsPlayed"] = 0;
  stored["outcome"] = Json::parse(R"({"victory":{"reason":"v"}})");
  const auto read = SoloBattleSession::fromJson(stored);
  EXPECT_EQ(read.turnsPlayed, 0);
  EXPECT_EQ(read.outcome, SoloBattleOutcome::victory("v"));
  EXPECT_EQ(SoloBattleSession::fromJson(read.toJson()), read);
  for (const char* key : {"difficulty", "arenaRadius", "totalArenaTiles", "rivalIDs", "turnsPlayed"}) {
    Json missing = written;
    missing.erase(key);
    EXPECT_THROW(SoloBattleSession::fromJson(missing), JsonDecodingError) << key;
  }
  Json bad = written;
  // The raw value is lower case, so this spelling is refused.
  bad["difficulty"] = "Standard";
  EXPECT_THROW(SoloBattleSession::fromJson(bad), JsonDecodingError);
}

class SoloBattleSessionWorld : public solo_test::SoloWorld {
 protected:
  // Replaces the engine's whole world, which lets the tests below start several battles in turn.
  SoloBattleSession start(D difficulty) {
    auto built = SoloBattleScenarioBuilder::buildBattleSnapshot(difficulty, "Ada", "#EC4899", clock);
    engine.restore(built.snapshot);
    return built.session;
  }
};

TEST_F(SoloBattleSessionWorld, DominationWhileARivalHomeStands) {
  auto s = start(D::standard);
  // The home tile plus 35 makes 36 of 61, one below the target of 37. The next tile gives 37 of
  // 61, which is 60.7% and shows as 61%.
  giveWildTiles(solo_test::local, 35);
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  EXPECT_DOUBLE_EQ(s.playerControlFraction(engine), 36.0 / 61.0);
  giveWildTiles(solo_test::local, 1);
  EXPECT_EQ(s.evaluate(engine),
            SoloBattleOutcome::victory("Territory domination achieved (61% of the arena controlled)."));
}

TEST_F(SoloBattleSessionWorld, DominationPercentRoundsHalvesAwayFromZero) {
  start(D::casual);
  // Target ceil(8 x 0.6) = 5; 5 of 8 is 62.5%.
  SoloBattleSession s(D::casual, 4, 8, {"solo-rival-solaris"}, 1);
  giveWildTiles(solo_test::local, 4);
  EXPECT_EQ(s.evaluate(engine),
            SoloBattleOutcome::victory("Territory domination achieved (63% of the arena controlled)."));
}

TEST_F(SoloBattleSessionWorld, LostHomeBaseBeatsEverything) {
  auto s = start(D::casual);
  // 51 tiles are well past the target of 37, so the verdict would be a win if territory were
  // looked at first.
  giveWildTiles(solo_test::local, 50);
  takeHomeBases(solo_test::local, "solo-rival-solaris");
  EXPECT_EQ(s.evaluate(engine), SoloBattleOutcome::defeat("Your Home Base was captured."));

  auto t = start(D::casual);
  wipeOut(solo_test::local);
  EXPECT_EQ(t.evaluate(engine), SoloBattleOutcome::defeat("Your last tile fell to rival forces."));
}

TEST_F(SoloBattleSessionWorld, CapturingEveryRivalHomeBaseNamesTheTurns) {
  // The reason says "turns" for a count of 1 as well, and both counts are pinned here.
  for (const std::int64_t turns : {9, 1}) {
    auto s = start(D::standard);
    s.turnsPlayed = turns;
    takeHomeBases("solo-rival-solaris", solo_test::local);
    // One rival Home Base still stands, so the first capture decides nothing.
    EXPECT_EQ(s.evaluate(engine), std::nullopt);
    takeHomeBases("solo-rival-verdant", solo_test::local);
    std::string reason = "You captured every rival Home Base in ";
    reason.append(std::to_string(turns)).append(" turns.");
    EXPECT_EQ(s.evaluate(engine), SoloBattleOutcome::victory(reason));
  }
}

TEST_F(SoloBattleSessionWorld, RivalWithPlainTilesIsBeatenButStillActive) {
  auto s = start(D::casual);
  // The two plain tiles are given first, so that the rival still owns land after its base is
  // taken. Having any tile keeps a rival active, but only a Home Base keeps it unbeaten.
  giveWildTiles("solo-rival-solaris", 2);
  takeHomeBases("solo-rival-solaris");
  EXPECT_EQ(s.activeRivalCount(engine), 1);
  EXPECT_TRUE(s.evaluate(engine)->isVictory());
}

TEST_F(SoloBattleSessionWorld, StoredOutcomeIsReturnedWhateverTheWorld) {
  start(D::casual);
  auto s = SoloBattleSession::fromJson(Json::parse(R"({"difficulty":"casual","arenaRadius":4,"totalArenaTiles":61,
      "rivalIDs":["solo-rival-solaris"],"turnsPlayed":3,"outcome":{"defeat":{"reason":"Gone."}}})"));
  // This capture would win a battle that is still open. The decoded defeat is returned instead, so
  // a resumed game cannot change its result.
  takeHomeBases("solo-rival-solaris", solo_test::local);
  EXPECT_EQ(s.evaluate(engine), SoloBattleOutcome::defeat("Gone."));
}

}  // namespace
}  // namespace tilora
