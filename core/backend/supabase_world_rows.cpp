/*
 * Translates world shard, raider camp and raider patrol rows to and from JSON objects. The key
 * texts are constants taken once from each row's CodingKeys, and toJson and fromJson both use
 * them, so the two directions cannot drift apart in spelling. Decoding checks for an object first
 * and then reads column by column, with separate readers for required and optional columns. A new
 * column therefore needs its key, its write and its read added together.
 */
#include "core/backend/supabase_world_rows.hpp"

#include <utility>

#include "core/backend/supabase_row_coding.hpp"

namespace tilora {
namespace {

// Serves each CodingKeys enum. The constants below are constexpr, so rawValue has to be computable
// at compile time for each key used.
template <class K>
constexpr std::string_view worldKey(K k) {
  return rawValue(k);
}

namespace shard_keys {
using K = SupabaseWorldShardRow::CodingKeys;
// Each row has its own namespace because names such as id, shardId and q recur between rows. The
// functions alias theirs as k, which also keeps k::shardId apart from a local shardId.
constexpr std::string_view shardId = worldKey(K::shardId), currentTurn = worldKey(K::currentTurn),
                           lastTurnAt = worldKey(K::lastTurnAt);
}  // namespace shard_keys

namespace camp_keys {
using K = SupabaseRaiderCampRow::CodingKeys;
constexpr std::string_view id = worldKey(K::id), shardId = worldKey(K::shardId), coordId = worldKey(K::coordId),
                           q = worldKey(K::q), r = worldKey(K::r), strengthLr = worldKey(K::strengthLr),
                           aggroTargetPlayerId = worldKey(K::aggroTargetPlayerId),
                           spawnedAtTick = worldKey(K::spawnedAtTick), lastRaidTick = worldKey(K::lastRaidTick),
                           isActive = worldKey(K::isActive);
}  // namespace camp_keys

namespace patrol_keys {
using K = SupabaseRaiderPatrolRow::CodingKeys;
constexpr std::string_view id = worldKey(K::id), campId = worldKey(K::campId), shardId = worldKey(K::shardId),
                           q = worldKey(K::q), r = worldKey(K::r), targetQ = worldKey(K::targetQ),
                           targetR = worldKey(K::targetR), strengthLr = worldKey(K::strengthLr),
                           targetPlayerId = worldKey(K::targetPlayerId);
}  // namespace patrol_keys

}  // namespace

// ---- World shard -------------------------------------------------------------

SupabaseWorldShardRow::SupabaseWorldShardRow(std::string shardId, std::int64_t currentTurn,
                                             std::optional<Date> lastTurnAt)
    : shardId_(std::move(shardId)), currentTurn_(currentTurn), lastTurnAt_(lastTurnAt) {}

Json SupabaseWorldShardRow::toJson() const {
  namespace k = shard_keys;
  Json j = Json::object();
  json::put(j, k::shardId, shardId_);
  json::put(j, k::currentTurn, currentTurn_);
  // Timestamps go through putTimestamp here and readTimestamp in fromJson; change the two together
  // so that the text form stays the same.
  supabase_row::putTimestamp(j, k::lastTurnAt, lastTurnAt_);
  return j;
}

SupabaseWorldShardRow SupabaseWorldShardRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = shard_keys;
  json::requireObject(j, "SupabaseWorldShardRow");
  // Not const, so that the move into the constructor below is a real move and not a silent copy.
  auto shardId = require<std::string>(j, k::shardId);
  // A row holding just "shard_id" decodes to turn 1, the first turn, and not to 0.
  const auto currentTurn = readOr<std::int64_t>(j, k::currentTurn, {}, 1);
  const auto lastTurnAt = readTimestamp(j, k::lastTurnAt);
  return SupabaseWorldShardRow(std::move(shardId), currentTurn, lastTurnAt);
}

// ---- Raider camp -------------------------------------------------------------

Json SupabaseRaiderCampRow::toJson() const {
  namespace k = camp_keys;
  Json j = Json::object();
  json::put(j, k::id, id_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::coordId, coordId_);
  json::put(j, k::q, q_);
  json::put(j, k::r, r_);
  json::put(j, k::strengthLr, strengthLr_);
  // Handed over as an optional, unlike the other camp columns, which always hold a value.
  json::put(j, k::aggroTargetPlayerId, aggroTargetPlayerId_);
  json::put(j, k::spawnedAtTick, spawnedAtTick_);
  json::put(j, k::lastRaidTick, lastRaidTick_);
  json::put(j, k::isActive, isActive_);
  return j;
}

SupabaseRaiderCampRow SupabaseRaiderCampRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = camp_keys;
  json::requireObject(j, "SupabaseRaiderCampRow");
  // Starts from the member defaults, through the private constructor that a static member may
  // call. The row is local, so if a read throws, the caller gets no half-filled row.
  SupabaseRaiderCampRow row;
  row.id_ = require<UUID>(j, k::id);
  row.shardId_ = require<std::string>(j, k::shardId);
  row.coordId_ = require<std::string>(j, k::coordId);
  row.q_ = require<std::int64_t>(j, k::q);
  row.r_ = require<std::int64_t>(j, k::r);
  row.strengthLr_ = require<std::int64_t>(j, k::strengthLr);
  // Kept as text, while the camp's own id is parsed as a UUID. An empty optional means that the
  // camp has no such target.
  row.aggroTargetPlayerId_ = read<std::string>(j, k::aggroTargetPlayerId);
  row.spawnedAtTick_ = require<std::int64_t>(j, k::spawnedAtTick);
  row.lastRaidTick_ = require<std::int64_t>(j, k::lastRaidTick);
  row.isActive_ = require<bool>(j, k::isActive);
  return row;
}

// ---- Raider patrol -----------------------------------------------------------

Json SupabaseRaiderPatrolRow::toJson() const {
  namespace k = patrol_keys;
  Json j = Json::object();
  json::put(j, k::id, id_);
  json::put(j, k::campId, campId_);
  json::put(j, k::shardId, shardId_);
  json::put(j, k::q, q_);
  json::put(j, k::r, r_);
  json::put(j, k::targetQ, targetQ_);
  json::put(j, k::targetR, targetR_);
  json::put(j, k::strengthLr, strengthLr_);
  json::put(j, k::targetPlayerId, targetPlayerId_);
  return j;
}

SupabaseRaiderPatrolRow SupabaseRaiderPatrolRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = patrol_keys;
  json::requireObject(j, "SupabaseRaiderPatrolRow");
  SupabaseRaiderPatrolRow row;
  row.id_ = require<UUID>(j, k::id);
  // Has the same type as the camp row's id, so the two can be compared directly to find a patrol's
  // camp.
  row.campId_ = require<UUID>(j, k::campId);
  row.shardId_ = require<std::string>(j, k::shardId);
  row.q_ = require<std::int64_t>(j, k::q);
  row.r_ = require<std::int64_t>(j, k::r);
  // Read independently of target_r: a row with just one of them still decodes, so callers must
  // test both before using a target tile.
  row.targetQ_ = read<std::int64_t>(j, k::targetQ);
  row.targetR_ = read<std::int64_t>(j, k::targetR);
  row.strengthLr_ = require<std::int64_t>(j, k::strengthLr);
  // Does not depend on the target tile: a patrol may name a player without coordinates, or the
  // reverse.
  row.targetPlayerId_ = read<std::string>(j, k::targetPlayerId);
  return row;
}

}  // namespace tilora
