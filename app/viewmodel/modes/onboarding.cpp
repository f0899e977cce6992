// The modes family: the first-run onboarding of the live world (the
// playstyle, the privacy-safe origin, the four-step starter tutorial, the
// starter quests) and where its flow opens. The progress lives in the engine
// and is saved with the world; the flags of what the onboarding screens show
// are the program-wide OnboardingFlags.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/progression_commands.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "app/viewmodel/modes/onboarding_flags.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/location/onboarding_state.hpp"
#include "core/location/safe_origin_picker.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/quests.hpp"
#include "core/model/starter_tutorial.hpp"
#include "core/modes/interactive_tutorial_session.hpp"

namespace tilora::app {
namespace {

std::string playstyleBanner(Playstyle playstyle) {
  switch (playstyle) {
    case Playstyle::explorer: return "Selected Explorer • Trailblazer & Scout";
    case Playstyle::builder: return "Selected Builder • Architect & Harvester";
    case Playstyle::strategist: return "Selected Strategist • Tactician & Diplomat";
  }
  // Reached only by a value that matches no case, and gives an empty banner.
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

// Replaces the progress and tells the screens, but neither saves the world nor bumps the state
// version as finishOnboardingChange does.
void ModesSurface::setOnboardingState(OnboardingState onboarding) {
  state_.shared().core().engine().setOnboardingState(std::move(onboarding));
  state_.announceOnboardingChanged();
}

// Only the display flags change. The progress in the engine is kept, so a reopened flow continues
// from the stored step.
void ModesSurface::startOnboardingFlow() {
  state_.onboardingUI().setShowingFlow(true);
  state_.onboardingUI().setShowingTutorialOverlay(true);
  state_.announceOnboardingChanged();
}

// The offer depends on the live Home Base still being unplaced, not on how far the tutorial has
// come.
bool ModesSurface::offersOnboardingFromHomeHub() const {
  const ViewCoreHost& core = state_.shared().core();
  return core.isPlacingHomeBase() && !core.isLocalIsolatedSession() && !state_.interactiveTutorialSession().has_value();
}

bool ModesSurface::opensOnboardingOnEntry() const {
  // The starter steps say nothing here: a finished interactive tutorial
  // completes them all, yet the live world's Home Base still waits for an
  // origin. Only a player who waved the welcome away goes straight to the
  // placement.
  return offersOnboardingFromHomeHub() && !state_.shared().core().engine().onboardingState().hasDismissedWelcome &&
         !state_.onboardingUI().isShowingFlow();
}

void ModesSurface::reopenOnboardingFromHomeHub() {
  if (!offersOnboardingFromHomeHub()) return;
  // Entering the world may already open the flow through opensOnboardingOnEntry. The check below
  // covers the player who dismissed the welcome, for whom it does not, and avoids starting the
  // flow twice.
  state_.launchGameMode(GamePlayMode::onlineInfinite);
  if (!state_.onboardingUI().isShowingFlow()) startOnboardingFlow();
}

// Shared ending for changes to the progress: it must run after the engine holds the new state,
// since that is what gets saved and announced.
void ModesSurface::finishOnboardingChange() {
  ViewCoreHost& core = state_.shared().core();
  core.bumpStateVersion();
  core.saveWorldSnapshot();
  state_.announceOnboardingChanged();
}

void ModesSurface::selectPlaystyle(Playstyle playstyle) {
  // A refused choice ends here, leaving no banner and no save.
  if (!state_.progression().chooseStartingPlaystyle(playstyle)) return;
  setStatusBanner(playstyleBanner(playstyle));
  finishOnboardingChange();
}

void ModesSurface::selectSafeHomeOrigin(const SafeOriginOption& option) {
  ViewCoreHost& core = state_.shared().core();
  // The state is copied, edited and handed back whole, here and in the methods below; an edit to
  // the copy has no effect until setOnboardingState is called.
  OnboardingState onboarding = core.engine().onboardingState();
  onboarding.selectedOriginOption = option;
  core.engine().setOnboardingState(std::move(onboarding));
  state_.onboardingUI().setSelectedOrigin(option);
  // Set before the preview is rebuilt, so that the preview is drawn around the chosen origin.
  core.setCandidateHomeBaseHex(option.coordinate);
  setStatusBanner(option.isPrivacySafe ? "Privacy-safe origin set: " + option.title
                                       : std::string("Exact residential location selected (Unblurred)"));
  placement::rebuildPlacementPreviewTiles(core);
  core.bumpStateVersion();
  state_.announceOnboardingChanged();
}

// Selecting first makes the option's hex the candidate before the placement is confirmed.
void ModesSurface::confirmSafeOriginPlacement(const SafeOriginOption& option) {
  selectSafeHomeOrigin(option);
  // The base keeps the privacy the player chose with the origin.
  state_.confirmHomeBasePlacement(option.isPrivacySafe);
  // The step counts whether or not the placement was taken.
  if (state_.shared().core().engine().onboardingState().tutorial.currentStep == TutorialStep::claimHub) {
    // The check above reads the step afresh, so a placement that has already moved the tutorial on
    // does not complete the same step twice.
    completeTutorialStep(TutorialStep::claimHub);
  }
}

void ModesSurface::completeTutorialStep(TutorialStep step) {
  GameWorldEngine& engine = state_.shared().core().engine();
  OnboardingState onboarding = engine.onboardingState();
  onboarding.tutorial.completeStep(step);
  // Looks at the step after completion, so onboarding counts as finished only once the last step
  // is done.
  if (onboarding.tutorial.currentStep == TutorialStep::completed) onboarding.hasCompletedOnboarding = true;
  // Has to come before the handler below, which reads the current step back from the engine to
  // choose its banner.
  engine.setOnboardingState(std::move(onboarding));
  handleTutorialProgressionChange(step);
}

void ModesSurface::advanceTutorialStep() {
  GameWorldEngine& engine = state_.shared().core().engine();
  OnboardingState onboarding = engine.onboardingState();
  // Noted before advancing, so the banner names the step just left. Moving on from claimHub shows
  // "Step Completed: Claim Home Base".
  const TutorialStep before = onboarding.tutorial.currentStep;
  onboarding.tutorial.advance();
  engine.setOnboardingState(std::move(onboarding));
  handleTutorialProgressionChange(before);
}

// Completes at most one step per call. If the world already meets the following step too, that one
// waits for the next call.
void ModesSurface::evaluateAndProgressTutorial() {
  const GameWorldEngine& engine = state_.shared().core().engine();
  const TutorialStep step = engine.onboardingState().tutorial.currentStep;
  // Without this, each check after the end would show the completion banner and save the world
  // again.
  if (step == TutorialStep::completed) return;
  const bool satisfied = TutorialStateMachine::isStepSatisfied(
      step, engine.hasPlacedHomeBase(), engine.ownedTiles(std::string(GameWorldEngine::localPlayerID)));
  if (satisfied) completeTutorialStep(step);
}

// Shows the closing message when the tutorial has just ended, otherwise the label of the finished
// step, then saves either way.
void ModesSurface::handleTutorialProgressionChange(TutorialStep completedStep) {
  if (state_.shared().core().engine().onboardingState().tutorial.currentStep == TutorialStep::completed) {
    setStatusBanner("🎉 Onboarding tutorial complete! Your territory is live in the world.");
  } else {
    setStatusBanner("Step Completed: " + stepLabel(completedStep));
  }
  finishOnboardingChange();
}

void ModesSurface::skipTutorial() {
  GameWorldEngine& engine = state_.shared().core().engine();
  OnboardingState onboarding = engine.onboardingState();
  onboarding.tutorial.skipTutorial();
  onboarding.hasCompletedOnboarding = true;
  // Makes opensOnboardingOnEntry false from now on, so the next entry goes straight to the
  // placement.
  onboarding.hasDismissedWelcome = true;
  // A playstyle already chosen is kept with its quests. Only a player without one gets explorer
  // and that style's starter quests.
  if (!onboarding.selectedPlaystyle) {
    onboarding.selectedPlaystyle = Playstyle::explorer;
    onboarding.starterQuests = initialStarterQuests(Playstyle::explorer);
  }
  engine.setOnboardingState(std::move(onboarding));
  state_.onboardingUI().setShowingTutorialOverlay(false);
  setStatusBanner("Tutorial skipped • Welcome to Tilora Sandbox!");
  finishOnboardingChange();
}

void ModesSurface::claimStarterQuestReward(const QString& questID) {
  GameWorldEngine& engine = state_.shared().core().engine();
  OnboardingState onboarding = engine.onboardingState();
  // Only whether a reward came back matters here. A claim that yields none still writes the state
  // back, but shows no banner and saves nothing.
  const bool claimed = onboarding.claimQuestReward(questID.toStdString()).has_value();
  engine.setOnboardingState(std::move(onboarding));
  if (!claimed) return;
  setStatusBanner("🏆 Starter milestone recorded!");
  finishOnboardingChange();
}

// The result is dropped, so a refused claim shows nothing from here.
void ModesSurface::claimRegionalQuest(const std::string& questID) { (void)state_.progression().claimQuest(questID); }

void ModesSurface::activatePlaystyle(Playstyle playstyle, const std::string& styleName) {
  (void)state_.progression().activatePlaystyle(playstyle, styleName);
}

}  // namespace tilora::app
