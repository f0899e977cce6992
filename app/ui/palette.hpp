#pragma once
// The colour roles every screen draws with, each with a light and a dark
// variant, and the QML singleton that resolves them for the current
// appearance. Screens name a role, never a literal colour.
#include <QColor>
#include <QObject>
#include <QString>
#include <QStringView>
#include <optional>

namespace tilora::app {

enum class PaletteRole {
  obsidianSurface,
  obsidianElevated,
  canvasBackground,
  electricCyan,
  electricCyanText,
  hostileCrimson,
  sovereignGold,
  strideEmerald,
  diplomaticTeal,
  settlerIndigo,
  subtleBorder,
  textPrimary,
  textSecondary,
  textMuted,
  subtleFill,
  cardShadow,
  onCyanFill,
  onDarkAccentFill,
};
inline constexpr int paletteRoleCount = 18;

struct RgbaF {
  double red = 0, green = 0, blue = 0, alpha = 1;
  bool operator==(const RgbaF&) const = default;
};

struct AdaptiveColor {
  RgbaF light;
  RgbaF dark;
  bool operator==(const AdaptiveColor&) const = default;
};

// Light first, then dark.
constexpr AdaptiveColor adaptive(RgbaF light, RgbaF dark) { return {light, dark}; }

AdaptiveColor paletteEntry(PaletteRole role);
// The role a QML name ("electricCyan") stands for; nothing for other names.
std::optional<PaletteRole> paletteRoleNamed(QStringView name);
RgbaF paletteComponents(PaletteRole role, bool dark);
QColor paletteColor(PaletteRole role, bool dark);
// `color` with its own opacity multiplied by `factor`.
QColor withOpacity(QColor color, double factor);

class TiloraPalette;
// The palette singleton of the QML engine `object` was created by, for C++
// items that follow the theme; null outside one.
TiloraPalette* qmlPalette(const QObject* object);

class Appearance;

// The QML engine's palette; the composition root makes one per engine on the
// program's appearance.
class TiloraPalette : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool dark READ dark NOTIFY changed)
  Q_PROPERTY(QColor obsidianSurface READ obsidianSurface NOTIFY changed)
  Q_PROPERTY(QColor obsidianElevated READ obsidianElevated NOTIFY changed)
  Q_PROPERTY(QColor canvasBackground READ canvasBackground NOTIFY changed)
  Q_PROPERTY(QColor electricCyan READ electricCyan NOTIFY changed)
  Q_PROPERTY(QColor electricCyanText READ electricCyanText NOTIFY changed)
  Q_PROPERTY(QColor hostileCrimson READ hostileCrimson NOTIFY changed)
  Q_PROPERTY(QColor sovereignGold READ sovereignGold NOTIFY changed)
  Q_PROPERTY(QColor strideEmerald READ strideEmerald NOTIFY changed)
  Q_PROPERTY(QColor diplomaticTeal READ diplomaticTeal NOTIFY changed)
  Q_PROPERTY(QColor settlerIndigo READ settlerIndigo NOTIFY changed)
  Q_PROPERTY(QColor subtleBorder READ subtleBorder NOTIFY changed)
  Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
  Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
  Q_PROPERTY(QColor textMuted READ textMuted NOTIFY changed)
  Q_PROPERTY(QColor subtleFill READ subtleFill NOTIFY changed)
  Q_PROPERTY(QColor cardShadow READ cardShadow NOTIFY changed)
  Q_PROPERTY(QColor onCyanFill READ onCyanFill NOTIFY changed)
  Q_PROPERTY(QColor onDarkAccentFill READ onDarkAccentFill NOTIFY changed)

 public:
  QColor obsidianSurface() const { return paletteColor(PaletteRole::obsidianSurface, dark()); }
  QColor obsidianElevated() const { return paletteColor(PaletteRole::obsidianElevated, dark()); }
  QColor canvasBackground() const { return paletteColor(PaletteRole::canvasBackground, dark()); }
  QColor electricCyan() const { return paletteColor(PaletteRole::electricCyan, dark()); }
  QColor electricCyanText() const { return paletteColor(PaletteRole::electricCyanText, dark()); }
  QColor hostileCrimson() const { return paletteColor(PaletteRole::hostileCrimson, dark()); }
  QColor sovereignGold() const { return paletteColor(PaletteRole::sovereignGold, dark()); }
  QColor strideEmerald() const { return paletteColor(PaletteRole::strideEmerald, dark()); }
  QColor diplomaticTeal() const { return paletteColor(PaletteRole::diplomaticTeal, dark()); }
  QColor settlerIndigo() const { return paletteColor(PaletteRole::settlerIndigo, dark()); }
  QColor subtleBorder() const { return paletteColor(PaletteRole::subtleBorder, dark()); }
  QColor textPrimary() const { return paletteColor(PaletteRole::textPrimary, dark()); }
  QColor textSecondary() const { return paletteColor(PaletteRole::textSecondary, dark()); }
  QColor textMuted() const { return paletteColor(PaletteRole::textMuted, dark()); }
  QColor subtleFill() const { return paletteColor(PaletteRole::subtleFill, dark()); }
  QColor cardShadow() const { return paletteColor(PaletteRole::cardShadow, dark()); }
  QColor onCyanFill() const { return paletteColor(PaletteRole::onCyanFill, dark()); }
  QColor onDarkAccentFill() const { return paletteColor(PaletteRole::onDarkAccentFill, dark()); }

 public:
  explicit TiloraPalette(const Appearance& appearance, QObject* parent = nullptr);
  bool dark() const;

  // Colour text from data (see parseHexColor).
  Q_INVOKABLE QColor color(const QString& hex) const;
  // `color` at `factor` times its own opacity.
  Q_INVOKABLE QColor opacity(const QColor& color, double factor) const { return withOpacity(color, factor); }
  // `color` with its opacity set to `alpha`.
  Q_INVOKABLE QColor tinted(const QColor& color, double alpha) const;
  // A role in the given appearance whatever the current one, for surfaces
  // that keep one look (the HUD over the map, the launch splash).
  Q_INVOKABLE QColor fixed(const QString& role, bool dark) const;

 Q_SIGNALS:
  void changed();

 private:
  const Appearance& appearance_;
};

}  // namespace tilora::app
