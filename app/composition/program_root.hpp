#pragma once
// The program's composition root: the platform's services and the window's
// view model built on them. The program's entry (app/main.cpp) and the
// window tests start the window's view model here and hand it to QML, so the
// screens never make their own. It sits above every other folder of the
// application, as it may assemble any of them.
#include <QObject>
#include <memory>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora {
class Clock;
class PreferenceStore;
}  // namespace tilora

namespace tilora::app {

// The window's view model on the program's services (the desktop's location
// feed, the program's audio, haptic, sign-in, account, notification and
// sleep services, the onboarding flags, the keyboard controls, the map's
// gesture state machine and animation engine, the installed geography and
// the classifier over it), keeping the player's data in `preferences` and
// timing on `clock`; both outlive it.
std::unique_ptr<GameViewModel> makeProgramViewModel(PreferenceStore& preferences, const Clock& clock,
                                                    QObject* parent = nullptr);

}  // namespace tilora::app
