#pragma once
// One painted board frame as the canvas draws it: the painters' display list
// (in canvas points, tessellated into scene-graph geometry by the canvas)
// and the frame's hit shapes. The frame painter fills it from the render
// entries each frame; the canvas keeps the hit shapes for the click hit test.
#include <functional>
#include <memory>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "app/board/board_hit_shapes.hpp"
#include "app/board/prepared_render_entry.hpp"
#include "app/camera/map_camera.hpp"

namespace tilora::app {

struct BoardSceneState;
class HexBoardAnimationEngine;
// What the frame painter keeps of a frame to paint it again after a tick of
// the ambient clock alone (board_frame_painter.cpp).
struct RetainedBoardPaint;

struct BoardFrame {
  BoardDisplayList displayList;
  std::vector<ProjectedHexHitShape> hitShapes;
  bool hasAmbientAnimation = false;
  // None for a frame that cannot be repainted so (nothing drawn, no tiles).
  std::shared_ptr<RetainedBoardPaint> retained;
  // The runs of commands a repainted list took over from the list before.
  std::vector<KeptCommandRun> kept;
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
  // Which build of `entries` this is: a rebuild replaces them, count and
  // place alike, so a frame painted before it points into freed entries.
  std::uint64_t entriesRevision = 0;
};

using BoardFramePainter = std::function<BoardFrame(const BoardFrameInputs&)>;
// Paints `frame` again when only the ambient clock moved since it was
// painted from the same inputs: the commands of `shown` (the frame's list
// as last drawn) that do not move with the clock are taken over, the rest
// is painted anew into `frame.displayList`, and `frame.kept` names the runs
// taken. The hit shapes stand. False, with nothing changed, when the frame
// keeps nothing to repaint from.
using BoardFrameRepainter =
    std::function<bool(const BoardFrameInputs&, BoardFrame& frame, BoardDisplayList& shown)>;

}  // namespace tilora::app
