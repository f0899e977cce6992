#pragma once
// Proposed Home Base positions that keep a player's real home hex private.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_projection.hpp"

namespace tilora {

class PreferenceStore;
class RandomSource;

enum class SafeOriginType { offsetNeighborhood, nearbyPark, civicPlaza, exactLocation };

template <>
struct EnumTraits<SafeOriginType> {
  static constexpr std::string_view typeName = "SafeOriginType";
  static constexpr RawValueCase<SafeOriginType> cases[] = {
      {SafeOriginType::offsetNeighborhood, "offsetNeighborhood"},
      {SafeOriginType::nearbyPark, "nearbyPark"},
      {SafeOriginType::civicPlaza, "civicPlaza"},
      {SafeOriginType::exactLocation, "exactLocation"},
  };
};

std::string_view displayName(SafeOriginType type);

struct SafeOriginOption {
  // Fixed per kind of proposal.
  std::string id;
  std::string title;
  std::string subtitle;
  HexCoordinate coordinate;
  SafeOriginType type = SafeOriginType::offsetNeighborhood;
  // From the hex proposed around; 0 for the exact position.
  double offsetDistanceMeters = 0;
  bool isPrivacySafe = true;
  std::string iconName;
  std::optional<std::string> recommendedBadge;

  Json toJson() const;
  static SafeOriginOption fromJson(const Json& j);

  bool operator==(const SafeOriginOption&) const = default;
};

// The distance between the centres of two neighbouring hexes of a preset.
double hexWidthMeters(HexGridScalePreset preset);

// Pure computation over the hex grid; stores nothing but the offset seed.
struct SafeOriginPicker {
  SafeOriginPicker() = delete;

  // Where the installation's offset seed is kept.
  static constexpr std::string_view offsetSeedPreferenceKey = "tilora.safety.originOffsetSeed.v1";

  // The installation's offset seed: read from the store, or drawn once and
  // stored. Fixed offsets would let anyone subtract them from a Home Base and
  // find the residence; a seed per installation makes them differ between
  // players, while one player sees the same proposals every time, so asking
  // again reveals nothing new.
  static std::uint64_t installationOffsetSeed(PreferenceStore& preferences, RandomSource& random);

  // Four proposals around `around`: a neighbouring hex, a park and a plaza
  // two hexes away on opposite sides (all three privacy-safe, their
  // directions chosen from `offsetSeed` and the hex), and the exact hex, in
  // that order.
  static std::vector<SafeOriginOption> generateOptions(HexCoordinate around,
                                                       std::optional<GeoCoordinate> anchorCoordinate,
                                                       HexGridScalePreset scalePreset, std::uint64_t offsetSeed);

  // As above, but an offset proposal whose hex `isPlaceable` refuses (water,
  // or a hex another player holds) steps to the nearest hex within
  // `maxPlaceableStep` of it that it accepts, never onto `around` itself;
  // its distance and subtitle follow the hex it steps to. With none near,
  // the proposal stays where the offset put it.
  static constexpr std::int64_t maxPlaceableStep = 4;
  static std::vector<SafeOriginOption> generateOptions(HexCoordinate around,
                                                       std::optional<GeoCoordinate> anchorCoordinate,
                                                       HexGridScalePreset scalePreset, std::uint64_t offsetSeed,
                                                       const std::function<bool(HexCoordinate)>& isPlaceable);

  // Without an anchor, hex distance times the preset's hex width; with one,
  // the great-circle distance between the two hex centres (whose size follows
  // the grid's active preset). An anchor that is not a valid position counts
  // as none.
  static double calculateOffsetDistance(HexCoordinate from, HexCoordinate to,
                                        std::optional<GeoCoordinate> anchorCoordinate,
                                        HexGridScalePreset scalePreset);

  // The neighbourhood offset of generateOptions.
  static SafeOriginOption defaultSafeOrigin(HexCoordinate around, std::optional<GeoCoordinate> anchorCoordinate,
                                            HexGridScalePreset scalePreset, std::uint64_t offsetSeed);

  static bool isCoordinatePrivacySafe(HexCoordinate chosen, HexCoordinate actualGPSHex);
};

}  // namespace tilora

template <>
struct std::hash<tilora::SafeOriginOption> {
  std::size_t operator()(const tilora::SafeOriginOption& option) const noexcept;
};
