// Button colour rules; see button_colors.hpp.
#include "app/ui/button_colors.hpp"

#include "app/ui/palette.hpp"

namespace tilora::app {

// Maps a button's state to its three colours and keeps nothing between calls. buttonColors takes
// palette roles for the wanted appearance, lets a tint replace the accent of the primary and
// secondary variants, and applies the label override last. TiloraButtonColors::colors only packs
// QML's arguments into a ButtonState and the result into a map.
ButtonColors buttonColors(const ButtonState& s) {
  auto role = [&](PaletteRole r) { return paletteColor(r, s.dark); };
  // Decided before the variant is looked at, so a disabled button looks the same whatever its
  // tint, variant or press.
  if (!s.enabled) {
    return {role(PaletteRole::subtleFill), role(PaletteRole::subtleBorder), role(PaletteRole::textMuted)};
  }
  ButtonColors c;
  switch (s.variant) {
    case ButtonVariant::primary: {
      const QColor accent = s.tint.value_or(role(PaletteRole::electricCyan));
      c.background = withOpacity(accent, s.pressed ? 0.88 : 1.0);
      c.border = Qt::transparent;
      // The label depends on whether a tint is set, not on which one: a very light tint still gets
      // onDarkAccentFill.
      c.foreground = s.tint ? role(PaletteRole::onDarkAccentFill) : role(PaletteRole::onCyanFill);
      break;
    }
    case ButtonVariant::secondary: {
      const QColor accent = s.tint.value_or(role(PaletteRole::electricCyanText));
      c.background = withOpacity(accent, s.pressed ? 0.22 : 0.14);
      c.border = withOpacity(accent, 0.45);
      c.foreground = accent;
      break;
    }
    case ButtonVariant::destructive: {
      const QColor crimson = role(PaletteRole::hostileCrimson);
      c.background = withOpacity(crimson, s.pressed ? 0.23 : 0.15);
      c.border = withOpacity(crimson, 0.45);
      c.foreground = crimson;
      break;
    }
    case ButtonVariant::ghost:
      c.background = withOpacity(role(PaletteRole::subtleFill), s.pressed ? 1.8 : 1.0);
      c.border = role(PaletteRole::subtleBorder);
      c.foreground = role(PaletteRole::textPrimary);
      break;
  }
  if (s.foregroundOverride) c.foreground = *s.foregroundOverride;
  return c;
}

QVariantMap TiloraButtonColors::colors(Variant variant, const QColor& tint, const QColor& foreground, bool enabled,
                                       bool pressed, bool dark) const {
  ButtonState state;
  // The cast relies on both enums listing the variants in the same order: Destructive is 2, as is
  // ButtonVariant::destructive.
  state.variant = static_cast<ButtonVariant>(variant);
  if (tint.isValid()) state.tint = tint;
  if (foreground.isValid()) state.foregroundOverride = foreground;
  state.enabled = enabled;
  state.pressed = pressed;
  state.dark = dark;
  const ButtonColors c = buttonColors(state);
  return {{QStringLiteral("background"), c.background},
          {QStringLiteral("border"), c.border},
          {QStringLiteral("foreground"), c.foreground}};
}

}  // namespace tilora::app
