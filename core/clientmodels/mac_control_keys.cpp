/*
 * Turns keyboard input into map-control values: a raw key event becomes a key, a key with
 * modifiers becomes a binding that can be shown, stored as JSON and hashed, and an action yields
 * its texts, category, compass direction or quick slot. A compass direction leads on to a
 * neighbouring hex, by a fixed axial delta or, on a rotated or y-down map, by comparing directions
 * on screen. Nothing here keeps mutable state, so calls may come in any order. Several lookups
 * rest on enum declaration order, so moving or inserting an enumerator means revisiting the tables
 * and index arithmetic.
 */
#include "core/clientmodels/mac_control_keys.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Compass directions.

std::string_view id(HexCompassDirection direction) { return rawValue(direction); }

std::string_view displayName(HexCompassDirection direction) {
  switch (direction) {
    case HexCompassDirection::northWest:
      return "North-West";
    case HexCompassDirection::northEast:
      return "North-East";
    case HexCompassDirection::west:
      return "West";
    case HexCompassDirection::east:
      return "East";
    case HexCompassDirection::southWest:
      return "South-West";
    case HexCompassDirection::southEast:
      return "South-East";
  }
  // Reached only by a value outside the enumerators. With no default case in the switch, compilers
  // can warn when a new direction lacks a label.
  return {};
}

// Opposite directions are exact negatives, so a step and its reverse return to the start:
// north-west (-1, 1) and south-east (1, -1) cancel out. The deltas agree with screenUnitVector
// under the y-up layout in resolvedNeighbor, and the two tables must change together.
std::pair<std::int64_t, std::int64_t> geographicAxialDelta(HexCompassDirection direction) {
  switch (direction) {
    case HexCompassDirection::northWest:
      return {-1, 1};
    case HexCompassDirection::northEast:
      return {0, 1};
    case HexCompassDirection::west:
      return {-1, 0};
    case HexCompassDirection::east:
      return {1, 0};
    case HexCompassDirection::southWest:
      return {0, -1};
    case HexCompassDirection::southEast:
      return {1, -1};
  }
  return {0, 0};
}

// Each vector has length 1 (for north-west, 0.25 + 0.75), which lets resolvedNeighbor read its dot
// product as a cosine.
std::pair<double, double> screenUnitVector(HexCompassDirection direction) {
  constexpr double halfRoot3 = std::numbers::sqrt3 / 2;
  switch (direction) {
    case HexCompassDirection::northWest:
      return {-0.5, halfRoot3};
    case HexCompassDirection::northEast:
      return {0.5, halfRoot3};
    case HexCompassDirection::west:
      return {-1, 0};
    case HexCompassDirection::east:
      return {1, 0};
    case HexCompassDirection::southWest:
      return {-0.5, -halfRoot3};
    case HexCompassDirection::southEast:
      return {0.5, -halfRoot3};
  }
  return {0, 0};
}

HexCoordinate neighbor(HexCompassDirection direction, HexCoordinate from) {
  const auto [dq, dr] = geographicAxialDelta(direction);
  return {from.q + dq, from.r + dr};
}

// Rotates the wanted screen direction into map space, then picks the neighbour whose centre lies
// closest to it in angle. With heading 60 on a y-up grid, east (1, 0) becomes about (0.5, -0.87),
// which is exactly the direction of delta (1, -1), so the step goes there rather than to (1, 0).
HexCoordinate resolvedNeighbor(HexCompassDirection direction, HexCoordinate from, double headingDegrees,
                               bool isYDownGrid) {
  // fmod keeps the sign and drops full turns, so 360.5 and -0.5 both count as unrotated and take
  // the fixed delta. 359.5 stays 359.5 and goes through the full search below.
  const double reduced = std::fmod(headingDegrees, 360.0);
  // A y-down grid can't use the shortcut even at heading 0, because the fixed deltas take north as
  // growing r. There north-west resolves to delta (0, -1), not (-1, 1).
  if (!isYDownGrid && std::abs(reduced) < 1) return neighbor(direction, from);

  const double theta = headingDegrees * std::numbers::pi / 180.0;
  const auto [sx, sy] = screenUnitVector(direction);
  // A clockwise turn by theta with y pointing up: at heading 90, east (1, 0) becomes (0, -1),
  // since the right edge of the screen then faces south.
  const double rx = sx * std::cos(theta) + sy * std::sin(theta);
  const double ry = -sx * std::sin(theta) + sy * std::cos(theta);

  std::optional<HexCoordinate> best;
  // Starting below any finite score lets the first usable neighbour win even with a negative
  // cosine.
  double bestScore = -std::numeric_limits<double>::infinity();
  for (const HexCoordinate& n : from.neighbors()) {
    const auto dq = static_cast<double>(n.q - from.q);
    const auto dr = static_cast<double>(n.r - from.r);
    // Hex centres in axial layout with unit size: each step of r also shifts x by half a column,
    // and neighbouring centres lie √3 apart. Delta (1, -1) gives about (0.87, -1.5) with y up.
    const double vx = std::numbers::sqrt3 * (dq + dr / 2);
    const double vy = isYDownGrid ? -1.5 * dr : 1.5 * dr;
    const double length = std::hypot(vx, vy);
    // Guards the division below; written as a negated test, it also skips a NaN length.
    if (!(length > 0)) continue;
    // The cosine of the angle between the candidate and the wanted direction, 1 when they
    // coincide. Dividing by length makes only the angle count.
    const double score = (vx * rx + vy * ry) / length;
    if (score > bestScore) {
      bestScore = score;
      best = n;
    }
  }
  // With a NaN or infinite heading each score is NaN and no comparison succeeds, so best stays
  // empty and the step falls back to the unrotated delta.
  return best ? *best : neighbor(direction, from);
}

// ---------------------------------------------------------------------------
// Modifiers and keys.

MacKeyModifiers::MacKeyModifiers(std::initializer_list<MacKeyModifiers> members) {
  // Bits are combined with OR, so duplicates have no effect and an empty list leaves no modifiers.
  for (const auto& member : members) rawValue |= member.rawValue;
}

// The order of the symbols is fixed by these tests, not by the order in which modifiers were
// inserted, so equal sets show the same prefix.
std::string MacKeyModifiers::displayPrefix() const {
  std::string out;
  if (contains(option)) out += "⌥";
  if (contains(shift)) out += "⇧";
  return out;
}

// The integer is not masked: 7 stays 7, shows the same symbols as 3, yet compares unequal to it.
MacKeyModifiers MacKeyModifiers::fromJson(const Json& j) { return MacKeyModifiers(json::decode<std::int64_t>(j)); }

// Named keys have their own cases; letters and digits are cut out of static strings by enum
// position, so the returned view stays valid after the call. A key added after the digits needs a
// case of its own, or it would fall into the digit arithmetic and index past the ten characters.
std::string_view displayLabel(MacKeyCode key) {
  switch (key) {
    case MacKeyCode::upArrow:
      return "↑";
    case MacKeyCode::downArrow:
      return "↓";
    case MacKeyCode::leftArrow:
      return "←";
    case MacKeyCode::rightArrow:
      return "→";
    case MacKeyCode::space:
      return "Space";
    case MacKeyCode::returnKey:
      return "Return";
    case MacKeyCode::escape:
      return "Esc";
    case MacKeyCode::tab:
      return "Tab";
    case MacKeyCode::backspace:
      return "Delete";
    case MacKeyCode::equal:
      return "=";
    case MacKeyCode::minus:
      return "-";
    case MacKeyCode::slash:
      return "/";
    case MacKeyCode::comma:
      return ",";
    case MacKeyCode::period:
      return ".";
    case MacKeyCode::bracketLeft:
      return "[";
    case MacKeyCode::bracketRight:
      return "]";
    default:
      break;
  }
  // Letters and digits: their upper-cased raw value.
  static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  static constexpr std::string_view digits = "0123456789";
  // The arithmetic needs a to z at positions 0 to 25 and the digits contiguous after them. digit7
  // is at 33, digit0 at 26, so the label is digits[7].
  const auto index = static_cast<int>(key);
  if (index <= static_cast<int>(MacKeyCode::z)) return letters.substr(static_cast<std::size_t>(index), 1);
  return digits.substr(static_cast<std::size_t>(index - static_cast<int>(MacKeyCode::digit0)), 1);
}

namespace macKeyCode {

// The virtual key code wins over the text: code 126 gives the up arrow whatever the characters
// say. Letters and digits have no code here, so they are resolved by character and follow the
// user's keyboard layout. An unlisted code falls through to the text, and without usable text the
// result is empty.
std::optional<MacKeyCode> from(std::optional<std::string_view> charactersIgnoringModifiers,
                               std::optional<std::uint16_t> virtualKeyCode) {
  if (virtualKeyCode) {
    switch (*virtualKeyCode) {
      case 24:
      case 69:
        return MacKeyCode::equal;
      case 27:
      case 78:
        return MacKeyCode::minus;
      case 30:
        return MacKeyCode::bracketRight;
      case 33:
        return MacKeyCode::bracketLeft;
      case 36:
      case 76:
        return MacKeyCode::returnKey;
      case 43:
        return MacKeyCode::comma;
      case 44:
        return MacKeyCode::slash;
      case 47:
        return MacKeyCode::period;
      case 48:
        return MacKeyCode::tab;
      case 49:
        return MacKeyCode::space;
      case 51:
        return MacKeyCode::backspace;
      case 53:
        return MacKeyCode::escape;
      case 123:
        return MacKeyCode::leftArrow;
      case 124:
        return MacKeyCode::rightArrow;
      case 125:
        return MacKeyCode::downArrow;
      case 126:
        return MacKeyCode::upArrow;
      default:
        break;
    }
  }
  if (!charactersIgnoringModifiers) return std::nullopt;
  // Lower-casing makes Shift+Q, which arrives as "Q", match the key's raw value "q".
  const std::string lower = text::lowercased(*charactersIgnoringModifiers);
  if (lower.empty()) return std::nullopt;

  if (lower == " ") return MacKeyCode::space;
  if (lower == "\r" || lower == "\n") return MacKeyCode::returnKey;
  if (lower == "\x1B") return MacKeyCode::escape;
  if (lower == "\t") return MacKeyCode::tab;
  // Shift can still show in the text, so the plain and the shifted character of a key lead to the
  // same key here and in the next four tests.
  if (lower == "=" || lower == "+") return MacKeyCode::equal;
  if (lower == "-" || lower == "_") return MacKeyCode::minus;
  if (lower == "/" || lower == "?") return MacKeyCode::slash;
  if (lower == "," || lower == "<") return MacKeyCode::comma;
  if (lower == "." || lower == ">") return MacKeyCode::period;
  if (lower == "[") return MacKeyCode::bracketLeft;
  if (lower == "]") return MacKeyCode::bracketRight;

  // The toolkit's private-use codes of the arrow keys.
  if (text::characterCount(lower) == 1) {
    switch (text::toScalars(lower).front()) {
      case U'\uF700':
        return MacKeyCode::upArrow;
      case U'\uF701':
        return MacKeyCode::downArrow;
      case U'\uF702':
        return MacKeyCode::leftArrow;
      case U'\uF703':
        return MacKeyCode::rightArrow;
      default:
        break;
    }
  }
  return enumFromRawValue<MacKeyCode>(lower);
}

}  // namespace macKeyCode

std::string MacKeyBinding::displayText() const { return modifiers.displayPrefix() + std::string(displayLabel(key)); }

// The field names must stay the same as those read by fromJson, or stored bindings no longer load.
Json MacKeyBinding::toJson() const {
  Json out = Json::object();
  json::put(out, "key", key);
  json::put(out, "modifiers", modifiers);
  return out;
}

MacKeyBinding MacKeyBinding::fromJson(const Json& j) {
  json::requireObject(j, "MacKeyBinding");
  // Braced initialisation evaluates left to right, so the key is read before the modifiers and a
  // bad key is met first.
  return {json::require<MacKeyCode>(j, "key"), json::require<MacKeyModifiers>(j, "modifiers")};
}

// ---------------------------------------------------------------------------
// Categories and actions.

std::string_view id(MacControlCategory category) { return rawValue(category); }

std::string_view title(MacControlCategory category) {
  switch (category) {
    case MacControlCategory::hexNavigation:
      return "Hex Cluster Navigation";
    case MacControlCategory::camera:
      return "Camera & View";
    case MacControlCategory::actions:
      return "Tile & Turn Actions";
    case MacControlCategory::quickSlots:
      return "Quick Build & Train (1–6)";
  }
  return {};
}

// These are symbol identifiers, not text for the user, so they must be kept to the letter.
std::string_view systemImage(MacControlCategory category) {
  switch (category) {
    case MacControlCategory::hexNavigation:
      return "hexagon.fill";
    case MacControlCategory::camera:
      return "camera.viewfinder";
    case MacControlCategory::actions:
      return "bolt.fill";
    case MacControlCategory::quickSlots:
      return "square.grid.3x2.fill";
  }
  return {};
}

namespace {

// Rows are filled by position, and the first three fields share a type, so reordering them would
// compile and silently swap texts. The views point at string literals, which live as long as the
// program.
struct ActionInfo {
  std::string_view title;
  std::string_view subtitle;
  std::string_view systemImage;
  MacControlCategory category;
};

constexpr std::string_view kStepSubtitle =
    "Move tile selection to adjacent neighbor (starts at Home Base if none selected)";
constexpr std::string_view kPanSubtitle = "Slide map view smoothly along screen axes";

// Indexed by the action's declaration order.
constexpr ActionInfo kActions[] = {
    {"Step North-West", kStepSubtitle, "arrow.up.left", MacControlCategory::hexNavigation},
    {"Step North-East", kStepSubtitle, "arrow.up.right", MacControlCategory::hexNavigation},
    {"Step West", kStepSubtitle, "arrow.left", MacControlCategory::hexNavigation},
    {"Step East", kStepSubtitle, "arrow.right", MacControlCategory::hexNavigation},
    {"Step South-West", kStepSubtitle, "arrow.down.left", MacControlCategory::hexNavigation},
    {"Step South-East", kStepSubtitle, "arrow.down.right", MacControlCategory::hexNavigation},
    {"Pan Map North", kPanSubtitle, "arrow.up.circle", MacControlCategory::camera},
    {"Pan Map South", kPanSubtitle, "arrow.down.circle", MacControlCategory::camera},
    {"Pan Map West", kPanSubtitle, "arrow.left.circle", MacControlCategory::camera},
    {"Pan Map East", kPanSubtitle, "arrow.right.circle", MacControlCategory::camera},
    {"Zoom In", "Zoom camera closer (+ / =)", "plus.magnifyingglass", MacControlCategory::camera},
    {"Zoom Out", "Zoom camera farther out", "minus.magnifyingglass", MacControlCategory::camera},
    {"Reset North & 3D Tilt", "Snap heading to North and restore 32° 3D tilt", "safari", MacControlCategory::camera},
    {"Snap to Home Base", "Center camera on your Home Base", "house.fill", MacControlCategory::camera},
    {"Cycle Map Layer", "Switch Earth & Tilora, Strategy Grid, and Tilora Realm", "square.3.layers.3d",
     MacControlCategory::camera},
    {"Next Actionable Move", "Cycle to next 2+ LR tile ready to expand or attack (also Tab)",
     "arrow.forward.circle.fill", MacControlCategory::camera},
    {"Primary Tile Action", "Grow, Claim, or Attack selected tile (also Return)", "bolt.fill",
     MacControlCategory::actions},
    {"Build Drawer", "Open or focus building quick-slots on selected tile", "hammer.fill",
     MacControlCategory::actions},
    {"Units Tab", "Switch quick-slots to combat unit training", "shield.fill", MacControlCategory::actions},
    {"Cancel / Deselect", "Close overlay, cancel targeting, or deselect tile", "xmark.circle",
     MacControlCategory::actions},
    {"Shortcuts Cheat Sheet", "Show or hide keyboard shortcuts guide (also ?)", "questionmark.circle",
     MacControlCategory::actions},
    {"Quick Slot 1", "Build Town Hall / Market or train Vanguard", "square.grid.2x2.fill",
     MacControlCategory::quickSlots},
    {"Quick Slot 2", "Build Health Dept / Spring or train Archer", "square.grid.2x2.fill",
     MacControlCategory::quickSlots},
    {"Quick Slot 3", "Build Civic Chapter or train Medic", "square.grid.2x2.fill", MacControlCategory::quickSlots},
    {"Quick Slot 4", "Build Scout Guild or train Siphon", "square.grid.2x2.fill", MacControlCategory::quickSlots},
    {"Quick Slot 5", "Build Transit Hub or train Beam", "square.grid.2x2.fill", MacControlCategory::quickSlots},
    {"Quick Slot 6", "Build Synth Workshop or train Artillery", "square.grid.2x2.fill",
     MacControlCategory::quickSlots},
};

// Catches a missing or surplus row, but not rows in the wrong order: two swapped rows still
// compile and give each action the other's texts.
static_assert(std::size(kActions) == std::size(EnumTraits<MacControlAction>::cases));

// Enumerators count up from 0 without gaps, so the value is the row: panNorth is 6 and finds "Pan
// Map North".
const ActionInfo& info(MacControlAction action) { return kActions[static_cast<std::size_t>(action)]; }

}  // namespace

std::string_view id(MacControlAction action) { return rawValue(action); }
std::string_view title(MacControlAction action) { return info(action).title; }
std::string_view subtitle(MacControlAction action) { return info(action).subtitle; }
std::string_view systemImage(MacControlAction action) { return info(action).systemImage; }
MacControlCategory category(MacControlAction action) { return info(action).category; }

std::optional<HexCompassDirection> compassDirection(MacControlAction action) {
  switch (action) {
    case MacControlAction::stepNW:
      return HexCompassDirection::northWest;
    case MacControlAction::stepNE:
      return HexCompassDirection::northEast;
    case MacControlAction::stepW:
      return HexCompassDirection::west;
    case MacControlAction::stepE:
      return HexCompassDirection::east;
    case MacControlAction::stepSW:
      return HexCompassDirection::southWest;
    case MacControlAction::stepSE:
      return HexCompassDirection::southEast;
    // Panning also has compass names but moves the camera, not the selection, so it gives no
    // direction.
    default:
      return std::nullopt;
  }
}

// Relies on the quick slots being the last enumerators and in slot order: quickSlot3 gives 2. An
// action appended after quickSlot6 would be taken for slot index 6, so new actions belong before
// quickSlot1.
std::optional<std::int64_t> quickSlotIndex(MacControlAction action) {
  if (action < MacControlAction::quickSlot1) return std::nullopt;
  return static_cast<std::int64_t>(action) - static_cast<std::int64_t>(MacControlAction::quickSlot1);
}

namespace macControlAction {

// Filters the whole enum by the category in kActions, so changing a row's category is enough to
// move an action to another group. A new vector is built on each call.
std::vector<MacControlAction> actions(MacControlCategory in) {
  std::vector<MacControlAction> out;
  for (MacControlAction action : allCases<MacControlAction>()) {
    if (category(action) == in) out.push_back(action);
  }
  return out;
}

}  // namespace macControlAction

}  // namespace tilora

// Hashes the whole integer, including bits without a meaning, just as the defaulted equality
// compares them.
std::size_t std::hash<tilora::MacKeyModifiers>::operator()(const tilora::MacKeyModifiers& modifiers) const noexcept {
  return static_cast<std::size_t>(tilora::splitMix64(static_cast<std::uint64_t>(modifiers.rawValue)));
}

std::size_t std::hash<tilora::MacKeyBinding>::operator()(const tilora::MacKeyBinding& binding) const noexcept {
  // The key first, then the modifiers.
  std::uint64_t h = tilora::splitMix64(static_cast<std::uint64_t>(binding.key));
  // The key is scrambled before the modifiers are XORed in. A plain XOR would make Option+B (1 ^
  // 2) and Shift+C (2 ^ 1) collide at 3.
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(binding.modifiers.rawValue));
  return static_cast<std::size_t>(h);
}
