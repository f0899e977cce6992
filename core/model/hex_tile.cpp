#include "core/model/hex_tile.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/random.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// TileOwnership

Json TileOwnership::Owned::toJson() const { return Json{{"playerID", playerID}}; }

TileOwnership::Owned TileOwnership::Owned::fromJson(const Json& j) {
  json::requireObject(j, "owned");
  return Owned{json::require<std::string>(j, "playerID")};
}

TileOwnership TileOwnership::owned(std::string playerID) {
  TileOwnership out;
  out.value_ = Owned{std::move(playerID)};
  return out;
}

std::optional<std::string> TileOwnership::ownerID() const {
  if (const auto* owned = std::get_if<Owned>(&value_)) return owned->playerID;
  return std::nullopt;
}

Json TileOwnership::toJson() const { return json::encodeTagged(value_); }

TileOwnership TileOwnership::fromJson(const Json& j) {
  TileOwnership out;
  out.value_ = json::decodeTagged<Value>(j);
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
      biome(biome_),
      naturalResources(std::move(naturalResources_)),
      lr(lr_.value_or(ownership.isWild() ? 0 : 1)),
      attackLevel(attackLevel_),
      defenseLevel(defenseLevel_),
      improvement(improvement_),
      baseImprovement(isHomeBase_ ? baseImprovement_ : std::nullopt),
      combatUnit(combatUnit_),
      resourceNode(resourceNode_),
      structureTier(std::clamp<std::int64_t>(structureTier_, 1, 3)),
      isHomeBase(isHomeBase_),
      discoveredByPlayerIDs(std::move(discoveredByPlayerIDs_)),
      starterShieldTurns(starterShieldTurns_),
      walkProgress(std::isnan(walkProgress_) ? 1.0 : std::clamp(walkProgress_, 0.0, 1.0)),
      isUnderSiege(isUnderSiege_),
      lastTendedTurn(lastTendedTurn_),
      turnsNeglected(turnsNeglected_),
      landmark(std::move(landmark_)),
      trap(std::move(trap_)),
      siphonPreferredDirection(std::move(siphonPreferredDirection_)),
      coordinate_(coordinate) {}

std::string HexTile::id() const {
  std::string out = std::to_string(coordinate_.q);
  out += ',';
  out += std::to_string(coordinate_.r);
  return out;
}

bool HexTile::canProjectPowerToNeighbor() const { return !ownership.isWild() && lr >= 2; }

std::int64_t HexTile::availableAttackLR() const {
  if (ownership.isWild()) return 0;
  return std::max<std::int64_t>(lr - 1, 0);
}

namespace {

// The capacity tiers of a structure: +2 LR at tier 2, +5 from tier 3.
std::int64_t structureCapacityBonus(std::int64_t tier) {
  if (tier < 2) return 0;
  return tier == 2 ? 2 : 5;
}

}  // namespace

std::int64_t HexTile::structureLRCapacityBonus() const { return structureCapacityBonus(structureTier); }

std::int64_t HexTile::maxTileLRCapacity() const { return maxTileLRCapacity(structureTier); }

std::int64_t HexTile::maxTileLRCapacity(std::int64_t forTier) { return defaultMaxLR + structureCapacityBonus(forTier); }

bool HexTile::isAtMaxCapacity(std::optional<std::int64_t> limit) const {
  return lr >= limit.value_or(maxTileLRCapacity());
}

std::int64_t HexTile::remainingCapacity(std::optional<std::int64_t> limit) const {
  return std::max<std::int64_t>(limit.value_or(maxTileLRCapacity()) - lr, 0);
}

void HexTile::fallWild() {
  ownership = TileOwnership::wild();
  lr = 0;
  improvement.reset();
  combatUnit.reset();
  isUnderSiege = false;
  siphonPreferredDirection.reset();
}

std::int64_t HexTile::heightMultiplier() const {
  if (ownership.isWild()) return 0;
  return std::max<std::int64_t>(lr, 1);
}

std::int64_t HexTile::turnLRYield() const {
  if (ownership.isWild() || isUnderSiege) return 0;
  return 1 + (landmark ? landmark->turnLRBonus : 0);
}

bool HexTile::hasAnyStructure() const { return improvement.has_value() || (isHomeBase && baseImprovement); }

std::int64_t HexTile::effectiveDefense() const {
  const std::int64_t unitBonus = combatUnit ? meleeDefenseBonus(combatUnit->type, combatUnit->tier) : 0;
  const std::int64_t defense = lr + defenseLevel + unitBonus;
  if (!isUnderSiege) return defense;
  return std::max<std::int64_t>(defense - 1, 1);
}

bool HexTile::hasVisibleTrap(std::string_view forViewerID, bool isAllied) const {
  if (!trap) return false;
  if (trap->armedByPlayerID == forViewerID) return true;
  return isAllied;
}

std::optional<std::string> HexTile::siegeBadgeText() const {
  if (!isUnderSiege) return std::nullopt;
  return "\u26A0\uFE0F Under Siege (-1 DEF, Severed Supply)";
}

std::optional<std::string> HexTile::neglectBadgeText() const {
  if (turnsNeglected < neglectThresholdTurns) return std::nullopt;
  return "\u23F3 Neglected (Weathering -1 LR/turn)";
}

std::string HexTile::displayTitle() const {
  if (landmark) {
    std::string title(icon(landmark->category));
    title += ' ';
    title += landmark->name;
    return title;
  }
  if (isHomeBase) {
    std::string title = starterShieldTurns <= 0 ? "Home Base (" : "Shielded Home (";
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
    if (structureTier > 1) {
      title += " (Tier ";
      title += std::to_string(structureTier);
      title += ')';
    }
    return title;
  }
  std::string title = ownership.isWild() ? "Wild " : "";
  title += shortName(biome);
  if (!ownership.isWild()) title += " Territory";
  return title;
}

Json HexTile::toJson() const {
  Json out = Json::object();
  json::put(out, "coordinate", coordinate_);
  json::put(out, "ownership", ownership);
  json::put(out, "biome", biome);
  json::put(out, "naturalResources", naturalResources);
  json::put(out, "lr", lr);
  json::put(out, "attackLevel", attackLevel);
  json::put(out, "defenseLevel", defenseLevel);
  json::put(out, "improvement", improvement);
  json::put(out, "baseImprovement", baseImprovement);
  json::put(out, "combatUnit", combatUnit);
  json::put(out, "resourceNode", resourceNode);
  json::put(out, "structureTier", structureTier);
  json::put(out, "isHomeBase", isHomeBase);
  json::put(out, "discoveredByPlayerIDs", discoveredByPlayerIDs);
  json::put(out, "starterShieldTurns", starterShieldTurns);
  json::put(out, "walkProgress", walkProgress);
  json::put(out, "isUnderSiege", isUnderSiege);
  json::put(out, "lastTendedTurn", lastTendedTurn);
  json::put(out, "turnsNeglected", turnsNeglected);
  json::put(out, "landmark", landmark);
  json::put(out, "trap", trap);
  json::put(out, "siphonPreferredDirection", siphonPreferredDirection);
  return out;
}

HexTile HexTile::fromJson(const Json& j) {
  json::requireObject(j, "HexTile");
  const auto coordinate = json::require<HexCoordinate>(j, "coordinate");
  auto ownership = json::require<TileOwnership>(j, "ownership");
  const auto biome = json::require<TerrainBiome>(j, "biome");
  auto naturalResources = json::require<ResourceBundle>(j, "naturalResources");
  const auto lr = json::require<std::int64_t>(j, "lr");
  const auto attackLevel = json::valueOr<std::int64_t>(j, "attackLevel", 0);
  const auto defenseLevel = json::valueOr<std::int64_t>(j, "defenseLevel", 0);
  const auto storedTier = json::valueOr<std::int64_t>(j, "structureTier", 1);

  auto combatUnit = json::optional<CombatUnitState>(j, "combatUnit");
  std::optional<RegionalImprovement> improvement;
  bool unitFromImprovementText = false;
  if (auto text = json::optional<std::string>(j, "improvement")) {
    // Older saves kept units in the improvement slot.
    std::optional<CombatUnitType> legacyUnit;
    if (!combatUnit) legacyUnit = combatUnitType::fromLegacyRawValue(*text);
    if (legacyUnit) {
      combatUnit = CombatUnitState(*legacyUnit, storedTier);
      unitFromImprovementText = true;
    } else {
      improvement = regionalImprovement::fromLegacyRawValue(*text);
    }
  }

  auto resourceNode = json::optional<RegionalResourceNode>(j, "resourceNode");
  const bool isHomeBase = json::valueOr<bool>(j, "isHomeBase", false);
  std::optional<HomeBaseImprovement> baseImprovement;
  if (isHomeBase) baseImprovement = json::optional<HomeBaseImprovement>(j, "baseImprovement");

  const bool bare = !improvement && !baseImprovement;
  const std::int64_t structureTier = (unitFromImprovementText || bare) ? 1 : std::clamp<std::int64_t>(storedTier, 1, 3);

  const bool wild = ownership.isWild();
  HexTile tile(
      coordinate, std::move(ownership), biome, std::move(naturalResources), lr, attackLevel, defenseLevel, improvement,
      baseImprovement, structureTier, isHomeBase, json::valueOr<std::set<std::string>>(j, "discoveredByPlayerIDs", {}),
      json::valueOr<std::int64_t>(j, "starterShieldTurns", 0), 0.0, json::valueOr<bool>(j, "isUnderSiege", false),
      json::valueOr<std::int64_t>(j, "lastTendedTurn", 0), json::valueOr<std::int64_t>(j, "turnsNeglected", 0),
      json::optional<LandmarkInfo>(j, "landmark"), json::optional<TileTrapState>(j, "trap"),
      json::optional<std::string>(j, "siphonPreferredDirection"), combatUnit, resourceNode);
  // Stored progress is kept as written, without the constructor's clamp.
  tile.walkProgress = json::valueOr<double>(j, "walkProgress", wild ? 0.0 : 1.0);
  return tile;
}

}  // namespace tilora

namespace {

std::uint64_t feed(std::uint64_t h, std::uint64_t value) { return tilora::splitMix64(h ^ value); }

template <class T>
std::uint64_t feedOptional(std::uint64_t h, const std::optional<T>& value) {
  if (!value) return feed(h, 0);
  return feed(feed(h, 1), std::hash<T>{}(*value));
}

}  // namespace

std::size_t std::hash<tilora::TileOwnership>::operator()(const tilora::TileOwnership& ownership) const noexcept {
  const auto owner = ownership.ownerID();
  if (!owner) return static_cast<std::size_t>(feed(0, 0));
  return static_cast<std::size_t>(feed(feed(0, 1), std::hash<std::string>{}(*owner)));
}

std::size_t std::hash<tilora::HexTile>::operator()(const tilora::HexTile& tile) const noexcept {
  std::uint64_t h = 0;
  h = feed(h, std::hash<tilora::HexCoordinate>{}(tile.coordinate()));
  h = feed(h, std::hash<tilora::TileOwnership>{}(tile.ownership));
  h = feed(h, static_cast<std::uint64_t>(tile.biome));
  h = feed(h, std::hash<tilora::ResourceBundle>{}(tile.naturalResources));
  h = feed(h, static_cast<std::uint64_t>(tile.lr));
  h = feed(h, static_cast<std::uint64_t>(tile.attackLevel));
  h = feed(h, static_cast<std::uint64_t>(tile.defenseLevel));
  h = feedOptional(h, tile.improvement);
  h = feedOptional(h, tile.baseImprovement);
  h = feedOptional(h, tile.combatUnit);
  h = feedOptional(h, tile.resourceNode);
  h = feed(h, static_cast<std::uint64_t>(tile.structureTier));
  h = feed(h, tile.isHomeBase ? 1 : 0);
  // Sets are ordered, so the ids feed in a stable order.
  h = feed(h, tile.discoveredByPlayerIDs.size());
  for (const auto& id : tile.discoveredByPlayerIDs) h = feed(h, std::hash<std::string>{}(id));
  h = feed(h, static_cast<std::uint64_t>(tile.starterShieldTurns));
  h = feed(h, std::hash<double>{}(tile.walkProgress == 0 ? 0.0 : tile.walkProgress));
  h = feed(h, tile.isUnderSiege ? 1 : 0);
  h = feed(h, static_cast<std::uint64_t>(tile.lastTendedTurn));
  h = feed(h, static_cast<std::uint64_t>(tile.turnsNeglected));
  h = feedOptional(h, tile.landmark);
  h = feedOptional(h, tile.trap);
  h = feedOptional(h, tile.siphonPreferredDirection);
  return static_cast<std::size_t>(h);
}
