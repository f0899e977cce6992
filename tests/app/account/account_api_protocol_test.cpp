// The account API's wire against the loopback account server: where each
// request goes, what it carries, and how every kind of reply is read.
#include <gtest/gtest.h>

#include <limits>
#include <stop_token>

#include "app/services/account/account_api_protocol.hpp"
#include "tests/app/account/account_test_fixture.hpp"

namespace tilora::app {
namespace {

using testing::errorAs;
using tilora::testing::LoopbackAccountServer;
using tilora::testing::ScriptedReply;

// Pins the account wire format at three levels: functions that choose a base address, build a
// request and work out an expiry; real posts over loopback HTTP; and decoders fed with literal
// JSON. The fixture tests script a reply, call the shared send helper, then look at the recorded
// request or the thrown error. A reply is read in two steps, first by status, where post returns
// the body or throws, and then by a decoder, so the two steps are tested apart.
TEST(AccountBaseAddress, SettingsFallBackToTheDefaultUnlessUsableAndSecure) {
  const std::string fallback(account_api::defaultEndpoint);
  struct Case {
    std::optional<std::string> setting;
    std::string expected;
  };
  const Case cases[] = {
      {std::nullopt, fallback},
      {"   \n", fallback},
      {"https://accounts.example.test///", "https://accounts.example.test"},
      {"  https://accounts.example.test/prefix/ ", "https://accounts.example.test/prefix"},
      {"https://exa mple.test", fallback},
      {"::not a url::", fallback},
      // Codes and tokens never travel in the clear to another host.
      {"http://accounts.example.test", fallback},
      {"ftp://accounts.example.test", fallback},
      {"http://127.0.0.1:8443", "http://127.0.0.1:8443"},
      {"http://localhost:9000/", "http://localhost:9000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(account_api::baseURLFromSetting(c.setting).absoluteString(), c.expected)
        << c.setting.value_or("<none>");
  }
}

TEST(AccountBaseAddress, PathJoinsWithExactlyOneSlashAndKeepsAPrefix) {
  const URL base = account_api::baseURLFromSetting("https://accounts.example.test/v2//");
  const HTTPRequest request = account_api::buildRequest(base, "/api/auth/verify/", Json::object(), std::nullopt);
  // The slashes ending the base and those around the path collapse: /v2// and /api/auth/verify/
  // join as /v2/api/auth/verify.
  EXPECT_EQ(request.url.absoluteString(), "https://accounts.example.test/v2/api/auth/verify");
  EXPECT_EQ(request.method, "POST");
  EXPECT_DOUBLE_EQ(request.timeoutSeconds, 15.0);
}

// Posts through the real curl transport to a server the fixture owns, so the recorded request is
// what crossed the socket. GoogleTest builds a new fixture for each test, so scripts and
// recordings don't carry over.
class AccountWireTest : public ::testing::Test {
 protected:
  // Returns the body of a 2xx reply; a refusal comes out as AccountLinkError and a lost connection
  // as URLError. A default stop_token has no source behind it, so this call can't be cancelled.
  std::string send(std::string_view path, const Json& body, const std::optional<std::string>& token) {
    return account_api::post(transport, *URL::parse(server.baseURL()), path, body, token, std::stop_token());
  }
  LoopbackAccountServer server;
  CurlHTTPTransport transport;
};

TEST_F(AccountWireTest, EachEndpointSendsItsBodyAndBearerOnlyWhereGiven) {
  struct Case {
    std::string_view path;
    Json body;
    std::optional<std::string> token;
    // The header value expected on the wire; nullopt means the header must be absent.
    std::optional<std::string> authorization;
  };
  // Rows 0, 1, 2 and 4 are addressed by index at the end of this test, so a new row belongs at the
  // end of the table.
  const Case cases[] = {
      {LoopbackAccountServer::requestLinkPath, account_api::requestLinkBody("a@b.test"), std::nullopt, std::nullopt},
      {LoopbackAccountServer::verifyPath, account_api::verifyBody("a@b.test", "12345678"), std::nullopt,
       std::nullopt},
      {LoopbackAccountServer::linkDevicePath, account_api::linkDeviceBody("player-D1"), "tok-1", "Bearer tok-1"},
      {LoopbackAccountServer::refreshPath, account_api::refreshBody("r-1"), std::nullopt, std::nullopt},
      {LoopbackAccountServer::resolveLinkPath,
       account_api::resolveLinkBody("player-D1", AccountRegionChoice::keepAccount), "tok-2", "Bearer tok-2"},
      // An empty token sends no header at all.
      {LoopbackAccountServer::serverResetPath, account_api::serverResetBody("macos-dev-tools", "Native Dev Tools"),
       "", std::nullopt},
  };
  for (const auto& c : cases) server.reply(c.path, LoopbackAccountServer::ok());
  // The sends run one after another, which puts the recorded requests in table order and lets the
  // loop below pair them with cases by index.
  for (const auto& c : cases) send(c.path, c.body, c.token);

  const auto recorded = server.requests();
  // Stops on a count mismatch, since the loop runs over the recorded requests and an extra one
  // would index past the table.
  ASSERT_EQ(recorded.size(), std::size(cases));
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    SCOPED_TRACE(std::string(cases[i].path));
    EXPECT_EQ(recorded[i].method, "POST");
    EXPECT_EQ(recorded[i].path, cases[i].path);
    EXPECT_EQ(recorded[i].header("Content-Type"), "application/json");
    EXPECT_EQ(recorded[i].header("Accept"), "application/json");
    EXPECT_EQ(recorded[i].header("Authorization"), cases[i].authorization);
    EXPECT_EQ(recorded[i].jsonBody(), cases[i].body);
    // Compact: no formatting between tokens.
    EXPECT_EQ(recorded[i].body.find('\n'), std::string::npos);
  }
  // The loop compares each body with the output of the same builder that made it, so a renamed key
  // would pass there. These checks spell the keys and values out.
  EXPECT_EQ(recorded[0].jsonBody(),
            (Json{{"email", "a@b.test"}, {"platforms", {"macos"}}, {"source", "native-macos"}}));
  EXPECT_EQ(recorded[1].jsonBody()["includeSession"], true);
  EXPECT_EQ(recorded[4].jsonBody()["choice"], "keep_account");
  EXPECT_TRUE(recorded[2].jsonBody().contains("devicePlayerId"));
}

// Combines a direction override, a CR LF and 100000 letters, so that one string exercises
// stripping, folding to one line and the length limit.
const std::string hostileError = "\u202ERefused:\r\ntry again " + std::string(100000, 'z');

TEST_F(AccountWireTest, RepliesAreReadByStatusAlone) {
  ScriptedReply plain{404, "nothing here", "text/plain"};
  ScriptedReply notJson2xx{202, "<html>accepted</html>", "text/html"};
  struct Case {
    std::string name;
    ScriptedReply reply;
    // Each row sets either this or serverError, and that choice says whether the send must return
    // or throw.
    std::optional<std::string> body;         // success
    std::optional<std::string> serverError;  // refusal text
  };
  // In the hostile row the override is dropped and CR LF becomes one space, which leaves "Refused:
  // try again " at 19 characters; 260 z's and the ellipsis bring it to 280. Text with nothing left
  // after cleaning is treated like a missing or non-string error and gives way to the line with
  // the status code.
  const Case cases[] = {
      {"any 2xx body is the result", notJson2xx, "<html>accepted</html>", std::nullopt},
      {"server's own error text", LoopbackAccountServer::json(404, {{"error", "No such account."}}), std::nullopt,
       "No such account."},
      {"empty error text", LoopbackAccountServer::json(404, {{"error", ""}}), std::nullopt,
       "Request failed (HTTP 404)."},
      {"no error key", LoopbackAccountServer::json(404, {{"message", "x"}}), std::nullopt,
       "Request failed (HTTP 404)."},
      {"body not JSON", plain, std::nullopt, "Request failed (HTTP 404)."},
      {"error of the wrong type", LoopbackAccountServer::json(409, {{"error", 7}}), std::nullopt,
       "Request failed (HTTP 409)."},
      {"401 is refused like any other", LoopbackAccountServer::unauthorized(), std::nullopt, "Session expired."},
      {"500 with an HTML page", LoopbackAccountServer::htmlServerError(), std::nullopt, "Request failed (HTTP 500)."},
      {"wrong code", LoopbackAccountServer::wrongCode(), std::nullopt, "Invalid verification code."},
      // The server's text is shown in the sheet: one line, bounded.
      {"error text of controls and a whole page", LoopbackAccountServer::json(403, {{"error", hostileError}}),
       std::nullopt, "Refused: try again " + std::string(260, 'z') + "\u2026"},
      {"error text of controls only", LoopbackAccountServer::json(403, {{"error", "\u202E\u2069"}}), std::nullopt,
       "Request failed (HTTP 403)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(LoopbackAccountServer::verifyPath, c.reply);
    try {
      const std::string body = send(LoopbackAccountServer::verifyPath, Json::object(), std::nullopt);
      // Ends the test if the send returned where a refusal was due; going on would dereference an
      // unset body.
      ASSERT_TRUE(c.body.has_value()) << "unexpected success";
      EXPECT_EQ(body, *c.body);
    } catch (const AccountLinkError& e) {
      ASSERT_TRUE(c.serverError.has_value()) << e.what();
      // For a server error the player reads exactly the cleaned server text, with no wording added
      // around it.
      EXPECT_EQ(e, AccountLinkError::server(*c.serverError));
      EXPECT_EQ(userFacingDescription(std::current_exception()), *c.serverError);
    }
  }
}

TEST_F(AccountWireTest, TransportFailuresPassUnchanged) {
  ScriptedReply dropped;
  dropped.dropConnection = true;
  server.reply(LoopbackAccountServer::verifyPath, dropped);
  // The transport's own error type must come out of post, so that a failed connection stays
  // distinct from a refusal by the server.
  EXPECT_THROW(send(LoopbackAccountServer::verifyPath, Json::object(), std::nullopt), URLError);
}

TEST(AccountReplyRead, NonHTTPReplyIsAnInvalidResponse) {
  // A default-constructed response counts as not HTTP: it must neither pass as a success nor be
  // worded as a refusal with a status code.
  HTTPResponse notHTTP;
  try {
    account_api::readReply(notHTTP);
    FAIL();
  } catch (const AccountLinkError& e) {
    EXPECT_EQ(e.kind(), AccountLinkError::Kind::invalidResponse);
    EXPECT_EQ(e.message(), "Unexpected response from server.");
  }
}

TEST(AccountReplyRecords, DecodeStrictlyByTheirKeys) {
  // Replies are spliced from these fragments, so a failing case can differ from a good reply by
  // one missing or mistyped key.
  const std::string user = R"("user":{"id":"u1","email":"A@B.test"})";
  const std::string session = R"("session":{"accessToken":"a","refreshToken":"r","expiresIn":60})";
  // Missing user fails; missing session reads as none (the service then says invalidResponse).
  EXPECT_THROW(account_api::decodeVerifyReply(R"({"ok":true,)" + session + "}"), JsonDecodingError);
  EXPECT_FALSE(account_api::decodeVerifyReply(R"({"ok":true,)" + user + "}").session);
  EXPECT_THROW(account_api::decodeVerifyReply(R"({)" + user + "," + session + "}"), JsonDecodingError);
  EXPECT_THROW(account_api::decodeVerifyReply(R"({"ok":"yes",)" + user + "," + session + "}"), JsonDecodingError);
  // A null player reads as none and an unknown key is ignored, so a reply with additional fields
  // still decodes.
  const auto verified =
      account_api::decodeVerifyReply(R"({"ok":true,"player":null,"extra":1,)" + user + "," + session + "}");
  EXPECT_EQ(verified.user.email, "A@B.test");
  EXPECT_FALSE(verified.player);
  ASSERT_TRUE(verified.session);
  EXPECT_EQ(verified.session->expiresIn, 60);
  // A renewal has no use without new tokens, so here a missing session fails the decoding, while a
  // verify reply merely reads it as none.
  EXPECT_THROW(account_api::decodeRefreshReply(R"({"ok":true,)" + user + "}"), JsonDecodingError);
  EXPECT_THROW(account_api::decodeVerifyReply(
                   R"({"ok":true,)" + user + R"(,"session":{"accessToken":"a","refreshToken":"r","expiresIn":"60"}})"),
               JsonDecodingError);

  // "ok": false is still a success, mapped by its status.
  const auto link = account_api::decodeLinkDeviceReply(
      R"({"ok":false,"status":"linked","player":{"id":"p9","username":"Ada"},"deviceRegion":null})");
  EXPECT_EQ(link.status, "linked");
  ASSERT_TRUE(link.player);
  EXPECT_EQ(link.player->username, "Ada");
  // The region has no lrBalance: one incomplete summary fails the whole reply instead of being
  // filled with a default.
  EXPECT_THROW(account_api::decodeLinkDeviceReply(
                   R"({"ok":true,"status":"conflict","deviceRegion":{"playerId":"p","displayName":"D","tileCount":1}})"),
               JsonDecodingError);
}

TEST(AccountReplyRecords, TheServersNamesAndAddressAreCleanedAndBounded) {
  const Json name = "\u202EAda\u202D\r\n" + std::string(5000, 'L');
  const Json session = {{"accessToken", "a"}, {"refreshToken", "r"}, {"expiresIn", 60}};
  const Json verify = {{"ok", true},
                       {"user", {{"id", "u1"}, {"email", "\u202Emoc.b@a\n" + std::string(5000, 'm')}}},
                       {"player", {{"id", "p9"}, {"username", name}}},
                       {"session", session}};
  const auto verified = account_api::decodeVerifyReply(verify.dump());
  // The newline becomes a space, so "moc.b@a " takes 8 characters; 271 m's and the ellipsis bring
  // the address to 280.
  EXPECT_EQ(verified.user.email, "moc.b@a " + std::string(271, 'm') + "\u2026");
  ASSERT_TRUE(verified.player && verified.player->username);
  // Names have a much tighter bound: "Ada " is 4 characters, and 15 L's with the ellipsis make 20.
  EXPECT_EQ(*verified.player->username, "Ada " + std::string(15, 'L') + "\u2026");
  const Json region = {{"playerId", "p"}, {"displayName", name}, {"tileCount", 1}, {"lrBalance", 3}};
  const auto link = account_api::decodeLinkDeviceReply(
      Json{{"ok", false}, {"status", "conflict"}, {"deviceRegion", region}, {"accountRegion", region}}.dump());
  ASSERT_TRUE(link.deviceRegion && link.accountRegion);
  EXPECT_EQ(link.deviceRegion->displayName, "Ada " + std::string(15, 'L') + "\u2026");
  EXPECT_EQ(link.accountRegion->displayName, link.deviceRegion->displayName);
}

TEST(AccountSessionLifetime, IsAtLeastFiveMinutesAndClampedWhenHuge) {
  const Date now(1000.0);
  struct Case {
    std::int64_t expiresIn;
    double expected;
  };
  // Zero and negative lifetimes land on the floor as well: -50 from an instant of 1000 expires at
  // 1300, not at 950. A value of 3600 passes unchanged, and the largest 64-bit count is cut to the
  // maximum.
  const Case cases[] = {{120, 300},
                        {0, 300},
                        {-50, 300},
                        {300, 300},
                        {3600, 3600},
                        {std::numeric_limits<std::int64_t>::max(), account_api::maximumLifetimeSeconds}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(account_api::expiryInstant(now, c.expiresIn).secondsSince(now), c.expected) << c.expiresIn;
  }
}

}  // namespace
}  // namespace tilora::app
