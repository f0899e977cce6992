// GameViewModel: the command layer's faces on the view model. The commands
// themselves live in app/viewmodel/commands/ over the command host; these
// members hand over to them, turning the screens' numbers and texts into the
// commands' types. A face named for the selected tile reads the selection
// here, once, and hands the tile to the command, which acts on that tile.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

std::optional<std::string> textOrNone(const QVariant& value) {
  if (value.isNull() || !value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

}  // namespace

void GameViewModel::performEngineAction(const GameAction& action, const std::string& successBanner) {
  commands_->context().performEngineAction(action, successBanner);
}

std::optional<GameCommandEnvelope> GameViewModel::dispatchOptimisticAction(const GameAction& action,
                                                                           const std::string& successBanner) {
  return commands_->context().dispatchOptimisticAction(action, successBanner);
}

std::int64_t GameViewModel::runTurnCheck() { return commands_->turnCheck().runTick(); }

// ---- Tiles --------------------------------------------------------------------

std::optional<CombatOddsPreview> GameViewModel::combatOddsForSelectedTarget() {
  const std::optional<HexCoordinate> target = selectedCoordinate();
  const std::optional<HexTile> source = activeAttackSourceForSelectedTarget();
  if (!target || !source) return std::nullopt;
  // The rules always send all but 1 LR of the source.
  return std::as_const(*engine_).calculateCombatOdds(source->coordinate(), *target, std::nullopt);
}
void GameViewModel::promptWarDeclaration(const QString& factionID) {
  commands_->tiles().promptWarDeclaration(factionID.toStdString());
}
void GameViewModel::cancelWarDeclaration() { commands_->tiles().cancelWarDeclaration(); }
void GameViewModel::confirmWarDeclarationAndAttack(const QString& factionID) {
  commands_->tiles().confirmWarDeclarationAndAttack(factionID.toStdString());
}
void GameViewModel::openDiplomacySheet(const QVariant& focusingFactionID) {
  commands_->tiles().openDiplomacySheet(textOrNone(focusingFactionID));
}

// ---- Diplomacy ------------------------------------------------------------------------

namespace {

// The dashboard's answer to a refusal: the engine's text in the error banner.
template <class F>
void reportingRefusal(CommandContext& context, F&& command) {
  try {
    command();
  } catch (const GameEngineError& refusal) {
    context.showErrorBanner(refusal.description());
  }
}

}  // namespace

void GameViewModel::declareWar(const QString& factionID) { commands_->diplomacy().declareWar(factionID.toStdString()); }
void GameViewModel::proposePact(const QString& factionID) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().proposePact(factionID.toStdString()); });
}
void GameViewModel::breakPact(const QString& factionID) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().breakPact(factionID.toStdString()); });
}
void GameViewModel::formCoalition(const QString& factionID) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().formCoalition(factionID.toStdString()); });
}
void GameViewModel::closeTradeRoute(const QString& routeID) {
  commands_->diplomacy().closeTradeRoute(routeID.toStdString());
}
void GameViewModel::respondTileTrade(const QString& offerID, bool accept) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().respondTileTrade(offerID.toStdString(), accept); });
}
void GameViewModel::sendLR(const QString& recipientID, qint64 amount) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().sendLR(recipientID.toStdString(), amount); });
}
void GameViewModel::recallAlliedTroops(const QString& loanID) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().recallAlliedTroops(loanID.toStdString()); });
}
void GameViewModel::reinforceAllyTile(qint64 q, qint64 r, qint64 lrSent) {
  reportingRefusal(commandContext(), [&] { commands_->diplomacy().reinforceAllyTile(HexCoordinate(q, r), lrSent); });
}
void GameViewModel::lendAlliedTroops(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR, qint64 lrSent) {
  reportingRefusal(commandContext(), [&] {
    commands_->diplomacy().lendAlliedTroops(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR), lrSent);
  });
}
void GameViewModel::offerTileInTrade(qint64 q, qint64 r, const QString& factionID) {
  // Set just before the dashboard opens: clearing the selection forgets it.
  setPreselectedTileForTrade(HexCoordinate(q, r));
  commands_->tiles().openDiplomacySheet(factionID.toStdString());
}

}  // namespace tilora::app
