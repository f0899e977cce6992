/*
 * Turns a trade offer into a JSON object and back under the same nine keys, so a key changed on
 * one side has to change on the other.
 */
#include "core/engine/tile_trade_offer.hpp"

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
  // Values are matched to fields by position. The three leading strings and the two bundles share
  // types, so a swapped pair would still compile. A missing requested coordinate is accepted, for
  // an offer that asks for no tile in return.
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
