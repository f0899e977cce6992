// The frame painter on small fixture boards: early ends, the cull margins,
// the paint order, what projection computes per tile, the hit shapes, the
// ambient flag, that painting never stores a tile, and the repaint after a
// tick of the ambient clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/board/board_frame_painter.hpp"
#include "app/board/display_list_tessellator.hpp"
#include "tests/app/board/tessellated_board_probe.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace tilora::app {
namespace {

using HexBoardRenderer::ProjectedTile;
using testing::BoardPaintRig;

// Paints small boards set up in a BoardPaintRig and judges them by the recorded display commands,
// the hit shapes and the ambient flag. Some tests skip the full paint and call the projection,
// sorting, hull and quad functions with tiles made by hand. The clock tests follow a fixed order:
// paint a whole frame, move its list out as the one shown, tick the clock, repaint from the frame
// and that list, then compare with a fresh whole paint. That comparison is made on tessellated
// output, while keptCommands tells how much of the old list was reused.
struct CommandCounts {
  // One fill command can hold many polygons: fills counts the commands and fillSubpaths the
  // polygons in them, which for far hexes is one per hex.
  std::size_t fills = 0, strokes = 0, sprites = 0, fillSubpaths = 0;
};

// A command is a variant, so holds_alternative adds 1 for the matching kind and 0 otherwise. Other
// kinds, such as save and restore, are left out of the counts.
CommandCounts countCommands(const BoardDisplayList& list) {
  CommandCounts n;
  for (const DisplayCommand& command : list.commands()) {
    if (const auto* fill = std::get_if<FillCommand>(&command)) {
      ++n.fills;
      n.fillSubpaths += fill->path.subpaths().size();
    }
    n.strokes += std::holds_alternative<StrokeCommand>(command);
    n.sprites += std::holds_alternative<SpriteCommand>(command);
  }
  return n;
}

TEST(BoardFramePainter, ATinyCanvasPaintsNothingButTenAndAHalfPointsPaints) {
  // Just the width changes, so one narrow side is enough to stop the paint. The limit is strict: a
  // side of exactly 10 paints nothing, neither commands nor hit shapes.
  for (double side : {10.0, 10.5}) {
    BoardPaintRig rig;
    rig.width = side;
    rig.addOwnedTileAt({5, 5}, 4);
    BoardDisplayList list;
    const auto result = rig.draw(list);
    EXPECT_EQ(result.hitShapes.size(), side > 10 ? 1u : 0u) << side;
    EXPECT_EQ(list.size() > 0, side > 10) << side;
  }
}

TEST(BoardFramePainter, AnEmptyBoardPaintsOnlyTheBackdrop) {
  BoardPaintRig rig(MapLayerMode::myRegion);  // the sky backdrop
  BoardDisplayList list;
  const auto result = rig.draw(list);
  EXPECT_TRUE(result.hitShapes.empty());
  EXPECT_FALSE(result.hasAmbientAnimation);
  // Fatal, so that the read of command 1 below is within the list.
  ASSERT_EQ(list.size(), 3u);  // save, the gradient fill, restore
  EXPECT_TRUE(std::holds_alternative<LinearGradient>(std::get<FillCommand>(list.commands()[1]).paint));
}

// The margins are for prisms and badges rising into view; a hex of a few
// pixels (a plain fill) outside the canvas paints, and is hit, only where
// its fill could still reach in, owned or wild.
struct CullCase {
  HexPoint2D center;
  bool painted;
  // The default of 20 is above plainFillRadiusPx and gives a full prism; the cases with 2.5 are
  // below it and give a plain fill.
  double radius = 20;
};

class CullMargins : public ::testing::TestWithParam<CullCase> {};

TEST_P(CullMargins, TilesAreKeptWithinTheMarginsAroundTheCanvas) {
  const bool plain = GetParam().radius < HexBoardRenderer::plainFillRadiusPx;
  for (const bool owned : {true, false}) {
    // A wild tile is tried for the plain fill cases alone, where the narrower margin holds for
    // owned and wild alike.
    if (!owned && !plain) continue;
    BoardPaintRig rig;
    rig.pose.pitch = 0;
    if (owned) {
      rig.addOwnedTileAt(GetParam().center, GetParam().radius);
    } else {
      rig.addTileAt(GetParam().center, GetParam().radius);
    }
    BoardDisplayList list;
    EXPECT_EQ(rig.draw(list).hitShapes.size(), GetParam().painted ? 1u : 0u) << owned;
    if (plain) {
      // Counts the polygon as well as the hit shape, so a hex that is hit but not drawn fails. It
      // also relies on the backdrop of this rig adding no fill of its own.
      EXPECT_EQ(countCommands(list).fillSubpaths, GetParam().painted ? 1u : 0u) << owned;
    }
  }
}

// The canvas is 800 by 600. At radius 20 a centre is kept up to about 140 points beyond the left,
// right and top edges but about 196 below the bottom one, because prisms rise up the screen and a
// tile below can still reach in. At radius 2.5 a centre 8 points outside is kept and one 40 points
// outside is dropped.
INSTANTIATE_TEST_SUITE_P(Margins, CullMargins,
                         ::testing::Values(CullCase{{400, 600 + 150}, true}, CullCase{{400, 600 + 195}, true},
                                           CullCase{{400, 600 + 197}, false}, CullCase{{400, -150}, false},
                                           CullCase{{400, -139}, true}, CullCase{{-139, 300}, true},
                                           CullCase{{-141, 300}, false}, CullCase{{800 + 139, 300}, true},
                                           CullCase{{800 + 141, 300}, false}, CullCase{{400, 300}, true, 2.5},
                                           CullCase{{-8, 300}, true, 2.5}, CullCase{{400, 608}, true, 2.5},
                                           CullCase{{-40, 300}, false, 2.5}, CullCase{{840, 300}, false, 2.5},
                                           CullCase{{400, -40}, false, 2.5}, CullCase{{400, 640}, false, 2.5},
                                           CullCase{{-100, -100}, false, 2.5}));

// Builds a tile without a camera, filling just what a test needs and leaving the other fields at
// their defaults. The tile points at the entry and does not own it, so the entry must outlive the
// tile and can be recognised by its address.
ProjectedTile tileAt(const PreparedHexRenderEntry& entry, double y, double height) {
  ProjectedTile t;
  t.entry = &entry;
  t.centerScreen = {100, y};
  t.totalExtrusionPx = height;
  return t;
}

TEST(BoardFramePainter, PaintOrderIsUpTheScreenFirstAndWithinHalfAPointTheLowerPrismFirst) {
  BoardPaintRig rig;
  const auto& a = rig.addTileAt({0, 0});
  const auto& b = rig.addTileAt({0, 0});
  const auto& c = rig.addTileAt({0, 0});
  struct Case {
    double ya, ha, yb, hb;
    bool aFirst;
  };
  // At 100.4 against 100 the gap of 0.4 is within half a point, so height decides: the prism of 2
  // goes before the one of 5, whichever is listed first. At 100.6 against 100 the gap is too wide
  // and the smaller y goes first, even when its prism is the taller. Full equality leaves the
  // first one in front.
  for (const Case& k : {Case{100.4, 2, 100, 5, true}, Case{100.4, 5, 100, 2, false}, Case{100.6, 2, 100, 5, false},
                        Case{100, 5, 100.6, 2, true}, Case{100, 3, 100, 3, true}}) {
    std::vector<ProjectedTile> tiles{tileAt(a, k.ya, k.ha), tileAt(b, k.yb, k.hb)};
    HexBoardRenderer::sortForPainting(tiles);
    EXPECT_EQ(tiles[0].entry == &a, k.aFirst) << k.ya << " " << k.yb;
  }
  // Equal tiles keep the entries' order.
  std::vector<ProjectedTile> three{tileAt(c, 50, 1), tileAt(a, 50, 1), tileAt(b, 50, 1)};
  // The tiles are listed as c, a, b while the entries were added as a, b, c. The result keeps the
  // listed order, so ties are settled by the input sequence and not by the entry's address.
  HexBoardRenderer::sortForPainting(three);
  EXPECT_EQ(three[0].entry, &c);
  EXPECT_EQ(three[1].entry, &a);
  EXPECT_EQ(three[2].entry, &b);
}

TEST(BoardFramePainter, ProjectionScalesTheRingsAndRaisesOwnedTilesButNotHomeBaseCandidates) {
  BoardPaintRig rig;
  auto& owned = rig.addOwnedTileAt({400, 300}, 40, 20);
  owned.brickScale = 0.9;
  owned.innerRatio = 0.5;
  const auto camera = rig.camera();
  const auto tile = HexBoardRenderer::projectEntry(owned, camera, {0, 0, 800, 600}, 0.14, *rig.animation);
  ASSERT_TRUE(tile);
  ASSERT_EQ(tile->outerBase.size(), 6u);
  // The ground radius of 40 times the brick scale of 0.9 gives 36, and the inner ratio of 0.5
  // applies to that scaled radius: 36 * 0.5 = 18 on the next line.
  EXPECT_NEAR(tile->radiusPx, 36, 1e-3);
  EXPECT_NEAR(std::hypot(tile->innerBase[0].x - 400, tile->innerBase[0].y - 300), 18, 1e-3);
  EXPECT_EQ(tile->lrUnits, 15);  // clamped
  EXPECT_GT(tile->totalExtrusionPx, 0);

  // Exact equality is expected below, which a ring scaled by 0.999 would miss: a scale this near
  // to 1 counts as no scaling.
  owned.brickScale = 0.999;  // the outer ring is the ground ring itself
  const auto unscaled = HexBoardRenderer::projectEntry(owned, camera, {0, 0, 800, 600}, 0.14, *rig.animation);
  EXPECT_EQ(unscaled->outerBase, unscaled->groundBase);

  // The tile is still owned with an lr of 20, so the flag alone takes away both the extrusion and
  // the hover lift.
  owned.isCandidateHomeBase = true;
  const auto flat = HexBoardRenderer::projectEntry(owned, camera, {0, 0, 800, 600}, 0.14, *rig.animation);
  EXPECT_EQ(flat->totalExtrusionPx, 0);
  EXPECT_EQ(flat->hoverLiftPx, 0);

  auto& wild = rig.addTileAt({300, 300}, 40);
  wild.tile.lr = 9;
  // An unowned tile counts as one unit whatever its lr: 9 here gives 1, where the owned tile's 20
  // was clamped to 15.
  EXPECT_EQ(HexBoardRenderer::projectEntry(wild, camera, {0, 0, 800, 600}, 0.14, *rig.animation)->lrUnits, 1);
}

TEST(BoardFramePainter, PitchBoostAndHeightMultiplier) {
  // The gain over 1 is 0.225 at a pitch of 35 and 0.45 at 80, twice as much for more than twice
  // the pitch, so the boost is not simply proportional to the pitch.
  EXPECT_DOUBLE_EQ(HexBoardRenderer::pitchBoost(35), 1.225);
  EXPECT_DOUBLE_EQ(HexBoardRenderer::pitchBoost(80), 1.45);
  EXPECT_DOUBLE_EQ(HexBoardRenderer::prismHeightMultiplier(PrismHeightScale::subtle), 0.65);
  EXPECT_DOUBLE_EQ(HexBoardRenderer::prismHeightMultiplier(PrismHeightScale::tall), 1.35);
}

TEST(BoardFramePainter, TheHitShapeFootLeavesTheGroundOnlyAboveFiveHundredthsOfLift) {
  BoardPaintRig rig;
  const auto& entry = rig.addOwnedTileAt({0, 0});
  ProjectedTile tile = tileAt(entry, 100, 0);
  tile.outerBase = {{90, 100}, {110, 100}, {110, 110}, {90, 110}};
  // The limit itself still counts as resting on the ground. With a lift of 0.05 the lowest hull
  // point stays at 110; with 0.06 the foot moves too and it becomes 109.94. The top centre follows
  // the lift in both cases, to 99.95 and 99.94.
  for (double lift : {0.05, 0.06}) {
    tile.hoverLiftPx = lift;
    const auto shape = HexBoardRenderer::hitShapeFor(tile);
    double maxY = -1e9;
    for (const HexPoint2D& p : shape.hullPoints2D) maxY = std::max(maxY, p.y);
    EXPECT_DOUBLE_EQ(maxY, lift > 0.05 ? 110 - lift : 110) << lift;
    EXPECT_DOUBLE_EQ(shape.topCenter.y, 100 - lift);
    EXPECT_TRUE(shape.isPlayerOwned);
  }
}

// The hit shape is the hull of the foot and the top, point for point as
// the core's hull gives it (the click test and keep-visible read its order).
TEST(BoardFramePainter, TheHitShapeHullIsTheCoresHullOfFootAndTop) {
  BoardPaintRig rig;
  const auto& entry = rig.addOwnedTileAt({0, 0});
  std::vector<HexPoint2D> hex;
  for (int i = 0; i < 6; ++i) hex.push_back({100 + 20 * std::cos(i * M_PI / 3), 100 + 20 * std::sin(i * M_PI / 3)});
  struct Case {
    const char* what;
    std::vector<HexPoint2D> foot;
    double extrusion, lift;
  };
  // The cases aim at what upsets a hull: repeated points, ties in x, too few points and a corner
  // inside the outline. In the ring of equal x values the extrusion of 10 puts the top of corner
  // (0, 10) onto the foot of corner (0, 0), so points coincide as well.
  const Case cases[] = {
      {"a raised, lifted prism", hex, 8, 3},
      {"a flat tile: foot and top the same points", hex, 0, 0},
      {"corners left out by the camera", {hex[0], hex[1], hex[2]}, 5, 0},
      {"equal x coordinates in both rings", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 10, 0},
      {"one point", {{4, 4}}, 2, 0},
      {"more corners than a hexagon", {{0, 0}, {5, -2}, {10, 0}, {12, 5}, {10, 10}, {5, 12}, {0, 10}, {-2, 5}, {1, 1}},
       4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectedTile tile = tileAt(entry, 100, c.extrusion);
    tile.outerBase = c.foot;
    tile.hoverLiftPx = c.lift;
    std::vector<HexPoint2D> points;
    // Foot points go in before top points. For the first case, with lift 3 and extrusion 8, the
    // foot is raised by 3 and the top by 11.
    for (const HexPoint2D& p : c.foot) points.push_back({p.x, p.y - (c.lift > 0.05 ? c.lift : 0)});
    for (const HexPoint2D& p : c.foot) points.push_back({p.x, p.y - c.lift - c.extrusion});
    // Whole vectors are compared, so a hull with the right corners but another starting point or
    // direction fails.
    EXPECT_EQ(HexBoardRenderer::hitShapeFor(tile).hullPoints2D, HexPolygon2D::convexHull(points));
  }
}

TEST(BoardFramePainter, ReduceMotionKeepsTheAmbientFlagOffForAFrameOfQuickPourTiles) {
  for (bool reduceMotion : {false, true}) {
    BoardPaintRig rig;
    rig.scene.settings.accessibility.reduceMotion = reduceMotion;
    rig.addOwnedTileAt({400, 300}).isQuickPourEligible = true;
    BoardDisplayList list;
    // The run without reduced motion must raise the flag; otherwise a tile that never animates
    // would satisfy the other run as well.
    EXPECT_EQ(rig.draw(list).hasAmbientAnimation, !reduceMotion);
  }
}

TEST(BoardFramePainter, AnOwnedHomeBaseAnimatesOnlyFromEighteenPoints) {
  // The two radii stand on either side of the limit of 18 and do not try the limit itself.
  for (double radius : {17.0, 18.5}) {
    BoardPaintRig rig;
    rig.addOwnedTileAt({400, 300}, radius).tile.isHomeBase = true;
    BoardDisplayList list;
    EXPECT_EQ(rig.draw(list).hasAmbientAnimation, radius >= 18) << radius;
  }
}

TEST(BoardFramePainter, HitShapesFollowPaintOrderOnePerPaintedTile) {
  BoardPaintRig rig;
  rig.addOwnedTileAt({400, 400});
  rig.addOwnedTileAt({400, 200});
  rig.addOwnedTileAt({400, 2000});  // culled
  BoardDisplayList list;
  const auto result = rig.draw(list);
  ASSERT_EQ(result.hitShapes.size(), 2u);
  // Entry 1 lies at y 200 and entry 0 at y 400, so the farther tile is painted and listed first
  // although it was added second. Code that wants the topmost tile at a point has to search this
  // list from its end.
  EXPECT_EQ(result.hitShapes[0].coordinate, rig.entries[1].tile.coordinate());
  EXPECT_EQ(result.hitShapes[1].coordinate, rig.entries[0].tile.coordinate());
  // Each save must have met its restore, or a clip or transform would leak into whatever is drawn
  // next.
  EXPECT_EQ(list.openSaves(), 0);
}


TEST(BoardFramePainter, WithoutTheBoardOverlayOnlyAWalkerWithinSixtyPointsIsPainted) {
  for (double outside : {59.0, 61.0}) {
    BoardPaintRig rig;
    rig.scene.profile.showsHexBoardOverlay = false;
    rig.addOwnedTileAt({400, 300});  // never painted here
    rig.scene.activeStride = StrideSession(UUID(), Date{}, {0, 0}, false, false);
    // groundAt turns a screen point left of the canvas into a ground location, so the walker
    // projects back to 59 or 61 points outside the edge.
    rig.scene.lastLocation = rig.groundAt({-outside, 300});
    BoardDisplayList list;
    // The tile in the middle of the canvas gives no hit shape here, so without the overlay it
    // cannot be clicked either. The ambient flag is then the sign that the walker was painted.
    const auto result = rig.draw(list);
    EXPECT_TRUE(result.hitShapes.empty());
    EXPECT_EQ(result.hasAmbientAnimation, outside < 60) << outside;
    // No walk: nothing at all.
    rig.scene.activeStride.reset();
    EXPECT_FALSE(rig.draw(list).hasAmbientAnimation);
  }
}

TEST(BoardFramePainter, TheTutorialHighlightMarchesAroundItsTargetOnlyDuringATutorial) {
  for (bool tutorial : {false, true}) {
    BoardPaintRig rig;
    const auto& target = rig.addOwnedTileAt({400, 300});
    rig.scene.hasInteractiveTutorialSession = tutorial;
    // The target is set in both runs, so the tutorial session alone decides whether the highlight
    // appears.
    rig.scene.tutorialHighlightCoordinate = target.tile.coordinate();
    BoardDisplayList list;
    rig.draw(list);
    std::size_t rings = 0, chevrons = 0;
    for (const auto& c : list.commands()) {
      const auto* s = std::get_if<StrokeCommand>(&c);
      if (!s) continue;
      // The highlight is recognised purely by its stroke style: dashes of 8 and 5 with an alpha of
      // 0.65 * 0.92 = 0.598 for the ring, a red of 0.98 and a width of 2.6 for the chevrons. A
      // change of these values in the painter makes the counts fall to 0 and must be repeated
      // here.
      if (s->style.dashes == std::vector<double>{8, 5} && std::abs(s->style.color.alpha - 0.65 * 0.92) < 1e-9) ++rings;
      if (std::abs(s->style.color.red - 0.98) < 1e-9 && std::abs(s->style.width - 2.6) < 1e-9) ++chevrons;
    }
    EXPECT_EQ(rings, tutorial ? 1u : 0u);
    EXPECT_EQ(chevrons, tutorial ? 1u : 0u);
  }
}

// Two lists draw the same when their tessellations do.
void expectSameDrawing(const BoardDisplayList& a, const BoardDisplayList& b) {
  // Comparing the tessellations and not the commands leaves a repaint free to record its list
  // differently as long as the result on screen is the same.
  TessellatedBoard x, y;
  tessellateDisplayList(a, x);
  tessellateDisplayList(b, y);
  testing::expectSameBoard(x, y);
}

// Adds up the runs of commands the repaint took over from the list shown before. Measured against
// the size of the new list, this tells how much was painted again.
std::size_t keptCommands(const BoardFrame& frame) {
  std::size_t n = 0;
  for (const KeptCommandRun& run : frame.kept) n += run.count;
  return n;
}

// After a tick of the ambient clock alone, the repainted list must draw as
// a whole paint at the new phases does, tick after tick, while the tiles
// that read no phase (and the layers under the tiles) are taken over.
TEST(BoardFramePainter, AClockTickRepaintsOnlyWhatMovesAndDrawsAsAWholePaint) {
  struct Case {
    const char* what;
    bool homeBase, quickPour, wildResource;
    // Decides which bound on the kept commands applies: fewer than the whole list if something
    // reads the clock, exactly the whole list if nothing does.
    bool somethingMoves;
  };
  const Case cases[] = {
      {"still tiles only", false, false, false, false},
      {"a home base's citadel", true, false, false, true},
      {"a pulsing quick-pour rim", false, true, false, true},
      {"all of them", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardPaintRig rig;
    rig.addOwnedTileAt({300, 300}, 30).tile.isHomeBase = c.homeBase;
    rig.addOwnedTileAt({420, 300}, 30).isQuickPourEligible = c.quickPour;
    rig.addOwnedTileAt({360, 400}, 30);
    auto& wild = rig.addTileAt({480, 420}, 30);
    if (!c.wildResource) wild.tile.resourceNode.reset();
    const BoardFrameInputs inputs = rig.frameInputs();
    BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
    // Without the retained data every repaint below would be refused.
    ASSERT_TRUE(frame.retained);
    const auto hitShapes = frame.hitShapes;
    // Each tick starts from the list the previous repaint made, not from the first whole paint, so
    // an error in carrying commands over would be taken along and show up in a later tick.
    for (int tick = 0; tick < 3; ++tick) {
      // The canvas keeps the list it drew and repaints from it.
      BoardDisplayList shown = std::move(frame.displayList);
      const double phase = rig.animation->ambientPhase();
      rig.tickAmbientClock(0.05);
      // If the phase stood still, a repaint that merely copied the old list would pass the
      // comparison.
      ASSERT_NE(rig.animation->ambientPhase(), phase);
      ASSERT_TRUE(HexBoardRenderer::repaintBoardFrameAfterClockTick(inputs, frame, shown)) << tick;
      const BoardFrame whole = HexBoardRenderer::paintBoardFrame(inputs);
      expectSameDrawing(frame.displayList, whole.displayList);
      EXPECT_EQ(frame.hasAmbientAnimation, whole.hasAmbientAnimation);
      EXPECT_EQ(frame.hitShapes.size(), hitShapes.size());
      const std::size_t kept = keptCommands(frame);
      // Even with all kinds of moving tiles on the board, the third owned tile stays still, so
      // something has to be kept.
      EXPECT_GT(kept, 0u);
      if (c.somethingMoves) {
        EXPECT_LT(kept, frame.displayList.size()) << tick;
      } else {
        EXPECT_EQ(kept, frame.displayList.size()) << tick;
      }
      EXPECT_EQ(frame.displayList.openSaves(), 0);
    }
  }
}

// A far zoom-out: a grid of hexes a few pixels across, owned ones of two
// colours, home bases, quick-pour rims, a selection, wild ones between.
TEST(BoardFramePainter, FarHexesAreAFewFillsByColourWithoutWallsOutlinesTokensOrBadges) {
  BoardPaintRig rig;
  rig.pose.pitch = 0;
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 60; ++col) {
      const HexPoint2D at{20 + col * 12.0, 20 + row * 12.0};
      // Splits the 2400 hexes into five kinds: 0 plain owned, 1 home base, 2 quick pour, 3 owned
      // in orange, 4 wild. The grid ends at x 728 and y 488, inside the canvas, so every hex must
      // give a hit shape.
      const int kind = (row * 60 + col) % 5;
      if (kind == 4) {
        rig.addTileAt(at, 2.5);
        continue;
      }
      PreparedHexRenderEntry& e = rig.addOwnedTileAt(at, 2.5, 12);
      e.tile.isHomeBase = kind == 1;
      e.isQuickPourEligible = kind == 2;
      if (kind == 3) e.factionColorHex = "#ff8800";
    }
  }
  // Each grid step adds one entry, so this is the eighth hex of the top row. It is of kind 2 and
  // now both selected and eligible for quick pour, yet it must still come out as a single polygon.
  rig.entries[7].isSelected = true;
  BoardDisplayList list;
  const auto result = rig.draw(list);
  EXPECT_EQ(result.hitShapes.size(), rig.entries.size());
  // Home bases and quick-pour tiles are among the hexes, but at this size they must not keep the
  // ambient clock running.
  EXPECT_FALSE(result.hasAmbientAnimation);
  const CommandCounts n = countCommands(list);
  EXPECT_EQ(n.sprites, 0u);
  // Every hex is one polygon of a fill per colour, the wild ones too.
  EXPECT_EQ(n.fillSubpaths, rig.entries.size());
  EXPECT_EQ(n.strokes, 0u);
  // The bounds on fills and on the list do not grow with the 2400 hexes: the fills are shared by
  // colour, not made per tile.
  EXPECT_LE(n.fills, 8u);
  EXPECT_LE(list.size(), 20u);
  EXPECT_EQ(list.openSaves(), 0);
}

TEST(BoardFramePainter, AHexIsAPlainFillOnlyBelowFourPoints) {
  for (double radius : {3.9, 4.1, 30.0}) {
    BoardPaintRig rig;
    rig.pose.pitch = 0;
    rig.addOwnedTileAt({400, 300}, radius);
    BoardDisplayList list;
    EXPECT_EQ(rig.draw(list).hitShapes.size(), 1u);
    const CommandCounts n = countCommands(list);
    // Strokes tell the two styles apart: a plain fill has none, while a hex of 4.1 or 30 points
    // has at least one.
    EXPECT_EQ(n.strokes > 0, radius >= HexBoardRenderer::plainFillRadiusPx) << radius;
    if (radius < HexBoardRenderer::plainFillRadiusPx) {
      EXPECT_EQ(n.fills, 1u) << radius;
    }
  }
}

TEST(BoardFramePainter, AFarHexOutsideTheCanvasKeepsItsColoursPlaceInTheOrderOfTheFills) {
  BoardPaintRig rig;
  rig.pose.pitch = 0;
  // Painted up the screen: the orange hex above the canvas comes first.
  rig.addOwnedTileAt({400, -60}, 2.5).factionColorHex = "#ff8800";
  // In paint order the colours come as orange at y -60, blue at 100 and orange at 200. If the
  // culled hex lost its place, blue would be met first and the two fills would swap.
  rig.addOwnedTileAt({400, 100}, 2.5).factionColorHex = "#0088ff";
  rig.addOwnedTileAt({400, 200}, 2.5).factionColorHex = "#ff8800";
  BoardDisplayList list;
  // The hex at y -60 is culled and gives no hit shape, yet it still counts for the order of the
  // fills.
  EXPECT_EQ(rig.draw(list).hitShapes.size(), 2u);
  std::vector<BoardColor> colours;
  for (const DisplayCommand& command : list.commands()) {
    if (const auto* fill = std::get_if<FillCommand>(&command)) {
      // Fills with another kind of paint, such as a gradient, are passed over.
      if (const auto* colour = std::get_if<BoardColor>(&fill->paint)) colours.push_back(*colour);
    }
  }
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_GT(colours[0].red, colours[0].blue);
  EXPECT_GT(colours[1].blue, colours[1].red);
}

// Sums the cross products of neighbouring corners, with the modulo closing the ring from the last
// corner to the first. The absolute value makes the winding irrelevant, and an empty ring gives 0.
double polygonArea(std::span<const HexPoint2D> p) {
  double twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const HexPoint2D a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return std::abs(twice) / 2;
}

TEST(BoardFramePainter, AFarHexsQuadHasItsAreaAndTilesTheGridWithItsNeighbours) {
  const double r = 3;
  const HexPoint2D c{100, 100};
  const auto hex = testing::hexCorners(c, r);
  const auto quad = HexBoardRenderer::plainHexQuad(hex, 0);
  // For r = 3 both areas are about 23.38, which is also dx * dy below, 5.196 * 4.5. Each quad
  // having its hex's area, the absence of overlap is enough to show that the quads leave no gap in
  // the grid.
  EXPECT_NEAR(polygonArea(quad), polygonArea(hex), 1e-9);
  // Bricks of a row and of the row below meet without gap or overlap:
  // the six neighbours' quads and this one cover their hexes' area once.
  const double dx = std::sqrt(3.0) * r, dy = 1.5 * r;
  const HexPoint2D neighbours[] = {{c.x + dx, c.y},          {c.x - dx, c.y},          {c.x + dx / 2, c.y + dy},
                                   {c.x - dx / 2, c.y + dy}, {c.x + dx / 2, c.y - dy}, {c.x - dx / 2, c.y - dy}};
  for (const HexPoint2D& n : neighbours) {
    const auto other = HexBoardRenderer::plainHexQuad(testing::hexCorners(n, r), 0);
    // Sampled on a fine grid, no point lies inside both.
    for (double x = c.x - 2 * r; x <= c.x + 2 * r; x += 0.05) {
      // The window reaches 6 points to each side of the centre in steps of 0.05, about 58,000
      // samples for each neighbour.
      for (double y = c.y - 2 * r; y <= c.y + 2 * r; y += 0.05) {
        const auto inside = [&](const std::array<HexPoint2D, 4>& q) {
          bool in = false;
          for (std::size_t i = 0, j = 3; i < 4; j = i++) {
            // Counts the edges crossed by a ray to the right of the point. The first test passes
            // only for edges whose ends lie on different sides of y, so the division never meets a
            // difference of zero.
            if ((q[i].y > y) != (q[j].y > y) &&
                x < (q[j].x - q[i].x) * (y - q[i].y) / (q[j].y - q[i].y) + q[i].x) {
              in = !in;
            }
          }
          return in;
        };
        // Fatal, so that one overlap is reported once and not for thousands of samples.
        ASSERT_FALSE(inside(quad) && inside(other)) << x << "," << y;
      }
    }
  }
  // A lift moves all four corners up the screen by the same 2 points, so y gets smaller.
  const auto lifted = HexBoardRenderer::plainHexQuad(hex, 2);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(lifted[i].y, quad[i].y - 2, 1e-12);
}

TEST(BoardFramePainter, AClockRepaintOfFarHexesUnderANearPulsingOneDrawsAsAWholePaint) {
  BoardPaintRig rig;
  // In paint order these far hexes at y 40 come before the pulsing tile at 400, and the row at 500
  // comes after it. The repaint therefore has still hexes on both sides of the one it must paint
  // again.
  for (int col = 0; col < 30; ++col) rig.addOwnedTileAt({20 + col * 8.0, 40}, 2);
  rig.addOwnedTileAt({400, 400}, 30).isQuickPourEligible = true;
  for (int col = 0; col < 30; ++col) rig.addOwnedTileAt({20 + col * 8.0, 500}, 2).tile.isHomeBase = true;
  const BoardFrameInputs inputs = rig.frameInputs();
  BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
  ASSERT_TRUE(frame.retained);
  BoardDisplayList shown = std::move(frame.displayList);
  rig.tickAmbientClock(0.05);
  ASSERT_TRUE(HexBoardRenderer::repaintBoardFrameAfterClockTick(inputs, frame, shown));
  const BoardFrame whole = HexBoardRenderer::paintBoardFrame(inputs);
  expectSameDrawing(frame.displayList, whole.displayList);
  EXPECT_GT(keptCommands(frame), 0u);
  // The pulsing tile has to be painted again, so the kept part must be smaller than the list; the
  // check above it rules out a repaint that reuses nothing.
  EXPECT_LT(keptCommands(frame), frame.displayList.size());
}

TEST(BoardFramePainter, AClockRepaintRefusesAFrameItCannotRepaintFrom) {
  BoardPaintRig rig;
  rig.addOwnedTileAt({300, 300}, 30).tile.isHomeBase = true;
  const BoardFrameInputs inputs = rig.frameInputs();
  struct Case {
    const char* what;
    std::function<void(BoardFrameInputs&, BoardFrame&, BoardDisplayList&)> change;
  };
  // Each case breaks one condition of a repaint: the frame holds its retained data, the inputs
  // have the bounds it was painted with, and the list is the one it recorded. The added save
  // leaves the earlier commands untouched, so a list that merely grew is refused too.
  const Case cases[] = {
      {"a frame that kept nothing", [](BoardFrameInputs&, BoardFrame& f, BoardDisplayList&) { f.retained.reset(); }},
      {"other bounds", [](BoardFrameInputs& in, BoardFrame&, BoardDisplayList&) { in.margin = 64; }},
      {"another list", [](BoardFrameInputs&, BoardFrame&, BoardDisplayList& shown) { shown.save(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
    BoardDisplayList shown = std::move(frame.displayList);
    // The change is made to a copy, so each case starts from the inputs the frame was painted
    // with.
    BoardFrameInputs changed = inputs;
    c.change(changed, frame, shown);
    const std::size_t before = shown.size();
    EXPECT_FALSE(HexBoardRenderer::repaintBoardFrameAfterClockTick(changed, frame, shown));
    // A refusal leaves the shown list as it was and writes nothing into the frame's own list, so
    // the caller can still fall back on a whole paint.
    EXPECT_EQ(shown.size(), before);
    EXPECT_EQ(frame.displayList.size(), 0u);
  }
  // Entries that changed in number are not the ones the frame was painted from.
  BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
  BoardDisplayList shown = std::move(frame.displayList);
  rig.addTileAt({500, 200}, 30);
  // The inputs are taken anew because the board now has two entries, while the frame was painted
  // from one.
  EXPECT_FALSE(HexBoardRenderer::repaintBoardFrameAfterClockTick(rig.frameInputs(), frame, shown));
}

// A rebuild of the entries (a pan past the built window, a turn) may keep
// their count and their vector; the frame's tiles still point into the
// entries it was painted from, which the rebuild freed.
TEST(BoardFramePainter, AClockRepaintRefusesAFramePaintedFromEntriesSinceRebuilt) {
  BoardPaintRig rig;
  rig.addOwnedTileAt({300, 300}, 30).tile.isHomeBase = true;
  rig.addOwnedTileAt({420, 300}, 30);
  BoardFrameInputs inputs = rig.frameInputs();
  BoardFrame frame = HexBoardRenderer::paintBoardFrame(inputs);
  ASSERT_TRUE(frame.retained);
  BoardDisplayList shown = std::move(frame.displayList);
  // Kept alive here only so that a repaint over them reads no freed memory.
  const std::vector<PreparedHexRenderEntry> before = std::move(rig.entries);
  // Moving the vector left the old storage with before, so this copy has the same count and the
  // same contents at other addresses. Comparing the number of entries would not notice the
  // difference.
  rig.entries = before;
  // Stands for the rebuild's own report. Whoever replaces the entries must raise the revision, or
  // the repaint would follow the pointers in the frame's tiles into the old storage.
  ++inputs.entriesRevision;
  rig.tickAmbientClock(0.05);
  const std::size_t shownBefore = shown.size();
  EXPECT_FALSE(HexBoardRenderer::repaintBoardFrameAfterClockTick(inputs, frame, shown));
  EXPECT_EQ(shown.size(), shownBefore);
  // The next whole paint repaints from the new entries again.
  frame = HexBoardRenderer::paintBoardFrame(inputs);
  // The frame now belongs to the raised revision, so with the same inputs the next clock tick can
  // be repainted again.
  shown = std::move(frame.displayList);
  rig.tickAmbientClock(0.05);
  EXPECT_TRUE(HexBoardRenderer::repaintBoardFrameAfterClockTick(inputs, frame, shown));
}

}  // namespace
}  // namespace tilora::app
