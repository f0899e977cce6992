// GameViewModel: the command layer's faces on the view model. The commands
// themselves live in app/viewmodel/commands/ over the command host; these
// members hand over to them, turning the screens' numbers and texts into the
// commands' types. A face named for the selected tile reads the selection
// here, once, and hands the tile to the command, which acts on that tile.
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

// ---- Tiles --------------------------------------------------------------------

std::optional<CombatOddsPreview> GameViewModel::combatOddsForSelectedTarget() {
  const std::optional<HexCoordinate> target = selectedCoordinate();
  const std::optional<HexTile> source = tileSurface_->activeAttackSourceForSelectedTarget();
  if (!target || !source) return std::nullopt;
  // The rules always send all but 1 LR of the source.
  return std::as_const(*engine_).calculateCombatOdds(source->coordinate(), *target, std::nullopt);
}

}  // namespace tilora::app
