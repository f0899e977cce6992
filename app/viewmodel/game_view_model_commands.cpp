// GameViewModel: the command layer's faces on the view model. The commands
// themselves live in app/viewmodel/commands/ over the command host; these
// members hand over to them, turning the screens' numbers and texts into the
// commands' types. A face named for the selected tile reads the selection
// here, once, and hands the tile to the command, which acts on that tile.
#include <iterator>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

// The case with that numeric value, or none for a value the type lacks.
template <class E>
std::optional<E> caseOf(int value) {
  if (value < 0 || value >= static_cast<int>(std::size(EnumTraits<E>::cases))) return std::nullopt;
  return static_cast<E>(value);
}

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

bool GameViewModel::canExecuteDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  return commands_->tiles().canExecuteDragAction(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}
void GameViewModel::executeDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  commands_->tiles().executeDragAction(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}
void GameViewModel::claimSelectedWildTile() {
  if (const auto at = selectedCoordinate()) commands_->tiles().claimWildTile(*at);
}
void GameViewModel::transferFriendlyLR(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  commands_->tiles().transferFriendlyLR(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}
void GameViewModel::launchTacticalAttackOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->tiles().launchTacticalAttackOn(*at);
}
std::optional<CombatOddsPreview> GameViewModel::combatOddsForSelectedTarget() {
  const std::optional<HexCoordinate> target = selectedCoordinate();
  const std::optional<HexTile> source = activeAttackSourceForSelectedTarget();
  if (!target || !source) return std::nullopt;
  // The rules always send all but 1 LR of the source.
  return std::as_const(*engine_).calculateCombatOdds(source->coordinate(), *target, std::nullopt);
}

// ---- Structures, units, shop and respawns --------------------------------------

void GameViewModel::buildImprovementOnSelectedTile(int improvement) {
  const auto at = selectedCoordinate();
  if (const auto value = caseOf<RegionalImprovement>(improvement); value && at) {
    commands_->structures().buildImprovement(*at, *value);
  }
}
void GameViewModel::buildBaseImprovementOnSelectedTile(int improvement) {
  const auto at = selectedCoordinate();
  if (const auto value = caseOf<HomeBaseImprovement>(improvement); value && at) {
    commands_->structures().buildBaseImprovement(*at, *value);
  }
}
void GameViewModel::demolishStructureOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().demolishStructure(*at);
}
bool GameViewModel::upgradeStructureOnSelectedTile() {
  const auto at = selectedCoordinate();
  return at && commands_->structures().upgradeStructure(*at);
}
void GameViewModel::configureSynthWorkshop(const QVariantList& resources) {
  std::vector<TacticalResourceType> kept;
  for (const QVariant& resource : resources) {
    if (const auto value = caseOf<TacticalResourceType>(resource.toInt())) kept.push_back(*value);
  }
  commands_->structures().configureSynthWorkshop(kept);
}
void GameViewModel::activateShopBoost(const QString& itemID) {
  commands_->structures().activateShopBoost(itemID.toStdString());
}
void GameViewModel::unlockShopItem(const QString& itemID) {
  commands_->structures().unlockShopItem(itemID.toStdString(), ShopUnlockMethod::credits);
}
void GameViewModel::equipShopCosmetic(int slot, const QVariant& itemID) {
  if (const auto value = caseOf<ShopCosmeticSlot>(slot)) {
    commands_->structures().equipShopCosmetic(*value, textOrNone(itemID));
  }
}
void GameViewModel::trainUnitOnSelectedTile(int unitType) {
  const auto at = selectedCoordinate();
  if (const auto value = caseOf<CombatUnitType>(unitType); value && at) commands_->structures().trainUnit(*at, *value);
}
void GameViewModel::upgradeUnitOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().upgradeUnit(*at);
}
void GameViewModel::dismissUnitOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().dismissUnit(*at);
}
void GameViewModel::useUnitAbilityOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().useUnitAbility(*at, std::nullopt);
}
void GameViewModel::useUnitAbilityOnSelectedTileAt(qint64 q, qint64 r) {
  if (const auto at = selectedCoordinate()) commands_->structures().useUnitAbility(*at, HexCoordinate(q, r));
}
void GameViewModel::foundSettlerHubOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().foundSettlerHub(*at);
}
void GameViewModel::establishFootstepFootholdOnSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->structures().establishFootstepFoothold(*at);
}
void GameViewModel::executeComebackRespawn(qint64 q, qint64 r) {
  commands_->structures().executeComebackRespawn(HexCoordinate(q, r));
}
void GameViewModel::executeTrapFreeRespawn(qint64 q, qint64 r) {
  commands_->structures().executeTrapFreeRespawn(HexCoordinate(q, r));
}
bool GameViewModel::isPlayerWipedOut() { return commands_->structures().isPlayerWipedOut(); }
bool GameViewModel::canAffordSettler() { return commands_->structures().canAffordSettler(); }
bool GameViewModel::canEstablishFootstepFoothold(qint64 q, qint64 r) {
  return commands_->structures().canEstablishFootstepFoothold(HexCoordinate(q, r));
}
bool GameViewModel::canAffordFootstepFoothold() { return commands_->structures().canAffordFootstepFoothold(); }

// ---- Ranged -------------------------------------------------------------------------

void GameViewModel::beginRangedTargeting(int kind) {
  const auto at = selectedCoordinate();
  if (const auto value = caseOf<RangedAttackKind>(kind); value && at) {
    commands_->ranged().beginRangedTargeting(*value, *at, std::nullopt);
  }
}
void GameViewModel::triggerHivePulse(int variant) {
  const auto at = selectedCoordinate();
  if (const auto value = caseOf<HivePulseVariant>(variant); value && at) {
    commands_->ranged().triggerHivePulse(*value, *at);
  }
}
bool GameViewModel::canTriggerHivePulse(int variant, qint64 q, qint64 r) {
  const auto value = caseOf<HivePulseVariant>(variant);
  return value && commands_->ranged().canTriggerHivePulse(*value, HexCoordinate(q, r));
}
void GameViewModel::setSiphonDirection(const QString& direction) {
  if (const auto at = selectedCoordinate()) commands_->ranged().setSiphonDirection(direction.toStdString(), *at);
}

// ---- Move cycling ------------------------------------------------------------------------

void GameViewModel::cycleToNextAvailableMove() { commands_->tactics().cycleToNextAvailableMove(); }
void GameViewModel::handleNextOrStrideTap() { commands_->tactics().handleNextOrStrideTap(); }
bool GameViewModel::hasAvailableMoves() { return commands_->tactics().hasAvailableMoves(); }

// ---- Reinforcement --------------------------------------------------------------------------

// Entering or leaving quick pour publishes no field of its own, yet the HUD
// redraws for it: it counts as a batch.
void GameViewModel::toggleQuickPourMode() {
  const bool wasPouring = interactionStateMachine_->isQuickPourActive();
  commands_->reinforcement().toggleQuickPourMode();
  if (interactionStateMachine_->isQuickPourActive() != wasPouring) bumpStateVersion();
}
void GameViewModel::exitQuickPourMode(bool quiet) {
  const bool wasPouring = interactionStateMachine_->isQuickPourActive();
  commands_->reinforcement().exitQuickPourMode(quiet);
  if (interactionStateMachine_->isQuickPourActive() != wasPouring) bumpStateVersion();
}
bool GameViewModel::reinforceTile(qint64 q, qint64 r, qint64 by) {
  return commands_->reinforcement().reinforceTile(HexCoordinate(q, r), by, 0, true);
}
void GameViewModel::reinforceSelectedTile(qint64 by) {
  if (const auto at = selectedCoordinate()) commands_->reinforcement().reinforceTile(*at, by, 0, true);
}
bool GameViewModel::pourOnSelectedTile() {
  const std::optional<HexCoordinate> at = selectedCoordinate();
  return at && commands_->reinforcement().pourOneLR(*at, false, true);
}
void GameViewModel::resetPourCadence() { commands_->reinforcement().resetPourCadence(); }
void GameViewModel::reinforceAttackSourceForSelectedTile() {
  if (const auto at = selectedCoordinate()) commands_->reinforcement().reinforceAttackSourceFor(*at);
}
qint64 GameViewModel::maxTileLRCapacity(qint64 q, qint64 r) {
  return commands_->reinforcement().maxTileLRCapacity(HexCoordinate(q, r));
}
qint64 GameViewModel::remainingLRCapacity(qint64 q, qint64 r) {
  return commands_->reinforcement().remainingLRCapacity(HexCoordinate(q, r));
}

}  // namespace tilora::app
