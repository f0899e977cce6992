/*
 * Carries the player's safety and account choices to the places that keep them, holding no state
 * besides the SafetyState reference. Lasting choices go through modifyPrivacySettings, reports and
 * blocks go to the moderation service, and home base changes run as RelocateHomeBase actions so
 * that the engine's rules decide on them. The relocation cooldown and the alert opt-ins are read
 * back from those same settings before a move or an alert goes ahead. Account outcomes are applied
 * in a fixed order that ends with the announcement, because announcing also starts a sync.
 */
#include "app/viewmodel/surface/safety_surface.hpp"

#include "app/services/account/account_link.hpp"
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora::app {

// The reference is kept for the whole life of this object, so the state has to outlive it.
SafetySurface::SafetySurface(SafetyState& state, QObject* parent) : QObject(parent), state_(state) {}

void SafetySurface::setUsernamePrivacyMode(UsernamePrivacyMode mode) {
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) { s.usernamePrivacyMode = mode; });
  state_.shared().core().setStatusBanner("Privacy Mode updated: " + std::string(displayName(mode)));
}

void SafetySurface::setDelayedStrideBroadcast(bool enabled) {
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) { s.delayStrideBroadcastUntilCompleted = enabled; });
  state_.shared().core().setStatusBanner(enabled ? "Delayed Walk Broadcast ON: Walks are private until ended."
                                                 : "Delayed Walk Broadcast OFF: Live steps broadcast in real-time.");
}

void SafetySurface::togglePrivacySafeHomeMode() {
  const PlayerState player = state_.shared().core().localPlayer();
  const bool privacySafe = !player.isPrivacySafeHomeBase;
  // The switch reuses the relocation action with the present coordinate, so only the flag differs.
  // This method neither asks canRelocateHomeBase nor records a relocation, so it works during a
  // cooldown and does not start one itself.
  state_.commands().context().performEngineAction(
      GameAction::RelocateHomeBase{std::string(GameWorldEngine::localPlayerID), player.homeBaseCoordinate, privacySafe},
      privacySafe ? "🔒 Privacy-Safe mode enabled." : "📍 Standard Home Base mode enabled.");
}

// Uses the core's clock, the same one relocateHomeBase stamps a move with; the two must stay on
// one clock for the remaining time to be right.
bool SafetySurface::canRelocateHomeBase() const {
  return state_.privacySettings().canRelocateHomeBase(state_.shared().core().now());
}

std::string SafetySurface::formattedRemainingRelocationCooldown() const {
  return state_.privacySettings().formattedRemainingCooldown(state_.shared().core().now());
}

bool SafetySurface::relocateHomeBase(HexCoordinate coordinate) {
  ViewCoreHost& core = state_.shared().core();
  if (!canRelocateHomeBase()) {
    core.setErrorBanner("Home Base Relocation on cooldown: " + formattedRemainingRelocationCooldown() + " remaining.");
    core.scheduleBannerDismissal();
    return false;
  }
  // The current privacy flag travels with the move, so relocating never switches the mode by
  // accident.
  const GameAction move = GameAction::RelocateHomeBase{std::string(GameWorldEngine::localPlayerID), coordinate,
                                                       core.localPlayer().isPrivacySafeHomeBase};
  // For q = 3 and r = -2 this reads "Hex(3, -2)". The seven days are plain text here, while the
  // cooldown itself is worked out in PlayerPrivacySettings, so a change of its length has to be
  // made in both.
  const std::string banner = "Home Base relocated to Hex(" + std::to_string(coordinate.q) + ", " +
                             std::to_string(coordinate.r) + "). Cooldown started (7 days).";
  // The cooldown runs only once the rules took the move; a refusal shows
  // the rules' reason and leaves the next attempt free.
  CommandContext& context = state_.commands().context();
  if (!context.dispatchOptimisticAction(move, banner)) {
    context.failureCue();
    return false;
  }
  const Date now = core.now();
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) { s.recordHomeBaseRelocation(now); });
  return true;
}

// One optional coordinate stands for the sheet: a value names the hex being reported, and nullopt
// means that no report is open.
void SafetySurface::presentTileReportSheet(HexCoordinate coordinate) { state_.setReportingTileCoordinate(coordinate); }
void SafetySurface::dismissTileReportSheet() { state_.setReportingTileCoordinate(std::nullopt); }

TileReport SafetySurface::submitTileReport(HexCoordinate coordinate, TileReportReason reason,
                                           const std::string& details) {
  // Stays empty when the engine has no tile stored at the coordinate, so a wild hex can be
  // reported too.
  std::optional<std::string> owner;
  if (const auto tile = state_.shared().core().engine().tiles().find(coordinate)) owner = tile->ownership.ownerID();
  // The report is made before the server check below, which only picks the banner; the caller gets
  // the same report either way.
  TileReport report = state_.moderation().submitTileReport(coordinate, std::string(GameWorldEngine::localPlayerID),
                                                           owner, reason, details);
  // With no server nobody else ever sees the report: it only marks the hex
  // here, so the banner must not claim it was sent. It has to fit the
  // toast's two lines, so it leaves out the reason the sheet just showed.
  if (!state_.hasGameServer()) {
    state_.shared().core().setStatusBanner(
        "Tile Report not sent: no game server is set up. It is kept on this device until Tilora closes.");
  } else {
    state_.shared().core().setStatusBanner("Tile Report submitted: " + std::string(displayName(reason)) +
                                           ". Thank you for keeping Tilora safe.");
  }
  return report;
}

UnsafePhysicalZoneReport SafetySurface::flagUnsafePhysicalZone(HexCoordinate coordinate, const std::string& name,
                                                               PhysicalHazardType hazardType,
                                                               HazardSeverity severity) {
  UnsafePhysicalZoneReport zone = state_.moderation().flagUnsafePhysicalZone(
      coordinate, name, hazardType, severity, std::string(GameWorldEngine::localPlayerID));
  state_.shared().core().setStatusBanner("Unsafe zone flagged: " + name);
  return zone;
}

// A block is written twice: the moderation service answers blockedPlayerIDs(), and the privacy
// settings are what gets stored. Change both together, or the list shown and the list saved drift
// apart. Blocking an ID again adds no second entry to the settings.
void SafetySurface::blockPlayer(const std::string& id) {
  state_.moderation().blockPlayer(id);
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) { s.blockedPlayerIDs.insert(id); });
  state_.shared().core().setStatusBanner("Blocked player: " + id);
}

// Mirrors blockPlayer and has to undo both of its writes. Erasing an ID that is not in the
// settings does nothing, but the banner still shows.
void SafetySurface::unblockPlayer(const std::string& id) {
  state_.moderation().unblockPlayer(id);
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) { s.blockedPlayerIDs.erase(id); });
  state_.shared().core().setStatusBanner("Unblocked player: " + id);
}

// Publishes the verdict and returns it, but acts on neither a good nor a bad one; that is left to
// the caller. The previous sample may be missing, as for a first fix.
LocationValidationResult SafetySurface::validateGPSLocation(const std::optional<LocationSample>& previous,
                                                            const LocationSample& current) {
  ViewCoreHost& core = state_.shared().core();
  LocationValidationResult verdict = core.spoofDetector().validate(previous, current, std::nullopt);
  core.setLastLocationValidationResult(verdict);
  return verdict;
}

void SafetySurface::setNotificationPreference(GameNotificationCategory category, bool enabled) {
  // The switch sits inside the change function so that one call changes one flag in one
  // publication. It has no default case, which lets a compiler warn when a new category lacks its
  // flag.
  state_.modifyPrivacySettings([&](PlayerPrivacySettings& s) {
    switch (category) {
      case GameNotificationCategory::borderContest: s.optInBorderContestAlerts = enabled; break;
      case GameNotificationCategory::tradeOffer: s.optInTradeOfferAlerts = enabled; break;
      case GameNotificationCategory::bankCapFull: s.optInBankCapAlerts = enabled; break;
    }
  });
  // The answer only updates the service's own authorisation state.
  if (enabled) state_.notifications().requestAuthorization({});
}

// The opt-in is read at each call, so turning the alert off takes effect from the next trigger on.
void SafetySurface::triggerBorderContestAlert(HexCoordinate coordinate, const std::string& attackerFaction) {
  if (!state_.privacySettings().optInBorderContestAlerts) return;
  state_.notifications().scheduleBorderContestNotification(coordinate, attackerFaction, 1);
}

void SafetySurface::triggerTradeOfferAlert(const std::string& partnerFaction, const std::string& offerSummary) {
  if (!state_.privacySettings().optInTradeOfferAlerts) return;
  state_.notifications().scheduleTradeOfferNotification(partnerFaction, offerSummary, 1);
}

void SafetySurface::triggerBankCapAlertIfNeeded() {
  if (!state_.privacySettings().optInBankCapAlerts) return;
  const PlayerState player = state_.shared().core().localPlayer();
  // Reaching the limit already counts as full: with a limit of 500, a balance of 499 returns here
  // and 500 goes on to the alert. No earlier alert is remembered here, so each call at or above
  // the limit reaches the service.
  if (player.lrBalance < player.maxTileLRLimit) return;
  state_.notifications().scheduleBankCapFullNotification(0, std::nullopt);
}

void SafetySurface::applyLinkedAccountOutcome(const AccountLinkOutcome& outcome) {
  // A conflict ends the work here: the name, the sheet and the waiting commands stay as they are
  // until the player has chosen.
  if (const auto* conflict = std::get_if<accountLinkOutcome::Conflict>(&outcome)) {
    state_.setPendingAccountConflict(conflict->conflict);
    return;
  }
  // Also clears a conflict parked by an earlier outcome, since the player's choice comes back
  // through this method.
  state_.setPendingAccountConflict(std::nullopt);
  state_.setShowingAccountLinkSheet(false);

  const auto* linked = std::get_if<accountLinkOutcome::Linked>(&outcome);
  const auto* adopted = std::get_if<accountLinkOutcome::AdoptedAccount>(&outcome);
  // Points at the name of whichever outcome arrived, or is null for neither. The test below then
  // goes through pointer, optional and text in that order, as each step guards the next
  // dereference.
  const std::optional<std::string>* accountName =
      linked ? &linked->displayName : adopted ? &adopted->displayName : nullptr;
  if (accountName && *accountName && !(*accountName)->empty()) {
    // The normalized form is adopted, not the raw one. A name the validator refuses is skipped,
    // and the sign-in carries on with the name unchanged.
    if (const std::optional<std::string> name = PlayerDisplayNameValidator::validate(**accountName).normalizedValue())
      state_.adoptDisplayName(*name);
  }

  // Only taking over an account drops waiting commands; linking an email keeps the same player, so
  // its commands still count.
  if (adopted) {
    // The account's player wins over whatever this device had not had
    // confirmed yet.
    state_.dropUnconfirmedCommands();
    state_.markPlayerOnServer();
  }
  // Comes last because it starts a sync, which should find the name, the commands and the server
  // mark already settled.
  state_.announceAccountChange(adopted ? "Signed in." : "Email linked.");
}

void SafetySurface::setPendingAccountConflict(std::optional<AccountRegionConflict> conflict) {
  state_.setPendingAccountConflict(std::move(conflict));
}

void SafetySurface::signOutLinkedAccount() {
  // The session ends before the announcement, whose sync would otherwise still run under the
  // account.
  state_.accounts().signOut();
  state_.setPendingAccountConflict(std::nullopt);
  state_.dropUnconfirmedCommands();
  state_.announceAccountChange("Signed out.");
}

std::vector<std::string> SafetySurface::blockedPlayerIDs() const {
  // Held in a local so that begin and end come from the same container, even if the service
  // returns a fresh copy per call.
  const auto ids = state_.moderation().currentBlockedPlayerIDs();
  return {ids.begin(), ids.end()};
}

// Counts what the spoof detector holds; zones flagged through flagUnsafePhysicalZone are handed to
// the moderation service instead.
std::size_t SafetySurface::restrictedZoneCount() const {
  return state_.shared().core().spoofDetector().restrictedZones.size();
}

}  // namespace tilora::app
