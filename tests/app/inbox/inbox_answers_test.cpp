// Answers given on the inbox's proposal cards, through the view model's
// inbox operations and the diplomacy commands behind them: an accepted
// answer, a refused one and one given with no backend to tell; a counter
// keeps the offer's sides and cannot be accepted by its own sender; an
// answered offer takes no second answer.
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "core/dispatch/command_check.hpp"
#include "tests/app/inbox/inbox_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::InboxTest;
using testing::rivalID;
using testing::stone;
using testing::wood;

const std::string local(GameWorldEngine::localPlayerID);

// The fixture sets up one trade that exists twice, as an offer in the engine and as a card in the
// inbox, and the tests check that an answer reaches both.
struct InboxAnswers : InboxTest {
  // The rival offers its (3, 0) for our (2, 0).
  InboxItem tileOffer() {
    // The row runs from (1, 0) to (4, 0): the two tiles to be swapped lie side by side in the
    // middle, and each player also holds the one behind.
    own(HexCoordinate(1, 0), local);
    own(HexCoordinate(2, 0), local);
    own(HexCoordinate(4, 0), rivalID);
    TileTradeOffer offer{.id = "tile-1",
                         .proposerID = rivalID,
                         .recipientID = local,
                         .offeredCoordinate = HexCoordinate(3, 0),
                         .requestedCoordinate = HexCoordinate(2, 0),
                         .offeredResources = {},
                         .requestedResources = {},
                         .createdAt = harness.clock.now()};
    // The engine needs its own copy of the offer, since an answer is settled there and the card
    // only carries the offer to the player.
    writableEngine(*vm).tileTradeOffers().push_back(offer);
    InboxItem it = item(InboxCategory::trade, false, inboxPayload::TileTradeProposal{offer});
    vm->setInboxItems({it});
    // Clears what the setup logged, so tests count only the submissions caused by their own
    // answer.
    harness.log.take();
    return it;
  }
};

TEST_F(InboxAnswers, AnAcceptedTileTradeCompletesOnceAndItsButtonsGo) {
  const InboxItem offer = tileOffer();
  ASSERT_TRUE(payloadAt(0)["showsAnswers"].toBool());
  feed->accept(0);
  EXPECT_EQ(status(), "🤝 Border tile trade completed!");
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(3, 0))->ownership.ownerID(), local);
  EXPECT_TRUE(stored(offer.id()).isRead);
  EXPECT_EQ(stored(offer.id()).answer, InboxAnswer::accepted);
  // An accepted card stays in the inbox, so the recorded answer is what has to hide its buttons.
  EXPECT_FALSE(payloadAt(0)["showsAnswers"].toBool());
  const auto calls = harness.log.take();
  // The whole list is compared, so a second submission would fail as well as a missing one.
  EXPECT_EQ(callsStartingWith(calls, "submit:"), std::vector<std::string>{"submit:respondTileTrade"});
}

TEST_F(InboxAnswers, ARefusedAcceptShowsTheReasonAndLeavesTheItemAsItWas) {
  const InboxItem offer = tileOffer();
  // War is declared after the offer was made, so the card still looks answerable and the refusal
  // only comes when the accept is checked.
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID), rivalID);
  feed->accept(0);
  EXPECT_FALSE(error().empty());
  // A refused item must stay unread and unanswered; marking it would hide the buttons and prevent
  // another try.
  EXPECT_FALSE(stored(offer.id()).isRead);
  EXPECT_EQ(stored(offer.id()).answer, InboxAnswer::none);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(3, 0))->ownership.ownerID(), rivalID);
  EXPECT_TRUE(payloadAt(0)["showsAnswers"].toBool());
}

TEST_F(InboxAnswers, WithNoBackendToTellTheAnswerStillCompletesHere) {
  // Removes the route to the backend before the offer exists. The trade must then complete in the
  // local engine with nothing submitted.
  vm->setCommandSync(nullptr);
  const InboxItem offer = tileOffer();
  feed->accept(0);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(3, 0))->ownership.ownerID(), local);
  EXPECT_EQ(stored(offer.id()).answer, InboxAnswer::accepted);
  EXPECT_TRUE(callsStartingWith(harness.log.take(), "submit:").empty());
}

TEST_F(InboxAnswers, DecliningATileTradeAnswersTheEngineAndRemovesTheItem) {
  tileOffer();
  feed->decline(0);
  // The engine keeps the declined offer with its new status, while the inbox drops the card. An
  // accepted card stays instead.
  EXPECT_EQ(vm->engine().tileTradeOffers().back().status, TileTradeOfferStatus::declined);
  EXPECT_TRUE(vm->inboxItems().empty());
  EXPECT_EQ(status(), "Declined offer from Verdant Dominion.");
}

TEST_F(InboxAnswers, AResourceTradeIsTakenOnlyOnce) {
  // Five stone pays the price of 2 more than once, so it is the recorded answer that stops a
  // repeat, not a lack of stone.
  grant(stone(5));
  const InboxItem offer = tradeOffer(wood(3), stone(2));
  vm->setInboxItems({offer});
  const ResourceBundle before = vm->localResources();
  feed->accept(0);
  EXPECT_EQ(vm->localResources()[ResourceType::wood], before[ResourceType::wood] + 3);
  EXPECT_EQ(stored(offer.id()).answer, InboxAnswer::accepted);
  EXPECT_FALSE(payloadAt(0)["showsAnswers"].toBool());

  // Even a second press that reaches the view model trades nothing.
  feed->accept(0);
  // Bypasses the feed and hands over the copy made before the answer. The view model must not
  // trade again on the strength of that old copy.
  vm->inbox().acceptTradeOffer(offer);
  EXPECT_EQ(vm->localResources()[ResourceType::wood], before[ResourceType::wood] + 3);
  // Exactly one payment: 2 stone fewer after three attempts, matching the single gain of 3 wood.
  EXPECT_EQ(vm->localResources()[ResourceType::stone], before[ResourceType::stone] - 2);
}

// Accept is offered as the rules answer the acceptance, sends that very
// acceptance, and what it does to the partner's relation is the rule's: the
// world the rule alone makes from the one before holds the same relations.
TEST_F(InboxAnswers, AcceptSendsTheCheckedTradeAndTheRuleAloneSetsTheRelation) {
  grant(stone(5));
  GameWorldEngine& engine = writableEngine(*vm);
  // Starts from neutral so that the change to trade partner is visible.
  engine.setDiplomaticRelation(DiplomaticRelation::neutral, local, rivalID);
  const InboxItem offer = tradeOffer(wood(3), stone(2));
  vm->setInboxItems({offer});
  const LocalRule acceptance = tradeAcceptance(std::get<inboxPayload::TradeProposal>(*offer.payload));
  // Checks the rule without carrying it out, which gives the verdict that the card's accept button
  // is compared with.
  const CommandCheck check = checkLocalRule(engine, acceptance);
  ASSERT_TRUE(check.accepted()) << check.refusalText();
  EXPECT_TRUE(payloadAt(0)["acceptEnabled"].toBool());

  // Taken before the accept, so the same rule can later be replayed on the same world.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  std::vector<LocalRule> reached;
  vm->dispatcher().onLocalRule = [&](const LocalRule& rule) { reached.push_back(rule); };
  feed->accept(0);
  // The hook refers to the local list, so it is removed before that list goes out of scope.
  vm->dispatcher().onLocalRule = nullptr;
  EXPECT_EQ(reached, std::vector<LocalRule>{acceptance});
  EXPECT_EQ(engine.diplomaticRelation(local, rivalID), DiplomaticRelation::tradePartner);

  // Held by value, because restoring the engine below replaces the relations it was copied from.
  const auto accepted = engine.diplomaticRelations();
  // Lets the world save finish before the engine's state is rolled back.
  vm->waitForWorldSave();
  engine.restore(before);
  (void)applyLocalRule(acceptance, engine);
  // Equal relations mean that accepting through the inbox changed nothing about them beyond what
  // the rule does.
  EXPECT_EQ(engine.diplomaticRelations(), accepted);
}

TEST_F(InboxAnswers, ASignedPactKeepsNoLiveButtons) {
  const InboxItem pact = item(InboxCategory::diplomacy, false, inboxPayload::PactProposal{rivalID});
  vm->setInboxItems({pact});
  EXPECT_TRUE(payloadAt(0)["showsAnswers"].toBool());
  feed->accept(0);
  EXPECT_EQ(vm->engine().diplomaticRelation(rivalID), DiplomaticRelation::pact);
  EXPECT_FALSE(payloadAt(0)["showsAnswers"].toBool());
}

TEST_F(InboxAnswers, ACounterKeepsTheSidesAndItsSenderCannotAcceptIt) {
  grant(wood(10));
  // The partner offers 1 stone for 5 wood; the counter below keeps these directions and changes
  // only the amounts.
  const InboxItem offer = tradeOffer(stone(1), wood(5));
  vm->setInboxItems({offer});
  feed->toggleCounter(0);
  ASSERT_TRUE(payloadAt(0)["editorOpen"].toBool());
  // "You Offer" 2 wood, "You Request" 4 stone.
  feed->setCounterOffered(0, 2);
  feed->setCounterRequested(2, 4);
  feed->sendCounter(0);
  EXPECT_FALSE(payloadAt(0)["editorOpen"].toBool());

  const InboxItem& countered = stored(offer.id());
  EXPECT_EQ(countered.title, "Counter-Offer Sent to " + rivalID);
  EXPECT_EQ(countered.answer, InboxAnswer::countered);
  const auto& trade = std::get<inboxPayload::TradeProposal>(*countered.payload);
  EXPECT_EQ(trade.requested, wood(2));  // what the player gives
  EXPECT_EQ(trade.offered, stone(4));   // what the partner would give
  const QVariantMap card = payloadAt(0);
  // Only Accept goes away; the card still shows answers, because the counter has not been settled.
  EXPECT_FALSE(card["showsAccept"].toBool());
  EXPECT_TRUE(card["showsAnswers"].toBool());
  ASSERT_EQ(card["theyOffer"].toList().size(), 1);
  EXPECT_EQ(card["theyOffer"].toList()[0].toMap()["amount"], "4");

  // Accepting one's own counter does nothing.
  const ResourceBundle before = vm->localResources();
  // Calls the view model directly, so the refusal cannot rest on the hidden button alone.
  vm->inbox().acceptTradeOffer(countered);
  EXPECT_EQ(vm->localResources(), before);
}

TEST_F(InboxAnswers, TheEditorMovesBetweenCardsWithItsPicksAndClampsItsCounts) {
  vm->setInboxItems({tradeOffer(wood(1), stone(1)), tradeOffer(wood(2), stone(2))});
  // These are the picks the editor holds before any card has been opened.
  EXPECT_EQ(feed->counterOfferedCount(), 2);
  EXPECT_EQ(feed->counterRequestedType(), static_cast<int>(ResourceType::stone));
  feed->toggleCounter(0);
  feed->setCounterOffered(1, 25);
  feed->setCounterRequested(0, 0);
  // Counts are held between 1 and 20: 25 comes down to 20, and 0 goes up to 1.
  EXPECT_EQ(feed->counterOfferedCount(), 20);
  EXPECT_EQ(feed->counterRequestedCount(), 1);
  // Only one editor is open at a time, so opening the second card closes the first. The picks
  // belong to the editor and move along: water, chosen on card 0, is still selected.
  feed->toggleCounter(1);
  EXPECT_FALSE(payloadAt(0)["editorOpen"].toBool());
  EXPECT_TRUE(payloadAt(1)["editorOpen"].toBool());
  EXPECT_EQ(feed->counterOfferedType(), static_cast<int>(ResourceType::water));
  feed->toggleCounter(1);
  EXPECT_EQ(feed->counteringItemID(), "");
}

}  // namespace
}  // namespace tilora::app
