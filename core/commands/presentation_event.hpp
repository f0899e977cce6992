/*
 * Defines a closed set of event structs and wraps one of them at a time in a variant, so a single
 * value type can carry whichever case occurred. Each case brings its own JSON key as `caseName`,
 * and a macro declares the same JSON pair and field-by-field equality in each. A producer fills in
 * a case, which then converts implicitly to GamePresentationEvent; a consumer reads it back
 * through value(). A new case needs its struct and a place in the Value list, since the converting
 * constructor accepts just what Value can be built from.
 */
#pragma once
// What the interface animates or announces after the game state changed.
// Events live in memory only; the JSON form exists for completeness, not for
// any stored file or message.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/commands/combat_resolution.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/improvements.hpp"
#include "core/model/player_shop_state.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/shop_unlock_method.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

// The converting constructor template is the only constructor written here, so there is no default
// one and an event starts out from a case. Its constraint shuts out GamePresentationEvent itself;
// without that, copying a non-const event would prefer the template over the copy constructor.
class GamePresentationEvent {
 public:
  // Each case's JSON object is keyed by its field names.
#define TILORA_PRESENTATION_CASE_CODING(Type) \
  Json toJson() const;                        \
  static Type fromJson(const Json& j);        \
  bool operator==(const Type&) const = default

  // The LR stacked on a tile changed; deltaLR is newLR - oldLR.
  struct TileReinforced {
    // Key of this case in the JSON wrapper and first part of its id, so it must differ from the
    // other cases' names. Being static, it takes no part in equality.
    static constexpr std::string_view caseName = "tileReinforced";
    HexCoordinate coord;
    std::string playerID;
    // The three amounts are stored as given and not checked against each other here. The remote
    // translation fills in what a payload omits: newLR 6 with deltaLR 2 gives oldLR 4. It also
    // uses this case with equal amounts and a delta of 0 when a tile's upgrade or siphon leaves
    // the stack alone.
    std::int64_t oldLR = 0;
    std::int64_t newLR = 0;
    std::int64_t deltaLR = 0;
    // The macro body ends without a semicolon, so the one written here closes the operator==
    // declaration. It takes the type name because fromJson returns that type and equality compares
    // against it.
    TILORA_PRESENTATION_CASE_CODING(TileReinforced);
  };
  // `source` is absent when the claim came from no owned tile.
  struct WildTileClaimed {
    static constexpr std::string_view caseName = "wildTileClaimed";
    std::optional<HexCoordinate> source;
    HexCoordinate target;
    std::string playerID;
    std::int64_t transferredLR = 0;
    // Stays empty when the claim brought in nothing.
    ResourceBundle harvested;
    TILORA_PRESENTATION_CASE_CODING(WildTileClaimed);
  };
  // Unlike a wild claim, a transfer must have a source: the remote translation drops the event
  // when the source pair is missing or unreadable.
  struct FriendlyLRTransferred {
    static constexpr std::string_view caseName = "friendlyLRTransferred";
    HexCoordinate source;
    HexCoordinate target;
    std::string playerID;
    std::int64_t movedLR = 0;
    // The stack on the target after the move, not the amount moved. Lacking that figure, the
    // remote translation uses movedLR, raised to at least 1.
    std::int64_t newTargetLR = 0;
    TILORA_PRESENTATION_CASE_CODING(FriendlyLRTransferred);
  };
  // Scores, odds, roll, outcome and harvest sit in the resolution; the stack left on the target is
  // kept beside it.
  struct TacticalAttackResolved {
    static constexpr std::string_view caseName = "tacticalAttackResolved";
    CombatResolution resolution;
    std::int64_t newTargetLR = 0;
    TILORA_PRESENTATION_CASE_CODING(TacticalAttackResolved);
  };
  // Regional and home-base improvements are separate enums, so building, upgrading and demolishing
  // each come as a pair of cases rather than one case with a flag.
  struct StructureBuilt {
    static constexpr std::string_view caseName = "structureBuilt";
    HexCoordinate coord;
    std::string playerID;
    RegionalImprovement improvement = RegionalImprovement::market;
    // The remote translation clamps tiers to 1 through 3; the 0 here just marks a value not yet
    // filled in.
    std::int64_t tier = 0;
    TILORA_PRESENTATION_CASE_CODING(StructureBuilt);
  };
  struct StructureUpgraded {
    static constexpr std::string_view caseName = "structureUpgraded";
    HexCoordinate coord;
    std::string playerID;
    RegionalImprovement improvement = RegionalImprovement::market;
    std::int64_t newTier = 0;
    TILORA_PRESENTATION_CASE_CODING(StructureUpgraded);
  };
  struct StructureDemolished {
    static constexpr std::string_view caseName = "structureDemolished";
    HexCoordinate coord;
    std::string playerID;
    // Carried in the event because the tile can no longer tell what stood there once the
    // demolition has been applied.
    RegionalImprovement previousImprovement = RegionalImprovement::market;
    TILORA_PRESENTATION_CASE_CODING(StructureDemolished);
  };
  struct BaseStructureBuilt {
    static constexpr std::string_view caseName = "baseStructureBuilt";
    HexCoordinate coord;
    std::string playerID;
    HomeBaseImprovement improvement = HomeBaseImprovement::townHall;
    std::int64_t tier = 0;
    TILORA_PRESENTATION_CASE_CODING(BaseStructureBuilt);
  };
  struct BaseStructureUpgraded {
    static constexpr std::string_view caseName = "baseStructureUpgraded";
    HexCoordinate coord;
    std::string playerID;
    HomeBaseImprovement improvement = HomeBaseImprovement::townHall;
    std::int64_t newTier = 0;
    TILORA_PRESENTATION_CASE_CODING(BaseStructureUpgraded);
  };
  struct BaseStructureDemolished {
    static constexpr std::string_view caseName = "baseStructureDemolished";
    HexCoordinate coord;
    std::string playerID;
    // Belongs to the home-base enum, so code that handles StructureDemolished does not cover this
    // case.
    HomeBaseImprovement previousImprovement = HomeBaseImprovement::townHall;
    TILORA_PRESENTATION_CASE_CODING(BaseStructureDemolished);
  };
  struct UnitTrained {
    static constexpr std::string_view caseName = "unitTrained";
    HexCoordinate coord;
    std::string playerID;
    CombatUnitType unitType = CombatUnitType::vanguard;
    TILORA_PRESENTATION_CASE_CODING(UnitTrained);
  };
  struct UnitUpgraded {
    static constexpr std::string_view caseName = "unitUpgraded";
    HexCoordinate coord;
    std::string playerID;
    CombatUnitType unitType = CombatUnitType::vanguard;
    std::int64_t newTier = 0;
    TILORA_PRESENTATION_CASE_CODING(UnitUpgraded);
  };
  struct UnitDismissed {
    static constexpr std::string_view caseName = "unitDismissed";
    HexCoordinate coord;
    std::string playerID;
    // Names the unit that left, since the tile's current state no longer holds it.
    CombatUnitType previousUnit = CombatUnitType::vanguard;
    TILORA_PRESENTATION_CASE_CODING(UnitDismissed);
  };
  // `target` is absent for abilities without one.
  struct UnitAbilityUsed {
    static constexpr std::string_view caseName = "unitAbilityUsed";
    // Tile of the acting unit. When a payload names no source, the remote translation puts the
    // event's own target tile here and may still leave `target` absent.
    HexCoordinate source;
    std::optional<HexCoordinate> target;
    std::string playerID;
    CombatUnitType unitType = CombatUnitType::vanguard;
    std::int64_t lrDelta = 0;
    TILORA_PRESENTATION_CASE_CODING(UnitAbilityUsed);
  };
  // Passes between two players and names no tile, so a view has to find its own place to show it.
  // The remote translation refuses amounts below 1.
  struct LRSent {
    static constexpr std::string_view caseName = "lrSent";
    std::string senderID;
    std::string recipientID;
    std::int64_t amount = 0;
    TILORA_PRESENTATION_CASE_CODING(LRSent);
  };
  // The remote translation reports four actions through this case: founding a hub, respawning
  // after a comeback, and placing or relocating a home base. Code that reacts to it should not
  // assume a first settlement.
  struct SettlerFounded {
    static constexpr std::string_view caseName = "settlerFounded";
    HexCoordinate coord;
    std::string playerID;
    TILORA_PRESENTATION_CASE_CODING(SettlerFounded);
  };
  // Covers more than single steps: the remote translation also uses it for the start and end of a
  // stride, recorded walk progress and claiming the tile underfoot.
  struct StrideStepRecorded {
    static constexpr std::string_view caseName = "strideStepRecorded";
    HexCoordinate coord;
    std::string playerID;
    bool autoClaimed = false;
    std::int64_t lrEarned = 0;
    TILORA_PRESENTATION_CASE_CODING(StrideStepRecorded);
  };
  // Income that reached the player, shown at `coord`.
  struct YieldStreamed {
    static constexpr std::string_view caseName = "yieldStreamed";
    HexCoordinate coord;
    std::string playerID;
    std::int64_t lrDelta = 0;
    ResourceBundle resources;
    TILORA_PRESENTATION_CASE_CODING(YieldStreamed);
  };
  // Names two tiles but no player, so whoever needs the owners must look them up by coordinate.
  struct SiphonDrained {
    static constexpr std::string_view caseName = "siphonDrained";
    HexCoordinate source;
    HexCoordinate target;
    std::int64_t amount = 0;
    TILORA_PRESENTATION_CASE_CODING(SiphonDrained);
  };
  // Every listed tile lost the same amount.
  struct SiegeAttritionTicked {
    static constexpr std::string_view caseName = "siegeAttritionTicked";
    // The remote translation does not leave this empty: with no readable list it names the event's
    // target tile, and with neither it drops the event.
    std::vector<HexCoordinate> coords;
    std::int64_t damagePerTile = 0;
    TILORA_PRESENTATION_CASE_CODING(SiegeAttritionTicked);
  };
  // The factions compare by position, so the same change with factionA and factionB swapped is an
  // unequal event.
  struct DiplomacyChanged {
    static constexpr std::string_view caseName = "diplomacyChanged";
    std::string factionA;
    std::string factionB;
    DiplomaticRelation status = DiplomaticRelation::neutral;
    TILORA_PRESENTATION_CASE_CODING(DiplomacyChanged);
  };
  struct QuestCompleted {
    static constexpr std::string_view caseName = "questCompleted";
    std::string questID;
    std::string title;
    std::int64_t rewardLR = 0;
    TILORA_PRESENTATION_CASE_CODING(QuestCompleted);
  };
  struct HivePulseTriggered {
    static constexpr std::string_view caseName = "hivePulseTriggered";
    HexCoordinate center;
    std::string playerID;
    HivePulseVariant variant = HivePulseVariant::raiseHive;
    // Falls back to the target tile alone when a remote payload lists none.
    std::vector<HexCoordinate> affectedCoords;
    TILORA_PRESENTATION_CASE_CODING(HivePulseTriggered);
  };
  struct RangedAttackFired {
    static constexpr std::string_view caseName = "rangedAttackFired";
    RangedAttackKind kind = RangedAttackKind::archerVolley;
    HexCoordinate source;
    HexCoordinate target;
    // The path of the shot, kept apart from the tiles it hurt. Without a readable list the remote
    // translation computes the axial ray from source to target, or uses the target alone if there
    // is no such ray.
    std::vector<HexCoordinate> rayCoords;
    std::vector<HexCoordinate> affectedCoords;
    std::string playerID;
    std::int64_t damageDealt = 0;
    TILORA_PRESENTATION_CASE_CODING(RangedAttackFired);
  };
  // A trap armed by one player went off under another.
  struct MineTriggered {
    static constexpr std::string_view caseName = "mineTriggered";
    HexCoordinate coord;
    std::string armedByPlayerID;
    std::string victimPlayerID;
    std::int64_t damageLR = 0;
    TILORA_PRESENTATION_CASE_CODING(MineTriggered);
  };
  struct AlliedTroopsLoaned {
    static constexpr std::string_view caseName = "alliedTroopsLoaned";
    std::string lenderID;
    std::string borrowerID;
    HexCoordinate source;
    HexCoordinate target;
    std::int64_t lrSent = 0;
    TILORA_PRESENTATION_CASE_CODING(AlliedTroopsLoaned);
  };
  // Tells of the lender and the loan but not of the borrower, so a view that needs both sides must
  // find the loan by its id.
  struct AlliedTroopsRecalled {
    static constexpr std::string_view caseName = "alliedTroopsRecalled";
    std::string loanID;
    std::string lenderID;
    HexCoordinate target;
    std::int64_t lrReturned = 0;
    TILORA_PRESENTATION_CASE_CODING(AlliedTroopsRecalled);
  };
  struct TileTradeUpdated {
    static constexpr std::string_view caseName = "tileTradeUpdated";
    std::string offerID;
    std::string proposerID;
    std::string recipientID;
    HexCoordinate offeredCoordinate;
    // Absent when the proposer names no tile in return.
    std::optional<HexCoordinate> requestedCoordinate;
    TileTradeOfferStatus status = TileTradeOfferStatus::pending;
    TILORA_PRESENTATION_CASE_CODING(TileTradeUpdated);
  };
  struct TradeRouteCycleExecuted {
    static constexpr std::string_view caseName = "tradeRouteCycleExecuted";
    std::string routeID;
    std::string ownerID;
    std::string partnerID;
    ResourceBundle offered;
    ResourceBundle requested;
    TILORA_PRESENTATION_CASE_CODING(TradeRouteCycleExecuted);
  };
  struct PremiumResourceDiscovered {
    static constexpr std::string_view caseName = "premiumResourceDiscovered";
    HexCoordinate coord;
    std::string playerID;
    PremiumResourceType resource = PremiumResourceType::silk;
    std::int64_t amount = 0;
    TILORA_PRESENTATION_CASE_CODING(PremiumResourceDiscovered);
  };
  struct SynthWorkshopConfigured {
    static constexpr std::string_view caseName = "synthWorkshopConfigured";
    std::string playerID;
    // Order and repeats are kept as given and count in equality, so the same resources in another
    // order make an unequal event.
    std::vector<TacticalResourceType> resources;
    TILORA_PRESENTATION_CASE_CODING(SynthWorkshopConfigured);
  };
  struct ShopBoostActivated {
    static constexpr std::string_view caseName = "shopBoostActivated";
    std::string playerID;
    std::string itemID;
    // A point in time, not a duration; a remote event without a readable one gets one hour from
    // the moment of translation.
    Date expiresAt;
    TILORA_PRESENTATION_CASE_CODING(ShopBoostActivated);
  };
  struct ShopItemUnlocked {
    static constexpr std::string_view caseName = "shopItemUnlocked";
    std::string playerID;
    std::string itemID;
    ShopUnlockMethod method = ShopUnlockMethod::credits;
    TILORA_PRESENTATION_CASE_CODING(ShopItemUnlocked);
  };
  // `itemID` is absent when the slot was emptied.
  struct ShopCosmeticEquipped {
    static constexpr std::string_view caseName = "shopCosmeticEquipped";
    std::string playerID;
    ShopCosmeticSlot slot = ShopCosmeticSlot::islandTheme;
    std::optional<std::string> itemID;
    TILORA_PRESENTATION_CASE_CODING(ShopCosmeticEquipped);
  };

#undef TILORA_PRESENTATION_CASE_CODING

  using Value = std::variant<
      TileReinforced, WildTileClaimed, FriendlyLRTransferred, TacticalAttackResolved, StructureBuilt, StructureUpgraded,
      StructureDemolished, BaseStructureBuilt, BaseStructureUpgraded, BaseStructureDemolished, UnitTrained,
      UnitUpgraded, UnitDismissed, UnitAbilityUsed, LRSent, SettlerFounded, StrideStepRecorded, YieldStreamed,
      SiphonDrained, SiegeAttritionTicked, DiplomacyChanged, QuestCompleted, HivePulseTriggered, RangedAttackFired,
      MineTriggered, AlliedTroopsLoaned, AlliedTroopsRecalled, TileTradeUpdated, TradeRouteCycleExecuted,
      PremiumResourceDiscovered, SynthWorkshopConfigured, ShopBoostActivated, ShopItemUnlocked, ShopCosmeticEquipped>;

  // Implicit from any case.
  template <class C>
  requires(!std::is_same_v<std::remove_cvref_t<C>, GamePresentationEvent> && std::is_constructible_v<Value, C&&>)
      GamePresentationEvent(C&& value)  // NOLINT(google-explicit-constructor)
      : value_(std::forward<C>(value)) {}

  // Returns a reference into the event, so it must not outlive the event; calling this on a
  // temporary and keeping the reference leaves it dangling.
  const Value& value() const { return value_; }

  // Identity text: the case name and some of its values, separated by ":"
  // ("->" between a source and a target, "<>" between two equal partners),
  // for example "tileReinforced:-3,7:p1:4:6:2". Equal events have equal ids;
  // events that differ only in values the id leaves out share one.
  std::string id() const;

  // {"<caseName>": {<the case's fields by name>}}.
  Json toJson() const;
  // Exactly one key must name a case; other keys are ignored.
  static GamePresentationEvent fromJson(const Json& j);

  // Compares the held case first and then its fields, so a StructureBuilt and a StructureUpgraded
  // with the same tile, player, improvement and tier are unequal. Unlike id(), it leaves out no
  // field.
  bool operator==(const GamePresentationEvent&) const = default;

 private:
  // Held by value, so copying an event also copies its strings and coordinate lists.
  Value value_;
};

}  // namespace tilora
