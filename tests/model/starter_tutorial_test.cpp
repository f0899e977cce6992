/*
 * Checks the starter tutorial: its ordered steps and their texts, the state machine that walks
 * through them, its JSON form, and the test of whether a step's objective is met on the map. The
 * machine keeps a current step and a set of completed steps, from which progress, index and the
 * finished state follow. Completing the current step moves the machine on, while completing a
 * later one is only recorded. The objective test is separate: it takes a step, a home base flag
 * and tiles, and touches no machine.
 */
#include "core/model/starter_tutorial.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

TEST(TutorialStepTest, CasesAndTexts) {
  struct Row {
    TutorialStep step;
    std::int64_t raw;
    std::string_view label, title, icon;
  };
  const Row rows[] = {
      {TutorialStep::claimHub, 1, "Claim Hub", "Claim Home Base", "star.circle.fill"},
      {TutorialStep::marchAdjacent, 2, "N-1 March", "Expand via N-1 March", "arrow.up.right.circle.fill"},
      {TutorialStep::reinforceTile, 3, "Grow", "Grow Territory (+1 LR)", "square.stack.3d.up.fill"},
      {TutorialStep::buildWatchtower, 4, "Watchtower", "Build Starter Watchtower", "building.2.crop.circle.fill"},
      {TutorialStep::completed, 5, "Done", "Tutorial Completed", "checkmark.seal.fill"},
  };
  // The loop uses one index for both arrays, so their lengths must agree before it starts.
  ASSERT_EQ(allTutorialSteps.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(allTutorialSteps[i], row.step);
    EXPECT_EQ(rawValue(row.step), row.raw);
    EXPECT_EQ(id(row.step), row.raw);
    EXPECT_EQ(tutorialStepFromRawValue(row.raw), row.step);
    EXPECT_EQ(shortLabel(row.step), row.label);
    EXPECT_EQ(title(row.step), row.title);
    EXPECT_EQ(systemIcon(row.step), row.icon);
    EXPECT_EQ(isTerminal(row.step), row.step == TutorialStep::completed);
    // The last row has no successor to compare with; its empty nextStep is checked after the loop.
    if (i + 1 < std::size(rows)) {
      EXPECT_EQ(nextStep(row.step), rows[i + 1].step);
      EXPECT_LT(row.step, rows[i + 1].step);
    }
  }
  EXPECT_FALSE(nextStep(TutorialStep::completed).has_value());
  // Raw values run from 1 to 5, so 0 and 6 are the nearest values outside on either side.
  EXPECT_FALSE(tutorialStepFromRawValue(0).has_value());
  EXPECT_FALSE(tutorialStepFromRawValue(6).has_value());

  EXPECT_EQ(objectiveDescription(TutorialStep::claimHub),
            "Establish your civilization's Home Base. Tap the map to select a tile and confirm your foundation.");
  EXPECT_EQ(objectiveDescription(TutorialStep::buildWatchtower),
            "Construct a Watchtower improvement on an owned tile to expand fog-of-war vision and secure your borders.");
  EXPECT_EQ(tacticalHint(TutorialStep::reinforceTile),
            "Tip: Every tile you own generates +1 Reserve LR every 1-minute tick.");
  EXPECT_EQ(tacticalHint(TutorialStep::completed),
            "Tip: Start a Walk to explore the neighborhood for free (0 LR cost) and discover new hexes!");
}

TEST(TutorialStateMachineTest, NewMachine) {
  const TutorialStateMachine machine;
  EXPECT_EQ(machine.currentStep, TutorialStep::claimHub);
  EXPECT_TRUE(machine.completedSteps.empty());
  EXPECT_EQ(machine.activeStepIndex(), 1);
  EXPECT_EQ(machine.progressFraction(), 0.0);
  EXPECT_FALSE(machine.isCompleted());
  // The terminal step is not counted, so there are 4 steps to play although the enum has 5 cases.
  // Each playable step is worth 0.25 of the progress.
  EXPECT_EQ(TutorialStateMachine::totalTutorialSteps, 4);
}

TEST(TutorialStateMachineTest, CompletingSteps) {
  TutorialStateMachine machine;
  machine.completeStep(TutorialStep::marchAdjacent);  // out of order: only recorded
  EXPECT_EQ(machine.currentStep, TutorialStep::claimHub);
  EXPECT_TRUE(machine.hasCompleted(TutorialStep::marchAdjacent));
  EXPECT_EQ(machine.progressFraction(), 0.25);

  machine.completeStep(TutorialStep::claimHub);
  // marchAdjacent is already in the set, yet the machine stops on it: completing a step moves on
  // by one and does not skip steps recorded earlier.
  EXPECT_EQ(machine.currentStep, TutorialStep::marchAdjacent);
  EXPECT_EQ(machine.activeStepIndex(), 2);
  EXPECT_EQ(machine.progressFraction(), 0.5);

  // The move from marchAdjacent to reinforceTile comes from advance(), and completing that step
  // then leads to buildWatchtower. Three of the four playable steps are now recorded, hence 0.75.
  machine.advance();
  machine.completeCurrentStep();
  EXPECT_EQ(machine.currentStep, TutorialStep::buildWatchtower);
  EXPECT_EQ(machine.activeStepIndex(), 4);
  EXPECT_EQ(machine.progressFraction(), 0.75);

  machine.completeStep(TutorialStep::buildWatchtower);
  EXPECT_EQ(machine.currentStep, TutorialStep::completed);
  EXPECT_TRUE(machine.isCompleted());
  // The terminal step has raw value 5, but the index stays at 4, within totalTutorialSteps.
  EXPECT_EQ(machine.activeStepIndex(), 4);
  EXPECT_EQ(machine.progressFraction(), 1.0);

  // The copy lets the next check compare the whole state, so advance() at the end may change
  // neither the step nor the set.
  const TutorialStateMachine done = machine;
  machine.advance();
  EXPECT_EQ(machine, done);
  // The terminal step can be recorded like another, but there is nothing to move on to, and its
  // entry must not push the progress above 1.0.
  machine.completeCurrentStep();
  EXPECT_TRUE(machine.hasCompleted(TutorialStep::completed));
  EXPECT_EQ(machine.currentStep, TutorialStep::completed);
  EXPECT_EQ(machine.progressFraction(), 1.0);
}

TEST(TutorialStateMachineTest, ProgressCountsOnlyPlayableSteps) {
  // An entry for the terminal step adds nothing: alone it gives 0 of 4, and beside buildWatchtower
  // 1 of 4. With all four playable steps recorded the result is 1.0 even though the current step
  // is still claimHub.
  EXPECT_EQ(TutorialStateMachine(TutorialStep::claimHub, {TutorialStep::completed}).progressFraction(), 0.0);
  EXPECT_EQ(TutorialStateMachine(TutorialStep::reinforceTile, {TutorialStep::buildWatchtower, TutorialStep::completed})
                .progressFraction(),
            0.25);
  EXPECT_EQ(TutorialStateMachine(TutorialStep::claimHub,
                                 {TutorialStep::claimHub, TutorialStep::marchAdjacent, TutorialStep::reinforceTile,
                                  TutorialStep::buildWatchtower})
                .progressFraction(),
            1.0);
  // Finished means 1.0 whatever the set holds.
  EXPECT_EQ(TutorialStateMachine(TutorialStep::completed, {}).progressFraction(), 1.0);
}

TEST(TutorialStateMachineTest, SkipAndReset) {
  TutorialStateMachine machine;
  machine.skipTutorial();
  // Skipping records the four playable steps and the terminal one, so the machine then reads as
  // finished.
  EXPECT_EQ(machine.completedSteps.size(), 5u);
  EXPECT_TRUE(machine.hasCompleted(TutorialStep::completed));
  EXPECT_EQ(machine.activeStepIndex(), 4);
  EXPECT_TRUE(machine.isCompleted());
  machine.reset();
  EXPECT_EQ(machine, TutorialStateMachine());
}

TEST(TutorialStateMachineTest, Json) {
  TutorialStateMachine machine(TutorialStep::reinforceTile, {TutorialStep::claimHub, TutorialStep::marchAdjacent});
  const Json j = machine.toJson();
  // Steps are written as their raw numbers, so renumbering the enum would change the meaning of
  // stored states.
  EXPECT_EQ(j["currentStep"], 3);
  EXPECT_EQ(j["completedSteps"], Json::array({1, 2}));
  EXPECT_EQ(TutorialStateMachine::fromJson(json::parse(json::dump(j))), machine);

  // The list is in descending order and lacks 5. Neither matters: the entries form a set, and the
  // finished state follows from currentStep.
  const auto finished = TutorialStateMachine::fromJson(json::parse(R"({"currentStep": 5, "completedSteps": [4, 3, 2, 1]})"));
  EXPECT_TRUE(finished.isCompleted());
  EXPECT_EQ(finished.completedSteps.size(), 4u);

  // Both fields are required and must hold whole numbers from 1 to 5. A case name is not accepted
  // in place of its number, and 1.5 is refused rather than cut to 1.
  for (const char* text : {R"({"currentStep": 0, "completedSteps": []})", R"({"currentStep": 6, "completedSteps": []})",
                           R"({"currentStep": 1, "completedSteps": [7]})", R"({"currentStep": 1})",
                           R"({"completedSteps": []})", R"({"currentStep": "claimHub", "completedSteps": []})",
                           R"({"currentStep": 1.5, "completedSteps": []})"}) {
    EXPECT_THROW(TutorialStateMachine::fromJson(json::parse(text)), JsonDecodingError) << text;
  }
}

// Makes a tile owned by p1. Position, LR and improvement are the inputs that vary between the
// lists below; the other arguments are the same for every tile.
HexTile starterTutorialOwnedTile(HexCoordinate at, std::int64_t lr, std::optional<RegionalImprovement> improvement = std::nullopt) {
  return HexTile(at, TileOwnership::owned("p1"), TerrainBiome::grassland, ResourceBundle(), lr, 0, 0, improvement);
}

TEST(TutorialStateMachineTest, StepObjectives) {
  // The lists isolate what a step looks for: two adds a second tile to one, grown has an LR of 2
  // instead of 1, and market differs from two only in its improvement.
  const std::vector<HexTile> none;
  const std::vector<HexTile> one = {starterTutorialOwnedTile({0, 0}, 1)};
  const std::vector<HexTile> two = {starterTutorialOwnedTile({0, 0}, 1), starterTutorialOwnedTile({1, 0}, 1)};
  const std::vector<HexTile> grown = {starterTutorialOwnedTile({0, 0}, 2)};
  const std::vector<HexTile> market = {starterTutorialOwnedTile({0, 0}, 1), starterTutorialOwnedTile({1, 0}, 1, RegionalImprovement::market)};
  const std::vector<HexTile> spring = {starterTutorialOwnedTile({4, 4}, 1, RegionalImprovement::spring)};

  struct Row {
    TutorialStep step;
    bool homeBase;
    // Rows point at the lists above so that several can share one; the lists are declared first
    // and so outlive the rows.
    const std::vector<HexTile>* tiles;
    bool satisfied;
  };
  // claimHub needs both the flag and an owned tile. marchAdjacent is met by a second tile even
  // without the flag, and reinforceTile by a tile with 2 LR where 1 is too few. buildWatchtower
  // accepts a market or a spring as well, not just the building in its name. completed is met with
  // no tiles at all.
  const Row rows[] = {
      {TutorialStep::claimHub, true, &one, true},
      {TutorialStep::claimHub, false, &one, false},
      {TutorialStep::claimHub, true, &none, false},
      {TutorialStep::marchAdjacent, false, &two, true},
      {TutorialStep::marchAdjacent, true, &one, false},
      {TutorialStep::reinforceTile, true, &one, false},
      {TutorialStep::reinforceTile, true, &grown, true},
      {TutorialStep::buildWatchtower, true, &two, false},
      {TutorialStep::buildWatchtower, true, &market, true},
      {TutorialStep::buildWatchtower, false, &spring, true},
      {TutorialStep::completed, false, &none, true},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(TutorialStateMachine::isStepSatisfied(row.step, row.homeBase, *row.tiles), row.satisfied)
        << rawValue(row.step) << " homeBase=" << row.homeBase << " tiles=" << row.tiles->size();
  }
}

}  // namespace
}  // namespace tilora
