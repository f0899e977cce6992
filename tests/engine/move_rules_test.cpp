/*
 * Checks how power and combat units travel between tiles, by transfer and by move, against a small
 * world that each test lays out itself. A test stores its tiles and relations, calls the engine,
 * then reads back the stored tiles, the event log or the last combat result. Refusals go through
 * expectRefusedUnchanged with the exact message expected, often one built by describe. The tables
 * of cases share one world per test, so each round must overwrite or clear what the round before
 * left behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;
using E = GameEngineError;

const std::string moveAlly = "ally-a";
const std::string moveRival = "rival-b";
// Serves as a tile owner and as one side of a relation; unlike the two ids above, it gets no
// addPlayer call in SetUp.
const std::string raider = "raider-horde-3";

// Builds the expected text from the engine's own error type, so these checks pin which error is
// raised and with what values, while the messages spelled out as literals pin the wording itself.
std::string describe(E::Case c) { return E(std::move(c)).description(); }

class MoveRules : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 20));
    addPlayer(player(moveAlly));
    addPlayer(player(moveRival));
  }

  // Returns a reference to the single scratch member, which the next call overwrites. Callers must
  // therefore copy the tile or hand it to put before calling again; holding two results at once
  // would give the same tile twice.
  HexTile& mine(HexCoordinate c, std::int64_t lr, std::optional<CombatUnitType> unit = std::nullopt) {
    scratch = ownedTile(c, local, lr);
    if (unit) scratch.combatUnit = CombatUnitState(*unit, 2);
    return scratch;
  }

  // A Transit Hub home base at (0, 0).
  void hub(std::int64_t tier, bool besieged = false) {
    // The 6 LR decide the amounts checked later: one stays behind, so a full transfer from the hub
    // moves 5.
    HexTile home = ownedTile(HexCoordinate(0, 0), local, 6);
    home.isHomeBase = true;
    home.baseImprovement = HomeBaseImprovement::transitHub;
    home.structureTier = tier;
    home.isUnderSiege = besieged;
    put(home);
  }

  HexTile scratch = wildTile(HexCoordinate(0, 0));
};

// ---- Transfers ------------------------------------------------------------

TEST_F(MoveRules, TransferMovesWhatFitsAndKeepsOneBehind) {
  // The amount moved is the smaller of what the source can spare, keeping 1, and the room left
  // below 10. With 5 and 3 that is min(4, 7) = 4; with 5 and 9 it is min(4, 1) = 1. A unit can
  // travel even when that amount is 0, because the source holds just 1 LR or the target is already
  // full.
  struct Case {
    const char* name;
    std::int64_t sourceLR;
    std::optional<CombatUnitType> sourceUnit;
    std::int64_t targetLR;
    std::int64_t moved;
    bool unitMoves;
    // The wording follows the power, not the unit: any LR moved gives a "marched" line that leaves
    // the unit out, and only a transfer of 0 LR gives a "repositioned" line naming it.
    std::string line;
  };
  const HexCoordinate s(0, 0), t(1, 0);
  const std::string name = "Name of " + local;
  const Case cases[] = {
      {"plenty of room", 5, std::nullopt, 3, 4, false, name + " marched 4 LR from Hex(0, 0) to Hex(1, 0)."},
      {"nearly full", 5, std::nullopt, 9, 1, false, name + " marched 1 LR from Hex(0, 0) to Hex(1, 0)."},
      {"unit and power", 4, CombatUnitType::vanguard, 3, 3, true, name + " marched 3 LR from Hex(0, 0) to Hex(1, 0)."},
      {"only the unit", 1, CombatUnitType::archer, 3, 0, true,
       name + " repositioned Archer from Hex(0, 0) to Hex(1, 0)."},
      {"unit into a full tile", 6, CombatUnitType::medic, 10, 0, true,
       name + " repositioned Medic from Hex(0, 0) to Hex(1, 0)."},
  };
  for (const Case& c : cases) {
    HexTile source = mine(s, c.sourceLR, c.sourceUnit);
    // Both tiles start with a direction and a non-zero neglect count, so a cleared or reset field
    // can be told from one that was never set. The two directions differ to show that the source's
    // is not carried over to the target.
    source.siphonPreferredDirection = "NE";
    source.turnsNeglected = 4;
    put(source);
    HexTile target = mine(t, c.targetLR);
    target.siphonPreferredDirection = "W";
    target.turnsNeglected = 5;
    put(target);

    EXPECT_EQ(engine.transferFriendlyLR(local, s, t), c.moved) << c.name;
    EXPECT_EQ(stored(s).lr, c.sourceLR - c.moved) << c.name;
    EXPECT_EQ(stored(t).lr, c.targetLR + c.moved) << c.name;
    EXPECT_EQ(stored(t).combatUnit, c.unitMoves ? source.combatUnit : std::nullopt) << c.name;
    EXPECT_EQ(stored(s).combatUnit.has_value(), !c.unitMoves && c.sourceUnit) << c.name;
    // The direction leaves the source together with the unit, and stays when only power moves.
    EXPECT_EQ(stored(s).siphonPreferredDirection.has_value(), !c.unitMoves) << c.name;
    EXPECT_EQ(stored(t).siphonPreferredDirection, "W") << c.name;
    // Both ends count as tended, even in the cases where no LR moved.
    for (const HexCoordinate at : {s, t}) {
      EXPECT_EQ(stored(at).turnsNeglected, 0) << c.name;
      EXPECT_EQ(stored(at).lastTendedTurn, engine.currentTurn()) << c.name;
    }
    EXPECT_EQ(lastEvent(), c.line) << c.name;
    ASSERT_TRUE(engine.shardEventLog().front().affectedCoordinate.has_value());
    EXPECT_EQ(*engine.shardEventLog().front().affectedCoordinate, t);
  }
}

TEST_F(MoveRules, RefusedTransfersChangeNothing) {
  const HexCoordinate s(0, 0), t(1, 0), far(3, 0);
  struct Case {
    const char* name;
    std::string playerID;
    HexCoordinate target;
    std::int64_t sourceLR;
    std::optional<CombatUnitType> sourceUnit;
    std::int64_t targetLR;
    std::string targetOwner;
    bool targetHasUnit;
    bool targetBesieged;
    std::string message;
  };
  // Written out in full because this text reaches the player; the source is not besieged itself,
  // which sets this case apart from a transfer inside one pocket.
  const std::string siegeText =
      "Tile at Hex(1, 0) is under siege with severed supply lines. Transfers cannot reach it until the "
      "encirclement is broken!";
  // Also the answer when the source has a unit but the target already holds one: the unit cannot
  // move in, and 1 LR leaves nothing to send.
  const std::string shortText =
      "Adjacent tile Hex(0, 0) only has 1 LR (needs 2+ LR so 1 LR stays behind and 1+ LR moves in). Stack it first!";
  const Case cases[] = {
      {"unknown player", "stranger", t, 5, std::nullopt, 3, local, false, false, describe(E::UnknownPlayer{})},
      {"same tile", local, s, 5, std::nullopt, 3, local, false, false, describe(E::TargetNotAdjacentToRegion{})},
      {"foreign target", local, t, 5, std::nullopt, 3, moveRival, false, false, describe(E::TileNotOwnedByPlayer{})},
      {"too far", local, far, 5, std::nullopt, 3, local, false, false, describe(E::TargetNotAdjacentToRegion{})},
      {"source too weak", local, t, 1, std::nullopt, 3, local, false, false, shortText},
      {"both carry units", local, t, 1, CombatUnitType::archer, 3, local, true, false, shortText},
      {"besieged target", local, t, 5, std::nullopt, 3, local, false, true, siegeText},
      {"full target", local, t, 5, std::nullopt, 10, local, false, false,
       "Tile Hex(1, 0) is already at maximum capacity (⬡10 LR). Unlock higher limits as you progress!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stored before the target on purpose: in the "same tile" case the target then replaces it at
    // (0, 0), still owned by the local player.
    put(mine(s, c.sourceLR, c.sourceUnit));
    HexTile target = ownedTile(c.target, c.targetOwner, c.targetLR);
    if (c.targetHasUnit) target.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
    target.isUnderSiege = c.targetBesieged;
    put(target);
    expectRefusedUnchanged([&] { engine.transferFriendlyLR(c.playerID, s, c.target); }, c.message);
    // Without this the tile at (3, 0) would stay owned after the "too far" case and be part of the
    // world for the cases that follow.
    put(wildTile(c.target));
  }
  // A foreign source is refused before the target is looked at.
  put(ownedTile(s, moveRival, 5));
  put(mine(t, 3));
  expectRefusedUnchanged([&] { engine.transferFriendlyLR(local, s, t); }, describe(E::TileNotOwnedByPlayer{}));
}

TEST_F(MoveRules, TransferInsideOnePocketIsAllowedAndRefreshesSieges) {
  const HexCoordinate s(0, 0), t(1, 0);
  // Rings the pair with rival tiles: five outer neighbours each, two of them shared, so eight in
  // all. Skipping s and t keeps the pocket's own tiles out of the ring.
  for (const HexCoordinate c : {s, t}) {
    for (const HexCoordinate n : c.neighbors()) {
      if (n != s && n != t) put(ownedTile(n, moveRival));
    }
  }
  put(mine(s, 5));
  put(mine(t, 2));
  engine.updateSiegeStatus();
  // If either tile were free, the transfer below would be an ordinary one or a refused one, and
  // would prove nothing about pockets.
  ASSERT_TRUE(stored(s).isUnderSiege && stored(t).isUnderSiege);
  // A stale flag elsewhere shows that the transfer recomputed the sieges.
  HexTile stale = wildTile(HexCoordinate(6, 6));
  stale.isUnderSiege = true;
  put(stale);

  // Both ends are besieged here, and the usual sum holds: 5 LR less the one that stays.
  EXPECT_EQ(engine.transferFriendlyLR(local, s, t), 4);
  EXPECT_FALSE(stored(HexCoordinate(6, 6)).isUnderSiege);
  EXPECT_TRUE(stored(t).isUnderSiege);
}

TEST_F(MoveRules, TransitHubReachFollowsUnbesiegedOwnChains) {
  struct Case {
    const char* name;
    std::int64_t tier;
    std::int64_t chainLength;  // own tiles east of the hub, target at the end
    std::optional<std::string> breakAt1;  // owner of (1, 0): "wild", a rival, or "besieged"
    bool reached;
  };
  // Tier 1 reaches two steps but not three, and tier 3 reaches four but not five. The gap cases
  // put the target only two steps from a tier 3 hub, so distance cannot be what refuses them.
  const Case cases[] = {
      {"tier 1, two steps", 1, 2, std::nullopt, true},
      {"tier 1, three steps", 1, 3, std::nullopt, false},
      {"tier 2, three steps", 2, 3, std::nullopt, true},
      {"tier 3, four steps", 3, 4, std::nullopt, true},
      {"tier 3, five steps", 3, 5, std::nullopt, false},
      {"wild gap", 3, 2, "wild", false},
      {"foreign gap", 3, 2, moveRival, false},
      {"besieged gap", 3, 2, "besieged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the chain of the previous case, and leaves wild tiles on both sides of the row so that
    // no detour leads around a gap. It covers (0, 0) too, so the hub has to be placed afterwards.
    for (std::int64_t q = -1; q <= 6; ++q) {
      for (std::int64_t r = -1; r <= 1; ++r) put(wildTile(HexCoordinate(q, r)));
    }
    hub(c.tier);
    for (std::int64_t q = 1; q <= c.chainLength; ++q) put(mine(HexCoordinate(q, 0), 2));
    // An empty optional equals neither string, so an unbroken chain falls through all three
    // branches.
    if (c.breakAt1 == "wild") {
      put(wildTile(HexCoordinate(1, 0)));
    } else if (c.breakAt1 == "besieged") {
      HexTile besieged = mine(HexCoordinate(1, 0), 2);
      besieged.isUnderSiege = true;
      put(besieged);
    } else if (c.breakAt1) {
      put(ownedTile(HexCoordinate(1, 0), *c.breakAt1, 2));
    }
    const HexCoordinate target(c.chainLength, 0);
    if (c.reached) {
      // The hub gives 5 of its 6 LR, and the target goes from 2 to 7.
      EXPECT_EQ(engine.transferFriendlyLR(local, HexCoordinate(0, 0), target), 5);
      EXPECT_EQ(stored(target).lr, 7);
    } else {
      expectRefusedUnchanged([&] { engine.transferFriendlyLR(local, HexCoordinate(0, 0), target); },
                             describe(E::TargetNotAdjacentToRegion{}));
    }
  }
}

TEST_F(MoveRules, BesiegedHubReachesNothingAndDistantBesiegedTargetsAreOutOfReach) {
  // The chain itself is whole and within tier 3 reach, so the siege of the hub is the only thing
  // that stops the transfer.
  hub(3, true);
  put(mine(HexCoordinate(1, 0), 2));
  put(mine(HexCoordinate(2, 0), 2));
  expectRefusedUnchanged([&] { engine.transferFriendlyLR(local, HexCoordinate(0, 0), HexCoordinate(2, 0)); },
                         describe(E::TargetNotAdjacentToRegion{}));

  // Replaces the besieged hub with a free one; the tile at (1, 0) still stands from above. A
  // besieged target beyond the hub's neighbours is reported as out of reach, not with the siege
  // message that an adjacent one gets.
  hub(3);
  HexTile besieged = mine(HexCoordinate(2, 0), 2);
  besieged.isUnderSiege = true;
  put(besieged);
  expectRefusedUnchanged([&] { engine.transferFriendlyLR(local, HexCoordinate(0, 0), HexCoordinate(2, 0)); },
                         describe(E::TargetNotAdjacentToRegion{}));
}

TEST_F(MoveRules, TransferIsReachedThroughTheActionTable) {
  put(mine(HexCoordinate(0, 0), 6));
  put(mine(HexCoordinate(0, 1), 1));
  engine.dispatch(GameAction(GameAction::TransferFriendlyLR{local, HexCoordinate(0, 0), HexCoordinate(0, 1)}));
  // 5 of the 6 LR join the 1 already there, the same result as a direct call.
  EXPECT_EQ(stored(HexCoordinate(0, 1)).lr, 6);
  EXPECT_EQ(engine.idleTurnsByPlayer().at(local), 0);
}

// ---- Moves ----------------------------------------------------------------

TEST_F(MoveRules, MoveOntoOwnTilesTransfersOrDoesNothingWhenFull) {
  put(mine(HexCoordinate(0, 0), 5));
  put(mine(HexCoordinate(1, 0), 3));
  engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local);
  EXPECT_EQ(stored(HexCoordinate(1, 0)).lr, 7);

  // A direct transfer onto a full tile is refused with an error, but a move with the same tiles
  // must return quietly, leaving both tiles and the log's length as they were.
  put(mine(HexCoordinate(0, 0), 5));
  put(mine(HexCoordinate(1, 0), 10));
  const std::size_t lines = engine.shardEventLog().size();
  engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local);
  EXPECT_EQ(stored(HexCoordinate(0, 0)).lr, 5);
  EXPECT_EQ(stored(HexCoordinate(1, 0)).lr, 10);
  EXPECT_EQ(engine.shardEventLog().size(), lines);
}

TEST_F(MoveRules, MoveClaimsWildAndReinforcesCoalitionAllies) {
  put(mine(HexCoordinate(0, 0), 5));
  put(wildTile(HexCoordinate(1, 0)));
  engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local);
  EXPECT_EQ(stored(HexCoordinate(1, 0)).ownership.ownerID(), local);

  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, local, moveAlly);
  // Refills the source, since the claim before may have spent its power.
  put(mine(HexCoordinate(0, 0), 5));
  put(ownedTile(HexCoordinate(-1, 0), moveAlly, 2));
  engine.executeMove(HexCoordinate(0, 0), HexCoordinate(-1, 0), local);
  EXPECT_GT(stored(HexCoordinate(-1, 0)).lr, 2);
  EXPECT_EQ(stored(HexCoordinate(-1, 0)).ownership.ownerID(), moveAlly);
}

TEST_F(MoveRules, MoveAttacksOnlyAtWar) {
  struct Case {
    const char* name;
    std::string owner;
    DiplomaticRelation relation;
  };
  const Case refused[] = {
      {"neutral", moveRival, DiplomaticRelation::neutral},
      {"pact", moveRival, DiplomaticRelation::pact},
      {"trade partner", moveRival, DiplomaticRelation::tradePartner},
      {"raider without war", raider, DiplomaticRelation::neutral},
  };
  // Stored once for the whole loop, which works because every case in it is a refusal that changes
  // nothing.
  put(mine(HexCoordinate(0, 0), 5));
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    engine.setDiplomaticRelation(c.relation, local, c.owner);
    put(ownedTile(HexCoordinate(1, 0), c.owner, 3));
    std::string message = "Cannot attack territory of ";
    // The message names the owner by id, whereas the transfer log lines use the player's display
    // name.
    message.append(c.owner);
    message.append(": war has not been declared. Declare war first via diplomacy!");
    expectRefusedUnchanged([&] { engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local); }, message);
  }

  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, moveRival);
  put(ownedTile(HexCoordinate(1, 0), moveRival, 3));
  engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local);
  ASSERT_TRUE(engine.lastCombatResolution().has_value());
  // The attack commits all but one of the source's 5 LR.
  EXPECT_EQ(engine.lastCombatResolution()->committedLR, 4);
  EXPECT_EQ(engine.lastCombatResolution()->targetTile, HexCoordinate(1, 0));
}

TEST_F(MoveRules, RefusedMovesChangeNothing) {
  // With just 1 LR at the source, the first refusal below also shows that distance is reported
  // ahead of the shortage of power.
  put(mine(HexCoordinate(0, 0), 1));
  put(ownedTile(HexCoordinate(5, 0), moveRival, 4));
  put(wildTile(HexCoordinate(1, 0)));
  expectRefusedUnchanged([&] { engine.executeMove(HexCoordinate(0, 0), HexCoordinate(2, 0), local); },
                         describe(E::TargetNotAdjacentToRegion{}));
  expectRefusedUnchanged([&] { engine.executeMove(HexCoordinate(5, 0), HexCoordinate(6, 0), local); },
                         describe(E::TileNotOwnedByPlayer{}));
  expectRefusedUnchanged([&] { engine.executeMove(HexCoordinate(0, 0), HexCoordinate(1, 0), local); },
                         describe(E::InsufficientSourceTileLR{HexCoordinate(0, 0), 2, 1}));

  // Raised to 5 so that a lack of power can no longer be the reason, which leaves the ally's siege
  // as the cause.
  put(mine(HexCoordinate(0, 0), 5));
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, local, moveAlly);
  HexTile besiegedAlly = ownedTile(HexCoordinate(0, 1), moveAlly, 2);
  besiegedAlly.isUnderSiege = true;
  put(besiegedAlly);
  expectRefusedUnchanged([&] { engine.executeMove(HexCoordinate(0, 0), HexCoordinate(0, 1), local); },
                         describe(E::TileUnderSiegeCannotReceiveTransfers{HexCoordinate(0, 1)}));
}

}  // namespace
}  // namespace tilora
