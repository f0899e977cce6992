/*
 * Turns what the settings and developer pages ask for into changes of published state, engine
 * calls and server requests. Plain settings are copied, edited and set back as a whole, while the
 * developer tools change the engine first and then announce, redraw and save the result. Answers
 * that arrive later are guarded against being stale: name checks by a request number, the server
 * raider spawn by the reset generation. Both data resets clear this device before they hand over
 * to the server side.
 */
#include "app/viewmodel/surface/settings_surface.hpp"

#include <QPointer>
#include <cmath>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/device_reset.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/display_names.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

SettingsSurface::SettingsSurface(SettingsState& state, QObject* parent) : QObject(parent), state_(state) {}

void SettingsSurface::tapHaptic() {
  HapticsPort& haptics = state_.shared().haptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

// The preset is applied to a copy and set once, so observers see one complete change and no
// half-applied preset.
void SettingsSurface::applyGraphicsQualityPreset(GraphicsQualityPreset preset) {
  GameSettings settings = state_.gameSettings();
  settings.experience.applyGraphicsPreset(preset);
  state_.setGameSettings(std::move(settings));
}

// GameSettings holds only part of what the pages show. Theme, layer, camera, sound, haptics and
// privacy live elsewhere, so each category also has to restore its own share of those.
void SettingsSurface::resetGameSettings(std::optional<SettingsCategory> category) {
  CommandHost& shared = state_.shared();
  // The layer is optional because it belongs to the interface category: resetting experience alone
  // must leave the player's map layer as it is.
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
    // Hands over a complete default value, whereas the general category below touches only the
    // three alert switches.
    state_.setPrivacySettings(PlayerPrivacySettings::defaults());
    state_.setGameSettings(std::move(defaults));
    shared.core().setStatusBanner("All game settings restored to defaults");
  } else {
    GameSettings settings = state_.gameSettings();
    settings.reset(*category);
    switch (*category) {
      case SettingsCategory::general:
        // Only the alert opt-ins go back on; other privacy choices, such as the block list,
        // survive a reset of this category.
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInBorderContestAlerts = true; });
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInTradeOfferAlerts = true; });
        state_.modifyPrivacySettings([](PlayerPrivacySettings& p) { p.optInBankCapAlerts = true; });
        break;
      case SettingsCategory::interface: state_.setMapLayerMode(MapLayerMode::hybrid); break;
      case SettingsCategory::experience: resetFeel(false); break;
      // Nothing outside GameSettings is restored for these two, so the reset of the copy above is
      // all they need.
      case SettingsCategory::accessibility:
      case SettingsCategory::online: break;
    }
    state_.setGameSettings(std::move(settings));
    shared.core().setStatusBanner(std::string(title(*category)) + " settings restored to defaults");
  }
}

void SettingsSurface::setMapLayerMode(MapLayerMode mode) {
  // Choosing the layer already shown does nothing, not even a haptic tap. Settings resets set the
  // layer on the state directly and so skip the tap and the selection rules below.
  if (mode == state_.mapLayerMode()) return;
  state_.setMapLayerMode(mode);
  tapHaptic();
  if (mode != MapLayerMode::myRegion) return;
  ViewCoreHost& core = state_.shared().core();
  if (const auto selected = core.selectedCoordinate()) {
    // A wild hex (no tile stored yet) is not the player's either.
    const HexTile* tile = core.engine().tiles().find(*selected);
    // The null test has to come first, as the owner is read through the pointer. Going from hybrid
    // to myRegion with a neighbour's tile selected clears both the selection and the attack
    // source; an own tile stays selected.
    if (tile == nullptr || tile->ownership.ownerID() != GameWorldEngine::localPlayerID) {
      core.setSelectedCoordinate(std::nullopt);
      core.setSelectedAttackSource(std::nullopt);
    }
  }
  // Reached only for myRegion, whether or not a tile was selected or kept.
  core.cancelRangedTargeting();
}

void SettingsSurface::setAvatarColorway(const QVariant& hex) {
  // QML's null and undefined both end up here and remove the override; any other value is passed
  // on as text.
  if (hex.isNull() || !hex.isValid()) {
    state_.setCustomAvatarColorway(std::nullopt);
  } else {
    state_.setCustomAvatarColorway(hex.toString().toStdString());
  }
}

// Reads the local player, not the value setAvatarColorway writes, so it depends on the state
// carrying the colour over to the player.
bool SettingsSurface::hasAvatarOverride() const {
  return state_.shared().core().localPlayer().avatarColorHex.has_value();
}

void SettingsSurface::grantDeveloperBonusLR(qint64 amount) {
  ViewCoreHost& core = state_.shared().core();
  core.engine().grantBonusLR(amount, std::string(GameWorldEngine::localPlayerID));
  // Clears an older error so that it does not stand beside the news of the grant.
  core.setErrorBanner(std::nullopt);
  core.setStatusBanner("Dev · +" + std::to_string(amount) + " Reserve LR");
  core.scheduleBannerDismissal();
  core.bumpStateVersion();
  // Saved after the grant so that the stored world includes it. The push to the server follows
  // only outside an isolated session, which keeps its changes local.
  core.saveWorldSnapshot();
  if (!core.isLocalIsolatedSession()) state_.shared().sync().syncPlayerStateToServer();
}

void SettingsSurface::advanceTurn() {
  // The rules' figure for one turn, read before it runs.
  const std::int64_t income =
      state_.shared().core().engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID));
  state_.commands().context().performEngineAction(GameAction(GameAction::ProcessTurn{}),
                                                  "New turn · +" + std::to_string(income) + " LR");
  // Both checks look at the world as the turn left it, so they have to follow the action.
  state_.shared().checkAndTriggerFirstContactCameraPan();
  state_.commands().tactics().checkAndTriggerRaiderIncursionFeedback();
}

// ---- Storage -----------------------------------------------------------------------

std::vector<PreferenceBackupSummary> SettingsSurface::resetBackups() const {
  return listPreferenceBackups(state_.preferences());
}

std::vector<SetAsideWorldSummary> SettingsSurface::setAsideWorlds() const {
  return listSetAsideWorlds(state_.preferences());
}

std::optional<std::string> SettingsSurface::exportSetAsideWorld(const std::string& key, const std::string& directory) {
  ViewCoreHost& core = state_.shared().core();
  // Failures thrown as std::exception become an error banner and an empty result, so callers test
  // the return value and need no handler for them.
  try {
    // The full qualification is needed: inside this method the bare name would find the member
    // itself and hide the free function.
    const std::string path = tilora::app::exportSetAsideWorld(state_.preferences(), key, directory).string();
    core.setStatusBanner("✅ Exported to " + path);
    return path;
  } catch (const std::exception& error) {
    core.setErrorBanner("⚠️ The world could not be exported: " + std::string(error.what()));
    return std::nullopt;
  }
}

// ---- The display name ------------------------------------------------------------

template <class Ask>
void SettingsSurface::askNames(NameAnswer answer, Ask&& ask) {
  // The number is taken before the checking status is shown, which makes this request the latest.
  // If request 5 starts while 4 is pending, the late answer to 4 is not published, yet the
  // callback given with 4 is still told. That callback may be empty, hence the test.
  const int request = state_.nextDisplayNameRequest();
  state_.showDisplayNameAnswer(request, DisplayNameAvailabilityStatus::checking());
  ask(state_.displayNames(), [this, request, answer = std::move(answer)](const DisplayNameAvailabilityStatus& verdict) {
    state_.showDisplayNameAnswer(request, verdict);
    if (answer) answer(verdict);
  });
}

// Differs from confirmPlayerDisplayName only in the call made on the names. Capturing by reference
// is enough because askNames runs this function before it returns.
void SettingsSurface::checkDisplayNameAvailability(const std::string& name, NameAnswer answer) {
  askNames(std::move(answer), [&](DisplayNames& names, DisplayNames::Answer told) {
    names.checkDisplayNameAvailability(name, std::move(told));
  });
}

void SettingsSurface::confirmPlayerDisplayName(const std::string& name, NameAnswer answer) {
  askNames(std::move(answer), [&](DisplayNames& names, DisplayNames::Answer told) {
    names.confirmPlayerDisplayName(name, std::move(told));
  });
}

std::string SettingsSurface::suggestedDisplayName() { return state_.displayNames().suggestedPlayerDisplayName(); }

void SettingsSurface::openDisplayNameEditor() {
  // Taking a new number also outdates a check still under way, so its answer cannot replace the
  // idle status once the editor is open.
  state_.showDisplayNameAnswer(state_.nextDisplayNameRequest(), DisplayNameAvailabilityStatus::idle());
  state_.displayNames().openDisplayNameEditor();
}

// ---- The resets ----------------------------------------------------------------------

void SettingsSurface::clearPlayerData() {
  // Read before the reset makes a new identity.
  const std::string oldRemoteID = state_.persistentRemotePlayerID();
  const std::string oldDisplayName = state_.displayName();
  state_.resetLocalDeviceToFreshInstall("Clearing player data & resetting fresh install...");
  // Needs the values saved above, since the state now answers for the new identity and the server
  // has to clear the old one.
  state_.deviceResetHooks().clearPlayerDataOnServerAndReconnect(oldRemoteID, oldDisplayName);
}

// No old ID is read first, as the whole shared world is reset and not one player's data.
void SettingsSurface::resetServer() {
  state_.resetLocalDeviceToFreshInstall("Resetting global server world...");
  state_.deviceResetHooks().resetServerWorldAndReconnect();
}

// ---- Computer factions on demand -----------------------------------------------------

void SettingsSurface::spawnRivalFactionNearby() {
  ViewCoreHost& core = state_.shared().core();
  core.engine().spawnRivalFactionNearby("faction-solaris", "Solaris Guild", "#F59E0B", std::nullopt, std::nullopt);
  core.setStatusBanner("Dev · Rival faction seeded");
  core.scheduleBannerDismissal();
  core.bumpStateVersion();
  core.saveWorldSnapshot();
  // Runs after the spawn so that the new faction's visible tiles are classified too.
  core.classifyVisibleTilesGeography();
  if (!core.isLocalIsolatedSession()) state_.startMultiplayerServices();
}

void SettingsSurface::spawnRaiderFactionNearby() {
  ViewCoreHost& core = state_.shared().core();
  // Takes the server road only with a real backend and a session that is not isolated; otherwise
  // the engine spawns the raiders locally.
  if (state_.isConnectedToRealBackend() && !core.isLocalIsolatedSession()) {
    const HexShardID shard = state_.shared().activeCanonicalShardID();
    // Without a selected tile the home base is the centre.
    const HexCoordinate base = core.selectedCoordinate().value_or(core.localPlayer().homeBaseCoordinate);
    const GeoCoordinate centre = base.centerCoordinate(core.anchorCoordinate());
    // Local hexes count from this device's anchor, which the server cannot rely on. The place is
    // therefore expressed again on a grid that starts at longitude 0 and at the latitude rounded
    // to a quarter degree: 52.37 times 4 is 209.48, rounds to 209 and gives 52.25.
    const GeoCoordinate grid{std::round(centre.latitude * 4.0) / 4.0, 0};
    const HexCoordinate origin = HexCoordinate::from(centre, grid);
    core.setStatusBanner("🏴☠️ Spawning server Raider faction...");
    core.scheduleBannerDismissal();
    const int generation = state_.backendResetGeneration();
    // Becomes null when the surface is destroyed, so work finishing later can notice that. The
    // shared client pointer, in turn, keeps the client alive while the worker uses it.
    QPointer<SettingsSurface> self(this);
    std::shared_ptr<SupabaseGameServiceClient> client = state_.serviceClient();
    using Outcome = std::pair<std::optional<SupabaseGameServiceClient::SpawnShardRaiderResult>, std::string>;
    // Dropped when this object is gone or a reset happened meanwhile.
    const auto current = [generation](const QPointer<SettingsSurface>& surface) {
      // The pointer is tested before it is followed. Call this only on the GUI thread, where the
      // surface lives; the worker just passes the pointer along.
      return surface && generation == surface->state_.backendResetGeneration();
    };
    // The worker makes the blocking call and touches no view state. An exception is turned into
    // text here so that it reaches the GUI thread as ordinary data.
    detail::runOnWorker([client, shard, origin, self, current] {
      Outcome outcome;
      try {
        outcome = {client->spawnShardRaider(shard, origin), {}};
      } catch (const std::exception& error) {
        outcome = {std::nullopt, error.what()};
      }
      detail::postToGui([self, current, outcome, shard] {
        if (!current(self)) return;
        ViewCoreHost& core = self->state_.shared().core();
        if (!outcome.first) {
          core.setErrorBanner(outcome.second);
          core.scheduleBannerDismissal();
          return;
        }
        const std::string name = outcome.first->raiderName.value_or("Wild Raiders");
        // The banner waits for the pull that brings the new raiders.
        self->state_.liveWorldSync().pullPlayersAndShardTiles(shard, false, false, [self, current, name](const auto&) {
          // Checked a second time because the pull is another wait, during which a reset or the
          // end of this object may have come.
          if (!current(self)) return;
          ViewCoreHost& core = self->state_.shared().core();
          core.setStatusBanner("🏴☠️ Dev · " + name + " spawned on server");
          core.scheduleBannerDismissal();
          core.classifyVisibleTilesGeography();
        });
      });
    });
    // Keeps the local spawn below from adding a second group of raiders.
    return;
  }
  const std::optional<AIFaction> raider =
      core.engine().spawnRaiderFactionNearby(std::nullopt, std::nullopt, std::nullopt, core.now());
  // Without a free hex nothing was spawned, so this leaves before the version bump and the save.
  if (!raider) {
    core.setErrorBanner("No open Wild hex (2–4 away) for Raiders");
    core.scheduleBannerDismissal();
    return;
  }
  core.setStatusBanner("🏴☠️ Dev · " + raider->name + " spawned nearby");
  core.scheduleBannerDismissal();
  core.bumpStateVersion();
  core.saveWorldSnapshot();
  core.classifyVisibleTilesGeography();
}

}  // namespace tilora::app
