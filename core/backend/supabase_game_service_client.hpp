#pragma once
// The one object through which the game talks to the hosted backend (or, with
// the mock transport, to the in-memory mock backend). Every public operation
// is blocking and safe to call from any thread; the application calls the
// network ones on worker threads. Subscribed shards are followed by a polling
// thread and a realtime websocket each, whose events reach the listeners on
// those background threads.
#include <chrono>
#include <cstdint>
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
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resources.hpp"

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
  ClientStateManager& stateManager();
  const ClientStateManager& stateManager() const;

  // The engine the mock transport plays commands against. Set it before
  // starting operations that use the mock transport.
  std::shared_ptr<GameWorldEngine> mockEngine() const;
  void setMockEngine(std::shared_ptr<GameWorldEngine> engine);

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
  void verifyConnection(double timeoutSeconds);
  void upsertTile(const HexTile& tile);
  void upsertTileRow(const SupabaseHexTileRow& row);
  void deleteTiles(const std::string& ownerID);
  void deleteTiles(HexShardID shard);
  std::vector<SupabasePlayerRow> fetchPlayers();
  bool isDisplayNameAvailable(std::string_view name, const std::optional<std::string>& excludingPlayerID);
  void upsertPlayer(const std::string& id, const std::string& username, const std::optional<std::string>& gameCenterId,
                    const std::string& factionName, const std::string& colorHex, std::int64_t reserveLR,
                    const std::optional<ResourceBundle>& resources, const std::optional<HexCoordinate>& homeCoordinate,
                    bool isPrivacySafe, bool clearHomeCoordinate, std::optional<std::int64_t> diplomacyKarma);
  void deletePlayer(const std::string& id);

  // ---- Server reset and player data clearing

  void clearPlayerBackendData(const std::string& playerID);
  void resetEntireServerWorld();

 private:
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
  void deleteRowsAllowingMissingTable(std::string_view table, const std::vector<URLQueryItem>& queryItems);
  void deleteRowsStrict(std::string_view table, const std::vector<URLQueryItem>& queryItems);

  std::shared_ptr<detail::SupabaseClientCore> core_;
  std::shared_ptr<GameWorldEngine> mockEngine_;
};

}  // namespace tilora
