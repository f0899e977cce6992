#pragma once
// The monotonic clock of the board's motion and input timing. Animation and
// click windows run on seconds of uptime, never on the wall clock, so a clock
// change cannot stretch or skip them; tests hand in the manual clock.
namespace tilora::app {

class SteadyClock {
 public:
  virtual ~SteadyClock() = default;
  // Seconds since an arbitrary fixed origin; never decreases.
  virtual double nowSeconds() const = 0;
};

// The process's steady clock.
class MonotonicClock final : public SteadyClock {
 public:
  double nowSeconds() const override;
};

// A clock that only moves when told to.
class ManualSteadyClock final : public SteadyClock {
 public:
  explicit ManualSteadyClock(double start = 100) : now_(start) {}
  double nowSeconds() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }
  void set(double seconds) { now_ = seconds; }

 private:
  double now_;
};

// The shared process clock.
const SteadyClock& monotonicClock();

}  // namespace tilora::app
