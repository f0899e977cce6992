// The quick-pour pill's text and its Done action.
#include "app/screens/main/quick_pour_pill_presenter.hpp"

namespace tilora::app {

void QuickPourPillPresenter::recompute(GameViewModel& vm) {
  shown_ = vm.interactionStateMachine().isQuickPourActive();
  text_ = shown_ ? QStringLiteral("Quick-Pour • Tap tiles (+1 ⬡) · %1 left").arg(qint64(vm.localPlayer().lrBalance))
                 : QString();
}

void QuickPourPillPresenter::done() {
  if (GameViewModel* vm = viewModel()) vm->tile().exitQuickPourMode(false);
  refresh();
}

}  // namespace tilora::app
