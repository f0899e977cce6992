// The sheets' dealings as the core offers them: which relation dealings a
// faction is offered, the gift's and the loan's figures, and each offer's
// check against the dispatcher's own dispatch of its command.
#include <gtest/gtest.h>

#include "core/dispatch/dealing_offer.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;

const std::string dealer = "rival-guild";

// The local player has 7 LR in reserve and 6 on its tile, the dealer 2 and 2, and the two tiles
// are neighbours. The tests' expected figures rest on these numbers.
struct DealingOfferTest : rules_test::RulesWorld {
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(PlayerState({.id = local, .displayName = "Me", .factionColorHex = "#00E5FF", .lrBalance = 7}));
    addPlayer(PlayerState({.id = dealer, .displayName = "Rival", .factionColorHex = "#EC4899", .lrBalance = 2}));
    put(ownedTile(HexCoordinate(0, 0), local, 6));
    put(ownedTile(HexCoordinate(1, 0), dealer, 2));
  }

  // The dispatcher's answer to the command, the world put back after.
  std::optional<GameEngineError> dispatched(const GameAction& command) {
    // An accepted command changes the world, so the snapshot is taken first and restored on
    // success and on refusal alike. That lets a test call this repeatedly, and keep using offers
    // it computed earlier, against the same state.
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    std::optional<GameEngineError> refusal;
    try {
      (void)dispatcher.dispatch(command, engine, local, HexCoordinate(0, 0).shardID());
    } catch (const GameEngineError& error) {
      // Only a GameEngineError becomes a result; another exception type propagates to the test. An
      // empty result means the dispatcher accepted the command, which is what an offer's
      // check.refusal is compared with.
      refusal = error;
    }
    engine.restore(before);
    return refusal;
  }

  GameActionDispatcher dispatcher{8, 8, clock, ids};
};

// War removes both dealings, declareWar and alliance, instead of offering them with a refusing
// check. In the other relations war can be declared, and alliance is makeAlly for neutral and
// endAlliance for the three friendly ones.
TEST_F(DealingOfferTest, TheRelationDecidesWhichDealingsAFactionIsOffered) {
  const struct {
    DiplomaticRelation relation;
    bool atWar;
    std::optional<DealingKind> alliance;
  } cases[] = {
      {DiplomaticRelation::neutral, false, DealingKind::makeAlly},
      {DiplomaticRelation::hostile, true, std::nullopt},
      {DiplomaticRelation::pact, false, DealingKind::endAlliance},
      {DiplomaticRelation::tradePartner, false, DealingKind::endAlliance},
      {DiplomaticRelation::coalitionAlly, false, DealingKind::endAlliance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.relation));
    engine.setDiplomaticRelation(c.relation, local, dealer);
    const FactionStanding standing = factionStanding(engine, local, dealer);
    EXPECT_EQ(standing.atWar, c.atWar);
    EXPECT_EQ(standing.declareWar.has_value(), !c.atWar);
    ASSERT_EQ(standing.alliance.has_value(), c.alliance.has_value());
    // In the hostile row both optionals are empty, so the dereferences in the loop below must not
    // be reached.
    if (!standing.alliance) continue;
    EXPECT_EQ(standing.alliance->kind, *c.alliance);
    for (const DealingOffer* offer : {&*standing.declareWar, &*standing.alliance}) {
      ASSERT_TRUE(offer->command.has_value());
      // The two sides agree when both are empty or when both hold the same error, so a check that
      // refuses for a different reason than the dispatcher fails too.
      EXPECT_EQ(offer->check.refusal, dispatched(*offer->command)) << json::dump(offer->command->toJson());
    }
  }
}

TEST_F(DealingOfferTest, TheGiftSendsTheAmountItShowsAndItsCheckIsTheDispatchers) {
  // The dealer's vault holds 2 of its capacity; the player's reserve is 7.
  const std::int64_t room = engine.maxReserveLRCapacity(dealer) - 2;
  // The request is raised to at least 1 and then cut to the smaller of the room and the reserve of
  // 7. A request of 0 therefore shows 1, and 1000 shows 7, or the room if that is less.
  for (const std::int64_t requested : {0, 1, 5, 7, 1000}) {
    SCOPED_TRACE(requested);
    const SendLRDealing gift = sendLRDealing(engine, local, dealer, requested);
    EXPECT_EQ(gift.figures.room, room);
    EXPECT_EQ(gift.figures.amount, std::min<std::int64_t>(std::min<std::int64_t>(room, 7), std::max<std::int64_t>(1, requested)));
    EXPECT_EQ(gift.send.command, GameAction(GameAction::SendLR{local, dealer, gift.figures.amount}));
    // The world is put back after this dispatch, so the next request again starts from a reserve
    // of 7.
    EXPECT_EQ(gift.send.check.refusal, dispatched(*gift.send.command));
    for (const SendLRDealing::Chip& chip : gift.chips) {
      // A chip beyond the reserve or the room must be disabled whatever the dispatcher would say.
      // The trial dispatch runs only for amounts that pass both limits, and it must succeed for
      // the chip to be enabled.
      EXPECT_EQ(chip.enabled, chip.amount <= 7 && chip.amount <= room &&
                                  !dispatched(GameAction::SendLR{local, dealer, chip.amount}))
          << chip.amount;
    }
  }
}

TEST_F(DealingOfferTest, TheLoanComesFromATileThatCanSpareLRAndIsTheRulesToRefuse) {
  put(ownedTile(HexCoordinate(0, 1), local, 1));  // nothing to spare
  put(ownedTile(HexCoordinate(1, 1), dealer, 1));
  for (const DiplomaticRelation relation : {DiplomaticRelation::neutral, DiplomaticRelation::coalitionAlly}) {
    SCOPED_TRACE(static_cast<int>(relation));
    engine.setDiplomaticRelation(relation, local, dealer);
    // Passing nullopt leaves the choice of pair to the function, which then settles on the first
    // of its list. The local tile with 1 LR must not appear as a source in any pair.
    const TroopLoanDealing loan = troopLoanDealing(engine, local, dealer, std::nullopt, 2);
    for (const LoanPair& pair : loan.pairs) EXPECT_EQ(pair.source, HexCoordinate(0, 0));
    ASSERT_TRUE(loan.pair.has_value());
    EXPECT_EQ(*loan.pair, loan.pairs.front());
    ASSERT_TRUE(loan.lend.has_value());
    EXPECT_EQ(loan.lend->command, GameAction(GameAction::LendAlliedTroops{local, loan.pair->source,
                                                                         loan.pair->target, 2}));
    EXPECT_EQ(loan.lend->check.refusal, dispatched(*loan.lend->command));
    // A neutral faction still gets a lend offer with a complete command, but its check refuses it.
    // The relation decides acceptance here, not whether the offer exists.
    EXPECT_EQ(loan.lend->accepted(), relation == DiplomaticRelation::coalitionAlly);
  }
}

TEST_F(DealingOfferTest, ThePactAndTheRecallAreTheCommandsTheirButtonsSendAndTheDispatcherChecksThem) {
  addPlayer(PlayerState({.id = "third", .displayName = "Third", .factionColorHex = "#22C55E", .lrBalance = 0}));
  put(ownedTile(HexCoordinate(2, 0), "third", 3));
  // The loans are written straight into the engine, without a lending command, so the tiles keep
  // the LR they were set up with. The arguments run id, lender, borrower, source tile, target
  // tile.
  engine.alliedTroopLoans().emplace_back("mine", local, dealer, HexCoordinate(0, 0), HexCoordinate(1, 0), 1, 0);
  engine.alliedTroopLoans().emplace_back("theirs", dealer, local, HexCoordinate(1, 0), HexCoordinate(0, 0), 1, 0);
  engine.alliedTroopLoans().emplace_back("strangers", "third", dealer, HexCoordinate(2, 0), HexCoordinate(1, 0), 1, 0);
  // The offers are computed while this table is built, before the first dispatch. They stay
  // comparable in the loop because dispatched() restores the world after each row. Either party of
  // a loan may end it, but not an outsider.
  const struct {
    const char* label;
    DealingOffer offer;
    GameAction command;
    bool accepted;
  } cases[] = {
      {"pact from a faction", pactSigningDealing(engine, local, dealer), GameAction::ProposePact{local, dealer}, true},
      {"pact from nobody", pactSigningDealing(engine, local, "gone"), GameAction::ProposePact{local, "gone"}, false},
      {"pact from oneself", pactSigningDealing(engine, local, local), GameAction::ProposePact{local, local}, false},
      {"recall of a loan lent", loanRecallDealing(engine, local, "mine"),
       GameAction::RecallAlliedTroops{local, "mine"}, true},
      {"return of a loan received", loanRecallDealing(engine, local, "theirs"),
       GameAction::RecallAlliedTroops{local, "theirs"}, true},
      {"recall of another's loan", loanRecallDealing(engine, local, "strangers"),
       GameAction::RecallAlliedTroops{local, "strangers"}, false},
      {"recall of no loan", loanRecallDealing(engine, local, "none"), GameAction::RecallAlliedTroops{local, "none"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Refused rows carry their command as well, so the dispatcher can be asked about the very same
    // one.
    EXPECT_EQ(c.offer.command, c.command);
    EXPECT_EQ(c.offer.accepted(), c.accepted) << c.offer.refusalText();
    EXPECT_EQ(c.offer.check.refusal, dispatched(c.command));
  }
}

}  // namespace
}  // namespace tilora
