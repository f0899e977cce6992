#pragma once
// What the gameplay commands reach beyond the view model's core: the
// dispatcher, the shard they stamp, the sound and haptic services, the
// settings, the turn timer's guards, the mode evaluation after a command
// inside an isolated session, and the one narrow hook through which a
// command reaches the backend. The command families are plain C++ over this
// host, so tests run them over a real engine with a recording host; the view
// model's adapter is the production host. Main thread only.
#include <optional>
#include <string>

#include "app/viewmodel/view_core_host.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/base/uuid.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/game_command_envelope.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora::app {

// Where commands hand their results to the backend. Every call does nothing
// until the online sync installs its own; commands never call it while an
// isolated session owns the engine.
class CommandSyncPort {
 public:
  virtual ~CommandSyncPort() = default;
  // An accepted command of the live world, for the authority to confirm.
  virtual void submitCanonicalEnvelope(const GameCommandEnvelope& /*envelope*/, const GameAction& /*localAction*/,
                                       std::optional<HexCoordinate> /*target*/,
                                       std::optional<HexCoordinate> /*source*/) {}
  // The local player row and the owned tiles after turns ran.
  virtual void syncTurnAdvanceToServer() {}
  // Whether a server answers the commands sent now; without one nothing can
  // refuse a command, so no world from before it need be kept.
  virtual bool confirmsCommands() const { return false; }
  // The new home base after a placement or a respawn.
  virtual void syncPlacedHomeBaseToServer() {}
  virtual void syncPlayerStateToServer() {}
  // The relation row between the local player and that faction.
  virtual void syncDiplomacyToServer(const std::string& /*factionID*/) {}
  // The local player's trade routes, and the route just closed when there is one.
  virtual void syncTradeRoutesToServer(const std::optional<std::string>& /*closedRouteID*/) {}
};

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // Selection, gesture, banners, engine, saving and the session test.
  virtual ViewCoreHost& core() = 0;
  virtual GameActionDispatcher& dispatcher() = 0;
  // The shard stamped on dispatched envelopes.
  virtual HexShardID activeCanonicalShardID() = 0;
  virtual AudioPort& audio() = 0;
  virtual HapticsPort& haptics() = 0;
  virtual CommandSyncPort& sync() = 0;
  virtual const GameSettings& gameSettings() const = 0;

  // Runs the progress check of the first isolated session that is active,
  // after an accepted command.
  virtual void evaluateIsolatedSessionProgress(const GameAction& action) = 0;

  // ---- Turn timer guards ----------------------------------------------------
  virtual bool isAppActiveForPresence() const = 0;
  // A play mode is on screen (not the splash, not the hub).
  virtual bool isInGame() const = 0;

  // ---- Tile commands' own state ----------------------------------------------
  virtual std::optional<HexCoordinate> activeDragSourceHex() const = 0;
  virtual bool isShowingDeclareWarConfirmation() const = 0;
  virtual void setShowingDeclareWarConfirmation(bool showing) = 0;
  virtual std::optional<std::string> pendingWarDeclarationFactionID() const = 0;
  // Setting none also clears both pending attack hexes.
  virtual void setPendingWarDeclarationFactionID(std::optional<std::string> factionID) = 0;
  virtual std::optional<HexCoordinate> pendingWarAttackSource() const = 0;
  virtual std::optional<HexCoordinate> pendingWarAttackTarget() const = 0;
  virtual void setPendingWarAttack(std::optional<HexCoordinate> source, std::optional<HexCoordinate> target) = 0;
  virtual void openDiplomacySheet(std::optional<std::string> focusingFactionID) = 0;
  virtual void checkAndTriggerFirstContactCameraPan() = 0;

  // ---- Ranged aim and quick pour -----------------------------------------------
  virtual const std::optional<RangedTargetingSession>& activeRangedTargeting() const = 0;
  virtual void setActiveRangedTargeting(std::optional<RangedTargetingSession> session) = 0;
  // The board's gesture core, each followed by its publication.
  virtual void enterRangedTargeting(HexCoordinate source) = 0;
  virtual void exitRangedTargeting(bool canCommandSource) = 0;
  virtual void enterQuickPour() = 0;
  virtual int activePourStepIndex() const = 0;
  virtual std::int64_t committedLRForAttack() const = 0;

  // ---- Move cycling, walks and raider feedback ------------------------------------
  virtual int currentNextMoveIndex() const = 0;
  virtual void setCurrentNextMoveIndex(int index) = 0;
  virtual std::optional<UUID> lastHandledRaiderEventID() const = 0;
  virtual void setLastHandledRaiderEventID(std::optional<UUID> id) = 0;
  // The walk commands plug in here.
  virtual void startStride() = 0;
  virtual void endStride() = 0;
};

}  // namespace tilora::app
