// The diplomacy rules the dispatcher calls directly, seen through the events
// it derives from their results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/game_action_dispatcher.hpp"

namespace tilora {
namespace {

using Ev = GamePresentationEvent;

const std::string diplomacyDispatchLocal(GameWorldEngine::localPlayerID);
const HexCoordinate east{1, 0};
const HexCoordinate allyBorder{2, 0};
const HexShardID shard = HexCoordinate(0, 0).shardID();

PlayerState record(const std::string& id, bool isAI, HexCoordinate home) {
  std::string name = "Name of ";
  name.append(id);
  return PlayerState({.id = id,
                      .displayName = name,
                      .factionColorHex = "#EC4899",
                      .isAI = isAI,
                      .lrBalance = 20,
                      .homeBaseCoordinate = home});
}

// The local player (home (0, 0), 6 LR on (1, 0)) in a coalition with "ally"
// (2 LR on (2, 0), home (3, 0)).
class DiplomacyDispatchTest : public ::testing::Test {
 protected:
  // The restore comes first because it replaces the engine's state; players and tiles registered
  // before it would be lost.
  void SetUp() override {
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {shard};
    engine.restore(snapshot);
    engine.setIDRandomSource(ids);
    engine.registerPlayer(record(diplomacyDispatchLocal, false, {0, 0}));
    engine.registerPlayer(record("ally", false, {3, 0}));
    own({0, 0}, diplomacyDispatchLocal, 3, true);
    own(east, diplomacyDispatchLocal, 6);
    own(allyBorder, "ally", 2);
    own({3, 0}, "ally", 3, true);
    engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, diplomacyDispatchLocal, "ally");
    dispatcher.onPresentationEvent = [this](const Ev& e) { events.push_back(e); };
  }

  // The generated resources, landmark and resource node are removed so that what the generator
  // puts on a tile cannot influence the expected events or LR.
  void own(HexCoordinate c, const std::string& owner, std::int64_t lr, bool isHomeBase = false) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    t.naturalResources = {};
    t.landmark.reset();
    t.resourceNode.reset();
    engine.setTile(t);
  }

  // Clearing first means the result holds just this command's events. The sender defaults to the
  // local player, so an answer from another faction must name that faction in `as`. If dispatch
  // throws, `events` keeps whatever arrived before the throw.
  std::vector<Ev> send(const GameAction& action, const std::string& as = diplomacyDispatchLocal) {
    events.clear();
    dispatcher.dispatch(action, engine, as, shard);
    return events;
  }

  // Members are initialised in declaration order, so the clock and the random source must stay
  // above the engine and the dispatcher that are built from them.
  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{11};
  GameWorldEngine engine{false, 2, clock};
  GameActionDispatcher dispatcher{32, 128, clock, ids};
  std::vector<Ev> events;
};

TEST_F(DiplomacyDispatchTest, LendingAndRecallingTroops) {
  // The border tile goes from 2 to 5 LR with the 3 lent, and its owner's reinforcement is reported
  // before the loan itself.
  EXPECT_EQ(send(GameAction::LendAlliedTroops{diplomacyDispatchLocal, east, allyBorder, 3}),
            (std::vector<Ev>{Ev::TileReinforced{allyBorder, "ally", 2, 5, 3},
                            Ev::AlliedTroopsLoaned{diplomacyDispatchLocal, "ally", east, allyBorder, 3}}));
  ASSERT_EQ(engine.alliedTroopLoans().size(), 1u);
  // The ID is drawn when the loan is made, so it is read back from the engine instead of being
  // written into the test.
  const std::string loanID = engine.alliedTroopLoans().front().id();
  EXPECT_EQ(engine.idleTurnsByPlayer().at(diplomacyDispatchLocal), 0);

  EXPECT_EQ(send(GameAction::RecallAlliedTroops{diplomacyDispatchLocal, loanID}),
            (std::vector<Ev>{Ev::AlliedTroopsRecalled{loanID, diplomacyDispatchLocal, allyBorder, 3}}));
  // Lending took 3 of the tile's 6 LR and the recall brings them back, leaving 6 and no loan
  // record.
  EXPECT_EQ(engine.tile(east).lr, 6);
  EXPECT_TRUE(engine.alliedTroopLoans().empty());
}

TEST_F(DiplomacyDispatchTest, ProposingAndAnsweringATileTrade) {
  // The trade asks for no tile and no resources in return, so the ally can accept without paying.
  // As it is not a computer player, the offer stays pending until it answers.
  const std::vector<Ev> proposed = send(GameAction::ProposeTileTrade{diplomacyDispatchLocal, "ally", east, std::nullopt, {}, {}});
  ASSERT_EQ(engine.tileTradeOffers().size(), 1u);
  const std::string offerID = engine.tileTradeOffers().front().id;
  EXPECT_EQ(proposed, (std::vector<Ev>{Ev::TileTradeUpdated{offerID, diplomacyDispatchLocal, "ally", east, std::nullopt,
                                                          TileTradeOfferStatus::pending}}));

  // The recipient has to answer under its own ID, hence the second argument. The event still names
  // the proposer first.
  EXPECT_EQ(send(GameAction::RespondTileTrade{"ally", offerID, true}, "ally"),
            (std::vector<Ev>{Ev::TileTradeUpdated{offerID, diplomacyDispatchLocal, "ally", east, std::nullopt,
                                                TileTradeOfferStatus::accepted}}));
  EXPECT_EQ(engine.tile(east).ownership.ownerID(), "ally");
}

TEST_F(DiplomacyDispatchTest, AComputersFailedAcceptanceIsRolledBackWhole) {
  // A computer recipient that accepts but cannot pay: the rule leaves its
  // offer pending, the dispatcher then undoes the whole command.
  engine.registerPlayer(record("rival", true, {1, -2}));
  own({1, -1}, "rival", 2);
  own({1, -2}, "rival", 3, true);
  // The snapshot is taken once the rival is in place, so the comparison below covers the command
  // alone.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  EXPECT_THROW(send(GameAction::ProposeTileTrade{diplomacyDispatchLocal, "rival", east, std::nullopt, {}, ResourceBundle(0, 1, 0)}),
               GameEngineError);
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  // No event may have been sent for the undone proposal either, since a listener could not take it
  // back.
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace tilora
