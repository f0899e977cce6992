/*
 * Builds, stores and hashes the record of a faction. fromJson fills a Fields value and hands it to
 * the constructor, which clamps the karma and drops empty credits, so both rules hold for a state
 * built either way. The data fields are public and can be assigned past these rules later. The
 * range of the tile limit is checked in fromJson alone. The id is private and has no setter, so it
 * changes only when a whole state is assigned.
 */
#include "core/model/player_state.hpp"

#include "core/base/random.hpp"
#include "core/base/stored_value_repairs.hpp"

namespace tilora {
namespace {

// Works on its own copy: the constructor moves its map in, while toJson passes the field and
// leaves it unchanged. Of the counts 2, 0 and -1 only the 2 stays.
std::map<PremiumResourceType, std::int64_t> positiveCredits(std::map<PremiumResourceType, std::int64_t> credits) {
  std::erase_if(credits, [](const auto& entry) { return entry.second < 1; });
  return credits;
}

}  // namespace

// The initialisers follow the declaration order, in which id_ comes last. Karma and credits are
// the only values altered; a tile limit of 99 or a negative balance passed here is kept.
PlayerState::PlayerState(Fields fields)
    : displayName(std::move(fields.displayName)),
      factionColorHex(std::move(fields.factionColorHex)),
      avatarColorHex(std::move(fields.avatarColorHex)),
      isAI(fields.isAI),
      lrBalance(fields.lrBalance),
      homeBaseCoordinate(fields.homeBaseCoordinate),
      isPrivacySafeHomeBase(fields.isPrivacySafeHomeBase),
      discoveredCoordinates(std::move(fields.discoveredCoordinates)),
      footstepVisitedCoordinates(std::move(fields.footstepVisitedCoordinates)),
      activeStride(std::move(fields.activeStride)),
      maxTileLRLimit(fields.maxTileLRLimit),
      lastSeenAt(fields.lastSeenAt),
      hasPlacedBase(fields.hasPlacedBase),
      diplomacyKarma(diplomacy_karma::clamp(fields.diplomacyKarma)),
      premiumCredits(positiveCredits(std::move(fields.premiumCredits))),
      synthResources(std::move(fields.synthResources)),
      shopState(std::move(fields.shopState)),
      id_(std::move(fields.id)) {}

// The result refers to one of the two members, so it is valid only while this state lives and that
// colour isn't replaced. An avatar colour that is set but empty still counts as chosen.
const std::string& PlayerState::effectiveAvatarColorHex() const {
  return avatarColorHex ? *avatarColorHex : factionColorHex;
}

// Worked out from the current karma on each call, so there is no stored tier to keep in step.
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
  // updatedAt() returns this same field, so it has no key of its own.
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
  std::string id = json::require<std::string>(j, "id");
  // Built while id is still intact, since id is moved into the fields below.
  const std::string what = "player " + id;
  // These bounds admit every 64-bit integer; the limit's own range is judged in the next step.
  const std::int64_t storedLimit =
      StoredValueRepairs::integer(j, "maxTileLRLimit", defaultMaxTileLRLimit, INT64_MIN, INT64_MAX, what);
  // A limit out of range resets to 10 and isn't clamped: 13 stays 13, but 20 becomes 10, not 15. A
  // stored 10 fails the test too, with the same result.
  const bool limitValid = storedLimit > defaultMaxTileLRLimit && storedLimit <= highestMaxTileLRLimit;

  std::map<PremiumResourceType, std::int64_t> credits;
  // Resource names are matched one by one, so an unknown one is dropped without failing the
  // record. Counts below 1 get through here and are removed by the constructor.
  for (const auto& [key, count] : json::valueOr<std::map<std::string, std::int64_t>>(j, "premiumCredits", {})) {
    if (auto resource = enumFromRawValue<PremiumResourceType>(key)) credits.emplace(*resource, count);
  }

  // Supplies the values for several absent keys, so the reader and a Fields value built in code
  // share them.
  const Fields defaults;
  // Designated initialisers have to keep the order in which Fields declares its members. Besides
  // the id, the display name, faction colour and home base are required; the other keys may be
  // absent.
  return PlayerState({
      .id = std::move(id),
      .displayName = json::require<std::string>(j, "displayName"),
      .factionColorHex = json::require<std::string>(j, "factionColorHex"),
      .avatarColorHex = json::optional<std::string>(j, "avatarColorHex"),
      .isAI = json::valueOr<bool>(j, "isAI", defaults.isAI),
      // The reserve never goes below 0; the vault caps income only.
      .lrBalance = StoredValueRepairs::integer(j, "lrBalance", defaults.lrBalance, 0, StoredValueRepairs::amountCeiling,
                                               what + " reserve"),
      .homeBaseCoordinate = json::require<HexCoordinate>(j, "homeBaseCoordinate"),
      .isPrivacySafeHomeBase = json::valueOr<bool>(j, "isPrivacySafeHomeBase", defaults.isPrivacySafeHomeBase),
      .discoveredCoordinates = json::valueOr<std::set<HexCoordinate>>(j, "discoveredCoordinates", {}),
      .footstepVisitedCoordinates = json::valueOr<std::set<HexCoordinate>>(j, "footstepVisitedCoordinates", {}),
      .activeStride = json::optional<StrideSession>(j, "activeStride"),
      .maxTileLRLimit = limitValid ? storedLimit : defaultMaxTileLRLimit,
      .lastSeenAt = json::optional<Date>(j, "lastSeenAt"),
      .hasPlacedBase = json::valueOr<bool>(j, "hasPlacedBase", defaults.hasPlacedBase),
      .diplomacyKarma = StoredValueRepairs::integer(j, "diplomacyKarma", defaults.diplomacyKarma,
                                                    diplomacy_karma::minKarma, diplomacy_karma::maxKarma,
                                                    what + " karma"),
      .premiumCredits = std::move(credits),
      .synthResources = json::valueOr<std::vector<TacticalResourceType>>(j, "synthResources", {}),
      .shopState = json::valueOr<PlayerShopState>(j, "shopState", PlayerShopState()),
  });
}

}  // namespace tilora

// The credits are hashed as they stand, without the filter toJson applies, because operator== sees
// a zero entry too. Two states that differ only in such an entry are unequal, although they write
// the same JSON.
std::size_t std::hash<tilora::PlayerState>::operator()(const tilora::PlayerState& p) const noexcept {
  std::hash<std::string> text;
  std::hash<tilora::HexCoordinate> cell;
  std::uint64_t h = text(p.id());
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(text(p.displayName));
  mix(text(p.factionColorHex));
  // An absent colour, stride or last-seen time is mixed in as 1, 2 or 3.
  mix(p.avatarColorHex ? text(*p.avatarColorHex) : 1);
  mix(p.isAI);
  mix(static_cast<std::uint64_t>(p.lrBalance));
  mix(cell(p.homeBaseCoordinate));
  mix(p.isPrivacySafeHomeBase);
  // The sizes mark where each set ends. Without them, tile A here with B in the next set would be
  // mixed just like A and B both here.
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
  // The chosen order matters, as it does when operator== compares the vectors.
  for (auto resource : p.synthResources) mix(static_cast<std::uint64_t>(resource));
  mix(std::hash<tilora::PlayerShopState>{}(p.shopState));
  return static_cast<std::size_t>(h);
}
