#pragma once
// The program's frame timers: a precise QTimer per loop, on the GUI thread.
#include "app/animation/frame_ticker.hpp"

namespace tilora::app {

// Builds tickers driven by QTimer (Qt::PreciseTimer).
FrameTickerFactory qtFrameTickerFactory();

}  // namespace tilora::app
