/*
 * Checks the builder that turns a match id, a format and a list of seats into a playable match.
 * Empty seats are filled with bots, seats are put in order and given teams and spawns, and the
 * result holds a world snapshot, the AI factions and a session. The session knows the local player
 * by remote id, while the snapshot uses the engine's local id; enginePlayerID converts between
 * them. Clock and id source are passed in, which makes results repeatable. The last test restores
 * a snapshot into an engine and lets the session judge it.
 */
#include "core/modes/matchmaking_scenario_builder.hpp"

#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

namespace MatchmakingScenarioBuilderBuilder = MatchmakingScenarioBuilder;
const std::string matchmakingScenarioBuilderLocal(GameWorldEngine::localPlayerID);

// Team 9 and spawn (0, 0) fit none of the seats tested here, so they show whether reseating
// overwrites them. The score of 99 is a field that reseating has to leave alone.
MatchmakingParticipant human(std::string playerID, std::string name, std::int64_t seatIndex) {
  return MatchmakingParticipant(std::nullopt, "match-abcdef123", std::move(playerID), std::move(name), "#EC4899", 9,
                                seatIndex, 0, 0, false, true, 3, 99, false);
}

// Clock and id source are created anew on each call, so equal arguments give equal ids, and one
// build cannot shift the ids of the next.
MatchmakingScenario build(MatchmakingFormat format, std::vector<MatchmakingParticipant> seats = {},
                          double time = 700'000'000, std::uint64_t seed = 1) {
  ManualClock clock{Date(time)};
  SeededRandomSource ids{seed};
  return MatchmakingScenarioBuilderBuilder::buildMatchSnapshot("match-abcdef123", format, MatchmakingRegionPreference::europe, "remote-me", "Me",
                                     "#EC4899", seats, true, clock, ids);
}

TEST(MatchmakingScenarioBuilderTest, AnEmptyDuelGetsTheLocalSeatAndOneBot) {
  const auto built = build(MatchmakingFormat::duel1v1);
  const auto& seats = built.session.participants;
  ASSERT_EQ(seats.size(), 2u);
  EXPECT_EQ(seats[0], MatchmakingParticipant("match-abcdef123:remote-me", "match-abcdef123", "remote-me", "Me",
                                             "#EC4899", 0, 0, -3, 1, false, true, 1, 14, false));
  // A bot's id is built from the first eight characters of the match id, its seat index and its
  // preset: "match-abcdef123" is cut to "match-ab", followed by 1 and solaris.
  EXPECT_EQ(seats[1], MatchmakingParticipant("match-abcdef123:bot-match-ab-1-solaris", "match-abcdef123",
                                             "bot-match-ab-1-solaris", "Solaris Bot", "#F59E0B", 1, 1, 3, -1, true,
                                             true, 1, 28, false));
  // The faction's temperament follows the seat's position, not its preset.
  ASSERT_EQ(built.aiFactions.size(), 1u);
  EXPECT_EQ(built.aiFactions.at("bot-match-ab-1-solaris").archetype, AIArchetype::defensiveHermit);
  EXPECT_EQ(built.aiFactions, built.snapshot.aiFactions);
}

TEST(MatchmakingScenarioBuilderTest, FillsAFreeForAllAndAvoidsTakenNames) {
  const auto seats =
      MatchmakingScenarioBuilderBuilder::filledParticipantsWithAI("m1", MatchmakingFormat::freeForAll, {human("h", "SOLARIS bot", 0)});
  ASSERT_EQ(seats.size(), 4u);
  // Names are compared without regard to case, so "SOLARIS bot" blocks "Solaris Bot" and that bot
  // gets the suffix 2. The later presets have no clash and keep their names.
  const std::vector<std::string> names = {"SOLARIS bot", "Solaris Bot 2", "Verdant Bot", "Crimson Bot"};
  const std::vector<HexCoordinate> spawns = {{-3, 2}, {3, -2}, {2, 2}, {-2, -2}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(seats[i].displayName, names[i]);
    EXPECT_EQ(seats[i].seatIndex, static_cast<std::int64_t>(i));
    EXPECT_EQ(seats[i].teamIndex, static_cast<std::int64_t>(i));
    EXPECT_EQ(seats[i].spawnCoordinate(), spawns[i]);
  }
  // The match id is shorter than eight characters here.
  EXPECT_EQ(seats[3].playerID, "bot-m1-3-crimson");
  EXPECT_EQ(seats[3].id, "m1:bot-m1-3-crimson");
  EXPECT_EQ(seats[3].colorHex, "#EF4444");
}

TEST(MatchmakingScenarioBuilderTest, ReseatsGivenSeatsInSeatOrder) {
  // Seats are sorted by index and then renumbered from 0, which closes gaps: 5, 2, 2 becomes 0, 1,
  // 2. The two seats with index 2 keep their input order, so the sort has to be stable. "Five"
  // moves from seat 5 to seat 2 and takes that seat's team and spawn.
  const auto seats = MatchmakingScenarioBuilderBuilder::filledParticipantsWithAI(
      "match-abcdef123", MatchmakingFormat::team2v2,
      {human("five", "Five", 5), human("two", "Two", 2), human("other-two", "Two too", 2)});
  ASSERT_EQ(seats.size(), 4u);
  EXPECT_EQ(seats[0].playerID, "two");
  EXPECT_EQ(seats[1].playerID, "other-two");
  EXPECT_EQ(seats[2].playerID, "five");
  EXPECT_EQ(seats[2].seatIndex, 2);
  EXPECT_EQ(seats[2].teamIndex, 1);
  EXPECT_EQ(seats[2].spawnCoordinate(), HexCoordinate(3, -2));
  EXPECT_EQ(seats[2].lrScore, 99) << "other fields are kept";
  // The first bot gets the solaris preset even at seat 3: presets are counted over the bots, while
  // the number in the id is the seat.
  EXPECT_EQ(seats[3].playerID, "bot-match-ab-3-solaris");
  // More seats than the format holds are cut to its seat count.
  EXPECT_EQ(MatchmakingScenarioBuilderBuilder::filledParticipantsWithAI("m", MatchmakingFormat::duel1v1,
                                              {human("a", "A", 0), human("b", "B", 1), human("c", "C", 2)})
                .size(),
            2u);
}

TEST(MatchmakingScenarioBuilderTest, LaysOutTheArena) {
  const auto duel = build(MatchmakingFormat::duel1v1);
  EXPECT_EQ(duel.snapshot.tiles.size(), 61u);
  int landmarks = 0;
  for (const HexTile& t : duel.snapshot.tiles) {
    const auto c = t.coordinate();
    // Distance 4 is the outermost ring of the duel arena, which has to be beach apart from any
    // Home Base on it.
    if (c.distance({0, 0}) == 4 && !t.isHomeBase) {
      EXPECT_EQ(t.biome, TerrainBiome::beach) << c.description();
    }
    if (t.landmark) ++landmarks;
    // The whole arena starts discovered, and the set holds the local id alone, with no entries for
    // bots.
    EXPECT_EQ(t.discoveredByPlayerIDs, std::set<std::string>{matchmakingScenarioBuilderLocal});
    EXPECT_EQ(t.resourceNode, RegionalResourcePlacement::resourceNode(c));
  }
  EXPECT_EQ(landmarks, 1);
  EXPECT_EQ(duel.snapshot.tiles.at({0, 0}).landmark->name, "Historic Plaza");
  EXPECT_EQ(duel.snapshot.tiles.at({0, 0}).biome, TerrainBiome::grassland);
  // (1, 1): k = 3; (1, 0): k = 1.
  EXPECT_EQ(duel.snapshot.tiles.at({1, 1}).biome, TerrainBiome::cobblestone);
  EXPECT_EQ(duel.snapshot.tiles.at({1, 0}).biome, TerrainBiome::grassland);

  const HexTile& home = duel.snapshot.tiles.at({-3, 1});
  // The owner is the engine's local id and not "remote-me"; the engine would not recognise the
  // tile as the local player's under the remote id.
  EXPECT_EQ(home.ownership, TileOwnership::owned(matchmakingScenarioBuilderLocal));
  EXPECT_EQ(home.lr, 4);
  EXPECT_TRUE(home.isHomeBase);
  EXPECT_EQ(home.starterShieldTurns, 2);
  EXPECT_EQ(home.biome, TerrainBiome::grassland);
  const PlayerState& me = duel.snapshot.players.at(matchmakingScenarioBuilderLocal);
  EXPECT_EQ(me.lrBalance, 10);
  EXPECT_EQ(me.homeBaseCoordinate, HexCoordinate(-3, 1));
  EXPECT_FALSE(me.isAI);

  const auto teams = build(MatchmakingFormat::team2v2);
  EXPECT_EQ(teams.snapshot.tiles.size(), 91u);
  for (const HexCoordinate c : {HexCoordinate(0, -2), HexCoordinate(0, 2)}) {
    // An assertion that stops the test, because the next line dereferences the optional landmark.
    ASSERT_TRUE(teams.snapshot.tiles.at(c).landmark) << c.description();
    EXPECT_EQ(teams.snapshot.tiles.at(c).landmark->name, "Central Pavilion");
    EXPECT_EQ(teams.snapshot.tiles.at(c).biome, TerrainBiome::grassland);
  }
  ASSERT_EQ(teams.snapshot.shardEventLog.size(), 1u);
  EXPECT_EQ(teams.snapshot.shardEventLog[0].message,
            "2v2 Teams started! Capture enemy Home Bases or control 60% of the arena.");
  EXPECT_EQ(teams.snapshot.shardEventLog[0].affectedCoordinate, HexCoordinate(-3, 2));
  EXPECT_EQ(teams.snapshot.subscribedShards, std::set<HexShardID>{HexCoordinate(0, 0).shardID()});
}

TEST(MatchmakingScenarioBuilderTest, TeamsAreAlliedAndHostileToTheOthers) {
  const auto built = build(MatchmakingFormat::team2v2);
  const auto& seats = built.session.participants;
  const auto key = [&](std::size_t i, std::size_t j) {
    // Pair keys are made from engine ids, so seat 0 must go in as the local id. With its remote id
    // the lookup would miss and at() would throw.
    return GameWorldEngine::relationPairKey(seats[i].enginePlayerID("remote-me"), seats[j].enginePlayerID("remote-me"));
  };
  const auto& pairs = built.snapshot.pairwiseDiplomaticRelations;
  // Four seats make 4 × 3 / 2 = 6 pairs, each stored once. Seats 0 and 1 form one team, seats 2
  // and 3 the other.
  EXPECT_EQ(pairs.size(), 6u);
  EXPECT_EQ(pairs.at(key(0, 1)), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(pairs.at(key(2, 3)), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(pairs.at(key(0, 2)), DiplomaticRelation::hostile);
  EXPECT_EQ(pairs.at(key(1, 3)), DiplomaticRelation::hostile);
  // This map is the local player's own view, keyed by the other player's id, with no entry for the
  // local player.
  const std::map<std::string, DiplomaticRelation> mine = {{seats[1].playerID, DiplomaticRelation::coalitionAlly},
                                                          {seats[2].playerID, DiplomaticRelation::hostile},
                                                          {seats[3].playerID, DiplomaticRelation::hostile}};
  EXPECT_EQ(built.snapshot.diplomaticRelations, mine);
}

TEST(MatchmakingScenarioBuilderTest, TheSessionStartsFresh) {
  for (const auto& [format, tiles, target, limit] :
       {std::tuple{MatchmakingFormat::duel1v1, 61, 37, 25}, std::tuple{MatchmakingFormat::freeForAll, 91, 55, 30}}) {
    const auto built = build(format);
    // The count includes the turn about to be played, so a new session stands at 1 and not 0.
    EXPECT_EQ(built.session.turnsPlayed, 1);
    EXPECT_FALSE(built.session.outcome);
    EXPECT_EQ(built.session.totalArenaTiles, tiles);
    EXPECT_EQ(built.session.dominationTargetTiles(), target);
    EXPECT_EQ(built.session.turnLimit, limit);
    EXPECT_EQ(built.session.localTeamIndex, 0);
    EXPECT_TRUE(built.session.isSyncedToServer);
  }
}

TEST(MatchmakingScenarioBuilderTest, IsDeterministicButForTheEventIdAndTime) {
  const auto a = build(MatchmakingFormat::freeForAll, {human("remote-me", "Me", 3)});
  EXPECT_EQ(build(MatchmakingFormat::freeForAll, {human("remote-me", "Me", 3)}).snapshot, a.snapshot);
  auto b = build(MatchmakingFormat::freeForAll, {human("remote-me", "Me", 3)}, 800'000'000, 99);
  EXPECT_NE(b.snapshot.shardEventLog[0].id, a.snapshot.shardEventLog[0].id);
  // The event log and the turn timestamp are levelled out before comparing. Anything else in the
  // snapshot that came to depend on the clock or the seed would make the next check fail.
  b.snapshot.shardEventLog = a.snapshot.shardEventLog;
  b.snapshot.lastTurnTimestamp = a.snapshot.lastTurnTimestamp;
  EXPECT_EQ(b.snapshot, a.snapshot);
  EXPECT_EQ(b.session, a.session);
}

TEST(MatchmakingScenarioBuilderTest, RestoresIntoAnEngineAndEvaluates) {
  // Not const, because evaluate writes fresh tile counts and scores into the session's seats.
  auto built = build(MatchmakingFormat::team2v2);
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine(false, 2, clock);
  engine.restore(built.snapshot);
  EXPECT_EQ(built.session.evaluate(engine), std::nullopt);
  // One Home Base of the local player plus one of the ally: friendly tiles are counted for the
  // whole team.
  EXPECT_EQ(built.session.friendlyTileCount(engine), 2);
  EXPECT_EQ(engine.players().size(), 4u);
  EXPECT_TRUE(engine.isAllied(matchmakingScenarioBuilderLocal, built.session.participants[1].playerID));
}

}  // namespace
}  // namespace tilora
