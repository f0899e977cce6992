/*
 * Turns a refusal case into the sentence shown to the player. The constructor stores the case and
 * at once runs describe, which visits the variant with Describe and picks the overload for the
 * alternative held. Small helpers render numbers, coordinates and display names as strings, and
 * the overloads join these with fixed text. The sentence is composed once per constructed error
 * and kept beside the case.
 */
#include "core/commands/game_engine_error.hpp"

#include <utility>

#include "core/base/number_format.hpp"

namespace tilora {

namespace {

using E = GameEngineError;

// The helpers down to name return std::string because + cannot join two literals or a literal and
// a number; one string operand next to the first + makes the whole chain work.
std::string n(std::int64_t value) { return formatInteger(value); }
std::string hex(const HexCoordinate& coordinate) { return coordinate.description(); }
std::string name(CombatUnitType unit) { return std::string(displayName(unit)); }
std::string name(HomeBaseImprovement building) { return std::string(displayName(building)); }
std::string name(TacticalResourceType resource) { return std::string(displayName(resource)); }

// The diplomacy rules already end their reasons with a full stop; adding a
// second one would read "..".
std::string withFullStop(const std::string& reason) {
  // The empty check must come first, since back() on an empty string is undefined. "Not allowed."
  // comes back unchanged, "Not allowed" gains a stop, and an empty reason becomes a lone ".".
  if (!reason.empty() && reason.back() == '.') return reason;
  return reason + ".";
}

// Visitor with one overload per alternative of Case. std::visit needs a match for each of them and
// the case structs do not convert into one another, so a new alternative without an overload here
// fails to compile instead of giving an empty message.
struct Describe {
  std::string operator()(const E::InsufficientLR& e) const {
    return "Need " + n(e.required) + " Reserve LR, but you only have " + n(e.available) + " LR.";
  }
  std::string operator()(const E::InsufficientSourceTileLR& e) const {
    // The "+" after the number is literal text meaning "or more": required 2 and available 1 read
    // as "only has 1 LR (needs 2+ LR ...".
    return "Adjacent tile " + hex(e.source) + " only has " + n(e.available) + " LR (needs " + n(e.required) +
           "+ LR so 1 LR stays behind and 1+ LR moves in). Stack it first!";
  }
  std::string operator()(const E::InsufficientResources& e) const {
    return "Missing required regional resources (" + e.required + "). Capture tiles with those resources first!";
  }
  std::string operator()(const E::RespawnMustBeAtLeastFiveHexesAway& e) const {
    // The minimum of five is fixed in the wording and only the current distance comes from the
    // case, so a change to the rule's distance has to be made in this text as well.
    return "Comeback Respawn must be at least 5 hexes away from your previous region (currently " +
           n(e.currentDistance) + " hexes).";
  }
  std::string operator()(const E::TargetTileIsProtectedByShield& e) const {
    return "Target tile is protected by a Starter Shield for " + n(e.remainingTurns) +
           " more turn(s). Attacks are blocked.";
  }
  std::string operator()(const E::TileAtMaxLRCapacity& e) const {
    // The escape is the hexagon sign U+2B21, so this message is not plain ASCII and its byte
    // length can differ from its character count.
    return "Tile " + hex(e.coordinate) + " is already at maximum capacity (\u2B21" + n(e.maxLR) +
           " LR). Unlock higher limits as you progress!";
  }
  std::string operator()(const E::NotVisitedInFootsteps& e) const {
    return "Cannot establish a Footstep Foothold at " + hex(e.target) +
           ": you have not physically walked through this hex during a Walk.";
  }
  std::string operator()(const E::NoStructurePresent& e) const {
    return "No structure present at " + hex(e.coordinate) + " to upgrade.";
  }
  std::string operator()(const E::StructureAtMaxTier& e) const {
    return "Structure at " + hex(e.coordinate) + " is already at maximum Tier " + n(e.tier) + ".";
  }
  std::string operator()(const E::UnitAlreadyPresent& e) const {
    return "This tile already holds a combat unit at " + hex(e.coordinate) + ".";
  }
  std::string operator()(const E::NoUnitPresent& e) const {
    return "No combat unit is stationed at " + hex(e.coordinate) + ".";
  }
  std::string operator()(const E::UnitCapReached& e) const {
    return "Realm unit cap reached (" + n(e.current) + "/" + n(e.cap) + "). Claim more tiles to raise your cap.";
  }
  std::string operator()(const E::UnitAtMaxTier& e) const {
    return "Unit at " + hex(e.coordinate) + " is already at maximum Tier " + n(e.tier) + ".";
  }
  std::string operator()(const E::UnitRequiresHomeBaseBuilding& e) const {
    return "Training " + name(e.unit) + " requires a " + name(e.required) + " on your Home Base.";
  }
  // The reason ends the sentence as it stands, with no stop added; its own punctuation decides how
  // the message closes. The hive pulse, ranged target and server rejection messages work the same
  // way.
  std::string operator()(const E::UnitAbilityUnavailable& e) const { return "Unit ability unavailable: " + e.reason; }
  std::string operator()(const E::WarNotDeclared& e) const {
    return "Cannot attack territory of " + e.factionID +
           ": war has not been declared. Declare war first via diplomacy!";
  }
  std::string operator()(const E::InvalidDiplomaticAction& e) const {
    // The one message that passes its reason through withFullStop, as these reasons may or may not
    // bring their own stop.
    return "Diplomatic action rejected: " + withFullStop(e.reason);
  }
  std::string operator()(const E::TradingPostRequired& e) const {
    return "A Market structure or Home Base is required at " + hex(e.coordinate) + " to establish a trade route.";
  }
  std::string operator()(const E::TileUnderSiegeCannotReceiveTransfers& e) const {
    return "Tile at " + hex(e.coordinate) +
           " is under siege with severed supply lines. Transfers cannot reach it until the encirclement is broken!";
  }
  std::string operator()(const E::HivePulseInvalidTarget& e) const { return "Hive pulse unavailable: " + e.reason; }
  std::string operator()(const E::RangedAttackRequiresStructure& e) const {
    // The stop is added here, so required should be a bare phrase that fits after "requires".
    return "Ranged attack unavailable at " + hex(e.coordinate) + ": requires " + e.required + ".";
  }
  std::string operator()(const E::RangedAttackInvalidTarget& e) const {
    return "Ranged attack target invalid: " + e.reason;
  }
  std::string operator()(const E::SiphonRequired& e) const {
    return "A Siphon unit is required at " + hex(e.coordinate) + ".";
  }
  std::string operator()(const E::TileTradeNotAdjacent& e) const {
    return "Tile at " + hex(e.coordinate) + " must be directly adjacent to the recipient's borders to trade.";
  }
  std::string operator()(const E::MissingTacticalResource& e) const {
    // The resource name is used twice, first as the thing missing and then in the advice on how to
    // get it.
    return name(e.unit) + " requires " + name(e.required) + " (claim a " + name(e.required) +
           " tile, trade for it, or synthesize it in a Synth Workshop).";
  }
  std::string operator()(const E::DailyBoostLimitReached& e) const {
    // The limit stands on both sides of the slash because the refusal means that all boosts are
    // used: a limit of 3 reads "3/3". The case carries no separate count.
    return "Daily boost limit reached (" + n(e.limit) + "/" + n(e.limit) + " boosts used today).";
  }
  std::string operator()(const E::InsufficientPremiumCredits& e) const {
    // required is already text and goes in unformatted, unlike the LR amounts that pass through n.
    return "Need more Premium credits (" + e.required + ") to unlock this item.";
  }
  std::string operator()(const E::ShopItemNotOwned& e) const {
    return "You must unlock '" + e.itemID + "' before equipping it.";
  }
  std::string operator()(const E::InvalidShopItem& e) const {
    return "Shop item '" + e.itemID + "' is unavailable or invalid for this action.";
  }
  std::string operator()(const E::ServerRejectedAction& e) const {
    return "Server rejected action #" + n(e.sequence) + ": " + e.reason;
  }
  // From here on, most cases carry no data, so their parameter is unnamed and the sentence is
  // constant.
  std::string operator()(const E::UnknownPlayer&) const { return "Player profile not found in game instance."; }
  std::string operator()(const E::TileNotOwnedByPlayer&) const {
    return "You must own this Liro tile to perform that action.";
  }
  std::string operator()(const E::TileAlreadyOwned&) const {
    return "That tile is already owned. Launch a tactical attack to contest it!";
  }
  std::string operator()(const E::TargetNotAdjacentToRegion&) const {
    return "Target tile must be adjacent to a tile you own (or reached during an active Walk).";
  }
  // One sentence covers two causes, the player's own tile and a tile out of reach; the case does
  // not tell which applied.
  std::string operator()(const E::InvalidAttackTarget&) const {
    return "Cannot attack your own tile or a non-adjacent tile.";
  }
  // The code's stride is called a Walk in the texts the player reads, here and in the next two
  // messages.
  std::string operator()(const E::StrideMustStartFromOwnedTile&) const {
    return "A Walk must start from a Liro tile you own.";
  }
  std::string operator()(const E::NoActiveStride&) const {
    return "Start a Walk first to track real-world exploration.";
  }
  std::string operator()(const E::StrideStepMustBeAdjacent&) const {
    return "Next Walk step must be an adjacent Liro tile.";
  }
  std::string operator()(const E::ImprovementAlreadyPresent&) const {
    return "This tile already has an improvement structure.";
  }
  std::string operator()(const E::HomeBaseRequiresBaseStructure&) const {
    return "Home Base can only host Home Base-specific buildings.";
  }
  std::string operator()(const E::BaseStructureRequiresHomeBase&) const {
    return "Base buildings can only be built on your Home Base.";
  }
  std::string operator()(const E::SettlerTargetMustBeWild&) const {
    return "Settler can only establish a settlement hub on an unclaimed Wild tile.";
  }
  std::string operator()(const E::NotWipedOut&) const {
    return "Comeback Respawn is only available after all your territory is conquered (0 owned tiles).";
  }
  std::string operator()(const E::UnderfootTileAlreadyOwned&) const {
    // Unlike the plain already-owned message, this one makes the attack conditional, as the owner
    // underfoot may be the player.
    return "The tile underfoot is already owned. Launch a tactical attack if it belongs to a rival.";
  }
  std::string operator()(const E::NothingToClaim&) const { return "This quest has no reward to claim yet."; }
  std::string operator()(const E::TradeOfferExpired& e) const {
    return "Trade offer from " + e.sender + " has expired.";
  }
  std::string operator()(const E::SessionFinished& e) const {
    // Only chapter has its own wording. A value later added to Session would silently get the
    // match sentence.
    return e.session == E::SessionFinished::Session::chapter
               ? "This chapter is over and its result stands. Choose what comes next on its card."
               : "This match is over and its result stands. Choose what comes next on its card.";
  }
};

}  // namespace

// describe reads the member value_, not the parameter, which has been moved from by then. This
// works because value_ is declared before description_ in the class and so is initialized first.
GameEngineError::GameEngineError(Case value) : value_(std::move(value)), description_(describe(value_)) {}

// Visiting a variant that has become valueless through an exception throws std::bad_variant_access
// rather than returning text.
std::string GameEngineError::describe(const Case& value) { return std::visit(Describe{}, value); }

}  // namespace tilora
