// The inbox feed's presenter and its cards: filters and chip counts, the
// header line, the item card's read styling, the result cards, the expiry
// text, the trade and tile-trade cards' buttons, an offer's sender and blocking them,
// and the list model keeping its rows across a revision that changes none
// of them.
#include <QSignalSpy>

#include "app/screens/inbox/inbox_cards.hpp"
#include "tests/app/inbox/inbox_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::InboxTest;
using testing::rivalID;
using testing::stone;
using testing::wood;

// Keeps the order in which chips() lists them, so comparing the result pins both the wording and
// the order of the chips.
QStringList chipLabels(const InboxFeedPresenter& feed) {
  QStringList out;
  for (const QVariant& chip : feed.chips()) out.push_back(chip.toMap()["label"].toString());
  return out;
}
// The index is a position among the chips shown now, so it must be below chips().size(); the Turns
// chip comes and goes, which changes that size.
int chipCount(const InboxFeedPresenter& feed, int index) { return feed.chips()[index].toMap()["count"].toInt(); }

TEST_F(InboxTest, AnEmptyInboxShowsThreeChipsNoCountsAndTheEmptyState) {
  feed->refresh();
  EXPECT_EQ(chipLabels(*feed), (QStringList{"All", QString::fromStdString("Alerts ⚔️"),
                                            QString::fromStdString("Diplomacy & Trade ⚖️")}));
  // Three is the number of labels matched just above, so the indexes stay in range.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chipCount(*feed, i), 0);
  EXPECT_EQ(feed->headerText(), "0 Notifications");
  EXPECT_EQ(feed->headerDot(), "textMuted");
  EXPECT_FALSE(feed->showsClear());
  EXPECT_TRUE(feed->isEmpty());
}

// The header has two modes. While anything in the inbox is unread it counts all unread items, even
// those the filter hides: in the last case filter 2 shows just the trade item, yet the header says
// "2 Unread". With nothing unread it counts the rows under the filter: two alerts out of five
// items give "2 Notifications".
TEST_F(InboxTest, ChipsCountUnreadItemsOfTheWholeInboxAndTheHeaderFollowsTheFilter) {
  struct Case {
    const char* name;
    std::vector<std::pair<InboxCategory, bool>> items;  // category, read
    int filter;
    QString header;
    std::vector<int> chipCounts;
  };
  const Case cases[] = {
      {"one unread alert", {{InboxCategory::alert, false}}, 0, "1 Unread", {1, 1, 0}},
      {"all read, two of five alerts, alerts shown",
       {{InboxCategory::alert, true},
        {InboxCategory::trade, true},
        {InboxCategory::alert, true},
        {InboxCategory::diplomacy, true},
        {InboxCategory::trade, true}},
       1,
       "2 Notifications",
       {0, 0, 0}},
      {"a turn summary brings the Turns chip",
       {{InboxCategory::turnSummary, false}, {InboxCategory::trade, false}},
       2,
       "2 Unread",
       {2, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<InboxItem> items;
    for (auto [category, read] : c.items) items.push_back(item(category, read));
    vm->setInboxItems(items);
    // Chosen anew for each case, because the cases share one feed and the filter would otherwise
    // carry over from the case before.
    feed->selectFilter(c.filter);
    EXPECT_EQ(feed->headerText(), c.header);
    // Has to stop the test on a mismatch, as the loop below indexes the chips by the expected
    // size.
    ASSERT_EQ(feed->chips().size(), static_cast<int>(c.chipCounts.size()));
    for (std::size_t i = 0; i < c.chipCounts.size(); ++i) EXPECT_EQ(chipCount(*feed, int(i)), c.chipCounts[i]);
    EXPECT_TRUE(feed->chips()[c.filter].toMap()["active"].toBool());
  }
}

TEST_F(InboxTest, WhenTheLastTurnSummaryGoesTheChipVanishesButStaysSelected) {
  const InboxItem summary = item(InboxCategory::turnSummary);
  vm->setInboxItems({summary, item(InboxCategory::alert)});
  // Position 3 is the Turns chip, which is there only while the inbox holds a turn summary.
  feed->selectFilter(3);
  EXPECT_EQ(feed->model().rowCount(), 1);
  // The test does not call refresh() afterwards: the feed has to pick up the removal from the view
  // model by itself.
  vm->inbox().removeInboxItem(summary.id());
  EXPECT_EQ(feed->chips().size(), 3);
  // The filter is not moved back to All, so the list is empty although the alert is still in the
  // inbox.
  EXPECT_EQ(feed->activeFilter(), InboxFeedFilter::turns);
  EXPECT_TRUE(feed->isEmpty());
}

TEST_F(InboxTest, ClearRemovesEveryItemWhateverTheFilter) {
  vm->setInboxItems({item(InboxCategory::alert), item(InboxCategory::turnSummary), item(InboxCategory::trade)});
  // The Alerts filter shows one of the three items, so a clear limited to the visible rows would
  // leave two behind.
  feed->selectFilter(1);
  feed->clearAll();
  EXPECT_TRUE(vm->inboxItems().empty());
  EXPECT_EQ(feed->headerText(), "0 Notifications");
  // Back to three, because the Turns chip goes with its only item.
  EXPECT_EQ(feed->chips().size(), 3);
}

TEST_F(InboxTest, ARepeatedChipStillPlaysTheHaptic) {
  feed->selectFilter(0);
  // Drains what the setup and the first tap logged, so the comparison below sees the second tap
  // alone.
  harness.log.take();
  feed->selectFilter(0);
  EXPECT_EQ(harness.log.take(), std::vector<std::string>{"generic"});
}

TEST_F(InboxTest, TheItemCardIsStyledByReadStateAndSeverity) {
  // Row 0 is unread, critical and has a target; row 1 is read and has neither target nor payload.
  // Between them they cover both sides of each styled field.
  vm->setInboxItems({item(InboxCategory::alert, false, std::nullopt, HexCoordinate(12, -7), InboxSeverity::critical),
                     item(InboxCategory::diplomacy, true)});
  const QVariantMap unread = cardAt(0);
  EXPECT_EQ(unread["badgeText"], "ALERTS");
  // For the unread critical item the accent and the border share one colour; the read card below
  // falls back to the subtle border.
  EXPECT_EQ(unread["accentHex"], "#E63946");
  EXPECT_EQ(unread["borderColor"], "#E63946");
  EXPECT_DOUBLE_EQ(unread["borderOpacity"].toDouble(), 0.45);
  EXPECT_DOUBLE_EQ(unread["borderWidth"].toDouble(), 1.4);
  EXPECT_TRUE(unread["isElevated"].toBool());
  EXPECT_EQ(unread["flyLabel"], QString::fromStdString("Fly to Hex 📍 (12, -7)"));
  const QVariantMap read = cardAt(1);
  EXPECT_EQ(read["borderColor"], "subtleBorder");
  EXPECT_DOUBLE_EQ(read["contentOpacity"].toDouble(), 0.85);
  EXPECT_FALSE(read["isElevated"].toBool());
  EXPECT_FALSE(read["hasTarget"].toBool());
  // An item built without a payload yields an empty map, so there is no result or offer card to
  // draw.
  EXPECT_TRUE(payloadAt(1).isEmpty());
}

TEST_F(InboxTest, FlyingToAnItemMarksItReadThenMovesTheCameraAndClosesTheSheet) {
  const InboxItem target = item(InboxCategory::alert, false, std::nullopt, HexCoordinate(2, 1));
  vm->setInboxItems({target});
  feed->flyTo(0);
  // Looked up again by id, since the local target is the item as it was before the flight and
  // still says unread.
  EXPECT_TRUE(stored(target.id()).isRead);
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate(2, 1));
  EXPECT_FALSE(vm->isShowingInboxSheet());
}

// Partial minutes are dropped, not rounded: 59 seconds give 0m and 3599 give 59m. Hours appear
// from 3600 seconds on and are never turned into days, so 25 * 3600 reads 25h 0m. Zero seconds
// left already counts as expired.
TEST(InboxCards, TheExpiryTextTruncatesHoursAndMinutes) {
  const Date now(1000);
  struct Case {
    double remaining;
    const char* expected;
  };
  for (const Case& c : {Case{-5, "Expired"}, Case{0, "Expired"}, Case{59, "Expires in 0m"},
                        Case{3599, "Expires in 59m"}, Case{3600, "Expires in 1h 0m"},
                        Case{25 * 3600, "Expires in 25h 0m"}}) {
    EXPECT_EQ(expirationText(now.addingSeconds(c.remaining), now), c.expected) << c.remaining;
  }
}

// The won flag picks VICTORY or DEFENDED, and the second score is the one shown as the attack: 9
// in the first resolution.
TEST_F(InboxTest, TheResultCardsShowScoresLootAndTurnCounts) {
  const CombatResolution won("a", "b", HexCoordinate(0, 0), HexCoordinate(1, 0), 3, 9, 4, true, std::nullopt,
                             std::nullopt, stone(2), "");
  const CombatResolution held("a", "b", HexCoordinate(0, 0), HexCoordinate(1, 0), 3, 2, 7, false, std::nullopt,
                              std::nullopt, ResourceBundle::zero(), "");
  vm->setInboxItems({item(InboxCategory::alert, false, inboxPayload::Combat{won}),
                     item(InboxCategory::alert, false, inboxPayload::Combat{held}),
                     item(InboxCategory::turnSummary, false, inboxPayload::OfflineTurnSummary{1, 0, 1}),
                     item(InboxCategory::turnSummary, false, inboxPayload::OfflineTurnSummary{2, 5, 3})});
  QVariantMap card = payloadAt(0);
  EXPECT_EQ(card["outcome"], QString::fromStdString("VICTORY 🏆"));
  EXPECT_EQ(card["attackText"], QString::fromStdString("⚔️ 9"));
  // Stone is the one resource in the loot, and those at zero get no entry. The check must stop the
  // test, because the next line reads element 0.
  ASSERT_EQ(card["loot"].toList().size(), 1);
  EXPECT_EQ(card["loot"].toList()[0].toMap()["emoji"], QString::fromStdString("🪨"));
  card = payloadAt(1);
  EXPECT_EQ(card["outcome"], QString::fromStdString("DEFENDED 🛡️"));
  EXPECT_EQ(card["outcomeTint"], "electricCyanText");
  EXPECT_TRUE(card["loot"].toList().isEmpty());

  // Collects the texts of a summary's boxes in display order: turns, LR, hexes.
  const auto values = [&](int row) {
    QStringList out;
    for (const QVariant& box : payloadAt(row)["boxes"].toList()) out.push_back(box.toMap()["value"].toString());
    return out;
  };
  // A count of one takes the singular, and a gain of zero is still shown, as +0 LR. The next
  // summary, with 2 turns, checks the plural.
  EXPECT_EQ(values(2), (QStringList{QString::fromStdString("⏳ 1 Turn"), QString::fromStdString("⚡️ +0 LR"),
                                    QString::fromStdString("⬡ 1 Hex")}));
  EXPECT_EQ(values(3)[0], QString::fromStdString("⏳ 2 Turns"));
}

// Accepting needs an offer that is both affordable and unexpired, while countering only needs it
// unexpired. Once an offer has expired, the shortfall text is dropped even if the price is still
// too high.
TEST_F(InboxTest, TheTradeCardEnablesItsButtonsByCostAndExpiry) {
  struct Case {
    const char* name;
    ResourceBundle offered, requested;
    double expiresIn;
    bool accept, counter, shortfall, expired;
    QString headline;
  };
  // An offer with nothing on either side is worded as a caravan route; with goods on one side
  // only, the empty side reads None. An expiry of 0 seconds puts the deadline at the present
  // moment, which counts as expired.
  const Case cases[] = {
      {"caravan", ResourceBundle::zero(), ResourceBundle::zero(), 60, true, true, false, false,
       "Caravan Trade Route (+1 LR/m)"},
      {"nothing asked", wood(2), ResourceBundle::zero(), 60, true, true, false, false,
       QString::fromStdString(wood(2).summaryText() + " ⇄ None")},
      {"too dear", wood(1), stone(100000), 60, false, true, true, false, {}},
      {"expired and too dear", wood(1), stone(100000), 0, false, false, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm->setInboxItems({tradeOffer(c.offered, c.requested, c.expiresIn)});
    const QVariantMap card = payloadAt(0);
    EXPECT_EQ(card["acceptEnabled"].toBool(), c.accept);
    EXPECT_EQ(card["counterEnabled"].toBool(), c.counter);
    EXPECT_EQ(!card["shortfall"].toString().isEmpty(), c.shortfall);
    EXPECT_EQ(card["expired"].toBool(), c.expired);
    EXPECT_EQ(card["statusText"].toString() == "Offer Expired", c.expired);
    // An empty headline in the table means the case does not check it.
    if (!c.headline.isEmpty()) {
      EXPECT_EQ(card["headline"], c.headline);
    }
    // Holds in every case: a button that can't be used is greyed, not hidden.
    EXPECT_TRUE(card["showsAccept"].toBool());
  }
}

TEST_F(InboxTest, TheTileTradeCardFollowsTheLiveOfferAndNeverCreatesTiles) {
  TileTradeOffer offer{.id = "tile-1",
                       .proposerID = rivalID,
                       .recipientID = std::string(GameWorldEngine::localPlayerID),
                       .offeredCoordinate = HexCoordinate(3, 0),
                       .requestedCoordinate = HexCoordinate(40, 40),  // no tile there
                       .offeredResources = {},
                       .requestedResources = {},
                       .createdAt = harness.clock.now()};
  vm->setInboxItems({item(InboxCategory::trade, false, inboxPayload::TileTradeProposal{offer})});
  QVariantMap card = payloadAt(0);
  EXPECT_EQ(card["pill"], "Tile Swap");
  EXPECT_TRUE(card["showsTransfer"].toBool());
  EXPECT_EQ(card["transferCoordinate"], "Hex(40, 40)");
  EXPECT_TRUE(card["showsAnswers"].toBool());  // not in the engine: the payload's pending status
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(40, 40)), nullptr);

  // Without a requested tile the same offer is a gift, and there is nothing to transfer.
  offer.requestedCoordinate.reset();
  offer.status = TileTradeOfferStatus::declined;
  // The engine gets the offer as declined, and only then is the status set back to pending for the
  // inbox payload. Both carry the id tile-1, so the card can find the engine's version and the two
  // disagree on purpose.
  writableEngine(*vm).tileTradeOffers().push_back(offer);
  offer.status = TileTradeOfferStatus::pending;
  vm->setInboxItems({item(InboxCategory::trade, false, inboxPayload::TileTradeProposal{offer})});
  card = payloadAt(0);
  EXPECT_EQ(card["pill"], "Tile Gift");
  EXPECT_TRUE(card["headline"].toString().startsWith("Receive "));
  EXPECT_FALSE(card["showsTransfer"].toBool());
  EXPECT_FALSE(card["showsAnswers"].toBool());  // the engine's live status wins
}

TEST_F(InboxTest, AnOffersSenderIsNamedAndBlockedOnceThroughTheFeed) {
  const std::string local(GameWorldEngine::localPlayerID);
  TileTradeOffer mine{.id = "tile-own",
                      .proposerID = local,
                      .recipientID = rivalID,
                      .offeredCoordinate = HexCoordinate(1, 0),
                      .requestedCoordinate = std::nullopt,
                      .offeredResources = {},
                      .requestedResources = {},
                      .createdAt = harness.clock.now()};
  // Rows 0 and 1 come from the rival through two kinds of payload, row 2 is the player's own offer
  // and row 3 has no payload.
  vm->setInboxItems({tradeOffer(wood(1), stone(1)), item(InboxCategory::diplomacy, false, inboxPayload::PactProposal{rivalID}),
                     item(InboxCategory::trade, false, inboxPayload::TileTradeProposal{mine}),
                     item(InboxCategory::alert)});
  struct Case {
    int row;
    bool hasSender;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    SCOPED_TRACE(c.row);
    const QVariantMap card = payloadAt(c.row);
    // Without a sender the key is absent from the map, not present with an empty value.
    EXPECT_EQ(card.contains("senderID"), c.hasSender);
    if (c.hasSender) {
      EXPECT_EQ(card["senderID"], QString::fromStdString(rivalID));
      EXPECT_EQ(card["senderName"], "Verdant Dominion");
      EXPECT_FALSE(card["senderBlocked"].toBool());
    }
  }

  feed->blockSender(3);  // nobody sent an alert
  feed->blockSender(2);  // the player's own offer
  EXPECT_TRUE(vm->privacySettings().blockedPlayerIDs.empty());
  feed->blockSender(0);
  EXPECT_EQ(vm->privacySettings().blockedPlayerIDs, std::set<std::string>{rivalID});
  // Every card of that sender says so at once.
  EXPECT_TRUE(payloadAt(0)["senderBlocked"].toBool());
  EXPECT_TRUE(payloadAt(1)["senderBlocked"].toBool());
  // Clears whatever banner the first block left, so one seen below could only come from the second
  // call.
  vm->setStatusBanner(std::nullopt);
  // Row 1 is another item from the same sender, so the repeat is recognised by player, not by row.
  feed->blockSender(1);
  EXPECT_EQ(vm->statusBanner(), std::nullopt) << "already blocked";
}

TEST_F(InboxTest, ARevisionWithTheSameRowsKeepsTheModelInsteadOfResettingIt) {
  vm->setInboxItems({item(InboxCategory::alert), item(InboxCategory::trade)});
  // The spies start after the first list is set, so its own reset is not counted.
  QSignalSpy resets(feed->items(), &QAbstractItemModel::modelReset);
  QSignalSpy changes(feed->items(), &QAbstractItemModel::dataChanged);
  // Marking as read changes a row's content but not which items are listed, so the model reports
  // dataChanged and views keep their place.
  vm->inbox().markInboxItemAsRead(vm->inboxItems()[1].id());
  EXPECT_EQ(resets.count(), 0);
  EXPECT_GE(changes.count(), 1);
  // This item has a new random id and the list is one row shorter, so the rows really differ and
  // one reset is due.
  vm->setInboxItems({item(InboxCategory::alert)});
  EXPECT_EQ(resets.count(), 1);
}

}  // namespace
}  // namespace tilora::app
