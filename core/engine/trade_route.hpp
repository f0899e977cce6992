#pragma once
// A standing trade agreement between two factions: an exchange of two
// bundles every few turns between two trade anchors, or, with both bundles
// empty, an income-only route.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class TradeRouteStatus { active, pausedMissingInventory, pausedMissingAnchor, severed };

template <>
struct EnumTraits<TradeRouteStatus> {
  static constexpr std::string_view typeName = "TradeRouteStatus";
  static constexpr RawValueCase<TradeRouteStatus> cases[] = {
      {TradeRouteStatus::active, "active"},
      {TradeRouteStatus::pausedMissingInventory, "pausedMissingInventory"},
      {TradeRouteStatus::pausedMissingAnchor, "pausedMissingAnchor"},
      {TradeRouteStatus::severed, "severed"},
  };
};

// "Active", "Paused (Low Stock)", "Paused (No Anchor)", "Severed".
std::string_view displayName(TradeRouteStatus status);
// True for the two paused states only.
bool isPaused(TradeRouteStatus status);

class TradeRoute {
 public:
  static constexpr std::int64_t minIntervalTurns = 1;
  static constexpr std::int64_t maxIntervalTurns = 12;

  // The interval is clamped into 1...12.
  TradeRoute(std::string id, std::string ownerFactionId, std::string partnerFactionId,
             HexCoordinate sourceCoordinate, HexCoordinate destinationCoordinate, std::int64_t turnsActive,
             std::int64_t yieldBonus, std::int64_t intervalTurns, ResourceBundle offeredResources,
             ResourceBundle requestedResources, TradeRouteStatus status, std::int64_t lastExecutedTurn,
             std::int64_t cyclesCompleted);

  const std::string& id() const { return id_; }
  // Gives `offeredResources`.
  const std::string& ownerFactionId() const { return ownerFactionId_; }
  // Gives `requestedResources`.
  const std::string& partnerFactionId() const { return partnerFactionId_; }
  // The owner's anchor; the route's log lines are placed here.
  const HexCoordinate& sourceCoordinate() const { return sourceCoordinate_; }
  const HexCoordinate& destinationCoordinate() const { return destinationCoordinate_; }

  // Changed by the turn rules; assignments are stored as given.
  std::int64_t turnsActive;
  std::int64_t yieldBonus;
  std::int64_t intervalTurns;
  ResourceBundle offeredResources;
  ResourceBundle requestedResources;
  TradeRouteStatus status;
  std::int64_t lastExecutedTurn;
  std::int64_t cyclesCompleted;

  // False only when both bundles are empty.
  bool isResourceExchangeRoute() const;
  // "+1 LR/turn" for an income-only route, else "Every 3t: 🪵2 ↔ 0".
  std::string scheduleSummaryText() const;

  // Every field under its own name.
  Json toJson() const;
  // Requires "id", "partnerFactionId" and both coordinates; the owner
  // defaults to the local player, a present interval is clamped, and an
  // unknown status fails.
  static TradeRoute fromJson(const Json& j);

  bool operator==(const TradeRoute&) const = default;

 private:
  std::string id_;
  std::string ownerFactionId_;
  std::string partnerFactionId_;
  HexCoordinate sourceCoordinate_;
  HexCoordinate destinationCoordinate_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::TradeRoute> {
  std::size_t operator()(const tilora::TradeRoute& route) const noexcept;
};
