// GameViewModel: the local player's identity, name and colours.
#include <QVariant>
#include <algorithm>
#include <cctype>

#include "app/viewmodel/game_view_model.hpp"
#include "core/base/uuid.hpp"
#include "core/model/display_name_validator.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

// Normalised; "#00E5FF" for an unusable or reserved hostile colour.
std::string usableColor(std::string_view hex) {
  return FactionColorPreset::sanitizedPlayerColorHex(std::string(hex));
}

}  // namespace

std::string GameViewModel::standByColor(const char* key) const {
  const auto stored = preferences_->stringWithLegacyFallback(key);
  return usableColor(stored.value_or(std::string(FactionColorPreset::defaultHex)));
}

PlayerState GameViewModel::localPlayer() const {
  const std::string id(GameWorldEngine::localPlayerID);
  if (auto it = engine_->players().find(id); it != engine_->players().end()) return it->second;
  std::optional<std::string> provisional = *provisionalPlayerDisplayName_;
  if (!provisional) provisional = preferences_->string(provisionalDisplayNameKey);
  return standByLocalPlayer(*chosenPlayerDisplayName_, provisional, preferences_->stringWithLegacyFallback(factionColorKey),
                            preferences_->stringWithLegacyFallback(avatarColorKey));
}

std::string GameViewModel::localFactionColorHex() const { return usableColor(localPlayer().factionColorHex); }

std::string GameViewModel::localAvatarColorHex() const {
  const PlayerState player = localPlayer();
  return usableColor(player.avatarColorHex.value_or(player.factionColorHex));
}

int GameViewModel::ownedTileCount() const {
  return static_cast<int>(engine_->ownedTileCount(std::string(GameWorldEngine::localPlayerID)));
}

std::string GameViewModel::remoteDisplayName() {
  if (*chosenPlayerDisplayName_ && !(*chosenPlayerDisplayName_)->empty()) return **chosenPlayerDisplayName_;
  auto valid = [](const std::optional<std::string>& name) {
    return name && PlayerDisplayNameValidator::validate(*name).isValid();
  };
  if (valid(*provisionalPlayerDisplayName_)) return **provisionalPlayerDisplayName_;
  if (auto stored = preferences_->string(provisionalDisplayNameKey); valid(stored)) {
    provisionalPlayerDisplayName_.set(stored);
    return *stored;
  }
  const std::string generated =
      PlayerDisplayNameValidator::generateProvisionalName(preferences_->string(deviceIdentityKey));
  provisionalPlayerDisplayName_.set(generated);
  writePreference("the display name", [&] { preferences_->setString(provisionalDisplayNameKey, generated); });
  return generated;
}

void GameViewModel::setCustomFactionColor(const std::string& hex) {
  const std::string color = usableColor(hex);
  writePreference("the region colour", [&] { preferences_->setString(factionColorKey, color); });
  engine_->setFactionCustomization(std::string(GameWorldEngine::localPlayerID), color);
  showBanner("🎨 Region color updated");
  tapHaptic();
  bumpStateVersion();
  saveWorldSnapshot();
  syncPlayerStateToServer();
}

void GameViewModel::setCustomAvatarColorway(const std::optional<std::string>& hex) {
  const std::string id(GameWorldEngine::localPlayerID);
  if (hex) {
    const std::string color = usableColor(*hex);
    writePreference("the avatar colour", [&] { preferences_->setString(avatarColorKey, color); });
    engine_->setFactionCustomization(id, std::nullopt, std::optional<std::optional<std::string>>(std::in_place, color));
    showBanner("🧭 Explorer avatar colorway updated");
  } else {
    // The older key too, or the cleared colour would come back from it.
    writePreference("the avatar colour", [&] {
      preferences_->remove(avatarColorKey);
      preferences_->remove(*PreferenceStore::legacyKey(avatarColorKey));
    });
    engine_->setFactionCustomization(id, std::nullopt,
                                     std::optional<std::optional<std::string>>(std::in_place, std::nullopt));
    showBanner("🧭 Explorer avatar matched to Region color");
  }
  tapHaptic();
  bumpStateVersion();
  saveWorldSnapshot();
}

void GameViewModel::setAvatarColorway(const QVariant& hex) {
  if (hex.isNull() || !hex.isValid()) {
    setCustomAvatarColorway(std::nullopt);
  } else {
    setCustomAvatarColorway(hex.toString().toStdString());
  }
}

std::string GameViewModel::persistentRemotePlayerID() const { return "player-" + baseDeviceUUID(); }

// The device identity: made once and kept.
std::string GameViewModel::baseDeviceUUID() const {
  auto identity = preferences_->stringWithLegacyFallback(deviceIdentityKey, true);
  if (!identity || identity->empty()) identity = unstoredDeviceIdentity_;
  if (!identity || identity->empty()) {
    std::string fresh = UUID::random().uuidString().substr(0, 8);
    std::transform(fresh.begin(), fresh.end(), fresh.begin(), [](unsigned char c) { return std::tolower(c); });
    try {
      preferences_->setString(deviceIdentityKey, fresh);
    } catch (const PreferenceWriteError&) {
      // Kept for this run only; the next run makes another.
      unstoredDeviceIdentity_ = fresh;
    }
    identity = fresh;
  }
  return *identity;
}

// The player row upload belongs to the sync family, which comes with the
// live world.
void GameViewModel::syncPlayerStateToServer() {
  if (!isLocalIsolatedSession()) Q_EMIT playerSyncRequested();
}

}  // namespace tilora::app
