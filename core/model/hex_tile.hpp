#pragma once
// One hex of the world map and who holds it.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "core/base/boxed_optional.hpp"
#include "core/base/boxed_set.hpp"
#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/improvements.hpp"
#include "core/model/landmark.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {

// Wild, or owned by a player id.
class TileOwnership {
 public:
  struct Wild {
    static constexpr std::string_view caseName = "wild";
    bool operator==(const Wild&) const = default;
  };
  struct Owned {
    static constexpr std::string_view caseName = "owned";
    std::string playerID;
    Json toJson() const;
    static Owned fromJson(const Json& j);
    void writeJson(JsonWriter& out) const;
    static Owned readJson(JsonReader& in);
    bool operator==(const Owned&) const = default;
  };
  using Value = std::variant<Wild, Owned>;

  TileOwnership() = default;  // wild
  static TileOwnership wild() { return TileOwnership(); }
  static TileOwnership owned(std::string playerID);

  const Value& value() const { return value_; }
  std::optional<std::string> ownerID() const;
  bool isWild() const { return std::holds_alternative<Wild>(value_); }

  // {"wild":{}} or {"owned":{"playerID":"..."}}.
  Json toJson() const;
  static TileOwnership fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static TileOwnership readJson(JsonReader& in);

  bool operator==(const TileOwnership&) const = default;

 private:
  Value value_;
};

class HexTile {
 public:
  static constexpr std::int64_t defaultMaxLR = 10;
  static constexpr std::int64_t neglectThresholdTurns = 6;

  // Without `lr` an owned tile holds 1 and a wild one 0; a base improvement is
  // kept only on a home base; the tier is clamped into 1...3 and the walk
  // progress into 0...1 (not a number reads as 1).
  HexTile(HexCoordinate coordinate, TileOwnership ownership, TerrainBiome biome, ResourceBundle naturalResources,
          std::optional<std::int64_t> lr = std::nullopt, std::int64_t attackLevel = 0, std::int64_t defenseLevel = 0,
          std::optional<RegionalImprovement> improvement = std::nullopt,
          std::optional<HomeBaseImprovement> baseImprovement = std::nullopt, std::int64_t structureTier = 1,
          bool isHomeBase = false, std::set<std::string> discoveredByPlayerIDs = {},
          std::int64_t starterShieldTurns = 0, double walkProgress = 1.0, bool isUnderSiege = false,
          std::int64_t lastTendedTurn = 0, std::int64_t turnsNeglected = 0,
          std::optional<LandmarkInfo> landmark = std::nullopt, std::optional<TileTrapState> trap = std::nullopt,
          std::optional<std::string> siphonPreferredDirection = std::nullopt,
          std::optional<CombatUnitState> combatUnit = std::nullopt,
          std::optional<RegionalResourceNode> resourceNode = std::nullopt);

  const HexCoordinate& coordinate() const { return coordinate_; }

  // Plain values from here on: assignments are stored as given. Laid out
  // widest first, so a million tiles carry no padding to speak of; the
  // fields nearly every tile leaves empty sit behind one pointer each.
  TileOwnership ownership;
  ResourceBundle naturalResources;
  std::optional<CombatUnitState> combatUnit;
  std::int64_t lr;
  std::int64_t attackLevel;
  std::int64_t defenseLevel;
  std::int64_t structureTier;
  std::int64_t starterShieldTurns;
  std::int64_t lastTendedTurn;
  std::int64_t turnsNeglected;
  double walkProgress;
  BoxedSet<std::string> discoveredByPlayerIDs;
  BoxedOptional<LandmarkInfo> landmark;
  BoxedOptional<TileTrapState> trap;
  BoxedOptional<std::string> siphonPreferredDirection;
  std::optional<RegionalResourceNode> resourceNode;
  std::optional<RegionalImprovement> improvement;
  std::optional<HomeBaseImprovement> baseImprovement;
  TerrainBiome biome;
  bool isHomeBase;
  bool isUnderSiege;

  // "q,r".
  std::string id() const;
  bool isProtected() const { return starterShieldTurns > 0; }
  bool isNeglected() const { return turnsNeglected >= neglectThresholdTurns; }
  bool canProjectPowerToNeighbor() const;
  std::int64_t availableAttackLR() const;
  std::int64_t structureLRCapacityBonus() const;
  std::int64_t maxTileLRCapacity() const;
  static std::int64_t maxTileLRCapacity(std::int64_t forTier);
  bool isAtMaxCapacity(std::optional<std::int64_t> limit = std::nullopt) const;
  std::int64_t remainingCapacity(std::optional<std::int64_t> limit = std::nullopt) const;
  std::int64_t heightMultiplier() const;
  std::int64_t turnLRYield() const;
  std::int64_t hourlyLRYield() const { return turnLRYield(); }
  bool hasAnyStructure() const;
  std::int64_t effectiveAttack() const { return lr + attackLevel; }
  // Includes the unit's melee defence; a siege takes one off, never below 1.
  std::int64_t effectiveDefense() const;
  bool hasVisibleTrap(std::string_view forViewerID, bool isAllied) const;
  std::optional<std::string> siegeBadgeText() const;
  std::optional<std::string> neglectBadgeText() const;
  // Title for the tile inspector ("Market (Tier 2)", "Wild Desert").
  std::string displayTitle() const;

  // What every fall to wild clears: the owner, the power, the improvement,
  // the unit, the siege flag and the siphon's aim. The other fields stay;
  // each caller clears what else its rule takes away.
  void fallWild();

  // An untouched tile derived from its coordinate alone (or from the global
  // seed coordinate when given), the same on every device.
  static HexTile generateWildTile(HexCoordinate at, std::optional<TerrainBiome> preferredBiome = std::nullopt,
                                  std::optional<HexCoordinate> globalSeedCoordinate = std::nullopt);
  // Re-derives the natural resources for a biome assigned by the map's
  // geography; an existing resource node is kept.
  void applyClassifiedBiome(TerrainBiome biome, std::optional<HexCoordinate> globalSeedCoordinate = std::nullopt);
  // The natural resources a wild tile of that biome holds for that hash.
  static ResourceBundle generateResources(TerrainBiome biome, std::uint64_t hash);

  Json toJson() const;
  // Tolerant of older stored tiles; numbers are taken as stored.
  static HexTile fromJson(const Json& j);
  void writeJson(JsonWriter& out) const;
  static HexTile readJson(JsonReader& in);

  bool operator==(const HexTile&) const = default;

 private:
  struct Stored;
  struct JsonFields;
  HexCoordinate coordinate_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::TileOwnership> {
  std::size_t operator()(const tilora::TileOwnership& ownership) const noexcept;
};

template <>
struct std::hash<tilora::HexTile> {
  std::size_t operator()(const tilora::HexTile& tile) const noexcept;
};
