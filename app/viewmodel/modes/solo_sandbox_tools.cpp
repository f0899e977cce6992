// GameViewModel: the solo sandbox and its editing tools. For now a plain
// entry: a fresh island of the preset is installed over the kept-aside live
// world; the tools, the reserve top-up and resuming come with the sandbox
// itself.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"

namespace tilora::app {

void GameViewModel::startSoloSandbox(SoloSandboxPreset preset, bool /*forceNew*/) {
  tapHaptic();
  captureLiveWorldBackupIfNeeded();
  const ScenarioIdentity who = scenarioLocalIdentity();
  resetSoloTransientUIState();
  SoloSandboxScenario scenario =
      SoloSandboxScenarioBuilder::buildSandboxSnapshot(preset, who.displayName, who.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      {scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude}, MapLayerMode::myRegion,
                      SoloSandboxScenarioBuilder::playerStartCoordinate(preset));
  soloSandboxSession_.set(std::move(scenario.session));
  bumpStateVersion();
  showModeInGame(GamePlayMode::soloSandbox);
  persistActiveSoloSlot();
}

void GameViewModel::exitSoloSandbox(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::topUpSandboxReserveIfNeeded() {}

}  // namespace tilora::app
