// The display-name modal's port onto the game; see display_name_port.hpp.
#include "app/screens/account/display_name_port.hpp"

#include <QTimer>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

namespace tilora::app {

namespace {

// The sync answers a malformed name at once; the modal is promised every
// answer in a later turn of the event loop.
DisplayNames::Answer answerLater(GameViewState& viewModel, DisplayNamePort::Answer answer) {
  return [&viewModel, answer = std::move(answer)](const DisplayNameAvailabilityStatus& verdict) {
    QTimer::singleShot(0, &viewModel, [answer, verdict] { answer(verdict); });
  };
}

}  // namespace

bool ViewModelDisplayNamePort::canDismiss() const { return viewModel_.canDismissDisplayNamePrompt(); }

std::string ViewModelDisplayNamePort::suggestedName() const { return viewModel_.settings().suggestedDisplayName(); }

std::optional<std::string> ViewModelDisplayNamePort::gameCenterAlias() const {
  return viewModel_.settings().gameCenterAlias();
}

void ViewModelDisplayNamePort::checkAvailability(const std::string& name, Answer answer) {
  viewModel_.settings().checkDisplayNameAvailability(name, answerLater(viewModel_, std::move(answer)));
}

void ViewModelDisplayNamePort::confirm(const std::string& name, Answer answer) {
  viewModel_.settings().confirmPlayerDisplayName(name, answerLater(viewModel_, std::move(answer)));
}

void ViewModelDisplayNamePort::close() { viewModel_.settings().closeDisplayNamePrompt(); }

}  // namespace tilora::app
