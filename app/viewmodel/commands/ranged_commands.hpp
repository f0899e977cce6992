#pragma once
// Ranged units (archers, beam towers, artillery) strike tiles that are not
// adjacent: an aim opened from the unit's tile and fired at a highlighted
// target, or a direct shot at the end of a drag. Both end in one
// `launchRangedAttack` through the optimistic dispatch, with the launch
// sound and haptic of the kind; the mortar's impact follows 0.42 s later
// through the scheduler the host gives. Also the hive pulse and the
// siphon's direction, the two other tile abilities.
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "app/viewmodel/commands/command_context.hpp"

namespace tilora::app {

class RangedCommands {
 public:
  static constexpr int mortarImpactDelayMilliseconds = 420;
  // Runs a call later on the main thread. The view model installs a
  // single-shot timer owned by itself, so a late call never outlives it;
  // tests run it by hand.
  using Later = std::function<void(int milliseconds, std::function<void()> call)>;

  explicit RangedCommands(CommandContext& context);

  void setLater(Later later) { later_ = std::move(later); }

  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source);
  std::set<HexCoordinate> validRangedTargets(RangedAttackKind kind, HexCoordinate from);
  void beginRangedTargeting(RangedAttackKind kind, HexCoordinate source,
                            std::optional<std::int64_t> committedLR);
  void cancelRangedTargeting();
  void executeRangedAttack(HexCoordinate target);
  void executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind);
  // Fires exactly this shot, without an aim.
  void submitDirectShot(const GameAction::LaunchRangedAttack& shot);
  bool canTriggerHivePulse(HivePulseVariant variant, HexCoordinate at);
  void triggerHivePulse(HivePulseVariant variant, HexCoordinate at);
  void setSiphonDirection(const std::string& direction, HexCoordinate at);

  static std::string emoji(RangedAttackKind kind);
  static std::string name(RangedAttackKind kind);
  static std::string emoji(HivePulseVariant variant);

 private:
  // Closes the aim without the cancel's trailing redraw.
  void closeAim(const RangedTargetingSession& session);
  void playLaunchFeedback(RangedAttackKind kind);
  const HexTile* ownTile(HexCoordinate at);

  CommandContext& context_;
  Later later_;
};

}  // namespace tilora::app
