/*
 * Builds the fixed list of shop items once, answers lookups in it, and converts items to JSON,
 * text and hash values. Small builders fill the shared basics and then add either boost fields or
 * a price with cosmetic fields; buildCatalog puts the results in display order. allItems owns the
 * single list, and the two lookups walk it and hand out copies. What an item is follows from the
 * fields that are set: a duration marks a consumable boost, a nonempty cost map a purchase with
 * credits.
 */
#include "core/model/shop_catalog.hpp"

#include <utility>

#include "core/base/random.hpp"

namespace tilora {

std::string_view displayName(ShopBucket bucket) {
  switch (bucket) {
    case ShopBucket::speed:
      return "Speed & Momentum";
    case ShopBucket::packs:
      return "Signature Packs";
    case ShopBucket::style:
      return "Style & Prestige";
  }
  return {};
}

std::string_view systemImage(ShopBucket bucket) {
  switch (bucket) {
    case ShopBucket::speed:
      return "bolt.fill";
    case ShopBucket::packs:
      return "shippingbox.fill";
    case ShopBucket::style:
      return "paintpalette.fill";
  }
  return {};
}

std::string_view displayName(ShopCosmeticSlot slot) {
  switch (slot) {
    case ShopCosmeticSlot::islandTheme:
      return "Island Theme";
    case ShopCosmeticSlot::walkTrail:
      return "Walk Trail";
    case ShopCosmeticSlot::territoryBorder:
      return "Territory Border";
    case ShopCosmeticSlot::unitVariant:
      return "Unit Variant";
  }
  return {};
}

std::string ShopCatalogItem::creditCostSummary() const {
  std::string out;
  // The map's order is the premium case order.
  for (const auto& [resource, amount] : creditCost) {
    if (amount <= 0) continue;
    // The text built so far decides on the separator, not the position in the map, because skipped
    // entries leave no text. With 0 gems and 2 gold the result is the gold entry alone, without a
    // leading dot.
    if (!out.empty()) out.append(" \u00B7 ");
    out.append(std::to_string(amount)).append(" ").append(rawValue(resource));
  }
  return out;
}

Json ShopCatalogItem::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "title", title);
  json::put(j, "subtitle", subtitle);
  json::put(j, "bucket", bucket);
  json::put(j, "creditCost", creditCost);
  json::put(j, "boostMultiplier", boostMultiplier);
  json::put(j, "boostDurationSeconds", boostDurationSeconds);
  json::put(j, "isWalkBooster", isWalkBooster);
  json::put(j, "isRealmPass", isRealmPass);
  json::put(j, "cosmeticSlot", cosmeticSlot);
  json::put(j, "themePreset", themePreset);
  json::put(j, "systemImage", systemImage);
  return j;
}

ShopCatalogItem ShopCatalogItem::fromJson(const Json& j) {
  json::requireObject(j, "ShopCatalogItem");
  ShopCatalogItem item;
  item.id = json::require<std::string>(j, "id");
  item.title = json::require<std::string>(j, "title");
  item.subtitle = json::valueOr<std::string>(j, "subtitle", "");
  item.bucket = json::require<ShopBucket>(j, "bucket");
  // Read with plain string keys so that each resource name can be tested on its own and an unknown
  // one passed over.
  for (const auto& [resource, amount] : json::valueOr<std::map<std::string, std::int64_t>>(j, "creditCost", {})) {
    const auto known = enumFromRawValue<PremiumResourceType>(resource);
    // canUnlockWithCredits only tests whether the map is empty, so a zero amount kept here would
    // make the item count as priced.
    if (known && amount >= 1) item.creditCost.emplace(*known, amount);
  }
  item.boostMultiplier = json::optional<double>(j, "boostMultiplier");
  item.boostDurationSeconds = json::optional<double>(j, "boostDurationSeconds");
  item.isWalkBooster = json::valueOr<bool>(j, "isWalkBooster", false);
  item.isRealmPass = json::valueOr<bool>(j, "isRealmPass", false);
  item.cosmeticSlot = json::optional<ShopCosmeticSlot>(j, "cosmeticSlot");
  item.themePreset = json::optional<FloatingIslandThemePreset>(j, "themePreset");
  item.systemImage = json::valueOr<std::string>(j, "systemImage", "bag.fill");
  return item;
}

namespace {

using Cost = std::map<PremiumResourceType, std::int64_t>;
using P = PremiumResourceType;

// Strings are taken by value and moved on into the item. Fields not set here keep their defaults:
// no price, no boost, no cosmetic, both flags false.
ShopCatalogItem baseItem(std::string id, std::string title, std::string subtitle, ShopBucket bucket,
                         std::string image) {
  ShopCatalogItem item;
  item.id = std::move(id);
  item.title = std::move(title);
  item.subtitle = std::move(subtitle);
  item.bucket = bucket;
  item.systemImage = std::move(image);
  return item;
}

// The duration makes isConsumableBoost true, while the cost map stays empty and
// canUnlockWithCredits false. Multiplier and seconds are neighbouring doubles, so swapping them
// would still compile.
ShopCatalogItem speedBoost(std::string id, std::string title, std::string subtitle, double multiplier, double seconds,
                           std::string image) {
  ShopCatalogItem item =
      baseItem(std::move(id), std::move(title), std::move(subtitle), ShopBucket::speed, std::move(image));
  item.boostMultiplier = multiplier;
  item.boostDurationSeconds = seconds;
  return item;
}

// Sets no duration, so isConsumableBoost stays false. Slot and preset are independent: a trail has
// a slot but no preset.
ShopCatalogItem priced(std::string id, std::string title, std::string subtitle, ShopBucket bucket, Cost cost,
                       std::optional<ShopCosmeticSlot> slot, std::optional<FloatingIslandThemePreset> preset,
                       std::string image) {
  ShopCatalogItem item = baseItem(std::move(id), std::move(title), std::move(subtitle), bucket, std::move(image));
  item.creditCost = std::move(cost);
  item.cosmeticSlot = slot;
  item.themePreset = preset;
  return item;
}

// Push order is shop order: five speed items, four packs, then six style items. Ids are the lookup
// keys of ShopCatalog::item and have to stay unique, because the first match wins.
std::vector<ShopCatalogItem> buildCatalog() {
  using Slot = ShopCosmeticSlot;
  using Preset = FloatingIslandThemePreset;
  std::vector<ShopCatalogItem> items;
  // The seconds repeat the time given in title and subtitle, so all three change together. Counted
  // in seconds of normal output, the three boosts yield 2 x 3600 = 7200, 5 x 900 = 4500 and 10 x
  // 300 = 3000 before the vault cap: the steeper the boost, the smaller the total.
  items.push_back(speedBoost("speed_2x_1h", "2\u00D7 Tempo (1 hr)",
                             "Doubles passive Reserve LR/m for 1 hour (up to your vault cap).", 2.0, 3600,
                             "gauge.with.dots.needle.33percent"));
  items.push_back(speedBoost("speed_5x_15m", "5\u00D7 Surge (15 min)",
                             "5\u00D7 passive Reserve LR/m for 15 minutes (up to your vault cap).", 5.0, 900,
                             "gauge.with.dots.needle.67percent"));
  items.push_back(speedBoost("speed_10x_5m", "10\u00D7 Overdrive (5 min)",
                             "10\u00D7 passive Reserve LR/m for 5 minutes (up to your vault cap).", 10.0, 300,
                             "bolt.circle.fill"));

  ShopCatalogItem walk = baseItem("walk_booster_1h", "Walk Booster (1 hr)",
                                  "Grants +1 extra Reserve LR on every newly discovered hex while walking.",
                                  ShopBucket::speed, "figure.walk");
  // A duration without a multiplier: the item counts as a consumable boost, and isWalkBooster
  // tells it apart from the tempo boosts.
  walk.boostDurationSeconds = 3600;
  walk.isWalkBooster = true;
  items.push_back(std::move(walk));

  // Acts only through its id in a player's owned list.
  ShopCatalogItem pass = baseItem("monthly_realm_pass", "Monthly Realm Pass",
                                  "Raises daily boost limit from 3 to 5 per UTC day and unlocks bonus flair.",
                                  ShopBucket::speed, "crown.fill");
  // With neither duration nor price, isConsumableBoost and canUnlockWithCredits are both false, so
  // this flag is what marks the pass.
  pass.isRealmPass = true;
  items.push_back(std::move(pass));

  // Prices may be listed in any order, since the map sorts them by the order of the enum.
  items.push_back(priced("sidegrade_frost_mortar", "Frost Mortar",
                         "Crystalline glacial Artillery variant for your 3D units.", ShopBucket::packs,
                         {{P::gems, 4}, {P::gold, 2}}, Slot::unitVariant, std::nullopt, "snowflake"));
  items.push_back(priced("sidegrade_solar_beam", "Solar Beam",
                         "Sun-forged golden prism Beam variant for your 3D units.", ShopBucket::packs,
                         {{P::gems, 2}, {P::gold, 4}}, Slot::unitVariant, std::nullopt, "sun.max.fill"));
  items.push_back(priced("sidegrade_clockwork_siphon", "Clockwork Siphon",
                         "Brass gearwork Siphon variant for your 3D units.", ShopBucket::packs,
                         {{P::silk, 3}, {P::gold, 3}}, Slot::unitVariant, std::nullopt, "gearshape.2.fill"));
  // The only priced item without a cosmetic slot, so a search by slot does not find it.
  items.push_back(priced("pack_coastal_navigators", "Coastal Navigators Pack",
                         "Maritime explorer bundle celebrating coastal frontiers.", ShopBucket::packs,
                         {{P::silk, 4}, {P::dyes, 4}, {P::gold, 2}}, std::nullopt, std::nullopt, "sailboat.fill"));
  items.push_back(priced("theme_sakura_spring", "Sakura Spring",
                         "Blossom-tinted floating island palette for My Region.", ShopBucket::style,
                         {{P::silk, 3}, {P::dyes, 3}}, Slot::islandTheme, Preset::sakuraSpring, "leaf.fill"));
  items.push_back(priced("theme_neon_dusk", "Neon Dusk", "Twilight magenta and electric cyan lighting for My Region.",
                         ShopBucket::style, {{P::dyes, 4}, {P::gems, 2}}, Slot::islandTheme, Preset::neonDusk,
                         "sparkles"));
  items.push_back(priced("theme_coastal_sun", "Coastal Sun", "Warm golden-hour coastal horizon for My Region.",
                         ShopBucket::style, {{P::silk, 4}}, Slot::islandTheme, Preset::coastalSun, "sun.horizon.fill"));
  items.push_back(priced("theme_obsidian_night", "Obsidian Night",
                         "Deep slate cliffs and cool starlit ambiance for My Region.", ShopBucket::style,
                         {{P::gems, 4}}, Slot::islandTheme, Preset::obsidianNight, "moon.stars.fill"));
  items.push_back(priced("trail_emerald_ribbon", "Emerald Ribbon Trail",
                         "Luminous emerald shimmer along your Walk Mode path.", ShopBucket::style,
                         {{P::silk, 2}, {P::dyes, 2}}, Slot::walkTrail, std::nullopt, "scribble.variable"));
  items.push_back(priced("border_gilded_trim", "Gilded Territory Border",
                         "Warm gilded rim accent around your owned region.", ShopBucket::style, {{P::gold, 3}},
                         Slot::territoryBorder, std::nullopt, "square.dashed"));
  return items;
}

}  // namespace

const std::vector<ShopCatalogItem>& ShopCatalog::allItems() {
  // The local static is constructed once, even when several threads make the first call together,
  // and lives until the program ends, so the returned reference stays valid.
  static const std::vector<ShopCatalogItem> catalog = buildCatalog();
  return catalog;
}

std::vector<ShopCatalogItem> ShopCatalog::items(ShopBucket in) {
  std::vector<ShopCatalogItem> out;
  for (const ShopCatalogItem& item : allItems()) {
    if (item.bucket == in) out.push_back(item);
  }
  return out;
}

// Returns a copy of the first match, so changing it leaves the catalogue alone; an unknown id
// gives nullopt.
std::optional<ShopCatalogItem> ShopCatalog::item(std::string_view withID) {
  for (const ShopCatalogItem& item : allItems()) {
    if (item.id == withID) return item;
  }
  return std::nullopt;
}

}  // namespace tilora

// Equal items must hash equal, so only fields that the defaulted == compares may be mixed in. The
// result depends on the library's std::hash and is not fit for storing or for comparing between
// builds.
std::size_t std::hash<tilora::ShopCatalogItem>::operator()(const tilora::ShopCatalogItem& item) const noexcept {
  std::hash<std::string> text;
  std::hash<double> number;
  std::uint64_t h = 0x5343;
  // Each part is folded into the running value before the next mix, so the order of the calls
  // counts as well as their values.
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(text(item.id));
  mix(text(item.title));
  mix(text(item.subtitle));
  mix(static_cast<std::uint64_t>(item.bucket));
  // The map iterates in sorted order, so the order in which prices were inserted has no effect.
  for (const auto& [resource, amount] : item.creditCost) {
    mix(static_cast<std::uint64_t>(resource));
    mix(static_cast<std::uint64_t>(amount));
  }
  mix(item.boostMultiplier ? number(*item.boostMultiplier) : 1);
  mix(item.boostDurationSeconds ? number(*item.boostDurationSeconds) : 2);
  mix(item.isWalkBooster ? 3 : 4);
  mix(item.isRealmPass ? 5 : 6);
  // The offset puts present slots at 16 to 19, apart from the 7 that stands for no slot. The
  // preset below is shifted by 32 for the same reason.
  mix(item.cosmeticSlot ? static_cast<std::uint64_t>(*item.cosmeticSlot) + 16 : 7);
  mix(item.themePreset ? static_cast<std::uint64_t>(*item.themePreset) + 32 : 8);
  mix(text(item.systemImage));
  return static_cast<std::size_t>(h);
}
