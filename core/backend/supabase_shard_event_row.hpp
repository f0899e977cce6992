#pragma once
// One row of the backend table "shard_events": a line of news of one region
// shard as it travels to and from the backend.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/commands/region_shard_event.hpp"

namespace tilora {

class SupabaseShardEventRow {
 public:
  // The JSON keys; `...Camel` twins are read when the snake-case key holds
  // nothing, and never written.
  enum class CodingKeys {
    id, shardId, shardIdCamel, coordQ, coordQCamel, coordR, coordRCamel, message, eventType, eventTypeCamel, payload,
    createdAt, createdAtCamel,
  };

  using Payload = std::map<std::string, std::string>;

  SupabaseShardEventRow(UUID id, std::string shardId, std::optional<std::int64_t> coordQ,
                        std::optional<std::int64_t> coordR, std::string message, std::optional<std::string> eventType,
                        std::optional<Payload> payload, Date createdAt);

  explicit SupabaseShardEventRow(const RegionShardEvent& event);

  // A shard text that does not read as "<word>:<q>:<r>" gives the shard
  // (0, 0); the coordinate needs both of its components.
  RegionShardEvent toRegionShardEvent() const;

  const UUID& id() const { return id_; }
  const std::string& shardId() const { return shardId_; }
  const std::optional<std::int64_t>& coordQ() const { return coordQ_; }
  const std::optional<std::int64_t>& coordR() const { return coordR_; }
  const std::string& message() const { return message_; }
  const std::optional<std::string>& eventType() const { return eventType_; }
  const std::optional<Payload>& payload() const { return payload_; }
  Date createdAt() const { return createdAt_; }

  Json toJson() const;
  // Only "message" is required. A missing id is a fresh random one and a
  // missing time the time of reading. Payload values of any scalar type are
  // read as text; nulls, arrays, objects and numbers beyond the range of a
  // double in it are left out.
  static SupabaseShardEventRow fromJson(const Json& j);

  bool operator==(const SupabaseShardEventRow&) const = default;

 private:
  UUID id_;
  std::string shardId_;
  std::optional<std::int64_t> coordQ_;
  std::optional<std::int64_t> coordR_;
  std::string message_;
  std::optional<std::string> eventType_;
  std::optional<Payload> payload_;
  Date createdAt_;
};

template <>
struct EnumTraits<SupabaseShardEventRow::CodingKeys> {
  using K = SupabaseShardEventRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseShardEventRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::id, row_keys::id},
      {K::shardId, row_keys::shard_id},
      {K::shardIdCamel, row_keys::shardId},
      {K::coordQ, "coord_q"},
      {K::coordQCamel, "coordQ"},
      {K::coordR, "coord_r"},
      {K::coordRCamel, "coordR"},
      {K::message, row_keys::message},
      {K::eventType, "event_type"},
      {K::eventTypeCamel, "eventType"},
      {K::payload, row_keys::payload},
      {K::createdAt, row_keys::created_at},
      {K::createdAtCamel, "createdAt"},
  };
};

}  // namespace tilora
