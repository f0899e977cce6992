/*
 * Tests inbox messages from single items up to the saved list. An item carries an optional
 * payload, written to JSON with a kind tag and the fields of that kind; decoding a single item is
 * strict and throws on anything missing or malformed. The saved list is more forgiving: it drops
 * damaged entries, keeps the rest, and returns an empty list when the document as a whole can't be
 * read. Loading can also write back, since it shortens oversized texts and removes turn summaries
 * once, with a flag in the store marking that cleanup as done. The helpers at the top build items
 * whose contents follow from a number, so tests can compare whole values.
 */
#include "core/clientmodels/inbox_item.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/text.hpp"

namespace tilora {
namespace {

// Gives predictable ids: uuid(2) reads AB000000-0000-0000-0000-000000000002. The number is cut to
// one byte, so ids are distinct for 0 to 255. The leading 0xAB puts letters into the text, which
// the lower-case test needs.
UUID uuid(int n) {
  std::array<std::uint8_t, 16> bytes{};
  bytes[15] = static_cast<std::uint8_t>(n);
  bytes[0] = 0xAB;
  return UUID(bytes);
}

CombatResolution battle() {
  // Filled in by position, so reordering the members of CombatResolution changes what these values
  // mean.
  return {"player-local", "ai-1",     {0, 0}, {1, 0}, 6,     7, 5, true, std::nullopt, 0.42,
          ResourceBundle(2, 0, 1), "Captured Hex(1, 0)"};
}

TileTradeOffer tileOffer() {
  return {"OFFER-1", "ai-1", "player-local", {2, -1}, std::nullopt, ResourceBundle(0, 3, 0), ResourceBundle{},
          TileTradeOfferStatus::pending, Date(100)};
}

// The title, id and coordinate follow from n: item(3, ...) is "Title 3" at (3, -3). Two items
// built from the same arguments compare equal, which lets tests rebuild an expected item instead
// of storing it.
InboxItem item(int n, InboxCategory category, std::optional<InboxPayload> payload = std::nullopt,
               Date timestamp = Date(1000)) {
  return {uuid(n), timestamp, "Title " + std::to_string(n), "Detail", category, InboxSeverity::warning, false,
          HexCoordinate(n, -n), std::move(payload)};
}

// Everything but the expiry is fixed, as the expiry is what the tests vary.
inboxPayload::TradeProposal trade(Date expiresAt) {
  return {"route-7", "ai-2", ResourceBundle(1, 2, 3), ResourceBundle(0, 0, 4), expiresAt};
}

TEST(InboxEnumerationsTest, TextsAndRawValues) {
  EXPECT_EQ(pillLabel(InboxCategory::turnSummary), "Turns \u23F3");
  EXPECT_EQ(pillLabel(InboxCategory::trade), "Trade \u2696\uFE0F");
  EXPECT_EQ(pillLabel(InboxCategory::alert), "Alerts \u2694\uFE0F");
  EXPECT_EQ(pillLabel(InboxCategory::diplomacy), "Diplomacy \U0001F54A\uFE0F");
  EXPECT_EQ(colorHex(InboxSeverity::critical), "#E63946");
  EXPECT_EQ(symbolName(InboxSeverity::warning), "exclamationmark.triangle.fill");
  EXPECT_EQ(enumFromRawValue<InboxCategory>("turnSummary"), InboxCategory::turnSummary);
  EXPECT_EQ(enumFromRawValue<InboxCategory>("Trade"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<InboxSeverity>("Info"), std::nullopt);
}

TEST(InboxItemTest, EveryPayloadRoundTrips) {
  // A new payload kind needs a sample here, because nothing makes this list follow the variant.
  const std::vector<InboxPayload> payloads = {
      inboxPayload::Combat{battle()},
      trade(Date(5000.5)),
      inboxPayload::TileTradeProposal{tileOffer()},
      inboxPayload::PactProposal{"ai-3"},
      inboxPayload::OfflineTurnSummary{12, 340, 5},
  };
  for (const auto& payload : payloads) {
    const InboxItem original = item(1, InboxCategory::diplomacy, payload);
    const Json j = original.toJson();
    EXPECT_EQ(j["payload"]["kind"], json::caseName(payload));
    // Goes through text and not just a Json value, so the writing and parsing of strings and of
    // numbers such as 5000.5 are part of the round trip.
    EXPECT_EQ(InboxItem::fromJson(json::parse(json::dump(j))), original) << j.dump();
  }
}

TEST(InboxItemTest, PayloadJsonForm) {
  const Json tradeJson = json::encode(InboxPayload{trade(Date(5000.5))});
  EXPECT_EQ(tradeJson["routeID"], "route-7");
  EXPECT_EQ(tradeJson["senderFaction"], "ai-2");
  EXPECT_EQ(tradeJson["expiresAt"], 5000.5);
  EXPECT_TRUE(tradeJson.contains("offered") && tradeJson.contains("requested"));

  // A trade proposal puts its fields directly beside the kind tag, whereas the tile offer and the
  // combat result are nested under a key of their own.
  EXPECT_TRUE(json::encode(InboxPayload{inboxPayload::TileTradeProposal{tileOffer()}}).contains("tileTradeOffer"));
  EXPECT_TRUE(json::encode(InboxPayload{inboxPayload::Combat{battle()}}).contains("combatResolution"));
  EXPECT_EQ(json::encode(InboxPayload{inboxPayload::OfflineTurnSummary{1, 2, 3}}),
            Json::parse(R"({"kind":"offlineTurnSummary","turnsPassed":1,"reserveLRGained":2,"affectedTilesCount":3})"));

  // Keys of other cases are ignored; each case needs all of its own.
  EXPECT_EQ(json::decode<InboxPayload>(Json::parse(R"({"kind":"pactProposal","senderFaction":"ai-3","turnsPassed":1})")),
            InboxPayload{inboxPayload::PactProposal{"ai-3"}});
  // In order: the fields of another kind, an unknown kind, no kind at all, a number for a text,
  // and 1.5 for a whole-number count, which must be refused and not rounded.
  for (const char* bad : {R"({"kind":"offlineTurnSummary","senderFaction":"ai-3"})",
                          R"({"kind":"pact","senderFaction":"ai-3"})", R"({"senderFaction":"ai-3"})",
                          R"({"kind":"pactProposal","senderFaction":7})",
                          R"({"kind":"offlineTurnSummary","turnsPassed":1.5,"reserveLRGained":0,"affectedTilesCount":0})"}) {
    EXPECT_THROW(json::decode<InboxPayload>(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

TEST(InboxItemTest, ItemJsonForm) {
  const InboxItem plain(uuid(2), Date(10.5), "Hello", "World", InboxCategory::alert, InboxSeverity::info, true,
                        std::nullopt, std::nullopt);
  const Json j = plain.toJson();
  // The missing coordinate and payload leave no key behind, not even a null one; an extra key in
  // the output would break this equality.
  EXPECT_EQ(j, Json::parse(R"({"id":"AB000000-0000-0000-0000-000000000002","timestamp":10.5,"title":"Hello",
                               "subtitle":"World","category":"alert","severity":"info","isRead":true})"));
  EXPECT_EQ(InboxItem::fromJson(j), plain);

  // Reading accepts more than writing produces: a lower-case id, and null for the optional fields.
  Json lower = j;
  lower["id"] = "ab000000-0000-0000-0000-000000000002";
  lower["targetCoordinate"] = nullptr;
  lower["payload"] = nullptr;
  EXPECT_EQ(InboxItem::fromJson(lower), plain);

  for (const char* key : {"id", "timestamp", "title", "subtitle", "category", "severity", "isRead"}) {
    // Copied anew in each pass, so exactly one required key is missing at a time.
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(InboxItem::fromJson(missing), JsonDecodingError) << key;
  }
  Json badId = j;
  badId["id"] = "not-a-uuid";
  EXPECT_THROW(InboxItem::fromJson(badId), JsonDecodingError);
  Json badCategory = j;
  badCategory["category"] = "Alerts";
  EXPECT_THROW(InboxItem::fromJson(badCategory), JsonDecodingError);
}

TEST(InboxItemTest, TheAnswerIsStoredOnlyOnceGivenAndOlderListsReadUnanswered) {
  InboxItem answered(uuid(3), Date(10.5), "Offer", "", InboxCategory::trade, InboxSeverity::info, true, std::nullopt,
                     std::nullopt);
  for (InboxAnswer answer : {InboxAnswer::accepted, InboxAnswer::countered}) {
    answered.answer = answer;
    const Json j = answered.toJson();
    EXPECT_EQ(j["answer"], json::encode(answer));
    EXPECT_EQ(InboxItem::fromJson(json::parse(json::dump(j))), answered);
  }
  // An unanswered item has no answer key at all, the same form as lists stored before answers were
  // recorded.
  answered.answer = InboxAnswer::none;
  EXPECT_FALSE(answered.toJson().contains("answer"));
  Json bad = answered.toJson();
  // An unknown answer is an error and does not quietly turn into unanswered.
  bad["answer"] = "maybe";
  EXPECT_THROW(InboxItem::fromJson(bad), JsonDecodingError);
}

TEST(InboxItemTest, OnlyTradeProposalsExpire) {
  const Date now(2000);
  // The moment of expiry already counts as expired. With now at 2000, offers ending at 2000 and
  // 1999 are over and one ending at 2001 is still open.
  EXPECT_TRUE(item(1, InboxCategory::trade, trade(now)).isExpired(now));
  EXPECT_TRUE(item(1, InboxCategory::trade, trade(now.addingSeconds(-1))).isExpired(now));
  EXPECT_FALSE(item(1, InboxCategory::trade, trade(now.addingSeconds(1))).isExpired(now));

  TileTradeOffer old = tileOffer();
  // A creation date far in the past shows that a tile offer's age plays no part; it stays open
  // however old it is.
  old.createdAt = Date(-1e9);
  EXPECT_FALSE(item(1, InboxCategory::trade, inboxPayload::TileTradeProposal{old}).isExpired(now));
  EXPECT_FALSE(item(1, InboxCategory::diplomacy, inboxPayload::PactProposal{"ai"}).isExpired(now));
  EXPECT_FALSE(item(1, InboxCategory::alert).isExpired(now));
}

TEST(InboxItemTest, RelativeTimeText) {
  struct Case {
    double age;
    std::string expected;
  };
  // Units are rounded down, never up: 119.9 seconds is 1m and 86399.9 seconds is 23h. Days are the
  // largest unit, so 400 days stays "400d ago". A negative age, from a timestamp ahead of the
  // clock, reads as "Just now".
  const Case cases[] = {
      {-3600, "Just now"}, {0, "Just now"},       {59.9, "Just now"},   {60, "1m ago"},
      {119.9, "1m ago"},   {3599.9, "59m ago"},   {3600, "1h ago"},     {86399.9, "23h ago"},
      {86400, "1d ago"},   {400 * 86400.0, "400d ago"},
  };
  const Date timestamp(50000);
  const InboxItem entry = item(1, InboxCategory::alert, std::nullopt, timestamp);
  for (const auto& c : cases) {
    EXPECT_EQ(entry.relativeTimeText(timestamp.addingSeconds(c.age)), c.expected) << c.age;
  }
}

TEST(SavedInboxTest, OneDamagedEntryDoesNotLoseTheOthers) {
  InMemoryPreferenceStore prefs;
  // Marks the one-time turn summary cleanup as done, so that it plays no part in this test.
  prefs.setBoolean(savedInbox::cleanedTurnSpamFlagKey, true);
  const std::vector<InboxItem> items = {item(1, InboxCategory::alert), item(2, InboxCategory::trade, trade(Date(9))),
                                        item(3, InboxCategory::diplomacy)};
  savedInbox::save(items, prefs);
  EXPECT_EQ(savedInbox::load(prefs), items);

  Json stored = json::parse(*prefs.data(savedInbox::storageKey));
  // Damages the second entry with an unknown kind and adds a fourth that isn't an object. Items 0
  // and 2 must come back in their original order.
  stored[1]["payload"]["kind"] = "bribe";
  stored.push_back(Json("garbage"));
  prefs.setData(savedInbox::storageKey, json::dump(stored));
  EXPECT_EQ(savedInbox::load(prefs), (std::vector<InboxItem>{items[0], items[2]}));

  // Valid JSON, but without a list there are no single entries to rescue.
  prefs.setData(savedInbox::storageKey, "{\"not\":\"a list\"}");
  EXPECT_TRUE(savedInbox::load(prefs).empty());

  // A number no double holds makes the whole document unreadable, never a crash.
  prefs.setData(savedInbox::storageKey, "[{\"timestamp\":1e400}]");
  EXPECT_TRUE(savedInbox::load(prefs).empty());
}

TEST(SavedInboxTest, ForeignTextsAreCleanedAndBoundedAndAnOversizedListShrinks) {
  // What another player sent, in an item made now and in a list an older
  // version stored whole.
  std::string emoji;
  // Each emoji takes four bytes in UTF-8, so the text is 200,000 bytes long but counts as 50,000
  // characters. Limits that counted bytes would show up here.
  for (int i = 0; i < 50000; ++i) emoji += "😀";
  // Mixes invisible text-direction controls, an escape character and a line break with an overlong
  // name. The expected titles show the direction controls gone, and the escape and line break
  // turned into U+FFFD and a single space.
  const std::string name = "\u202EAdmin\u202D\u2066x\u2069\x1B\r\n" + std::string(100000, 'A');
  const InboxItem made(uuid(1), Date(1000), "Border Hex Trade from " + name, name + " says " + emoji,
                       InboxCategory::trade, InboxSeverity::info, false, std::nullopt, std::nullopt);
  // The limit covers the whole title, fixed words included, and the closing ellipsis counts as one
  // of the 120 characters.
  EXPECT_EQ(text::characterCount(made.title), 120U);
  EXPECT_TRUE(made.title.starts_with("Border Hex Trade from Adminx\uFFFD AAA"));
  EXPECT_TRUE(made.title.ends_with("A…"));
  EXPECT_EQ(text::characterCount(made.subtitle), 560U);
  EXPECT_TRUE(made.subtitle.starts_with("Adminx\uFFFD AAA"));

  InMemoryPreferenceStore prefs;
  prefs.setBoolean(savedInbox::cleanedTurnSpamFlagKey, true);
  Json stored = Json::array();
  for (int n = 0; n < 19; ++n) {
    Json entry = item(n, InboxCategory::alert).toJson();
    // Written into the JSON after the item was built, because the constructor would already have
    // cleaned and shortened it.
    entry["subtitle"] = "\u202E" + emoji;
    stored.push_back(entry);
  }
  stored.push_back(item(30, InboxCategory::alert).toJson());
  prefs.setData(savedInbox::storageKey, json::dump(stored));
  // Confirms the setup: 19 subtitles of about 200,000 bytes come to roughly 3.8 million.
  EXPECT_GT(prefs.data(savedInbox::storageKey)->size(), 3'000'000U);

  const std::vector<InboxItem> loaded = savedInbox::load(prefs);
  ASSERT_EQ(loaded.size(), 20U);
  std::string kept;
  // 559 emoji plus the ellipsis make the 560 characters allowed in a subtitle.
  for (int i = 0; i < 559; ++i) kept += "😀";
  EXPECT_EQ(loaded[0].subtitle, kept + "…");
  EXPECT_EQ(loaded[19], item(30, InboxCategory::alert));
  // Loading has to write the shortened list back. Each subtitle is now 559 × 4 + 3 = 2,239 bytes,
  // about 42,500 for all 19, which leaves room for the other fields.
  EXPECT_LT(prefs.data(savedInbox::storageKey)->size(), 60'000U);
  // Loading again must change nothing: texts that were already shortened don't get cut a second
  // time.
  EXPECT_EQ(savedInbox::load(prefs), loaded);
}

TEST(SavedInboxTest, FallsBackToTheLegacyKey) {
  InMemoryPreferenceStore prefs;
  prefs.setBoolean(savedInbox::cleanedTurnSpamFlagKey, true);
  // The older key holds the same list format, so the fallback needs no conversion.
  prefs.setData("brevani.savedInboxItems.v1", json::dump(json::encode(std::vector{item(4, InboxCategory::alert)})));
  EXPECT_EQ(savedInbox::load(prefs), std::vector{item(4, InboxCategory::alert)});
}

TEST(SavedInboxTest, TurnSummariesAreClearedOutOnce) {
  InMemoryPreferenceStore prefs;
  const auto summary = item(1, InboxCategory::turnSummary, inboxPayload::OfflineTurnSummary{3, 30, 2});
  const auto alert = item(2, InboxCategory::alert);
  // Saving does not filter; the summary really is in the store until the first load. The flag is
  // left unset here, unlike in the tests above.
  savedInbox::save({summary, alert}, prefs);

  EXPECT_EQ(savedInbox::load(prefs), std::vector{alert});
  EXPECT_EQ(prefs.boolean(savedInbox::cleanedTurnSpamFlagKey), true);
  // The cleanup also reaches the stored list. Were the summary dropped from the result alone, it
  // would return on the next load, once the flag is set.
  EXPECT_EQ(json::parse(*prefs.data(savedInbox::storageKey)).size(), 1U);

  // Later turn summaries stay.
  savedInbox::save({summary, alert}, prefs);
  EXPECT_EQ(savedInbox::load(prefs), (std::vector{summary, alert}));
}

}  // namespace
}  // namespace tilora
