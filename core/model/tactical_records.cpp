/*
 * Holds the fixed rules and labels of ranged attacks and hive pulses, and the JSON and hash code
 * of the trap and outcome records. The rule functions are plain lookups on an enum value and keep
 * no state. Traps are converted through one field table that serves both the Json value and the
 * streaming forms, while the two resolution records list their keys by hand in each direction. The
 * hash functions at the end share small helpers that fold one value at a time into a running
 * state, and they cover the same fields that equality compares.
 */
#include "core/model/tactical_records.hpp"

#include <algorithm>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"

namespace tilora {

std::string_view id(RangedAttackKind kind) { return rawValue(kind); }

// A shorter label than the raw value: archerVolley reads "Volley" here, while id gives "Archer
// Volley".
std::string_view displayName(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley:
      return "Volley";
    case RangedAttackKind::directionalBeam:
      return "Beam";
    case RangedAttackKind::directionalBeamExplode:
      return "Blast Beam";
    case RangedAttackKind::mortar:
      return "Mortar";
  }
  // Reached only by a value outside the four enumerators, since each case returns. With no default
  // label, compilers can warn when a new enumerator is not handled here; the same holds for the
  // other switches on these enums.
  return {};
}

std::string_view emoji(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley:
      return "\U0001F3F9";
    case RangedAttackKind::directionalBeam:
      return "\u26A1\uFE0F";
    case RangedAttackKind::directionalBeamExplode:
      return "\U0001F4A5";
    case RangedAttackKind::mortar:
      return "\u2604\uFE0F";
  }
  return {};
}

std::string_view systemImage(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley:
      return "arrow.up.right.circle.fill";
    case RangedAttackKind::directionalBeam:
      return "bolt.horizontal.fill";
    case RangedAttackKind::directionalBeamExplode:
      return "burst.fill";
    case RangedAttackKind::mortar:
      return "scope";
  }
  return {};
}

std::string_view requiredStructureSummary(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley:
      return "Archer unit";
    // Both beam kinds share one unit type, so they fall through to the same text.
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::directionalBeamExplode:
      return "Beam unit";
    case RangedAttackKind::mortar:
      return "Artillery unit";
  }
  return {};
}

// A mortar cannot hit the hexes next to its source; the other kinds start at distance 1.
std::int64_t minRange(RangedAttackKind kind) { return kind == RangedAttackKind::mortar ? 2 : 1; }

// The reach when no tier is given. It equals the tier 2 result of the overload below: 2 for
// archerVolley and 3 for the rest.
std::int64_t maxRange(RangedAttackKind kind) { return kind == RangedAttackKind::archerVolley ? 2 : 3; }

// Archers reach 2, 2 and 3 hexes at tiers 1, 2 and 3; the other kinds reach 2, 3 and 4. A tier 1
// mortar therefore has exactly one usable distance, because its minimum range is also 2.
std::int64_t maxRange(RangedAttackKind kind, std::int64_t forTier) {
  // Clamping first keeps odd tiers in the table: tier 0 counts as 1 and tier 9 as 3, so the sum
  // below stays between 2 and 4.
  const std::int64_t tier = std::clamp<std::int64_t>(forTier, 1, 3);
  if (kind == RangedAttackKind::archerVolley) return tier >= 3 ? 3 : 2;
  return tier + 1;
}

// Read together with extraLRCost: an archer volley may commit 0 LR but pays a flat 1, while the
// other kinds commit at least 1 and pay nothing extra. The smallest total is thus 1 LR for every
// kind.
std::int64_t minimumCommittedLR(RangedAttackKind kind) { return kind == RangedAttackKind::archerVolley ? 0 : 1; }

std::int64_t extraLRCost(RangedAttackKind kind) { return kind == RangedAttackKind::archerVolley ? 1 : 0; }

// The kind is ignored, as no attack costs resources beyond LR. Callers get a reference to the zero
// bundle, not a bundle of their own.
const ResourceBundle& extraResourceCost(RangedAttackKind) { return ResourceBundle::zero(); }

std::string_view id(HivePulseVariant variant) { return rawValue(variant); }
// The label is the raw value itself, unlike for ranged attacks, so rewording it in the case table
// also changes the id.
std::string_view displayName(HivePulseVariant variant) { return rawValue(variant); }

std::string_view emoji(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive:
      return "\U0001F9EC";
    case HivePulseVariant::bomb:
      return "\U0001F4A3";
    case HivePulseVariant::mine:
      return "\U0001FAA4";
    case HivePulseVariant::mixed:
      return "\U0001F30A";
  }
  return {};
}

std::string_view systemImage(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive:
      return "hexagon.fill";
    case HivePulseVariant::bomb:
      return "flame.fill";
    case HivePulseVariant::mine:
      return "exclamationmark.triangle.fill";
    case HivePulseVariant::mixed:
      return "waveform.path.ecg";
  }
  return {};
}

// Has to agree with the rings named in summaryDescription: mixed speaks of Ring-2 and gives 2,
// raiseHive and bomb stop at Ring-1, and mine stays on its own tile.
std::int64_t affectedRadius(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive:
    case HivePulseVariant::bomb:
      return 1;
    case HivePulseVariant::mine:
      return 0;
    case HivePulseVariant::mixed:
      return 2;
  }
  return 0;
}

// The amounts are literal text and are not computed from any rule, so a change to a pulse's effect
// has to be repeated here by hand.
std::string_view summaryDescription(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive:
      return "+1 LR on center & all owned Ring-1 neighbors (respects tile cap).";
    case HivePulseVariant::bomb:
      return "Deals 2 LR splash damage to all hostile Ring-1 borders around this tile.";
    case HivePulseVariant::mine:
      return "Arms a hidden 2 LR defensive trap that retaliates against hostile melee/walk entry.";
    case HivePulseVariant::mixed:
      return "Cascading wave: +2 center, +1 owned / -2 hostile Ring-1, -1 hostile Ring-2.";
  }
  return {};
}

const ResourceBundle& resourceCost(HivePulseVariant) { return ResourceBundle::zero(); }

// Raises the damage to at least 1, so a new trap asked for with 0 or -3 holds 1. Values read from
// JSON take the other constructor and skip this floor.
TileTrapState::TileTrapState(TileTrapKind kind_, std::string armedByPlayerID_, std::int64_t damageLR_,
                             std::int64_t armedAtTurn_)
    : kind(kind_),
      armedByPlayerID(std::move(armedByPlayerID_)),
      damageLR(std::max<std::int64_t>(damageLR_, 1)),
      armedAtTurn(armedAtTurn_) {}

// The Stored tag only selects this overload; it carries no data. The damage is taken unchanged, so
// a stored 0 stays 0 and a record survives a round trip as it was.
TileTrapState::TileTrapState(Stored, TileTrapKind kind_, std::string armedByPlayerID_, std::int64_t damageLR_,
                             std::int64_t armedAtTurn_)
    : kind(kind_), armedByPlayerID(std::move(armedByPlayerID_)), damageLR(damageLR_), armedAtTurn(armedAtTurn_) {}

// The damage is kept as stored, without the constructor's floor.
struct TileTrapState::JsonFields {
  using Record = TileTrapState;
  static constexpr std::string_view typeName = "TileTrapState";
  // Pairs each key with its member. All four conversion functions below work from this table, so a
  // field added here reaches both the Json and the streaming form.
  static constexpr auto fields = std::tuple{
      json_fields::required("kind", &TileTrapState::kind), json_fields::required("armedByPlayerID", &TileTrapState::armedByPlayerID),
      json_fields::required("damageLR", &TileTrapState::damageLR), json_fields::required("armedAtTurn", &TileTrapState::armedAtTurn)};
  // TileTrapState has no default constructor, so the reader needs a starting object. The zeros are
  // placeholders for the required fields to replace, and the Stored tag keeps them from being
  // raised to 1.
  static TileTrapState blank() { return TileTrapState(Stored{}, TileTrapKind{}, {}, 0, 0); }
};

// These four functions only forward to json_fields with the same table, which keeps the two output
// forms and the two input forms on the same keys.
Json TileTrapState::toJson() const { return json_fields::toJson<JsonFields>(*this); }
TileTrapState TileTrapState::fromJson(const Json& j) { return json_fields::fromJson<JsonFields>(j); }
void TileTrapState::writeJson(JsonWriter& out) const { json_fields::write<JsonFields>(out, *this); }
TileTrapState TileTrapState::readJson(JsonReader& in) { return json_fields::read<JsonFields>(in); }

Json HivePulseResolution::toJson() const {
  Json out = Json::object();
  json::put(out, "variant", variant);
  json::put(out, "playerID", playerID);
  json::put(out, "centerTile", centerTile);
  json::put(out, "affectedCoords", affectedCoords);
  json::put(out, "lrAddedTotal", lrAddedTotal);
  json::put(out, "damageDealtTotal", damageDealtTotal);
  json::put(out, "summary", summary);
  return out;
}

// Starts from a default record and fills it key by key. No key has a fallback, so a new field
// added with require would make records written before it unreadable.
HivePulseResolution HivePulseResolution::fromJson(const Json& j) {
  json::requireObject(j, "HivePulseResolution");
  HivePulseResolution out;
  out.variant = json::require<HivePulseVariant>(j, "variant");
  out.playerID = json::require<std::string>(j, "playerID");
  out.centerTile = json::require<HexCoordinate>(j, "centerTile");
  out.affectedCoords = json::require<std::vector<HexCoordinate>>(j, "affectedCoords");
  out.lrAddedTotal = json::require<std::int64_t>(j, "lrAddedTotal");
  out.damageDealtTotal = json::require<std::int64_t>(j, "damageDealtTotal");
  out.summary = json::require<std::string>(j, "summary");
  return out;
}

Json RangedAttackResolution::toJson() const {
  Json out = Json::object();
  json::put(out, "kind", kind);
  json::put(out, "attackerID", attackerID);
  json::put(out, "sourceTile", sourceTile);
  json::put(out, "targetTile", targetTile);
  json::put(out, "rayCoords", rayCoords);
  json::put(out, "affectedCoords", affectedCoords);
  json::put(out, "committedLR", committedLR);
  json::put(out, "totalDamageLR", totalDamageLR);
  json::put(out, "tilesNeutralized", tilesNeutralized);
  json::put(out, "summary", summary);
  return out;
}

// Mirrors toJson above: the same ten keys, all required. The values are restored as stored, with
// no check that they agree with one another, such as the damage with the affected tiles.
RangedAttackResolution RangedAttackResolution::fromJson(const Json& j) {
  json::requireObject(j, "RangedAttackResolution");
  RangedAttackResolution out;
  out.kind = json::require<RangedAttackKind>(j, "kind");
  out.attackerID = json::require<std::string>(j, "attackerID");
  out.sourceTile = json::require<HexCoordinate>(j, "sourceTile");
  out.targetTile = json::require<HexCoordinate>(j, "targetTile");
  out.rayCoords = json::require<std::vector<HexCoordinate>>(j, "rayCoords");
  out.affectedCoords = json::require<std::vector<HexCoordinate>>(j, "affectedCoords");
  out.committedLR = json::require<std::int64_t>(j, "committedLR");
  out.totalDamageLR = json::require<std::int64_t>(j, "totalDamageLR");
  out.tilesNeutralized = json::require<std::int64_t>(j, "tilesNeutralized");
  out.summary = json::require<std::string>(j, "summary");
  return out;
}

}  // namespace tilora

namespace {

// One step of the running hash: the value is XORed into the state and the result scrambled, so a
// later value depends on all earlier ones and order counts.
std::uint64_t feed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

std::uint64_t feedText(std::uint64_t h, std::string_view text) { return feed(h, std::hash<std::string_view>{}(text)); }

// The length goes in first so that two neighbouring lists cannot blur together. Lists {A, B} and
// {C} feed 2, A, B, 1, C, while {A} and {B, C} feed 1, A, 2, B, C; without lengths both would feed
// A, B, C.
std::uint64_t feedCoordinates(std::uint64_t h, const std::vector<tilora::HexCoordinate>& coords) {
  h = feed(h, coords.size());
  for (const auto& c : coords) h = feed(h, std::hash<tilora::HexCoordinate>{}(c));
  return h;
}

}  // namespace

std::size_t std::hash<tilora::TileTrapState>::operator()(const tilora::TileTrapState& trap) const noexcept {
  std::uint64_t h = 0;
  // Hashes the raw text, not the enumerator's number, so reordering the enumerators leaves this
  // part unchanged.
  h = feedText(h, tilora::rawValue(trap.kind));
  h = feedText(h, trap.armedByPlayerID);
  h = feed(h, static_cast<std::uint64_t>(trap.damageLR));
  h = feed(h, static_cast<std::uint64_t>(trap.armedAtTurn));
  // The standard promises equal std::hash results only within one run of a program, so this value
  // belongs in hash tables and not in saved data.
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::HivePulseResolution>::operator()(
    const tilora::HivePulseResolution& resolution) const noexcept {
  std::uint64_t h = 0;
  h = feedText(h, tilora::rawValue(resolution.variant));
  h = feedText(h, resolution.playerID);
  h = feed(h, std::hash<tilora::HexCoordinate>{}(resolution.centerTile));
  h = feedCoordinates(h, resolution.affectedCoords);
  h = feed(h, static_cast<std::uint64_t>(resolution.lrAddedTotal));
  h = feed(h, static_cast<std::uint64_t>(resolution.damageDealtTotal));
  h = feedText(h, resolution.summary);
  return static_cast<std::size_t>(h);
}

std::size_t std::hash<tilora::RangedAttackResolution>::operator()(
    const tilora::RangedAttackResolution& resolution) const noexcept {
  std::uint64_t h = 0;
  h = feedText(h, tilora::rawValue(resolution.kind));
  h = feedText(h, resolution.attackerID);
  h = feed(h, std::hash<tilora::HexCoordinate>{}(resolution.sourceTile));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(resolution.targetTile));
  // Two lists in a row, kept apart by the length that feedCoordinates puts in front of each.
  h = feedCoordinates(h, resolution.rayCoords);
  h = feedCoordinates(h, resolution.affectedCoords);
  h = feed(h, static_cast<std::uint64_t>(resolution.committedLR));
  h = feed(h, static_cast<std::uint64_t>(resolution.totalDamageLR));
  h = feed(h, static_cast<std::uint64_t>(resolution.tilesNeutralized));
  h = feedText(h, resolution.summary);
  return static_cast<std::size_t>(h);
}
