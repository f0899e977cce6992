/*
 * Tracks how far the player has come in the tutorial by testing the world against the current
 * stage. evaluate records a ranged strike, then advances through the stages that isStageSatisfied
 * accepts. targetCoordinate names the tile to point at for the current stage, and ensureNoSoftlock
 * raises a balance that is too low for it. The session keeps only its stage, the cleared stages
 * and the strike flag, so the rest is read from the engine on each call.
 */
#include "core/modes/interactive_tutorial_session.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

namespace tilora {

namespace {

using Stage = InteractiveTutorialStage;

const std::string tutorialLocalID(GameWorldEngine::localPlayerID);

// The stages are written against the tutorial world's fixed layout.
using InteractiveTutorialScenarioBuilder::borderRaiderCoordinate;
using InteractiveTutorialScenarioBuilder::distantRaiderCoordinate;
using InteractiveTutorialScenarioBuilder::firstWildCoordinate;
using InteractiveTutorialScenarioBuilder::homeCoordinate;

bool isLocallyOwned(const HexTile& tile) { return tile.ownership.ownerID() == tutorialLocalID; }

// Beams and artillery reach further with each tier.
std::int64_t directionalReach(std::int64_t tier) {
  // Tiers below 1 count as 1, and those above 3 reach no further than 3 does.
  if (tier <= 1) return 2;
  if (tier == 2) return 3;
  return 4;
}

// Goes through the player's tiles in engine order and returns at the first that settles the
// question: the distant raider if a unit there can hit it, or the unit's own tile if it is near
// enough but its stack is too small. A tier 2 beam at (1, 0) is 3 steps from (4, 0), within its
// reach of 3, so with lr at 1 the result is (1, 0).
std::optional<HexCoordinate> rangedStrikeTarget(const GameWorldEngine& in) {
  for (const HexTile& tile : in.ownedTiles(tutorialLocalID)) {
    if (!tile.combatUnit) continue;
    RangedAttackKind kind;
    switch (tile.combatUnit->type) {
      case CombatUnitType::archer: kind = RangedAttackKind::archerVolley; break;
      case CombatUnitType::beam: kind = RangedAttackKind::directionalBeam; break;
      case CombatUnitType::artillery: kind = RangedAttackKind::mortar; break;
      // This continue moves on to the next tile, so kind has a value whenever the code below the
      // switch runs.
      default: continue;
    }
    const auto targets = in.validRangedTargets(tile.coordinate(), kind, tutorialLocalID);
    if (std::find(targets.begin(), targets.end(), distantRaiderCoordinate) != targets.end()) {
      return distantRaiderCoordinate;
    }
    // The reach by tier applies to beams and artillery only, so an archer that can't hit the
    // raider gives no hint.
    if (kind == RangedAttackKind::archerVolley) continue;
    // In reach but too thin a stack to fire: point at the stack to grow.
    if (tile.coordinate().distance(distantRaiderCoordinate) <= directionalReach(tile.combatUnit->tier) &&
        tile.lr < 2) {
      return tile.coordinate();
    }
  }
  // Also the answer when there is no ranged unit at all. From this tile the distant raider is 2
  // steps away, which even a tier 1 beam or artillery unit covers.
  return borderRaiderCoordinate;
}

}  // namespace

InteractiveTutorialSession::InteractiveTutorialSession(InteractiveTutorialStage currentStage_,
                                                       std::set<InteractiveTutorialStage> completedStages_,
                                                       bool hasFiredRangedStrike_)
    : currentStage(currentStage_),
      completedStages(std::move(completedStages_)),
      hasFiredRangedStrike(hasFiredRangedStrike_) {}

double InteractiveTutorialSession::progressFraction() const {
  // The divisor is the number of steps between the first stage and completed, so it must follow
  // any change in the stages. A raw value of 4 gives 3 / 6 = 0.5; without the cast the division
  // would not keep fractions for an integer raw value.
  return static_cast<double>(rawValue(currentStage) - 1) / 6.0;
}

// Returns the last stage cleared by this call, or nothing if none was. One call can clear several
// when the world already meets the following stages; completedStages then holds them all, though
// only the last is returned.
std::optional<InteractiveTutorialStage> InteractiveTutorialSession::evaluate(
    GameWorldEngine& in, const std::optional<GameAction>& lastAction) {
  // Noted before the stage is looked at, so a strike launched during an earlier stage still counts
  // when the ranged stage comes up.
  if (lastAction && lastAction->as<GameAction::LaunchRangedAttack>()) hasFiredRangedStrike = true;

  std::optional<Stage> result;
  // isStageSatisfied answers true for completed, so without this return the loop would go on to
  // ask for the stage after the last.
  if (currentStage == Stage::completed) return result;
  while (isStageSatisfied(currentStage, in)) {
    const Stage cleared = currentStage;
    result = cleared;
    completedStages.insert(cleared);
    // The last playable stage ends the loop here for the same reason; the stages that go on to the
    // line below need a successor, since the result is dereferenced unchecked.
    if (cleared == Stage::rangedStrikeRaider) {
      currentStage = Stage::completed;
      break;
    }
    currentStage = *nextStage(cleared);
  }
  return result;
}

// Apart from the strike flag, the tests look at the state of the world and not at how it came
// about. Any owned tile with lr above 3 clears the stacking stage, even one that isn't home.
bool InteractiveTutorialSession::isStageSatisfied(InteractiveTutorialStage stage, GameWorldEngine& in) const {
  switch (stage) {
    case Stage::placeHomeBase: return in.hasPlacedHomeBase() && in.ownedTileCount(tutorialLocalID) != 0;
    case Stage::stackHomeBase: {
      const auto owned = in.ownedTiles(tutorialLocalID);
      return std::any_of(owned.begin(), owned.end(), [](const HexTile& t) { return t.lr > 3; });
    }
    case Stage::claimWildTile: return in.ownedTileCount(tutorialLocalID) >= 2;
    case Stage::buildEconomyToy: {
      const auto owned = in.ownedTiles(tutorialLocalID);
      return std::any_of(owned.begin(), owned.end(), [](const HexTile& t) { return t.improvement.has_value(); });
    }
    case Stage::defeatBorderRaider: return isLocallyOwned(in.tile(borderRaiderCoordinate));
    case Stage::rangedStrikeRaider: return hasFiredRangedStrike || isLocallyOwned(in.tile(distantRaiderCoordinate));
    case Stage::completed: return true;
  }
  return false;
}

std::optional<HexCoordinate> InteractiveTutorialSession::targetCoordinate(const GameWorldEngine& in) const {
  switch (currentStage) {
    case Stage::placeHomeBase: return std::nullopt;
    case Stage::stackHomeBase: return homeCoordinate;
    case Stage::claimWildTile: return firstWildCoordinate;
    case Stage::buildEconomyToy: {
      const auto owned = in.ownedTiles(tutorialLocalID);
      for (const HexTile& t : owned) {
        // A tile other than home is preferred for the improvement. The second loop falls back to
        // home when that is the only one left, and if all tiles are improved there is no target.
        if (!t.isHomeBase && !t.improvement) return t.coordinate();
      }
      for (const HexTile& t : owned) {
        if (!t.improvement) return t.coordinate();
      }
      return std::nullopt;
    }
    case Stage::defeatBorderRaider: return borderRaiderCoordinate;
    case Stage::rangedStrikeRaider: return rangedStrikeTarget(in);
    case Stage::completed: return std::nullopt;
  }
  return std::nullopt;
}

// Only raises the balance, and returns the amount added: with a minimum of 10 and a balance of 4
// it stores 10 and returns 6. An unknown player or a finished tutorial gives 0.
std::int64_t InteractiveTutorialSession::ensureNoSoftlock(GameWorldEngine& in) const {
  if (currentStage == Stage::completed) return 0;
  const auto found = in.players().find(tutorialLocalID);
  if (found == in.players().end()) return 0;
  const std::int64_t minimum = minimumSafeReserveLR(currentStage);
  const std::int64_t balance = found->second.lrBalance;
  if (balance >= minimum) return 0;
  PlayerState topped = found->second;
  topped.lrBalance = minimum;
  in.registerPlayer(std::move(topped));
  // Uses the balance copied earlier, so nothing is read through the iterator after registerPlayer
  // has changed the players.
  return minimum - balance;
}

Json InteractiveTutorialSession::toJson() const {
  Json j = Json::object();
  json::put(j, "currentStage", currentStage);
  // The strike flag is saved along with the stages because isStageSatisfied could not recover a
  // past strike from the tiles.
  json::put(j, "completedStages", completedStages);
  json::put(j, "hasFiredRangedStrike", hasFiredRangedStrike);
  return j;
}

InteractiveTutorialSession InteractiveTutorialSession::fromJson(const Json& j) {
  json::requireObject(j, "InteractiveTutorialSession");
  return InteractiveTutorialSession(json::require<Stage>(j, "currentStage"),
                                    json::require<std::set<Stage>>(j, "completedStages"),
                                    json::require<bool>(j, "hasFiredRangedStrike"));
}

}  // namespace tilora
