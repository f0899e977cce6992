/*
 * Tests the notifications a player can receive: their categories, the factories that fill in id,
 * title, body and time, the opt-in check and the JSON form. Clock and random source are passed in,
 * so time stands still and ids can be repeated from a seed. The opt-in check takes only a category
 * and the privacy settings, and needs no trigger. The JSON and equality tests start from one
 * hand-made sample instead of a factory result.
 */
#include "core/commands/notification_trigger.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "core/base/uuid.hpp"

namespace tilora {
namespace {

using Category = GameNotificationCategory;

TEST(GameNotificationCategoryTest, TextsOfEveryCategory) {
  // Order matters here, since the vectors are compared element by element.
  EXPECT_EQ(allCases<Category>(), (std::vector{Category::borderContest, Category::tradeOffer, Category::bankCapFull}));
  const std::tuple<Category, const char*, const char*> cases[] = {
      {Category::borderContest, "borderContest", "Border Contested! \u2694\uFE0F"},
      {Category::tradeOffer, "tradeOffer", "New Trade Offer! \U0001F91D"},
      {Category::bankCapFull, "bankCapFull", "Liro Reserve Full! \u2B21"},
  };
  // Raw value, identifier and JSON text must all be the same string, so renaming a category would
  // also change stored or transmitted data.
  for (const auto& [category, raw, title] : cases) {
    EXPECT_EQ(rawValue(category), raw);
    EXPECT_EQ(identifier(category), raw);
    EXPECT_EQ(titleTemplate(category), title);
    EXPECT_EQ(enumFromRawValue<Category>(raw), category);
    EXPECT_EQ(json::encode(category), Json(raw));
  }
  // Matching is exact: a different capital or an underscore form gives no category, and there is
  // no fallback.
  for (const char* other : {"BorderContest", "bordercontest", "border_contest", "bank_cap_full", ""}) {
    EXPECT_EQ(enumFromRawValue<Category>(other), std::nullopt) << other;
  }
}

TEST(GameNotificationTriggerTest, BorderContest) {
  ManualClock clock(Date(700000000.5));
  SeededRandomSource random(7);
  const auto trigger = GameNotificationTrigger::borderContest({3, -2}, "Crimson Pact", clock, random);

  // The first source has already moved on, so a second one with the same seed is needed to get the
  // same UUID again. This also fixes that the factory takes its UUID from the first draw.
  SeededRandomSource replay(7);
  const std::string digits = UUID::random(replay).uuidString().substr(0, 6);
  EXPECT_EQ(trigger.id, "border-contest-3,-2-" + digits);
  // regex_match must cover the whole id, so a seventh digit or lower-case hex would fail. Six
  // characters stay within the first group of a UUID, which has eight, so no hyphen can slip in.
  EXPECT_TRUE(std::regex_match(trigger.id, std::regex("border-contest-3,-2-[0-9A-F]{6}"))) << trigger.id;
  EXPECT_EQ(trigger.category, Category::borderContest);
  EXPECT_EQ(trigger.title, "Border Contested! \u2694\uFE0F");
  EXPECT_EQ(
      trigger.body,
      "Rival faction Crimson Pact is contesting your hex tile at (3, -2)! Stack your border to defend territory.");
  EXPECT_EQ(trigger.coordinate, HexCoordinate(3, -2));
  EXPECT_EQ(trigger.partnerFaction, "Crimson Pact");
  EXPECT_EQ(trigger.timestamp, Date(700000000.5));
}

// These two ids use eight digits, the whole first UUID group, where a border contest uses six
// after its coordinate. Neither trigger has a coordinate, and only the offer names a faction.
TEST(GameNotificationTriggerTest, TradeOfferAndBankCap) {
  ManualClock clock(Date(10));
  SeededRandomSource random(99);
  const auto offer = GameNotificationTrigger::tradeOffer("Verdant League", "", clock, random);
  EXPECT_TRUE(std::regex_match(offer.id, std::regex("trade-offer-[0-9A-F]{8}"))) << offer.id;
  EXPECT_EQ(offer.title, "New Trade Offer! \U0001F91D");
  EXPECT_EQ(offer.body, "Verdant League sent a diplomatic trade proposal: . Review in the Diplomacy Dashboard.");
  EXPECT_EQ(offer.coordinate, std::nullopt);
  EXPECT_EQ(offer.partnerFaction, "Verdant League");

  const auto full = GameNotificationTrigger::bankCapFull(clock, random);
  EXPECT_TRUE(std::regex_match(full.id, std::regex("bank-cap-full-[0-9A-F]{8}"))) << full.id;
  EXPECT_EQ(full.category, Category::bankCapFull);
  EXPECT_EQ(full.title, "Liro Reserve Full! \u2B21");
  EXPECT_EQ(full.body, "Your Liro Power Reserve is full! Claim wild hexes or upgrade structures to keep earning.");
  EXPECT_EQ(full.coordinate, std::nullopt);
  EXPECT_EQ(full.partnerFaction, std::nullopt);
  EXPECT_EQ(full.timestamp, Date(10));
}

// Both calls share one source, so the second id comes from the next draw. The fixed seed keeps the
// outcome the same on every run.
TEST(GameNotificationTriggerTest, EachCallDrawsANewUUID) {
  ManualClock clock;
  SeededRandomSource random(1);
  const auto first = GameNotificationTrigger::tradeOffer("A", "x", clock, random);
  const auto second = GameNotificationTrigger::tradeOffer("A", "x", clock, random);
  EXPECT_NE(first.id, second.id);
  EXPECT_EQ(first.body, second.body);
}

// All three switches are set explicitly, so the result does not depend on the defaults. Trade is
// first on alone, then swapped with border, so a category tied to the wrong switch would be
// caught.
TEST(NotificationEventEvaluatorTest, FollowsTheMatchingOptIn) {
  auto settings = PlayerPrivacySettings::defaults();
  settings.optInBorderContestAlerts = false;
  settings.optInTradeOfferAlerts = true;
  settings.optInBankCapAlerts = false;
  EXPECT_TRUE(NotificationEventEvaluator::shouldTrigger(Category::tradeOffer, settings));
  EXPECT_FALSE(NotificationEventEvaluator::shouldTrigger(Category::borderContest, settings));
  EXPECT_FALSE(NotificationEventEvaluator::shouldTrigger(Category::bankCapFull, settings));

  settings.optInTradeOfferAlerts = false;
  settings.optInBorderContestAlerts = true;
  EXPECT_TRUE(NotificationEventEvaluator::shouldTrigger(Category::borderContest, settings));
  EXPECT_FALSE(NotificationEventEvaluator::shouldTrigger(Category::tradeOffer, settings));
  settings.optInBankCapAlerts = true;
  EXPECT_TRUE(NotificationEventEvaluator::shouldTrigger(Category::bankCapFull, settings));
}

// The title and body are not the texts of the border category. Since the round trip returns them
// unchanged, decoding must take them from the document and not rebuild them from the category.
GameNotificationTrigger sample() {
  return {"border-contest-1,2-ABCDEF", Category::borderContest, "T", "B", HexCoordinate(1, 2), "Rival", Date(123.25)};
}

TEST(GameNotificationTriggerTest, JsonForm) {
  const Json j = sample().toJson();
  const Json expected = Json::parse(R"({"id": "border-contest-1,2-ABCDEF", "category": "borderContest", "title": "T",
                               "body": "B", "coordinate": {"q": 1, "r": 2}, "partnerFaction": "Rival",
                               "timestamp": 123.25})");
  EXPECT_EQ(j, expected);
  EXPECT_EQ(GameNotificationTrigger::fromJson(j), sample());

  auto bare = sample();
  bare.coordinate.reset();
  bare.partnerFaction.reset();
  const Json bareJson = bare.toJson();
  EXPECT_FALSE(bareJson.contains("coordinate"));
  EXPECT_FALSE(bareJson.contains("partnerFaction"));
  EXPECT_EQ(GameNotificationTrigger::fromJson(bareJson), bare);

  // Nulls count as absent, and the unknown key is ignored, so the result equals the trigger
  // without its two optional fields.
  Json withNulls = j;
  withNulls["coordinate"] = nullptr;
  withNulls["partnerFaction"] = nullptr;
  withNulls["extra"] = 1;
  EXPECT_EQ(GameNotificationTrigger::fromJson(withNulls), bare);
}

TEST(GameNotificationTriggerTest, StrictDecoding) {
  for (const char* key : {"id", "category", "title", "body", "timestamp"}) {
    Json j = sample().toJson();
    j.erase(key);
    EXPECT_THROW(GameNotificationTrigger::fromJson(j), JsonDecodingError) << key;
  }
  // Coordinate and faction may be absent, but a wrong type or a coordinate without r is still an
  // error.
  const std::pair<const char*, Json> wrong[] = {
      {"category", "tradeoffer"}, {"category", "border_contest"}, {"category", 1},           {"title", 5},
      {"coordinate", "1,2"},      {"coordinate", {{"q", 1}}},     {"partnerFaction", false}, {"timestamp", "soon"},
  };
  for (const auto& [key, value] : wrong) {
    Json j = sample().toJson();
    j[key] = value;
    EXPECT_THROW(GameNotificationTrigger::fromJson(j), JsonDecodingError) << key << " = " << value;
  }
}

TEST(GameNotificationTriggerTest, EqualityAndHashing) {
  auto other = sample();
  EXPECT_EQ(other, sample());
  // Equal triggers must hash alike. Unequal ones may collide, so no difference in hash is demanded
  // below.
  EXPECT_EQ(std::hash<GameNotificationTrigger>{}(other), std::hash<GameNotificationTrigger>{}(sample()));
  other.timestamp = Date(123.5);
  EXPECT_NE(other, sample());
  // Starts again from the sample so that the missing faction is the only difference.
  other = sample();
  other.partnerFaction.reset();
  EXPECT_NE(other, sample());
}

}  // namespace
}  // namespace tilora
