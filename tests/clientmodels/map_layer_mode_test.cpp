/*
 * Checks how the map layer is chosen, stored and turned into drawing flags. A stored or decoded
 * string becomes a mode, renderProfile expands the mode into flags, and shouldRenderTile applies
 * those flags to a single tile. Unknown text ends up as hybrid at the decoding and loading steps,
 * while the plain raw value lookup reports no match.
 */
#include "core/clientmodels/map_layer_render_profile.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using M = MapLayerMode;

TEST(MapLayerModeTest, CasesAndCycle) {
  EXPECT_EQ(allCases<M>(), (std::vector<M>{M::hybrid, M::tactical, M::myRegion}));
  EXPECT_EQ(displayName(M::myRegion), "Tilora Realm");
  EXPECT_EQ(shortLabel(M::tactical), "Grid");
  EXPECT_EQ(systemImage(M::myRegion), "mountain.2.fill");
  EXPECT_EQ(nextMode(M::myRegion), M::hybrid);
  // Three steps return to the start, so the cycle visits all three modes. A fourth mode would
  // break this count.
  for (M mode : allCases<M>()) EXPECT_EQ(nextMode(nextMode(nextMode(mode))), mode);
}

TEST(MapLayerModeTest, DecodingIsTolerantButInitIsExact) {
  EXPECT_EQ(json::decode<M>(Json("myRegion")), M::myRegion);
  EXPECT_EQ(json::decode<M>(Json("tactical")), M::tactical);
  EXPECT_EQ(json::decode<M>(Json("MyRegion")), M::hybrid);
  EXPECT_EQ(json::decode<M>(Json("")), M::hybrid);
  // Tolerance covers unknown strings only; a value of another JSON type still throws.
  EXPECT_THROW(json::decode<M>(Json(2)), JsonDecodingError);
  EXPECT_EQ(enumFromRawValue<M>("MyRegion"), std::nullopt);
  EXPECT_EQ(json::encode(M::myRegion), Json("myRegion"));
}

TEST(MapLayerModeTest, RenderProfiles) {
  const auto hybrid = renderProfile(M::hybrid, false);
  // The flags are given by position, so two swapped neighbours would still compile.
  EXPECT_EQ(hybrid, (MapLayerRenderProfile{M::hybrid, true, false, true, true, true, false, false, false, false, true,
                                           false, true}));
  EXPECT_EQ(renderProfile(M::tactical, false),
            (MapLayerRenderProfile{M::tactical, false, false, true, true, true, true, true, false, true, true, false,
                                   true}));
  EXPECT_EQ(renderProfile(M::myRegion, false),
            (MapLayerRenderProfile{M::myRegion, false, false, true, false, false, true, false, true, false, false,
                                   true, true}));
  // Placing the home base always shows the earth map.
  for (M mode : allCases<M>()) EXPECT_EQ(renderProfile(mode, true), hybrid);
}

TEST(MapLayerModeTest, ShouldRenderTile) {
  const auto realm = renderProfile(M::myRegion, false);
  EXPECT_TRUE(realm.shouldRenderTile(true, false));
  // In this mode the second argument cannot make a tile visible without the first.
  EXPECT_FALSE(realm.shouldRenderTile(false, true));
  EXPECT_FALSE(realm.shouldRenderTile(false, false));
  const auto grid = renderProfile(M::tactical, false);
  EXPECT_TRUE(grid.shouldRenderTile(true, false));
  EXPECT_TRUE(grid.shouldRenderTile(false, true));
  EXPECT_TRUE(grid.shouldRenderTile(false, false));

  MapLayerRenderProfile hidden = grid;
  // Turning off the overlay overrides the tile arguments, even for a mode that otherwise draws all
  // combinations tested.
  hidden.showsHexBoardOverlay = false;
  EXPECT_FALSE(hidden.shouldRenderTile(true, false));
}

TEST(MapLayerModeTest, StoredChoiceWithLegacyFallback) {
  InMemoryPreferenceStore store;
  EXPECT_EQ(mapLayerMode::load(store), mapLayerMode::defaultMode);

  store.setString("brevani.settings.mapLayerMode.v1", "tactical");
  EXPECT_EQ(mapLayerMode::load(store), M::tactical);

  mapLayerMode::save(M::myRegion, store);
  EXPECT_EQ(store.string("tilora.settings.mapLayerMode.v1"), "myRegion");
  // The legacy key still holds "tactical", so this shows that the current key wins.
  EXPECT_EQ(mapLayerMode::load(store), M::myRegion);

  // An unknown value under the current key gives hybrid and does not fall through to the legacy
  // "tactical".
  store.setString("tilora.settings.mapLayerMode.v1", "satellite");
  EXPECT_EQ(mapLayerMode::load(store), M::hybrid);
}

}  // namespace
}  // namespace tilora
