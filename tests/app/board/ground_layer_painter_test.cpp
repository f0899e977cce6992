// The ground layers: wild rims drawn once per shared edge in the bucket of
// the nearer tile, no rim against owned land, rim and outline widths, the
// owners' outline colours and order, fog-cloud culling and order, and the
// island foundation's drop.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>

#include "app/board/ground_layer_painter.hpp"
#include "tests/app/board/board_paint_fixture.hpp"
#include "tests/app/board/display_list_probe.hpp"

namespace tilora::app {
namespace {

using HexBoardRenderer::ProjectedTile;
using namespace testing;

struct GroundRig {
  BoardPaintRig board;
  std::vector<ProjectedTile> tiles;
  HexBoardRenderer::ProjectedTileMap byCoord;

  // Entries live in the rig's vector: reserve before adding several.
  PreparedHexRenderEntry& add(HexCoordinate c, bool owned = false) {
    PreparedHexRenderEntry& e = owned ? board.addOwnedTileAt({0, 0}) : board.addTileAt({0, 0});
    HexTile t = HexTile::generateWildTile(c);
    if (owned) {
      t.ownership = e.tile.ownership;
      t.lr = 3;
    }
    e.tile = t;
    return e;
  }
  // Projects the entries as flat hexagons in a row; call after every add.
  void project(double radius = 30) {
    tiles.clear();
    byCoord.clear();
    for (std::size_t i = 0; i < board.entries.size(); ++i) {
      ProjectedTile t;
      t.entry = &board.entries[i];
      t.centerScreen = {100 + 60.0 * static_cast<double>(i), 200};
      for (int k = 0; k < 6; ++k) {
        const double a = std::numbers::pi / 6 + k * std::numbers::pi / 3;
        t.groundBase.push_back({t.centerScreen.x + radius * std::cos(a), t.centerScreen.y + radius * std::sin(a)});
      }
      t.outerBase = t.groundBase;
      t.innerBase = HexBoardRenderer::scaledAbout(t.groundBase, t.centerScreen, 0.74);
      t.radiusPx = radius;
      tiles.push_back(t);
    }
    for (const ProjectedTile& t : tiles) byCoord[t.coordinate()] = &t;
  }
  BoardDisplayList wild(bool crisp = false, double widthMultiplier = 1) {
    BoardDisplayList list;
    HexBoardRenderer::drawSeamlessWildGroundLayer(list, tiles, byCoord, true, crisp, widthMultiplier, true);
    return list;
  }
};

std::size_t segmentCount(const std::vector<const StrokeCommand*>& strokes) {
  std::size_t n = 0;
  for (const StrokeCommand* s : strokes) n += s->path.subpaths().size();
  return n;
}

const BoardColor nearRim{0.36, 0.48, 0.60, 0.28};
const BoardColor middleRim{0.34, 0.46, 0.58, 0.20};
const BoardColor farRim{0.32, 0.42, 0.54, 0.12};

TEST(WildGroundLayer, ASharedWildEdgeIsDrawnOnceInTheNearerTilesBucket) {
  GroundRig rig;
  rig.board.entries.reserve(4);
  rig.add({0, 0}).distToOwned = 3;
  rig.add({1, 0}).distToOwned = 2;
  rig.project();
  const BoardDisplayList list = rig.wild();
  // Twelve edges, one shared: eleven segments; the shared one in "middle"
  // (the smaller distance), with the five other edges of (1, 0).
  EXPECT_EQ(segmentCount(strokes(list)), 11u);
  EXPECT_EQ(segmentCount(strokesOf(list, middleRim)), 6u);
  EXPECT_EQ(segmentCount(strokesOf(list, farRim)), 5u);
  // Far first, near last.
  const auto all = strokes(list);
  EXPECT_TRUE(closeColor(all.front()->style.color, farRim));
}

TEST(WildGroundLayer, NoRimFacesOwnedLandAndRaisedTilesKeepTheirEdgesButNoFill) {
  GroundRig rig;
  rig.board.entries.reserve(4);
  PreparedHexRenderEntry& wild = rig.add({0, 0});
  wild.distToOwned = 1;
  wild.isSelected = true;  // gives the flat fill a colour
  rig.add({1, 0}, true);
  rig.project();
  EXPECT_EQ(segmentCount(strokesOf(rig.wild(), nearRim)), 5u);
  EXPECT_EQ(polygonFills(rig.wild(), 6), 1u);
  rig.tiles[0].hoverLiftPx = 0.06;
  EXPECT_EQ(polygonFills(rig.wild(), 6), 0u);
  EXPECT_EQ(segmentCount(strokesOf(rig.wild(), nearRim)), 5u);
}

TEST(WildGroundLayer, NoWildTileMeansNoStrokeAndNoSavedState) {
  GroundRig rig;
  rig.add({0, 0}, true);
  rig.project();
  EXPECT_EQ(rig.wild().size(), 0u);
}

TEST(WildGroundLayer, RimWidthFollowsTheLargestRadiusUnlessCrisp) {
  for (const auto& [radius, width] : {std::pair{20.0, 0.6}, std::pair{40.0, 0.88}, std::pair{80.0, 1.3}}) {
    GroundRig rig;
    rig.add({0, 0});
    rig.project(radius);
    EXPECT_NEAR(strokes(rig.wild())[0]->style.width, width, 1e-12) << radius;
    EXPECT_NEAR(strokes(rig.wild(true, 1.65))[0]->style.width, 1.65, 1e-12);
  }
}

TEST(RegionPerimeters, OneOutlinePerOwnerInFirstSeenOrderWithHaloAndLine) {
  GroundRig rig;
  rig.board.entries.reserve(4);
  PreparedHexRenderEntry& rival = rig.add({0, 0}, true);
  rival.tile.ownership = TileOwnership::owned("rival");
  rival.isPlayerOwned = false;
  rival.isRivalOwned = true;
  rival.diplomaticRelation = DiplomaticRelation::hostile;
  rival.factionColorHex = "#22C55E";  // the palette's colour, a hostile one's too
  rival.frontierEdgeMask = 0b11;
  rig.add({1, 0}, true).frontierEdgeMask = 0b1;
  rig.add({2, 0}, true).frontierEdgeMask = 0;
  rig.project(50);
  BoardDisplayList list;
  HexBoardRenderer::drawUnifiedGroundRegionPerimeters(list, rig.tiles, 1);
  const auto all = strokes(list);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_TRUE(closeColor(all[0]->style.color, {0x22 / 255.0, 0xC5 / 255.0, 0x5E / 255.0, 0.24}));
  EXPECT_TRUE(closeColor(all[1]->style.color, {0x22 / 255.0, 0xC5 / 255.0, 0x5E / 255.0, 0.94}));
  EXPECT_EQ(all[1]->path.subpaths().size(), 2u);
  EXPECT_NEAR(all[0]->style.width, 3.2 * 1.7, 1e-9);
  EXPECT_NEAR(all[1]->style.width, 1.95 * 1.7, 1e-9);
  EXPECT_NEAR(all[3]->style.color.green, 229.0 / 255, 1e-9);  // own land: "#00E5FF"
}

TEST(RegionPerimeters, OutlineWidthClampsAtBothEnds) {
  for (const auto& [radius, w] : {std::pair{20.0, 0.85}, std::pair{100.0, 2.6}}) {
    GroundRig rig;
    rig.add({0, 0}, true).frontierEdgeMask = 1;
    rig.project(radius);
    BoardDisplayList list;
    HexBoardRenderer::drawUnifiedGroundRegionPerimeters(list, rig.tiles, 1.65);
    EXPECT_NEAR(strokes(list)[1]->style.width, 1.95 * w * 1.65, 1e-9) << radius;
  }
}

// A far hex's frontier is its frontier edges in runs joined at its corners
// (a ring when all six are), drawn with square ends and miters; nearer
// hexes keep a line per edge.
TEST(RegionPerimeters, AFarHexDrawsItsFrontierAsRunsOfItsEdges) {
  struct Case {
    std::uint8_t mask;
    std::vector<std::pair<std::size_t, bool>> runs;  // points and closure of each run
  };
  const Case cases[] = {
      {0x3F, {{6, true}}},
      {0b011011, {{3, false}, {3, false}}},
      {0b100001, {{3, false}}},
      {0b000100, {{2, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    GroundRig rig;
    rig.add({0, 0}, true).frontierEdgeMask = c.mask;
    rig.project(3);
    BoardDisplayList list;
    HexBoardRenderer::drawUnifiedGroundRegionPerimeters(list, rig.tiles, 1);
    const auto all = strokes(list);
    ASSERT_EQ(all.size(), 2u);
    for (const StrokeCommand* stroke : all) {
      EXPECT_EQ(stroke->style.cap, LineCap::square);
      EXPECT_EQ(stroke->style.join, LineJoin::miter);
      const auto subpaths = stroke->path.subpaths();
      ASSERT_EQ(subpaths.size(), c.runs.size());
      std::size_t edges = 0;
      for (std::size_t i = 0; i < subpaths.size(); ++i) {
        EXPECT_EQ(subpaths[i].points.size(), c.runs[i].first) << i;
        EXPECT_EQ(subpaths[i].closed, c.runs[i].second) << i;
        edges += subpaths[i].closed ? subpaths[i].points.size() : subpaths[i].points.size() - 1;
      }
      EXPECT_EQ(edges, static_cast<std::size_t>(std::popcount(c.mask)));
    }
    EXPECT_NEAR(all[0]->style.width, 3.2 * 0.85, 1e-9);
    EXPECT_NEAR(all[1]->style.width, 1.95 * 0.85, 1e-9);
  }
  // A run's points are the corners around its edges: edges 5 and 0 run
  // from corner 5 through corner 0 to corner 1.
  GroundRig rig;
  rig.add({0, 0}, true).frontierEdgeMask = 0b100001;
  rig.project(3);
  BoardDisplayList list;
  HexBoardRenderer::drawUnifiedGroundRegionPerimeters(list, rig.tiles, 1);
  const auto points = strokes(list)[1]->path.subpaths()[0].points;
  ASSERT_EQ(points.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(points[i].x, rig.tiles[0].groundBase[(5 + i) % 6].x, 1e-9) << i;
    EXPECT_NEAR(points[i].y, rig.tiles[0].groundBase[(5 + i) % 6].y, 1e-9) << i;
  }
}

TEST(IslandFoundation, ShadowAndFoundationDropBelowTheGround) {
  GroundRig rig;
  rig.add({0, 0}, true);
  rig.project(20);
  BoardDisplayList list;
  HexBoardRenderer::drawFloatingIslandShadowFoundation(list, rig.tiles, true);
  const auto shadow = fillsOf(list, {0.02, 0.04, 0.09, 0.56});
  const auto foundation = fillsOf(list, {0.09, 0.13, 0.22, 0.85});
  ASSERT_EQ(shadow.size(), 1u);
  ASSERT_EQ(foundation.size(), 1u);
  EXPECT_NEAR(shadow[0]->path.subpaths()[0].points[0].y - rig.tiles[0].groundBase[0].y, 10.8, 1e-9);
  EXPECT_NEAR(foundation[0]->path.subpaths()[0].points[0].y - rig.tiles[0].groundBase[0].y, 4.4, 1e-9);
}

TEST(FogCloudPerimeter, CloudsWithinOneHundredFiftyPointsAreDrawnLowerOnesOnTop) {
  BoardPaintRig rig;
  auto cloudAt = [&](HexPoint2D c, std::int64_t ringDepth) {
    PreparedFogCloudEntry cloud{};
    cloud.tile.ringDepth = ringDepth;
    cloud.centerGPS = rig.groundAt(c);
    for (int k = 0; k < 6; ++k) {
      const double a = k * std::numbers::pi / 3;
      cloud.polygonGPS[static_cast<std::size_t>(k)] = rig.groundAt({c.x + 20 * std::cos(a), c.y + 20 * std::sin(a)});
    }
    return cloud;
  };
  const std::vector<PreparedFogCloudEntry> clouds{cloudAt({400, 300}, 2), cloudAt({400, 100}, 1),
                                                  cloudAt({950, 300}, 1), cloudAt({951.5, 300}, 1)};
  BoardDisplayList list;
  HexBoardRenderer::drawTacticalFogCloudPerimeter(list, {0, 0, 800, 600}, rig.camera(), clouds, true);
  const auto bases = fills(list);
  // Three clouds of three fills each: base, top, puffs.
  ASSERT_EQ(bases.size(), 9u);
  // Sorted by y: the ring-1 cloud at y 100 comes first, and is stronger.
  EXPECT_TRUE(closeColor(std::get<BoardColor>(bases[0]->paint), {0.12, 0.18, 0.30, 0.92 * 0.78}, 1e-9));
}

}  // namespace
}  // namespace tilora::app
