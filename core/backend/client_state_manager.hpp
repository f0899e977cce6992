#pragma once
// All mutable state of one backend client behind one lock: subscriptions and
// their listeners, the connection state, each shard's polling task and
// websocket, the polling pause flag, and the tables of the mock backend.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/backend/background_task.hpp"
#include "core/backend/game_service_protocol.hpp"
#include "core/backend/realtime_socket.hpp"
#include "core/backend/supabase_diplomacy_rows.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_service_status.hpp"
#include "core/backend/supabase_world_rows.hpp"
#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/commands/game_command_envelope.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

// The key under which the mock transport keeps a command's answer:
// playerID ":" upper-case UUID ":" sequence.
std::string mockAcknowledgementKey(const GameCommandEnvelope& envelope);

// The shard a tile row's "shard_id" names ("shard:3:-2" -> (3, -2)); (0, 0)
// when it names none.
HexShardID shardOfShardText(std::string_view shardText);

class ClientStateManager {
 public:
  using MockRejectionEvaluator = std::function<std::optional<std::string>(const GameCommandEnvelope&)>;

  ClientStateManager() = default;
  ClientStateManager(const ClientStateManager&) = delete;
  ClientStateManager& operator=(const ClientStateManager&) = delete;

  // ---- Subscriptions, listeners and network loops

  void subscribe(HexShardID shard, const std::string& channel, std::optional<ShardEventListener> handler);
  std::vector<ShardEventListener> listeners(HexShardID shard) const;
  std::vector<ShardEventListener> recordEventAndGetListeners(const RegionShardEvent& event);
  // Replaces the shard's loops; the old ones are cancelled and closed.
  void registerNetworkLoops(HexShardID shard, std::unique_ptr<BackgroundTask> pollingTask,
                            std::unique_ptr<RealtimeSocket> webSocketTask);
  void unsubscribe(HexShardID shard, const std::string& channel);
  void stopAllNetworkLoops();

  std::set<std::string> subscribedChannels() const;
  bool isSubscribed(const std::string& channel) const;
  // The summary of the subscriptions. Without websockets (mock transport,
  // realtime off) it is `connected` with the channel count. With them it is
  // held to what they really do: `connected` with the number of shards whose
  // websocket is up; with none up, `connecting` while a shard's first attempt
  // is still under way, else `disconnected`.
  SupabaseConnectionState connectionState() const;
  // Each subscribed shard is to run a websocket (a live client with realtime
  // on); set once, when the client is made.
  void expectWebSockets();
  // Called, outside the lock and on any thread, after the connection state
  // may have changed (a subscription, an unsubscription, a websocket going
  // up or down).
  void setConnectionObserver(std::function<void()> observer);
  void noteConnectionChanged() const;
  bool isPollingPaused() const;
  void setPollingPaused(bool paused);

  // ---- Mock tables

  std::optional<std::vector<SupabaseHexTileRow>> getMockTiles(HexShardID shard) const;
  void setMockTiles(const std::vector<SupabaseHexTileRow>& rows, HexShardID shard);
  void setMockTile(const SupabaseHexTileRow& row);
  void deleteMockTiles(const std::string& ownerID);
  void deleteMockTiles(HexShardID shard);
  void deleteMockRelations(const std::string& playerID);
  void deleteMockTradeRoutes(const std::string& playerID);
  void resetMockServerWorld();

  std::vector<SupabaseDiplomaticRelationRow> getMockRelations(HexShardID shard) const;
  std::vector<SupabaseTradeRouteRow> getMockTradeRoutes(HexShardID shard) const;
  std::vector<SupabaseAlliedTroopLoanRow> getMockAlliedLoans(HexShardID shard) const;
  std::vector<SupabaseTileTradeOfferRow> getMockTileTradeOffers(HexShardID shard) const;
  std::optional<SupabaseWorldShardRow> getMockShard(HexShardID shard) const;
  std::optional<ActionDispatchAck> cachedMockAck(const GameCommandEnvelope& envelope) const;

  void setMockRelation(const SupabaseDiplomaticRelationRow& row);
  void setMockTradeRoute(const SupabaseTradeRouteRow& row);
  void setMockAlliedLoan(const SupabaseAlliedTroopLoanRow& row);
  void setMockTileTradeOffer(const SupabaseTileTradeOfferRow& row);
  void removeMockTradeRoute(const std::string& id);
  void setMockShard(const SupabaseWorldShardRow& row);

  std::vector<SupabasePlayerRow> mockPlayers() const;
  void setMockPlayer(const SupabasePlayerRow& row);
  void removeMockPlayer(const std::string& id);

  std::vector<RegionShardEvent> mockEvents() const;
  void clearMockEvents();
  void storeMockAck(const std::string& key, const ActionDispatchAck& ack);
  void setMockRejectionEvaluator(MockRejectionEvaluator evaluator);
  MockRejectionEvaluator mockRejectionEvaluator() const;

  // ---- Mock table actions (the mock server's simplified rules)
  // Each runs under the lock; rows live under their own coordinate's shard.

  struct MockReinforceResult {
    std::int64_t oldLR;
    std::int64_t newLR;
  };
  struct MockTransferResult {
    std::int64_t movedLR;
    std::int64_t newSourceLR;
    std::int64_t newTargetLR;
  };
  struct MockAttackResult {
    bool attackerWon;
    std::int64_t attackScore;
    std::int64_t defenseScore;
    double winProbability;
    std::optional<double> combatRoll;
    std::optional<std::string> defenderID;
  };

  void clearMockAckCache();
  MockReinforceResult executeMockReinforce(const std::string& playerID, HexCoordinate tile, std::int64_t lrSpent,
                                           Date now);
  std::int64_t executeMockClaimWild(const std::string& playerID, std::optional<HexCoordinate> source,
                                    HexCoordinate target, Date now);
  // Throws GameEngineError; a refused march writes nothing.
  MockTransferResult executeMockTransferFriendlyLR(const std::string& playerID, HexCoordinate source,
                                                   HexCoordinate target, Date now);
  // Without a given roll one is drawn from `random` under the lock.
  MockAttackResult executeMockAttack(const std::string& playerID, HexCoordinate source, HexCoordinate target,
                                     std::int64_t committedLR, std::optional<double> combatRoll, RandomSource& random,
                                     Date now);
  std::int64_t executeMockReinforceAlly(const std::string& playerID, HexCoordinate target, std::int64_t lrSent,
                                        std::optional<HexCoordinate> source, Date now);

 private:
  const SupabaseHexTileRow* findMockRowLocked(HexCoordinate c) const;
  void storeMockRowLocked(SupabaseHexTileRow row, HexCoordinate c);

  SupabaseConnectionState stateForChannelCount() const;

  mutable std::mutex lock_;
  std::function<void()> connectionObserver_;
  bool expectsWebSockets_ = false;
  std::unordered_map<HexShardID, std::vector<ShardEventListener>> listeners_;
  std::set<std::string> subscribedChannels_;
  SupabaseConnectionState connectionState_ = SupabaseConnectionState::disconnected();
  std::unordered_map<HexShardID, std::map<std::string, SupabaseHexTileRow>> mockTilesByShard_;
  std::map<std::string, SupabasePlayerRow> mockPlayersById_;
  std::map<std::string, SupabaseDiplomaticRelationRow> mockRelationsById_;
  std::map<std::string, SupabaseTradeRouteRow> mockTradeRoutesById_;
  std::map<std::string, SupabaseAlliedTroopLoanRow> mockAlliedLoansById_;
  std::map<std::string, SupabaseTileTradeOfferRow> mockTileTradeOffersById_;
  std::map<std::string, SupabaseWorldShardRow> mockShardsById_;
  std::vector<RegionShardEvent> mockEvents_;
  std::map<std::string, ActionDispatchAck> mockAckCache_;
  MockRejectionEvaluator mockRejectionEvaluator_;
  std::unordered_map<HexShardID, std::unique_ptr<BackgroundTask>> pollingTasks_;
  std::unordered_map<HexShardID, std::unique_ptr<RealtimeSocket>> webSocketTasks_;
  bool isPollingPaused_ = false;
};

}  // namespace tilora
