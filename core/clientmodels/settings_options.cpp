/*
 * Turns settings choices into what the interface shows or applies: labels, descriptions, symbol
 * names, scale factors, frame times and colours. Most functions are stateless switches over one
 * enum, and the strings they return as views are literals, so those views never dangle. Frame rate
 * caps also go the other way, from a JSON number through a checked lookup to an enumerator. The
 * colour-vision modes read one shared table, and the rival colour rule combines that table with
 * the owner's, the player's and the relation's colours.
 */
#include "core/clientmodels/settings_options.hpp"

#include "core/model/faction_color.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// SettingsCategory

std::string_view id(SettingsCategory category) { return rawValue(category); }

// The switch has no default case, so a compiler with switch warnings enabled can point out a
// category added without a title. The empty view after it is reached only by a value outside the
// enumerators. The other label functions here follow the same pattern.
std::string_view title(SettingsCategory category) {
  switch (category) {
    case SettingsCategory::general: return "General";
    case SettingsCategory::accessibility: return "Accessibility";
    case SettingsCategory::interface: return "Interface";
    case SettingsCategory::online: return "Online & Profile";
    case SettingsCategory::experience: return "Graphics & Feel";
  }
  return {};
}

std::string_view subtitle(SettingsCategory category) {
  switch (category) {
    case SettingsCategory::general: return "Walk defaults, safety prompts, alerts & location";
    case SettingsCategory::accessibility: return "Colorblind palette, motion, contrast & text size";
    case SettingsCategory::interface: return "Map layer, HUD shortcuts, icons & tile card gestures";
    case SettingsCategory::online: return "Realm colors, account, privacy & matchmaking";
    case SettingsCategory::experience: return "Theme, graphics quality, camera tilt, sound & haptics";
  }
  return {};
}

// These are SF Symbols names, not display text, so they must match the symbol catalogue exactly
// and must not be translated or reworded.
std::string_view systemImage(SettingsCategory category) {
  switch (category) {
    case SettingsCategory::general: return "gearshape.fill";
    case SettingsCategory::accessibility: return "accessibility";
    case SettingsCategory::interface: return "rectangle.3.group.fill";
    case SettingsCategory::online: return "globe.americas.fill";
    case SettingsCategory::experience: return "sparkles";
  }
  return {};
}

// ---------------------------------------------------------------------------
// GraphicsQualityPreset

std::string_view id(GraphicsQualityPreset preset) { return rawValue(preset); }

std::string_view displayName(GraphicsQualityPreset preset) {
  switch (preset) {
    case GraphicsQualityPreset::low: return "Battery Saver";
    case GraphicsQualityPreset::balanced: return "Balanced";
    case GraphicsQualityPreset::high: return "High";
    case GraphicsQualityPreset::custom: return "Custom";
  }
  return {};
}

// Differs from displayName only for the low preset, which shrinks from "Battery Saver" to
// "Battery".
std::string_view shortLabel(GraphicsQualityPreset preset) {
  switch (preset) {
    case GraphicsQualityPreset::low: return "Battery";
    case GraphicsQualityPreset::balanced: return "Balanced";
    case GraphicsQualityPreset::high: return "High";
    case GraphicsQualityPreset::custom: return "Custom";
  }
  return {};
}

// Text only: no graphics setting is changed here. The frame rates and effects named in these
// sentences have to be kept in step by hand with what the presets really apply.
std::string_view description(GraphicsQualityPreset preset) {
  switch (preset) {
    case GraphicsQualityPreset::low:
      return "30 FPS cap, flat lighting, and reduced ambient motion for longer walks.";
    case GraphicsQualityPreset::balanced: return "60 FPS with lighter shadows and smooth ambient board motion.";
    case GraphicsQualityPreset::high: return "60 FPS, crisp shadows, 4x anti-aliasing, and full board animations.";
    case GraphicsQualityPreset::custom: return "Using your individually tuned graphics preferences.";
  }
  return {};
}

namespace graphicsQualityPreset {
// Leaves out custom, which describes individually tuned preferences rather than a fixed bundle a
// player could pick. The list is built on the first call and lives until the program ends, so
// callers may keep the reference.
const std::vector<GraphicsQualityPreset>& selectablePresets() {
  static const std::vector<GraphicsQualityPreset> presets{GraphicsQualityPreset::low, GraphicsQualityPreset::balanced,
                                                          GraphicsQualityPreset::high};
  return presets;
}
}  // namespace graphicsQualityPreset

// ---------------------------------------------------------------------------
// FrameRateCap

std::string displayName(FrameRateCap cap) { return std::to_string(rawValue(cap)) + " FPS"; }

// Integer division rounded to the nearest nanosecond by adding half the divisor first. At 60 FPS
// this is (1,000,000,000 + 30) / 60 = 16,666,667, where plain division would give 16,666,666; at
// 30 FPS it is 33,333,333. The raw value is the divisor, so a cap must never have the raw value
// zero.
std::uint64_t frameDurationNanoseconds(FrameRateCap cap) {
  const auto rate = static_cast<std::uint64_t>(rawValue(cap));
  return (1'000'000'000ULL + rate / 2) / rate;
}

namespace frameRateCap {
// Compares the number with the known caps instead of casting it, so an unknown rate such as 45
// gives nothing rather than an invalid enumerator.
std::optional<FrameRateCap> fromRawValue(std::int64_t raw) {
  for (FrameRateCap cap : allCases()) {
    if (rawValue(cap) == raw) return cap;
  }
  return std::nullopt;
}

// fromRawValue searches this list, so a cap that is added to the enum but not here is rejected
// when settings are decoded.
const std::vector<FrameRateCap>& allCases() {
  static const std::vector<FrameRateCap> cases{FrameRateCap::fps30, FrameRateCap::fps60};
  return cases;
}
}  // namespace frameRateCap

// Decodes in two stages: the inner codec reads an integer, then the lookup checks that it is a
// known cap. A stored 60 becomes fps60, while 45 throws with the number in the message instead of
// falling back to a default.
FrameRateCap JsonCodec<FrameRateCap>::decode(const Json& j) {
  const auto raw = JsonCodec<std::int64_t>::decode(j);
  if (auto cap = frameRateCap::fromRawValue(raw)) return *cap;
  throw JsonDecodingError("cannot initialize FrameRateCap from invalid value " + std::to_string(raw));
}

// ---------------------------------------------------------------------------
// PrismHeightScale

std::string_view id(PrismHeightScale scale) { return rawValue(scale); }

std::string_view displayName(PrismHeightScale scale) {
  switch (scale) {
    case PrismHeightScale::subtle: return "Subtle";
    case PrismHeightScale::standard: return "Standard";
    case PrismHeightScale::tall: return "Tall";
  }
  return {};
}

// The factor is relative to standard, which is 1.0; a height of 2.0 becomes 1.3 with subtle and
// 2.7 with tall. A value outside the enumerators also gets 1.0 and so leaves heights unchanged.
double multiplier(PrismHeightScale scale) {
  switch (scale) {
    case PrismHeightScale::subtle: return 0.65;
    case PrismHeightScale::standard: return 1.0;
    case PrismHeightScale::tall: return 1.35;
  }
  return 1.0;
}

// ---------------------------------------------------------------------------
// HapticIntensity

std::string_view id(HapticIntensity intensity) { return rawValue(intensity); }

std::string_view displayName(HapticIntensity intensity) {
  switch (intensity) {
    case HapticIntensity::light: return "Light";
    case HapticIntensity::medium: return "Medium";
    case HapticIntensity::strong: return "Strong";
  }
  return {};
}

// Strong is the full 1.0 and the other levels only reduce it, so the result stays within 0.55 to
// 1.0.
float scalar(HapticIntensity intensity) {
  switch (intensity) {
    case HapticIntensity::light: return 0.55F;
    case HapticIntensity::medium: return 0.8F;
    case HapticIntensity::strong: return 1.0F;
  }
  return 1.0F;
}

// ---------------------------------------------------------------------------
// ColorblindPaletteMode

namespace {

// One table row per mode. Rows are filled by position and every field has the same type, so two
// swapped strings would still compile and show up only as a wrong label or colour.
struct Palette {
  std::string_view displayName;
  std::string_view shortLabel;
  std::string_view description;
  std::string_view hostile;
  std::string_view ally;
  std::string_view neutral;
  std::string_view walkTrail;
};

// The enumerator's numeric value is the row index, with no bounds check. Rows must therefore
// follow the declaration order of the enum, and a new mode needs its row in the same change.
const Palette& palette(ColorblindPaletteMode mode) {
  static constexpr Palette table[] = {
      {"Standard", "Off", "Default Cyan, Crimson, Teal, and Emerald palette.", "#E63946", "#14B8A6", "#F59E0B",
       "#10B981"},
      {"Deuteranopia", "Deutan", "Red-green safe palette using high-contrast Orange-Red and Sky Blue.", "#D55E00",
       "#0072B2", "#F0E442", "#56B4E9"},
      {"Protanopia", "Protan", "Red-weak safe palette using vivid Vermilion, Gold, and Azure.", "#E69F00", "#56B4E9",
       "#CC79A7", "#009E73"},
      {"Tritanopia", "Tritan", "Blue-yellow safe palette using Magenta-Red and crisp Turquoise.", "#CC3377",
       "#00B8A9", "#F59E0B", "#00E5CC"},
  };
  return table[static_cast<std::size_t>(mode)];
}

}  // namespace

std::string_view id(ColorblindPaletteMode mode) { return rawValue(mode); }
std::string_view displayName(ColorblindPaletteMode mode) { return palette(mode).displayName; }
std::string_view shortLabel(ColorblindPaletteMode mode) { return palette(mode).shortLabel; }
std::string_view description(ColorblindPaletteMode mode) { return palette(mode).description; }
std::string_view hostileColorHex(ColorblindPaletteMode mode) { return palette(mode).hostile; }
std::string_view allyColorHex(ColorblindPaletteMode mode) { return palette(mode).ally; }
std::string_view neutralColorHex(ColorblindPaletteMode mode) { return palette(mode).neutral; }
std::string_view walkTrailColorHex(ColorblindPaletteMode mode) { return palette(mode).walkTrail; }

// Colours by relation alone, independent of the colour-vision mode. Neutral leaves the switch and
// shares the final orange with any value outside the enumerators.
std::string_view relationBoardColorHex(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner: return "#2EC4B5";
    case DiplomaticRelation::coalitionAlly: return "#47C9E3";
    case DiplomaticRelation::hostile: return "#E63946";
    case DiplomaticRelation::neutral: break;
  }
  return "#F56633";
}

// Picks the colour for another faction's tiles, or nothing when the caller should keep its own
// colour for the relation. Hostility is decided first, then the colour-vision palette, and only
// the standard palette considers the owner's chosen colour. In deuteranopia mode, for example, a
// trade partner gets #0072B2 and a neutral faction #F0E442, whatever colour the owner picked.
std::optional<std::string> resolvedRivalColorHex(ColorblindPaletteMode mode,
                                                 const std::optional<std::string>& ownerColorHex,
                                                 std::string_view localColorHex, DiplomaticRelation relation) {
  // Comes before the mode check so that a hostile faction gets the mode's hostile colour in the
  // standard palette too, never its own.
  if (relation == DiplomaticRelation::hostile) return std::string(hostileColorHex(mode));
  // Pacts, trade partners and coalition allies all share the ally colour here, since the palette
  // has only three relation colours.
  if (mode != ColorblindPaletteMode::standard) {
    return std::string(relation == DiplomaticRelation::neutral ? neutralColorHex(mode) : allyColorHex(mode));
  }
  if (!ownerColorHex) return std::nullopt;
  // Both colours are normalised before they are compared, and the normalised form is also what
  // gets returned, so the result may be spelled differently from the input.
  std::string owner = FactionColorPreset::normalizeHex(*ownerColorHex);
  // Hostile relations have already returned, so an owner using a reserved hostile colour would
  // make a peaceful faction look like an enemy.
  if (FactionColorPreset::isReservedHostileColor(owner)) return std::nullopt;
  const std::string local = FactionColorPreset::normalizeHex(localColorHex);
  // The comparison is strict: a colour exactly at the minimum distance from the player's counts as
  // distinct.
  const auto tooNear = [&](std::string_view hex) {
    return FactionColorPreset::perceptualDistance(hex, local) < FactionColorPreset::minimumFactionColorDistance;
  };
  if (!tooNear(owner)) return owner;
  // An owner coloured (nearly) as the player is drawn in the relation's own
  // colour, unless that too is near the player's: then in the region colour
  // nearest its own that stands apart.
  if (!tooNear(relationBoardColorHex(relation))) return std::nullopt;
  return FactionColorPreset::distinctColorHex(owner, local);
}

// ---------------------------------------------------------------------------
// HUDScaleOption

std::string_view id(HUDScaleOption option) { return rawValue(option); }

std::string_view displayName(HUDScaleOption option) {
  switch (option) {
    case HUDScaleOption::compact: return "Compact";
    case HUDScaleOption::standard: return "Standard";
    case HUDScaleOption::large: return "Large";
  }
  return {};
}

std::string_view description(HUDScaleOption option) {
  switch (option) {
    case HUDScaleOption::compact: return "Tighter labels to maximize open map space.";
    case HUDScaleOption::standard: return "Balanced sizing designed for touch and desktop.";
    case HUDScaleOption::large: return "Larger text across HUD pills, sheets, and tile cards.";
  }
  return {};
}

// ---------------------------------------------------------------------------
// TileInspectorDefaultMode

std::string_view id(TileInspectorDefaultMode mode) { return rawValue(mode); }

std::string_view displayName(TileInspectorDefaultMode mode) {
  switch (mode) {
    case TileInspectorDefaultMode::automatic: return "Auto";
    case TileInspectorDefaultMode::collapsed: return "Compact";
    case TileInspectorDefaultMode::expanded: return "Expanded";
  }
  return {};
}

std::string_view description(TileInspectorDefaultMode mode) {
  switch (mode) {
    case TileInspectorDefaultMode::automatic: return "Compact on phones; expanded by default on desktops.";
    case TileInspectorDefaultMode::collapsed: return "Always open the compact summary card first.";
    case TileInspectorDefaultMode::expanded: return "Immediately show buildings and units when tapping a tile.";
  }
  return {};
}

// Only automatic looks at the platform flag; the other two modes give the same answer on every
// device.
bool resolvesExpanded(TileInspectorDefaultMode mode, bool isMacOS) {
  switch (mode) {
    case TileInspectorDefaultMode::automatic: return isMacOS;
    case TileInspectorDefaultMode::collapsed: return false;
    case TileInspectorDefaultMode::expanded: return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// OnlinePresenceVisibility

std::string_view id(OnlinePresenceVisibility visibility) { return rawValue(visibility); }

std::string_view displayName(OnlinePresenceVisibility visibility) {
  switch (visibility) {
    case OnlinePresenceVisibility::everyone: return "Everyone";
    case OnlinePresenceVisibility::alliesOnly: return "Allies Only";
    case OnlinePresenceVisibility::appearOffline: return "Appear Offline";
  }
  return {};
}

std::string_view description(OnlinePresenceVisibility visibility) {
  switch (visibility) {
    case OnlinePresenceVisibility::everyone: return "Players nearby can see when you are active.";
    case OnlinePresenceVisibility::alliesOnly: return "Only Allies see your active status; others see you offline.";
    case OnlinePresenceVisibility::appearOffline: return "Pause online activity heartbeats while playing quietly.";
  }
  return {};
}

// Allies only still sends heartbeats, because allies need them to see the player as active. This
// check does not restrict who sees that status, so the narrowing has to happen elsewhere.
bool shouldBroadcastHeartbeat(OnlinePresenceVisibility visibility) {
  return visibility != OnlinePresenceVisibility::appearOffline;
}

}  // namespace tilora
