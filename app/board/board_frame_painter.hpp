#pragma once
// Paints one whole frame of the board: projects the render entries through
// the camera, culls and sorts them back to front, calls the layer painters
// in their fixed order and returns the hit shapes and whether the frame
// moves with the ambient clock. A painted frame keeps what it takes to
// paint it again after a tick of the ambient clock alone, when only the
// shapes that read the clock are drawn anew.
#include <array>
#include <span>
#include <vector>

#include "app/board/board_frame.hpp"
#include "app/board/board_frame_context.hpp"

namespace tilora::app::HexBoardRenderer {

inline constexpr double cullMarginSides = 140;
inline constexpr double cullMarginBottom = 196;

// The prism height multiplier of the settings.
double prismHeightMultiplier(PrismHeightScale scale);
double pitchBoost(double pitchDegrees);

// Projection of one entry: none when the cull drops it.
// Below this on-screen radius a hex is a few pixels: it is drawn as a plain
// fill of the colour its top reads as, one fill per colour, without walls,
// tokens, badges or outlines that would be under a pixel.
inline constexpr double plainFillRadiusPx = 4;
// How far past its centre, besides its lift, a plain-filled hex paints: its
// fill and the widest territory perimeter over its edges.
inline constexpr double plainPaintReachPx = 16;
// The colour a hex drawn as a plain fill reads as; none for a wild hex,
// which the ground layer draws.
std::optional<BoardColor> plainFillColor(const PreparedHexRenderEntry& entry);
// The four corners a plain-filled hex is drawn with, `lift` points up: the
// rectangle of two opposite edges of its six corners, lengthened by half
// along them, which has the hex's area and tiles the grid as bricks do.
// Two triangles instead of four; under a few pixels the shapes look alike.
std::array<HexPoint2D, 4> plainHexQuad(std::span<const HexPoint2D> corners, double lift);

std::optional<ProjectedTile> projectEntry(const PreparedHexRenderEntry& entry, const MapCameraProjection& camera,
                                          BoardRect bounds, double extrusionPerRadius,
                                          const HexBoardAnimationEngine& animation);
// Stable back-to-front order.
void sortForPainting(std::vector<ProjectedTile>& tiles);
ProjectedHexHitShape hitShapeFor(const ProjectedTile& tile);

// With `retain`, also keeps there what a repaint after a clock tick needs.
DrawBoardResult drawBoard(BoardDisplayList& list, BoardRect bounds, const MapCameraProjection& camera,
                          const std::vector<PreparedHexRenderEntry>& entries,
                          const std::vector<PreparedFogCloudEntry>& fogClouds, const BoardSceneState& scene,
                          const HexBoardAnimationEngine& animation, RetainedBoardPaint* retain = nullptr);

// The canvas's painter: drawBoard over the frame inputs.
BoardFrame paintBoardFrame(const BoardFrameInputs& inputs);
// The canvas's repainter (BoardFrameRepainter): the tiles whose commands
// read the ambient clock and the layers over the tiles are painted again,
// the rest is taken over from `shown`.
bool repaintBoardFrameAfterClockTick(const BoardFrameInputs& inputs, BoardFrame& frame, BoardDisplayList& shown);

}  // namespace tilora::app::HexBoardRenderer
