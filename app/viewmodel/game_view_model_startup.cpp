// GameViewModel: start-up, and the stored world and inbox it reads.
#include <QTimer>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::startUp() {
  homeHubState_.set(HomeHubState::load(*preferences_));
  soloSaveSummaries_.set(soloStore_.allSaveSummaries());
  auto chosen = preferences_->string(displayNameKey);
  if (chosen && chosen->empty()) chosen.reset();
  chosenPlayerDisplayName_.set(chosen);
  QTimer::singleShot(0, this, &GameViewModel::connectAndVerifyServer);
}

void GameViewModel::saveHomeHubState() { homeHubState_->save(*preferences_); }

void GameViewModel::saveWorldSnapshot() {}

void GameViewModel::saveInboxItems() {}

}  // namespace tilora::app
