/*
 * Checks that random draws stay in their promised ranges, that seeded and scripted sources repeat
 * predictably, and that the system source can be used from several threads at once.
 */
#include "core/base/random.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tilora {
namespace {

// Returns all-ones bits: the largest possible draw.
class MaxBitsSource final : public RandomSource {
 public:
  std::uint64_t nextBits() override { return UINT64_MAX; }
};

TEST(RandomSourceTest, UnitNeverReachesOne) {
  MaxBitsSource source;
  // Rounded to double, UINT64_MAX becomes 2^64, so simply dividing it by 2^64 would give exactly
  // 1.0, which the half-open range excludes.
  EXPECT_LT(source.nextUnit(), 1.0);
  EXPECT_LT(source.nextDouble(2.0, 3.0), 3.0);
}

TEST(RandomSourceTest, IntegersStayInClosedRange) {
  SeededRandomSource source(1);
  bool sawLower = false, sawUpper = false;
  // The fixed seed makes these draws repeatable, so finding both bounds among seven possible
  // values cannot fail intermittently.
  for (int i = 0; i < 2000; ++i) {
    auto v = source.nextInt(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 3);
    sawLower |= v == -3;
    sawUpper |= v == 3;
  }
  EXPECT_TRUE(sawLower && sawUpper);
  EXPECT_EQ(source.nextInt(5, 5), 5);
  // Reversed bounds yield the first argument.
  EXPECT_EQ(source.nextInt(5, 1), 5);
  // The full 64-bit span must not overflow.
  (void)source.nextInt(INT64_MIN, INT64_MAX);
}

TEST(RandomSourceTest, SeededSequenceIsStable) {
  // SplitMix64 reference values for seed 0.
  SeededRandomSource source(0);
  EXPECT_EQ(source.nextBits(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(source.nextBits(), 0x6E789E6AA1B965F4ull);
}

TEST(RandomSourceTest, ScriptedReplaysAndCycles) {
  ScriptedRandomSource source({0.25, 0.75});
  EXPECT_EQ(source.nextUnit(), 0.25);
  EXPECT_EQ(source.nextUnit(), 0.75);
  EXPECT_EQ(source.nextUnit(), 0.25);
  EXPECT_THROW(ScriptedRandomSource({1.0}), std::invalid_argument);
  EXPECT_THROW(ScriptedRandomSource({}), std::invalid_argument);
}

TEST(RandomSourceTest, ConcurrentDrawsFromSystemSource) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 1000; ++i) {
        double u = systemRandom().nextUnit();
        // A failed ASSERT returns from the lambda, ending this thread's loop but not the others.
        ASSERT_TRUE(u >= 0.0 && u < 1.0);
      }
    });
  }
  for (auto& t : threads) t.join();
}

}  // namespace
}  // namespace tilora
