#pragma once
// Region shard: a block of 64 x 64 axial coordinates, the unit in which the
// online world is synchronised and shard events are grouped.
#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/json.hpp"

namespace tilora {

struct HexShardID {
  std::int64_t shardQ = 0;
  std::int64_t shardR = 0;

  // Axial columns and rows per shard.
  static constexpr std::int64_t shardSpan = 64;

  constexpr HexShardID() = default;
  constexpr HexShardID(std::int64_t shardQ_, std::int64_t shardR_) : shardQ(shardQ_), shardR(shardR_) {}

  // "shard:<shardQ>:<shardR>", the shard's key on the backend and the name of
  // its event channel.
  std::string id() const;
  std::string description() const { return id(); }

  // This shard and the eight around it: dQ = -1, 0, +1 outer, dR = -1, 0, +1
  // inner, so the shard itself is the fifth.
  std::array<HexShardID, 9> neighborhoodShards() const;

  Json toJson() const;
  static HexShardID fromJson(const Json& j);

  constexpr bool operator==(const HexShardID&) const = default;
  // Ordered by shardQ, then shardR.
  constexpr auto operator<=>(const HexShardID&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::HexShardID> {
  std::size_t operator()(const tilora::HexShardID& shard) const noexcept;
};
