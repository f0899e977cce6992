/*
 * Declares the kinds of ranged attack, hive pulse and trap, the lookups that give their labels,
 * ranges and costs, and the records that describe an armed trap or the outcome of an action. Each
 * enum has a trait table linking its enumerators to raw texts, on which the id functions rest. The
 * records are plain values with field-by-field equality, JSON conversion and a std::hash
 * specialization.
 */
#pragma once
// Ranged attacks, hive pulses and traps: their vocabularies and the records
// of their outcomes.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class RangedAttackKind { archerVolley, directionalBeam, directionalBeamExplode, mortar };

template <>
struct EnumTraits<RangedAttackKind> {
  static constexpr std::string_view typeName = "RangedAttackKind";
  // The texts are what rawValue yields and so what id returns. They also feed the record hashes,
  // and they differ from the shorter displayName labels.
  static constexpr RawValueCase<RangedAttackKind> cases[] = {
      {RangedAttackKind::archerVolley, "Archer Volley"},
      {RangedAttackKind::directionalBeam, "Directional Beam"},
      {RangedAttackKind::directionalBeamExplode, "Beam + Explode"},
      {RangedAttackKind::mortar, "Catapult / Mortar"},
  };
};

std::string_view id(RangedAttackKind kind);
std::string_view displayName(RangedAttackKind kind);
std::string_view emoji(RangedAttackKind kind);
std::string_view systemImage(RangedAttackKind kind);
std::string_view requiredStructureSummary(RangedAttackKind kind);
// Nearest and farthest target distance, in hexes from the source tile.
std::int64_t minRange(RangedAttackKind kind);
// Reach without regard to tier; use the overload below when the unit's tier is known, since it can
// be shorter or longer than this.
std::int64_t maxRange(RangedAttackKind kind);
// Reach of a unit of that tier (tiers below 1 read as 1, above 3 as 3).
std::int64_t maxRange(RangedAttackKind kind, std::int64_t forTier);
// The least LR that has to be put into the attack, which is 0 for archerVolley and 1 for the
// others.
std::int64_t minimumCommittedLR(RangedAttackKind kind);
// Flat reserve charge on top of the committed LR.
std::int64_t extraLRCost(RangedAttackKind kind);
const ResourceBundle& extraResourceCost(RangedAttackKind kind);

enum class HivePulseVariant { raiseHive, bomb, mine, mixed };

template <>
struct EnumTraits<HivePulseVariant> {
  static constexpr std::string_view typeName = "HivePulseVariant";
  // These texts serve as both id and displayName, so a change shows up in both.
  static constexpr RawValueCase<HivePulseVariant> cases[] = {
      {HivePulseVariant::raiseHive, "Raise Hive"},
      {HivePulseVariant::bomb, "Bomb"},
      {HivePulseVariant::mine, "Mine"},
      {HivePulseVariant::mixed, "Mixed Wave"},
  };
};

std::string_view id(HivePulseVariant variant);
std::string_view displayName(HivePulseVariant variant);
std::string_view emoji(HivePulseVariant variant);
std::string_view systemImage(HivePulseVariant variant);
// Hex rings around the centre that the variant reaches (0: the centre only).
std::int64_t affectedRadius(HivePulseVariant variant);
std::string_view summaryDescription(HivePulseVariant variant);
const ResourceBundle& resourceCost(HivePulseVariant variant);

enum class TileTrapKind { mine };

template <>
struct EnumTraits<TileTrapKind> {
  static constexpr std::string_view typeName = "TileTrapKind";
  static constexpr RawValueCase<TileTrapKind> cases[] = {{TileTrapKind::mine, "mine"}};
};

// A trap armed on a tile.
struct TileTrapState {
  TileTrapKind kind = TileTrapKind::mine;
  std::string armedByPlayerID;
  // At least 1 in a trap built through the public constructor; one read from JSON may hold any
  // stored value.
  std::int64_t damageLR = 1;
  std::int64_t armedAtTurn = 0;

  // A damage below 1 is stored as 1.
  TileTrapState(TileTrapKind kind_, std::string armedByPlayerID_, std::int64_t damageLR_, std::int64_t armedAtTurn_);

  Json toJson() const;
  // Every key is required; the damage is kept as stored.
  static TileTrapState fromJson(const Json& j);
  // Streaming counterparts of toJson and fromJson, driven by the same field table.
  void writeJson(JsonWriter& out) const;
  static TileTrapState readJson(JsonReader& in);

  bool operator==(const TileTrapState&) const = default;

 private:
  // Only declared here and defined in the source file. Being nested, it may use the private
  // constructor below.
  struct JsonFields;
  // An empty tag that tells the unfloored constructor apart from the public one, whose other
  // parameters are the same.
  struct Stored {};
  TileTrapState(Stored, TileTrapKind kind_, std::string armedByPlayerID_, std::int64_t damageLR_,
                std::int64_t armedAtTurn_);
};

// The outcome of one pulse. It can be default-built and filled in field by field, which is how
// fromJson makes it; nothing ties the totals to the coordinate list.
struct HivePulseResolution {
  HivePulseVariant variant = HivePulseVariant::raiseHive;
  std::string playerID;
  HexCoordinate centerTile;
  std::vector<HexCoordinate> affectedCoords;
  std::int64_t lrAddedTotal = 0;
  std::int64_t damageDealtTotal = 0;
  std::string summary;

  Json toJson() const;
  static HivePulseResolution fromJson(const Json& j);

  bool operator==(const HivePulseResolution&) const = default;
};

// The outcome of one ranged attack, with the same build-then-fill use as HivePulseResolution. Both
// coordinate lists are ordered, so equality and the hash treat a different order as a different
// result.
struct RangedAttackResolution {
  RangedAttackKind kind = RangedAttackKind::archerVolley;
  std::string attackerID;
  HexCoordinate sourceTile;
  HexCoordinate targetTile;
  std::vector<HexCoordinate> rayCoords;
  std::vector<HexCoordinate> affectedCoords;
  std::int64_t committedLR = 0;
  std::int64_t totalDamageLR = 0;
  std::int64_t tilesNeutralized = 0;
  std::string summary;

  Json toJson() const;
  static RangedAttackResolution fromJson(const Json& j);

  bool operator==(const RangedAttackResolution&) const = default;
};

}  // namespace tilora

// The specializations sit outside the tilora namespace because std::hash cannot be specialized
// from within it. Keep them in this header, so they are declared before a hashed container of
// these records is first used.
template <>
struct std::hash<tilora::TileTrapState> {
  std::size_t operator()(const tilora::TileTrapState& trap) const noexcept;
};

template <>
struct std::hash<tilora::HivePulseResolution> {
  std::size_t operator()(const tilora::HivePulseResolution& resolution) const noexcept;
};

template <>
struct std::hash<tilora::RangedAttackResolution> {
  std::size_t operator()(const tilora::RangedAttackResolution& resolution) const noexcept;
};
