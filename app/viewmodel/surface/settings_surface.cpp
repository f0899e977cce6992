#include "app/viewmodel/surface/settings_surface.hpp"

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

SettingsSurface::SettingsSurface(SettingsState& state, GameViewModel& viewModel, QObject* parent)
    : QObject(parent), state_(state), vm_(viewModel) {}

void SettingsSurface::tapHaptic() {
  HapticsPort& haptics = state_.shared().haptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

void SettingsSurface::applyGraphicsQualityPreset(GraphicsQualityPreset preset) {
  GameSettings settings = state_.gameSettings();
  settings.experience.applyGraphicsPreset(preset);
  state_.setGameSettings(std::move(settings));
}

void SettingsSurface::resetGameSettings(std::optional<SettingsCategory> category) {
  CommandHost& shared = state_.shared();
  auto resetFeel = [&](bool withMapLayer) {
    state_.setThemeMode(AppThemeMode::dark);
    if (withMapLayer) state_.setMapLayerMode(MapLayerMode::hybrid);
    state_.setCameraPitch(GameViewModel::defaultCameraPitch);
    shared.audio().setMuted(false);
    shared.audio().setMasterVolume(1.0);
    shared.audio().setSFXVolume(1.0);
    shared.haptics().setHapticsEnabled(true);
  };
  if (!category) {
    GameSettings defaults;
    defaults.resetAll();
    resetFeel(true);
    state_.setPrivacySettings(PlayerPrivacySettings::defaults());
    state_.setGameSettings(std::move(defaults));
    shared.core().setStatusBanner("All game settings restored to defaults");
  } else {
    GameSettings settings = state_.gameSettings();
    settings.reset(*category);
    switch (*category) {
      case SettingsCategory::general:
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInBorderContestAlerts = true; });
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInTradeOfferAlerts = true; });
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInBankCapAlerts = true; });
        break;
      case SettingsCategory::interface: state_.setMapLayerMode(MapLayerMode::hybrid); break;
      case SettingsCategory::experience: resetFeel(false); break;
      case SettingsCategory::accessibility:
      case SettingsCategory::online: break;
    }
    state_.setGameSettings(std::move(settings));
    shared.core().setStatusBanner(std::string(title(*category)) + " settings restored to defaults");
  }
}

void SettingsSurface::setMapLayerMode(MapLayerMode mode) {
  if (mode == state_.mapLayerMode()) return;
  state_.setMapLayerMode(mode);
  tapHaptic();
  if (mode != MapLayerMode::myRegion) return;
  ViewCoreHost& core = state_.shared().core();
  if (const auto selected = core.selectedCoordinate()) {
    // A wild hex (no tile stored yet) is not the player's either.
    const HexTile* tile = core.engine().tiles().find(*selected);
    if (tile == nullptr || tile->ownership.ownerID() != GameWorldEngine::localPlayerID) {
      core.setSelectedCoordinate(std::nullopt);
      core.setSelectedAttackSource(std::nullopt);
    }
  }
  core.cancelRangedTargeting();
}

void SettingsSurface::setAvatarColorway(const QVariant& hex) {
  if (hex.isNull() || !hex.isValid()) {
    state_.setCustomAvatarColorway(std::nullopt);
  } else {
    state_.setCustomAvatarColorway(hex.toString().toStdString());
  }
}

bool SettingsSurface::hasAvatarOverride() const {
  return state_.shared().core().localPlayer().avatarColorHex.has_value();
}

void SettingsSurface::grantDeveloperBonusLR(qint64 amount) {
  ViewCoreHost& core = state_.shared().core();
  core.engine().grantBonusLR(amount, std::string(GameWorldEngine::localPlayerID));
  core.setErrorBanner(std::nullopt);
  core.setStatusBanner("Dev · +" + std::to_string(amount) + " Reserve LR");
  core.scheduleBannerDismissal();
  core.bumpStateVersion();
  core.saveWorldSnapshot();
  if (!core.isLocalIsolatedSession()) state_.shared().sync().syncPlayerStateToServer();
}

void SettingsSurface::advanceTurn() {
  // The rules' figure for one turn, read before it runs.
  const std::int64_t income =
      state_.shared().core().engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID));
  state_.commands().context().performEngineAction(GameAction(GameAction::ProcessTurn{}),
                                                  "New turn · +" + std::to_string(income) + " LR");
  state_.shared().checkAndTriggerFirstContactCameraPan();
  state_.commands().tactics().checkAndTriggerRaiderIncursionFeedback();
}

// ---- Still the view model's own ----------------------------------------------------
void SettingsSurface::checkDisplayNameAvailability(const QString& name) { vm_.checkDisplayNameAvailability(name); }
void SettingsSurface::confirmPlayerDisplayName(const QString& name) { vm_.confirmPlayerDisplayName(name); }
void SettingsSurface::openDisplayNameEditor() { vm_.openDisplayNameEditor(); }
void SettingsSurface::clearPlayerData() { vm_.clearPlayerData(); }
void SettingsSurface::resetServer() { vm_.resetServer(); }
void SettingsSurface::spawnRivalFactionNearby() { vm_.spawnRivalFactionNearby(); }
void SettingsSurface::spawnRaiderFactionNearby() { vm_.spawnRaiderFactionNearby(); }

}  // namespace tilora::app
