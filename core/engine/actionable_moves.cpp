// The move list: from which owned tiles something useful can be done now.
// Each entry stands for a command the rules would take as things are: the
// move rule's own intent for every neighbour, and the direct shot of a
// ranged unit, so the list never offers what a dispatch would refuse.
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

template <class Self>
std::vector<ActionableMoveDescriptor> GameWorldEngine::actionableTacticalMovesOf(Self& self,
                                                                                 const std::string& forPlayer) {
  std::vector<ActionableMoveDescriptor> moves;
  for (const HexTile& source : self.ownedTiles(forPlayer)) {
    const HexCoordinate from = source.coordinate();
    bool rival = false;
    bool supply = false;
    bool wild = false;
    // Every neighbour is looked at, so the tiles around a source are always
    // stored after the first listing.
    for (HexCoordinate n : from.neighbors()) {
      // A fact already known is not weighed again, and once a rival is
      // found nothing else counts.
      const std::optional<std::string> owner = self.tile(n).ownership.ownerID();
      if (rival || (!owner && wild) || (owner == forPlayer && supply)) continue;
      const MoveIntent move = moveIntentOf(self, from, n, forPlayer);
      if (!move.accepted()) continue;
      switch (move.kind) {
        case MoveIntentKind::attack: rival = true; break;
        case MoveIntentKind::claim: wild = true; break;
        // Power or a unit sent to a neighbour, own or allied.
        case MoveIntentKind::transfer:
        case MoveIntentKind::allyHelp: supply = true; break;
        case MoveIntentKind::none: break;
      }
    }
    const bool ranged = !rival && directRangedKindOf(self, from, forPlayer).has_value();
    if (rival || ranged) {
      moves.push_back({ActionableMoveKind::attackRival, from});
    } else if (wild) {
      moves.push_back({ActionableMoveKind::expandWild, from});
    } else if (supply) {
      moves.push_back({ActionableMoveKind::transferSupply, from});
    }
  }
  return moves;
}

std::vector<ActionableMoveDescriptor> GameWorldEngine::actionableTacticalMoves(const std::string& forPlayer) {
  return actionableTacticalMovesOf(*this, forPlayer);
}

std::vector<ActionableMoveDescriptor> GameWorldEngine::actionableTacticalMoves(const std::string& forPlayer) const {
  return actionableTacticalMovesOf(*this, forPlayer);
}

}  // namespace tilora
