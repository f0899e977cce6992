// The window's view model's dependencies: the program's own services, the
// map's gesture state machine and animation engine, and the classifier
// reading the installed geography.
#include "app/viewmodel/program_dependencies.hpp"

#include <memory>

#include "app/map/animation/board_animation_service.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/viewmodel/geography_refresh.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

GameViewModel::Dependencies programDependencies() {
  GameViewModel::Dependencies dependencies;
  dependencies.services = ViewModelServices::platform();
  dependencies.services.interactionStateMachine = std::make_unique<InteractionStateService>();
  dependencies.services.hexBoardAnimationEngine = std::make_unique<BoardAnimationService>();
  dependencies.services.geographyClassifier = makeMapGeographyClassifier(sharedPreferences());
  return dependencies;
}

}  // namespace tilora::app
