// A tall stack in front of a tile stands over that tile's top face: the
// tile's power badge must still be drawn over it, and the badges among
// themselves keep the board's far-to-near order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace tilora::app {
namespace {

using testing::BoardPaintRig;

bool insideRect(HexPoint2D p, const BoardRect& r) {
  return p.x > r.minX() + 0.5 && p.x < r.maxX() - 0.5 && p.y > r.minY() + 0.5 && p.y < r.maxY() - 0.5;
}

template <typename Points>
bool insidePolygon(HexPoint2D p, const Points& points) {
  bool in = false;
  const std::size_t n = points.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const HexPoint2D a = points[i], b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return n >= 3 && in;
}

bool insideHull(HexPoint2D p, const std::vector<HexPoint2D>& hull) { return insidePolygon(p, hull); }

// Whether a command paints over the middle of `r`: a sprite across it, a
// filled shape holding its centre, or a path with a corner inside it.
bool paintsOver(const DisplayCommand& command, const BoardRect& r) {
  const HexPoint2D centre{r.x + r.width / 2, r.y + r.height / 2};
  if (const auto* s = std::get_if<SpriteCommand>(&command)) {
    return std::min(s->rect.maxX(), r.maxX()) - std::max(s->rect.minX(), r.minX()) > 0.5 &&
           std::min(s->rect.maxY(), r.maxY()) - std::max(s->rect.minY(), r.minY()) > 0.5;
  }
  const BoardPath* path = nullptr;
  bool filled = false;
  if (const auto* f = std::get_if<FillCommand>(&command)) path = &f->path, filled = true;
  if (const auto* k = std::get_if<StrokeCommand>(&command)) path = &k->path;
  if (!path) return false;
  for (const auto sub : path->subpaths()) {
    if (filled && insidePolygon(centre, sub.points)) return true;
    for (const HexPoint2D& p : sub.points) {
      if (insideRect(p, r)) return true;
    }
  }
  return false;
}

// The sprite centred on `at`, the last one drawn there.
std::optional<std::size_t> spriteAt(const BoardDisplayList& list, HexPoint2D at) {
  std::optional<std::size_t> out;
  const auto& commands = list.commands();
  for (std::size_t k = 0; k < commands.size(); ++k) {
    if (const auto* s = std::get_if<SpriteCommand>(&commands[k])) {
      if (std::abs(s->rect.x + s->rect.width / 2 - at.x) < 1 && std::abs(s->rect.y + s->rect.height / 2 - at.y) < 1) {
        out = k;
      }
    }
  }
  return out;
}

TEST(BadgeLayer, ATallStackInFrontNeverHidesTheBadgeBehindIt) {
  struct Case {
    const char* name;
    double radius;
    std::int64_t frontLR;
    bool icons;
  };
  for (const Case c : {Case{"number at 30 before LR 15", 30, 15, true}, Case{"badge at 40 before LR 15", 40, 15, true},
                       Case{"badge at 40 before LR 13", 40, 13, true}, Case{"number at 44 without icons", 44, 15, false}}) {
    BoardPaintRig rig;
    rig.scene.showsResourceIconsOnMap = c.icons;
    const double r = c.radius;
    // The tile two rows up, as a tilted camera draws it: the stack in
    // front rises over its whole top face.
    rig.addOwnedTileAt({300, 300 - 2 * r}, r, 2);
    rig.addOwnedTileAt({300, 300}, r, c.frontLR);
    PreparedHexRenderEntry& behind = rig.entries[0];
    PreparedHexRenderEntry& front = rig.entries[1];
    for (PreparedHexRenderEntry* e : {&behind, &front}) {
      e->tile.resourceNode.reset();
      e->badge.lr = e->tile.lr;
      e->badge.isOwned = true;
    }
    const HexCoordinate behindAt = behind.tile.coordinate(), frontAt = front.tile.coordinate();
    BoardDisplayList list;
    const auto result = rig.draw(list);
    std::optional<HexPoint2D> behindTop, frontTop;
    std::optional<std::vector<HexPoint2D>> frontHull;
    for (const ProjectedHexHitShape& shape : result.hitShapes) {
      if (shape.coordinate == behindAt) behindTop = shape.topCenter;
      if (shape.coordinate == frontAt) frontTop = shape.topCenter, frontHull = shape.hullPoints2D;
    }
    ASSERT_TRUE(behindTop && frontTop) << c.name;
    const auto behindBadge = spriteAt(list, *behindTop), frontBadge = spriteAt(list, *frontTop);
    ASSERT_TRUE(behindBadge && frontBadge) << c.name << ": both tiles show their power";
    EXPECT_LT(*behindBadge, *frontBadge) << c.name << ": the nearer badge is drawn over the farther one";

    const auto& commands = list.commands();
    const BoardRect badge = std::get<SpriteCommand>(commands[*behindBadge]).rect;
    // The fixture shows the fault: the front stack's silhouette holds the badge.
    EXPECT_TRUE(insideHull({badge.x + badge.width / 2, badge.y + badge.height / 2}, *frontHull)) << c.name;
    for (std::size_t k = *behindBadge + 1; k < commands.size(); ++k) {
      if (k == *frontBadge) continue;
      EXPECT_FALSE(paintsOver(commands[k], badge))
          << c.name << ": command " << k << " of " << commands.size() << " paints over the badge behind the stack";
    }
  }
}

}  // namespace
}  // namespace tilora::app
