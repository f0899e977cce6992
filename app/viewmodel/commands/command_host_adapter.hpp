/*
 * Binds the abstract command host to one GameViewModel, so that command code can run without
 * knowing that class. It borrows both the view model and the sync port and owns neither. Each
 * override forwards at the moment it is called, so a change in the view model, or a port swapped
 * with setSync, takes effect from the next call.
 */
#pragma once
// GameViewModel's fields and services behind the command host. The online
// sync plugs its backend writes in with `setSync`; until then the inert
// hook is used.
#include "app/viewmodel/commands/command_host.hpp"

namespace tilora::app {

// A forward declaration is enough here, since the header only holds a reference; the .cpp includes
// the full type to reach its members.
class GameViewModel;

class CommandHostAdapter final : public CommandHost {
 public:
  // Only binds the reference and calls nothing on it, so the adapter can be built while the view
  // model is still under construction.
  explicit CommandHostAdapter(GameViewModel& vm) : vm_(vm) {}

  // Not owned; null puts the inert hook back.
  void setSync(CommandSyncPort* sync) { sync_ = sync; }

  ViewCoreHost& core() override;
  GameActionDispatcher& dispatcher() override;
  HexShardID activeCanonicalShardID() override;
  AudioPort& audio() override;
  HapticsPort& haptics() override;
  // Ask for the port at each use and do not keep the reference: after setSync an earlier one is no
  // longer the port in force.
  CommandSyncPort& sync() override;
  const GameSettings& gameSettings() const override;
  void evaluateIsolatedSessionProgress(const GameAction& action) override;
  bool isAppActiveForPresence() const override;
  bool isInGame() const override;
  std::optional<HexCoordinate> activeDragSourceHex() const override;
  bool isShowingDeclareWarConfirmation() const override;
  void setShowingDeclareWarConfirmation(bool showing) override;
  std::optional<std::string> pendingWarDeclarationFactionID() const override;
  void setPendingWarDeclarationFactionID(std::optional<std::string> factionID) override;
  std::optional<HexCoordinate> pendingWarAttackSource() const override;
  std::optional<HexCoordinate> pendingWarAttackTarget() const override;
  void setPendingWarAttack(std::optional<HexCoordinate> source, std::optional<HexCoordinate> target) override;
  void openDiplomacySheet(std::optional<std::string> focusingFactionID) override;
  void checkAndTriggerFirstContactCameraPan() override;
  const std::optional<RangedTargetingSession>& activeRangedTargeting() const override;
  void setActiveRangedTargeting(std::optional<RangedTargetingSession> session) override;
  void enterRangedTargeting(HexCoordinate source) override;
  void exitRangedTargeting(bool canCommandSource) override;
  void enterQuickPour() override;
  int activePourStepIndex() const override;
  std::int64_t committedLRForAttack() const override;
  int currentNextMoveIndex() const override;
  void setCurrentNextMoveIndex(int index) override;
  std::optional<UUID> lastHandledRaiderEventID() const override;
  void setLastHandledRaiderEventID(std::optional<UUID> id) override;
  void startStride() override;
  void endStride() override;

 private:
  // Must outlive the adapter. Being a reference, it also rules out assigning one adapter to
  // another.
  GameViewModel& vm_;
  // Whoever plugs in a port has to reset this to null before destroying it, or sync() would hand
  // out a dangling reference.
  CommandSyncPort* sync_ = nullptr;
};

}  // namespace tilora::app
