#pragma once
// Seconds since the process started, from the monotonic clock: the sound
// cooldowns must not jump with the wall clock.
#include <chrono>

#include "core/base/date.hpp"

namespace tilora::app {

class UptimeClock final : public Clock {
 public:
  Date now() const override {
    return Date(std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace tilora::app
