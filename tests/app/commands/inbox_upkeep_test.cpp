// The inbox from the view model's side: the stored list and its one-time
// cleaning, marking, clearing and removing, the counter-offer, and the
// answers to the offers items carry.
#include <gtest/gtest.h>

#include "core/base/json_fields.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::WorldLoopTest;

// Exercises the inbox through the view model, seeding it either as JSON in the preference store or
// with setInboxItems, and reading back the list, the banners and the harness log. Persistence is
// checked by calling restart() and looking at what the view model loads again. Tests that answer
// offers call placeHome() first, and addRival() when the sender has to exist in the engine. Time
// comes from the harness clock, so expiry is exact and nothing waits.
const std::string rival = "faction-verdant";

// Each item gets a random id, and the inbox calls that mark or remove one item go by that id, so
// titles are free to repeat.
InboxItem itemWith(std::string title, InboxCategory category, std::optional<InboxPayload> payload, Date at,
                   bool read = false) {
  return InboxItem(UUID::random(), at, std::move(title), "", category, InboxSeverity::info, read, std::nullopt,
                   std::move(payload));
}

ResourceBundle wood(std::int64_t count) { return ResourceBundle(count, 0, 0); }

struct InboxTest : WorldLoopTest {
  // Writes straight to the preference store, behind the view model's back, so the items show up
  // only after a restart().
  void storeInbox(const std::vector<InboxItem>& items) {
    harness.prefs->setData(GameViewModel::savedInboxItemsKey, json::dump(json::encode(items)));
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& item : vm->inboxItems()) out.push_back(item.title);
    return out;
  }
  // A rival with one tile next to the home base, neutral toward us.
  void addRival() {
    // The rival is registered as a player before it is given land and a relation. The relation
    // names the local player first and the rival second, the same order in which the trade test
    // reads it back.
    writableEngine(*vm).registerPlayer(PlayerState({.id = rival, .displayName = "Verdant Dominion", .isAI = true}));
    HexTile tile = HexTile::generateWildTile(HexCoordinate(3, 0));
    tile.ownership = TileOwnership::owned(rival);
    writableEngine(*vm).setTile(tile);
    writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::neutral, std::string(GameWorldEngine::localPlayerID), rival);
  }
  // Offers one wood and asks for nothing in return, so the player needs no stock to accept it.
  InboxItem tradeOffer(std::string routeID, Date expires) {
    return itemWith("Trade", InboxCategory::trade,
                    inboxPayload::TradeProposal{std::move(routeID), rival, wood(1), ResourceBundle::zero(), expires},
                    harness.clock.now());
  }
  // Looks the item up by id in the current list, since a copy held by the test does not follow
  // later changes. An id that is not in the list also gives false.
  bool isRead(const UUID& id) const {
    for (const auto& item : vm->inboxItems()) {
      if (item.id() == id) return item.isRead;
    }
    return false;
  }
};

TEST_F(InboxTest, TheFirstLoadDropsTurnSummariesOnceAndStoresTheCleanedList) {
  const Date now = harness.clock.now();
  storeInbox({itemWith("Summary", InboxCategory::turnSummary, std::nullopt, now),
              itemWith("Alert", InboxCategory::alert, std::nullopt, now)});
  restart();
  EXPECT_EQ(titles(), std::vector<std::string>{"Alert"});
  // The stored flag is what makes the cleaning happen once: with it set, the summary added below
  // is kept by the next load.
  EXPECT_EQ(harness.prefs->boolean("tilora.inbox.cleanedTurnSpam.v1"), true);

  // A later summary survives every later load.
  auto items = vm->inboxItems();
  items.push_back(itemWith("Later summary", InboxCategory::turnSummary, std::nullopt, now));
  // Setting the list through the view model also stores it, which is why the restart below finds
  // both items.
  vm->setInboxItems(items);
  restart();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Alert", "Later summary"}));
}

TEST_F(InboxTest, AnEmptyStoredListLoadsEmptyAndLeavesTheCleaningForLater) {
  storeInbox({});
  restart();
  EXPECT_TRUE(vm->inboxItems().empty());
  // The flag has to stay unset here. Were it set on an empty list, a later load that does hold old
  // summaries would skip the cleaning.
  EXPECT_FALSE(harness.prefs->contains("tilora.inbox.cleanedTurnSpam.v1"));
}

TEST_F(InboxTest, MarkingClearingAndRemovingKeepTheUnreadCountAndTheStoredList) {
  const Date now = harness.clock.now();
  const InboxItem a = itemWith("A", InboxCategory::alert, std::nullopt, now);
  const InboxItem b = itemWith("B", InboxCategory::alert, std::nullopt, now);
  const InboxItem c = itemWith("C", InboxCategory::alert, std::nullopt, now);
  vm->setInboxItems({a, b, c});
  EXPECT_EQ(vm->unreadInboxCount(), 3);

  const int version = vm->stateVersion();
  // A random id matches no item, so the state version must not move and the count stays at 3.
  vm->inbox().markInboxItemAsRead(UUID::random());
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(vm->unreadInboxCount(), 3);

  // From here the list shrinks step by step: reading B brings the unread count from 3 to 2,
  // clearing the read ones drops B alone, and removing A by its id leaves C, the last one to be
  // marked.
  vm->inbox().markInboxItemAsRead(b.id());
  EXPECT_EQ(vm->unreadInboxCount(), 2);
  vm->inbox().clearReadInboxItems();
  EXPECT_EQ(titles(), (std::vector<std::string>{"A", "C"}));
  vm->inbox().removeInboxItem(a.id());
  EXPECT_EQ(titles(), std::vector<std::string>{"C"});
  vm->inbox().markAllInboxItemsAsRead();
  EXPECT_EQ(vm->unreadInboxCount(), 0);

  // The restart shows that the removals and the read mark reached the store and not just the list
  // in memory.
  restart();
  EXPECT_EQ(titles(), std::vector<std::string>{"C"});
  EXPECT_EQ(vm->unreadInboxCount(), 0);
  vm->inbox().clearAllInboxItems();
  restart();
  EXPECT_TRUE(vm->inboxItems().empty());
}

TEST_F(InboxTest, ACounterOfferRewritesTheItemAndRestartsItsDay) {
  InboxItem offer = tradeOffer("route-1", harness.clock.now().addingSeconds(60));
  vm->setInboxItems({offer});
  // Half of the offer's 60 seconds pass, so it is still open when countered, and the new expiry
  // can be told apart from one counted from the time the offer was made.
  harness.clock.advance(30);
  vm->inbox().counterTradeOffer(offer, ResourceBundle(0, 2, 0), wood(4));

  // The stored item is read back, because the local offer was copied into the list and does not
  // follow it.
  const InboxItem& item = vm->inboxItems().front();
  EXPECT_EQ(item.title, "Counter-Offer Sent to " + rival);
  EXPECT_EQ(item.subtitle, "Offered: " + ResourceBundle(0, 2, 0).summaryText() + " · Requested: " + wood(4).summaryText());
  EXPECT_TRUE(item.isRead);
  const auto& trade = std::get<inboxPayload::TradeProposal>(*item.payload);
  // The new day runs from the moment of the counter-offer: 30 + 86400 seconds after the start, not
  // 60 + 86400.
  EXPECT_EQ(trade.expiresAt, harness.clock.now().addingSeconds(86400));
  // The sides stay: the player's offer is what the partner is asked for.
  EXPECT_EQ(trade.requested, ResourceBundle(0, 2, 0));
  EXPECT_EQ(trade.offered, wood(4));
  EXPECT_EQ(item.answer, InboxAnswer::countered);
  EXPECT_EQ(status(), "Counter-offer sent to " + rival + "!");
}

TEST_F(InboxTest, AcceptingATradeFollowsTheRouteAndRelationRules) {
  placeHome();
  addRival();
  struct Case {
    const char* name;
    std::string routeID;
    bool routeExistsAlready;
    DiplomaticRelation relation;
    std::size_t routesAfter;
    DiplomaticRelation relationAfter;
  };
  // Route and relation are decided separately. Without a route id no route is added, yet a neutral
  // partner still becomes a trade partner; an id already present is not added twice, so the count
  // stays 1; a hostile partner gets the route but stays hostile.
  const Case cases[] = {
      {"new route, neutral partner", "route-new", false, DiplomaticRelation::neutral, 1,
       DiplomaticRelation::tradePartner},
      {"no route id", "", false, DiplomaticRelation::neutral, 0, DiplomaticRelation::tradePartner},
      {"route already there", "route-old", true, DiplomaticRelation::neutral, 1, DiplomaticRelation::tradePartner},
      {"hostile partner", "route-hostile", false, DiplomaticRelation::hostile, 1, DiplomaticRelation::hostile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one engine, so routes from the case before must go. Otherwise "no route id"
    // would find the route opened by the first case and count 1 instead of 0.
    writableEngine(*vm).tradeRoutes().clear();
    // The seeded route carries the same id as the offer, which is what acceptance has to
    // recognise.
    if (c.routeExistsAlready) {
      writableEngine(*vm).tradeRoutes().emplace_back(c.routeID, "player-local", rival, HexCoordinate(0, 0),
                                              HexCoordinate(3, 0), 0, 1, 1, ResourceBundle::zero(),
                                              ResourceBundle::zero(), TradeRouteStatus::active, 0, 0);
    }
    // Also undoes the case before, which left the rival a trade partner.
    writableEngine(*vm).setDiplomaticRelation(c.relation, std::string(GameWorldEngine::localPlayerID), rival);
    const InboxItem offer = tradeOffer(c.routeID, harness.clock.now().addingSeconds(600));
    vm->setInboxItems({offer});
    harness.log.take();

    vm->inbox().acceptTradeOffer(offer);
    EXPECT_EQ(status(), "Trade accepted! Received " + wood(1).summaryText() + " from " + rival + ".");
    EXPECT_TRUE(isRead(offer.id()));
    EXPECT_EQ(vm->engine().tradeRoutes().size(), c.routesAfter);
    EXPECT_EQ(vm->engine().diplomaticRelations().at(rival), c.relationAfter);
    // The one relation: the rules read the same partner the dashboard shows.
    EXPECT_EQ(vm->engine().diplomaticRelation(std::string(GameWorldEngine::localPlayerID), rival), c.relationAfter);
    const auto calls = harness.log.take();
    // Comparing the whole filtered list also rules out a second chime.
    EXPECT_EQ(callsStartingWith(calls, "playTrade"), std::vector<std::string>{"playTradeDeliveryChime"});
    EXPECT_FALSE(callsStartingWith(calls, "syncPlayerState").empty());
  }
}

TEST_F(InboxTest, AnExpiredOfferTradesNothingAndStaysUnread) {
  placeHome();
  addRival();
  // The offer expires at exactly the current time, which pins the boundary: an offer whose expiry
  // equals now already counts as expired.
  const InboxItem offer = tradeOffer("route-x", harness.clock.now());
  vm->setInboxItems({offer});
  const auto resources = vm->localResources();
  vm->inbox().acceptTradeOffer(offer);
  EXPECT_EQ(error(), "Trade offer from " + rival + " has expired.");
  EXPECT_FALSE(isRead(offer.id()));
  EXPECT_EQ(vm->localResources(), resources);
  EXPECT_TRUE(vm->engine().tradeRoutes().empty());
}

TEST_F(InboxTest, APactFromTheInboxTakesTheDispatchersRoadAndReachesTheBackendHook) {
  placeHome();
  addRival();
  const InboxItem offer = itemWith("Pact", InboxCategory::diplomacy, inboxPayload::PactProposal{rival},
                                   harness.clock.now());
  vm->setInboxItems({offer});
  harness.log.take();
  // Pacts are accepted through the same call as trades; the payload the item carries decides which
  // of the two happens.
  vm->inbox().acceptTradeOffer(offer);
  EXPECT_EQ(status(), "Pact signed with " + rival + "! 🕊️");
  EXPECT_TRUE(isRead(offer.id()));
  EXPECT_EQ(vm->engine().diplomaticRelations().at(rival), DiplomaticRelation::pact);
  const auto calls = harness.log.take();
  EXPECT_EQ(callsStartingWith(calls, "syncDiplomacy"), std::vector<std::string>{"syncDiplomacy:" + rival});
  EXPECT_FALSE(callsStartingWith(calls, "playTreatyCompletionBell").empty());
}

TEST_F(InboxTest, ARefusedPactShowsTheRulesReasonAndKeepsTheItemUnread) {
  placeHome();
  // This sender was never registered as a player, which is why the rules refuse the pact.
  const InboxItem offer = itemWith("Pact", InboxCategory::diplomacy, inboxPayload::PactProposal{"nobody-here"},
                                   harness.clock.now());
  vm->setInboxItems({offer});
  vm->inbox().acceptTradeOffer(offer);
  EXPECT_FALSE(error().empty());
  EXPECT_FALSE(isRead(offer.id()));
  const auto calls = harness.log.take();
  EXPECT_TRUE(callsStartingWith(calls, "submit").empty());
  EXPECT_TRUE(callsStartingWith(calls, "syncDiplomacy").empty());
}

TEST_F(InboxTest, DecliningNamesTheSenderOrTheTitleAndRemovesTheItem) {
  placeHome();
  const Date now = harness.clock.now();
  struct Case {
    InboxItem item;
    std::string banner;
  };
  // The faction in the payload wins over the title: the item titled "Pact" is declined as "Azure
  // League", and the title is used only when there is no payload.
  const Case cases[] = {
      {itemWith("Plain note", InboxCategory::alert, std::nullopt, now), "Declined offer from Plain note."},
      {itemWith("Pact", InboxCategory::diplomacy, inboxPayload::PactProposal{"Azure League"}, now),
       "Declined offer from Azure League."},
      {tradeOffer("r", now.addingSeconds(60)), "Declined offer from " + rival + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.banner);
    vm->setInboxItems({c.item});
    vm->inbox().declineTradeOffer(c.item);
    EXPECT_EQ(status(), c.banner);
    EXPECT_TRUE(vm->inboxItems().empty());
  }
}

TEST_F(InboxTest, TheDemonstrationFeedIsPlacedOnTilesTheEngineKnows) {
  placeHome();
  const auto items = vm->inbox().generateDefaultInboxItems();
  ASSERT_EQ(items.size(), 3u);
  std::vector<HexCoordinate> known;
  // Collected in the order in which tiles() yields them, leaving out the candidate home hex. The
  // order matters, because the first two items are expected on the first two of these tiles.
  for (const HexTile& tile : vm->engine().tiles()) {
    if (tile.coordinate() != vm->candidateHomeBaseHex()) known.push_back(tile.coordinate());
  }
  // Keeps the reads of known[0] and known[1] below within bounds.
  ASSERT_GE(known.size(), 2u);
  const HexCoordinate a = known[0];
  EXPECT_EQ(items[0].title, "Border Skirmish at Sector (" + std::to_string(a.q) + ", " + std::to_string(a.r) + ")");
  EXPECT_EQ(items[0].targetCoordinate, a);
  EXPECT_EQ(items[1].targetCoordinate, known[1]);
  // The third item sits at a fixed coordinate and is not taken from the engine's tiles.
  EXPECT_EQ(items[2].targetCoordinate, HexCoordinate(-2, 1));
  // Dated 900 seconds, a quarter of an hour, before the harness clock's present.
  EXPECT_EQ(items[1].timestamp(), harness.clock.now().addingSeconds(-900));
  for (const auto& item : items) EXPECT_FALSE(item.isRead);
}

}  // namespace
}  // namespace tilora::app
