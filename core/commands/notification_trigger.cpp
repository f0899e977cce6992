/*
 * Builds notification records for three gameplay moments, converts them to and from JSON, and
 * hashes them. The three factories compose an id and a body, then pass them to one shared helper
 * that adds the title and the timestamp. Time and randomness come in as arguments, so a fixed
 * clock and random source give repeatable records. The factories do not consult the player's
 * opt-in settings; a caller asks shouldTrigger separately.
 */
#include "core/commands/notification_trigger.hpp"

#include <cstdint>
#include <cstring>
#include <utility>

#include "core/base/number_format.hpp"
#include "core/base/uuid.hpp"

namespace tilora {

// The text comes from the EnumTraits table, so renaming a raw value there also changes the
// platform category.
std::string_view identifier(GameNotificationCategory category) { return rawValue(category); }

// The views point at string literals and stay valid for the whole run. A value outside the three
// enumerators falls past the switch and gives an empty view.
std::string_view titleTemplate(GameNotificationCategory category) {
  switch (category) {
    case GameNotificationCategory::borderContest:
      return "Border Contested! \u2694\uFE0F";
    case GameNotificationCategory::tradeOffer:
      return "New Trade Offer! \U0001F91D";
    case GameNotificationCategory::bankCapFull:
      return "Liro Reserve Full! \u2B21";
  }
  return {};
}

namespace {

// The leading hexadecimal digits of a fresh UUID; the first group has 8, so
// no prefix used here reaches a hyphen.
std::string uuidPrefix(RandomSource& random, std::size_t length) {
  // Six digits allow 16^6 = 16,777,216 prefixes and eight allow 16^8 = 4,294,967,296. Each call
  // draws a new UUID and so advances the random source.
  return UUID::random(random).uuidString().substr(0, length);
}

GameNotificationTrigger make(std::string id, GameNotificationCategory category, std::string body,
                             std::optional<HexCoordinate> coordinate, std::optional<std::string> partnerFaction,
                             const Clock& clock) {
  GameNotificationTrigger trigger;
  trigger.id = std::move(id);
  trigger.category = category;
  // The title is copied into the record, so a decoded record keeps the wording it was stored with
  // even if the template changes later.
  trigger.title = std::string(titleTemplate(category));
  trigger.body = std::move(body);
  trigger.coordinate = coordinate;
  trigger.partnerFaction = std::move(partnerFaction);
  trigger.timestamp = clock.now();
  return trigger;
}

}  // namespace

GameNotificationTrigger GameNotificationTrigger::borderContest(HexCoordinate coordinate,
                                                               std::string_view rivalFactionName, const Clock& clock,
                                                               RandomSource& random) {
  const std::string q = formatInteger(coordinate.q);
  const std::string r = formatInteger(coordinate.r);
  // For q = 3 and r = -2 this gives "border-contest-3,-2-" plus six digits. A negative coordinate
  // brings its own hyphen, so the id cannot be split reliably at hyphens.
  std::string id = "border-contest-" + q + "," + r + "-" + uuidPrefix(random, 6);
  std::string body = "Rival faction " + std::string(rivalFactionName) + " is contesting your hex tile at (" + q + ", " +
                     r + ")! Stack your border to defend territory.";
  return make(std::move(id), GameNotificationCategory::borderContest, std::move(body), coordinate,
              std::string(rivalFactionName), clock);
}

GameNotificationTrigger GameNotificationTrigger::tradeOffer(std::string_view partnerFactionName,
                                                            std::string_view offerSummary, const Clock& clock,
                                                            RandomSource& random) {
  std::string body = std::string(partnerFactionName) +
                     " sent a diplomatic trade proposal: " + std::string(offerSummary) +
                     ". Review in the Diplomacy Dashboard.";
  // No tile belongs to an offer, so the coordinate stays empty; the partner's name is kept as a
  // field as well as inside the body text.
  return make("trade-offer-" + uuidPrefix(random, 8), GameNotificationCategory::tradeOffer, std::move(body),
              std::nullopt, std::string(partnerFactionName), clock);
}

GameNotificationTrigger GameNotificationTrigger::bankCapFull(const Clock& clock, RandomSource& random) {
  return make("bank-cap-full-" + uuidPrefix(random, 8), GameNotificationCategory::bankCapFull,
              "Your Liro Power Reserve is full! Claim wild hexes or upgrade structures to keep earning.", std::nullopt,
              std::nullopt, clock);
}

Json GameNotificationTrigger::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "category", category);
  json::put(j, "title", title);
  json::put(j, "body", body);
  json::put(j, "coordinate", coordinate);
  json::put(j, "partnerFaction", partnerFaction);
  json::put(j, "timestamp", timestamp);
  return j;
}

GameNotificationTrigger GameNotificationTrigger::fromJson(const Json& j) {
  json::requireObject(j, "GameNotificationTrigger");
  auto id = json::require<std::string>(j, "id");
  auto category = json::require<GameNotificationCategory>(j, "category");
  auto title = json::require<std::string>(j, "title");
  auto body = json::require<std::string>(j, "body");
  auto coordinate = json::optional<HexCoordinate>(j, "coordinate");
  auto partnerFaction = json::optional<std::string>(j, "partnerFaction");
  auto timestamp = json::require<Date>(j, "timestamp");
  // The braces fill the members by position, in declaration order. Since id, title and body are
  // all strings, swapping two of them here or in the struct would still compile and mix up the
  // texts.
  return {std::move(id), category, std::move(title), std::move(body), coordinate, std::move(partnerFaction), timestamp};
}

bool NotificationEventEvaluator::shouldTrigger(GameNotificationCategory category,
                                               const PlayerPrivacySettings& preferences) {
  switch (category) {
    case GameNotificationCategory::borderContest:
      return preferences.optInBorderContestAlerts;
    case GameNotificationCategory::tradeOffer:
      return preferences.optInTradeOfferAlerts;
    case GameNotificationCategory::bankCapFull:
      return preferences.optInBankCapAlerts;
  }
  // Reached only for a value outside the enumerators, which counts as not opted in.
  return false;
}

}  // namespace tilora

namespace {

// Each result becomes the next step's h, so the order of the fed fields matters as well as their
// values.
std::uint64_t triggerFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }
std::uint64_t triggerFeedText(std::uint64_t h, std::string_view text) {
  return triggerFeed(h, std::hash<std::string_view>{}(text));
}

}  // namespace

// The texts go through std::hash, whose results need only agree within one run of the program, so
// this value must not be stored. A member added to the struct should be fed here too, though
// leaving it out would only cause more collisions, not break equality.
std::size_t std::hash<tilora::GameNotificationTrigger>::operator()(
    const tilora::GameNotificationTrigger& t) const noexcept {
  std::uint64_t h = 0xA1E7;
  h = triggerFeedText(h, t.id);
  h = triggerFeedText(h, tilora::rawValue(t.category));
  h = triggerFeedText(h, t.title);
  h = triggerFeedText(h, t.body);
  // Feeding the presence flag first keeps a missing value distinct from a present one; the same is
  // done for partnerFaction, where an empty name differs from no name.
  h = triggerFeed(h, t.coordinate.has_value());
  if (t.coordinate) h = triggerFeed(h, std::hash<tilora::HexCoordinate>{}(*t.coordinate));
  h = triggerFeed(h, t.partnerFaction.has_value());
  if (t.partnerFaction) h = triggerFeedText(h, *t.partnerFaction);
  // Equal instants compare equal at 0.0 and -0.0 alike.
  double seconds = t.timestamp.secondsSinceReferenceDate;
  if (seconds == 0.0) seconds = 0.0;
  std::uint64_t bits = 0;
  // memcpy reads the double's bit pattern without breaking the aliasing rules.
  std::memcpy(&bits, &seconds, sizeof bits);
  return static_cast<std::size_t>(triggerFeed(h, bits));
}
