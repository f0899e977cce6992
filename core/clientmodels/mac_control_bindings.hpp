#pragma once
// The player's keyboard layout: the binding of each control action, the two
// built-in presets, the queries of the settings screen and the key
// dispatcher, and the layout's stored form.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/mac_control_keys.hpp"

namespace tilora {

enum class MacControlPreset { hexCluster, wasdCamera, custom };

template <>
struct EnumTraits<MacControlPreset> {
  static constexpr std::string_view typeName = "MacControlPreset";
  static constexpr RawValueCase<MacControlPreset> cases[] = {
      {MacControlPreset::hexCluster, "hex_cluster"},
      {MacControlPreset::wasdCamera, "wasd_camera"},
      {MacControlPreset::custom, "custom"},
  };
};

std::string_view id(MacControlPreset preset);
std::string_view displayName(MacControlPreset preset);
std::string_view shortLabel(MacControlPreset preset);
std::string_view subtitle(MacControlPreset preset);

namespace macControlPreset {
// The presets offered for picking; custom is reached only by changing a binding.
const std::vector<MacControlPreset>& selectablePresets();
}  // namespace macControlPreset

using MacControlBindingTable = std::map<MacControlAction, MacKeyBinding>;

struct MacControlBindings {
  static constexpr std::string_view userDefaultsKey = "tilora.mac.controlBindings.v1";

  // Which preset the table equals, or custom.
  MacControlPreset preset;
  MacControlBindingTable bindings;

  // Starts from the preset's table (hex cluster for custom). Without
  // `bindings` the preset is kept as given; with them, each entry replaces
  // its action's default and the preset is detected from the result.
  explicit MacControlBindings(MacControlPreset preset,
                              std::optional<MacControlBindingTable> bindings = std::nullopt);

  // The default table of a preset (custom has the hex-cluster table).
  static MacControlBindingTable defaultBindings(MacControlPreset preset);
  static MacControlBindings hexClusterDefault();
  static MacControlBindings wasdCameraDefault();

  // The stored binding, else the hex-cluster default, else Space.
  MacKeyBinding binding(MacControlAction action) const;
  // The effective binding's text, with the alias key of four actions while
  // they keep their plain default key ("N / Tab").
  std::string displayBadge(MacControlAction action) const;

  // Conflicts are allowed; the queries below report them.
  void setBinding(MacKeyBinding binding, MacControlAction action);
  void applyPreset(MacControlPreset preset);
  void resetToDefaults();

  // Actions other than `excluding` whose effective binding is `binding`, in
  // declaration order.
  std::vector<MacControlAction> conflictingActions(MacKeyBinding binding, MacControlAction excluding) const;
  bool hasConflict(MacControlAction action) const;
  // Every effective binding shared by two or more actions.
  std::map<MacKeyBinding, std::vector<MacControlAction>> allConflicts() const;
  // The actions a key press triggers: exact matches, else the aliases
  // (Return, shift-=, shift-/, Tab) of actions that keep their default key.
  std::vector<MacControlAction> matchingActions(MacKeyBinding pressed) const;

  // {"preset": raw value, "bindings": {action raw value: binding}}.
  Json toJson() const;
  // Both keys optional; any unreadable part fails the whole value.
  static MacControlBindings fromJson(const Json& j);

  // Nothing stored, or anything unreadable, gives the hex-cluster defaults.
  static MacControlBindings load(const PreferenceStore& store);
  void save(PreferenceStore& store) const;

  bool operator==(const MacControlBindings&) const = default;

 private:
  void detectPreset();
};

}  // namespace tilora
