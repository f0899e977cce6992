// Neighbour markers and quick-pour pills on small boards: the radius gate,
// dot and pill sizes, and pills lifted above a taller prism in front with
// a dashed leader back to their tile.
#include <gtest/gtest.h>

#include "app/board/neighbor_overlays.hpp"
#include "app/board/sprite_caches.hpp"
#include "tests/app/board/board_fixture_helper.hpp"

namespace tilora::app {
namespace {

using testing::hexRing;
using testing::ownedTile;

// Builds boards of one or two projected tiles, runs the overlay painters over them and reads dots,
// pills and leaders back from a recording sink. Tiles point into the entry vector beside them, so
// the two must live together and the entries must not move. Screen y grows downwards: a raised top
// lies at the centre's y minus the extrusion, and a tile with a larger y stands in front. Pill
// sizes are compared with the cached sprite's own size, so the tests check the scale and not the
// text's measurements.
struct OverlayBoard {
  std::vector<PreparedHexRenderEntry> entries;
  std::vector<OverlayTile> tiles;

  // Keeps the entries stable before pointing at them.
  void add(PreparedHexRenderEntry e, QPointF centre, double radius, double extrusion, double lift = 0) {
    // Eight places are enough for the one or two tiles a test adds. A ninth would reallocate the
    // vector and leave the pointers in earlier tiles dangling. Copying a board would also leave
    // the copy's tiles pointing at the original's entries.
    entries.reserve(8);
    entries.push_back(std::move(e));
    tiles.push_back({&entries.back(), centre, hexRing(centre, radius), radius, extrusion, lift});
  }
};

PreparedHexRenderEntry entry(HexCoordinate at) {
  PreparedHexRenderEntry e{ownedTile(at), 99, false, false, false, std::nullopt, std::nullopt, std::nullopt};
  e.isOwned = e.isPlayerOwned = true;
  return e;
}

PreparedHexRenderEntry withIndicator(HexCoordinate at, PreparedNeighborIndicator indicator) {
  PreparedHexRenderEntry e = entry(at);
  e.neighborIndicator = std::move(indicator);
  return e;
}

const TacticalOverlayPillKey transferPill{"+3", TacticalPillTint::emerald, true};
const TacticalOverlayPillKey warPill{"War?", TacticalPillTint::warGold, false};

RecordingSink draw(const OverlayBoard& b) {
  RecordingSink sink;
  VectorPen pen(sink);
  NeighborOverlays::drawNeighborAndQuickPourOverlays(pen, b.tiles);
  // Each test that draws through this helper also checks that the painter restored whatever pen
  // state it saved.
  EXPECT_EQ(pen.depth(), 0u);
  return sink;
}

TEST(NeighborOverlays, RadiusGateAndWildDotSize) {
  struct Case {
    double radius;
    bool drawn;
    double dotRadius;
  };
  // The gate includes 12 itself. The dot does not simply grow with the tile: radii 12 and 20 both
  // give 3, and only the large tile shows a bigger dot.
  for (const Case& c : {Case{11.9, false, 0}, Case{12, true, 3}, Case{20, true, 3}, Case{80, true, 6.8}}) {
    OverlayBoard b;
    b.add(withIndicator({0, 0}, preparedNeighborIndicator::WildDot{}), {100, 100}, c.radius, 5);
    const auto sink = draw(b);
    EXPECT_EQ(!sink.empty(), c.drawn) << c.radius;
    if (!c.drawn) continue;
    const QRectF dot = sink.fills[0].path.boundingRect();
    EXPECT_NEAR(dot.width() / 2, c.dotRadius, 1e-6);
    EXPECT_NEAR(dot.center().y(), 95, 1e-6);  // on the raised top
  }
}

TEST(NeighborOverlays, PillScaleQuickPourAndEmptyTransfer) {
  // Fetched with the key the indicator below carries, so its point size is that of the drawn pill
  // before scaling.
  const auto pill = *BoardSpriteCaches::tacticalPills().sprite(transferPill);
  struct Case {
    double radius, scale;
  };
  // The scale is not proportional to the radius: 20 is half of 40 yet gives 0.62 instead of 0.5,
  // and 60 gives 1.1 instead of 1.5.
  for (const Case& c : {Case{20, 0.62}, Case{40, 1}, Case{60, 1.1}}) {
    OverlayBoard b;
    b.add(withIndicator({0, 0}, preparedNeighborIndicator::FriendlyTransfer{3, transferPill}), {100, 200}, c.radius, 4);
    const auto sink = draw(b);
    ASSERT_EQ(sink.sprites.size(), 1u);
    // Corners 0 and 2 of the quad are opposite each other, so together they give the whole
    // rectangle.
    const QRectF r(sink.sprites[0].quad[0], sink.sprites[0].quad[2]);
    EXPECT_NEAR(r.width(), pill.pointSize.width() * c.scale, 1e-6);
    // At radius 40 this is 200 - 4 - 7.2 = 188.8, a little above the middle of the raised top.
    EXPECT_NEAR(r.center().y(), 200 - 4 - 0.18 * c.radius, 1e-6);  // first position, no leader
    EXPECT_TRUE(sink.strokes.empty());
    EXPECT_DOUBLE_EQ(sink.sprites[0].alpha, 0.98);
  }
  OverlayBoard b;
  PreparedHexRenderEntry quick = entry({0, 0});
  quick.isQuickPourEligible = true;
  quick.quickPourBadge = TacticalOverlayPillKey{"3/10", TacticalPillTint::cyan, false};
  b.add(quick, {100, 100}, 40, 4);
  PreparedHexRenderEntry both = quick;
  // An indicator with an empty pill still claims the tile, so the quick-pour badge copied from the
  // first tile must not appear in its place.
  both.neighborIndicator = preparedNeighborIndicator::FriendlyTransfer{0, {"", TacticalPillTint::emerald, true}};
  b.add(both, {300, 100}, 40, 4);
  const auto sink = draw(b);
  ASSERT_EQ(sink.sprites.size(), 1u);  // the indicator wins, and it has no pill
  // The badge sits exactly on the raised top, 100 - 4, without the upward offset of a transfer
  // pill.
  EXPECT_NEAR(QRectF(sink.sprites[0].quad[0], sink.sprites[0].quad[2]).center().y(), 96, 1e-6);
}

TEST(NeighborOverlays, PillBehindATallerPrismIsLiftedWithALeader) {
  // A combat pill on a low tile; a tall prism stands in front (larger y).
  struct Case {
    double frontY, frontExtrusion;
    HexCoordinate frontCoord;
    bool lifted;
  };
  // Each later row changes one thing from the first, either depth, height or coordinate, so each
  // condition for an occluder is tested alone.
  const Case cases[] = {
      {130, 60, {0, 1}, true},    // in front and raised: lifts
      {70, 60, {0, 1}, false},    // behind: never moves the pill
      {130, 1, {0, 1}, false},    // lift of 1 point: not an occluder
      {130, 60, {0, 0}, false},   // the tile's own coordinate
  };
  for (const Case& c : cases) {
    OverlayBoard b;
    b.add(withIndicator({0, 0}, preparedNeighborIndicator::CombatOutcome{warPill, TacticalPillTint::warGold}),
          {100, 100}, 40, 4);
    b.add(entry(c.frontCoord), {100, c.frontY}, 40, c.frontExtrusion);
    const auto sink = draw(b);
    ASSERT_EQ(sink.sprites.size(), 1u);
    const QRectF r(sink.sprites[0].quad[0], sink.sprites[0].quad[2]);
    if (!c.lifted) {
      // This is the combat pill's resting place, 96 - 12 = 84, and nothing ties it to the tile
      // with a leader.
      EXPECT_NEAR(r.center().y(), 96 - 0.30 * 40, 1e-6);
      EXPECT_TRUE(sink.strokes.empty());
      continue;
    }
    // Its bottom edge ends 8 points above the front prism's highest corner.
    const double frontTop = c.frontY - 40 - c.frontExtrusion;
    // The front prism's top corner is at 130 - 40 - 60 = 30, so the pill's bottom edge has to end
    // at y 22.
    EXPECT_NEAR(r.bottom(), frontTop - 8, 1e-6);
    ASSERT_EQ(sink.strokes.size(), 2u);  // dashed leader, dot ring
    EXPECT_EQ(sink.strokes[0].style.dash, (std::vector<double>{2.2, 3.0}));
    const QRectF leader = sink.strokes[0].path.boundingRect();
    EXPECT_NEAR(leader.bottom(), 96, 1e-6);
    // The leader runs from 96, the raised top of the pill's own tile, up to 23.5, which leaves a
    // small gap below the pill.
    EXPECT_NEAR(leader.top(), r.bottom() + 1.5, 1e-6);
    const PillRgb gold = pillColor(TacticalPillTint::warGold);
    EXPECT_NEAR(sink.strokes[0].color.red, gold.red, 1e-9);
    EXPECT_NEAR(sink.strokes[0].color.alpha, 0.88, 1e-9);
    EXPECT_NEAR(sink.fills[0].path.boundingRect().width(), 5.5, 1e-6);  // anchor dot
  }
}

TEST(NeighborOverlays, MidZoomNumberOnlyForOwnedTilesWithASprite) {
  struct Case {
    bool owned;
    std::int64_t lr;
    bool drawn;
  };
  for (const Case& c : {Case{false, 5, false}, Case{true, 0, false}, Case{true, 5, true}}) {
    OverlayBoard b;
    PreparedHexRenderEntry e = entry({0, 0});
    e.isOwned = c.owned;
    e.tile.lr = c.lr;
    // Radius 28 makes the radius factor 1, so the label scale of 1.25 alone decides the width
    // expected below.
    b.add(e, {100, 100}, 28, 4);
    RecordingSink sink;
    VectorPen pen(sink);
    NeighborOverlays::drawMidZoomPowerNumber(pen, b.tiles[0], {100, 80}, 1.25);
    EXPECT_EQ(sink.sprites.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    // Read after the draw, under the key for an LR of 5, to get the unscaled size of the number.
    const auto sprite = *BoardSpriteCaches::midZoom().cache.peek(MidZoomKey{5, false, std::nullopt, std::nullopt});
    const QRectF r(sink.sprites[0].quad[0], sink.sprites[0].quad[2]);
    EXPECT_NEAR(r.width(), sprite.pointSize.width() * 1.25, 1e-6);  // label scale × 28 / 28
    EXPECT_NEAR(r.center().x(), 100, 1e-6);
    EXPECT_NEAR(r.center().y(), 80, 1e-6);
  }
}

}  // namespace
}  // namespace tilora::app
