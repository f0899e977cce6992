/*
 * Defines the exception that carries one refusal out of a closed set, each a small struct with the
 * values its message needs. A struct passes through the converting constructor into the Case
 * variant, and the constructor then composes the sentence from it. Code that has to react to a
 * refusal inspects value(), while display code reads description() or what(). A new refusal needs
 * its struct, an entry in Case and an overload in the Describe visitor.
 */
#pragma once
// The rules engine's refusal of a game action. The description is the English
// sentence the player reads in the error banner.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/model/combat_unit.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/improvements.hpp"
#include "core/model/resource_node.hpp"

namespace tilora {

// Has no default constructor, so an error is built from a case or from another error. Deriving
// from std::exception lets a general handler print the same sentence through what().
class GameEngineError : public std::exception {
 public:
  // The case structs are aggregates, filled by position in declaration order: InsufficientLR{5, 3}
  // means 5 required and 3 available, and reads "Need 5 Reserve LR, but you only have 3 LR."
  // Reordering members of the same type would still compile and change what such initializers
  // mean.
  struct InsufficientLR {
    // Each case has a caseName, its struct name with a small first letter, so a generic visitor
    // can read it from whichever alternative is held. Being static, it takes no room in the object
    // and no part in ==. Renaming a struct does not update it.
    static constexpr std::string_view caseName = "insufficientLR";
    std::int64_t required = 0;
    std::int64_t available = 0;
    bool operator==(const InsufficientLR&) const = default;
  };
  struct InsufficientSourceTileLR {
    static constexpr std::string_view caseName = "insufficientSourceTileLR";
    HexCoordinate source;
    // Counts the 1 LR that must stay on the source tile, so a required value of 2 lets 1 LR move
    // in. Both amounts refer to this tile, not to the player's reserve.
    std::int64_t required = 0;
    std::int64_t available = 0;
    bool operator==(const InsufficientSourceTileLR&) const = default;
  };
  struct InsufficientResources {
    static constexpr std::string_view caseName = "insufficientResources";
    // Ready-made text that goes into the message in parentheses; code cannot read single resources
    // or amounts from it.
    std::string required;
    bool operator==(const InsufficientResources&) const = default;
  };
  struct RespawnMustBeAtLeastFiveHexesAway {
    static constexpr std::string_view caseName = "respawnMustBeAtLeastFiveHexesAway";
    // The distance found, not the minimum. The minimum appears only in the case's name and its
    // message.
    std::int64_t currentDistance = 0;
    bool operator==(const RespawnMustBeAtLeastFiveHexesAway&) const = default;
  };
  struct TargetTileIsProtectedByShield {
    static constexpr std::string_view caseName = "targetTileIsProtectedByShield";
    std::int64_t remainingTurns = 0;
    bool operator==(const TargetTileIsProtectedByShield&) const = default;
  };
  struct TileAtMaxLRCapacity {
    static constexpr std::string_view caseName = "tileAtMaxLRCapacity";
    HexCoordinate coordinate;
    // The capacity that applies to this tile; the message shows it as the limit already reached.
    std::int64_t maxLR = 0;
    bool operator==(const TileAtMaxLRCapacity&) const = default;
  };
  struct NotVisitedInFootsteps {
    static constexpr std::string_view caseName = "notVisitedInFootsteps";
    HexCoordinate target;
    bool operator==(const NotVisitedInFootsteps&) const = default;
  };
  struct NoStructurePresent {
    static constexpr std::string_view caseName = "noStructurePresent";
    HexCoordinate coordinate;
    bool operator==(const NoStructurePresent&) const = default;
  };
  struct StructureAtMaxTier {
    static constexpr std::string_view caseName = "structureAtMaxTier";
    HexCoordinate coordinate;
    // The tier the structure already has, which is also the highest; the message prints it as the
    // maximum.
    std::int64_t tier = 0;
    bool operator==(const StructureAtMaxTier&) const = default;
  };
  struct UnitAlreadyPresent {
    static constexpr std::string_view caseName = "unitAlreadyPresent";
    HexCoordinate coordinate;
    bool operator==(const UnitAlreadyPresent&) const = default;
  };
  struct NoUnitPresent {
    static constexpr std::string_view caseName = "noUnitPresent";
    HexCoordinate coordinate;
    bool operator==(const NoUnitPresent&) const = default;
  };
  struct UnitCapReached {
    static constexpr std::string_view caseName = "unitCapReached";
    // current comes before cap, matching the message: UnitCapReached{6, 6} reads "(6/6)". Swapped
    // arguments would compile unnoticed.
    std::int64_t current = 0;
    std::int64_t cap = 0;
    bool operator==(const UnitCapReached&) const = default;
  };
  struct UnitAtMaxTier {
    static constexpr std::string_view caseName = "unitAtMaxTier";
    HexCoordinate coordinate;
    std::int64_t tier = 0;
    bool operator==(const UnitAtMaxTier&) const = default;
  };
  struct UnitRequiresHomeBaseBuilding {
    static constexpr std::string_view caseName = "unitRequiresHomeBaseBuilding";
    // The enum defaults here and in MissingTacticalResource only keep a default-built case from
    // holding indeterminate values, which == and the message would otherwise read. They do not say
    // which unit or building was refused, so both members should be set.
    CombatUnitType unit = CombatUnitType::vanguard;
    HomeBaseImprovement required = HomeBaseImprovement::townHall;
    bool operator==(const UnitRequiresHomeBaseBuilding&) const = default;
  };
  struct UnitAbilityUnavailable {
    static constexpr std::string_view caseName = "unitAbilityUnavailable";
    std::string reason;
    bool operator==(const UnitAbilityUnavailable&) const = default;
  };
  struct WarNotDeclared {
    static constexpr std::string_view caseName = "warNotDeclared";
    // Printed as it stands after "Cannot attack territory of", so the player sees this string and
    // not a looked-up display name.
    std::string factionID;
    bool operator==(const WarNotDeclared&) const = default;
  };
  struct InvalidDiplomaticAction {
    static constexpr std::string_view caseName = "invalidDiplomaticAction";
    // May end with a full stop or not; the message adds one only when it is absent.
    std::string reason;
    bool operator==(const InvalidDiplomaticAction&) const = default;
  };
  struct TradingPostRequired {
    static constexpr std::string_view caseName = "tradingPostRequired";
    HexCoordinate coordinate;
    bool operator==(const TradingPostRequired&) const = default;
  };
  struct TileUnderSiegeCannotReceiveTransfers {
    static constexpr std::string_view caseName = "tileUnderSiegeCannotReceiveTransfers";
    HexCoordinate coordinate;
    bool operator==(const TileUnderSiegeCannotReceiveTransfers&) const = default;
  };
  struct HivePulseInvalidTarget {
    static constexpr std::string_view caseName = "hivePulseInvalidTarget";
    std::string reason;
    bool operator==(const HivePulseInvalidTarget&) const = default;
  };
  struct RangedAttackRequiresStructure {
    static constexpr std::string_view caseName = "rangedAttackRequiresStructure";
    // Comes before the coordinate, unlike in the cases that start with one, so a positional
    // initializer gives the text first. The message adds the closing stop itself.
    std::string required;
    HexCoordinate coordinate;
    bool operator==(const RangedAttackRequiresStructure&) const = default;
  };
  struct RangedAttackInvalidTarget {
    static constexpr std::string_view caseName = "rangedAttackInvalidTarget";
    std::string reason;
    bool operator==(const RangedAttackInvalidTarget&) const = default;
  };
  struct SiphonRequired {
    static constexpr std::string_view caseName = "siphonRequired";
    HexCoordinate coordinate;
    bool operator==(const SiphonRequired&) const = default;
  };
  struct TileTradeNotAdjacent {
    static constexpr std::string_view caseName = "tileTradeNotAdjacent";
    HexCoordinate coordinate;
    // Carried for callers; the message does not show it.
    std::string recipientID;
    bool operator==(const TileTradeNotAdjacent&) const = default;
  };
  struct MissingTacticalResource {
    static constexpr std::string_view caseName = "missingTacticalResource";
    CombatUnitType unit = CombatUnitType::vanguard;
    // The resource the unit needs, not one the player holds; unit and required have different enum
    // types, so they cannot be swapped by accident.
    TacticalResourceType required = TacticalResourceType::timber;
    bool operator==(const MissingTacticalResource&) const = default;
  };
  struct DailyBoostLimitReached {
    static constexpr std::string_view caseName = "dailyBoostLimitReached";
    // The allowance for the day. No used count is kept, as the refusal means the two are equal.
    std::int64_t limit = 0;
    bool operator==(const DailyBoostLimitReached&) const = default;
  };
  struct InsufficientPremiumCredits {
    static constexpr std::string_view caseName = "insufficientPremiumCredits";
    // A string, unlike the integer amounts of InsufficientLR, so comparing two of these cases
    // compares text and not quantities.
    std::string required;
    bool operator==(const InsufficientPremiumCredits&) const = default;
  };
  struct ShopItemNotOwned {
    static constexpr std::string_view caseName = "shopItemNotOwned";
    std::string itemID;
    bool operator==(const ShopItemNotOwned&) const = default;
  };
  struct InvalidShopItem {
    static constexpr std::string_view caseName = "invalidShopItem";
    std::string itemID;
    bool operator==(const InvalidShopItem&) const = default;
  };
  struct ServerRejectedAction {
    static constexpr std::string_view caseName = "serverRejectedAction";
    // Printed after "#" in the message. It takes part in ==, so two rejections with the same
    // reason but different numbers are unequal.
    std::int64_t sequence = 0;
    std::string reason;
    bool operator==(const ServerRejectedAction&) const = default;
  };
  // A case without members: the alternative held is the whole message, and two such values always
  // compare equal.
  struct UnknownPlayer {
    static constexpr std::string_view caseName = "unknownPlayer";
    bool operator==(const UnknownPlayer&) const = default;
  };
  struct TileNotOwnedByPlayer {
    static constexpr std::string_view caseName = "tileNotOwnedByPlayer";
    bool operator==(const TileNotOwnedByPlayer&) const = default;
  };
  // Kept apart from UnderfootTileAlreadyOwned although both report an owned tile, since their
  // messages give different advice.
  struct TileAlreadyOwned {
    static constexpr std::string_view caseName = "tileAlreadyOwned";
    bool operator==(const TileAlreadyOwned&) const = default;
  };
  struct TargetNotAdjacentToRegion {
    static constexpr std::string_view caseName = "targetNotAdjacentToRegion";
    bool operator==(const TargetNotAdjacentToRegion&) const = default;
  };
  struct InvalidAttackTarget {
    static constexpr std::string_view caseName = "invalidAttackTarget";
    bool operator==(const InvalidAttackTarget&) const = default;
  };
  struct StrideMustStartFromOwnedTile {
    static constexpr std::string_view caseName = "strideMustStartFromOwnedTile";
    bool operator==(const StrideMustStartFromOwnedTile&) const = default;
  };
  struct NoActiveStride {
    static constexpr std::string_view caseName = "noActiveStride";
    bool operator==(const NoActiveStride&) const = default;
  };
  struct StrideStepMustBeAdjacent {
    static constexpr std::string_view caseName = "strideStepMustBeAdjacent";
    bool operator==(const StrideStepMustBeAdjacent&) const = default;
  };
  struct ImprovementAlreadyPresent {
    static constexpr std::string_view caseName = "improvementAlreadyPresent";
    bool operator==(const ImprovementAlreadyPresent&) const = default;
  };
  // Mirror of BaseStructureRequiresHomeBase: this one refuses an ordinary structure on the Home
  // Base, the other a base building anywhere else.
  struct HomeBaseRequiresBaseStructure {
    static constexpr std::string_view caseName = "homeBaseRequiresBaseStructure";
    bool operator==(const HomeBaseRequiresBaseStructure&) const = default;
  };
  struct BaseStructureRequiresHomeBase {
    static constexpr std::string_view caseName = "baseStructureRequiresHomeBase";
    bool operator==(const BaseStructureRequiresHomeBase&) const = default;
  };
  struct SettlerTargetMustBeWild {
    static constexpr std::string_view caseName = "settlerTargetMustBeWild";
    bool operator==(const SettlerTargetMustBeWild&) const = default;
  };
  struct NotWipedOut {
    static constexpr std::string_view caseName = "notWipedOut";
    bool operator==(const NotWipedOut&) const = default;
  };
  struct UnderfootTileAlreadyOwned {
    static constexpr std::string_view caseName = "underfootTileAlreadyOwned";
    bool operator==(const UnderfootTileAlreadyOwned&) const = default;
  };
  struct NothingToClaim {
    static constexpr std::string_view caseName = "nothingToClaim";
    bool operator==(const NothingToClaim&) const = default;
  };
  struct TradeOfferExpired {
    static constexpr std::string_view caseName = "tradeOfferExpired";
    // Shown to the player as given, so it should hold a readable name.
    std::string sender;
    bool operator==(const TradeOfferExpired&) const = default;
  };
  // The match, battle or chapter the world is played for has its result,
  // which no later command may change.
  struct SessionFinished {
    static constexpr std::string_view caseName = "sessionFinished";
    // There is no separate value for a battle; whatever is not a chapter gets the match wording.
    enum class Session { match, chapter };
    Session session = Session::match;
    bool operator==(const SessionFinished&) const = default;
  };

  using Case =
      std::variant<InsufficientLR, InsufficientSourceTileLR, InsufficientResources, RespawnMustBeAtLeastFiveHexesAway,
                   TargetTileIsProtectedByShield, TileAtMaxLRCapacity, NotVisitedInFootsteps, NoStructurePresent,
                   StructureAtMaxTier, UnitAlreadyPresent, NoUnitPresent, UnitCapReached, UnitAtMaxTier,
                   UnitRequiresHomeBaseBuilding, UnitAbilityUnavailable, WarNotDeclared, InvalidDiplomaticAction,
                   TradingPostRequired, TileUnderSiegeCannotReceiveTransfers, HivePulseInvalidTarget,
                   RangedAttackRequiresStructure, RangedAttackInvalidTarget, SiphonRequired, TileTradeNotAdjacent,
                   MissingTacticalResource, DailyBoostLimitReached, InsufficientPremiumCredits, ShopItemNotOwned,
                   InvalidShopItem, ServerRejectedAction, UnknownPlayer, TileNotOwnedByPlayer, TileAlreadyOwned,
                   TargetNotAdjacentToRegion, InvalidAttackTarget, StrideMustStartFromOwnedTile, NoActiveStride,
                   StrideStepMustBeAdjacent, ImprovementAlreadyPresent, HomeBaseRequiresBaseStructure,
                   BaseStructureRequiresHomeBase, SettlerTargetMustBeWild, NotWipedOut, UnderfootTileAlreadyOwned,
                   NothingToClaim, TradeOfferExpired, SessionFinished>;

  // Implicit from any case, so `throw GameEngineError(GameEngineError::UnknownPlayer{})`
  // and returning a case where an error is expected both read naturally.
  GameEngineError(Case value);  // NOLINT(google-explicit-constructor)
  // Lets a bare case struct become an error in one implicit step. Without it, returning a case
  // would need two user-defined conversions, struct to Case and Case to error, and the language
  // applies only one. The constraint admits what Case can be built from and leaves Case itself,
  // after stripping const and reference, to the constructor above. A GameEngineError does not
  // qualify either, so copies still use the copy constructor. UnitCapReached{6, 6} thus becomes a
  // Case holding that alternative and then gets its "(6/6)" sentence.
  template <class C>
  requires std::is_constructible_v<Case, C&&> &&
      (!std::is_same_v<std::decay_t<C>, Case>)GameEngineError(C&& value)  // NOLINT(google-explicit-constructor)
      : GameEngineError(Case(std::forward<C>(value))) {}

  // Returns a reference into this error, so it must not outlive it. Use std::get_if or std::visit
  // to reach a case's members.
  const Case& value() const { return value_; }

  // The player-facing message.
  const std::string& description() const { return description_; }
  // Can be noexcept because the text was composed during construction and nothing is allocated
  // here. The pointer lasts only as long as this object and its unchanged description.
  const char* what() const noexcept override { return description_.c_str(); }

  // Same case and equal values; the description plays no part.
  bool operator==(const GameEngineError& other) const { return value_ == other.value_; }

 private:
  // Static because it runs while the object is still being constructed; it depends on nothing but
  // the case passed in.
  static std::string describe(const Case& value);

  // Must stay declared above description_. Members are initialized in declaration order whatever
  // the initializer list says, and the description is computed from this one.
  Case value_;
  std::string description_;
};

}  // namespace tilora
