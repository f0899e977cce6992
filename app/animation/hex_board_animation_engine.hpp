#pragma once
// The motion the board shows on top of the static game state: per-tile
// springs (power-stack height, hover lift), timed effects (projectiles,
// beams, rings, structure pop-ins, rising labels) and four free-running
// ambient phases. Two frame loops advance them: the active loop while any
// tween is alive, at the settings' frame cap, and the ambient loop at 30 fps
// while ambient motion is allowed. Both run only while something moves and
// stay off while the host has suspended the engine (map not visible).
//
// The engine knows no toolkit: time comes from an injected steady clock and
// the loops from injected frame tickers. The map host installs onFrameTick,
// suspends and resumes the engine, and painters read the collections and
// queries below; nothing here advances time except the loops.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/animation/board_tweens.hpp"
#include "app/animation/frame_ticker.hpp"
#include "app/animation/steady_clock.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/engine/tile_map.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// A colour as the painters take it: components in 0...1.
struct BoardColor {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 1;
  bool operator==(const BoardColor&) const = default;
};

class HexBoardAnimationEngine {
 public:
  // The highest LR count the board shows as height.
  static constexpr int maxVisualLR = 15;
  // Seconds an event animation keeps a tile from being animated again.
  static constexpr double recentAnimationWindow = 1.2;
  static constexpr std::chrono::nanoseconds fps60Interval{16'666'667};
  static constexpr std::chrono::nanoseconds fps30Interval{33'333'333};
  static constexpr std::chrono::nanoseconds ambientInterval{33'333'333};
  // A rising label's life, and its shorter life under reduce motion.
  static constexpr double floaterSeconds = 1.15;
  static constexpr double reducedFloaterSeconds = 0.6;
  static constexpr long maxFloatersPerTile = 4;

  // `makeTicker` builds the two loop timers (active, then ambient).
  HexBoardAnimationEngine(const SteadyClock& clock, const FrameTickerFactory& makeTicker,
                          bool autoStartAmbient = false);
  ~HexBoardAnimationEngine();
  HexBoardAnimationEngine(const HexBoardAnimationEngine&) = delete;
  HexBoardAnimationEngine& operator=(const HexBoardAnimationEngine&) = delete;

  // ---- Settings and board replacement ---------------------------------------
  void applySettings(const GameSettings& settings);
  // Replaces the known board and drops all motion; ambient state is kept.
  void resetBaseline(const TileMap& tiles);

  // ---- Loop control (driven by the map host) ---------------------------------
  // While suspended no loop runs; new tweens wait and continue on resume.
  void setLifecycleSuspended(bool suspended);
  void startActiveLoopIfNeeded();
  void pauseActiveLoop();
  void startAmbientLoop();
  void pauseAmbientLoop();
  void resumeAmbientLoop() { startAmbientLoop(); }
  void stopAllLoops();

  // Called after every loop step; the host redraws the board canvas.
  std::function<void()> onFrameTick;
  // The local player is on a real-world walk: the avatar bobs faster.
  bool isStrideWalking = false;
  // Whose events and tiles count as "mine".
  std::string localPlayerID;

  // ---- State the painters read ----------------------------------------------
  // Each reading of a phase is counted, so a painter can tell the shapes
  // that move with the ambient clock from those a tick leaves as they were.
  double ambientPhase() const { return ++clockReads_, ambientPhase_; }
  double waterRipplePhase() const { return ++clockReads_, waterRipplePhase_; }
  double beamPulsePhase() const { return ++clockReads_, beamPulsePhase_; }
  double avatarWalkBobPhase() const { return ++clockReads_, avatarWalkBobPhase_; }
  std::uint64_t clockReads() const { return clockReads_; }
  const std::unordered_map<HexCoordinate, HexHeightSpringTween>& heightTweens() const { return heightTweens_; }
  const std::unordered_map<HexCoordinate, HexHoverLiftTween>& hoverLiftTweens() const { return hoverLiftTweens_; }
  const std::optional<HexCoordinate>& activeCommandHoverCoord() const { return activeCommandHoverCoord_; }
  const std::vector<ParabolicProjectileTween>& activeProjectiles() const { return activeProjectiles_; }
  const std::vector<BeamRayTween>& activeBeamRays() const { return activeBeamRays_; }
  const std::vector<BlastShockwaveTween>& activeBlastShockwaves() const { return activeBlastShockwaves_; }
  const std::vector<HexShockwaveTween>& activeShockwaves() const { return activeShockwaves_; }
  const std::unordered_map<HexCoordinate, StructurePopInTween>& activeStructurePopIns() const {
    return activeStructurePopIns_;
  }
  const std::vector<WorldSpaceFloaterTween>& worldSpaceFloaters() const { return worldSpaceFloaters_; }
  bool isActiveLoopRunning() const { return isActiveLoopRunning_; }
  bool isAmbientLoopRunning() const { return isAmbientLoopRunning_; }
  bool isLifecycleSuspended() const { return isLifecycleSuspended_; }
  FrameRateCap targetFrameRateCap() const { return targetFrameRateCap_; }
  bool reduceMotion() const { return reduceMotion_; }
  bool ambientAnimationsEnabled() const { return ambientAnimationsEnabled_; }

  bool hasActiveTweens() const;
  double displayedLR(HexCoordinate coordinate, int targetLR) const;
  double continuousHeightFactor(HexCoordinate coordinate, int targetLR, bool isOwned, bool isSelected) const;
  static double heightFactor(double continuousLR);
  double hoverLiftOffsetPx(HexCoordinate coordinate) const;
  double structureScale(HexCoordinate coordinate) const;
  bool hasActiveProjectile(HexCoordinate to) const;
  // Whether an event animation touched the tile in the last 1.2 s of uptime.
  bool wasRecentlyAnimated(HexCoordinate coordinate) const;
  // "#RRGGBB" (or the six digits alone) to a colour; anything else gives
  // red 0, green 0.9, blue 1.
  static BoardColor colorFromHex(std::string_view hex, double alpha);

  // ---- Operations that start motion -----------------------------------------
  void setCommandHoverCoordinate(std::optional<HexCoordinate> coordinate);
  void triggerStructureBuild(HexCoordinate at);
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex);
  void triggerClaim(std::optional<HexCoordinate> from, HexCoordinate to, int lr, const std::string& colorHex);
  void triggerAttack(HexCoordinate from, HexCoordinate to, bool won);
  void triggerBeamStrike(HexCoordinate from, HexCoordinate to, const std::vector<HexCoordinate>& rayCoords,
                         bool isExplosive, const std::vector<HexCoordinate>& splashCoords,
                         const std::optional<std::string>& colorHex);
  void triggerMortarStrike(HexCoordinate from, HexCoordinate to, int damageDealt, const std::string& colorHex);

  // ---- Reactions to the game ------------------------------------------------
  // `currentTiles` is null when the caller has no board to hand.
  void applyPresentationEvent(const GamePresentationEvent& event, const std::string& localPlayerID,
                              const std::optional<std::string>& remotePlayerID,
                              std::optional<HexCoordinate> homeBaseCoordinate, const TileMap* currentTiles);
  // Animates what changed since the last board seen, then adopts this one.
  void syncBoardState(const TileMap& tiles);

 private:
  // One handler per presentation event (hex_board_reactions.cpp).
  struct EventReactions;
  friend struct EventReactions;

  void stepActiveTweens(double dt);
  void stepAmbient(double dt);
  void activeTick();
  void ambientTick();
  void markRecentlyAnimated(const std::vector<HexCoordinate>& coordinates);
  void syncSynchronizedTiles(const std::vector<HexCoordinate>& coordinates, const TileMap* from);
  // A running spring keeps its current height (and, with `keepVelocity`,
  // its velocity); otherwise it starts at `from`.
  void setHeightSpring(HexCoordinate at, double from, double to, double velocity, bool keepVelocity = false);
  void addShockwave(HexCoordinate at, const std::string& colorHex, double duration);
  void addProjectile(HexCoordinate from, HexCoordinate to, ProjectileKind kind, int amount,
                     const std::string& colorHex, double duration);
  std::optional<HexCoordinate> findAdjacentSource(HexCoordinate coordinate, const std::string& ownerID,
                                                  const TileMap& newTiles,
                                                  const std::vector<HexCoordinate>& excluding) const;
  std::optional<HexCoordinate> findAdjacentEnemyWhoDroppedLR(HexCoordinate coordinate, const std::string& defenderID,
                                                             const TileMap& newTiles) const;

  const SteadyClock& clock_;
  std::unique_ptr<FrameTicker> activeTicker_;
  std::unique_ptr<FrameTicker> ambientTicker_;

  double ambientPhase_ = 0;
  double waterRipplePhase_ = 0;
  double beamPulsePhase_ = 0;
  double avatarWalkBobPhase_ = 0;
  mutable std::uint64_t clockReads_ = 0;
  std::unordered_map<HexCoordinate, HexHeightSpringTween> heightTweens_;
  std::unordered_map<HexCoordinate, HexHoverLiftTween> hoverLiftTweens_;
  std::optional<HexCoordinate> activeCommandHoverCoord_;
  std::vector<ParabolicProjectileTween> activeProjectiles_;
  std::vector<BeamRayTween> activeBeamRays_;
  std::vector<BlastShockwaveTween> activeBlastShockwaves_;
  std::vector<HexShockwaveTween> activeShockwaves_;
  std::unordered_map<HexCoordinate, StructurePopInTween> activeStructurePopIns_;
  std::vector<WorldSpaceFloaterTween> worldSpaceFloaters_;
  bool isActiveLoopRunning_ = false;
  bool isAmbientLoopRunning_ = false;
  bool isLifecycleSuspended_ = false;
  TileMap lastKnownTiles_;
  bool hasBaselineBoard_ = false;
  std::unordered_map<HexCoordinate, double> recentlyAnimatedCoords_;
  double lastActiveTimestamp_ = 0;
  double lastAmbientTimestamp_ = 0;
  FrameRateCap targetFrameRateCap_ = FrameRateCap::fps60;
  bool reduceMotion_ = false;
  bool ambientAnimationsEnabled_ = true;
};

}  // namespace tilora::app
