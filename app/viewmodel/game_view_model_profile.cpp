// GameViewModel: the local player's identity, name and colours.
#include <QVariant>

#include "app/viewmodel/game_view_model.hpp"
#include "core/model/display_name_validator.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

// Normalised; "#00E5FF" for an unusable or reserved hostile colour.
std::string usableColor(std::string_view hex) {
  std::string normalized = FactionColorPreset::normalizeHex(hex);
  if (normalized.size() != 7 || FactionColorPreset::isReservedHostileColor(normalized)) {
    return std::string(FactionColorPreset::defaultHex);
  }
  return normalized;
}

}  // namespace

std::string GameViewModel::standByColor(const char* key) const {
  const auto stored = preferences_->string(key);
  return usableColor(stored.value_or(std::string(FactionColorPreset::defaultHex)));
}

PlayerState GameViewModel::localPlayer() const {
  const std::string id(GameWorldEngine::localPlayerID);
  if (auto it = engine_->players().find(id); it != engine_->players().end()) return it->second;
  std::optional<std::string> provisional = *provisionalPlayerDisplayName_;
  if (!provisional) provisional = preferences_->string(provisionalDisplayNameKey);
  const auto stored = [&](const char* key, const char* legacy) {
    std::optional<std::string> value = preferences_->string(key);
    return value ? value : preferences_->string(legacy);
  };
  return standByLocalPlayer(*chosenPlayerDisplayName_, provisional,
                            stored(factionColorKey, "brevani.customization.factionColor.v1"),
                            stored(avatarColorKey, "brevani.customization.avatarColor.v1"));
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
  preferences_->setString(provisionalDisplayNameKey, generated);
  return generated;
}

void GameViewModel::setCustomFactionColor(const std::string& hex) {
  const std::string color = usableColor(hex);
  preferences_->setString(factionColorKey, color);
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
    preferences_->setString(avatarColorKey, color);
    engine_->setFactionCustomization(id, std::nullopt, std::optional<std::optional<std::string>>(std::in_place, color));
    showBanner("🧭 Explorer avatar colorway updated");
  } else {
    preferences_->remove(avatarColorKey);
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

// The player row upload belongs to the sync family, which comes with the
// live world.
void GameViewModel::syncPlayerStateToServer() { Q_EMIT playerSyncRequested(); }

}  // namespace tilora::app
