// GameViewModel: start-up, in its fixed order (a large saved world is read
// in the background and the rest follows it), and the stored world, inbox
// and hub state it reads. Nothing here fails: what cannot be read is left at
// its default (a saved world that does not read is kept aside first), and a
// preference that cannot be written is reported once and dropped.
#include <QPointer>
#include <QTimer>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/services/account/account_link.hpp"
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/first_contact_record.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/entry_point_guard.hpp"

#include "app/viewmodel/sync/live_world_sync.hpp"
#include "core/base/json_fields.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {
namespace {

std::optional<std::string> validatedName(const std::optional<std::string>& stored) {
  if (!stored) return std::nullopt;
  return PlayerDisplayNameValidator::validate(*stored).normalizedValue();
}

// Halves away from zero, as std::round does.
double nearestQuarterDegree(double latitude) { return std::round(latitude * 4.0) / 4.0; }

std::string savedAnchorMovedText(GeoCoordinate placedAt) {
  char where[64];
  std::snprintf(where, sizeof where, "%.2f, %.2f", placedAt.latitude, placedAt.longitude);
  return std::string("⚠️ Your world's place on the map could not be read; it was placed at ") + where + ".";
}

}  // namespace

void GameViewModel::startUp() {
  // The backend client: the one handed in, else one from the stored
  // configuration, where an unusable (mock) or insecure one gives way to
  // the production server.
  if (!serviceClient_) {
    std::optional<SupabaseBackendConfig> config;
    try {
      config = SupabaseBackendConfig::loadConfig(*preferences_);
    } catch (const InsecureBackendEndpointError&) {
      reportProblem(StorageProblem::insecureServerAddress,
                    "The stored server address is not secure; the default server is used.");
    }
    if (!config || config->isMockTransport) config = SupabaseBackendConfig::production();
    serviceClient_ = std::make_shared<SupabaseGameServiceClient>(*config);
  }
  watchServiceConnection();
  engine_->isAuthoritativeMultiplayerClient() = !serviceClient_->config().isMockTransport;
  HexCoordinate::setActiveScalePreset(HexGridScalePreset::canonical);

  readDisplayNames();
  homeHubState_.set(loadPersistedHomeHubState(*preferences_));
  soloSaveSummaries_.set(soloStore_.allSaveSummaries());
  readAppearance();
  readGameSettings();

  // The onboarding flag may be written straight on the program's state.
  connect(&onboardingUI(), &OnboardingFlags::isShowingFlowChanged, this,
          &GameViewModel::onboardingFlowChanged);

  QPointer<GameViewModel> self(this);
  locationManager_->onInitialLocationFix = [self](const LocationFix& fix) {
    if (self) self->handleInitialLocationFix(fix);
  };
  // A large world is read while the splash shows how far; the rest of the
  // start-up follows it.
  if (startLoadingSavedWorldInBackground()) return;
  restoreSavedWorldOrPreparePlacement();
  finishStartUp();
}

void GameViewModel::finishStartUp() {
  QPointer<GameViewModel> self(this);
  inboxItems_.set(loadInboxItems());
  deliverSavedWorldNotice();
  int unread = 0;
  for (const auto& item : *inboxItems_) unread += item.isRead ? 0 : 1;
  unreadInboxCount_.set(unread);

  locationManager_->onLocationEnteredHexSample = [self](const LocationSample& sample) {
    if (self) self->handleLocationEnteredHexSample(sample);
  };
  // No fix follows the end of a replayed log: the walk on it ends there
  // rather than waiting on a walker who will not move again.
  locationManager_->onReplayEnded = [self] {
    if (self && self->isStrideActive()) self->walk().endStride();
  };
  observePresentationEvents([self](const GamePresentationEvent& event) {
    if (self) self->handlePresentationEvent(event);
  });
  startLocation();
  startRealTimeTurnTimer();
  startMultiplayerServices();
  startPresenceHeartbeat();
  observeLinkedAccount();
}

void GameViewModel::readDisplayNames() {
  // The current key wins whenever it holds a text, even an empty one.
  chosenPlayerDisplayName_.set(validatedName(preferences_->stringWithLegacyFallback(displayNameKey)));
  if (*chosenPlayerDisplayName_) {
    provisionalPlayerDisplayName_.set(std::nullopt);
  } else {
    provisionalPlayerDisplayName_.set(
        validatedName(preferences_->stringWithLegacyFallback(provisionalDisplayNameKey)));
  }
  isShowingDisplayNamePrompt_.set(false);
  canDismissDisplayNamePrompt_.set(false);
}

void GameViewModel::readAppearance() {
  if (const auto stored = preferences_->stringWithLegacyFallback(themeModeKey)) {
    if (const auto mode = appThemeModeFromRawValue(*stored)) themeMode_.set(*mode);
  }

  if (const auto stored = preferences_->valueWithLegacyFallback(mapLayerMode::userDefaultsKey)) {
    MapLayerMode mode = MapLayerMode::hybrid;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
      if (const auto parsed = enumFromRawValue<MapLayerMode>(*text)) mode = *parsed;
    }
    mapLayerMode_.set(mode);
  }

  showFPSCounter_.set(preferences_->boolean(showFPSCounterKey).value_or(false));

  if (const auto bytes = preferences_->data(GameSettings::privacySettingsDefaultsKey)) {
    try {
      privacySettings_.set(PlayerPrivacySettings::fromJson(json::parse(*bytes)));
    } catch (const std::exception&) {
      // Undecodable: the defaults stay.
    }
  }

  if (preferences_->contains(GameSettings::cameraPitchDefaultsKey)) {
    const double stored = preferences_->number(GameSettings::cameraPitchDefaultsKey).value_or(0);
    const double pitch = std::isfinite(stored) ? std::clamp(stored, 0.0, maxCameraPitch) : 0.0;
    preferredCameraPitch_.set(pitch);
    cameraHUDState_->setIs3DPitched(pitch > 5);
  }
}

void GameViewModel::readGameSettings() {
  GameSettings loaded = GameSettings::load(*preferences_);
  // On a software renderer a player who has not chosen yet starts from the
  // preset that keeps the region scene interactive; kept in memory only, so
  // nothing is written until the player changes a setting.
  if (services_.renderer.software && !preferences_->contains(GameSettings::userDefaultsKey))
    loaded.experience.applyGraphicsPreset(GraphicsQualityPreset::low);
  isSyncingGameSettings_ = true;
  gameSettings_.set(loaded);
  showsResourceIconsOnMap_.set(loaded.interface.showResourceIconsOnMap);
  isAutoClaimUnderfootEnabled_.set(loaded.general.walkAutoClaimUnderfoot);
  isCameraFollowingStride_.set(loaded.general.walkAutoFollowCamera);
  isSyncingGameSettings_ = false;
  services_.audio->setUISoundsEnabled(loaded.experience.uiClickSoundsEnabled);
  services_.audio->setCombatAlertsEnabled(loaded.experience.combatAlertSoundsEnabled);
  services_.haptics->setHapticIntensity(loaded.experience.hapticIntensity);
  hexBoardAnimationEngine_->applySettings(loaded);
}

void GameViewModel::restoreSavedWorldOrPreparePlacement() { applySavedWorld(loadPersistedSnapshot()); }

void GameViewModel::applySavedWorld(std::optional<GameWorldSnapshot> snapshot) {
  if (snapshot && snapshot->hasPlacedHomeBase) {
    engine_->restore(*snapshot);
    const GeoCoordinate anchor{snapshot->anchorLatitude, snapshot->anchorLongitude};
    // The snapshot shares the engine's tiles: held on, it would make every
    // tile the start-up touches next a copy.
    snapshot.reset();
    applySavedCustomizationColors();

    const GeoCoordinate point = HexCoordinate::sanitizedWorldCoordinate(anchor, fallbackHexCentre());
    if (!HexCoordinate::isUsableWorldCoordinate(anchor)) {
      // The world moves: the log says from where, the player is told.
      qWarning("tilora: saved world: anchor %.17g, %.17g is no place on the globe; the world is placed at %.4f, %.4f",
               anchor.latitude, anchor.longitude, point.latitude, point.longitude);
      errorBanner_.set(savedAnchorMovedText(point));
      // The banner goes with the next screen; the inbox keeps it.
      savedWorldNotice_ = savedAnchorMovedText(point);
    }
    const GeoCoordinate grid{nearestQuarterDegree(point.latitude), 0};
    anchorCoordinate_.set(HexCoordinate::from(point, grid).centerCoordinate(grid));
    recenterCamera(*anchorCoordinate_, false);
    isPlacingHomeBase_.set(false);
    selectedCoordinate_.set(std::nullopt);

    if (!homeHubState_->lastPlayedMode) {
      homeHubState_.modify([&](HomeHubState& hub) {
        hub.lastPlayedMode = GamePlayMode::onlineInfinite;
        hub.lastPlayedAt = clock_->now();
      });
      saveHomeHubState();
    }

    if (!engine_->isAuthoritativeMultiplayerClient()) {
      const std::int64_t before = localPlayer().lrBalance;
      if (engine_->processElapsedTurns(clock_->now()) > 0) {
        const std::int64_t gain = std::max<std::int64_t>(0, localPlayer().lrBalance - before);
        statusBanner_.set("Welcome back · +" + std::to_string(gain) + " LR");
        scheduleBannerDismissal();
        saveWorldSnapshot();
      }
    }
    classifyVisibleTilesGeography();
    return;
  }

  engine_->clearWorldForOnboarding();
  FirstContactRecord::forgetAll(*preferences_);
  isPlacingHomeBase_.set(true);
  hasUserManuallyPickedHomeBaseCandidate_ = false;
  const std::optional<LocationFix> last = locationManager_->lastLocation();
  const std::optional<GeoCoordinate> live = last ? std::optional(last->coordinate) : std::nullopt;
  anchorCoordinate_.set(HexCoordinate::resolveInitialHomeBaseAnchor(live, fallbackHexCentre()));
  candidateHomeBaseHex_.set(live && HexCoordinate::isUsableWorldCoordinate(*live)
                                ? HexCoordinate::from(*live, *anchorCoordinate_)
                                : HexCoordinate(0, 0));
  rebuildPlacementPreviewTiles();
  recenterCamera(candidateHomeBaseHex_->centerCoordinate(*anchorCoordinate_), false);
}

void GameViewModel::startLocation() {
  if (*isPlacingHomeBase_) locationManager_->setHasDeliveredInitialFix(false);
  locationManager_->setTrackingRealGPS(true);
  switch (locationManager_->authorizationStatus()) {
    case LocationAuthorization::authorizedAlways:
      locationManager_->startAuthorizedUpdates(*isPlacingHomeBase_);
      break;
    case LocationAuthorization::notDetermined: locationManager_->requestWhenInUseAuthorization(); break;
    case LocationAuthorization::restricted:
    case LocationAuthorization::denied: break;
  }
}

void GameViewModel::applySavedCustomizationColors() {
  const auto faction = preferences_->stringWithLegacyFallback(factionColorKey);
  const auto avatar = preferences_->stringWithLegacyFallback(avatarColorKey);
  if (!faction && !avatar) return;
  // An absent avatar colour leaves the engine's as it is; it is never cleared.
  std::optional<std::optional<std::string>> avatarChange;
  if (avatar) avatarChange.emplace(*avatar);
  engine_->setFactionCustomization(std::string(GameWorldEngine::localPlayerID), faction, avatarChange);
}

void GameViewModel::observeLinkedAccount() {
  AccountLink& accounts = *programServices().accounts;
  accountLinkCancellable_ = connect(
      &accounts, &AccountLink::sessionChanged, this,
      [this] {
        if (!isAuthorizedDeveloper()) {
          isDeveloperModeUnlocked_.set(false);
          isShowingDeveloperToolsSheet_.set(false);
        }
        Q_EMIT developerModeChanged();
      },
      Qt::QueuedConnection);
}

// ---- The online hooks -----------------------------------------------------
// With no backend reachable the live world is the local engine: the
// connection passes its stages and ends connected, and there is no presence
// to keep. The online sync replaces these.

void GameViewModel::startMultiplayerServices() { liveWorldSync_->startMultiplayerServices(); }

void GameViewModel::startPresenceHeartbeat() { liveWorldSync_->startPresenceHeartbeat(); }

// ---- Turns ----------------------------------------------------------------

void GameViewModel::startRealTimeTurnTimer() {
  // A new timer replaces the running one, so there is never more than one.
  turnCheckTimer_ = std::make_unique<QTimer>();
  turnCheckTimer_->setInterval(TurnCheck::intervalMilliseconds);
  connect(turnCheckTimer_.get(), &QTimer::timeout, this, [this] {
    std::int64_t turns = 0;
    const bool ran = runGuarded("the turn timer", [this, &turns] { turns = runTurnCheck(); });
    // A catch-up goes on at once, a turn between frames. A check a guard
    // held (the hub, the app in the background) or a fault waits for the
    // ordinary check.
    const bool goesOn = ran && turns > 0 && commands_->turnCheck().isCatchingUp();
    const int interval = goesOn ? 0 : TurnCheck::intervalMilliseconds;
    if (turnCheckTimer_ && turnCheckTimer_->interval() != interval) turnCheckTimer_->setInterval(interval);
  });
  turnCheckTimer_->start();
}


// ---- Stored hub state, world and inbox ------------------------------------

void GameViewModel::deliverSavedWorldNotice() {
  if (!savedWorldNotice_) return;
  std::vector<InboxItem> inbox = *inboxItems_;
  inbox.insert(inbox.begin(), InboxItem(UUID::random(), clock_->now(), "Your saved world was mended",
                                        *std::exchange(savedWorldNotice_, std::nullopt), InboxCategory::alert,
                                        InboxSeverity::warning, false, std::nullopt, std::nullopt));
  inboxItems_.set(std::move(inbox));
  saveInboxItems();
}

std::vector<InboxItem> GameViewModel::loadInboxItems() { return loadStoredInbox(*preferences_); }

void GameViewModel::saveInboxItems() {
  std::string bytes;
  try {
    Json document = Json::array();
    for (const auto& item : *inboxItems_) document.push_back(item.toJson());
    bytes = json::dump(document);
  } catch (const std::exception&) {
    return;
  }
  writePreference("the inbox", [&] { preferences_->setData(savedInboxItemsKey, std::move(bytes)); });
}

}  // namespace tilora::app
