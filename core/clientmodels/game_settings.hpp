#pragma once
// The player's settings: five groups kept together as one JSON document in
// the preferences, plus the coupling between the graphics preset and its
// three knobs.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/settings_options.hpp"

namespace tilora {

struct GeneralGameSettings {
  bool walkAutoClaimUnderfoot = true;
  bool walkAutoFollowCamera = true;
  bool confirmWarDeclaration = true;
  bool confirmDemolishBuilding = true;

  Json toJson() const;
  // Missing or null keys take their defaults; a wrong type fails.
  static GeneralGameSettings fromJson(const Json& j);

  bool operator==(const GeneralGameSettings&) const = default;
};

struct AccessibilityGameSettings {
  ColorblindPaletteMode colorblindMode = ColorblindPaletteMode::standard;
  bool reduceMotion = false;
  bool highContrastBorders = false;
  HUDScaleOption hudScale = HUDScaleOption::standard;
  bool largerTileLabels = false;

  double borderWidthMultiplier() const { return highContrastBorders ? 1.65 : 1.0; }
  double tileLabelScale() const { return largerTileLabels ? 1.25 : 1.0; }

  Json toJson() const;
  static AccessibilityGameSettings fromJson(const Json& j);

  bool operator==(const AccessibilityGameSettings&) const = default;
};

struct InterfaceGameSettings {
  bool enableInspectorSwipeGestures = true;
  TileInspectorDefaultMode inspectorDefaultMode = TileInspectorDefaultMode::automatic;
  bool showResourceIconsOnMap = true;
  bool showCameraPitchShortcut = false;
  bool showBuildWatermark = true;

  Json toJson() const;
  static InterfaceGameSettings fromJson(const Json& j);

  bool operator==(const InterfaceGameSettings&) const = default;
};

struct OnlineMultiplayerSettings {
  OnlinePresenceVisibility presenceVisibility = OnlinePresenceVisibility::everyone;
  MatchmakingRegionPreference preferredRegion = MatchmakingRegionPreference::automatic;
  bool allowTradeRouteProposals = true;
  bool allowAllianceInvites = true;
  bool crossPlayEnabled = true;
  // Kept, stored and reset; nothing reads it yet.
  std::vector<std::string> favoriteRegions;

  Json toJson() const;
  static OnlineMultiplayerSettings fromJson(const Json& j);

  bool operator==(const OnlineMultiplayerSettings&) const = default;
};

struct ExperienceGameSettings {
  GraphicsQualityPreset graphicsPreset = GraphicsQualityPreset::high;
  // The three knobs that a preset sets.
  FrameRateCap frameRateCap = FrameRateCap::fps60;
  bool shadowsEnabled = true;
  bool ambientAnimationsEnabled = true;
  // Not part of any preset.
  PrismHeightScale prismHeightScale = PrismHeightScale::standard;
  HapticIntensity hapticIntensity = HapticIntensity::medium;
  bool uiClickSoundsEnabled = true;
  bool combatAlertSoundsEnabled = true;

  // Sets the preset and, unless it is `custom`, its three knobs.
  void applyGraphicsPreset(GraphicsQualityPreset preset);
  // Re-derives the preset after the player changed a knob directly.
  void syncPresetFromCustomKnobs();

  int sceneKitShadowMapDimension() const;
  // Depends on the preset alone, not on the shadows flag.
  int sceneKitAntialiasingSamples() const;

  Json toJson() const;
  static ExperienceGameSettings fromJson(const Json& j);

  bool operator==(const ExperienceGameSettings&) const = default;
};

struct GameSettings {
  static constexpr std::string_view userDefaultsKey = "tilora.settings.gameSettings.v1";
  // Keys of neighbouring settings that the application stores itself.
  static constexpr std::string_view privacySettingsDefaultsKey = "tilora.settings.privacySettings.v1";
  static constexpr std::string_view cameraPitchDefaultsKey = "tilora.settings.cameraPitch.v1";

  GeneralGameSettings general;
  AccessibilityGameSettings accessibility;
  InterfaceGameSettings interface;
  OnlineMultiplayerSettings online;
  ExperienceGameSettings experience;

  // The stored record, or the defaults when nothing readable is stored. A
  // single malformed value anywhere gives the defaults for the whole record;
  // the stored bytes are left alone until the next save.
  static GameSettings load(PreferenceStore& from);
  // Throws PreferenceWriteError, keeping the stored record, when the store
  // cannot write it.
  void save(PreferenceStore& to) const;

  void reset(SettingsCategory category);
  void resetAll();

  bool effectiveAmbientAnimationsEnabled() const {
    return experience.ambientAnimationsEnabled && !accessibility.reduceMotion;
  }

  Json toJson() const;
  // Missing or null groups take their defaults; a wrong type anywhere fails.
  static GameSettings fromJson(const Json& j);

  bool operator==(const GameSettings&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::GameSettings> {
  std::size_t operator()(const tilora::GameSettings& settings) const noexcept;
};
