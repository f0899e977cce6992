// The turn check of the world loop (see engine_actions.hpp).
#include "app/viewmodel/commands/engine_actions.hpp"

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

  const std::int64_t reserveBefore = core.localPlayer().lrBalance;
  if (context_.engine().isTurnDue(core.now())) core.releaseBoardLists();
  const std::int64_t turns = context_.engine().processElapsedTurns(core.now());
  if (turns == 0) return 0;

  const PlayerState player = core.localPlayer();
  const std::int64_t delta = player.lrBalance - reserveBefore;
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
  return turns;
}

}  // namespace tilora::app
