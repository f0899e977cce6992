#pragma once
// The World Hub sheet's frame: which of its four sections shows (World,
// Diplomacy, Inbox, Shop), the World section's sub-tab (kept in the view
// model across presentations), the selector badges and the frame's actions.
// A new sheet starts on the World section; the forced feed refreshes go
// through an injectable refresher so tests see each one. The sync status's
// note on server rows that could not be read is shown beside the players.
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

// The badge of the online players ("1" counts the local player) and the
// inbox's (capped at 99, absent at 0).
QString onlinePlayersBadge(int onlineCount);
QString unreadInboxBadge(int unreadCount);

class WorldHubPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int activeSection READ activeSection NOTIFY changed)
  Q_PROPERTY(int selectedTab READ selectedTab NOTIFY changed)
  Q_PROPERTY(QString onlineBadge READ onlineBadge NOTIFY changed)
  Q_PROPERTY(bool showsInboxBadge READ showsInboxBadge NOTIFY changed)
  Q_PROPERTY(QString inboxBadge READ inboxBadge NOTIFY changed)
  Q_PROPERTY(int feedRefreshCount READ feedRefreshCount NOTIFY changed)
  Q_PROPERTY(QString unreadableRowsNote READ unreadableRowsNote NOTIFY changed)

 public:
  enum Section { World, Diplomacy, Inbox, Shop };
  Q_ENUM(Section)
  enum Tab { MyRegion, Players, ShardFeed };
  Q_ENUM(Tab)

  explicit WorldHubPresenter(QObject* parent = nullptr);

  // Asks for the newest world feed (`force` skips the throttle). Without
  // one the request is only counted: the feed fetch belongs to the online
  // sync.
  using FeedRefresher = std::function<void(bool force)>;
  void setFeedRefresher(FeedRefresher refresher) { refresher_ = std::move(refresher); }

  int activeSection() const { return section_; }
  int selectedTab() const { return tab_; }
  QString onlineBadge() const { return onlineBadge_; }
  bool showsInboxBadge() const { return !inboxBadge_.isEmpty(); }
  QString inboxBadge() const { return inboxBadge_; }
  int feedRefreshCount() const { return feedRefreshes_; }
  // "1 row could not be read" after a pull that left rows out; empty else.
  QString unreadableRowsNote() const { return unreadableRowsNote_; }

  // The sheet came on screen: one forced feed refresh.
  Q_INVOKABLE void appeared();
  Q_INVOKABLE void selectSection(int section);
  // Also when it is already the active tab; the World Feed refreshes.
  Q_INVOKABLE void selectTab(int tab);
  // The World Feed's refresh button.
  Q_INVOKABLE void refreshFeedNow();
  // "Done": the haptic before the sheet closes.
  Q_INVOKABLE void done();
  // Seven taps on the version footer.
  Q_INVOKABLE void unlockDeveloperMode();
  // A control that only opens, closes or selects.
  Q_INVOKABLE void selectionHaptic();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  void refreshFeed();

  FeedRefresher refresher_;
  int section_ = World;
  int tab_ = MyRegion;
  QString onlineBadge_ = QStringLiteral("1");
  QString inboxBadge_;
  int feedRefreshes_ = 0;
  QString unreadableRowsNote_;
};

}  // namespace tilora::app
