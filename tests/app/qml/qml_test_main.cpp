// Qt Quick Test entry for the window tests. The setup installs a manual
// clock for the application's timelines and gives the QML tests a few hooks:
// the window's view model as the program's composition root builds it, step
// the clock, store or drop an account session, report a boot state,
// furnish a tile, where screenshots go, previews of the region models and a gallery of the
// board's painters.
#include <QDir>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QSurfaceFormat>
#include <QtQuickTest/quicktest.h>

#include "app/composition/program_root.hpp"
#include "app/map/host/map_surface.hpp"
#include "app/animation/board_animation_service.hpp"
#include "app/region/scene/region_scene_item.hpp"
#include "app/region/scene/view_model_region_host.hpp"
#include "app/services/account/account_link_service.hpp"
#include "app/services/geography/geography_loader.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/date.hpp"
#include "core/backend/supabase_backend_config.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/home_hub_state.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/solo_save_store.hpp"
#include "tests/app/qml/board_gallery_preview.hpp"
#include "tests/app/qml/board_paint_preview.hpp"
#include "tests/app/qml/diplomacy_inbox_scenes.hpp"
#include "tests/app/qml/hub_scenarios.hpp"
#include "tests/app/qml/online_mode_scenes.hpp"
#include "tests/app/qml/region_family_preview.hpp"
#include "tests/app/qml/region_model_preview.hpp"
#include "tests/app/support/engine_test_access.hpp"
#include "tests/support/loopback_account_server.hpp"

namespace tilora::app {
// The view model names it a friend; the window tests use it to put a
// play-mode session in place.
struct IsolatedSessionTestAccess {
  static void bumpStateVersion(GameViewModel& vm) { vm.bumpStateVersion(); }
  static void enterSandbox(GameViewModel& vm) {
    vm.tutorialLiveWorldBackup_ = TutorialLiveWorldBackup{
        vm.engine().exportSnapshot(vm.anchorCoordinate().latitude, vm.anchorCoordinate().longitude),
        vm.anchorCoordinate(), false, vm.candidateHomeBaseHex(), MapLayerMode::hybrid, false,
        GamePlayMode::onlineInfinite, std::nullopt};
    vm.soloSandboxSession_.set(SoloSandboxSession(SoloSandboxPreset{}, 3, 37, 1, SoloSandboxTool{}, TerrainBiome{}, false));
    vm.activeGameMode_.set(GamePlayMode::soloSandbox);
    vm.setStage(appNavigationStage::InGame{GamePlayMode::soloSandbox});
  }
  static void setRemoteShardFeed(GameViewModel& vm, std::vector<RegionShardEvent> events) {
    vm.remoteShardFeed_.set(std::move(events));
  }
  // What the lobby and era-hub commands leave behind when a server answers.
  static void setLobby(GameViewModel& vm, testing::LobbyScene scene, bool loading, std::optional<std::string> error) {
    vm.activeLobbyMatch_.set(std::move(scene.activeRoom));
    vm.openMatchmakingMatches_.set(std::move(scene.openRooms));
    vm.isLoadingOnlineModes_.set(loading);
    vm.onlineModesError_.set(std::move(error));
  }
  static void setEraHub(GameViewModel& vm, testing::EraScene scene) {
    vm.availableSeasonalEras_.set(std::move(scene.eras));
    vm.activeEraStandings_.set(std::move(scene.standings));
    vm.localEraAwards_.set(std::move(scene.awards));
  }
  // The running match as its judge leaves it once it is decided.
  static void setMatch(GameViewModel& vm, std::optional<OnlineMatchmakingSession> match) {
    vm.onlineMatchmakingSession_.set(std::move(match));
  }
  // A match or an era run as its launch leaves it: the live world kept
  // aside, the mode's session in place and the game screen on.
  static void enterOnlineMode(GameViewModel& vm, std::optional<OnlineMatchmakingSession> match,
                              std::optional<SeasonalEraSession> era) {
    const GamePlayMode mode = match ? GamePlayMode::onlineMatchmaking : GamePlayMode::onlineSeasonalEras;
    vm.tutorialLiveWorldBackup_ = TutorialLiveWorldBackup{
        vm.engine().exportSnapshot(vm.anchorCoordinate().latitude, vm.anchorCoordinate().longitude),
        vm.anchorCoordinate(), false, vm.candidateHomeBaseHex(), MapLayerMode::hybrid, false,
        GamePlayMode::onlineInfinite, std::nullopt};
    vm.onlineMatchmakingSession_.set(std::move(match));
    vm.seasonalEraSession_.set(std::move(era));
    vm.activeGameMode_.set(mode);
    vm.setStage(appNavigationStage::InGame{mode});
  }
};
}  // namespace tilora::app

class TestHooks : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString screenshotDir READ screenshotDir CONSTANT)

 public:
  explicit TestHooks(tilora::ManualClock& clock) : clock_(clock) {}
  // The program's services, once the application exists.
  void useRoot(const tilora::app::ProgramRoot* root) { root_ = root; }
  QString screenshotDir() const { return qEnvironmentVariable("TILORA_SCREENSHOT_DIR", QDir::tempPath()); }
  // The window's view model built as the program's entry builds it, on this
  // run's clock and store; `owner` (the view it serves, or a slot object)
  // keeps it and takes it along when it goes, after its own parts.
  Q_INVOKABLE QObject* newViewModel(QObject* owner) {
    QObject* vm = root_->makeViewModel(owner).release();
    QQmlEngine::setObjectOwnership(vm, QQmlEngine::CppOwnership);
    return vm;
  }
  Q_INVOKABLE void advanceClock(double seconds) { clock_.advance(seconds); }
  // A trackpad pinch of `value` at a point of `item`, sent to its window,
  // which hands it to whatever lies under the point.
  Q_INVOKABLE void pinch(QObject* item, double x, double y, double value) {
    auto* quick = qobject_cast<QQuickItem*>(item);
    if (!quick || !quick->window()) return;
    const QPointF scene = quick->mapToScene({x, y});
    const QPointF global = quick->mapToGlobal({x, y});
    for (const auto type : {Qt::BeginNativeGesture, Qt::ZoomNativeGesture, Qt::EndNativeGesture}) {
      QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, scene, scene, global,
                                type == Qt::ZoomNativeGesture ? value : 0, QPointF());
      QCoreApplication::sendEvent(quick->window(), &event);
    }
  }
  // A map surface shown without a view model reads the installed geography,
  // as the program's view model hands it to its map.
  Q_INVOKABLE void useInstalledGeography(QObject* surface) {
    if (auto* map = qobject_cast<tilora::app::MapSurface*>(surface)) {
      map->setGeography(&root_->geography());
    }
  }
  Q_INVOKABLE void setLinkedEmail(const QString& email) {
    root_->accounts().setLinkedSession(
        email.isEmpty() ? std::nullopt : std::optional<std::string>(email.toStdString()));
  }
  // The account sheets talk to a loopback account API; each reply is
  // scripted by the test (a delay of -1 stalls it).
  Q_INVOKABLE void useLoopbackAccountServer() {
    if (!accountServer_) accountServer_ = std::make_unique<tilora::testing::LoopbackAccountServer>();
    tilora::sharedPreferences().setString("tilora.account.apiBaseURL", accountServer_->baseURL());
  }
  Q_INVOKABLE void scriptAccountReply(const QString& path, int status, const QString& body, int delayMs) {
    if (!accountServer_) return;
    tilora::testing::ScriptedReply reply;
    reply.status = status;
    reply.body = body.toStdString();
    reply.contentType = body.startsWith('<') ? "text/html" : "application/json";
    reply.delay = std::chrono::milliseconds(delayMs < 0 ? 600000 : delayMs);
    accountServer_->reply(path.toStdString(), reply);
  }
  Q_INVOKABLE int accountRequestCount(const QString& path) const {
    return accountServer_ ? static_cast<int>(accountServer_->requests(path.toStdString()).size()) : 0;
  }
  Q_INVOKABLE void showDisplayNamePrompt(QObject* viewModel, bool canDismiss) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    vm->setCanDismissDisplayNamePrompt(canDismiss);
    vm->setShowingDisplayNamePrompt(true);
  }
  Q_INVOKABLE void presentTileReport(QObject* viewModel, qint64 q, qint64 r) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) {
      vm->safety().presentTileReportSheet(tilora::HexCoordinate(q, r));
    }
  }
  // The map host's hover and long-press peek, and the appearance pages'
  // theme choice: C++ roads the window tests take directly.
  Q_INVOKABLE void peekHex(QObject* viewModel, qint64 q, qint64 r) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) vm->peekTile(tilora::HexCoordinate(q, r));
  }
  Q_INVOKABLE void selectThemeMode(QObject* viewModel, int mode) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) {
      vm->settings().setThemeMode(static_cast<tilora::app::AppThemeMode>(mode));
    }
  }
  Q_INVOKABLE void showPrivacySheet(QObject* viewModel) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) vm->setShowingPrivacySettingsSheet(true);
  }
  // Every stored game value goes (and the copies kept aside), so each test
  // starts as a fresh install.
  Q_INVOKABLE void resetPreferences() {
    tilora::sharedPreferences().removeKeysWithPrefix("tilora.");
    tilora::sharedPreferences().removeKeysWithPrefix(std::string(tilora::app::preferenceBackupPrefix));
  }
  // A server set up that nothing answers on: this machine's discard port,
  // which refuses at once.
  Q_INVOKABLE void configureUnreachableServer() {
    tilora::sharedPreferences().setString(tilora::SupabaseBackendConfig::supabaseURLDefaultsKey, "http://127.0.0.1:9");
    tilora::sharedPreferences().setString(tilora::SupabaseBackendConfig::supabaseAnonKeyDefaultsKey, "test-anon-key");
  }
  // A home base at (0, 0), a rival seeded beside it and one move of the
  // computer factions, played by this device with no server.
  Q_INVOKABLE void playRivalsOffline(QObject* viewModel) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    vm->settings().spawnRivalFactionNearby();
    vm->triggerAIRivalActions();
  }
  // A saved world that does not read, as the next start finds it.
  Q_INVOKABLE void storeUnreadableWorld() {
    tilora::sharedPreferences().setData(tilora::app::GameViewModel::savedWorldSnapshotKey, "{\"tiles\": 7");
  }
  // Saves failing as on a full disk, as far as the screens see it.
  Q_INVOKABLE void reportFailedSave(QObject* viewModel, const QString& detail) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) {
      vm->settings().storageAlerts().report(tilora::app::StorageProblem::saveFailed, detail.toStdString());
    }
  }
  // A copy of the stored keys, as a reset the server set off leaves one.
  Q_INVOKABLE QString keepCopyOfStore() {
    return QString::fromStdString(tilora::app::backUpProgramPreferences(
        tilora::sharedPreferences(), clock_.now(), "The server no longer listed this player in two reads"));
  }
  // The same copy of a device that had played a live world: a home base
  // and its reserve. The live world itself is not left stored.
  Q_INVOKABLE QString keepCopyOfPlayedWorld() {
    tilora::GameWorldEngine engine(false, 2, clock_);
    engine.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, clock_.now());
    tilora::PreferenceStore& store = tilora::sharedPreferences();
    store.setData(tilora::app::GameViewModel::savedWorldSnapshotKey,
                  tilora::json::dump(engine.exportSnapshot(0, 0).toJson()));
    const QString key = keepCopyOfStore();
    store.remove(tilora::app::GameViewModel::savedWorldSnapshotKey);
    return key;
  }
  // The hub's record of a player who last played `mode`, as starting it
  // leaves one.
  Q_INVOKABLE void storeLastPlayedMode(int mode) {
    tilora::HomeHubState state;
    state.recordSessionStart(static_cast<tilora::GamePlayMode>(mode), clock_.now());
    state.save(tilora::sharedPreferences());
  }
  // A saved world kept aside as unreadable, as a start that could not read
  // it leaves one.
  Q_INVOKABLE void keepUnreadableWorldAside() {
    tilora::sharedPreferences().setData(std::string(tilora::app::GameViewModel::savedWorldSnapshotKey) +
                                            ".unreadable-1766912400",
                                        "{\"hasPlacedHomeBase\": true, \"tiles\": 7");
  }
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

  // The view model's banners; an empty text clears one.
  Q_INVOKABLE void setBanners(QObject* viewModel, const QString& status, const QString& error) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    const auto text = [](const QString& t) {
      return t.isEmpty() ? std::nullopt : std::optional<std::string>(t.toStdString());
    };
    vm->setStatusBanner(text(status));
    vm->setErrorBanner(text(error));
  }
  // Stores a tile of `owner` ("" for wild) with that power.
  Q_INVOKABLE void putTile(QObject* viewModel, qint64 q, qint64 r, const QString& owner, qint64 lr) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::HexTile tile = tilora::HexTile::generateWildTile(tilora::HexCoordinate(q, r));
    if (!owner.isEmpty()) tile.ownership = tilora::TileOwnership::owned(owner.toStdString());
    tile.lr = lr;
    writableEngine(*vm).setTile(std::move(tile));
  }
  // A starter shield of that many turns on a stored tile.
  Q_INVOKABLE void shieldTile(QObject* viewModel, qint64 q, qint64 r, qint64 turns) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm || !vm->engine().tiles().find(tilora::HexCoordinate(q, r))) return;
    writableEngine(*vm).withMutableTile(tilora::HexCoordinate(q, r), [&](tilora::HexTile& t) { t.starterShieldTurns = turns; });
  }
  // Puts a stored tile under siege or lifts it.
  Q_INVOKABLE void besiegeTile(QObject* viewModel, qint64 q, qint64 r, bool besieged) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm || !vm->engine().tiles().find(tilora::HexCoordinate(q, r))) return;
    writableEngine(*vm).withMutableTile(tilora::HexCoordinate(q, r), [&](tilora::HexTile& t) { t.isUnderSiege = besieged; });
  }
  // The terrain of a stored tile, by the biome's index.
  Q_INVOKABLE void setTileBiome(QObject* viewModel, qint64 q, qint64 r, int biome) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    const tilora::HexTile* stored = vm->engine().tiles().find(tilora::HexCoordinate(q, r));
    if (!stored) return;
    tilora::HexTile tile = *stored;
    tile.applyClassifiedBiome(static_cast<tilora::TerrainBiome>(biome));
    writableEngine(*vm).setTile(std::move(tile));
  }
  // The player picks a graphics preset ("low", "balanced", "high").
  Q_INVOKABLE void chooseGraphicsPreset(QObject* viewModel, const QString& preset) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    const auto chosen = tilora::enumFromRawValue<tilora::GraphicsQualityPreset>(preset.toStdString());
    if (vm && chosen) vm->settings().applyGraphicsQualityPreset(*chosen);
  }
  // Puts a market (or a spring) and a unit of that type index on a stored
  // tile; a negative index leaves that part as it is.
  Q_INVOKABLE void furnishTile(QObject* viewModel, qint64 q, qint64 r, int improvement, int unit) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    const tilora::HexTile* stored = vm->engine().tiles().find(tilora::HexCoordinate(q, r));
    if (!stored) return;
    tilora::HexTile tile = *stored;
    if (improvement >= 0) tile.improvement = static_cast<tilora::RegionalImprovement>(improvement);
    if (unit >= 0) tile.combatUnit = tilora::CombatUnitState(static_cast<tilora::CombatUnitType>(unit));
    writableEngine(*vm).setTile(std::move(tile));
  }
  // The local player's relation to a faction, by the relation's numeric
  // value; the card reads it at the next selection.
  Q_INVOKABLE void setRelation(QObject* viewModel, const QString& id, int relation) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    writableEngine(*vm).setDiplomaticRelation(static_cast<tilora::DiplomaticRelation>(relation), std::string(tilora::GameWorldEngine::localPlayerID), id.toStdString());
  }
  Q_INVOKABLE void addPlayer(QObject* viewModel, const QString& id, const QString& displayName) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    writableEngine(*vm).registerPlayer(tilora::PlayerState({.id = id.toStdString(), .displayName = displayName.toStdString()}));
  }
  // The explorer's starter quests, the first of them completed (no rule of
  // the game moves them yet).
  Q_INVOKABLE void completeFirstStarterQuest(QObject* viewModel) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    vm->modes().selectPlaystyle(tilora::Playstyle::explorer);
    tilora::OnboardingState state = vm->onboardingState();
    if (state.starterQuests.empty()) return;
    state.starterQuests.front().updateProgress(state.starterQuests.front().targetCount);
    vm->modes().setOnboardingState(std::move(state));
    tilora::app::IsolatedSessionTestAccess::bumpStateVersion(*vm);
  }
  // A sandbox session in place of the live world.
  Q_INVOKABLE void enterSandboxSession(QObject* viewModel) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) {
      tilora::app::IsolatedSessionTestAccess::enterSandbox(*vm);
    }
  }
  // ---- The online modes (see online_mode_scenes.hpp) ----
  Q_INVOKABLE void setServerConnected(QObject* viewModel, bool connected) {
    if (auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel)) {
      vm->setServerBootState(connected ? tilora::app::ServerBootState::connected()
                                       : tilora::app::ServerBootState::failed("No Tilora server is configured."));
    }
  }
  // "rooms", "host", "guest" or "" (browsing, nothing open).
  Q_INVOKABLE void stageLobby(QObject* viewModel, const QString& name, bool loading, const QString& error) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::app::IsolatedSessionTestAccess::setLobby(
        *vm, tilora::app::testing::lobbyScene(name.toStdString(), vm->persistentRemotePlayerID()), loading,
        error.isEmpty() ? std::nullopt : std::optional<std::string>(error.toStdString()));
  }
  Q_INVOKABLE void stageEraHub(QObject* viewModel) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::app::IsolatedSessionTestAccess::setEraHub(
        *vm, tilora::app::testing::eraHubScene(vm->persistentRemotePlayerID(), clock_.now()));
  }
  // "running", "victory" or "defeat".
  Q_INVOKABLE void enterMatch(QObject* viewModel, const QString& name) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::app::IsolatedSessionTestAccess::enterOnlineMode(
        *vm, tilora::app::testing::matchScene(name.toStdString(), vm->persistentRemotePlayerID()), std::nullopt);
  }
  // The running match won, as the judge decides it after a move.
  Q_INVOKABLE void winMatch(QObject* viewModel) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm || !vm->onlineMatchmakingSession()) return;
    tilora::OnlineMatchmakingSession session = *vm->onlineMatchmakingSession();
    session.outcome = tilora::MatchmakingOutcome::victory("Every rival Home Base fell to your team.", 3, 120);
    tilora::app::IsolatedSessionTestAccess::setMatch(*vm, std::move(session));
  }
  Q_INVOKABLE void enterEraRun(QObject* viewModel) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::app::IsolatedSessionTestAccess::enterOnlineMode(*vm, std::nullopt,
                                                            tilora::app::testing::eraRunScene(clock_.now()));
  }
  // A World Hub, shop or objectives world (see hub_scenarios.hpp).
  Q_INVOKABLE void stageHubScenario(QObject* viewModel, const QString& name) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    tilora::app::testing::stageHubScenario(*vm, name, clock_, [vm](std::vector<tilora::RegionShardEvent> events) {
      tilora::app::IsolatedSessionTestAccess::setRemoteShardFeed(*vm, std::move(events));
    });
  }
  // A board drag as the map reports it; no source ends it.
  Q_INVOKABLE void setDrag(QObject* viewModel, const QVariant& source, const QVariant& target, double x, double y) {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return;
    const auto hex = [](const QVariant& v) -> std::optional<tilora::HexCoordinate> {
      const QVariantList list = v.toList();
      if (list.size() != 2) return std::nullopt;
      return tilora::HexCoordinate(list[0].toLongLong(), list[1].toLongLong());
    };
    vm->setActiveDragCurrentPoint(QPointF(x, y));
    vm->setActiveDragTargetHex(hex(target));
    vm->setActiveDragSourceHex(hex(source));
  }

  // ---- What the play-through reads to check the world (it never writes) ----
  // The ground centre of a hex on the view model's grid: {latitude, longitude}.
  Q_INVOKABLE QVariantMap hexCentre(QObject* viewModel, qint64 q, qint64 r) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    const tilora::GeoCoordinate c = tilora::HexCoordinate(q, r).centerCoordinate(vm->anchorCoordinate());
    return {{"latitude", c.latitude}, {"longitude", c.longitude}};
  }
  // A stored tile as {owner: "wild", "mine" or the owner's id, lr,
  // isHomeBase, improvement, unit}; a hex with no stored tile reads wild.
  Q_INVOKABLE QVariantMap tileInfo(QObject* viewModel, qint64 q, qint64 r) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    const tilora::HexTile* tile = vm->engine().tiles().find(tilora::HexCoordinate(q, r));
    if (!tile) return {{"owner", "wild"}, {"lr", 0}, {"isHomeBase", false}, {"improvement", ""}, {"unit", ""}};
    const std::optional<std::string> owner = tile->ownership.ownerID();
    QString ownerText = QStringLiteral("wild");
    if (owner) {
      ownerText = *owner == tilora::GameWorldEngine::localPlayerID ? QStringLiteral("mine")
                                                                  : QString::fromStdString(*owner);
    }
    return {{"owner", ownerText},
            {"lr", qint64(tile->lr)},
            {"isHomeBase", tile->isHomeBase},
            {"improvement", tile->improvement ? QString::fromUtf8(tilora::rawValue(*tile->improvement).data()) : ""},
            {"unit", tile->combatUnit ? QString::fromUtf8(tilora::rawValue(tile->combatUnit->type).data()) : ""}};
  }
  // The texts of the rising labels the board is showing now.
  Q_INVOKABLE QStringList boardLabels(QObject* viewModel) const {
    QStringList labels;
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return labels;
    const tilora::app::HexBoardAnimationEngine* engine =
        tilora::app::BoardAnimationService::from(vm->hexBoardAnimationEngine());
    if (!engine) return labels;
    for (const auto& label : engine->worldSpaceFloaters()) labels.push_back(QString::fromStdString(label.text));
    return labels;
  }
  // The selected hex as {q, r}; empty without a selection.
  Q_INVOKABLE QVariantMap selectedHex(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm || !vm->selectedCoordinate()) return {};
    return {{"q", qint64(vm->selectedCoordinate()->q)}, {"r", qint64(vm->selectedCoordinate()->r)}};
  }
  // The playstyle the world holds ("Explorer", "Builder", "Strategist"), and
  // the one its mastery follows; "" for none.
  Q_INVOKABLE QVariantMap storedPlaystyle(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    const auto name = [](std::optional<tilora::Playstyle> style) {
      if (!style) return QString();
      const std::string_view text = tilora::displayName(*style);
      return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    };
    const std::optional<tilora::PlaystyleMasteryState>& mastery = vm->engine().playstyleMastery();
    return {{"selected", name(vm->engine().onboardingState().selectedPlaystyle)},
            {"mastery", name(mastery ? std::optional(mastery->playstyle) : std::nullopt)}};
  }
  // The hex the running walk stands on as {q, r}; empty without a walk.
  Q_INVOKABLE QVariantMap walkHead(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm || !vm->activeStride()) return {};
    const tilora::HexCoordinate head = vm->activeStride()->currentTile;
    return {{"q", qint64(head.q)}, {"r", qint64(head.r)}};
  }
  Q_INVOKABLE QVariantMap candidateHex(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    return {{"q", qint64(vm->candidateHomeBaseHex().q)}, {"r", qint64(vm->candidateHomeBaseHex().r)}};
  }
  // The home tile of the first computer faction: {found, q, r, id}.
  Q_INVOKABLE QVariantMap rivalHome(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    for (const auto& [id, player] : vm->engine().players()) {
      if (id == tilora::GameWorldEngine::localPlayerID || !player.isAI) continue;
      return {{"found", true},
              {"q", qint64(player.homeBaseCoordinate.q)},
              {"r", qint64(player.homeBaseCoordinate.r)},
              {"id", QString::fromStdString(id)}};
    }
    return {{"found", false}};
  }
  // Every computer faction's home tile, each as {q, r, id}.
  Q_INVOKABLE QVariantList rivalHomes(QObject* viewModel) const {
    QVariantList homes;
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return homes;
    for (const auto& [id, player] : vm->engine().players()) {
      if (id == tilora::GameWorldEngine::localPlayerID || !player.isAI) continue;
      homes.append(QVariantMap{{"q", qint64(player.homeBaseCoordinate.q)},
                               {"r", qint64(player.homeBaseCoordinate.r)},
                               {"id", QString::fromStdString(id)}});
    }
    return homes;
  }
  // Where the region scene puts the centre of hex (q, r) on its ground: {x, z}.
  Q_INVOKABLE QVariantMap regionGroundPoint(QObject* viewModel, qint64 q, qint64 r) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    if (!vm) return {};
    const tilora::HexCoordinate anchor = tilora::app::ViewModelRegionHost(*vm).regionSnapshot().anchorCoordinate;
    const auto [x, z] = tilora::MyRegionTileSnapshot::axialToWorldXZ(q - anchor.q, r - anchor.r);
    return {{"x", double(x)}, {"z", double(z)}};
  }
  // The clouds the region scene draws as rows of their own (fading in or
  // playing their reveal), each as its name and animation flags.
  Q_INVOKABLE QVariantList cloudRows(QObject* scene) const {
    QVariantList rows;
    auto* item = qobject_cast<tilora::app::RegionSceneItem*>(scene);
    if (!item) return rows;
    for (const auto& row : item->drawList().items()) {
      if (row.owner == 0 || row.breathLayer < 0) continue;
      rows.push_back(QVariantMap{{"name", QString::fromStdString(row.name)},
                                 {"revealing", row.revealing},
                                 {"fadeIn", row.fadeInSeconds}});
    }
    return rows;
  }
  // The draws of the clouds' shared tables.
  Q_INVOKABLE int cloudTableDraws(QObject* scene) const {
    auto* item = qobject_cast<tilora::app::RegionSceneItem*>(scene);
    if (!item) return -1;
    int draws = 0;
    for (const auto& row : item->drawList().items()) draws += row.owner == 0 && row.breathLayer >= 0 ? 1 : 0;
    return draws;
  }
  // When the engine last processed a turn, in seconds of the clock.
  Q_INVOKABLE double lastTurnTime(QObject* viewModel) const {
    auto* vm = qobject_cast<tilora::app::GameViewModel*>(viewModel);
    return vm ? vm->engine().lastTurnTimestamp().secondsSinceReferenceDate : 0;
  }

 private:
  tilora::ManualClock& clock_;
  const tilora::app::ProgramRoot* root_ = nullptr;
  std::unique_ptr<tilora::testing::LoopbackAccountServer> accountServer_;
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
  // The services are built as the program's entry builds them, once for
  // the run, on this run's clock and store.
  void applicationAvailable() {
    root_ = std::make_unique<tilora::app::ProgramRoot>(tilora::sharedPreferences(), clock_);
    hooks_.useRoot(root_.get());
  }
  void qmlEngineAvailable(QQmlEngine* engine) {
    root_->exposeTo(*engine);
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine->rootContext()->setContextProperty(QStringLiteral("testHooks"), &hooks_);
    qmlRegisterType<RegionModelPreview>("TiloraTest", 1, 0, "RegionModelPreview");
    qmlRegisterType<BoardPaintPreview>("TiloraTest", 1, 0, "BoardPaintPreview");
    qmlRegisterType<tilora::region::RegionFamilyPreview>("TiloraTest", 1, 0, "RegionFamilyPreview");
    qmlRegisterType<BoardGalleryPreview>("TiloraTest", 1, 0, "BoardGalleryPreview");
    qmlRegisterType<DiplomacyInboxScenes>("TiloraTest", 1, 0, "DiplomacyInboxScenes");
  }
  // Gone before the application, with its buses and pools.
  void cleanupTestCase() {
    hooks_.useRoot(nullptr);
    root_.reset();
  }

 private:
  tilora::ManualClock clock_{tilora::Date(700000000)};
  TestHooks hooks_{clock_};
  std::unique_ptr<tilora::app::ProgramRoot> root_;
};

QUICK_TEST_MAIN_WITH_SETUP(tilora_app_qml, Setup)

#include "qml_test_main.moc"
