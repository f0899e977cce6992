// GameViewModel: the interactive tutorial, a short scripted game on a world
// of its own while the live world waits in the backup. The stages, their
// checks, the highlighted hex, the reserve floor and both tutorial worlds are
// the core's (InteractiveTutorialSession and its scenario builder); this
// family starts, replays and leaves the tutorial, places its home base with
// the ordinary placement preview, and judges the progress after each move.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

namespace tilora::app {

namespace {

constexpr const char* tutorialCompleteBanner = "Tutorial Complete! You're ready for Tilora.";

}  // namespace

std::optional<HexCoordinate> GameViewModel::tutorialHighlightCoordinate() const {
  if (!interactiveTutorialSession_->has_value()) return std::nullopt;
  return (*interactiveTutorialSession_)->targetCoordinate(*engine_);
}

void GameViewModel::startInteractiveTutorialInstance() {
  tapHaptic();
  captureLiveWorldBackupIfNeeded();
  prepareCleanTutorialSandboxState();
  hasEnteredGameOnce_.set(true);
  setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
  recenterCamera(fallbackHexCentre(), false);
}

void GameViewModel::replayInteractiveTutorialInstance() {
  tapHaptic();
  prepareCleanTutorialSandboxState();
  recenterCamera(fallbackHexCentre(), false);
}

void GameViewModel::quietQuickPourExit() {
  if (!interactionStateMachine_->isQuickPourActive()) return;
  activePourStepIndex_ = 0;
  interactionStateMachine_->exitQuickPour();
}

void GameViewModel::prepareCleanTutorialSandboxState() {
  quietQuickPourExit();
  closeTransientSheets();

  const ScenarioIdentity identity = scenarioLocalIdentity();
  const GameWorldSnapshot unplaced =
      InteractiveTutorialScenarioBuilder::buildUnplacedSandboxSnapshot(identity.displayName, identity.factionColorHex,
                                                                       std::nullopt, *clock_);
  dispatcher_->reset();
  engine_->isAuthoritativeMultiplayerClient() = false;
  engine_->restore(unplaced);
  engine_->setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID),
                                 std::string(InteractiveTutorialScenarioBuilder::raiderFactionID));
  anchorCoordinate_.set(fallbackHexCentre());
  candidateHomeBaseHex_.set(InteractiveTutorialScenarioBuilder::homeCoordinate);
  isPlacingHomeBase_.set(true);
  mapLayerMode_.set(MapLayerMode::hybrid);
  setCameraPitch(defaultCameraPitch);
  selectedCoordinate_.set(std::nullopt);
  rebuildPlacementPreviewTiles();
  interactiveTutorialSession_.set(InteractiveTutorialSession(InteractiveTutorialStage::placeHomeBase, {}, false));
  statusBanner_.set(std::nullopt);
  bumpStateVersion();
}

void GameViewModel::confirmTutorialHomeBasePlacement() {
  const HexCoordinate candidate = *candidateHomeBaseHex_;
  const GeoCoordinate homeCentre = candidate.centerCoordinate(*anchorCoordinate_);
  const TerrainBiome homeBiome = candidateHomeTilePreview().biome;
  // The biomes the player saw around the spot stay theirs.
  std::map<HexCoordinate, TerrainBiome> nearby;
  for (const HexTile& tile : *placementPreviewTiles_) {
    const HexCoordinate offset(tile.coordinate().q - candidate.q, tile.coordinate().r - candidate.r);
    nearby.insert_or_assign(offset, tile.biome);
    const HexCoordinate global = offset.canonicalGlobalCoordinate(homeCentre);
    if (!geographyClassifier_->cachedBiome(global, false)) geographyClassifier_->storeCachedBiome(global, tile.biome);
  }
  const ScenarioIdentity identity = scenarioLocalIdentity();
  anchorCoordinate_.set(homeCentre);
  candidateHomeBaseHex_.set(InteractiveTutorialScenarioBuilder::homeCoordinate);
  engine_->restore(InteractiveTutorialScenarioBuilder::buildSandboxSnapshot(
      identity.displayName, identity.factionColorHex, homeCentre, homeBiome, nearby, *clock_));
  engine_->setDiplomaticRelation(DiplomaticRelation::hostile, std::string(GameWorldEngine::localPlayerID),
                                 std::string(InteractiveTutorialScenarioBuilder::raiderFactionID));
  const HexCoordinate home = InteractiveTutorialScenarioBuilder::homeCoordinate;
  isPlacingHomeBase_.set(false);
  selectedCoordinate_.set(home);
  interactionStateMachine_->enterInspecting(home);
  hexBoardAnimationEngine_->setLocalPlayerID(std::string(GameWorldEngine::localPlayerID));
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
  hexBoardAnimationEngine_->triggerStructureBuild(home);
  hexBoardAnimationEngine_->triggerFloatingYield(home, "🏰 Home Base!", "#F59E0B");
  errorBanner_.set(std::nullopt);
  evaluateInteractiveTutorialProgress(std::nullopt);
  recenterCamera(homeCentre, true);
}

void GameViewModel::evaluateInteractiveTutorialProgress(const std::optional<GameAction>& action) {
  if (!interactiveTutorialSession_->has_value()) return;
  InteractiveTutorialSession session = **interactiveTutorialSession_;
  if (const std::optional<InteractiveTutorialStage> done = session.evaluate(*engine_, action)) {
    services_.haptics->triggerCombatVictory();
    if (session.currentStage == InteractiveTutorialStage::completed) {
      services_.audio->playVictory();
      statusBanner_.set(tutorialCompleteBanner);
    } else {
      services_.audio->playCapture();
      statusBanner_.set(std::string(shortTitle(*done)) + " done · Next: " +
                        std::string(shortTitle(session.currentStage)));
    }
  }
  const std::int64_t added = session.ensureNoSoftlock(*engine_);
  // A stage banner wins over the top-up one.
  if (added >= 1 && !statusBanner_->has_value()) {
    statusBanner_.set("+" + std::to_string(added) + " Tutorial Reserve LR topped up");
  }
  interactiveTutorialSession_.set(std::move(session));
  bumpStateVersion();
}

void GameViewModel::exitInteractiveTutorialInstance(bool enterLiveWorld) {
  const bool finished = interactiveTutorialSession_->has_value() &&
                        (*interactiveTutorialSession_)->currentStage == InteractiveTutorialStage::completed;
  tapHaptic();
  closeIsolatedSessionOverlays();
  interactiveTutorialSession_.set(std::nullopt);
  dispatcher_->reset();
  // The live world comes back as the common restore puts it, without its
  // board baseline, rule and session resets.
  const bool restored = takeBackLiveWorldBackup();
  if (finished && restored) {
    // The live world's starter tutorial is done with too.
    engine_->modifyOnboardingState([](OnboardingState& state) { state.tutorial.skipTutorial(); });
    saveWorldSnapshot();
  }
  bumpStateVersion();
  if (enterLiveWorld) {
    launchGameMode(GamePlayMode::onlineInfinite);
  } else {
    setStage(appNavigationStage::HomeHub{});
  }
}

}  // namespace tilora::app
