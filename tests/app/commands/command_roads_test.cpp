// The roads by which commands reach the engine: what an accepted and a
// refused command leave behind in the live world and inside an isolated
// session, and the local rules that put the world back on refusal and are
// applied again when an earlier command is rolled back.
#include <gtest/gtest.h>

#include "app/viewmodel/commands/command_context.hpp"
#include "core/base/json_fields.hpp"
#include "tests/app/commands/recording_command_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingCommandHost;
using Calls = std::vector<std::string>;

const std::string me(GameWorldEngine::localPlayerID);

struct CommandRoadsTest : ::testing::Test {
  RecordingCommandHost host;
  CommandContext context{host};

  void SetUp() override { host.placeHome(); }

  // The home tile with that much power.
  void setHomeLR(std::int64_t lr) {
    HexTile home = *host.world.tiles().find({0, 0});
    home.lr = lr;
    host.world.setTile(home);
  }
  std::string worldText() { return json::dump(host.world.exportSnapshot(0, 0).toJson()); }
  static GameAction claim(HexCoordinate target) {
    return GameAction::ClaimWildTile{me, HexCoordinate(0, 0), target};
  }
};

TEST_F(CommandRoadsTest, AnAcceptedLiveCommandShowsItsBannerSavesAndIsSubmitted) {
  setHomeLR(6);
  host.take();
  const int version = host.stateVersion;
  const auto envelope = context.dispatchOptimisticAction(claim({1, 0}), "Captured");
  ASSERT_TRUE(envelope.has_value());
  EXPECT_EQ(host.world.tiles().find({1, 0})->ownership, TileOwnership::owned(me));
  EXPECT_EQ(host.statusBanner, "Captured");
  EXPECT_EQ(host.stateVersion, version + 1);
  EXPECT_EQ(host.take(), (Calls{"save", "submit claimWildTile"}));
  // Kept until the authority confirms it.
  EXPECT_EQ(host.actions.unacknowledgedBuffer().count(envelope->sequence), 1u);
}

TEST_F(CommandRoadsTest, AnIsolatedSessionConfirmsAtOnceEvaluatesAndWritesNothing) {
  setHomeLR(6);
  host.isolated = true;
  host.take();
  const auto envelope = context.dispatchOptimisticAction(claim({1, 0}), "");
  ASSERT_TRUE(envelope.has_value());
  EXPECT_EQ(host.take(), (Calls{"evaluate claimWildTile"}));
  EXPECT_TRUE(host.actions.unacknowledgedBuffer().empty());
  EXPECT_EQ(host.statusBanner, std::nullopt);  // an empty banner text shows nothing
}

TEST_F(CommandRoadsTest, ARefusedCommandRestoresTheWorldAndShowsTheEnginesMessage) {
  setHomeLR(6);
  const std::string before = worldText();
  const int version = host.stateVersion;
  host.take();
  // Not next to any own tile.
  EXPECT_FALSE(context.dispatchOptimisticAction(claim({5, 5}), "Captured").has_value());
  EXPECT_EQ(worldText(), before);
  ASSERT_TRUE(host.errorBanner.has_value());
  EXPECT_FALSE(host.errorBanner->empty());
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.stateVersion, version);
  // The optimistic road itself plays nothing; the engine action road adds the cue.
  EXPECT_EQ(host.take(), Calls{});
  context.performEngineAction(claim({5, 5}), "Captured");
  EXPECT_EQ(host.take(), (Calls{"haptic defeat", "sound defeat"}));
}

TEST_F(CommandRoadsTest, TurnActionsApplyLocallyWithTheirBannerAndAreNeverSubmitted) {
  for (const GameAction& turn : {GameAction(GameAction::ProcessTurn{}), GameAction(GameAction::ProcessHourlyTurn{})}) {
    SCOPED_TRACE(std::string(turn.actionTypeName()));
    const std::int64_t turnBefore = host.world.currentTurn();
    host.errorBanner = "old";
    host.take();
    context.performEngineAction(turn, "Turn advanced");
    EXPECT_EQ(host.world.currentTurn(), turnBefore + 1);
    EXPECT_EQ(host.errorBanner, std::nullopt);
    EXPECT_EQ(host.statusBanner, "Turn advanced");
    EXPECT_EQ(host.take(), (Calls{"save", "sync turn"}));
  }
  // An empty banner leaves the last one standing.
  context.performEngineAction(GameAction::ProcessTurn{}, "");
  EXPECT_EQ(host.statusBanner, "Turn advanced");
}

TEST_F(CommandRoadsTest, ARefusedRuleLeavesTheWorldAsItWasAndIsHandedBack) {
  setHomeLR(6);
  const std::string before = worldText();
  host.take();
  // Not wiped out: the respawn is refused.
  const RuleOutcome outcome = context.submitRule(LocalRule::RespawnWipedPlayer{me, HexCoordinate(3, 0)});
  EXPECT_FALSE(outcome.accepted());
  EXPECT_EQ(outcome.refusal, GameEngineError(GameEngineError::NotWipedOut{}));
  EXPECT_EQ(worldText(), before);
  EXPECT_TRUE(host.actions.unacknowledgedBuffer().empty());
  EXPECT_EQ(host.take(), Calls{});
}

TEST_F(CommandRoadsTest, AnAcceptedRuleOutlivesTheRollbackOfAnEarlierCommand) {
  setHomeLR(6);
  host.take();
  const auto envelope = context.dispatchOptimisticAction(claim({1, 0}), "");
  ASSERT_TRUE(envelope.has_value());
  host.take();
  // The rule reaches the dispatcher as it was handed over, and is not sent.
  std::vector<LocalRule> reached;
  host.actions.onLocalRule = [&](const LocalRule& rule) { reached.push_back(rule); };
  const LocalRule choice = LocalRule::ChooseStartingPlaystyle{Playstyle::strategist};
  ASSERT_TRUE(context.submitRule(choice).accepted());
  EXPECT_EQ(reached, std::vector<LocalRule>{choice});
  EXPECT_EQ(host.take(), Calls{});
  // The authority refuses the claim: the choice made after it stands.
  host.actions.rollbackAndReconcile(envelope->sequence, host.world, false);
  EXPECT_TRUE(host.world.tile(HexCoordinate(1, 0)).ownership.isWild());
  EXPECT_EQ(host.world.onboardingState().selectedPlaystyle, Playstyle::strategist);
}

}  // namespace
}  // namespace tilora::app
