// Colour roles; see palette.hpp.
#include "app/ui/palette.hpp"

#include <QQmlEngine>
#include <iterator>
#include <string_view>
#include <utility>

#include "app/ui/appearance.hpp"
#include "app/ui/hex_color.hpp"

namespace tilora::app {

// Components are red, green, blue, alpha from 0 to 1, light variant first. A role may differ in
// more than shade: subtleFill is a dark ink at 6% on light surfaces and white at 8% on dark ones.
// The switch has no default, so a compiler that checks enum switches can point out a role without
// a case.
AdaptiveColor paletteEntry(PaletteRole role) {
  switch (role) {
    case PaletteRole::obsidianSurface: return adaptive({0.96, 0.97, 0.99, 0.94}, {0.06, 0.09, 0.16, 0.94});
    case PaletteRole::obsidianElevated: return adaptive({1.00, 1.00, 1.00, 0.98}, {0.10, 0.14, 0.23, 0.96});
    case PaletteRole::canvasBackground: return adaptive({0.93, 0.95, 0.98, 1.00}, {0.04, 0.06, 0.11, 1.00});
    case PaletteRole::electricCyan: return adaptive({0.00, 0.78, 0.92, 1.00}, {0.00, 0.90, 1.00, 1.00});
    case PaletteRole::electricCyanText: return adaptive({0.00, 0.48, 0.65, 1.00}, {0.12, 0.91, 1.00, 1.00});
    case PaletteRole::hostileCrimson: return adaptive({0.82, 0.15, 0.22, 1.00}, {0.92, 0.24, 0.30, 1.00});
    case PaletteRole::sovereignGold: return adaptive({0.76, 0.45, 0.02, 1.00}, {1.00, 0.74, 0.10, 1.00});
    case PaletteRole::strideEmerald: return adaptive({0.05, 0.58, 0.37, 1.00}, {0.15, 0.84, 0.48, 1.00});
    case PaletteRole::diplomaticTeal: return adaptive({0.06, 0.56, 0.53, 1.00}, {0.18, 0.80, 0.74, 1.00});
    case PaletteRole::settlerIndigo: return adaptive({0.31, 0.27, 0.90, 1.00}, {0.45, 0.46, 0.98, 1.00});
    case PaletteRole::subtleBorder: return adaptive({0.06, 0.09, 0.16, 0.12}, {1.00, 1.00, 1.00, 0.14});
    case PaletteRole::textPrimary: return adaptive({0.06, 0.09, 0.16, 1.00}, {0.97, 0.98, 1.00, 1.00});
    case PaletteRole::textSecondary: return adaptive({0.24, 0.31, 0.42, 1.00}, {0.71, 0.78, 0.89, 1.00});
    case PaletteRole::textMuted: return adaptive({0.42, 0.48, 0.58, 1.00}, {0.55, 0.63, 0.75, 1.00});
    case PaletteRole::subtleFill: return adaptive({0.06, 0.09, 0.16, 0.06}, {1.00, 1.00, 1.00, 0.08});
    case PaletteRole::cardShadow: return adaptive({0.04, 0.08, 0.16, 0.12}, {0.00, 0.00, 0.00, 0.42});
    case PaletteRole::onCyanFill: return adaptive({0.03, 0.07, 0.12, 1.00}, {0.03, 0.07, 0.12, 1.00});
    case PaletteRole::onDarkAccentFill: return adaptive({1, 1, 1, 1}, {1, 1, 1, 1});
  }
  // Reached only by a value that is none of the enumerators; opaque black keeps the result
  // defined.
  return adaptive({0, 0, 0, 1}, {0, 0, 0, 1});
}

// An exact, case-sensitive match by linear scan over the table.
std::optional<PaletteRole> paletteRoleNamed(QStringView name) {
  using R = PaletteRole;
  static constexpr std::pair<std::u16string_view, PaletteRole> names[] = {
      {u"obsidianSurface", R::obsidianSurface}, {u"obsidianElevated", R::obsidianElevated},
      {u"canvasBackground", R::canvasBackground}, {u"electricCyan", R::electricCyan},
      {u"electricCyanText", R::electricCyanText}, {u"hostileCrimson", R::hostileCrimson},
      {u"sovereignGold", R::sovereignGold}, {u"strideEmerald", R::strideEmerald},
      {u"diplomaticTeal", R::diplomaticTeal}, {u"settlerIndigo", R::settlerIndigo},
      {u"subtleBorder", R::subtleBorder}, {u"textPrimary", R::textPrimary},
      {u"textSecondary", R::textSecondary}, {u"textMuted", R::textMuted},
      {u"subtleFill", R::subtleFill}, {u"cardShadow", R::cardShadow},
      {u"onCyanFill", R::onCyanFill}, {u"onDarkAccentFill", R::onDarkAccentFill},
  };
  // Compares the table with the constant, not with the enum itself. A new role needs its
  // enumerator, a case in paletteEntry, a row here and a higher paletteRoleCount.
  static_assert(std::size(names) == paletteRoleCount);
  // A view over the caller's own characters, so nothing is copied; the length goes along because a
  // QStringView need not end in a null.
  const std::u16string_view wanted(reinterpret_cast<const char16_t*>(name.utf16()), name.size());
  for (const auto& [text, role] : names) {
    if (text == wanted) return role;
  }
  return std::nullopt;
}

RgbaF paletteComponents(PaletteRole role, bool dark) {
  const AdaptiveColor entry = paletteEntry(role);
  return dark ? entry.dark : entry.light;
}

QColor paletteColor(PaletteRole role, bool dark) {
  const RgbaF c = paletteComponents(role, dark);
  return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                          static_cast<float>(c.alpha));
}

QColor withOpacity(QColor color, double factor) {
  // Multiplies, so a colour that is already translucent stays in proportion: alpha 0.12 at factor
  // 0.5 gives 0.06. The bound matters for factors above 1 or below 0.
  color.setAlphaF(static_cast<float>(qBound(0.0, color.alphaF() * factor, 1.0)));
  return color;
}

// Keeps a reference to the appearance, which must therefore outlive the palette.
TiloraPalette::TiloraPalette(const Appearance& appearance, QObject* parent)
    : QObject(parent), appearance_(appearance) {
  // One signal notifies for all the role properties: their getters read dark() afresh, so bindings
  // pick up the other variant when they run again.
  connect(&appearance, &Appearance::darkChanged, this, &TiloraPalette::changed);
}

bool TiloraPalette::dark() const { return appearance_.dark(); }

QColor TiloraPalette::color(const QString& hex) const { return colorFromHex(hex); }

// Replaces the alpha where withOpacity scales it: a colour at 0.12 tinted with 0.5 ends at 0.5.
// The value is passed on without a bound of its own.
QColor TiloraPalette::tinted(const QColor& color, double alpha) const {
  QColor out = color;
  out.setAlphaF(static_cast<float>(alpha));
  return out;
}

// Takes the appearance as an argument and never reads the current one, so a theme change leaves
// the result as it was. An unknown role name gives an invalid QColor.
QColor TiloraPalette::fixed(const QString& role, bool dark) const {
  const auto named = paletteRoleNamed(role);
  return named ? paletteColor(*named, dark) : QColor();
}

TiloraPalette* qmlPalette(const QObject* object) {
  QQmlEngine* engine = qmlEngine(object);
  // The module name, version and type name must match the palette's QML registration, or the
  // lookup finds no type.
  return engine ? engine->singletonInstance<TiloraPalette*>(qmlTypeId("Tilora", 1, 0, "TiloraPalette")) : nullptr;
}

}  // namespace tilora::app
