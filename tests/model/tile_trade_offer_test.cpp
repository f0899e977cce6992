/*
 * Checks the status labels, JSON form and hashing of a tile trade offer. The requested tile is
 * optional, so one helper builds offers with or without it and the tests follow both through
 * writing and reading.
 */
#include "core/model/tile_trade_offer.hpp"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace tilora {
namespace {

TileTradeOffer offer(std::optional<HexCoordinate> requested) {
  return {"ABC", "p1", "p2", HexCoordinate(1, -2), requested, ResourceBundle(1, 0, 0), ResourceBundle(0, 0, 2),
          TileTradeOfferStatus::declined, Date(700'000'050.5)};
}

TEST(TileTradeOfferTest, StatusRawValues) {
  EXPECT_EQ(allCases<TileTradeOfferStatus>(),
            (std::vector<TileTradeOfferStatus>{TileTradeOfferStatus::pending, TileTradeOfferStatus::accepted,
                                               TileTradeOfferStatus::declined, TileTradeOfferStatus::cancelled}));
  // The spelling with one l is not a known label.
  EXPECT_EQ(enumFromRawValue<TileTradeOfferStatus>("canceled"), std::nullopt);
}

TEST(TileTradeOfferTest, JsonRoundTripAndTheAbsentRequestedTile) {
  const TileTradeOffer full = offer(HexCoordinate(2, -2));
  const Json j = full.toJson();
  EXPECT_EQ(j["createdAt"], 700'000'050.5) << "seconds since 2001";
  EXPECT_EQ(j["status"], "declined");
  EXPECT_EQ(TileTradeOffer::fromJson(json::parse(json::dump(j))), full);

  const TileTradeOffer oneSided = offer(std::nullopt);
  // An absent tile is left out of the JSON, not written as null, but reading takes a missing key
  // and a null alike as no tile.
  EXPECT_FALSE(oneSided.toJson().contains("requestedCoordinate"));
  EXPECT_EQ(TileTradeOffer::fromJson(oneSided.toJson()), oneSided);
  Json nullRequested = oneSided.toJson();
  nullRequested["requestedCoordinate"] = nullptr;
  EXPECT_EQ(TileTradeOffer::fromJson(nullRequested), oneSided);
}

TEST(TileTradeOfferTest, DecodingIsStrict) {
  const Json good = offer(std::nullopt).toJson();
  for (const char* key : {"id", "proposerID", "recipientID", "offeredCoordinate", "offeredResources",
                          "requestedResources", "status", "createdAt"}) {
    Json j = good;
    j.erase(key);
    EXPECT_THROW(TileTradeOffer::fromJson(j), JsonDecodingError) << key;
  }
  // A date must be a number and a tile an object; being optional lets requestedCoordinate be
  // absent or null, not malformed.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"status", "open"}, {"createdAt", "2025-01-01T00:00:00Z"}, {"requestedCoordinate", "1,2"}}) {
    Json j = good;
    j[key] = value;
    EXPECT_THROW(TileTradeOffer::fromJson(j), JsonDecodingError) << key;
  }
}

TEST(TileTradeOfferTest, HashFollowsEquality) {
  TileTradeOffer a = offer(HexCoordinate(2, -2));
  TileTradeOffer b = a;
  EXPECT_EQ(std::hash<TileTradeOffer>{}(a), std::hash<TileTradeOffer>{}(b));
  b.status = TileTradeOfferStatus::accepted;
  // Four inserts leave three elements: the third equals a and is dropped, while b differs by
  // status and the last by its missing tile.
  std::unordered_set<TileTradeOffer> set{a, b, offer(HexCoordinate(2, -2)), offer(std::nullopt)};
  EXPECT_EQ(set.size(), 3u);
}

}  // namespace
}  // namespace tilora
