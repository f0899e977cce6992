// GameViewModel: the player's privacy choices, reports and unsafe-zone
// flags, the block list, the GPS plausibility check and the three local
// alerts. The choices live in `privacySettings`, whose observer stores the
// whole value at every change; reports and blocks also go to the run's
// moderation service.
#include "app/viewmodel/game_view_model.hpp"
#include "core/engine/local_relation.hpp"

namespace tilora::app {

void GameViewModel::setUsernamePrivacyMode(UsernamePrivacyMode mode) {
  privacySettings_.modify([&](PlayerPrivacySettings& s) { s.usernamePrivacyMode = mode; });
  showBanner("Privacy Mode updated: " + std::string(displayName(mode)));
}

void GameViewModel::setDelayedStrideBroadcast(bool enabled) {
  privacySettings_.modify([&](PlayerPrivacySettings& s) { s.delayStrideBroadcastUntilCompleted = enabled; });
  showBanner(enabled ? "Delayed Walk Broadcast ON: Walks are private until ended."
                     : "Delayed Walk Broadcast OFF: Live steps broadcast in real-time.");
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

bool GameViewModel::canRelocateHomeBase() const { return privacySettings_->canRelocateHomeBase(clock_->now()); }

std::string GameViewModel::formattedRemainingRelocationCooldown() const {
  return privacySettings_->formattedRemainingCooldown(clock_->now());
}

bool GameViewModel::relocateHomeBase(HexCoordinate coordinate) {
  if (!canRelocateHomeBase()) {
    errorBanner_.set("Home Base Relocation on cooldown: " + formattedRemainingRelocationCooldown() + " remaining.");
    scheduleBannerDismissal();
    return false;
  }
  const GameAction move = GameAction::RelocateHomeBase{std::string(GameWorldEngine::localPlayerID), coordinate,
                                                       localPlayer().isPrivacySafeHomeBase};
  const std::string banner = "Home Base relocated to Hex(" + std::to_string(coordinate.q) + ", " +
                             std::to_string(coordinate.r) + "). Cooldown started (7 days).";
  // The cooldown runs only once the rules took the move; a refusal shows
  // the rules' reason and leaves the next attempt free.
  if (!dispatchOptimisticAction(move, banner)) {
    commands_->context().failureCue();
    return false;
  }
  privacySettings_.modify([&](PlayerPrivacySettings& s) { s.recordHomeBaseRelocation(clock_->now()); });
  return true;
}

void GameViewModel::presentTileReportSheet(HexCoordinate coordinate) { reportingTileCoordinate_.set(coordinate); }

TileReport GameViewModel::submitTileReport(HexCoordinate coordinate, TileReportReason reason,
                                           const std::string& details) {
  std::optional<std::string> owner;
  if (const auto tile = engine_->tiles().find(coordinate)) owner = tile->ownership.ownerID();
  TileReport report = safetyService_.get()->submitTileReport(
      coordinate, std::string(GameWorldEngine::localPlayerID), owner, reason, details);
  // With no server nobody else ever sees the report: it only marks the hex
  // here, so the banner must not claim it was sent. It has to fit the
  // toast's two lines, so it leaves out the reason the sheet just showed.
  if (onlineModesNotice()) {
    showBanner("Tile Report not sent: no game server is set up. It is kept on this device until Tilora closes.");
  } else {
    showBanner("Tile Report submitted: " + std::string(displayName(reason)) + ". Thank you for keeping Tilora safe.");
  }
  return report;
}

UnsafePhysicalZoneReport GameViewModel::flagUnsafePhysicalZone(HexCoordinate coordinate, const std::string& name,
                                                               PhysicalHazardType hazardType,
                                                               HazardSeverity severity) {
  UnsafePhysicalZoneReport zone = safetyService_.get()->flagUnsafePhysicalZone(
      coordinate, name, hazardType, severity, std::string(GameWorldEngine::localPlayerID));
  showBanner("Unsafe zone flagged: " + name);
  return zone;
}

void GameViewModel::blockPlayer(const std::string& id) {
  safetyService_.get()->blockPlayer(id);
  privacySettings_.modify([&](PlayerPrivacySettings& s) { s.blockedPlayerIDs.insert(id); });
  showBanner("Blocked player: " + id);
}

void GameViewModel::unblockPlayer(const std::string& id) {
  safetyService_.get()->unblockPlayer(id);
  privacySettings_.modify([&](PlayerPrivacySettings& s) { s.blockedPlayerIDs.erase(id); });
  showBanner("Unblocked player: " + id);
}

LocationValidationResult GameViewModel::validateGPSLocation(const std::optional<LocationSample>& previous,
                                                            const LocationSample& current) {
  LocationValidationResult verdict = spoofDetector_->validate(previous, current, std::nullopt);
  lastLocationValidationResult_.set(verdict);
  return verdict;
}

void GameViewModel::setNotificationPreference(GameNotificationCategory category, bool enabled) {
  privacySettings_.modify([&](PlayerPrivacySettings& s) {
    switch (category) {
      case GameNotificationCategory::borderContest: s.optInBorderContestAlerts = enabled; break;
      case GameNotificationCategory::tradeOffer: s.optInTradeOfferAlerts = enabled; break;
      case GameNotificationCategory::bankCapFull: s.optInBankCapAlerts = enabled; break;
    }
  });
  // The answer only updates the service's own authorisation state.
  if (enabled) notificationService().requestAuthorization({});
}

void GameViewModel::triggerBorderContestAlert(HexCoordinate coordinate, const std::string& attackerFaction) {
  if (!privacySettings_->optInBorderContestAlerts) return;
  notificationService().scheduleBorderContestNotification(coordinate, attackerFaction, 1);
}

void GameViewModel::triggerTradeOfferAlert(const std::string& partnerFaction, const std::string& offerSummary) {
  if (!privacySettings_->optInTradeOfferAlerts) return;
  notificationService().scheduleTradeOfferNotification(partnerFaction, offerSummary, 1);
}

void GameViewModel::triggerBankCapAlertIfNeeded() {
  if (!privacySettings_->optInBankCapAlerts) return;
  const PlayerState player = localPlayer();
  if (player.lrBalance < player.maxTileLRLimit) return;
  notificationService().scheduleBankCapFullNotification(0, std::nullopt);
}

}  // namespace tilora::app
