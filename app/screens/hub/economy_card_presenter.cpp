// The My Region economy card; see economy_card_presenter.hpp.
#include "app/screens/hub/economy_card_presenter.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/shell_view_model.hpp"

namespace tilora::app {

EconomyCardPresenter::EconomyCardPresenter(QObject* parent)
    : HudPresenter({ViewField::chosenPlayerDisplayName}, parent) {}

void EconomyCardPresenter::recompute(const GameViewState& vm) {
  const GameWorldEngine& engine = vm.engine();
  const std::string me(GameWorldEngine::localPlayerID);
  const PlayerState player = vm.localPlayer();
  turnText_ = QStringLiteral("Turn %1").arg(engine.currentTurn());
  displayName_ = vm.settings().displayNameText();
  ownedHexes_ = QString::number(vm.tile().ownedTileCount());
  reserve_ = QStringLiteral("\u2B21%1").arg(player.lrBalance);
  turnYield_ = QStringLiteral("+%1").arg(engine.turnLRIncome(me));
  isPrivacySafe_ = player.isPrivacySafeHomeBase;
}

void EconomyCardPresenter::rename() {
  if (GameViewState* vm = viewModel()) vm->shell().openProfileNameEditorFromHomeHub();
}

void EconomyCardPresenter::togglePrivacySafeHome() {
  if (const GameViewState* state = viewState()) state->safety().togglePrivacySafeHomeMode();
  // A refused toggle changes nothing: the switch goes back to the stored flag.
  refresh();
}

}  // namespace tilora::app
