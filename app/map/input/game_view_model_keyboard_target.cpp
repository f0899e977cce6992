// GameViewModelKeyboardTarget: the keyboard's reads and commands on the view
// model, its view-core host and the gesture state machine.
#include "app/map/input/game_view_model_keyboard_target.hpp"

#include "app/map/input/interaction_state_service.hpp"

namespace tilora::app {

// True on the splash and on the home hub, read afresh from the navigation stage at each call.
bool GameViewModelKeyboardTarget::isOutsideGame() const {
  const AppNavigationStage& stage = vm_.navigationStage();
  return isSplash(stage) || isHomeHub(stage);
}

std::vector<HexCoordinate> GameViewModelKeyboardTarget::visibleTileCoordinates() {
  std::vector<HexCoordinate> out;
  for (const HexTile& tile : vm_.visibleTiles()) out.push_back(tile.coordinate());
  return out;
}

// False without a targeting session, so a caller need not test for one first. With a session, only
// membership in its validTargets counts.
bool GameViewModelKeyboardTarget::isValidRangedTarget(HexCoordinate target) const {
  const auto& session = vm_.activeRangedTargeting();
  return session && session->validTargets.count(target) > 0;
}

// The source may be empty and is passed on as it is.
void GameViewModelKeyboardTarget::reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target,
                                                        std::int64_t lrSent) {
  // The key gives no word on a refused gift.
  (void)vm_.diplomacy().reinforceAllyTileFrom(source, target, lrSent, RefusalShown::quietly);
}

// Two places hold a drag: the hexes kept through the host and the phase in the machine. Clearing
// only one would leave the other mid-drag. With a port that is no InteractionStateService, `from`
// yields null and only the hexes are cleared.
void GameViewModelKeyboardTarget::endDrag() {
  host_.clearDragHexes();
  if (auto* machine = InteractionStateService::from(vm_.interactionStateMachine())) machine->endGesture();
}

// Setting the text does not start the dismissal here; the second call does.
void GameViewModelKeyboardTarget::showStatusBanner(const std::string& text) {
  vm_.setStatusBanner(text);
  vm_.scheduleBannerDismissal();
}

void GameViewModelKeyboardTarget::showErrorBanner(const std::string& text) {
  vm_.setErrorBanner(text);
  vm_.scheduleBannerDismissal();
}

void GameViewModelKeyboardTarget::triggerConstructionHaptic() { vm_.screenHaptics().triggerConstruction(); }

void GameViewModelKeyboardTarget::triggerCombatDefeatHaptic() { vm_.screenHaptics().triggerCombatDefeat(); }

}  // namespace tilora::app
