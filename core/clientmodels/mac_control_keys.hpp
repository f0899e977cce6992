#pragma once
// Vocabulary of the desktop keyboard controls: the bindable actions, the
// platform-neutral keys and modifiers, a key binding, and the compass steps
// that move the tile selection. The application maps its toolkit's key events
// onto these values.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

// The step directions of the keyboard. The axial deltas treat north as
// growing r, which is why their names differ from HexCoordinate::directions().
enum class HexCompassDirection { northWest, northEast, west, east, southWest, southEast };

template <>
struct EnumTraits<HexCompassDirection> {
  static constexpr std::string_view typeName = "HexCompassDirection";
  static constexpr RawValueCase<HexCompassDirection> cases[] = {
      {HexCompassDirection::northWest, "NW"}, {HexCompassDirection::northEast, "NE"},
      {HexCompassDirection::west, "W"},       {HexCompassDirection::east, "E"},
      {HexCompassDirection::southWest, "SW"}, {HexCompassDirection::southEast, "SE"},
  };
};

std::string_view id(HexCompassDirection direction);
std::string_view displayName(HexCompassDirection direction);
// (dq, dr).
std::pair<std::int64_t, std::int64_t> geographicAxialDelta(HexCompassDirection direction);
// (x, y) with y growing upwards (north up).
std::pair<double, double> screenUnitVector(HexCompassDirection direction);
// The coordinate plus the geographic delta.
HexCoordinate neighbor(HexCompassDirection direction, HexCoordinate from);
// The neighbour that lies in this screen direction once the map is rotated by
// `headingDegrees`; ties go to the earlier neighbour of HexCoordinate::neighbors().
HexCoordinate resolvedNeighbor(HexCompassDirection direction, HexCoordinate from, double headingDegrees,
                               bool isYDownGrid);

// Option set; bits other than shift and option are carried but mean nothing.
struct MacKeyModifiers {
  std::int64_t rawValue = 0;

  static const MacKeyModifiers shift;
  static const MacKeyModifiers option;

  constexpr MacKeyModifiers() = default;
  constexpr explicit MacKeyModifiers(std::int64_t raw) : rawValue(raw) {}
  // The union of the members.
  MacKeyModifiers(std::initializer_list<MacKeyModifiers> members);

  bool isEmpty() const { return rawValue == 0; }
  bool contains(MacKeyModifiers member) const { return (rawValue & member.rawValue) == member.rawValue; }
  void insert(MacKeyModifiers member) { rawValue |= member.rawValue; }
  void remove(MacKeyModifiers member) { rawValue &= ~member.rawValue; }
  MacKeyModifiers unionWith(MacKeyModifiers other) const { return MacKeyModifiers(rawValue | other.rawValue); }
  MacKeyModifiers intersection(MacKeyModifiers other) const { return MacKeyModifiers(rawValue & other.rawValue); }
  MacKeyModifiers subtracting(MacKeyModifiers other) const { return MacKeyModifiers(rawValue & ~other.rawValue); }

  // "⌥" when option is set, then "⇧" when shift is set.
  std::string displayPrefix() const;

  // The bare integer.
  Json toJson() const { return rawValue; }
  static MacKeyModifiers fromJson(const Json& j);

  bool operator==(const MacKeyModifiers&) const = default;
  auto operator<=>(const MacKeyModifiers&) const = default;
};

inline constexpr MacKeyModifiers MacKeyModifiers::shift{1};
inline constexpr MacKeyModifiers MacKeyModifiers::option{2};

// `returnKey` is the key whose raw value is "return".
enum class MacKeyCode {
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  digit0, digit1, digit2, digit3, digit4, digit5, digit6, digit7, digit8, digit9,
  upArrow, downArrow, leftArrow, rightArrow, space, returnKey, escape, tab, backspace,
  equal, minus, slash, comma, period, bracketLeft, bracketRight,
};

template <>
struct EnumTraits<MacKeyCode> {
  static constexpr std::string_view typeName = "MacKeyCode";
  static constexpr RawValueCase<MacKeyCode> cases[] = {
      {MacKeyCode::a, "a"}, {MacKeyCode::b, "b"}, {MacKeyCode::c, "c"}, {MacKeyCode::d, "d"},
      {MacKeyCode::e, "e"}, {MacKeyCode::f, "f"}, {MacKeyCode::g, "g"}, {MacKeyCode::h, "h"},
      {MacKeyCode::i, "i"}, {MacKeyCode::j, "j"}, {MacKeyCode::k, "k"}, {MacKeyCode::l, "l"},
      {MacKeyCode::m, "m"}, {MacKeyCode::n, "n"}, {MacKeyCode::o, "o"}, {MacKeyCode::p, "p"},
      {MacKeyCode::q, "q"}, {MacKeyCode::r, "r"}, {MacKeyCode::s, "s"}, {MacKeyCode::t, "t"},
      {MacKeyCode::u, "u"}, {MacKeyCode::v, "v"}, {MacKeyCode::w, "w"}, {MacKeyCode::x, "x"},
      {MacKeyCode::y, "y"}, {MacKeyCode::z, "z"},
      {MacKeyCode::digit0, "0"}, {MacKeyCode::digit1, "1"}, {MacKeyCode::digit2, "2"},
      {MacKeyCode::digit3, "3"}, {MacKeyCode::digit4, "4"}, {MacKeyCode::digit5, "5"},
      {MacKeyCode::digit6, "6"}, {MacKeyCode::digit7, "7"}, {MacKeyCode::digit8, "8"},
      {MacKeyCode::digit9, "9"},
      {MacKeyCode::upArrow, "upArrow"}, {MacKeyCode::downArrow, "downArrow"},
      {MacKeyCode::leftArrow, "leftArrow"}, {MacKeyCode::rightArrow, "rightArrow"},
      {MacKeyCode::space, "space"}, {MacKeyCode::returnKey, "return"}, {MacKeyCode::escape, "escape"},
      {MacKeyCode::tab, "tab"}, {MacKeyCode::backspace, "backspace"}, {MacKeyCode::equal, "equal"},
      {MacKeyCode::minus, "minus"}, {MacKeyCode::slash, "slash"}, {MacKeyCode::comma, "comma"},
      {MacKeyCode::period, "period"}, {MacKeyCode::bracketLeft, "bracketLeft"},
      {MacKeyCode::bracketRight, "bracketRight"},
  };
};

std::string_view displayLabel(MacKeyCode key);

namespace macKeyCode {
// The key of a key event: a few virtual key codes first (keypad Enter and the
// keypad operators among them), then the characters ignoring modifiers.
std::optional<MacKeyCode> from(std::optional<std::string_view> charactersIgnoringModifiers,
                               std::optional<std::uint16_t> virtualKeyCode);
}  // namespace macKeyCode

struct MacKeyBinding {
  MacKeyCode key = MacKeyCode::space;
  MacKeyModifiers modifiers;

  MacKeyBinding() = default;
  MacKeyBinding(MacKeyCode key_, MacKeyModifiers modifiers_ = {}) : key(key_), modifiers(modifiers_) {}

  // Modifier symbols followed by the key's label ("⌥⇧Q", "Space").
  std::string displayText() const;

  // {"key": raw key name, "modifiers": integer}; both required.
  Json toJson() const;
  static MacKeyBinding fromJson(const Json& j);

  bool operator==(const MacKeyBinding&) const = default;
  auto operator<=>(const MacKeyBinding&) const = default;
};

enum class MacControlCategory { hexNavigation, camera, actions, quickSlots };

template <>
struct EnumTraits<MacControlCategory> {
  static constexpr std::string_view typeName = "MacControlCategory";
  static constexpr RawValueCase<MacControlCategory> cases[] = {
      {MacControlCategory::hexNavigation, "hexNavigation"},
      {MacControlCategory::camera, "camera"},
      {MacControlCategory::actions, "actions"},
      {MacControlCategory::quickSlots, "quickSlots"},
  };
};

std::string_view id(MacControlCategory category);
std::string_view title(MacControlCategory category);
std::string_view systemImage(MacControlCategory category);

enum class MacControlAction {
  stepNW, stepNE, stepW, stepE, stepSW, stepSE,
  panNorth, panSouth, panWest, panEast, zoomIn, zoomOut,
  resetNorthAndPitch, snapHomeBase, cycleMapLayer, nextActionableMove,
  primaryAction, toggleBuildDrawer, toggleUnitsTab, cancelOrDeselect, toggleShortcutsOverlay,
  quickSlot1, quickSlot2, quickSlot3, quickSlot4, quickSlot5, quickSlot6,
};

template <>
struct EnumTraits<MacControlAction> {
  static constexpr std::string_view typeName = "MacControlAction";
  static constexpr RawValueCase<MacControlAction> cases[] = {
      {MacControlAction::stepNW, "stepNW"},
      {MacControlAction::stepNE, "stepNE"},
      {MacControlAction::stepW, "stepW"},
      {MacControlAction::stepE, "stepE"},
      {MacControlAction::stepSW, "stepSW"},
      {MacControlAction::stepSE, "stepSE"},
      {MacControlAction::panNorth, "panNorth"},
      {MacControlAction::panSouth, "panSouth"},
      {MacControlAction::panWest, "panWest"},
      {MacControlAction::panEast, "panEast"},
      {MacControlAction::zoomIn, "zoomIn"},
      {MacControlAction::zoomOut, "zoomOut"},
      {MacControlAction::resetNorthAndPitch, "resetNorthAndPitch"},
      {MacControlAction::snapHomeBase, "snapHomeBase"},
      {MacControlAction::cycleMapLayer, "cycleMapLayer"},
      {MacControlAction::nextActionableMove, "nextActionableMove"},
      {MacControlAction::primaryAction, "primaryAction"},
      {MacControlAction::toggleBuildDrawer, "toggleBuildDrawer"},
      {MacControlAction::toggleUnitsTab, "toggleUnitsTab"},
      {MacControlAction::cancelOrDeselect, "cancelOrDeselect"},
      {MacControlAction::toggleShortcutsOverlay, "toggleShortcutsOverlay"},
      {MacControlAction::quickSlot1, "quickSlot1"},
      {MacControlAction::quickSlot2, "quickSlot2"},
      {MacControlAction::quickSlot3, "quickSlot3"},
      {MacControlAction::quickSlot4, "quickSlot4"},
      {MacControlAction::quickSlot5, "quickSlot5"},
      {MacControlAction::quickSlot6, "quickSlot6"},
  };
};

std::string_view id(MacControlAction action);
std::string_view title(MacControlAction action);
std::string_view subtitle(MacControlAction action);
std::string_view systemImage(MacControlAction action);
MacControlCategory category(MacControlAction action);
// Present for the six step actions only.
std::optional<HexCompassDirection> compassDirection(MacControlAction action);
// Zero-based slot of the six quick-slot actions.
std::optional<std::int64_t> quickSlotIndex(MacControlAction action);

namespace macControlAction {
// The actions of the category, in declaration order.
std::vector<MacControlAction> actions(MacControlCategory in);
}  // namespace macControlAction

}  // namespace tilora

template <>
struct std::hash<tilora::MacKeyModifiers> {
  std::size_t operator()(const tilora::MacKeyModifiers& modifiers) const noexcept;
};

template <>
struct std::hash<tilora::MacKeyBinding> {
  std::size_t operator()(const tilora::MacKeyBinding& binding) const noexcept;
};
