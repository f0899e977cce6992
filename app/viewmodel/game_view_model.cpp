// GameViewModel: construction, published state and the backend start-up.
#include "app/viewmodel/game_view_model.hpp"

#include "app/services/account_link_service.hpp"
#include "app/services/tactile_feedback.hpp"
#include "app/shell/app_clock.hpp"
#include "core/model/faction_color.hpp"
#include "core/model/raider_records.hpp"

namespace tilora::app {

GameViewModel::GameViewModel(QObject* parent) : GameViewModel(sharedPreferences(), appClock(), parent) {}

GameViewModel::GameViewModel(PreferenceStore& preferences, const Clock& clock, QObject* parent)
    : QObject(parent),
      preferences_(&preferences),
      clock_(&clock),
      engine_(std::make_unique<GameWorldEngine>(false, 2, clock)),
      soloStore_(preferences),
      hubState_(HomeHubState::load(preferences)),
      soloSummaries_(soloStore_.allSaveSummaries()),
      chosenName_(preferences.string(displayNameKey)) {
  if (chosenName_ && chosenName_->empty()) chosenName_.reset();
  bannerTimer_.setSingleShot(true);
  bannerTimer_.setInterval(bannerSeconds * 1000);
  connect(&bannerTimer_, &QTimer::timeout, this, [this] {
    statusBanner_.reset();
    Q_EMIT statusBannerChanged();
  });
  QTimer::singleShot(0, this, &GameViewModel::connectAndVerifyServer);
}

GameViewModel::~GameViewModel() = default;

void GameViewModel::bumpStateVersion() {
  ++stateVersion_;
  Q_EMIT stateVersionChanged();
}

GameViewModel::Stage GameViewModel::stage() const {
  if (isSplash(stage_)) return Splash;
  if (isHomeHub(stage_)) return HomeHub;
  return InGame;
}

int GameViewModel::inGameMode() const {
  if (const auto* inGame = std::get_if<appNavigationStage::InGame>(&stage_)) return static_cast<int>(inGame->mode);
  return -1;
}

void GameViewModel::setStage(AppNavigationStage stage) {
  if (stage == stage_) return;
  stage_ = stage;
  Q_EMIT stageChanged();
  bumpStateVersion();
}

void GameViewModel::setServerBootState(ServerBootState state) {
  if (state == bootState_) return;
  bootState_ = std::move(state);
  Q_EMIT bootStateChanged();
}

void GameViewModel::connectAndVerifyServer() {
  const int generation = ++connectGeneration_;
  setServerBootState(ServerBootState::connecting("Connecting to Tilora server..."));
  QTimer::singleShot(0, this, [this, generation] {
    if (generation != connectGeneration_) return;
    setServerBootState(ServerBootState::connecting("Syncing shard & players..."));
    QTimer::singleShot(0, this, [this, generation] {
      if (generation != connectGeneration_) return;
      setServerBootState(ServerBootState::connected());
      bumpStateVersion();
    });
  });
}

void GameViewModel::retryServerConnection() {
  QTimer::singleShot(0, this, &GameViewModel::connectAndVerifyServer);
}

void GameViewModel::syncShardNow() {
  if (isInGame(stage_) && std::get<appNavigationStage::InGame>(stage_).mode != GamePlayMode::onlineInfinite) return;
  if (bootState_.kind == ServerBootState::Kind::connected) {
    Q_EMIT shardSyncRequested();
    return;
  }
  retryServerConnection();
}

int GameViewModel::onlinePlayersCount() const {
  const Date now = clock_->now();
  int count = 1;
  for (const auto& [id, player] : engine_->players()) {
    if (id == GameWorldEngine::localPlayerID || player.isAI) continue;
    if (id.starts_with(RaiderTuning::authoritativeRaiderFactionIDPrefix) || id.starts_with(RaiderTuning::raiderFactionIDPrefix)) {
      continue;
    }
    if (!player.lastSeenAt) continue;
    if (now.secondsSince(*player.lastSeenAt) <= 180) ++count;
  }
  return count;
}

void GameViewModel::showBanner(std::string text) {
  statusBanner_ = std::move(text);
  Q_EMIT statusBannerChanged();
  bannerTimer_.start();
}

void GameViewModel::tapHaptic() { TactileFeedbackService::shared().tap(); }

void GameViewModel::setShowingSettingsSheet(bool showing) {
  if (showing == showingSettings_) return;
  showingSettings_ = showing;
  Q_EMIT sheetsChanged();
}

void GameViewModel::setShowingDeveloperToolsSheet(bool showing) {
  if (showing == showingDeveloperTools_) return;
  showingDeveloperTools_ = showing;
  Q_EMIT sheetsChanged();
}

void GameViewModel::openAccountLinkSheet(AccountLinkSheetMode mode) {
  accountLinkSheetMode_ = mode;
  showingAccountLink_ = true;
  Q_EMIT sheetsChanged();
}

void GameViewModel::openProfileNameEditorFromHomeHub() {
  tapHaptic();
  canDismissDisplayNamePrompt_ = true;
  showingDisplayNamePrompt_ = true;
  Q_EMIT sheetsChanged();
}

void GameViewModel::unlockDeveloperMode() {
  if (!AccountLinkService::shared().isDeveloperAuthorized()) return;
  if (developerModeUnlocked_) return;
  developerModeUnlocked_ = true;
  Q_EMIT developerModeChanged();
  showBanner("🛠 Developer mode unlocked");
  tapHaptic();
}

}  // namespace tilora::app
