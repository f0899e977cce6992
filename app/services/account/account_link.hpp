#pragma once
// What the view model, the screens and QML ask of the program's account
// link: the signed-in session (never its tokens), whether it may use the
// developer tools, and the e-mail sign-in flows. The program's is the
// AccountLinkService the composition root builds; tests hand in their own.
// GUI thread only; each completion runs later on it, never inside the call.
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "core/clientmodels/account_link_model.hpp"

namespace tilora::app {

// A finished account operation: its value, or the error it failed with
// (an AccountLinkError, the transport's URLError or a JsonDecodingError).
template <class T>
using AccountResult = std::variant<T, std::exception_ptr>;
template <class T>
using AccountCompletion = std::function<void(AccountResult<T>)>;
using AccountDone = AccountCompletion<std::monostate>;

class AccountLink : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isLinked READ isLinked NOTIFY sessionChanged)
  Q_PROPERTY(QString linkedEmail READ linkedEmailText NOTIFY sessionChanged)
  Q_PROPERTY(QString linkedPlayerID READ linkedPlayerIDText NOTIFY sessionChanged)
  Q_PROPERTY(bool isDeveloperAuthorized READ isDeveloperAuthorized NOTIFY sessionChanged)
  Q_PROPERTY(bool isBusy READ isBusy NOTIFY busyChanged)
  Q_PROPERTY(bool keepsSessionForThisRunOnly READ keepsSessionForThisRunOnly NOTIFY persistenceChanged)

 public:
  using QObject::QObject;

  virtual bool isLinked() const = 0;
  virtual std::optional<std::string> linkedEmail() const = 0;
  virtual std::optional<std::string> linkedPlayerID() const = 0;
  virtual QString linkedEmailText() const = 0;
  virtual QString linkedPlayerIDText() const = 0;
  virtual bool isDeveloperAuthorized() const = 0;
  virtual bool isBusy() const = 0;
  virtual bool keepsSessionForThisRunOnly() const = 0;
  // Whether an account server is set up to send requests to.
  virtual bool isSetUp() const = 0;

  virtual void requestCode(const std::string& email, AccountDone done) = 0;
  virtual void verifyCodeAndLink(const std::string& email, const std::string& code, const std::string& devicePlayerID,
                                 AccountCompletion<AccountLinkOutcome> done) = 0;
  virtual void resolveConflict(AccountRegionChoice choice, const std::string& devicePlayerID,
                               AccountCompletion<AccountLinkOutcome> done) = 0;
  // Forgets the session; nothing is sent.
  Q_INVOKABLE virtual void signOut() = 0;
  // A session for this address without tokens (none: signed out), kept in
  // memory only; for screens that need an account to show.
  virtual void setLinkedSession(std::optional<std::string> email) = 0;

 Q_SIGNALS:
  void sessionChanged();
  void busyChanged();
  void persistenceChanged();
};

}  // namespace tilora::app
