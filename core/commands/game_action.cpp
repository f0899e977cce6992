/*
 * Turns player commands to and from JSON and works out which tiles, coordinates and shard each one
 * concerns. Each case with fields has one fieldsOf table, and encodeCase, decodeCase and
 * appendCoordinates read that same table, so the JSON fields and the coordinate list stay in step.
 * tilesOf is a separate, hand-written mapping that decides which tile counts as target and which
 * as source; shardID and the two coordinate getters rest on it. The GameAction members visit the
 * held case and pass it to these helpers. Tables and overloads must stand above the templates and
 * lambdas that call them.
 */
#include "core/commands/game_action.hpp"

#include <tuple>
#include <type_traits>
#include <utility>

#include "core/base/json_case_fields.hpp"
#include "core/commands/game_action_coordinates.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/model/hex_grid_bounds.hpp"

namespace tilora {

namespace {

using A = GameAction;

using json_case::decodeFields;
using json_case::encodeFields;
using json_case::field;

// Field tables, each in declaration order.
constexpr auto fieldsOf(std::type_identity<A::ReinforceTile>) {
  using C = A::ReinforceTile;
  // The tag argument picks the table by type alone, so no ReinforceTile object is needed. Each
  // entry pairs a JSON name with a member pointer; the two are written separately, so the compiler
  // does not notice a name that differs from its member.
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("lrSpent", &C::lrSpent)};
}
constexpr auto fieldsOf(std::type_identity<A::ClaimWildTile>) {
  using C = A::ClaimWildTile;
  // source is optional in this case, so appendCoordinates yields either source then target, or
  // target alone.
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::TransferFriendlyLR>) {
  using C = A::TransferFriendlyLR;
  // Both tiles are required here, unlike in ClaimWildTile, so this table gives two coordinates for
  // every transfer.
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::UpgradeTileAttack>) {
  using C = A::UpgradeTileAttack;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("lrSpent", &C::lrSpent)};
}
constexpr auto fieldsOf(std::type_identity<A::UpgradeTileDefense>) {
  using C = A::UpgradeTileDefense;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("lrSpent", &C::lrSpent)};
}
constexpr auto fieldsOf(std::type_identity<A::LaunchTacticalAttack>) {
  using C = A::LaunchTacticalAttack;
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target),
                    field("committedLR", &C::committedLR)};
}
constexpr auto fieldsOf(std::type_identity<A::BuildImprovement>) {
  using C = A::BuildImprovement;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("improvement", &C::improvement)};
}
constexpr auto fieldsOf(std::type_identity<A::BuildBaseImprovement>) {
  using C = A::BuildBaseImprovement;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("improvement", &C::improvement)};
}
constexpr auto fieldsOf(std::type_identity<A::UpgradeStructure>) {
  using C = A::UpgradeStructure;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile)};
}
constexpr auto fieldsOf(std::type_identity<A::DemolishStructure>) {
  using C = A::DemolishStructure;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile)};
}
constexpr auto fieldsOf(std::type_identity<A::TrainUnit>) {
  using C = A::TrainUnit;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile), field("unitType", &C::unitType)};
}
constexpr auto fieldsOf(std::type_identity<A::UpgradeUnit>) {
  using C = A::UpgradeUnit;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile)};
}
constexpr auto fieldsOf(std::type_identity<A::DismissUnit>) {
  using C = A::DismissUnit;
  return std::tuple{field("playerID", &C::playerID), field("tile", &C::tile)};
}
constexpr auto fieldsOf(std::type_identity<A::UseUnitAbility>) {
  using C = A::UseUnitAbility;
  // target may be absent, and then source is the one coordinate collected from this table, though
  // tilesOf still reports a target.
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::FoundSettlerHub>) {
  using C = A::FoundSettlerHub;
  return std::tuple{field("playerID", &C::playerID), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::ComebackRespawn>) {
  using C = A::ComebackRespawn;
  return std::tuple{field("playerID", &C::playerID), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::StartStride>) {
  using C = A::StartStride;
  return std::tuple{field("playerID", &C::playerID), field("originTile", &C::originTile)};
}
constexpr auto fieldsOf(std::type_identity<A::StepStride>) {
  using C = A::StepStride;
  return std::tuple{field("playerID", &C::playerID), field("destinationTile", &C::destinationTile)};
}
constexpr auto fieldsOf(std::type_identity<A::RecordWalkProgress>) {
  using C = A::RecordWalkProgress;
  return std::tuple{field("playerID", &C::playerID), field("coordinate", &C::coordinate),
                    field("progress", &C::progress)};
}
constexpr auto fieldsOf(std::type_identity<A::EstablishFootstepFoothold>) {
  using C = A::EstablishFootstepFoothold;
  return std::tuple{field("playerID", &C::playerID), field("target", &C::target)};
}
constexpr auto fieldsOf(std::type_identity<A::ToggleStrideAutoClaim>) {
  using C = A::ToggleStrideAutoClaim;
  return std::tuple{field("playerID", &C::playerID), field("enabled", &C::enabled)};
}
constexpr auto fieldsOf(std::type_identity<A::ClaimUnderfootTile>) {
  using C = A::ClaimUnderfootTile;
  // With playerID alone there is no coordinate to collect, so requireUsableCoordinates has nothing
  // to test for this case.
  return std::tuple{field("playerID", &C::playerID)};
}
constexpr auto fieldsOf(std::type_identity<A::EndStride>) {
  using C = A::EndStride;
  return std::tuple{field("playerID", &C::playerID)};
}
constexpr auto fieldsOf(std::type_identity<A::RelocateHomeBase>) {
  using C = A::RelocateHomeBase;
  // newCoordinate is the one coordinate. isPrivacySafe is coded as a plain flag, and nothing else
  // in these functions acts on it.
  return std::tuple{field("playerID", &C::playerID), field("newCoordinate", &C::newCoordinate),
                    field("isPrivacySafe", &C::isPrivacySafe)};
}
constexpr auto fieldsOf(std::type_identity<A::DeclareWar>) {
  using C = A::DeclareWar;
  return std::tuple{field("playerID", &C::playerID), field("targetFactionID", &C::targetFactionID)};
}
constexpr auto fieldsOf(std::type_identity<A::ProposePact>) {
  using C = A::ProposePact;
  return std::tuple{field("playerID", &C::playerID), field("targetFactionID", &C::targetFactionID)};
}
constexpr auto fieldsOf(std::type_identity<A::BreakPact>) {
  using C = A::BreakPact;
  return std::tuple{field("playerID", &C::playerID), field("targetFactionID", &C::targetFactionID)};
}
constexpr auto fieldsOf(std::type_identity<A::OpenTradeRoute>) {
  using C = A::OpenTradeRoute;
  // Both ends are optional, so this table can give two coordinates, one or none. The two bundles
  // go to the field coder whole; the coordinate search does not look inside them.
  return std::tuple{field("playerID", &C::playerID),
                    field("targetFactionID", &C::targetFactionID),
                    field("sourceCoordinate", &C::sourceCoordinate),
                    field("destinationCoordinate", &C::destinationCoordinate),
                    field("intervalTurns", &C::intervalTurns),
                    field("offeredResources", &C::offeredResources),
                    field("requestedResources", &C::requestedResources)};
}
constexpr auto fieldsOf(std::type_identity<A::CloseTradeRoute>) {
  using C = A::CloseTradeRoute;
  return std::tuple{field("playerID", &C::playerID), field("routeID", &C::routeID)};
}
constexpr auto fieldsOf(std::type_identity<A::SwapResources>) {
  using C = A::SwapResources;
  // Field types repeat here, so the names of offeredCount and requestedCount could be crossed and
  // still compile. Encoding and decoding again would not show it either, since both directions
  // read this same table.
  return std::tuple{field("playerID", &C::playerID),   field("targetFactionID", &C::targetFactionID),
                    field("offered", &C::offered),     field("offeredCount", &C::offeredCount),
                    field("requested", &C::requested), field("requestedCount", &C::requestedCount)};
}
constexpr auto fieldsOf(std::type_identity<A::SendLR>) {
  using C = A::SendLR;
  return std::tuple{field("playerID", &C::playerID), field("recipientID", &C::recipientID),
                    field("amount", &C::amount)};
}
constexpr auto fieldsOf(std::type_identity<A::FormCoalition>) {
  using C = A::FormCoalition;
  return std::tuple{field("playerID", &C::playerID), field("targetFactionID", &C::targetFactionID)};
}
constexpr auto fieldsOf(std::type_identity<A::ReinforceAlly>) {
  using C = A::ReinforceAlly;
  // The order is target, lrSent, source, so actionCoordinates lists the target before the optional
  // source. LendAlliedTroops lists its source first.
  return std::tuple{field("playerID", &C::playerID), field("target", &C::target), field("lrSent", &C::lrSent),
                    field("source", &C::source)};
}
constexpr auto fieldsOf(std::type_identity<A::LendAlliedTroops>) {
  using C = A::LendAlliedTroops;
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target),
                    field("lrSent", &C::lrSent)};
}
constexpr auto fieldsOf(std::type_identity<A::RecallAlliedTroops>) {
  using C = A::RecallAlliedTroops;
  return std::tuple{field("playerID", &C::playerID), field("loanID", &C::loanID)};
}
constexpr auto fieldsOf(std::type_identity<A::ProposeTileTrade>) {
  using C = A::ProposeTileTrade;
  // offeredTile is collected without condition and requestedTile when it is set, so a proposal
  // that asks for no tile is checked on one coordinate.
  return std::tuple{field("playerID", &C::playerID),
                    field("targetFactionID", &C::targetFactionID),
                    field("offeredTile", &C::offeredTile),
                    field("requestedTile", &C::requestedTile),
                    field("offeredResources", &C::offeredResources),
                    field("requestedResources", &C::requestedResources)};
}
constexpr auto fieldsOf(std::type_identity<A::RespondTileTrade>) {
  using C = A::RespondTileTrade;
  return std::tuple{field("playerID", &C::playerID), field("offerID", &C::offerID), field("accept", &C::accept)};
}
constexpr auto fieldsOf(std::type_identity<A::TriggerHivePulse>) {
  using C = A::TriggerHivePulse;
  return std::tuple{field("playerID", &C::playerID), field("center", &C::center), field("variant", &C::variant)};
}
constexpr auto fieldsOf(std::type_identity<A::LaunchRangedAttack>) {
  using C = A::LaunchRangedAttack;
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("target", &C::target),
                    field("kind", &C::kind), field("committedLR", &C::committedLR)};
}
constexpr auto fieldsOf(std::type_identity<A::ActivateSiphon>) {
  using C = A::ActivateSiphon;
  // direction is optional text and not a coordinate, so the neighbour it names does not appear in
  // actionCoordinates; source does.
  return std::tuple{field("playerID", &C::playerID), field("source", &C::source), field("direction", &C::direction)};
}
constexpr auto fieldsOf(std::type_identity<A::ConfigureSynthWorkshop>) {
  using C = A::ConfigureSynthWorkshop;
  // resources is a vector of resource types, so the coordinate search passes over it. A vector of
  // HexCoordinate would be passed over too, because collect recognises the plain and the optional
  // form alone.
  return std::tuple{field("playerID", &C::playerID), field("resources", &C::resources)};
}
constexpr auto fieldsOf(std::type_identity<A::ActivateShopBoost>) {
  using C = A::ActivateShopBoost;
  return std::tuple{field("playerID", &C::playerID), field("itemID", &C::itemID)};
}
constexpr auto fieldsOf(std::type_identity<A::UnlockShopItem>) {
  using C = A::UnlockShopItem;
  return std::tuple{field("playerID", &C::playerID), field("itemID", &C::itemID), field("method", &C::method)};
}
constexpr auto fieldsOf(std::type_identity<A::EquipShopCosmetic>) {
  using C = A::EquipShopCosmetic;
  // The tables end with this case. ProcessTurn and ProcessHourlyTurn have none, which
  // appendCoordinates detects with its requires test.
  return std::tuple{field("playerID", &C::playerID), field("slot", &C::slot), field("itemID", &C::itemID)};
}

// Case is deduced from the argument and selects the table at compile time. For a case without a
// table the call fails to build rather than giving an empty object.
template <class Case>
Json encodeCase(const Case& value) {
  return encodeFields(value, fieldsOf(std::type_identity<Case>{}));
}

// Case appears in the return type and not in the parameters, so callers must name it:
// decodeCase<SendLR>(j) reads with the three entries of the SendLR table, the same ones encodeCase
// writes with.
template <class Case>
Case decodeCase(const Json& j) {
  return decodeFields<Case>(j, fieldsOf(std::type_identity<Case>{}));
}

// The tile an action aims at and the tile it starts from. Every case is
// listed, so a new case cannot be forgotten silently.
struct Tiles {
  // The order of the two members matters, since the overloads below fill this struct by position
  // with values of like type. Several cases declare source before target, so copying their field
  // order into the braces would swap the roles without a build error.
  std::optional<HexCoordinate> target;
  // Empty for cases whose one tile counts as the target, such as TrainUnit. shardID reads it only
  // when target is empty.
  std::optional<HexCoordinate> source;
};

// A lone tile goes into target, and the inner {} leaves source empty. For an action on tile T the
// result is target T and no source, so its shard is that of T.
Tiles tilesOf(const A::ReinforceTile& a) { return {a.tile, {}}; }
// a.source is already optional and is copied as it is: an absent source stays absent, while target
// is set either way.
Tiles tilesOf(const A::ClaimWildTile& a) { return {a.target, a.source}; }
Tiles tilesOf(const A::TransferFriendlyLR& a) { return {a.target, a.source}; }
Tiles tilesOf(const A::UpgradeTileAttack& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::UpgradeTileDefense& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::LaunchTacticalAttack& a) { return {a.target, a.source}; }
Tiles tilesOf(const A::BuildImprovement& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::BuildBaseImprovement& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::UpgradeStructure& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::DemolishStructure& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::TrainUnit& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::UpgradeUnit& a) { return {a.tile, {}}; }
Tiles tilesOf(const A::DismissUnit& a) { return {a.tile, {}}; }
// An ability without a target aims at its own tile.
Tiles tilesOf(const A::UseUnitAbility& a) { return {a.target.value_or(a.source), a.source}; }
Tiles tilesOf(const A::FoundSettlerHub& a) { return {a.target, {}}; }
Tiles tilesOf(const A::ComebackRespawn& a) { return {a.target, {}}; }
// The tile where the stride begins is filed as target, not source, so targetCoordinate gives it
// and sourceCoordinate is empty.
Tiles tilesOf(const A::StartStride& a) { return {a.originTile, {}}; }
Tiles tilesOf(const A::StepStride& a) { return {a.destinationTile, {}}; }
Tiles tilesOf(const A::RecordWalkProgress& a) { return {a.coordinate, {}}; }
Tiles tilesOf(const A::EstablishFootstepFoothold& a) { return {a.target, {}}; }
// Empty braces leave both optionals unset, which sends shardID to its fallback.
Tiles tilesOf(const A::ToggleStrideAutoClaim&) { return {}; }
Tiles tilesOf(const A::ClaimUnderfootTile&) { return {}; }
Tiles tilesOf(const A::EndStride&) { return {}; }
Tiles tilesOf(const A::RelocateHomeBase& a) { return {a.newCoordinate, {}}; }
Tiles tilesOf(const A::DeclareWar&) { return {}; }
Tiles tilesOf(const A::ProposePact&) { return {}; }
Tiles tilesOf(const A::BreakPact&) { return {}; }
// Both members are optional, which makes this the one overload that can give a source without a
// target. With source S and no destination, shardID takes the shard of S.
Tiles tilesOf(const A::OpenTradeRoute& a) { return {a.destinationCoordinate, a.sourceCoordinate}; }
Tiles tilesOf(const A::CloseTradeRoute&) { return {}; }
Tiles tilesOf(const A::SwapResources&) { return {}; }
Tiles tilesOf(const A::SendLR&) { return {}; }
Tiles tilesOf(const A::FormCoalition&) { return {}; }
Tiles tilesOf(const A::ReinforceAlly& a) { return {a.target, a.source}; }
Tiles tilesOf(const A::LendAlliedTroops& a) { return {a.target, a.source}; }
Tiles tilesOf(const A::RecallAlliedTroops&) { return {}; }
// The offered tile counts as the target and the requested one as the source, so the shard is that
// of the offered tile whether or not a tile is requested.
Tiles tilesOf(const A::ProposeTileTrade& a) { return {a.offeredTile, a.requestedTile}; }
Tiles tilesOf(const A::RespondTileTrade&) { return {}; }
Tiles tilesOf(const A::TriggerHivePulse& a) { return {a.center, {}}; }
Tiles tilesOf(const A::LaunchRangedAttack& a) { return {a.target, a.source}; }
// The same tile fills both roles. actionCoordinates, by contrast, lists it once, because it reads
// the stored fields.
Tiles tilesOf(const A::ActivateSiphon& a) { return {a.source, a.source}; }
Tiles tilesOf(const A::ConfigureSynthWorkshop&) { return {}; }
Tiles tilesOf(const A::ActivateShopBoost&) { return {}; }
Tiles tilesOf(const A::UnlockShopItem&) { return {}; }
Tiles tilesOf(const A::EquipShopCosmetic&) { return {}; }
Tiles tilesOf(const A::ProcessTurn&) { return {}; }
// With no tile to go by, a turn case lands on whatever fallback shard the caller of shardID
// passes.
Tiles tilesOf(const A::ProcessHourlyTurn&) { return {}; }

// std::visit hands over the held case in its own type, so the exact overload above is chosen. Each
// overload must be declared before this point, because lookup from the lambda does not reach later
// ones in the unnamed namespace.
Tiles tilesOf(const A& action) {
  return std::visit([](const auto& c) { return tilesOf(c); }, action.value());
}

// Adds the coordinates of one case to out and keeps what out already holds. It reports stored
// fields, where tilesOf reports roles: an absent optional adds no entry, and nothing is put in its
// place.
template <class Case>
void appendCoordinates(const Case& value, std::vector<HexCoordinate>& out) {
  // True when a table exists for Case; otherwise the body is dropped and nothing is added, as for
  // the turn cases. The test gives no error, so a table declared below this template would simply
  // be missed here.
  if constexpr (requires { fieldsOf(std::type_identity<Case>{}); }) {
    const auto collect = [&](const auto& f) {
      // f.member is the member pointer from the table entry. Applied to value it gives a reference
      // to the field itself, so large members are not copied just to look at their type.
      const auto& member = value.*(f.member);
      using T = std::decay_t<decltype(member)>;
      // T has had its reference and const removed. Without that step neither comparison could
      // match, since member is seen through a const reference. Types other than these two fall
      // through and add nothing.
      if constexpr (std::is_same_v<T, HexCoordinate>) {
        out.push_back(member);
      } else if constexpr (std::is_same_v<T, std::optional<HexCoordinate>>) {
        // The test has to come first, because dereferencing an empty optional is undefined
        // behaviour.
        if (member) out.push_back(*member);
      }
    };
    // std::apply spreads the table into the pack f, and the comma fold calls collect from left to
    // right, so the output follows the table. For LaunchRangedAttack that is source, then target,
    // while playerID, kind and committedLR add nothing.
    std::apply([&](const auto&... f) { (collect(f), ...); }, fieldsOf(std::type_identity<Case>{}));
  }
}

}  // namespace

// ---- Field coding of each case ---------------------------------------------

Json A::ReinforceTile::toJson() const { return encodeCase(*this); }
// The return type needs the A:: prefix because it stands before the class scope opens; inside the
// body the plain struct name is enough. The other pairs below follow the same pattern.
A::ReinforceTile A::ReinforceTile::fromJson(const Json& j) { return decodeCase<ReinforceTile>(j); }
Json A::ClaimWildTile::toJson() const { return encodeCase(*this); }
A::ClaimWildTile A::ClaimWildTile::fromJson(const Json& j) { return decodeCase<ClaimWildTile>(j); }
Json A::TransferFriendlyLR::toJson() const { return encodeCase(*this); }
A::TransferFriendlyLR A::TransferFriendlyLR::fromJson(const Json& j) { return decodeCase<TransferFriendlyLR>(j); }
Json A::UpgradeTileAttack::toJson() const { return encodeCase(*this); }
A::UpgradeTileAttack A::UpgradeTileAttack::fromJson(const Json& j) { return decodeCase<UpgradeTileAttack>(j); }
Json A::UpgradeTileDefense::toJson() const { return encodeCase(*this); }
// Field names and types match those of UpgradeTileAttack, so the fields alone do not tell the two
// cases apart; the case name around them does.
A::UpgradeTileDefense A::UpgradeTileDefense::fromJson(const Json& j) { return decodeCase<UpgradeTileDefense>(j); }
Json A::LaunchTacticalAttack::toJson() const { return encodeCase(*this); }
A::LaunchTacticalAttack A::LaunchTacticalAttack::fromJson(const Json& j) { return decodeCase<LaunchTacticalAttack>(j); }
Json A::BuildImprovement::toJson() const { return encodeCase(*this); }
A::BuildImprovement A::BuildImprovement::fromJson(const Json& j) { return decodeCase<BuildImprovement>(j); }
Json A::BuildBaseImprovement::toJson() const { return encodeCase(*this); }
A::BuildBaseImprovement A::BuildBaseImprovement::fromJson(const Json& j) { return decodeCase<BuildBaseImprovement>(j); }
Json A::UpgradeStructure::toJson() const { return encodeCase(*this); }
A::UpgradeStructure A::UpgradeStructure::fromJson(const Json& j) { return decodeCase<UpgradeStructure>(j); }
Json A::DemolishStructure::toJson() const { return encodeCase(*this); }
A::DemolishStructure A::DemolishStructure::fromJson(const Json& j) { return decodeCase<DemolishStructure>(j); }
Json A::TrainUnit::toJson() const { return encodeCase(*this); }
A::TrainUnit A::TrainUnit::fromJson(const Json& j) { return decodeCase<TrainUnit>(j); }
Json A::UpgradeUnit::toJson() const { return encodeCase(*this); }
A::UpgradeUnit A::UpgradeUnit::fromJson(const Json& j) { return decodeCase<UpgradeUnit>(j); }
Json A::DismissUnit::toJson() const { return encodeCase(*this); }
A::DismissUnit A::DismissUnit::fromJson(const Json& j) { return decodeCase<DismissUnit>(j); }
Json A::UseUnitAbility::toJson() const { return encodeCase(*this); }
A::UseUnitAbility A::UseUnitAbility::fromJson(const Json& j) { return decodeCase<UseUnitAbility>(j); }
Json A::FoundSettlerHub::toJson() const { return encodeCase(*this); }
A::FoundSettlerHub A::FoundSettlerHub::fromJson(const Json& j) { return decodeCase<FoundSettlerHub>(j); }
Json A::ComebackRespawn::toJson() const { return encodeCase(*this); }
A::ComebackRespawn A::ComebackRespawn::fromJson(const Json& j) { return decodeCase<ComebackRespawn>(j); }
Json A::StartStride::toJson() const { return encodeCase(*this); }
A::StartStride A::StartStride::fromJson(const Json& j) { return decodeCase<StartStride>(j); }
Json A::StepStride::toJson() const { return encodeCase(*this); }
A::StepStride A::StepStride::fromJson(const Json& j) { return decodeCase<StepStride>(j); }
Json A::RecordWalkProgress::toJson() const { return encodeCase(*this); }
A::RecordWalkProgress A::RecordWalkProgress::fromJson(const Json& j) { return decodeCase<RecordWalkProgress>(j); }
Json A::EstablishFootstepFoothold::toJson() const { return encodeCase(*this); }
A::EstablishFootstepFoothold A::EstablishFootstepFoothold::fromJson(const Json& j) {
  return decodeCase<EstablishFootstepFoothold>(j);
}
Json A::ToggleStrideAutoClaim::toJson() const { return encodeCase(*this); }
A::ToggleStrideAutoClaim A::ToggleStrideAutoClaim::fromJson(const Json& j) {
  return decodeCase<ToggleStrideAutoClaim>(j);
}
Json A::ClaimUnderfootTile::toJson() const { return encodeCase(*this); }
A::ClaimUnderfootTile A::ClaimUnderfootTile::fromJson(const Json& j) { return decodeCase<ClaimUnderfootTile>(j); }
Json A::EndStride::toJson() const { return encodeCase(*this); }
A::EndStride A::EndStride::fromJson(const Json& j) { return decodeCase<EndStride>(j); }
Json A::RelocateHomeBase::toJson() const { return encodeCase(*this); }
A::RelocateHomeBase A::RelocateHomeBase::fromJson(const Json& j) { return decodeCase<RelocateHomeBase>(j); }
Json A::DeclareWar::toJson() const { return encodeCase(*this); }
A::DeclareWar A::DeclareWar::fromJson(const Json& j) { return decodeCase<DeclareWar>(j); }
Json A::ProposePact::toJson() const { return encodeCase(*this); }
A::ProposePact A::ProposePact::fromJson(const Json& j) { return decodeCase<ProposePact>(j); }
Json A::BreakPact::toJson() const { return encodeCase(*this); }
A::BreakPact A::BreakPact::fromJson(const Json& j) { return decodeCase<BreakPact>(j); }
Json A::OpenTradeRoute::toJson() const { return encodeCase(*this); }
A::OpenTradeRoute A::OpenTradeRoute::fromJson(const Json& j) { return decodeCase<OpenTradeRoute>(j); }
Json A::CloseTradeRoute::toJson() const { return encodeCase(*this); }
A::CloseTradeRoute A::CloseTradeRoute::fromJson(const Json& j) { return decodeCase<CloseTradeRoute>(j); }
Json A::SwapResources::toJson() const { return encodeCase(*this); }
A::SwapResources A::SwapResources::fromJson(const Json& j) { return decodeCase<SwapResources>(j); }
Json A::SendLR::toJson() const { return encodeCase(*this); }
A::SendLR A::SendLR::fromJson(const Json& j) { return decodeCase<SendLR>(j); }
Json A::FormCoalition::toJson() const { return encodeCase(*this); }
A::FormCoalition A::FormCoalition::fromJson(const Json& j) { return decodeCase<FormCoalition>(j); }
Json A::ReinforceAlly::toJson() const { return encodeCase(*this); }
// The case named in decodeCase must match the struct being defined. A different one would not
// build here, since the case structs do not convert to each other.
A::ReinforceAlly A::ReinforceAlly::fromJson(const Json& j) { return decodeCase<ReinforceAlly>(j); }
Json A::LendAlliedTroops::toJson() const { return encodeCase(*this); }
A::LendAlliedTroops A::LendAlliedTroops::fromJson(const Json& j) { return decodeCase<LendAlliedTroops>(j); }
Json A::RecallAlliedTroops::toJson() const { return encodeCase(*this); }
A::RecallAlliedTroops A::RecallAlliedTroops::fromJson(const Json& j) { return decodeCase<RecallAlliedTroops>(j); }
Json A::ProposeTileTrade::toJson() const { return encodeCase(*this); }
A::ProposeTileTrade A::ProposeTileTrade::fromJson(const Json& j) { return decodeCase<ProposeTileTrade>(j); }
Json A::RespondTileTrade::toJson() const { return encodeCase(*this); }
A::RespondTileTrade A::RespondTileTrade::fromJson(const Json& j) { return decodeCase<RespondTileTrade>(j); }
Json A::TriggerHivePulse::toJson() const { return encodeCase(*this); }
A::TriggerHivePulse A::TriggerHivePulse::fromJson(const Json& j) { return decodeCase<TriggerHivePulse>(j); }
Json A::LaunchRangedAttack::toJson() const { return encodeCase(*this); }
A::LaunchRangedAttack A::LaunchRangedAttack::fromJson(const Json& j) { return decodeCase<LaunchRangedAttack>(j); }
Json A::ActivateSiphon::toJson() const { return encodeCase(*this); }
A::ActivateSiphon A::ActivateSiphon::fromJson(const Json& j) { return decodeCase<ActivateSiphon>(j); }
Json A::ConfigureSynthWorkshop::toJson() const { return encodeCase(*this); }
A::ConfigureSynthWorkshop A::ConfigureSynthWorkshop::fromJson(const Json& j) {
  return decodeCase<ConfigureSynthWorkshop>(j);
}
Json A::ActivateShopBoost::toJson() const { return encodeCase(*this); }
A::ActivateShopBoost A::ActivateShopBoost::fromJson(const Json& j) { return decodeCase<ActivateShopBoost>(j); }
Json A::UnlockShopItem::toJson() const { return encodeCase(*this); }
A::UnlockShopItem A::UnlockShopItem::fromJson(const Json& j) { return decodeCase<UnlockShopItem>(j); }
Json A::EquipShopCosmetic::toJson() const { return encodeCase(*this); }
// The pairs end here. ProcessTurn and ProcessHourlyTurn declare neither function, so their coding
// is left to json::encodeTagged and json::decodeTagged.
A::EquipShopCosmetic A::EquipShopCosmetic::fromJson(const Json& j) { return decodeCase<EquipShopCosmetic>(j); }

// ---- The action ------------------------------------------------------------

static_assert(std::variant_size_v<GameAction::Variant> == 46);

// Builds an ordinary ComebackRespawn, so the result has no mark of its own: it equals, and encodes
// like, one made directly with the same values. The braces fill the fields by position, and
// GameAction's implicit constructor turns the case into the returned action.
GameAction GameAction::freshFrontierRespawn(std::string playerID, HexCoordinate target) {
  return ComebackRespawn{std::move(playerID), target};
}

std::string_view GameAction::actionTypeName() const { return json::caseName(value_); }

// The result is an owned copy, so it stays valid after the action is gone.
std::string GameAction::actorPlayerID() const {
  return std::visit(
      [](const auto& c) -> std::string {
        // The test looks at the member name alone. The turn cases have no playerID and take the
        // else branch. A new player case must spell the field exactly this way, or its actions
        // would be attributed to the server.
        if constexpr (requires { c.playerID; }) {
          return c.playerID;
        } else {
          return std::string(serverActorID);
        }
      },
      value_);
}

// Gives a role, not a raw field: for UseUnitAbility without a target this is the source tile, and
// for ProposeTileTrade it is the offered tile.
std::optional<HexCoordinate> GameAction::targetCoordinate() const { return tilesOf(*this).target; }

std::optional<HexCoordinate> GameAction::sourceCoordinate() const { return tilesOf(*this).source; }

// Lists coordinates as the case stores them, so duplicates stay: a transfer whose source and
// target are equal gives two entries. A case without coordinates gives an empty vector.
std::vector<HexCoordinate> actionCoordinates(const GameAction& action) {
  std::vector<HexCoordinate> out;
  std::visit([&](const auto& c) { appendCoordinates(c, out); }, action.value());
  return out;
}

// Returning normally means that each coordinate the action carries passed hex_grid::isUsable. An
// action without coordinates passes as well. The loop stops at the first failure by throwing.
void requireUsableCoordinates(const GameAction& action) {
  for (const HexCoordinate& c : actionCoordinates(action)) {
    // Whichever role the coordinate has, the error is TileNotOwnedByPlayer, built without
    // arguments, so a caller cannot tell from it which coordinate failed.
    if (!hex_grid::isUsable(c)) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  }
}

// Chooses the shard by role, so the order of the tests below is the rule: for an attack whose
// source and target lie in different shards, the target's shard is returned.
HexShardID GameAction::shardID(HexShardID fallback) const {
  const Tiles tiles = tilesOf(*this);
  if (tiles.target) return tiles.target->shardID();
  // Reached with a value just for an OpenTradeRoute that has a source but no destination; the
  // other cases that carry a source also have a target.
  if (tiles.source) return tiles.source->shardID();
  // Cases without a tile, such as SendLR and DeclareWar, end here, as does an OpenTradeRoute with
  // neither end set.
  return fallback;
}

Json GameAction::toJson() const { return json::encodeTagged(value_); }

GameAction GameAction::fromJson(const Json& j) {
  // decodeTagged yields the whole variant, but GameAction's constructor accepts a single case, so
  // the visit unpacks the held case and moves it into a new action. An exception from decoding is
  // not caught and reaches the caller.
  return std::visit([](auto&& c) { return GameAction(std::move(c)); }, json::decodeTagged<Variant>(j));
}

}  // namespace tilora
