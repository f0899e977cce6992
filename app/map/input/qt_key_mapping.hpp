#pragma once
// The one table from Qt's key codes to the core's key vocabulary, used by the
// map's keyboard controls and by the key-binding capture of the settings.
// Shifted symbols map to their key (Qt reports shift-= as Key_Plus), as the
// core's own key reader does.
#include <Qt>
#include <optional>
#include <span>

#include "core/clientmodels/mac_control_keys.hpp"

namespace tilora::app {

struct QtKeyMapping {
  int qtKey;
  MacKeyCode key;
};

// Every mapped Qt key; a key code appears once.
std::span<const QtKeyMapping> qtKeyMappings();
// The core key of a Qt key code; none for keys the controls do not know.
std::optional<MacKeyCode> macKeyCodeFromQtKey(int qtKey);
// Shift and Alt (the Option key); every other modifier is left out.
MacKeyModifiers macKeyModifiersFromQt(Qt::KeyboardModifiers modifiers);
// Control or Meta held: the key belongs to the system, never to the board.
bool isSystemShortcutModifier(Qt::KeyboardModifiers modifiers);

}  // namespace tilora::app
