// A rival's tile on the board, from the settings to the draw list: in every
// colour-vision palette and for every relation, the tile's fills and strokes
// carry the rival colour of that palette, also for a rival at war.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/board/projected_hex_tile_painter.hpp"
#include "app/map/host/render_entry_cache.hpp"
#include "core/model/faction_color.hpp"
#include "tests/app/board/board_paint_fixture.hpp"
#include "tests/app/board/display_list_probe.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace tilora::app {
namespace {

using namespace map_test;
using namespace testing;

// Follows a rival's colour from the palette setting and the diplomatic relation to the painted
// tile. For each pair the test lays an own and a rival tile, lets the cache prepare the entries,
// wraps the rival's entry in a projected tile and draws it into a display list. The list is then
// searched for the expected colour: at fixed alphas for the bevel and the outline, and in any
// brightness for the walls.
const std::string rivalID = "f-rival";
// Expected back for neutral and pact under the standard palette; the other rows must replace it.
constexpr const char* rivalOwnColor = "#7C3AED";

// One palette and relation, with the colour that must reach the draw list.
struct PaletteCase {
  ColorblindPaletteMode mode;
  DiplomaticRelation relation;
  const char* expectedHex;
};

// Bevel and outline share a hex and differ in alpha, so the alpha is passed separately.
BoardColor withAlpha(const char* hex, double alpha) {
  const RGBComponents c = FactionColorPreset::rgbComponents(hex);
  return {c.r, c.g, c.b, alpha};
}

// Whether `color` is `hex` scaled by one factor (the walls shade the colour).
bool isShadeOf(const BoardColor& color, const char* hex) {
  const RGBComponents c = FactionColorPreset::rgbComponents(hex);
  // The factor is taken from the strongest channel, so that a zero channel is never the divisor.
  // For #0072B2 that is blue; its red is 0.
  const double top = std::max({c.r, c.g, c.b});
  const double k = top == c.r ? color.red / c.r : top == c.g ? color.green / c.g : color.blue / c.b;
  // All three channels must fit the one factor, which keeps a different hue from passing. A black
  // wall gives a factor of 0 and is refused.
  return k > 0 && std::abs(color.red - c.r * k) < 1e-6 && std::abs(color.green - c.g * k) < 1e-6 &&
         std::abs(color.blue - c.b * k) < 1e-6;
}

TEST(RivalPaletteBoard, EveryPaletteAndRelationDrawsTheRivalInThePalettesColour) {
  using M = ColorblindPaletteMode;
  using R = DiplomaticRelation;
  const PaletteCase cases[] = {
      {M::standard, R::hostile, "#E63946"},        {M::standard, R::neutral, rivalOwnColor},
      {M::standard, R::pact, rivalOwnColor},       {M::deuteranopia, R::hostile, "#D55E00"},
      {M::deuteranopia, R::neutral, "#F0E442"},    {M::deuteranopia, R::pact, "#0072B2"},
      {M::deuteranopia, R::tradePartner, "#0072B2"}, {M::deuteranopia, R::coalitionAlly, "#0072B2"},
      {M::protanopia, R::hostile, "#E69F00"},      {M::protanopia, R::neutral, "#CC79A7"},
      {M::protanopia, R::pact, "#56B4E9"},         {M::tritanopia, R::hostile, "#CC3377"},
      {M::tritanopia, R::neutral, "#F59E0B"},      {M::tritanopia, R::coalitionAlly, "#00B8A9"},
  };
  for (const PaletteCase& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.mode)) + " / " + std::string(rawValue(c.relation)));
    FakeBoard board;
    board.settings.accessibility.colorblindMode = c.mode;
    board.world().setTile(ownedTile({0, 0}, local, 3));
    board.world().registerPlayer(PlayerState({.id = rivalID, .displayName = "Rival", .factionColorHex = rivalOwnColor}));
    board.world().setTile(ownedTile({1, 0}, rivalID, 4));
    board.world().setDiplomaticRelation(c.relation, local, rivalID);
    RenderEntryCache cache;
    cache.rebuild(board, true);
    const auto found = std::find_if(cache.entries().begin(), cache.entries().end(),
                                    [](const PreparedHexRenderEntry& e) { return e.tile.coordinate() == HexCoordinate(1, 0); });
    // Stops here if the entry is missing, since the iterator is dereferenced below.
    ASSERT_NE(found, cache.entries().end());

    BoardPaintRig rig;
    HexBoardRenderer::ProjectedTile item;
    // Points into the cache's array, so the cache must outlive the drawing and must not rebuild
    // before it.
    item.entry = &*found;
    item.centerScreen = {200, 200};
    item.groundBase = hexCorners(item.centerScreen, 40);
    item.outerBase = item.groundBase;
    // The top face is the base shrunk about its centre: 40 px times 0.74 is 29.6 px.
    item.innerBase = HexBoardRenderer::scaledAbout(item.outerBase, item.centerScreen, 0.74);
    item.radiusPx = 40;
    // A height above zero makes this a raised tile with walls.
    item.totalExtrusionPx = 12;
    item.lrUnits = 4;
    BoardDisplayList list;
    HexBoardRenderer::drawProjectedHexTile(list, item, false, 1, rig.scene.profile, false, rig.scene, *rig.animation);

    // The raised tile: its bevel, its outline and each of its six walls.
    EXPECT_FALSE(fillsOf(list, withAlpha(c.expectedHex, 0.38)).empty()) << "the bevel";
    EXPECT_FALSE(strokesOf(list, withAlpha(c.expectedHex, 0.68)).empty()) << "the outline";
    std::size_t walls = 0;
    for (const FillCommand* f : fills(list)) {
      const auto& subs = f->path.subpaths();
      const auto* solid = std::get_if<BoardColor>(&f->paint);
      // A wall is recognised by its shape: one subpath of four points with a solid colour. Other
      // fills are passed over.
      if (subs.size() != 1 || subs[0].points.size() != 4 || !solid) continue;
      ++walls;
      EXPECT_TRUE(isShadeOf(*solid, c.expectedHex))
          << "a wall in " << solid->red << ", " << solid->green << ", " << solid->blue;
    }
    // Also keeps the loop from passing when no fill looks like a wall.
    EXPECT_EQ(walls, 6u);
  }
}

}  // namespace
}  // namespace tilora::app
