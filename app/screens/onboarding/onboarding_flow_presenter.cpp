// The onboarding sheet's steps and choices; see onboarding_flow_presenter.hpp.
#include "app/screens/onboarding/onboarding_flow_presenter.hpp"

#include <QVariantMap>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/modes/onboarding_flags.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"

namespace tilora::app {

OnboardingContinueFace onboardingContinueFace(int stepIndex) {
  if (stepIndex >= 0 && stepIndex <= 2) return {"Continue", "arrow.right", false};
  return {"Launch Region", "paperplane.fill", true};
}

OnboardingSummaryRow summaryOriginRow(const std::optional<SafeOriginOption>& selected) {
  if (!selected) return {"Neighborhood Offset", "shield.fill"};
  return {selected->title, selected->iconName};
}

OnboardingSummaryRow summaryPlaystyleRow(const std::optional<Playstyle>& stored) {
  switch (stored.value_or(Playstyle::explorer)) {
    case Playstyle::explorer: return {"Explorer", "figure.walk"};
    case Playstyle::builder: return {"Builder", "hammer.fill"};
    case Playstyle::strategist: return {"Strategist", "shield.lefthalf.filled"};
  }
  return {"Explorer", "figure.walk"};
}

OnboardingFlowPresenter::OnboardingFlowPresenter(QObject* parent)
    : HudPresenter({ViewField::candidateHomeBaseHex, ViewField::anchorCoordinate, ViewField::placementPreviewTiles},
                   parent) {}

std::vector<QMetaObject::Connection> OnboardingFlowPresenter::watchServices(const ProgramServices& services) {
  // A playstyle stored while the sheet is open reaches the summary; the
  // flow's flags live in the program-wide onboarding state.
  return {connect(services.onboardingUI, &OnboardingFlags::isShowingFlowChanged, this, &HudPresenter::refresh),
          connect(services.onboardingUI, &OnboardingFlags::isShowingTutorialOverlayChanged, this,
                  &HudPresenter::refresh)};
}

void OnboardingFlowPresenter::recompute(const GameViewState& vm) {
  // The list is drawn afresh around the candidate hex each time, as the
  // view model lists it.
  options_ = vm.availableSafeOrigins();
  if (!preselected_) {
    preselected_ = true;
    if (!selected_ && !options_.empty()) selected_ = options_.front();
  } else if (selected_ && !originHandedOver_) {
    // Until the marked proposal is handed over, it follows the terrain as
    // the preview is classified: an offset found to be water has stepped.
    for (const SafeOriginOption& option : options_) {
      if (option.id == selected_->id) selected_ = option;
    }
  }
  storedPlaystyle_ = vm.onboardingState().selectedPlaystyle;
}

void OnboardingFlowPresenter::clear() {
  options_.clear();
  storedPlaystyle_.reset();
}

QString OnboardingFlowPresenter::continueLabel() const {
  return QString::fromStdString(onboardingContinueFace(stepIndex_).label);
}

QString OnboardingFlowPresenter::continueSymbol() const {
  return QString::fromStdString(onboardingContinueFace(stepIndex_).symbol);
}

QVariantList OnboardingFlowPresenter::originCards() const {
  QVariantList cards;
  for (const SafeOriginOption& option : options_) {
    QVariantMap card;
    card["id"] = QString::fromStdString(option.id);
    card["title"] = QString::fromStdString(option.title);
    card["subtitle"] = QString::fromStdString(option.subtitle);
    card["iconName"] = QString::fromStdString(option.iconName);
    card["isPrivacySafe"] = option.isPrivacySafe;
    card["badge"] = QString::fromStdString(option.recommendedBadge.value_or(""));
    card["selected"] = selected_ && selected_->id == option.id;
    cards.push_back(card);
  }
  return cards;
}

QString OnboardingFlowPresenter::selectedOriginID() const {
  return selected_ ? QString::fromStdString(selected_->id) : QString();
}

QString OnboardingFlowPresenter::summaryOriginValue() const {
  return QString::fromStdString(summaryOriginRow(selected_).value);
}
QString OnboardingFlowPresenter::summaryOriginSymbol() const {
  return QString::fromStdString(summaryOriginRow(selected_).symbol);
}
QString OnboardingFlowPresenter::summaryPlaystyleValue() const {
  return QString::fromStdString(summaryPlaystyleRow(storedPlaystyle_).value);
}
QString OnboardingFlowPresenter::summaryPlaystyleSymbol() const {
  return QString::fromStdString(summaryPlaystyleRow(storedPlaystyle_).symbol);
}

void OnboardingFlowPresenter::back() {
  // The button is hidden on the welcome.
  if (stepIndex_ <= 0) return;
  --stepIndex_;
  Q_EMIT changed();
}

void OnboardingFlowPresenter::goOn() {
  GameViewState* vm = viewModel();
  if (vm == nullptr) return;
  if (stepIndex_ > 2) {
    // The flag is switched off and the sheet closed even when the view
    // model refused the placement: its error banner says why.
    if (selected_) {
      vm->modes().confirmSafeOriginPlacement(*selected_);
    } else {
      vm->tile().confirmHomeBasePlacement();
    }
    vm->sheets().setShowingOnboardingFlow(false);
    Q_EMIT dismissRequested();
    return;
  }
  if (stepIndex_ == 1 && selected_) {
    originHandedOver_ = true;
    vm->modes().selectSafeHomeOrigin(*selected_);
  }
  if (stepIndex_ == 2) {
    // The summary names the marked style, so the world holds it too. The
    // stored one is not chosen again: that would restart its quests.
    const std::optional<Playstyle> stored = vm->onboardingState().selectedPlaystyle;
    const Playstyle marked = markedPlaystyle_.value_or(stored.value_or(Playstyle::explorer));
    if (stored != marked) vm->modes().selectPlaystyle(marked);
  }
  ++stepIndex_;
  refresh();
}

void OnboardingFlowPresenter::markPlaystyle(int style) {
  if (style < 0 || style > static_cast<int>(Playstyle::strategist)) return;
  markedPlaystyle_ = static_cast<Playstyle>(style);
}

void OnboardingFlowPresenter::tapOrigin(int index) {
  GameViewState* vm = viewModel();
  if (vm == nullptr || index < 0 || index >= static_cast<int>(options_.size())) return;
  // The option as the card drawn holds it, before the list moves around it.
  selected_ = options_[static_cast<std::size_t>(index)];
  originHandedOver_ = true;
  const SafeOriginOption chosen = *selected_;
  vm->modes().selectSafeHomeOrigin(chosen);
  refresh();
}

}  // namespace tilora::app
