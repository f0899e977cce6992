#pragma once
// The application's view model: the one owner of game state in the program.
// One QObject whose members live in one file per family (state and
// start-up here, modes and profile beside it). It publishes a batch of
// changes by bumping `stateVersion`, plus the few properties QML animates.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "app/viewmodel/shell_view_model.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/solo_save_store.hpp"

namespace tilora::app {

class GameViewModel : public QObject, public ShellViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int stateVersion READ stateVersion NOTIFY stateVersionChanged)
  Q_PROPERTY(Stage stage READ stage NOTIFY stageChanged)
  Q_PROPERTY(int inGameMode READ inGameMode NOTIFY stageChanged)
  Q_PROPERTY(BootState bootState READ bootState NOTIFY bootStateChanged)
  Q_PROPERTY(QString bootMessage READ bootMessage NOTIFY bootStateChanged)
  Q_PROPERTY(int onlinePlayersCount READ onlinePlayersCount NOTIFY stateVersionChanged)
  Q_PROPERTY(bool hasStatusBanner READ hasStatusBanner NOTIFY statusBannerChanged)
  Q_PROPERTY(QString statusBanner READ statusBannerText NOTIFY statusBannerChanged)
  Q_PROPERTY(int lastPlayedMode READ lastPlayedMode NOTIFY stateVersionChanged)
  Q_PROPERTY(QString localFactionColorHex READ localFactionColorHexText NOTIFY stateVersionChanged)
  Q_PROPERTY(QString localAvatarColorHex READ localAvatarColorHexText NOTIFY stateVersionChanged)
  Q_PROPERTY(bool isShowingSettingsSheet READ isShowingSettingsSheet WRITE setShowingSettingsSheet NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingDeveloperToolsSheet READ isShowingDeveloperToolsSheet WRITE setShowingDeveloperToolsSheet
                 NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingAccountLinkSheet READ isShowingAccountLinkSheet NOTIFY sheetsChanged)
  Q_PROPERTY(int accountLinkSheetMode READ accountLinkSheetModeValue NOTIFY sheetsChanged)
  Q_PROPERTY(bool isShowingDisplayNamePrompt READ isShowingDisplayNamePrompt NOTIFY sheetsChanged)
  Q_PROPERTY(bool canDismissDisplayNamePrompt READ canDismissDisplayNamePrompt NOTIFY sheetsChanged)
  Q_PROPERTY(bool isDeveloperModeUnlocked READ isDeveloperModeUnlocked NOTIFY developerModeChanged)

 public:
  enum Stage { Splash = 0, HomeHub = 1, InGame = 2 };
  Q_ENUM(Stage)
  enum BootState { Connecting = 0, Failed = 1, Connected = 2 };
  Q_ENUM(BootState)

  static constexpr const char* factionColorKey = "tilora.customization.factionColor.v1";
  static constexpr const char* avatarColorKey = "tilora.customization.avatarColor.v1";
  static constexpr const char* displayNameKey = "tilora.player.displayName.v1";
  static constexpr const char* provisionalDisplayNameKey = "tilora.player.provisionalDisplayName.v1";
  static constexpr const char* deviceIdentityKey = "tilora.multiplayer.baseDeviceUUID.v1";
  static constexpr int bannerSeconds = 5;

  // The window's view model: a fresh engine (no seeded world, vision 2) on
  // the application clock and the shared preference store.
  explicit GameViewModel(QObject* parent = nullptr);
  GameViewModel(PreferenceStore& preferences, const Clock& clock, QObject* parent = nullptr);
  ~GameViewModel() override;

  // ---- ShellViewModel -------------------------------------------------------
  const AppNavigationStage& navigationStage() const override { return stage_; }
  const ServerBootState& serverBootState() const override { return bootState_; }
  const HomeHubState& homeHubState() const override { return hubState_; }
  const GameWorldEngine& engine() const override { return *engine_; }
  const std::optional<std::string>& statusBanner() const override { return statusBanner_; }
  const std::map<GamePlayMode, std::string>& soloSaveSummaries() const override { return soloSummaries_; }
  const std::optional<std::string>& chosenPlayerDisplayName() const override { return chosenName_; }
  PlayerState localPlayer() const override;
  std::string localFactionColorHex() const override;
  std::string localAvatarColorHex() const override;
  bool isShowingSettingsSheet() const override { return showingSettings_; }
  bool isShowingDeveloperToolsSheet() const override { return showingDeveloperTools_; }
  bool isDeveloperModeUnlocked() const override { return developerModeUnlocked_; }
  int onlinePlayersCount() const override;
  std::string remoteDisplayName() override;

  Q_INVOKABLE void completeLaunchSplash() override;
  Q_INVOKABLE void continueLastSession() override;
  Q_INVOKABLE void startInteractiveTutorialInstance() override;
  Q_INVOKABLE void unlockDeveloperMode() override;
  std::string continueSubtitle(GamePlayMode mode) const override;
  void launchGameMode(GamePlayMode mode) override;
  void startFreshSoloMode(GamePlayMode mode) override;
  Q_INVOKABLE void openProfileNameEditorFromHomeHub() override;
  void setCustomFactionColor(const std::string& hex) override;
  void setCustomAvatarColorway(const std::optional<std::string>& hex) override;
  Q_INVOKABLE void retryServerConnection() override;
  Q_INVOKABLE void syncShardNow() override;
  void openAccountLinkSheet(AccountLinkSheetMode mode) override;
  void setShowingSettingsSheet(bool showing) override;
  void setShowingDeveloperToolsSheet(bool showing) override;

  // ---- Start-up ---------------------------------------------------------------
  // With no backend configured the live world is the local engine, so the
  // start-up passes its stages and ends connected.
  void connectAndVerifyServer();
  // Where the sync code reports the connection.
  void setServerBootState(ServerBootState state);

  // ---- QML faces ------------------------------------------------------------
  int stateVersion() const { return stateVersion_; }
  Stage stage() const;
  int inGameMode() const;
  BootState bootState() const { return static_cast<BootState>(bootState_.kind); }
  QString bootMessage() const { return QString::fromStdString(bootState_.message); }
  bool hasStatusBanner() const { return statusBanner_.has_value(); }
  QString statusBannerText() const { return QString::fromStdString(statusBanner_.value_or("")); }
  int lastPlayedMode() const { return hubState_.lastPlayedMode ? static_cast<int>(*hubState_.lastPlayedMode) : -1; }
  QString localFactionColorHexText() const { return QString::fromStdString(localFactionColorHex()); }
  QString localAvatarColorHexText() const { return QString::fromStdString(localAvatarColorHex()); }
  bool isShowingAccountLinkSheet() const { return showingAccountLink_; }
  int accountLinkSheetModeValue() const { return static_cast<int>(accountLinkSheetMode_); }
  bool isShowingDisplayNamePrompt() const { return showingDisplayNamePrompt_; }
  bool canDismissDisplayNamePrompt() const { return canDismissDisplayNamePrompt_; }

  Q_INVOKABLE QString continueSubtitleText(int mode) const;
  Q_INVOKABLE void launchMode(int mode) { launchGameMode(static_cast<GamePlayMode>(mode)); }
  Q_INVOKABLE void startFreshMode(int mode) { startFreshSoloMode(static_cast<GamePlayMode>(mode)); }
  Q_INVOKABLE void setFactionColor(const QString& hex) { setCustomFactionColor(hex.toStdString()); }
  // A colour text, or null/undefined to match the region colour again.
  Q_INVOKABLE void setAvatarColorway(const QVariant& hex);
  Q_INVOKABLE void openSignInSheet() { openAccountLinkSheet(AccountLinkSheetMode::signIn); }
  Q_INVOKABLE QString displayNameText() { return QString::fromStdString(chosenName_.value_or(remoteDisplayName())); }
  Q_INVOKABLE int ownedTileCount() const;
  Q_INVOKABLE qint64 reserveLR() const { return localPlayer().lrBalance; }
  Q_INVOKABLE bool hasAvatarOverride() const { return localPlayer().avatarColorHex.has_value(); }
  // Leaves a running mode for the hub (the game screens come later).
  Q_INVOKABLE void returnToHomeHub();

 Q_SIGNALS:
  void stateVersionChanged();
  void stageChanged();
  void bootStateChanged();
  void statusBannerChanged();
  void sheetsChanged();
  void developerModeChanged();
  // Requests the backend would receive; counted so the shell can be tested.
  void shardSyncRequested();
  void playerSyncRequested();

 private:
  void bumpStateVersion();
  void setStage(AppNavigationStage stage);
  void showBanner(std::string text);
  void tapHaptic();
  void enterMode(GamePlayMode mode);
  void saveWorldSnapshot();
  void syncPlayerStateToServer();
  std::string standByColor(const char* key) const;

  PreferenceStore* preferences_;
  const Clock* clock_;
  std::unique_ptr<GameWorldEngine> engine_;
  SoloSaveStore soloStore_;
  AppNavigationStage stage_ = appNavigationStage::Splash{};
  ServerBootState bootState_ = ServerBootState::connecting("Connecting to Tilora server...");
  HomeHubState hubState_;
  std::optional<std::string> statusBanner_;
  std::map<GamePlayMode, std::string> soloSummaries_;
  std::optional<std::string> chosenName_;
  std::optional<std::string> provisionalName_;
  bool showingSettings_ = false;
  bool showingDeveloperTools_ = false;
  bool showingAccountLink_ = false;
  AccountLinkSheetMode accountLinkSheetMode_ = AccountLinkSheetMode::linkEmail;
  bool showingDisplayNamePrompt_ = false;
  bool canDismissDisplayNamePrompt_ = false;
  bool developerModeUnlocked_ = false;
  bool hasEnteredGameOnce_ = false;
  int stateVersion_ = 0;
  int connectGeneration_ = 0;
  QTimer bannerTimer_;
};

}  // namespace tilora::app
