// The melee odds table every combat path reads.
#include "core/model/melee_odds.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace tilora {
namespace {

TEST(MeleeOddsTest, TableByHowFarTheAttackLiesAboveTheDefence) {
  struct Case {
    std::int64_t attack;
    std::int64_t defense;
    double probability;
  };
  // Only the difference matters: -2 or less gives 0, -1 gives 0.25, a tie 0.5, +1 gives 0.75, and
  // +2 or more gives 1.
  const Case cases[] = {
      {1, 9, 0.0}, {3, 5, 0.0}, {4, 5, 0.25}, {5, 5, 0.5}, {6, 5, 0.75}, {7, 5, 1.0}, {40, 2, 1.0}, {0, 0, 0.5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meleeWinProbability(c.attack, c.defense), c.probability) << c.attack << " against " << c.defense;
    // The one-argument form takes the finished difference.
    EXPECT_EQ(meleeWinProbability(c.attack - c.defense), c.probability) << c.attack << " against " << c.defense;
  }
}

TEST(MeleeOddsTest, DifferencesBeyondSixtyFourBitsAreFarOutsideTheTable) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // This difference is 2^64 - 1, which does not fit in 64 signed bits. Wrapped around it would be
  // -1 and give 0.25 instead of 1.0, so the two-argument form cannot simply subtract.
  EXPECT_EQ(meleeWinProbability(max, min), 1.0);
  EXPECT_EQ(meleeWinProbability(min, max), 0.0);
  EXPECT_EQ(meleeWinProbability(max, -1), 1.0);
  EXPECT_EQ(meleeWinProbability(min, 1), 0.0);
  EXPECT_EQ(meleeWinProbability(min, min), 0.5);
  EXPECT_EQ(meleeWinProbability(min), 0.0);
  EXPECT_EQ(meleeWinProbability(max), 1.0);
}

}  // namespace
}  // namespace tilora
