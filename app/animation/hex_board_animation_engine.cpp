// HexBoardAnimationEngine: the two frame loops, the steps that advance the
// tweens, the painters' queries and the operations that create tweens.
// The reactions to game events live in hex_board_reactions.cpp.
#include "app/animation/hex_board_animation_engine.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "core/engine/game_world_engine.hpp"

namespace tilora::app {
namespace {

// Keeps the board's running tweens in maps and vectors and moves them with two tickers. The
// trigger calls add entries and start the active loop; its tick measures the time passed, steps
// springs, effects and phases, calls onFrameTick and stops the loop when nothing is left. The
// ambient tick advances the phases alone and stands back while the active loop runs. The queries
// prefer a running tween and fall back to the static value the caller passes or a resting one.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kFullHoverLiftPx = 6;

// Keeps a phase within one turn so it does not grow without bound. fmod keeps the sign of its
// input, hence the correction for negative results. Example: phase 6.2 at rate 1.4 for 0.1 s gives
// 6.34, which wraps to about 0.057.
double advancePhase(double phase, double rate, double dt) {
  const double next = std::fmod(phase + rate * dt, kTwoPi);
  return next < 0 ? next + kTwoPi : next;
}

// Semi-implicit Euler; a spring aimed at (about) zero never dips below it.
template <class Spring, class Field>
bool stepSpring(Spring& spring, Field current, Field target, double stiffness, double damping, double dt,
                double settleDistance, double settleVelocity) {
  double& x = spring.*current;
  const double t = spring.*target;
  const double a = stiffness * (t - x) - damping * spring.velocity;
  // The position uses the velocity just updated, so the order of these two lines matters. Example:
  // height 0, target 3, velocity 1.2, stiffness 210, damping 20 and dt 0.01 give a = 630 - 24 =
  // 606, velocity 7.26 and height 0.0726.
  spring.velocity += a * dt;
  x += spring.velocity * dt;
  // Clearing the velocity as well lets a spring aimed at 0 pass both settle tests in this same
  // step, so it ends at the floor instead of bouncing.
  if (t <= 0.001 && x < 0) {
    x = 0;
    spring.velocity = 0;
  }
  return std::abs(t - x) < settleDistance && std::abs(spring.velocity) < settleVelocity;
}

// Steps every entry and drops those the step reports as finished.
template <class Map, class Step>
void eraseSettled(Map& map, Step step) {
  for (auto it = map.begin(); it != map.end();) {
    // erase returns the next valid iterator; advancing an erased one would be undefined.
    it = step(it->second) ? map.erase(it) : std::next(it);
  }
}

template <class Tween>
void advanceTimed(std::vector<Tween>& tweens, double dt) {
  // Time is added before the finished entries go, so the onFrameTick that follows a step finds
  // only effects that still have time left.
  for (auto& tween : tweens) tween.elapsed += dt;
  std::erase_if(tweens, [](const Tween& tween) { return tween.isComplete(); });
}

}  // namespace

// The tickers are built in the order the members are declared, not the order of this list.
// Reordering the members would swap which loop gets the factory's first ticker.
HexBoardAnimationEngine::HexBoardAnimationEngine(const SteadyClock& clock, const FrameTickerFactory& makeTicker,
                                                 bool autoStartAmbient)
    : localPlayerID(GameWorldEngine::localPlayerID),
      clock_(clock),
      activeTicker_(makeTicker()),
      ambientTicker_(makeTicker()) {
  if (autoStartAmbient) startAmbientLoop();
}

// The tick callbacks capture this, so both tickers must stop before the members they use are
// destroyed.
HexBoardAnimationEngine::~HexBoardAnimationEngine() {
  onFrameTick = nullptr;
  activeTicker_->stop();
  ambientTicker_->stop();
}

// ---- Settings and board replacement -------------------------------------------

void HexBoardAnimationEngine::applySettings(const GameSettings& settings) {
  const FrameRateCap oldCap = targetFrameRateCap_;
  targetFrameRateCap_ = settings.experience.frameRateCap;
  reduceMotion_ = settings.accessibility.reduceMotion;
  // Reduce motion overrides the ambient setting. Turning ambient motion off stops its loop here;
  // turning it on only sets the flag, and startAmbientLoop does the rest.
  ambientAnimationsEnabled_ = settings.experience.ambientAnimationsEnabled && !reduceMotion_;
  if (!ambientAnimationsEnabled_) pauseAmbientLoop();
  // A running ticker keeps the interval it was started with. The pause must come first, because
  // startActiveLoopIfNeeded returns early while the loop runs.
  if (oldCap != targetFrameRateCap_ && isActiveLoopRunning_) {
    pauseActiveLoop();
    startActiveLoopIfNeeded();
  }
}

void HexBoardAnimationEngine::resetBaseline(const TileMap& tiles) {
  lastKnownTiles_ = tiles;
  // An empty map counts as having no baseline.
  hasBaselineBoard_ = !tiles.empty();
  recentlyAnimatedCoords_.clear();
  heightTweens_.clear();
  hoverLiftTweens_.clear();
  // Without this the formerly hovered tile would stay raised, since hoverLiftOffsetPx gives it the
  // full lift even with no spring.
  activeCommandHoverCoord_.reset();
  activeProjectiles_.clear();
  activeBeamRays_.clear();
  activeBlastShockwaves_.clear();
  activeShockwaves_.clear();
  activeStructurePopIns_.clear();
  worldSpaceFloaters_.clear();
  pauseActiveLoop();
}

// ---- Loops ----------------------------------------------------------------------

void HexBoardAnimationEngine::setLifecycleSuspended(bool suspended) {
  if (suspended == isLifecycleSuspended_) return;
  // The flag is set before the loops are touched because both start methods refuse to run while it
  // is true. On resume they take new timestamps, so the suspended time is not played back.
  isLifecycleSuspended_ = suspended;
  if (suspended) {
    pauseActiveLoop();
    pauseAmbientLoop();
  } else {
    startAmbientLoop();
    if (hasActiveTweens()) startActiveLoopIfNeeded();
  }
}

// May be called after any change: it starts the loop if there is work, leaves a running one
// undisturbed, and stops it when suspended or idle.
void HexBoardAnimationEngine::startActiveLoopIfNeeded() {
  if (isLifecycleSuspended_ || !hasActiveTweens()) {
    pauseActiveLoop();
    return;
  }
  if (isActiveLoopRunning_) return;
  // Measured from the start, so the idle time before it does not count towards the first step.
  lastActiveTimestamp_ = clock_.nowSeconds();
  isActiveLoopRunning_ = true;
  const auto interval = targetFrameRateCap_ == FrameRateCap::fps30 ? fps30Interval : fps60Interval;
  activeTicker_->stop();
  activeTicker_->start(interval, [this] { activeTick(); });
}

void HexBoardAnimationEngine::pauseActiveLoop() {
  activeTicker_->stop();
  isActiveLoopRunning_ = false;
}

void HexBoardAnimationEngine::startAmbientLoop() {
  // Nothing to pause here: setLifecycleSuspended stopped the ambient loop when it set the flag.
  if (isLifecycleSuspended_) return;
  if (!ambientAnimationsEnabled_ || reduceMotion_) {
    pauseAmbientLoop();
    return;
  }
  if (isAmbientLoopRunning_) return;
  lastAmbientTimestamp_ = clock_.nowSeconds();
  isAmbientLoopRunning_ = true;
  ambientTicker_->stop();
  ambientTicker_->start(ambientInterval, [this] { ambientTick(); });
}

void HexBoardAnimationEngine::pauseAmbientLoop() {
  ambientTicker_->stop();
  isAmbientLoopRunning_ = false;
}

void HexBoardAnimationEngine::stopAllLoops() {
  pauseActiveLoop();
  pauseAmbientLoop();
}

void HexBoardAnimationEngine::activeTick() {
  if (!isActiveLoopRunning_) return;
  const double now = clock_.nowSeconds();
  // The lower bound keeps things moving when the clock has barely advanced; the upper one stops a
  // stall from skipping an effect. After a 2 s hang the tweens move by 0.05 s, so a 0.42 s
  // projectile is still seen in flight.
  const double dt = std::clamp(now - lastActiveTimestamp_, 1.0 / 120, 0.05);
  lastActiveTimestamp_ = now;
  stepActiveTweens(dt);
  stepAmbient(dt);
  // Stamped here because this loop has just moved the phases. Otherwise the ambient loop would
  // count the same time again when it takes over.
  lastAmbientTimestamp_ = now;
  if (onFrameTick) onFrameTick();
  // The frame in which the last tween ended has been drawn; nothing moves now.
  if (!hasActiveTweens()) pauseActiveLoop();
}

void HexBoardAnimationEngine::ambientTick() {
  if (!isAmbientLoopRunning_) return;
  // The ambient ticker is not stopped while the active loop runs; its ticks simply return, without
  // a second redraw.
  if (isActiveLoopRunning_) return;  // the active loop advances the phases
  const double now = clock_.nowSeconds();
  const double dt = std::clamp(now - lastAmbientTimestamp_, 1.0 / 60, 0.1);
  lastAmbientTimestamp_ = now;
  stepAmbient(dt);
  if (onFrameTick) onFrameTick();
}

void HexBoardAnimationEngine::stepActiveTweens(double dt) {
  dt = std::clamp(dt, 0.0, 0.05);
  // Damping 20 is below the critical 2·√210 ≈ 29, so a stack overshoots slightly before it rests.
  // The hover spring, with 24 against about 39, swings further.
  eraseSettled(heightTweens_, [dt](HexHeightSpringTween& spring) {
    return stepSpring(spring, &HexHeightSpringTween::currentLR, &HexHeightSpringTween::targetLR, 210, 20, dt, 0.005,
                      0.015);
  });
  eraseSettled(hoverLiftTweens_, [dt](HexHoverLiftTween& spring) {
    return stepSpring(spring, &HexHoverLiftTween::currentFactor, &HexHoverLiftTween::targetFactor, 380, 24, dt, 0.004,
                      0.02);
  });
  advanceTimed(activeProjectiles_, dt);
  advanceTimed(activeBeamRays_, dt);
  advanceTimed(activeBlastShockwaves_, dt);
  advanceTimed(activeShockwaves_, dt);
  // Pop-ins sit in a map keyed by tile, so they go through eraseSettled. Once one is dropped,
  // structureScale returns 1, which is where its curve ends.
  eraseSettled(activeStructurePopIns_, [dt](StructurePopInTween& pop) {
    pop.elapsed += dt;
    return pop.isComplete();
  });
  advanceTimed(worldSpaceFloaters_, dt);
}

void HexBoardAnimationEngine::stepAmbient(double dt) {
  dt = std::max(dt, 0.0);
  ambientPhase_ = advancePhase(ambientPhase_, 1.4, dt);
  waterRipplePhase_ = advancePhase(waterRipplePhase_, 2.15, dt);
  beamPulsePhase_ = advancePhase(beamPulsePhase_, 2.75, dt);
  // Rates are radians per second: a full bob takes about 0.77 s walking and 3.9 s otherwise.
  // Switching changes only the speed, so the phase runs on without a jump.
  avatarWalkBobPhase_ = advancePhase(avatarWalkBobPhase_, isStrideWalking ? 8.2 : 1.6, dt);
}

// ---- Queries ----------------------------------------------------------------------

bool HexBoardAnimationEngine::hasActiveTweens() const {
  // Lists the same eight collections that stepActiveTweens advances and resetBaseline clears. A
  // new one belongs in all three; left out here, it would freeze when the loop stops.
  return !heightTweens_.empty() || !hoverLiftTweens_.empty() || !activeProjectiles_.empty() ||
         !activeBeamRays_.empty() || !activeBlastShockwaves_.empty() || !activeShockwaves_.empty() ||
         !activeStructurePopIns_.empty() || !worldSpaceFloaters_.empty();
}

double HexBoardAnimationEngine::displayedLR(HexCoordinate coordinate, int targetLR) const {
  // A running spring wins over the caller's count, so the number shown follows the moving stack.
  if (auto it = heightTweens_.find(coordinate); it != heightTweens_.end()) {
    return std::clamp(it->second.currentLR, 0.0, double(maxVisualLR));
  }
  return std::clamp(double(targetLR), 0.0, double(maxVisualLR));
}

double HexBoardAnimationEngine::continuousHeightFactor(HexCoordinate coordinate, int targetLR, bool isOwned,
                                                       bool isSelected) const {
  if (auto it = heightTweens_.find(coordinate); it != heightTweens_.end()) {
    return heightFactor(std::max(it->second.currentLR, 0.0));
  }
  // An owned tile is at least one unit high, even with a count of 0.
  if (isOwned) return heightFactor(std::clamp(targetLR, 1, maxVisualLR));
  return isSelected ? 0.36 : 0;
}

// Height grows one to one up to 5 and logarithmically above, reaching about 10.96 at 15. Fractions
// are interpolated between the neighbouring whole counts: 7.5 lies midway between h(7) ≈ 6.76 and
// h(8) ≈ 7.47, giving about 7.11. Zero, negative and NaN inputs give 0.
double HexBoardAnimationEngine::heightFactor(double continuousLR) {
  if (!(continuousLR > 0)) return 0;
  const double a = std::min(continuousLR, double(maxVisualLR));
  if (a <= 1) return a;
  const auto h = [](double n) {
    n = std::clamp(n, 1.0, double(maxVisualLR));
    return n <= 5 ? n : 5 + 6 * std::log(1 + 0.17 * (n - 5));
  };
  const double lower = std::floor(a);
  const double upper = std::ceil(a);
  return h(lower) + (h(upper) - h(lower)) * (a - lower);
}

double HexBoardAnimationEngine::hoverLiftOffsetPx(HexCoordinate coordinate) const {
  if (auto it = hoverLiftTweens_.find(coordinate); it != hoverLiftTweens_.end()) {
    // The cap of 1.22 leaves room for the overshoot, up to 7.32 points.
    return kFullHoverLiftPx * std::clamp(it->second.currentFactor, 0.0, 1.22);
  }
  // A settled spring is erased, so a tile still under the drag gets its full lift from here.
  return activeCommandHoverCoord_ == coordinate ? kFullHoverLiftPx : 0;
}

double HexBoardAnimationEngine::structureScale(HexCoordinate coordinate) const {
  if (auto it = activeStructurePopIns_.find(coordinate); it != activeStructurePopIns_.end()) {
    return it->second.scale();
  }
  return 1;
}

bool HexBoardAnimationEngine::hasActiveProjectile(HexCoordinate to) const {
  return std::any_of(activeProjectiles_.begin(), activeProjectiles_.end(),
                     [to](const ParabolicProjectileTween& projectile) { return projectile.target == to; });
}

bool HexBoardAnimationEngine::wasRecentlyAnimated(HexCoordinate coordinate) const {
  auto it = recentlyAnimatedCoords_.find(coordinate);
  // Age decides, not presence: an entry older than the window may still be in the map.
  return it != recentlyAnimatedCoords_.end() && clock_.nowSeconds() - it->second <= recentAnimationWindow;
}

BoardColor HexBoardAnimationEngine::colorFromHex(std::string_view hex, double alpha) {
  // The cast matters because isalnum is undefined for negative char values.
  const auto isAlnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  while (!hex.empty() && !isAlnum(hex.front())) hex.remove_prefix(1);
  while (!hex.empty() && !isAlnum(hex.back())) hex.remove_suffix(1);
  const bool allHex = std::all_of(hex.begin(), hex.end(), [](char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  });
  // Checked before stoul, which throws when it finds no digits. An empty text passes allHex but
  // fails the size test. Example: "#00E5FF" loses its # and gives red 0, green 229/255 ≈ 0.898,
  // blue 1.
  if (hex.size() != 6 || !allHex) return {0, 0.9, 1, alpha};
  const unsigned long value = std::stoul(std::string(hex), nullptr, 16);
  return {double((value >> 16) & 0xFF) / 255, double((value >> 8) & 0xFF) / 255, double(value & 0xFF) / 255, alpha};
}

// ---- Operations that start motion ---------------------------------------------

void HexBoardAnimationEngine::setCommandHoverCoordinate(std::optional<HexCoordinate> coordinate) {
  if (coordinate == activeCommandHoverCoord_) return;
  if (activeCommandHoverCoord_) {
    // try_emplace leaves a running spring's height and speed alone, so a tile left halfway up
    // sinks from there. If its spring had already settled, a new one starts at full lift.
    auto [it, inserted] = hoverLiftTweens_.try_emplace(*activeCommandHoverCoord_,
                                                       HexHoverLiftTween{*activeCommandHoverCoord_, 1, 0, 0});
    it->second.targetFactor = 0;
  }
  activeCommandHoverCoord_ = coordinate;
  if (coordinate) {
    // A new spring gets an upward push of 3.4; a tile re-entered while sinking turns round from
    // its present height instead.
    auto [it, inserted] = hoverLiftTweens_.try_emplace(*coordinate, HexHoverLiftTween{*coordinate, 0, 1, 3.4});
    it->second.targetFactor = 1;
  }
  startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::triggerStructureBuild(HexCoordinate at) {
  // Building again on the same tile restarts its pop-in rather than adding a second.
  activeStructurePopIns_.insert_or_assign(at, StructurePopInTween{UUID::random(), at, 0, 0.48});
  addShockwave(at, "#F59E0B", 0.55);
  startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::triggerFloatingYield(HexCoordinate at, const std::string& text,
                                                   const std::string& colorHex) {
  if (text.empty()) return;
  const auto onTile = [at](const WorldSpaceFloaterTween& floater) { return floater.coordinate == at; };
  auto running = std::count_if(worldSpaceFloaters_.begin(), worldSpaceFloaters_.end(), onTile);
  // A tile holds at most four labels: a burst of reinforcements replaces
  // the oldest (nearly faded) one instead of stacking over the badge.
  if (running >= maxFloatersPerTile) {
    // New labels go to the back of the vector, so the first match on the tile is its oldest.
    worldSpaceFloaters_.erase(std::find_if(worldSpaceFloaters_.begin(), worldSpaceFloaters_.end(), onTile));
    --running;
  }
  // The labels already on the tile set the starting height in steps of 18: with two present, the
  // third starts at 36. The steps stop at 54.
  WorldSpaceFloaterTween floater{UUID::random(), at, text, colorHex, 18.0 * double(std::min<long>(running, 3)), 0,
                                 reduceMotion_ ? reducedFloaterSeconds : floaterSeconds};
  // Reduce motion: the label fades where it appears, sooner.
  if (reduceMotion_) floater.riseDistancePx = 0;
  worldSpaceFloaters_.push_back(std::move(floater));
  startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::triggerClaim(std::optional<HexCoordinate> from, HexCoordinate to, int lr,
                                           const std::string& colorHex) {
  const int amount = std::max(lr, 1);
  // With no source, or one equal to the target, the claim shows without a projectile.
  if (from && *from != to) addProjectile(*from, to, ProjectileKind::claim, amount, colorHex, 0.42);
  addShockwave(to, colorHex, 0.55);
  // A stack already in motion keeps its height and speed and only gets a new target; otherwise it
  // grows from 0.
  auto [it, inserted] = heightTweens_.try_emplace(to, HexHeightSpringTween{to, 0, 0, 1.2});
  it->second.targetLR = amount;
  triggerFloatingYield(to, "+" + std::to_string(amount) + " ⬡", colorHex);
  startActiveLoopIfNeeded();
}

// Shows the outcome with a ring and a label, plus a projectile if the tiles differ. It leaves the
// height springs untouched.
void HexBoardAnimationEngine::triggerAttack(HexCoordinate from, HexCoordinate to, bool won) {
  if (from != to) {
    addProjectile(from, to, won ? ProjectileKind::attackVictory : ProjectileKind::attackRepelled, 1,
                  won ? "#00E5FF" : "#E63946", 0.42);
  }
  addShockwave(to, won ? "#F59E0B" : "#E63946", 0.55);
  if (won) {
    triggerFloatingYield(to, "⚔️ Captured!", "#F59E0B");
  } else {
    triggerFloatingYield(to, "-1 🛡️", "#E63946");
  }
  startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::triggerBeamStrike(HexCoordinate from, HexCoordinate to,
                                                const std::vector<HexCoordinate>& rayCoords, bool isExplosive,
                                                const std::vector<HexCoordinate>& splashCoords,
                                                const std::optional<std::string>& colorHex) {
  const std::string color = colorHex ? *colorHex : (isExplosive ? "#F97316" : "#38BDF8");
  activeBeamRays_.push_back(BeamRayTween{UUID::random(), from, to, rayCoords, splashCoords, isExplosive, color, 0, 0.58});
  addShockwave(to, color, 0.62);
  if (isExplosive) {
    activeBlastShockwaves_.push_back(BlastShockwaveTween{UUID::random(), to, 1.55, color, 0, 0.6});
    for (const HexCoordinate& splash : splashCoords) {
      // The target already has its own ring, so a splash list that includes it does not draw a
      // second.
      if (splash != to) addShockwave(splash, "#FB923C", 0.46);
    }
  }
  startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::triggerMortarStrike(HexCoordinate from, HexCoordinate to, int damageDealt,
                                                  const std::string& colorHex) {
  // The shell lands at 78 % of 0.68 s, about 0.53 s in. The blast below has the same duration, so
  // both are dropped in the same tick.
  addProjectile(from, to, ProjectileKind::mortar, std::max(damageDealt, 1), colorHex, 0.68);
  addShockwave(to, colorHex, 0.66);
  activeBlastShockwaves_.push_back(BlastShockwaveTween{UUID::random(), to, 1.4, colorHex, 0, 0.68});
  startActiveLoopIfNeeded();
}

// Like addProjectile and setHeightSpring, this only stores the tween. The caller must then call
// startActiveLoopIfNeeded, or it may sit still.
void HexBoardAnimationEngine::addShockwave(HexCoordinate at, const std::string& colorHex, double duration) {
  activeShockwaves_.push_back(HexShockwaveTween{UUID::random(), at, colorHex, 0, duration});
}

void HexBoardAnimationEngine::addProjectile(HexCoordinate from, HexCoordinate to, ProjectileKind kind, int amount,
                                            const std::string& colorHex, double duration) {
  activeProjectiles_.push_back(ParabolicProjectileTween{UUID::random(), from, to, kind, amount, colorHex, 0, duration});
}

// from counts only when no spring is running. Example: a stack at 4.2 on its way to 5, called with
// from 5 and to 2, turns towards 2 from 4.2.
void HexBoardAnimationEngine::setHeightSpring(HexCoordinate at, double from, double to, double velocity,
                                              bool keepVelocity) {
  auto it = heightTweens_.find(at);
  if (it == heightTweens_.end()) {
    heightTweens_.emplace(at, HexHeightSpringTween{at, from, to, velocity});
    return;
  }
  it->second.targetLR = to;
  if (!keepVelocity) it->second.velocity = velocity;
}

}  // namespace tilora::app
