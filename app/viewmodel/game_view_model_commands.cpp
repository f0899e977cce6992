// GameViewModel: the command layer's faces on the view model. The commands
// themselves live in app/viewmodel/commands/ over the command host; these
// members hand over to them, turning the screens' numbers and texts into the
// commands' types. A face named for the selected tile reads the selection
// here, once, and hands the tile to the command, which acts on that tile.
#include "app/viewmodel/game_view_model.hpp"

#include <utility>

#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/commands/raider_border_warning.hpp"

namespace tilora::app {
void GameViewModel::performEngineAction(const GameAction& action, const std::string& successBanner) {
  commands_->context().performEngineAction(action, successBanner);
}

std::optional<GameCommandEnvelope> GameViewModel::dispatchOptimisticAction(const GameAction& action,
                                                                           const std::string& successBanner) {
  return commands_->context().dispatchOptimisticAction(action, successBanner);
}

std::int64_t GameViewModel::runTurnCheck() {
  TurnCheck& check = commands_->turnCheck();
  // A mirrored shard hears of its raiders from the server, and an isolated
  // session passes no timed turns: neither needs the border read.
  const bool warnsOfRaiders = !engine_->isAuthoritativeMultiplayerClient() && !isLocalIsolatedSession();
  if (!check.isCatchingUp() || !turnCatchUpNews_) {
    turnCatchUpNews_ = TurnCatchUpNews{WorldEventInbox::mark(*engine_), {}};
    if (warnsOfRaiders) turnCatchUpNews_->bordering = RaiderBorderWarning::hordesAtBorder(*engine_);
  }
  const std::int64_t turns = check.runTick();
  // The news of a catch-up is told once, when it ends.
  if (check.isCatchingUp()) return turns;
  const TurnCatchUpNews news = *std::exchange(turnCatchUpNews_, std::nullopt);
  if (turns > 0) {
    fileLocalWorldEvents(news.mark);
    if (warnsOfRaiders) {
      if (auto inbox =
              RaiderBorderWarning::withNewArrivals(inboxItems_.get(), news.bordering, *engine_, clock_->now())) {
        inboxItems_.set(std::move(*inbox));
        commands_->tactics().triggerRaiderIncursionFeedback();
        bumpStateVersion();
      }
    }
  }
  return turns;
}

void GameViewModel::fileLocalWorldEvents(const std::optional<UUID>& mark) {
  // A mirrored shard hears of its events from the server.
  if (engine_->isAuthoritativeMultiplayerClient() || isLocalIsolatedSession()) return;
  if (auto inbox = WorldEventInbox::withNewEntries(inboxItems_.get(), mark, *engine_)) {
    inboxItems_.set(std::move(*inbox));
    bumpStateVersion();
  }
}

// ---- Tiles --------------------------------------------------------------------

std::optional<CombatOddsPreview> GameViewModel::combatOddsForSelectedTarget() {
  const std::optional<HexCoordinate> target = selectedCoordinate();
  const std::optional<HexTile> source = tileSurface_->activeAttackSourceForSelectedTarget();
  if (!target || !source) return std::nullopt;
  // The rules always send all but 1 LR of the source.
  return std::as_const(*engine_).calculateCombatOdds(source->coordinate(), *target, std::nullopt);
}

}  // namespace tilora::app
