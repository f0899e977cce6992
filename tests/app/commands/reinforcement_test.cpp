// Reinforcement and quick pour over a real engine on a manual clock: how
// much a pour gives, its refusals, the quick-pour run with its rising step
// and its end when the reserve runs out, and growing the attack source.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct ReinforcementTest : CommandWorld {
  // The base set-up has to run first, since it prepares the world whose board is then cleared.
  // After that, the tiles a test lays are the ones its numbers depend on.
  void SetUp() override {
    CommandWorld::SetUp();
    clearBoard();
  }
  Reinforcement& pour() { return commands.reinforcement(); }
};

// The gain is the smallest of free room, reserve and request, with a request below one counted as
// one. In the first case room 1, reserve 5 and request 3 give 1; in the last, request 0 still
// gives 1.
TEST_F(ReinforcementTest, APourGivesTheLeastOfRoomReserveAndRequest) {
  struct Case {
    const char* name;
    std::int64_t freeLR, reserveLR, request, expectedGain;
  };
  const Case cases[] = {
      {"room limits", 1, 5, 3, 1},
      {"reserve limits", 5, 2, 4, 2},
      {"request limits", 5, 5, 3, 3},
      {"a request of zero pours one", 5, 5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Free room is set by counting down from the tile's cap, so the cases hold whatever that cap
    // is.
    const std::int64_t lr = cap({0, 0}) - c.freeLR;
    lay({0, 0}, me, lr);
    setReserve(c.reserveLR);
    // Drops whatever the set-up or the previous case recorded, so the exact list below belongs to
    // this pour.
    host.take();
    EXPECT_TRUE(pour().reinforceTile({0, 0}, c.request, 0, false));
    EXPECT_EQ(at({0, 0}).lr, lr + c.expectedGain);
    EXPECT_EQ(reserve(), c.reserveLR - c.expectedGain);
    EXPECT_EQ(host.statusBanner, "Grew to " + std::to_string(lr + c.expectedGain) + " LR");
    EXPECT_EQ(host.take(), (Calls{"save", "submit reinforceTile"}));
  }
}

// Two kinds of refusal: on the player's own tile the reason is shown with a defeat haptic, while
// on land the player does not own the call just returns false. In both the world text must stay
// identical, so nothing is spent or added.
TEST_F(ReinforcementTest, APourIsRefusedOnAFullTileAnEmptyReserveOrForeignLand) {
  struct Case {
    const char* name;
    std::string owner;
    std::int64_t freeLR, reserveLR;
    std::optional<std::string> error;  // none: silently false
    Calls feedback;
  };
  const Case cases[] = {
      {"full tile", me, 0, 5, "full", {"haptic defeat"}},
      {"empty reserve", me, 3, 0, "No Reserve LR left · Wait for next tick", {"haptic defeat"}},
      {"rival tile", rival, 3, 5, std::nullopt, {}},
      {"wild tile", "", 3, 5, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lay({0, 0}, c.owner, cap({0, 0}) - c.freeLR);
    setReserve(c.reserveLR);
    // Without this reset the silent cases would find the error of the case before them.
    host.errorBanner.reset();
    const std::string before = worldText();
    host.take();
    EXPECT_FALSE(pour().reinforceTile({0, 0}, 1, 0, false));
    EXPECT_EQ(worldText(), before);
    const std::optional<std::string> expected =
        c.error == "full" ? "Tile is at maximum LR capacity (⬡" + std::to_string(cap({0, 0})) + ")" : c.error;
    EXPECT_EQ(host.errorBanner, expected);
    EXPECT_EQ(host.take(), c.feedback);
  }
}

// Reserve 2 allows exactly two pours: the tile goes from 1 to 3 LR, with a refused pour on a full
// neighbour in between that must cost nothing.
TEST_F(ReinforcementTest, AQuickPourRunRisesStepByStepAndEndsWhenTheReserveIsSpent) {
  lay({0, 0}, me, 1);
  lay({1, 0}, me, cap({1, 0}));  // full
  setReserve(2);
  host.selected = HexCoordinate(0, 0);
  pour().toggleQuickPourMode();
  EXPECT_TRUE(host.gesture.isQuickPourActive());
  EXPECT_EQ(host.selected, std::nullopt);
  EXPECT_TRUE(host.dragCleared);
  EXPECT_EQ(host.statusBanner, "Quick-Pour active · Tap owned tiles to add +1 ⬡");
  EXPECT_EQ(host.take(), (Calls{"sound tileSelect", "pulse generic"}));

  // Cleared so that the next check can show the pour itself wrote no banner.
  host.statusBanner.reset();
  EXPECT_TRUE(pour().pourOneLR({0, 0}, true, std::nullopt));
  EXPECT_EQ(host.pourStepIndex, 1);
  EXPECT_EQ(host.statusBanner, std::nullopt);  // no "Grew to" while pouring
  // A refused pour keeps quick pour on and the step where it was.
  EXPECT_FALSE(pour().pourOneLR({1, 0}, true, std::nullopt));
  EXPECT_TRUE(host.gesture.isQuickPourActive());
  EXPECT_EQ(host.pourStepIndex, 1);
  // The last reserve LR still pours, then the run ends.
  EXPECT_TRUE(pour().pourOneLR({0, 0}, true, std::nullopt));
  EXPECT_EQ(at({0, 0}).lr, 3);
  EXPECT_EQ(reserve(), 0);
  EXPECT_FALSE(host.gesture.isQuickPourActive());
  // The second successful pour does not leave the step at 2: ending the run sets it back to 0.
  EXPECT_EQ(host.pourStepIndex, 0);
  EXPECT_EQ(host.statusBanner, "Reserve depleted · Quick-Pour complete");
  // The command-ready lift never happens inside the run.
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Idle{}));
}

// A leftover step of 4 and an open aim are both cleared although the mode never starts. So the
// clean-up must not depend on the reserve check passing, and it makes no sound or haptic.
TEST_F(ReinforcementTest, QuickPourWithAnEmptyReserveDoesNotStartButStillEndsAnAim) {
  lay({0, 0}, me, 3);
  setReserve(0);
  host.pourStepIndex = 4;
  RangedTargetingSession aim;
  aim.source = {0, 0};
  host.aim = aim;
  host.take();
  pour().toggleQuickPourMode();
  EXPECT_FALSE(host.gesture.isQuickPourActive());
  EXPECT_EQ(host.aim, std::nullopt);
  EXPECT_EQ(host.pourStepIndex, 0);
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.take(), Calls{});
}

// The call names the target, yet the LR goes to the attack source: (0, 0) grows from 4 to 5. The
// commitment ends at 4, one less than the source now holds. The reserve is not set here, so the
// fixture's world has to start with at least 1.
TEST_F(ReinforcementTest, GrowingTheAttackSourceOfATarget) {
  lay({0, 0}, me, 4);
  lay({1, 0}, rival, 2);
  host.selected = HexCoordinate(1, 0);
  host.attackSource = HexCoordinate(0, 0);
  pour().reinforceAttackSourceFor({1, 0});
  EXPECT_EQ(at({0, 0}).lr, 5);
  EXPECT_EQ(host.statusBanner, "Grew to 5 LR · Ready to expand");
  EXPECT_EQ(host.committedLR, 4);
}

// The gesture starts in the inspecting phase on a 1 LR tile. The pour brings it to 2 LR and moves
// the phase to command-ready, which the quick-pour run must not do.
TEST_F(ReinforcementTest, ASelectedTileIsLiftedAfterItsPourOutsideQuickPour) {
  lay({0, 0}, me, 1);
  host.selected = HexCoordinate(0, 0);
  host.gesture.enterInspecting({0, 0});
  EXPECT_TRUE(pour().pourOneLR({0, 0}, true, std::nullopt));
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::CommandReady{{0, 0}}));
}

// A tile can hold more than its cap. At 3 over, the plain difference would be -3, and the result
// has to be 0; at 3 under it is 3.
TEST_F(ReinforcementTest, RemainingCapacityIsNeverBelowZero) {
  lay({0, 0}, me, cap({0, 0}) + 3);
  EXPECT_EQ(pour().remainingLRCapacity({0, 0}), 0);
  lay({0, 0}, me, cap({0, 0}) - 3);
  EXPECT_EQ(pour().remainingLRCapacity({0, 0}), 3);
}

}  // namespace
}  // namespace tilora::app
