// The keychain vault on a real Secret Service: run under dbus-run-session
// with an unlocked gnome-keyring (scripts/run-keychain-test.sh does that).
// Where no secret service answers, the vault reports that it keeps nothing
// and the test is skipped.
#include <gtest/gtest.h>

#include "app/services/account/session_vault.hpp"
#include "tests/app/account/account_test_fixture.hpp"

namespace tilora::app {
namespace {

using testing::processEventsUntil;

// A name of its own, so the test never touches the game's real item.
const QString testService = QStringLiteral("app.tilora.account.session.v1.test");

std::optional<std::string> loadFrom(KeychainSessionVault& vault) {
  std::optional<std::optional<std::string>> loaded;
  vault.load([&](std::optional<std::string> bytes) { loaded = std::move(bytes); });
  EXPECT_TRUE(processEventsUntil([&] { return loaded.has_value(); }));
  return loaded.value_or(std::nullopt);
}

TEST(KeychainSessionVault, StoresReplacesAndDeletesTheOneItem) {
  // Never on the desktop's own bus, whose keychain belongs to the user.
  if (qEnvironmentVariableIsEmpty("TILORA_PRIVATE_KEYCHAIN")) GTEST_SKIP() << "run through scripts/run-keychain-test.sh";
  KeychainSessionVault vault(testService, QStringLiteral("primary"));
  vault.remove();
  (void)loadFrom(vault);
  if (!vault.isPersistent()) GTEST_SKIP() << "no secret service answers on this session bus";

  vault.save(R"({"userId":"u1"})");
  vault.save(R"({"userId":"u2"})");
  EXPECT_EQ(loadFrom(vault), R"({"userId":"u2"})");

  // A second vault (the next run) reads the same item.
  KeychainSessionVault nextRun(testService, QStringLiteral("primary"));
  EXPECT_EQ(loadFrom(nextRun), R"({"userId":"u2"})");

  vault.remove();
  EXPECT_EQ(loadFrom(vault), std::nullopt);
  EXPECT_TRUE(vault.isPersistent());
}

}  // namespace
}  // namespace tilora::app
