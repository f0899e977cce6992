#pragma once
// Seeded play for whole-world tests: a solo world with a computer rival, and
// commands of the local player chosen and aimed from a seeded source. The
// choice reads the world through const look-ups only, so choosing changes
// nothing; many of the commands are refused, which is part of the point.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/commands/game_action.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::seeded_play {

inline const std::string local(GameWorldEngine::localPlayerID);

// The solo world every seeded test starts from, home base at (0, 0).
inline void setUpSoloWorld(GameWorldEngine& engine, const Clock& clock) {
  engine.setupSoloPlayerWorld({0, 0}, true, true, "Tester", 1, clock.now());
}

template <class T>
const T& pick(const std::vector<T>& from, RandomSource& random) {
  return from[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(from.size()) - 1))];
}

// One command of the local player, or none when he owns nothing.
inline std::optional<GameAction> randomCommand(const GameWorldEngine& engine, RandomSource& random) {
  const std::vector<HexTile> owned = engine.ownedTiles(local);
  if (owned.empty()) return std::nullopt;
  const HexTile& mine = pick(owned, random);
  const auto around = mine.coordinate().neighbors();
  const HexCoordinate next = around[static_cast<std::size_t>(random.nextInt(0, 5))];
  const HexTile there = engine.tile(next);
  switch (random.nextInt(0, 9)) {
    case 0:
    case 1:
      return GameAction::ClaimWildTile{local, mine.coordinate(), next};
    case 2:
      return GameAction::ReinforceTile{local, mine.coordinate(), random.nextInt(1, 3)};
    case 3:
      return GameAction::UpgradeTileDefense{local, mine.coordinate(), 1};
    case 4:
      return GameAction::TrainUnit{local, mine.coordinate(),
                                   random.nextBool() ? CombatUnitType::vanguard : CombatUnitType::archer};
    case 5:
      return GameAction::BuildImprovement{local, mine.coordinate(), RegionalImprovement::market};
    case 6:
      return GameAction::TransferFriendlyLR{local, mine.coordinate(), next};
    case 7:
      return GameAction::LaunchTacticalAttack{local, mine.coordinate(), next,
                                              std::max<std::int64_t>(mine.lr - 1, 1)};
    case 8:
      if (const std::optional<std::string> owner = there.ownership.ownerID(); owner && *owner != local) {
        return GameAction::DeclareWar{local, *owner};
      }
      for (const auto& [id, record] : engine.players()) {
        if (id != local) return GameAction::DeclareWar{local, id};
      }
      return std::nullopt;
    default:
      return GameAction::ProcessTurn{};
  }
}

}  // namespace tilora::seeded_play
