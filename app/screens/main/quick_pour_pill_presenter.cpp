// The quick-pour pill's text and its Done action.
#include "app/screens/main/quick_pour_pill_presenter.hpp"

#include "app/viewmodel/surface/tile_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

// Shows the pill while quick-pour is active, with the local player's balance in its text, and
// leaves the mode on Done.
void QuickPourPillPresenter::recompute(const GameViewState& vm) {
  shown_ = vm.interactionStateMachine().isQuickPourActive();
  // A balance of 12 ends the text in "12 left"; an inactive mode empties it.
  text_ = shown_ ? QStringLiteral("Quick-Pour • Tap tiles (+1 ⬡) · %1 left").arg(qint64(vm.localPlayer().lrBalance))
                 : QString();
}

void QuickPourPillPresenter::done() {
  if (const GameViewState* vm = viewState()) vm->tile().exitQuickPourMode(false);
  refresh();
}

}  // namespace tilora::app
