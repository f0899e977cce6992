#pragma once
// Whether the program draws in its light or dark appearance: a forced theme,
// else the desktop's colour-scheme preference read from the XDG desktop
// portal, else the lightness of the platform palette (Qt 6.4 has no
// colour-scheme API of its own).
#include <QDBusVariant>
#include <QObject>
#include <optional>

namespace tilora::app {

enum class ThemeMode { system, light, dark };

// The portal's "color-scheme": 0 no preference, 1 prefer dark, 2 prefer light.
bool resolveDarkAppearance(ThemeMode mode, std::optional<unsigned> portalColorScheme, int paletteWindowLightness);

class Appearance : public QObject {
  Q_OBJECT
  Q_PROPERTY(Mode themeMode READ themeMode WRITE setThemeMode NOTIFY themeModeChanged)
  Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

 public:
  enum Mode { System = 0, Light = 1, Dark = 2 };
  Q_ENUM(Mode)

  // Follows the platform palette from now on; the composition root builds
  // the program's one instance.
  explicit Appearance(QObject* parent = nullptr);

  Mode themeMode() const { return mode_; }
  void setThemeMode(Mode mode);
  bool dark() const { return dark_; }

  // Starts listening to the desktop portal on the session bus; the answer
  // (or its absence) arrives later. Safe to call more than once.
  void watchDesktopPortal();

 Q_SIGNALS:
  void themeModeChanged();
  void darkChanged();

 protected:
  // Follows the platform palette (the fallback) when it changes.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void recompute();
  Q_SLOT void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  Mode mode_ = System;
  bool dark_ = false;
  bool watching_ = false;
  std::optional<unsigned> portalScheme_;
};

}  // namespace tilora::app
