// Whole frames on small boards: the top-face tokens of an owned tile, the
// neighbour dot of an armed source, a siege cordon and a rising label
// reach the frame's display list through the frame and tile painters.
#include <gtest/gtest.h>

#include "app/board/board_frame_painter.hpp"
#include "app/board/sprite_caches.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace tilora::app {
namespace {

using testing::BoardPaintRig;

// Draws small boards through a rig into a display list, then searches the recorded commands for
// known colours or a known sprite. A figure is recognised only by its paint, so the literal
// colours in the tests have to agree with what the painters emit to within 1e-9 per channel. The
// tiles must be fully set up before the single draw call, because that call fills the list.
std::size_t countFills(const BoardDisplayList& list, BoardColor color) {
  std::size_t n = 0;
  for (const auto& c : list.commands()) {
    if (const auto* f = std::get_if<FillCommand>(&c)) {
      if (const auto* col = std::get_if<BoardColor>(&f->paint)) {
        n += std::abs(col->red - color.red) < 1e-9 && std::abs(col->green - color.green) < 1e-9 &&
             std::abs(col->blue - color.blue) < 1e-9 && std::abs(col->alpha - color.alpha) < 1e-9;
      }
    }
  }
  return n;
}

// Alpha is left out of the comparison, unlike in countFills, so strokes of one hue count together
// whatever their opacity.
std::size_t countStrokes(const BoardDisplayList& list, BoardColor color) {
  std::size_t n = 0;
  for (const auto& c : list.commands()) {
    if (const auto* s = std::get_if<StrokeCommand>(&c)) {
      n += std::abs(s->style.color.red - color.red) < 1e-9 && std::abs(s->style.color.green - color.green) < 1e-9 &&
           std::abs(s->style.color.blue - color.blue) < 1e-9;
    }
  }
  return n;
}

TEST(FrameFigures, AnOwnedTileShowsItsStructureAndUnitFromRadiusEighteen) {
  // The trading post's counter colour and the artillery platform's colour.
  const BoardColor counter{0.62, 0.45, 0.28, 0.98}, platform{0.20, 0.23, 0.29, 0.98};
  struct Case {
    double radius;
    std::size_t shown;
  };
  // The two radii lie on either side of the limit of eighteen: the same tile must give one fill of
  // each colour at 40 and none at 17.
  for (const Case& c : {Case{40, 1}, Case{17, 0}}) {
    BoardPaintRig rig;
    PreparedHexRenderEntry& tile = rig.addOwnedTileAt({400, 300}, c.radius, 4);
    tile.tile.improvement = RegionalImprovement::market;
    tile.tile.combatUnit = CombatUnitState(CombatUnitType::artillery, 3);  // its ember pulses: vectors
    BoardDisplayList list;
    rig.draw(list);
    EXPECT_EQ(countFills(list, counter), c.shown) << c.radius;
    EXPECT_EQ(countFills(list, platform), c.shown) << c.radius;
    EXPECT_EQ(list.openSaves(), 0);
  }
}

TEST(FrameFigures, SiegeCordonAndWildDotOfAnArmedSource) {
  BoardPaintRig rig;
  PreparedHexRenderEntry& besieged = rig.addOwnedTileAt({300, 300}, 40, 4);
  // Set before the next tile is added: the entries live in the rig's vector, and growing it could
  // leave this reference dangling.
  besieged.tile.isUnderSiege = true;
  PreparedHexRenderEntry& wild = rig.addTileAt({380, 300}, 40);
  wild.neighborIndicator = preparedNeighborIndicator::WildDot{};
  BoardDisplayList list;
  rig.draw(list);
  EXPECT_EQ(countStrokes(list, BoardColor{0.95, 0.22, 0.28, 1}), 1u);  // the dashed core pass
  EXPECT_EQ(countFills(list, BoardColor{0.14, 0.88, 1.00, 0.92}), 1u);
}

TEST(FrameFigures, ARisingLabelIsTheCachedFloaterSprite) {
  BoardPaintRig rig;
  PreparedHexRenderEntry& tile = rig.addOwnedTileAt({400, 300}, 40, 4);
  rig.animation->triggerFloatingYield(tile.tile.coordinate(), "+4 LR", "#22C55E");
  ASSERT_FALSE(rig.animation->worldSpaceFloaters().empty());
  BoardDisplayList list;
  rig.draw(list);
  // Looked up after the draw, under a key that repeats the text and colour given to the trigger.
  const auto sprite = BoardSpriteCaches::floaters().cache.peek(FloaterCacheKey{"+4 LR", "#22C55E"});
  ASSERT_TRUE(sprite);
  bool drawn = false;
  for (const auto& c : list.commands()) {
    // Qt gives copies of an image that share their data the same cache key, so a match means the
    // cached picture itself was drawn, not one that merely looks like it.
    if (const auto* s = std::get_if<SpriteCommand>(&c)) drawn |= s->sprite.cgImage.cacheKey() == sprite->cgImage.cacheKey();
  }
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace tilora::app
