#pragma once
// The settings family (viewModel.settings in QML, vm.settings() in C++):
// the graphics presets, resetting settings, the map layer switch, the avatar
// colour, sign-in, the display name and its checks, the two resets of the
// player's data, and the developer page's world operations. The settings,
// the layer, the theme and the name check's status stay the view model's
// published state, whose observers store them and tell the services; this
// object reaches them only through the SettingsState it is handed.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/commands/set_aside_worlds.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/settings_options.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora {
class PreferenceStore;
class SupabaseGameServiceClient;
}  // namespace tilora

namespace tilora::app {

class CommandHost;
class DeviceResetHooks;
class DisplayNames;
class GameCommands;
class LiveWorldSync;
class StorageAlerts;
struct DisplayNameAvailabilityStatus;

// What the settings operations read and write of the view model.
class SettingsState {
 public:
  virtual ~SettingsState() = default;
  virtual const GameSettings& gameSettings() const = 0;
  virtual void setGameSettings(GameSettings settings) = 0;
  virtual void setPrivacySettings(PlayerPrivacySettings settings) = 0;
  virtual void modifyPrivacySettings(const std::function<void(PlayerPrivacySettings&)>& change) = 0;
  virtual MapLayerMode mapLayerMode() const = 0;
  virtual void setMapLayerMode(MapLayerMode mode) = 0;
  virtual void setThemeMode(AppThemeMode mode) = 0;
  virtual void setCameraPitch(double degrees) = 0;
  virtual void setCustomAvatarColorway(const std::optional<std::string>& hex) = 0;
  virtual void openAccountLinkSheet(AccountLinkSheetMode mode) = 0;
  virtual void setShowingPrivacySettingsSheet(bool showing) = 0;
  // The chosen name, else the one the server knows this player by.
  virtual std::string displayName() = 0;

  // The name checks: each request is numbered, and only the latest one's
  // answer is published (as the view model's display-name status).
  virtual int nextDisplayNameRequest() = 0;
  virtual void showDisplayNameAnswer(int request, const DisplayNameAvailabilityStatus& answer) = 0;
  virtual DisplayNames& displayNames() = 0;
  virtual void setShowingDisplayNamePrompt(bool showing) = 0;
  // The signed-in Game Center alias; none when not signed in.
  virtual std::optional<std::string> gameCenterAlias() const = 0;

  // The resets: the identity the server knows, back to a fresh install
  // here (a new identity), and where the server side of a reset goes.
  virtual std::string persistentRemotePlayerID() const = 0;
  virtual void resetLocalDeviceToFreshInstall(const std::string& statusMessage) = 0;
  virtual DeviceResetHooks& deviceResetHooks() = 0;

  // The stored data: what could not be read or written, the store itself,
  // and putting back a copy taken before a reset or a saved world kept
  // aside (each reads the world and what goes with it again).
  virtual StorageAlerts& storageAlerts() = 0;
  virtual const PreferenceStore& preferences() const = 0;
  virtual bool restoreResetBackup(const std::string& key) = 0;
  virtual bool restoreSetAsideWorld(const std::string& key) = 0;

  // The backend, for the faction spawns: raiders live on a real server.
  virtual bool isConnectedToRealBackend() const = 0;
  virtual std::shared_ptr<SupabaseGameServiceClient> serviceClient() = 0;
  // Changes with every reset; an answer from before one is dropped.
  virtual int backendResetGeneration() const = 0;
  virtual LiveWorldSync& liveWorldSync() = 0;
  virtual void startMultiplayerServices() = 0;
  // Engine, selection, banners, saving, sync, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The road turns and the raider feedback run on.
  virtual GameCommands& commands() = 0;
};

class SettingsSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's settings property.")

 public:
  // Told each answer to a name check or confirmation.
  using NameAnswer = std::function<void(const DisplayNameAvailabilityStatus&)>;

  SettingsSurface(SettingsState& state, QObject* parent);

  // The settings pages' own edits; observers store them and tell the services.
  void setGameSettings(GameSettings settings) { state_.setGameSettings(std::move(settings)); }
  void setThemeMode(AppThemeMode mode) { state_.setThemeMode(mode); }
  void setCameraPitch(double degrees) { state_.setCameraPitch(degrees); }
  void showPrivacySettingsSheet() { state_.setShowingPrivacySettingsSheet(true); }
  void applyGraphicsQualityPreset(GraphicsQualityPreset preset);
  // No category: every setting.
  void resetGameSettings(std::optional<SettingsCategory> category);
  // Onto the player's own region the selection keeps only an own tile.
  void setMapLayerMode(MapLayerMode mode);
  Q_INVOKABLE void selectMapLayer(int mode) { setMapLayerMode(static_cast<MapLayerMode>(mode)); }
  // A colour text, or null/undefined to match the region colour again.
  Q_INVOKABLE void setAvatarColorway(const QVariant& hex);
  Q_INVOKABLE bool hasAvatarOverride() const;
  Q_INVOKABLE void openSignInSheet() { state_.openAccountLinkSheet(AccountLinkSheetMode::signIn); }
  Q_INVOKABLE QString displayNameText() { return QString::fromStdString(state_.displayName()); }
  // Each check or confirmation publishes the checking status, then its
  // answer, which also goes to `answer`; a successful confirmation also
  // closes the prompt.
  Q_INVOKABLE void checkDisplayNameAvailability(const QString& name) { checkDisplayNameAvailability(name.toStdString(), {}); }
  void checkDisplayNameAvailability(const std::string& name, NameAnswer answer);
  Q_INVOKABLE void confirmPlayerDisplayName(const QString& name) { confirmPlayerDisplayName(name.toStdString(), {}); }
  void confirmPlayerDisplayName(const std::string& name, NameAnswer answer);
  // Dismissible exactly when a name was chosen before; the status goes idle.
  Q_INVOKABLE void openDisplayNameEditor();
  // Closes the prompt without storing anything.
  void closeDisplayNamePrompt() { state_.setShowingDisplayNamePrompt(false); }
  // The chosen name, else an alias the validator accepts, else empty.
  std::string suggestedDisplayName();
  std::optional<std::string> gameCenterAlias() const { return state_.gameCenterAlias(); }
  // Clears the player's data here and on the server (a new identity).
  Q_INVOKABLE void clearPlayerData();
  // Resets this device, then the shared server world.
  Q_INVOKABLE void resetServer();

  // Storage: the problems, the copies taken before resets (newest first)
  // and the saved worlds kept aside because they did not read. A kept-aside
  // world is put back (the world played now is copied aside first) when it
  // reads now, or written to a new file in `directory` (its path, or
  // nothing with the banner saying why).
  StorageAlerts& storageAlerts() { return state_.storageAlerts(); }
  std::vector<PreferenceBackupSummary> resetBackups() const;
  bool restoreResetBackup(const std::string& key) { return state_.restoreResetBackup(key); }
  std::vector<SetAsideWorldSummary> setAsideWorlds() const;
  bool restoreSetAsideWorld(const std::string& key) { return state_.restoreSetAsideWorld(key); }
  std::optional<std::string> exportSetAsideWorld(const std::string& key, const std::string& directory);

  // Developer tools.
  Q_INVOKABLE void grantDeveloperBonusLR(qint64 amount);
  // One turn now, announced with the rules' income for it.
  Q_INVOKABLE void advanceTurn();
  Q_INVOKABLE void spawnRivalFactionNearby();
  // Near the selected tile or the home base; on a real server the server
  // spawns them and the banner waits for the pull that brings them.
  Q_INVOKABLE void spawnRaiderFactionNearby();

 private:
  void tapHaptic();
  // A check or confirmation of the sync's names, numbered for its answer.
  template <class Ask>
  void askNames(NameAnswer answer, Ask&& ask);

  SettingsState& state_;
};

}  // namespace tilora::app
