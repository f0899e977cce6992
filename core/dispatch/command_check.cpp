/*
 * Answers "would this be taken, and with what effect" by running the action on a throwaway copy of
 * the world and comparing that copy with the untouched original. A GameEngineError thrown during
 * the run becomes the refusal and leaves the preview at its defaults; other exceptions pass
 * through to the caller. Both command checks share one path that can run a preliminary action
 * first, while the respawn check goes through the local rule check.
 */
#include "core/dispatch/command_check.hpp"

#include "core/base/random.hpp"
#include "core/dispatch/event_derivation.hpp"

namespace tilora {

namespace {

// An even fight: neither the best nor the worst outcome.
constexpr double trialCombatRoll = 0.5;

// No coordinate and no tile both read as 0, so a tile present only in the trial counts its whole
// LR as gain.
std::int64_t lrAt(const GameWorldEngine& world, const std::optional<HexCoordinate>& at) {
  if (!at) return 0;
  const HexTile* tile = world.tiles().find(*at);
  return tile ? tile->lr : 0;
}

// No coordinate, no tile and an unowned tile all give nothing, so comparing two results treats
// them as the same state.
std::optional<std::string> ownerAt(const GameWorldEngine& world, const std::optional<HexCoordinate>& at) {
  if (!at) return std::nullopt;
  const HexTile* tile = world.tiles().find(*at);
  return tile ? tile->ownership.ownerID() : std::nullopt;
}

std::int64_t reserveOf(const GameWorldEngine& world, const std::string& playerID) {
  const auto it = world.players().find(playerID);
  return it == world.players().end() ? 0 : it->second.lrBalance;
}

CommandCheck tryOut(const GameWorldEngine& world, const GameAction* first, const GameAction& action) {
  // Ids drawn in a trial are thrown away with it; a fixed seed keeps the
  // check from drawing on the world's own source.
  SeededRandomSource ids(0);
  // The copy takes the fixed roll, so repeating a check on an unchanged world meets the same fight
  // outcome.
  const std::unique_ptr<GameWorldEngine> trial = world.trialCopy(ids, trialCombatRoll);
  CommandCheck check;
  try {
    // Both actions run on the same copy, so the second sees what the first changed. If the first
    // is refused, the second never runs.
    if (first) applyAndDeriveEvents(*first, *trial);
    applyAndDeriveEvents(action, *trial);
  } catch (const GameEngineError& refusal) {
    check.refusal = refusal;
    return check;
  }
  CommandPreview& p = check.preview;
  p.target = action.targetCoordinate();
  p.source = action.sourceCoordinate();
  const std::string actor = action.actorPlayerID();
  // Before less after, the reverse of the tile changes below: a reserve going from 100 to 70 costs
  // 30, one going to 120 costs -20.
  p.reserveLRCost = reserveOf(world, actor) - reserveOf(*trial, actor);
  p.targetLRChange = lrAt(*trial, p.target) - lrAt(world, p.target);
  p.sourceLRChange = lrAt(*trial, p.source) - lrAt(world, p.source);
  p.targetChangesHands = p.target && ownerAt(*trial, p.target) != ownerAt(world, p.target);
  // The odds come from the original world, because the trial already holds the result of the
  // fight.
  if (const auto* attack = action.as<GameAction::LaunchTacticalAttack>()) {
    p.odds = world.calculateCombatOdds(attack->source, attack->target, attack->committedLR);
  }
  if (action.as<GameAction::LaunchRangedAttack>() && trial->lastRangedAttackResolution()) {
    for (const HexCoordinate c : trial->lastRangedAttackResolution()->affectedCoords) {
      if (c != p.target) p.alsoStruck.push_back(c);
    }
  }
  return check;
}

}  // namespace

CommandCheck checkLocalRule(const GameWorldEngine& world, const LocalRule& rule) {
  SeededRandomSource ids(0);
  const std::unique_ptr<GameWorldEngine> trial = world.trialCopy(ids, trialCombatRoll);
  CommandCheck check;
  try {
    (void)applyLocalRule(rule, *trial);
  } catch (const GameEngineError& refusal) {
    check.refusal = refusal;
    return check;
  }
  const std::string actor = std::visit(
      [](const auto& r) -> std::string {
        // Rules that carry no playerID are charged to the local player; the choice is made at
        // compile time for each alternative of the variant.
        if constexpr (requires { r.playerID; }) {
          return r.playerID;
        } else {
          return std::string(GameWorldEngine::localPlayerID);
        }
      },
      rule.value);
  // Only these three preview fields are filled for a local rule; source, odds, ownership change
  // and struck hexes keep their defaults.
  check.preview.target = rule.targetCoordinate();
  check.preview.reserveLRCost = reserveOf(world, actor) - reserveOf(*trial, actor);
  check.preview.targetLRChange = lrAt(*trial, check.preview.target) - lrAt(world, check.preview.target);
  return check;
}

CommandCheck checkRespawn(const GameWorldEngine& world, const std::string& playerID, HexCoordinate at) {
  return checkLocalRule(world, LocalRule::RespawnWipedPlayer{playerID, at});
}

CommandCheck checkCommand(const GameWorldEngine& world, const GameAction& action) {
  return tryOut(world, nullptr, action);
}

CommandCheck checkCommand(const GameWorldEngine& world, const GameAction& first, const GameAction& action) {
  return tryOut(world, &first, action);
}

}  // namespace tilora
