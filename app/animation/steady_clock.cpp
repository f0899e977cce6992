// The process's steady clock behind SteadyClock.
#include "app/animation/steady_clock.hpp"

#include <chrono>

namespace tilora::app {

double MonotonicClock::nowSeconds() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

const SteadyClock& monotonicClock() {
  static const MonotonicClock clock;
  return clock;
}

}  // namespace tilora::app
