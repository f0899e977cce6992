// The shell's view of the account session; see account_link_service.hpp.
#include "app/services/account_link_service.hpp"

#include <QQmlEngine>

#include "core/model/developer_allow_list.hpp"

namespace tilora::app {

// Holds the linked e-mail address in one process-wide object that C++ and QML share;
// sessionChanged tells bindings to read it again.
AccountLinkService::AccountLinkService(QObject* parent) : QObject(parent) {}

AccountLinkService& AccountLinkService::shared() {
  static auto* instance = new AccountLinkService();
  return *instance;
}

AccountLinkService* AccountLinkService::create(QQmlEngine*, QJSEngine*) {
  // The engine would otherwise own the object its singleton factory returns and delete it at
  // shutdown, leaving shared() with a dangling reference.
  QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
  return &shared();
}

bool AccountLinkService::isDeveloperAuthorized() const {
  return DeveloperAccessPolicy::isAuthorized(email_, &AppConfiguration::shared());
}

void AccountLinkService::setLinkedSession(std::optional<std::string> email) {
  if (email == email_) return;
  email_ = std::move(email);
  Q_EMIT sessionChanged();
}

}  // namespace tilora::app
