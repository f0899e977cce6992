// The prism tile painter on single tiles: walls and grooves by height and
// power, the wall guard for a hex with a corner off screen, hover shadow,
// outlines, the one pulsing highlight, border-contact dots, the badge's
// level of detail, and rows of the tile palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/board/projected_hex_tile_painter.hpp"
#include "tests/app/board/board_paint_fixture.hpp"
#include "tests/app/board/display_list_probe.hpp"

namespace tilora::app {
namespace {

using HexBoardRenderer::ProjectedTile;
using namespace testing;

// A single tile whose screen geometry is set by hand instead of by the camera, so a test can
// change one input and paint again. entry and item.entry point at the same tile, which belongs to
// the board, so whatever a test writes through entry is what paint() draws.
struct TileRig {
  BoardPaintRig board;
  PreparedHexRenderEntry* entry;
  ProjectedTile item;

  // Puts a regular hexagon of the given radius at (200, 200). The ground and outer outlines start
  // out equal, and the inner one is the same shape shrunk to 0.74 about the centre. Height, power
  // and hover lift are not set here: a test that needs walls or a shadow sets them on item itself.
  explicit TileRig(bool owned = true, double radius = 40) {
    entry = owned ? &board.addOwnedTileAt({0, 0}) : &board.addTileAt({0, 0});
    item.entry = entry;
    item.centerScreen = {200, 200};
    item.groundBase = hexCorners(item.centerScreen, radius);
    item.outerBase = item.groundBase;
    item.innerBase = HexBoardRenderer::scaledAbout(item.outerBase, item.centerScreen, 0.74);
    item.radiusPx = radius;
  }

  // Paints into a fresh list each time, so a count covers one draw only. Each save must have met
  // its restore by the end: one left open would carry this tile's state over to whatever is drawn
  // next in the same list.
  BoardDisplayList paint(bool showsResourceIcons = true) {
    BoardDisplayList list;
    HexBoardRenderer::drawProjectedHexTile(list, item, showsResourceIcons, 1, board.scene.profile, false, board.scene,
                                           *board.animation);
    EXPECT_EQ(list.openSaves(), 0);
    return list;
  }
};

// Height decides the walls, then power and ownership decide the grooves. At 0.5 there are no
// walls, at 0.51 all six. Power 4 cuts three grooves into each wall, power 1 cuts none, and an
// unowned tile gets plain walls even at power 4.
TEST(ProjectedHexTile, WallsAppearAboveHalfAPointOfHeightWithOneGrooveLessThanThePower) {
  struct Case {
    bool owned;
    double extrusion;
    std::int64_t lrUnits;
    std::size_t walls;
    std::size_t groovesPerWall;
  };
  for (const Case& k : {Case{true, 0.5, 4, 0, 0}, Case{true, 0.51, 4, 6, 3}, Case{true, 12, 1, 6, 0},
                        Case{false, 12, 4, 6, 0}}) {
    TileRig rig(k.owned);
    rig.item.totalExtrusionPx = k.extrusion;
    rig.item.lrUnits = k.lrUnits;
    const BoardDisplayList list = rig.paint();
    EXPECT_EQ(polygonFills(list, 4), k.walls) << k.extrusion;
    std::size_t grooveStrokes = 0;
    // The grooves of one wall share one stroke, a subpath for each, so power 4 gives six strokes
    // of three subpaths. The round cap with a miter join, together with the subpath count, tells
    // them from the tile's other strokes.
    for (const StrokeCommand* s : strokes(list)) {
      if (s->style.cap == LineCap::round && s->style.join == LineJoin::miter && s->path.subpaths().size() == k.groovesPerWall &&
          k.groovesPerWall > 0) {
        ++grooveStrokes;
      }
    }
    EXPECT_EQ(grooveStrokes, k.groovesPerWall > 0 ? 6u : 0u) << k.extrusion;
  }
}

// Height 10 and power 5 would give six grooved walls on a full hexagon. With five corners left
// there is no sixth edge to build a wall from, so the painter must check the corner count before
// it indexes the outline.
TEST(ProjectedHexTile, AHexWithACornerOffScreenGetsNoWalls) {
  TileRig rig;
  rig.item.totalExtrusionPx = 10;
  rig.item.lrUnits = 5;
  rig.item.outerBase.pop_back();  // a corner the camera could not place
  rig.item.innerBase.pop_back();
  const BoardDisplayList list = rig.paint();
  EXPECT_EQ(polygonFills(list, 4), 0u);
  // The top-cap outline needs six corners too: the tile falls back to the
  // unowned outline rules and draws none.
  EXPECT_TRUE(strokesOf(list, HexBoardRenderer::topCapOutlineColor(*rig.entry)).empty());
}

TEST(ProjectedHexTile, WallsBehindTheCentreAreBackWallsFromMinusTwoHundredths) {
  const HexTile tile = HexTile::generateWildTile({0, 0});
  const auto front = HexBoardRenderer::shadedWallColor(tile, false, false, std::nullopt, std::nullopt, false, false,
                                                       false, 0, -0.019, false);
  const auto back = HexBoardRenderer::shadedWallColor(tile, false, false, std::nullopt, std::nullopt, false, false,
                                                      false, 0, -0.02, true);
  EXPECT_NEAR(front.alpha, 0.4, 1e-12);
  EXPECT_NEAR(back.alpha, 0.4 * 0.78, 1e-12);
  // The facing value -0.02 lightens the wall a little: 0.88 + 0.00468 = 0.88468. A back wall is
  // then darkened by 0.72, so its red is 0.28 × 0.88468 × 0.72, about 0.178, and its alpha drops
  // from 0.4 to 0.312.
  const double s = 0.88 - 0.36 * 0.65 * -0.02;
  EXPECT_NEAR(back.red, 0.28 * s * 0.72, 1e-12);
  // Walls are ordered back to front: the tile's own wall list marks ny <= -0.02 as back.
  TileRig rig;
  rig.item.totalExtrusionPx = 10;
  const BoardDisplayList list = rig.paint();
  const auto walls = fills(list);
  ASSERT_GE(walls.size(), 6u);
  // Screen y grows downward, so a wall further back has the smaller y and must come first for the
  // nearer walls to cover it. The low start value lets the first wall pass. Equal heights are
  // allowed because the left and right walls mirror each other.
  double previousMid = -1e9;
  for (const FillCommand* f : walls) {
    const auto& pts = f->path.subpaths()[0].points;
    // fills() also returns the caps and other shapes; only four-cornered fills are walls.
    if (pts.size() != 4) continue;
    const double mid = (pts[0].y + pts[1].y) / 2;
    EXPECT_GE(mid, previousMid);
    previousMid = mid;
  }
}

// The shadow's opacity grows with the lift up to 6 points and then stays put. A lift of 0.3 gives
// 0.26 × 0.05 = 0.013, while 6 and 9 both give 0.26. The shadow is looked up by that exact alpha,
// so the ramp is checked along with the threshold.
TEST(ProjectedHexTile, TheHoverShadowStartsAboveAQuarterPointOfLift) {
  for (double lift : {0.25, 0.3, 6.0, 9.0}) {
    TileRig rig;
    rig.item.hoverLiftPx = lift;
    const BoardDisplayList list = rig.paint();
    const double t = std::min(lift / 6, 1.0);
    EXPECT_EQ(fillsOf(list, {0, 0, 0, 0.26 * t}).size(), lift > 0.25 ? 1u : 0u) << lift;
  }
}

// The ring is 1.25 outline units wide. The unit stays within limits: radius 10 sits at the lower
// one (0.85, a ring of 1.0625), radius 100 at the upper one (2.6, a ring of 3.25), and radius 50
// lies between them with 1.7 and 2.125.
TEST(ProjectedHexTile, TheSelectionRingWidthFollowsTheClampedOutlineUnit) {
  for (const auto& [radius, unit] : {std::pair{10.0, 0.85}, std::pair{50.0, 1.7}, std::pair{100.0, 2.6}}) {
    TileRig rig(true, radius);
    rig.entry->isSelected = true;
    const BoardDisplayList list = rig.paint();
    const auto rings = strokesOf(list, {1, 1, 1, 0.9});
    ASSERT_EQ(rings.size(), 1u) << radius;
    EXPECT_NEAR(rings[0]->style.width, 1.25 * unit, 1e-12);
  }
}

// The tile is selected in each case, yet the white ring never shows. A slingshot target beats a
// command source. A drag held on its own source shows the grey ring only while it has no target;
// once it has one, the command ring returns.
TEST(ProjectedHexTile, OnePulsingHighlightWinsByPrecedence) {
  const BoardColor held{0.78, 0.78, 0.78, 0.55};
  struct Case {
    bool commandSource, slingshot, dragHeld, dragHasTarget;
    const char* expect;
  };
  for (const Case& k : {Case{true, false, false, false, "command"}, Case{true, false, true, false, "held"},
                        Case{true, false, true, true, "command"}, Case{true, true, false, false, "slingshot"}}) {
    TileRig rig;
    rig.entry->isSelected = true;
    rig.entry->isCommandSource = k.commandSource;
    rig.entry->isSlingshotTarget = k.slingshot;
    if (k.dragHeld) rig.board.scene.activeDragSourceHex = rig.entry->tile.coordinate();
    // Any coordinate other than this tile's will do: what counts is that the drag has a target.
    if (k.dragHasTarget) rig.board.scene.activeDragTargetHex = HexCoordinate{9, 9};
    const BoardDisplayList list = rig.paint();
    const std::string expect = k.expect;
    // Phase 0: the command ring's alpha is 0.8 × 0.96.
    EXPECT_EQ(strokesOf(list, {0.22, 0.92, 1.0, 0.8 * 0.96}).size(), expect == "command" ? 1u : 0u) << expect;
    // Each case looks for all three rings, not just the expected one, so two highlights drawn
    // together would fail too.
    EXPECT_EQ(strokesOf(list, held).size(), expect == "held" ? 1u : 0u) << expect;
    EXPECT_EQ(strokesOf(list, {0.16, 0.88, 0.56, 0.94 * 0.76}).size(), expect == "slingshot" ? 1u : 0u) << expect;
    // A selected command source gets no white ring.
    EXPECT_TRUE(strokesOf(list, {1, 1, 1, 0.9}).empty());
  }
}

// Bit k of the mask marks the edge from corner k to corner k + 1, so 0b101 marks edges 0 and 2.
// The profile is borrowed from a board in the region layer, while the tile itself stays in the
// usual rig.
TEST(ProjectedHexTile, BorderContactDotsSitOnTheMidpointsOfTheMarkedEdges) {
  BoardPaintRig regionRig(MapLayerMode::myRegion);
  TileRig rig;
  rig.board.scene.profile = regionRig.scene.profile;
  rig.entry->borderContactEdgeMask = 0b101;
  const BoardDisplayList list = rig.paint();
  const auto dots = fillsOf(list, {0.96, 0.34, 0.36, 0.72});
  ASSERT_EQ(dots.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    const std::size_t edge = k == 0 ? 0 : 2;
    // The remainder closes the outline: edge 5 runs from corner 5 back to corner 0.
    const HexPoint2D a = rig.item.outerBase[edge], b = rig.item.outerBase[(edge + 1) % 6];
    // The mean of the dot's outline points serves as its centre, which works because the points
    // are spread evenly around it.
    double cx = 0, cy = 0;
    const auto& pts = dots[k]->path.subpaths()[0].points;
    for (const HexPoint2D& p : pts) {
      cx += p.x;
      cy += p.y;
    }
    EXPECT_NEAR(cx / pts.size(), (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR(cy / pts.size(), (a.y + b.y) / 2, 1e-6);
  }
}

// Calls the painter directly because paint() fixes the dark flag to false. The rim is one pixel
// wide in both modes; only its colour and alpha change.
TEST(ProjectedHexTile, CrispRimsAreWhiteOnDarkAndBlueGreyOnLight) {
  for (bool dark : {true, false}) {
    TileRig rig;
    rig.board.scene.profile.usesCrispOnePixelHexRims = true;
    BoardDisplayList list;
    HexBoardRenderer::drawProjectedHexTile(list, rig.item, true, 1, rig.board.scene.profile, dark, rig.board.scene,
                                           *rig.board.animation);
    const BoardColor rim = dark ? BoardColor{1, 1, 1, 0.26} : BoardColor{0.06, 0.09, 0.16, 0.28};
    const auto rims = strokesOf(list, rim);
    ASSERT_EQ(rims.size(), 1u);
    EXPECT_EQ(rims[0]->style.width, 1);
  }
}

// Own tiles show nothing at 9.9, the plain number at 35.9 and the full badge from 36; with icons
// off they keep the number even at 50. Wild tiles skip the number stage: nothing up to 41.9, the
// badge from 42, or already at 36 when they are adjacent. A quick-pour badge takes the place of
// the tile's own.
TEST(ProjectedHexTile, BadgeLevelOfDetail) {
  struct Case {
    bool owned;
    bool adjacentWild;
    bool quickPourWithBadge;
    double radius;
    bool icons;
    HexBoardRenderer::TileBadgeLevel level;
  };
  using L = HexBoardRenderer::TileBadgeLevel;
  for (const Case& k : {Case{true, false, false, 9.9, true, L::none}, Case{true, false, false, 35.9, true, L::midZoomNumber},
                        Case{true, false, false, 36, true, L::cachedBadge}, Case{true, false, false, 50, false, L::midZoomNumber},
                        Case{false, false, false, 35, true, L::none}, Case{false, false, false, 41.9, true, L::none},
                        Case{false, false, false, 42, true, L::cachedBadge}, Case{false, true, false, 36, true, L::cachedBadge},
                        Case{true, false, true, 50, true, L::none}}) {
    TileRig rig(k.owned, k.radius);
    rig.entry->isAdjacentWild = k.adjacentWild;
    if (k.quickPourWithBadge) {
      rig.entry->isQuickPourEligible = true;
      rig.entry->quickPourBadge = TacticalOverlayPillKey{"+1", TacticalPillTint::cyan, false};
    }
    EXPECT_EQ(HexBoardRenderer::tileBadgeLevel(rig.item, k.icons), k.level) << k.radius << " owned " << k.owned;
  }
}

// The fill and the three strokes share one gold and differ only in alpha, so changing an alpha in
// the painter means changing it here as well.
TEST(ProjectedHexTile, HomeBaseCandidateLiesFlatWithItsGoldRings) {
  TileRig rig(false);
  rig.entry->isCandidateHomeBase = true;
  const BoardDisplayList list = rig.paint();
  EXPECT_EQ(fillsOf(list, {1, 0.84, 0.3, 0.14}).size(), 1u);
  EXPECT_EQ(strokesOf(list, {1, 0.84, 0.3, 0.65}).size(), 1u);
  EXPECT_EQ(strokesOf(list, {1, 0.84, 0.3, 0.4}).size(), 1u);
  EXPECT_EQ(strokesOf(list, {1, 0.84, 0.3, 0.98}).size(), 1u);  // its outer stroke
}

// A landmark is drawn whoever holds its tile, a wild one included: its
// marker is a sprite on the top face, from the radius it is legible at.
TEST(ProjectedHexTile, ALandmarkIsMarkedOnWildAndOwnedTiles) {
  const auto sprites = [](const BoardDisplayList& list) {
    return std::count_if(list.commands().begin(), list.commands().end(),
                         [](const DisplayCommand& c) { return std::holds_alternative<SpriteCommand>(c); });
  };
  struct Case {
    bool owned;
    bool landmark;
    double radius;
    std::ptrdiff_t sprites;
  };
  for (const Case& k : {Case{false, false, 40, 0}, Case{false, true, 40, 1}, Case{true, true, 40, 1},
                        Case{false, true, 19, 0}}) {
    TileRig rig(k.owned, k.radius);
    // paint() asks for resource icons, so a node left on the generated tile could add a sprite of
    // its own to the count.
    rig.entry->tile.resourceNode.reset();
    if (k.landmark) rig.entry->tile.landmark = LandmarkInfo("Twin Crossings Plaza", LandmarkCategory::historicPlaza, "+2", 2);
    EXPECT_EQ(sprites(rig.paint()), k.sprites) << k.owned << " " << k.landmark << " " << k.radius;
  }
}

// A faction colour beats the relation and brings its own alpha of 0.68, so a hostile rival with
// "#22C55E" is green, not red. Without a colour the relation picks the row, and a missing relation
// counts as neutral. One entry is reused, so each case sets both fields, null included.
TEST(TilePalette, RivalRowsFollowRelationAndColour) {
  BoardPaintRig rig;
  PreparedHexRenderEntry& e = rig.addTileAt({0, 0});
  e.isOwned = true;
  e.isRivalOwned = true;
  struct Case {
    std::optional<DiplomaticRelation> relation;
    std::optional<std::string> color;
    BoardColor outline;
  };
  for (const Case& k : {Case{DiplomaticRelation::hostile, "#22C55E", {0x22 / 255.0, 0xC5 / 255.0, 0x5E / 255.0, 0.68}},
                        Case{DiplomaticRelation::hostile, std::nullopt, {0.98, 0.26, 0.34, 0.72}},
                        Case{DiplomaticRelation::neutral, std::nullopt, {0.98, 0.44, 0.24, 0.68}},
                        Case{std::nullopt, std::nullopt, {0.98, 0.44, 0.24, 0.68}},
                        Case{DiplomaticRelation::pact, std::nullopt, {0.22, 0.82, 0.76, 0.66}},
                        Case{DiplomaticRelation::coalitionAlly, std::nullopt, {0.32, 0.84, 0.95, 0.66}},
                        Case{DiplomaticRelation::tradePartner, "#FF0000", {1, 0, 0, 0.68}}}) {
    e.diplomaticRelation = k.relation;
    e.factionColorHex = k.color;
    EXPECT_TRUE(closeColor(HexBoardRenderer::topCapOutlineColor(e), k.outline, 1e-9));
    EXPECT_TRUE(closeColor(HexBoardRenderer::outerStrokeColor(e), k.outline, 1e-9));
  }
  // Selection comes before the last case's red faction colour.
  e.isSelected = true;
  EXPECT_TRUE(closeColor(HexBoardRenderer::outerStrokeColor(e), {1, 1, 1, 0.98}));
}

TEST(TilePalette, FillsOfOwnAndWildTilesWithAndWithoutHighContrast) {
  BoardPaintRig rig;
  // No faction colour: "#00E5FF", so green is 229 / 255.
  PreparedHexRenderEntry& own = rig.addOwnedTileAt({0, 0});
  // High contrast raises the bevel's alpha from 0.36 to 0.5. The tolerance of 0.003 absorbs the
  // gap between 229 / 255 (0.898) and 0.9, and is still fine enough to tell 0.13 from the selected
  // tile's 0.14 below.
  EXPECT_TRUE(closeColor(HexBoardRenderer::outerBevelFillColor(own, false), {0, 0.9, 1, 0.36}, 0.003));
  EXPECT_TRUE(closeColor(HexBoardRenderer::outerBevelFillColor(own, true), {0, 0.9, 1, 0.5}, 0.003));
  EXPECT_TRUE(closeColor(HexBoardRenderer::innerTerrainFillColor(own, true), {0, 0.9, 1, 0.13}, 0.003));
  own.isSelected = true;
  EXPECT_TRUE(closeColor(HexBoardRenderer::innerTerrainFillColor(own, true), {0, 0.9, 1, 0.14}, 0.003));
  PreparedHexRenderEntry& wild = rig.addTileAt({0, 0});
  EXPECT_TRUE(closeColor(HexBoardRenderer::innerTerrainFillColor(wild, false), {0, 0, 0, 0}));
  // A wild tile's outline fades with its distance from owned land: alpha 0.24 at distance 2, 0.2
  // at distance 5.
  wild.distToOwned = 2;
  EXPECT_TRUE(closeColor(HexBoardRenderer::outerStrokeColor(wild), {0.35, 0.45, 0.55, 0.24}));
  wild.distToOwned = 5;
  EXPECT_TRUE(closeColor(HexBoardRenderer::outerStrokeColor(wild), {0.32, 0.42, 0.52, 0.2}));
}

}  // namespace
}  // namespace tilora::app
