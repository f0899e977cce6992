/*
 * Tests how the backend client builds requests, reads replies and reports failures, on two levels.
 * The SupabaseTransportTest cases call validation, address building and transport settings
 * directly, so they need no server. The TransportWireTest cases script a reply on the fixture's
 * backend, send a request through real sockets, then look at the result or at the requests the
 * backend recorded; the script has to be in place before the request goes out. Failures travel as
 * exceptions, so the tests that expect one put ADD_FAILURE right after the call to catch a normal
 * return.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

// Passing std::nullopt gives a reply without an HTTP status; a plain int converts to a filled
// optional.
HTTPResponse reply(std::optional<int> status, std::string body) {
  HTTPResponse response;
  response.statusCode = status;
  response.body = std::move(body);
  return response;
}

TEST(SupabaseTransportTest, ValidationAcceptsOnlySuccessStatuses) {
  struct Case {
    int status;
    bool passes;
  };
  // The passing range is 200 to 299 inclusive, checked one step outside each end. 304 is refused
  // like any other status from outside the range, even though it does not signal a server error.
  for (const Case c : {Case{200, true}, Case{299, true}, Case{199, false}, Case{300, false}, Case{304, false},
                       Case{500, false}}) {
    if (c.passes) {
      EXPECT_NO_THROW(validateHTTPResponse(reply(c.status, "x"))) << c.status;
    } else {
      EXPECT_THROW(validateHTTPResponse(reply(c.status, "")), SupabaseDomainError) << c.status;
    }
  }
}

TEST(SupabaseTransportTest, RefusalDescriptionCarriesTheTrimmedBody) {
  struct Case {
    int status;
    std::string body;
    std::string description;
  };
  // The body joins the description only if text is left after trimming and the bytes are valid
  // UTF-8; otherwise the status stands alone. The 404 body loses its two outer newlines, while the
  // 502 body starts with bytes that cannot be UTF-8 and is dropped whole.
  const Case cases[] = {
      {401, "", "HTTP 401"},
      {500, "  \n\t ", "HTTP 500"},
      {502, std::string("\xff\xfe oops", 7), "HTTP 502"},
      {404, "\n{\"code\":\"PGRST205\"}\n", "HTTP 404: {\"code\":\"PGRST205\"}"},
      {503, "<html><body>Bad gateway</body></html>", "HTTP 503: <html><body>Bad gateway</body></html>"},
  };
  for (const auto& c : cases) {
    try {
      validateHTTPResponse(reply(c.status, c.body));
      // Reached only if validation returned normally, which for these statuses is an error.
      ADD_FAILURE() << c.status;
    } catch (const SupabaseDomainError& error) {
      EXPECT_EQ(error.code(), c.status);
      EXPECT_EQ(error.description(), c.description);
      EXPECT_EQ(SupabaseDomainError::domain, "Tilora.Supabase");
    }
  }
}

TEST(SupabaseTransportTest, NonHTTPReplyIsBadServerResponse) {
  try {
    // The body text mentions a status on purpose: the missing statusCode decides the error, not
    // what the body says.
    validateHTTPResponse(reply(std::nullopt, "HTTP 500"));
    ADD_FAILURE();
  } catch (const URLError& error) {
    EXPECT_EQ(error.code(), URLError::Code::badServerResponse);
    EXPECT_EQ(error.numericCode(), -1011);
  }
}

TEST(SupabaseTransportTest, AClientForPlainHttpToAnotherMachineIsNotBuilt) {
  // The config's fields are public: a changed endpoint is checked again.
  SupabaseBackendConfig config(*URL::parse("https://p.example.co"), "k", true, false);
  // The https address gets the config through its own constructor, so a throw further down must
  // come from building the client.
  config.endpointURL = *URL::parse("http://p.example.co");
  auto transport = std::make_shared<RecordingTransport>();
  SupabaseClientOptions options;
  // Keeping a shared handle lets the test read the recorded requests even though no client comes
  // into being.
  options.transport = transport;
  EXPECT_THROW(SupabaseGameServiceClient(config, options), InsecureBackendEndpointError);
  EXPECT_TRUE(transport->sent().empty());
}

TEST(SupabaseTransportTest, AddressesAreBuiltByteForByte) {
  const SupabaseGameServiceClient client(
      SupabaseBackendConfig(*URL::parse("https://p.example.co/base"), "k", true, false));
  // Quotes are escaped to %22, but parentheses, commas and colons stay as they are, and parameters
  // keep the order given: shard_id comes before select.
  EXPECT_EQ(client.restURL("hex_tiles", {{"shard_id", "in.(\"shard:0:-2\",\"shard:1:0\")"}, {"select", "*"}})
                .absoluteString(),
            "https://p.example.co/base/rest/v1/hex_tiles?shard_id=in.(%22shard:0:-2%22,%22shard:1:0%22)&select=*");
  // Inside a value, space, &, = and + become %20, %26, %3D and %2B. Left raw, the & would start a
  // new parameter and the + could be read as a space.
  EXPECT_EQ(client.restURL("shard_events", {{"created_at", "gte.2026-12-17T19:40:02.125Z"}, {"x", "a b&c=d+e"}})
                .absoluteString(),
            "https://p.example.co/base/rest/v1/shard_events?created_at=gte.2026-12-17T19:40:02.125Z&x=a%20b%26c%3Dd%2Be");
  // An empty parameter list still leaves the question mark, whereas an rpc address has none.
  EXPECT_EQ(client.restURL("t", {}).absoluteString(), "https://p.example.co/base/rest/v1/t?");
  EXPECT_EQ(client.rpcURL("spawn_shard_raider").absoluteString(),
            "https://p.example.co/base/rest/v1/rpc/spawn_shard_raider");
}

TEST(SupabaseTransportTest, HttpsRequestsVerifyPeerAndHost) {
  const CurlHTTPTransport plain;
  // The last argument is the timeout in seconds; it comes back below as 8000 milliseconds.
  const HTTPRequest request("GET", *URL::parse("https://p.example.co/rest/v1/t"), 8);
  const CurlRequestSettings settings = plain.settingsFor(request);
  EXPECT_TRUE(settings.verifyPeer);
  EXPECT_TRUE(settings.verifyHost);
  EXPECT_FALSE(settings.caFile.has_value());
  EXPECT_EQ(settings.allowedProtocols, "http,https");
  // With redirects off, curl hands back the redirect reply itself instead of requesting the new
  // address.
  EXPECT_FALSE(settings.followRedirects);
  EXPECT_EQ(settings.timeoutMilliseconds, 8000);

  // Naming a CA file changes which authorities are accepted and must leave peer verification on.
  const CurlHTTPTransport pinned(TLSSettings{"/etc/test-ca.pem"});
  const CurlRequestSettings pinnedSettings = pinned.settingsFor(request);
  EXPECT_TRUE(pinnedSettings.verifyPeer);
  EXPECT_EQ(pinnedSettings.caFile, std::optional<std::string>("/etc/test-ca.pem"));
}

// An empty subclass gives these tests a suite name of their own while they use the inherited
// backend and client.
class TransportWireTest : public LiveClientTest {};

// Replies longer than the transport takes in fail with their own error,
// whether the server announces the length or streams it without one; a reply
// of exactly the limit still reads.
TEST_F(TransportWireTest, RepliesLongerThanTheLimitAreRefused) {
  constexpr std::size_t limit = 64 * 1024;
  // The default limit is checked through the settings alone, which avoids sending a reply of that
  // size.
  EXPECT_EQ(CurlHTTPTransport().settingsFor(HTTPRequest("GET", *URL::parse(backend.baseURL()), 1)).maxReplyBytes,
            CurlHTTPTransport::defaultMaxReplyBytes);
  // The second argument replaces the default limit, here by 65536 bytes, to keep the scripted
  // bodies small.
  CurlHTTPTransport transport({}, limit);
  const HTTPRequest request("GET", *URL::parse(backend.baseURL() + "/rest/v1/players"), 5);
  struct Case {
    std::size_t length;
    bool chunked;
    bool refused;
  };
  // One byte over (65537) is refused with and without an announced length, and so is a 4 MiB
  // stream; exactly 65536 bytes pass both ways. A chunked reply carries no Content-Length, so its
  // size is known only by counting what arrives.
  for (const Case& c : {Case{limit + 1, false, true}, Case{limit + 1, true, true}, Case{limit * 64, true, true},
                        Case{limit, false, false}, Case{limit, true, false}}) {
    SCOPED_TRACE(std::to_string(c.length) + (c.chunked ? " chunked" : " with length"));
    ScriptedReply big{200, std::string(c.length, 'x')};
    big.chunked = c.chunked;
    backend.script("GET", "/rest/v1/players", big);
    try {
      const HTTPResponse response = transport.send(request, {});
      // A normal return is right only for the accepted cases, and then the whole body must be
      // there, not a part cut at the limit.
      EXPECT_FALSE(c.refused);
      EXPECT_EQ(response.body.size(), c.length);
    } catch (const URLError& error) {
      EXPECT_TRUE(c.refused) << error.what();
      EXPECT_EQ(error.code(), URLError::Code::dataLengthExceedsMaximum);
    }
  }
}

TEST_F(TransportWireTest, RequestKindsCarryExactlyTheirHeaders) {
  // One read, one delete and one upsert, made in turn so that sent[0], sent[1] and sent[2] match
  // them below.
  client->fetchTradeRoutes(HexShardID(0, 0));
  client->deleteTradeRoute("route-1");
  client->upsertWorldShard(SupabaseWorldShardRow("shard:0:0", 3, std::nullopt));
  const auto sent = backend.requests();
  // ASSERT stops the test here if a request is missing, because the indexing below needs three
  // entries.
  ASSERT_EQ(sent.size(), 3u);
  for (const auto& request : sent) {
    EXPECT_EQ(request.header("apikey"), std::optional<std::string>("test-anon-key")) << request.method;
    EXPECT_EQ(request.header("Authorization"), std::optional<std::string>("Bearer test-anon-key")) << request.method;
    // libcurl adds an Accept header of its own unless told not to, so its absence shows that the
    // transport suppresses it.
    EXPECT_FALSE(request.hasHeader("Accept")) << request.method;
    EXPECT_FALSE(request.hasHeader("Range")) << request.method;
  }
  EXPECT_FALSE(sent[0].hasHeader("Content-Type"));
  EXPECT_FALSE(sent[1].hasHeader("Content-Type"));
  EXPECT_FALSE(sent[0].hasHeader("Prefer"));
  EXPECT_FALSE(sent[1].hasHeader("Prefer"));
  EXPECT_EQ(sent[2].header("Content-Type"), std::optional<std::string>("application/json"));
  // In PostgREST this preference works together with on_conflict in the address: a row whose
  // shard_id already exists is updated instead of causing a conflict error.
  EXPECT_EQ(sent[2].header("Prefer"), std::optional<std::string>("resolution=merge-duplicates"));
  EXPECT_EQ(sent[2].target, "/rest/v1/world_shards?on_conflict=shard_id");
}

TEST_F(TransportWireTest, SlowReplyTimesOut) {
  SupabaseClientOptions options;
  // The override is in seconds: 0.2 s runs out long before the 3000 ms the backend waits to
  // answer.
  options.requestTimeoutOverride = 0.2;
  SupabaseGameServiceClient impatient(liveConfig(backend), options);
  backend.script("GET", "/rest/v1/players", {200, "[]", "application/json", std::chrono::milliseconds(3000)});
  try {
    impatient.fetchPlayers();
    ADD_FAILURE();
  } catch (const URLError& error) {
    EXPECT_EQ(error.code(), URLError::Code::timedOut);
  }
}

TEST_F(TransportWireTest, DroppedConnectionIsATransportError) {
  ScriptedReply drop;
  // The backend takes the request and then closes without answering, which must be told apart from
  // never getting a connection.
  drop.dropConnection = true;
  backend.script("GET", "/rest/v1/players", drop);
  try {
    client->fetchPlayers();
    ADD_FAILURE();
  } catch (const URLError& error) {
    EXPECT_EQ(error.code(), URLError::Code::networkConnectionLost);
  }
}

TEST_F(TransportWireTest, UnreachableBackendIsCannotConnect) {
  std::string address;
  {
    // The backend lives only in this block. Its address is copied out first, so the later fetch
    // aims at a port whose server has gone.
    LoopbackBackend gone;
    address = gone.baseURL();
  }
  SupabaseGameServiceClient orphan(SupabaseBackendConfig(*URL::parse(address), "k", true, false));
  try {
    orphan.fetchPlayers();
    ADD_FAILURE();
  } catch (const URLError& error) {
    EXPECT_EQ(error.code(), URLError::Code::cannotConnectToHost);
  }
}

TEST_F(TransportWireTest, ConcurrentShutdownCancelsARequestInFlight) {
  // An answer far later than any machine's delay: only a cancellation ends
  // the request as cancelled.
  backend.script("GET", "/rest/v1/players", {200, "[]", "application/json", std::chrono::minutes(10)});
  // Written by the worker and read after join(), which orders the two accesses, so no lock is
  // needed.
  std::optional<URLError::Code> code;
  std::thread worker([&] {
    try {
      client->fetchPlayers();
    } catch (const URLError& error) {
      code = error.code();
    }
  });
  // Shutdown must wait until the backend has seen the request; called earlier, it could precede
  // the request and the test would not cover cancelling one in flight.
  ASSERT_TRUE(backend.waitForRequests([](const auto& requests) { return !requests.empty(); }));
  client->shutdown();
  worker.join();
  EXPECT_EQ(code, std::optional<URLError::Code>(URLError::Code::cancelled));
  // Shutdown is lasting: a later fetch on the same client throws as well.
  EXPECT_THROW(client->fetchPlayers(), URLError);
}

TEST_F(TransportWireTest, ConcurrentRequestsFromManyThreads) {
  std::vector<std::thread> workers;
  // Atomic because eight threads may add to it at the same moment.
  std::atomic<int> succeeded{0};
  for (int i = 0; i < 8; ++i) {
    workers.emplace_back([&] {
      client->fetchDiplomaticRelations(HexShardID(1, 2));
      ++succeeded;
    });
  }
  for (auto& worker : workers) worker.join();
  EXPECT_EQ(succeeded.load(), 8);
  // Eight calls must arrive as eight requests, with none merged, lost or repeated.
  EXPECT_EQ(backend.requests().size(), 8u);
}

}  // namespace
}  // namespace tilora::testing
