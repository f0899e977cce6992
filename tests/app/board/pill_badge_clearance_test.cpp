// While a tile is armed, each neighbour's preview pill ("⇢ +7", "⚔ +5")
// floats over the neighbour: it must leave that neighbour's power badge
// readable, at every size the badge is drawn in.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace tilora::app {
namespace {

using testing::BoardPaintRig;

// The sprites drawn centred on x, in drawing order.
std::vector<BoardRect> spritesCentredOn(const BoardDisplayList& list, double x) {
  std::vector<BoardRect> out;
  for (const DisplayCommand& c : list.commands()) {
    if (const auto* s = std::get_if<SpriteCommand>(&c)) {
      if (std::abs(s->rect.x + s->rect.width / 2 - x) < 0.5) out.push_back(s->rect);
    }
  }
  return out;
}

double overlapHeight(const BoardRect& a, const BoardRect& b) {
  const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
  if (w <= 0) return 0;
  return std::max(0.0, std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()));
}

TEST(PillBadgeClearance, APreviewPillLeavesTheNeighboursPowerBadgeReadable) {
  struct Case {
    const char* name;
    double radius;
    bool rival;
  };
  // 30 points shows the mid-zoom number, 38 (the opening zoom) and 60 the
  // full badge.
  for (const Case c : {Case{"attack at 30", 30, true}, Case{"attack at 38", 38, true}, Case{"attack at 60", 60, true},
                       Case{"transfer at 38", 38, false}}) {
    BoardPaintRig rig;
    PreparedHexRenderEntry& source = rig.addOwnedTileAt({300, 300}, c.radius, 6);
    source.isCommandSource = true;
    const double nx = 300 + std::sqrt(3.0) * c.radius;
    PreparedHexRenderEntry& neighbour = rig.addOwnedTileAt({nx, 300}, c.radius, 9);
    neighbour.badge.lr = 9;
    neighbour.badge.isOwned = true;
    if (c.rival) {
      neighbour.tile.ownership = TileOwnership::owned("rival");
      neighbour.isPlayerOwned = false;
      neighbour.isRivalOwned = true;
      neighbour.diplomaticRelation = DiplomaticRelation::hostile;
      neighbour.badge.isRivalOwned = true;
      neighbour.badge.diplomaticRelation = DiplomaticRelation::hostile;
      neighbour.neighborIndicator = preparedNeighborIndicator::CombatOutcome{
          TacticalOverlayPillKey{"\u2694 +5", TacticalPillTint::crimson, false}, TacticalPillTint::crimson};
    } else {
      neighbour.neighborIndicator = preparedNeighborIndicator::FriendlyTransfer{
          7, TacticalOverlayPillKey{"\u21E2 +7", TacticalPillTint::emerald, true}};
    }
    BoardDisplayList list;
    rig.draw(list);
    const auto sprites = spritesCentredOn(list, nx);
    ASSERT_EQ(sprites.size(), 2u) << c.name << ": the badge, then the pill";
    EXPECT_LE(overlapHeight(sprites[1], sprites[0]), 1.0)
        << c.name << ": the pill covers " << overlapHeight(sprites[1], sprites[0]) << " points of the badge";
    // The pill stays next to its badge, not off over the next row.
    EXPECT_LE(sprites[0].minY() - sprites[1].maxY(), 4) << c.name;
  }
}

// The tutorial's target chevron bobs over the tile it points at: at every
// point of its bob it leaves the strike pill and the power badge there
// readable.
TEST(PillBadgeClearance, TheTutorialChevronLeavesTheTargetsPillAndBadgeReadable) {
  struct Case {
    const char* name;
    double radius;
    bool pill;
  };
  for (const Case c : {Case{"strike pill at 30", 30, true}, Case{"strike pill at 38", 38, true},
                       Case{"strike pill at 60", 60, true}, Case{"badge alone at 38", 38, false}}) {
    BoardPaintRig rig;
    PreparedHexRenderEntry& source = rig.addOwnedTileAt({300, 300}, c.radius, 6);
    source.isCommandSource = true;
    const double nx = 300 + std::sqrt(3.0) * c.radius;
    PreparedHexRenderEntry& target = rig.addOwnedTileAt({nx, 300}, c.radius, 2);
    target.tile.ownership = TileOwnership::owned("raider-horde-1");
    target.isPlayerOwned = false;
    target.isRivalOwned = true;
    target.badge.lr = 2;
    target.badge.isOwned = true;
    target.badge.isRivalOwned = true;
    if (c.pill) {
      target.neighborIndicator = preparedNeighborIndicator::CombatOutcome{
          TacticalOverlayPillKey{"\u2694 +3", TacticalPillTint::crimson, false}, TacticalPillTint::crimson};
    }
    rig.scene.hasInteractiveTutorialSession = true;
    rig.scene.tutorialHighlightCoordinate = target.tile.coordinate();
    for (double t : {0.0, 0.1, 0.2, 0.3, 0.37, 0.5, 0.6, 0.75, 0.9, 1.1, 1.3}) {
      rig.tickAmbientClock(t);
      BoardDisplayList list;
      rig.draw(list);
      const auto covered = spritesCentredOn(list, nx);
      ASSERT_EQ(covered.size(), c.pill ? 2u : 1u) << c.name;
      std::size_t chevrons = 0;
      for (const DisplayCommand& command : list.commands()) {
        const auto* s = std::get_if<StrokeCommand>(&command);
        if (!s || std::abs(s->style.color.red - 0.98) > 1e-9 || std::abs(s->style.width - 2.6) > 1e-9) continue;
        ++chevrons;
        BoardRect box{1e9, 1e9, 0, 0};
        double maxX = -1e9, maxY = -1e9;
        for (const auto& sub : s->path.subpaths()) {
          for (const HexPoint2D& p : sub.points) {
            box.x = std::min(box.x, p.x - 1.3);
            box.y = std::min(box.y, p.y - 1.3);
            maxX = std::max(maxX, p.x + 1.3);
            maxY = std::max(maxY, p.y + 1.3);
          }
        }
        box.width = maxX - box.x;
        box.height = maxY - box.y;
        for (const BoardRect& r : covered) {
          EXPECT_EQ(overlapHeight(box, r), 0) << c.name << " at " << t << ": the chevron ends at " << box.maxY()
                                              << ", a number's sprite starts at " << r.minY();
        }
      }
      EXPECT_EQ(chevrons, 1u) << c.name;
    }
  }
}

// Two neighbours side by side both offer a move with its unit: their pills
// are wider than the gap between the tiles and must not lie on each other.
TEST(PillBadgeClearance, WidePillsOfNeighboursSideBySideStayApart) {
  for (double radius : {30.0, 38.0, 60.0}) {
    BoardPaintRig rig;
    PreparedHexRenderEntry& source = rig.addOwnedTileAt({300, 300 + 1.5 * radius}, radius, 6);
    source.isCommandSource = true;
    std::vector<double> xs;
    for (int side : {-1, +1}) {
      const double x = 300 + side * std::sqrt(3.0) / 2 * radius;
      xs.push_back(x);
      PreparedHexRenderEntry& n = rig.addOwnedTileAt({x, 300}, radius, 1);
      n.badge.lr = 1;
      n.badge.isOwned = true;
      n.neighborIndicator = preparedNeighborIndicator::FriendlyTransfer{
          4, TacticalOverlayPillKey{"\u21E2 +4 & Vanguard", TacticalPillTint::emerald, true}};
    }
    BoardDisplayList list;
    rig.draw(list);
    const auto left = spritesCentredOn(list, xs[0]), right = spritesCentredOn(list, xs[1]);
    ASSERT_EQ(left.size(), 2u) << radius << ": the badge, then the pill";
    ASSERT_EQ(right.size(), 2u) << radius;
    const BoardRect& a = left[1];
    const BoardRect& b = right[1];
    const double across = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    EXPECT_TRUE(across <= 0 || overlapHeight(a, b) <= 0.5) << radius << ": the pills overlap by " << overlapHeight(a, b);
    for (const auto* tile : {&left, &right}) EXPECT_LE(overlapHeight((*tile)[1], (*tile)[0]), 1.0) << radius;
  }
}

// Whether a later command paints over `r`: a sprite overlapping it, or a
// path with a point inside it.
bool paintsOver(const DisplayCommand& command, const BoardRect& r) {
  const auto inside = [&](const BoardPath& path) {
    for (const auto& sub : path.subpaths()) {
      for (const HexPoint2D& p : sub.points) {
        if (p.x > r.minX() + 0.5 && p.x < r.maxX() - 0.5 && p.y > r.minY() + 0.5 && p.y < r.maxY() - 0.5) return true;
      }
    }
    return false;
  };
  if (const auto* s = std::get_if<SpriteCommand>(&command)) {
    return std::min(s->rect.maxX(), r.maxX()) - std::max(s->rect.minX(), r.minX()) > 0.5 && overlapHeight(s->rect, r) > 0.5;
  }
  if (const auto* f = std::get_if<FillCommand>(&command)) return inside(f->path);
  if (const auto* k = std::get_if<StrokeCommand>(&command)) return inside(k->path);
  return false;
}

// A unit or a structure at a tile's back corner stands over the tile
// behind it: that tile's power stays readable over the figure.
TEST(PillBadgeClearance, AFigureAtABackCornerLeavesTheBadgeBehindItReadable) {
  struct Case {
    const char* name;
    std::optional<CombatUnitType> unit;
    double radius;
    // The tile behind: -1 up and to the left, +1 up and to the right.
    int side;
  };
  for (const Case c : {Case{"vanguard at 38", CombatUnitType::vanguard, 38, -1},
                       Case{"vanguard at 30", CombatUnitType::vanguard, 30, -1},
                       Case{"archer at 38", CombatUnitType::archer, 38, -1},
                       Case{"medic at 38", CombatUnitType::medic, 38, -1},
                       Case{"artillery at 38", CombatUnitType::artillery, 38, +1},
                       Case{"beam at 38", CombatUnitType::beam, 38, +1}}) {
    BoardPaintRig rig;
    const double bx = 300 + c.side * std::sqrt(3.0) / 2 * c.radius, by = 300 - 1.5 * c.radius;
    PreparedHexRenderEntry& behind = rig.addOwnedTileAt({bx, by}, c.radius, 1);
    behind.tile.ownership = TileOwnership::owned("rival");
    behind.isPlayerOwned = false;
    behind.isRivalOwned = true;
    behind.diplomaticRelation = DiplomaticRelation::hostile;
    behind.badge.lr = 1;
    behind.badge.isOwned = true;
    behind.badge.isRivalOwned = true;
    behind.badge.diplomaticRelation = DiplomaticRelation::hostile;
    // Taller than the tile behind, as a grown border tile is: its top face
    // and the figure on it stand higher still.
    PreparedHexRenderEntry& front = rig.addOwnedTileAt({300, 300}, c.radius, 4);
    front.tile.combatUnit = CombatUnitState(*c.unit, 1);
    front.badge.lr = 4;
    front.badge.isOwned = true;
    BoardDisplayList list;
    rig.draw(list);
    const auto& commands = list.commands();
    // The badge behind, as last drawn.
    std::optional<std::size_t> badgeAt;
    for (std::size_t k = 0; k < commands.size(); ++k) {
      if (const auto* s = std::get_if<SpriteCommand>(&commands[k])) {
        if (std::abs(s->rect.x + s->rect.width / 2 - bx) < 0.5 && s->rect.maxY() < by + c.radius / 2) badgeAt = k;
      }
    }
    ASSERT_TRUE(badgeAt) << c.name;
    const BoardRect badge = std::get<SpriteCommand>(commands[*badgeAt]).rect;
    // The unit steps clear of the badge rather than going under it: the
    // badge is drawn once, with the tile behind.
    std::size_t badgeDraws = 0;
    for (const DisplayCommand& command : commands) {
      if (const auto* s = std::get_if<SpriteCommand>(&command)) badgeDraws += s->rect == badge ? 1 : 0;
    }
    EXPECT_EQ(badgeDraws, 1u) << c.name;
    for (std::size_t k = *badgeAt + 1; k < commands.size(); ++k) {
      // The front tile's own number is not a figure (at middle zoom the two
      // numbers' rims may touch).
      if (const auto* own = std::get_if<SpriteCommand>(&commands[k]);
          own && std::abs(own->rect.x + own->rect.width / 2 - 300) < 4) {
        continue;
      }
      EXPECT_FALSE(paintsOver(commands[k], badge)) << c.name << ": command " << k << " of " << commands.size()
                                                   << " paints over the power badge of the tile behind";
    }
  }
}

}  // namespace
}  // namespace tilora::app
