/*
 * Reads, writes and hashes a player's shop state and answers questions about it for a given time.
 * Nothing here clears an expired boost or an old daily count; the queries compare the stored
 * expiry or day with the time passed in and ignore what is over. Both kinds of boost share
 * isRunning for this. Reading tolerates missing keys at the top level, but a boost that is present
 * needs its item id and expiry, and a usage record its day and count.
 */
#include "core/model/player_shop_state.hpp"

#include <algorithm>

#include "core/base/postgres_timestamp.hpp"
#include "core/base/random.hpp"

namespace tilora {
namespace {

// Text is tried with the Postgres timestamp parser first. Text it can't read, and values that
// aren't text, go on to the general Date decoder, which decides whether they are valid.
Date decodeExpiry(const Json& value) {
  if (value.is_string()) {
    if (auto date = PostgresDateFormatterBox::shared().parse(value.get_ref<const std::string&>())) return *date;
  }
  return JsonCodec<Date>::decode(value);
}

// The end is exclusive: a boost that expires at 100 runs at 99 and is over at 100. An absent boost
// isn't running.
bool isRunning(const std::optional<ActiveShopBoost>& boost, Date time) { return boost && boost->expiresAt > time; }

}  // namespace

Json ActiveShopBoost::toJson() const {
  Json j = Json::object();
  json::put(j, "itemId", itemId);
  json::put(j, "multiplier", multiplier);
  json::put(j, "expiresAt", PostgresDateFormatterBox::shared().formatFractional(expiresAt));
  return j;
}

ActiveShopBoost ActiveShopBoost::fromJson(const Json& j) {
  json::requireObject(j, "ActiveShopBoost");
  ActiveShopBoost boost;
  boost.itemId = json::require<std::string>(j, "itemId");
  // A record without a multiplier reads as 1.0, the neutral factor.
  boost.multiplier = json::valueOr<double>(j, "multiplier", 1.0);
  // Looked up by hand because the expiry goes through decodeExpiry, which takes a bare value and
  // doesn't know its key. The missing-key error and the rethrow below supply that name.
  auto it = j.find("expiresAt");
  if (it == j.end()) throw JsonDecodingError("missing required key", "expiresAt");
  try {
    boost.expiresAt = decodeExpiry(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed("expiresAt");
  }
  return boost;
}

std::string DailyBoostUsage::utcDayString(Date time) { return utcDayKey(time); }

Json DailyBoostUsage::toJson() const {
  Json j = Json::object();
  json::put(j, "utcDay", utcDay);
  json::put(j, "count", count);
  return j;
}

DailyBoostUsage DailyBoostUsage::fromJson(const Json& j) {
  json::requireObject(j, "DailyBoostUsage");
  return {json::require<std::string>(j, "utcDay"), json::require<std::int64_t>(j, "count")};
}

std::int64_t PlayerShopState::dailyBoostLimit() const {
  // Owning the item is enough; no expiry is looked at here.
  const bool hasPass = std::find(ownedItemIds.begin(), ownedItemIds.end(), realmPassItemID) != ownedItemIds.end();
  return hasPass ? 5 : 3;
}

double PlayerShopState::activeSpeedMultiplier(Date time) const {
  if (!isRunning(activeSpeedBoost, time)) return 1.0;
  // A stored 0.5 yields 1.0, so a boost can't slow the player down. The access is valid because
  // isRunning has ruled out an empty optional.
  return std::max(activeSpeedBoost->multiplier, 1.0);
}

bool PlayerShopState::hasActiveWalkBoost(Date time) const { return isRunning(activeWalkBoost, time); }

// The count belongs to the saved day, so 3 boosts saved yesterday read as 0 today without a reset.
// The comparison is textual, so code that writes utcDay has to use the format of utcDayString.
std::int64_t PlayerShopState::boostCount(Date time) const {
  if (dailyBoostUsage && dailyBoostUsage->utcDay == DailyBoostUsage::utcDayString(time)) return dailyBoostUsage->count;
  return 0;
}

bool PlayerShopState::hasDiscoveredPremium(const HexCoordinate& coordinate) const {
  // The set holds id texts, so a coordinate is found only if it was stored in the form id() gives.
  return discoveredPremiumCoordinates.contains(coordinate.id());
}

FloatingIslandThemePreset PlayerShopState::equippedThemePreset() const {
  auto equipped = equippedCosmetics.find(ShopCosmeticSlot::islandTheme);
  if (equipped == equippedCosmetics.end()) return FloatingIslandThemePreset::defaultTheme;
  const auto item = ShopCatalog::item(equipped->second);
  // Covers an equipped id without a catalogue item as well as an item without a preset, so the
  // dereference below is valid.
  if (!item || !item->themePreset) return FloatingIslandThemePreset::defaultTheme;
  return *item->themePreset;
}

Json PlayerShopState::toJson() const {
  Json j = Json::object();
  json::put(j, "ownedItemIds", ownedItemIds);
  json::put(j, "activeSpeedBoost", activeSpeedBoost);
  json::put(j, "activeWalkBoost", activeWalkBoost);
  json::put(j, "dailyBoostUsage", dailyBoostUsage);
  json::put(j, "equippedCosmetics", equippedCosmetics);
  // A sorted set, so the same state always writes the same text.
  json::put(j, "discoveredPremiumCoordinates", discoveredPremiumCoordinates);
  return j;
}

PlayerShopState PlayerShopState::fromJson(const Json& j) {
  json::requireObject(j, "PlayerShopState");
  PlayerShopState state;
  state.ownedItemIds = json::valueOr<std::vector<std::string>>(j, "ownedItemIds", {});
  state.activeSpeedBoost = json::optional<ActiveShopBoost>(j, "activeSpeedBoost");
  state.activeWalkBoost = json::optional<ActiveShopBoost>(j, "activeWalkBoost");
  state.dailyBoostUsage = json::optional<DailyBoostUsage>(j, "dailyBoostUsage");
  // Read with text keys first, so a slot name the enum lacks is skipped instead of failing the
  // whole record. Such an entry is gone after the next write.
  for (const auto& [slot, itemID] : json::valueOr<std::map<std::string, std::string>>(j, "equippedCosmetics", {})) {
    if (auto known = enumFromRawValue<ShopCosmeticSlot>(slot)) state.equippedCosmetics.emplace(*known, itemID);
  }
  state.discoveredPremiumCoordinates = json::valueOr<std::set<std::string>>(j, "discoveredPremiumCoordinates", {});
  return state;
}

}  // namespace tilora

std::size_t std::hash<tilora::ActiveShopBoost>::operator()(const tilora::ActiveShopBoost& b) const noexcept {
  std::uint64_t h = std::hash<std::string>{}(b.itemId);
  h = tilora::splitMix64(h ^ std::hash<double>{}(b.multiplier));
  h = tilora::splitMix64(h ^ std::hash<double>{}(b.expiresAt.secondsSinceReferenceDate));
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::DailyBoostUsage>::operator()(const tilora::DailyBoostUsage& u) const noexcept {
  return static_cast<std::size_t>(
      tilora::splitMix64(std::hash<std::string>{}(u.utcDay) ^ static_cast<std::uint64_t>(u.count)));
}

// The order of ownedItemIds counts, as it does for operator==; the map and the set are visited in
// sorted order.
std::size_t std::hash<tilora::PlayerShopState>::operator()(const tilora::PlayerShopState& s) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = 0x5350;  // Distinguishes an empty state from zero.
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  for (const auto& id : s.ownedItemIds) mix(text(id));
  // The three absent cases use different constants, so a missing walk boost isn't mixed in like a
  // missing speed boost.
  mix(s.activeSpeedBoost ? std::hash<tilora::ActiveShopBoost>{}(*s.activeSpeedBoost) : 1);
  mix(s.activeWalkBoost ? std::hash<tilora::ActiveShopBoost>{}(*s.activeWalkBoost) : 2);
  mix(s.dailyBoostUsage ? std::hash<tilora::DailyBoostUsage>{}(*s.dailyBoostUsage) : 3);
  // The slot goes in with the item, so the same item in another slot changes what is mixed.
  for (const auto& [slot, id] : s.equippedCosmetics) {
    mix(static_cast<std::uint64_t>(slot));
    mix(text(id));
  }
  for (const auto& coordinate : s.discoveredPremiumCoordinates) mix(text(coordinate));
  return static_cast<std::size_t>(h);
}
