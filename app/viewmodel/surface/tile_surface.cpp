// The tile family. The screens' numbers become hexes here; every command
// runs on the tile it names, through the command layer, which checks,
// banners and sounds it.
#include "app/viewmodel/surface/tile_surface.hpp"

#include <string>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "app/viewmodel/tap_router.hpp"
#include "app/viewmodel/tile_bookmarks.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

TileSurface::TileSurface(TileState& state, QObject* parent) : QObject(parent), state_(state) {}

// Two steps because the router is handed only the core, while the tile marked for trade is reached
// through the TileState.
void TileSurface::clearSelection() {
  taps::clearSelection(state_.shared().core());
  state_.clearPreselectedTileForTrade();
}

void TileSurface::confirmHomeBasePlacement(bool isPrivacySafe) {
  ViewCoreHost& core = state_.shared().core();
  placement::confirmHomeBasePlacement(core, isPrivacySafe);
  // Placement reports nothing back, so its outcome is read from the core afterwards: still placing
  // means the base was not set and onboarding stays open. The flag is written only when it is
  // showing.
  if (!core.isPlacingHomeBase() && state_.isShowingOnboardingFlow()) state_.setShowingOnboardingFlow(false);
}

void TileSurface::tapHex(qint64 q, qint64 r) { taps::handleHexTap(state_.shared().core(), HexCoordinate(q, r)); }

// QML calls this form with four plain numbers and C++ callers use the hex form; both end in the
// same command, so the check belongs there and not in either overload.
bool TileSurface::canExecuteDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  return canExecuteDragAction(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}
bool TileSurface::canExecuteDragAction(HexCoordinate from, HexCoordinate to) {
  return state_.commands().tiles().canExecuteDragAction(from, to);
}
void TileSurface::executeDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  executeDragAction(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}
void TileSurface::executeDragAction(HexCoordinate from, HexCoordinate to) {
  state_.commands().tiles().executeDragAction(from, to);
}
void TileSurface::transferFriendlyLR(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  state_.commands().tiles().transferFriendlyLR(HexCoordinate(fromQ, fromR), HexCoordinate(toQ, toR));
}

// Respawns are run by the structure commands, not the tile commands, although the board offers
// them as tile operations.
void TileSurface::executeComebackRespawn(qint64 q, qint64 r) {
  state_.commands().structures().executeComebackRespawn(HexCoordinate(q, r));
}
void TileSurface::executeTrapFreeRespawn(qint64 q, qint64 r) { executeTrapFreeRespawn(HexCoordinate(q, r)); }
void TileSurface::executeTrapFreeRespawn(HexCoordinate at) {
  state_.commands().structures().executeTrapFreeRespawn(at);
}
void TileSurface::respawnWipedPlayer(const LocalRule::RespawnWipedPlayer& respawn) {
  state_.commands().structures().respawnWipedPlayer(respawn);
}
bool TileSurface::isPlayerWipedOut() { return state_.commands().structures().isPlayerWipedOut(); }

void TileSurface::cycleToNextAvailableMove() { state_.commands().tactics().cycleToNextAvailableMove(); }
bool TileSurface::hasAvailableMoves() { return state_.commands().tactics().hasAvailableMoves(); }

void TileSurface::toggleQuickPourMode() {
  ViewCoreHost& core = state_.shared().core();
  // Must be read before the command runs, since the comparison below is how a change is noticed.
  const bool wasPouring = core.isQuickPourActive();
  state_.commands().reinforcement().toggleQuickPourMode();
  // Bumps only on a real change: off to on or on to off counts once, while a toggle that leaves
  // the mode as it was publishes nothing.
  if (core.isQuickPourActive() != wasPouring) core.bumpStateVersion();
}
void TileSurface::exitQuickPourMode(bool quiet) {
  ViewCoreHost& core = state_.shared().core();
  const bool wasPouring = core.isQuickPourActive();
  state_.commands().reinforcement().exitQuickPourMode(quiet);
  // Leaving a mode that was not active compares false with false, so repeated exits cause no extra
  // redraw.
  if (core.isQuickPourActive() != wasPouring) core.bumpStateVersion();
}

bool TileSurface::reinforceTile(qint64 q, qint64 r, qint64 by) {
  // Fixes what QML does not choose: step index 0 and automatic lifting on. A caller holding its
  // own pour step uses the overload below.
  return reinforceTile(HexCoordinate(q, r), by, 0, true);
}
bool TileSurface::reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) {
  return state_.commands().reinforcement().reinforceTile(at, by, stepIndex, autoLiftIfCommandReady);
}
// The lift choice has three states: true, false, or none. None is passed on as it is, leaving the
// decision to the command.
bool TileSurface::pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty,
                            std::optional<bool> autoLiftIfCommandReady) {
  return state_.commands().reinforcement().pourOneLR(into, autoExitIfReserveEmpty, autoLiftIfCommandReady);
}
void TileSurface::reinforceAttackSourceFor(HexCoordinate target) {
  state_.commands().reinforcement().reinforceAttackSourceFor(target);
}
void TileSurface::growAttackSource(HexCoordinate source) {
  state_.commands().reinforcement().growAttackSource(source);
}
// Asked of the reinforcement commands on each call, so a screen should read it again after a pour
// instead of counting down itself.
qint64 TileSurface::remainingLRCapacity(qint64 q, qint64 r) {
  return state_.commands().reinforcement().remainingLRCapacity(HexCoordinate(q, r));
}
void TileSurface::resetPourCadence() { state_.commands().reinforcement().resetPourCadence(); }

int TileSurface::ownedTileCount() const {
  // The engine is keyed by player id as a std::string, hence the conversion; the count is narrowed
  // to int for QML.
  return static_cast<int>(state_.shared().core().engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)));
}
// Read live from the local player; QML has no change signal here and must re-read when the state
// version moves.
qint64 TileSurface::reserveLR() const { return state_.shared().core().localPlayer().lrBalance; }

// The router's selection reads take the host it writes through; they only read.
std::optional<HexTile> TileSurface::activeAttackSourceForSelectedTarget() const {
  // Compiles in a const method because constness does not pass through the reference member:
  // state_ still hands out a mutable host. Keeping these reads free of writes is up to the router.
  return taps::activeAttackSourceForSelectedTarget(state_.shared().core());
}
std::vector<HexTile> TileSurface::adjacentOwnedSourcesForSelectedTarget() const {
  return taps::adjacentOwnedSourcesForSelectedTarget(state_.shared().core());
}
bool TileSurface::isActiveAttackSource(HexCoordinate hex) const {
  return taps::isActiveAttackSource(state_.shared().core(), hex);
}
// Writes the pick that the reads above consult, so call it before claiming or attacking from the
// chosen source.
void TileSurface::chooseAttackSource(HexCoordinate source) { taps::chooseAttackSource(state_.shared().core(), source); }

// Names only the target; use the next method when the source is already known, so the selection
// plays no part.
void TileSurface::claimWildTile(HexCoordinate target) { state_.commands().tiles().claimWildTile(target); }
void TileSurface::claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target) {
  state_.commands().tiles().claimWildTileFromSource(source, target);
}
void TileSurface::attackRivalTileFromSource(HexCoordinate source, HexCoordinate target) {
  state_.commands().tiles().attackRivalTileFromSource(source, target);
}
void TileSurface::launchTacticalAttackOn(HexCoordinate target) {
  state_.commands().tiles().launchTacticalAttackOn(target);
}
// Takes the finished action instead of hexes, so nothing is worked out again between the offer and
// the command.
void TileSurface::submitAttack(const GameAction::LaunchTacticalAttack& attack) {
  state_.commands().tiles().submitAttack(attack);
}

bool TileSurface::canBookmark(HexCoordinate at) const {
  // The const reference limits this to the engine's read-only calls. It is a question for the
  // screen and changes no bookmark.
  const GameWorldEngine& engine = state_.shared().core().engine();
  return engine.canBookmarkTile(at, std::string(GameWorldEngine::localPlayerID));
}
// Bookmark changes go to the bookmark functions with the core, not through the game commands that
// the claims and attacks use.
void TileSurface::saveTileBookmark(HexCoordinate at, const std::string& name, TileBookmarkTag tag) {
  bookmarks::saveTileBookmark(state_.shared().core(), at, name, tag);
}
void TileSurface::removeTileBookmark(HexCoordinate at) { bookmarks::removeTileBookmark(state_.shared().core(), at); }
void TileSurface::toggleQuickBookmark(HexCoordinate at) { bookmarks::toggleQuickBookmark(state_.shared().core(), at); }
void TileSurface::flyToBookmark(const TileBookmark& bookmark) {
  bookmarks::flyToBookmark(state_.shared().core(), bookmark);
}

}  // namespace tilora::app
