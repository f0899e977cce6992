// Forwards the safety family's QML calls to the view model.
#include "app/viewmodel/surface/safety_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

SafetySurface::SafetySurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void SafetySurface::togglePrivacySafeHomeMode() { vm_.togglePrivacySafeHomeMode(); }
void SafetySurface::setDelayedStrideBroadcast(bool enabled) { vm_.setDelayedStrideBroadcast(enabled); }
bool SafetySurface::canRelocateHomeBase() const { return vm_.canRelocateHomeBase(); }
void SafetySurface::blockPlayerID(const QString& id) { vm_.blockPlayerID(id); }

}  // namespace tilora::app
