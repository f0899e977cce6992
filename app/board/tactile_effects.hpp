#pragma once
// The board's short-lived effects, drawn from the animation engine's tween
// records each frame: hex shockwaves, beam rays, blast rings, arcing
// projectiles (orbs, mortar shells, archer volleys), siphon drain beams and
// rising text floaters. Each is a pure function of its tween's progress and
// the animation phases; only the floater labels come from a sprite cache.
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/board/vector_pen.hpp"
#include "app/animation/board_tweens.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

// A tile's raised top face as the frame resolves it.
struct TopFacePolygon {
  std::vector<QPointF> topOuter;
  QPointF center;
  double radiusPx = 0;
};

using TopCenterLookup = std::function<std::optional<QPointF>(HexCoordinate)>;
using HexPolygonLookup = std::function<std::optional<TopFacePolygon>(HexCoordinate)>;
using AlliancePredicate = std::function<bool(const std::string&, const std::string&)>;
// A non-mutating tile look-up (null for a coordinate the world lacks).
using TileLookup = std::function<const HexTile*(HexCoordinate)>;

struct TactileEffects {
  TactileEffects() = delete;

  static void drawHexShockwaves(VectorPen& pen, const std::vector<HexShockwaveTween>& shockwaves,
                                const HexPolygonLookup& resolveHexPolygon);
  static void drawBeamRays(VectorPen& pen, const std::vector<BeamRayTween>& beamRays,
                           const TopCenterLookup& resolveTopCenter, const HexPolygonLookup& resolveHexPolygon);
  static void drawBlastShockwaves(VectorPen& pen, const std::vector<BlastShockwaveTween>& shockwaves,
                                  const HexPolygonLookup& resolveHexPolygon);
  static void drawBlastShockwave(VectorPen& pen, QPointF at, double maxRadius, double progress,
                                 const std::string& colorHex);
  static void drawParabolicProjectiles(VectorPen& pen, const std::vector<ParabolicProjectileTween>& projectiles,
                                       const TopCenterLookup& resolveTopCenter);
  static void drawMortarArc(VectorPen& pen, QPointF from, QPointF to, double progress, std::optional<double> arcHeight,
                            const std::string& colorHex);
  static void drawArcherVolleyArc(VectorPen& pen, QPointF from, QPointF to, double progress,
                                  const std::string& colorHex);
  static void drawSiphonDrainBeams(VectorPen& pen, const QRectF& bounds, const std::vector<HexTile>& siphonTiles,
                                   const TileLookup& allTiles,
                                   const std::string& localPlayerID, const AlliancePredicate& isAllied,
                                   const TopCenterLookup& resolveTopCenter, double beamPulsePhase);
  static void drawWorldSpaceFloaters(VectorPen& pen, const std::vector<WorldSpaceFloaterTween>& floaters,
                                     const TopCenterLookup& resolveTopCenter);

  // The neighbours a siphon drains, strongest first, at most its tier (1...3).
  static std::vector<HexCoordinate> siphonDrainTargets(const HexTile& siphon,
                                                       const TileLookup& allTiles,
                                                       const AlliancePredicate& isAllied);
  // A floater's pop scale and opacity at progress t.
  static double floaterScale(double t);
  static double floaterOpacity(double t);
};

}  // namespace tilora::app
