#pragma once
// The option vocabularies of the settings screens: the five settings sections
// and the choices of the individual settings, with the texts the screens show
// and the numbers or colours the renderers, sound and haptics apply.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/matchmaking_region_preference.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Sections of the settings hub; also the unit of a per-section reset.
enum class SettingsCategory { general, accessibility, interface, online, experience };

template <>
struct EnumTraits<SettingsCategory> {
  static constexpr std::string_view typeName = "SettingsCategory";
  static constexpr RawValueCase<SettingsCategory> cases[] = {
      {SettingsCategory::general, "general"},
      {SettingsCategory::accessibility, "accessibility"},
      {SettingsCategory::interface, "interface"},
      {SettingsCategory::online, "online"},
      {SettingsCategory::experience, "experience"},
  };
};

std::string_view id(SettingsCategory category);
std::string_view title(SettingsCategory category);
std::string_view subtitle(SettingsCategory category);
std::string_view systemImage(SettingsCategory category);

// ---------------------------------------------------------------------------
enum class GraphicsQualityPreset { low, balanced, high, custom };

template <>
struct EnumTraits<GraphicsQualityPreset> {
  static constexpr std::string_view typeName = "GraphicsQualityPreset";
  static constexpr RawValueCase<GraphicsQualityPreset> cases[] = {
      {GraphicsQualityPreset::low, "low"},
      {GraphicsQualityPreset::balanced, "balanced"},
      {GraphicsQualityPreset::high, "high"},
      {GraphicsQualityPreset::custom, "custom"},
  };
};

std::string_view id(GraphicsQualityPreset preset);
std::string_view displayName(GraphicsQualityPreset preset);
std::string_view shortLabel(GraphicsQualityPreset preset);
std::string_view description(GraphicsQualityPreset preset);

namespace graphicsQualityPreset {
// The presets a player can pick; `custom` only results from changing a knob.
const std::vector<GraphicsQualityPreset>& selectablePresets();
}  // namespace graphicsQualityPreset

// ---------------------------------------------------------------------------
// Frame-rate cap. Its raw value is the rate itself, an integer, so it is
// stored as the number 30 or 60 rather than as text.
enum class FrameRateCap : std::int64_t { fps30 = 30, fps60 = 60 };

constexpr std::int64_t rawValue(FrameRateCap cap) { return static_cast<std::int64_t>(cap); }
constexpr std::int64_t id(FrameRateCap cap) { return rawValue(cap); }
std::string displayName(FrameRateCap cap);
// One second divided by the rate, rounded to the nearest nanosecond.
std::uint64_t frameDurationNanoseconds(FrameRateCap cap);

namespace frameRateCap {
// Nothing for any number other than 30 and 60.
std::optional<FrameRateCap> fromRawValue(std::int64_t raw);
const std::vector<FrameRateCap>& allCases();
}  // namespace frameRateCap

template <>
struct JsonCodec<FrameRateCap> {
  static Json encode(FrameRateCap cap) { return rawValue(cap); }
  static FrameRateCap decode(const Json& j);
};

// ---------------------------------------------------------------------------
enum class PrismHeightScale { subtle, standard, tall };

template <>
struct EnumTraits<PrismHeightScale> {
  static constexpr std::string_view typeName = "PrismHeightScale";
  static constexpr RawValueCase<PrismHeightScale> cases[] = {
      {PrismHeightScale::subtle, "subtle"},
      {PrismHeightScale::standard, "standard"},
      {PrismHeightScale::tall, "tall"},
  };
};

std::string_view id(PrismHeightScale scale);
std::string_view displayName(PrismHeightScale scale);
double multiplier(PrismHeightScale scale);

// ---------------------------------------------------------------------------
enum class HapticIntensity { light, medium, strong };

template <>
struct EnumTraits<HapticIntensity> {
  static constexpr std::string_view typeName = "HapticIntensity";
  static constexpr RawValueCase<HapticIntensity> cases[] = {
      {HapticIntensity::light, "light"},
      {HapticIntensity::medium, "medium"},
      {HapticIntensity::strong, "strong"},
  };
};

std::string_view id(HapticIntensity intensity);
std::string_view displayName(HapticIntensity intensity);
float scalar(HapticIntensity intensity);

// ---------------------------------------------------------------------------
// The colour-vision palette; it also decides how rival territory is painted.
enum class ColorblindPaletteMode { standard, deuteranopia, protanopia, tritanopia };

template <>
struct EnumTraits<ColorblindPaletteMode> {
  static constexpr std::string_view typeName = "ColorblindPaletteMode";
  static constexpr RawValueCase<ColorblindPaletteMode> cases[] = {
      {ColorblindPaletteMode::standard, "standard"},
      {ColorblindPaletteMode::deuteranopia, "deuteranopia"},
      {ColorblindPaletteMode::protanopia, "protanopia"},
      {ColorblindPaletteMode::tritanopia, "tritanopia"},
  };
};

std::string_view id(ColorblindPaletteMode mode);
std::string_view displayName(ColorblindPaletteMode mode);
std::string_view shortLabel(ColorblindPaletteMode mode);
std::string_view description(ColorblindPaletteMode mode);
std::string_view hostileColorHex(ColorblindPaletteMode mode);
std::string_view allyColorHex(ColorblindPaletteMode mode);
std::string_view neutralColorHex(ColorblindPaletteMode mode);
std::string_view walkTrailColorHex(ColorblindPaletteMode mode);

// The colour the board draws a rival in when it imposes none: the top
// face's tint of each relation.
std::string_view relationBoardColorHex(DiplomaticRelation relation);
// The colour of a rival's tiles, or nothing when the palette imposes none.
// Hostile rivals always take the palette's hostile colour; in the colour-vision
// palettes every other relation takes the neutral or ally colour. In the
// standard palette a rival keeps its own colour unless it could be mistaken
// for a hostile faction or for the local player: one within the minimum
// faction-colour distance of the player's is drawn in the relation's colour,
// or, when that is as near, in a region colour that stands apart.
std::optional<std::string> resolvedRivalColorHex(ColorblindPaletteMode mode,
                                                 const std::optional<std::string>& ownerColorHex,
                                                 std::string_view localColorHex, DiplomaticRelation relation);

// ---------------------------------------------------------------------------
enum class HUDScaleOption { compact, standard, large };

template <>
struct EnumTraits<HUDScaleOption> {
  static constexpr std::string_view typeName = "HUDScaleOption";
  static constexpr RawValueCase<HUDScaleOption> cases[] = {
      {HUDScaleOption::compact, "compact"},
      {HUDScaleOption::standard, "standard"},
      {HUDScaleOption::large, "large"},
  };
};

std::string_view id(HUDScaleOption option);
std::string_view displayName(HUDScaleOption option);
std::string_view description(HUDScaleOption option);

// ---------------------------------------------------------------------------
// `automatic` is stored as "auto".
enum class TileInspectorDefaultMode { automatic, collapsed, expanded };

template <>
struct EnumTraits<TileInspectorDefaultMode> {
  static constexpr std::string_view typeName = "TileInspectorDefaultMode";
  static constexpr RawValueCase<TileInspectorDefaultMode> cases[] = {
      {TileInspectorDefaultMode::automatic, "auto"},
      {TileInspectorDefaultMode::collapsed, "collapsed"},
      {TileInspectorDefaultMode::expanded, "expanded"},
  };
};

std::string_view id(TileInspectorDefaultMode mode);
std::string_view displayName(TileInspectorDefaultMode mode);
std::string_view description(TileInspectorDefaultMode mode);
// Whether the tile card opens expanded; `automatic` expands on the Mac only.
bool resolvesExpanded(TileInspectorDefaultMode mode, bool isMacOS);

// ---------------------------------------------------------------------------
enum class OnlinePresenceVisibility { everyone, alliesOnly, appearOffline };

template <>
struct EnumTraits<OnlinePresenceVisibility> {
  static constexpr std::string_view typeName = "OnlinePresenceVisibility";
  static constexpr RawValueCase<OnlinePresenceVisibility> cases[] = {
      {OnlinePresenceVisibility::everyone, "everyone"},
      {OnlinePresenceVisibility::alliesOnly, "alliesOnly"},
      {OnlinePresenceVisibility::appearOffline, "appearOffline"},
  };
};

std::string_view id(OnlinePresenceVisibility visibility);
std::string_view displayName(OnlinePresenceVisibility visibility);
std::string_view description(OnlinePresenceVisibility visibility);
bool shouldBroadcastHeartbeat(OnlinePresenceVisibility visibility);

}  // namespace tilora
