#pragma once
// The display-name modal: the entered name, its live verdict (checked with
// the server once typing pauses for 0.28 s, and only the answer for the
// current text is kept), the counter, the Game Center suggestion and the
// one confirm path, locked while a confirm runs.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screens/account/display_name_port.hpp"
#include "app/viewmodel/game_view_state.hpp"

namespace tilora::app {

class TactileFeedback;

// The status row's text for a verdict.
std::string availabilityText(const DisplayNameAvailability& availability);

class DisplayNameModalPresenter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QString draftName READ draftName WRITE setDraftName NOTIFY changed)
  Q_PROPERTY(QString counterText READ counterText NOTIFY changed)
  Q_PROPERTY(bool isOverLimit READ isOverLimit NOTIFY changed)
  Q_PROPERTY(int status READ statusValue NOTIFY changed)
  Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
  Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY changed)
  Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
  Q_PROPERTY(bool canDismiss READ canDismiss NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString gameCenterSuggestion READ gameCenterSuggestion NOTIFY changed)

 public:
  enum Status { Idle, Checking, Available, Invalid, Taken, NetworkError };
  Q_ENUM(Status)
  static constexpr int checkPauseMilliseconds = 280;

  explicit DisplayNameModalPresenter(QObject* parent = nullptr);
  ~DisplayNameModalPresenter() override;
  // Tests hand in their own; otherwise the offline stand-in over the view
  // model and the shared haptic service.
  void setPort(DisplayNamePort* port);
  void setTactile(TactileFeedback* tactile) { tactile_ = tactile; }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);

  QString draftName() const { return draftName_; }
  void setDraftName(const QString& name);
  QString counterText() const;
  bool isOverLimit() const;
  const DisplayNameAvailability& availability() const { return availability_; }
  int statusValue() const { return static_cast<int>(availability_.kind); }
  QString statusText() const { return QString::fromStdString(availabilityText(availability_)); }
  bool canSubmit() const;
  bool isSubmitting() const { return isSubmitting_; }
  bool canDismiss() const;
  QString title() const;
  QString gameCenterSuggestion() const;

  // When the modal appears: the suggestion fills an empty field, and the
  // first check starts.
  Q_INVOKABLE void open();
  Q_INVOKABLE void submitName();
  Q_INVOKABLE void useGameCenterSuggestion();
  // The close button, "Cancel" and the backdrop: only when the prompt may be
  // dismissed and no confirm runs; false when refused.
  Q_INVOKABLE bool close();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  DisplayNamePort* port() const;
  void startCheck();
  void runCheck();

  QPointer<GameViewState> viewModel_;
  DisplayNamePort* port_ = nullptr;
  std::unique_ptr<DisplayNamePort> standIn_;
  TactileFeedback* tactile_ = nullptr;
  QString draftName_;
  DisplayNameAvailability availability_;
  bool isSubmitting_ = false;
  QTimer checkPause_;
  // Bumped by every change of the entered name; an answer for an older
  // generation is dropped.
  std::uint64_t checkGeneration_ = 0;
};

}  // namespace tilora::app
