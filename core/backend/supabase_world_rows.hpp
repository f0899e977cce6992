#pragma once
// Rows of the backend tables that describe a region shard as a whole: its
// shared turn clock ("world_shards") and the raider camps and patrols the
// backend placed in it ("raider_camps", "raider_patrols"). These rows read
// their snake-case keys only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"

namespace tilora {

// The turn clock of one shard, keyed by the shard text.
class SupabaseWorldShardRow {
 public:
  enum class CodingKeys { shardId, currentTurn, lastTurnAt };

  SupabaseWorldShardRow(std::string shardId, std::int64_t currentTurn, std::optional<Date> lastTurnAt);

  const std::string& shardId() const { return shardId_; }
  // Counted from 1.
  std::int64_t currentTurn() const { return currentTurn_; }
  // When the current turn began.
  const std::optional<Date>& lastTurnAt() const { return lastTurnAt_; }

  Json toJson() const;
  // Requires "shard_id"; the turn defaults to 1.
  static SupabaseWorldShardRow fromJson(const Json& j);

  bool operator==(const SupabaseWorldShardRow&) const = default;

 private:
  std::string shardId_;
  std::int64_t currentTurn_;
  std::optional<Date> lastTurnAt_;
};

// A raider warcamp on a tile of the shard. Obtained by decoding only.
class SupabaseRaiderCampRow {
 public:
  enum class CodingKeys {
    id, shardId, coordId, q, r, strengthLr, aggroTargetPlayerId, spawnedAtTick, lastRaidTick, isActive,
  };

  const UUID& id() const { return id_; }
  const std::string& shardId() const { return shardId_; }
  // The camp tile's key text, stored as sent.
  const std::string& coordId() const { return coordId_; }
  std::int64_t q() const { return q_; }
  std::int64_t r() const { return r_; }
  std::int64_t strengthLr() const { return strengthLr_; }
  const std::optional<std::string>& aggroTargetPlayerId() const { return aggroTargetPlayerId_; }
  std::int64_t spawnedAtTick() const { return spawnedAtTick_; }
  std::int64_t lastRaidTick() const { return lastRaidTick_; }
  bool isActive() const { return isActive_; }

  Json toJson() const;
  // Every key but "aggro_target_player_id" is required.
  static SupabaseRaiderCampRow fromJson(const Json& j);

  bool operator==(const SupabaseRaiderCampRow&) const = default;

 private:
  SupabaseRaiderCampRow() = default;

  UUID id_;
  std::string shardId_;
  std::string coordId_;
  std::int64_t q_ = 0;
  std::int64_t r_ = 0;
  std::int64_t strengthLr_ = 0;
  std::optional<std::string> aggroTargetPlayerId_;
  std::int64_t spawnedAtTick_ = 0;
  std::int64_t lastRaidTick_ = 0;
  bool isActive_ = false;
};

// A patrol sent out from a camp. Obtained by decoding only.
class SupabaseRaiderPatrolRow {
 public:
  enum class CodingKeys { id, campId, shardId, q, r, targetQ, targetR, strengthLr, targetPlayerId };

  const UUID& id() const { return id_; }
  const UUID& campId() const { return campId_; }
  const std::string& shardId() const { return shardId_; }
  std::int64_t q() const { return q_; }
  std::int64_t r() const { return r_; }
  // A target tile exists only when both components are present.
  const std::optional<std::int64_t>& targetQ() const { return targetQ_; }
  const std::optional<std::int64_t>& targetR() const { return targetR_; }
  std::int64_t strengthLr() const { return strengthLr_; }
  const std::optional<std::string>& targetPlayerId() const { return targetPlayerId_; }

  Json toJson() const;
  // The target columns are optional, each on its own; the rest is required.
  static SupabaseRaiderPatrolRow fromJson(const Json& j);

  bool operator==(const SupabaseRaiderPatrolRow&) const = default;

 private:
  SupabaseRaiderPatrolRow() = default;

  UUID id_;
  UUID campId_;
  std::string shardId_;
  std::int64_t q_ = 0;
  std::int64_t r_ = 0;
  std::optional<std::int64_t> targetQ_;
  std::optional<std::int64_t> targetR_;
  std::int64_t strengthLr_ = 0;
  std::optional<std::string> targetPlayerId_;
};

template <>
struct EnumTraits<SupabaseWorldShardRow::CodingKeys> {
  using K = SupabaseWorldShardRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseWorldShardRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::shardId, row_keys::shard_id},
      {K::currentTurn, row_keys::current_turn},
      {K::lastTurnAt, "last_turn_at"},
  };
};

template <>
struct EnumTraits<SupabaseRaiderCampRow::CodingKeys> {
  using K = SupabaseRaiderCampRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseRaiderCampRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::shardId, row_keys::shard_id},
      {K::coordId, row_keys::coord_id},
      {K::q, row_keys::q},
      {K::r, row_keys::r},
      {K::strengthLr, row_keys::strength_lr},
      {K::aggroTargetPlayerId, "aggro_target_player_id"},
      {K::spawnedAtTick, "spawned_at_tick"},
      {K::lastRaidTick, "last_raid_tick"},
      {K::isActive, row_keys::is_active},
  };
};

template <>
struct EnumTraits<SupabaseRaiderPatrolRow::CodingKeys> {
  using K = SupabaseRaiderPatrolRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseRaiderPatrolRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::campId, "camp_id"},
      {K::shardId, row_keys::shard_id},
      {K::q, row_keys::q},
      {K::r, row_keys::r},
      {K::targetQ, row_keys::target_q},
      {K::targetR, row_keys::target_r},
      {K::strengthLr, row_keys::strength_lr},
      {K::targetPlayerId, "target_player_id"},
  };
};

}  // namespace tilora
