#pragma once
// One presentation of the account link sheet: the e-mail and code steps, the
// region choice while the view model holds a conflict, the inline error and
// the submitting flag that locks every button (and the sheet's closing)
// while a request runs. Requests go through the account service; every
// outcome goes to the safety family, which closes the sheet.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "app/services/account/account_link.hpp"

namespace tilora::app {

class GameViewState;

// "12 Hexes · ⬡ 340 LR": whole numbers without grouping.
std::string regionSummaryStats(const AccountRegionSummary& summary);

class AccountLinkSheetPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(int step READ stepValue NOTIFY changed)
  Q_PROPERTY(QString emailInput READ emailInput WRITE setEmailInput NOTIFY changed)
  Q_PROPERTY(QString codeInput READ codeInput WRITE setCodeInput NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(bool canSendCode READ canSendCode NOTIFY changed)
  Q_PROPERTY(bool canVerify READ canVerify NOTIFY changed)
  Q_PROPERTY(QString addressBeingVerified READ addressBeingVerified NOTIFY changed)
  Q_PROPERTY(bool hasConflict READ hasConflict NOTIFY changed)
  Q_PROPERTY(QString deviceRegionName READ deviceRegionName NOTIFY changed)
  Q_PROPERTY(QString deviceRegionStats READ deviceRegionStats NOTIFY changed)
  Q_PROPERTY(QString accountRegionName READ accountRegionName NOTIFY changed)
  Q_PROPERTY(QString accountRegionStats READ accountRegionStats NOTIFY changed)
  Q_PROPERTY(bool keepsSessionForThisRunOnly READ keepsSessionForThisRunOnly NOTIFY changed)

 public:
  enum Step { EnterEmail, EnterCode };
  Q_ENUM(Step)
  enum Choice { KeepDevice, KeepAccount };
  Q_ENUM(Choice)

  explicit AccountLinkSheetPresenter(QObject* parent = nullptr);
  // Tests hand in their own; otherwise the view model's.
  void setService(AccountLink* service);

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);

  Step step() const { return step_; }
  int stepValue() const { return step_; }
  QString emailInput() const { return emailInput_; }
  void setEmailInput(const QString& text);
  QString codeInput() const { return codeInput_; }
  void setCodeInput(const QString& text);
  // The last failure, or before any, the notice that no account server is
  // set up (nothing can be sent then).
  QString errorMessage() const;
  bool isSubmitting() const { return isSubmitting_; }
  QString title() const;
  bool canSendCode() const;
  bool canVerify() const;
  QString addressBeingVerified() const;
  bool hasConflict() const;
  QString deviceRegionName() const;
  QString deviceRegionStats() const;
  QString accountRegionName() const;
  QString accountRegionStats() const;
  bool keepsSessionForThisRunOnly() const { return service_ && service_->keepsSessionForThisRunOnly(); }

  // Each returns at once; the request's answer comes later.
  Q_INVOKABLE void submitEmail();
  Q_INVOKABLE void submitCode();
  Q_INVOKABLE void resolveConflict(int choice);
  Q_INVOKABLE void changeEmail();
  // Drops a pending region choice and closes the sheet; refused (false)
  // while a request runs.
  Q_INVOKABLE bool cancel();

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  bool begin();
  void finishWithError(const std::exception_ptr& error);
  const AccountRegionConflict* conflict() const;
  void useService(AccountLink* service);

  QPointer<GameViewState> viewModel_;
  QPointer<AccountLink> service_;
  QPointer<AccountLink> injected_;
  QMetaObject::Connection fieldConnection_;
  Step step_ = EnterEmail;
  QString emailInput_;
  QString codeInput_;
  QString errorMessage_;
  bool isSubmitting_ = false;
};

}  // namespace tilora::app
