#pragma once
// The roads by which a command reaches the rules engine, and the feedback
// every command shares. Three roads:
//  - `performEngineAction`: turn actions applied locally, every other action
//    handed to the optimistic dispatch, with the failure cue on refusal;
//  - `dispatchOptimisticAction`: the dispatcher applies the action (keeping
//    the world from before it until the authority confirms); in an isolated
//    session the command is confirmed at once and the session evaluates it,
//    in the live world the world is saved and the envelope submitted;
//    `submit` is this road with the outcome handed back: the caller reports
//    what the dispatcher answered, never reading the engine back for it;
//  - `dispatchChecked`: the same dispatch with the refusal thrown to the caller.
// Rules that never travel as commands (core/dispatch/local_rule.hpp) take
// `submitRule`: the dispatcher applies exactly the rule its check tried, a
// refusal puts the world back, and a rollback past it applies it again.
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_host.hpp"
#include "core/commands/game_engine_error.hpp"

namespace tilora::app {

// What became of a submitted command, as the dispatcher answered it.
struct CommandOutcome {
  // The accepted command; absent when refused.
  std::optional<GameCommandEnvelope> envelope;
  std::optional<GameEngineError> refusal;
  // A melee attack's fight.
  std::optional<CombatResolution> resolution;
  // Attack: the LR committed; transfer: the LR that arrived.
  std::int64_t movedLR = 0;

  bool accepted() const { return envelope.has_value(); }
};

// What became of a submitted local rule.
struct RuleOutcome {
  // Absent when refused.
  std::optional<LocalRuleResult> result;
  std::optional<GameEngineError> refusal;

  bool accepted() const { return result.has_value(); }
};

class CommandContext {
 public:
  explicit CommandContext(CommandHost& host) : host_(host) {}

  CommandHost& host() { return host_; }
  ViewCoreHost& core() { return host_.core(); }
  GameWorldEngine& engine() { return host_.core().engine(); }
  // The engine for look-ups that must not store the wild tiles they pass.
  const GameWorldEngine& reading() { return host_.core().engine(); }
  static const std::string& localPlayerID();
  bool isIsolatedSession() const { return host_.core().isLocalIsolatedSession(); }

  // ---- Roads ------------------------------------------------------------------
  void performEngineAction(const GameAction& action, const std::string& successBanner);
  // None when the local rules refused the action (the error banner shows why).
  std::optional<GameCommandEnvelope> dispatchOptimisticAction(const GameAction& action,
                                                              const std::string& successBanner);
  // Dispatches exactly `command` (the dispatch is its check: a refusal puts
  // the world back and shows the refusal) and hands back what came of it.
  CommandOutcome submit(const GameAction& command, const std::string& successBanner);
  // Applies through the dispatcher and throws the engine's refusal; the
  // world is restored before it is thrown. Bumps nothing, shows nothing.
  GameCommandEnvelope dispatchChecked(const GameAction& action);
  // The local tiles a command acts on, read from the command as built and
  // before the engine changes: what the backend road is handed.
  struct CommandTiles {
    std::optional<HexCoordinate> target;
    std::optional<HexCoordinate> source;
  };
  CommandTiles tilesOf(const GameAction& action);
  // After `dispatchChecked` succeeded: confirms at once and evaluates the
  // session inside an isolated session; else saves and submits with the
  // tiles read before the dispatch.
  void completeAcceptedCommand(const GameCommandEnvelope& envelope, const GameAction& action,
                               const CommandTiles& tiles);
  // Applies exactly `rule` through the dispatcher and hands back its result
  // or refusal; shows, saves and syncs nothing (each caller reports its own).
  RuleOutcome submitRule(const LocalRule& rule);

  // ---- Feedback -----------------------------------------------------------------
  void showStatusBanner(const std::string& text);
  void showErrorBanner(const std::string& text);
  // The defeat haptic, then the defeat sound (which the audio service's
  // cooldown may merge with the haptic's own request).
  void failureCue();
  // The generic / alignment pulse, when haptics are on.
  void genericPulse();
  void alignmentPulse();
  // Selects the tile and sets the board to command from it when it can be
  // lifted, else to inspect it.
  void selectAndFocus(HexCoordinate hex);

  // ---- Saving ---------------------------------------------------------------------
  void saveWorldSnapshot() { core().saveWorldSnapshot(); }

 private:
  // The roads' bodies, run under the entry-point guard.
  void performGuardedEngineAction(const GameAction& action, const std::string& successBanner);
  CommandOutcome guardedSubmit(const GameAction& command, const std::string& successBanner);

  CommandHost& host_;
};

}  // namespace tilora::app
