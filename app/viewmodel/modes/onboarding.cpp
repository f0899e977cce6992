// GameViewModel: the first-run onboarding of the live world. The progress
// (playstyle, origin, the four-step starter tutorial, the starter quests)
// lives in the engine and is saved with the world; the flags of what the
// onboarding screens show live in the program-wide OnboardingFlags. Every
// change of the progress copies the engine's state, changes the copy and
// hands the whole value back, so the engine's own follow-ups (the playstyle
// mastery, the builder's starting bonus) run once per change.
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/random.hpp"

namespace tilora::app {
namespace {

std::string playstyleBanner(Playstyle playstyle) {
  switch (playstyle) {
    case Playstyle::explorer: return "Selected Explorer • Trailblazer & Scout";
    case Playstyle::builder: return "Selected Builder • Architect & Harvester";
    case Playstyle::strategist: return "Selected Strategist • Tactician & Diplomat";
  }
  return {};
}

std::string stepLabel(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub: return "Claim Home Base";
    case TutorialStep::marchAdjacent: return "Expand via N-1 March";
    case TutorialStep::reinforceTile: return "Grow Territory (+1 LR)";
    case TutorialStep::buildWatchtower: return "Build Starter Watchtower";
    case TutorialStep::completed: return "Tutorial Completed";
  }
  return {};
}

}  // namespace

// ---- Views ------------------------------------------------------------------

void GameViewModel::setShowingOnboardingFlow(bool showing) {
  // The shared state's signal reaches onboardingFlowChanged.
  onboardingUI().setShowingFlow(showing);
  Q_EMIT onboardingChanged();
}

bool GameViewModel::isShowingTutorialOverlay() const {
  return OnboardingFlags::isTutorialOverlayEnabled && onboardingUI().isShowingTutorialOverlay();
}

void GameViewModel::setShowingTutorialOverlay(bool showing) {
  onboardingUI().setShowingTutorialOverlay(showing);
  Q_EMIT onboardingChanged();
}

void GameViewModel::setOnboardingState(OnboardingState state) {
  engine_->setOnboardingState(std::move(state));
  Q_EMIT onboardingChanged();
}

std::vector<SafeOriginOption> GameViewModel::availableSafeOrigins() const {
  // One seed per installation: the proposals differ between players but not
  // between two looks of the same player.
  std::uint64_t seed = 0;
  try {
    SystemRandomSource random;
    seed = SafeOriginPicker::installationOffsetSeed(*preferences_, random);
  } catch (const PreferenceWriteError&) {
    // Unstored, the seed would change on every read; the neutral one at
    // least keeps the proposals steady.
  }
  return SafeOriginPicker::generateOptions(*candidateHomeBaseHex_, *anchorCoordinate_,
                                           HexCoordinate::activeScalePreset(), seed);
}

// ---- Operations ---------------------------------------------------------------

void GameViewModel::startOnboardingFlow() {
  onboardingUI().setShowingFlow(true);
  onboardingUI().setShowingTutorialOverlay(true);
  Q_EMIT onboardingChanged();
}

bool GameViewModel::offersOnboardingFromHomeHub() const {
  return *isPlacingHomeBase_ && !isLocalIsolatedSession() && !interactiveTutorialSession().has_value();
}

bool GameViewModel::opensOnboardingOnEntry() const {
  // The starter steps say nothing here: a finished interactive tutorial
  // completes them all, yet the live world's Home Base still waits for an
  // origin. Only a player who waved the welcome away goes straight to the
  // placement.
  return offersOnboardingFromHomeHub() && !onboardingState().hasDismissedWelcome && !isShowingOnboardingFlow();
}

void GameViewModel::finishOnboardingChange() {
  bumpStateVersion();
  saveWorldSnapshot();
  Q_EMIT onboardingChanged();
}

void GameViewModel::selectPlaystyle(Playstyle playstyle) {
  OnboardingState state = engine_->onboardingState();
  state.selectedPlaystyle = playstyle;
  state.starterQuests = initialStarterQuests(playstyle);
  engine_->setOnboardingState(std::move(state));
  showBanner(playstyleBanner(playstyle));
  finishOnboardingChange();
}

void GameViewModel::selectSafeHomeOrigin(const SafeOriginOption& option) {
  OnboardingState state = engine_->onboardingState();
  state.selectedOriginOption = option;
  engine_->setOnboardingState(std::move(state));
  onboardingUI().setSelectedOrigin(option);
  candidateHomeBaseHex_.set(option.coordinate);
  showBanner(option.isPrivacySafe ? "Privacy-safe origin set: " + option.title
                                  : std::string("Exact residential location selected (Unblurred)"));
  rebuildPlacementPreviewTiles();
  bumpStateVersion();
  Q_EMIT onboardingChanged();
}

void GameViewModel::confirmSafeOriginPlacement(const SafeOriginOption& option) {
  selectSafeHomeOrigin(option);
  tile().confirmHomeBasePlacement();
  // The step counts whether or not the placement was taken.
  if (currentTutorialStep() == TutorialStep::claimHub) completeTutorialStep(TutorialStep::claimHub);
}

void GameViewModel::completeTutorialStep(TutorialStep step) {
  OnboardingState state = engine_->onboardingState();
  state.tutorial.completeStep(step);
  if (state.tutorial.currentStep == TutorialStep::completed) state.hasCompletedOnboarding = true;
  engine_->setOnboardingState(std::move(state));
  handleTutorialProgressionChange(step);
}

void GameViewModel::advanceTutorialStep() {
  OnboardingState state = engine_->onboardingState();
  const TutorialStep before = state.tutorial.currentStep;
  state.tutorial.advance();
  engine_->setOnboardingState(std::move(state));
  handleTutorialProgressionChange(before);
}

void GameViewModel::evaluateAndProgressTutorial() {
  const TutorialStep step = currentTutorialStep();
  if (step == TutorialStep::completed) return;
  const bool satisfied = TutorialStateMachine::isStepSatisfied(
      step, engine_->hasPlacedHomeBase(), engine_->ownedTiles(std::string(GameWorldEngine::localPlayerID)));
  if (satisfied) completeTutorialStep(step);
}

void GameViewModel::handleTutorialProgressionChange(TutorialStep completedStep) {
  if (isTutorialCompleted()) {
    showBanner("🎉 Onboarding tutorial complete! Your territory is live in the world.");
  } else {
    showBanner("Step Completed: " + stepLabel(completedStep));
  }
  finishOnboardingChange();
}

void GameViewModel::skipTutorial() {
  OnboardingState state = engine_->onboardingState();
  state.tutorial.skipTutorial();
  state.hasCompletedOnboarding = true;
  state.hasDismissedWelcome = true;
  if (!state.selectedPlaystyle) {
    state.selectedPlaystyle = Playstyle::explorer;
    state.starterQuests = initialStarterQuests(Playstyle::explorer);
  }
  engine_->setOnboardingState(std::move(state));
  onboardingUI().setShowingTutorialOverlay(false);
  showBanner("Tutorial skipped • Welcome to Tilora Sandbox!");
  finishOnboardingChange();
}

void GameViewModel::claimStarterQuestReward(const QString& questID) {
  OnboardingState state = engine_->onboardingState();
  // Recorded in the progress only: the claim pays nothing out here.
  const bool claimed = state.claimQuestReward(questID.toStdString()).has_value();
  engine_->setOnboardingState(std::move(state));
  if (!claimed) return;
  showBanner("🏆 Starter milestone recorded!");
  finishOnboardingChange();
}

}  // namespace tilora::app
