#pragma once
// Faction and avatar colours: the curated palettes offered to the player and
// the operations every writer of a colour text goes through.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tilora {

struct RGBComponents {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  bool operator==(const RGBComponents&) const = default;
};

class FactionColorPreset {
 public:
  // Stores `hex` upper-cased and derives the components from it.
  FactionColorPreset(std::string id, std::string name, std::string_view hex);

  const std::string& id() const { return id_; }
  const std::string& name() const { return name_; }
  const std::string& hex() const { return hex_; }
  double r() const { return r_; }
  double g() const { return g_; }
  double b() const { return b_; }

  bool operator==(const FactionColorPreset&) const = default;

  // The colour of hostile (raider) factions; no player may take it.
  static constexpr std::string_view reservedHostileCrimsonHex = "#E63946";
  // Stands in wherever a colour text is unusable.
  static constexpr std::string_view defaultHex = "#00E5FF";
  static constexpr RGBComponents defaultComponents{0.0, 0.9, 1.0};

  // "#" and the six characters left after trimming and upper-casing, or
  // the default colour when not exactly six remain.
  static std::string normalizeHex(std::string_view hex);
  static RGBComponents rgbComponents(std::string_view hex);
  // One of the reserved reds, or any strongly red colour.
  static bool isReservedHostileColor(std::string_view hex);
  // A colour a player may use: normalised and not hostile, else the default.
  static std::string sanitizedPlayerColorHex(const std::optional<std::string>& hex);
  // How a rival is drawn for the local player; nothing when the caller
  // should pick a colour of its own (no colour, hostile-looking, or the
  // local player's own).
  static std::optional<std::string> resolvedRivalColorHex(const std::optional<std::string>& ownerColorHex,
                                                          std::string_view localColorHex, bool isHostile);

  static const std::vector<FactionColorPreset>& curatedRegionColors();
  static const std::vector<FactionColorPreset>& curatedAvatarColorways();

  // Below this perceptual distance two faction colours pass for one on the
  // board (neighbours of the palette such as orange and gold do).
  static constexpr double minimumFactionColorDistance = 28;
  // A colour chosen to stand in for one too near another stays at least
  // this far from it.
  static constexpr double distinctFactionColorDistance = 45;
  // The CIE 1976 difference of two colours in CIELAB (D65).
  static double perceptualDistance(std::string_view hexA, std::string_view hexB);
  // The region colour nearest `hex` of those at least the distinct
  // distance from `awayFromHex`.
  static std::string distinctColorHex(std::string_view hex, std::string_view awayFromHex);

 private:
  std::string id_;
  std::string name_;
  std::string hex_;
  double r_ = 0.0;
  double g_ = 0.0;
  double b_ = 0.0;
};

}  // namespace tilora

template <>
struct std::hash<tilora::FactionColorPreset> {
  std::size_t operator()(const tilora::FactionColorPreset& preset) const noexcept;
};
