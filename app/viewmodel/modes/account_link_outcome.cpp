// GameViewModel: who the player is. A finished e-mail sign-in is carried
// into the running game (its display name adopted, the sheet closed or a
// region conflict parked for the player's choice, and the device's
// unconfirmed commands dropped when it takes over an existing account); the
// guest id an unlinked device plays under; and the developer tools' gate,
// opened only for an account on the allow-list of the program's setting.
#include "app/services/account/account_link_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

void GameViewModel::applyLinkedAccountOutcome(const AccountLinkOutcome& outcome) {
  if (const auto* conflict = std::get_if<accountLinkOutcome::Conflict>(&outcome)) {
    // The sheet stays open for the player's choice, which comes back as
    // another outcome.
    pendingAccountConflict_.set(conflict->conflict);
    return;
  }
  pendingAccountConflict_.set(std::nullopt);
  isShowingAccountLinkSheet_.set(false);

  const auto* linked = std::get_if<accountLinkOutcome::Linked>(&outcome);
  const auto* adopted = std::get_if<accountLinkOutcome::AdoptedAccount>(&outcome);
  const std::optional<std::string>* accountName =
      linked ? &linked->displayName : adopted ? &adopted->displayName : nullptr;

  if (accountName && *accountName && !(*accountName)->empty()) {
    if (const std::optional<std::string> name = PlayerDisplayNameValidator::validate(**accountName).normalizedValue()) {
      chosenPlayerDisplayName_.set(*name);
      writePreference("the display name", [&] { preferences_->setString(displayNameKey, *name); });
      const auto& players = engine_->players();
      if (auto it = players.find(std::string(GameWorldEngine::localPlayerID)); it != players.end()) {
        PlayerState renamed = it->second;
        renamed.displayName = *name;
        engine_->registerPlayer(std::move(renamed));
        saveWorldSnapshot();
      }
    }
  }

  if (adopted) {
    // The account's player already lives on the server: its state wins over
    // whatever this device had not had confirmed yet.
    selectedCoordinate_.set(std::nullopt);
    selectedAttackSource_.set(std::nullopt);
    dispatcher_->reset();
    inFlightOptimisticCoordinates_.clear();
    recentlyAcknowledgedCoordinates_.clear();
    hasRegisteredPlayerOnServer_.set(true);
    hasCompletedInitialServerUpload_.set(true);
    isShowingDisplayNamePrompt_.set(false);
  }

  showBanner(adopted ? "Signed in." : "Email linked.");
  bumpStateVersion();
  syncShardNow();
}

void GameViewModel::signOutLinkedAccount() {
  programServices().accounts->signOut();
  pendingAccountConflict_.set(std::nullopt);
  selectedCoordinate_.set(std::nullopt);
  selectedAttackSource_.set(std::nullopt);
  dispatcher_->reset();
  inFlightOptimisticCoordinates_.clear();
  recentlyAcknowledgedCoordinates_.clear();
  showBanner("Signed out.");
  bumpStateVersion();
  syncShardNow();
}

std::string GameViewModel::deviceGuestPlayerID() const { return "player-" + baseDeviceUUID(); }

void GameViewModel::unlockDeveloperMode() {
  // The allow-list is the program's setting, read by the account service.
  if (!programServices().accounts->isDeveloperAuthorized()) return;
  if (*isDeveloperModeUnlocked_) return;
  isDeveloperModeUnlocked_.set(true);
  showBanner("🛠 Developer mode unlocked");
  tapHaptic();
}

}  // namespace tilora::app
