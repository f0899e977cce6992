// A solo battle's relations after the rivals have made their own treaties:
// the local player's standing toward a rival is what the rules act on.
#include <gtest/gtest.h>

#include "core/engine/local_relation.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/modes/solo_test_world.hpp"

namespace tilora {
namespace {

using A = GameAction;

class SoloBattleRelations : public solo_test::SoloWorld {};

// War on Solaris Guild in the first turn; the Verdant Pact then signs a pact
// with it. That pact is the rivals' own: every reading keeps the war with
// Solaris.
TEST_F(SoloBattleRelations, WarStaysWarAfterTheRivalsSignTheirOwnPact) {
  auto built = SoloBattleScenarioBuilder::buildBattleSnapshot(SoloBattleDifficulty::standard, "Ada", "#EC4899", clock);
  engine.restore(built.snapshot);
  const std::string solaris = "solo-rival-solaris";
  const std::string verdant = "solo-rival-verdant";
  engine.dispatch(A::DeclareWar{solo_test::local, solaris});
  engine.dispatch(A::ClaimWildTile{solo_test::local, HexCoordinate(-2, 1), {-1, 0}});
  engine.dispatch(A::ClaimWildTile{solo_test::local, HexCoordinate(-1, 0), {0, 0}});
  engine.dispatch(A::ProcessTurn{});
  engine.dispatch(A::ProcessTurn{});
  ASSERT_EQ(engine.currentTurn(), 3);
  ASSERT_EQ(engine.diplomaticRelation(solaris, verdant), DiplomaticRelation::pact) << "the rivals made no treaty";

  EXPECT_EQ(engine.diplomaticRelation(solaris), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.diplomaticRelation(solo_test::local, solaris), DiplomaticRelation::hostile);
  EXPECT_EQ(localRelationToward(engine, solaris), DiplomaticRelation::hostile);
  // Every faction reads as its own pair says, whichever view asks.
  for (const auto& [id, relation] : engine.diplomaticRelations()) {
    EXPECT_EQ(relation, engine.diplomaticRelation(solo_test::local, id)) << id;
    EXPECT_EQ(engine.diplomaticRelation(id), relation) << id;
  }
  EXPECT_EQ(engine.diplomaticRelations().at(solaris), DiplomaticRelation::hostile);
  EXPECT_EQ(engine.exportSnapshot(0, 0).diplomaticRelations.at(solaris), DiplomaticRelation::hostile);
}

}  // namespace
}  // namespace tilora
