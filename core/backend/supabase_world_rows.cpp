#include "core/backend/supabase_world_rows.hpp"

#include <utility>

#include "core/backend/supabase_row_coding.hpp"

namespace tilora {
namespace {

template <class K>
constexpr std::string_view key(K k) {
  return rawValue(k);
}

namespace shard_keys {
using K = SupabaseWorldShardRow::CodingKeys;
constexpr std::string_view shardId = key(K::shardId), currentTurn = key(K::currentTurn),
                           lastTurnAt = key(K::lastTurnAt);
}  // namespace shard_keys

namespace camp_keys {
using K = SupabaseRaiderCampRow::CodingKeys;
constexpr std::string_view id = key(K::id), shardId = key(K::shardId), coordId = key(K::coordId), q = key(K::q),
                           r = key(K::r), strengthLr = key(K::strengthLr),
                           aggroTargetPlayerId = key(K::aggroTargetPlayerId), spawnedAtTick = key(K::spawnedAtTick),
                           lastRaidTick = key(K::lastRaidTick), isActive = key(K::isActive);
}  // namespace camp_keys

namespace patrol_keys {
using K = SupabaseRaiderPatrolRow::CodingKeys;
constexpr std::string_view id = key(K::id), campId = key(K::campId), shardId = key(K::shardId), q = key(K::q),
                           r = key(K::r), targetQ = key(K::targetQ), targetR = key(K::targetR),
                           strengthLr = key(K::strengthLr), targetPlayerId = key(K::targetPlayerId);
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
  supabase_row::putTimestamp(j, k::lastTurnAt, lastTurnAt_);
  return j;
}

SupabaseWorldShardRow SupabaseWorldShardRow::fromJson(const Json& j) {
  using namespace supabase_row;
  namespace k = shard_keys;
  json::requireObject(j, "SupabaseWorldShardRow");
  auto shardId = require<std::string>(j, k::shardId);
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
  SupabaseRaiderCampRow row;
  row.id_ = require<UUID>(j, k::id);
  row.shardId_ = require<std::string>(j, k::shardId);
  row.coordId_ = require<std::string>(j, k::coordId);
  row.q_ = require<std::int64_t>(j, k::q);
  row.r_ = require<std::int64_t>(j, k::r);
  row.strengthLr_ = require<std::int64_t>(j, k::strengthLr);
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
  row.campId_ = require<UUID>(j, k::campId);
  row.shardId_ = require<std::string>(j, k::shardId);
  row.q_ = require<std::int64_t>(j, k::q);
  row.r_ = require<std::int64_t>(j, k::r);
  row.targetQ_ = read<std::int64_t>(j, k::targetQ);
  row.targetR_ = read<std::int64_t>(j, k::targetR);
  row.strengthLr_ = require<std::int64_t>(j, k::strengthLr);
  row.targetPlayerId_ = read<std::string>(j, k::targetPlayerId);
  return row;
}

}  // namespace tilora
