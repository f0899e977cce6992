#pragma once
// A proposed exchange of border tiles between two factions.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class TileTradeOfferStatus { pending, accepted, declined, cancelled };

template <>
struct EnumTraits<TileTradeOfferStatus> {
  static constexpr std::string_view typeName = "TileTradeOfferStatus";
  static constexpr RawValueCase<TileTradeOfferStatus> cases[] = {
      {TileTradeOfferStatus::pending, "pending"},
      {TileTradeOfferStatus::accepted, "accepted"},
      {TileTradeOfferStatus::declined, "declined"},
      {TileTradeOfferStatus::cancelled, "cancelled"},
  };
};

struct TileTradeOffer {
  std::string id;
  // Gives the offered tile and the offered resources.
  std::string proposerID;
  // Gives the requested tile and the requested resources.
  std::string recipientID;
  HexCoordinate offeredCoordinate;
  // Absent for a one-sided offer.
  std::optional<HexCoordinate> requestedCoordinate;
  ResourceBundle offeredResources;
  ResourceBundle requestedResources;
  TileTradeOfferStatus status = TileTradeOfferStatus::pending;
  Date createdAt;

  Json toJson() const;
  // Strict: every key but "requestedCoordinate" is required.
  static TileTradeOffer fromJson(const Json& j);

  bool operator==(const TileTradeOffer&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::TileTradeOffer> {
  std::size_t operator()(const tilora::TileTradeOffer& offer) const noexcept;
};
