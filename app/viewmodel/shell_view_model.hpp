#pragma once
// What the launch splash and the home hub read of the view model and call on
// it: the navigation stage, the boot state, the hub state and the player's
// identity and colours, and the operations the hub's controls start.
// GameViewModel implements it; the shell depends on nothing more.
#include <map>
#include <optional>
#include <string>

#include "app/viewmodel/server_boot_state.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/home_hub_state.hpp"
#include "core/clientmodels/play_mode.hpp"
#include "core/model/player_state.hpp"

namespace tilora {
class GameWorldEngine;
}

namespace tilora::app {

class ShellViewModel {
 public:
  virtual ~ShellViewModel() = default;

  // ---- State ---------------------------------------------------------------
  virtual const AppNavigationStage& navigationStage() const = 0;
  virtual const ServerBootState& serverBootState() const = 0;
  virtual const HomeHubState& homeHubState() const = 0;
  virtual const GameWorldEngine& engine() const = 0;
  virtual const std::optional<std::string>& statusBanner() const = 0;
  virtual const std::map<GamePlayMode, std::string>& soloSaveSummaries() const = 0;
  virtual const std::optional<std::string>& chosenPlayerDisplayName() const = 0;
  virtual PlayerState localPlayer() const = 0;
  virtual std::string localFactionColorHex() const = 0;
  virtual std::string localAvatarColorHex() const = 0;
  virtual bool isShowingSettingsSheet() const = 0;
  virtual bool isShowingDeveloperToolsSheet() const = 0;
  virtual bool isDeveloperModeUnlocked() const = 0;
  virtual int onlinePlayersCount() const = 0;
  virtual std::string remoteDisplayName() = 0;
  // What is true of the game server now.
  virtual ServerReach serverReach() const = 0;

  // ---- Operations -----------------------------------------------------------
  virtual void completeLaunchSplash() = 0;
  virtual void continueLastSession() = 0;
  virtual void startInteractiveTutorialInstance() = 0;
  virtual void unlockDeveloperMode() = 0;
  virtual std::string continueSubtitle(GamePlayMode mode) const = 0;
  virtual void launchGameMode(GamePlayMode mode) = 0;
  virtual void startFreshSoloMode(GamePlayMode mode) = 0;
  virtual void openProfileNameEditorFromHomeHub() = 0;
  virtual void setCustomFactionColor(const std::string& hex) = 0;
  virtual void setCustomAvatarColorway(const std::optional<std::string>& hex) = 0;
  virtual void retryServerConnection() = 0;
  virtual void syncShardNow() = 0;
  virtual void openAccountLinkSheet(AccountLinkSheetMode mode) = 0;
  virtual void setShowingSettingsSheet(bool showing) = 0;
  virtual void setShowingDeveloperToolsSheet(bool showing) = 0;
  virtual void returnToHomeHub() = 0;
};

}  // namespace tilora::app
