#pragma once
// The value records of the board's motion: two springs that follow a target
// (a tile's power-stack height, the lift under a command drag) and six timed
// effects whose look is a pure function of their progress. The animation
// engine keeps, advances and drops them; painters only read them.
#include <string>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// elapsed / duration clamped to 0...1; a duration of 0 or less is finished.
double tweenProgress(double elapsed, double duration);

struct HexHeightSpringTween {
  HexCoordinate coordinate;
  double currentLR = 0;
  double targetLR = 0;
  double velocity = 0;

  bool isSettled() const;
  bool operator==(const HexHeightSpringTween&) const = default;
};

struct HexHoverLiftTween {
  HexCoordinate coordinate;
  // Fraction of the full lift (1 = 6 points).
  double currentFactor = 0;
  double targetFactor = 0;
  double velocity = 0;

  bool isSettled() const;
  bool operator==(const HexHoverLiftTween&) const = default;
};

enum class ProjectileKind {
  claim, transfer, attackVictory, attackRepelled, reinforce, siphon, beam, beamExplode, mortar, archerVolley,
};

}  // namespace tilora::app

namespace tilora {
template <>
struct EnumTraits<app::ProjectileKind> {
  static constexpr std::string_view typeName = "ProjectileKind";
  static constexpr RawValueCase<app::ProjectileKind> cases[] = {
      {app::ProjectileKind::claim, "claim"},
      {app::ProjectileKind::transfer, "transfer"},
      {app::ProjectileKind::attackVictory, "attackVictory"},
      {app::ProjectileKind::attackRepelled, "attackRepelled"},
      {app::ProjectileKind::reinforce, "reinforce"},
      {app::ProjectileKind::siphon, "siphon"},
      {app::ProjectileKind::beam, "beam"},
      {app::ProjectileKind::beamExplode, "beamExplode"},
      {app::ProjectileKind::mortar, "mortar"},
      {app::ProjectileKind::archerVolley, "archerVolley"},
  };
};
}  // namespace tilora

namespace tilora::app {

struct ParabolicProjectileTween {
  UUID id;
  HexCoordinate source;
  HexCoordinate target;
  ProjectileKind kind = ProjectileKind::claim;
  int lrAmount = 0;
  std::string colorHex;
  double elapsed = 0;
  double duration = 0;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  // Cubic ease in and out.
  double easedProgress() const;
  // A mortar flies linearly and lands at 78 % of its time.
  double flightProgress() const;
  // 0 until a mortar lands, then up to 1; always 0 for other kinds.
  double impactProgress() const;
  bool operator==(const ParabolicProjectileTween&) const = default;
};

struct BeamRayTween {
  UUID id;
  HexCoordinate source;
  HexCoordinate target;
  std::vector<HexCoordinate> rayCoords;
  std::vector<HexCoordinate> splashCoords;
  bool isExplosive = false;
  std::string colorHex;
  double elapsed = 0;
  double duration = 0;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  double alpha() const;
  double coreFlicker() const;
  double terminusShockwaveProgress() const;
  bool operator==(const BeamRayTween&) const = default;
};

struct BlastShockwaveTween {
  UUID id;
  HexCoordinate coordinate;
  // Final radius as a multiple of the tile's on-screen radius.
  double maxRadiusMultiplier = 1;
  std::string colorHex;
  double elapsed = 0;
  double duration = 0;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  bool operator==(const BlastShockwaveTween&) const = default;
};

struct HexShockwaveTween {
  UUID id;
  HexCoordinate coordinate;
  std::string colorHex;
  double elapsed = 0;
  double duration = 0;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  double scale() const;
  double alpha() const;
  bool operator==(const HexShockwaveTween&) const = default;
};

struct StructurePopInTween {
  UUID id;
  HexCoordinate coordinate;
  double elapsed = 0;
  double duration = 0;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  // Rises from 0.15 past 1.12 and settles at exactly 1.
  double scale() const;
  bool operator==(const StructurePopInTween&) const = default;
};

struct WorldSpaceFloaterTween {
  UUID id;
  HexCoordinate coordinate;
  std::string text;
  std::string colorHex;
  // Starting rise in points, so labels on one tile stack.
  double verticalOffsetSeed = 0;
  double elapsed = 0;
  double duration = 0;
  // How far the label climbs over its life (none under reduce motion).
  double riseDistancePx = 44;

  double progress() const { return tweenProgress(elapsed, duration); }
  bool isComplete() const { return elapsed >= duration; }
  double verticalRisePx() const;
  double alpha() const;
  double scale() const;
  bool operator==(const WorldSpaceFloaterTween&) const = default;
};

}  // namespace tilora::app
