// GameViewModel: construction, the publication of its fields and the
// backend start-up.
#include "app/viewmodel/game_view_model.hpp"

#include <QTimer>

#include "app/services/account/account_link_service.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/entry_point_guard.hpp"
#include "app/viewmodel/saved_world_loader.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/sync/view_model_live_world_host.hpp"
#include "app/viewmodel/sync/view_model_sync_host.hpp"
#include "core/model/faction_color.hpp"
#include "core/model/raider_records.hpp"

namespace tilora::app {
namespace {

// Builds the view model, wires its helpers together and publishes its fields. The constructor
// fills absent dependencies, connects commands, syncs and fault sink, and runs the start-up last;
// the destructor undoes the links that hold a pointer to this object. Field changes arrive in
// fieldAssigned, which sends the general signal and then the specific reaction. Many of the
// setters return early on an equal value, so screens are not told of changes that did not happen.
ViewModelServices withStandIns(ViewModelServices services, PreferenceStore& preferences, const Clock& clock) {
  services.fillStandIns(preferences, clock);
  return services;
}

// Where the player's data lives, as the storage banners name it.
std::string storageLocation(const PreferenceStore& store) {
  if (const auto* files = dynamic_cast<const FilePreferenceStore*>(&store)) return files->directory().string();
  return "this run's memory";
}

}  // namespace

GeoCoordinate GameViewModel::fallbackHexCentre() {
  const GeoCoordinate anchor{25.75, 0};
  return HexCoordinate::from(GeoCoordinate{25.7747, -80.1319}, anchor).centerCoordinate(anchor);
}

GameViewModel::GameViewModel(PreferenceStore& preferences, const Clock& clock, QObject* parent)
    : GameViewModel(Dependencies{.preferences = &preferences, .clock = &clock, .engine = {}, .serviceClient = {},
                                 .services = {}},
                    parent) {}

// Preferences, clock and engine fall back to defaults when absent. Members are initialised in the
// order of their declaration, so preferences_ and clock_ must be declared ahead of services_,
// dispatcher_ and the others that dereference them here.
GameViewModel::GameViewModel(Dependencies dependencies, QObject* parent)
    : GameViewState(parent),
      preferences_(dependencies.preferences ? dependencies.preferences : &sharedPreferences()),
      clock_(dependencies.clock ? dependencies.clock : &appClock()),
      services_(withStandIns(std::move(dependencies.services), *preferences_, *clock_)),
      soloStore_(*preferences_),
      dispatcher_(std::make_unique<GameActionDispatcher>(GameActionDispatcher::defaultMaxBufferCapacity,
                                                         GameActionDispatcher::defaultMaxPresentationHistory,
                                                         *clock_)),
      storageAlerts_(std::make_unique<StorageAlerts>(storageLocation(*preferences_))),
      tileSurface_(new TileSurface(tileState_, this)),
      structureSurface_(new StructureSurface(structureState_, this)),
      rangedSurface_(new RangedSurface(rangedState_, this)),
      diplomacySurface_(new DiplomacySurface(diplomacyState_, this)),
      inboxSurface_(new InboxSurface(familyState_, this)),
      modesSurface_(new ModesSurface(modesState_, this)),
      safetySurface_(new SafetySurface(familyState_, this)),
      settingsSurface_(new SettingsSurface(familyState_, this)),
      cameraSurface_(new CameraSurface(cameraState_, this)),
      walkSurface_(new WalkSurface(familyState_, this)),
      engine_(dependencies.engine ? std::move(dependencies.engine)
                                  : std::make_unique<GameWorldEngine>(false, 2, *clock_)),
      locationManager_(std::move(services_.locationManager)),
      geographyClassifier_(std::move(services_.geographyClassifier)),
      cameraHUDState_(std::make_unique<MapCameraHUDState>()),
      interactionStateMachine_(std::move(services_.interactionStateMachine)),
      hexBoardAnimationEngine_(std::move(services_.hexBoardAnimationEngine)),
      serviceClient_(std::move(dependencies.serviceClient)) {
  dispatcher_->onPresentationEvent = [this](const GamePresentationEvent& event) {
    // A copy: an observer may register another one.
    const auto observers = presentationObservers_;
    for (const auto& observer : observers) observer(event);
  };
  viewCoreCommands_ = commands_.get();
  // The host comes first, because the syncs created below are handed a reference to it.
  syncHost_ = std::make_unique<ViewModelSyncHost>(*this);
  onlineSync_ = std::make_unique<OnlineSync>(*syncHost_);
  // The commands receive a plain pointer, which the destructor takes back before the sync is
  // destroyed.
  setCommandSync(onlineSync_.get());
  commands_->ranged().setLater([this](int milliseconds, std::function<void()> call) {
    // With `this` as the context object, Qt drops a call still waiting when the view model is
    // destroyed.
    QTimer::singleShot(milliseconds, this, std::move(call));
  });
  liveWorldHost_ = std::make_unique<ViewModelLiveWorldHost>(*this);
  liveWorldSync_ = std::make_unique<LiveWorldSync>(*syncHost_, *liveWorldHost_);
  // The home-base write moves the subscription too: its events take the
  // live world's road, whichever subscribed last.
  onlineSync_->setRemoteShardEventHandler(
      [this](const RegionShardEvent& event) { liveWorldSync_->handleRemoteShardEvent(event); });
  // The live-world sync serves as the default until setDeviceResetHooks names another.
  deviceResetHooks_ = liveWorldSync_.get();
  // Installed under `this` as its key, which the destructor uses to remove it, and ahead of
  // startUp, so guarded calls made from there already find it.
  installEntryPointFaultSink(this, EntryPointFaultSink{.keepWorld = [this] { return keepWorldForFault(); },
                                                       .showFault = [this](const std::string& text) {
                                                         errorBanner_.set(text);
                                                       }});
  // Comes last, when the hosts, the syncs and the fault sink above are in place.
  startUp();
}

std::function<void()> GameViewModel::keepWorldForFault() {
  GameWorldEngine* engine = engine_.get();
  const GameWorldEngine& world = *engine;
  const GeoCoordinate anchor = world.gridAnchor();
  // The snapshot is taken now, not when the returned function runs. A shared pointer lets copies
  // of that function share it, as a std::function must be copyable and the world is large to
  // duplicate.
  auto before = std::make_shared<GameWorldSnapshot>(world.exportSnapshot(anchor.latitude, anchor.longitude));
  return [this, engine, before] {
    // A call that swapped the engine (a mode starting) keeps the new one.
    if (engine_.get() != engine) return;
    // Set aside before restore and written back after it, so the modifiers in force at the fault
    // survive the return to the older snapshot.
    const SeasonalRuleModifiers modifiers = engine->seasonalRuleModifiers();
    engine->restore(*before);
    engine->seasonalRuleModifiers() = modifiers;
    // The restore goes past the usual commands, so the counter is moved here to make the screens
    // read the world again.
    bumpStateVersion();
  };
}

GameViewModel::~GameViewModel() {
  // A world still being read is dropped; its thread ends first.
  savedWorldLoader_.reset();
  *connectionWatch_ = nullptr;
  if (serviceClient_) serviceClient_->setConnectionStateObserver(nullptr);
  // The sink's functions capture this object, so it has to go before the object does.
  removeEntryPointFaultSink(this);
  waitForWorldSave();
  // Clears the commands' pointer to onlineSync_ while that object still exists.
  setCommandSync(nullptr);
  // Ends the linked-account subscription; the rest goes with the members.
  if (accountLinkCancellable_) QObject::disconnect(*accountLinkCancellable_);
}

void GameViewModel::fieldAssigned(ViewField field) {
  // Goes out for each field, also for those without a case below, and before any reaction that may
  // set further fields.
  Q_EMIT fieldPublished(field);
  switch (field) {
    // Observers.
    case ViewField::activeRangedTargeting: bumpStateVersion(); break;
    case ViewField::statusBanner:
      Q_EMIT statusBannerChanged();
      // Only a banner with text starts the dismissal; clearing one is announced but schedules
      // nothing.
      if (statusBanner_->has_value()) scheduleBannerDismissal();
      break;
    case ViewField::errorBanner:
      Q_EMIT errorBannerChanged();
      if (errorBanner_->has_value()) scheduleBannerDismissal();
      break;
    case ViewField::gameSettings: didSetGameSettings(); break;
    case ViewField::privacySettings: didSetPrivacySettings(); break;
    case ViewField::themeMode: didSetThemeMode(); break;
    case ViewField::mapLayerMode: didSetMapLayerMode(); break;
    case ViewField::showFPSCounter: didSetShowFPSCounter(); break;
    case ViewField::showsResourceIconsOnMap:
    case ViewField::isAutoClaimUnderfootEnabled:
    case ViewField::isCameraFollowingStride: didSetMirroredFlag(field); break;
    case ViewField::inboxItems: didSetInboxItems(); break;
    case ViewField::pendingWarDeclarationFactionID: didSetPendingWarDeclarationFactionID(); break;
    // What QML binds to.
    case ViewField::stateVersion: Q_EMIT stateVersionChanged(); break;
    case ViewField::presenceRevision: Q_EMIT presenceRevisionChanged(); break;
    case ViewField::navigationStage: Q_EMIT stageChanged(); break;
    case ViewField::serverBootState: Q_EMIT bootStateChanged(); break;
    case ViewField::isShowingSettingsSheet:
    case ViewField::isShowingDeveloperToolsSheet:
    case ViewField::isShowingAccountLinkSheet:
    case ViewField::accountLinkSheetMode:
    case ViewField::isShowingDisplayNamePrompt:
    case ViewField::canDismissDisplayNamePrompt: Q_EMIT sheetsChanged(); break;
    case ViewField::isDeveloperModeUnlocked: Q_EMIT developerModeChanged(); break;
    case ViewField::isPlacingHomeBase: Q_EMIT placingHomeBaseChanged(); break;
    case ViewField::preferredCameraPitch:
    case ViewField::cameraRecenterTrigger:
    case ViewField::cameraResetNorthTrigger:
    case ViewField::cameraPitchToggleTrigger: Q_EMIT cameraChanged(); break;
    case ViewField::unreadInboxCount: Q_EMIT inboxChanged(); break;
    case ViewField::interactiveTutorialSession:
    case ViewField::soloBattleSession:
    case ViewField::soloAdventureSession: didSetModeSession(); break;
    case ViewField::onlineMatchmakingSession:
      // A match is both a played session and part of the online screens, so it updates the
      // engine's finished state first and then signals the screens.
      didSetModeSession();
      Q_EMIT onlineModesChanged();
      break;
    case ViewField::seasonalEraSession:
    case ViewField::isShowingMatchmakingLobbySheet:
    case ViewField::isShowingSeasonalEraHubSheet:
    case ViewField::openMatchmakingMatches:
    case ViewField::activeLobbyMatch:
    case ViewField::isLoadingOnlineModes:
    case ViewField::onlineModesError:
    case ViewField::availableSeasonalEras:
    case ViewField::activeEraStandings:
    case ViewField::localEraAwards: Q_EMIT onlineModesChanged(); break;
    default: break;
  }
}

void GameViewModel::didSetModeSession() {
  // The world refuses every command once the battle, chapter or match it is
  // played for has its result; the tutorial never ends that way.
  using Finished = GameEngineError::SessionFinished;
  std::optional<Finished> finished;
  // In the tutorial `finished` stays empty, so a result left in another session cannot block its
  // commands.
  if (!isTutorialInstanceActive()) {
    const auto& battle = soloBattleSession_.get();
    const auto& adventure = soloAdventureSession_.get();
    const auto& online = onlineMatchmakingSession_.get();
    // A chapter's result is tested first and wins if a battle or match has one as well.
    if (adventure && adventure->outcome) {
      finished = Finished{Finished::Session::chapter};
    } else if ((battle && battle->outcome) || (online && online->outcome)) {
      finished = Finished{Finished::Session::match};
    }
  }
  // Also lifts the block: once no session has an outcome, the empty value replaces the old one.
  // The engine is touched only when the value differs.
  if (engine_ && engine_->finishedSession() != finished) engine_->setFinishedSession(finished);
}

void GameViewModel::observePresentationEvents(std::function<void(const GamePresentationEvent&)> observer) {
  // Observers are called in the order they were added. One added while an event is being delivered
  // first hears the next event, since delivery runs over a copy of the list.
  presentationObservers_.push_back(std::move(observer));
}

// DerivedViewStateCache compares this counter, so a change of the world that should reach the
// screens has to end in a bump.
void GameViewModel::bumpStateVersion() { stateVersion_.set(stateVersion_.get() + 1); }

GameViewModel::Stage GameViewModel::stage() const {
  if (isSplash(*navigationStage_)) return Splash;
  if (isHomeHub(*navigationStage_)) return HomeHub;
  return InGame;
}

int GameViewModel::inGameMode() const {
  // Any stage other than a running game yields -1, so callers must test for it before treating the
  // number as a mode.
  if (const auto* inGame = std::get_if<appNavigationStage::InGame>(&navigationStage_.get())) {
    return static_cast<int>(inGame->mode);
  }
  return -1;
}

void GameViewModel::setStage(AppNavigationStage stage) {
  // Returning here for an unchanged stage also keeps the stored region camera, which a real change
  // drops.
  if (stage == *navigationStage_) return;
  // Another screen: the region scene next built opens framed.
  keptRegionCamera_.reset();
  // A mode's first action must not be the sound that opens the stream.
  if (isInGame(stage)) services_.audio->prepareOutput();
  navigationStage_.set(stage);
  // Follows the assignment, so whoever reacts to the new version already reads the new stage.
  bumpStateVersion();
}

void GameViewModel::setServerBootState(ServerBootState state) {
  // Repeated reports of the same state end here and emit no further signal.
  if (state == *serverBootState_) return;
  serverBootState_.set(std::move(state));
}

void GameViewModel::connectAndVerifyServer() { liveWorldSync_->connectAndVerifyServer(); }

void GameViewModel::retryServerConnection() { liveWorldSync_->retryServerConnection(); }

void GameViewModel::syncShardNow() {
  // A mode's world is never pulled over or sent.
  if (isLocalIsolatedSession()) return;
  // Stops a game in any mode but the online one; outside a game the sync may still go ahead.
  if (isInGame(*navigationStage_) &&
      std::get<appNavigationStage::InGame>(*navigationStage_).mode != GamePlayMode::onlineInfinite) {
    return;
  }
  // The signal needs a verified connection, whereas the live-world sync below is asked either way.
  if (serverBootState_->kind == ServerBootState::Kind::connected) Q_EMIT shardSyncRequested();
  liveWorldSync_->syncShardNow();
}


int GameViewModel::onlinePlayersCount() const {
  // The player here is online only while a game server is reached, as their
  // own row in the Players tab says; every count shown agrees with it.
  const int counted = liveWorldSync_->onlinePlayersCount();
  // With 5 counted and no server reached, 4 is shown.
  return serverReach() == ServerReach::connected ? counted : counted - 1;
}

void GameViewModel::setDeviceResetHooks(DeviceResetHooks* hooks) {
  // Null restores the live-world sync as the hooks. The pointer is not owned, so other hooks have
  // to outlive their use here.
  deviceResetHooks_ = hooks ? hooks : liveWorldSync_.get();
}

void GameViewModel::showBanner(std::string text) { statusBanner_.set(std::move(text)); }

void GameViewModel::tapHaptic() {
  if (services_.haptics->hapticsEnabled()) services_.haptics->performGeneric();
}

void GameViewModel::setShowingSettingsSheet(bool showing) {
  if (showing == *isShowingSettingsSheet_) return;
  isShowingSettingsSheet_.set(showing);
}

void GameViewModel::setShowingDeveloperToolsSheet(bool showing) {
  if (showing == *isShowingDeveloperToolsSheet_) return;
  isShowingDeveloperToolsSheet_.set(showing);
}

void GameViewModel::openAccountLinkSheet(AccountLinkSheetMode mode) {
  // Set before the sheet is shown, so it opens in the requested mode and not in the one used last.
  accountLinkSheetMode_.set(mode);
  isShowingAccountLinkSheet_.set(true);
}

void GameViewModel::reportProblem(StorageProblem kind, std::string problem) {
  storageAlerts_->report(kind, problem);
}

void GameViewModel::writePreference(const char* what, const std::function<void()>& write) {
  // Only a failed preference write is turned into a storage report; any other exception passes on
  // to the caller. `what` completes the sentence "Could not store ...", so it should be a noun
  // phrase.
  try {
    write();
  } catch (const PreferenceWriteError& error) {
    reportProblem(StorageProblem::saveFailed, std::string("Could not store ") + what + ": " + error.what());
  }
}

}  // namespace tilora::app
