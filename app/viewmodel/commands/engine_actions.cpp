// The turn check of the world loop (see engine_actions.hpp).
#include "app/viewmodel/commands/engine_actions.hpp"

#include <utility>

#include "app/viewmodel/commands/tactical_cycling.hpp"

#include "core/commands/presentation_event.hpp"
#include "core/model/resources.hpp"

namespace tilora::app {

std::int64_t TurnCheck::runTick() {
  CommandHost& host = context_.host();
  ViewCoreHost& core = context_.core();
  if (!host.isAppActiveForPresence() || !host.isInGame() || core.isPlacingHomeBase()) return 0;
  // Those worlds pass turns only through their own end-turn control.
  if (context_.isIsolatedSession()) return 0;

  GameWorldEngine& engine = context_.engine();
  if (!isCatchingUp()) {
    if (!engine.isTurnDue(core.now())) return 0;
    catchUp_ = CatchUp{&engine, core.localPlayer().lrBalance, 0};
  }
  std::int64_t played = 0;
  if (engine.isTurnDue(core.now())) {
    core.releaseBoardLists();
    played = engine.processElapsedTurns(core.now(), 1);
    catchUp_->turns += played;
  }
  // Mid-way nothing is told, so the board is not rebuilt between turns.
  if (played > 0 && engine.isTurnDue(core.now())) {
    core.releaseBoardBaseline();
    return played;
  }
  const CatchUp ended = *std::exchange(catchUp_, std::nullopt);
  if (ended.turns == 0) return 0;

  const PlayerState player = core.localPlayer();
  const std::int64_t delta = player.lrBalance - ended.reserveBefore;
  if (delta <= 0) {
    host.audio().playTurnTick();
    host.haptics().triggerTurnTick();
  } else {
    host.dispatcher().recordPresentationEvent(GamePresentationEvent::YieldStreamed{
        player.homeBaseCoordinate, CommandContext::localPlayerID(), delta, ResourceBundle::zero()});
    context_.showStatusBanner("New turn · +" + std::to_string(delta) + " LR");
  }
  // A raid in the turns that passed while the player looked away is told
  // now, over the turn's own line: it is the news that needs an answer.
  TacticalCycling(context_).checkAndTriggerRaiderIncursionFeedback();
  core.bumpStateVersion();
  context_.saveWorldSnapshot();
  host.sync().syncTurnAdvanceToServer();
  return played;
}

}  // namespace tilora::app
