/*
 * Pins the exact text of the game engine errors and their behaviour as C++ exceptions. An error
 * wraps one case of a variant together with that case's values, and its description is built from
 * them. One table pairs errors with their messages, and the first test walks it and proves that no
 * case of the variant is left out. The remaining tests look at what the table shows less clearly:
 * extreme numbers, carried text, final full stops, display names, equality, and getting the case
 * back after a throw.
 */
#include "core/commands/game_engine_error.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tilora {
namespace {

using E = GameEngineError;

// The error member is built straight from a case struct through E's implicit conversion, which is
// what lets the table rows name only the case and its values.
struct MessageCase {
  E error;
  std::string message;
};

// Every case once, with values that expose swapped or dropped arguments.
std::vector<MessageCase> allMessages() {
  // A new case in the variant needs a row here, or the coverage check in the first test fails.
  // Paired numbers differ on purpose: InsufficientLR{5, 2} must read as need 5, have 2, so swapped
  // arguments would show. Some values appear twice in a message, such as the 3 in 3/3 for the
  // daily boost limit. SessionFinished has two rows because its text depends on the session, which
  // is the match unless chapter is given.
  return {
      {E::InsufficientLR{5, 2}, "Need 5 Reserve LR, but you only have 2 LR."},
      {E::InsufficientSourceTileLR{{1, -2}, 2, 1},
       "Adjacent tile Hex(1, -2) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {E::InsufficientResources{"Wood x2, Stone x1"},
       "Missing required regional resources (Wood x2, Stone x1). Capture tiles with those resources first!"},
      {E::RespawnMustBeAtLeastFiveHexesAway{3},
       "Comeback Respawn must be at least 5 hexes away from your previous region (currently 3 hexes)."},
      {E::TargetTileIsProtectedByShield{4},
       "Target tile is protected by a Starter Shield for 4 more turn(s). Attacks are blocked."},
      {E::TileAtMaxLRCapacity{{-4, 0}, 10},
       "Tile Hex(-4, 0) is already at maximum capacity (\u2B2110 LR). Unlock higher limits as you progress!"},
      {E::NotVisitedInFootsteps{{7, -3}},
       "Cannot establish a Footstep Foothold at Hex(7, -3): you have not physically walked through this hex during "
       "a Walk."},
      {E::NoStructurePresent{{0, 1}}, "No structure present at Hex(0, 1) to upgrade."},
      {E::StructureAtMaxTier{{2, 2}, 3}, "Structure at Hex(2, 2) is already at maximum Tier 3."},
      {E::UnitAlreadyPresent{{-1, -1}}, "This tile already holds a combat unit at Hex(-1, -1)."},
      {E::NoUnitPresent{{5, 0}}, "No combat unit is stationed at Hex(5, 0)."},
      {E::UnitCapReached{6, 8}, "Realm unit cap reached (6/8). Claim more tiles to raise your cap."},
      {E::UnitAtMaxTier{{0, -9}, 3}, "Unit at Hex(0, -9) is already at maximum Tier 3."},
      {E::UnitRequiresHomeBaseBuilding{CombatUnitType::artillery, HomeBaseImprovement::synthWorkshop},
       "Training Artillery requires a Synth Workshop on your Home Base."},
      {E::UnitAbilityUnavailable{"cooldown active"}, "Unit ability unavailable: cooldown active"},
      {E::WarNotDeclared{"ai-rival-1"},
       "Cannot attack territory of ai-rival-1: war has not been declared. Declare war first via diplomacy!"},
      {E::InvalidDiplomaticAction{"already at war"}, "Diplomatic action rejected: already at war."},
      {E::TradingPostRequired{{3, 4}},
       "A Market structure or Home Base is required at Hex(3, 4) to establish a trade route."},
      {E::TileUnderSiegeCannotReceiveTransfers{{-2, 5}},
       "Tile at Hex(-2, 5) is under siege with severed supply lines. Transfers cannot reach it until the "
       "encirclement is broken!"},
      {E::HivePulseInvalidTarget{"center must be owned"}, "Hive pulse unavailable: center must be owned"},
      {E::RangedAttackRequiresStructure{"an Archer unit", {0, 0}},
       "Ranged attack unavailable at Hex(0, 0): requires an Archer unit."},
      {E::RangedAttackInvalidTarget{"out of range"}, "Ranged attack target invalid: out of range"},
      {E::SiphonRequired{{1, 1}}, "A Siphon unit is required at Hex(1, 1)."},
      {E::TileTradeNotAdjacent{{4, -1}, "ai-2"},
       "Tile at Hex(4, -1) must be directly adjacent to the recipient's borders to trade."},
      {E::MissingTacticalResource{CombatUnitType::archer, TacticalResourceType::ore},
       "Archer requires Ore (claim a Ore tile, trade for it, or synthesize it in a Synth Workshop)."},
      {E::DailyBoostLimitReached{3}, "Daily boost limit reached (3/3 boosts used today)."},
      {E::InsufficientPremiumCredits{"Gems 2"}, "Need more Premium credits (Gems 2) to unlock this item."},
      {E::ShopItemNotOwned{"trail_comet"}, "You must unlock 'trail_comet' before equipping it."},
      {E::InvalidShopItem{"nope"}, "Shop item 'nope' is unavailable or invalid for this action."},
      {E::ServerRejectedAction{12, "stale state"}, "Server rejected action #12: stale state"},
      {E::UnknownPlayer{}, "Player profile not found in game instance."},
      {E::TileNotOwnedByPlayer{}, "You must own this Liro tile to perform that action."},
      {E::TileAlreadyOwned{}, "That tile is already owned. Launch a tactical attack to contest it!"},
      {E::TargetNotAdjacentToRegion{},
       "Target tile must be adjacent to a tile you own (or reached during an active Walk)."},
      {E::InvalidAttackTarget{}, "Cannot attack your own tile or a non-adjacent tile."},
      {E::StrideMustStartFromOwnedTile{}, "A Walk must start from a Liro tile you own."},
      {E::NoActiveStride{}, "Start a Walk first to track real-world exploration."},
      {E::StrideStepMustBeAdjacent{}, "Next Walk step must be an adjacent Liro tile."},
      {E::ImprovementAlreadyPresent{}, "This tile already has an improvement structure."},
      {E::HomeBaseRequiresBaseStructure{}, "Home Base can only host Home Base-specific buildings."},
      {E::BaseStructureRequiresHomeBase{}, "Base buildings can only be built on your Home Base."},
      {E::SettlerTargetMustBeWild{}, "Settler can only establish a settlement hub on an unclaimed Wild tile."},
      {E::NotWipedOut{}, "Comeback Respawn is only available after all your territory is conquered (0 owned tiles)."},
      {E::UnderfootTileAlreadyOwned{},
       "The tile underfoot is already owned. Launch a tactical attack if it belongs to a rival."},
      {E::NothingToClaim{}, "This quest has no reward to claim yet."},
      {E::TradeOfferExpired{"Verdant Pact"}, "Trade offer from Verdant Pact has expired."},
      {E::SessionFinished{}, "This match is over and its result stands. Choose what comes next on its card."},
      {E::SessionFinished{E::SessionFinished::Session::chapter},
       "This chapter is over and its result stands. Choose what comes next on its card."},
  };
}

TEST(GameEngineErrorTest, EveryCaseHasItsMessage) {
  const auto cases = allMessages();
  // Collects the variant index of each row. Indices run from 0 to one less than the number of
  // cases and a set drops repeats, so the final size equals the number of cases only if each one
  // occurs. The two SessionFinished rows count once.
  std::set<std::size_t> covered;
  for (const auto& [error, message] : cases) {
    // Adds the case name to any failure in this pass of the loop, since the rows share the same
    // assertions.
    SCOPED_TRACE(std::string(json::caseName(error.value())));
    EXPECT_EQ(error.description(), message);
    // what() returns a C string, so the characters are compared; EXPECT_EQ on two char pointers
    // would compare addresses.
    EXPECT_STREQ(error.what(), message.c_str());
    covered.insert(error.value().index());
  }
  EXPECT_EQ(covered.size(), std::variant_size_v<E::Case>);
}

TEST(GameEngineErrorTest, NumbersAndCoordinatesKeepTheirSigns) {
  EXPECT_EQ(E(E::InsufficientLR{-3, -40}).description(), "Need -3 Reserve LR, but you only have -40 LR.");
  EXPECT_EQ(E(E::NoUnitPresent{{-3, 7}}).description(), "No combat unit is stationed at Hex(-3, 7).");
  // The lowest 64-bit value has no positive counterpart of the same width, so formatting that
  // flips the sign before printing would break here. Both ends of the range must come out in full.
  EXPECT_EQ(E(E::UnitCapReached{INT64_MIN, INT64_MAX}).description(),
            "Realm unit cap reached (-9223372036854775808/9223372036854775807). Claim more tiles to raise your cap.");
}

TEST(GameEngineErrorTest, CarriedTextsAreWrittenAsTheyAre) {
  EXPECT_EQ(E(E::ServerRejectedAction{12, ""}).description(), "Server rejected action #12: ");
  // The text is neither trimmed nor escaped. The two leading blanks follow the one in the message
  // itself, which gives three after the colon, and the trailing blank stays at the end.
  EXPECT_EQ(E(E::UnitAbilityUnavailable{"  padded "}).description(), "Unit ability unavailable:   padded ");
  EXPECT_EQ(E(E::ShopItemNotOwned{"it's"}).description(), "You must unlock 'it's' before equipping it.");
}

// A full stop is added unless the reason already ends in one. So "already at war" gains a stop and
// "Wait..." keeps its three, while "Not now!" becomes "Not now!." because other end marks do not
// count.
TEST(GameEngineErrorTest, DiplomaticReasonGetsExactlyOneFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"already at war", "Diplomatic action rejected: already at war."},
      {"Cannot form a pact with yourself.", "Diplomatic action rejected: Cannot form a pact with yourself."},
      {"Wait...", "Diplomatic action rejected: Wait..."},
      {"Not now!", "Diplomatic action rejected: Not now!."},
      {"", "Diplomatic action rejected: ."},
  };
  for (const auto& [reason, message] : cases) {
    EXPECT_EQ(E(E::InvalidDiplomaticAction{reason}).description(), message) << reason;
  }
}

// Each loop varies one enumeration and holds the other values fixed, so a failure points at a
// single display name. The lists are written by hand and are not counted against the enumerations,
// so a new value needs its own row.
TEST(GameEngineErrorTest, DisplayNamesOfEveryEnumerationValue) {
  const std::pair<CombatUnitType, const char*> units[] = {
      {CombatUnitType::vanguard, "Vanguard"}, {CombatUnitType::archer, "Archer"},
      {CombatUnitType::medic, "Medic"},       {CombatUnitType::siphon, "Siphon"},
      {CombatUnitType::beam, "Beam"},         {CombatUnitType::artillery, "Artillery"},
  };
  for (const auto& [unit, name] : units) {
    EXPECT_EQ(E(E::UnitRequiresHomeBaseBuilding{unit, HomeBaseImprovement::healthDepartment}).description(),
              std::string("Training ") + name + " requires a Health Department on your Home Base.");
  }
  const std::pair<HomeBaseImprovement, const char*> buildings[] = {
      {HomeBaseImprovement::townHall, "Town Hall"},
      {HomeBaseImprovement::healthDepartment, "Health Department"},
      {HomeBaseImprovement::civicChapter, "Civic Chapter"},
      {HomeBaseImprovement::scoutGuild, "Scout Guild"},
      {HomeBaseImprovement::transitHub, "Transit Hub"},
      {HomeBaseImprovement::synthWorkshop, "Synth Workshop"},
  };
  for (const auto& [building, name] : buildings) {
    EXPECT_EQ(E(E::UnitRequiresHomeBaseBuilding{CombatUnitType::medic, building}).description(),
              std::string("Training Medic requires a ") + name + " on your Home Base.");
  }
  const std::pair<TacticalResourceType, const char*> resources[] = {{TacticalResourceType::timber, "Timber"},
                                                                    {TacticalResourceType::hides, "Hides"},
                                                                    {TacticalResourceType::ore, "Ore"}};
  // The resource name stands twice in this message, after "requires" and again before "tile", and
  // building the expected text from one name checks both places.
  for (const auto& [resource, name] : resources) {
    EXPECT_EQ(E(E::MissingTacticalResource{CombatUnitType::siphon, resource}).description(),
              std::string("Siphon requires ") + name + " (claim a " + name +
                  " tile, trade for it, or synthesize it in a Synth Workshop).");
  }
}

// The message for TileTradeNotAdjacent does not mention the recipient, so "ai-1" and "ai-2" give
// the same description. The errors must still differ, which means that comparing descriptions is
// no substitute for comparing errors.
TEST(GameEngineErrorTest, EqualityComparesCaseAndValuesNotMessages) {
  const E a = E::TileTradeNotAdjacent{{1, 1}, "ai-1"};
  const E b = E::TileTradeNotAdjacent{{1, 1}, "ai-2"};
  EXPECT_EQ(a.description(), b.description());
  EXPECT_NE(a, b);
  EXPECT_EQ(a, E(E::TileTradeNotAdjacent{{1, 1}, "ai-1"}));
  EXPECT_NE(E(E::NoStructurePresent{{0, 0}}), E(E::NoStructurePresent{{0, 1}}));

  // Different cases with the same values are still different errors.
  EXPECT_NE(E(E::UnitAbilityUnavailable{"x"}), E(E::HivePulseInvalidTarget{"x"}));
  // Both cases carry a single text with the same content, so only the kind of case can tell them
  // apart.
  EXPECT_NE(E(E::ShopItemNotOwned{"a"}), E(E::InvalidShopItem{"a"}));
}

// Follows the path of a handler that knows only std::exception. Catching by reference keeps the
// whole object, so what() gives the full message and dynamic_cast can recover the concrete error;
// catching by value would slice it off.
TEST(GameEngineErrorTest, ThrownAndCaughtWithItsCase) {
  try {
    throw E(E::InsufficientLR{.required = 9, .available = 4});
  } catch (const std::exception& caught) {
    EXPECT_STREQ(caught.what(), "Need 9 Reserve LR, but you only have 4 LR.");
    const auto* error = dynamic_cast<const E*>(&caught);
    // The fatal ASSERT form ends the test here on null, so the pointer is not dereferenced below.
    ASSERT_NE(error, nullptr);
    // Yields null when the error holds a different case. Otherwise it points into the caught
    // exception itself, so the pointer must not be used after the catch block ends.
    const auto* payload = std::get_if<E::InsufficientLR>(&error->value());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->required, 9);
    EXPECT_EQ(payload->available, 4);
  }
}

}  // namespace
}  // namespace tilora
