// GameViewModel: what follows a change of the settings and of the separate
// preferences (stored keys, the shared services, the board), the appearance
// values the window reads and the developer gate. `isSyncingGameSettings` keeps the settings
// record and its three mirrored flags from feeding each other.
#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/clientmodels/settings_options.hpp"

namespace tilora::app {

// Does nothing while the sync flag is up, which is how readGameSettings can load the record at
// start-up without saving it back, and how a mirrored flag can update the record without setting
// off the full round of side effects.
void GameViewModel::didSetGameSettings() {
  if (!isSyncingGameSettings_) applyGameSettingsSideEffects();
}

// Pushes one changed record outwards: to the store, to the three mirrored flags, then to the
// audio, haptics and board. The sync flag stays up throughout, so a mirror set here finds
// didSetMirroredFlag unwilling to write the record a second time.
void GameViewModel::applyGameSettingsSideEffects() {
  isSyncingGameSettings_ = true;
  // A copy, so every step below works from the same values even if something reacting to a set
  // touches the live record.
  const GameSettings settings = *gameSettings_;
  writePreference("the game settings", [&] { settings.save(*preferences_); });
  if (*showsResourceIconsOnMap_ != settings.interface.showResourceIconsOnMap) {
    showsResourceIconsOnMap_.set(settings.interface.showResourceIconsOnMap);
  }
  if (*isAutoClaimUnderfootEnabled_ != settings.general.walkAutoClaimUnderfoot) {
    isAutoClaimUnderfootEnabled_.set(settings.general.walkAutoClaimUnderfoot);
  }
  if (*isCameraFollowingStride_ != settings.general.walkAutoFollowCamera) {
    isCameraFollowingStride_.set(settings.general.walkAutoFollowCamera);
  }
  // The services keep their own values; setting an equal one changes nothing.
  services_.audio->setUISoundsEnabled(settings.experience.uiClickSoundsEnabled);
  services_.audio->setCombatAlertsEnabled(settings.experience.combatAlertSoundsEnabled);
  services_.haptics->setHapticIntensity(settings.experience.hapticIntensity);
  hexBoardAnimationEngine_->applySettings(settings);
  bumpStateVersion();
  isSyncingGameSettings_ = false;
}

// Carries a change the other way, from one mirrored flag into the settings record. The lambda
// picks the record's field for the given flag, and any field other than the first two is taken as
// the camera one, so a fourth mirror needs its own branch here and in the choice of `flag` below.
void GameViewModel::didSetMirroredFlag(ViewField field) {
  auto member = [&](GameSettings& s) -> bool& {
    if (field == ViewField::showsResourceIconsOnMap) return s.interface.showResourceIconsOnMap;
    if (field == ViewField::isAutoClaimUnderfootEnabled) return s.general.walkAutoClaimUnderfoot;
    return s.general.walkAutoFollowCamera;
  };
  const bool flag = field == ViewField::showsResourceIconsOnMap       ? *showsResourceIconsOnMap_
                    : field == ViewField::isAutoClaimUnderfootEnabled ? *isAutoClaimUnderfootEnabled_
                                                                      : *isCameraFollowingStride_;
  GameSettings current = *gameSettings_;
  // Writes only on a real difference: a flag of true against a stored false changes the record and
  // saves it, while true against true leaves the store alone.
  if (!isSyncingGameSettings_ && member(current) != flag) {
    isSyncingGameSettings_ = true;
    gameSettings_.modify([&](GameSettings& s) { member(s) = flag; });
    // The save has to be made here, because the raised sync flag keeps didSetGameSettings from
    // making it.
    writePreference("the game settings", [&] { gameSettings_->save(*preferences_); });
    isSyncingGameSettings_ = false;
  }
  // Stands outside the check above, so the icons flag bumps the version even when the record
  // already agreed or a sync was running.
  if (field == ViewField::showsResourceIconsOnMap) bumpStateVersion();
}

// Encodes before it touches the store, so settings that cannot be encoded leave the previously
// stored ones in place.
void GameViewModel::didSetPrivacySettings() {
  std::string bytes;
  try {
    bytes = json::dump(privacySettings_->toJson());
  } catch (const std::exception&) {
    return;
  }
  writePreference("the privacy settings",
                  [&] { preferences_->setData(GameSettings::privacySettingsDefaultsKey, std::move(bytes)); });
}

void GameViewModel::didSetThemeMode() {
  // Stored as the raw text that readAppearance parses back at start-up; a text it does not know
  // leaves the theme at its default.
  writePreference("the theme", [&] { preferences_->setString(themeModeKey, std::string(rawValue(*themeMode_))); });
  bumpStateVersion();
  Q_EMIT appearanceChanged();
}

void GameViewModel::didSetMapLayerMode() {
  writePreference("the map layer", [&] { mapLayerMode::save(*mapLayerMode_, *preferences_); });
  bumpStateVersion();
  Q_EMIT appearanceChanged();
}

void GameViewModel::didSetShowFPSCounter() {
  writePreference("the frame-rate badge", [&] { preferences_->setBoolean(showFPSCounterKey, *showFPSCounter_); });
  Q_EMIT appearanceChanged();
}

// Recounts the whole list on each change instead of adjusting the counter, so it cannot drift:
// three items with one read give 2. The full inbox is then stored.
void GameViewModel::didSetInboxItems() {
  int unread = 0;
  for (const auto& item : *inboxItems_) unread += item.isRead ? 0 : 1;
  unreadInboxCount_.set(unread);
  saveInboxItems();
}

void GameViewModel::didSetPendingWarDeclarationFactionID() {
  // The attack's source and target belong to the pending declaration: they are kept while a
  // faction is named and dropped together once it is cleared.
  if (pendingWarDeclarationFactionID_->has_value()) return;
  pendingWarAttackSource_.set(std::nullopt);
  pendingWarAttackTarget_.set(std::nullopt);
}

MapLayerRenderProfile GameViewModel::activeMapLayerProfile() const {
  return renderProfile(*mapLayerMode_, *isPlacingHomeBase_);
}

std::optional<AppThemeMode> GameViewModel::preferredColorScheme() const {
  // An empty result means the player states no preference, so the system's own scheme applies.
  if (*themeMode_ == AppThemeMode::system) return std::nullopt;
  return *themeMode_;
}

double GameViewModel::preferredDynamicTypeScale() const {
  switch (gameSettings_->accessibility.hudScale) {
    case HUDScaleOption::compact: return 0.88;
    case HUDScaleOption::standard: return 1.0;
    case HUDScaleOption::large: return 1.24;
  }
  // Reached only if the stored option matches none of the cases; the standard scale is then used.
  return 1.0;
}

bool GameViewModel::isAuthorizedDeveloper() const { return programServices().accounts->isDeveloperAuthorized(); }

void GameViewModel::handleDeviceShakeForDeveloperTools() {
  // Needs both an authorized account and a finished splash. observeLinkedAccount closes the sheet
  // again when a session change takes the authorization away.
  if (!isAuthorizedDeveloper() || isSplash(*navigationStage_)) return;
  tapHaptic();
  isShowingDeveloperToolsSheet_.set(true);
}

void GameViewModel::cancelRangedTargeting() {
  // Targeting that is already active is cancelled through the ranged commands; with none active,
  // the cancel goes to the interaction state machine instead.
  if (activeRangedTargeting_->has_value()) {
    commands_->ranged().cancelRangedTargeting();
  } else {
    interactionStateMachine_->cancelRangedTargeting();
  }
}

}  // namespace tilora::app
