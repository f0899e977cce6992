/*
 * Converts one hex tile between the game's model, a flat database row and JSON. A tile becomes a
 * row through the constructor taking a HexTile, and toHexTile goes the other way, replacing text
 * it does not recognise with a fallback or nothing. JSON input is first collected in a Stored
 * record full of defaults, which finish turns into a row by filling in missing ids. Both building
 * routes end in the long constructor, where the tiers are brought into range.
 */
#include "core/backend/supabase_hex_tile_row.hpp"

#include <algorithm>
#include <utility>

#include "core/backend/supabase_row_coding.hpp"
#include "core/base/json_fields.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/improvements.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {
namespace {

using K = SupabaseHexTileRow::CodingKeys;

// Takes the column names from the CodingKeys enum at compile time, so the field table and
// legacyCorePayload cannot drift apart in spelling.
constexpr std::string_view key(K k) { return rawValue(k); }

// Where a column has a second spelling, the Camel constant holds it and is passed to orTwin in the
// field table. legacyCorePayload uses the first spelling only.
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
// The trap column's twin is a different key, not a Camel form of the same one.
constexpr std::string_view kTrapJson = key(K::trapJson), kTrap = key(K::trap);
constexpr std::string_view kSiphonDirection = key(K::siphonDirection),
                           kSiphonDirectionCamel = key(K::siphonDirectionCamel);
constexpr std::string_view kUnitType = key(K::unitType), kUnitTypeCamel = key(K::unitTypeCamel);
constexpr std::string_view kUnitTier = key(K::unitTier), kUnitTierCamel = key(K::unitTierCamel);
constexpr std::string_view kResourceNode = key(K::resourceNode), kResourceNodeCamel = key(K::resourceNodeCamel);
constexpr std::string_view kUpdatedAt = key(K::updatedAt), kUpdatedAtCamel = key(K::updatedAtCamel);

// Tiers run from 1 to 3: a stored 0 becomes 1 and a 7 becomes 3.
std::int64_t clampTier(std::int64_t tier) { return std::clamp<std::int64_t>(tier, 1, 3); }

// "5:-3".
std::string coordinateIdText(std::int64_t q, std::int64_t r) {
  std::string id = std::to_string(q);
  id.push_back(':');
  id.append(std::to_string(r));
  return id;
}

// Goes through HexCoordinate so that a shard worked out for a row agrees with the one the model
// gives the same coordinate.
std::string shardTextOf(std::int64_t q, std::int64_t r) { return HexCoordinate(q, r).shardID().description(); }

}  // namespace

// Clamps the two tiers and stores everything else as given. In particular, the coordinate id and
// shard id are not compared with q and r, so a caller passing them must keep them consistent.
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

// An explicit shard wins over the one derived from the coordinate. The natural resources are
// passed on empty and filled in by the body, which runs after the delegated constructor has
// finished. A tile without a unit gets unit tier 1, and the row is stamped with the current system
// time, so two rows made from one tile at different moments can differ in updatedAt alone.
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
    // Resources with a count below 1 are left off the row; toHexTile skips such counts as well, so
    // both directions agree on what counts as present.
    if (count >= 1) naturalResources_.emplace(std::string(rawValue(type)), count);
  }
}

// Does not reject a row for unknown names: an unrecognised biome becomes grassland, and an
// unrecognised resource or home base building is dropped. A row with no owner id becomes a wild
// tile.
HexTile SupabaseHexTileRow::toHexTile() const {
  const HexCoordinate coordinate(q_, r_);
  TileOwnership ownership = ownerId_ ? TileOwnership::owned(*ownerId_) : TileOwnership::wild();
  const TerrainBiome biome = enumFromRawValue<TerrainBiome>(biome_).value_or(TerrainBiome::grassland);

  ResourceBundle::Amounts amounts;
  for (const auto& [name, count] : naturalResources_) {
    // Counts of 3 and 0 for two known resources keep only the first. An unknown resource name is
    // passed over without affecting the others.
    if (count < 1) continue;
    if (auto type = enumFromRawValue<ResourceType>(name)) amounts[*type] = count;
  }
  // When nothing usable was listed, the tile takes the resources of a generated wild tile with the
  // same coordinate and biome. One valid entry is enough to turn this off, and the generated
  // amounts are never mixed with stored ones.
  ResourceBundle resources =
      amounts.empty() ? HexTile::generateWildTile(coordinate, biome, coordinate).naturalResources
                      : ResourceBundle(amounts);

  std::optional<RegionalImprovement> improvement;
  if (improvement_) improvement = regionalImprovement::fromLegacyRawValue(*improvement_);

  std::optional<HomeBaseImprovement> baseImprovement;
  // The same rule as when a row is made from a tile: a base building on a tile that is not a home
  // base is ignored.
  if (isHomeBase_ && baseImprovement_) baseImprovement = enumFromRawValue<HomeBaseImprovement>(*baseImprovement_);

  // Older rows kept units in the improvement column; an explicit unit type
  // always wins, even when it names nothing.
  std::optional<CombatUnitState> combatUnit;
  // The tier follows the column the unit came from. A row with a unit type uses unitTier_; one
  // whose improvement text names a unit uses structureTier_, so structure tier 2 gives a tier 2
  // unit.
  if (unitType_) {
    if (auto type = combatUnitType::fromLegacyRawValue(*unitType_)) combatUnit = CombatUnitState(*type, clampTier(unitTier_));
  } else if (improvement_) {
    if (auto type = combatUnitType::fromLegacyRawValue(*improvement_)) {
      combatUnit = CombatUnitState(*type, clampTier(structureTier_));
    }
  }

  std::optional<RegionalResourceNode> resourceNode;
  if (resourceNode_) resourceNode = RegionalResourceNode::fromText(*resourceNode_);
  // This covers both a missing node and text that fromText could not read. The placement rule then
  // decides from the coordinate, so a row without a node can still produce a tile that has one.
  if (!resourceNode) resourceNode = RegionalResourcePlacement::resourceNode(coordinate);

  const bool owned = ownerId_.has_value();
  // The literal arguments stand for tile state that the row has no column for, so it is reset
  // whenever a tile is rebuilt from a row. The 1.0 or 0.0 likewise depends only on whether there
  // is an owner.
  return HexTile(coordinate, std::move(ownership), biome, std::move(resources), lr_, attackLevel_, defenseLevel_,
                 improvement, baseImprovement, clampTier(structureTier_), isHomeBase_, {}, starterShieldTurns_,
                 owned ? 1.0 : 0.0, false, lastActiveTurn_, 0, std::nullopt, trap_, siphonDirection_, combatUnit,
                 resourceNode);
}

// Copies the other row's timestamp before comparing, so rows that differ only in updatedAt count
// as equal. The list of compared fields is left to operator== and need not be repeated here.
bool SupabaseHexTileRow::hasSameContent(const SupabaseHexTileRow& other) const {
  SupabaseHexTileRow stamped = *this;
  stamped.updatedAt_ = other.updatedAt_;
  return stamped == other;
}

// Writes a reduced set of eleven columns. Tiers, attack and defense levels, natural resources,
// base building, trap, siphon direction, unit, resource node and last active turn are not
// included, so a caller using this payload does not send them.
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
  // A row that was read without a timestamp still gets one here, taken from the system clock.
  j[std::string(kUpdatedAt)] = supabase_row::encodeTimestamp(updatedAt_.value_or(systemClock().now()));
  // The owner and improvement keys are present even when empty, with an explicit null, so the
  // payload states that there is none instead of saying nothing about it.
  j[std::string(kOwnerId)] = ownerId_ ? Json(*ownerId_) : Json(nullptr);
  j[std::string(kImprovement)] = improvement_ ? Json(*improvement_) : Json(nullptr);
  return j;
}

// A row as read, before the computed defaults and the tier clamps.
struct SupabaseHexTileRow::Stored {
  // Kept optional, like shardId, so that finish can tell an id that was absent from one that was
  // sent and compute only the former.
  std::optional<std::string> coordId;
  std::int64_t q = 0;
  std::int64_t r = 0;
  std::optional<std::string> shardId;
  std::optional<std::string> ownerId;
  // The initial values here and below are what a row keeps for columns the reader does not fill
  // in: level 1 for lr, tier 1, turn 1, no shield and not a home base.
  std::int64_t lr = 1;
  std::string biome = "Grasslands";
  std::optional<std::string> improvement;
  std::optional<std::string> baseImprovement;
  std::int64_t structureTier = 1;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  NaturalResources naturalResources;
  bool isHomeBase = false;
  std::int64_t starterShieldTurns = 0;
  std::int64_t lastActiveTurn = 1;
  std::optional<TileTrapState> trap;
  std::optional<std::string> siphonDirection;
  std::optional<std::string> unitType;
  std::int64_t unitTier = 1;
  std::optional<std::string> resourceNode;
  std::optional<Date> updatedAt;
};

namespace {

// Timestamp columns: written as ISO 8601 in whole seconds, read as Postgres text.
struct TimestampCoding {
  // encode and decode work on a Json value, write and read on the streaming writer and reader.
  // Both output forms go through encodeTimestamp, so they give the same text for a date.
  template <class T>
  static Json encode(Date date) {
    return supabase_row::encodeTimestamp(date);
  }
  template <class T>
  static T decode(const Json& j) {
    return supabase_row::decodeTimestamp(j);
  }
  template <class T>
  static void write(JsonWriter& w, Date date) {
    w.string(supabase_row::encodeTimestamp(date));
  }
  template <class T>
  static T read(JsonReader& r) {
    // Text that cannot be parsed as a date fails the read; it is not treated as a missing
    // timestamp.
    if (auto date = PostgresDateFormatterBox::shared().parse(r.readStringView())) return *date;
    JsonReader::fail();
  }
};

}  // namespace

// Each entry names a column, the row member it is written from and the Stored member it is read
// into. A new column needs an entry here, a field in Stored, and a place in finish and in the long
// constructor; without the last two, the value would be read and then lost.
struct SupabaseHexTileRow::JsonFields {
  using R = SupabaseHexTileRow;
  using Record = R;
  using Target = Stored;
  static constexpr std::string_view typeName = "SupabaseHexTileRow";
  static constexpr auto fields = std::tuple{
      json_fields::optional(kCoordId, &R::coordId_, &Stored::coordId).orTwin(kCoordIdCamel),
      json_fields::column(kQ, &R::q_, &Stored::q),
      json_fields::column(kR, &R::r_, &Stored::r),
      json_fields::optional(kShardId, &R::shardId_, &Stored::shardId).orTwin(kShardIdCamel),
      json_fields::optional(kOwnerId, &R::ownerId_, &Stored::ownerId).orTwin(kOwnerIdCamel),
      json_fields::optional(kLr, &R::lr_, &Stored::lr),
      json_fields::optional(kBiome, &R::biome_, &Stored::biome),
      json_fields::optional(kImprovement, &R::improvement_, &Stored::improvement),
      json_fields::optional(kBaseImprovement, &R::baseImprovement_, &Stored::baseImprovement)
          .orTwin(kBaseImprovementCamel),
      json_fields::optional(kStructureTier, &R::structureTier_, &Stored::structureTier).orTwin(kStructureTierCamel),
      json_fields::optional(kAttackLevel, &R::attackLevel_, &Stored::attackLevel).orTwin(kAttackLevelCamel),
      json_fields::optional(kDefenseLevel, &R::defenseLevel_, &Stored::defenseLevel).orTwin(kDefenseLevelCamel),
      json_fields::optional(kNaturalResources, &R::naturalResources_, &Stored::naturalResources)
          .orTwin(kNaturalResourcesCamel),
      json_fields::optional(kIsHomeBase, &R::isHomeBase_, &Stored::isHomeBase).orTwin(kIsHomeBaseCamel),
      json_fields::optional(kStarterShieldTurns, &R::starterShieldTurns_, &Stored::starterShieldTurns)
          .orTwin(kStarterShieldTurnsCamel),
      json_fields::optional(kLastActiveTurn, &R::lastActiveTurn_, &Stored::lastActiveTurn)
          .orTwin(kLastActiveTurnCamel),
      json_fields::optional(kTrapJson, &R::trap_, &Stored::trap).orTwin(kTrap),
      json_fields::optional(kSiphonDirection, &R::siphonDirection_, &Stored::siphonDirection)
          .orTwin(kSiphonDirectionCamel),
      json_fields::optional(kUnitType, &R::unitType_, &Stored::unitType).orTwin(kUnitTypeCamel),
      json_fields::optional(kUnitTier, &R::unitTier_, &Stored::unitTier).orTwin(kUnitTierCamel),
      json_fields::optional(kResourceNode, &R::resourceNode_, &Stored::resourceNode).orTwin(kResourceNodeCamel),
      json_fields::optional(kUpdatedAt, &R::updatedAt_, &Stored::updatedAt)
          .orTwin(kUpdatedAtCamel)
          .codedAs<TimestampCoding>(),
  };

  // Consumes the Stored record. A missing coordinate id is built from q and r, so 5 and -3 give
  // "5:-3", and a missing shard id is derived from the same pair. Ids that were sent are kept even
  // if they disagree with q and r. Building through the constructor also clamps the tiers, so a
  // stored tier of 9 arrives as 3.
  static SupabaseHexTileRow finish(Stored&& s) {
    std::string coordId = s.coordId ? std::move(*s.coordId) : coordinateIdText(s.q, s.r);
    std::string shardId = s.shardId ? std::move(*s.shardId) : shardTextOf(s.q, s.r);
    return SupabaseHexTileRow(std::move(coordId), s.q, s.r, std::move(shardId), std::move(s.ownerId), s.lr,
                              std::move(s.biome), std::move(s.improvement), std::move(s.baseImprovement),
                              s.structureTier, s.attackLevel, s.defenseLevel, std::move(s.naturalResources),
                              s.isHomeBase, s.starterShieldTurns, s.lastActiveTurn, std::move(s.trap),
                              std::move(s.siphonDirection), std::move(s.unitType), s.unitTier,
                              std::move(s.resourceNode), s.updatedAt);
  }
};

// All four conversions run off the same field table, so the Json value form and the streaming form
// keep the same columns and twins. A change to the table reaches every one of them.
Json SupabaseHexTileRow::toJson() const { return json_fields::toJson<JsonFields>(*this); }
SupabaseHexTileRow SupabaseHexTileRow::fromJson(const Json& j) { return json_fields::fromJson<JsonFields>(j); }
void SupabaseHexTileRow::writeJson(JsonWriter& out) const { json_fields::write<JsonFields>(out, *this); }
SupabaseHexTileRow SupabaseHexTileRow::readJson(JsonReader& in) { return json_fields::read<JsonFields>(in); }

}  // namespace tilora
