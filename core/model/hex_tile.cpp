/*
 * Holds the rules of one map tile: who owns it, how much power (LR) it carries and may carry, what
 * it yields and defends with, what title it shows, and how it is stored and hashed. Several rules
 * ask the ownership first, because a wild tile yields no LR and has none to attack with. Writing
 * goes straight from the tile's members through one field table. Reading fills a looser record
 * first, then a finishing step sorts out older forms, mends values if a mending scope is active,
 * and calls the constructor. The document and streaming forms share that table and that step.
 */
#include "core/model/hex_tile.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/base/stored_value_repairs.hpp"
#include "core/model/raider_records.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// TileOwnership

namespace {
// One table serves the document and the streaming form of an owned tile, so a key changed here
// changes in both.
struct OwnedFields {
  using Record = TileOwnership::Owned;
  static constexpr std::string_view typeName = "owned";
  static constexpr auto fields = std::tuple{json_fields::required("playerID", &TileOwnership::Owned::playerID)};
};
}  // namespace

Json TileOwnership::Owned::toJson() const { return json_fields::toJson<OwnedFields>(*this); }
TileOwnership::Owned TileOwnership::Owned::fromJson(const Json& j) { return json_fields::fromJson<OwnedFields>(j); }
void TileOwnership::Owned::writeJson(JsonWriter& out) const { json_fields::write<OwnedFields>(out, *this); }
TileOwnership::Owned TileOwnership::Owned::readJson(JsonReader& in) { return json_fields::read<OwnedFields>(in); }

// The id is taken as given. An empty one still makes an owned value, and ownerID() then returns an
// empty string, not nullopt.
TileOwnership TileOwnership::owned(std::string playerID) {
  TileOwnership out;
  out.value_ = Owned{std::move(playerID)};
  return out;
}

// Returns a copy of the id, so the result stays valid after the tile changes hands. No value means
// the ownership holds something other than an owner.
std::optional<std::string> TileOwnership::ownerID() const {
  if (const auto* owned = std::get_if<Owned>(&value_)) return owned->playerID;
  return std::nullopt;
}

Json TileOwnership::toJson() const { return json::encodeTagged(value_); }

// Replaces the whole variant with what the tag names, without going through owned().
TileOwnership TileOwnership::fromJson(const Json& j) {
  TileOwnership out;
  out.value_ = json::decodeTagged<Value>(j);
  return out;
}

void TileOwnership::writeJson(JsonWriter& out) const { json_fields::writeTagged(out, value_); }

TileOwnership TileOwnership::readJson(JsonReader& in) {
  TileOwnership out;
  out.value_ = json_fields::readTagged<Value>(in);
  return out;
}

// ---------------------------------------------------------------------------
// HexTile

HexTile::HexTile(HexCoordinate coordinate, TileOwnership ownership_, TerrainBiome biome_,
                 ResourceBundle naturalResources_, std::optional<std::int64_t> lr_, std::int64_t attackLevel_,
                 std::int64_t defenseLevel_, std::optional<RegionalImprovement> improvement_,
                 std::optional<HomeBaseImprovement> baseImprovement_, std::int64_t structureTier_, bool isHomeBase_,
                 std::set<std::string> discoveredByPlayerIDs_, std::int64_t starterShieldTurns_, double walkProgress_,
                 bool isUnderSiege_, std::int64_t lastTendedTurn_, std::int64_t turnsNeglected_,
                 std::optional<LandmarkInfo> landmark_, std::optional<TileTrapState> trap_,
                 std::optional<std::string> siphonPreferredDirection_, std::optional<CombatUnitState> combatUnit_,
                 std::optional<RegionalResourceNode> resourceNode_)
    : ownership(std::move(ownership_)),
      naturalResources(std::move(naturalResources_)),
      combatUnit(combatUnit_),
      lr(lr_.value_or(ownership.isWild() ? 0 : 1)),
      attackLevel(attackLevel_),
      defenseLevel(defenseLevel_),
      structureTier(std::clamp<std::int64_t>(structureTier_, 1, 3)),
      starterShieldTurns(starterShieldTurns_),
      lastTendedTurn(lastTendedTurn_),
      turnsNeglected(turnsNeglected_),
      walkProgress(std::isnan(walkProgress_) ? 1.0 : std::clamp(walkProgress_, 0.0, 1.0)),
      discoveredByPlayerIDs(std::move(discoveredByPlayerIDs_)),
      landmark(std::move(landmark_)),
      trap(std::move(trap_)),
      siphonPreferredDirection(std::move(siphonPreferredDirection_)),
      resourceNode(resourceNode_),
      improvement(improvement_),
      baseImprovement(isHomeBase_ ? baseImprovement_ : std::nullopt),
      biome(biome_),
      isHomeBase(isHomeBase_),
      isUnderSiege(isUnderSiege_),
      coordinate_(coordinate) {}

// Column, comma, row: q = -3 and r = 5 give "-3,5".
std::string HexTile::id() const {
  std::string out = std::to_string(coordinate_.q);
  out += ',';
  out += std::to_string(coordinate_.r);
  return out;
}

// The bound of 2 fits availableAttackLR(), which keeps one LR at home: at lr 2 there is 1 to send,
// at lr 1 there is none.
bool HexTile::canProjectPowerToNeighbor() const { return !ownership.isWild() && lr >= 2; }

// One LR stays behind to hold the tile, so lr 5 offers 4. An owned tile at lr 1 or 0 offers 0, not
// a negative number.
std::int64_t HexTile::availableAttackLR() const {
  if (ownership.isWild()) return 0;
  return std::max<std::int64_t>(lr - 1, 0);
}

namespace {

// The capacity tiers of a structure: +2 LR at tier 2, +5 from tier 3.
std::int64_t structureCapacityBonus(std::int64_t tier) {
  // Tiers below 1 count as no bonus and tiers above 3 get the same 5 as tier 3, so a caller may
  // pass a tier that was not clamped.
  if (tier < 2) return 0;
  return tier == 2 ? 2 : 5;
}

}  // namespace

std::int64_t HexTile::structureLRCapacityBonus() const { return structureCapacityBonus(structureTier); }

std::int64_t HexTile::maxTileLRCapacity() const { return maxTileLRCapacity(structureTier); }

// Takes the tier as an argument so that capacity can be asked for a tier the tile does not have
// yet. The one without arguments passes the tile's own tier, so the two cannot drift apart.
std::int64_t HexTile::maxTileLRCapacity(std::int64_t forTier) { return defaultMaxLR + structureCapacityBonus(forTier); }

// A given limit replaces the structure's capacity; it is neither added to it nor capped by it.
// Power already above the limit counts as full too.
bool HexTile::isAtMaxCapacity(std::optional<std::int64_t> limit) const {
  return lr >= limit.value_or(maxTileLRCapacity());
}

// Never negative: with a limit of 5 and lr 7 the answer is 0, so the result can be used directly
// as the amount that may still be added.
std::int64_t HexTile::remainingCapacity(std::optional<std::int64_t> limit) const {
  return std::max<std::int64_t>(limit.value_or(maxTileLRCapacity()) - lr, 0);
}

// Clears what belongs to holding the tile: power, regional improvement, unit, siege and siphon
// direction. The power becomes 0, the constructor's default for a wild tile. The levels, structure
// tier, home base data, trap, landmark and walk progress are left as they are.
void HexTile::fallWild() {
  ownership = TileOwnership::wild();
  lr = 0;
  improvement.reset();
  combatUnit.reset();
  isUnderSiege = false;
  siphonPreferredDirection.reset();
}

// An owned tile has a height of at least 1 even at lr 0, so 0 stands for wild ground alone.
std::int64_t HexTile::heightMultiplier() const {
  if (ownership.isWild()) return 0;
  return std::max<std::int64_t>(lr, 1);
}

// A siege stops the whole yield, the landmark's share included. Otherwise a landmark with a bonus
// of 2 makes the yield 3, and a plain owned tile yields 1.
std::int64_t HexTile::turnLRYield() const {
  if (ownership.isWild() || isUnderSiege) return 0;
  return 1 + (landmark ? landmark->turnLRBonus : 0);
}

// The home base flag is checked again here because the members can be changed after construction,
// when the constructor no longer drops a base improvement from an ordinary tile.
bool HexTile::hasAnyStructure() const { return improvement.has_value() || (isHomeBase && baseImprovement); }

// Adds power, defense level and the unit's melee bonus; the attack level plays no part. A siege
// takes one point: lr 3 with defense level 1 and no unit defends with 4, or 3 under siege. A
// defense of 1 stays 1.
std::int64_t HexTile::effectiveDefense() const {
  const std::int64_t unitBonus = combatUnit ? meleeDefenseBonus(combatUnit->type, combatUnit->tier) : 0;
  const std::int64_t defense = lr + defenseLevel + unitBonus;
  if (!isUnderSiege) return defense;
  return std::max<std::int64_t>(defense - 1, 1);
}

// The player who armed the trap sees it whatever isAllied says. For other viewers the caller's
// flag decides, so the caller must have worked out the alliance with the arming player.
bool HexTile::hasVisibleTrap(std::string_view forViewerID, bool isAllied) const {
  if (!trap) return false;
  if (trap->armedByPlayerID == forViewerID) return true;
  return isAllied;
}

// The -1 in the text is the point effectiveDefense() takes off under siege. Change the two
// together.
std::optional<std::string> HexTile::siegeBadgeText() const {
  if (!isUnderSiege) return std::nullopt;
  return "\u26A0\uFE0F Under Siege (-1 DEF, Severed Supply)";
}

// The badge appears on the threshold turn itself, not one turn later. It only reports the neglect;
// no LR is taken here.
std::optional<std::string> HexTile::neglectBadgeText() const {
  if (turnsNeglected < neglectThresholdTurns) return std::nullopt;
  return "\u23F3 Neglected (Weathering -1 LR/turn)";
}

// The first match wins: landmark, home base, regional improvement, then the bare biome. A home
// base on a landmark is therefore titled by the landmark.
std::string HexTile::displayTitle() const {
  if (landmark) {
    std::string title(icon(landmark->category));
    title += ' ';
    title += landmark->name;
    return title;
  }
  if (isHomeBase) {
    // A raider horde's base is its camp, not a home anyone settled.
    const std::optional<std::string> owner = ownership.ownerID();
    // Raiders are known by the prefix of their faction id, and either of two prefixes counts. A
    // home base without an owner is not a raider's.
    const bool raider = owner && (owner->starts_with(RaiderTuning::raiderFactionIDPrefix) ||
                                  owner->starts_with(RaiderTuning::authoritativeRaiderFactionIDPrefix));
    // The raider check comes before the shield, so a camp with shield turns left still reads as a
    // camp. A shield count of 0 or less gives the plain home title.
    std::string title = raider ? "Raider Camp (" : starterShieldTurns <= 0 ? "Home Base (" : "Shielded Home (";
    title += shortName(biome);
    title += ")";
    if (baseImprovement) {
      title += " \u00B7 ";
      title += rawValue(*baseImprovement);
    }
    return title;
  }
  if (improvement) {
    std::string title(rawValue(*improvement));
    // Tier 1 is the ordinary state and goes unmarked; tier 2 adds " (Tier 2)".
    if (structureTier > 1) {
      title += " (Tier ";
      title += std::to_string(structureTier);
      title += ')';
    }
    return title;
  }
  // Ownership shows on either side of the biome name: "Wild " before it, or " Territory" after it.
  std::string title = ownership.isWild() ? "Wild " : "";
  title += shortName(biome);
  if (!ownership.isWild()) title += " Territory";
  return title;
}

namespace {

// The wild tile generator draws 1 to 3 units in all; no rule adds any.
constexpr std::int64_t mostNaturalResourceUnits = 3;

// Cuts the units above that total, in the order of the resource cases.
void keepNaturalResourcesInRange(HexTile& tile, ScopedStoredValueRepairs& repairs) {
  // A bundle whose total is within the limit is left untouched and no repair is noted.
  if (tile.naturalResources.totalCount() <= mostNaturalResourceUnits) return;
  // The summary is taken now because the bundle is replaced before the note is written.
  const std::string before = tile.naturalResources.summaryText();
  ResourceBundle kept;
  std::int64_t room = mostNaturalResourceUnits;
  for (const auto& [type, count] : tile.naturalResources.amounts()) {
    // A negative count must not reach the subtraction below, where it would enlarge the room: a
    // count of -2 would turn 3 into 5.
    if (count <= 0) continue;
    // Earlier types keep their units and later ones bear the cut: counts of 2, 2 and 1 become 2, 1
    // and 0.
    const std::int64_t take = std::min(count, room);
    kept.set(type, take);
    room -= take;
  }
  tile.naturalResources = std::move(kept);
  repairs.note("tile " + tile.coordinate().description() + " natural resources: " + before +
               " is more than a tile holds (" + std::to_string(mostNaturalResourceUnits) + " units); cut to " +
               tile.naturalResources.summaryText());
}

}  // namespace

namespace hex_tile_detail {

// Tile power as stored: a whole number that fits 64 bits, read at once, or
// whatever else the text held, kept for the mend or the error.
struct StoredTilePower {
  // Meaningful only while other is empty.
  std::int64_t whole = 0;
  std::optional<Json> other;
};

// Written as the tile's power; read into a StoredTilePower.
struct StoredPowerCoding {
  // Written with the type's ordinary codec, so a saved tile holds a plain number and nothing of
  // the two-part form used for reading.
  template <class T>
  static Json encode(const T& v) {
    return JsonCodec<T>::encode(v);
  }
  template <class T>
  static void write(JsonWriter& w, const T& v) {
    JsonStreamCodec<T>::write(w, v);
  }
  // The field machinery names the type, but the result is a StoredTilePower whatever T is. Nothing
  // is rejected here; finish() decides whether an odd value is mended or refused.
  template <class T>
  static T decode(const Json& j) {
    StoredTilePower power;
    // An unsigned value needs the extra bound: 9223372036854775808 counts as an integer but does
    // not fit, and a plain conversion would make it negative. It is kept as JSON instead, as is a
    // fraction or a text.
    if (j.is_number_integer() && (!j.is_number_unsigned() || j.get<std::uint64_t>() <= INT64_MAX)) {
      power.whole = j.get<std::int64_t>();
    } else {
      power.other = j;
    }
    return power;
  }
  template <class T>
  static T read(JsonReader& r) {
    StoredTilePower power;
    // The fallback reads the same value again, so it relies on a failed try leaving that value in
    // the reader.
    if (!r.tryReadInteger(power.whole)) power.other = r.readJson();
    return power;
  }
};

}  // namespace hex_tile_detail

// A tile as stored, before the older forms are mended.
struct HexTile::Stored {
  HexCoordinate coordinate;
  TileOwnership ownership;
  TerrainBiome biome{};
  ResourceBundle naturalResources;
  // Any number: a stored world whose power is out of range is mended, not lost.
  hex_tile_detail::StoredTilePower lr;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  std::int64_t structureTier = 1;
  std::optional<CombatUnitState> combatUnit;
  // Text: older saves kept units in the improvement slot.
  std::optional<std::string> improvement;
  std::optional<RegionalResourceNode> resourceNode;
  bool isHomeBase = false;
  // Read only on a home base, so anything stands elsewhere.
  std::optional<Json> baseImprovement;
  std::set<std::string> discoveredByPlayerIDs;
  std::int64_t starterShieldTurns = 0;
  bool isUnderSiege = false;
  std::int64_t lastTendedTurn = 0;
  std::int64_t turnsNeglected = 0;
  std::optional<LandmarkInfo> landmark;
  std::optional<TileTrapState> trap;
  std::optional<std::string> siphonPreferredDirection;
  // Optional so that a missing value can be told from a stored 0; the default depends on the
  // owner.
  std::optional<double> walkProgress;
};

// Pairs a key with two members: the tile's, used for writing, and the stored record's, used for
// reading. The types may differ, as with the improvement, which is written from an enum and read
// as text.
struct HexTile::JsonFields {
  using Record = HexTile;
  using Target = Stored;
  static constexpr std::string_view typeName = "HexTile";
  // The first five keys are required. A key added later should be optional, or worlds saved before
  // it could no longer be read.
  static constexpr auto fields = std::tuple{
      json_fields::required("coordinate", &HexTile::coordinate, &Stored::coordinate),
      json_fields::required("ownership", &HexTile::ownership, &Stored::ownership),
      json_fields::required("biome", &HexTile::biome, &Stored::biome),
      json_fields::required("naturalResources", &HexTile::naturalResources, &Stored::naturalResources),
      json_fields::required("lr", &HexTile::lr, &Stored::lr).codedAs<hex_tile_detail::StoredPowerCoding>(),
      json_fields::optional("attackLevel", &HexTile::attackLevel, &Stored::attackLevel),
      json_fields::optional("defenseLevel", &HexTile::defenseLevel, &Stored::defenseLevel),
      json_fields::optional("structureTier", &HexTile::structureTier, &Stored::structureTier),
      json_fields::optional("combatUnit", &HexTile::combatUnit, &Stored::combatUnit),
      json_fields::optional("improvement", &HexTile::improvement, &Stored::improvement),
      json_fields::optional("resourceNode", &HexTile::resourceNode, &Stored::resourceNode),
      json_fields::optional("isHomeBase", &HexTile::isHomeBase, &Stored::isHomeBase),
      json_fields::optional("baseImprovement", &HexTile::baseImprovement, &Stored::baseImprovement),
      json_fields::optional("discoveredByPlayerIDs", &HexTile::discoveredByPlayerIDs, &Stored::discoveredByPlayerIDs),
      json_fields::optional("starterShieldTurns", &HexTile::starterShieldTurns, &Stored::starterShieldTurns),
      json_fields::optional("isUnderSiege", &HexTile::isUnderSiege, &Stored::isUnderSiege),
      json_fields::optional("lastTendedTurn", &HexTile::lastTendedTurn, &Stored::lastTendedTurn),
      json_fields::optional("turnsNeglected", &HexTile::turnsNeglected, &Stored::turnsNeglected),
      json_fields::optional("landmark", &HexTile::landmark, &Stored::landmark),
      json_fields::optional("trap", &HexTile::trap, &Stored::trap),
      json_fields::optional("siphonPreferredDirection", &HexTile::siphonPreferredDirection,
                            &Stored::siphonPreferredDirection),
      json_fields::optional("walkProgress", &HexTile::walkProgress, &Stored::walkProgress),
  };

  // Mended when the read is under a mending scope, taken from the streaming
  // reader once for its text, or from the thread on the document path.
  static HexTile finish(Stored&& s, const JsonReader* reader) {
    // Null outside a mending scope. Then a negative power and an out-of-range walk progress are
    // kept as stored, and a power that does not decode as an integer throws.
    ScopedStoredValueRepairs* const repairs = reader ? reader->repairs() : StoredValueRepairs::current();
    std::optional<CombatUnitState> combatUnit = s.combatUnit;
    std::optional<RegionalImprovement> improvement;
    bool unitFromImprovementText = false;
    if (s.improvement) {
      std::optional<CombatUnitType> legacyUnit;
      // A unit stored in its own slot wins. The improvement text is tried as an old unit name only
      // when that slot is empty, and as a regional improvement when no unit came of it.
      if (!combatUnit) legacyUnit = combatUnitType::fromLegacyRawValue(*s.improvement);
      if (legacyUnit) {
        // The old slot had one tier for whatever stood in it, so the stored tier goes to the unit.
        // A unit text with tier 3 hands 3 to the unit, and the tile itself falls back to tier 1
        // below.
        combatUnit = CombatUnitState(*legacyUnit, s.structureTier);
        unitFromImprovementText = true;
      } else {
        improvement = regionalImprovement::fromLegacyRawValue(*s.improvement);
      }
    }
    std::optional<HomeBaseImprovement> baseImprovement;
    // On an ordinary tile the value is never decoded, so whatever stands there cannot fail the
    // read.
    if (s.isHomeBase && s.baseImprovement) {
      try {
        baseImprovement = json::decode<HomeBaseImprovement>(*s.baseImprovement);
      } catch (const JsonDecodingError& e) {
        // The value is decoded apart from the field table, so the key is added to the error here.
        throw e.prefixed("baseImprovement");
      }
    }
    // A tier belongs to a structure. Without one it drops to 1, or the tile would keep the extra
    // capacity of a building that is not there. The flag for an old unit text is needed as well: a
    // home base with a base improvement is not bare, yet its stored tier has already gone to the
    // unit.
    const bool bare = !improvement && !baseImprovement;
    const std::int64_t structureTier =
        (unitFromImprovementText || bare) ? 1 : std::clamp<std::int64_t>(s.structureTier, 1, 3);
    // Read now, because the ownership is moved into the tile before the walk progress default
    // needs it.
    const bool wild = s.ownership.isWild();
    // The label of a mend is made only for a mend.
    const auto where = [&] { return "tile " + s.coordinate.description() + " lr"; };
    // Left empty, it lets the constructor choose: 0 for a wild tile, 1 for an owned one.
    std::optional<std::int64_t> lr;
    if (!s.lr.other) {
      lr = s.lr.whole;
      if (repairs && *lr < 0) lr = repairs->clamped(*lr, 0, INT64_MAX, where());
    } else if (repairs && s.lr.other->is_number() && !StoredValueRepairs::wholeNumber(*s.lr.other)) {
      // The constructor's default power for the owner stands in.
      repairs->note(where() + ": " + json::dump(*s.lr.other) + " is not a whole number in range; dropped");
    } else {
      // Reached by a number that is whole though not stored as a plain integer, by values that are
      // not numbers, and by whatever was set aside when no scope is active. Even under a scope a
      // text is not replaced by a default; it goes to the decoder like the rest.
      try {
        lr = json::decode<std::int64_t>(*s.lr.other);
      } catch (const JsonDecodingError& e) {
        throw e.prefixed("lr");
      }
      if (repairs) lr = repairs->clamped(*lr, 0, INT64_MAX, where());
    }
    // The 0.0 is a placeholder for the walk progress, which is set right after. The ownership,
    // resources, landmark, trap, discoverers and siphon direction are moved from here, so later
    // steps must read them from the tile.
    HexTile tile(s.coordinate, std::move(s.ownership), s.biome, std::move(s.naturalResources), lr, s.attackLevel,
                 s.defenseLevel, improvement, baseImprovement, structureTier, s.isHomeBase,
                 std::move(s.discoveredByPlayerIDs), s.starterShieldTurns, 0.0, s.isUnderSiege, s.lastTendedTurn,
                 s.turnsNeglected, std::move(s.landmark), std::move(s.trap), std::move(s.siphonPreferredDirection),
                 combatUnit, s.resourceNode);
    // Stored progress is kept as written, without the constructor's clamp,
    // but a mended world keeps it in its range.
    tile.walkProgress = s.walkProgress.value_or(wild ? 0.0 : 1.0);
    // Written as a negated range test so that NaN fails it too. 1.5 becomes 1, while -0.2 and NaN
    // become 0; the constructor, by contrast, turns NaN into 1.
    if (repairs && !(tile.walkProgress >= 0.0 && tile.walkProgress <= 1.0)) {
      const double mended = tile.walkProgress > 1.0 ? 1.0 : 0.0;
      repairs->note("tile " + s.coordinate.description() + " walk progress: " + json::dump(Json(tile.walkProgress)) +
                    " is outside 0...1; clamped to " + json::dump(Json(mended)));
      tile.walkProgress = mended;
    }
    // Done last, on the finished tile, since the cut works on the tile's bundle and names its
    // coordinate in the note.
    if (repairs) keepNaturalResourcesInRange(tile, *repairs);
    return tile;
  }
};

Json HexTile::toJson() const { return json_fields::toJson<JsonFields>(*this); }
HexTile HexTile::fromJson(const Json& j) { return json_fields::fromJson<JsonFields>(j); }
void HexTile::writeJson(JsonWriter& out) const { json_fields::write<JsonFields>(out, *this); }
HexTile HexTile::readJson(JsonReader& in) { return json_fields::read<JsonFields>(in); }

}  // namespace tilora

namespace {

// Mixing after the xor makes the result depend on the order of the values, so equal numbers in
// different members do not simply cancel out.
std::uint64_t tileFeed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

// Either kind of optional feeds the same way.
template <class Optional>
std::uint64_t feedOptional(std::uint64_t h, const Optional& value) {
  using T = typename Optional::value_type;
  // The leading 0 or 1 keeps an empty optional apart from one whose value hashes to 0: the first
  // feeds 0, the second feeds 1 and then 0.
  if (!value) return tileFeed(h, 0);
  return tileFeed(tileFeed(h, 1), std::hash<T>{}(*value));
}

}  // namespace

// Follows the same scheme as feedOptional(), with the owner id as the optional value.
std::size_t std::hash<tilora::TileOwnership>::operator()(const tilora::TileOwnership& ownership) const noexcept {
  const auto owner = ownership.ownerID();
  if (!owner) return static_cast<std::size_t>(tileFeed(0, 0));
  return static_cast<std::size_t>(tileFeed(tileFeed(0, 1), std::hash<std::string>{}(*owner)));
}

// Tiles that compare equal must hash equal, so a member may be fed here only if equality looks at
// it as well. Leaving one out costs collisions but breaks nothing. Negative numbers wrap in the
// casts, which is well defined.
std::size_t std::hash<tilora::HexTile>::operator()(const tilora::HexTile& tile) const noexcept {
  std::uint64_t h = 0;
  h = tileFeed(h, std::hash<tilora::HexCoordinate>{}(tile.coordinate()));
  h = tileFeed(h, std::hash<tilora::TileOwnership>{}(tile.ownership));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.biome));
  h = tileFeed(h, std::hash<tilora::ResourceBundle>{}(tile.naturalResources));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.lr));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.attackLevel));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.defenseLevel));
  h = feedOptional(h, tile.improvement);
  h = feedOptional(h, tile.baseImprovement);
  h = feedOptional(h, tile.combatUnit);
  h = feedOptional(h, tile.resourceNode);
  h = tileFeed(h, static_cast<std::uint64_t>(tile.structureTier));
  h = tileFeed(h, tile.isHomeBase ? 1 : 0);
  // Sets are ordered, so the ids feed in a stable order.
  h = tileFeed(h, tile.discoveredByPlayerIDs.size());
  // The count fed before the ids marks where the list ends, so an id is not confused with the
  // member that follows.
  for (const auto& id : tile.discoveredByPlayerIDs) h = tileFeed(h, std::hash<std::string>{}(id));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.starterShieldTurns));
  // -0.0 and 0.0 compare equal, so both are fed as 0.0.
  h = tileFeed(h, std::hash<double>{}(tile.walkProgress == 0 ? 0.0 : tile.walkProgress));
  h = tileFeed(h, tile.isUnderSiege ? 1 : 0);
  h = tileFeed(h, static_cast<std::uint64_t>(tile.lastTendedTurn));
  h = tileFeed(h, static_cast<std::uint64_t>(tile.turnsNeglected));
  h = feedOptional(h, tile.landmark);
  h = feedOptional(h, tile.trap);
  h = feedOptional(h, tile.siphonPreferredDirection);
  return static_cast<std::size_t>(h);
}
