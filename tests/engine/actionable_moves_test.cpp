#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string me = "p";

HexTile ownedTile(HexCoordinate c, const std::string& owner, std::int64_t lr) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  tile.improvement.reset();
  tile.baseImprovement.reset();
  tile.structureTier = 1;
  tile.starterShieldTurns = 0;
  return tile;
}

class ActionableMovesTest : public ::testing::Test {
 protected:
  // Surrounds `center` with tiles of `owner` at `lr`.
  void ring(HexCoordinate center, std::int64_t radius, const std::string& owner, std::int64_t lr) {
    for (HexCoordinate c : center.hexesWithin(radius)) {
      if (c != center) engine.setTile(ownedTile(c, owner, lr));
    }
  }

  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(ActionableMovesTest, TilesBelowTwoLRGiveNothing) {
  engine.setTile(ownedTile({0, 0}, me, 1));
  engine.setTile(ownedTile({5, 0}, me, 1));
  EXPECT_TRUE(engine.actionableTacticalMoves(me).empty());
  EXPECT_TRUE(engine.actionableTacticalMoves("nobody").empty());
}

TEST_F(ActionableMovesTest, RivalBeatsWildAndPactPartnersAreNoTargets) {
  engine.setTile(ownedTile({0, 0}, me, 2));
  engine.setTile(ownedTile({1, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {0, 0}}}));

  // Every neighbour a pact partner's: nothing to do.
  ring({10, 10}, 1, "friend", 3);
  engine.setTile(ownedTile({10, 10}, "q", 5));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "q", "friend");
  EXPECT_TRUE(engine.actionableTacticalMoves("q").empty());
  // A neutral neighbour counts as attackable.
  engine.setDiplomaticRelation(DiplomaticRelation::neutral, "q", "friend");
  EXPECT_EQ(engine.actionableTacticalMoves("q"),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {10, 10}}}));
}

TEST_F(ActionableMovesTest, SupplyOnlyWhenAnOwnNeighbourHasRoom) {
  ring({0, 0}, 1, me, 10);
  engine.setTile(ownedTile({0, 0}, me, 5));
  // The ring tiles themselves border wild tiles, so only the centre matters.
  auto movesFor = [&](HexCoordinate c) -> std::optional<ActionableMoveKind> {
    for (const auto& m : engine.actionableTacticalMoves(me)) {
      if (m.source == c) return m.kind;
    }
    return std::nullopt;
  };
  EXPECT_EQ(movesFor({0, 0}), std::nullopt);
  engine.setTile(ownedTile({1, 0}, me, 9));
  EXPECT_EQ(movesFor({0, 0}), ActionableMoveKind::transferSupply);
  EXPECT_EQ(movesFor({1, 0}), ActionableMoveKind::expandWild);
}

TEST_F(ActionableMovesTest, ArcherWithATargetAttacksEvenBesideTheWild) {
  HexTile archer = ownedTile({0, 0}, me, 3);
  archer.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  engine.setTile(archer);
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::expandWild, {0, 0}}}));
  // Two hexes away: in volley range, not a neighbour.
  engine.setTile(ownedTile({2, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_EQ(engine.actionableTacticalMoves(me),
            (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::attackRival, {0, 0}}}));
  // A shielded target cannot be hit.
  HexTile shielded = ownedTile({2, 0}, "enemy", 3);
  shielded.starterShieldTurns = 2;
  engine.setTile(shielded);
  EXPECT_EQ(engine.actionableTacticalMoves(me)[0].kind, ActionableMoveKind::expandWild);
}

TEST_F(ActionableMovesTest, BeamRangeAndKindsFollowTheTier) {
  // Four hexes out along a line: only a tier-3 beam reaches that far.
  HexTile beam = ownedTile({0, 0}, me, 3);
  beam.combatUnit = CombatUnitState(CombatUnitType::beam, 2);
  engine.setTile(beam);
  engine.setTile(ownedTile({4, 0}, "enemy", 3));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, me, "enemy");
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeam, me).empty());
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeamExplode, me).empty());
  beam.combatUnit = CombatUnitState(CombatUnitType::beam, 3);
  engine.setTile(beam);
  EXPECT_EQ(engine.validRangedTargets({0, 0}, RangedAttackKind::directionalBeam, me),
            (std::vector<HexCoordinate>{{4, 0}}));
  EXPECT_EQ(engine.actionableTacticalMoves(me)[0].kind, ActionableMoveKind::attackRival);
}

TEST_F(ActionableMovesTest, MortarSkipsAdjacentTilesAndNeedsTwoLR) {
  HexTile artillery = ownedTile({0, 0}, me, 3);
  artillery.combatUnit = CombatUnitState(CombatUnitType::artillery, 1);
  engine.setTile(artillery);
  engine.setTile(ownedTile({1, 0}, "raider-horde-1", 3));
  engine.setTile(ownedTile({0, 2}, "raider-horde-1", 3));
  EXPECT_EQ(engine.validRangedTargets({0, 0}, RangedAttackKind::mortar, me), (std::vector<HexCoordinate>{{0, 2}}));
  artillery.lr = 1;
  engine.setTile(artillery);
  EXPECT_TRUE(engine.validRangedTargets({0, 0}, RangedAttackKind::mortar, me).empty());
}

TEST_F(ActionableMovesTest, ListingStoresNeighboursAndIsRepeatable) {
  engine.setTile(ownedTile({0, 0}, me, 2));
  const auto first = engine.actionableTacticalMoves(me);
  EXPECT_EQ(engine.tiles().size(), 7u);
  EXPECT_EQ(engine.actionableTacticalMoves(me), first);
  EXPECT_EQ(first, (std::vector<ActionableMoveDescriptor>{{ActionableMoveKind::expandWild, {0, 0}}}));
}

TEST(ActionableMoveKindText, ReadsOnlyTheThreeRawValues) {
  EXPECT_EQ(enumFromRawValue<ActionableMoveKind>("expandWild"), ActionableMoveKind::expandWild);
  EXPECT_EQ(enumFromRawValue<ActionableMoveKind>("expand"), std::nullopt);
  EXPECT_EQ(rawValue(ActionableMoveKind::transferSupply), "transferSupply");
}

}  // namespace
}  // namespace tilora
