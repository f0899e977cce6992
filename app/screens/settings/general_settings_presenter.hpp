#pragma once
// The General page beyond its settings-record toggles: the three alert
// opt-ins (read from the privacy settings, written only through the view
// model's notification operation), the privacy-safe home base (read from
// the player, flipped by its operation whatever the switch reports), the
// safety link and the confirmed reset of every setting.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "app/screens/settings/settings_operations.hpp"

namespace tilora::app {

class GameViewState;

class TactileFeedback;

class GeneralSettingsPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(bool borderContestAlerts READ borderContestAlerts NOTIFY changed)
  Q_PROPERTY(bool tradeOfferAlerts READ tradeOfferAlerts NOTIFY changed)
  Q_PROPERTY(bool bankCapAlerts READ bankCapAlerts NOTIFY changed)
  Q_PROPERTY(bool privacySafeHomeBase READ privacySafeHomeBase NOTIFY changed)

 public:
  explicit GeneralSettingsPresenter(QObject* parent = nullptr);
  ~GeneralSettingsPresenter() override;
  // Tests hand in their own; otherwise the view model's.
  void setOperations(SettingsOperations* operations) { operations_ = operations; }
  void setTactileService(TactileFeedback* service) { tactile_ = service; }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  bool borderContestAlerts() const;
  bool tradeOfferAlerts() const;
  bool bankCapAlerts() const;
  bool privacySafeHomeBase() const;

  // category: "borderContest", "tradeOffer" or "bankCapFull".
  Q_INVOKABLE void setAlert(const QString& category, bool enabled);
  Q_INVOKABLE void togglePrivacySafeHomeBase();
  // After the hub has closed: the cue, then the privacy sheet.
  Q_INVOKABLE void openSafetySheet();
  // "Reset Settings" in the confirmation: every setting, then the cue.
  Q_INVOKABLE void resetAllSettings();
  // The cue of the safety link, before the hub closes.
  Q_INVOKABLE void playSelectionCue();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  SettingsOperations* operations();
  TactileFeedback* tactile() const;

  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection fieldConnection_;
  SettingsOperations* operations_ = nullptr;
  std::unique_ptr<SettingsOperations> ownOperations_;
  TactileFeedback* tactile_ = nullptr;
};

}  // namespace tilora::app
