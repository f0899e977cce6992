#pragma once
// The time source of the application's own timelines. The system clock in
// the program; tests install a manual clock before building any screen.
#include "core/base/date.hpp"

namespace tilora::app {

const Clock& appClock();
// Not owned; nullptr restores the system clock.
void setAppClock(const Clock* clock);

}  // namespace tilora::app
