#pragma once
// The program-wide account service: the signed-in session, kept in the
// Secret Service across runs (or for this run only where there is none),
// the e-mail sign-in and device-link flows over the account API, renewal of
// the tokens when they are about to run out, and the server-reset notice.
// It lives on the GUI thread; each request runs on the worker pool and its
// continuation comes back here. QML sees the address and the linked player
// id, never the tokens.
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>

#include "app/services/account/account_api_protocol.hpp"
#include "app/services/account/account_link.hpp"
#include "app/services/account/session_vault.hpp"
#include "core/base/date.hpp"
#include "core/clientmodels/account_link_model.hpp"

class QThreadPool;

namespace tilora {
class PreferenceStore;
class HTTPTransport;
}  // namespace tilora

namespace tilora::app {

class AccountLinkService final : public AccountLink {
  Q_OBJECT

 public:
  struct Dependencies {
    std::shared_ptr<HTTPTransport> transport;
    PreferenceStore* preferences = nullptr;
    SessionVault* vault = nullptr;  // owned by the service from here on
    const Clock* clock = nullptr;
    QThreadPool* pool = nullptr;  // null: the global pool
  };

  explicit AccountLinkService(Dependencies dependencies, QObject* parent = nullptr);
  ~AccountLinkService() override;

  const std::optional<AccountLinkSession>& session() const { return session_; }
  bool isLinked() const override { return session_.has_value(); }
  std::optional<std::string> linkedEmail() const override;
  std::optional<std::string> linkedPlayerID() const override;
  QString linkedEmailText() const override;
  QString linkedPlayerIDText() const override;
  bool isDeveloperAuthorized() const override;
  bool isBusy() const override { return isBusy_; }
  bool keepsSessionForThisRunOnly() const override { return !vault_->isPersistent(); }
  // Whether an account server is set up to send requests to; without one
  // every request fails at once with AccountLinkError notSetUp.
  bool isSetUp() const override;
  // True once the stored session has been read (or found missing).
  bool hasLoadedStoredSession() const { return storedSessionLoaded_; }

  // The flows. Each completion runs later on this thread, never inside the
  // call.
  void requestCode(const std::string& email, AccountDone done) override;
  void verifyCodeAndLink(const std::string& email, const std::string& code, const std::string& devicePlayerID,
                         AccountCompletion<AccountLinkOutcome> done) override;
  void linkDevice(const std::string& devicePlayerID, AccountCompletion<AccountLinkOutcome> done);
  void refreshSessionIfNeeded(AccountDone done);
  void resolveConflict(AccountRegionChoice choice, const std::string& devicePlayerID,
                       AccountCompletion<AccountLinkOutcome> done) override;
  // Never fails; `done` (for tests) runs when the notice has been answered.
  void notifyServerReset(const std::string& source, const std::optional<std::string>& playerName,
                         std::function<void()> done = {});

  void setLinkedPlayerID(std::optional<std::string> playerID);
  // Forgets the session here and in the vault; nothing is sent.
  void signOut() override;

  // A session for this address without tokens (none: signed out), kept in
  // memory only; for screens that need an account to show.
  void setLinkedSession(std::optional<std::string> email) override;

  // The time-out of each request (15 s).
  void setRequestTimeout(double seconds) { timeoutSeconds_ = seconds; }

 private:
  using Reply = std::variant<std::string, std::exception_ptr>;
  void post(const char* path, Json body, std::optional<std::string> bearerToken,
            std::function<void(Reply)> continuation);
  void publish(std::optional<AccountLinkSession> session, bool store = true);
  void setBusy(bool busy);
  AccountLinkOutcome applyLinkResponse(const account_api::LinkDeviceReply& reply);
  void sendLinkRequest(const char* path, Json body, AccountCompletion<AccountLinkOutcome> done);
  void loadStoredSession();

  std::shared_ptr<HTTPTransport> transport_;
  PreferenceStore& preferences_;
  std::unique_ptr<SessionVault> vault_;
  const Clock& clock_;
  QThreadPool* pool_;
  std::stop_source stop_;
  double timeoutSeconds_ = account_api::requestTimeoutSeconds;

  std::optional<AccountLinkSession> session_;
  bool isBusy_ = false;
  bool storedSessionLoaded_ = false;
  // Bumped on every change of the session, so the start-up read never
  // overwrites a session made meanwhile.
  std::uint64_t sessionGeneration_ = 0;
};

}  // namespace tilora::app
