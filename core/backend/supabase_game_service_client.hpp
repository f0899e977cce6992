#pragma once
// The one object through which the game talks to the hosted backend (or, with
// the mock transport, to the in-memory mock backend). Every public operation
// is blocking and safe to call from any thread; the application calls the
// network ones on worker threads. Subscribed shards are followed by a polling
// thread and a realtime websocket each, whose events reach the listeners on
// those background threads.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "core/backend/client_state_manager.hpp"
#include "core/backend/game_service_protocol.hpp"
#include "core/backend/supabase_backend_config.hpp"
#include "core/backend/supabase_diplomacy_rows.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_service_status.hpp"
#include "core/backend/supabase_shard_event_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/backend/supabase_world_rows.hpp"
#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/base/uuid.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resources.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/seasonal_era_records.hpp"

namespace tilora {

class GameWorldEngine;

// What tests (and only tests) change: the HTTP transport, the intervals of
// the background loops and the request time-outs.
struct SupabaseClientOptions {
  // The curl transport with `tls` when empty.
  std::shared_ptr<HTTPTransport> transport;
  TLSSettings tls;
  std::chrono::milliseconds pollingInterval{8000};
  std::chrono::milliseconds heartbeatInterval{25000};
  // A lost realtime websocket is reopened after this wait, doubled per
  // failed attempt up to the cap.
  std::chrono::milliseconds reconnectDelay{1000};
  std::chrono::milliseconds maxReconnectDelay{30000};
  // When set, every request uses this time-out instead of its own.
  std::optional<double> requestTimeoutOverride;
  const Clock* clock = nullptr;
};

namespace detail {
struct SupabaseClientCore;
}

class SupabaseGameServiceClient final : public GameServiceProtocol {
 public:
  struct SpawnShardRaiderResult {
    std::optional<std::string> raiderID;
    std::optional<std::string> raiderName;
    std::optional<HexCoordinate> coordinate;
    bool operator==(const SpawnShardRaiderResult&) const = default;
  };

  // Request time-outs in seconds.
  static constexpr double recentEventsTimeout = 6;
  static constexpr double shardTableReadTimeout = 8;
  static constexpr double procedureTimeout = 10;
  static constexpr double writeTimeout = 12;

  explicit SupabaseGameServiceClient(SupabaseBackendConfig config, SupabaseClientOptions options = {});
  // Stops every loop and waits for them (unless called from one of them).
  ~SupabaseGameServiceClient() override;
  SupabaseGameServiceClient(const SupabaseGameServiceClient&) = delete;
  SupabaseGameServiceClient& operator=(const SupabaseGameServiceClient&) = delete;

  const SupabaseBackendConfig& config() const;
  std::set<std::string> subscribedChannels() const;
  SupabaseConnectionState connectionState() const;
  // Called, on any thread, whenever connectionState() may have changed; the
  // observer must not block and must not destroy the client.
  void setConnectionStateObserver(std::function<void()> observer);
  ClientStateManager& stateManager();
  const ClientStateManager& stateManager() const;

  // The engine the mock transport plays commands against. Set it before
  // starting operations that use the mock transport.
  std::shared_ptr<GameWorldEngine> mockEngine() const;
  void setMockEngine(std::shared_ptr<GameWorldEngine> engine);
  // The source of the mock server's attack rolls when a command brings none
  // (the system source unless replaced).
  void setMockRandomSource(std::shared_ptr<RandomSource> source);

  // Stops every loop and cancels requests in flight; later requests fail
  // with URLError::cancelled.
  void shutdown();

  // ---- REST conventions

  // endpoint + "rest/v1/" + table, with the items in their order.
  URL restURL(std::string_view table, const std::vector<URLQueryItem>& queryItems) const;
  URL rpcURL(std::string_view functionName) const;
  // apikey and Authorization always; Content-Type on POST and PATCH.
  HTTPRequest makeRequest(const URL& url, std::string method, double timeoutSeconds) const;
  static void validateHTTPResponse(const HTTPResponse& response);

  // ---- Realtime shard feed

  static std::string realtimeChannel(HexShardID shard);
  // The websocket address for the endpoint; none when it cannot be formed.
  std::optional<URL> realtimeWebSocketURL() const;
  void subscribe(HexShardID shard, ShardEventListener handler) override;
  // Adds the channel only: no listener and no loops.
  void subscribe(HexShardID shard);
  void unsubscribe(HexShardID shard) override;
  void setBackgroundPollingPaused(bool paused);
  void disconnectAllShards();
  // Records the event, delivers it to the shard's listeners, then (live,
  // with realtime on) posts it; a failed post is thrown after delivery.
  void publishShardEvent(const RegionShardEvent& event) override;
  // Newest first, at most max(limit, 1).
  std::vector<SupabaseShardEventRow> fetchShardEvents(HexShardID shard, std::int64_t limit);
  // Events created at or after `since`, oldest first, at most 20.
  std::vector<SupabaseShardEventRow> fetchRecentShardEvents(HexShardID shard, Date since,
                                                            std::stop_token stop = {});

  // ---- Game actions (the command half of the client)

  std::optional<CombatResolution> dispatchAction(const GameAction& action) override;
  ActionDispatchAck dispatchEnvelope(const GameCommandEnvelope& envelope) override;

  // ---- Mock server hooks

  // Replaces (or with none removes) the mock transport's refusal of envelopes.
  void setMockRejectionHandler(ClientStateManager::MockRejectionEvaluator handler);
  void seedMockTiles(const std::vector<SupabaseHexTileRow>& rows, HexShardID shard);
  void setMockTile(const SupabaseHexTileRow& row);
  std::vector<RegionShardEvent> publishedMockEvents() const;
  // Empties the published events and the cached answers; tables stay.
  void clearMockEvents();

  // ---- Shard diplomacy, trade and world-shard tables

  std::vector<SupabaseDiplomaticRelationRow> fetchDiplomaticRelations(HexShardID shard);
  std::vector<SupabaseAlliedTroopLoanRow> fetchAlliedTroopLoans(HexShardID shard);
  std::vector<SupabaseTileTradeOfferRow> fetchTileTradeOffers(HexShardID shard);
  std::vector<SupabaseTradeRouteRow> fetchTradeRoutes(HexShardID shard);
  std::optional<SupabaseWorldShardRow> fetchWorldShard(HexShardID shard);
  std::vector<SupabaseRaiderCampRow> fetchRaiderCamps(HexShardID shard);
  std::vector<SupabaseRaiderPatrolRow> fetchRaiderPatrols(HexShardID shard);
  void upsertDiplomaticRelation(const SupabaseDiplomaticRelationRow& row);
  void upsertTradeRoute(const SupabaseTradeRouteRow& row);
  void deleteTradeRoute(const std::string& id);
  void upsertWorldShard(const SupabaseWorldShardRow& row);

  // ---- Raider and structure procedures

  SpawnShardRaiderResult spawnShardRaider(HexShardID shard, std::optional<HexCoordinate> origin);
  void tickShardRaiders(HexShardID shard);
  void tickShardStructures(HexShardID shard, bool force);

  // ---- Tile and player tables

  std::vector<SupabaseHexTileRow> fetchTiles(HexShardID shard);
  std::vector<SupabaseHexTileRow> fetchTiles(const std::vector<HexShardID>& shards);
  // The same read with the rows that could not be decoded (reported, and
  // left out of `rows`): a caller that removes what the server lacks must
  // not do so from an incomplete reply.
  supabase_rows::DecodedRows<SupabaseHexTileRow> fetchTileRows(const std::vector<HexShardID>& shards);
  void verifyConnection(double timeoutSeconds);
  void upsertTile(const HexTile& tile);
  void upsertTileRow(const SupabaseHexTileRow& row);
  // The rows in one request (PostgREST takes an array body), or one per set
  // of columns when the rows differ in theirs; the first refusal is thrown.
  void upsertTileRows(const std::vector<SupabaseHexTileRow>& rows);
  void deleteTiles(const std::string& ownerID);
  void deleteTiles(HexShardID shard);
  std::vector<SupabasePlayerRow> fetchPlayers();
  // One player's row by id (an exact match), none when the server has no
  // such row. Unlike the whole table, which the server may cap, a missing
  // answer here means the row is gone.
  std::optional<SupabasePlayerRow> fetchPlayer(const std::string& id);
  bool isDisplayNameAvailable(std::string_view name, const std::optional<std::string>& excludingPlayerID);
  void upsertPlayer(const std::string& id, const std::string& username, const std::optional<std::string>& gameCenterId,
                    const std::string& factionName, const std::string& colorHex, std::int64_t reserveLR,
                    const std::optional<ResourceBundle>& resources, const std::optional<HexCoordinate>& homeCoordinate,
                    bool isPrivacySafe, bool clearHomeCoordinate, std::optional<std::int64_t> diplomacyKarma);
  void deletePlayer(const std::string& id);

  // ---- Server reset and player data clearing

  void clearPlayerBackendData(const std::string& playerID);
  void resetEntireServerWorld();

  // ---- Matchmaking rooms (with the mock transport nothing is sent)

  // Waiting rooms, newest first, at most 25, with their seats; a region
  // filter also admits "auto" rooms.
  std::vector<MatchmakingMatchRecord> fetchOpenMatchmakingMatches(std::optional<MatchmakingFormat> format,
                                                                  std::optional<MatchmakingRegionPreference> region);
  std::optional<MatchmakingMatchRecord> fetchMatchmakingMatch(const std::string& id);
  // Writes the room, then the host's seat; a room whose host seat could not
  // be written is cancelled before the error is thrown.
  MatchmakingMatchRecord createMatchmakingMatch(const std::optional<std::string>& matchID, MatchmakingFormat format,
                                                MatchmakingRegionPreference region, const std::string& hostPlayerID,
                                                const std::string& hostDisplayName, const std::string& hostColorHex);
  // Takes the next seat; OnlineModeServiceError when the room is missing,
  // started or full. A player already seated gets the room unchanged.
  MatchmakingMatchRecord joinMatchmakingMatch(const std::string& matchID, const std::string& playerID,
                                              const std::string& displayName, const std::string& colorHex);
  void startMatchmakingMatch(const std::string& matchID, const std::vector<MatchmakingParticipant>& participants,
                             const std::optional<GameWorldSnapshot>& snapshot);
  void syncMatchmakingProgress(const std::string& matchID, std::int64_t currentTurn,
                               const std::vector<MatchmakingParticipant>& participants,
                               const std::optional<GameWorldSnapshot>& snapshot,
                               const std::optional<std::string>& winnerPlayerID, std::optional<std::int64_t> winnerTeam,
                               const std::optional<std::string>& winReason, bool completed);
  void cancelMatchmakingMatch(const std::string& matchID);
  // Gives up the player's own seat of a waiting room; the room and the
  // other seats stay.
  void leaveMatchmakingMatch(const std::string& matchID, const std::string& playerID);

  // ---- Seasonal eras (with the mock transport nothing is sent)

  // The backend's eras by season, highest first; the two built-in eras when
  // the table is empty.
  std::vector<SeasonalEraDefinition> fetchSeasonalEras();
  // Best first; `limit` is at least 1.
  std::vector<SeasonalEraStanding> fetchSeasonalEraStandings(const std::string& eraID, std::int64_t limit);
  std::vector<SeasonalEraAward> fetchSeasonalEraAwards(const std::string& playerID);
  // One entry per era and player, merged on every sync.
  void upsertSeasonalEraEntry(const std::string& eraID, const std::string& playerID, const std::string& displayName,
                              const std::string& colorHex, std::int64_t tilesControlled, std::int64_t totalLR,
                              std::int64_t landmarksHeld, std::int64_t raidersCleared, std::int64_t turnsPlayed,
                              std::int64_t eraScore, const std::optional<GameWorldSnapshot>& snapshot);
  std::optional<GameWorldSnapshot> fetchPlayerSeasonalEraSnapshot(const std::string& eraID,
                                                                  const std::string& playerID);

 private:
  // One request of the online-mode tables: a "POST" is an upsert by id. The
  // reply has passed validation; its body is returned.
  std::string onlineModeExchange(std::string method, std::string_view table, const std::vector<URLQueryItem>& items,
                                 std::optional<std::string> body, double timeoutSeconds) const;
  Date now() const;
  HTTPResponse send(const HTTPRequest& request, std::stop_token stop = {}) const;
  void startLiveRealtimeTransport(HexShardID shard);
  void postRemoteShardEvent(const SupabaseShardEventRow& row);
  template <class Row>
  std::vector<Row> readShardTable(std::string_view table, std::vector<URLQueryItem> items);
  template <class Row>
  void upsertShardTable(std::string_view table, std::string_view keyColumn, const Row& row);
  SpawnShardRaiderResult spawnMockShardRaider(HexShardID shard, std::optional<HexCoordinate> origin);
  void postTick(std::string_view procedure, const Json& arguments);
  std::vector<SupabaseHexTileRow> mockTilesFromEngine(HexShardID shard) const;
  // Runs the action on the mock engine, else on the mock tables, and
  // publishes one shard event for it.
  std::optional<CombatResolution> dispatchMockAction(const GameAction& action, std::optional<std::int64_t> sequence,
                                                     const std::optional<UUID>& envelopeID,
                                                     std::optional<HexShardID> shardOverride,
                                                     std::optional<double> combatRoll);
  void deleteRowsAllowingMissingTable(std::string_view table, const std::vector<URLQueryItem>& queryItems);
  void deleteRowsStrict(std::string_view table, const std::vector<URLQueryItem>& queryItems);

  std::shared_ptr<detail::SupabaseClientCore> core_;
  std::shared_ptr<GameWorldEngine> mockEngine_;
  std::shared_ptr<RandomSource> mockRandom_ = std::make_shared<SystemRandomSource>();
};

}  // namespace tilora
