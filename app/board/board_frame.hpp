#pragma once
// One painted board frame as the canvas draws it: the painters' display list
// (in canvas points, tessellated into scene-graph geometry by the canvas)
// and the frame's hit shapes. The frame painter fills it from the render
// entries each frame; the canvas keeps the hit shapes for the click hit test.
#include <functional>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "app/board/board_hit_shapes.hpp"
#include "app/board/prepared_render_entry.hpp"
#include "app/map/camera/map_camera.hpp"

namespace tilora::app {

struct BoardSceneState;
class HexBoardAnimationEngine;

struct BoardFrame {
  BoardDisplayList displayList;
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
  const BoardSceneState* scene = nullptr;
  const HexBoardAnimationEngine* animation = nullptr;
  // Painted this far past every side of the view (a panning frame).
  double margin = 0;
};

using BoardFramePainter = std::function<BoardFrame(const BoardFrameInputs&)>;

}  // namespace tilora::app
