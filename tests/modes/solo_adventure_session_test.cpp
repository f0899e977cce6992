/*
 * Checks a solo adventure session at three levels: its outcome value, its JSON form, and its
 * verdicts on a live world. The world tests build a chapter, restore its snapshot into the
 * fixture's engine and keep the returned session. They then change tile ownership directly and ask
 * the session to judge the result. Judging writes to the session, because a verdict once reached
 * is stored there and returned from then on, while the status line and progress fraction only
 * read. Where a test puts a win and a loss on the board together, it pins which one is found
 * first.
 */
#include "core/modes/solo_adventure_session.hpp"

#include <gtest/gtest.h>

#include "core/modes/solo_adventure_scenario_builder.hpp"
#include "tests/modes/solo_test_world.hpp"

namespace tilora {
namespace {

using C = SoloAdventureChapter;

// The JSON object has a single key that names the case, with the details nested below it. Two keys
// or none are refused with the same message. A victory also needs its turn count, so one carrying
// only a reason fails to decode.
TEST(SoloAdventureOutcomeTest, TitlesAndSingleKeyJson) {
  const auto won = SoloAdventureOutcome::victory("Completed Twin Crossings in 4 turns.", 4);
  EXPECT_TRUE(won.isVictory());
  EXPECT_EQ(won.title(), "Chapter Cleared!");
  EXPECT_EQ(won.toJson(), Json::parse(R"({"victory":{"reason":"Completed Twin Crossings in 4 turns.","turns":4}})"));
  const auto lost = SoloAdventureOutcome::defeat("Your Home Base was captured.");
  EXPECT_EQ(lost.title(), "Chapter Failed");
  EXPECT_EQ(lost.reason(), "Your Home Base was captured.");
  EXPECT_EQ(lost.toJson(), Json::parse(R"({"defeat":{"reason":"Your Home Base was captured."}})"));
  EXPECT_EQ(SoloAdventureOutcome::fromJson(won.toJson()), won);
  EXPECT_EQ(SoloAdventureOutcome::fromJson(lost.toJson()), lost);
  // Equality covers the turn count too: the same reason with 5 turns instead of 4 is a different
  // outcome.
  EXPECT_NE(won, SoloAdventureOutcome::victory("Completed Twin Crossings in 4 turns.", 5));

  for (const char* text : {R"({"victory":{"reason":"a","turns":1},"defeat":{"reason":"a"}})", "{}"}) {
    try {
      SoloAdventureOutcome::fromJson(Json::parse(text));
      ADD_FAILURE() << text;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid number of keys found, expected one.");
    }
  }
  EXPECT_THROW(SoloAdventureOutcome::fromJson(Json::parse(R"({"victory":{"reason":"a"}})")), JsonDecodingError);
}

// The constructor raises tile and turn counts to at least 1, so 0 tiles and -2 turns both become
// 1. Decoding keeps what was stored, even 0 or -4, so a session read from JSON writes back to an
// equal one.
TEST(SoloAdventureSessionTest, ConstructorClampsAndDecodingDoesNot) {
  const SoloAdventureSession s(C::twinCrossings, 0, {"e"}, {{0, 0}}, std::nullopt, std::nullopt, -2);
  EXPECT_EQ(s.totalArenaTiles, 1);
  EXPECT_EQ(s.turnsPlayed, 1);
  EXPECT_FALSE(s.isFinished());

  const Json written = s.toJson();
  // Unset optional values are left out of the JSON altogether, not written as null, and decoding
  // accepts their absence.
  EXPECT_EQ(written, Json::parse(R"({"chapter":2,"totalArenaTiles":1,"enemyFactionIDs":["e"],
                                    "requiredLandmarkCoords":[{"q":0,"r":0}],"turnsPlayed":1})"));
  EXPECT_EQ(SoloAdventureSession::fromJson(written), s);

  Json stored = written;
  stored["turnsPlayed"] = 0;
  stored["totalArenaTiles"] = -4;
  stored["requiredTileCount"] = 12;
  stored["dominationThreshold"] = 0.55;
  stored["outcome"] = Json::parse(R"({"defeat":{"reason":"x"}})");
  const auto read = SoloAdventureSession::fromJson(stored);
  EXPECT_EQ(read.turnsPlayed, 0);
  EXPECT_EQ(read.totalArenaTiles, -4);
  EXPECT_EQ(read.requiredTileCount, 12);
  EXPECT_EQ(read.dominationThreshold, 0.55);
  EXPECT_EQ(read.outcome, SoloAdventureOutcome::defeat("x"));
  EXPECT_EQ(SoloAdventureSession::fromJson(read.toJson()), read);

  // These five keys are required. The tile count, domination share and outcome are optional, which
  // the round trip of the shorter object above has already shown.
  for (const char* key : {"chapter", "totalArenaTiles", "enemyFactionIDs", "requiredLandmarkCoords", "turnsPlayed"}) {
    Json missing = written;
    missing.erase(key);
    EXPECT_THROW(SoloAdventureSession::fromJson(missing), JsonDecodingError) << key;
  }
  Json badChapter = written;
  badChapter["chapter"] = 6;
  EXPECT_THROW(SoloAdventureSession::fromJson(badChapter), JsonDecodingError);
}

TEST(SoloAdventureSessionTest, DominationTargetRoundsUpInDoubles) {
  const auto target = [](std::int64_t tiles, std::optional<double> share) {
    return SoloAdventureSession(C::crownOfTheIsles, tiles, {}, {}, std::nullopt, share, 1).dominationTargetTiles();
  };
  // 91 x 0.55 is 50.05, which rounds up to 51, and 61 x 0.6 is 36.6, which gives 37. A share of
  // zero still asks for one tile, and no share means no target at all.
  EXPECT_EQ(target(91, 0.55), 51);
  EXPECT_EQ(target(61, 0.6), 37);
  EXPECT_EQ(target(10, 0.0), 1);
  EXPECT_EQ(target(91, std::nullopt), std::nullopt);
}

class SoloAdventureSessionWorld : public solo_test::SoloWorld {
 protected:
  // Restoring replaces the engine's world, so a test may call this twice and judge a new session
  // against a new board. The session is returned by value and has no link to the engine, which is
  // passed in at each call.
  SoloAdventureSession start(C chapter) {
    auto built = SoloAdventureScenarioBuilder::buildChapterSnapshot(chapter, "Ada", "#EC4899", clock);
    engine.restore(built.snapshot);
    return built.session;
  }
};

TEST_F(SoloAdventureSessionWorld, LostHomeBaseIsTestedFirst) {
  auto s = start(C::crownOfTheIsles);
  // Sixty more tiles lift the player past the 51 needed for domination, so a win and a loss are
  // both on the board. The captured base has to decide.
  giveWildTiles(solo_test::local, 60);
  takeHomeBases(solo_test::local, s.enemyFactionIDs.front());
  ASSERT_GE(ownedCount(solo_test::local), 51);
  EXPECT_EQ(s.evaluate(engine), SoloAdventureOutcome::defeat("Your Home Base was captured."));

  auto t = start(C::sunlitOutskirts);
  // With no tile left the base is gone as well, yet the reason speaks of the last tile. That case
  // therefore has to be tested ahead of the captured base.
  wipeOut(solo_test::local);
  EXPECT_EQ(t.evaluate(engine), SoloAdventureOutcome::defeat("Your last tile fell to Raider forces."));
}

TEST_F(SoloAdventureSessionWorld, OutcomeIsFrozenOnceReached) {
  auto s = start(C::sunlitOutskirts);
  takeHomeBases(solo_test::local, s.enemyFactionIDs.front());
  const auto lost = s.evaluate(engine);
  ASSERT_TRUE(lost && !lost->isVictory());
  // The camp falls and the base comes back: the record stays lost.
  engine.withMutableTile(SoloAdventureScenarioBuilder::playerStartCoordinate(C::sunlitOutskirts),
                         [](HexTile& t) { t.ownership = TileOwnership::owned(solo_test::local); });
  takeHomeBases(s.enemyFactionIDs.front());
  // No camp remains and the player holds the base again, so a session without a stored outcome
  // would win here. Only the record made by the first call keeps the defeat.
  EXPECT_EQ(s.remainingEnemyCount(engine), 0);
  EXPECT_EQ(s.evaluate(engine), lost);
  EXPECT_EQ(s.outcome, lost);
}

TEST_F(SoloAdventureSessionWorld, DominationWinsBeforeTheFullObjective) {
  auto s = start(C::crownOfTheIsles);
  s.turnsPlayed = 20;
  ASSERT_EQ(ownedCount(solo_test::local), 2);
  // 2 + 48 = 50 tiles, one short of the target of 51. Of 91 tiles that is 54.9%, shown as 55%. The
  // goal reads 56% because the line shows the share of the rounded-up target, 51 of 91, and not
  // the 55% threshold itself.
  giveWildTiles(solo_test::local, 48);
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  EXPECT_EQ(s.objectiveStatusLine(engine), "Camps 0/3 \u00B7 55% / 56%");
  giveWildTiles(solo_test::local, 1);
  EXPECT_EQ(s.objectiveStatusLine(engine), "Camps 0/3 \u00B7 56% / 56%");
  // Progress is full with no camp cleared: reaching the domination target is enough by itself.
  EXPECT_DOUBLE_EQ(s.objectiveProgressFraction(engine), 1.0);
  EXPECT_EQ(s.evaluate(engine), SoloAdventureOutcome::victory("Controlled 56% of the isles in 20 turns.", 20));
}

// The status is read by the game screen on every change: a landmark hex the
// engine never stored counts as not captured, and looking stores nothing.
TEST_F(SoloAdventureSessionWorld, ReadingTheStatusOfAnUnstoredLandmarkStoresNoTile) {
  auto s = start(C::twinCrossings);
  const HexCoordinate far(90, -45);
  ASSERT_EQ(engine.tiles().find(far), nullptr);
  s.requiredLandmarkCoords = {far};
  // Reading through a const reference proves that the status needs no write access to the engine.
  const GameWorldEngine& reader = engine;
  EXPECT_EQ(s.objectiveStatusLine(reader), "Camps 0/2 \u00B7 Landmark 0/1");
  EXPECT_LT(s.objectiveProgressFraction(reader), 1.0);
  EXPECT_EQ(engine.tiles().find(far), nullptr);
}

TEST_F(SoloAdventureSessionWorld, LandmarkMustBeHeldToo) {
  auto s = start(C::twinCrossings);
  for (const auto& enemy : s.enemyFactionIDs) takeHomeBases(enemy);
  // Both camps are cleared at this point, so the landmark at the origin is the one thing still
  // open. Ownership by another faction does not count as captured.
  engine.withMutableTile({0, 0}, [](HexTile& t) { t.ownership = TileOwnership::owned("someone-else"); });
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  EXPECT_EQ(s.objectiveStatusLine(engine), "Camps 2/2 \u00B7 Landmark 0/1");
  engine.withMutableTile({0, 0}, [](HexTile& t) { t.ownership = TileOwnership::owned(solo_test::local); });
  // The reason uses the singular for one turn.
  EXPECT_EQ(s.evaluate(engine), SoloAdventureOutcome::victory("Completed Twin Crossings in 1 turn.", 1));
}

TEST_F(SoloAdventureSessionWorld, TileGoalCountsAndProgress) {
  auto s = start(C::timberRidge);
  s.turnsPlayed = 7;
  takeHomeBases(s.enemyFactionIDs.front());
  giveWildTiles(solo_test::local, 5);
  // The starting tile plus 5 makes 6 of 12 hexes, and one of two camps is cleared. Both parts
  // stand at half, so the fraction is 0.5.
  EXPECT_EQ(s.objectiveStatusLine(engine), "Camps 1/2 \u00B7 Hexes 6/12");
  EXPECT_DOUBLE_EQ(s.objectiveProgressFraction(engine), 0.5);

  takeHomeBases(s.enemyFactionIDs.back());
  // 1 + 5 + 5 = 11 hexes with both camps cleared: one hex short still gives no verdict.
  giveWildTiles(solo_test::local, 5);
  EXPECT_EQ(ownedCount(solo_test::local), 11);
  EXPECT_EQ(s.evaluate(engine), std::nullopt);
  giveWildTiles(solo_test::local, 1);
  EXPECT_EQ(s.evaluate(engine), SoloAdventureOutcome::victory("Completed Timber & Ore Ridge in 7 turns.", 7));
}

TEST_F(SoloAdventureSessionWorld, EnemyWithPlainTilesButNoHomeBaseCountsAsCleared) {
  auto s = start(C::timberRidge);
  const std::string emberfang = s.enemyFactionIDs.front();
  takeHomeBases(emberfang);
  ASSERT_EQ(ownedCount(emberfang), 1);  // its outpost
  // Remaining enemies are counted by Home Base, not by tiles, so the outpost does not keep this
  // camp in play.
  EXPECT_EQ(s.remainingEnemyCount(engine), 1);
  EXPECT_EQ(s.clearedEnemyCount(engine), 1);
}

TEST_F(SoloAdventureSessionWorld, PercentagesRoundHalvesAwayFromZero) {
  start(C::sunlitOutskirts);
  ASSERT_EQ(ownedCount(solo_test::local), 1);
  // 1 of 8 is 12.5%, 4 of 8 is 50%.
  const SoloAdventureSession s(C::sunlitOutskirts, 8, {}, {}, std::nullopt, 0.5, 1);
  // 12.5% has to show as 13%; rounding halves to the nearest even number would give 12%.
  EXPECT_EQ(s.objectiveStatusLine(engine), "Camps 0/0 \u00B7 13% / 50%");
}

TEST_F(SoloAdventureSessionWorld, EmptyObjectiveWinsAtOnceAndTheVerdictsLandmarkLookupStoresTile) {
  start(C::sunlitOutskirts);
  // With no camps, landmarks, tile goal or share there is nothing left to meet, so the verdict is
  // an immediate win. The progress fraction nevertheless reads 0.
  SoloAdventureSession bare(C::sunlitOutskirts, 37, {}, {}, std::nullopt, std::nullopt, 1);
  EXPECT_EQ(bare.objectiveStatusLine(engine), "Camps 0/0");
  EXPECT_DOUBLE_EQ(bare.objectiveProgressFraction(engine), 0.0);
  EXPECT_EQ(bare.evaluate(engine), SoloAdventureOutcome::victory("Completed Sunlit Outskirts in 1 turn.", 1));

  SoloAdventureSession far(C::sunlitOutskirts, 37, {}, {{40, 40}}, std::nullopt, std::nullopt, 1);
  ASSERT_EQ(engine.tiles().find({40, 40}), nullptr);
  EXPECT_EQ(far.capturedRequiredLandmarkCount(engine), 0);
  EXPECT_EQ(engine.tiles().find({40, 40}), nullptr);
  // The order of these checks matters. Counting landmarks leaves the unknown hex unstored, whereas
  // evaluating looks it up in a way that adds a tile to the engine, so the count has to be tested
  // first.
  EXPECT_EQ(far.evaluate(engine), std::nullopt);
  EXPECT_NE(engine.tiles().find({40, 40}), nullptr);
}

}  // namespace
}  // namespace tilora
