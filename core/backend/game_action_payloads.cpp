/*
 * Turns a game action into either a JSON request body or a flat map of texts. Each direction
 * starts in a public function that writes the keys shared by the actions and hands the rest to a
 * visitor, which picks a branch by the concrete action type at compile time. The request visitor
 * also returns the coordinate from which the shard is derived, so it has to run before the shard
 * key is written. In the event direction the shared keys go in first, and the visitor may then
 * replace them. The enumeration texts at the top serve both directions, so changing one changes
 * requests and events together.
 */
#include "core/backend/game_action_payloads.hpp"

#include <type_traits>
#include <variant>

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/number_format.hpp"

namespace tilora {

// The switch has no default, so a compiler with switch warnings on can point out an enumerator
// that lacks a text. The empty string after it is reached only by a value outside the listed
// enumerators. The returned view refers to a string literal, which lives as long as the program,
// so callers may keep it without copying. The overloads below work the same way.
std::string_view payloadText(RegionalImprovement value) {
  switch (value) {
    case RegionalImprovement::market: return "Market";
    case RegionalImprovement::spring: return "Spring";
  }
  return "";
}

std::string_view payloadText(HomeBaseImprovement value) {
  switch (value) {
    case HomeBaseImprovement::townHall: return "Town Hall";
    case HomeBaseImprovement::healthDepartment: return "Health Department";
    case HomeBaseImprovement::civicChapter: return "Civic Chapter";
    case HomeBaseImprovement::scoutGuild: return "Scout Guild";
    case HomeBaseImprovement::transitHub: return "Transit Hub";
    case HomeBaseImprovement::synthWorkshop: return "Synth Workshop";
  }
  return "";
}

std::string_view payloadText(CombatUnitType value) {
  switch (value) {
    case CombatUnitType::vanguard: return "Vanguard";
    case CombatUnitType::archer: return "Archer";
    case CombatUnitType::medic: return "Medic";
    case CombatUnitType::siphon: return "Siphon";
    case CombatUnitType::beam: return "Beam";
    case CombatUnitType::artillery: return "Artillery";
  }
  return "";
}

std::string_view payloadText(HivePulseVariant value) {
  switch (value) {
    case HivePulseVariant::raiseHive: return "Raise Hive";
    case HivePulseVariant::bomb: return "Bomb";
    case HivePulseVariant::mine: return "Mine";
    case HivePulseVariant::mixed: return "Mixed Wave";
  }
  return "";
}

// Two of these texts cannot be derived from the enumerator names: directionalBeamExplode becomes
// "Beam + Explode" and mortar becomes "Catapult / Mortar". Spaces and punctuation are part of the
// value, so treat the texts as data and not as labels to tidy up.
std::string_view payloadText(RangedAttackKind value) {
  switch (value) {
    case RangedAttackKind::archerVolley: return "Archer Volley";
    case RangedAttackKind::directionalBeam: return "Directional Beam";
    case RangedAttackKind::directionalBeamExplode: return "Beam + Explode";
    case RangedAttackKind::mortar: return "Catapult / Mortar";
  }
  return "";
}

std::string_view payloadText(ResourceType value) {
  switch (value) {
    case ResourceType::wood: return "Wood";
    case ResourceType::water: return "Water";
    case ResourceType::stone: return "Stone";
  }
  return "";
}

// A separate vocabulary from ResourceType above: timber gives "Timber" here while wood gives
// "Wood" there. The argument type alone selects the overload, so the enumeration an action field
// is declared with decides which word goes out.
std::string_view payloadText(TacticalResourceType value) {
  switch (value) {
    case TacticalResourceType::timber: return "Timber";
    case TacticalResourceType::hides: return "Hides";
    case TacticalResourceType::ore: return "Ore";
  }
  return "";
}

// These texts repeat the enumerator spelling in camel case, unlike the capitalised words used for
// units and improvements.
std::string_view payloadText(ShopCosmeticSlot value) {
  switch (value) {
    case ShopCosmeticSlot::islandTheme: return "islandTheme";
    case ShopCosmeticSlot::walkTrail: return "walkTrail";
    case ShopCosmeticSlot::territoryBorder: return "territoryBorder";
    case ShopCosmeticSlot::unitVariant: return "unitVariant";
  }
  return "";
}

std::string_view payloadText(ShopUnlockMethod value) {
  switch (value) {
    case ShopUnlockMethod::credits: return "credits";
  }
  return "";
}

namespace {

using A = GameAction;

void putCoordinate(Json& payload, const char* qKey, const char* rKey, HexCoordinate c) {
  payload[qKey] = c.q;
  payload[rKey] = c.r;
}

// An empty optional writes neither key, so an absent coordinate shows up as missing keys and not
// as null or zero. A present one is dereferenced to a plain HexCoordinate, which selects the
// overload above and not this one again. Branches can therefore pass optional and plain
// coordinates in the same way.
void putCoordinate(Json& payload, const char* qKey, const char* rKey, const std::optional<HexCoordinate>& c) {
  if (c) putCoordinate(payload, qKey, rKey, *c);
}

// Writes the three keys even when an amount is zero, so a bundle holding only 5 wood still carries
// "Stone" and "Water" entries. The key spellings match payloadText for ResourceType but are typed
// out here, so a change to one has to be made in the other as well.
Json resourceObject(const ResourceBundle& bundle) {
  Json object = Json::object();
  object["Wood"] = bundle[ResourceType::wood];
  object["Stone"] = bundle[ResourceType::stone];
  object["Water"] = bundle[ResourceType::water];
  return object;
}

// The acting player becomes factionA and the other party factionB, an order that gives the
// relation a direction. The other party is written a second time under the target faction key. The
// status is the only thing that tells war, pact, break, coalition and trade requests apart in
// these keys.
void putRelation(Json& payload, const std::string& playerID, const std::string& target, const char* status) {
  payload[row_keys::factionA] = playerID;
  payload[row_keys::factionB] = target;
  payload[row_keys::targetFactionID] = target;
  payload[row_keys::status] = status;
}

// The action's own keys; returns the coordinate the shard is derived from.
std::optional<HexCoordinate> ownRequestKeys(const GameAction& action, Json& p, std::optional<double> combatRoll) {
  // The lambda is generic, so for each action type the branches that do not match are discarded
  // and may name fields that type lacks. Its return type is spelled out because some branches
  // return a plain coordinate and others nullopt. A new action type without a branch still
  // compiles: it falls into the last else and sends no keys of its own.
  return std::visit(
      [&](const auto& c) -> std::optional<HexCoordinate> {
        (void)c;
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, A::ReinforceTile> || std::is_same_v<T, A::UpgradeTileAttack> ||
                      std::is_same_v<T, A::UpgradeTileDefense>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.tile);
          p["lrSpent"] = c.lrSpent;
          return c.tile;
        } else if constexpr (std::is_same_v<T, A::ClaimWildTile>) {
          // Claiming a tile writes source and target but not the plain q and r keys, whereas the
          // LR transfer below repeats its target under q and r. The target tile, not the source,
          // determines the shard in both.
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          return c.target;
        } else if constexpr (std::is_same_v<T, A::TransferFriendlyLR>) {
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          putCoordinate(p, row_keys::q, row_keys::r, c.target);
          return c.target;
        } else if constexpr (std::is_same_v<T, A::LaunchTacticalAttack>) {
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          p[row_keys::committedLR] = c.committedLR;
          // The only place where the combat roll passed by the caller is used; for other action
          // types it is ignored. Without a roll the key is left out, so a roll of 0.0 stays
          // distinguishable from no roll.
          if (combatRoll) p[row_keys::combatRoll] = *combatRoll;
          return c.target;
        } else if constexpr (std::is_same_v<T, A::BuildImprovement> || std::is_same_v<T, A::BuildBaseImprovement>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.tile);
          p[row_keys::improvement] = std::string(payloadText(c.improvement));
          // The request carries a constant tier of 1 because the build actions supply no tier
          // here. The event form writes the same starting tier as the text "1" under the key
          // "tier".
          p[row_keys::structureTier] = 1;
          return c.tile;
        } else if constexpr (std::is_same_v<T, A::UpgradeStructure> || std::is_same_v<T, A::DemolishStructure> ||
                             std::is_same_v<T, A::UpgradeUnit> || std::is_same_v<T, A::DismissUnit>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.tile);
          return c.tile;
        } else if constexpr (std::is_same_v<T, A::TrainUnit>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.tile);
          p[row_keys::unitType] = std::string(payloadText(c.unitType));
          return c.tile;
        } else if constexpr (std::is_same_v<T, A::UseUnitAbility>) {
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::q, row_keys::r, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          // The target is optional, so an ability used without one falls back to the unit's own
          // tile for the shard. The q and r keys above hold the source in either case; with source
          // (1,2) and target (4,2) they are 1 and 2, while the shard comes from (4,2).
          return c.target ? *c.target : c.source;
        } else if constexpr (std::is_same_v<T, A::FoundSettlerHub> || std::is_same_v<T, A::ComebackRespawn> ||
                             std::is_same_v<T, A::EstablishFootstepFoothold>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.target);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          return c.target;
        } else if constexpr (std::is_same_v<T, A::StartStride>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.originTile);
          putCoordinate(p, "originQ", "originR", c.originTile);
          return c.originTile;
        } else if constexpr (std::is_same_v<T, A::StepStride>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.destinationTile);
          putCoordinate(p, row_keys::destinationQ, row_keys::destinationR, c.destinationTile);
          return c.destinationTile;
        } else if constexpr (std::is_same_v<T, A::RecordWalkProgress>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.coordinate);
          p["progress"] = c.progress;
          return c.coordinate;
        } else if constexpr (std::is_same_v<T, A::ToggleStrideAutoClaim>) {
          p["enabled"] = c.enabled;
          // With no coordinate to return, the caller has to supply a shard, or the request goes
          // out under the shard at (0, 0). The same holds for the other branches that return
          // nullopt.
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::RelocateHomeBase>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.newCoordinate);
          p[row_keys::isPrivacySafe] = c.isPrivacySafe;
          return c.newCoordinate;
        } else if constexpr (std::is_same_v<T, A::DeclareWar>) {
          putRelation(p, c.playerID, c.targetFactionID, "hostile");
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::ProposePact>) {
          putRelation(p, c.playerID, c.targetFactionID, "pact");
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::BreakPact>) {
          // Breaking a pact is sent as a new status, "neutral", and not as the removal of the
          // relation.
          putRelation(p, c.playerID, c.targetFactionID, "neutral");
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::FormCoalition>) {
          putRelation(p, c.playerID, c.targetFactionID, row_keys::coalitionAlly);
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::OpenTradeRoute>) {
          putRelation(p, c.playerID, c.targetFactionID, row_keys::tradePartner);
          // Keeps the interval at 1 or more: 0 and -3 are both sent as 1, while 2 and 5 pass
          // unchanged.
          p[row_keys::intervalTurns] = c.intervalTurns >= 2 ? c.intervalTurns : std::int64_t{1};
          p[row_keys::offeredResources] = resourceObject(c.offeredResources);
          p[row_keys::requestedResources] = resourceObject(c.requestedResources);
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.sourceCoordinate);
          putCoordinate(p, row_keys::destinationQ, row_keys::destinationR, c.destinationCoordinate);
          // Both ends of the route are optional. The destination decides the shard when present,
          // otherwise the source does, and with neither the result is empty and the caller's
          // fallback applies.
          return c.destinationCoordinate ? c.destinationCoordinate : c.sourceCoordinate;
        } else if constexpr (std::is_same_v<T, A::CloseTradeRoute>) {
          p["routeId"] = c.routeID;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::SwapResources>) {
          p[row_keys::targetFactionID] = c.targetFactionID;
          p["offered"] = std::string(payloadText(c.offered));
          p["offeredCount"] = c.offeredCount;
          p["requested"] = std::string(payloadText(c.requested));
          p["requestedCount"] = c.requestedCount;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::SendLR>) {
          p[row_keys::recipientID] = c.recipientID;
          p[row_keys::targetFactionID] = c.recipientID;
          p[row_keys::amount] = c.amount;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::ReinforceAlly>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.target);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          p[row_keys::lrSent] = c.lrSent;
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          return c.target;
        } else if constexpr (std::is_same_v<T, A::LendAlliedTroops>) {
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          putCoordinate(p, row_keys::q, row_keys::r, c.target);
          p[row_keys::lrSent] = c.lrSent;
          return c.target;
        } else if constexpr (std::is_same_v<T, A::RecallAlliedTroops>) {
          // The loan identifier goes out twice, under a literal key and under the shared key
          // constant. The offer identifier of a trade response is doubled in the same manner, so
          // keep both writes equal when editing either.
          p["loanId"] = c.loanID;
          p[row_keys::loanID] = c.loanID;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::ProposeTileTrade>) {
          p[row_keys::targetFactionID] = c.targetFactionID;
          p[row_keys::recipientID] = c.targetFactionID;
          putCoordinate(p, "offeredQ", "offeredR", c.offeredTile);
          // The offered tile fills the plain q and r keys and also decides the shard. The
          // requested tile is optional, and its keys are absent when the proposal names none.
          putCoordinate(p, row_keys::q, row_keys::r, c.offeredTile);
          putCoordinate(p, row_keys::requestedQ, row_keys::requestedR, c.requestedTile);
          p[row_keys::offeredResources] = resourceObject(c.offeredResources);
          p[row_keys::requestedResources] = resourceObject(c.requestedResources);
          return c.offeredTile;
        } else if constexpr (std::is_same_v<T, A::RespondTileTrade>) {
          p["offerId"] = c.offerID;
          p[row_keys::offerID] = c.offerID;
          p["accept"] = c.accept;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::TriggerHivePulse>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.center);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.center);
          p[row_keys::variant] = std::string(payloadText(c.variant));
          return c.center;
        } else if constexpr (std::is_same_v<T, A::LaunchRangedAttack>) {
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          putCoordinate(p, row_keys::targetQ, row_keys::targetR, c.target);
          putCoordinate(p, row_keys::q, row_keys::r, c.target);
          p[row_keys::kind] = std::string(payloadText(c.kind));
          p[row_keys::committedLR] = c.committedLR;
          return c.target;
        } else if constexpr (std::is_same_v<T, A::ActivateSiphon>) {
          putCoordinate(p, row_keys::q, row_keys::r, c.source);
          putCoordinate(p, row_keys::sourceQ, row_keys::sourceR, c.source);
          if (c.direction) p[row_keys::direction] = *c.direction;
          return c.source;
        } else if constexpr (std::is_same_v<T, A::ConfigureSynthWorkshop>) {
          // The list keeps the order and any duplicates of the action's resources. Starting from
          // an explicit array means an empty selection is sent as [] and not as null.
          Json list = Json::array();
          for (const TacticalResourceType resource : c.resources) list.push_back(std::string(payloadText(resource)));
          p[row_keys::resources] = std::move(list);
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::ActivateShopBoost>) {
          p[row_keys::itemId] = c.itemID;
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::UnlockShopItem>) {
          p[row_keys::itemId] = c.itemID;
          p[row_keys::method] = std::string(payloadText(c.method));
          return std::nullopt;
        } else if constexpr (std::is_same_v<T, A::EquipShopCosmetic>) {
          p[row_keys::slot] = std::string(payloadText(c.slot));
          // This key is written even without an item, with null standing for an empty slot, unlike
          // the optional coordinates, which are omitted. Both arms are wrapped in Json because the
          // conditional operator needs a common type for a string and a null.
          p[row_keys::itemId] = c.itemID ? Json(*c.itemID) : Json(nullptr);
          return std::nullopt;
        } else {
          // claimUnderfootTile, endStride and the two turn cases carry no keys.
          return std::nullopt;
        }
      },
      action.value());
}

using TextMap = std::map<std::string, std::string>;

// Entries are moved in whole (assigning a literal to a mapped string trips a
// false -Wrestrict warning of g++ 12 at -O3).
void setText(TextMap& m, const char* key, std::string value) { m.insert_or_assign(key, std::move(value)); }

// There is no overload for optional coordinates here, so callers must test for presence and
// dereference first. Numbers become text because every value in the event map is a string.
void putText(TextMap& m, const char* qKey, const char* rKey, HexCoordinate c) {
  setText(m, qKey, formatInteger(c.q));
  setText(m, rKey, formatInteger(c.r));
}

void putRelationText(TextMap& m, const std::string& playerID, const std::string& target, const char* status) {
  setText(m, row_keys::factionA, playerID);
  setText(m, row_keys::factionB, target);
  setText(m, row_keys::status, status);
}

// Adds to a map that already holds the shared keys, and replaces an entry when the key is the
// same. The chain has no final else: an action type without a branch, such as ClaimWildTile, adds
// nothing and its event keeps just the shared keys. A new action type therefore compiles without
// any event keys of its own.
void ownEventKeys(const GameAction& action, const std::optional<CombatResolution>& resolution, TextMap& m) {
  std::visit(
      [&](const auto& c) {
        (void)c;
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, A::ReinforceTile>) {
          setText(m, row_keys::deltaLR, formatInteger(c.lrSpent));
        } else if constexpr (std::is_same_v<T, A::TransferFriendlyLR>) {
          putText(m, row_keys::sourceQ, row_keys::sourceR, c.source);
          putText(m, row_keys::targetQ, row_keys::targetR, c.target);
        } else if constexpr (std::is_same_v<T, A::LaunchTacticalAttack>) {
          // Leaves the lambda only, so an attack without a resolution still yields an event with
          // the player and coordinate keys. The committed LR below is taken from the resolution,
          // whereas the ranged attack branch reads it from the action.
          if (!resolution) return;
          setText(m, row_keys::attackerWon, resolution->attackerWon ? "true" : "false");
          setText(m, row_keys::attackScore, formatInteger(resolution->attackScore));
          setText(m, row_keys::defenseScore, formatInteger(resolution->defenseScore));
          setText(m, row_keys::committedLR, formatInteger(resolution->committedLR));
          setText(m, row_keys::winProbability, formatDouble(resolution->winProbability));
          if (resolution->combatRoll) setText(m, row_keys::combatRoll, formatDouble(*resolution->combatRoll));
          if (resolution->defenderID) setText(m, row_keys::defenderID, *resolution->defenderID);
        } else if constexpr (std::is_same_v<T, A::BuildImprovement> || std::is_same_v<T, A::BuildBaseImprovement>) {
          setText(m, row_keys::improvement, std::string(payloadText(c.improvement)));
          setText(m, "tier", "1");
        } else if constexpr (std::is_same_v<T, A::UpgradeStructure>) {
          setText(m, "newTier", "2");
        } else if constexpr (std::is_same_v<T, A::DemolishStructure>) {
          setText(m, "demolished", "true");
        } else if constexpr (std::is_same_v<T, A::TrainUnit>) {
          putText(m, row_keys::q, row_keys::r, c.tile);
          setText(m, row_keys::unitType, std::string(payloadText(c.unitType)));
          setText(m, row_keys::unitTier, "1");
        } else if constexpr (std::is_same_v<T, A::UpgradeUnit> || std::is_same_v<T, A::DismissUnit>) {
          putText(m, row_keys::q, row_keys::r, c.tile);
        } else if constexpr (std::is_same_v<T, A::UseUnitAbility>) {
          putText(m, row_keys::sourceQ, row_keys::sourceR, c.source);
          if (c.target) putText(m, row_keys::targetQ, row_keys::targetR, *c.target);
          // Here q and r name the tile the ability affects: the target if there is one, otherwise
          // the source. The request form differs, as its q and r hold the source.
          putText(m, row_keys::q, row_keys::r, c.target ? *c.target : c.source);
        } else if constexpr (std::is_same_v<T, A::DeclareWar>) {
          putRelationText(m, c.playerID, c.targetFactionID, "hostile");
        } else if constexpr (std::is_same_v<T, A::ProposePact>) {
          putRelationText(m, c.playerID, c.targetFactionID, "pact");
        } else if constexpr (std::is_same_v<T, A::BreakPact>) {
          putRelationText(m, c.playerID, c.targetFactionID, "neutral");
        } else if constexpr (std::is_same_v<T, A::FormCoalition>) {
          putRelationText(m, c.playerID, c.targetFactionID, row_keys::coalitionAlly);
        } else if constexpr (std::is_same_v<T, A::OpenTradeRoute>) {
          putRelationText(m, c.playerID, c.targetFactionID, row_keys::tradePartner);
          setText(m, row_keys::intervalTurns, formatInteger(c.intervalTurns));
        } else if constexpr (std::is_same_v<T, A::SendLR>) {
          setText(m, row_keys::recipientID, c.recipientID);
          setText(m, row_keys::amount, formatInteger(c.amount));
        } else if constexpr (std::is_same_v<T, A::LendAlliedTroops>) {
          setText(m, row_keys::lenderID, c.playerID);
          putText(m, row_keys::sourceQ, row_keys::sourceR, c.source);
          putText(m, row_keys::targetQ, row_keys::targetR, c.target);
          setText(m, row_keys::lrSent, formatInteger(c.lrSent));
        } else if constexpr (std::is_same_v<T, A::RecallAlliedTroops>) {
          setText(m, row_keys::lenderID, c.playerID);
          setText(m, row_keys::loanID, c.loanID);
        } else if constexpr (std::is_same_v<T, A::ProposeTileTrade>) {
          setText(m, "proposerID", c.playerID);
          setText(m, row_keys::recipientID, c.targetFactionID);
          // The event files the offered tile under the target keys, while the request uses
          // "offeredQ" and "offeredR". The requested tile follows only if the proposal names one.
          putText(m, row_keys::targetQ, row_keys::targetR, c.offeredTile);
          if (c.requestedTile) putText(m, row_keys::requestedQ, row_keys::requestedR, *c.requestedTile);
          setText(m, row_keys::status, "pending");
        } else if constexpr (std::is_same_v<T, A::RespondTileTrade>) {
          setText(m, row_keys::offerID, c.offerID);
          setText(m, row_keys::status, c.accept ? "accepted" : "declined");
        } else if constexpr (std::is_same_v<T, A::TriggerHivePulse>) {
          setText(m, row_keys::variant, std::string(payloadText(c.variant)));
          putText(m, row_keys::targetQ, row_keys::targetR, c.center);
        } else if constexpr (std::is_same_v<T, A::LaunchRangedAttack>) {
          setText(m, row_keys::kind, std::string(payloadText(c.kind)));
          putText(m, row_keys::sourceQ, row_keys::sourceR, c.source);
          putText(m, row_keys::targetQ, row_keys::targetR, c.target);
          setText(m, row_keys::committedLR, formatInteger(c.committedLR));
        } else if constexpr (std::is_same_v<T, A::ActivateSiphon>) {
          putText(m, row_keys::sourceQ, row_keys::sourceR, c.source);
          if (c.direction) setText(m, row_keys::direction, *c.direction);
        } else if constexpr (std::is_same_v<T, A::ConfigureSynthWorkshop>) {
          std::string joined;
          for (std::size_t i = 0; i < c.resources.size(); ++i) {
            // The comma goes in before every element but the first, so timber followed by ore
            // gives "Timber,Ore" with no trailing comma. An empty selection still writes the key,
            // with an empty text.
            if (i > 0) joined.push_back(',');
            joined.append(payloadText(c.resources[i]));
          }
          setText(m, row_keys::resources, std::move(joined));
        } else if constexpr (std::is_same_v<T, A::ActivateShopBoost>) {
          setText(m, row_keys::itemId, c.itemID);
        } else if constexpr (std::is_same_v<T, A::UnlockShopItem>) {
          setText(m, row_keys::itemId, c.itemID);
          setText(m, row_keys::method, std::string(payloadText(c.method)));
        } else if constexpr (std::is_same_v<T, A::EquipShopCosmetic>) {
          setText(m, row_keys::slot, std::string(payloadText(c.slot)));
          // With no item the key is left out, since a text map cannot hold the null that the
          // request form sends. A reader sees a slot without an item identifier.
          if (c.itemID) setText(m, row_keys::itemId, *c.itemID);
        }
      },
      action.value());
}

}  // namespace

Json actionToRPCPayload(const GameAction& action, std::optional<std::int64_t> sequence,
                        const std::optional<UUID>& envelopeID, std::optional<HexShardID> shardID,
                        std::optional<double> combatRoll) {
  Json payload = Json::object();
  const std::optional<HexCoordinate> shardCoordinate = ownRequestKeys(action, payload, combatRoll);
  // An explicit shard wins over the derived one, even if the action has a coordinate elsewhere.
  // Sending LR, for example, yields no coordinate, so without an explicit shard it ends up at
  // HexShardID(0, 0).
  const HexShardID shard = shardID ? *shardID : (shardCoordinate ? shardCoordinate->shardID() : HexShardID(0, 0));
  payload[row_keys::shardId] = shard.id();
  // Tests whether a sequence is present, not its value, so sequence 0 is still sent. Both keys
  // receive the same number.
  if (sequence) {
    payload[row_keys::seqId] = *sequence;
    payload[row_keys::sequence] = *sequence;
  }
  if (envelopeID) payload[row_keys::envelopeId] = envelopeID->uuidString();
  Json body = Json::object();
  body["p_action_type"] = std::string(action.actionTypeName());
  body["p_player_id"] = action.actorPlayerID();
  // The payload is moved into the body, so any further payload key must be written above this
  // line.
  body["p_payload"] = std::move(payload);
  return body;
}

std::map<std::string, std::string> shardEventPayload(const GameAction& action,
                                                     const std::optional<CombatResolution>& resolution) {
  TextMap m;
  setText(m, row_keys::playerID, action.actorPlayerID());
  // These shared coordinates come from the action's own accessors and are skipped when empty. They
  // must be written before the call to ownEventKeys, whose branches may set q, r or the source
  // keys again; in the reverse order the general values would overwrite the specific ones.
  if (const auto target = action.targetCoordinate()) putText(m, row_keys::q, row_keys::r, *target);
  if (const auto source = action.sourceCoordinate()) putText(m, row_keys::sourceQ, row_keys::sourceR, *source);
  ownEventKeys(action, resolution, m);
  return m;
}

}  // namespace tilora
