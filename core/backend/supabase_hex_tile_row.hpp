#pragma once
// One row of the backend table "hex_tiles": the wire form of a tile, keyed by
// its coordinate id text "coord_id".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora {

class SupabaseHexTileRow {
 public:
  // The JSON keys. `...Camel` cases are twins that are read when the
  // snake-case key holds nothing, and never written; `trap` is the twin of
  // `trapJson`.
  enum class CodingKeys {
    coordId, coordIdCamel, q, r, shardId, shardIdCamel, ownerId, ownerIdCamel, lr, biome, improvement,
    baseImprovement, baseImprovementCamel, structureTier, structureTierCamel, attackLevel, attackLevelCamel,
    defenseLevel, defenseLevelCamel, naturalResources, naturalResourcesCamel, isHomeBase, isHomeBaseCamel,
    starterShieldTurns, starterShieldTurnsCamel, lastActiveTurn, lastActiveTurnCamel, trapJson, trap,
    siphonDirection, siphonDirectionCamel, unitType, unitTypeCamel, unitTier, unitTierCamel, resourceNode,
    resourceNodeCamel, updatedAt, updatedAtCamel,
  };

  using NaturalResources = std::map<std::string, std::int64_t>;

  // Both tiers are clamped into 1...3.
  SupabaseHexTileRow(std::string coordId, std::int64_t q, std::int64_t r, std::string shardId,
                     std::optional<std::string> ownerId, std::int64_t lr, std::string biome,
                     std::optional<std::string> improvement, std::optional<std::string> baseImprovement,
                     std::int64_t structureTier, std::int64_t attackLevel, std::int64_t defenseLevel,
                     NaturalResources naturalResources, bool isHomeBase, std::int64_t starterShieldTurns,
                     std::int64_t lastActiveTurn, std::optional<TileTrapState> trap,
                     std::optional<std::string> siphonDirection, std::optional<std::string> unitType,
                     std::int64_t unitTier, std::optional<std::string> resourceNode, std::optional<Date> updatedAt);

  // The row of a tile, stamped with the current time. Without a shard the
  // tile's own shard is written.
  explicit SupabaseHexTileRow(const HexTile& tile, std::optional<HexShardID> shardID = std::nullopt);

  // The tile the row describes. Unknown texts fall back (biome to
  // grasslands, the others to nothing), empty resources to the wild-tile
  // generator's, a missing resource node to the fixed placement.
  HexTile toHexTile() const;

  // The core columns for the older table layout: eleven keys, with an
  // explicit null for a missing owner or improvement.
  Json legacyCorePayload() const;

  const std::string& coordId() const { return coordId_; }
  std::int64_t q() const { return q_; }
  std::int64_t r() const { return r_; }
  const std::string& shardId() const { return shardId_; }
  const std::optional<std::string>& ownerId() const { return ownerId_; }
  std::int64_t lr() const { return lr_; }
  const std::string& biome() const { return biome_; }
  const std::optional<std::string>& improvement() const { return improvement_; }
  const std::optional<std::string>& baseImprovement() const { return baseImprovement_; }
  std::int64_t structureTier() const { return structureTier_; }
  std::int64_t attackLevel() const { return attackLevel_; }
  std::int64_t defenseLevel() const { return defenseLevel_; }
  const NaturalResources& naturalResources() const { return naturalResources_; }
  bool isHomeBase() const { return isHomeBase_; }
  std::int64_t starterShieldTurns() const { return starterShieldTurns_; }
  std::int64_t lastActiveTurn() const { return lastActiveTurn_; }
  const std::optional<TileTrapState>& trap() const { return trap_; }
  const std::optional<std::string>& siphonDirection() const { return siphonDirection_; }
  const std::optional<std::string>& unitType() const { return unitType_; }
  std::int64_t unitTier() const { return unitTier_; }
  const std::optional<std::string>& resourceNode() const { return resourceNode_; }
  const std::optional<Date>& updatedAt() const { return updatedAt_; }

  // Snake-case keys; absent optionals are left out.
  Json toJson() const;
  // Only "q" and "r" are required; every other column has a default.
  static SupabaseHexTileRow fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static SupabaseHexTileRow readJson(JsonReader& in);

  bool operator==(const SupabaseHexTileRow&) const = default;
  // Equal but for the time stamp: the server would hold the same tile.
  bool hasSameContent(const SupabaseHexTileRow& other) const;

 private:
  struct Stored;
  struct JsonFields;
  std::string coordId_;
  std::int64_t q_;
  std::int64_t r_;
  std::string shardId_;
  std::optional<std::string> ownerId_;
  std::int64_t lr_;
  std::string biome_;
  std::optional<std::string> improvement_;
  std::optional<std::string> baseImprovement_;
  std::int64_t structureTier_;
  std::int64_t attackLevel_;
  std::int64_t defenseLevel_;
  NaturalResources naturalResources_;
  bool isHomeBase_;
  std::int64_t starterShieldTurns_;
  std::int64_t lastActiveTurn_;
  std::optional<TileTrapState> trap_;
  std::optional<std::string> siphonDirection_;
  std::optional<std::string> unitType_;
  std::int64_t unitTier_;
  std::optional<std::string> resourceNode_;
  std::optional<Date> updatedAt_;
};

template <>
struct EnumTraits<SupabaseHexTileRow::CodingKeys> {
  using K = SupabaseHexTileRow::CodingKeys;
  static constexpr std::string_view typeName = "SupabaseHexTileRow.CodingKeys";
  static constexpr RawValueCase<K> cases[] = {
      {K::coordId, row_keys::coord_id},
      {K::coordIdCamel, "coordId"},
      {K::q, row_keys::q},
      {K::r, row_keys::r},
      {K::shardId, row_keys::shard_id},
      {K::shardIdCamel, row_keys::shardId},
      {K::ownerId, row_keys::owner_id},
      {K::ownerIdCamel, "ownerId"},
      {K::lr, row_keys::lr},
      {K::biome, "biome"},
      {K::improvement, row_keys::improvement},
      {K::baseImprovement, row_keys::base_improvement},
      {K::baseImprovementCamel, "baseImprovement"},
      {K::structureTier, "structure_tier"},
      {K::structureTierCamel, row_keys::structureTier},
      {K::attackLevel, "attack_level"},
      {K::attackLevelCamel, "attackLevel"},
      {K::defenseLevel, "defense_level"},
      {K::defenseLevelCamel, "defenseLevel"},
      {K::naturalResources, "natural_resources"},
      {K::naturalResourcesCamel, "naturalResources"},
      {K::isHomeBase, "is_home_base"},
      {K::isHomeBaseCamel, "isHomeBase"},
      {K::starterShieldTurns, "starter_shield_turns"},
      {K::starterShieldTurnsCamel, "starterShieldTurns"},
      {K::lastActiveTurn, "last_active_turn"},
      {K::lastActiveTurnCamel, "lastActiveTurn"},
      {K::trapJson, row_keys::trap_json},
      {K::trap, "trap"},
      {K::siphonDirection, row_keys::siphon_direction},
      {K::siphonDirectionCamel, "siphonDirection"},
      {K::unitType, row_keys::unit_type},
      {K::unitTypeCamel, row_keys::unitType},
      {K::unitTier, "unit_tier"},
      {K::unitTierCamel, row_keys::unitTier},
      {K::resourceNode, row_keys::resource_node},
      {K::resourceNodeCamel, "resourceNode"},
      {K::updatedAt, row_keys::updated_at},
      {K::updatedAtCamel, row_keys::updatedAt},
  };
};

}  // namespace tilora
