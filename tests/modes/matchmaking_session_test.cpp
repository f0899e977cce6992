/*
 * Checks how a match session keeps score and reaches a verdict. In the world tests, start builds a
 * match and restores it into the engine; the test then changes tiles, reserves or the turn count,
 * and evaluate reads the engine, refreshes the seats and returns a verdict or nothing. A match can
 * end by territory, by captured Home Bases or by score at the turn limit. Once reached, a verdict
 * is kept and later calls return it unchanged.
 */
#include "core/modes/matchmaking_session.hpp"

#include <gtest/gtest.h>

#include "tests/modes/matchmaking_test_world.hpp"

namespace tilora {
namespace {

using matchmaking_test::MatchWorld;

const std::string matchmakingSessionLocal(GameWorldEngine::localPlayerID);

// The tile total is passed apart from the radius, which stays 4, so targets can be checked for any
// arena size without building a world.
OnlineMatchmakingSession sessionWithArena(std::int64_t totalTiles) {
  return OnlineMatchmakingSession("m", MatchmakingFormat::duel1v1, MatchmakingRegionPreference::automatic, "me", 0, 4,
                                  totalTiles, 25, 1, {}, std::nullopt, false);
}

TEST(OnlineMatchmakingSessionTest, ConstructorClampsAndDominationTarget) {
  // The target is 60% of the tiles taken to a whole number: 36.6 becomes 37, 54.6 becomes 55, and
  // 0.6 becomes 1, so even a one-tile arena needs a tile.
  EXPECT_EQ(sessionWithArena(61).dominationTargetTiles(), 37);
  EXPECT_EQ(sessionWithArena(91).dominationTargetTiles(), 55);
  EXPECT_EQ(sessionWithArena(1).dominationTargetTiles(), 1);
  // Radius 0, total 0, turn limit 3 and turn 0 are all too low and are raised to 1, 1, 5 and 1.
  const OnlineMatchmakingSession s("m", MatchmakingFormat::duel1v1, MatchmakingRegionPreference::automatic, "me", 0,
                                   0, 0, 3, 0, {}, std::nullopt, false);
  EXPECT_EQ(s.turnLimit, 5);
  EXPECT_EQ(s.turnsPlayed, 1);
  EXPECT_EQ(s.arenaRadius, 1);
  EXPECT_EQ(s.totalArenaTiles, 1);
}

TEST(MatchmakingOutcomeTest, TitlesAndSingleKeyJson) {
  const auto won = MatchmakingOutcome::victory("Controlled 61% of the arena.", 4, 900);
  EXPECT_TRUE(won.isVictory());
  EXPECT_EQ(won.title(), "Match Victory!");
  EXPECT_EQ(MatchmakingOutcome::defeat("x", 1, 2).title(), "Match Defeat");
  const Json written = won.toJson();
  EXPECT_EQ(written, Json::parse(R"({"victory":{"reason":"Controlled 61% of the arena.","turns":4,"finalScore":900}})"));
  EXPECT_EQ(MatchmakingOutcome::fromJson(written), won);
  // Two known keys, an unknown key and an empty object all give the same message, so "draw" does
  // not count as a key.
  for (const char* text : {R"({"victory":{"reason":"a","turns":1,"finalScore":2},
                              "defeat":{"reason":"a","turns":1,"finalScore":2}})",
                           R"({"draw":{"reason":"a","turns":1,"finalScore":2}})", "{}"}) {
    try {
      MatchmakingOutcome::fromJson(Json::parse(text));
      // Reached only when nothing was thrown. The try block is there because the message is
      // checked as well as the exception type.
      ADD_FAILURE() << text;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid number of keys found, expected one.");
    }
  }
  EXPECT_THROW(MatchmakingOutcome::fromJson(Json::parse(R"({"defeat":{"reason":"a","turns":1}})")),
               JsonDecodingError);
}

TEST(OnlineMatchmakingSessionTest, JsonLeavesOutAbsentOutcomeAndKeepsStoredNumbers) {
  auto s = sessionWithArena(61);
  Json written = s.toJson();
  EXPECT_FALSE(written.contains("outcome"));
  EXPECT_EQ(OnlineMatchmakingSession::fromJson(written), s);
  // Both numbers lie below the constructor's minimums of 5 and 1, yet reading keeps them, so a
  // stored session comes back as it was written.
  written["turnLimit"] = 2;
  written["turnsPlayed"] = 0;
  const auto read = OnlineMatchmakingSession::fromJson(written);
  EXPECT_EQ(read.turnLimit, 2);
  EXPECT_EQ(read.turnsPlayed, 0);
  s.outcome = MatchmakingOutcome::defeat("Your Home Base was captured.", 3, 10);
  EXPECT_EQ(OnlineMatchmakingSession::fromJson(s.toJson()), s);
}

// GoogleTest creates a new fixture object for each test, so engine, clock and id source start over
// every time.
class MatchSessionTest : public MatchWorld {};

TEST_F(MatchSessionTest, ScoreCountsTilesPowerReserveAndLandmarks) {
  auto s = start(MatchmakingFormat::duel1v1);
  const std::string p = "scorer";
  engine.registerPlayer(PlayerState({.id = p, .displayName = "S", .factionColorHex = "#FFFFFF", .lrBalance = 4}));
  // (0, 0) carries the arena's landmark.
  const HexCoordinate cells[] = {{0, 0}, {1, 0}, {0, 1}};
  const std::int64_t power[] = {0, 2, 5};
  for (int i = 0; i < 3; ++i) {
    engine.withMutableTile(cells[i], [&](HexTile& t) {
      t.ownership = TileOwnership::owned(p);
      t.lr = power[i];
    });
  }
  // 20 per tile, 2 per point of power and reserve, 50 per landmark. The tile with power 0 counts
  // as 1, which gives 60 + 24 + 50 = 134.
  EXPECT_EQ(s.score(p, engine), 20 * 3 + 2 * (1 + 2 + 5 + 4) + 50);
  EXPECT_EQ(s.score("nobody", engine), 0);
}

TEST_F(MatchSessionTest, FreshDuelGoesOnAndRefreshesTheSeats) {
  auto s = start(MatchmakingFormat::duel1v1);
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  EXPECT_FALSE(s.isFinished());
  for (const auto& seat : s.participants) {
    EXPECT_EQ(seat.tilesControlled, 1);
    // One tile with power 4 and a reserve of 10 scores 48. The builder had put 14 and 28 in these
    // seats, so evaluate must have replaced them.
    EXPECT_EQ(seat.lrScore, 20 + 2 * (4 + 10));
    EXPECT_FALSE(seat.eliminated);
  }
  EXPECT_EQ(s.activeEnemyTeamCount(engine), 1);
}

TEST_F(MatchSessionTest, DominationWinsWithTheRoundedShare) {
  auto s = start(MatchmakingFormat::duel1v1);
  // With the Home Base this makes 36 tiles, one short of the target of 37.
  giveWildTiles(matchmakingSessionLocal, 35);
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  giveWildTiles(matchmakingSessionLocal, 1);  // 37 of 61
  const auto verdict = s.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_TRUE(verdict->isVictory());
  // 37 / 61 is 60.66%, shown rounded.
  EXPECT_EQ(verdict->reason(), "Controlled 61% of the arena.");
  EXPECT_EQ(verdict->finalScore(), s.teamScore(0, engine));
  EXPECT_NEAR(s.friendlyControlFraction(engine), 37.0 / 61.0, 1e-12);
}

TEST_F(MatchSessionTest, CapturingEveryHomeBaseWinsEvenIfEnemiesKeepTiles) {
  auto s = start(MatchmakingFormat::freeForAll);
  s.turnsPlayed = 7;
  for (const auto& seat : s.participants) {
    if (!seat.isAI) continue;
    // The bots keep these tiles, so the win rests on Home Bases alone. The local side holds just 4
    // of 91 tiles, far from domination.
    giveWildTiles(seat.playerID, 2);
    takeHomeBase(seat.playerID, matchmakingSessionLocal);
  }
  const auto verdict = s.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->reason(), "Captured every opposing Home Base in 7 turns.");
  EXPECT_EQ(verdict->turns(), 7);
  EXPECT_TRUE(s.participants.back().eliminated);
  EXPECT_EQ(s.participants.back().tilesControlled, 2);
}

TEST_F(MatchSessionTest, LosingHomeBases) {
  auto duel = start(MatchmakingFormat::duel1v1);
  takeHomeBase(matchmakingSessionLocal, duel.participants[1].playerID);
  auto verdict = duel.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_FALSE(verdict->isVictory());
  EXPECT_EQ(verdict->reason(), "Your Home Base was captured.");

  // This restores a new match into the same engine, so the duel session no longer has its world to
  // judge.
  auto teams = start(MatchmakingFormat::team2v2);
  // No new owner is named, so the base turns wild. A base need not fall to a rival to count as
  // lost.
  takeHomeBase(matchmakingSessionLocal);
  EXPECT_EQ(teams.evaluate(engine), std::nullopt) << "the ally still holds a Home Base";
  takeHomeBase(teams.participants[1].playerID);
  verdict = teams.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->reason(), "All allied Home Bases fell to rival forces.");
}

TEST_F(MatchSessionTest, AnOpposingSideReachingTheTargetDefeats) {
  auto s = start(MatchmakingFormat::team2v2);
  // The seat alone stays one tile short, so the defeat depends on adding up the tiles of the whole
  // side.
  giveWildTiles(s.participants[2].playerID, 53);  // 54 + the partner's base = 55 of 91
  const auto verdict = s.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->reason(), "Opposing side reached 60% territory control.");
}

TEST_F(MatchSessionTest, TheTurnLimitDecidesOnScore) {
  auto duel = start(MatchmakingFormat::duel1v1);
  setReserve(matchmakingSessionLocal, 106);
  setReserve(duel.participants[1].playerID, 106);  // both 240
  // Turn 24 is one before the limit, and no verdict may be stored yet. At turn 25 the scores
  // decide, and the 240 to 240 tie goes to the local side.
  duel.turnsPlayed = 24;
  EXPECT_EQ(duel.evaluate(engine), std::nullopt);
  EXPECT_FALSE(duel.outcome);
  duel.turnsPlayed = 25;
  auto verdict = duel.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->reason(), "Won on score tiebreaker at Turn 25 (240 pts).");

  auto ffa = start(MatchmakingFormat::freeForAll);
  setReserve(matchmakingSessionLocal, 86);                          // 200
  // The local score is compared with the best rival, not with the rivals' sum, which would be 310
  // + 48 + 48 = 406.
  setReserve(ffa.participants[2].playerID, 141);  // 310; the others hold 48
  ffa.turnsPlayed = 31;
  verdict = ffa.evaluate(engine);
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->reason(), "Outscored at the Turn 30 limit (200 vs 310 pts).");
  // The message names the limit, 30, while the verdict records the turn actually reached.
  EXPECT_EQ(verdict->turns(), 31);
  EXPECT_EQ(verdict->finalScore(), 200);
}

TEST_F(MatchSessionTest, AVerdictIsFrozen) {
  auto s = start(MatchmakingFormat::duel1v1);
  takeHomeBase(matchmakingSessionLocal);
  const auto first = s.evaluate(engine);
  ASSERT_TRUE(first);
  const auto seats = s.participants;
  // At least 40 tiles would pass the domination target of 37, but the defeat stands and the seats
  // are not refreshed either.
  giveWildTiles(matchmakingSessionLocal, 40);
  EXPECT_EQ(s.evaluate(engine), first);
  EXPECT_EQ(s.participants, seats);
}

TEST_F(MatchSessionTest, PlayedTurnsReachAVerdictByTheLimit) {
  auto s = start(MatchmakingFormat::duel1v1);
  // Keeps random raider spawns out of the run; the accessor's result can be assigned to, which
  // sets the flag.
  engine.suppressRandomRaiderSpawns() = true;
  std::optional<MatchmakingOutcome> verdict;
  while (!verdict && s.turnsPlayed < s.turnLimit) {
    engine.processTurn();
    // The count goes up before evaluate, so the last possible pass judges turn 25. Evaluating
    // first would end the loop with turn 24 judged and perhaps no verdict.
    s.turnsPlayed += 1;
    verdict = s.evaluate(engine);
  }
  ASSERT_TRUE(verdict) << "the turn limit decides at the latest";
  EXPECT_LE(verdict->turns(), 25);
  EXPECT_EQ(s.evaluate(engine), verdict);
}

}  // namespace
}  // namespace tilora
