// Light or dark appearance; see appearance.hpp.
#include "app/ui/appearance.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace tilora::app {
namespace {

// Settles light or dark from three inputs: the chosen mode, the portal's colour scheme and the
// lightness of the platform palette's window colour. The constructor, a palette change,
// setThemeMode and both portal answers (the first read and later signals) lead to recompute(),
// which asks resolveDarkAppearance and signals only when the answer differs. Until
// watchDesktopPortal has been called and answered, portalScheme_ is empty and the palette decides
// for the system mode.
constexpr auto portalService = "org.freedesktop.portal.Desktop";
constexpr auto portalPath = "/org/freedesktop/portal/desktop";
constexpr auto portalSettings = "org.freedesktop.portal.Settings";
constexpr auto appearanceNamespace = "org.freedesktop.appearance";
constexpr auto colorSchemeKey = "color-scheme";

// Read() wraps the value in one variant more than the signal does.
std::optional<unsigned> schemeFromVariant(QVariant value) {
  while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
    value = value.value<QDBusVariant>().variant();
  }
  bool ok = false;
  const unsigned scheme = value.toUInt(&ok);
  // A value that is no number counts as no answer, which leaves the system mode to the palette.
  if (!ok) return std::nullopt;
  return scheme;
}

int paletteLightness() {
  // With no application there is no palette to ask, and 255 reads as a light window.
  if (!qGuiApp) return 255;
  return QGuiApplication::palette().color(QPalette::Window).lightness();
}

}  // namespace

bool resolveDarkAppearance(ThemeMode mode, std::optional<unsigned> portalColorScheme, int paletteWindowLightness) {
  switch (mode) {
    case ThemeMode::light: return false;
    case ThemeMode::dark: return true;
    case ThemeMode::system: break;
  }
  if (portalColorScheme == 1u) return true;
  if (portalColorScheme == 2u) return false;
  // Reached for 0, an unknown number or no answer: a lightness of 127 gives dark, 128 gives light.
  return paletteWindowLightness < 128;
}

Appearance::Appearance(QObject* parent) : QObject(parent) {
  if (qGuiApp) qGuiApp->installEventFilter(this);
  recompute();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) recompute();
  return QObject::eventFilter(watched, event);
}

void Appearance::setThemeMode(Mode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  // Sent before recompute(), so a handler of this signal can still read the old dark().
  Q_EMIT themeModeChanged();
  recompute();
}

void Appearance::recompute() {
  const ThemeMode mode = mode_ == Light ? ThemeMode::light : mode_ == Dark ? ThemeMode::dark : ThemeMode::system;
  const bool dark = resolveDarkAppearance(mode, portalScheme_, paletteLightness());
  if (dark == dark_) return;
  dark_ = dark;
  Q_EMIT darkChanged();
}

void Appearance::watchDesktopPortal() {
  if (watching_) return;
  watching_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // Subscribed before the read below, so a change made while the read is under way is not missed.
  bus.connect(portalService, portalPath, portalSettings, "SettingChanged", this,
              SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
  QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalSettings, "Read");
  call << QString::fromLatin1(appearanceNamespace) << QString::fromLatin1(colorSchemeKey);
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<QVariant> reply = *w;
    // An error or the two second timeout leaves portalScheme_ as it was, perhaps already set by a
    // signal.
    if (!reply.isError()) {
      portalScheme_ = schemeFromVariant(reply.value());
      recompute();
    }
    w->deleteLater();
  });
}

void Appearance::onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
  if (group != QLatin1String(appearanceNamespace) || key != QLatin1String(colorSchemeKey)) return;
  portalScheme_ = schemeFromVariant(value.variant());
  recompute();
}

}  // namespace tilora::app
