#include "core/model/tile_trade_offer.hpp"

#include <bit>
#include <cstdint>

#include "core/base/random.hpp"

namespace tilora {

Json TileTradeOffer::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "proposerID", proposerID);
  json::put(j, "recipientID", recipientID);
  json::put(j, "offeredCoordinate", offeredCoordinate);
  json::put(j, "requestedCoordinate", requestedCoordinate);
  json::put(j, "offeredResources", offeredResources);
  json::put(j, "requestedResources", requestedResources);
  json::put(j, "status", status);
  json::put(j, "createdAt", createdAt);
  return j;
}

TileTradeOffer TileTradeOffer::fromJson(const Json& j) {
  json::requireObject(j, "TileTradeOffer");
  return {json::require<std::string>(j, "id"),
          json::require<std::string>(j, "proposerID"),
          json::require<std::string>(j, "recipientID"),
          json::require<HexCoordinate>(j, "offeredCoordinate"),
          json::optional<HexCoordinate>(j, "requestedCoordinate"),
          json::require<ResourceBundle>(j, "offeredResources"),
          json::require<ResourceBundle>(j, "requestedResources"),
          json::require<TileTradeOfferStatus>(j, "status"),
          json::require<Date>(j, "createdAt")};
}

}  // namespace tilora

std::size_t std::hash<tilora::TileTradeOffer>::operator()(const tilora::TileTradeOffer& offer) const noexcept {
  using tilora::splitMix64;
  const auto feed = [](std::uint64_t h, std::uint64_t value) { return splitMix64(h ^ value); };
  const auto text = [](std::string_view s) { return static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)); };
  std::uint64_t h = 0x711E;
  h = feed(h, text(offer.id));
  h = feed(h, text(offer.proposerID));
  h = feed(h, text(offer.recipientID));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(offer.offeredCoordinate));
  h = feed(h, offer.requestedCoordinate ? std::hash<tilora::HexCoordinate>{}(*offer.requestedCoordinate) + 1 : 0);
  h = feed(h, std::hash<tilora::ResourceBundle>{}(offer.offeredResources));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(offer.requestedResources));
  h = feed(h, static_cast<std::uint64_t>(offer.status));
  // -0.0 equals 0.0, so both feed the same bits.
  const double seconds = offer.createdAt.secondsSinceReferenceDate;
  h = feed(h, seconds == 0.0 ? 0 : std::bit_cast<std::uint64_t>(seconds));
  return static_cast<std::size_t>(h);
}
