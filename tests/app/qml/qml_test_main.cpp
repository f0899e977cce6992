// Qt Quick Test entry for the window tests. The setup installs a manual
// clock for the application's timelines and gives the QML tests a few hooks:
// step the clock, store or drop an account session, report a boot state,
// where screenshots go, previews of the region models and a gallery of the
// board's painters.
#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSurfaceFormat>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

#include "app/services/account_link_service.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/solo_save_store.hpp"
#include "board_gallery_preview.hpp"
#include "board_paint_preview.hpp"
#include "region_family_preview.hpp"
#include "region_model_preview.hpp"

Q_IMPORT_QML_PLUGIN(TiloraPlugin)

class TestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)

 public:
  explicit TestHooks(tilora::ManualClock& clock) : clock_(clock) {}
  QString screenshotDir() const { return qEnvironmentVariable("TILORA_SCREENSHOT_DIR", QDir::tempPath()); }
  Q_INVOKABLE void advanceClock(double seconds) { clock_.advance(seconds); }
  Q_INVOKABLE void setLinkedEmail(const QString& email) {
    tilora::app::AccountLinkService::shared().setLinkedSession(
        email.isEmpty() ? std::nullopt : std::optional<std::string>(email.toStdString()));
  }
  // Every stored game value goes, so each test starts as a fresh install.
  Q_INVOKABLE void resetPreferences() { tilora::sharedPreferences().removeKeysWithPrefix("tilora."); }
  // Stores a sandbox game, as a player who left one would have.
  Q_INVOKABLE void saveSandboxSlot() {
    const tilora::GameWorldEngine engine(false, 2, clock_);
    tilora::SoloSaveStore(tilora::sharedPreferences())
        .saveSlot(tilora::SoloSaveSlot(tilora::GamePlayMode::soloSandbox, clock_.now(), engine.exportSnapshot(0, 0), {},
                                       tilora::MapLayerMode::hybrid, std::nullopt));
  }
  // 0 connecting, 1 failed, 2 connected.
  Q_INVOKABLE void setBootState(QObject* viewModel, int kind, const QString& message) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    using tilora::app::ServerBootState;
    vm->setServerBootState(kind == 2   ? ServerBootState::connected()
                           : kind == 1 ? ServerBootState::failed(message.toStdString())
                                       : ServerBootState::connecting(message.toStdString()));
  }

 private:
  tilora::ManualClock& clock_;
};

class Setup : public QObject {
  Q_OBJECT

 public:
  Setup() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSamples(4);
    QSurfaceFormat::setDefaultFormat(format);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    tilora::app::setAppClock(&clock_);
  }

 public Q_SLOTS:
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testHooks"), &hooks_);
    qmlRegisterType<RegionModelPreview>("TiloraTest", 1, 0, "RegionModelPreview");
    qmlRegisterType<BoardPaintPreview>("TiloraTest", 1, 0, "BoardPaintPreview");
    qmlRegisterType<tilora::region::RegionFamilyPreview>("TiloraTest", 1, 0, "RegionFamilyPreview");
    qmlRegisterType<BoardGalleryPreview>("TiloraTest", 1, 0, "BoardGalleryPreview");
  }

 private:
  tilora::ManualClock clock_{tilora::Date(700000000)};
  TestHooks hooks_{clock_};
};

QUICK_TEST_MAIN_WITH_SETUP(tilora_app_qml, Setup)

#include "qml_test_main.moc"
