/*
 * Holds the two built-in key tables and resolves bindings, conflicts and key presses against them.
 * A layout starts as a full copy of a preset's table, and overrides are laid on top, after which
 * the preset is worked out again by comparing whole tables. Lookups go through binding(), which
 * fills gaps from the hex-cluster table, so the conflict queries and key matching see effective
 * bindings rather than just the stored ones. Loading and saving pass through the JSON form, and a
 * layout that fails to decode becomes the default one.
 */
#include "core/clientmodels/mac_control_bindings.hpp"

#include <algorithm>

namespace tilora {

// The id is the raw value that is also written to storage, so changing it would stop saved layouts
// from being read.
std::string_view id(MacControlPreset preset) { return rawValue(preset); }

std::string_view displayName(MacControlPreset preset) {
  switch (preset) {
    case MacControlPreset::hexCluster:
      return "Hex Cluster (Q/E/A/D/Z/C)";
    case MacControlPreset::wasdCamera:
      return "Classic WASD Camera";
    case MacControlPreset::custom:
      return "Custom";
  }
  // Reached only by a value outside the enum, which gives an empty text.
  return {};
}

std::string_view shortLabel(MacControlPreset preset) {
  switch (preset) {
    case MacControlPreset::hexCluster:
      return "Hex Cluster";
    case MacControlPreset::wasdCamera:
      return "WASD Camera";
    case MacControlPreset::custom:
      return "Custom";
  }
  return {};
}

std::string_view subtitle(MacControlPreset preset) {
  switch (preset) {
    case MacControlPreset::hexCluster:
      return "6-way Q/E/A/D/Z/C steps along hex neighbors; Arrow keys pan the map.";
    case MacControlPreset::wasdCamera:
      return "W/A/S/D pans the camera smoothly; Q/E/←/→/Z/C step across hexes.";
    case MacControlPreset::custom:
      return "Using your customized keyboard bindings.";
  }
  return {};
}

namespace macControlPreset {
const std::vector<MacControlPreset>& selectablePresets() {
  static const std::vector<MacControlPreset> presets{MacControlPreset::hexCluster, MacControlPreset::wasdCamera};
  return presets;
}
}  // namespace macControlPreset

namespace {

using A = MacControlAction;
using K = MacKeyCode;

// Built on first use and shared by reference afterwards. No key appears twice here, so the preset
// starts without conflicts.
const MacControlBindingTable& hexClusterTable() {
  static const MacControlBindingTable table{
      {A::stepNW, K::q},
      {A::stepNE, K::e},
      {A::stepW, K::a},
      {A::stepE, K::d},
      {A::stepSW, K::z},
      {A::stepSE, K::c},
      {A::panNorth, K::upArrow},
      {A::panSouth, K::downArrow},
      {A::panWest, K::leftArrow},
      {A::panEast, K::rightArrow},
      {A::zoomIn, K::equal},
      {A::zoomOut, K::minus},
      {A::resetNorthAndPitch, K::r},
      {A::snapHomeBase, K::h},
      {A::cycleMapLayer, K::m},
      {A::nextActionableMove, K::n},
      {A::primaryAction, K::space},
      {A::toggleBuildDrawer, K::b},
      {A::toggleUnitsTab, K::u},
      {A::cancelOrDeselect, K::escape},
      {A::toggleShortcutsOverlay, K::slash},
      {A::quickSlot1, K::digit1},
      {A::quickSlot2, K::digit2},
      {A::quickSlot3, K::digit3},
      {A::quickSlot4, K::digit4},
      {A::quickSlot5, K::digit5},
      {A::quickSlot6, K::digit6},
  };
  return table;
}

const MacControlBindingTable& wasdCameraTable() {
  static const MacControlBindingTable table = [] {
    // Starts from the hex-cluster table, so an action added there is inherited here.
    MacControlBindingTable t = hexClusterTable();
    // A and D go to panning below, so the west and east steps take over the left and right arrows
    // that panning gives up. The up and down arrows end up unbound, and no key is shared.
    t[A::stepW] = K::leftArrow;
    t[A::stepE] = K::rightArrow;
    t[A::panNorth] = K::w;
    t[A::panSouth] = K::s;
    t[A::panWest] = K::a;
    t[A::panEast] = K::d;
    return t;
  }();
  return table;
}

const MacControlBindingTable& tableFor(MacControlPreset preset) {
  // Custom has no table of its own and shares the hex-cluster one.
  return preset == MacControlPreset::wasdCamera ? wasdCameraTable() : hexClusterTable();
}

const MacKeyBinding kPlainSpace{K::space};

}  // namespace

MacControlBindings::MacControlBindings(MacControlPreset preset_, std::optional<MacControlBindingTable> overrides)
    : preset(preset_), bindings(tableFor(preset_)) {
  // Without overrides, custom stays custom although its table equals hex cluster. An empty but
  // present table does run the detection and would turn it into hexCluster.
  if (!overrides) return;
  // Merging into the full default table keeps actions that the overrides leave out. It also
  // matters for detection, since a partial table could never equal a preset.
  for (const auto& [action, binding] : *overrides) bindings[action] = binding;
  detectPreset();
}

MacControlBindingTable MacControlBindings::defaultBindings(MacControlPreset preset) { return tableFor(preset); }

MacControlBindings MacControlBindings::hexClusterDefault() {
  return MacControlBindings(MacControlPreset::hexCluster, defaultBindings(MacControlPreset::hexCluster));
}

MacControlBindings MacControlBindings::wasdCameraDefault() {
  return MacControlBindings(MacControlPreset::wasdCamera, defaultBindings(MacControlPreset::wasdCamera));
}

void MacControlBindings::detectPreset() {
  // The whole table must match, so one changed, missing or extra entry makes the layout custom.
  if (bindings == hexClusterTable()) {
    preset = MacControlPreset::hexCluster;
  } else if (bindings == wasdCameraTable()) {
    preset = MacControlPreset::wasdCamera;
  } else {
    preset = MacControlPreset::custom;
  }
}

MacKeyBinding MacControlBindings::binding(MacControlAction action) const {
  // The table is a public member and may lack an action. The fallback is hex cluster even when the
  // preset is wasdCamera.
  if (auto it = bindings.find(action); it != bindings.end()) return it->second;
  const auto& defaults = hexClusterTable();
  if (auto it = defaults.find(action); it != defaults.end()) return it->second;
  return kPlainSpace;
}

std::string MacControlBindings::displayBadge(MacControlAction action) const {
  const MacKeyBinding effective = binding(action);
  // Looks for another use of an alias key among the stored bindings. An exact binding beats an
  // alias in matchingActions, so the badge must not promise Tab or Return once it is bound itself.
  const auto storesPlain = [this](MacKeyCode key) {
    const MacKeyBinding plain{key};
    return std::any_of(bindings.begin(), bindings.end(), [&](const auto& entry) { return entry.second == plain; });
  };
  switch (action) {
    case A::zoomIn:
      if (effective == MacKeyBinding{K::equal}) return "+ / =";
      break;
    case A::nextActionableMove:
      if (effective == MacKeyBinding{K::n} && !storesPlain(K::tab)) return "N / Tab";
      break;
    case A::primaryAction:
      if (effective == kPlainSpace && !storesPlain(K::returnKey)) return "Space / ↩";
      break;
    case A::toggleShortcutsOverlay:
      if (effective == MacKeyBinding{K::slash}) return "? / /";
      break;
    default:
      break;
  }
  return effective.displayText();
}

void MacControlBindings::setBinding(MacKeyBinding binding, MacControlAction action) {
  bindings[action] = binding;
  // Detection works both ways: moving stepNW from Q to another key gives custom, and setting it
  // back to Q gives hexCluster again.
  detectPreset();
}

void MacControlBindings::applyPreset(MacControlPreset preset_) {
  // Custom cannot be applied as such and becomes hexCluster. The next line then replaces the whole
  // table, dropping every custom binding, and must come second because it reads the new preset.
  preset = preset_ == MacControlPreset::custom ? MacControlPreset::hexCluster : preset_;
  bindings = tableFor(preset);
}

void MacControlBindings::resetToDefaults() { applyPreset(MacControlPreset::hexCluster); }

std::vector<MacControlAction> MacControlBindings::conflictingActions(MacKeyBinding binding_,
                                                                     MacControlAction excluding) const {
  std::vector<MacControlAction> out;
  for (MacControlAction action : allCases<MacControlAction>()) {
    // Compares effective bindings, so an action that only falls back to a default can conflict
    // too.
    if (action != excluding && binding(action) == binding_) out.push_back(action);
  }
  return out;
}

bool MacControlBindings::hasConflict(MacControlAction action) const {
  return !conflictingActions(binding(action), action).empty();
}

std::map<MacKeyBinding, std::vector<MacControlAction>> MacControlBindings::allConflicts() const {
  std::map<MacKeyBinding, std::vector<MacControlAction>> grouped;
  // Files every action under its effective binding, then drops the groups of one. With stepNW
  // moved to E in hex cluster, the only group left is E, holding stepNW and stepNE.
  for (MacControlAction action : allCases<MacControlAction>()) grouped[binding(action)].push_back(action);
  std::erase_if(grouped, [](const auto& entry) { return entry.second.size() < 2; });
  return grouped;
}

std::vector<MacControlAction> MacControlBindings::matchingActions(MacKeyBinding pressed) const {
  std::vector<MacControlAction> out;
  for (MacControlAction action : allCases<MacControlAction>()) {
    if (binding(action) == pressed) out.push_back(action);
  }
  // Aliases are tried only when no action is bound to the pressed key, so an explicit binding
  // wins.
  if (!out.empty()) return out;

  struct Alias {
    MacKeyBinding pressed;
    MacControlAction action;
    MacKeyBinding requiredDefault;
  };
  static const Alias aliases[] = {
      {MacKeyBinding{K::returnKey}, A::primaryAction, kPlainSpace},
      {MacKeyBinding{K::equal, MacKeyModifiers::shift}, A::zoomIn, MacKeyBinding{K::equal}},
      {MacKeyBinding{K::slash, MacKeyModifiers::shift}, A::toggleShortcutsOverlay, MacKeyBinding{K::slash}},
      {MacKeyBinding{K::tab}, A::nextActionableMove, MacKeyBinding{K::n}},
  };
  for (const auto& alias : aliases) {
    // An alias lives only as long as its action keeps the default key. Tab triggers
    // nextActionableMove while that is on N; once it is moved elsewhere, an unbound Tab triggers
    // nothing.
    if (pressed == alias.pressed && binding(alias.action) == alias.requiredDefault) return {alias.action};
  }
  return {};
}

Json MacControlBindings::toJson() const {
  Json out = Json::object();
  json::put(out, "preset", preset);
  json::put(out, "bindings", bindings);
  return out;
}

MacControlBindings MacControlBindings::fromJson(const Json& j) {
  json::requireObject(j, "MacControlBindings");
  const auto storedPreset = json::optional<MacControlPreset>(j, "preset");
  const auto storedBindings = json::optional<MacControlBindingTable>(j, "bindings");
  // The stored preset only picks the starting table; the result's preset is
  // detected from the final table.
  const MacControlPreset start =
      storedPreset == MacControlPreset::wasdCamera ? MacControlPreset::wasdCamera : MacControlPreset::hexCluster;
  // Passing an empty table instead of no table makes the constructor detect the preset, so a
  // stored "custom" without bindings loads as hexCluster.
  return MacControlBindings(start, storedBindings.value_or(MacControlBindingTable{}));
}

MacControlBindings MacControlBindings::load(const PreferenceStore& store) {
  const auto data = store.data(userDefaultsKey);
  if (!data) return hexClusterDefault();
  try {
    return fromJson(json::parse(*data));
  } catch (const JsonDecodingError&) {
    return hexClusterDefault();
  }
}

void MacControlBindings::save(PreferenceStore& store) const {
  try {
    // The text is built before the store is touched, so an encoding failure cannot leave a partial
    // value behind.
    store.setData(userDefaultsKey, json::dump(toJson()));
  } catch (const JsonEncodingError&) {
    // Keep the previous stored value.
  }
}

}  // namespace tilora
