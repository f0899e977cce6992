// GameViewModel: the local player's identity, name and colours.
#include <QVariant>
#include <algorithm>
#include <cctype>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/identity.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/sync/view_model_sync_host.hpp"
#include "core/base/uuid.hpp"
#include "core/model/display_name_validator.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

// Normalised; "#00E5FF" for an unusable or reserved hostile colour.
std::string profileColor(std::string_view hex) {
  return FactionColorPreset::sanitizedPlayerColorHex(std::string(hex));
}

}  // namespace

// The stored value goes through profileColor as well as the default, so a colour that was stored
// earlier but is unusable or reserved is not handed out.
std::string GameViewModel::standByColor(const char* key) const {
  const auto stored = preferences_->stringWithLegacyFallback(key);
  return profileColor(stored.value_or(std::string(FactionColorPreset::defaultHex)));
}

PlayerState GameViewModel::localPlayer() const {
  const std::string id(GameWorldEngine::localPlayerID);
  if (auto it = engine_->players().find(id); it != engine_->players().end()) return it->second;
  std::optional<std::string> provisional = *provisionalPlayerDisplayName_;
  // The name held in memory comes first; the stored one is read only when there is none.
  if (!provisional) provisional = preferences_->string(provisionalDisplayNameKey);
  // The colours are passed on as stored; the two colour getters below normalise them when they
  // read the player.
  return standByLocalPlayer(*chosenPlayerDisplayName_, provisional, preferences_->stringWithLegacyFallback(factionColorKey),
                            preferences_->stringWithLegacyFallback(avatarColorKey));
}

std::string GameViewModel::localFactionColorHex() const { return profileColor(localPlayer().factionColorHex); }

std::string GameViewModel::localAvatarColorHex() const {
  const PlayerState player = localPlayer();
  // Without an avatar colour of its own, the avatar takes the region colour.
  return profileColor(player.avatarColorHex.value_or(player.factionColorHex));
}

std::string GameViewModel::remoteDisplayName() { return onlineSync_->names().remoteDisplayName(); }

void GameViewModel::setCustomFactionColor(const std::string& hex) {
  // Normalised once, so the preference and the engine receive the same value. Unusable input is
  // therefore stored as "#00E5FF", not as it was typed.
  const std::string color = profileColor(hex);
  writePreference("the region colour", [&] { preferences_->setString(factionColorKey, color); });
  engine_->setFactionCustomization(std::string(GameWorldEngine::localPlayerID), color);
  showBanner("🎨 Region color updated");
  tapHaptic();
  bumpStateVersion();
  // Comes after the engine change, so the snapshot holds the new colour.
  saveWorldSnapshot();
  syncPlayerStateToServer();
}

// A value sets the avatar's own colour; nullopt clears it, and the avatar follows the region
// colour again.
void GameViewModel::setCustomAvatarColorway(const std::optional<std::string>& hex) {
  const std::string id(GameWorldEngine::localPlayerID);
  if (hex) {
    const std::string color = profileColor(*hex);
    writePreference("the avatar colour", [&] { preferences_->setString(avatarColorKey, color); });
    // The first nullopt gives no new region colour. In the nested optional, the outer one says
    // that the avatar colour changes and the inner one holds the new value.
    engine_->setFactionCustomization(id, std::nullopt, std::optional<std::optional<std::string>>(std::in_place, color));
    showBanner("🧭 Explorer avatar colorway updated");
  } else {
    // The older key too, or the cleared colour would come back from it.
    writePreference("the avatar colour", [&] {
      preferences_->remove(avatarColorKey);
      // The result is dereferenced directly, so avatarColorKey must have a legacy key.
      preferences_->remove(*PreferenceStore::legacyKey(avatarColorKey));
    });
    // Built in place to get a present outer optional around an empty inner one, meaning "clear
    // it". A plain std::nullopt would leave the outer one empty, as if no avatar change were
    // given.
    engine_->setFactionCustomization(id, std::nullopt,
                                     std::optional<std::optional<std::string>>(std::in_place, std::nullopt));
    showBanner("🧭 Explorer avatar matched to Region color");
  }
  tapHaptic();
  bumpStateVersion();
  saveWorldSnapshot();
}

// The namespace is spelled out because the bare name would find this member instead of the free
// function.
std::string GameViewModel::baseDeviceUUID() const { return tilora::app::baseDeviceUUID(*preferences_, unstoredDeviceIdentity_); }

// The shell's account session names no backend player yet, so the device
// identity stands.
std::string GameViewModel::persistentRemotePlayerID() const { return remotePlayerID(std::nullopt, baseDeviceUUID()); }

// A returned id is never empty: no service, no sign-in, no id and an empty id all give nullopt.
std::optional<std::string> GameViewModel::authenticatedGameCenterID() const {
  if (!gameCenter_ || !gameCenter_->isAuthenticated()) return std::nullopt;
  std::optional<std::string> id = gameCenter_->localPlayerID();
  if (!id || id->empty()) return std::nullopt;
  return id;
}

HexShardID GameViewModel::activeCanonicalShardID() const { return tilora::app::activeCanonicalShardID(*syncHost_); }

// The player row goes up through the online sync; not while a mode owns the
// engine.
void GameViewModel::syncPlayerStateToServer() {
  // Returns before the signal too, so its listeners hear nothing during an isolated session.
  if (isLocalIsolatedSession()) return;
  Q_EMIT playerSyncRequested();
  onlineSync_->syncPlayerStateToServer();
}

}  // namespace tilora::app
