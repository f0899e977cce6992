/*
 * Checks the active abilities of stationed units: a medic's Field Patch, which adds LR to an own
 * tile, and a siphon's Leech Burst, which pulls LR out of a hostile neighbour. The tests are
 * mostly tables whose rows rebuild the world by calling SetUp again, arrange one situation and
 * then call useUnitAbility. Successful rows follow the LR from reserve to tile, where both
 * abilities cost 2. Refused rows expect an exact message and an unchanged world, and their
 * arrangements fix the order of the checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// The default acting tile; the next constant is its direct neighbour, so it is in reach of both
// abilities.
const HexCoordinate unitAbilitySource{0, 0};
const HexCoordinate unitAbilityEast{1, 0};
const std::string unitAbilityRival = "rival";

class UnitAbilityTest : public RulesWorld {
 protected:
  // Also called by hand at the start of each table row, so it must rebuild everything a row can
  // change. It leaves the local player with 10 in reserve and one tile of 3 LR without a unit.
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 10));
    addPlayer(player(unitAbilityRival, 0));
    put(ownedTile(unitAbilitySource, local, 3));
  }

  // Places a unit directly, without its price or training requirements. Putting a new tile on the
  // same hex afterwards would discard the unit, so this has to come after put.
  void station(HexCoordinate at, CombatUnitType type, std::int64_t tier = 1) {
    engine.withMutableTile(at, [&](HexTile& t) { t.combatUnit = CombatUnitState(type, tier); });
  }
  void shape(HexCoordinate c, const std::function<void(HexTile&)>& change) { engine.withMutableTile(c, change); }
  std::int64_t reserve() const { return playerOf(local).lrBalance; }
};

// A patch is worth one more than the medic's tier, limited by the room left: tier 3 adds 4 and
// tier 2 adds 3, while tier 1 would add 2 but a tile at 9 of 10 takes only 1. The price stays 2
// even when part of the patch is cut off.
TEST_F(UnitAbilityTest, FieldPatch) {
  struct Case {
    const char* name;
    std::int64_t tier;
    std::optional<HexCoordinate> target;
    std::int64_t targetLR;
    std::int64_t added;
  };
  const Case cases[] = {
      {"own tile short of its cap by 1", 1, std::nullopt, 9, 1},
      {"adjacent own tile, tier 3", 3, unitAbilityEast, 2, 4},
      {"tier 2 on the source named explicitly", 2, unitAbilitySource, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Without a target the medic patches the tile it stands on, the same tile the third row names
    // explicitly.
    const HexCoordinate patched = c.target.value_or(unitAbilitySource);
    // Comes before the medic is stationed because two of the rows patch the source itself, and
    // replacing that tile later would remove the medic.
    put(ownedTile(patched, local, c.targetLR));
    // Stale values, so the checks can tell that a patch also counts as tending: the tended turn
    // becomes the current one and neglect returns to 0.
    shape(patched, [](HexTile& t) {
      t.lastTendedTurn = -4;
      t.turnsNeglected = 3;
    });
    station(unitAbilitySource, CombatUnitType::medic, c.tier);
    const std::int64_t before = reserve();
    EXPECT_EQ(engine.useUnitAbility(local, unitAbilitySource, c.target), c.added);
    EXPECT_EQ(reserve(), before - 2);
    EXPECT_EQ(stored(patched).lr, c.targetLR + c.added);
    EXPECT_EQ(stored(patched).lastTendedTurn, engine.currentTurn());
    EXPECT_EQ(stored(patched).turnsNeglected, 0);
    EXPECT_EQ(lastEvent(), "\U0001FA79 Name of player-local used Field Patch on " + patched.description() + " (+" +
                               std::to_string(c.added) + " LR).");
  }
}

TEST_F(UnitAbilityTest, RefusalsChangeNothing) {
  struct Case {
    const char* name;
    // Runs after SetUp in the loop, not when the table is built, so each row changes a new world.
    std::function<void()> arrange;
    std::string playerID;
    std::optional<HexCoordinate> target;
    std::string message;
  };
  // Shared by the patch rows, which add the one obstacle they test on top of a working medic.
  const auto medic = [this] { station(unitAbilitySource, CombatUnitType::medic); };
  const Case cases[] = {
      {"unknown player", medic, "nobody", std::nullopt, "Player profile not found in game instance."},
      {"source of another faction", [this] { put(ownedTile(unitAbilitySource, unitAbilityRival, 3)); }, local, std::nullopt,
       "You must own this Liro tile to perform that action."},
      {"no unit", [] {}, local, std::nullopt, "No combat unit is stationed at Hex(0, 0)."},
      {"patch two hexes away",
       [&, this] {
         medic();
         // Owned by the player and far from full, so the distance of two hexes is the only thing
         // wrong with it.
         put(ownedTile(HexCoordinate(2, 0), local, 2));
       },
       local, HexCoordinate(2, 0),
       "Unit ability unavailable: Field Patch target must be this tile or an adjacent owned tile."},
      {"patch a rival tile",
       [&, this] {
         medic();
         // Adjacent and therefore within reach, which leaves ownership as the reason for the
         // refusal.
         put(ownedTile(unitAbilityEast, unitAbilityRival, 2));
       },
       local, unitAbilityEast, "Unit ability unavailable: Field Patch can only target a tile you own."},
      {"patch a besieged tile",
       [&, this] {
         medic();
         shape(unitAbilitySource, [](HexTile& t) { t.isUnderSiege = true; });
       },
       local, std::nullopt, "Unit ability unavailable: Cannot patch a tile that is currently under siege."},
      {"patch a full tile",
       [&, this] {
         medic();
         // 10 is this player's tile cap, so there is no room for even one LR and the call refuses
         // instead of charging for nothing.
         shape(unitAbilitySource, [](HexTile& t) { t.lr = 10; });
       },
       local, std::nullopt, "Unit ability unavailable: Target tile is already at maximum capacity."},
      {"patch without the price",
       [&, this] {
         medic();
         // One LR short of the price of 2, with a valid target, so the check of the reserve is
         // what refuses.
         updatePlayer(local, [](PlayerState& p) { p.lrBalance = 1; });
       },
       local, std::nullopt, "Need 2 Reserve LR, but you only have 1 LR."},
      {"vanguard", [this] { station(unitAbilitySource, CombatUnitType::vanguard); }, local, std::nullopt,
       "Unit ability unavailable: Vanguard does not use this active ability command."},
      {"archer", [this] { station(unitAbilitySource, CombatUnitType::archer); }, local, std::nullopt,
       "Unit ability unavailable: Archer does not use this active ability command."},
      {"beam", [this] { station(unitAbilitySource, CombatUnitType::beam); }, local, std::nullopt,
       "Unit ability unavailable: Beam does not use this active ability command."},
      {"artillery", [this] { station(unitAbilitySource, CombatUnitType::artillery); }, local, std::nullopt,
       "Unit ability unavailable: Artillery does not use this active ability command."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes what the previous row arranged; a leftover siege flag or rival owner would otherwise
    // trigger the wrong refusal.
    SetUp();
    c.arrange();
    expectRefusedUnchanged([&] { engine.useUnitAbility(c.playerID, unitAbilitySource, c.target); }, c.message);
  }
}

// A neighbour qualifies when its owner is at war with the player or is a raider, it has no starter
// shield, and it can lose a point. An ordinary tile of 1 LR can, by falling to wild; a home base
// of 1 LR cannot.
TEST_F(UnitAbilityTest, LeechBurstNeedsADrainableHostileNeighbour) {
  const std::string noTarget = "Unit ability unavailable: No adjacent hostile border target available for Leech Burst.";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool qualifies;
  };
  const Case cases[] = {
      {"a neutral faction's tile", [this] { put(ownedTile(unitAbilityEast, unitAbilityRival, 3)); }, false},
      {"a shielded hostile tile",
       [this] {
         // War is declared first so that the shield alone stands in the way; without it the row
         // would be refused for neutrality, like the one above.
         engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, unitAbilityRival);
         put(ownedTile(unitAbilityEast, unitAbilityRival, 3));
         shape(unitAbilityEast, [](HexTile& t) { t.starterShieldTurns = 2; });
       },
       false},
      {"a hostile home base of 1 LR",
       [this] {
         // Hostile and unshielded, so only the home base flag separates this row from the next,
         // which qualifies.
         engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, unitAbilityRival);
         put(ownedTile(unitAbilityEast, unitAbilityRival, 1));
         shape(unitAbilityEast, [](HexTile& t) { t.isHomeBase = true; });
       },
       false},
      {"a hostile tile of 1 LR",
       [this] {
         engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, unitAbilityRival);
         put(ownedTile(unitAbilityEast, unitAbilityRival, 1));
       },
       true},
      {"a raider's tile without any war", [this] { put(ownedTile(unitAbilityEast, "raider-horde-7", 3)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Stationed before the row's arrangement, which touches only the eastern tile and so leaves
    // the siphon in place.
    station(unitAbilitySource, CombatUnitType::siphon);
    c.arrange();
    if (!c.qualifies) {
      expectRefusedUnchanged([&] { engine.useUnitAbility(local, unitAbilitySource, std::nullopt); }, noTarget);
      continue;
    }
    // Read before the burst because the outcome depends on it: 3 becomes 2, while 1 turns the tile
    // wild.
    const std::int64_t eastBefore = stored(unitAbilityEast).lr;
    const std::int64_t before = reserve();
    EXPECT_EQ(engine.useUnitAbility(local, unitAbilitySource, std::nullopt), 1);
    EXPECT_EQ(reserve(), before - 2);
    // One LR leaves the neighbour (a 1 LR tile falls to wild) and reaches the siphon.
    if (eastBefore > 1) EXPECT_EQ(stored(unitAbilityEast).lr, eastBefore - 1);
    else EXPECT_TRUE(stored(unitAbilityEast).ownership.isWild());
    // The source began at 3, so the drained point lands on the siphon's own tile and not in the
    // reserve, which only pays the price.
    EXPECT_EQ(stored(unitAbilitySource).lr, 4);
  }
}

TEST_F(UnitAbilityTest, LeechBurstGeneratesNoNeighbourAndRefusesBeforeThePrice) {
  station(unitAbilitySource, CombatUnitType::siphon);
  // A reserve of 1 is below the price, so whichever message appears first reveals the order of the
  // checks: here the missing target wins.
  updatePlayer(local, [](PlayerState& p) { p.lrBalance = 1; });
  const std::size_t tilesBefore = engine.tiles().size();
  expectRefusedUnchanged([&] { engine.useUnitAbility(local, unitAbilitySource, std::nullopt); },
                         "Unit ability unavailable: No adjacent hostile border target available for Leech Burst.");
  // Looking for targets must not create the neighbouring hexes, so the number of known tiles stays
  // the same.
  EXPECT_EQ(engine.tiles().size(), tilesBefore);

  // With a valid target in place, the same reserve of 1 now leads to the refusal over the price.
  put(ownedTile(unitAbilityEast, "raider-horde-7", 3));
  expectRefusedUnchanged([&] { engine.useUnitAbility(local, unitAbilitySource, std::nullopt); },
                         "Need 2 Reserve LR, but you only have 1 LR.");

  updatePlayer(local, [](PlayerState& p) { p.lrBalance = 5; });
  // The target is still there and 5 covers the price, which leaves the siege on the siphon's own
  // tile as the only obstacle.
  shape(unitAbilitySource, [](HexTile& t) { t.isUnderSiege = true; });
  expectRefusedUnchanged([&] { engine.useUnitAbility(local, unitAbilitySource, std::nullopt); },
                         "Unit ability unavailable: Cannot trigger Leech Burst while under siege.");
}

TEST_F(UnitAbilityTest, ThroughTheActionTable) {
  station(unitAbilitySource, CombatUnitType::medic);
  // The same patch sent as an action returns no value on success, unlike the direct call, which
  // returns the LR added.
  EXPECT_EQ(engine.dispatch(GameAction::UseUnitAbility{local, unitAbilitySource, std::nullopt}), std::nullopt);
  // A tier 1 medic adds 2 to the 3 the tile had.
  EXPECT_EQ(stored(unitAbilitySource).lr, 5);
  // Using an ability counts as activity. The lookup with at would throw if the player had no
  // entry, so an entry of 0 is really there.
  EXPECT_EQ(engine.idleTurnsByPlayer().at(local), 0);
}

}  // namespace
}  // namespace tilora
