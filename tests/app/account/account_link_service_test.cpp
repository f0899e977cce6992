// The account service's flows against the loopback account API: sign-in,
// device link, renewal, conflict choice, sign-out, the server-reset notice,
// and the completions that arrive after the session they started from is
// gone.
#include <gtest/gtest.h>

#include "tests/app/account/account_test_fixture.hpp"

namespace tilora::app {
namespace {

using testing::AccountServiceTest;
using testing::Awaited;
using testing::errorAs;
using testing::processEventsUntil;
using testing::sampleSession;
using tilora::testing::LoopbackAccountServer;

using Server = LoopbackAccountServer;

// Drives the account service through its public calls against scripted replies, then checks the
// callback's result, the requests the server recorded, and the session in memory and in the vault.
// Completions arrive through the Qt event loop, so a test starts a call, may change the session
// while the call is out, and then waits on an Awaited. A stored session is read when the service
// starts, so tests put it in place before they first ask the fixture for the service.
TEST_F(AccountServiceTest, RequestCodeSendsTheNormalisedAddress) {
  // A 204 carries no JSON, so this call has to succeed on the status alone.
  server.reply(Server::requestLinkPath, {204, "", "text/plain"});
  Awaited<std::monostate> done;
  service().requestCode("  Player@Example.TEST \n", done.callback());
  // Busy goes up before requestCode returns and is down again once the callback has been waited
  // for.
  EXPECT_TRUE(service().isBusy());
  ASSERT_TRUE(done.wait());
  EXPECT_TRUE(done.succeeded()) << done.message();
  EXPECT_FALSE(service().isBusy());
  const auto sent = server.requests(Server::requestLinkPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].jsonBody()["email"], "player@example.test");
}

TEST_F(AccountServiceTest, BadInputFailsBeforeAnythingIsSent) {
  struct Case {
    std::string email;
    std::string code;
    AccountLinkError::Kind expected;
  };
  // Separators don't count towards a code's length, so the last row is nine digits and the one
  // before it five. Codes of six and eight digits are accepted in the tests below.
  const Case cases[] = {
      {"no-domain-dot@example", "12345678", AccountLinkError::Kind::invalidEmail},
      {"a@b@c.test", "12345678", AccountLinkError::Kind::invalidEmail},
      {"a@b.test", "12345", AccountLinkError::Kind::invalidCode},
      {"a@b.test", "123-456-789", AccountLinkError::Kind::invalidCode},
  };
  for (const auto& c : cases) {
    Awaited<AccountLinkOutcome> done;
    service().verifyCodeAndLink(c.email, c.code, "player-D1", done.callback());
    // Bad input never raises busy, yet the error still arrives through the callback and isn't
    // thrown at the caller.
    EXPECT_FALSE(service().isBusy());
    ASSERT_TRUE(done.wait());
    const auto error = errorAs<AccountLinkError>(done.error());
    ASSERT_TRUE(error) << c.email << " " << c.code;
    EXPECT_EQ(error->kind(), c.expected);
  }
  Awaited<std::monostate> code;
  service().requestCode("  ", code.callback());
  ASSERT_TRUE(code.wait());
  EXPECT_EQ(code.message(), "Enter a valid email address.");
  // Checked once for all the attempts above, the blank address included.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AccountServiceTest, VerifyStoresTheSessionThenLinksTheDevice) {
  // The address differs in letter case from the one typed below, so linkedEmail shows which of the
  // two was kept.
  server.reply(Server::verifyPath, Server::verified("user-7", "Player@Example.test", "acc-7", "ref-7", 3600));
  server.reply(Server::linkDevicePath, Server::linked("linked", "p-42", "Ada"));
  Awaited<AccountLinkOutcome> done;
  service().verifyCodeAndLink("player@example.test", "123 456-78", "player-D1", done.callback());
  EXPECT_TRUE(service().isBusy());
  ASSERT_TRUE(done.wait());
  ASSERT_TRUE(done.succeeded()) << done.message();
  EXPECT_EQ(done.value(), AccountLinkOutcome(accountLinkOutcome::Linked{"p-42", "Ada"}));
  EXPECT_FALSE(service().isBusy());

  // The order is fixed by the data: the link request carries the access token that the verify
  // reply brought.
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"/api/auth/verify", "/api/auth/link-device"}));
  // Spaces and dashes are dropped before sending: "123 456-78" goes out as "12345678".
  EXPECT_EQ(server.requests(Server::verifyPath)[0].jsonBody()["code"], "12345678");
  const auto link = server.requests(Server::linkDevicePath)[0];
  EXPECT_EQ(link.header("Authorization"), "Bearer acc-7");
  EXPECT_EQ(link.jsonBody(), (Json{{"devicePlayerId", "player-D1"}}));

  ASSERT_TRUE(service().session());
  // The address as the server returned it.
  EXPECT_EQ(service().linkedEmail(), "Player@Example.test");
  EXPECT_EQ(service().linkedPlayerID(), "p-42");
  // The expiry is counted from the fixture's clock, not from wall time, so it can be compared
  // exactly.
  EXPECT_DOUBLE_EQ(service().session()->expiresAt.secondsSince(clock.now()), 3600);
  // Compared after the link, so the vault must match the end of the flow and not just the moment
  // after the verify.
  EXPECT_EQ(vaultSession(), service().session());
}

TEST_F(AccountServiceTest, AShortLifetimeIsRenewedBeforeTheLink) {
  // A lifetime of 120, which expiryInstant would lift to 300, is due for renewal at once, while
  // the 3600 of the previous test was not. The link must therefore go out with acc-new.
  server.reply(Server::verifyPath, Server::verified("user-7", "p@example.test", "acc-old", "ref-old", 120));
  server.reply(Server::refreshPath, Server::refreshed("acc-new", "ref-new", 7200));
  server.reply(Server::linkDevicePath, Server::linked("adopted_account", "p-1"));
  Awaited<AccountLinkOutcome> done;
  service().verifyCodeAndLink("p@example.test", "654321", "player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  ASSERT_TRUE(done.succeeded()) << done.message();
  EXPECT_EQ(done.value(), AccountLinkOutcome(accountLinkOutcome::AdoptedAccount{"p-1", std::nullopt}));
  EXPECT_EQ(server.paths(),
            (std::vector<std::string>{"/api/auth/verify", "/api/auth/refresh", "/api/auth/link-device"}));
  EXPECT_EQ(server.requests(Server::refreshPath)[0].jsonBody(), (Json{{"refreshToken", "ref-old"}}));
  // The refresh token in the body is the only credential of a renewal; the old access token stays
  // off the wire.
  EXPECT_FALSE(server.requests(Server::refreshPath)[0].hasHeader("Authorization"));
  EXPECT_EQ(server.requests(Server::linkDevicePath)[0].header("Authorization"), "Bearer acc-new");
  EXPECT_EQ(vaultSession()->refreshToken, "ref-new");
  // A renewal replaces the tokens, but the user id learned from the verify has to survive it.
  EXPECT_EQ(vaultSession()->userId(), "user-7");
}

TEST_F(AccountServiceTest, FailedVerifiesLeaveTheDeviceSignedOut) {
  struct Case {
    std::string name;
    tilora::testing::ScriptedReply reply;
    std::string message;
  };
  // The last row is a 2xx reply with a user and no session: it decodes, and is refused afterwards
  // because there would be no tokens to link with.
  const Case cases[] = {
      {"wrong code", Server::wrongCode(), "Invalid verification code."},
      {"expired code", Server::expiredCode(), "This code has expired. Request a new one."},
      {"500 page", Server::htmlServerError(), "Request failed (HTTP 500)."},
      {"no session", Server::ok({{"ok", true}, {"user", {{"id", "u"}, {"email", "e@x.test"}}}}),
       "Unexpected response from server."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(Server::verifyPath, c.reply);
    Awaited<AccountLinkOutcome> done;
    service().verifyCodeAndLink("p@example.test", "12345678", "player-D1", done.callback());
    ASSERT_TRUE(done.wait());
    EXPECT_EQ(done.message(), c.message);
    EXPECT_FALSE(service().isLinked());
    EXPECT_FALSE(service().isBusy());
  }
  // A count of writes also catches a session that was stored and then taken out again, which
  // isLinked alone would miss.
  EXPECT_EQ(vault->writes(), 0);
}

TEST_F(AccountServiceTest, AFailedLinkKeepsTheVerifiedSession) {
  server.reply(Server::verifyPath, Server::verified("user-7", "p@example.test", "acc", "ref", 3600));
  // The verify has already succeeded, so a refusal of the second step must not undo it, even when
  // that refusal is a 401. With the session kept, linkDevice can be called again on its own.
  server.reply(Server::linkDevicePath, Server::unauthorized());
  Awaited<AccountLinkOutcome> done;
  service().verifyCodeAndLink("p@example.test", "12345678", "player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(done.message(), "Session expired.");
  EXPECT_TRUE(service().isLinked());
  EXPECT_TRUE(vaultSession());
  EXPECT_FALSE(service().isBusy());
}

TEST_F(AccountServiceTest, LinkRepliesMapToOutcomes) {
  const Json device = {{"playerId", "pd"}, {"displayName", "Harbor"}, {"tileCount", 12}, {"lrBalance", 340}};
  const Json account = {{"playerId", "pa"}, {"displayName", "Summit"}, {"tileCount", 3}, {"lrBalance", 9}};
  struct Case {
    std::string name;
    tilora::testing::ScriptedReply reply;
    AccountLinkOutcome expected;
    // The linked player id once the reply is handled; it moves off p-old only when the outcome
    // itself brings a player id.
    std::optional<std::string> linkedPlayerAfter;
  };
  // Status words are matched exactly, so "Linked" ends as NoPlayer although its reply names p-7,
  // and a conflict needs both regions. Replies of this sort are successes with NoPlayer, not
  // errors.
  const Case cases[] = {
      {"linked", Server::linked("linked", "p-5", "Bo"), accountLinkOutcome::Linked{"p-5", "Bo"}, "p-5"},
      {"linked without a player keeps the old id", Server::linked("linked"), accountLinkOutcome::Linked{"", {}},
       "p-old"},
      {"adopted", Server::linked("adopted_account", "p-6"), accountLinkOutcome::AdoptedAccount{"p-6", {}}, "p-6"},
      {"conflict", Server::conflict(device, account),
       accountLinkOutcome::Conflict{
           {AccountRegionSummary{"pd", "Harbor", 12, 340}, AccountRegionSummary{"pa", "Summit", 3, 9}}},
       "p-old"},
      {"conflict with one region", Server::ok({{"ok", true}, {"status", "conflict"}, {"deviceRegion", device}}),
       accountLinkOutcome::NoPlayer{}, "p-old"},
      {"status in other letter case", Server::linked("Linked", "p-7"), accountLinkOutcome::NoPlayer{}, "p-old"},
      {"unknown status", Server::linked("pending"), accountLinkOutcome::NoPlayer{}, "p-old"},
  };
  // An hour of lifetime keeps renewal out of the way, so each linkDevice goes straight to the link
  // request.
  storeSession(sampleSession(clock.now().addingSeconds(3600), "ref", "p-old"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one service, so the id is put back each time; otherwise p-5 from the first
    // row would still be there in the second.
    service().setLinkedPlayerID("p-old");
    server.reply(Server::linkDevicePath, c.reply);
    Awaited<AccountLinkOutcome> done;
    service().linkDevice("player-D1", done.callback());
    ASSERT_TRUE(done.wait());
    ASSERT_TRUE(done.succeeded()) << done.message();
    EXPECT_EQ(done.value(), c.expected);
    EXPECT_EQ(service().linkedPlayerID(), c.linkedPlayerAfter);
  }
}

TEST_F(AccountServiceTest, ARefusedRenewalFailsTheLinkAndKeepsTheSession) {
  // With 100 seconds left the session is due for renewal but has not yet expired.
  const auto stored = sampleSession(clock.now().addingSeconds(100));
  storeSession(stored);
  server.reply(Server::refreshPath, Server::unauthorized());
  Awaited<AccountLinkOutcome> done;
  service().linkDevice("player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(done.message(), "Session expired.");
  EXPECT_EQ(service().session(), stored);
  // A refused renewal ends the flow: the link isn't attempted with the old token, although that
  // token still has time left.
  EXPECT_TRUE(server.requests(Server::linkDevicePath).empty());
}

TEST_F(AccountServiceTest, ASessionWithoutRefreshTokenIsNeverRenewed) {
  // The session expired a minute ago and has nothing to renew it with, so the old access token is
  // sent as it stands and the server decides whether to take it.
  storeSession(sampleSession(clock.now().addingSeconds(-60), ""));
  server.reply(Server::linkDevicePath, Server::linked("linked", "p-1"));
  Awaited<AccountLinkOutcome> done;
  service().linkDevice("player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_TRUE(done.succeeded());
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"/api/auth/link-device"}));
  EXPECT_EQ(server.requests()[0].header("Authorization"), "Bearer access-1");
}

TEST_F(AccountServiceTest, ARenewalFinishingAfterSignOutDoesNotSignBackIn) {
  storeSession(sampleSession(clock.now().addingSeconds(10)));
  server.reply(Server::refreshPath, Server::refreshed("acc-new", "ref-new", 3600));
  Awaited<std::monostate> done;
  service().refreshSessionIfNeeded(done.callback());
  // Signs out while the renewal is still out, before the wait below lets its completion in.
  service().signOut();
  ASSERT_TRUE(done.wait());
  // A renewal whose result was dropped still reports success, so success here doesn't mean that
  // new tokens were stored.
  EXPECT_TRUE(done.succeeded());
  EXPECT_FALSE(service().isLinked());
  EXPECT_FALSE(vault->stored());
  // Proves that the request really went out, so the test covers a late reply and not a renewal
  // that never began.
  ASSERT_EQ(server.requests(Server::refreshPath).size(), 1u);
}

TEST_F(AccountServiceTest, ARenewalForAReplacedSessionLeavesTheNewOne) {
  storeSession(sampleSession(clock.now().addingSeconds(10)));
  server.reply(Server::refreshPath, Server::refreshed("acc-new", "ref-new", 3600));
  Awaited<std::monostate> done;
  service().refreshSessionIfNeeded(done.callback());
  // Here a session does exist when the reply lands, so the service must notice that it is a
  // different one and not just that someone is signed in.
  service().setLinkedSession("other@example.test");
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(service().linkedEmail(), "other@example.test");
  // Finding acc-new here would mean that the old session's renewal had been written over its
  // replacement.
  EXPECT_EQ(service().session()->accessToken, "");
}

TEST_F(AccountServiceTest, AVerifyFinishingAfterSignOutIsDropped) {
  // Starting signed in gives signOut something to clear, so the last checks cover both the old
  // session and the one arriving late.
  storeSession(sampleSession(clock.now().addingSeconds(3600)));
  server.reply(Server::verifyPath, Server::verified("user-9", "new@example.test", "a", "r", 3600));
  Awaited<AccountLinkOutcome> done;
  service().verifyCodeAndLink("new@example.test", "12345678", "player-D1", done.callback());
  service().signOut();
  ASSERT_TRUE(done.wait());
  // Unlike a dropped renewal, which reports success, a dropped verify has no outcome to hand over
  // and fails.
  EXPECT_EQ(errorAs<AccountLinkError>(done.error())->kind(), AccountLinkError::Kind::missingSession);
  EXPECT_FALSE(service().isLinked());
  EXPECT_FALSE(vault->stored());
  EXPECT_FALSE(service().isBusy());
}

TEST_F(AccountServiceTest, ResolvingWithoutASessionFails) {
  Awaited<AccountLinkOutcome> done;
  service().resolveConflict(AccountRegionChoice::keepDevice, "player-D1", done.callback());
  // This failure does raise busy until its callback has run, unlike the input checks of
  // verifyCodeAndLink.
  EXPECT_TRUE(service().isBusy());
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(done.message(), "Sign in with your verification code first.");
  EXPECT_FALSE(service().isBusy());
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AccountServiceTest, ResolvingSendsTheChoiceWithTheToken) {
  storeSession(sampleSession(clock.now().addingSeconds(3600)));
  // A resolve reply uses the same status words as a link reply, so adopted_account maps to
  // AdoptedAccount here too.
  server.reply(Server::resolveLinkPath, Server::linked("adopted_account", "p-acc", "Summit"));
  Awaited<AccountLinkOutcome> done;
  service().resolveConflict(AccountRegionChoice::keepAccount, "player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(done.value(), AccountLinkOutcome(accountLinkOutcome::AdoptedAccount{"p-acc", "Summit"}));
  const auto sent = server.requests(Server::resolveLinkPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].jsonBody(), (Json{{"devicePlayerId", "player-D1"}, {"choice", "keep_account"}}));
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer access-1");
}

TEST_F(AccountServiceTest, ServerResetNoticeNamesWhoDidIt) {
  struct Case {
    bool signedIn;
    std::optional<std::string> playerName;
    std::string triggeredBy;
    std::optional<std::string> authorization;
  };
  // The account's address wins over the player's name, the trimmed name comes next, and a missing
  // or blank name leaves the fixed label.
  const Case cases[] = {
      {false, std::nullopt, "Native Dev Tools", std::nullopt},
      {false, std::string(" \t "), "Native Dev Tools", std::nullopt},
      {false, std::string("  Ada  "), "Ada", std::nullopt},
      {true, std::string("Ada"), "player@example.test", "Bearer access-1"},
  };
  for (const auto& c : cases) {
    server.reply(Server::serverResetPath, Server::htmlServerError());  // ignored either way
    // The signed-in row stays last, because nothing signs out after it and its session would carry
    // over into later rows.
    if (c.signedIn) {
      service();
      // The session is read when a service is built, so the old one is torn down before storing;
      // the next service() call then starts signed in.
      service_.reset();
      storeSession(sampleSession(clock.now().addingSeconds(3600)));
    }
    bool answered = false;
    service().notifyServerReset("macos-dev-tools", c.playerName, [&] { answered = true; });
    ASSERT_TRUE(processEventsUntil([&] { return answered; }));
    // The server keeps the requests of earlier rows, so the newest one belongs to this row.
    const auto sent = server.requests(Server::serverResetPath).back();
    EXPECT_EQ(sent.jsonBody(), (Json{{"source", "macos-dev-tools"}, {"triggeredBy", c.triggeredBy}}));
    EXPECT_EQ(sent.header("Authorization"), c.authorization);
  }
}

TEST_F(AccountServiceTest, AStoredItemThatDoesNotDecodeStartsSignedOutAndStays) {
  Json item = sampleSession(Date(5000.0)).toJson();
  // One missing key makes the whole item unreadable: no session is pieced together from the fields
  // that remain.
  item.erase("refreshToken");
  storedItem = item.dump();
  EXPECT_FALSE(service().isLinked());
  // Loading neither erases nor rewrites an item it can't read; signOut clears it even though no
  // session is in memory.
  EXPECT_EQ(vault->stored(), storedItem);
  service().signOut();
  EXPECT_FALSE(vault->stored());
}

TEST_F(AccountServiceTest, AStoredSessionIsLoadedAtStart) {
  // The half second shows that the expiry comes back from storage without being rounded to whole
  // seconds.
  const auto stored = sampleSession(Date(5000.5), "r", "p-3");
  storeSession(stored);
  EXPECT_EQ(service().session(), stored);
  EXPECT_EQ(service().linkedPlayerIDText(), "p-3");
  // Loading must not write the session straight back.
  EXPECT_EQ(vault->writes(), 0);
}

TEST_F(AccountServiceTest, AStalledReplyKeepsTheServiceBusyUntilItTimesOut) {
  // Replaces the 15-second default so the test ends quickly, yet leaves time to observe the busy
  // state.
  service().setRequestTimeout(0.4);
  server.reply(Server::requestLinkPath, Server::stalled());
  Awaited<std::monostate> done;
  service().requestCode("p@example.test", done.callback());
  // Waits until the server has the request, so busy is checked while a reply is truly outstanding.
  ASSERT_TRUE(server.waitForRequests(1));
  // Lets a completion that came too early be delivered, so that it would show in the busy check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(service().isBusy());
  ASSERT_TRUE(done.wait());
  ASSERT_TRUE(errorAs<URLError>(done.error()));
  EXPECT_EQ(errorAs<URLError>(done.error())->code(), URLError::Code::timedOut);
  EXPECT_EQ(done.message(), "The account server didn't answer in time. Try again.");
  EXPECT_FALSE(service().isBusy());
}

TEST_F(AccountServiceTest, WithoutSecretStorageTheSessionLivesForThisRunOnly) {
  auto* memoryOnly = new MemorySessionVault(/*reportsPersistent=*/false);
  // Sharing the fixture's preferences leads this second service to the same loopback server, since
  // the base address is a preference.
  AccountLinkService local(
      {std::make_shared<CurlHTTPTransport>(), &preferences, memoryOnly, &clock, nullptr});
  EXPECT_TRUE(local.keepsSessionForThisRunOnly());
  server.reply(Server::verifyPath, Server::verified("u", "p@example.test", "a", "r", 3600));
  server.reply(Server::linkDevicePath, Server::linked("linked", "p-1"));
  Awaited<AccountLinkOutcome> done;
  local.verifyCodeAndLink("p@example.test", "12345678", "player-D1", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_TRUE(local.isLinked());
  // The fixture's own service answers differently in the same run, so the flag has to follow the
  // vault each service was given.
  EXPECT_FALSE(service().keepsSessionForThisRunOnly());
}

// A server that is set up but cannot be reached: the player reads one short
// line, never the transport's own words.
TEST_F(AccountServiceTest, AnUnreachableServerGivesAShortLine) {
  const std::string closedPort = "http://127.0.0.1:1";
  preferences.setString("tilora.account.apiBaseURL", closedPort);
  testing::Awaited<std::monostate> done;
  service().requestCode("p@example.test", done.callback());
  ASSERT_TRUE(done.wait());
  ASSERT_TRUE(testing::errorAs<URLError>(done.error()));
  EXPECT_EQ(done.message(), "Couldn't reach the account server. Check your connection and try again.");
  // The player's line and the technical text are separate descriptions of one error, and the first
  // must not replace the second.
  EXPECT_EQ(technicalDescription(done.error()).find("Couldn't reach"), std::string::npos);
}

}  // namespace
}  // namespace tilora::app
