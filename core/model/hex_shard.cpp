#include "core/model/hex_shard.hpp"

#include <cstdint>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

namespace {

// Floor division of (axial + span / 2) by the shard span, without forming
// that sum: exact for every 64-bit value, so the shard of a coordinate is the
// same on every machine.
constexpr std::int64_t shardIndex(std::int64_t axial) {
  constexpr std::int64_t span = HexShardID::shardSpan;
  // The remainder moved by half a span lies in (-span / 2, 3 * span / 2).
  const std::int64_t rest = axial % span + span / 2;
  return axial / span + (rest >= span ? 1 : (rest < 0 ? -1 : 0));
}

static_assert(shardIndex(-97) == -2 && shardIndex(-96) == -1 && shardIndex(-33) == -1);
static_assert(shardIndex(-32) == 0 && shardIndex(31) == 0 && shardIndex(32) == 1);
static_assert(shardIndex(95) == 1 && shardIndex(96) == 2);
static_assert(shardIndex(INT64_MAX) == INT64_MAX / 64 + 1 && shardIndex(INT64_MIN) == INT64_MIN / 64);
static_assert(shardIndex(INT64_MIN + 31) == INT64_MIN / 64 && shardIndex(INT64_MIN + 32) == INT64_MIN / 64 + 1);

}  // namespace

std::string HexShardID::id() const {
  return "shard:" + std::to_string(shardQ) + ":" + std::to_string(shardR);
}

std::array<HexShardID, 9> HexShardID::neighborhoodShards() const {
  std::array<HexShardID, 9> out;
  std::size_t index = 0;
  for (std::int64_t dQ = -1; dQ <= 1; ++dQ) {
    for (std::int64_t dR = -1; dR <= 1; ++dR) out[index++] = HexShardID(shardQ + dQ, shardR + dR);
  }
  return out;
}

namespace {
struct HexShardIDFields {
  using Record = HexShardID;
  static constexpr std::string_view typeName = "HexShardID";
  static constexpr auto fields = std::tuple{json_fields::required("shardQ", &HexShardID::shardQ),
                                            json_fields::required("shardR", &HexShardID::shardR)};
};
}  // namespace

Json HexShardID::toJson() const { return json_fields::toJson<HexShardIDFields>(*this); }
HexShardID HexShardID::fromJson(const Json& j) { return json_fields::fromJson<HexShardIDFields>(j); }

HexShardID HexCoordinate::shardID() const { return HexShardID(shardIndex(q), shardIndex(r)); }

}  // namespace tilora

std::size_t std::hash<tilora::HexShardID>::operator()(const tilora::HexShardID& shard) const noexcept {
  // shardQ then shardR, mixed the same way as coordinates.
  return static_cast<std::size_t>(tilora::splitMix64(static_cast<std::uint64_t>(shard.shardQ) * 0x9E3779B97F4A7C15ull ^
                                                     static_cast<std::uint64_t>(shard.shardR)));
}
