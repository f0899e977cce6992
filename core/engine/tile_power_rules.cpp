// The two shared ways a rule changes the power of one stored tile: hostile
// damage and raising an own tile. Neither generates a missing tile.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

GameWorldEngine::HostileDamageOutcome GameWorldEngine::applyHostileDamage(
    HexCoordinate at, std::int64_t damage, const std::optional<std::string>& attackerID) {
  noteChange();
  const HexTile* stored = tiles_.find(at);
  if (damage <= 0 || !stored || stored->ownership.isWild() || stored->starterShieldTurns > 0) return {};
  const std::int64_t before = stored->lr;
  const std::int64_t rest = before - damage;
  if (!stored->isHomeBase && rest <= 0) {
    neutralizeTileToWild(at, attackerID);
    return {before, true};
  }
  // A home base never drops below 1 LR (one already at 0 is lifted to 1).
  const std::int64_t after = std::max<std::int64_t>(rest, 1);
  withMutableTile(at, [&](HexTile& t) { t.lr = after; });
  return {before - after, false};
}

std::int64_t GameWorldEngine::raiseOwnedTileLR(HexCoordinate at, std::int64_t amount, const std::string& playerID) {
  noteChange();
  const HexTile* stored = tiles_.find(at);
  if (amount <= 0 || !stored || stored->ownership.ownerID() != playerID) return 0;
  const std::int64_t before = stored->lr;
  const std::int64_t cap = tileCapacity(*stored, playerID);
  const std::int64_t after = std::min(before + amount, cap);
  const std::int64_t turn = currentTurn_;
  withMutableTile(at, [&](HexTile& t) {
    t.lr = after;
    t.lastTendedTurn = turn;
    t.turnsNeglected = 0;
  });
  return std::max<std::int64_t>(after - before, 0);
}

}  // namespace tilora
