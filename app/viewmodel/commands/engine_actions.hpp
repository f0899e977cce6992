#pragma once
// The world loop's turn check: what each firing of the view model's 2-second
// turn timer does. It catches up the turns the 60-second clock owes (at most
// 60, the clock moved past the rest), only while the live world is on
// screen: never on the splash or the hub, never while the home base is being
// chosen or an isolated session owns the engine.
//
// A check plays one turn. When more are owed it says so, and the view model
// checks again at once: on a large world a catch-up of 60 turns in one go
// held the window still for half a minute, and the fault guard's restore
// point, taken per check, kept every block those turns wrote twice. What a
// catch-up tells (the reserve's change, the tick, the save, the sync) is
// told once, when it ends, as for one turn.
#include <cstdint>
#include <optional>

#include "app/viewmodel/commands/command_context.hpp"

namespace tilora::app {

class TurnCheck {
 public:
  static constexpr int intervalMilliseconds = 2000;

  explicit TurnCheck(CommandContext& context) : context_(context) {}

  // The turns it ran (0 when a guard stopped it or none was due).
  std::int64_t runTick();
  // Whether the last check left turns owed in the world now on screen: the
  // next check is due at once. A world swapped in meanwhile owes its own.
  bool isCatchingUp() const { return catchUp_ && catchUp_->engine == &context_.engine(); }

 private:
  struct CatchUp {
    const GameWorldEngine* engine = nullptr;
    std::int64_t reserveBefore = 0;
    std::int64_t turns = 0;
  };
  CommandContext& context_;
  std::optional<CatchUp> catchUp_;
};

}  // namespace tilora::app
