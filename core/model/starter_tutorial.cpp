/*
 * Supplies the texts of the starter tutorial and tracks a player's way through its steps. The
 * state machine keeps two things: the current step and the set of finished ones. completeStep
 * records a step and moves on when it is the current one; the other completing calls go through
 * it, while skipTutorial and reset set both fields directly. isStepSatisfied judges a step from
 * the game state but records nothing, so a caller has to follow it with a completing call.
 */
#include "core/model/starter_tutorial.hpp"

#include <algorithm>

namespace tilora {

// Tests only the two ends of the range before the cast, so the raw values must run without gaps
// from claimHub to completed. nextStep relies on the same order when it adds 1.
std::optional<TutorialStep> tutorialStepFromRawValue(std::int64_t raw) {
  if (raw < rawValue(TutorialStep::claimHub) || raw > rawValue(TutorialStep::completed)) return std::nullopt;
  return static_cast<TutorialStep>(raw);
}

std::string_view shortLabel(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub:
      return "Claim Hub";
    case TutorialStep::marchAdjacent:
      return "N-1 March";
    case TutorialStep::reinforceTile:
      return "Grow";
    case TutorialStep::buildWatchtower:
      return "Watchtower";
    case TutorialStep::completed:
      return "Done";
  }
  return {};
}

std::string_view title(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub:
      return "Claim Home Base";
    case TutorialStep::marchAdjacent:
      return "Expand via N-1 March";
    case TutorialStep::reinforceTile:
      return "Grow Territory (+1 LR)";
    case TutorialStep::buildWatchtower:
      return "Build Starter Watchtower";
    case TutorialStep::completed:
      return "Tutorial Completed";
  }
  return {};
}

std::string_view systemIcon(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub:
      return "star.circle.fill";
    case TutorialStep::marchAdjacent:
      return "arrow.up.right.circle.fill";
    case TutorialStep::reinforceTile:
      return "square.stack.3d.up.fill";
    case TutorialStep::buildWatchtower:
      return "building.2.crop.circle.fill";
    case TutorialStep::completed:
      return "checkmark.seal.fill";
  }
  return {};
}

std::string_view objectiveDescription(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub:
      return "Establish your civilization's Home Base. Tap the map to select a tile and confirm your foundation.";
    case TutorialStep::marchAdjacent:
      return "Expand outward! Project power from your 2+ LR tile into an adjacent wild tile (leaving 1 LR behind).";
    case TutorialStep::reinforceTile:
      return "Spend Reserve LR to grow a tile's power and 3D height (+1 LR) to strengthen defenses.";
    case TutorialStep::buildWatchtower:
      // The two literals join into one string; the space before the closing quote keeps "your" and
      // "borders" apart.
      return "Construct a Watchtower improvement on an owned tile to expand fog-of-war vision and secure your "
             "borders.";
    case TutorialStep::completed:
      return "Congratulations! Your civilization is established. Start a Walk, gather resources, or expand.";
  }
  return {};
}

// The hints quote rule figures such as the 2 LR needed to march as plain text, so they have to be
// edited when those rules change.
std::string_view tacticalHint(TutorialStep step) {
  switch (step) {
    case TutorialStep::claimHub:
      return "Tip: Using a recommended privacy-safe offset ensures your exact residential address remains private.";
    case TutorialStep::marchAdjacent:
      return "Tip: Tiles need at least 2 LR to march. The marching LR claims the target and 1 LR stays behind.";
    case TutorialStep::reinforceTile:
      return "Tip: Every tile you own generates +1 Reserve LR every 1-minute tick.";
    case TutorialStep::buildWatchtower:
      return "Tip: Watchtowers push back fog-of-war by an extra vision ring, revealing distant resources.";
    case TutorialStep::completed:
      return "Tip: Start a Walk to explore the neighborhood for free (0 LR cost) and discover new hexes!";
  }
  return {};
}

std::optional<TutorialStep> nextStep(TutorialStep step) {
  if (isTerminal(step)) return std::nullopt;
  return tutorialStepFromRawValue(rawValue(step) + 1);
}

// An integer outside the range throws instead of falling back to a first step, so a bad stored
// value surfaces as a decoding error.
TutorialStep JsonCodec<TutorialStep>::decode(const Json& j) {
  const auto raw = JsonCodec<std::int64_t>::decode(j);
  if (auto step = tutorialStepFromRawValue(raw)) return *step;
  throw JsonDecodingError("cannot initialize TutorialStep from invalid value " + json_detail::describe(j));
}

// ---------------------------------------------------------------------------
// TutorialStateMachine

TutorialStateMachine::TutorialStateMachine(TutorialStep currentStep, std::set<TutorialStep> completedSteps)
    : currentStep(currentStep), completedSteps(std::move(completedSteps)) {}

// A step finished ahead of its turn is recorded but does not move the current step. If
// reinforceTile is completed during marchAdjacent, the player stays on marchAdjacent, and
// completing that leads to reinforceTile even though it is already in the set. Repeating a step
// adds nothing, and the last step has no successor, so value_or keeps the machine there.
void TutorialStateMachine::completeStep(TutorialStep step) {
  completedSteps.insert(step);
  if (step == currentStep) currentStep = nextStep(currentStep).value_or(TutorialStep::completed);
}

// Unlike advance, this has no check for a finished tutorial: called on the final step, it adds
// that step to the set.
void TutorialStateMachine::completeCurrentStep() { completeStep(currentStep); }

void TutorialStateMachine::advance() {
  if (isCompleted()) return;
  completeStep(currentStep);
}

// Fills the set as well as moving the current step, so code that looks at completedSteps also sees
// the steps as done.
void TutorialStateMachine::skipTutorial() {
  completedSteps.insert(allTutorialSteps.begin(), allTutorialSteps.end());
  currentStep = TutorialStep::completed;
}

void TutorialStateMachine::reset() {
  currentStep = TutorialStep::claimHub;
  completedSteps.clear();
}

std::int64_t TutorialStateMachine::activeStepIndex() const {
  return std::min(rawValue(currentStep), totalTutorialSteps);
}

double TutorialStateMachine::progressFraction() const {
  if (isCompleted()) return 1.0;
  // Counts finished steps and not the position, so one done out of turn still raises the progress.
  // The terminal step is left out because it is a marker and not a task.
  const auto done = static_cast<double>(
      std::count_if(completedSteps.begin(), completedSteps.end(), [](TutorialStep s) { return !isTerminal(s); }));
  // Each of the four tasks is worth a quarter: claimHub and reinforceTile done give 0.5. The
  // factor has to change if a task is added or removed.
  const double fraction = done * 0.25;
  return fraction >= 1.0 ? 1.0 : fraction;
}

// Works from its arguments alone and ignores the recorded progress. With no owned tiles, every
// step but completed is unsatisfied.
bool TutorialStateMachine::isStepSatisfied(TutorialStep step, bool hasPlacedHomeBase,
                                           const std::vector<HexTile>& ownedTiles) {
  switch (step) {
    case TutorialStep::claimHub:
      return hasPlacedHomeBase && !ownedTiles.empty();
    case TutorialStep::marchAdjacent:
      return ownedTiles.size() >= 2;
    case TutorialStep::reinforceTile:
      // One tile must hold more than 1 LR by itself; several tiles of 1 LR do not add up.
      return std::any_of(ownedTiles.begin(), ownedTiles.end(), [](const HexTile& t) { return t.lr > 1; });
    case TutorialStep::buildWatchtower:
      return std::any_of(ownedTiles.begin(), ownedTiles.end(),
                         [](const HexTile& t) { return t.improvement.has_value(); });
    case TutorialStep::completed:
      return true;
  }
  return false;
}

Json TutorialStateMachine::toJson() const {
  Json j = Json::object();
  json::put(j, "currentStep", currentStep);
  json::put(j, "completedSteps", completedSteps);
  return j;
}

// Both keys are required here, and the two values are taken as stored, without deriving one from
// the other.
TutorialStateMachine TutorialStateMachine::fromJson(const Json& j) {
  json::requireObject(j, "TutorialStateMachine");
  return TutorialStateMachine(json::require<TutorialStep>(j, "currentStep"),
                              json::require<std::set<TutorialStep>>(j, "completedSteps"));
}

}  // namespace tilora
