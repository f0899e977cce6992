// The application's time source; see app_clock.hpp.
#include "app/shell/app_clock.hpp"

#include <atomic>

namespace tilora::app {
namespace {
std::atomic<const Clock*> installed{nullptr};
}

const Clock& appClock() {
  const Clock* clock = installed.load();
  return clock ? *clock : systemClock();
}

void setAppClock(const Clock* clock) { installed.store(clock); }

}  // namespace tilora::app
