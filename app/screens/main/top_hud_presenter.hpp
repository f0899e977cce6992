#pragma once
// What the top HUD shows and what its buttons do: the compact command bar,
// the running mode's HUD, the one banner toast (the error wins), the
// developer gate, the world hub globe (count, sync colour, unread badge)
// and the walk control. Every action plays the tap haptic first.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "app/screens/main/hud_presenter.hpp"
#include "core/backend/supabase_service_status.hpp"

namespace tilora::app {

class TactileFeedback;

// Below 420 points of usable width (420 itself is regular).
bool isCompactCommandBar(double usableWidth);

struct HudToast {
  std::string text;
  bool isError = false;
  bool operator==(const HudToast&) const = default;
};
// The error banner in preference to the status banner; none without either.
std::optional<HudToast> hudToast(const std::optional<std::string>& status, const std::optional<std::string>& error);

// The running mode's HUD; the tutorial first.
enum class ModeHud { none, tutorial, soloBattle, soloAdventure, soloSandbox, onlineMatchmaking, seasonalEra };
ModeHud modeHud(const GameViewState& state);

// "#28DB7A", "#00E5FF" or "#FFB703".
const char* syncStatusColorHex(ShardSyncStatus status);
std::string worldHubAccessibilityLabel(int onlineCount, int unreadCount);

enum class WalkTap { refuseDuringPlacement, endWalk, startWalk };
WalkTap walkTap(bool isPlacingHomeBase, bool isWalkActive);

class TopHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(double usableWidth READ usableWidth WRITE setUsableWidth NOTIFY changed)
  Q_PROPERTY(bool compact READ compact NOTIFY changed)
  Q_PROPERTY(bool showsWalkControl READ showsWalkControl NOTIFY changed)
  Q_PROPERTY(int modeHud READ modeHudValue NOTIFY changed)
  Q_PROPERTY(bool hasToast READ hasToast NOTIFY changed)
  Q_PROPERTY(QString toastText READ toastText NOTIFY changed)
  Q_PROPERTY(bool toastIsError READ toastIsError NOTIFY changed)
  Q_PROPERTY(bool showsDeveloperTools READ showsDeveloperTools NOTIFY changed)
  Q_PROPERTY(int onlineCount READ onlineCount NOTIFY changed)
  Q_PROPERTY(int unreadCount READ unreadCount NOTIFY changed)
  Q_PROPERTY(bool showsUnreadBadge READ showsUnreadBadge NOTIFY changed)
  Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY changed)
  Q_PROPERTY(QString syncColor READ syncColor NOTIFY changed)
  Q_PROPERTY(QString worldHubLabel READ worldHubLabel NOTIFY changed)
  Q_PROPERTY(bool isWalkActive READ isWalkActive NOTIFY changed)
  Q_PROPERTY(QString walkLabel READ walkLabel NOTIFY changed)
  // "No Server", "Connecting" or "Offline" beside the world hub button of
  // the live world; empty while connected and in every other mode.
  Q_PROPERTY(QString serverMarker READ serverMarker NOTIFY changed)

 public:
  enum ModeHudKind { NoModeHud, TutorialHud, SoloBattleHud, SoloAdventureHud, SoloSandboxHud, MatchmakingHud, SeasonalEraHud };
  Q_ENUM(ModeHudKind)

  explicit TopHudPresenter(QObject* parent = nullptr);

  double usableWidth() const { return usableWidth_; }
  void setUsableWidth(double width);
  bool compact() const { return isCompactCommandBar(usableWidth_); }
  bool showsWalkControl() const { return showsWalkControl_; }
  int modeHudValue() const { return static_cast<int>(modeHud_); }
  bool hasToast() const { return toast_.has_value(); }
  QString toastText() const { return toast_ ? QString::fromStdString(toast_->text) : QString(); }
  bool toastIsError() const { return toast_ && toast_->isError; }
  bool showsDeveloperTools() const { return showsDeveloperTools_; }
  int onlineCount() const { return onlineCount_; }
  int unreadCount() const { return unreadCount_; }
  bool showsUnreadBadge() const { return unreadCount_ >= 1; }
  bool isSyncing() const { return syncStatus_ == ShardSyncStatus::syncing; }
  QString syncColor() const { return QString::fromLatin1(syncStatusColorHex(syncStatus_)); }
  QString worldHubLabel() const;
  bool isWalkActive() const { return isWalkActive_; }
  QString walkLabel() const { return isWalkActive_ ? QStringLiteral("End Walk") : QStringLiteral("Start Walk"); }
  QString serverMarker() const { return serverMarker_; }

  Q_INVOKABLE void tapGameMenu();
  Q_INVOKABLE void tapDeveloperTools();
  // Uses the sync status shown when the globe was last drawn.
  Q_INVOKABLE void tapWorldHub();
  Q_INVOKABLE void tapWalk();
  // A tap on the toast clears both banners.
  Q_INVOKABLE void tapToast();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;
  std::vector<QMetaObject::Connection> watchServices(const ProgramServices& services) override;

 private:
  double usableWidth_ = 0;
  bool showsWalkControl_ = false;
  ModeHud modeHud_ = ModeHud::none;
  std::optional<HudToast> toast_;
  bool showsDeveloperTools_ = false;
  int onlineCount_ = 0;
  int unreadCount_ = 0;
  ShardSyncStatus syncStatus_ = ShardSyncStatus::offline;
  bool isWalkActive_ = false;
  QString serverMarker_;
};

// The generic tap haptic of the HUD buttons, when haptics are on.
void playHudTapFeedback(TactileFeedback& haptics);

}  // namespace tilora::app
