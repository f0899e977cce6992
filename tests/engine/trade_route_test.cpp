/*
 * Checks the trade route value type by itself, without an engine: status names, interval limits,
 * schedule text, JSON and hashing. Most tests start from one helper route and vary the interval or
 * the bundles. JSON decoding ends in the same limits and defaults that the tests expect of a
 * constructed route, so stored and new routes can be compared directly.
 */
#include "core/engine/trade_route.hpp"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace tilora {
namespace {

// Fixes all fields but the interval and the two bundles. Two calls with the same arguments
// therefore give equal routes, which the hash test relies on.
TradeRoute route(std::int64_t interval, ResourceBundle offered = {}, ResourceBundle requested = {}) {
  return TradeRoute("R1", "p1", "p2", HexCoordinate(1, 2), HexCoordinate(3, -4), 0, 1, interval, std::move(offered),
                    std::move(requested), TradeRouteStatus::active, 5, 0);
}

// The raw names are what JSON stores, while the display names are for players, so the two must not
// be mixed up. A severed route does not count as paused.
TEST(TradeRouteStatusTest, RawValuesNamesAndPauses) {
  EXPECT_EQ(allCases<TradeRouteStatus>(),
            (std::vector<TradeRouteStatus>{TradeRouteStatus::active, TradeRouteStatus::pausedMissingInventory,
                                           TradeRouteStatus::pausedMissingAnchor, TradeRouteStatus::severed}));
  EXPECT_EQ(rawValue(TradeRouteStatus::pausedMissingAnchor), "pausedMissingAnchor");
  // A shortened name is not matched to either paused status; the look-up gives no value, which
  // decoding turns into an error.
  EXPECT_EQ(enumFromRawValue<TradeRouteStatus>("paused"), std::nullopt);
  EXPECT_EQ(displayName(TradeRouteStatus::active), "Active");
  EXPECT_EQ(displayName(TradeRouteStatus::pausedMissingInventory), "Paused (Low Stock)");
  EXPECT_EQ(displayName(TradeRouteStatus::pausedMissingAnchor), "Paused (No Anchor)");
  EXPECT_EQ(displayName(TradeRouteStatus::severed), "Severed");
  EXPECT_FALSE(isPaused(TradeRouteStatus::active));
  EXPECT_TRUE(isPaused(TradeRouteStatus::pausedMissingInventory));
  EXPECT_TRUE(isPaused(TradeRouteStatus::pausedMissingAnchor));
  EXPECT_FALSE(isPaused(TradeRouteStatus::severed));
}

// The constructor holds the interval to 1 to 12: 0 and -5 become 1, 40 becomes 12, and 3 stays.
// The limit applies to construction alone, as the last lines show.
TEST(TradeRouteTest, ConstructorClampsTheInterval) {
  struct Case {
    std::int64_t given;
    std::int64_t stored;
  };
  for (const auto& c : std::vector<Case>{{0, 1}, {-5, 1}, {1, 1}, {12, 12}, {40, 12}, {3, 3}}) {
    EXPECT_EQ(route(c.given).intervalTurns, c.stored) << c.given;
  }
  TradeRoute changed = route(3);
  changed.intervalTurns = 0;  // a direct change is kept
  EXPECT_EQ(changed.intervalTurns, 0);
}

// Goods on either side make a route an exchange, and the text then shows the interval and both
// bundles. With both empty it shows the income per turn.
TEST(TradeRouteTest, KindAndScheduleText) {
  const TradeRoute incomeOnly = route(1);
  EXPECT_FALSE(incomeOnly.isResourceExchangeRoute());
  EXPECT_EQ(incomeOnly.scheduleSummaryText(), "+1 LR/turn");
  const TradeRoute exchange = route(3, ResourceBundle(2, 0, 0));
  EXPECT_TRUE(exchange.isResourceExchangeRoute());
  EXPECT_EQ(exchange.scheduleSummaryText(), "Every 3t: \U0001FAB52 \u2194 0");
  // The offer is empty here, so the request by itself must decide the kind.
  EXPECT_TRUE(route(1, {}, ResourceBundle(0, 1, 0)).isResourceExchangeRoute());
  EXPECT_EQ(route(2, {}, ResourceBundle(0, 1, 0)).scheduleSummaryText(),
            "Every 2t: 0 \u2194 " + ResourceBundle(0, 1, 0).summaryText());
}

TEST(TradeRouteTest, JsonWritesEveryFieldAndReadsBack) {
  const TradeRoute r = route(4, ResourceBundle(1, 2, 0), ResourceBundle(0, 0, 3));
  const Json j = r.toJson();
  // Guards the number of written keys. A new field has to be added to the JSON and to this count.
  EXPECT_EQ(j.size(), 13u);
  EXPECT_EQ(j["status"], "active");
  EXPECT_EQ(j["sourceCoordinate"], HexCoordinate(1, 2).toJson());
  // Goes through text and not just the JSON object, so number and string formatting is covered
  // too.
  EXPECT_EQ(TradeRoute::fromJson(json::parse(json::dump(j))), r);
}

TEST(TradeRouteTest, DecodingIsTolerantOfMissingKeysButNotOfBadValues) {
  // Holds just the four required keys. The owner falls back to "player-local", the interval to 1
  // and the status to active.
  const Json minimal = json::parse(R"({"id": "R1", "partnerFactionId": "p2",
      "sourceCoordinate": {"q": 1, "r": 2}, "destinationCoordinate": {"q": 3, "r": -4}})");
  const TradeRoute read = TradeRoute::fromJson(minimal);
  EXPECT_EQ(read, TradeRoute("R1", "player-local", "p2", HexCoordinate(1, 2), HexCoordinate(3, -4), 0, 1, 1, {}, {},
                             TradeRouteStatus::active, 0, 0));
  // A null value is read like a missing key and gets the same default.
  Json nulls = minimal;
  nulls["status"] = nullptr;
  nulls["yieldBonus"] = nullptr;
  EXPECT_EQ(TradeRoute::fromJson(nulls), read);
  // Decoding applies the constructor's limit, so a stored 40 comes back as 12.
  Json wide = minimal;
  wide["intervalTurns"] = 40;
  EXPECT_EQ(TradeRoute::fromJson(wide).intervalTurns, 12);

  for (const char* missing : {"id", "partnerFactionId", "sourceCoordinate", "destinationCoordinate"}) {
    Json j = minimal;
    j.erase(missing);
    EXPECT_THROW(TradeRoute::fromJson(j), JsonDecodingError) << missing;
  }
  // Optional keys may be absent, but a present value must fit: an unknown status name, a fraction
  // for a whole number, a number for a text and a text for a bundle are all errors.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"status", "paused"}, {"turnsActive", 1.5}, {"ownerFactionId", 3}, {"offeredResources", "wood"}}) {
    Json j = minimal;
    j[key] = value;
    EXPECT_THROW(TradeRoute::fromJson(j), JsonDecodingError) << key;
  }
}

TEST(TradeRouteTest, HashFollowsEquality) {
  TradeRoute a = route(2);
  TradeRoute b = route(2);
  EXPECT_EQ(std::hash<TradeRoute>{}(a), std::hash<TradeRoute>{}(b));
  b.cyclesCompleted = 1;
  EXPECT_NE(a, b);
  // The third element equals a and is dropped, while b differs in its cycle count and stays,
  // leaving two.
  std::unordered_set<TradeRoute> set{a, b, route(2)};
  EXPECT_EQ(set.size(), 2u);
}

}  // namespace
}  // namespace tilora
