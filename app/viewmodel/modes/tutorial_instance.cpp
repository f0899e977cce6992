// The modes family: the interactive tutorial, a short scripted game on a
// world of its own while the live world waits in the backup. The stages,
// their checks, the highlighted hex, the reserve floor and both tutorial
// worlds are the core's (InteractiveTutorialSession and its scenario
// builder); this family starts, replays and leaves the tutorial, places its
// home base with the ordinary placement preview, and judges the progress
// after each move.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "core/commands/game_action.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"
#include "core/modes/interactive_tutorial_session.hpp"

namespace tilora::app {

namespace {

constexpr const char* tutorialCompleteBanner = "Tutorial Complete! You're ready for Tilora.";

}  // namespace

std::optional<HexCoordinate> ModesSurface::tutorialHighlightCoordinate() const {
  if (!state_.interactiveTutorialSession().has_value()) return std::nullopt;
  return state_.interactiveTutorialSession()->targetCoordinate(state_.shared().core().engine());
}

void ModesSurface::startInteractiveTutorialInstance() {
  state_.tapHaptic();
  state_.captureLiveWorldBackupIfNeeded();
  prepareCleanTutorialSandboxState();
  // The tutorial plays on the live world's screen without becoming the last
  // played mode.
  state_.enterGameScreen(GamePlayMode::onlineInfinite);
  state_.recenterCamera(state_.fallbackAnchor(), false);
}

void ModesSurface::replayInteractiveTutorialInstance() {
  state_.tapHaptic();
  prepareCleanTutorialSandboxState();
  state_.recenterCamera(state_.fallbackAnchor(), false);
}

void ModesSurface::prepareCleanTutorialSandboxState() {
  quietQuickPourExit();
  state_.closeTransientSheets();
  ViewCoreHost& core = state_.shared().core();

  const ModesState::ScenarioIdentity identity = state_.scenarioLocalIdentity();
  const GameWorldSnapshot unplaced = InteractiveTutorialScenarioBuilder::buildUnplacedSandboxSnapshot(
      identity.displayName, identity.factionColorHex, std::nullopt, state_.clock());
  GameWorldEngine& engine = core.engine();
  state_.shared().dispatcher().reset();
  engine.isAuthoritativeMultiplayerClient() = false;
  engine.restore(unplaced);
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID),
                               std::string(InteractiveTutorialScenarioBuilder::raiderFactionID));
  core.setAnchorCoordinate(state_.fallbackAnchor());
  core.setCandidateHomeBaseHex(InteractiveTutorialScenarioBuilder::homeCoordinate);
  core.setPlacingHomeBase(true);
  state_.setMapLayerMode(MapLayerMode::hybrid);
  state_.pitchCameraToDefault();
  core.setSelectedCoordinate(std::nullopt);
  placement::rebuildPlacementPreviewTiles(core);
  state_.setInteractiveTutorialSession(
      InteractiveTutorialSession(InteractiveTutorialStage::placeHomeBase, {}, false));
  core.setStatusBanner(std::nullopt);
  core.bumpStateVersion();
}

void ModesSurface::confirmTutorialHomeBasePlacement() {
  ViewCoreHost& core = state_.shared().core();
  const HexCoordinate candidate = core.candidateHomeBaseHex();
  const GeoCoordinate homeCentre = candidate.centerCoordinate(core.anchorCoordinate());
  const TerrainBiome homeBiome = placement::candidateHomeTilePreview(core).biome;
  // The biomes the player saw around the spot stay theirs.
  std::map<HexCoordinate, TerrainBiome> nearby;
  for (const HexTile& tile : core.placementPreviewTiles()) {
    const HexCoordinate offset(tile.coordinate().q - candidate.q, tile.coordinate().r - candidate.r);
    nearby.insert_or_assign(offset, tile.biome);
    const HexCoordinate global = offset.canonicalGlobalCoordinate(homeCentre);
    if (!core.cachedBiome(global, false)) core.storeCachedBiome(global, tile.biome);
  }
  const ModesState::ScenarioIdentity identity = state_.scenarioLocalIdentity();
  core.setAnchorCoordinate(homeCentre);
  core.setCandidateHomeBaseHex(InteractiveTutorialScenarioBuilder::homeCoordinate);
  GameWorldEngine& engine = core.engine();
  engine.restore(InteractiveTutorialScenarioBuilder::buildSandboxSnapshot(
      identity.displayName, identity.factionColorHex, homeCentre, homeBiome, nearby, state_.clock()));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID),
                               std::string(InteractiveTutorialScenarioBuilder::raiderFactionID));
  const HexCoordinate home = InteractiveTutorialScenarioBuilder::homeCoordinate;
  core.setPlacingHomeBase(false);
  core.setSelectedCoordinate(home);
  core.enterInspecting(home);
  core.resetAnimationBaseline(engine.tiles());
  core.triggerStructureBuild(home);
  core.triggerFloatingYield(home, "🏰 Home Base!", "#F59E0B");
  core.setErrorBanner(std::nullopt);
  evaluateInteractiveTutorialProgress(std::nullopt);
  state_.recenterCamera(homeCentre, true);
}

void ModesSurface::evaluateInteractiveTutorialProgress(const std::optional<GameAction>& action) {
  if (!state_.interactiveTutorialSession().has_value()) return;
  ViewCoreHost& core = state_.shared().core();
  InteractiveTutorialSession session = *state_.interactiveTutorialSession();
  if (const std::optional<InteractiveTutorialStage> done = session.evaluate(core.engine(), action)) {
    state_.shared().haptics().triggerCombatVictory();
    if (session.currentStage == InteractiveTutorialStage::completed) {
      state_.shared().audio().playVictory();
      core.setStatusBanner(tutorialCompleteBanner);
    } else {
      state_.shared().audio().playCapture();
      core.setStatusBanner(std::string(shortTitle(*done)) + " done · Next: " +
                           std::string(shortTitle(session.currentStage)));
    }
  }
  const std::int64_t added = session.ensureNoSoftlock(core.engine());
  // A stage banner wins over the top-up one.
  if (added >= 1 && !state_.statusBanner().has_value()) {
    core.setStatusBanner("+" + std::to_string(added) + " Tutorial Reserve LR topped up");
  }
  state_.setInteractiveTutorialSession(std::move(session));
  core.bumpStateVersion();
}

void ModesSurface::exitInteractiveTutorialInstance(bool enterLiveWorld) {
  const bool finished = state_.interactiveTutorialSession().has_value() &&
                        state_.interactiveTutorialSession()->currentStage == InteractiveTutorialStage::completed;
  state_.tapHaptic();
  state_.closeIsolatedSessionOverlays();
  state_.setInteractiveTutorialSession(std::nullopt);
  state_.shared().dispatcher().reset();
  // The live world comes back as the common restore puts it, without its
  // board baseline, rule and session resets.
  const bool restored = state_.takeBackLiveWorldBackup();
  ViewCoreHost& core = state_.shared().core();
  if (finished && restored) {
    // The live world's starter tutorial is done with too.
    core.engine().modifyOnboardingState([](OnboardingState& state) { state.tutorial.skipTutorial(); });
    core.saveWorldSnapshot();
  }
  core.bumpStateVersion();
  if (enterLiveWorld) {
    state_.launchGameMode(GamePlayMode::onlineInfinite);
  } else {
    state_.showHomeHub();
  }
}

}  // namespace tilora::app
