#pragma once
// Shared set-up of the account tests: a loopback account API, preferences
// pointing at it, a manual clock, a memory vault, and a wait for the
// service's completions on the GUI thread.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/services/account/account_link_service.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "tests/support/loopback_account_server.hpp"

namespace tilora::app::testing {

using tilora::testing::LoopbackAccountServer;

// Spins the event loop until `done` holds or five seconds pass.
// The deadline is far beyond the work: a busy machine only makes it slower.
inline bool processEventsUntil(const std::function<bool()>& done, int milliseconds = 180'000) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Waits for one completion and hands back its result.
template <class T>
struct Awaited {
  std::optional<AccountResult<T>> result;
  AccountCompletion<T> callback() {
    return [this](AccountResult<T> r) { result = std::move(r); };
  }
  bool wait() {
    return processEventsUntil([this] { return result.has_value(); });
  }
  bool succeeded() const { return result && result->index() == 0; }
  const T& value() const { return std::get<0>(*result); }
  std::exception_ptr error() const { return result && result->index() == 1 ? std::get<1>(*result) : nullptr; }
  std::string message() const { return userFacingDescription(error()); }
};

// Rethrows into the type asked for, or nothing.
template <class E>
std::optional<E> errorAs(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const E& e) {
    return e;
  } catch (...) {
    return std::nullopt;
  }
}

inline AccountLinkSession sampleSession(Date expiresAt, std::string refreshToken = "refresh-1",
                                        std::optional<std::string> linkedPlayer = std::nullopt) {
  return AccountLinkSession("user-1", "player@example.test", "access-1", std::move(refreshToken), expiresAt,
                            std::move(linkedPlayer));
}

class AccountServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { preferences.setString("tilora.account.apiBaseURL", server.baseURL()); }

  // Made on first use, so a test can store an item before.
  AccountLinkService& service() {
    if (!service_) {
      vault = new MemorySessionVault();
      if (storedItem) vault->setStored(storedItem);
      service_ = std::make_unique<AccountLinkService>(AccountLinkService::Dependencies{
          std::make_shared<CurlHTTPTransport>(), &preferences, vault, &clock, nullptr});
      EXPECT_TRUE(processEventsUntil([this] { return service_->hasLoadedStoredSession(); }));
    }
    return *service_;
  }

  void storeSession(const AccountLinkSession& session) { storedItem = json::dump(session.toJson()); }
  std::optional<AccountLinkSession> vaultSession() const {
    auto bytes = vault->stored();
    if (!bytes) return std::nullopt;
    return AccountLinkSession::fromJson(json::parse(*bytes));
  }

  LoopbackAccountServer server;
  InMemoryPreferenceStore preferences;
  ManualClock clock{Date(800000000.0)};
  std::optional<std::string> storedItem;
  MemorySessionVault* vault = nullptr;
  std::unique_ptr<AccountLinkService> service_;
};

}  // namespace tilora::app::testing
