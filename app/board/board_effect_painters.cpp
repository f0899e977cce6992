// The board's effect painters: the frame's resolvers and display list
// around the shapes of tactile_effects.cpp.
#include "app/board/board_effect_painters.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_effects.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {
namespace {

// The lookup holds the resolver by reference, so it must not outlive the drawing call it is made
// for.
TopCenterLookup topLookup(const TopCenterResolver& resolve) {
  return [&resolve](HexCoordinate c) -> std::optional<QPointF> { return toQPoint(resolve(c)); };
}

// Holds the resolver by reference too. It always returns a polygon, never an empty optional, so no
// hex is skipped for want of one here.
HexPolygonLookup polygonLookup(const HexPolygonResolver& resolve) {
  return [&resolve](HexCoordinate c) -> std::optional<TopFacePolygon> {
    const HexBoardRenderer::ResolvedHexPolygon p = resolve(c);
    return TopFacePolygon{toQPoints(p.ring), toQPoint(p.center), p.radius};
  };
}

}  // namespace

void drawHexShockwaves(BoardDisplayList& list, const std::vector<HexShockwaveTween>& shockwaves,
                       const HexPolygonResolver& resolveHexPolygon) {
  // The sink writes to the list and the pen to the sink, so they are declared in this order and
  // destroyed in reverse, the pen while its sink still exists. Each painter here makes its own
  // pair, so no pen is shared between effects.
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawHexShockwaves(pen, shockwaves, polygonLookup(resolveHexPolygon));
}

// Takes both resolvers, because the shapes are given tile centres as well as whole top faces.
void drawBeamRays(BoardDisplayList& list, const std::vector<BeamRayTween>& beamRays,
                  const TopCenterResolver& resolveTopCenter, const HexPolygonResolver& resolveHexPolygon) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawBeamRays(pen, beamRays, topLookup(resolveTopCenter), polygonLookup(resolveHexPolygon));
}

void drawBlastShockwaves(BoardDisplayList& list, const std::vector<BlastShockwaveTween>& shockwaves,
                         const HexPolygonResolver& resolveHexPolygon) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawBlastShockwaves(pen, shockwaves, polygonLookup(resolveHexPolygon));
}

// Draws a single ring around a point already in canvas coordinates, so it needs no resolver.
// Radius and progress are handed on unchanged, with no clamping at this level.
void drawBlastShockwave(BoardDisplayList& list, HexPoint2D at, double maxRadius, double progress,
                        const std::string& colorHex) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawBlastShockwave(pen, toQPoint(at), maxRadius, progress, colorHex);
}

// Only centres are looked up for projectiles, as for the floaters below; no face outline is
// involved.
void drawParabolicProjectiles(BoardDisplayList& list, const std::vector<ParabolicProjectileTween>& projectiles,
                              const TopCenterResolver& resolveTopCenter) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawParabolicProjectiles(pen, projectiles, topLookup(resolveTopCenter));
}

void drawWorldSpaceFloaters(BoardDisplayList& list, const std::vector<WorldSpaceFloaterTween>& floaters,
                            const TopCenterResolver& resolveTopCenter) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileEffects::drawWorldSpaceFloaters(pen, floaters, topLookup(resolveTopCenter));
}

void drawSiphonDrainBeams(BoardDisplayList& list, BoardRect bounds, const std::vector<HexTile>& siphonTiles,
                          const TileMap& allTiles, const std::string& localPlayerID, const AllianceTest& isAllied,
                          const TopCenterResolver& resolveTopCenter, double beamPulsePhase) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  // Refers to the caller's map instead of copying it, which is enough because the lookup is used
  // only within this call.
  const TileLookup lookup = [&allTiles](HexCoordinate c) { return allTiles.find(c); };
  TactileEffects::drawSiphonDrainBeams(pen, QRectF(bounds.x, bounds.y, bounds.width, bounds.height), siphonTiles,
                                       lookup, localPlayerID, isAllied, topLookup(resolveTopCenter), beamPulsePhase);
}

}  // namespace tilora::app::TactileHexBoard3DRenderer
