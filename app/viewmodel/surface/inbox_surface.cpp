// Forwards the inbox family's QML calls to the view model.
#include "app/viewmodel/surface/inbox_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

InboxSurface::InboxSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void InboxSurface::refreshShardFeed(bool force) { vm_.refreshShardFeed(force); }

}  // namespace tilora::app
