#pragma once
// The program-wide account service as the shell sees it: whether a session
// is stored and its e-mail address. Sign-in itself comes with the account
// screens; the session lives in secret storage, never in a file.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <string>

#include "core/clientmodels/secure_session_store.hpp"

class QQmlEngine;
class QJSEngine;

namespace tilora::app {

class AccountLinkService : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool isLinked READ isLinked NOTIFY sessionChanged)
  Q_PROPERTY(QString linkedEmail READ linkedEmailText NOTIFY sessionChanged)
  Q_PROPERTY(bool isDeveloperAuthorized READ isDeveloperAuthorized NOTIFY sessionChanged)

 public:
  static AccountLinkService& shared();
  static AccountLinkService* create(QQmlEngine*, QJSEngine*);

  bool isLinked() const { return email_.has_value(); }
  const std::optional<std::string>& linkedEmail() const { return email_; }
  QString linkedEmailText() const { return email_ ? QString::fromStdString(*email_) : QString(); }
  // The linked e-mail passes the developer allow-list.
  bool isDeveloperAuthorized() const;

  // A session was stored (sign-in) or removed (nullopt: sign-out).
  void setLinkedSession(std::optional<std::string> email);

 Q_SIGNALS:
  void sessionChanged();

 private:
  explicit AccountLinkService(QObject* parent = nullptr);
  std::optional<std::string> email_;
};

}  // namespace tilora::app
