#pragma once
// The world loop's turn check: what each firing of the view model's 2-second
// turn timer does. It catches up the turns the 60-second clock owes (the
// engine runs at most 60 per call and moves its clock past the rest), only
// while the live world is on screen: never on the splash or the hub, never
// while the home base is being chosen or an isolated session owns the engine.
#include <cstdint>

#include "app/viewmodel/commands/command_context.hpp"

namespace tilora::app {

class TurnCheck {
 public:
  static constexpr int intervalMilliseconds = 2000;

  explicit TurnCheck(CommandContext& context) : context_(context) {}

  // The turns it ran (0 when a guard stopped it or none was due).
  std::int64_t runTick();

 private:
  CommandContext& context_;
};

}  // namespace tilora::app
