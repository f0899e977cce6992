/*
 * Converts the five settings groups to and from JSON, keeps them as one byte record in a
 * PreferenceStore, and couples the graphics preset to its knobs. Loading goes from stored bytes
 * through the JSON parser and GameSettings::fromJson to each group's fromJson, and saving runs the
 * same way back, so the key strings in a toJson and its fromJson have to stay identical. Decoding
 * errors travel up as JsonDecodingError and end in load. The edits and resets work on the object
 * in memory alone; save has to follow for them to last. The hash at the end covers the same fields
 * that the JSON holds.
 */
#include "core/clientmodels/game_settings.hpp"

#include <variant>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// A group stored as null or left out reads as that group's defaults.
template <class Group>
Group groupOrDefault(const Json& document, std::string_view key) {
  // Only a missing or null group is replaced here. Any other value goes to the group's own
  // decoder, so an empty object also ends up as the defaults, key by key, while a malformed one
  // throws.
  auto it = document.find(key);
  if (it == document.end() || it->is_null()) return Group{};
  try {
    return Group::fromJson(*it);
  } catch (const JsonDecodingError& e) {
    // The group's decoder knows only its inner keys, so the group's key is added on the way up;
    // otherwise an error could not be told apart by group.
    throw e.prefixed(key);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

Json GeneralGameSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "walkAutoClaimUnderfoot", walkAutoClaimUnderfoot);
  json::put(j, "walkAutoFollowCamera", walkAutoFollowCamera);
  json::put(j, "confirmWarDeclaration", confirmWarDeclaration);
  json::put(j, "confirmDemolishBuilding", confirmDemolishBuilding);
  return j;
}

GeneralGameSettings GeneralGameSettings::fromJson(const Json& j) {
  json::requireObject(j, "GeneralGameSettings");
  // A default-constructed group supplies the fallbacks, which keeps the default values in one
  // place, the member initializers of the struct. The other groups do the same.
  const GeneralGameSettings d;
  // The braces fill the members by position, not by name. The order here must follow the
  // declaration order in the struct: two swapped bools would still compile and quietly exchange
  // their settings.
  return {json::valueOr(j, "walkAutoClaimUnderfoot", d.walkAutoClaimUnderfoot),
          json::valueOr(j, "walkAutoFollowCamera", d.walkAutoFollowCamera),
          json::valueOr(j, "confirmWarDeclaration", d.confirmWarDeclaration),
          json::valueOr(j, "confirmDemolishBuilding", d.confirmDemolishBuilding)};
}

Json AccessibilityGameSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "colorblindMode", colorblindMode);
  json::put(j, "reduceMotion", reduceMotion);
  json::put(j, "highContrastBorders", highContrastBorders);
  json::put(j, "hudScale", hudScale);
  json::put(j, "largerTileLabels", largerTileLabels);
  return j;
}

AccessibilityGameSettings AccessibilityGameSettings::fromJson(const Json& j) {
  json::requireObject(j, "AccessibilityGameSettings");
  const AccessibilityGameSettings d;
  return {json::valueOr(j, "colorblindMode", d.colorblindMode), json::valueOr(j, "reduceMotion", d.reduceMotion),
          json::valueOr(j, "highContrastBorders", d.highContrastBorders), json::valueOr(j, "hudScale", d.hudScale),
          json::valueOr(j, "largerTileLabels", d.largerTileLabels)};
}

Json InterfaceGameSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "enableInspectorSwipeGestures", enableInspectorSwipeGestures);
  json::put(j, "inspectorDefaultMode", inspectorDefaultMode);
  json::put(j, "showResourceIconsOnMap", showResourceIconsOnMap);
  json::put(j, "showCameraPitchShortcut", showCameraPitchShortcut);
  json::put(j, "showBuildWatermark", showBuildWatermark);
  return j;
}

InterfaceGameSettings InterfaceGameSettings::fromJson(const Json& j) {
  json::requireObject(j, "InterfaceGameSettings");
  const InterfaceGameSettings d;
  return {json::valueOr(j, "enableInspectorSwipeGestures", d.enableInspectorSwipeGestures),
          json::valueOr(j, "inspectorDefaultMode", d.inspectorDefaultMode),
          json::valueOr(j, "showResourceIconsOnMap", d.showResourceIconsOnMap),
          json::valueOr(j, "showCameraPitchShortcut", d.showCameraPitchShortcut),
          json::valueOr(j, "showBuildWatermark", d.showBuildWatermark)};
}

Json OnlineMultiplayerSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "presenceVisibility", presenceVisibility);
  json::put(j, "preferredRegion", preferredRegion);
  json::put(j, "allowTradeRouteProposals", allowTradeRouteProposals);
  json::put(j, "allowAllianceInvites", allowAllianceInvites);
  json::put(j, "crossPlayEnabled", crossPlayEnabled);
  json::put(j, "favoriteRegions", favoriteRegions);
  return j;
}

OnlineMultiplayerSettings OnlineMultiplayerSettings::fromJson(const Json& j) {
  json::requireObject(j, "OnlineMultiplayerSettings");
  const OnlineMultiplayerSettings d;
  return {json::valueOr(j, "presenceVisibility", d.presenceVisibility),
          json::valueOr(j, "preferredRegion", d.preferredRegion),
          json::valueOr(j, "allowTradeRouteProposals", d.allowTradeRouteProposals),
          json::valueOr(j, "allowAllianceInvites", d.allowAllianceInvites),
          json::valueOr(j, "crossPlayEnabled", d.crossPlayEnabled),
          json::valueOr(j, "favoriteRegions", d.favoriteRegions)};
}

// ---------------------------------------------------------------------------

void ExperienceGameSettings::applyGraphicsPreset(GraphicsQualityPreset preset) {
  // Stored before the switch, so custom is recorded too while its knobs stay as they were. Going
  // from low to custom thus keeps fps30 with shadows and animations off, and a following
  // syncPresetFromCustomKnobs would turn the preset back into low.
  graphicsPreset = preset;
  switch (preset) {
    case GraphicsQualityPreset::low:
      frameRateCap = FrameRateCap::fps30;
      shadowsEnabled = false;
      ambientAnimationsEnabled = false;
      break;
    // These two presets differ only outside the knobs, in the renderer values below: balanced
    // gives a shadow map of 1024 and 2 samples, high gives 2048 and 4.
    case GraphicsQualityPreset::balanced:
    case GraphicsQualityPreset::high:
      frameRateCap = FrameRateCap::fps60;
      shadowsEnabled = true;
      ambientAnimationsEnabled = true;
      break;
    case GraphicsQualityPreset::custom:
      break;
  }
}

// Works from the three knobs and consults the old preset only to tell balanced from high. Example:
// with balanced chosen, switching shadows off matches neither set and gives custom; switching them
// on again matches the full set, but the preset is now custom, so it becomes high and not
// balanced.
void ExperienceGameSettings::syncPresetFromCustomKnobs() {
  // All three knobs must agree for a match. A cap of fps30 with shadows still on fits neither line
  // and ends as custom.
  const bool fullKnobs = frameRateCap == FrameRateCap::fps60 && shadowsEnabled && ambientAnimationsEnabled;
  const bool lowKnobs = frameRateCap == FrameRateCap::fps30 && !shadowsEnabled && !ambientAnimationsEnabled;
  if (fullKnobs) {
    // Balanced and high share their knobs; either one stays as chosen.
    if (graphicsPreset != GraphicsQualityPreset::balanced && graphicsPreset != GraphicsQualityPreset::high) {
      graphicsPreset = GraphicsQualityPreset::high;
    }
  } else if (lowKnobs) {
    graphicsPreset = GraphicsQualityPreset::low;
  } else {
    graphicsPreset = GraphicsQualityPreset::custom;
  }
}

// The flag wins over the preset, and low gives 0 even with the flag on. That pair can come from a
// stored record or from a knob changed before the sync: low with fps30, shadows on and animations
// off returns 0 here, then 2048 once the sync has made it custom.
int ExperienceGameSettings::sceneKitShadowMapDimension() const {
  if (!shadowsEnabled) return 0;
  switch (graphicsPreset) {
    case GraphicsQualityPreset::low: return 0;
    case GraphicsQualityPreset::balanced: return 1024;
    case GraphicsQualityPreset::high:
    case GraphicsQualityPreset::custom: return 2048;
  }
  // Reached only for a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new preset is not handled.
  return 0;
}

// Custom shares the value of high. Switching on a single knob under low therefore moves the result
// from 0 to 4 after the sync.
int ExperienceGameSettings::sceneKitAntialiasingSamples() const {
  switch (graphicsPreset) {
    case GraphicsQualityPreset::low: return 0;
    case GraphicsQualityPreset::balanced: return 2;
    case GraphicsQualityPreset::high:
    case GraphicsQualityPreset::custom: return 4;
  }
  return 0;
}

// Preset and knobs are both written, because under custom the knobs cannot be worked out from the
// preset.
Json ExperienceGameSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "graphicsPreset", graphicsPreset);
  json::put(j, "frameRateCap", frameRateCap);
  json::put(j, "shadowsEnabled", shadowsEnabled);
  json::put(j, "ambientAnimationsEnabled", ambientAnimationsEnabled);
  json::put(j, "prismHeightScale", prismHeightScale);
  json::put(j, "hapticIntensity", hapticIntensity);
  json::put(j, "uiClickSoundsEnabled", uiClickSoundsEnabled);
  json::put(j, "combatAlertSoundsEnabled", combatAlertSoundsEnabled);
  return j;
}

ExperienceGameSettings ExperienceGameSettings::fromJson(const Json& j) {
  json::requireObject(j, "ExperienceGameSettings");
  // Neither applyGraphicsPreset nor the sync runs during decoding. A document that holds only a
  // graphicsPreset of low comes back as low with the default knobs, fps60 and shadows on.
  const ExperienceGameSettings d;
  return {json::valueOr(j, "graphicsPreset", d.graphicsPreset),
          json::valueOr(j, "frameRateCap", d.frameRateCap),
          json::valueOr(j, "shadowsEnabled", d.shadowsEnabled),
          json::valueOr(j, "ambientAnimationsEnabled", d.ambientAnimationsEnabled),
          json::valueOr(j, "prismHeightScale", d.prismHeightScale),
          json::valueOr(j, "hapticIntensity", d.hapticIntensity),
          json::valueOr(j, "uiClickSoundsEnabled", d.uiClickSoundsEnabled),
          json::valueOr(j, "combatAlertSoundsEnabled", d.combatAlertSoundsEnabled)};
}

// ---------------------------------------------------------------------------

GameSettings GameSettings::load(PreferenceStore& from) {
  const auto stored = from.value(userDefaultsKey);
  if (!stored) return {};
  // A value stored under the key as another kind than bytes counts as nothing stored.
  const auto* bytes = std::get_if<PreferenceBytes>(&*stored);
  if (bytes == nullptr) return {};
  try {
    // The stored preset is kept as stored even when it no longer matches
    // its knobs; only a knob change re-derives it.
    return fromJson(json::parse(bytes->bytes));
  } catch (const JsonDecodingError&) {
    return {};
  }
}

void GameSettings::save(PreferenceStore& to) const {
  // Declared outside the try so that the write below can stand outside it too. A failure to encode
  // returns quietly and leaves the stored record alone, whereas an error from setData reaches the
  // caller.
  std::string bytes;
  try {
    bytes = json::dump(toJson());
  } catch (const std::exception&) {
    return;
  }
  to.setData(userDefaultsKey, std::move(bytes));
}

// Assigning empty braces restores the member initializers of that one group; the other four keep
// their values.
void GameSettings::reset(SettingsCategory category) {
  switch (category) {
    case SettingsCategory::general: general = {}; break;
    case SettingsCategory::accessibility: accessibility = {}; break;
    case SettingsCategory::interface: interface = {}; break;
    case SettingsCategory::online: online = {}; break;
    case SettingsCategory::experience: experience = {}; break;
  }
}

void GameSettings::resetAll() { *this = GameSettings{}; }

Json GameSettings::toJson() const {
  Json j = Json::object();
  json::put(j, "general", general);
  json::put(j, "accessibility", accessibility);
  json::put(j, "interface", interface);
  json::put(j, "online", online);
  json::put(j, "experience", experience);
  return j;
}

// Braced initializers are evaluated from left to right, so with several malformed groups the error
// names the first in this order.
GameSettings GameSettings::fromJson(const Json& j) {
  json::requireObject(j, "GameSettings");
  return {groupOrDefault<GeneralGameSettings>(j, "general"),
          groupOrDefault<AccessibilityGameSettings>(j, "accessibility"),
          groupOrDefault<InterfaceGameSettings>(j, "interface"),
          groupOrDefault<OnlineMultiplayerSettings>(j, "online"),
          groupOrDefault<ExperienceGameSettings>(j, "experience")};
}

}  // namespace tilora

// Chains each field into the running state, so the result depends on position as well as value.
// Equal settings must hash equally: mix only what operator== compares. A new field left out here
// keeps that rule but makes settings that differ only in it collide.
std::size_t std::hash<tilora::GameSettings>::operator()(const tilora::GameSettings& s) const noexcept {
  std::uint64_t h = 0;
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  // Enum values need a cast to reach the integer parameter of mix; the bool fields convert by
  // themselves.
  auto e = [](auto value) { return static_cast<std::uint64_t>(value); };
  mix(s.general.walkAutoClaimUnderfoot);
  mix(s.general.walkAutoFollowCamera);
  mix(s.general.confirmWarDeclaration);
  mix(s.general.confirmDemolishBuilding);
  mix(e(s.accessibility.colorblindMode));
  mix(s.accessibility.reduceMotion);
  mix(s.accessibility.highContrastBorders);
  mix(e(s.accessibility.hudScale));
  mix(s.accessibility.largerTileLabels);
  mix(s.interface.enableInspectorSwipeGestures);
  mix(e(s.interface.inspectorDefaultMode));
  mix(s.interface.showResourceIconsOnMap);
  mix(s.interface.showCameraPitchShortcut);
  mix(s.interface.showBuildWatermark);
  mix(e(s.online.presenceVisibility));
  mix(e(s.online.preferredRegion));
  mix(s.online.allowTradeRouteProposals);
  mix(s.online.allowAllianceInvites);
  mix(s.online.crossPlayEnabled);
  // The length goes in ahead of the entries, marking where the list ends and the next fields
  // begin. Entry order counts, as it does when vectors are compared.
  mix(s.online.favoriteRegions.size());
  for (const auto& region : s.online.favoriteRegions) mix(std::hash<std::string>{}(region));
  mix(e(s.experience.graphicsPreset));
  mix(e(s.experience.frameRateCap));
  mix(s.experience.shadowsEnabled);
  mix(s.experience.ambientAnimationsEnabled);
  mix(e(s.experience.prismHeightScale));
  mix(e(s.experience.hapticIntensity));
  mix(s.experience.uiClickSoundsEnabled);
  mix(s.experience.combatAlertSoundsEnabled);
  return static_cast<std::size_t>(h);
}
