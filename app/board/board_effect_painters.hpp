/*
 * Appends the board's timed effects to a display list, one function per kind of effect. Callers
 * pass the tweens or tiles to show together with resolvers that turn a hex coordinate into its
 * place on the canvas, so the effects follow the frame's own layout. The functions return nothing;
 * their result is the commands added to the list, and the order of calls decides which effect lies
 * on top.
 */
#pragma once
// The board's timed effects: hex shockwaves, beam rays, blast rings,
// arcing projectiles, rising labels and the siphon drain beams.
#include <functional>
#include <string>
#include <vector>

#include "app/board/board_frame_context.hpp"
#include "app/animation/board_tweens.hpp"
#include "core/engine/tile_map.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

using HexBoardRenderer::HexPolygonResolver;
using HexBoardRenderer::TopCenterResolver;
using AllianceTest = std::function<bool(const std::string&, const std::string&)>;

void drawHexShockwaves(BoardDisplayList& list, const std::vector<HexShockwaveTween>& shockwaves,
                       const HexPolygonResolver& resolveHexPolygon);
void drawBeamRays(BoardDisplayList& list, const std::vector<BeamRayTween>& beamRays,
                  const TopCenterResolver& resolveTopCenter, const HexPolygonResolver& resolveHexPolygon);
void drawBlastShockwaves(BoardDisplayList& list, const std::vector<BlastShockwaveTween>& shockwaves,
                         const HexPolygonResolver& resolveHexPolygon);
// The one painter here for a single effect at a given canvas point; the others take whole
// collections and resolve their hexes.
void drawBlastShockwave(BoardDisplayList& list, HexPoint2D at, double maxRadius, double progress,
                        const std::string& colorHex);
void drawParabolicProjectiles(BoardDisplayList& list, const std::vector<ParabolicProjectileTween>& projectiles,
                              const TopCenterResolver& resolveTopCenter);
void drawWorldSpaceFloaters(BoardDisplayList& list, const std::vector<WorldSpaceFloaterTween>& floaters,
                            const TopCenterResolver& resolveTopCenter);
// `isAllied` must hold a callable, since calling an empty std::function throws.
void drawSiphonDrainBeams(BoardDisplayList& list, BoardRect bounds, const std::vector<HexTile>& siphonTiles,
                          const TileMap& allTiles, const std::string& localPlayerID, const AllianceTest& isAllied,
                          const TopCenterResolver& resolveTopCenter, double beamPulsePhase);

}  // namespace tilora::app::TactileHexBoard3DRenderer
