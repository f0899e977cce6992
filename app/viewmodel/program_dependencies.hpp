#pragma once
// The dependencies the window's view model runs on: the platform's services,
// the map's gesture state machine and animation engine, and the classifier
// over the installed geography. Declared beside the view model that asks for
// them; built in the map's host (app/map/host/program_dependencies.cpp),
// which may include the map's pieces that the view model's layer may not.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

GameViewModel::Dependencies programDependencies();

}  // namespace tilora::app
