// GameViewModel: the device reset that the server's answers set off, and
// the copies that make it undoable. A server that answers every read with
// nothing (a fresh, wrong or row-secured project) looks like one that lost
// this player, and one that answers our row without a home base looks like
// one that lost the base; so either reset waits for a second such read a
// polling tick later, copies the saved world and every key the wipe removes
// aside first, and tells the player what happened, why, and where the copy
// is. A device that holds no saved world has nothing to copy; the copies are
// bounded, and the newest one that holds a world is never the one dropped.
// The settings' storage section lists the copies and puts one back.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

constexpr const char* lossReason = "The server no longer listed this player in two reads";
constexpr const char* homelessReason = "The server's row of this player had no home base in two reads";
constexpr const char* whereToRestore = "Settings › General › Storage puts them back.";
constexpr const char* heldLossBanner =
    "⚠️ The server still does not know this device's world · nothing more is reset until it answers otherwise";
constexpr const char* keptAsideBanner =
    "⚠️ The server lost your world · it was copied aside first (Settings › General › Storage)";

std::string spacingText() {
  // Appended: GCC 12 reports a false out-of-bounds copy for `std::string&& + "..."`.
  std::string text = std::to_string(static_cast<int>(ServerLossEvidence::confirmationSpacingSeconds));
  text += " s or more apart";
  return text;
}

// "Your world of 42 tiles and 17 LR in reserve"
std::string worldFiguresText(const PreferenceBackupSummary& copy) {
  if (!copy.ownedTiles || !copy.reserveLR) return "Your saved world";
  const std::string tiles = std::to_string(*copy.ownedTiles) + (*copy.ownedTiles == 1 ? " tile" : " tiles");
  return "Your world of " + tiles + " and " + std::to_string(*copy.reserveLR) + " LR in reserve";
}

// True while a loss is held after a reset that had nothing to keep; the
// player and the log hear of it once.
template <class Tell>
bool isHeld(ServerLossEvidence& evidence, const char* what, Tell tell) {
  if (!evidence.isHeld()) return false;
  if (evidence.takeHoldNotice()) {
    qWarning("%s; after a reset that had nothing to keep, nothing more is reset until it answers otherwise.", what);
    tell();
  }
  return true;
}

}  // namespace

bool GameViewModel::resetAfterServerLostPlayer(const std::string& statusMessage) {
  const Date now = clock_->now();
  if (isHeld(serverLossEvidence_, "The server still lists no player for this device",
             [this] { statusBanner_.set(heldLossBanner); })) {
    return false;
  }
  if (!serverLossEvidence_.sawMissing(now)) {
    if (serverLossEvidence_.firstMissingAt() == now) {
      statusBanner_.set(
          "⚠️ The server does not list your player right now · checking again before anything changes");
    }
    return false;
  }
  const std::string told = "The server answered twice, " + spacingText() +
                           ", that it no longer knows your player, so this device started fresh to match it.";
  return resetKeepingCopy(statusMessage, lossReason, told);
}

bool GameViewModel::resetAfterServerLostHome(const std::string& statusMessage) {
  const Date now = clock_->now();
  if (isHeld(serverHomeLossEvidence_, "The server still holds this player without a home base",
             [this] { statusBanner_.set(heldLossBanner); })) {
    return false;
  }
  if (!serverHomeLossEvidence_.sawMissing(now)) {
    if (serverHomeLossEvidence_.firstMissingAt() == now) {
      statusBanner_.set(
          "⚠️ The server holds your player without a home base right now · checking again before anything changes");
    }
    return false;
  }
  const std::string told = "The server answered twice, " + spacingText() +
                           ", that it holds your player without a home base, so this device started fresh to place "
                           "one again.";
  return resetKeepingCopy(statusMessage, homelessReason, told);
}

bool GameViewModel::resetKeepingCopy(const std::string& statusMessage, const std::string& reason,
                                     const std::string& told) {
  const Date now = clock_->now();
  // The latest world is in the store before it is copied.
  waitForWorldSave();
  // A device without a saved world (a fresh start, or one reset before)
  // has nothing of its own to keep: a copy would only bury the one that
  // holds the world.
  std::optional<PreferenceBackupSummary> copy;
  const bool keptSomething = holdsSavedWorld(*preferences_);
  if (keptSomething) {
    std::string copyKey;
    try {
      copyKey = backUpProgramPreferences(*preferences_, now, reason);
    } catch (const PreferenceWriteError& error) {
      reportProblem(StorageProblem::saveFailed,
                    std::string("Could not copy the world aside before a reset: ") + error.what());
      errorBanner_.set("⚠️ The server asked for a fresh start, but your world could not be copied aside, so nothing "
                       "was reset. Playing on this device goes on.");
      return false;
    }
    for (const std::string& dropped : pruneResetBackups(*preferences_)) {
      qInfo("The older copy %s was dropped to keep the number of copies bounded.", dropped.c_str());
    }
    for (PreferenceBackupSummary& listed : listPreferenceBackups(*preferences_)) {
      if (listed.key == copyKey) copy = std::move(listed);
    }
    qWarning("%s; the stored keys were copied to %s before the reset.", reason.c_str(), copyKey.c_str());
  } else {
    qWarning("%s; this device held no saved world, so nothing was copied before the reset.", reason.c_str());
  }
  resetLocalDeviceToFreshInstall(statusMessage, true);
  if (!keptSomething) {
    // Nothing was kept: the same answer again would only start this fresh
    // device afresh once more.
    serverLossEvidence_.holdUntilPresent();
    serverHomeLossEvidence_.holdUntilPresent();
  }
  if (copy) {
    std::vector<InboxItem> inbox = *inboxItems_;
    inbox.insert(inbox.begin(),
                 InboxItem(UUID::random(), now, keptAsideInboxTitle,
                           told + " " + worldFiguresText(*copy) + ", with your settings, was copied aside first: " +
                               whereToRestore,
                           InboxCategory::alert, InboxSeverity::warning, false, std::nullopt, std::nullopt));
    inboxItems_.set(std::move(inbox));
  }
  // The banner says where the world is as long as a copy holds one, also
  // after a later reset that had nothing to copy.
  const auto copies = listPreferenceBackups(*preferences_);
  if (std::any_of(copies.begin(), copies.end(), [](const auto& listed) { return listed.holdsWorld; })) {
    errorBanner_.set(keptAsideBanner);
  }
  return true;
}

bool GameViewModel::restoreResetBackup(const std::string& key) {
  // A running mode ends first: the copy is the live world's. Nothing of the
  // world in memory may be written over the copy.
  endModeForReset();
  if (worldWriter_) worldWriter_->discardPending();
  try {
    restorePreferenceBackup(*preferences_, key);
  } catch (const PreferenceWriteError& error) {
    reportProblem(StorageProblem::saveFailed, std::string("Could not put the copy back: ") + error.what());
    errorBanner_.set("⚠️ The copy could not be put back: " + std::string(error.what()));
    return false;
  } catch (const std::exception& error) {
    errorBanner_.set("⚠️ " + std::string(error.what()));
    return false;
  }
  // The world and what goes with it, read again from the restored keys as
  // a start-up reads them; the connection carries on.
  serverLossEvidence_.release();
  serverHomeLossEvidence_.release();
  readDisplayNames();
  homeHubState_.set(loadPersistedHomeHubState(*preferences_));
  readAppearance();
  readGameSettings();
  reloadWorldFromStore();
  inboxItems_.set(loadInboxItems());
  statusBanner_.set("✅ Your world was put back from the copy");
  bumpStateVersion();
  return true;
}

void GameViewModel::reloadWorldFromStore() {
  dispatcher_->reset();
  inFlightOptimisticCoordinates_.clear();
  recentlyAcknowledgedCoordinates_.clear();
  recentlyMutatedDiplomacy_.clear();
  restoreSavedWorldOrPreparePlacement();
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
}

}  // namespace tilora::app
