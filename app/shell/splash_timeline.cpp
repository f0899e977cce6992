// The launch splash's timeline; see splash_timeline.hpp.
#include "app/shell/splash_timeline.hpp"

#include <algorithm>
#include <cmath>

#include "app/shell/app_clock.hpp"

namespace tilora::app {
namespace {
// Dates are seconds in a double; a step due within a microsecond counts as due.
constexpr double dueTolerance = 1e-6;

// Walks the splash through its steps, each delay counted from the moment the step before was due.
// The timer calls tick(), which runs what is due and sets the next wake; tap() and cancel() can
// finish sooner, and all of them end in complete().
double delayAfterStep(int step) {
  switch (step) {
    case 1: return SplashTimeline::islandDelay;
    case 2: return SplashTimeline::tapDelay;
    case 3: return SplashTimeline::completeDelay;
    default: return 0;
  }
}
}  // namespace

SplashTimeline::SplashTimeline(QObject* parent) : SplashTimeline(appClock(), parent) {}

SplashTimeline::SplashTimeline(const Clock& clock, QObject* parent)
    : QObject(parent), clock_(&clock), startDate_(clock.now()) {
  wake_.setSingleShot(true);
  wake_.setTimerType(Qt::PreciseTimer);
  connect(&wake_, &QTimer::timeout, this, &SplashTimeline::tick);
}

SplashTimeline::~SplashTimeline() = default;

double SplashTimeline::elapsed() const { return std::max(0.0, clock_->now().secondsSince(startDate_)); }

void SplashTimeline::start() {
  if (step_ != 0) return;
  startDate_ = clock_->now();
  stepStarted_ = startDate_;
  step_ = 1;
  showStudioMark_ = true;
  Q_EMIT changed();
  scheduleWake();
}

void SplashTimeline::tick() {
  while (step_ >= 1 && step_ < 4 && clock_->now().secondsSince(stepStarted_) + dueTolerance >= delayAfterStep(step_)) {
    // Advances by the planned delay rather than to the current time, so late wakes add no drift. A
    // single tick 2 s after start runs all three remaining steps, due at 0.26, 0.51 and 1.86 s.
    stepStarted_ = stepStarted_.addingSeconds(delayAfterStep(step_));
    runStep();
  }
  scheduleWake();
}

void SplashTimeline::runStep() {
  ++step_;
  switch (step_) {
    case 2: showIslandAndTitle_ = true; break;
    case 3: canTapToSkip_ = true; break;
    case 4: break;
    default: return;
  }
  Q_EMIT changed();
  if (step_ == 4) complete();
}

void SplashTimeline::tap() {
  if (canTapToSkip_ && !hasCompleted_) complete();
}

void SplashTimeline::cancel() {
  // Starting first lets a splash that never began still report its completion.
  if (step_ == 0) start();
  while (step_ >= 1 && step_ < 4) runStep();
  wake_.stop();
}

void SplashTimeline::complete() {
  if (hasCompleted_) return;
  // Set before the signals, so a handler that calls back in cannot complete twice. After a tap,
  // step 4 still arrives later and stops here.
  hasCompleted_ = true;
  Q_EMIT changed();
  Q_EMIT completed();
}

void SplashTimeline::scheduleWake() {
  if (step_ < 1 || step_ >= 4) {
    wake_.stop();
    return;
  }
  const double due = delayAfterStep(step_) - clock_->now().secondsSince(stepStarted_);
  // Rounded up so that the timer does not aim short of the deadline; an overdue step gives 0.
  wake_.start(std::max(0, static_cast<int>(std::ceil(due * 1000.0))));
}

}  // namespace tilora::app
