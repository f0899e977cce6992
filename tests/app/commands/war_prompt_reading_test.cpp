// The war prompt reads the player's standing as the attack rule does: a rival
// at war with the player is attacked at once, even after it signed a pact with
// a third faction; that pact is not the player's in any reading.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/engine/local_relation.hpp"
#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct WarPromptReading : CommandWorld {};

TEST_F(WarPromptReading, ARivalAtWarIsAttackedWithoutAPromptAfterItsPactWithAnother) {
  host.world.registerPlayer(PlayerState({.id = "ai-south", .displayName = "South Clan", .isAI = true}));
  host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
  host.world.setDiplomaticRelation(DiplomaticRelation::pact, rival, "ai-south");
  lay({0, 0}, me, 6);
  lay({1, 0}, rival, 1);
  host.take();
  commands.tiles().attackRivalTileFromSource({0, 0}, {1, 0});
  EXPECT_FALSE(host.warConfirmation);
  EXPECT_EQ(host.warFaction, std::nullopt);
  const Calls calls = host.take();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "submit launchTacticalAttack"), 1);
  EXPECT_EQ(host.world.diplomaticRelation(rival), DiplomaticRelation::hostile);
  EXPECT_EQ(localRelationToward(host.world, rival), DiplomaticRelation::hostile);
}

}  // namespace
}  // namespace tilora::app
