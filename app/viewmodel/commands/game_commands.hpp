#pragma once
// The view model's command layer in one object: the shared roads, the turn
// check and every command family, over one command host. It is what the view
// model installs as its view-core commands, so taps and drags reach the
// families; the view model's invokables call the families through it.
#include <optional>

#include "app/viewmodel/commands/command_context.hpp"
#include "app/viewmodel/commands/engine_actions.hpp"

namespace tilora::app {

class GameCommands : public ViewCoreCommands {
 public:
  explicit GameCommands(CommandHost& host) : context_(host), turnCheck_(context_) {}
  GameCommands(const GameCommands&) = delete;
  GameCommands& operator=(const GameCommands&) = delete;

  CommandContext& context() { return context_; }
  TurnCheck& turnCheck() { return turnCheck_; }

 private:
  CommandContext context_;
  TurnCheck turnCheck_;
};

}  // namespace tilora::app
