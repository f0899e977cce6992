// Presence: who counts as online, the dashboard's order, the heartbeat that
// keeps the local player's row fresh, and the program's activation.
#include "app/viewmodel/sync/presence.hpp"

#include "app/viewmodel/entry_point_guard.hpp"
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

#include "core/engine/local_relation.hpp"

#include <QCollator>
#include <QString>
#include <algorithm>

namespace tilora::app {

namespace {

// Decides who counts as online, orders the dashboard, and keeps the local player's server row
// fresh while the program is active. The free functions compute from the engine and the times
// passed in, and the LiveWorldSync members feed them live state. Sleep, wake and activation
// signals set one active flag, which the heartbeat tests before it writes. A beat first looks the
// player's row up by id and then upserts it, with the reset generation checked after each wait.
bool isHuman(const GameWorldEngine& engine, const PlayerState& player) {
  return !player.isAI && !engine.isRaiderFaction(player.id());
}

// A player without a stamp is never within the window. A stamp later than the reference gives a
// negative age and still counts, which matters when the reference is the last pull.
bool seenWithin(const PlayerState& player, Date reference) {
  return player.lastSeenAt && reference.secondsSince(*player.lastSeenAt) <= presenceOnlineWindowSeconds;
}

}  // namespace

bool isPlayerOnline(const PlayerState& player, Date now) {
  if (player.id() == GameWorldEngine::localPlayerID) return true;
  return seenWithin(player, now);
}

int otherPlayersSeenWithin(const GameWorldEngine& engine, Date reference) {
  int count = 0;
  for (const auto& [id, player] : engine.players()) {
    if (id == GameWorldEngine::localPlayerID || !isHuman(engine, player)) continue;
    if (seenWithin(player, reference)) ++count;
  }
  return count;
}

int onlinePlayersCount(const GameWorldEngine& engine, Date lastPlayerPull, Date now) {
  // Stamps only move with a pull, so shortly after one, ages are measured from the pull. A player
  // seen 5 seconds before it stays 5 seconds old until the pull itself reaches
  // presencePullReferenceSeconds; from then on the real time counts.
  const Date reference = now.secondsSince(lastPlayerPull) < presencePullReferenceSeconds ? lastPlayerPull : now;
  // The one added is the local player, whom the count skips: two others seen gives 3, and nobody
  // else gives 1.
  return otherPlayersSeenWithin(engine, reference) + 1;
}

// Unlike onlinePlayersCount, the local player gets no exemption here and needs a fresh stamp too,
// so the result can be 0.
int presentPlayersCount(const GameWorldEngine& engine, Date now) {
  int count = 0;
  for (const auto& [id, player] : engine.players()) {
    if (isHuman(engine, player) && seenWithin(player, now)) ++count;
  }
  return count;
}

std::vector<PlayerState> dashboardPlayers(const GameWorldEngine& engine) {
  std::vector<PlayerState> players;
  for (const auto& [id, player] : engine.players()) {
    if (isHuman(engine, player)) players.push_back(player);
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  // The local player comes first, then names without regard to case. "Anna" and "anna" compare
  // equal, and the stable sort keeps them in the engine's order.
  std::stable_sort(players.begin(), players.end(), [&](const PlayerState& a, const PlayerState& b) {
    const bool aLocal = a.id() == GameWorldEngine::localPlayerID;
    const bool bLocal = b.id() == GameWorldEngine::localPlayerID;
    if (aLocal != bLocal) return aLocal;
    // Both sides are the local player here, and a sort comparator must answer false for equal
    // elements.
    if (aLocal) return false;
    return collator.compare(QString::fromStdString(a.displayName), QString::fromStdString(b.displayName)) < 0;
  });
  return players;
}

bool canJumpToBase(const PlayerState& player, const GameWorldEngine& engine, bool isPlacingHomeBase) {
  if (!player.hasPlacedBase) return false;
  // One's own base is a valid target except while a new one is being placed.
  if (player.id() == GameWorldEngine::localPlayerID) return !isPlacingHomeBase;
  const auto& players = engine.players();
  // The local player may be absent from the map; then only the alliance test below can allow the
  // jump.
  if (auto local = players.find(std::string(GameWorldEngine::localPlayerID));
      local != players.end() && local->second.discoveredCoordinates.contains(player.homeBaseCoordinate)) {
    return true;
  }
  return localRelationToward(engine, player.id()) == DiplomaticRelation::coalitionAlly;
}

}  // namespace tilora::app

// ---- Presence on the live world: the heartbeat and the dashboard -------------

namespace tilora::app {

// Safe to call repeatedly: the timer doubles as the mark that the observers are connected. Without
// that test a second call would connect them again, and each signal would be handled twice.
void LiveWorldSync::startPresenceHeartbeat() {
  if (presenceHeartbeat_) return;
  // The machine's sleep pauses everything; a wake counts as an activation
  // only while the program is active and shown. Where the platform does not
  // announce sleep, the program's own activation below is all there is.
  SystemSleepPort& sleep = host_.systemSleep();
  activityObservers_.push_back(
      QObject::connect(&sleep, &SystemSleepPort::willSleep, mailbox_.get(), [this] { applicationResignedActive(); }));
  ApplicationActivationPort& activation = host_.applicationActivation();
  activityObservers_.push_back(QObject::connect(&sleep, &SystemSleepPort::didWake, mailbox_.get(), [this] {
    if (host_.applicationActivation().isActive()) applicationBecameActive();
  }));
  // The program's activation stands in for the desktop's active and resign
  // notifications.
  activityObservers_.push_back(QObject::connect(&activation, &ApplicationActivationPort::activeChanged,
                                                mailbox_.get(), [this](bool active) {
                                                  if (active) {
                                                    applicationBecameActive();
                                                  } else if (host_.isAppActiveForPresence()) {
                                                    // Reached only while still marked active, so losing
                                                    // activation after sleep already paused things does
                                                    // not pause them twice.
                                                    applicationResignedActive();
                                                  }
                                                }));
  presenceHeartbeat_ = std::make_unique<QTimer>();
  presenceHeartbeat_->setInterval(static_cast<int>(presenceHeartbeatSeconds * 1000));
  QObject::connect(presenceHeartbeat_.get(), &QTimer::timeout, mailbox_.get(),
                   [this] { runGuarded("the presence heartbeat", [this] { touchLocalPlayerPresence(); }); });
  presenceHeartbeat_->start();
}

// The flag is raised first because both the continuation and touchLocalPlayerPresence give up
// while it is down. With a connected server the world is pulled before the turn timer starts;
// otherwise the timer starts at once on the local world.
void LiveWorldSync::applicationBecameActive() {
  host_.setAppActiveForPresence(true);
  if (auto client = sync_.serviceClient()) client->setBackgroundPollingPaused(false);
  const auto afterPull = [this] {
    // The pull may answer much later, when the program has resigned again or a reset has begun;
    // starting the timer then would undo that pause.
    if (!host_.isAppActiveForPresence() || sync_.isBackendResetInProgress()) return;
    if (!host_.hasTurnTimer()) host_.startRealTimeTurnTimer();
    touchLocalPlayerPresence();
  };
  if (host_.serverBootState().kind == ServerBootState::Kind::connected && !sync_.isBackendResetInProgress()) {
    // The continuation ignores the pull's error, so a failed pull still starts the turn timer and
    // the presence write.
    pullPlayersAndShardTiles(activeCanonicalShardID(sync_), true, false,
                             [afterPull](const std::optional<std::string>&) { afterPull(); });
  } else {
    afterPull();
  }
}

// The heartbeat timer itself keeps running; its beats do nothing because touchLocalPlayerPresence
// tests the flag lowered here.
void LiveWorldSync::applicationResignedActive() {
  host_.setAppActiveForPresence(false);
  if (auto client = sync_.serviceClient()) client->setBackgroundPollingPaused(true);
  host_.stopRealTimeTurnTimer();
}

// Each condition is tested again on every beat, so a change of setting or connection takes effect
// by the next one without touching the timer. A player who chose to appear offline gets neither
// the lookup nor the write.
void LiveWorldSync::touchLocalPlayerPresence() {
  if (sync_.isBackendResetInProgress() || !host_.isAppActiveForPresence() ||
      host_.serverBootState().kind != ServerBootState::Kind::connected || !sync_.hasRegisteredPlayerOnServer() ||
      host_.gameSettings().online.presenceVisibility == OnlinePresenceVisibility::appearOffline) {
    return;
  }
  const auto client = sync_.serviceClient();
  if (!client || !isConfiguredBackend(client->config())) return;
  writePresence(sync_.backendResetGeneration());
}

// Makes two worker trips in sequence, the lookup and then the upsert, the second started from the
// first one's answer. Everything the upsert needs is copied here on the GUI thread, because the
// worker must not read the engine.
void LiveWorldSync::writePresence(int generation) {
  // The row as it is now, before any wait.
  const PlayerState local = sync_.localPlayer();
  const bool placing = sync_.isPlacingHomeBase();
  const std::string remoteID = sync_.persistentRemotePlayerID();
  const std::string username = sync_.remoteDisplayName();
  const std::optional<std::string> gameCenterID = sync_.authenticatedGameCenterID();
  const ResourceBundle resources = sync_.engine().resources(std::string(GameWorldEngine::localPlayerID));
  std::optional<HexCoordinate> home;
  // Local hexes are relative to this device's anchor, so the home goes up in global form. While a
  // base is being placed it stays empty.
  if (!placing) home = local.homeBaseCoordinate.canonicalGlobalCoordinate(sync_.anchorCoordinate());
  // The players table may be capped, so the row is looked for by id: only a
  // read that answers "no such row" counts as the server having lost us.
  onWorker(
      generation, [remoteID](SupabaseGameServiceClient& client) { return lookUpPlayer(client, remoteID); },
      [=, this](std::optional<PlayerPresence> presence, const std::string&, bool current) {
        // A reset ran or is running since the lookup was asked, so its answer belongs to the old
        // identity and must neither reset the device nor write a row.
        if (!current) return;
        if (presence == PlayerPresence::missing) {
          // Until a later read agrees, no row is written for a player the
          // server may have lost.
          if (host_.resetAfterServerLostPlayer("🌐 Server reset · Choose your display name")) connectAndVerifyServer();
          return;
        }
        // An unknown answer is no proof that the row exists, so it is not noted, but the write
        // below still goes ahead.
        if (presence == PlayerPresence::present) host_.noteServerListsPlayer();
        onWorker(
            generation,
            [=](SupabaseGameServiceClient& client) {
              try {
                client.upsertPlayer(remoteID, username, gameCenterID, local.displayName, local.factionColorHex,
                                    local.lrBalance, resources, home, local.isPrivacySafeHomeBase, placing,
                                    std::nullopt);
              } catch (const std::exception&) {
                // A failed write is dropped; the next beat writes again.
              }
              // Returned after a failed write as well, so the presence revision moves after each
              // attempt that is still current.
              return true;
            },
            [this](std::optional<bool>, const std::string&, bool current) {
              if (current) host_.bumpPresenceRevision();
            });
      });
}

int LiveWorldSync::onlinePlayersCount() const {
  // The app:: prefix is needed: inside the class the bare name finds this member, which takes no
  // arguments.
  return app::onlinePlayersCount(sync_.engine(), host_.lastPlayerPullDate(), sync_.clock().now());
}

std::vector<PlayerState> LiveWorldSync::dashboardPlayers() const { return app::dashboardPlayers(sync_.engine()); }

DiplomaticRelation LiveWorldSync::diplomaticStanding(const std::string& playerID) const {
  return localRelationToward(sync_.engine(), playerID);
}

bool LiveWorldSync::canJumpToBase(const PlayerState& player) const {
  return app::canJumpToBase(player, sync_.engine(), sync_.isPlacingHomeBase());
}

void LiveWorldSync::flyToPlayerBase(const PlayerState& player) {
  // Tested before anything changes, so a refused jump leaves the sheet open and the camera where
  // it was.
  if (!canJumpToBase(player)) return;
  host_.setShowingRegionSheet(false);
  host_.recenterCamera(player.homeBaseCoordinate.centerCoordinate(sync_.anchorCoordinate()), false);
  host_.selectTile(player.homeBaseCoordinate);
  host_.performSelectionHaptic();
}

void LiveWorldSync::flyToShardEvent(const RegionShardEvent& event) {
  // An event without a tile has nowhere to fly to, and the sheet stays as it is.
  if (!event.affectedCoordinate) return;
  host_.setShowingRegionSheet(false);
  const GeoCoordinate anchor = sync_.anchorCoordinate();
  // Events carry global coordinates while the camera and selection use local hexes, the reverse of
  // the conversion in writePresence. The same anchor serves this step and the centre below, so
  // both name one tile.
  const HexCoordinate hex = HexCoordinate::fromCanonicalGlobal(*event.affectedCoordinate, anchor);
  host_.recenterCamera(hex.centerCoordinate(anchor), false);
  host_.selectTile(hex);
  host_.performSelectionHaptic();
}

void LiveWorldSync::openDashboard(RegionDashboardTab tab) {
  // The tab is chosen before the sheet is shown, so it opens on the right one.
  host_.setSelectedDashboardTab(tab);
  host_.setShowingRegionSheet(true);
  refreshShardFeed(true);
}

}  // namespace tilora::app
