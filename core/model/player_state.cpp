#include "core/model/player_state.hpp"

#include "core/base/random.hpp"

namespace tilora {
namespace {

std::map<PremiumResourceType, std::int64_t> positiveCredits(std::map<PremiumResourceType, std::int64_t> credits) {
  std::erase_if(credits, [](const auto& entry) { return entry.second < 1; });
  return credits;
}

}  // namespace

PlayerState::PlayerState(std::string id, std::string displayName, std::string factionColorHex,
                         std::optional<std::string> avatarColorHex, bool isAI, std::int64_t lrBalance,
                         HexCoordinate homeBaseCoordinate, bool isPrivacySafeHomeBase,
                         std::set<HexCoordinate> discoveredCoordinates,
                         std::set<HexCoordinate> footstepVisitedCoordinates, std::optional<StrideSession> activeStride,
                         std::int64_t maxTileLRLimit, std::optional<Date> lastSeenAt, bool hasPlacedBase,
                         std::int64_t diplomacyKarma, std::map<PremiumResourceType, std::int64_t> premiumCredits,
                         std::vector<TacticalResourceType> synthResources, PlayerShopState shopState)
    : displayName(std::move(displayName)),
      factionColorHex(std::move(factionColorHex)),
      avatarColorHex(std::move(avatarColorHex)),
      isAI(isAI),
      lrBalance(lrBalance),
      homeBaseCoordinate(homeBaseCoordinate),
      isPrivacySafeHomeBase(isPrivacySafeHomeBase),
      discoveredCoordinates(std::move(discoveredCoordinates)),
      footstepVisitedCoordinates(std::move(footstepVisitedCoordinates)),
      activeStride(std::move(activeStride)),
      maxTileLRLimit(maxTileLRLimit),
      lastSeenAt(lastSeenAt),
      hasPlacedBase(hasPlacedBase),
      diplomacyKarma(diplomacy_karma::clamp(diplomacyKarma)),
      premiumCredits(positiveCredits(std::move(premiumCredits))),
      synthResources(std::move(synthResources)),
      shopState(std::move(shopState)),
      id_(std::move(id)) {}

const std::string& PlayerState::effectiveAvatarColorHex() const {
  return avatarColorHex ? *avatarColorHex : factionColorHex;
}

DiplomacyKarmaTier PlayerState::diplomacyKarmaTier() const { return diplomacy_karma::tier(diplomacyKarma); }

Json PlayerState::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "displayName", displayName);
  json::put(j, "factionColorHex", factionColorHex);
  json::put(j, "avatarColorHex", avatarColorHex);
  json::put(j, "isAI", isAI);
  json::put(j, "lrBalance", lrBalance);
  json::put(j, "homeBaseCoordinate", homeBaseCoordinate);
  json::put(j, "isPrivacySafeHomeBase", isPrivacySafeHomeBase);
  json::put(j, "discoveredCoordinates", discoveredCoordinates);
  json::put(j, "footstepVisitedCoordinates", footstepVisitedCoordinates);
  json::put(j, "activeStride", activeStride);
  json::put(j, "maxTileLRLimit", maxTileLRLimit);
  json::put(j, "lastSeenAt", lastSeenAt);
  json::put(j, "hasPlacedBase", hasPlacedBase);
  json::put(j, "diplomacyKarma", diplomacyKarma);
  // The field can be assigned without filtering, so drop empty credits here.
  json::put(j, "premiumCredits", positiveCredits(premiumCredits));
  json::put(j, "synthResources", synthResources);
  json::put(j, "shopState", shopState);
  return j;
}

PlayerState PlayerState::fromJson(const Json& j) {
  json::requireObject(j, "PlayerState");
  const std::int64_t storedLimit = json::valueOr<std::int64_t>(j, "maxTileLRLimit", defaultMaxTileLRLimit);
  const bool limitValid = storedLimit > defaultMaxTileLRLimit && storedLimit <= highestMaxTileLRLimit;

  std::map<PremiumResourceType, std::int64_t> credits;
  for (const auto& [key, count] : json::valueOr<std::map<std::string, std::int64_t>>(j, "premiumCredits", {})) {
    if (auto resource = enumFromRawValue<PremiumResourceType>(key)) credits.emplace(*resource, count);
  }

  return PlayerState(json::require<std::string>(j, "id"), json::require<std::string>(j, "displayName"),
                     json::require<std::string>(j, "factionColorHex"),
                     json::optional<std::string>(j, "avatarColorHex"), json::valueOr<bool>(j, "isAI", false),
                     json::valueOr<std::int64_t>(j, "lrBalance", 0),
                     json::require<HexCoordinate>(j, "homeBaseCoordinate"),
                     json::valueOr<bool>(j, "isPrivacySafeHomeBase", true),
                     json::valueOr<std::set<HexCoordinate>>(j, "discoveredCoordinates", {}),
                     json::valueOr<std::set<HexCoordinate>>(j, "footstepVisitedCoordinates", {}),
                     json::optional<StrideSession>(j, "activeStride"),
                     limitValid ? storedLimit : defaultMaxTileLRLimit, json::optional<Date>(j, "lastSeenAt"),
                     json::valueOr<bool>(j, "hasPlacedBase", true), json::valueOr<std::int64_t>(j, "diplomacyKarma", 0),
                     std::move(credits),
                     json::valueOr<std::vector<TacticalResourceType>>(j, "synthResources", {}),
                     json::valueOr<PlayerShopState>(j, "shopState", PlayerShopState()));
}

}  // namespace tilora

std::size_t std::hash<tilora::PlayerState>::operator()(const tilora::PlayerState& p) const noexcept {
  std::hash<std::string> text;
  std::hash<tilora::HexCoordinate> cell;
  std::uint64_t h = text(p.id());
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(text(p.displayName));
  mix(text(p.factionColorHex));
  mix(p.avatarColorHex ? text(*p.avatarColorHex) : 1);
  mix(p.isAI);
  mix(static_cast<std::uint64_t>(p.lrBalance));
  mix(cell(p.homeBaseCoordinate));
  mix(p.isPrivacySafeHomeBase);
  mix(p.discoveredCoordinates.size());
  for (const auto& c : p.discoveredCoordinates) mix(cell(c));
  mix(p.footstepVisitedCoordinates.size());
  for (const auto& c : p.footstepVisitedCoordinates) mix(cell(c));
  mix(p.activeStride ? std::hash<tilora::StrideSession>{}(*p.activeStride) : 2);
  mix(static_cast<std::uint64_t>(p.maxTileLRLimit));
  mix(p.lastSeenAt ? std::hash<double>{}(p.lastSeenAt->secondsSinceReferenceDate) : 3);
  mix(p.hasPlacedBase);
  mix(static_cast<std::uint64_t>(p.diplomacyKarma));
  for (const auto& [resource, count] : p.premiumCredits) {
    mix(static_cast<std::uint64_t>(resource));
    mix(static_cast<std::uint64_t>(count));
  }
  for (auto resource : p.synthResources) mix(static_cast<std::uint64_t>(resource));
  mix(std::hash<tilora::PlayerShopState>{}(p.shopState));
  return static_cast<std::size_t>(h);
}
