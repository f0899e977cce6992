// Connecting to and verifying the backend, the boot state it publishes, the
// recovery when the server lost this player, and switching backends.
#include <QTimer>
#include <stdexcept>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/players_read.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "core/backend/supabase_service_status.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

namespace {

// Takes the client from no connection to a followed shard through a chain of asynchronous steps:
// choose a client, verify that the backend answers, check the player's row, register the player
// again if it is gone, then subscribe and pull. Backend calls go through onWorker, and their
// callbacks carry a reset generation; once a wipe has raised it, a late callback returns without
// touching anything and without running done. A step that cannot go on ends in connectionFailed,
// which hands the world back to the local engine. Switching backends swaps the client first and
// then enters the same chain.
constexpr const char* connectingText = "Connecting to Tilora server...";
constexpr const char* syncingText = "Syncing shard & players...";
constexpr const char* offlinePrefix = "🔴 Offline: ";
constexpr const char* unconfiguredText = "No server is configured; this world plays on this device only.";
constexpr const char* unconfirmedLossText = "The server does not list this player; checking again shortly.";
constexpr const char* unconfirmedHomeLossText =
    "The server holds this player without a home base; checking again shortly.";

// The row is filled only together with present. Missing and unknown both leave it empty, so code
// that has already dealt with missing can read an empty row as unknown.
struct PlayerCheck {
  PlayerPresence presence = PlayerPresence::unknown;
  std::optional<SupabasePlayerRow> row;
};

// The whole table may be capped by the server, so a row missing there is
// asked for by id before the player counts as lost.
PlayerCheck checkPlayer(SupabaseGameServiceClient& client, const std::string& remoteID) {
  // The table read can only prove presence. Whatever else it returns, even nothing, leads to the
  // lookup by id below.
  PlayersRead read = fetchPlayersResiliently(client);
  for (auto& row : read.rows) {
    if (row.id() == remoteID) return {PlayerPresence::present, std::move(row)};
  }
  try {
    // An empty answer and a failed one differ here: no row gives missing, which may lead to a
    // wipe, while an exception gives unknown, which never does.
    if (auto row = client.fetchPlayer(remoteID)) return {PlayerPresence::present, std::move(row)};
    return {PlayerPresence::missing, std::nullopt};
  } catch (const std::exception&) {
    return {PlayerPresence::unknown, std::nullopt};
  }
}

struct UpsertResult {
  // Set apart from error because a taken name can be retried under another name, while other
  // failures end the attempt.
  bool nameTaken = false;
  std::string error;  // empty: written
};

// A TLS failure in words a player can act on; none for other failures.
// Nothing reached the server in either case.
std::optional<std::string> secureConnectionFailure(const URLError& error) {
  // Only these two codes get their own words; for the rest the caller passes the original
  // exception on unchanged.
  switch (error.code()) {
    case URLError::Code::serverCertificateUntrusted:
      return "the server's certificate is not trusted";
    case URLError::Code::secureConnectionFailed:
      return "no secure connection could be made with the server (it may not speak TLS on this port)";
    default:
      return std::nullopt;
  }
}

std::string hostOr(const URL& url, const std::string& fallback) {
  // A URL without a host and one with an empty host both end in the fallback, so banner texts
  // never show a gap.
  const std::string host = url.host().value_or("");
  return host.empty() ? fallback : host;
}

}  // namespace

bool LiveWorldSync::isConfiguredBackend(const SupabaseBackendConfig& config) {
  // The mock transport counts as configured although it reaches no real server, so it runs through
  // the same verification steps.
  return config.isMockTransport || config.namesRealServer();
}

bool LiveWorldSync::isCurrent(int generation) const {
  // Stricter than the plain generation comparison in the callbacks: it also refuses while a reset
  // is still running, even if the generation matches.
  return sync_.backendResetGeneration() == generation && !sync_.isBackendResetInProgress();
}

void LiveWorldSync::startMultiplayerServices() {
  // There is no platform sign-in service on the desktop to register.
  QTimer::singleShot(0, mailbox_.get(), [this] { connectAndVerifyServer(); });
}

void LiveWorldSync::retryServerConnection() {
  // Runs once control is back in the event loop, so the caller finishes first. With mailbox_ as
  // the context object, Qt drops the call if the mailbox is destroyed before that.
  QTimer::singleShot(0, mailbox_.get(), [this] { connectAndVerifyServer(); });
}

void LiveWorldSync::replaceClient(const SupabaseBackendConfig& config) {
  host_.setServiceClient(std::make_shared<SupabaseGameServiceClient>(config));
}

void LiveWorldSync::connectAndVerifyServer(std::function<void()> done) {
  // This attempt takes the place of a pending retry; left running, the timer could start a second
  // chain beside this one.
  if (reconnect_) reconnect_->stop();
  // 1. A client of the mock transport gives way to the stored backend, else
  // the built-in one; a live client stays.
  if (auto client = sync_.serviceClient(); !client || client->config().isMockTransport) {
    // Stays empty when loadConfig refuses the stored address, which then leads to the built-in
    // backend just as a stored mock configuration does.
    std::optional<SupabaseBackendConfig> config;
    try {
      config = SupabaseBackendConfig::loadConfig(sync_.preferences());
    } catch (const InsecureBackendEndpointError&) {
    }
    if (!config || config->isMockTransport) config = SupabaseBackendConfig::production();
    replaceClient(*config);
  }
  // 2.
  host_.setServerBootState(ServerBootState::connecting(connectingText));
  host_.setMultiplayerStatus("Connecting...");
  host_.setMultiplayerActive(false);
  sync_.setHasRecentShardSyncError(false);
  // Read once, before anything asynchronous starts. If it is 4 here and a wipe makes it 5, the
  // callbacks of this attempt still hold 4 and give up.
  const int generation = sync_.backendResetGeneration();

  if (!isConfiguredBackend(sync_.serviceClient()->config())) {
    // Nothing to reach: the live world plays on the local engine and every
    // surface says it is offline. The verdict comes one event-loop turn
    // later, as a refused verification would.
    sync_.engine().isAuthoritativeMultiplayerClient() = false;
    QTimer::singleShot(0, mailbox_.get(), [this, generation, done = std::move(done)] {
      if (sync_.backendResetGeneration() != generation) return;
      sync_.setHasRegisteredPlayerOnServer(false);
      // No retry timer here: waiting does not give this device a server. A later call to
      // retryServerConnection still goes through the whole check.
      connectionFailed(unconfiguredText, /*retry=*/false);
      sync_.bumpStateVersion();
      if (done) done();
    });
    return;
  }

  // 3. The backend answers.
  onWorker(
      generation,
      [](SupabaseGameServiceClient& client) {
        // This part runs on the worker, so it works only with the client it is given and leaves
        // host and engine state to the callback below.
        try {
          client.verifyConnection(verifyTimeoutSeconds);
        } catch (const URLError& error) {
          const std::optional<std::string> why = secureConnectionFailure(error);
          if (!why) throw;
          qWarning("The server at %s was not reached: %s (%s).", client.config().endpointURL.absoluteString().c_str(),
                   why->c_str(), error.what());
          // The callback's error text ends up in front of the player, so the readable reason comes
          // first and the technical one follows in brackets. Other URL errors are rethrown as they
          // are.
          throw std::runtime_error(*why + " (" + error.what() + ")");
        }
        // The value itself is never read; the callback only asks whether there is one, and an
        // empty optional means the verification failed.
        return true;
      },
      [this, generation, done = std::move(done)](std::optional<bool> ok, const std::string& error, bool current) {
        // Checked before the result, so that a failure from before a wipe cannot mark the newer
        // connection offline. The newer attempt has its own done.
        if (sync_.backendResetGeneration() != generation) return;
        if (!ok) {
          connectionFailed(error);
          if (done) done();
          return;
        }
        (void)current;
        // 4-5.
        sync_.engine().isAuthoritativeMultiplayerClient() = !sync_.serviceClient()->config().isMockTransport;
        // Still connecting, not connected: the backend has answered, but the player row and the
        // first pull are outstanding. Only finishConnection reports connected.
        host_.setServerBootState(ServerBootState::connecting(syncingText));
        verifyPlayerRow(generation, done);
      });
}

void LiveWorldSync::connectionFailed(const std::string& text, bool retry) {
  if (retry) {
    // The timer is made on the first failure and reused. It is single-shot, so each further try
    // needs another failure to start it, and starting it while it runs only begins the wait again.
    if (!reconnect_) {
      reconnect_ = std::make_unique<QTimer>();
      reconnect_->setSingleShot(true);
      reconnect_->setInterval(reconnectMilliseconds);
      QObject::connect(reconnect_.get(), &QTimer::timeout, mailbox_.get(), [this] { connectAndVerifyServer(); });
    }
    reconnect_->start();
  }
  host_.setMultiplayerActive(false);
  sync_.setHasRecentShardSyncError(true);
  // The status line carries the offline prefix, while the boot state below gets the bare text.
  host_.setMultiplayerStatus(offlinePrefix + text);
  host_.setServerBootState(ServerBootState::failed(text));
  // Offline, the local engine keeps the live world going on its own.
  sync_.engine().isAuthoritativeMultiplayerClient() = false;
}

void LiveWorldSync::verifyPlayerRow(int generation, std::function<void()> done) {
  const std::string remoteID = sync_.persistentRemotePlayerID();
  onWorker(
      generation, [remoteID](SupabaseGameServiceClient& client) { return checkPlayer(client, remoteID); },
      [this, generation, done = std::move(done)](std::optional<PlayerCheck> check, const std::string&, bool) {
        if (sync_.backendResetGeneration() != generation) return;
        // A worker call that failed as a whole arrives as an empty optional. The default
        // PlayerCheck makes it unknown, so it cannot be taken for a lost player.
        const PlayerCheck found = check.value_or(PlayerCheck{});
        GameWorldEngine& engine = sync_.engine();
        const std::string local(GameWorldEngine::localPlayerID);
        // An answer that would reset the device, not confirmed yet: this
        // device stays as it is, offline, and connects again a polling
        // tick later to look once more.
        auto lookAgainLater = [this, generation, &done](const char* text) {
          connectionFailed(text);
          // The spacing of 8 seconds becomes 8 * 1000 + 500 = 8500 ms. The extra half second keeps
          // the second look from landing just under the spacing that ServerLossEvidence demands
          // between two reads.
          QTimer::singleShot(static_cast<int>(ServerLossEvidence::confirmationSpacingSeconds * 1000) + 500,
                             mailbox_.get(), [this, generation] {
                               // If a wipe came or a reset is running by then, that path does its
                               // own reconnecting and this look is dropped.
                               if (isCurrent(generation)) connectAndVerifyServer();
                             });
          if (done) done();
        };
        if (found.presence == PlayerPresence::missing) {
          // 9. The server lost this player.
          const PlayerState before = sync_.localPlayer();
          // Nothing has been played yet: the home base is still being placed, no tile is owned and
          // the balance is the starting 3. One owned tile or a balance of 4 already makes this
          // false.
          const bool fresh = sync_.isPlacingHomeBase() && engine.ownedTileCount(local) == 0 && before.lrBalance == 3;
          // Only a server that knew this player in this run has lost it; one
          // that never registered it (unreachable so far) must not wipe what
          // was played here meanwhile.
          const bool knewPlayer = sync_.hasRegisteredPlayerOnServer();
          // Follows the generation across a wipe, because the steps after it must carry the new
          // number.
          int current = generation;
          // A fresh player without a chosen name has nothing to wipe and goes straight to
          // registration. With a chosen name the reset is still asked for, and a refusal from the
          // host means the loss does not count yet.
          if (knewPlayer && !(fresh && !host_.chosenPlayerDisplayName())) {
            if (!host_.resetAfterServerLostPlayer("🌐 Server reset · Choose your display name")) {
              lookAgainLater(unconfirmedLossText);
              return;
            }
            // The wipe raised the generation. Passing on the old one would make registerLostPlayer
            // drop its own result and leave the connection unfinished.
            current = sync_.backendResetGeneration();
          }
          // Read again rather than taken from before, since a reset in between may have changed
          // the colour or the home coordinate.
          const PlayerState now = sync_.localPlayer();
          engine.registerPlayer(PlayerState({.id = local,
                                             .displayName = sync_.remoteDisplayName(),
                                             .factionColorHex = now.factionColorHex,
                                             .avatarColorHex = std::nullopt,
                                             .isAI = false,
                                             .lrBalance = 3,
                                             .homeBaseCoordinate = now.homeBaseCoordinate,
                                             .isPrivacySafeHomeBase = now.isPrivacySafeHomeBase,
                                             .maxTileLRLimit = 10,
                                             .lastSeenAt = std::nullopt,
                                             .hasPlacedBase = false,
                                             .diplomacyKarma = 0}));
          // The local record was put in place first, because registerLostPlayer builds the server
          // row from the local player.
          registerLostPlayer(current, 1, sync_.remoteDisplayName(), done);
          return;
        }
        // 10.
        if (found.presence == PlayerPresence::present) host_.noteServerListsPlayer();
        sync_.setHasRegisteredPlayerOnServer(true);
        // Present always brings its row and missing has returned above, so this is the unknown
        // case. With no server word on the home base, the local state decides: a placed base and
        // at least one owned tile count as uploaded.
        if (!found.row) {
          sync_.setHasCompletedInitialServerUpload(!sync_.isPlacingHomeBase() && engine.ownedTileCount(local) > 0);
        } else if (!found.row->homeQ() || !found.row->homeR()) {
          int current = generation;
          // While the player is still placing the base, a row without a home is the expected
          // state, and no reset is asked for.
          if (!sync_.isPlacingHomeBase()) {
            // One such answer is no proof: the same rule as a missing row.
            if (!host_.resetAfterServerLostHome("📍 Place your Home Base to begin")) {
              lookAgainLater(unconfirmedHomeLossText);
              return;
            }
            current = sync_.backendResetGeneration();
          }
          sync_.setHasRegisteredPlayerOnServer(true);
          sync_.setHasCompletedInitialServerUpload(false);
          finishConnection(current, done);
          return;
        } else {
          // The server's row has both coordinates, so placement ends here even if this device was
          // still in it.
          host_.noteServerRowHasHome();
          host_.setPlacingHomeBase(false);
          sync_.setHasCompletedInitialServerUpload(true);
        }
        finishConnection(generation, done);
      });
}

void LiveWorldSync::registerLostPlayer(int generation, int attempt, std::string name, std::function<void()> done) {
  const PlayerState local = sync_.localPlayer();
  const std::string remoteID = sync_.persistentRemotePlayerID();
  const std::optional<std::string> gameCenterID = sync_.authenticatedGameCenterID();
  onWorker(
      generation,
      [=](SupabaseGameServiceClient& client) {
        try {
          // The same name serves as username and faction name. The reserve of 3 matches the local
          // record made in verifyPlayerRow, and the true clears any home coordinate, unlike the
          // ordinary player write, which passes false.
          client.upsertPlayer(remoteID, name, gameCenterID, name, local.factionColorHex, 3, ResourceBundle::zero(),
                              std::nullopt, local.isPrivacySafeHomeBase, true, std::nullopt);
          return UpsertResult{};
        } catch (const SupabaseServiceError& taken) {
          return UpsertResult{true, taken.what()};
        } catch (const std::exception& error) {
          return UpsertResult{false, error.what()};
        }
      },
      [this, generation, attempt, name, done = std::move(done)](std::optional<UpsertResult> result,
                                                                const std::string& error, bool) {
        if (sync_.backendResetGeneration() != generation) return;
        const UpsertResult outcome = result.value_or(UpsertResult{false, error});
        const bool named = host_.chosenPlayerDisplayName().has_value();
        // Only a provisional name is swapped; a name the player chose is never replaced. Attempts
        // count from 1, so at most nameAttempts upserts are sent.
        if (outcome.nameTaken && !named && attempt < nameAttempts) {
          const std::string next = PlayerDisplayNameValidator::generateProvisionalName();
          host_.setProvisionalPlayerDisplayName(next);
          // The next name is passed along explicitly, so the row and the local record below both
          // use the name that was finally accepted.
          registerLostPlayer(generation, attempt + 1, next, done);
          return;
        }
        if (!outcome.error.empty()) {
          connectionFailed(outcome.error);
          if (done) done();
          return;
        }
        GameWorldEngine& engine = sync_.engine();
        const std::string localID(GameWorldEngine::localPlayerID);
        if (auto it = engine.players().find(localID); it != engine.players().end()) {
          PlayerState record = it->second;
          // A chosen name already on the record stays; an empty one, the placeholder "You" or a
          // provisional one gives way to the registered name.
          if (record.displayName.empty() || record.displayName == "You" || !named) {
            record.displayName = name;
            engine.registerPlayer(record);
          }
        }
        sync_.setHasRegisteredPlayerOnServer(true);
        // The new row was written without a home base, so the initial upload is still to come.
        sync_.setHasCompletedInitialServerUpload(false);
        finishConnection(generation, done);
      });
}

void LiveWorldSync::finishConnection(int generation, std::function<void()> done) {
  // 11. The name prompt.
  if (!host_.chosenPlayerDisplayName() && !host_.isLocalIsolatedSession()) host_.showDisplayNamePrompt(false);
  // 12. The one followed shard.
  const HexShardID shard = activeCanonicalShardID(sync_);
  subscribe(shard);
  // 13. The first pull; the pull marks the world online itself.
  pullPlayersAndShardTiles(shard, false, false,
                           [this, generation, done = std::move(done)](const std::optional<std::string>& error) {
                             if (sync_.backendResetGeneration() != generation) return;
                             if (error) {
                               connectionFailed(*error);
                             } else {
                               // 14.
                               sync_.setHasRecentShardSyncError(false);
                               // Set before done runs, because the callbacks of the backend
                               // switches read this state to tell success from failure.
                               host_.setServerBootState(ServerBootState::connected());
                             }
                             if (done) done();
                           });
}

void LiveWorldSync::connectToCustomSupabase(const URL& url, const std::string& anonKey) {
  const URL base = SupabaseBackendConfig::sanitizeBaseURL(url);
  const std::string key = text::trimmed(anonKey);
  std::optional<SupabaseBackendConfig> config;
  try {
    // Built before anything is stored or swapped, so a refused address leaves both the saved
    // backend and the running client as they were.
    config.emplace(base, key, true, false);
  } catch (const InsecureBackendEndpointError&) {
    // The key and every token would cross the network in clear.
    sync_.setErrorBanner("Server address refused: use https (http only for this machine).");
    sync_.scheduleBannerDismissal();
    return;
  }
  try {
    sync_.preferences().setString(SupabaseBackendConfig::supabaseURLDefaultsKey, base.absoluteString());
    sync_.preferences().setString(SupabaseBackendConfig::supabaseAnonKeyDefaultsKey, key);
  } catch (const PreferenceWriteError&) {
    // Used for this run all the same.
  }
  // Swapped directly instead of through the preferences. connectAndVerifyServer keeps a client
  // that is not on the mock transport, so the new backend is used even when saving failed.
  replaceClient(*config);
  host_.setMultiplayerStatus("Connecting to " + hostOr(base, "Supabase") + "...");
  const std::string bannerHost = hostOr(base, "server");
  QTimer::singleShot(0, mailbox_.get(), [this, bannerHost] {
    connectAndVerifyServer([this, bannerHost] {
      // done also runs after a failed attempt, so the success banner has to ask for the state
      // first.
      if (host_.serverBootState().kind != ServerBootState::Kind::connected) return;
      sync_.setStatusBanner("Connected to " + bannerHost);
      sync_.scheduleBannerDismissal();
    });
  });
}

void LiveWorldSync::useDefaultProductionServer() {
  PreferenceStore& preferences = sync_.preferences();
  for (std::string_view key :
       {SupabaseBackendConfig::supabaseURLDefaultsKey, SupabaseBackendConfig::supabaseAnonKeyDefaultsKey,
        SupabaseBackendConfig::legacySupabaseURLDefaultsKey, SupabaseBackendConfig::legacySupabaseAnonKeyDefaultsKey}) {
    // Each key has its own try, so one that cannot be removed does not keep the others in place.
    try {
      preferences.remove(key);
    } catch (const PreferenceWriteError&) {
    }
  }
  // Set explicitly, since a live client for a custom backend would otherwise stay in use after its
  // keys are gone.
  replaceClient(SupabaseBackendConfig::production());
  QTimer::singleShot(0, mailbox_.get(), [this] {
    connectAndVerifyServer([this] {
      if (host_.serverBootState().kind != ServerBootState::Kind::connected) return;
      sync_.setStatusBanner("Connected to default Tilora server");
      sync_.scheduleBannerDismissal();
    });
  });
}

}  // namespace tilora::app
