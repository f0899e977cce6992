#pragma once
// A small board for painter tests: a flat camera over a fixed centre, an
// animation engine on a manual clock, the frame's scene state and render
// entries placed at chosen canvas points with a chosen on-screen radius.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "app/board/board_frame_context.hpp"
#include "app/board/board_frame_painter.hpp"
#include "app/animation/frame_ticker.hpp"
#include "app/animation/steady_clock.hpp"

namespace tilora::app::testing {

// The six corners (pointy) of a hexagon of radius `r` around `c`.
inline std::vector<HexPoint2D> hexCorners(HexPoint2D c, double r) {
  std::vector<HexPoint2D> ring;
  for (int i = 0; i < 6; ++i) {
    const double a = std::numbers::pi / 6 + i * std::numbers::pi / 3;
    ring.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return ring;
}

struct BoardPaintRig {
  ManualSteadyClock clock;
  std::unique_ptr<HexBoardAnimationEngine> animation;
  MapCameraPose pose{{25.7747, -80.1319}, 1750, 0, 0};
  double width = 800;
  double height = 600;
  BoardSceneState scene;
  std::vector<PreparedHexRenderEntry> entries;
  std::vector<PreparedFogCloudEntry> fogClouds;
  std::int64_t nextQ = 0;

  // The engine's loops, in the order it made them (active, ambient).
  std::vector<ManualFrameTicker*> tickers;

  explicit BoardPaintRig(MapLayerMode mode = MapLayerMode::hybrid) {
    FrameTickerFactory factory = [this]() -> std::unique_ptr<FrameTicker> {
      auto ticker = std::make_unique<ManualFrameTicker>();
      tickers.push_back(ticker.get());
      return ticker;
    };
    animation = std::make_unique<HexBoardAnimationEngine>(clock, factory);
    scene.profile = renderProfile(mode, false);
    scene.anchorCoordinate = pose.center;
  }

  MapCameraProjection camera() const { return MapCameraProjection(pose, width, height); }
  // The camera kept for frame inputs, which hold it by pointer.
  const MapCameraProjection& cameraValue() const {
    projection.emplace(pose, width, height);
    return *projection;
  }
  mutable std::optional<MapCameraProjection> projection;

  GeoCoordinate groundAt(HexPoint2D p) const {
    const auto g = camera().unproject({p.x, p.y});
    return g.value_or(GeoCoordinate{});
  }

  // A wild tile whose hexagon (pointy corners, radius `radius` points) is
  // centred on `screen`; the caller sets the flags it needs.
  PreparedHexRenderEntry& addTileAt(HexPoint2D screen, double radius = 30) {
    const HexCoordinate c{nextQ++, 0};
    const HexTile tile = HexTile::generateWildTile(c);
    PreparedHexRenderEntry entry{.tile = tile};
    entry.centerGPS = groundAt(screen);
    for (int i = 0; i < 6; ++i) {
      const double a = std::numbers::pi / 6 + i * std::numbers::pi / 3;
      entry.groundOuterGPS[static_cast<std::size_t>(i)] =
          groundAt({screen.x + radius * std::cos(a), screen.y + radius * std::sin(a)});
    }
    entries.push_back(std::move(entry));
    return entries.back();
  }

  PreparedHexRenderEntry& addOwnedTileAt(HexPoint2D screen, double radius = 30, std::int64_t lr = 3) {
    PreparedHexRenderEntry& entry = addTileAt(screen, radius);
    entry.tile.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
    entry.tile.lr = lr;
    entry.isOwned = true;
    entry.isPlayerOwned = true;
    return entry;
  }

  // One step of the ambient loop `seconds` on: the phases move.
  void tickAmbientClock(double seconds) {
    animation->startAmbientLoop();
    clock.advance(seconds);
    for (ManualFrameTicker* ticker : tickers) ticker->tick();
  }

  // The canvas's inputs for this board (the rig must outlive them).
  BoardFrameInputs frameInputs() const {
    return {&entries, &fogClouds, &cameraValue(), width, height, &scene, animation.get()};
  }

  HexBoardRenderer::DrawBoardResult draw(BoardDisplayList& list) const {
    return HexBoardRenderer::drawBoard(list, {0, 0, width, height}, camera(), entries, fogClouds, scene, *animation);
  }
};

}  // namespace tilora::app::testing
