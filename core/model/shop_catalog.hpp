#pragma once
// The in-game shop's fixed catalogue: fifteen items in three tabs, priced in
// premium credits, each a timed boost, the realm pass, a cosmetic or a pack.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/floating_island_theme_preset.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/shop_unlock_method.hpp"

namespace tilora {

enum class ShopBucket { speed, packs, style };

template <>
struct EnumTraits<ShopBucket> {
  static constexpr std::string_view typeName = "ShopBucket";
  static constexpr RawValueCase<ShopBucket> cases[] = {
      {ShopBucket::speed, "Speed"},
      {ShopBucket::packs, "Packs"},
      {ShopBucket::style, "Style"},
  };
};

inline std::string_view id(ShopBucket bucket) { return rawValue(bucket); }
std::string_view displayName(ShopBucket bucket);
std::string_view systemImage(ShopBucket bucket);

enum class ShopCosmeticSlot { islandTheme, walkTrail, territoryBorder, unitVariant };

template <>
struct EnumTraits<ShopCosmeticSlot> {
  static constexpr std::string_view typeName = "ShopCosmeticSlot";
  static constexpr RawValueCase<ShopCosmeticSlot> cases[] = {
      {ShopCosmeticSlot::islandTheme, "islandTheme"},
      {ShopCosmeticSlot::walkTrail, "walkTrail"},
      {ShopCosmeticSlot::territoryBorder, "territoryBorder"},
      {ShopCosmeticSlot::unitVariant, "unitVariant"},
  };
};

inline std::string_view id(ShopCosmeticSlot slot) { return rawValue(slot); }
std::string_view displayName(ShopCosmeticSlot slot);

struct ShopCatalogItem {
  std::string id;
  // Also names the item in the unlock and activation log lines.
  std::string title;
  std::string subtitle;
  ShopBucket bucket = ShopBucket::speed;
  // Empty for items that cannot be bought with credits.
  std::map<PremiumResourceType, std::int64_t> creditCost;
  std::optional<double> boostMultiplier;
  std::optional<double> boostDurationSeconds;
  bool isWalkBooster = false;
  bool isRealmPass = false;
  std::optional<ShopCosmeticSlot> cosmeticSlot;
  std::optional<FloatingIslandThemePreset> themePreset;
  std::string systemImage;

  bool canUnlockWithCredits() const { return !creditCost.empty(); }
  bool isConsumableBoost() const { return boostDurationSeconds.has_value(); }
  // "4 Gems · 2 Gold": the positive amounts in premium case order; empty
  // for an item without a price.
  std::string creditCostSummary() const;

  // Optional fields are left out on write. On read only "id", "title" and
  // "bucket" are required; price entries of unknown resources or below 1
  // are dropped.
  Json toJson() const;
  static ShopCatalogItem fromJson(const Json& j);

  bool operator==(const ShopCatalogItem&) const = default;
};

struct ShopCatalog {
  ShopCatalog() = delete;

  // The fifteen items in shop order, built on first use.
  static const std::vector<ShopCatalogItem>& allItems();
  // The items of one tab, in catalogue order.
  static std::vector<ShopCatalogItem> items(ShopBucket in);
  // Exact, case-sensitive match of the id.
  static std::optional<ShopCatalogItem> item(std::string_view withID);
};

}  // namespace tilora

template <>
struct std::hash<tilora::ShopCatalogItem> {
  std::size_t operator()(const tilora::ShopCatalogItem& item) const noexcept;
};
