// The parts every solo scenario world shares: the tile hash (its wrapping
// and its sign rule), the inland biome table and the seated player.
#include "core/modes/scenario_world_parts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace tilora {
namespace {

TEST(ScenarioTileHash, WrapsAndTakesTheSignFromTheCoordinatePart) {
  struct Case {
    HexCoordinate c;
    std::int64_t salt;
    std::uint64_t expected;
  };
  const Case cases[] = {
      {{0, 0}, 0, 0},
      {{1, 0}, 0, 73'856'093ULL},
      {{0, 1}, 0, 19'349'663ULL},
      {{1, 1}, 0, 73'856'093ULL ^ 19'349'663ULL},
      // Negative products wrap; the magnitude of the signed value is taken.
      {{-1, 0}, 0, 73'856'093ULL},
      {{0, -1}, 0, 19'349'663ULL},
      // The salt mixes in after the sign is decided.
      {{1, 0}, 1, 73'856'093ULL ^ 83'492'791ULL},
      {{-1, 0}, 2, 0 - ((0 - 73'856'093ULL) ^ (2 * 83'492'791ULL))},
      {{0, 0}, 3, 3 * 83'492'791ULL},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scenarioTileHash(c.c, c.salt), c.expected) << c.c.q << "," << c.c.r << " salt " << c.salt;
  }
}

TEST(InlandScenarioBiome, TableByLastDigit) {
  using B = TerrainBiome;
  const B expected[] = {B::forestAndJungle, B::forestAndJungle, B::cobblestone, B::desert, B::swamp,
                        B::lakeAndRiver,    B::grassland,       B::grassland,   B::grassland, B::grassland};
  for (std::uint64_t h = 0; h < 30; ++h) EXPECT_EQ(inlandScenarioBiome(h), expected[h % 10]) << h;
  EXPECT_EQ(inlandScenarioBiome(std::numeric_limits<std::uint64_t>::max()), expected[5]);
}

TEST(ScenarioPlayer, SeatsTheGivenIdentityAndKnownTiles) {
  const PlayerState seated = scenarioPlayer("ai-1", "Rival", "#112233", true, 7, {2, -1}, {{2, -1}, {3, -1}});
  EXPECT_EQ(seated.id(), "ai-1");
  EXPECT_EQ(seated.displayName, "Rival");
  EXPECT_EQ(seated.factionColorHex, "#112233");
  EXPECT_TRUE(seated.isAI);
  EXPECT_EQ(seated.lrBalance, 7);
  EXPECT_EQ(seated.homeBaseCoordinate, HexCoordinate(2, -1));
  EXPECT_EQ(seated.discoveredCoordinates.size(), 2u);
  EXPECT_TRUE(scenarioPlayer("me", "Me", "#000000", false, 0, {0, 0}).discoveredCoordinates.empty());
}

}  // namespace
}  // namespace tilora
