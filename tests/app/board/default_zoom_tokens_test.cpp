// What a tile holds reads on the board at the zoom a game opens with: the
// board is painted through the start-up camera over the program's window,
// once with the tile bare and once furnished, and what the furnishing adds
// to the display list must stand large enough and clear of the tile's
// power badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/board/board_frame_painter.hpp"
#include "app/animation/frame_ticker.hpp"
#include "app/animation/steady_clock.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {
namespace {

// The program's window as it opens.
constexpr double windowWidth = 1100;
// Both figures are inclusive minimums for the joint bounds of all that a furnishing adds, not for
// each piece of it.
constexpr double windowHeight = 760;
// A figure must be at least this tall and wide (points) to be told apart.
constexpr double legibleHeight = 14;
constexpr double legibleWidth = 11;

// One test case: optionals left unset put nothing on the tile, so each case adds one building,
// improvement or unit.
struct Furnishing {
  std::string name;
  bool homeBase = false;
  std::optional<HomeBaseImprovement> building;
  std::int64_t structureTier = 1;
  std::optional<RegionalImprovement> improvement;
  std::optional<CombatUnitType> unit;
};

// Twenty cases: six buildings at two tiers, two improvements and six units. The tier goes into the
// name so that a failure tells the two apart.
std::vector<Furnishing> furnishings() {
  std::vector<Furnishing> out;
  for (const auto b : {HomeBaseImprovement::townHall, HomeBaseImprovement::healthDepartment,
                       HomeBaseImprovement::civicChapter, HomeBaseImprovement::scoutGuild,
                       HomeBaseImprovement::transitHub, HomeBaseImprovement::synthWorkshop}) {
    for (const std::int64_t tier : {1, 2}) {
      out.push_back({std::string(displayName(b)) + " T" + std::to_string(tier), true, b, tier, {}, {}});
    }
  }
  out.push_back({"Market", false, {}, 1, RegionalImprovement::market, {}});
  out.push_back({"Spring", false, {}, 1, RegionalImprovement::spring, {}});
  for (const auto u : {CombatUnitType::vanguard, CombatUnitType::archer, CombatUnitType::medic,
                       CombatUnitType::siphon, CombatUnitType::beam, CombatUnitType::artillery}) {
    out.push_back({std::string(displayName(u)), false, {}, 1, {}, u});
  }
  return out;
}

// Nothing here advances the clock, so the bare and the furnished board are painted at the same
// animation time. The clock is declared before the engine because members are built in that order
// and the engine's constructor takes it.
struct Board {
  ManualSteadyClock clock;
  HexBoardAnimationEngine animation{clock, []() -> std::unique_ptr<FrameTicker> {
                                      return std::make_unique<ManualFrameTicker>();
                                    }};
  BoardSceneState scene;
  GeoCoordinate anchor = mapCamera::defaultGridAnchor;

  Board() {
    scene.profile = renderProfile(MapLayerMode::hybrid, false);
    scene.anchorCoordinate = anchor;
  }

  // The start-up camera over hex (0, 0).
  MapCameraProjection camera() const {
    // badgeRect counts on the tile standing at the middle of the window, (550, 380), so the camera
    // has to be centred on it.
    const MapCameraPose pose{HexCoordinate(0, 0).centerCoordinate(anchor, 0, 0), mapCamera::defaultDistance,
                             GameViewModel::defaultCameraPitch, 0};
    return MapCameraProjection(pose, windowWidth, windowHeight);
  }

  // Hex (0, 0) held by the player and its ring of wild tiles, as the
  // render-entry cache prepares them.
  std::vector<PreparedHexRenderEntry> entries(const HexTile& centre) const {
    std::vector<PreparedHexRenderEntry> out;
    std::vector<HexCoordinate> coords{HexCoordinate(0, 0)};
    for (const HexCoordinate& n : HexCoordinate(0, 0).neighbors()) coords.push_back(n);
    for (const HexCoordinate& c : coords) {
      const HexTile tile = c == HexCoordinate(0, 0) ? centre : HexTile::generateWildTile(c);
      PreparedHexRenderEntry e{.tile = tile};
      // Only the centre can be owned, and the test gives it to the local player, so owned and
      // player-owned coincide here.
      e.isOwned = !tile.ownership.isWild();
      e.isPlayerOwned = e.isOwned;
      if (e.isOwned) e.factionColorHex = "#00E5FF";
      e.centerGPS = c.centerCoordinate(anchor, 0, 0);
      e.groundOuterGPS = c.polygonVertices(anchor, 1.0, 0, 0);
      e.brickScale = e.isOwned ? 0.97 : 1.0;
      e.innerRatio = 0.7416;
      e.badge.lr = tile.lr;
      e.badge.isOwned = e.isOwned;
      e.distToOwned = e.isOwned ? 0 : 1;
      e.isAdjacentWild = !e.isOwned;
      out.push_back(std::move(e));
    }
    return out;
  }

  BoardDisplayList paint(const HexTile& centre) const {
    BoardDisplayList list;
    const auto es = entries(centre);
    HexBoardRenderer::drawBoard(list, {0, 0, windowWidth, windowHeight}, camera(), es, {}, scene, animation);
    return list;
  }
};

// Encloses a command's path points or sprite rectangle. Commands of other kinds and paths without
// points give no value, so callers must check the result.
std::optional<BoardRect> boundsOf(const DisplayCommand& command) {
  double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  const auto add = [&](HexPoint2D p, double m) {
    minX = std::min(minX, p.x - m), maxX = std::max(maxX, p.x + m);
    minY = std::min(minY, p.y - m), maxY = std::max(maxY, p.y + m);
  };
  if (const auto* f = std::get_if<FillCommand>(&command)) {
    for (const auto sub : f->path.subpaths()) {
      for (const HexPoint2D p : sub.points) add(p, 0);
    }
  } else if (const auto* s = std::get_if<StrokeCommand>(&command)) {
    for (const auto sub : s->path.subpaths()) {
      // Half the line width goes on every side of each point: a line from (0, 0) to (10, 0) of
      // width 2 gives x from -1 to 11 and y from -1 to 1.
      for (const HexPoint2D p : sub.points) add(p, s->style.width / 2);
    }
  } else if (const auto* sprite = std::get_if<SpriteCommand>(&command)) {
    add({sprite->rect.minX(), sprite->rect.minY()}, 0);
    add({sprite->rect.maxX(), sprite->rect.maxY()}, 0);
  } else {
    return std::nullopt;
  }
  // With no point added the minimum is still +infinity and the maximum -infinity, so the
  // comparison fails and no infinite rectangle is returned.
  if (!(maxX >= minX)) return std::nullopt;
  return BoardRect{minX, minY, maxX - minX, maxY - minY};
}

bool sameCommand(const DisplayCommand& a, const DisplayCommand& b) {
  // Must come first: std::get below throws if b holds another kind than a.
  if (a.index() != b.index()) return false;
  if (const auto* f = std::get_if<FillCommand>(&a)) {
    const auto& g = std::get<FillCommand>(b);
    return f->path == g.path && f->paint == g.paint && f->rule == g.rule;
  }
  if (const auto* s = std::get_if<StrokeCommand>(&a)) {
    const auto& t = std::get<StrokeCommand>(b);
    return s->path == t.path && s->style == t.style;
  }
  if (const auto* s = std::get_if<SpriteCommand>(&a)) {
    const auto& t = std::get<SpriteCommand>(b);
    // The picture is not compared, so another image in the same place at the same opacity counts
    // as the same command.
    return s->rect == t.rect && s->opacity == t.opacity;
  }
  // Other kinds match on kind alone; boundsOf gives them no rectangle, so they cannot widen the
  // added bounds either way.
  return true;
}

// The bounds of the commands of `furnished` that `bare` does not hold.
std::optional<BoardRect> addedBounds(const BoardDisplayList& bare, const BoardDisplayList& furnished) {
  // Pairs commands one to one, wherever they stand in the lists. If bare holds a fill once and
  // furnished twice, the second finds its partner used and counts as added.
  std::vector<bool> used(bare.size(), false);
  std::optional<BoardRect> out;
  for (const DisplayCommand& c : furnished.commands()) {
    bool matched = false;
    for (std::size_t i = 0; i < bare.size() && !matched; ++i) {
      if (!used[i] && sameCommand(bare.commands()[i], c)) used[i] = matched = true;
    }
    if (matched) continue;
    const auto b = boundsOf(c);
    if (!b) continue;
    if (!out) {
      out = b;
    } else {
      const double x0 = std::min(out->minX(), b->minX()), y0 = std::min(out->minY(), b->minY());
      const double x1 = std::max(out->maxX(), b->maxX()), y1 = std::max(out->maxY(), b->maxY());
      out = BoardRect{x0, y0, x1 - x0, y1 - y0};
    }
  }
  return out;
}

// The power badge: the last sprite drawn over the centre of the board.
std::optional<BoardRect> badgeRect(const BoardDisplayList& list) {
  std::optional<BoardRect> out;
  for (const DisplayCommand& c : list.commands()) {
    if (const auto* s = std::get_if<SpriteCommand>(&c)) {
      // A sprite qualifies by covering the point (550, 379) or by having its middle within one
      // point of x = 550 at any height. Without a break, later matches replace earlier ones.
      if (s->rect.contains({windowWidth / 2, windowHeight / 2 - 1}) ||
          std::abs(s->rect.x + s->rect.width / 2 - windowWidth / 2) < 1) {
        out = s->rect;
      }
    }
  }
  return out;
}

// The share of a that b covers, so argument order matters. With both 20 by 20, a at (0, 0) and b
// at (10, 0), it is 200 / 400 = 0.5, which the test already rejects. An a without area gives 1,
// the worst share.
double overlapShare(const BoardRect& a, const BoardRect& b) {
  // Clamped at zero, since rectangles apart on both axes would otherwise multiply two negative
  // lengths into a positive overlap.
  const double w = std::max(0.0, std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX()));
  const double h = std::max(0.0, std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY()));
  return a.width * a.height > 0 ? w * h / (a.width * a.height) : 1;
}

TEST(DefaultZoomTokens, EveryStructureAndUnitStandsLegibleAndClearOfTheBadge) {
  const Board board;
  for (const Furnishing& f : furnishings()) {
    HexTile bare = HexTile::generateWildTile(HexCoordinate(0, 0));
    bare.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
    bare.lr = 6;
    // Set on the bare tile too, so that what the flag itself draws cancels out and the building
    // alone is measured.
    bare.isHomeBase = f.homeBase;
    HexTile furnished = bare;
    furnished.baseImprovement = f.building;
    furnished.structureTier = f.structureTier;
    furnished.improvement = f.improvement;
    if (f.unit) furnished.combatUnit = CombatUnitState(*f.unit, 1);

    const BoardDisplayList plain = board.paint(bare), full = board.paint(furnished);
    const auto added = addedBounds(plain, full);
    if (!added) {
      // Reported without ending the test, so the remaining cases still run; the continue keeps the
      // empty optional from being read.
      ADD_FAILURE() << f.name << " draws nothing on the board";
      continue;
    }
    EXPECT_GE(added->height, legibleHeight) << f.name << " stands " << added->height << " points tall";
    EXPECT_GE(added->width, legibleWidth) << f.name << " is " << added->width << " points wide";
    const auto badge = badgeRect(full);
    if (!badge) {
      ADD_FAILURE() << f.name << ": no power badge";
      continue;
    }
    EXPECT_LT(overlapShare(*added, *badge), 0.5) << f.name << " lies under the power badge";
  }
}

}  // namespace
}  // namespace tilora::app
