#pragma once
// The vector tokens that stand on a prism's top face: the home-base ring,
// the trading post, the spring fountain, the public landmark, the five unit
// tokens and the medic, and the choice of which of them a tile shows and
// where. Sizes are fractions of the tile's on-screen radius with fixed
// bounds; corner i of the rings is the i-th corner of the tile's hexagon
// (corner 0 lower right, then upper right, top, upper left, lower left,
// bottom).
#include <QPointF>
#include <optional>
#include <vector>

#include "app/board/vector_pen.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

using Ring = std::vector<QPointF>;

// What a tile's top face shows, decided from the tile alone.
enum class TopStructure { none, springFountain, tradingPost, homeBaseCitadel };
enum class TopUnit { none, vanguard, archer, medic, siphonOutpost, beamEmitter, artilleryBattery };

struct TopTokenPlan {
  bool resourceIcon = false;
  TopStructure structure = TopStructure::none;
  int structureTier = 1;
  // The home base's building, shown beside its ring.
  std::optional<HomeBaseImprovement> homeBuilding;
  TopUnit unit = TopUnit::none;
  int unitTier = 1;
  bool landmark = false;
  bool siege = false;
  bool operator==(const TopTokenPlan&) const = default;
};

// The phases and pop-in scale the tokens move with. A phase is read from
// the engine only by a token that moves with it, so a tile of still tokens
// reads none (the engine counts the readings; see clockReads()).
struct TokenMotion {
  const HexBoardAnimationEngine* clock = nullptr;
  double structureScale = 1;
  double ambientPhase() const { return clock ? clock->ambientPhase() : 0; }
  double waterRipplePhase() const { return clock ? clock->waterRipplePhase() : 0; }
  double beamPulsePhase() const { return clock ? clock->beamPulsePhase() : 0; }
};

struct TactileTokens {
  TactileTokens() = delete;

  static constexpr double minimumTokenRadius = 18;
  // The height and width (points) below which a token is drawn larger
  // about its anchor, up to `maximumLegibleScale`, so it reads at the
  // default zoom.
  static constexpr double legibleTokenHeight = 16;
  static constexpr double legibleTokenWidth = 12;
  static constexpr double maximumLegibleScale = 1.8;

  struct TokenSize {
    double height = legibleTokenHeight;
    double width = legibleTokenWidth;
  };
  // How much larger than its own size a token of this size is drawn.
  static double legibleScale(TokenSize natural);
  // The size of each figure at rest as its recipe makes it at this radius.
  static TokenSize naturalSize(TopStructure structure, int tier, double radiusPx);
  static TokenSize naturalSize(TopUnit unit, int tier, double radiusPx);

  static TopStructure structureFor(const HexTile& tile);
  static TopUnit unitFor(const HexTile& tile);
  // Nothing for a tile whose rings are not hexagons or whose radius is
  // below 18 points; a wild tile plans only its landmark, none without one.
  static std::optional<TopTokenPlan> plan(const HexTile& tile, double radiusPx, bool ringsAreHexagons,
                                          bool showsResourceIcons);
  // The box the plan's unit stands in, from the top of its highest part to
  // its base, at the size it is drawn, before any shift: a unit at a back
  // corner reaches over the tile behind. None without a unit.
  static std::optional<QRectF> unitBounds(const TopTokenPlan& plan, const Ring& topOuter, const Ring& topInner,
                                          double radiusPx, double structureScale);

  // Draws a plan in its fixed order: resource icon, structure, unit,
  // landmark, siege cordon.
  static void drawTopTokens(VectorPen& pen, const TopTokenPlan& plan, const HexTile& tile, const Ring& topOuter,
                            const Ring& topInner, QPointF topCenter, double radiusPx, bool isPlayerOwned,
                            bool isRivalOwned, const TokenMotion& motion, QPointF unitShift = {});

  // Anchors on the top face.
  static QPointF springAnchor(const Ring& o, const Ring& i);
  static QPointF tradingPostAnchor(const Ring& o, const Ring& i);
  static QPointF infantryAnchor(const Ring& o, const Ring& i);
  static QPointF siphonAnchor(const Ring& o, const Ring& i);
  static QPointF beamAnchor(const Ring& o, const Ring& i);
  static QPointF artilleryAnchor(const Ring& o, const Ring& i);
  // Where the home base's building stands: the trading post's place.
  static QPointF homeBuildingAnchor(const Ring& o, const Ring& i) { return tradingPostAnchor(o, i); }

  static void drawHomeBaseCitadel(VectorPen& pen, const Ring& topOuter, const Ring& topInner, QPointF center,
                                  double radiusPx, int tier, bool isPlayerOwned, bool isRivalOwned,
                                  double ambientPhase, double structureScale);
  static void drawTradingPost(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                              bool isPlayerOwned, double ambientPhase, double beamPulsePhase, double structureScale);
  static void drawSpringFountain(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx,
                                 int tier, bool isPlayerOwned, double waterRipplePhase, double structureScale);
  static void drawPublicLandmark(VectorPen& pen, QPointF center, double radiusPx);
  // The home base's building: a round plaque with its emblem and one pip
  // per tier, standing on `anchor`.
  static void drawHomeBuilding(VectorPen& pen, QPointF anchor, double radiusPx, HomeBaseImprovement building,
                               int tier);
  static double homeBuildingSize(double radiusPx);

  static void drawVanguardToken(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                                bool isPlayerOwned, double ambientPhase, double structureScale);
  static void drawArcherToken(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                              bool isPlayerOwned, double ambientPhase, double structureScale);
  static void drawMedicToken(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                             bool isPlayerOwned, double beamPulsePhase, double structureScale);
  static void drawSiphonOutpost(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                                bool isPlayerOwned, double beamPulsePhase, double structureScale);
  static void drawBeamEmitter(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx, int tier,
                              bool isPlayerOwned, double beamPulsePhase, double structureScale);
  static void drawArtilleryBattery(VectorPen& pen, const Ring& topOuter, const Ring& topInner, double radiusPx,
                                   int tier, bool isPlayerOwned, double beamPulsePhase, double structureScale);
};

}  // namespace tilora::app
