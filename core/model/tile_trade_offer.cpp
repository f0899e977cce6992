/*
 * Reads, writes and hashes trade offers. One table of JSON keys and member pointers drives both
 * toJson and fromJson, so the two directions use the same keys. The hash lists the fields by hand
 * instead, so a new field has to be added in both places.
 */
#include "core/model/tile_trade_offer.hpp"

#include <bit>
#include <cstdint>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"

namespace tilora {

namespace {
using O = TileTradeOffer;
struct TileTradeOfferFields {
  using Record = TileTradeOffer;
  static constexpr std::string_view typeName = "TileTradeOffer";
  // The defaults in the struct don't stand in for missing keys: an offer without "status" is
  // rejected rather than read as pending.
  static constexpr auto fields = std::tuple{
      json_fields::required("id", &O::id),
      json_fields::required("proposerID", &O::proposerID),
      json_fields::required("recipientID", &O::recipientID),
      json_fields::required("offeredCoordinate", &O::offeredCoordinate),
      json_fields::optional("requestedCoordinate", &O::requestedCoordinate),
      json_fields::required("offeredResources", &O::offeredResources),
      json_fields::required("requestedResources", &O::requestedResources),
      json_fields::required("status", &O::status),
      json_fields::required("createdAt", &O::createdAt),
  };
};
}  // namespace

Json TileTradeOffer::toJson() const { return json_fields::toJson<TileTradeOfferFields>(*this); }
TileTradeOffer TileTradeOffer::fromJson(const Json& j) { return json_fields::fromJson<TileTradeOfferFields>(j); }

}  // namespace tilora

// Each value is xored into the state and mixed before the next one, so swapping proposer and
// recipient feeds the same texts in another order and normally gives another hash.
std::size_t std::hash<tilora::TileTradeOffer>::operator()(const tilora::TileTradeOffer& offer) const noexcept {
  using tilora::splitMix64;
  const auto feed = [](std::uint64_t h, std::uint64_t value) { return splitMix64(h ^ value); };
  const auto text = [](std::string_view s) { return static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)); };
  std::uint64_t h = 0x711E;
  h = feed(h, text(offer.id));
  h = feed(h, text(offer.proposerID));
  h = feed(h, text(offer.recipientID));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(offer.offeredCoordinate));
  // An absent tile feeds 0 and a present one its hash plus 1, so a coordinate that happens to hash
  // to 0 feeds 1 and stays distinct from a one-sided offer.
  h = feed(h, offer.requestedCoordinate ? std::hash<tilora::HexCoordinate>{}(*offer.requestedCoordinate) + 1 : 0);
  h = feed(h, std::hash<tilora::ResourceBundle>{}(offer.offeredResources));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(offer.requestedResources));
  h = feed(h, static_cast<std::uint64_t>(offer.status));
  // -0.0 equals 0.0, so both feed the same bits.
  const double seconds = offer.createdAt.secondsSinceReferenceDate;
  h = feed(h, seconds == 0.0 ? 0 : std::bit_cast<std::uint64_t>(seconds));
  return static_cast<std::size_t>(h);
}
