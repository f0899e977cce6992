// GameViewModel: the solo battle, a short match against one to three
// computer rivals on a small arena. The arena and its verdict are the core's
// (SoloBattleScenarioBuilder, SoloBattleSession); this family starts,
// resumes and restarts a battle, ends its turns, judges it after every move
// and saves it in its solo slot. Turns pass only through the end-turn
// control: the turn timer skips isolated sessions.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"

namespace tilora::app {

namespace {

std::string battleLabel(SoloBattleDifficulty difficulty) {
  switch (difficulty) {
    case SoloBattleDifficulty::casual: return "1v1 Casual";
    case SoloBattleDifficulty::standard: return "1v2 Standard";
    case SoloBattleDifficulty::intense: return "1v3 Intense";
  }
  return "1v2 Standard";
}

}  // namespace

void GameViewModel::startSoloBattle(SoloBattleDifficulty difficulty, bool forceNew) {
  tapHaptic();
  if (!forceNew) {
    // A saved battle keeps its own difficulty.
    if (resumeSoloSlot(GamePlayMode::soloBattle)) return;
    if (refuseUnreadableSoloSlot(GamePlayMode::soloBattle)) return;
  }
  captureLiveWorldBackupIfNeeded();
  prepareCleanSoloBattleState(difficulty);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloBattle, SoloBattleScenarioBuilder::playerStartCoordinate);
}

void GameViewModel::prepareCleanSoloBattleState(SoloBattleDifficulty difficulty) {
  // The running battle stays until the new one replaces it.
  std::optional<SoloBattleSession> running = *soloBattleSession_;
  resetSoloTransientUIState();
  soloBattleSession_.set(std::move(running));
  const ScenarioIdentity identity = scenarioLocalIdentity();
  SoloBattleScenario scenario = SoloBattleScenarioBuilder::buildBattleSnapshot(
      difficulty, identity.displayName, identity.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                      MapLayerMode::myRegion, SoloBattleScenarioBuilder::playerStartCoordinate);
  soloBattleSession_.set(std::move(scenario.session));
  statusBanner_.set(battleLabel(difficulty) + " · Capture rival Home Bases or 60% of the arena");
  bumpStateVersion();
}

void GameViewModel::restartSoloBattle(std::optional<SoloBattleDifficulty> difficulty) {
  const SoloBattleDifficulty chosen =
      difficulty.value_or(soloBattleSession_->has_value() ? (*soloBattleSession_)->difficulty
                                                          : SoloBattleDifficulty::standard);
  tapHaptic();
  prepareCleanSoloBattleState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloBattleScenarioBuilder::playerStartCoordinate);
}

void GameViewModel::advanceSoloBattleTurn() {
  if (!soloBattleSession_->has_value() || (*soloBattleSession_)->isFinished()) return;
  const std::int64_t before = localPlayer().lrBalance;
  engine_->processTurn();
  SoloBattleSession session = **soloBattleSession_;
  session.turnsPlayed += 1;
  const std::int64_t gain = std::max<std::int64_t>(0, localPlayer().lrBalance - before);
  const std::optional<SoloBattleOutcome> outcome = session.evaluate(*engine_);
  soloBattleSession_.set(session);
  bumpStateVersion();
  persistActiveSoloSlot();
  if (outcome) {
    applySoloBattleOutcomeFeedback(*outcome);
    return;
  }
  services_.audio->playTurnTick();
  services_.haptics->triggerTurnTick();
  std::string banner = "Turn " + std::to_string(session.turnsPlayed);
  if (gain >= 1) banner += " · +" + std::to_string(gain) + " Reserve LR";
  statusBanner_.set(std::move(banner));
}

void GameViewModel::evaluateSoloBattleProgress() {
  if (!soloBattleSession_->has_value() || (*soloBattleSession_)->isFinished()) return;
  SoloBattleSession session = **soloBattleSession_;
  const std::optional<SoloBattleOutcome> outcome = session.evaluate(*engine_);
  soloBattleSession_.set(session);
  if (outcome) {
    bumpStateVersion();
    applySoloBattleOutcomeFeedback(*outcome);
  }
  persistActiveSoloSlot();
}

void GameViewModel::applySoloBattleOutcomeFeedback(const SoloBattleOutcome& outcome) {
  if (outcome.isVictory()) {
    services_.audio->playVictory();
    services_.haptics->triggerCombatVictory();
    statusBanner_.set("Victory! " + outcome.reason());
  } else {
    services_.audio->playDefeat();
    services_.haptics->triggerCombatDefeat();
    statusBanner_.set("Defeat: " + outcome.reason());
  }
}

}  // namespace tilora::app
