// The account service's flows; see account_link_service.hpp.
#include "app/services/account/account_link_service.hpp"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include "app/services/threading/gui_thread_handover.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/text.hpp"
#include "core/model/developer_allow_list.hpp"

namespace tilora::app {

namespace {

// Requests go to the pool through this queue and replies come back through
// the GUI thread's hand-over, each under a standard mutex that
// ThreadSanitizer sees; the pool task carries nothing of ours itself. Never
// destroyed: a pool thread may still use it while statics go at exit.
TaskQueue& requests() {
  static TaskQueue* const queue = new TaskQueue;
  return *queue;
}

// The margin given to needsRefresh, so that a token close to its end is renewed before a request
// relies on it.
constexpr double refreshLeewaySeconds = 300.0;

// The alternative is chosen by index, 1 for the error and 0 for the value, so the choice does not
// depend on what T is. An empty completion is allowed and does nothing.
template <class T>
void fail(const AccountCompletion<T>& done, std::exception_ptr error) {
  if (done) done(AccountResult<T>(std::in_place_index<1>, std::move(error)));
}

template <class T>
void succeed(const AccountCompletion<T>& done, T value) {
  if (done) done(AccountResult<T>(std::in_place_index<0>, std::move(value)));
}

// make_exception_ptr stores the static type E, so pass the concrete error type; a base reference
// would slice it and the typed handlers would no longer match.
template <class E>
std::exception_ptr errorOf(E error) {
  return std::make_exception_ptr(std::move(error));
}

// Who a session belongs to and which renewal it can make: a completion
// only replaces the session it started from.
bool sameOrigin(const std::optional<AccountLinkSession>& a, const std::optional<AccountLinkSession>& b) {
  // Signed out on both sides counts as the same origin, which lets a first sign-in through.
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  // The access token, expiry and linked player are left out on purpose: a newly recorded player id
  // must not make a running request's answer look foreign.
  return a->userId() == b->userId() && a->refreshToken == b->refreshToken;
}

}  // namespace

// The preferences and the vault must be given, as both are dereferenced unchecked. Without a clock
// or a pool, the system clock and Qt's global pool are used.
AccountLinkService::AccountLinkService(Dependencies dependencies, QObject* parent)
    : AccountLink(parent),
      transport_(std::move(dependencies.transport)),
      preferences_(*dependencies.preferences),
      vault_(dependencies.vault),
      clock_(dependencies.clock ? *dependencies.clock : systemClock()),
      pool_(dependencies.pool ? dependencies.pool : QThreadPool::globalInstance()) {
  // A QObject parent deletes its children, so the vault is detached and its lifetime rests with
  // the pointers that hold it.
  vault_->setParent(nullptr);
  connect(vault_.get(), &SessionVault::persistenceChanged, this, &AccountLinkService::persistenceChanged);
  // Comes last, when the members are set and the vault's signal is connected, because its callback
  // publishes into this object.
  loadStoredSession();
}

AccountLinkService::~AccountLinkService() {
  // Requests still in flight end at once; their continuations die with us.
  stop_.request_stop();
}

void AccountLinkService::loadStoredSession() {
  // The counter is noted before the load starts. If it is 0 now and a sign-in publishes meanwhile,
  // it is 1 when the bytes arrive, and they are ignored.
  const std::uint64_t generation = sessionGeneration_;
  QPointer<AccountLinkService> self(this);
  vault_->load([self, generation](std::optional<std::string> bytes) {
    if (!self) return;
    self->storedSessionLoaded_ = true;
    // A sign-in or sign-out made meanwhile wins over the stored item.
    if (generation != self->sessionGeneration_ || !bytes) return;
    try {
      // Not stored again, since these bytes have just come from the vault.
      self->publish(AccountLinkSession::fromJson(json::parse(*bytes)), /*store=*/false);
    } catch (const std::exception&) {
      // An item that does not decode starts the run signed out and stays
      // until the next save or sign-out replaces it.
    }
  });
}

std::optional<std::string> AccountLinkService::linkedEmail() const {
  if (!session_) return std::nullopt;
  return session_->email();
}

std::optional<std::string> AccountLinkService::linkedPlayerID() const {
  if (!session_) return std::nullopt;
  return session_->linkedPlayerID;
}

bool AccountLinkService::isSetUp() const { return account_api::isSetUp(preferences_); }

// QML gets an empty string when signed out; linkedEmail keeps the difference between no address
// and an empty one.
QString AccountLinkService::linkedEmailText() const { return QString::fromStdString(linkedEmail().value_or("")); }

QString AccountLinkService::linkedPlayerIDText() const {
  return QString::fromStdString(linkedPlayerID().value_or(""));
}

// Worked out anew from the current address at each read, which is why sessionChanged is enough to
// announce it.
bool AccountLinkService::isDeveloperAuthorized() const {
  return DeveloperAccessPolicy::isAuthorized(linkedEmail(), &AppConfiguration::shared());
}

// Sessions are replaced through here, so the counter, the signal and the vault stay in step. The
// counter rises even when the new session equals the old one: a sign-out while already signed out
// must still beat a pending load.
void AccountLinkService::publish(std::optional<AccountLinkSession> session, bool store) {
  ++sessionGeneration_;
  // Compared before the move below empties the argument. The signal follows the assignment, so its
  // listeners read the new session.
  const bool changed = session != session_;
  session_ = std::move(session);
  if (changed) Q_EMIT sessionChanged();
  if (!store) return;
  if (session_) {
    vault_->save(json::dump(session_->toJson()));
  } else {
    vault_->remove();
  }
}

void AccountLinkService::setBusy(bool busy) {
  if (busy == isBusy_) return;
  isBusy_ = busy;
  Q_EMIT busyChanged();
}

// A request makes three hops: it is prepared on the GUI thread, sent on a pool thread, and its
// continuation runs back on the GUI thread. The continuation therefore never runs inside this
// call, and is skipped if the service is gone.
void AccountLinkService::post(const char* path, Json body, std::optional<std::string> bearerToken,
                              std::function<void(Reply)> continuation) {
  // With nowhere to send it, a request fails at once in the game's own
  // words, as a refusal would: one event-loop turn later.
  if (!account_api::isSetUp(preferences_)) {
    // With this object as the timer's context, the call is dropped if the service is destroyed
    // first.
    QTimer::singleShot(0, this, [continuation = std::move(continuation)] {
      continuation(Reply(std::in_place_index<1>, errorOf(AccountLinkError(AccountLinkError::Kind::notSetUp))));
    });
    return;
  }
  // The address is read on this thread, afresh for every request.
  const URL base = account_api::baseURL(preferences_);
  // The task gets its own copies and a share in the transport, so the pool thread reads no member
  // of a service that may be destroyed meanwhile.
  std::shared_ptr<HTTPTransport> transport = transport_;
  const std::stop_token stop = stop_.get_token();
  const double timeout = timeoutSeconds_;
  std::string endpoint = path;
  // The reply is dropped once this service is gone.
  const QPointer<AccountLinkService> self(this);
  requests().push([transport, base, endpoint, body = std::move(body), bearerToken = std::move(bearerToken), stop,
                   timeout, self, continuation = std::move(continuation)]() mutable {
    Reply reply;
    try {
      reply = account_api::post(*transport, base, endpoint, body, bearerToken, stop, timeout);
    } catch (...) {
      // Catches everything, including a body that fails to serialise, since no exception may
      // escape into the pool's thread. The error travels as the reply's second alternative.
      reply = std::current_exception();
    }
    // self is only carried across the pool thread and is tested on the GUI thread, where the
    // service lives; a test on the worker could be outdated a moment later.
    postToGuiThread([self, continuation = std::move(continuation), endpoint, reply = std::move(reply)]() mutable {
      // The player reads a short line; the transport's own words go to the log.
      if (auto* error = std::get_if<std::exception_ptr>(&reply)) {
        // Rethrown only to learn its type: transport errors are logged, others pass quietly. This
        // comes before the test of self, so a failure is logged even when nobody is left to
        // receive it.
        try {
          std::rethrow_exception(*error);
        } catch (const URLError&) {
          qWarning("Account request %s failed: %s", endpoint.c_str(), technicalDescription(*error).c_str());
        } catch (...) {
        }
      }
      if (self) continuation(std::move(reply));
    });
  });
  // The push must come before the start: each task takes one entry, and a task that ran too early
  // would find none and leave the request waiting. Tasks are not tied to a particular request.
  pool_->start([] {
    if (std::function<void()> next = requests().pop()) next();
  });
}

void AccountLinkService::requestCode(const std::string& email, AccountDone done) {
  const auto normalized = AccountLinkValidator::normalizedEmail(email);
  if (!normalized) {
    // A refused address never sets the busy flag, and the completion still runs one event-loop
    // turn later, as the declared contract demands.
    QTimer::singleShot(0, this, [done] { fail(done, errorOf(AccountLinkError(AccountLinkError::Kind::invalidEmail))); });
    return;
  }
  setBusy(true);
  post("/api/auth/request-link", account_api::requestLinkBody(*normalized), std::nullopt,
       [this, done](Reply reply) {
         // Busy is cleared before the completion runs, so the caller already sees an idle service
         // and can start the next step from there.
         setBusy(false);
         if (auto* error = std::get_if<std::exception_ptr>(&reply)) return fail(done, *error);
         succeed(done, std::monostate{});
       });
}

// Runs verify, then link-device, as one busy period. The session is published between the two, so
// a failure while linking is reported as an error but leaves the player signed in.
void AccountLinkService::verifyCodeAndLink(const std::string& email, const std::string& code,
                                           const std::string& devicePlayerID,
                                           AccountCompletion<AccountLinkOutcome> done) {
  const auto normalizedEmail = AccountLinkValidator::normalizedEmail(email);
  // The code is examined only when the address is good, so with both wrong the address is reported
  // first.
  const auto digits = normalizedEmail ? AccountLinkValidator::normalizedVerificationCode(code) : std::nullopt;
  if (!normalizedEmail || !digits) {
    const auto kind = normalizedEmail ? AccountLinkError::Kind::invalidCode : AccountLinkError::Kind::invalidEmail;
    QTimer::singleShot(0, this, [done, kind] { fail(done, errorOf(AccountLinkError(kind))); });
    return;
  }
  setBusy(true);
  // A copy, not a reference: it is compared with the session that is current when the reply
  // arrives.
  const std::optional<AccountLinkSession> startedFrom = session_;
  post("/api/auth/verify", account_api::verifyBody(*normalizedEmail, *digits), std::nullopt,
       [this, done, devicePlayerID, startedFrom](Reply reply) {
         // The later exits go through this wrapper, including those inside linkDevice, so the busy
         // flag cannot stay set after an error.
         auto finish = [this, done](AccountResult<AccountLinkOutcome> result) {
           setBusy(false);
           if (done) done(std::move(result));
         };
         if (auto* error = std::get_if<std::exception_ptr>(&reply)) {
           return finish(AccountResult<AccountLinkOutcome>(std::in_place_index<1>, *error));
         }
         std::optional<AccountLinkSession> next;
         try {
           const auto verified = account_api::decodeVerifyReply(std::get<std::string>(reply));
           if (!verified.session) throw AccountLinkError(AccountLinkError::Kind::invalidResponse);
           next.emplace(verified.user.id, verified.user.email, verified.session->accessToken,
                        verified.session->refreshToken,
                        account_api::expiryInstant(clock_.now(), verified.session->expiresIn),
                        verified.player ? std::optional<std::string>(verified.player->id) : std::nullopt);
           // Signed out or signed in elsewhere while the code was checked:
           // this answer no longer belongs to the session it would replace.
           if (!sameOrigin(startedFrom, session_)) throw AccountLinkError(AccountLinkError::Kind::missingSession);
         } catch (...) {
           return finish(AccountResult<AccountLinkOutcome>(std::in_place_index<1>, std::current_exception()));
         }
         // Must come before linkDevice, which takes its access token from the current session.
         publish(std::move(next));
         linkDevice(devicePlayerID, finish);
       });
}

void AccountLinkService::linkDevice(const std::string& devicePlayerID, AccountCompletion<AccountLinkOutcome> done) {
  refreshSessionIfNeeded([this, devicePlayerID, done](AccountResult<std::monostate> refreshed) {
    if (auto* error = std::get_if<std::exception_ptr>(&refreshed)) return fail(done, *error);
    // Checked again because the player may have signed out while the renewal was on its way, and
    // sendLinkRequest dereferences the session.
    if (!session_) return fail(done, errorOf(AccountLinkError(AccountLinkError::Kind::missingSession)));
    sendLinkRequest("/api/auth/link-device", account_api::linkDeviceBody(devicePlayerID), done);
  });
}

// Needs a session, which both callers check just before. The token is read at this point so that a
// renewed one is used. Linking and resolving share this path because their replies have the same
// form.
void AccountLinkService::sendLinkRequest(const char* path, Json body, AccountCompletion<AccountLinkOutcome> done) {
  post(path, std::move(body), session_->accessToken, [this, done](Reply reply) {
    if (auto* error = std::get_if<std::exception_ptr>(&reply)) return fail(done, *error);
    AccountLinkOutcome outcome;
    try {
      outcome = applyLinkResponse(account_api::decodeLinkDeviceReply(std::get<std::string>(reply)));
    } catch (...) {
      return fail(done, std::current_exception());
    }
    succeed(done, std::move(outcome));
  });
}

// Success means only that nothing stands in the way, not that anyone is signed in: it is also
// reported without a session, or when the answer was dropped. Callers must look at session_
// afterwards.
void AccountLinkService::refreshSessionIfNeeded(AccountDone done) {
  // The test for a session comes first because the others dereference it. An empty refresh token
  // has nothing to renew with, so the session is used as it is.
  if (!session_ || !session_->needsRefresh(clock_.now(), refreshLeewaySeconds) || session_->refreshToken.empty()) {
    QTimer::singleShot(0, this, [done] { succeed(done, std::monostate{}); });
    return;
  }
  const AccountLinkSession startedFrom = *session_;
  post("/api/auth/refresh", account_api::refreshBody(startedFrom.refreshToken), std::nullopt,
       [this, done, startedFrom](Reply reply) {
         if (auto* error = std::get_if<std::exception_ptr>(&reply)) return fail(done, *error);
         try {
           const auto renewed = account_api::decodeRefreshReply(std::get<std::string>(reply));
           // A sign-out, a new sign-in or another renewal came first: the
           // answer is dropped, so it cannot sign the player back in.
           if (sameOrigin(startedFrom, session_)) {
             // Starts from the current session, not the copy taken at the start, so a linked
             // player recorded meanwhile survives; only the tokens and the expiry change.
             AccountLinkSession next = *session_;
             next.accessToken = renewed.session.accessToken;
             next.refreshToken = renewed.session.refreshToken;
             next.expiresAt = account_api::expiryInstant(clock_.now(), renewed.session.expiresIn);
             publish(std::move(next));
           }
         } catch (...) {
           return fail(done, std::current_exception());
         }
         succeed(done, std::monostate{});
       });
}

void AccountLinkService::resolveConflict(AccountRegionChoice choice, const std::string& devicePlayerID,
                                         AccountCompletion<AccountLinkOutcome> done) {
  setBusy(true);
  auto finish = [this, done](AccountResult<AccountLinkOutcome> result) {
    setBusy(false);
    if (done) done(std::move(result));
  };
  refreshSessionIfNeeded([this, choice, devicePlayerID, finish](AccountResult<std::monostate> refreshed) {
    // The result type is written out because finish is a lambda, from which the template cannot
    // deduce it.
    if (auto* error = std::get_if<std::exception_ptr>(&refreshed)) return fail<AccountLinkOutcome>(finish, *error);
    if (!session_) {
      return fail<AccountLinkOutcome>(finish, errorOf(AccountLinkError(AccountLinkError::Kind::missingSession)));
    }
    sendLinkRequest("/api/auth/resolve-link", account_api::resolveLinkBody(devicePlayerID, choice), finish);
  });
}

AccountLinkOutcome AccountLinkService::applyLinkResponse(const account_api::LinkDeviceReply& reply) {
  const std::string playerID = reply.player ? reply.player->id : std::string();
  const std::optional<std::string> displayName = reply.player ? reply.player->username : std::nullopt;
  if (reply.status == "linked" || reply.status == "adopted_account") {
    // An empty id is not recorded, so a reply without a player leaves the earlier link in place.
    if (!playerID.empty()) setLinkedPlayerID(playerID);
    if (reply.status == "linked") return accountLinkOutcome::Linked{playerID, displayName};
    return accountLinkOutcome::AdoptedAccount{playerID, displayName};
  }
  // A conflict needs both regions to offer a choice. With only one of them, or with an unknown
  // status, the result is NoPlayer.
  if (reply.status == "conflict" && reply.deviceRegion && reply.accountRegion) {
    return accountLinkOutcome::Conflict{AccountRegionConflict{*reply.deviceRegion, *reply.accountRegion}};
  }
  return accountLinkOutcome::NoPlayer{};
}

void AccountLinkService::setLinkedPlayerID(std::optional<std::string> playerID) {
  if (!session_) return;
  AccountLinkSession next = *session_;
  next.linkedPlayerID = std::move(playerID);
  publish(std::move(next));
}

// Also removes the stored session. A renewal still on its way then fails the sameOrigin test and
// cannot bring the session back.
void AccountLinkService::signOut() { publish(std::nullopt); }

void AccountLinkService::notifyServerReset(const std::string& source, const std::optional<std::string>& playerName,
                                           std::function<void()> done) {
  // The renewal's result is ignored: the notice is sent even when it failed or nobody is signed
  // in.
  refreshSessionIfNeeded([this, source, playerName, done](AccountResult<std::monostate>) {
    std::string triggeredBy = "Native Dev Tools";
    std::optional<std::string> token;
    // The session's address comes first, then a player name that is not blank, then the fixed
    // text. Signed out with the name " Ada ", the notice says "Ada" and carries no token.
    if (session_) {
      triggeredBy = session_->email();
      token = session_->accessToken;
    } else if (playerName && !text::trimmed(*playerName).empty()) {
      triggeredBy = text::trimmed(*playerName);
    }
    // The reply is not examined, so done means that the attempt has ended, not that it succeeded.
    post("/api/notify/server-reset", account_api::serverResetBody(source, triggeredBy), token, [done](Reply) {
      if (done) done();
    });
  });
}

void AccountLinkService::setLinkedSession(std::optional<std::string> email) {
  if (!email) {
    publish(std::nullopt, /*store=*/false);
    return;
  }
  // The empty refresh token keeps refreshSessionIfNeeded from sending anything for this session.
  // Because nothing is stored, an item already in the vault stays there for the next run.
  publish(AccountLinkSession("", *email, "", "", Date::distantFuture(), std::nullopt), /*store=*/false);
}

}  // namespace tilora::app
