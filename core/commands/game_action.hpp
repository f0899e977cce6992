/*
 * Holds one command out of 46 as a value: each case is a small struct with its arguments, and a
 * private std::variant stores the one in force. The case structs are aggregates that can be filled
 * by position, so the order of their fields matters to callers. A case converts to GameAction
 * implicitly, by copy or by move. Callers read it back through value() or as(), or ask for facts
 * that hold across cases, such as the actor, the target and the shard. JSON coding has two levels:
 * a case's own functions cover its fields, and GameAction's cover the case name around them.
 */
#pragma once
// The player command: one thing a player, or the turn clock, asks the rules
// engine to do, with every argument the rule needs. A plain value; every
// check of its content belongs to the rule that applies it.
//
// JSON form: an object with a single member keyed by the case name, whose
// value holds the case's fields under their own names.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/improvements.hpp"
#include "core/model/player_shop_state.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/shop_unlock_method.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora {

// There is no empty state to start from: declaring the constructor template removes the implicit
// default constructor, so an action begins with a chosen case. No member function changes the case
// in place; assigning another action replaces it whole.
class GameAction {
 public:
  // ---- Tiles ------------------------------------------------------------
  struct ReinforceTile {
    // This text is the key in the JSON form, so changing it changes how actions are written and
    // read. Renaming the struct alone does not.
    static constexpr std::string_view caseName = "reinforceTile";
    std::string playerID;
    HexCoordinate tile;
    // Signed and unchecked by this type, so zero and negative amounts can be held and the rule has
    // to deal with them. The initializer keeps the value defined when a brace list leaves the
    // field out.
    std::int64_t lrSpent = 0;
    Json toJson() const;
    static ReinforceTile fromJson(const Json& j);
    // Compares the fields one by one. GameAction's own == depends on it, since std::variant
    // compares two held cases of the same type with their operator.
    bool operator==(const ReinforceTile&) const = default;
  };
  struct ClaimWildTile {
    static constexpr std::string_view caseName = "claimWildTile";
    std::string playerID;
    // May be absent. It stands before target, so a brace list has to give it a place even when
    // there is none: ClaimWildTile{id, {}, t}.
    std::optional<HexCoordinate> source;
    HexCoordinate target;
    Json toJson() const;
    static ClaimWildTile fromJson(const Json& j);
    bool operator==(const ClaimWildTile&) const = default;
  };
  struct TransferFriendlyLR {
    static constexpr std::string_view caseName = "transferFriendlyLR";
    std::string playerID;
    // source and target share a type, so a brace list with the two reversed still compiles and
    // reverses the transfer.
    HexCoordinate source;
    HexCoordinate target;
    Json toJson() const;
    static TransferFriendlyLR fromJson(const Json& j);
    bool operator==(const TransferFriendlyLR&) const = default;
  };
  struct UpgradeTileAttack {
    static constexpr std::string_view caseName = "upgradeTileAttack";
    std::string playerID;
    HexCoordinate tile;
    // The layout is the same as in UpgradeTileDefense. The struct type carries the difference
    // between the two upgrades, so it must not be lost when fields are copied around.
    std::int64_t lrSpent = 0;
    Json toJson() const;
    static UpgradeTileAttack fromJson(const Json& j);
    bool operator==(const UpgradeTileAttack&) const = default;
  };
  struct UpgradeTileDefense {
    static constexpr std::string_view caseName = "upgradeTileDefense";
    std::string playerID;
    HexCoordinate tile;
    std::int64_t lrSpent = 0;
    Json toJson() const;
    static UpgradeTileDefense fromJson(const Json& j);
    bool operator==(const UpgradeTileDefense&) const = default;
  };
  struct LaunchTacticalAttack {
    static constexpr std::string_view caseName = "launchTacticalAttack";
    std::string playerID;
    HexCoordinate source;
    HexCoordinate target;
    // Nothing here compares the amount with what the source tile holds, because the command
    // carries no game state.
    std::int64_t committedLR = 0;
    Json toJson() const;
    static LaunchTacticalAttack fromJson(const Json& j);
    bool operator==(const LaunchTacticalAttack&) const = default;
  };

  // ---- Structures and units ---------------------------------------------
  struct BuildImprovement {
    static constexpr std::string_view caseName = "buildImprovement";
    std::string playerID;
    HexCoordinate tile;
    // The initializer gives a defined value, not a neutral one: a brace list that stops at tile
    // asks for a market.
    RegionalImprovement improvement = RegionalImprovement::market;
    Json toJson() const;
    static BuildImprovement fromJson(const Json& j);
    bool operator==(const BuildImprovement&) const = default;
  };
  struct BuildBaseImprovement {
    static constexpr std::string_view caseName = "buildBaseImprovement";
    std::string playerID;
    HexCoordinate tile;
    // As in BuildImprovement, leaving this out still names a building, here the town hall.
    HomeBaseImprovement improvement = HomeBaseImprovement::townHall;
    Json toJson() const;
    static BuildBaseImprovement fromJson(const Json& j);
    bool operator==(const BuildBaseImprovement&) const = default;
  };
  struct UpgradeStructure {
    static constexpr std::string_view caseName = "upgradeStructure";
    std::string playerID;
    // The structure is identified by its tile alone. Neither its kind nor its level travels with
    // the command, so whatever applies it has to look them up.
    HexCoordinate tile;
    Json toJson() const;
    static UpgradeStructure fromJson(const Json& j);
    bool operator==(const UpgradeStructure&) const = default;
  };
  struct DemolishStructure {
    static constexpr std::string_view caseName = "demolishStructure";
    std::string playerID;
    HexCoordinate tile;
    Json toJson() const;
    static DemolishStructure fromJson(const Json& j);
    bool operator==(const DemolishStructure&) const = default;
  };
  struct TrainUnit {
    static constexpr std::string_view caseName = "trainUnit";
    std::string playerID;
    HexCoordinate tile;
    CombatUnitType unitType = CombatUnitType::vanguard;
    Json toJson() const;
    static TrainUnit fromJson(const Json& j);
    bool operator==(const TrainUnit&) const = default;
  };
  struct UpgradeUnit {
    static constexpr std::string_view caseName = "upgradeUnit";
    std::string playerID;
    // The unit is likewise known by its tile and not by an ID of its own, so the command refers to
    // whatever unit stands there when it is applied.
    HexCoordinate tile;
    Json toJson() const;
    static UpgradeUnit fromJson(const Json& j);
    bool operator==(const UpgradeUnit&) const = default;
  };
  struct DismissUnit {
    static constexpr std::string_view caseName = "dismissUnit";
    std::string playerID;
    HexCoordinate tile;
    Json toJson() const;
    static DismissUnit fromJson(const Json& j);
    bool operator==(const DismissUnit&) const = default;
  };
  struct UseUnitAbility {
    static constexpr std::string_view caseName = "useUnitAbility";
    std::string playerID;
    HexCoordinate source;
    // When this is absent, targetCoordinate() gives source instead. Read the field itself to learn
    // whether a target was chosen.
    std::optional<HexCoordinate> target;
    Json toJson() const;
    static UseUnitAbility fromJson(const Json& j);
    bool operator==(const UseUnitAbility&) const = default;
  };
  struct FoundSettlerHub {
    static constexpr std::string_view caseName = "foundSettlerHub";
    std::string playerID;
    HexCoordinate target;
    Json toJson() const;
    static FoundSettlerHub fromJson(const Json& j);
    bool operator==(const FoundSettlerHub&) const = default;
  };
  struct ComebackRespawn {
    static constexpr std::string_view caseName = "comebackRespawn";
    std::string playerID;
    HexCoordinate target;
    Json toJson() const;
    static ComebackRespawn fromJson(const Json& j);
    bool operator==(const ComebackRespawn&) const = default;
  };

  // ---- Walks ------------------------------------------------------------
  struct StartStride {
    static constexpr std::string_view caseName = "startStride";
    std::string playerID;
    HexCoordinate originTile;
    Json toJson() const;
    static StartStride fromJson(const Json& j);
    bool operator==(const StartStride&) const = default;
  };
  struct StepStride {
    static constexpr std::string_view caseName = "stepStride";
    std::string playerID;
    // The tile being left is not part of the command, so sourceCoordinate() is empty and the
    // applying rule needs the stride's current position from elsewhere.
    HexCoordinate destinationTile;
    Json toJson() const;
    static StepStride fromJson(const Json& j);
    bool operator==(const StepStride&) const = default;
  };
  struct RecordWalkProgress {
    static constexpr std::string_view caseName = "recordWalkProgress";
    std::string playerID;
    HexCoordinate coordinate;
    // Compared as a real number: a NaN progress equals nothing.
    double progress = 0;
    Json toJson() const;
    static RecordWalkProgress fromJson(const Json& j);
    // Because of the double, an action that holds a NaN is unequal even to its own copy, which
    // matters wherever actions are searched for or matched with ==.
    bool operator==(const RecordWalkProgress&) const = default;
  };
  struct EstablishFootstepFoothold {
    static constexpr std::string_view caseName = "establishFootstepFoothold";
    std::string playerID;
    HexCoordinate target;
    Json toJson() const;
    static EstablishFootstepFoothold fromJson(const Json& j);
    bool operator==(const EstablishFootstepFoothold&) const = default;
  };
  struct ToggleStrideAutoClaim {
    static constexpr std::string_view caseName = "toggleStrideAutoClaim";
    std::string playerID;
    // Carries the wanted setting, not a request to flip it: two identical commands both ask for
    // the same value.
    bool enabled = false;
    Json toJson() const;
    static ToggleStrideAutoClaim fromJson(const Json& j);
    bool operator==(const ToggleStrideAutoClaim&) const = default;
  };
  struct ClaimUnderfootTile {
    static constexpr std::string_view caseName = "claimUnderfootTile";
    // No tile is carried, although the name speaks of one. targetCoordinate() is empty and
    // shardID() returns its fallback, so the caller must pass a fitting shard.
    std::string playerID;
    Json toJson() const;
    static ClaimUnderfootTile fromJson(const Json& j);
    bool operator==(const ClaimUnderfootTile&) const = default;
  };
  struct EndStride {
    static constexpr std::string_view caseName = "endStride";
    std::string playerID;
    Json toJson() const;
    static EndStride fromJson(const Json& j);
    bool operator==(const EndStride&) const = default;
  };
  struct RelocateHomeBase {
    static constexpr std::string_view caseName = "relocateHomeBase";
    std::string playerID;
    HexCoordinate newCoordinate;
    // Stated by whoever builds the command; this type does not verify it. It is false unless set,
    // so a brace list that stops early makes no such claim.
    bool isPrivacySafe = false;
    Json toJson() const;
    static RelocateHomeBase fromJson(const Json& j);
    bool operator==(const RelocateHomeBase&) const = default;
  };

  // ---- Diplomacy and trade ----------------------------------------------
  struct DeclareWar {
    static constexpr std::string_view caseName = "declareWar";
    std::string playerID;
    // Plain text of the same type as playerID, so the two can be reversed in a brace list without
    // a build error.
    std::string targetFactionID;
    Json toJson() const;
    static DeclareWar fromJson(const Json& j);
    bool operator==(const DeclareWar&) const = default;
  };
  struct ProposePact {
    static constexpr std::string_view caseName = "proposePact";
    std::string playerID;
    std::string targetFactionID;
    Json toJson() const;
    static ProposePact fromJson(const Json& j);
    bool operator==(const ProposePact&) const = default;
  };
  struct BreakPact {
    static constexpr std::string_view caseName = "breakPact";
    std::string playerID;
    std::string targetFactionID;
    Json toJson() const;
    static BreakPact fromJson(const Json& j);
    bool operator==(const BreakPact&) const = default;
  };
  struct OpenTradeRoute {
    static constexpr std::string_view caseName = "openTradeRoute";
    std::string playerID;
    std::string targetFactionID;
    // Each end may be absent independently of the other. shardID() prefers the destination, then
    // this end, then the fallback.
    std::optional<HexCoordinate> sourceCoordinate;
    std::optional<HexCoordinate> destinationCoordinate;
    // Zero when left out. No lower bound is applied here, so zero and negative intervals reach the
    // rule as they are.
    std::int64_t intervalTurns = 0;
    ResourceBundle offeredResources;
    ResourceBundle requestedResources;
    Json toJson() const;
    static OpenTradeRoute fromJson(const Json& j);
    bool operator==(const OpenTradeRoute&) const = default;
  };
  struct CloseTradeRoute {
    static constexpr std::string_view caseName = "closeTradeRoute";
    std::string playerID;
    std::string routeID;
    Json toJson() const;
    static CloseTradeRoute fromJson(const Json& j);
    bool operator==(const CloseTradeRoute&) const = default;
  };
  struct SwapResources {
    static constexpr std::string_view caseName = "swapResources";
    std::string playerID;
    std::string targetFactionID;
    // offered and requested both start as wood with counts of zero, so a value left at its
    // defaults names the same resource on both sides.
    ResourceType offered = ResourceType::wood;
    std::int64_t offeredCount = 0;
    ResourceType requested = ResourceType::wood;
    std::int64_t requestedCount = 0;
    Json toJson() const;
    static SwapResources fromJson(const Json& j);
    bool operator==(const SwapResources&) const = default;
  };
  struct SendLR {
    static constexpr std::string_view caseName = "sendLR";
    std::string playerID;
    std::string recipientID;
    std::int64_t amount = 0;
    Json toJson() const;
    static SendLR fromJson(const Json& j);
    bool operator==(const SendLR&) const = default;
  };
  struct FormCoalition {
    static constexpr std::string_view caseName = "formCoalition";
    std::string playerID;
    std::string targetFactionID;
    Json toJson() const;
    static FormCoalition fromJson(const Json& j);
    bool operator==(const FormCoalition&) const = default;
  };
  struct ReinforceAlly {
    static constexpr std::string_view caseName = "reinforceAlly";
    std::string playerID;
    HexCoordinate target;
    std::int64_t lrSent = 0;
    // Optional and placed last, so ReinforceAlly{id, target, amount} is complete without it. In
    // LendAlliedTroops the source is required and comes before the target.
    std::optional<HexCoordinate> source;
    Json toJson() const;
    static ReinforceAlly fromJson(const Json& j);
    bool operator==(const ReinforceAlly&) const = default;
  };
  struct LendAlliedTroops {
    static constexpr std::string_view caseName = "lendAlliedTroops";
    std::string playerID;
    HexCoordinate source;
    HexCoordinate target;
    std::int64_t lrSent = 0;
    Json toJson() const;
    static LendAlliedTroops fromJson(const Json& j);
    bool operator==(const LendAlliedTroops&) const = default;
  };
  struct RecallAlliedTroops {
    static constexpr std::string_view caseName = "recallAlliedTroops";
    std::string playerID;
    // The loan is named by this ID alone. With no tile in the command, shardID() returns its
    // fallback.
    std::string loanID;
    Json toJson() const;
    static RecallAlliedTroops fromJson(const Json& j);
    bool operator==(const RecallAlliedTroops&) const = default;
  };
  struct ProposeTileTrade {
    static constexpr std::string_view caseName = "proposeTileTrade";
    std::string playerID;
    std::string targetFactionID;
    HexCoordinate offeredTile;
    // This side of the exchange may be absent, while a proposal does carry an offered tile in
    // every case.
    std::optional<HexCoordinate> requestedTile;
    ResourceBundle offeredResources;
    ResourceBundle requestedResources;
    Json toJson() const;
    static ProposeTileTrade fromJson(const Json& j);
    bool operator==(const ProposeTileTrade&) const = default;
  };
  struct RespondTileTrade {
    static constexpr std::string_view caseName = "respondTileTrade";
    std::string playerID;
    std::string offerID;
    // False when left out, so an incomplete brace list reads as a refusal rather than an
    // acceptance.
    bool accept = false;
    Json toJson() const;
    static RespondTileTrade fromJson(const Json& j);
    bool operator==(const RespondTileTrade&) const = default;
  };

  // ---- Tactical abilities -------------------------------------------------
  struct TriggerHivePulse {
    static constexpr std::string_view caseName = "triggerHivePulse";
    std::string playerID;
    HexCoordinate center;
    HivePulseVariant variant = HivePulseVariant::raiseHive;
    Json toJson() const;
    static TriggerHivePulse fromJson(const Json& j);
    bool operator==(const TriggerHivePulse&) const = default;
  };
  struct LaunchRangedAttack {
    static constexpr std::string_view caseName = "launchRangedAttack";
    std::string playerID;
    HexCoordinate source;
    HexCoordinate target;
    RangedAttackKind kind = RangedAttackKind::archerVolley;
    std::int64_t committedLR = 0;
    Json toJson() const;
    static LaunchRangedAttack fromJson(const Json& j);
    bool operator==(const LaunchRangedAttack&) const = default;
  };
  struct ActivateSiphon {
    static constexpr std::string_view caseName = "activateSiphon";
    std::string playerID;
    HexCoordinate source;
    // Name of the neighbour sector; the rule reads it.
    std::optional<std::string> direction;
    Json toJson() const;
    static ActivateSiphon fromJson(const Json& j);
    bool operator==(const ActivateSiphon&) const = default;
  };

  // ---- Workshop and shop ------------------------------------------------
  struct ConfigureSynthWorkshop {
    static constexpr std::string_view caseName = "configureSynthWorkshop";
    std::string playerID;
    // Order and repeats are kept and count in ==, so the same two resources in a different order
    // make a different command. An empty list can be held too.
    std::vector<TacticalResourceType> resources;
    Json toJson() const;
    static ConfigureSynthWorkshop fromJson(const Json& j);
    bool operator==(const ConfigureSynthWorkshop&) const = default;
  };
  struct ActivateShopBoost {
    static constexpr std::string_view caseName = "activateShopBoost";
    std::string playerID;
    std::string itemID;
    Json toJson() const;
    static ActivateShopBoost fromJson(const Json& j);
    bool operator==(const ActivateShopBoost&) const = default;
  };
  struct UnlockShopItem {
    static constexpr std::string_view caseName = "unlockShopItem";
    std::string playerID;
    std::string itemID;
    // A brace list that stops at itemID asks for an unlock by credits, so another method has to be
    // named.
    ShopUnlockMethod method = ShopUnlockMethod::credits;
    Json toJson() const;
    static UnlockShopItem fromJson(const Json& j);
    bool operator==(const UnlockShopItem&) const = default;
  };
  struct EquipShopCosmetic {
    static constexpr std::string_view caseName = "equipShopCosmetic";
    std::string playerID;
    ShopCosmeticSlot slot = ShopCosmeticSlot::islandTheme;
    // Absent clears the slot.
    std::optional<std::string> itemID;
    Json toJson() const;
    static EquipShopCosmetic fromJson(const Json& j);
    bool operator==(const EquipShopCosmetic&) const = default;
  };

  // ---- Turn clock (no fields, acted by "server") --------------------------
  struct ProcessTurn {
    static constexpr std::string_view caseName = "processTurn";
    // With no fields to differ in, two ProcessTurn values are equal in every case. The command
    // does not say which turn it means.
    bool operator==(const ProcessTurn&) const = default;
  };
  struct ProcessHourlyTurn {
    static constexpr std::string_view caseName = "processHourlyTurn";
    // Equal to another ProcessHourlyTurn, but once inside a GameAction not equal to a ProcessTurn,
    // although both are empty.
    bool operator==(const ProcessHourlyTurn&) const = default;
  };

  // The 46 cases in their fixed order.
  using Variant =
      std::variant<ReinforceTile, ClaimWildTile, TransferFriendlyLR, UpgradeTileAttack, UpgradeTileDefense,
                   LaunchTacticalAttack, BuildImprovement, BuildBaseImprovement, UpgradeStructure, DemolishStructure,
                   TrainUnit, UpgradeUnit, DismissUnit, UseUnitAbility, FoundSettlerHub, ComebackRespawn, StartStride,
                   StepStride, RecordWalkProgress, EstablishFootstepFoothold, ToggleStrideAutoClaim, ClaimUnderfootTile,
                   EndStride, RelocateHomeBase, DeclareWar, ProposePact, BreakPact, OpenTradeRoute, CloseTradeRoute,
                   SwapResources, SendLR, FormCoalition, ReinforceAlly, LendAlliedTroops, RecallAlliedTroops,
                   ProposeTileTrade, RespondTileTrade, TriggerHivePulse, LaunchRangedAttack, ActivateSiphon,
                   ConfigureSynthWorkshop, ActivateShopBoost, UnlockShopItem, EquipShopCosmetic, ProcessTurn,
                   ProcessHourlyTurn>;

  // The actor named by the turn cases.
  static constexpr std::string_view serverActorID = "server";

  // Any one case converts. GameAction itself is ruled out first, so that
  // copying an action never asks whether the variant holds a GameAction
  // (a constraint that depends on itself, which clang refuses).
  template <class Case>
    requires(!std::is_same_v<std::decay_t<Case>, GameAction> &&
             std::is_constructible_v<Variant, std::in_place_type_t<std::decay_t<Case>>, Case &&>)
  GameAction(Case&& value) : value_(std::in_place_type<std::decay_t<Case>>, std::forward<Case>(value)) {}

  // The respawn of a player who lost every tile.
  static GameAction freshFrontierRespawn(std::string playerID, HexCoordinate target);

  // The reference points into this action. Do not keep it beyond the action's lifetime or across
  // an assignment to the action.
  const Variant& value() const { return value_; }
  // The case's fields when this action is that case.
  template <class Case>
  const Case* as() const {
    // Null when another case is held, so test the result before use. The pointer has the same
    // lifetime limits as the reference from value(). A Case that is not in the Variant list fails
    // to compile.
    return std::get_if<Case>(&value_);
  }

  // The case name; the action's type wherever it travels as text.
  std::string_view actionTypeName() const;
  // The case's playerID; "server" for the turn cases.
  std::string actorPlayerID() const;
  // The tile the action aims at and the tile it starts from, when it has them.
  std::optional<HexCoordinate> targetCoordinate() const;
  // For ProposeTileTrade this is the requested tile, if there is one, and for ActivateSiphon it is
  // the same tile as the target.
  std::optional<HexCoordinate> sourceCoordinate() const;
  // The shard of the target coordinate, else of the source, else `fallback`.
  HexShardID shardID(HexShardID fallback) const;

  // Works for the turn cases too, although they have no toJson of their own.
  Json toJson() const;
  // Fails with "Invalid number of keys found, expected one." unless exactly
  // one key names a case.
  static GameAction fromJson(const Json& j);

  // std::variant looks at which case is held first, so an UpgradeTileAttack and an
  // UpgradeTileDefense with equal fields are unequal. When the case is the same, its own ==
  // decides.
  bool operator==(const GameAction&) const = default;

 private:
  // Set by the constructor through in_place_type, which names the case outright instead of letting
  // the variant pick one by conversion. That requires each case type to appear exactly once in the
  // Variant list.
  Variant value_;
};

}  // namespace tilora
