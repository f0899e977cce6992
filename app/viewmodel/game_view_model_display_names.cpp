// GameViewModel: the display-name status the settings family's name checks
// publish, the prompt's dismissal, and the name another player is shown by.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/display_names.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora::app {
namespace {

int statusValue(DisplayNameAvailabilityStatus::Kind kind) {
  using Kind = DisplayNameAvailabilityStatus::Kind;
  switch (kind) {
    case Kind::available: return GameViewModel::NameAvailable;
    case Kind::invalid: return GameViewModel::NameInvalid;
    case Kind::taken: return GameViewModel::NameTaken;
    case Kind::networkError: return GameViewModel::NameNetworkError;
    case Kind::unchecked: return GameViewModel::NameUnchecked;
    case Kind::checking: return GameViewModel::NameChecking;
    case Kind::idle: break;
  }
  return GameViewModel::NameIdle;
}

}  // namespace

void GameViewModel::showDisplayNameAnswer(int request, const DisplayNameAvailabilityStatus& answer) {
  if (request != displayNameRequest_) return;
  displayNameStatus_ = statusValue(answer.kind);
  displayNameStatusText_ = QString::fromStdString(answer.text);
  Q_EMIT displayNameStatusChanged();
}

void GameViewModel::dismissDisplayNamePrompt() {
  if (*canDismissDisplayNamePrompt_) isShowingDisplayNamePrompt_.set(false);
}

QString GameViewModel::suggestedPlayerDisplayNameText() const {
  return QString::fromStdString(onlineSync_->names().suggestedPlayerDisplayName());
}

std::string GameViewModel::effectiveDisplayName(const std::string& playerID) const {
  const auto& players = engine_->players();
  const auto player = players.find(playerID);
  if (player == players.end()) return "Unknown Sovereign";
  // The standing the rules act on: a rival's pact with another player does
  // not make it the local player's ally.
  return privacySettings_->effectiveDisplayName(player->second, std::string(GameWorldEngine::localPlayerID),
                                                localRelationToward(*engine_, playerID));
}

}  // namespace tilora::app
