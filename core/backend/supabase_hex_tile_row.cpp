#include "core/backend/supabase_hex_tile_row.hpp"

#include <algorithm>
#include <utility>

#include "core/backend/supabase_row_coding.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/improvements.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {
namespace {

using K = SupabaseHexTileRow::CodingKeys;

constexpr std::string_view key(K k) { return rawValue(k); }

constexpr std::string_view kCoordId = key(K::coordId), kCoordIdCamel = key(K::coordIdCamel);
constexpr std::string_view kQ = key(K::q), kR = key(K::r);
constexpr std::string_view kShardId = key(K::shardId), kShardIdCamel = key(K::shardIdCamel);
constexpr std::string_view kOwnerId = key(K::ownerId), kOwnerIdCamel = key(K::ownerIdCamel);
constexpr std::string_view kLr = key(K::lr), kBiome = key(K::biome), kImprovement = key(K::improvement);
constexpr std::string_view kBaseImprovement = key(K::baseImprovement),
                           kBaseImprovementCamel = key(K::baseImprovementCamel);
constexpr std::string_view kStructureTier = key(K::structureTier), kStructureTierCamel = key(K::structureTierCamel);
constexpr std::string_view kAttackLevel = key(K::attackLevel), kAttackLevelCamel = key(K::attackLevelCamel);
constexpr std::string_view kDefenseLevel = key(K::defenseLevel), kDefenseLevelCamel = key(K::defenseLevelCamel);
constexpr std::string_view kNaturalResources = key(K::naturalResources),
                           kNaturalResourcesCamel = key(K::naturalResourcesCamel);
constexpr std::string_view kIsHomeBase = key(K::isHomeBase), kIsHomeBaseCamel = key(K::isHomeBaseCamel);
constexpr std::string_view kStarterShieldTurns = key(K::starterShieldTurns),
                           kStarterShieldTurnsCamel = key(K::starterShieldTurnsCamel);
constexpr std::string_view kLastActiveTurn = key(K::lastActiveTurn), kLastActiveTurnCamel = key(K::lastActiveTurnCamel);
constexpr std::string_view kTrapJson = key(K::trapJson), kTrap = key(K::trap);
constexpr std::string_view kSiphonDirection = key(K::siphonDirection),
                           kSiphonDirectionCamel = key(K::siphonDirectionCamel);
constexpr std::string_view kUnitType = key(K::unitType), kUnitTypeCamel = key(K::unitTypeCamel);
constexpr std::string_view kUnitTier = key(K::unitTier), kUnitTierCamel = key(K::unitTierCamel);
constexpr std::string_view kResourceNode = key(K::resourceNode), kResourceNodeCamel = key(K::resourceNodeCamel);
constexpr std::string_view kUpdatedAt = key(K::updatedAt), kUpdatedAtCamel = key(K::updatedAtCamel);

std::int64_t clampTier(std::int64_t tier) { return std::clamp<std::int64_t>(tier, 1, 3); }

// "5:-3".
std::string coordinateIdText(std::int64_t q, std::int64_t r) {
  std::string id = std::to_string(q);
  id.push_back(':');
  id.append(std::to_string(r));
  return id;
}

std::string shardTextOf(std::int64_t q, std::int64_t r) { return HexCoordinate(q, r).shardID().description(); }

}  // namespace

SupabaseHexTileRow::SupabaseHexTileRow(std::string coordId, std::int64_t q, std::int64_t r, std::string shardId,
                                       std::optional<std::string> ownerId, std::int64_t lr, std::string biome,
                                       std::optional<std::string> improvement,
                                       std::optional<std::string> baseImprovement, std::int64_t structureTier,
                                       std::int64_t attackLevel, std::int64_t defenseLevel,
                                       NaturalResources naturalResources, bool isHomeBase,
                                       std::int64_t starterShieldTurns, std::int64_t lastActiveTurn,
                                       std::optional<TileTrapState> trap, std::optional<std::string> siphonDirection,
                                       std::optional<std::string> unitType, std::int64_t unitTier,
                                       std::optional<std::string> resourceNode, std::optional<Date> updatedAt)
    : coordId_(std::move(coordId)),
      q_(q),
      r_(r),
      shardId_(std::move(shardId)),
      ownerId_(std::move(ownerId)),
      lr_(lr),
      biome_(std::move(biome)),
      improvement_(std::move(improvement)),
      baseImprovement_(std::move(baseImprovement)),
      structureTier_(clampTier(structureTier)),
      attackLevel_(attackLevel),
      defenseLevel_(defenseLevel),
      naturalResources_(std::move(naturalResources)),
      isHomeBase_(isHomeBase),
      starterShieldTurns_(starterShieldTurns),
      lastActiveTurn_(lastActiveTurn),
      trap_(std::move(trap)),
      siphonDirection_(std::move(siphonDirection)),
      unitType_(std::move(unitType)),
      unitTier_(clampTier(unitTier)),
      resourceNode_(std::move(resourceNode)),
      updatedAt_(updatedAt) {}

SupabaseHexTileRow::SupabaseHexTileRow(const HexTile& tile, std::optional<HexShardID> shardID)
    : SupabaseHexTileRow(
          coordinateIdText(tile.coordinate().q, tile.coordinate().r), tile.coordinate().q, tile.coordinate().r,
          (shardID ? *shardID : tile.coordinate().shardID()).description(), tile.ownership.ownerID(), tile.lr,
          std::string(rawValue(tile.biome)),
          tile.improvement ? std::optional<std::string>(std::string(rawValue(*tile.improvement))) : std::nullopt,
          // Only a home base carries a base building on the wire.
          tile.isHomeBase && tile.baseImprovement
              ? std::optional<std::string>(std::string(rawValue(*tile.baseImprovement)))
              : std::nullopt,
          tile.structureTier, tile.attackLevel, tile.defenseLevel, {}, tile.isHomeBase, tile.starterShieldTurns,
          tile.lastTendedTurn, tile.trap, tile.siphonPreferredDirection,
          tile.combatUnit ? std::optional<std::string>(std::string(rawValue(tile.combatUnit->type))) : std::nullopt,
          tile.combatUnit ? tile.combatUnit->tier : 1,
          tile.resourceNode ? std::optional<std::string>(std::string(tile.resourceNode->rawValue())) : std::nullopt,
          systemClock().now()) {
  for (const auto& [type, count] : tile.naturalResources.amounts()) {
    if (count >= 1) naturalResources_.emplace(std::string(rawValue(type)), count);
  }
}

HexTile SupabaseHexTileRow::toHexTile() const {
  const HexCoordinate coordinate(q_, r_);
  TileOwnership ownership = ownerId_ ? TileOwnership::owned(*ownerId_) : TileOwnership::wild();
  const TerrainBiome biome = enumFromRawValue<TerrainBiome>(biome_).value_or(TerrainBiome::grassland);

  ResourceBundle::Amounts amounts;
  for (const auto& [name, count] : naturalResources_) {
    if (count < 1) continue;
    if (auto type = enumFromRawValue<ResourceType>(name)) amounts[*type] = count;
  }
  ResourceBundle resources =
      amounts.empty() ? HexTile::generateWildTile(coordinate, biome, coordinate).naturalResources
                      : ResourceBundle(amounts);

  std::optional<RegionalImprovement> improvement;
  if (improvement_) improvement = regionalImprovement::fromLegacyRawValue(*improvement_);

  std::optional<HomeBaseImprovement> baseImprovement;
  if (isHomeBase_ && baseImprovement_) baseImprovement = enumFromRawValue<HomeBaseImprovement>(*baseImprovement_);

  // Older rows kept units in the improvement column; an explicit unit type
  // always wins, even when it names nothing.
  std::optional<CombatUnitState> combatUnit;
  if (unitType_) {
    if (auto type = combatUnitType::fromLegacyRawValue(*unitType_)) combatUnit = CombatUnitState(*type, clampTier(unitTier_));
  } else if (improvement_) {
    if (auto type = combatUnitType::fromLegacyRawValue(*improvement_)) {
      combatUnit = CombatUnitState(*type, clampTier(structureTier_));
    }
  }

  std::optional<RegionalResourceNode> resourceNode;
  if (resourceNode_) resourceNode = RegionalResourceNode::fromText(*resourceNode_);
  if (!resourceNode) resourceNode = RegionalResourcePlacement::resourceNode(coordinate);

  const bool owned = ownerId_.has_value();
  return HexTile(coordinate, std::move(ownership), biome, std::move(resources), lr_, attackLevel_, defenseLevel_,
                 improvement, baseImprovement, clampTier(structureTier_), isHomeBase_, {}, starterShieldTurns_,
                 owned ? 1.0 : 0.0, false, lastActiveTurn_, 0, std::nullopt, trap_, siphonDirection_, combatUnit,
                 resourceNode);
}

Json SupabaseHexTileRow::legacyCorePayload() const {
  Json j = Json::object();
  j[std::string(kCoordId)] = coordId_;
  j[std::string(kQ)] = q_;
  j[std::string(kR)] = r_;
  j[std::string(kShardId)] = shardId_;
  j[std::string(kLr)] = lr_;
  j[std::string(kBiome)] = biome_;
  j[std::string(kIsHomeBase)] = isHomeBase_;
  j[std::string(kStarterShieldTurns)] = starterShieldTurns_;
  j[std::string(kUpdatedAt)] = supabase_row::encodeTimestamp(updatedAt_.value_or(systemClock().now()));
  j[std::string(kOwnerId)] = ownerId_ ? Json(*ownerId_) : Json(nullptr);
  j[std::string(kImprovement)] = improvement_ ? Json(*improvement_) : Json(nullptr);
  return j;
}

Json SupabaseHexTileRow::toJson() const {
  Json j = Json::object();
  json::put(j, kCoordId, coordId_);
  json::put(j, kQ, q_);
  json::put(j, kR, r_);
  json::put(j, kShardId, shardId_);
  json::put(j, kOwnerId, ownerId_);
  json::put(j, kLr, lr_);
  json::put(j, kBiome, biome_);
  json::put(j, kImprovement, improvement_);
  json::put(j, kBaseImprovement, baseImprovement_);
  json::put(j, kStructureTier, structureTier_);
  json::put(j, kAttackLevel, attackLevel_);
  json::put(j, kDefenseLevel, defenseLevel_);
  json::put(j, kNaturalResources, naturalResources_);
  json::put(j, kIsHomeBase, isHomeBase_);
  json::put(j, kStarterShieldTurns, starterShieldTurns_);
  json::put(j, kLastActiveTurn, lastActiveTurn_);
  json::put(j, kTrapJson, trap_);
  json::put(j, kSiphonDirection, siphonDirection_);
  json::put(j, kUnitType, unitType_);
  json::put(j, kUnitTier, unitTier_);
  json::put(j, kResourceNode, resourceNode_);
  supabase_row::putTimestamp(j, kUpdatedAt, updatedAt_);
  return j;
}

SupabaseHexTileRow SupabaseHexTileRow::fromJson(const Json& j) {
  using namespace supabase_row;
  json::requireObject(j, "SupabaseHexTileRow");
  auto coordId = read<std::string>(j, kCoordId, kCoordIdCamel);
  const auto q = require<std::int64_t>(j, kQ);
  const auto r = require<std::int64_t>(j, kR);
  if (!coordId) coordId = coordinateIdText(q, r);
  auto shardId = read<std::string>(j, kShardId, kShardIdCamel);
  if (!shardId) shardId = shardTextOf(q, r);
  auto ownerId = read<std::string>(j, kOwnerId, kOwnerIdCamel);
  const auto lr = readOr<std::int64_t>(j, kLr, {}, 1);
  auto biome = readOr<std::string>(j, kBiome, {}, "Grasslands");
  auto improvement = read<std::string>(j, kImprovement);
  auto baseImprovement = read<std::string>(j, kBaseImprovement, kBaseImprovementCamel);
  const auto structureTier = readOr<std::int64_t>(j, kStructureTier, kStructureTierCamel, 1);
  const auto attackLevel = readOr<std::int64_t>(j, kAttackLevel, kAttackLevelCamel, 0);
  const auto defenseLevel = readOr<std::int64_t>(j, kDefenseLevel, kDefenseLevelCamel, 0);
  auto naturalResources = readOr<NaturalResources>(j, kNaturalResources, kNaturalResourcesCamel, {});
  const auto isHomeBase = readOr<bool>(j, kIsHomeBase, kIsHomeBaseCamel, false);
  const auto starterShieldTurns = readOr<std::int64_t>(j, kStarterShieldTurns, kStarterShieldTurnsCamel, 0);
  const auto lastActiveTurn = readOr<std::int64_t>(j, kLastActiveTurn, kLastActiveTurnCamel, 1);
  auto trap = read<TileTrapState>(j, kTrapJson, kTrap);
  auto siphonDirection = read<std::string>(j, kSiphonDirection, kSiphonDirectionCamel);
  auto unitType = read<std::string>(j, kUnitType, kUnitTypeCamel);
  const auto unitTier = readOr<std::int64_t>(j, kUnitTier, kUnitTierCamel, 1);
  auto resourceNode = read<std::string>(j, kResourceNode, kResourceNodeCamel);
  const auto updatedAt = readTimestamp(j, kUpdatedAt, kUpdatedAtCamel);
  return SupabaseHexTileRow(std::move(*coordId), q, r, std::move(*shardId), std::move(ownerId), lr, std::move(biome),
                            std::move(improvement), std::move(baseImprovement), structureTier, attackLevel,
                            defenseLevel, std::move(naturalResources), isHomeBase, starterShieldTurns, lastActiveTurn,
                            std::move(trap), std::move(siphonDirection), std::move(unitType), unitTier,
                            std::move(resourceNode), updatedAt);
}

}  // namespace tilora
