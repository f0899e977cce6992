#pragma once
// The "Online & Profile" settings page: the realm's name and colours, the
// linked account with a summary of the realm, online visibility and name
// privacy with the name a rival sees, the multiplayer preferences and the
// safety link. It keeps nothing of its own: every text is read again from
// the view model and the account service when either publishes a change,
// and every choice goes through the shell, the safety or settings family,
// or the settings record's setter. The page's QML closes the settings sheet before the
// operations that lead to another screen.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace tilora::app {

class GameViewState;

class AccountLink;
class TactileFeedback;

class OnlineProfilePresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
  Q_PROPERTY(QString regionColorHex READ regionColorHex NOTIFY changed)
  // {id, name, hex, selected} per curated preset.
  Q_PROPERTY(QVariantList regionSwatches READ regionSwatches NOTIFY changed)
  Q_PROPERTY(QVariantList beaconSwatches READ beaconSwatches NOTIFY changed)
  Q_PROPERTY(bool canMatchRegion READ canMatchRegion NOTIFY changed)
  Q_PROPERTY(bool isLinked READ isLinked NOTIFY changed)
  Q_PROPERTY(QString accountTitle READ accountTitle NOTIFY changed)
  Q_PROPERTY(QString accountSubtitle READ accountSubtitle NOTIFY changed)
  Q_PROPERTY(QString ownedTerritoryText READ ownedTerritoryText NOTIFY changed)
  Q_PROPERTY(QString reserveText READ reserveText NOTIFY changed)
  Q_PROPERTY(QString tickIncomeText READ tickIncomeText NOTIFY changed)
  Q_PROPERTY(int presenceVisibility READ presenceVisibility NOTIFY changed)
  Q_PROPERTY(QString presenceLabel READ presenceLabel NOTIFY changed)
  Q_PROPERTY(QString presenceDescription READ presenceDescription NOTIFY changed)
  Q_PROPERTY(QStringList presenceNames READ presenceNames CONSTANT)
  Q_PROPERTY(int usernameMode READ usernameMode NOTIFY changed)
  Q_PROPERTY(QStringList usernameModeNames READ usernameModeNames CONSTANT)
  Q_PROPERTY(QString previewNameForRivals READ previewNameForRivals NOTIFY changed)
  Q_PROPERTY(bool delayWalkBroadcast READ delayWalkBroadcast NOTIFY changed)
  Q_PROPERTY(int preferredRegion READ preferredRegion NOTIFY changed)
  Q_PROPERTY(QStringList regionNames READ regionNames CONSTANT)
  Q_PROPERTY(bool allowTradeRouteProposals READ allowTradeRouteProposals NOTIFY changed)
  Q_PROPERTY(bool allowAllianceInvites READ allowAllianceInvites NOTIFY changed)
  Q_PROPERTY(bool crossPlayEnabled READ crossPlayEnabled NOTIFY changed)
  Q_PROPERTY(QString safetySubtitle READ safetySubtitle NOTIFY changed)

 public:
  // The neutral rival whose view the preview shows.
  static constexpr const char* previewViewerID = "rival-preview";
  // How long "Link Email" waits for the settings sheet to go.
  static constexpr int linkSheetDelayMs = 250;
  // Runs `action` after `delayMs`, on this thread.
  using Scheduler = std::function<void(int delayMs, std::function<void()> action)>;

  explicit OnlineProfilePresenter(QObject* parent = nullptr);

  // Tests hand in their own; otherwise the view model's and a Qt timer.
  void setTactile(TactileFeedback* tactile) { tactile_ = tactile; }
  void setAccountService(AccountLink* service);
  void setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);

  QString displayName() const;
  QString regionColorHex() const;
  QVariantList regionSwatches() const;
  QVariantList beaconSwatches() const;
  bool canMatchRegion() const;
  bool isLinked() const;
  QString accountTitle() const;
  QString accountSubtitle() const;
  QString ownedTerritoryText() const;
  QString reserveText() const;
  QString tickIncomeText() const;
  int presenceVisibility() const;
  QString presenceLabel() const;
  QString presenceDescription() const;
  QStringList presenceNames() const;
  int usernameMode() const;
  QStringList usernameModeNames() const;
  QString previewNameForRivals() const;
  bool delayWalkBroadcast() const;
  int preferredRegion() const;
  QStringList regionNames() const;
  bool allowTradeRouteProposals() const;
  bool allowAllianceInvites() const;
  bool crossPlayEnabled() const;
  QString safetySubtitle() const;

  Q_INVOKABLE void chooseRegionColor(const QString& hex);
  Q_INVOKABLE void chooseBeaconColor(const QString& hex);
  // The beacon follows the region colour again.
  Q_INVOKABLE void matchRegion();
  // After the settings sheet has closed.
  Q_INVOKABLE void rename();
  Q_INVOKABLE void signOut();
  // After the settings sheet has closed: the account sheet, a moment later.
  Q_INVOKABLE void linkEmail();
  // The pickers cue their change, then write.
  Q_INVOKABLE void choosePresenceVisibility(int index);
  Q_INVOKABLE void chooseUsernameMode(int index);
  Q_INVOKABLE void choosePreferredRegion(int index);
  // The toggle rows cue on their own.
  Q_INVOKABLE void setDelayWalkBroadcast(bool on);
  Q_INVOKABLE void setAllowTradeRouteProposals(bool on);
  Q_INVOKABLE void setAllowAllianceInvites(bool on);
  Q_INVOKABLE void setCrossPlayEnabled(bool on);
  // After the cue and the settings sheet's closing.
  Q_INVOKABLE void openSafetySheet();
  Q_INVOKABLE void resetOnlinePreferences();
  Q_INVOKABLE void playSelectionCue();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  // The account shown: the one handed in, else the view model's; null
  // with neither.
  AccountLink* account() const;
  void watchAccount(AccountLink* service);
  template <class F>
  void writeOnline(F&& change);

  QPointer<GameViewState> viewModel_;
  QPointer<AccountLink> account_;
  QPointer<AccountLink> watched_;
  QMetaObject::Connection accountConnection_;
  TactileFeedback* tactile_ = nullptr;
  Scheduler scheduler_;
};

}  // namespace tilora::app
