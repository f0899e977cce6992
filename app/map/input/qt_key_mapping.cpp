// The Qt key table. Keypad keys arrive as their plain codes (Key_Enter for
// the keypad's Enter) with a keypad modifier that is ignored here.
#include "app/map/input/qt_key_mapping.hpp"

#include <algorithm>
#include <array>

namespace tilora::app {
namespace {

using K = MacKeyCode;

// Lookup goes one way, from a Qt code to a core key, by scanning this table; modifiers are
// translated apart from it. Several Qt codes may share a core key, so the table cannot be inverted
// to a single answer: Shift with slash arrives as Key_Question and gives slash, while the Shift
// itself comes through macKeyModifiersFromQt.
constexpr std::array kMappings = std::to_array<QtKeyMapping>({
    {Qt::Key_A, K::a},
    {Qt::Key_B, K::b},
    {Qt::Key_C, K::c},
    {Qt::Key_D, K::d},
    {Qt::Key_E, K::e},
    {Qt::Key_F, K::f},
    {Qt::Key_G, K::g},
    {Qt::Key_H, K::h},
    {Qt::Key_I, K::i},
    {Qt::Key_J, K::j},
    {Qt::Key_K, K::k},
    {Qt::Key_L, K::l},
    {Qt::Key_M, K::m},
    {Qt::Key_N, K::n},
    {Qt::Key_O, K::o},
    {Qt::Key_P, K::p},
    {Qt::Key_Q, K::q},
    {Qt::Key_R, K::r},
    {Qt::Key_S, K::s},
    {Qt::Key_T, K::t},
    {Qt::Key_U, K::u},
    {Qt::Key_V, K::v},
    {Qt::Key_W, K::w},
    {Qt::Key_X, K::x},
    {Qt::Key_Y, K::y},
    {Qt::Key_Z, K::z},
    {Qt::Key_0, K::digit0},
    {Qt::Key_1, K::digit1},
    {Qt::Key_2, K::digit2},
    {Qt::Key_3, K::digit3},
    {Qt::Key_4, K::digit4},
    {Qt::Key_5, K::digit5},
    {Qt::Key_6, K::digit6},
    {Qt::Key_7, K::digit7},
    {Qt::Key_8, K::digit8},
    {Qt::Key_9, K::digit9},
    {Qt::Key_Up, K::upArrow},
    {Qt::Key_Down, K::downArrow},
    {Qt::Key_Left, K::leftArrow},
    {Qt::Key_Right, K::rightArrow},
    {Qt::Key_Space, K::space},
    {Qt::Key_Return, K::returnKey},
    {Qt::Key_Enter, K::returnKey},
    {Qt::Key_Escape, K::escape},
    {Qt::Key_Tab, K::tab},
    {Qt::Key_Backtab, K::tab},
    {Qt::Key_Backspace, K::backspace},
    {Qt::Key_Equal, K::equal},
    {Qt::Key_Plus, K::equal},
    {Qt::Key_Minus, K::minus},
    {Qt::Key_Underscore, K::minus},
    {Qt::Key_Slash, K::slash},
    {Qt::Key_Question, K::slash},
    {Qt::Key_Comma, K::comma},
    {Qt::Key_Less, K::comma},
    {Qt::Key_Period, K::period},
    {Qt::Key_Greater, K::period},
    {Qt::Key_BracketLeft, K::bracketLeft},
    {Qt::Key_BraceLeft, K::bracketLeft},
    {Qt::Key_BracketRight, K::bracketRight},
    {Qt::Key_BraceRight, K::bracketRight},
});

}  // namespace

// The span views a constant with static storage, so callers may keep it for the life of the
// program.
std::span<const QtKeyMapping> qtKeyMappings() { return kMappings; }

std::optional<MacKeyCode> macKeyCodeFromQtKey(int qtKey) {
  const auto it = std::find_if(kMappings.begin(), kMappings.end(),
                               [qtKey](const QtKeyMapping& mapping) { return mapping.qtKey == qtKey; });
  // A miss is a normal result, for instance for a function key, and callers must handle the empty
  // optional.
  if (it == kMappings.end()) return std::nullopt;
  return it->key;
}

// Starts from an empty set and adds flags one by one, so Shift and Alt together give both.
MacKeyModifiers macKeyModifiersFromQt(Qt::KeyboardModifiers modifiers) {
  MacKeyModifiers out;
  if (modifiers.testFlag(Qt::ShiftModifier)) out.insert(MacKeyModifiers::shift);
  if (modifiers.testFlag(Qt::AltModifier)) out.insert(MacKeyModifiers::option);
  return out;
}

// Both are tested because Qt on macOS by default reports Command as ControlModifier and the
// Control key as MetaModifier.
bool isSystemShortcutModifier(Qt::KeyboardModifiers modifiers) {
  return modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier);
}

}  // namespace tilora::app
