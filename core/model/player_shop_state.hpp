#pragma once
// A player's standing in the in-game shop: owned items, the latest speed and
// walk boosts, today's boost count, equipped cosmetics and the premium nodes
// already paid out.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/shop_catalog.hpp"

namespace tilora {

struct ActiveShopBoost {
  std::string itemId;
  // A walk boost stores 1.0.
  double multiplier = 1.0;
  Date expiresAt;

  // "expiresAt" travels as ISO 8601 text at UTC with milliseconds.
  Json toJson() const;
  static ActiveShopBoost fromJson(const Json& j);

  bool operator==(const ActiveShopBoost&) const = default;
};

struct DailyBoostUsage {
  std::string utcDay;
  std::int64_t count = 0;

  // "YYYY-MM-DD" of the time's calendar day at UTC.
  static std::string utcDayString(Date time);

  Json toJson() const;
  static DailyBoostUsage fromJson(const Json& j);

  bool operator==(const DailyBoostUsage&) const = default;
};

struct PlayerShopState {
  std::vector<std::string> ownedItemIds;
  std::optional<ActiveShopBoost> activeSpeedBoost;
  std::optional<ActiveShopBoost> activeWalkBoost;
  std::optional<DailyBoostUsage> dailyBoostUsage;
  std::map<ShopCosmeticSlot, std::string> equippedCosmetics;
  // Coordinate id texts ("q,r") of premium nodes already paid for.
  std::set<std::string> discoveredPremiumCoordinates;

  static constexpr std::string_view realmPassItemID = "monthly_realm_pass";

  // 5 with the realm pass, else 3.
  std::int64_t dailyBoostLimit() const;
  // The running speed boost's multiplier, never below 1.0.
  double activeSpeedMultiplier(Date time) const;
  bool hasActiveWalkBoost(Date time) const;
  // Boosts started on the UTC day of `time`.
  std::int64_t boostCount(Date time) const;
  bool hasDiscoveredPremium(const HexCoordinate& coordinate) const;
  // The preset of the catalogue item in the island-theme slot; the default
  // theme when the slot is empty or its item selects no preset.
  FloatingIslandThemePreset equippedThemePreset() const;

  // Every key is optional on read; unknown cosmetic slots are dropped.
  Json toJson() const;
  static PlayerShopState fromJson(const Json& j);

  bool operator==(const PlayerShopState&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::ActiveShopBoost> {
  std::size_t operator()(const tilora::ActiveShopBoost& boost) const noexcept;
};

template <>
struct std::hash<tilora::DailyBoostUsage> {
  std::size_t operator()(const tilora::DailyBoostUsage& usage) const noexcept;
};

template <>
struct std::hash<tilora::PlayerShopState> {
  std::size_t operator()(const tilora::PlayerShopState& state) const noexcept;
};
