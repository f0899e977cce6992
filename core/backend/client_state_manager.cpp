/*
 * Keeps a backend client's subscriptions, network loops and mock server tables consistent across
 * threads. Public methods take the one non-recursive lock_ themselves and hand out copies, so
 * results can be used without the lock, but none may be called while holding it. A subscription
 * stores the channel and listener first; registerNetworkLoops adds the loops later, and
 * unsubscribe or stopAllNetworkLoops removes both. Connection changes are announced, and old loops
 * waited for, after the lock is released, since observers and loop threads may need it.
 */
#include "core/backend/client_state_manager.hpp"

#include <charconv>
#include <limits>

namespace tilora {

namespace {

// Reads the whole text as a signed 64-bit decimal, or gives nullopt. The sign is taken off by hand
// because from_chars accepts no plus sign, and the digits are read unsigned so that the lowest
// int64 value, whose magnitude is 2^63, fits. "+5" gives 5; "-", "--5" and "12x" give nullopt.
std::optional<std::int64_t> parseDecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::string_view digits = text;
  bool negative = false;
  if (digits.front() == '+' || digits.front() == '-') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (negative) {
    if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + 1) return std::nullopt;
    // The subtraction wraps in unsigned arithmetic, which is defined even for 2^63, where negating
    // a signed value would overflow.
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
  return static_cast<std::int64_t>(magnitude);
}

}  // namespace

// The player and a colon come first so that deleteMockTradeRoutes can drop one player's answers by
// prefix.
std::string mockAcknowledgementKey(const GameCommandEnvelope& envelope) {
  std::string key = envelope.playerID;
  key.push_back(':');
  key.append(envelope.id.uuidString());
  key.push_back(':');
  key.append(std::to_string(envelope.sequence));
  return key;
}

// Splits at colons, skips empty pieces and reads the second and third as q and r. The first piece
// is not checked and pieces after the third are ignored, so "x:3:-2:9" also gives (3, -2).
HexShardID shardOfShardText(std::string_view shardText) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  while (start <= shardText.size()) {
    const auto colon = shardText.find(':', start);
    const auto end = colon == std::string_view::npos ? shardText.size() : colon;
    if (end > start) segments.push_back(shardText.substr(start, end - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (segments.size() >= 3) {
    auto q = parseDecimal(segments[1]);
    auto r = parseDecimal(segments[2]);
    if (q && r) return HexShardID(*q, *r);
  }
  return HexShardID(0, 0);
}

// The caller must hold lock_.
SupabaseConnectionState ClientStateManager::stateForChannelCount() const {
  if (subscribedChannels_.empty()) return SupabaseConnectionState::disconnected();
  return SupabaseConnectionState::connected(static_cast<std::int64_t>(subscribedChannels_.size()));
}

// A given handler replaces the shard's whole listener list, so a shard has at most one; without a
// handler an earlier one stays. Subscribing to a channel twice counts once, because the channels
// are a set.
void ClientStateManager::subscribe(HexShardID shard, const std::string& channel,
                                   std::optional<ShardEventListener> handler) {
  {
    std::lock_guard guard(lock_);
    subscribedChannels_.insert(channel);
    if (handler) listeners_[shard] = {std::move(*handler)};
    connectionState_ = stateForChannelCount();
  }
  noteConnectionChanged();
}

std::vector<ShardEventListener> ClientStateManager::listeners(HexShardID shard) const {
  std::lock_guard guard(lock_);
  auto it = listeners_.find(shard);
  return it == listeners_.end() ? std::vector<ShardEventListener>{} : it->second;
}

// Stores the event even when nobody listens. One lock hold covers both steps, so the returned
// listeners are those subscribed at the moment of recording.
std::vector<ShardEventListener> ClientStateManager::recordEventAndGetListeners(const RegionShardEvent& event) {
  std::lock_guard guard(lock_);
  mockEvents_.push_back(event);
  auto it = listeners_.find(event.shardID);
  return it == listeners_.end() ? std::vector<ShardEventListener>{} : it->second;
}

// pollingTask must not be null, since a later replacement calls cancel on it directly. A null
// webSocketTask leaves the shard without a socket entry; connectionState relies on stored entries
// being non-null.
void ClientStateManager::registerNetworkLoops(HexShardID shard, std::unique_ptr<BackgroundTask> pollingTask,
                                              std::unique_ptr<RealtimeSocket> webSocketTask) {
  // The replaced loops are told to stop under the lock and waited for after
  // it is released, since they take the lock themselves.
  std::unique_ptr<BackgroundTask> oldPolling;
  std::unique_ptr<RealtimeSocket> oldSocket;
  {
    std::lock_guard guard(lock_);
    if (auto it = pollingTasks_.find(shard); it != pollingTasks_.end()) {
      it->second->cancel();
      oldPolling = std::move(it->second);
    }
    pollingTasks_[shard] = std::move(pollingTask);
    if (auto it = webSocketTasks_.find(shard); it != webSocketTasks_.end()) {
      it->second->close();
      oldSocket = std::move(it->second);
      webSocketTasks_.erase(it);
    }
    if (webSocketTask) webSocketTasks_[shard] = std::move(webSocketTask);
  }
  noteConnectionChanged();
}

// Drops the shard's listeners and loops whatever channel is named. The loops are moved out under
// the lock, told to stop after it, and destroyed on return, so waiting for a thread that wants
// lock_ cannot deadlock.
void ClientStateManager::unsubscribe(HexShardID shard, const std::string& channel) {
  std::unique_ptr<BackgroundTask> polling;
  std::unique_ptr<RealtimeSocket> socket;
  {
    std::lock_guard guard(lock_);
    subscribedChannels_.erase(channel);
    listeners_.erase(shard);
    if (auto it = pollingTasks_.find(shard); it != pollingTasks_.end()) {
      polling = std::move(it->second);
      pollingTasks_.erase(it);
    }
    if (auto it = webSocketTasks_.find(shard); it != webSocketTasks_.end()) {
      socket = std::move(it->second);
      webSocketTasks_.erase(it);
    }
    connectionState_ = stateForChannelCount();
  }
  if (polling) polling->cancel();
  if (socket) socket->close();
  noteConnectionChanged();
}

// Ends subscriptions and loops but keeps the mock tables, the pause flag and the observer.
void ClientStateManager::stopAllNetworkLoops() {
  std::vector<std::unique_ptr<BackgroundTask>> polling;
  std::vector<std::unique_ptr<RealtimeSocket>> sockets;
  {
    std::lock_guard guard(lock_);
    for (auto& [shard, task] : pollingTasks_) polling.push_back(std::move(task));
    for (auto& [shard, socket] : webSocketTasks_) sockets.push_back(std::move(socket));
    pollingTasks_.clear();
    webSocketTasks_.clear();
    subscribedChannels_.clear();
    listeners_.clear();
    connectionState_ = SupabaseConnectionState::disconnected();
  }
  // All loops are asked to stop before the first is waited for, so their shutdown times overlap
  // instead of adding up.
  for (auto& task : polling) task->cancel();
  for (auto& socket : sockets) socket->close();
  // Destroying them waits for their threads (never for the calling thread).
  polling.clear();
  sockets.clear();
  noteConnectionChanged();
}

std::set<std::string> ClientStateManager::subscribedChannels() const {
  std::lock_guard guard(lock_);
  return subscribedChannels_;
}

bool ClientStateManager::isSubscribed(const std::string& channel) const {
  std::lock_guard guard(lock_);
  return subscribedChannels_.contains(channel);
}

// The stored state only counts channels, so with websockets expected the answer is worked out from
// the sockets at each call. One connected and two connecting give connected(1); none connected and
// one connecting gives connecting.
SupabaseConnectionState ClientStateManager::connectionState() const {
  std::lock_guard guard(lock_);
  if (!expectsWebSockets_ || subscribedChannels_.empty()) return connectionState_;
  std::int64_t up = 0;
  // Also becomes true for a shard with a listener but no polling task: registerNetworkLoops stores
  // one for its shard, so a missing task means it has not run yet.
  bool firstAttempt = false;
  for (const auto& [shard, socket] : webSocketTasks_) {
    const RealtimeSocketState state = socket->state();
    up += state == RealtimeSocketState::connected ? 1 : 0;
    firstAttempt = firstAttempt || state == RealtimeSocketState::connecting;
  }
  // Subscribed a moment ago, its loops not registered yet.
  for (const auto& [shard, handlers] : listeners_) firstAttempt = firstAttempt || !pollingTasks_.contains(shard);
  if (up > 0) return SupabaseConnectionState::connected(up);
  return firstAttempt ? SupabaseConnectionState::connecting() : SupabaseConnectionState::disconnected();
}

void ClientStateManager::expectWebSockets() {
  std::lock_guard guard(lock_);
  expectsWebSockets_ = true;
}

// The new observer is not called at once. A notification that copied the old observer earlier may
// still run it after this returns, so whatever it captured must live that long.
void ClientStateManager::setConnectionObserver(std::function<void()> observer) {
  std::lock_guard guard(lock_);
  connectionObserver_ = std::move(observer);
}

// Calls a copy of the observer without the lock, so the observer may call back into this object.
// It does not compare states, so a call does not prove that something changed.
void ClientStateManager::noteConnectionChanged() const {
  std::function<void()> observer;
  {
    std::lock_guard guard(lock_);
    observer = connectionObserver_;
  }
  if (observer) observer();
}

bool ClientStateManager::isPollingPaused() const {
  std::lock_guard guard(lock_);
  return isPollingPaused_;
}

void ClientStateManager::setPollingPaused(bool paused) {
  std::lock_guard guard(lock_);
  isPollingPaused_ = paused;
}

// nullopt stands both for a shard never filled and for one whose rows were all deleted by owner,
// which leaves an empty table behind. Rows come in text order of their keys, so "10:0" precedes
// "2:0".
std::optional<std::vector<SupabaseHexTileRow>> ClientStateManager::getMockTiles(HexShardID shard) const {
  std::lock_guard guard(lock_);
  auto it = mockTilesByShard_.find(shard);
  if (it == mockTilesByShard_.end() || it->second.empty()) return std::nullopt;
  std::vector<SupabaseHexTileRow> rows;
  rows.reserve(it->second.size());
  for (const auto& [coordId, row] : it->second) rows.push_back(row);
  return rows;
}

// Merges: rows with the same coordId are replaced, others stay. The shard argument decides the
// place, not the row's own shardId. The mock actions look a tile up by its coordinate's shard and
// "q:r" key, so they do not see rows filed otherwise.
void ClientStateManager::setMockTiles(const std::vector<SupabaseHexTileRow>& rows, HexShardID shard) {
  std::lock_guard guard(lock_);
  auto& table = mockTilesByShard_[shard];
  for (const auto& row : rows) table.insert_or_assign(row.coordId(), row);
}

// Unlike setMockTiles, this files the row by its own shardId; text that names no shard lands in
// (0, 0).
void ClientStateManager::setMockTile(const SupabaseHexTileRow& row) {
  const HexShardID shard = shardOfShardText(row.shardId());
  std::lock_guard guard(lock_);
  mockTilesByShard_[shard].insert_or_assign(row.coordId(), row);
}

// A row without an owner never matches, since an empty optional differs from any string.
void ClientStateManager::deleteMockTiles(const std::string& ownerID) {
  std::lock_guard guard(lock_);
  for (auto& [shard, table] : mockTilesByShard_) {
    std::erase_if(table, [&](const auto& entry) { return entry.second.ownerId() == ownerID; });
  }
}

void ClientStateManager::deleteMockTiles(HexShardID shard) {
  std::lock_guard guard(lock_);
  mockTilesByShard_.erase(shard);
}

void ClientStateManager::deleteMockRelations(const std::string& playerID) {
  std::lock_guard guard(lock_);
  std::erase_if(mockRelationsById_, [&](const auto& entry) {
    return entry.second.factionA() == playerID || entry.second.factionB() == playerID;
  });
}

// Also removes the player's loans, tile trade offers and cached answers, but not relations. The
// colon in the prefix keeps "p1" from matching the answers of "p10".
void ClientStateManager::deleteMockTradeRoutes(const std::string& playerID) {
  std::string ackPrefix = playerID;
  ackPrefix.push_back(':');
  std::lock_guard guard(lock_);
  std::erase_if(mockTradeRoutesById_, [&](const auto& entry) {
    return entry.second.ownerId() == playerID || entry.second.partnerId() == playerID;
  });
  std::erase_if(mockAlliedLoansById_, [&](const auto& entry) {
    return entry.second.lenderId() == playerID || entry.second.borrowerId() == playerID;
  });
  std::erase_if(mockTileTradeOffersById_, [&](const auto& entry) {
    return entry.second.proposerId() == playerID || entry.second.recipientId() == playerID;
  });
  std::erase_if(mockAckCache_, [&](const auto& entry) { return entry.first.starts_with(ackPrefix); });
}

// One lock hold covers all the tables, so no reader sees a half-cleared world. Subscriptions,
// loops and the rejection evaluator stay.
void ClientStateManager::resetMockServerWorld() {
  std::lock_guard guard(lock_);
  mockTilesByShard_.clear();
  mockPlayersById_.clear();
  mockRelationsById_.clear();
  mockTradeRoutesById_.clear();
  mockAlliedLoansById_.clear();
  mockTileTradeOffersById_.clear();
  mockShardsById_.clear();
  mockEvents_.clear();
  mockAckCache_.clear();
}

namespace {
// The caller must hold lock_. The maps are keyed by row id, so finding a shard's rows takes a full
// scan; a row matches only if its shardId is spelled exactly as HexShardID::id() writes it.
template <class Row>
std::vector<Row> rowsOfShard(const std::map<std::string, Row>& table, const std::string& shardText) {
  std::vector<Row> out;
  for (const auto& [key, row] : table) {
    if (row.shardId() == shardText) out.push_back(row);
  }
  return out;
}
}  // namespace

std::vector<SupabaseDiplomaticRelationRow> ClientStateManager::getMockRelations(HexShardID shard) const {
  const std::string text = shard.id();
  std::lock_guard guard(lock_);
  return rowsOfShard(mockRelationsById_, text);
}

std::vector<SupabaseTradeRouteRow> ClientStateManager::getMockTradeRoutes(HexShardID shard) const {
  const std::string text = shard.id();
  std::lock_guard guard(lock_);
  return rowsOfShard(mockTradeRoutesById_, text);
}

std::vector<SupabaseAlliedTroopLoanRow> ClientStateManager::getMockAlliedLoans(HexShardID shard) const {
  const std::string text = shard.id();
  std::lock_guard guard(lock_);
  return rowsOfShard(mockAlliedLoansById_, text);
}

std::vector<SupabaseTileTradeOfferRow> ClientStateManager::getMockTileTradeOffers(HexShardID shard) const {
  const std::string text = shard.id();
  std::lock_guard guard(lock_);
  return rowsOfShard(mockTileTradeOffersById_, text);
}

std::optional<SupabaseWorldShardRow> ClientStateManager::getMockShard(HexShardID shard) const {
  const std::string text = shard.id();
  std::lock_guard guard(lock_);
  auto it = mockShardsById_.find(text);
  if (it == mockShardsById_.end()) return std::nullopt;
  return it->second;
}

std::optional<ActionDispatchAck> ClientStateManager::cachedMockAck(const GameCommandEnvelope& envelope) const {
  const std::string key = mockAcknowledgementKey(envelope);
  std::lock_guard guard(lock_);
  auto it = mockAckCache_.find(key);
  if (it == mockAckCache_.end()) return std::nullopt;
  return it->second;
}

void ClientStateManager::setMockRelation(const SupabaseDiplomaticRelationRow& row) {
  std::lock_guard guard(lock_);
  mockRelationsById_.insert_or_assign(row.relationId(), row);
}

void ClientStateManager::setMockTradeRoute(const SupabaseTradeRouteRow& row) {
  std::lock_guard guard(lock_);
  mockTradeRoutesById_.insert_or_assign(row.id(), row);
}

void ClientStateManager::setMockAlliedLoan(const SupabaseAlliedTroopLoanRow& row) {
  std::lock_guard guard(lock_);
  mockAlliedLoansById_.insert_or_assign(row.id(), row);
}

void ClientStateManager::setMockTileTradeOffer(const SupabaseTileTradeOfferRow& row) {
  std::lock_guard guard(lock_);
  mockTileTradeOffersById_.insert_or_assign(row.id(), row);
}

void ClientStateManager::removeMockTradeRoute(const std::string& id) {
  std::lock_guard guard(lock_);
  mockTradeRoutesById_.erase(id);
}

void ClientStateManager::setMockShard(const SupabaseWorldShardRow& row) {
  std::lock_guard guard(lock_);
  mockShardsById_.insert_or_assign(row.shardId(), row);
}

std::vector<SupabasePlayerRow> ClientStateManager::mockPlayers() const {
  std::lock_guard guard(lock_);
  std::vector<SupabasePlayerRow> out;
  out.reserve(mockPlayersById_.size());
  for (const auto& [id, row] : mockPlayersById_) out.push_back(row);
  return out;
}

void ClientStateManager::setMockPlayer(const SupabasePlayerRow& row) {
  std::lock_guard guard(lock_);
  mockPlayersById_.insert_or_assign(row.id(), row);
}

void ClientStateManager::removeMockPlayer(const std::string& id) {
  std::lock_guard guard(lock_);
  mockPlayersById_.erase(id);
}

std::vector<RegionShardEvent> ClientStateManager::mockEvents() const {
  std::lock_guard guard(lock_);
  return mockEvents_;
}

void ClientStateManager::clearMockEvents() {
  std::lock_guard guard(lock_);
  mockEvents_.clear();
}

// The key must come from mockAcknowledgementKey, or cachedMockAck will not find the answer.
void ClientStateManager::storeMockAck(const std::string& key, const ActionDispatchAck& ack) {
  std::lock_guard guard(lock_);
  mockAckCache_.insert_or_assign(key, ack);
}

void ClientStateManager::setMockRejectionEvaluator(MockRejectionEvaluator evaluator) {
  std::lock_guard guard(lock_);
  mockRejectionEvaluator_ = std::move(evaluator);
}

// Returns a copy so that the evaluator can run without lock_. It is empty until one is set, and
// calling an empty std::function throws.
ClientStateManager::MockRejectionEvaluator ClientStateManager::mockRejectionEvaluator() const {
  std::lock_guard guard(lock_);
  return mockRejectionEvaluator_;
}

}  // namespace tilora
