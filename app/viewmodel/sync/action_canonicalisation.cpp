// The local ↔ canonical conversions of commands, rows and events; see
// action_canonicalisation.hpp. The command and event cases are converted by
// field name, so a coordinate field is converted wherever it appears and a
// case added later with the same field names is covered too.
#include "app/viewmodel/sync/action_canonicalisation.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/combat_unit.hpp"
#include "core/model/improvements.hpp"
#include "core/model/resources.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {
namespace {

using A = GameAction;

// Converts one field in place, whatever its coordinate shape.
template <class Convert>
void convert(HexCoordinate& field, const Convert& f) {
  field = f(field);
}
// An empty optional stays empty, so a command without a target does not gain one in the
// conversion.
template <class Convert>
void convert(std::optional<HexCoordinate>& field, const Convert& f) {
  if (field) field = f(*field);
}
// Each element is replaced where it stands: order and length are kept, and two hexes that land on
// the same converted hex both remain in the list.
template <class Convert>
void convert(std::vector<HexCoordinate>& field, const Convert& f) {
  for (HexCoordinate& c : field) c = f(c);
}
// A combat resolution is no coordinate itself but carries two; its other members pass through
// untouched.
template <class Convert>
void convert(CombatResolution& field, const Convert& f) {
  field.sourceTile = f(field.sourceTile);
  field.targetTile = f(field.targetTile);
}

// Relies on `value` and `f` of the function it is expanded in. The test depends on the template
// parameter, so a missing field drops the line instead of failing to compile. Only the name is
// tested: a field with a listed name but a type no `convert` overload takes stops the build.
#define TILORA_CONVERT_FIELD(name) \
  if constexpr (requires { value.name; }) convert(value.name, f)

// Every coordinate-bearing field a command or event case may hold.
template <class Case, class Convert>
void convertCoordinates(Case& value, const Convert& f) {
  // The lines are independent, not alternatives: a case with both `source` and `target` has both
  // converted. A coordinate field under a name not listed here would cross the border unconverted,
  // so a new name needs its own line.
  TILORA_CONVERT_FIELD(tile);
  TILORA_CONVERT_FIELD(coord);
  TILORA_CONVERT_FIELD(coords);
  TILORA_CONVERT_FIELD(source);
  TILORA_CONVERT_FIELD(target);
  TILORA_CONVERT_FIELD(originTile);
  TILORA_CONVERT_FIELD(destinationTile);
  TILORA_CONVERT_FIELD(coordinate);
  TILORA_CONVERT_FIELD(newCoordinate);
  TILORA_CONVERT_FIELD(center);
  TILORA_CONVERT_FIELD(sourceCoordinate);
  TILORA_CONVERT_FIELD(destinationCoordinate);
  TILORA_CONVERT_FIELD(offeredTile);
  TILORA_CONVERT_FIELD(requestedTile);
  TILORA_CONVERT_FIELD(offeredCoordinate);
  TILORA_CONVERT_FIELD(requestedCoordinate);
  TILORA_CONVERT_FIELD(rayCoords);
  TILORA_CONVERT_FIELD(affectedCoords);
  TILORA_CONVERT_FIELD(resolution);
}

#undef TILORA_CONVERT_FIELD

// Joins several lambdas into one visitor. A lambda naming the exact case wins over the `const
// auto&` one, which therefore serves as the fallback for the remaining cases.
template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace

// Multiplying by four turns quarter degrees into whole numbers: 47.6 becomes 190.4, rounds to 190
// and gives 47.5.
double canonicalBandLatitude(double latitude) {
  // std::round takes halves away from zero.
  return std::round(latitude * 4.0) / 4.0;
}

// Goes through the globe: the local hex's centre as latitude and longitude, then the hex holding
// that point on the canonical grid. The band comes from the hex's own centre, not from the anchor,
// so hexes of one local grid can fall into different bands when the grid crosses a band's edge.
HexCoordinate toCanonicalHex(HexCoordinate local, GeoCoordinate anchor) {
  const GeoCoordinate centre = local.centerCoordinate(anchor, 0, 0);
  return HexCoordinate::from(centre, GeoCoordinate{canonicalBandLatitude(centre.latitude), 0.0});
}

HexCoordinate toLocalHex(HexCoordinate canonical, GeoCoordinate anchor) {
  return HexCoordinate::fromCanonicalGlobal(canonical, anchor);
}

// Applied to an id already swapped it changes nothing further, as does its counterpart below.
std::string toRemotePlayerID(const std::string& playerID, const std::string& remotePlayerID) {
  return playerID == GameWorldEngine::localPlayerID ? remotePlayerID : playerID;
}

std::string toLocalPlayerID(const std::string& playerID, const std::string& remotePlayerID) {
  return playerID == remotePlayerID ? std::string(GameWorldEngine::localPlayerID) : playerID;
}

// The result stays on the local grid; `anchor` is needed only to place the walker's fix. The named
// cases are those whose tile the field-name chain at the end would miss or choose differently:
// `source` and `offeredTile`, for example, are not in that chain at all.
std::optional<HexCoordinate> coordinateForAction(const GameAction& action, GeoCoordinate anchor,
                                                 const std::optional<LocationFix>& lastLocation) {
  return std::visit(
      Overloaded{
          [&](const A::ClaimUnderfootTile&) -> std::optional<HexCoordinate> {
            // Without a fix there is no hex underfoot, so callers must be ready for an empty
            // result even for a command that claims a tile.
            if (!lastLocation) return std::nullopt;
            return HexCoordinate::from(lastLocation->coordinate, anchor);
          },
          [](const A::UseUnitAbility& a) -> std::optional<HexCoordinate> { return a.target.value_or(a.source); },
          [](const A::ProposeTileTrade& a) -> std::optional<HexCoordinate> { return a.offeredTile; },
          [](const A::ActivateSiphon& a) -> std::optional<HexCoordinate> { return a.source; },
          // The route's ends are not tiles the command changes.
          [](const A::OpenTradeRoute&) -> std::optional<HexCoordinate> { return std::nullopt; },
          [](const auto& a) -> std::optional<HexCoordinate> {
            // The order decides when a case holds several of these fields: one with both
            // `originTile` and `destinationTile` yields the origin, and `target` counts only when
            // none of the others exists. Reordering the branches can change which tile a command
            // is said to act on.
            if constexpr (requires { a.tile; }) {
              return a.tile;
            } else if constexpr (requires { a.originTile; }) {
              return a.originTile;
            } else if constexpr (requires { a.destinationTile; }) {
              return a.destinationTile;
            } else if constexpr (requires { a.coordinate; }) {
              return a.coordinate;
            } else if constexpr (requires { a.newCoordinate; }) {
              return a.newCoordinate;
            } else if constexpr (requires { a.center; }) {
              return a.center;
            } else if constexpr (requires { a.target; }) {
              return a.target;
            } else {
              return std::nullopt;
            }
          },
      },
      action.value());
}

// Listed case by case rather than by field name, so a new command with a `source` reports none
// until it is added here. `ActivateSiphon` is absent because its source is already its main tile
// in `coordinateForAction`. A `UseUnitAbility` without a target gives the same tile from both
// functions.
std::optional<HexCoordinate> sourceCoordinateForAction(const GameAction& action) {
  return std::visit(
      Overloaded{
          [](const A::ClaimWildTile& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::TransferFriendlyLR& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::LaunchTacticalAttack& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::UseUnitAbility& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::LendAlliedTroops& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::LaunchRangedAttack& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::ReinforceAlly& a) -> std::optional<HexCoordinate> { return a.source; },
          [](const A::ProposeTileTrade& a) -> std::optional<HexCoordinate> { return a.requestedTile; },
          [](const auto&) -> std::optional<HexCoordinate> { return std::nullopt; },
      },
      action.value());
}

GameAction canonicalizeAction(const GameAction& action, const CanonicalFrame& frame) {
  const auto toCanonical = [&](HexCoordinate c) { return toCanonicalHex(c, frame.anchor); };
  // The visitor takes the case by value, so the edits below fall on a copy and the caller's
  // command keeps its local coordinates.
  return std::visit(
      [&](auto value) -> GameAction {
        // Overwrites the id without comparing it, unlike `toRemotePlayerID`, so the command must
        // be the local player's own. Ids in fields of other names are left as they are.
        if constexpr (requires { value.playerID; }) value.playerID = frame.remotePlayerID;
        convertCoordinates(value, toCanonical);
        return GameAction(std::move(value));
      },
      action.value());
}

// Coordinate, shard and owner are converted here; the other tile values are copied or written as
// their raw names.
SupabaseHexTileRow canonicalRow(const HexTile& tile, const CanonicalFrame& frame, Date now) {
  const HexCoordinate k = toCanonicalHex(tile.coordinate(), frame.anchor);
  std::optional<std::string> owner = tile.ownership.ownerID();
  // An unowned tile keeps an empty owner; another player's id passes through as it is.
  if (owner) owner = toRemotePlayerID(*owner, frame.remotePlayerID);
  SupabaseHexTileRow::NaturalResources resources;
  for (const auto& [type, count] : tile.naturalResources.amounts()) {
    // Types with a count of zero or less are left out of the row rather than sent as zero.
    if (count > 0) resources.emplace(std::string(rawValue(type)), count);
  }
  std::optional<std::string> improvement;
  if (tile.improvement) improvement = std::string(rawValue(*tile.improvement));
  // Only a home base carries a base building on the wire.
  std::optional<std::string> baseImprovement;
  if (tile.isHomeBase && tile.baseImprovement) baseImprovement = std::string(rawValue(*tile.baseImprovement));
  std::optional<std::string> unitType;
  // A tile without a unit is sent with no type and tier 1. With a unit the tier is held within 1
  // to 3, so 0 goes out as 1 and 5 as 3.
  std::int64_t unitTier = 1;
  if (tile.combatUnit) {
    unitType = std::string(rawValue(tile.combatUnit->type));
    unitTier = std::clamp<std::int64_t>(tile.combatUnit->tier, 1, 3);
  }
  // The row's key is built from the canonical pair, for example "12:-7" for q 12 and r -7. The
  // shard also comes from `k`; taking it from the local coordinate would file the tile under a
  // shard of this device's own grid.
  return SupabaseHexTileRow(std::to_string(k.q) + ":" + std::to_string(k.r), k.q, k.r, k.shardID().description(),
                            std::move(owner), tile.lr, std::string(rawValue(tile.biome)), std::move(improvement),
                            std::move(baseImprovement), tile.structureTier, tile.attackLevel, tile.defenseLevel,
                            std::move(resources), tile.isHomeBase, tile.starterShieldTurns, tile.lastTendedTurn,
                            tile.trap, tile.siphonPreferredDirection, std::move(unitType), unitTier, std::nullopt,
                            now);
}

// The opposite direction of `canonicalizeAction`, using the same field list, so a name added there
// serves both.
GamePresentationEvent localizePresentationEvent(const GamePresentationEvent& event, GeoCoordinate anchor) {
  const auto toLocal = [&](HexCoordinate c) { return toLocalHex(c, anchor); };
  return std::visit(
      [&](auto value) -> GamePresentationEvent {
        convertCoordinates(value, toLocal);
        return GamePresentationEvent(std::move(value));
      },
      event.value());
}

CanonicalFrame canonicalFrame(const SyncHost& host) {
  return CanonicalFrame{host.anchorCoordinate(), host.persistentRemotePlayerID()};
}

// During placement the base coordinate is not consulted; the shard follows the candidate hex, so
// the result can change from one call to the next.
HexShardID activeCanonicalShardID(const SyncHost& host) {
  const HexCoordinate reference =
      host.isPlacingHomeBase() ? host.candidateHomeBaseHex() : host.localPlayer().homeBaseCoordinate;
  return toCanonicalHex(reference, host.anchorCoordinate()).shardID();
}

}  // namespace tilora::app
