#pragma once
// The settings family (viewModel.settings in QML, vm.settings() in C++):
// the graphics presets, resetting settings, the map layer switch, the avatar
// colour, sign-in, the display name, and the developer page's world
// operations. The settings, the layer and the theme stay the view model's
// published state, whose observers store them and tell the services; this
// object reaches them only through the SettingsState it is handed. The
// display-name modal, the two resets and the faction spawns are still the
// view model's own and are reached through here.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/settings_options.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;
class GameViewModel;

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
  // The chosen name, else the one the server knows this player by.
  virtual std::string displayName() = 0;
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
  SettingsSurface(SettingsState& state, GameViewModel& viewModel, QObject* parent);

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
  Q_INVOKABLE void checkDisplayNameAvailability(const QString& name);
  Q_INVOKABLE void confirmPlayerDisplayName(const QString& name);
  Q_INVOKABLE void openDisplayNameEditor();
  Q_INVOKABLE void clearPlayerData();
  Q_INVOKABLE void resetServer();

  // Developer tools.
  Q_INVOKABLE void grantDeveloperBonusLR(qint64 amount);
  // One turn now, announced with the rules' income for it.
  Q_INVOKABLE void advanceTurn();
  Q_INVOKABLE void spawnRivalFactionNearby();
  Q_INVOKABLE void spawnRaiderFactionNearby();

 private:
  void tapHaptic();

  SettingsState& state_;
  // For what still lives on the view model.
  GameViewModel& vm_;
};

}  // namespace tilora::app
