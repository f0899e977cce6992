// The program entry: one guarded instance per save, one window showing the
// main game screen, on the services and the view model the composition root
// builds here. A second start on a save in use that cannot reach the running
// program says so and ends before anything is read or written.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>

#include <exception>


#include "app/composition/frame_trace.hpp"
#include "app/composition/program_root.hpp"
#include "app/shell/app_clock.hpp"
#include "app/shell/program_heap.hpp"
#include "app/shell/single_instance.hpp"
#include "app/ui/appearance.hpp"
#include "core/base/preference_store.hpp"

namespace {

// Shown by a start that found the save held by a program it cannot reach.
constexpr char saveInUseWindow[] = R"(
import QtQuick
import QtQuick.Controls
Window {
    required property string saveDirectory
    visible: true; width: 440; height: 170; title: "Tilora"
    color: "#0F172A"
    Column {
        anchors.centerIn: parent; spacing: 14; width: parent.width - 48
        Text {
            width: parent.width; wrapMode: Text.WordWrap; color: "white"; font.pixelSize: 15
            textFormat: Text.PlainText
            text: qsTr("Your save is in use by another Tilora that is still running (%1). Close it first; nothing was changed here.").arg(saveDirectory)
        }
        Button { text: qsTr("Close"); onClicked: Qt.quit() }
    }
}
)";

int runProgram(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QGuiApplication::setApplicationName(QStringLiteral("Tilora"));
  QGuiApplication::setOrganizationName(QStringLiteral("Tilora"));
  QGuiApplication::setDesktopFileName(QStringLiteral("app.tilora.Tilora"));

  const QString configDirectory = QString::fromStdString(tilora::FilePreferenceStore::defaultDirectory().string());
  const auto guard = tilora::app::SingleInstanceGuard::forConfigDirectory(configDirectory);
  if (guard->acquire() == tilora::app::SingleInstanceGuard::Role::secondary) {
    if (guard->notifyPrimary()) return 0;
    qWarning("The save in %s is in use by another running Tilora; exiting without writing.",
             qUtf8Printable(configDirectory));
    QQmlApplicationEngine notice;
    notice.setInitialProperties({{QStringLiteral("saveDirectory"), configDirectory}});
    notice.loadData(QByteArray(saveInUseWindow));
    QGuiApplication::exec();
    return 4;
  }

  // Multisampling smooths the continuous corners drawn as Shapes paths.
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSamples(4);
  QSurfaceFormat::setDefaultFormat(format);
  QQuickStyle::setStyle(QStringLiteral("Basic"));

  // The services and the view model are made before the engine, so they go
  // after the window that reads them.
  const tilora::app::ProgramRoot root(tilora::sharedPreferences(), tilora::app::appClock());
  root.appearance().watchDesktopPortal();
  const auto viewModel = root.makeViewModel();
  QQmlApplicationEngine engine;
  root.exposeTo(engine);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel.get())}});
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                   Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tilora/qml/Main.qml")));
  // Only when asked for, by a measurement of the frames a player sees.
  const auto frameTrace = tilora::app::FrameTrace::attachIfAsked(
      engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first()));
  QObject::connect(guard.get(), &tilora::app::SingleInstanceGuard::activationRequested, &engine, [&engine] {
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

}  // namespace

int main(int argc, char* argv[]) {
  tilora::app::configureProgramHeap();
  // What escapes the program's own guards ends it with its reason logged,
  // not with an unexplained abort.
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& error) {
    qCritical("Tilora stopped on an unexpected fault: %s", error.what());
  } catch (...) {
    qCritical("Tilora stopped on an unexpected fault.");
  }
  return 1;
}
