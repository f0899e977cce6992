// GameViewModel: the command layer's faces on the view model. The commands
// themselves live in app/viewmodel/commands/ over the command host; these
// members hand over to them.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::performEngineAction(const GameAction& action, const std::string& successBanner) {
  commands_->context().performEngineAction(action, successBanner);
}

std::optional<GameCommandEnvelope> GameViewModel::dispatchOptimisticAction(const GameAction& action,
                                                                           const std::string& successBanner) {
  return commands_->context().dispatchOptimisticAction(action, successBanner);
}

std::int64_t GameViewModel::runTurnCheck() { return commands_->turnCheck().runTick(); }

}  // namespace tilora::app
