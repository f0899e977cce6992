// The My Region economy card; see economy_card_presenter.hpp.
#include "app/screens/hub/economy_card_presenter.hpp"

#include <QStringList>
#include <set>

#include "app/viewmodel/derived_view_state.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/shell_view_model.hpp"

namespace tilora::app {

// Rebuilds the card's texts from the engine, the local player and the view model's surfaces on
// each recompute, and sends the two actions back through the view model. The chosen display name
// is named as a field to watch in addition to the base's own.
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
  // The credit is worked out from the current balance as well as the engine, so both must come
  // from the same recompute.
  turnYield_ = QStringLiteral("+%1").arg(nextTurnLRCredit(engine, player.lrBalance));
  const ResourceBundle stock = engine.resources(me);
  QStringList counts;
  for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
    // The two texts are filled in by one call and the number by a second, giving for example "🪵
    // Wood 2". A type with no stock still gets its place in the line.
    counts << QStringLiteral("%1 %2 %3")
                  .arg(QString::fromUtf8(emoji(type).data(), qsizetype(emoji(type).size())),
                       QString::fromUtf8(rawValue(type).data(), qsizetype(rawValue(type).size())))
                  .arg(stock[type]);
  }
  stock_ = counts.join(QStringLiteral(" \u00B7 "));
  // A set, so a resource is named once however many sources give it, and the names come in the
  // set's order.
  const std::set<TacticalResourceType> held = engine.availableTacticalResources(me);
  QStringList names;
  for (TacticalResourceType type : held) {
    // Qualified because the presenter's own displayName() would hide the free function.
    names << QString::fromUtf8(tilora::displayName(type).data(), qsizetype(tilora::displayName(type).size()));
  }
  // Wood from the stock is not Timber: units ask for the node of a tile.
  unitResources_ = held.empty() ? QStringLiteral("None yet: claim a Timber, Hides or Ore tile")
                                : names.join(QStringLiteral(" \u00B7 "));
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
