// The modes family: leaving an isolated session for the live world held
// aside while it ran (the view model keeps the backup itself).
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/seasonal_rule_modifiers.hpp"
#include "core/modes/matchmaking_session.hpp"
#include "core/modes/seasonal_era_session.hpp"
#include "core/modes/solo_adventure_session.hpp"
#include "core/modes/solo_battle_session.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora::app {

void ModesSurface::restoreLiveWorldBackup(bool enterLiveWorld) {
  state_.tapHaptic();
  state_.closeIsolatedSessionOverlays();

  state_.setSoloBattleSession(std::nullopt);
  state_.setSoloAdventureSession(std::nullopt);
  state_.setSoloSandboxSession(std::nullopt);
  state_.setOnlineMatchmakingSession(std::nullopt);
  state_.setSeasonalEraSession(std::nullopt);
  ViewCoreHost& core = state_.shared().core();
  GameWorldEngine& engine = core.engine();
  engine.seasonalRuleModifiers() = SeasonalRuleModifiers::standard();
  engine.suppressRandomRaiderSpawns() = false;
  // The session's unconfirmed commands and their rollback points belong to
  // the scenario world, not to the live one coming back.
  state_.shared().dispatcher().reset();

  if (state_.takeBackLiveWorldBackup()) core.resetAnimationBaseline(engine.tiles());
  core.bumpStateVersion();

  if (enterLiveWorld) {
    state_.launchGameMode(GamePlayMode::onlineInfinite);
  } else {
    state_.showHomeHub();
  }
}

}  // namespace tilora::app
