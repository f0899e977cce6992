// Ranged shots, the hive pulse and the siphon direction (see ranged_commands.hpp).
#include "app/viewmodel/commands/ranged_commands.hpp"

#include <algorithm>
#include <cctype>

#include "app/viewmodel/tap_router.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/command_offer.hpp"
#include "core/model/combat_unit.hpp"

namespace tilora::app {

namespace {

// The aim's words for the rules' refusal of its shot.
std::string aimRefusalText(const GameEngineError& refusal, RangedAttackKind kind) {
  using E = GameEngineError;
  // The order of the tests does not matter, as a refusal holds one case at a time. A case that is
  // not listed falls through to the rules' own description.
  const E::Case& c = refusal.value();
  if (const auto* reserve = std::get_if<E::InsufficientLR>(&c)) {
    return "Need at least ⬡" + std::to_string(reserve->required) + " Reserve LR to fire " + RangedCommands::name(kind);
  }
  if (const auto* sourceLR = std::get_if<E::InsufficientSourceTileLR>(&c)) {
    return "Need at least ⬡" + std::to_string(sourceLR->required) + " LR on tile to fire " + RangedCommands::name(kind);
  }
  // A shielded target and an invalid one share a text, because while aiming both mean there is
  // nothing to fire at.
  if (std::holds_alternative<E::RangedAttackInvalidTarget>(c) || std::holds_alternative<E::TargetTileIsProtectedByShield>(c)) {
    return "No hostile targets in range for " + RangedCommands::name(kind);
  }
  return refusal.description();
}

}  // namespace

// Without a scheduler the late call runs at once.
RangedCommands::RangedCommands(CommandContext& context)
    : context_(context), later_([](int, std::function<void()> call) { call(); }) {}

std::string RangedCommands::emoji(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "🏹";
    case RangedAttackKind::directionalBeam: return "\u26A1\uFE0F";
    case RangedAttackKind::directionalBeamExplode: return "💥";
    case RangedAttackKind::mortar: return "\u2604\uFE0F";
  }
  return "";
}

std::string RangedCommands::name(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "Volley";
    case RangedAttackKind::directionalBeam: return "Beam";
    case RangedAttackKind::directionalBeamExplode: return "Blast Beam";
    case RangedAttackKind::mortar: return "Mortar";
  }
  return "";
}

std::string RangedCommands::emoji(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive: return "🧬";
    case HivePulseVariant::bomb: return "💣";
    case HivePulseVariant::mine: return "🪤";
    case HivePulseVariant::mixed: return "🌊";
  }
  return "";
}

// Null for a tile that does not exist as well as for one held by somebody else or nobody, so
// callers need a single test before they use it.
const HexTile* RangedCommands::ownTile(HexCoordinate at) {
  const HexTile* tile = context_.engine().tiles().find(at);
  if (!tile || tile->ownership.ownerID() != CommandContext::localPlayerID()) return nullptr;
  return tile;
}

std::set<HexCoordinate> RangedCommands::validRangedTargets(RangedAttackKind kind, HexCoordinate from) {
  const auto targets = context_.reading().validRangedTargets(from, kind, CommandContext::localPlayerID());
  return {targets.begin(), targets.end()};
}

// Nothing when the tile has no direct attack. A spec with an empty target set is different: the
// tile can shoot but has nothing in range.
std::optional<DirectRangedSpec> RangedCommands::directRangedSpec(HexCoordinate source) {
  const std::optional<RangedAttackKind> kind =
      context_.reading().directRangedKind(source, CommandContext::localPlayerID());
  if (!kind) return std::nullopt;
  return DirectRangedSpec{*kind, validRangedTargets(*kind, source)};
}

// Opens an aim in three stages: the unit must unlock this kind of shot, the core must offer the
// aim, and only then is the session stored and the screen switched. A refusal at either check
// returns before the session is touched, so an aim already open stays as it was.
void RangedCommands::beginRangedTargeting(RangedAttackKind kind, HexCoordinate source,
                                          std::optional<std::int64_t> committedLR) {
  ViewCoreHost& core = context_.core();
  const HexTile* tile = ownTile(source);
  // The order guards the later tests: the unit's type and tier are read only once the tile and its
  // unit are known to exist.
  if (!tile || !tile->combatUnit || !unlocksRangedAttack(tile->combatUnit->type, kind, tile->combatUnit->tier)) {
    context_.showErrorBanner("Requires an Archer, Beam, or Artillery unit");
    return;
  }
  // The aim and its commit are the core's offer.
  const CommandOffer offer = aimOffer(context_.reading(), CommandContext::localPlayerID(), source, kind, committedLR);
  if (offer.check.refusal) {
    context_.showErrorBanner(aimRefusalText(*offer.check.refusal, kind));
    context_.host().haptics().triggerCombatDefeat();
    return;
  }
  // The session keeps the amount from the offer's command, not the optional argument, so the shot
  // fired later commits exactly what was checked here. The command is read only after the refusal
  // test above.
  const std::int64_t commit = offer.command->as<GameAction::LaunchRangedAttack>()->committedLR;
  const std::vector<HexCoordinate> inRange =
      context_.reading().validRangedTargets(source, kind, CommandContext::localPlayerID());
  // Collected into a set, so the number in the banner counts different tiles.
  const std::set<HexCoordinate> targets(inRange.begin(), inRange.end());
  RangedTargetingSession session;
  session.source = source;
  session.kind = kind;
  session.committedLR = commit;
  session.validTargets.insert(targets.begin(), targets.end());
  // Stored before enterRangedTargeting is called, so the session already exists when the host
  // switches mode.
  context_.host().setActiveRangedTargeting(std::move(session));
  core.bumpStateVersion();
  context_.host().enterRangedTargeting(source);
  context_.showStatusBanner(emoji(kind) + " Tap a highlighted target (" + std::to_string(targets.size()) +
                            " in range)");
  context_.genericPulse();
  core.bumpStateVersion();
}

// Shared by cancelling and firing. The session's source is still read after the host's aim has
// been cleared, so the caller must pass one that survives the clearing.
void RangedCommands::closeAim(const RangedTargetingSession& session) {
  ViewCoreHost& core = context_.core();
  context_.host().setActiveRangedTargeting(std::nullopt);
  core.bumpStateVersion();
  const HexTile* tile = context_.engine().tiles().find(session.source);
  // The source is looked up again because it may have changed since the aim began; a tile that is
  // gone gives false.
  const bool canCommand = tile && taps::canLiftTile(core, *tile);
  context_.host().exitRangedTargeting(canCommand);
}

void RangedCommands::cancelRangedTargeting() {
  const auto session = context_.host().activeRangedTargeting();
  // With no aim open, cancelling does nothing at all, not even a redraw.
  if (!session) return;
  closeAim(*session);
  context_.core().bumpStateVersion();
}

void RangedCommands::executeRangedAttack(HexCoordinate target) {
  const auto session = context_.host().activeRangedTargeting();
  if (!session) return;
  // Closed first, so a refused shot leaves no highlight behind.
  closeAim(*session);
  // Source, kind and amount come from the session and only the target from the tap, so the shot
  // matches the aim that was opened.
  const GameAction action = GameAction::LaunchRangedAttack{CommandContext::localPlayerID(), session->source, target,
                                                           session->kind, session->committedLR};
  // When the dispatch fails, the player gets the failure cue and no launch sound; the aim stays
  // closed and has to be opened again.
  if (!context_.dispatchOptimisticAction(action, emoji(session->kind) + " " + name(session->kind) + " struck!")) {
    context_.failureCue();
    return;
  }
  playLaunchFeedback(session->kind);
}

// Fires without an aim session. A source that is not the player's own is ignored silently, as no
// offer can be made for it.
void RangedCommands::executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) {
  if (!ownTile(source)) return;
  // The rules refuse a tile too weak to fire, with their own reason.
  const CommandOffer offer = directShotOffer(context_.reading(), CommandContext::localPlayerID(), source, target, kind);
  // The offer's refusal is deliberately not tested here: the command goes on to the rules, whose
  // answer is what the player sees.
  submitDirectShot(*offer.command->as<GameAction::LaunchRangedAttack>());
}

// Fires exactly the shot it is given. The price text depends on the kind: a mortar committing 12
// shows "fired (-12 LR)", while a volley always shows "fired (-1 Reserve)" whatever its committed
// amount.
void RangedCommands::submitDirectShot(const GameAction::LaunchRangedAttack& shot) {
  std::string cost;
  if (shot.kind != RangedAttackKind::archerVolley) {
    cost = "-" + std::to_string(shot.committedLR) + " LR";
  } else {
    // A volley is paid from the player's reserve and not from the tile, so the reserve is tested
    // before submitting: at 0 the shot is stopped here with its own message, at 1 it goes through.
    if (context_.core().localPlayer().lrBalance < 1) {
      context_.showErrorBanner("Need at least ⬡1 Reserve LR to fire Volley");
      context_.host().haptics().triggerCombatDefeat();
      return;
    }
    cost = "-1 Reserve";
  }
  if (!context_.submit(shot, emoji(shot.kind) + " " + name(shot.kind) + " fired (" + cost + ")").accepted()) {
    context_.failureCue();
    return;
  }
  // Selection moves to the firing tile only after acceptance, so a refused shot leaves the
  // player's selection alone.
  context_.core().setSelectedCoordinate(shot.source);
  context_.core().enterInspecting(shot.source);
  playLaunchFeedback(shot.kind);
}

void RangedCommands::playLaunchFeedback(RangedAttackKind kind) {
  AudioPort& audio = context_.host().audio();
  HapticsPort& haptics = context_.host().haptics();
  switch (kind) {
    case RangedAttackKind::archerVolley:
      audio.playBeamFire();
      haptics.triggerBeamFire(false);
      break;
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::directionalBeamExplode:
      // Both beams share this branch; the flag is true only for the exploding one and picks its
      // sound.
      audio.playBeamDischarge(kind == RangedAttackKind::directionalBeamExplode);
      context_.alignmentPulse();
      break;
    case RangedAttackKind::mortar:
      audio.playMortarLaunch();
      haptics.playMortarArcAndImpactHaptic();
      // Touches no game state; the scheduler drops it with its owner.
      later_(mortarImpactDelayMilliseconds, [&audio] { audio.playMortarImpact(); });
      break;
  }
}

// Answers whether the pulse can be offered and changes nothing. Ownership and cost apply to every
// variant, then some add a condition of their own.
bool RangedCommands::canTriggerHivePulse(HivePulseVariant variant, HexCoordinate at) {
  const HexTile* tile = ownTile(at);
  if (!tile) return false;
  if (!context_.engine().resources(CommandContext::localPlayerID()).canAfford(resourceCost(variant))) return false;
  switch (variant) {
    // A bomb needs something to spend or destroy: a bare tile with 2 LR is refused, one with 3
    // passes, and an improvement is enough at any LR.
    case HivePulseVariant::bomb: return tile->lr > 2 || tile->improvement.has_value();
    // A tile holds one trap at a time, so a mine is not offered where one already lies.
    case HivePulseVariant::mine: return !tile->trap.has_value();
    case HivePulseVariant::raiseHive:
    case HivePulseVariant::mixed: return true;
  }
  return false;
}

// Clears an open aim first, so its highlights do not outlast the pulse. canTriggerHivePulse is not
// consulted here; a caller that wants its answer has to ask beforehand.
void RangedCommands::triggerHivePulse(HivePulseVariant variant, HexCoordinate at) {
  context_.host().setActiveRangedTargeting(std::nullopt);
  context_.core().bumpStateVersion();
  context_.performEngineAction(GameAction::TriggerHivePulse{CommandContext::localPlayerID(), at, variant},
                               emoji(variant) + " " + std::string(rawValue(variant)) + " fired!");
}

void RangedCommands::setSiphonDirection(const std::string& direction, HexCoordinate at) {
  std::string upper = direction;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const auto& directions = HexCoordinate::directions();
  // The name is compared in upper case, so the caller's spelling may mix cases. An unknown or
  // empty direction ends here without an action or a banner.
  if (std::none_of(directions.begin(), directions.end(), [&](const HexDirection& d) { return d.name == upper; })) {
    return;
  }
  context_.performEngineAction(GameAction::ActivateSiphon{CommandContext::localPlayerID(), at, upper},
                               "🩸 Siphon focused toward " + upper);
}

}  // namespace tilora::app
