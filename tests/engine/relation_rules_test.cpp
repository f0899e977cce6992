#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string local(GameWorldEngine::localPlayerID);

PlayerState player(const std::string& id) {
  return PlayerState({.id = id,
                      .displayName = "Name",
                      .factionColorHex = "#EC4899",
                      .avatarColorHex = std::string("#112233"),
                      .lrBalance = 5});
}

class RelationRulesTest : public ::testing::Test {
 protected:
  void subscribe(std::set<HexShardID> shards) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.subscribedShards = std::move(shards);
    engine.restore(snapshot);
  }

  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{42};
  GameWorldEngine engine{false, 2, clock};
  void SetUp() override { engine.setIDRandomSource(ids); }
};

TEST_F(RelationRulesTest, PairKeyIsOrderedWhicheverWayRound) {
  EXPECT_EQ(GameWorldEngine::relationPairKey("b", "a"), "a<>b");
  EXPECT_EQ(GameWorldEngine::relationPairKey("a", "b"), "a<>b");
  EXPECT_EQ(GameWorldEngine::relationPairKey(local, "zeta"), "player-local<>zeta");
  EXPECT_EQ(GameWorldEngine::relationPairKey("zeta", local), "player-local<>zeta");
  EXPECT_EQ(GameWorldEngine::relationPairKey("faction-x", local), "faction-x<>player-local");
  EXPECT_EQ(GameWorldEngine::relationPairKey("x", "x"), "x<>x");
}

TEST_F(RelationRulesTest, UnsetRelationsReadNeutralAndSelfIsAllied) {
  EXPECT_EQ(engine.diplomaticRelation("a", "b"), DiplomaticRelation::neutral);
  EXPECT_EQ(engine.diplomaticRelation("a", "a"), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(engine.diplomaticRelation("a"), DiplomaticRelation::neutral);
}

TEST_F(RelationRulesTest, LocalPairWritesOnlyTheFactionSide) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, "faction-f");
  EXPECT_EQ(engine.pairwiseDiplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"faction-f<>player-local", DiplomaticRelation::hostile}}));
  EXPECT_EQ(engine.diplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"faction-f", DiplomaticRelation::hostile}}));
  EXPECT_EQ(engine.diplomaticRelation("faction-f", local), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("faction-f"), DiplomaticRelation::hostile);
}

TEST_F(RelationRulesTest, PairOfRivalsWritesBothSidesAndTheFormsDiffer) {
  engine.setDiplomaticRelation(DiplomaticRelation::tradePartner, local, "f1");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "f1", "f2");
  EXPECT_EQ(engine.diplomaticRelations().at("f1"), DiplomaticRelation::pact);
  EXPECT_EQ(engine.diplomaticRelations().at("f2"), DiplomaticRelation::pact);
  // The one-id view reads the per-faction table first, the pair form the
  // pair table first.
  EXPECT_EQ(engine.diplomaticRelation("f1"), DiplomaticRelation::pact);
  EXPECT_EQ(engine.diplomaticRelation(local, "f1"), DiplomaticRelation::tradePartner);
  EXPECT_EQ(engine.diplomaticRelation("f2", "f1"), DiplomaticRelation::pact);
}

TEST_F(RelationRulesTest, FallsBackToTheLocalViewWithoutAPairEntry) {
  engine.diplomaticRelations()["f"] = DiplomaticRelation::hostile;
  EXPECT_EQ(engine.diplomaticRelation(local, "f"), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("f", local), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("g", "f"), DiplomaticRelation::neutral);
  engine.pairwiseDiplomaticRelations()["g<>player-local"] = DiplomaticRelation::pact;
  EXPECT_EQ(engine.diplomaticRelation("g"), DiplomaticRelation::pact);
}

TEST_F(RelationRulesTest, EqualIdsAreNeverWritten) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "a", "a");
  EXPECT_TRUE(engine.pairwiseDiplomaticRelations().empty());
  EXPECT_TRUE(engine.diplomaticRelations().empty());
}

TEST_F(RelationRulesTest, EventLogKeepsTheNewestFortyOfSubscribedShards) {
  const HexCoordinate at(1, 1);
  subscribe({at.shardID()});
  for (int i = 1; i <= 41; ++i) {
    clock.advance(1);
    engine.emitShardEvent(at.shardID(), at, "line " + std::to_string(i));
  }
  const auto& log = engine.shardEventLog();
  ASSERT_EQ(log.size(), 40u);
  EXPECT_EQ(log.front().message, "line 41");
  EXPECT_EQ(log.back().message, "line 2");
  EXPECT_EQ(log.front().timestamp, clock.now());
  EXPECT_EQ(log.front().affectedCoordinate, at);
  EXPECT_EQ(log.front().shardID, at.shardID());
  EXPECT_FALSE(log.front().eventType.has_value());
  EXPECT_FALSE(log.front().payload.has_value());
  EXPECT_NE(log.front().id, log[1].id);
  EXPECT_FALSE(log.front().id.isNil());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 0);
}

TEST_F(RelationRulesTest, EventOfAnotherShardIsOnlyCounted) {
  subscribe({HexShardID{0, 0}});
  engine.emitShardEvent(HexShardID{5, 5}, std::nullopt, "elsewhere", "kind", RegionShardEvent::Payload{{"a", "b"}});
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 1);
  engine.emitShardEvent(HexShardID{0, 0}, std::nullopt, "here", "kind", RegionShardEvent::Payload{{"a", "b"}});
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog()[0].eventType, "kind");
  EXPECT_EQ(engine.shardEventLog()[0].payload, (RegionShardEvent::Payload{{"a", "b"}}));
}

TEST_F(RelationRulesTest, RivalTurnsChangeNothingOnAnAuthoritativeClient) {
  engine.registerPlayer(player("ai"));
  engine.isAuthoritativeMultiplayerClient() = true;
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  engine.runAIRivalTurns({});
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(RelationRulesTest, FactionColoursAreNormalisedAndHostileRedIsRefused) {
  engine.registerPlayer(player("p"));
  struct Case {
    std::string given;
    std::string stored;
  };
  const Case cases[] = {
      {"a1b2c3", "#A1B2C3"}, {"#e63946", "#00E5FF"}, {"E63946", "#00E5FF"}, {"#FF0000", "#00E5FF"},
      {"#12", "#00E5FF"},
  };
  for (const Case& c : cases) {
    engine.setFactionCustomization("p", c.given);
    EXPECT_EQ(engine.players().at("p").factionColorHex, c.stored) << c.given;
  }
}

TEST_F(RelationRulesTest, AvatarColourIsKeptClearedOrReplaced) {
  engine.registerPlayer(player("p"));
  engine.setFactionCustomization("p", std::nullopt);
  EXPECT_EQ(engine.players().at("p").factionColorHex, "#EC4899");
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#112233");
  engine.setFactionCustomization("p", std::nullopt, std::optional<std::string>("ffd166"));
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#FFD166");
  engine.setFactionCustomization("p", std::nullopt, std::optional<std::string>("#E63946"));
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#00E5FF");
  const std::optional<std::optional<std::string>> clear(std::in_place, std::nullopt);
  engine.setFactionCustomization("p", std::nullopt, clear);
  EXPECT_FALSE(engine.players().at("p").avatarColorHex.has_value());
}

TEST_F(RelationRulesTest, CustomisingAnUnknownPlayerChangesNothing) {
  engine.setFactionCustomization("ghost", "#A1B2C3");
  EXPECT_TRUE(engine.players().empty());
}

}  // namespace
}  // namespace tilora
