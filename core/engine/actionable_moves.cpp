// The move list: from which owned tiles something useful can be done now.
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// The ranged kinds a unit offers, in the order they are tried.
std::vector<RangedAttackKind> offeredRangedKinds(const CombatUnitState& unit) {
  switch (unit.type) {
    case CombatUnitType::archer:
      return {RangedAttackKind::archerVolley};
    case CombatUnitType::beam:
      if (unit.tier >= 3) return {RangedAttackKind::directionalBeam, RangedAttackKind::directionalBeamExplode};
      return {RangedAttackKind::directionalBeam};
    case CombatUnitType::artillery:
      return {RangedAttackKind::mortar};
    case CombatUnitType::vanguard:
    case CombatUnitType::medic:
    case CombatUnitType::siphon:
      return {};
  }
  return {};
}

bool isAttackable(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::neutral || relation == DiplomaticRelation::hostile;
}

}  // namespace

template <class Self>
std::vector<ActionableMoveDescriptor> GameWorldEngine::actionableTacticalMovesOf(Self& self,
                                                                                 const std::string& forPlayer) {
  std::vector<ActionableMoveDescriptor> moves;
  for (const HexTile& source : self.ownedTiles(forPlayer)) {
    if (source.lr < 2) continue;
    bool rival = false;
    bool supply = false;
    bool wild = false;
    // Every neighbour is looked at, so the tiles around a source are always
    // stored after the first listing.
    for (HexCoordinate n : source.coordinate().neighbors()) {
      const HexTile neighbor = self.tile(n);
      const std::optional<std::string> owner = neighbor.ownership.ownerID();
      if (!owner) {
        wild = true;
      } else if (*owner == forPlayer) {
        if (neighbor.lr < self.maxTileLRCapacity(n, forPlayer)) supply = true;
      } else if (isAttackable(self.diplomaticRelation(forPlayer, *owner))) {
        rival = true;
      }
    }
    bool ranged = false;
    if (!rival && source.combatUnit) {
      for (RangedAttackKind kind : offeredRangedKinds(*source.combatUnit)) {
        if (!self.validRangedTargets(source.coordinate(), kind, forPlayer).empty()) {
          ranged = true;
          break;
        }
      }
    }
    if (rival || ranged) {
      moves.push_back({ActionableMoveKind::attackRival, source.coordinate()});
    } else if (wild) {
      moves.push_back({ActionableMoveKind::expandWild, source.coordinate()});
    } else if (supply) {
      moves.push_back({ActionableMoveKind::transferSupply, source.coordinate()});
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
