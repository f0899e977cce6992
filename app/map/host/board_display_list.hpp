#pragma once
// One painted board frame as the canvas draws it: batches of coloured
// triangles in canvas points (the painters' output, drawn as scene-graph
// geometry) and the frame's hit shapes. The frame painter fills it from the
// render entries each frame; the canvas keeps the hit shapes for the click
// hit test.
#include <cstdint>
#include <functional>
#include <vector>

#include "app/map/host/board_hit_shapes.hpp"
#include "app/map/host/map_camera.hpp"
#include "app/map/host/prepared_render_entry.hpp"

namespace tilora::app {

struct BoardVertex {
  float x = 0, y = 0;
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Triangles, three vertices each, drawn in order.
struct BoardBatch {
  std::vector<BoardVertex> vertices;
};

struct BoardFrame {
  std::vector<BoardBatch> batches;
  std::vector<ProjectedHexHitShape> hitShapes;
  bool hasAmbientAnimation = false;
};

// What a frame is painted from.
struct BoardFrameInputs {
  const std::vector<PreparedHexRenderEntry>* entries = nullptr;
  const std::vector<PreparedFogCloudEntry>* fogClouds = nullptr;
  const MapCameraProjection* camera = nullptr;
  double width = 0;
  double height = 0;
};

using BoardFramePainter = std::function<BoardFrame(const BoardFrameInputs&)>;

}  // namespace tilora::app
