/*
 * Checks how the engine stores and reads diplomatic relations, along with shard event logging,
 * rival turns on an authoritative client and faction colours. Relations live in a table keyed by
 * an ordered pair of ids, and the local player's view is a second table keyed by the other faction
 * alone, whose values must follow the pairs. The early tests fix single rules by example; the last
 * one drives hundreds of random changes and compares each look-up with a plain reading of the pair
 * table.
 */
#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora {
namespace {

const std::string relationLocal(GameWorldEngine::localPlayerID);

// The two colours are starting values that later tests rely on to tell a kept colour from a
// replaced one.
PlayerState relationPlayer(const std::string& id) {
  return PlayerState({.id = id,
                      .displayName = "Name",
                      .factionColorHex = "#EC4899",
                      .avatarColorHex = std::string("#112233"),
                      .lrBalance = 5});
}

class RelationRulesTest : public ::testing::Test {
 protected:
  // Goes through a snapshot: the world is exported, its set of followed shards replaced, and the
  // result restored. Call it before emitting events, since they are filtered by the set in force
  // at that moment.
  void subscribe(std::set<HexShardID> shards) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.subscribedShards = std::move(shards);
    engine.restore(snapshot);
  }

  // The clock and the id source are declared before the engine that uses them. Members are built
  // in this order and destroyed in reverse, so both outlive the engine.
  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{42};
  GameWorldEngine engine{false, 2, clock};
  void SetUp() override { engine.setIDRandomSource(ids); }
};

// The smaller id in string order comes first, so both ways of naming a pair reach one entry. The
// local player gets no special place: it follows "faction-x" but precedes "zeta".
TEST_F(RelationRulesTest, PairKeyIsOrderedWhicheverWayRound) {
  EXPECT_EQ(GameWorldEngine::relationPairKey("b", "a"), "a<>b");
  EXPECT_EQ(GameWorldEngine::relationPairKey("a", "b"), "a<>b");
  EXPECT_EQ(GameWorldEngine::relationPairKey(relationLocal, "zeta"), "player-local<>zeta");
  EXPECT_EQ(GameWorldEngine::relationPairKey("zeta", relationLocal), "player-local<>zeta");
  EXPECT_EQ(GameWorldEngine::relationPairKey("faction-x", relationLocal), "faction-x<>player-local");
  EXPECT_EQ(GameWorldEngine::relationPairKey("x", "x"), "x<>x");
}

// Neither answer needs a stored entry. The form with one id asks about the local player and that
// faction.
TEST_F(RelationRulesTest, UnsetRelationsReadNeutralAndSelfIsAllied) {
  EXPECT_EQ(engine.diplomaticRelation("a", "b"), DiplomaticRelation::neutral);
  EXPECT_EQ(engine.diplomaticRelation("a", "a"), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(engine.diplomaticRelation("a"), DiplomaticRelation::neutral);
}

// One call fills both tables: the pair table under the joined key, the local view under the
// faction's id, with no entry for the local player itself.
TEST_F(RelationRulesTest, LocalPairWritesOnlyTheFactionSide) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, relationLocal, "faction-f");
  EXPECT_EQ(engine.pairwiseDiplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"faction-f<>player-local", DiplomaticRelation::hostile}}));
  EXPECT_EQ(engine.diplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"faction-f", DiplomaticRelation::hostile}}));
  EXPECT_EQ(engine.diplomaticRelation("faction-f", relationLocal), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("faction-f"), DiplomaticRelation::hostile);
}

// A treaty of two rivals is theirs alone: the local player's view of either
// stays what its own pair says, in every form.
TEST_F(RelationRulesTest, PairOfRivalsLeavesTheLocalViewAlone) {
  engine.setDiplomaticRelation(DiplomaticRelation::tradePartner, relationLocal, "f1");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "f1", "f2");
  EXPECT_EQ(engine.diplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"f1", DiplomaticRelation::tradePartner}}));
  EXPECT_EQ(engine.diplomaticRelation("f1"), DiplomaticRelation::tradePartner);
  EXPECT_EQ(engine.diplomaticRelation(relationLocal, "f1"), DiplomaticRelation::tradePartner);
  // The pact between the rivals must not leak: f2 has a pact with f1 but no relation with the
  // local player, so the view of it stays neutral.
  EXPECT_EQ(engine.diplomaticRelation("f2"), DiplomaticRelation::neutral);
  EXPECT_EQ(engine.diplomaticRelation("f2", "f1"), DiplomaticRelation::pact);
}

// The screens show what the rules act on, and that is the one relation the
// rivals' own pact does not touch.
TEST_F(RelationRulesTest, EveryReadingKeepsTheWarAfterTheRivalsPact) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, relationLocal, "f1");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "f1", "f2");
  EXPECT_EQ(engine.diplomaticRelation("f1"), DiplomaticRelation::hostile);
  // This helper must give the same answer as the engine's own look-ups, because a difference would
  // show peace where an attack is allowed.
  EXPECT_EQ(localRelationToward(engine, "f1"), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelations().at("f1"), DiplomaticRelation::hostile);
  EXPECT_EQ(localRelationToward(engine, "f2"), DiplomaticRelation::neutral);
  EXPECT_EQ(engine.diplomaticRelation("f2"), DiplomaticRelation::neutral);
}

// A saved view whose value differs from the pair's reads the pair's: the
// view keeps only the ids.
TEST_F(RelationRulesTest, ARestoredViewTakesThePairsRelation) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, relationLocal, "f1");
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  // Two kinds of disagreement are planted: f1 contradicts its pair entry, and f2 has no pair entry
  // at all. After the restore f1 reads hostile again and f2 remains listed, but as neutral.
  snapshot.diplomaticRelations["f1"] = DiplomaticRelation::pact;
  snapshot.diplomaticRelations["f2"] = DiplomaticRelation::coalitionAlly;
  engine.restore(snapshot);
  EXPECT_EQ(engine.diplomaticRelations(),
            (std::map<std::string, DiplomaticRelation>{{"f1", DiplomaticRelation::hostile},
                                                       {"f2", DiplomaticRelation::neutral}}));
  EXPECT_EQ(engine.diplomaticRelation("f1"), DiplomaticRelation::hostile);
  // A second export must carry the corrected values, so the disagreement does not survive another
  // save.
  EXPECT_EQ(engine.exportSnapshot(0, 0).diplomaticRelations, engine.diplomaticRelations());
}

TEST_F(RelationRulesTest, TheOneIdViewReadsThePairEntry) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), "f");
  EXPECT_EQ(engine.diplomaticRelation(relationLocal, "f"), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("f", relationLocal), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation("g", "f"), DiplomaticRelation::neutral);
  // Writes into the pair table through the reference, bypassing the setter. The next read must
  // still see the entry, so a look-up may not depend on a copy made before the write.
  engine.pairwiseDiplomaticRelations()["g<>player-local"] = DiplomaticRelation::pact;
  EXPECT_EQ(engine.diplomaticRelation("g"), DiplomaticRelation::pact);
}

// A faction is always allied with itself, so the write is dropped without an error and leaves both
// tables empty.
TEST_F(RelationRulesTest, EqualIdsAreNeverWritten) {
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "a", "a");
  EXPECT_TRUE(engine.pairwiseDiplomaticRelations().empty());
  EXPECT_TRUE(engine.diplomaticRelations().empty());
}

TEST_F(RelationRulesTest, EventLogKeepsTheNewestFortyOfSubscribedShards) {
  const HexCoordinate at(1, 1);
  // Without this the shard might not be followed, and the events would be counted as filtered
  // instead of logged.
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
  // Neighbouring entries need distinct ids, which are drawn from the seeded source the fixture
  // installs.
  EXPECT_NE(log.front().id, log[1].id);
  EXPECT_FALSE(log.front().id.isNil());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 0);
}

TEST_F(RelationRulesTest, EventOfAnotherShardIsOnlyCounted) {
  subscribe({HexShardID{0, 0}});
  // An event from an unfollowed shard is dropped whole, even with a type and payload; the same
  // call for a followed shard below keeps both.
  engine.emitShardEvent(HexShardID{5, 5}, std::nullopt, "elsewhere", "kind", RegionShardEvent::Payload{{"a", "b"}});
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 1);
  engine.emitShardEvent(HexShardID{0, 0}, std::nullopt, "here", "kind", RegionShardEvent::Payload{{"a", "b"}});
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog()[0].eventType, "kind");
  EXPECT_EQ(engine.shardEventLog()[0].payload, (RegionShardEvent::Payload{{"a", "b"}}));
}

TEST_F(RelationRulesTest, RivalTurnsChangeNothingOnAnAuthoritativeClient) {
  engine.registerPlayer(relationPlayer("ai"));
  // Set before the first snapshot is taken, so the comparison covers only what the rival turns do.
  engine.isAuthoritativeMultiplayerClient() = true;
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  engine.runAIRivalTurns({});
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

// A usable colour is stored in upper case with a leading hash. Reserved reds and malformed text
// are replaced by the fallback #00E5FF; the second case shows that the colour already stored is
// not kept instead.
TEST_F(RelationRulesTest, FactionColoursAreNormalisedAndHostileRedIsRefused) {
  engine.registerPlayer(relationPlayer("p"));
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

// The avatar argument has three states: left out keeps the colour, a value replaces it after the
// same checks as the faction colour, and a present but empty value clears it.
TEST_F(RelationRulesTest, AvatarColourIsKeptClearedOrReplaced) {
  engine.registerPlayer(relationPlayer("p"));
  engine.setFactionCustomization("p", std::nullopt);
  EXPECT_EQ(engine.players().at("p").factionColorHex, "#EC4899");
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#112233");
  engine.setFactionCustomization("p", std::nullopt, std::optional<std::string>("ffd166"));
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#FFD166");
  engine.setFactionCustomization("p", std::nullopt, std::optional<std::string>("#E63946"));
  EXPECT_EQ(engine.players().at("p").avatarColorHex, "#00E5FF");
  // Built in place so that the outer optional is filled and the inner one is empty. Passing a bare
  // nullopt would leave the outer one empty, which means keep and not clear.
  const std::optional<std::optional<std::string>> clear(std::in_place, std::nullopt);
  engine.setFactionCustomization("p", std::nullopt, clear);
  EXPECT_FALSE(engine.players().at("p").avatarColorHex.has_value());
}

// The call must neither throw nor create a player entry as a side effect.
TEST_F(RelationRulesTest, CustomisingAnUnknownPlayerChangesNothing) {
  engine.setFactionCustomization("ghost", "#A1B2C3");
  EXPECT_TRUE(engine.players().empty());
}

// The relation of a pair read plainly from the pair table.
DiplomaticRelation plainRelation(const GameWorldEngine& engine, const std::string& a, const std::string& b) {
  if (a == b) return DiplomaticRelation::coalitionAlly;
  const auto& pairs = engine.pairwiseDiplomaticRelations();
  if (auto it = pairs.find(GameWorldEngine::relationPairKey(a, b)); it != pairs.end()) return it->second;
  return DiplomaticRelation::neutral;
}

// The engine's hashed copy of the pair table against the tables themselves,
// through random rounds of single writes, treaty moves that may be refused
// (thrown), whole factions forgotten, tables written through the handed-out
// references (replaced, cleared, edited) and restores of earlier worlds: every
// pair reads as the tables say, and the change count moves whenever the
// tables do. Ids ending or starting in half the separator still split at
// one place; an id holding all of it cannot be keyed by its ids.
TEST_F(RelationRulesTest, PairLookUpsFollowTheTablesThroughRandomChanges) {
  const std::vector<std::string> plainIDs = {relationLocal, "f1", "f2", "raider-horde-1", "raider-horde-2",
                                             "a-long-faction-id-x"};
  // Ids that strain the splitting of keys. For example, "<" and ">y" join to "<<>>y", where the
  // separator can be found in one place only, while "p<>q" contains a whole separator and so
  // cannot be split back reliably.
  const std::vector<std::string> edgeIDs = {relationLocal, "f1", "x<", ">y", "<", "", "p<>q", "p"};
  // The engine is shared by both passes, so the second starts with the relations the first left
  // behind. The saved worlds and the random source start afresh.
  for (const std::vector<std::string>& ids : {plainIDs, edgeIDs}) {
    for (const std::string& id : ids) engine.registerPlayer(relationPlayer(id));
    const DiplomaticRelation relations[] = {DiplomaticRelation::neutral, DiplomaticRelation::hostile,
                                            DiplomaticRelation::pact, DiplomaticRelation::tradePartner,
                                            DiplomaticRelation::coalitionAlly};
    SeededRandomSource random(77);
    const auto pick = [&] { return ids[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(ids.size()) - 1))]; };
    // Both bounds of the draw are inclusive, so 0 to 4 covers the five relations exactly.
    const auto relation = [&] { return relations[random.nextInt(0, 4)]; };
    std::vector<GameWorldSnapshot> saved;
    // Checks read through a const reference, which keeps them from taking the writable tables that
    // some of the changes below use.
    const GameWorldEngine& view = engine;
    for (int round = 0; round < 400; ++round) {
      SCOPED_TRACE(round);
      // These are full copies. A reference would follow the change and make the comparison after
      // the switch meaningless.
      const auto pairsBefore = view.pairwiseDiplomaticRelations();
      const auto localBefore = view.diplomaticRelations();
      const std::uint64_t changesBefore = view.relationTableChanges();
      switch (random.nextInt(0, 9)) {
        case 0:
        case 1:
          engine.setDiplomaticRelation(relation(), pick(), pick());
          break;
        case 2:
          try {
            switch (random.nextInt(0, 3)) {
              case 0: engine.declareWar(pick(), pick()); break;
              case 1: engine.proposePact(pick(), pick()); break;
              case 2: engine.breakPact(pick(), pick()); break;
              default: engine.formCoalition(pick(), pick()); break;
            }
          } catch (const GameEngineError&) {
            // A refused move changes nothing.
          }
          break;
        case 3: {
          const std::string gone = pick();
          // The local player is never removed. Any other faction is registered again straight
          // away, so later rounds can still pick it for treaty moves.
          if (gone != relationLocal) {
            engine.removeFactionState(gone);
            engine.registerPlayer(relationPlayer(gone));
          }
          break;
        }
        case 4:
          engine.pairwiseDiplomaticRelations()[GameWorldEngine::relationPairKey(pick(), pick())] = relation();
          break;
        case 5:
          // One time in four the whole table is emptied; otherwise a single key is erased, which
          // may not exist and then changes nothing.
          if (random.nextInt(0, 3) == 0) {
            engine.pairwiseDiplomaticRelations().clear();
          } else {
            engine.pairwiseDiplomaticRelations().erase(GameWorldEngine::relationPairKey(pick(), pick()));
          }
          break;
        case 6:
          engine.setDiplomaticRelation(relation(), std::string(GameWorldEngine::localPlayerID), pick());
          break;
        case 7:
          saved.push_back(engine.exportSnapshot(0, 0));
          break;
        default:
          if (!saved.empty()) {
            // Restoring replaces the tables as a whole, so anything remembered from the world
            // before it must be discarded.
            engine.restore(saved[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(saved.size()) - 1))]);
          }
          break;
      }
      // Checked in one direction only: a changed table must move the count, but the count may also
      // move when the tables end up equal, as when a relation is set to the value it already had.
      if (view.pairwiseDiplomaticRelations() != pairsBefore || view.diplomaticRelations() != localBefore) {
        EXPECT_NE(view.relationTableChanges(), changesBefore);
      }
      // Walks the pairs in both orders and each id with itself: 36 reads per round for the plain
      // ids and 64 for the edge ids. A mismatch ends the test at once, with the round and pair in
      // the message.
      for (const std::string& a : ids) {
        for (const std::string& b : ids) {
          ASSERT_EQ(view.diplomaticRelation(a, b), plainRelation(view, a, b)) << a << " / " << b;
        }
      }
      // A late read of a pair no table names.
      EXPECT_EQ(view.diplomaticRelation("f1", "nobody"), plainRelation(view, "f1", "nobody"));
    }
  }
}

}  // namespace
}  // namespace tilora
