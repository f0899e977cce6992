// Connecting to the loopback backend: each boot state and what the pill and
// status line show, the player-missing check by id, the recovery when the
// server lost the player, name collisions, and a server that drops, stalls
// or answers HTML 500s while the live world keeps playing locally.
#include <QSignalSpy>

#include "app/screens/home/home_presenter.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"
#include "tests/support/self_signed_tls_server.hpp"

namespace tilora::app::testing {
namespace {

// Each test scripts replies or seeds the players table of a loopback backend, starts a view model
// against it, waits for booted() and then compares the boot state, the status line and the
// requests the backend recorded. booted() is true after a failed attempt as well as after a
// successful one, so the resulting state is checked separately. Several tests wait for idle()
// before they connect again, so that work of the earlier attempt does not run into the next. After
// a failed attempt the local engine is the authority, and retryServerConnection() starts another
// attempt.
class ConnectionTest : public LiveWorldTest {};

TEST_F(ConnectionTest, BootPassesItsStagesAndRegistersAFreshPlayer) {
  std::vector<ServerBootState> states;
  start();
  // start() returns with the connection already under way, so this first state is read directly.
  // The signal is connected only afterwards, which is why the recorded list begins with the
  // syncing stage.
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connecting("Connecting to Tilora server..."));
  QObject::connect(vm.get(), &GameViewModel::bootStateChanged, [&] { states.push_back(vm->serverBootState()); });
  ASSERT_TRUE(booted());
  // The whole list is compared, so a repeated or additional bootStateChanged would fail here just
  // as a missing stage would.
  EXPECT_EQ(states, (std::vector<ServerBootState>{ServerBootState::connecting("Syncing shard & players..."),
                                                  ServerBootState::connected()}));
  EXPECT_EQ(vm->bootState(), GameViewModel::Connected);
  EXPECT_EQ(playersOnlineText(vm->onlinePlayersCount()), "1 player online");
  EXPECT_TRUE(vm->isMultiplayerActive());
  EXPECT_TRUE(vm->multiplayerStatus().starts_with("🟢 "));
  EXPECT_TRUE(vm->engine().isAuthoritativeMultiplayerClient());
  // Fresh (placing, no tile, 3 LR) and unnamed: registered without a wipe.
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  const auto rows = backend.rows("players");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["id"], remoteID);
  EXPECT_EQ(rows[0]["reserve_lr"], 3);
  EXPECT_TRUE(rows[0]["home_q"].is_null());
  // Being registered and having finished the initial upload are separate facts: the row exists,
  // but a row without a home does not count as an upload.
  EXPECT_TRUE(vm->hasRegisteredPlayerOnServer());
  EXPECT_FALSE(vm->hasCompletedInitialServerUpload());
  EXPECT_TRUE(vm->isShowingDisplayNamePrompt());
  EXPECT_FALSE(vm->canDismissDisplayNamePrompt());
  ASSERT_TRUE(vm->connectedShardID());
}

TEST_F(ConnectionTest, APlayerBeyondTheTablesCapIsFoundByIDAndNothingIsWiped) {
  // The stored table does hold the player; only the scripted page below hides it, and only for one
  // read. The later lookup by id is answered from these rows and finds the home at (12, -3).
  backend.setRows("players", {playerRowJson(remoteID, "Mira", HexCoordinate(12, -3))});
  // The whole-table read answers a capped page that lacks the player.
  backend.script("GET", "/rest/v1/players",
                 {200, "[" + playerRowJson("someone-else", "Other", std::nullopt).dump() + "]"}, 1);
  start();
  ASSERT_TRUE(booted());
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connected());
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  // The home comes from the server's row, so placement is over without a tap on this device.
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->hasCompletedInitialServerUpload());
  bool askedByID = false;
  for (const auto& request : backend.requests("GET", "/rest/v1/players")) {
    // PostgREST writes an equality filter as id=eq.<value>. The flag gathers over all reads, as
    // the whole-table read is among them and carries no such match.
    askedByID |= request.queryValue("id") == "eq." + remoteID;
  }
  EXPECT_TRUE(askedByID);
  // An upsert here would mean that the capped page had been taken as proof that the player is
  // missing.
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/players").empty());
}

TEST_F(ConnectionTest, ARowWithoutAHomeWipesOnlyAPlayerWhoIsNotPlacing) {
  // The row exists but names no home, which agrees with a fresh player who has not placed one yet.
  backend.setRows("players", {playerRowJson(remoteID, "Mira", std::nullopt)});
  start();
  ASSERT_TRUE(booted());
  EXPECT_EQ(vm->backendResetGeneration(), 0);  // still placing: nothing to wipe
  EXPECT_TRUE(vm->hasRegisteredPlayerOnServer());
  EXPECT_FALSE(vm->hasCompletedInitialServerUpload());
}

TEST_F(ConnectionTest, ALostPlayerWithProgressIsWipedBeforeReRegistering) {
  start();
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  // The table is emptied only once the first connection has fully ended, so the player was
  // registered and then lost.
  backend.setRows("players", {});
  // A balance of 4 tells a kept world from a wiped one, because a fresh player starts with 3:
  // reading 4 after the first check means nothing was reset, and 3 after the second means it was.
  PlayerState me = vm->localPlayer();
  me.lrBalance = 4;
  writableEngine(*vm).registerPlayer(me);
  // The first check without the row keeps the world and leaves the device
  // offline; the next, a polling tick later, wipes.
  vm->retryServerConnection();
  ASSERT_TRUE(waitFor([&] { return vm->serverBootState().kind == ServerBootState::Kind::failed; }));
  ASSERT_TRUE(idle());
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_EQ(vm->localPlayer().lrBalance, 4);
  // The harness clock is moved by the whole spacing, so the second check counts as a confirmation
  // without any real waiting.
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  vm->retryServerConnection();
  ASSERT_TRUE(waitFor([&] { return vm->backendResetGeneration() == 1; }));
  // The wipe is counted before the connection is back, so the two are awaited one after the other;
  // the balance and the new row are read only once both are done.
  ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
  EXPECT_EQ(vm->localPlayer().lrBalance, 3);
  ASSERT_EQ(backend.rows("players").size(), 1u);
}

TEST_F(ConnectionTest, ANameTakenOnEveryAttemptEndsFailedAfterFourUpserts) {
  // SQLSTATE 23505 in a 409 reply is how PostgREST reports a violated unique constraint, which
  // marks this as a name collision and not as a server failure.
  const std::string taken = R"({"code":"23505","message":"duplicate key value violates unique constraint"})";
  // The count of -1 keeps the refusal in place for every attempt, so the client has to stop by its
  // own limit.
  backend.script("POST", "/rest/v1/players", {409, taken}, -1);
  start();
  ASSERT_TRUE(booted());
  EXPECT_EQ(backend.requests("POST", "/rest/v1/players").size(), 4u);
  EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  EXPECT_TRUE(vm->serverBootState().message.ends_with(" is already taken by another player. Choose another name."));
  // The provisional name outlives the failure and is also stored in the preferences, where it can
  // be read under its own key.
  ASSERT_TRUE(vm->provisionalPlayerDisplayName());
  EXPECT_EQ(harness.prefs->stringWithLegacyFallback(GameViewModel::provisionalDisplayNameKey),
            vm->provisionalPlayerDisplayName());
}

// A Qt message handler is a plain function pointer and cannot capture anything, so the lines are
// collected at namespace scope and cleared for each case.
std::vector<std::string> loggedWarnings;
void noteWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) loggedWarnings.push_back(message.toStdString());
}

// A server that cannot be reached securely sends nothing, and the player and
// the log are told why.
TEST_F(ConnectionTest, ATlsFailureIsExplainedInTheSyncStatusAndTheLog) {
  tilora::testing::SelfSignedTlsServer selfSigned;
  struct Case {
    const char* what;
    std::string url;
    std::string why;
  };
  // The second case points an https URL at the backend's plain HTTP port, so the handshake meets a
  // peer that does not speak TLS.
  const Case cases[] = {
      {"self-signed certificate", selfSigned.baseURL(), "the server's certificate is not trusted"},
      {"plain HTTP on the https port", "https://127.0.0.1:" + std::to_string(backend.port()),
       "no secure connection could be made with the server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The earlier view model is destroyed before the request list and the warnings are cleared, so
    // the checks below read this case alone.
    vm.reset();
    backend.clearRequests();
    loggedWarnings.clear();
    SupabaseClientOptions options;
    options.pollingInterval = std::chrono::hours(1);
    // With ample time and hourly polling, the failure has to come from the handshake and not from
    // a time-out or a poll.
    options.requestTimeoutOverride = ampleTimeoutSeconds;
    const QtMessageHandler previous = qInstallMessageHandler(noteWarning);
    start(std::make_shared<SupabaseGameServiceClient>(
        SupabaseBackendConfig(*URL::parse(c.url), "loopback-anon-key", false, false), options));
    // The result is kept in a variable so that the previous handler is back before an ASSERT can
    // fail: a failing ASSERT returns at once and would leave noteWarning installed for later
    // tests.
    const bool booted_ = booted();
    qInstallMessageHandler(previous);
    ASSERT_TRUE(booted_);
    ASSERT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
    EXPECT_TRUE(vm->multiplayerStatus().starts_with("🔴 Offline: " + c.why)) << vm->multiplayerStatus();
    EXPECT_TRUE(std::any_of(loggedWarnings.begin(), loggedWarnings.end(),
                            [&](const std::string& line) { return line.find(c.why) != std::string::npos; }));
    // Neither server may have read a request: the attempt has to end in the handshake, before any
    // path, header or key is sent.
    EXPECT_EQ(selfSigned.requestsRead(), 0);
    EXPECT_TRUE(backend.requests().empty());
  }
}

TEST_F(ConnectionTest, AFailingServerLeavesTheWorldPlayingLocallyAndThePillOffersARetry) {
  struct Case {
    const char* what;
    tilora::testing::ScriptedReply reply;
    std::string expectedStart;
    // Only the stall waits for the time-out: any other case answers well
    // within a time-out far beyond a busy machine's delay.
    double timeoutSeconds = 60;
  };
  const Case cases[] = {
      {"HTML 500", {500, "<html><body>Bad gateway</body></html>", "text/html"}, "HTTP 500: <html>"},
      {"dropped connection", droppedReply(), ""},
      {"stall past the time-out", delayedReply(1500), "", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    backend.clearScripts();
    backend.setRows("players", {});
    // Only the first read of the tiles gets the bad reply, so the retry at the end of the pass
    // meets a working server.
    backend.script("GET", "/rest/v1/hex_tiles", c.reply, 1);
    vm.reset();
    start(liveClient(c.timeoutSeconds));
    ASSERT_TRUE(booted());
    ASSERT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
    EXPECT_TRUE(vm->serverBootState().message.starts_with(c.expectedStart)) << vm->serverBootState().message;
    EXPECT_EQ(vm->multiplayerStatus(), "🔴 Offline: " + vm->serverBootState().message);
    EXPECT_TRUE(vm->hasRecentShardSyncError());
    EXPECT_FALSE(vm->isMultiplayerActive());
    EXPECT_EQ(vm->bootState(), GameViewModel::Failed);
    // Set up but not reachable, and tried again on its own.
    EXPECT_EQ(vm->serverReach(), ServerReach::unreachable);
    // This server is configured, so another attempt is planned. Without a configured server none
    // is, as a later test checks.
    EXPECT_TRUE(vm->liveWorldSync().isReconnectScheduled());
    // The live world goes on with the local engine as its authority.
    EXPECT_FALSE(vm->engine().isAuthoritativeMultiplayerClient());
    vm->tile().confirmHomeBasePlacement();
    EXPECT_FALSE(vm->isPlacingHomeBase());
    EXPECT_GT(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), 0u);
    // A retry once the server answers again connects.
    ASSERT_TRUE(idle());
    vm->retryServerConnection();
    ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
    // The tiles taken offline survive the connection, although the server's players table was
    // emptied at the start of the pass: a missing row must not wipe this world.
    EXPECT_GT(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), 0u);
    EXPECT_EQ(vm->serverReach(), ServerReach::connected);
    EXPECT_FALSE(vm->liveWorldSync().isReconnectScheduled());
    ASSERT_TRUE(idle());
  }
}

// What the splash footer and the hub pill read follows the boot state alone
// (the window tests hold each state's text); here each backend situation must
// end in the state that tells the truth.
TEST_F(ConnectionTest, TheBootStateSaysWhetherTheWorldIsOnline) {
  struct Case {
    const char* what;
    // A factory and not a finished client, so that each client is made when its pass begins, after
    // the earlier view model is gone.
    std::function<std::shared_ptr<SupabaseGameServiceClient>()> client;
    GameViewModel::BootState state;
    std::string messageStart;  // of the boot message and, after "🔴 Offline: ", of the status line
    PillTapAction pillTap;
    bool authoritative;
  };
  // Port 1 on loopback normally has no listener, so the connection is refused; the time-out of one
  // second bounds the wait in any case.
  const Case cases[] = {
      {"reachable", [&] { return liveClient(); }, GameViewModel::Connected, "", PillTapAction::sync, true},
      {"no backend configured", [] { return ViewModelHarness::mockClient(); }, GameViewModel::Failed,
       "No server is configured", PillTapAction::retry, false},
      {"configured but unreachable",
       [] {
         SupabaseClientOptions options;
         options.requestTimeoutOverride = 1;
         return std::make_shared<SupabaseGameServiceClient>(
             SupabaseBackendConfig(*URL::parse("http://127.0.0.1:1"), "loopback-anon-key", false, false), options);
       },
       GameViewModel::Failed, "", PillTapAction::retry, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (vm) {
      ASSERT_TRUE(idle());
      vm.reset();
    }
    backend.setRows("players", {});
    // The request list is not cleared between passes, so this count is the baseline that an
    // offline case must leave unchanged.
    const std::size_t requestsBefore = backend.requests().size();
    start(c.client());
    ASSERT_TRUE(booted());
    EXPECT_EQ(vm->bootState(), c.state);
    EXPECT_EQ(pillTapAction(c.state == GameViewModel::Failed, vm->serverBootState().kind), c.pillTap);
    EXPECT_EQ(vm->engine().isAuthoritativeMultiplayerClient(), c.authoritative);
    if (c.state == GameViewModel::Failed) {
      EXPECT_FALSE(vm->serverBootState().message.empty());
      EXPECT_TRUE(vm->serverBootState().message.starts_with(c.messageStart)) << vm->serverBootState().message;
      EXPECT_EQ(vm->multiplayerStatus(), "🔴 Offline: " + vm->serverBootState().message);
      EXPECT_TRUE(vm->hasRecentShardSyncError());
      EXPECT_FALSE(vm->isMultiplayerActive());
      EXPECT_FALSE(vm->hasRegisteredPlayerOnServer());
      EXPECT_EQ(vm->shardSyncStatus(), ShardSyncStatus::offline);
      EXPECT_EQ(backend.requests().size(), requestsBefore);  // nothing reached the loopback server
      // The live world keeps playing on the local engine.
      vm->tile().confirmHomeBasePlacement();
      EXPECT_FALSE(vm->isPlacingHomeBase());
      EXPECT_GT(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), 0u);
    } else {
      EXPECT_TRUE(vm->isMultiplayerActive());
      EXPECT_TRUE(vm->multiplayerStatus().starts_with("🟢 "));
      EXPECT_EQ(playersOnlineText(vm->onlinePlayersCount()), "1 player online");
    }
  }
}

TEST_F(ConnectionTest, WithoutAConfiguredServerNothingIsSentAndARetryStaysOffline) {
  vm = harness.start(ViewModelHarness::mockClient());
  ASSERT_TRUE(booted());
  // This client is not marked as a mock transport, so it is the check for a configured backend
  // that keeps it from sending.
  EXPECT_FALSE(vm->serviceClient()->config().isMockTransport);
  EXPECT_FALSE(LiveWorldSync::isConfiguredBackend(vm->serviceClient()->config()));
  QSignalSpy boots(vm.get(), &GameViewModel::bootStateChanged);
  vm->retryServerConnection();
  // A retry passes through connecting and ends in failed again. Waiting for the second signal
  // keeps the next check from reading the failed state that the first attempt left.
  ASSERT_TRUE(waitFor([&] { return boots.count() >= 2; }));
  EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  EXPECT_TRUE(backend.requests().empty());
  // Nothing to reach: said as such, and not tried again behind the player's back.
  EXPECT_EQ(vm->serverReach(), ServerReach::notSetUp);
  EXPECT_FALSE(vm->liveWorldSync().isReconnectScheduled());
}

TEST_F(ConnectionTest, ACustomServerMustBeHttpsUnlessOnThisMachine) {
  start();
  ASSERT_TRUE(booted());
  ASSERT_TRUE(idle());
  // Plain HTTP to another host is refused before anything is stored; the loopback address below is
  // accepted without https.
  sync().connectToCustomSupabase(*URL::parse("http://example.com"), " key ");
  EXPECT_TRUE(vm->errorBanner());
  EXPECT_FALSE(harness.prefs->stringWithLegacyFallback("tilora.supabase.url"));

  // The address carries the REST path and the key has surrounding white space. What is stored is
  // the bare base URL and the trimmed key.
  sync().connectToCustomSupabase(*URL::parse(backend.baseURL() + "/rest/v1/"), " other-key\n");
  EXPECT_EQ(vm->multiplayerStatus(), "Connecting to 127.0.0.1...");
  ASSERT_TRUE(waitFor([&] { return vm->statusBanner() == std::optional<std::string>("Connected to 127.0.0.1"); }));
  EXPECT_EQ(harness.prefs->stringWithLegacyFallback("tilora.supabase.anonKey"), "other-key");
  EXPECT_EQ(harness.prefs->stringWithLegacyFallback("tilora.supabase.url"), backend.baseURL());
  ASSERT_TRUE(idle());

  // A value under the second key prefix would still be found by the fallback read if only the
  // first prefix were cleared, so the reset has to remove both.
  harness.prefs->setString("brevani.supabase.url", "https://old.example");
  sync().useDefaultProductionServer();
  for (const char* key : {"tilora.supabase.url", "tilora.supabase.anonKey", "brevani.supabase.url"}) {
    EXPECT_FALSE(harness.prefs->valueWithLegacyFallback(key)) << key;
  }
}

}  // namespace
}  // namespace tilora::app::testing
