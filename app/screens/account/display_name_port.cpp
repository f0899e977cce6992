// The display-name modal's offline stand-in; see display_name_port.hpp.
#include "app/screens/account/display_name_port.hpp"

#include <QTimer>

#include "app/services/signin/game_center_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/text.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

namespace {

// Answers later, as a request would.
void answerLater(GameViewModel& viewModel, DisplayNamePort::Answer answer, DisplayNameAvailability verdict) {
  QTimer::singleShot(0, &viewModel, [answer = std::move(answer), verdict = std::move(verdict)] { answer(verdict); });
}

}  // namespace

bool OfflineDisplayNamePort::canDismiss() const { return viewModel_.canDismissDisplayNamePrompt(); }

std::string OfflineDisplayNamePort::suggestedName() const {
  if (const auto& chosen = viewModel_.chosenPlayerDisplayName(); chosen && !chosen->empty()) return *chosen;
  if (const auto alias = gameCenterAlias(); alias && text::lowercased(*alias) != "player") {
    if (auto name = PlayerDisplayNameValidator::validate(*alias).normalizedValue()) return *name;
  }
  return {};
}

std::optional<std::string> OfflineDisplayNamePort::gameCenterAlias() const {
  const auto& gameCenter = GameCenterService::shared();
  if (!gameCenter.isAuthenticated()) return std::nullopt;
  return gameCenter.playerAlias();
}

void OfflineDisplayNamePort::checkAvailability(const std::string& name, Answer answer) {
  const auto result = PlayerDisplayNameValidator::validate(name);
  answerLater(viewModel_, std::move(answer),
              result.isValid() ? DisplayNameAvailability::networkError(unreachableMessage)
                               : DisplayNameAvailability::invalid(*result.errorMessage()));
}

void OfflineDisplayNamePort::confirm(const std::string& name, Answer answer) {
  checkAvailability(name, std::move(answer));
}

void OfflineDisplayNamePort::close() { viewModel_.setShowingDisplayNamePrompt(false); }

}  // namespace tilora::app
