#pragma once
// One entry of a region shard's activity: what happened, where and when, with
// a feed line and, for game events, a machine-readable kind and details.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

struct RegionShardEvent {
  // Every detail is text, numbers and flags included.
  using Payload = std::map<std::string, std::string>;

  // No defaults: producers supply a fresh id and the current time themselves.
  RegionShardEvent(UUID id, Date timestamp, HexShardID shardID, std::optional<HexCoordinate> affectedCoordinate,
                   std::string message, std::optional<std::string> eventType, std::optional<Payload> payload);

  UUID id;
  Date timestamp;
  HexShardID shardID;
  std::optional<HexCoordinate> affectedCoordinate;
  std::string message;
  std::optional<std::string> eventType;
  // An absent payload and an empty one are different values.
  std::optional<Payload> payload;

  Json toJson() const;
  static RegionShardEvent fromJson(const Json& j);

  bool operator==(const RegionShardEvent&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::RegionShardEvent> {
  std::size_t operator()(const tilora::RegionShardEvent& event) const noexcept;
};
