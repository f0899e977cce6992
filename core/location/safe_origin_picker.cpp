/*
 * Proposes hexes for a player's home base so that it need not stand on the player's real hex. A
 * seed kept in the preferences is mixed with that hex to pick directions, which give three shifted
 * hexes; an optional placement rule may move each of them, and distances are measured to the final
 * hexes. The result is a list of four options, the exact hex last. The same seed, hex and rule
 * answers lead to the same hexes, so repeated calls don't scatter different offsets around one
 * real position.
 */
#include "core/location/safe_origin_picker.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/number_format.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/random.hpp"
#include "core/location/location_sample.hpp"

namespace tilora {

std::string_view displayName(SafeOriginType type) {
  switch (type) {
    case SafeOriginType::offsetNeighborhood:
      return "Neighborhood Offset";
    case SafeOriginType::nearbyPark:
      return "Nearby Park / Green Space";
    case SafeOriginType::civicPlaza:
      return "Civic Plaza / Crossroads";
    case SafeOriginType::exactLocation:
      return "Exact Physical Location";
  }
  return {};
}

// fromJson reads back these same keys, so a renamed key must change in both places.
Json SafeOriginOption::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "title", title);
  json::put(j, "subtitle", subtitle);
  json::put(j, "coordinate", coordinate);
  json::put(j, "type", type);
  json::put(j, "offsetDistanceMeters", offsetDistanceMeters);
  json::put(j, "isPrivacySafe", isPrivacySafe);
  json::put(j, "iconName", iconName);
  json::put(j, "recommendedBadge", recommendedBadge);
  return j;
}

SafeOriginOption SafeOriginOption::fromJson(const Json& j) {
  json::requireObject(j, "SafeOriginOption");
  // Filled by position: the order must match the field declarations of SafeOriginOption. Only the
  // badge may be absent.
  return SafeOriginOption{json::require<std::string>(j, "id"),
                          json::require<std::string>(j, "title"),
                          json::require<std::string>(j, "subtitle"),
                          json::require<HexCoordinate>(j, "coordinate"),
                          json::require<SafeOriginType>(j, "type"),
                          json::require<double>(j, "offsetDistanceMeters"),
                          json::require<bool>(j, "isPrivacySafe"),
                          json::require<std::string>(j, "iconName"),
                          json::optional<std::string>(j, "recommendedBadge")};
}

// Metres counted for one hex step when calculateOffsetDistance has no usable anchor.
double hexWidthMeters(HexGridScalePreset preset) {
  switch (preset) {
    case HexGridScalePreset::canonical:
      return 51.96152422706631;
    case HexGridScalePreset::micro:
      return 43.30127018922193;
    case HexGridScalePreset::standard:
      return 77.94228634059948;
    case HexGridScalePreset::macro:
      return 147.22431864335456;
  }
  // A value outside the enumerators gives 0, which makes every distance estimated from it 0 too.
  return 0;
}

namespace {

// The six hexes two steps away between two axial lines (the sum of two
// neighbouring directions), all equally far; index i + 3 is opposite i.
constexpr std::array<HexCoordinate, 6> ringTwoDiagonals = {
    HexCoordinate{2, -1}, HexCoordinate{1, 1}, HexCoordinate{-1, 2},
    HexCoordinate{-2, 1}, HexCoordinate{-1, -1}, HexCoordinate{1, -2}};

// Axial coordinates add component by component: (5, 5) moved by (2, -1) is (7, 4).
HexCoordinate offset(HexCoordinate from, HexCoordinate by) { return {from.q + by.q, from.r + by.r}; }

// Drops the fraction instead of rounding, so 103.92 is shown as 103 metres. The value must be
// finite and fit a 64-bit integer for the cast.
std::string withDistance(std::string_view before, double meters, std::string_view after) {
  std::string out(before);
  out.append(formatInteger(static_cast<std::int64_t>(std::trunc(meters))));
  out.append(after);
  return out;
}

// The nearest hex to `from` (itself first) that the rule accepts, other
// than `around`: a base on the exact hex would not be privacy-safe.
std::optional<HexCoordinate> placeableNear(HexCoordinate from, HexCoordinate around,
                                           const std::function<bool(HexCoordinate)>& isPlaceable) {
  // The search is centred on the shifted hex, not on the player's, so the accepted hex may lie
  // nearer to the player or farther away than the planned offset.
  std::vector<HexCoordinate> near = from.hexesWithin(SafeOriginPicker::maxPlaceableStep);
  // Distance 0 sorts first, so `from` is tried before its surroundings. The stable sort keeps the
  // order of hexesWithin among equally distant hexes, which makes the choice repeatable.
  std::stable_sort(near.begin(), near.end(),
                   [&](HexCoordinate a, HexCoordinate b) { return from.distance(a) < from.distance(b); });
  for (const HexCoordinate hex : near) {
    if (hex != around && isPlaceable(hex)) return hex;
  }
  return std::nullopt;
}

}  // namespace

// Draws a seed once and returns the stored one afterwards. A new seed on each call would produce
// changing offsets for one home, and together these could narrow down the real hex.
std::uint64_t SafeOriginPicker::installationOffsetSeed(PreferenceStore& preferences, RandomSource& random) {
  // Tests for presence, not for a non-zero value, so a stored 0 is a valid seed.
  if (auto stored = preferences.integer(offsetSeedPreferenceKey)) return static_cast<std::uint64_t>(*stored);
  const std::uint64_t seed = random.nextBits();
  // The preference holds a signed integer, but the casts preserve all 64 bits: a seed of 2^64 - 1
  // is stored as -1 and reads back as 2^64 - 1.
  preferences.setInteger(offsetSeedPreferenceKey, static_cast<std::int64_t>(seed));
  return seed;
}

// A valid anchor gives the real distance between the two hex centres, and scalePreset is then
// unused. Without one, or with an invalid one, the distance is estimated as steps times hex width:
// two canonical steps give about 103.92 m.
double SafeOriginPicker::calculateOffsetDistance(HexCoordinate from, HexCoordinate to,
                                                 std::optional<GeoCoordinate> anchorCoordinate,
                                                 HexGridScalePreset scalePreset) {
  if (anchorCoordinate && anchorCoordinate->isValid()) {
    return haversineDistanceMeters(from.centerCoordinate(*anchorCoordinate, 0, 0),
                                   to.centerCoordinate(*anchorCoordinate, 0, 0));
  }
  return static_cast<double>(from.distance(to)) * hexWidthMeters(scalePreset);
}

std::vector<SafeOriginOption> SafeOriginPicker::generateOptions(HexCoordinate around,
                                                                std::optional<GeoCoordinate> anchorCoordinate,
                                                                HexGridScalePreset scalePreset,
                                                                std::uint64_t offsetSeed) {
  // The empty rule means that no shifted hex is moved.
  return generateOptions(around, anchorCoordinate, scalePreset, offsetSeed, {});
}

std::vector<SafeOriginOption> SafeOriginPicker::generateOptions(HexCoordinate around,
                                                                std::optional<GeoCoordinate> anchorCoordinate,
                                                                HexGridScalePreset scalePreset,
                                                                std::uint64_t offsetSeed,
                                                                const std::function<bool(HexCoordinate)>& isPlaceable) {
  // The directions depend on the hex as well, so learning one placement's
  // offset tells nothing about another hex.
  const std::uint64_t mixed = splitMix64(splitMix64(offsetSeed ^ splitMix64(static_cast<std::uint64_t>(around.q))) ^
                                         static_cast<std::uint64_t>(around.r));
  // The remainder selects one of the six neighbour directions for the neighbourhood option.
  const auto& direction = HexCoordinate::directions()[mixed % 6];
  // Takes the upper 32 bits, so the park direction isn't tied to the neighbourhood direction,
  // which comes from the whole number's remainder.
  const std::size_t parkIndex = static_cast<std::size_t>((mixed >> 32) % 6);

  // If the rule accepts nothing within reach, the shifted hex is returned although the rule
  // refused it, so an option's hex is not proof that a base can be placed there. The `isPlaceable`
  // test also guards against calling an empty std::function, which would throw.
  const auto placeable = [&](HexCoordinate hex) {
    return isPlaceable ? placeableNear(hex, around, isPlaceable).value_or(hex) : hex;
  };
  const HexCoordinate neighborhoodHex = placeable(offset(around, {direction.dq, direction.dr}));
  const HexCoordinate parkHex = placeable(offset(around, ringTwoDiagonals[parkIndex]));
  // Adding 3 picks the diagonal opposite the park. If the upper bits are 10, the park index is 4,
  // offset (-1, -1), and the plaza index is (4 + 3) % 6 = 1, offset (1, 1).
  const HexCoordinate plazaHex = placeable(offset(around, ringTwoDiagonals[(parkIndex + 3) % 6]));

  // Measured after placement, so the stored distances and the subtitles describe the final hexes,
  // not the planned offsets.
  const double d1 = calculateOffsetDistance(around, neighborhoodHex, anchorCoordinate, scalePreset);
  const double d2 = calculateOffsetDistance(around, parkHex, anchorCoordinate, scalePreset);
  const double d3 = calculateOffsetDistance(around, plazaHex, anchorCoordinate, scalePreset);

  // The order matters: defaultSafeOrigin takes the first entry. The exact hex is offered without
  // consulting the placement rule, and it is the only option marked as not privacy-safe.
  return {
      SafeOriginOption{"safe-origin-neighborhood", "Neighborhood Offset (Recommended)",
                       withDistance("Offsets your base ~", d1,
                                    "m away so your exact physical residence is never exposed."),
                       neighborhoodHex, SafeOriginType::offsetNeighborhood, d1, true, "shield.lefthalf.filled",
                       "Recommended"},
      SafeOriginOption{"safe-origin-park", "Nearby Park / Green Space",
                       withDistance("Anchors your Home Base in a public park or recreational green space ~", d2,
                                    "m away."),
                       parkHex, SafeOriginType::nearbyPark, d2, true, "tree.fill", std::nullopt},
      SafeOriginOption{"safe-origin-plaza", "Civic Plaza / Crossroads",
                       withDistance("Anchors your base at a bustling street intersection ~", d3, "m away."), plazaHex,
                       SafeOriginType::civicPlaza, d3, true, "building.columns.fill", std::nullopt},
      SafeOriginOption{"safe-origin-exact", "Exact Residence (Unblurred)",
                       "Caution: Other players in your shard will see your exact real-world residential location.",
                       around, SafeOriginType::exactLocation, 0.0, false, "mappin.and.ellipse", std::nullopt},
  };
}

SafeOriginOption SafeOriginPicker::defaultSafeOrigin(HexCoordinate around,
                                                     std::optional<GeoCoordinate> anchorCoordinate,
                                                     HexGridScalePreset scalePreset, std::uint64_t offsetSeed) {
  // The list always holds four entries, so front() is valid. No placement rule is passed, so the
  // returned hex has not been checked against one.
  return generateOptions(around, anchorCoordinate, scalePreset, offsetSeed).front();
}

// Any other hex counts, even a direct neighbour at distance 1; only the actual hex itself fails.
bool SafeOriginPicker::isCoordinatePrivacySafe(HexCoordinate chosen, HexCoordinate actualGPSHex) {
  return chosen.distance(actualGPSHex) > 0;
}

}  // namespace tilora

// Each field is mixed into the result of the previous ones, so equal texts in different fields
// don't cancel out.
std::size_t std::hash<tilora::SafeOriginOption>::operator()(const tilora::SafeOriginOption& o) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = tilora::splitMix64(text(o.id));
  h = tilora::splitMix64(h ^ text(o.title));
  h = tilora::splitMix64(h ^ text(o.subtitle));
  h = tilora::splitMix64(h ^ std::hash<tilora::HexCoordinate>{}(o.coordinate));
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(o.type));
  h = tilora::splitMix64(h ^ std::hash<double>{}(o.offsetDistanceMeters));
  h = tilora::splitMix64(h ^ (o.isPrivacySafe ? 1u : 0u));
  h = tilora::splitMix64(h ^ text(o.iconName));
  // Adding 1 keeps a badge whose text hashes to 0 apart from a missing badge.
  h = tilora::splitMix64(h ^ (o.recommendedBadge ? text(*o.recommendedBadge) + 1 : 0));
  return static_cast<std::size_t>(h);
}
