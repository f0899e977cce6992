// The program entry: one guarded instance, one window showing the main game
// screen, whose view model is created by the window itself.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QtQml/QQmlExtensionPlugin>

#include "app/shell/single_instance.hpp"
#include "app/ui/appearance.hpp"

Q_IMPORT_QML_PLUGIN(TiloraPlugin)

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Tilora"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tilora"));
  QGuiApplication::setDesktopFileName(QStringLiteral("app.tilora.Tilora"));

  tilora::app::SingleInstanceGuard guard(tilora::app::SingleInstanceGuard::defaultDirectory(),
                                          QStringLiteral("tilora"));
  if (guard.acquire() == tilora::app::SingleInstanceGuard::Role::secondary) {
    guard.notifyPrimary();
    return 0;
  }

  // Multisampling smooths the continuous corners drawn as Shapes paths.
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSamples(4);
  QSurfaceFormat::setDefaultFormat(format);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  tilora::app::Appearance::shared().watchDesktopPortal();

  QQmlApplicationEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                   Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tilora/qml/Main.qml")));
  QObject::connect(&guard, &tilora::app::SingleInstanceGuard::activationRequested, &engine, [&engine] {
    for (QObject* root : engine.rootObjects()) {
      if (auto* window = qobject_cast<QQuickWindow*>(root)) {
        window->showNormal();
        window->raise();
        window->requestActivate();
      }
    }
  });
  return QGuiApplication::exec();
}
