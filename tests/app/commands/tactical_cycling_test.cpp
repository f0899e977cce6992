// Stepping through the engine's moves, what counts as actionable, and the
// newest raider event turned into one banner.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Drives the tactical commands through a shared test world and reads the outcome back from the
// host: its selection, camera target, banner and recorded calls. The step index and the id of the
// last handled raider event live on the host, so a command's result depends on what earlier
// commands left there. Taking the recorded calls also empties them, which lets a later check cover
// just the commands run since.
struct TacticalCyclingTest : CommandWorld {
  TacticalCycling& cmd() { return commands.tactics(); }
};

TEST_F(TacticalCyclingTest, StepsWrapAroundAndFollowAShrunkList) {
  clearBoard();
  for (HexCoordinate c : {HexCoordinate(0, 0), HexCoordinate(5, 0), HexCoordinate(10, 0)}) lay(c, me, 5);
  const auto moves = cmd().availableTacticalMoves();
  // Two moves are the least the test can work with, since it reads moves[1] further down.
  ASSERT_GE(moves.size(), 2u);
  const int count = static_cast<int>(moves.size());
  host.nextMoveIndex = count - 1;
  cmd().cycleToNextAvailableMove();
  EXPECT_EQ(host.selected, moves.back().target);
  EXPECT_EQ(host.attackSource, moves.back().source);
  EXPECT_EQ(host.nextMoveIndex, 0);
  EXPECT_EQ(host.cameraTarget, moves.back().target.centerCoordinate(host.anchor));
  EXPECT_TRUE(host.preserveZoom) << "the step keeps the player's zoom";
  // An index past the end of a shorter list wraps.
  host.nextMoveIndex = count + 1;
  cmd().cycleToNextAvailableMove();
  EXPECT_EQ(host.selected, moves[1].target);
  // The index count + 1 wraps to 1, so move 1 is used and the stored index goes to 2, which is 0
  // again when there are just two moves.
  EXPECT_EQ(host.nextMoveIndex, 2 % count);
}

TEST_F(TacticalCyclingTest, WhilePlacingThereAreNoMovesAndTheNextControlStartsOrEndsAWalk) {
  host.placing = true;
  EXPECT_TRUE(cmd().availableTacticalMoves().empty());
  host.take();
  cmd().cycleToNextAvailableMove();
  EXPECT_EQ(host.nextMoveIndex, 0);
  cmd().handleNextOrStrideTap();
  // The calls were last emptied before the cycling step, so this also shows that the step itself
  // recorded nothing.
  EXPECT_EQ(host.take(), Calls{"startStride"});
}

TEST_F(TacticalCyclingTest, OnlyTilesNextToOwnLandAreActionable) {
  clearBoard();
  lay({0, 0}, me, 3);
  EXPECT_TRUE(cmd().isTileActionable({0, 0}));
  EXPECT_TRUE(cmd().isTileActionable({1, 0}));
  EXPECT_FALSE(cmd().isTileActionable({2, 0}));
  host.placing = true;
  EXPECT_TRUE(cmd().isTileActionable({2, 0}));
}

TEST_F(TacticalCyclingTest, TheNewestRaiderEventIsAnnouncedOnce) {
  using K = RaiderIncursionKind;
  struct Case {
    K kind;
    std::int64_t lrDelta;
    std::optional<std::string> banner;
    Calls feedback;
  };
  // Two of the four code points, the joiner and the variation selector, are invisible when
  // printed, yet the banner comparison fails if either is missing.
  const std::string flag = "\U0001F3F4\u200D\u2620\uFE0F";
  // A cleared camp shows at least +2, so a delta of 1 reads "+2 LR" while 5 reads "+5 LR". The
  // raids leave their loss out of the text.
  const Case cases[] = {
      {K::campSpawned, 0, flag + " Hostile Raider faction spotted nearby!", {}},
      {K::patrolSpotted, 0, std::nullopt, {}},
      {K::borderRaid, -2, flag + " Raiders attacked your border!", {"sound raiderWarning", "pulse generic"}},
      {K::tileAbandonedToWild, -1, flag + " Raiders overran an outer tile!", {"sound raiderWarning", "pulse generic"}},
      {K::campCleared, 1, "🏆 Raiders defeated! +2 LR", {}},
      {K::campCleared, 5, "🏆 Raiders defeated! +5 LR", {}},
  };
  SeededRandomSource ids(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(rawValue(c.kind));
    // Each case needs a fresh id, because an event whose id was already handled stays silent.
    const std::vector<RaiderIncursionEvent> events{
        RaiderIncursionEvent(UUID::random(ids), c.kind, {1, 1}, me, c.lrDelta, host.clock.now())};
    host.statusBanner.reset();
    host.take();
    cmd().announceNewestRaiderEvent(events);
    EXPECT_EQ(host.statusBanner, c.banner);
    EXPECT_EQ(host.take(), c.feedback);
    // The same event again: nothing.
    host.statusBanner.reset();
    cmd().announceNewestRaiderEvent(events);
    EXPECT_EQ(host.statusBanner, std::nullopt);
    EXPECT_EQ(host.take(), Calls{});
  }
  // Someone else's raid is marked handled silently.
  const std::vector<RaiderIncursionEvent> theirs{
      RaiderIncursionEvent(UUID::random(ids), K::borderRaid, {1, 1}, rival, -2, host.clock.now())};
  cmd().announceNewestRaiderEvent(theirs);
  EXPECT_EQ(host.handledRaiderEvent, theirs.front().id());
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.take(), Calls{});
}

}  // namespace
}  // namespace tilora::app
