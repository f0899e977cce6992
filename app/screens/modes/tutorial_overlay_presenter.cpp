// The tutorial overlay's texts and buttons; see tutorial_overlay_presenter.hpp.
#include "app/screens/modes/tutorial_overlay_presenter.hpp"

#include "app/viewmodel/surface/modes_surface.hpp"
#include "core/modes/interactive_tutorial_session.hpp"

namespace tilora::app {

// The stage's raw value serves as a one-based number for both the badge and the pips. Stage 3
// gives two done pips, then the current one, then upcoming ones up to the playable total.
TutorialStageFace tutorialStageFace(InteractiveTutorialStage stage) {
  const std::int64_t number = rawValue(stage);
  TutorialStageFace face;
  face.badgeText = std::to_string(number) + "/" + std::to_string(interactiveTutorialStage::totalPlayableStages) +
                   " · " + std::string(shortTitle(stage));
  face.badgeIcon = std::string(systemIcon(stage));
  face.prompt = std::string(oneLinePrompt(stage));
  face.hint = std::string(optionalHint(stage));
  // Counting starts at 1 to match the stage numbers. A stage numbered above the total leaves every
  // pip done.
  for (std::int64_t pip = 1; pip <= interactiveTutorialStage::totalPlayableStages; ++pip) {
    face.pips.push_back(pip < number ? PipState::done : pip == number ? PipState::current : PipState::upcoming);
  }
  return face;
}

TutorialOverlayPresenter::TutorialOverlayPresenter(QObject* parent)
    : HudPresenter({ViewField::interactiveTutorialSession}, parent) {}

void TutorialOverlayPresenter::setCompactLandscape(bool compact) {
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void TutorialOverlayPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.interactiveTutorialSession();
  std::optional<InteractiveTutorialStage> stage;
  // Without a session the stage stays empty, which makes isPresent() false.
  if (session) stage = session->currentStage;
  // The hint closes when the stage moves on, not when the panel appears.
  if (stage_ && stage && *stage != *stage_) isShowingHint_ = false;
  if (!stage) isShowingHint_ = false;
  // Stored only after the comparison above. Assigned earlier, the old and new stage would always
  // match and an open hint would carry over.
  stage_ = stage;
  face_ = stage ? tutorialStageFace(*stage) : TutorialStageFace{};
}

// The compact layout flag survives, since it is set through its property and not read from the
// view state.
void TutorialOverlayPresenter::clear() {
  stage_.reset();
  face_ = {};
  isShowingHint_ = false;
}

// Translates to PipKind, the enum registered with Q_ENUM, because PipState is a plain C++ enum.
QVariantList TutorialOverlayPresenter::pips() const {
  QVariantList list;
  for (PipState pip : face_.pips) {
    list.push_back(pip == PipState::done ? PipDone : pip == PipState::current ? PipCurrent : PipUpcoming);
  }
  return list;
}

// Reads the completed stage directly and not stage_, so the value fits its CONSTANT property.
QString TutorialOverlayPresenter::victoryTitle() const {
  return QString::fromUtf8(shortTitle(InteractiveTutorialStage::completed).data());
}

QString TutorialOverlayPresenter::victoryLine() const {
  return QString::fromUtf8(oneLinePrompt(InteractiveTutorialStage::completed).data());
}

void TutorialOverlayPresenter::toggleHint() {
  // The victory card and an absent panel leave the hint unchanged.
  if (!stage_ || isVictory()) return;
  isShowingHint_ = !isShowingHint_;
  Q_EMIT changed();
}

void TutorialOverlayPresenter::exitToMenu() {
  // The false argument is all that separates this from enterLiveWorld().
  if (const GameViewState* state = viewState()) state->modes().exitInteractiveTutorialInstance(false);
}

void TutorialOverlayPresenter::enterLiveWorld() {
  if (const GameViewState* state = viewState()) state->modes().exitInteractiveTutorialInstance(true);
}

void TutorialOverlayPresenter::replay() {
  if (const GameViewState* state = viewState()) state->modes().replayInteractiveTutorialInstance();
}

}  // namespace tilora::app
