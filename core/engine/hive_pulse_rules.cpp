// Hive pulses: an ability fired from any own tile that raises the own tiles
// around it, blasts the hostile ones on its border, arms a mine under it, or
// sends a wider, weaker wave that does both.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/base/number_format.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// The armed trap carries this value, while the mine's summary text spells out its 2 as plain
// words, so a change here has to be made in that text too.
constexpr std::int64_t mineDamageLR = 2;
constexpr std::int64_t bombDamageLR = 2;
// The refusal text of the bomb names this 3 as well; keep the two in step.
constexpr std::int64_t bombMinimumCenterLR = 3;

// One planned change of LR on one tile. It is the amount wanted, not the amount applied: a gain
// may still be cut by the tile's cap and a blast by the tile's floor.
struct Amount {
  HexCoordinate coordinate;
  std::int64_t lr = 0;
};

GameEngineError invalidTarget(std::string reason) {
  return GameEngineError(GameEngineError::HivePulseInvalidTarget{std::move(reason)});
}

}  // namespace

// Works in two halves. The first checks the player, the centre and the price, then lists the
// planned gains and damage; every throw written in this body sits there. The second half pays,
// applies the lists and reports. Keep new refusals above the payment, or a refused pulse would
// still cost its resources.
HivePulseResolution GameWorldEngine::triggerHivePulse(const std::string& playerID, HexCoordinate center,
                                                      HivePulseVariant variant) {
  // Runs ahead of the checks, so a call that is then refused has noted a change too.
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  PlayerState player = playerIt->second;

  const HexTile centre = tile(center);
  if (centre.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  // Only the variants that raise the centre are barred by a siege; a bomb or a mine may still be
  // set off from a besieged tile.
  const bool raises = variant == HivePulseVariant::raiseHive || variant == HivePulseVariant::mixed;
  if (raises && centre.isUnderSiege) {
    throw GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{center});
  }
  // A pulse is free of reserve LR, but a reserve in debt still blocks it.
  constexpr std::int64_t lrCost = 0;
  if (player.lrBalance < lrCost) throw GameEngineError(GameEngineError::InsufficientLR{lrCost, player.lrBalance});
  const ResourceBundle& cost = resourceCost(variant);
  ResourceBundle stock = resources(playerID);
  if (!stock.canAfford(cost)) throw GameEngineError(GameEngineError::InsufficientResources{cost.summaryText()});

  // An own tile exactly at its cap has no room and never enters the plan, so it is not tended by
  // the pulse either.
  const auto hasRoom = [&](const HexTile& t) {
    return t.ownership.ownerID() == playerID && !t.isUnderSiege && t.lr < maxTileLRCapacity(t.coordinate(), playerID);
  };
  std::vector<Amount> gains;
  std::vector<Amount> damage;
  switch (variant) {
    case HivePulseVariant::raiseHive: {
      // The centre leads the list, so it also comes first in the affected tiles when it is raised.
      std::vector<HexCoordinate> candidates{center};
      for (HexCoordinate n : center.neighbors()) candidates.push_back(n);
      for (HexCoordinate c : candidates) {
        if (hasRoom(tile(c))) gains.push_back({c, 1});
      }
      // An empty list means the centre itself is full: the checks above have shown it to be owned
      // and not besieged, so only its cap can have ruled it out. That is why the error names the
      // centre's cap.
      if (gains.empty()) {
        throw GameEngineError(GameEngineError::TileAtMaxLRCapacity{center, maxTileLRCapacity(center, playerID)});
      }
      break;
    }
    case HivePulseVariant::bomb:
      // Either condition is enough. A bare centre with 3 LR passes, as does one with 1 LR and an
      // improvement; a bare centre with 2 LR is refused.
      if (centre.lr < bombMinimumCenterLR && !centre.improvement) {
        throw invalidTarget("Bomb requires a center tile with \u2265 3 LR or an active structure.");
      }
      for (HexCoordinate n : center.neighbors()) {
        if (isOpposingTile(tile(n), playerID)) damage.push_back({n, bombDamageLR});
      }
      if (damage.empty()) throw invalidTarget("Bomb requires at least 1 adjacent hostile border tile in Ring-1.");
      break;
    case HivePulseVariant::mine:
      if (centre.trap) {
        std::string reason = "Tile ";
        reason.append(center.description()).append(" already has an armed defensive Mine.");
        throw invalidTarget(std::move(reason));
      }
      break;
    case HivePulseVariant::mixed:
      // No siege check is needed here, as a besieged centre was refused above for this variant.
      if (centre.lr < maxTileLRCapacity(center, playerID)) gains.push_back({center, 2});
      for (HexCoordinate c : center.hexesWithin(2)) {
        const std::int64_t d = center.distance(c);
        // The centre was dealt with before the loop, and taking it again would list it twice.
        if (d == 0) continue;
        const HexTile t = tile(c);
        // A starter shield does not keep an own tile from being raised.
        if (d == 1 && hasRoom(t)) {
          gains.push_back({c, 1});
        } else if (isOpposingTile(t, playerID)) {
          // Power fades with distance: a hostile tile next to the centre is hit for 2, one two
          // steps away for 1. Own tiles gain only in the inner ring.
          damage.push_back({c, d == 1 ? 2 : 1});
        }
      }
      // One list with an entry is enough, so a wave with nothing to raise may still blast, and the
      // other way round.
      if (gains.empty() && damage.empty()) {
        std::string reason = "No owned capacity or hostile targets within Ring 0\u20132 of ";
        reason.append(center.description()).append(".");
        throw invalidTarget(std::move(reason));
      }
      break;
  }

  // With a cost of 0 the balance is written back unchanged; what the pulse really costs is the
  // resource bundle below.
  player.lrBalance -= lrCost;
  players_.insert_or_assign(playerID, player);
  stock.subtract(cost);
  setPlayerResources(playerID, std::move(stock));

  HivePulseResolution resolution;
  resolution.variant = variant;
  resolution.playerID = playerID;
  resolution.centerTile = center;

  // Looks the tile up again and skips it if it is not stored or no longer the player's. The tile
  // counts as tended even when the cap leaves nothing to add, but only a real rise enters the
  // total and the affected tiles.
  const auto applyGain = [&](const Amount& gain) {
    const HexTile* stored = tiles().find(gain.coordinate);
    if (!stored || stored->ownership.ownerID() != playerID) return;
    const std::int64_t old = stored->lr;
    // With a cap of 10, a centre at 9 that is due 2 stops at 10, and the total grows by 1.
    const std::int64_t raised = std::min(old + gain.lr, maxTileLRCapacity(gain.coordinate, playerID));
    withMutableTile(gain.coordinate, [&](HexTile& t) {
      t.lr = raised;
      t.lastTendedTurn = currentTurn_;
      t.turnsNeglected = 0;
    });
    if (raised - old > 0) {
      resolution.lrAddedTotal += raised - old;
      resolution.affectedCoords.push_back(gain.coordinate);
    }
  };
  // Like hostile damage elsewhere, except that nobody is credited with
  // clearing a tile a pulse empties.
  const auto applyDamage = [&](const Amount& blast) {
    const HexTile* stored = tiles().find(blast.coordinate);
    if (!stored || !stored->ownership.ownerID() || stored->starterShieldTurns > 0) return;
    // Copied out before the tile is changed, since the damage dealt is worked out from it
    // afterwards.
    const std::int64_t old = stored->lr;
    const std::int64_t rest = old - blast.lr;
    std::int64_t dealt = 0;
    // A plain tile at 2 LR hit for 2 turns wild and counts 2 dealt. A home base is never emptied:
    // at 2 LR it keeps 1 and counts 1, and at 1 LR it loses nothing and is not listed.
    if (!stored->isHomeBase && rest <= 0) {
      neutralizeTileToWild(blast.coordinate, std::nullopt);
      dealt = old;
    } else {
      const std::int64_t kept = std::max<std::int64_t>(1, rest);
      withMutableTile(blast.coordinate, [&](HexTile& t) { t.lr = kept; });
      dealt = old - kept;
    }
    if (dealt > 0) {
      resolution.damageDealtTotal += dealt;
      resolution.affectedCoords.push_back(blast.coordinate);
    }
  };

  std::string summary;
  switch (variant) {
    case HivePulseVariant::raiseHive:
      for (const Amount& gain : gains) applyGain(gain);
      summary = "\U0001F41D Raise Hive surged +";
      summary.append(formatInteger(resolution.lrAddedTotal)).append(" LR across ");
      summary.append(formatInteger(static_cast<std::int64_t>(resolution.affectedCoords.size())));
      summary.append(" owned hex(es) around ").append(center.description()).append("!");
      break;
    case HivePulseVariant::bomb:
      // The blast costs the centre 1 LR when it can spare it; that loss is
      // in neither total.
      if (tiles().find(center)->lr >= 2) {
        // A centre at 2 LR drops to 1, so the bomb never empties its own tile. A centre at 1 LR,
        // allowed through its improvement, is left as it is and is not tended.
        withMutableTile(center, [&](HexTile& t) {
          t.lr -= 1;
          t.lastTendedTurn = currentTurn_;
          t.turnsNeglected = 0;
        });
      }
      for (const Amount& blast : damage) applyDamage(blast);
      summary = "\U0001F4A5 Hive Bomb detonated from ";
      summary.append(center.description()).append(", dealing ").append(formatInteger(resolution.damageDealtTotal));
      summary.append(" LR splash damage across ");
      summary.append(formatInteger(static_cast<std::int64_t>(resolution.affectedCoords.size())));
      summary.append(" hostile tile(s)!");
      break;
    case HivePulseVariant::mine: {
      // Built from the copy taken at the start and stored back whole, so the tile's other fields
      // keep the values they had then.
      HexTile armed = centre;
      armed.lastTendedTurn = currentTurn_;
      armed.turnsNeglected = 0;
      armed.trap = TileTrapState(TileTrapKind::mine, playerID, mineDamageLR, currentTurn_);
      setTile(std::move(armed));
      resolution.affectedCoords = {center};
      summary = "\U0001F4A3 Armed concealed Mine (2 LR retaliation) on ";
      summary.append(center.description()).append(".");
      break;
    }
    case HivePulseVariant::mixed:
      // Each tile was put in one list at most, so no tile is raised and then blasted by the same
      // wave.
      for (const Amount& gain : gains) applyGain(gain);
      for (const Amount& blast : damage) applyDamage(blast);
      summary = "\U0001F30A Mixed Wave rippled from ";
      summary.append(center.description()).append(": +").append(formatInteger(resolution.lrAddedTotal));
      summary.append(" owned LR, -").append(formatInteger(resolution.damageDealtTotal)).append(" hostile LR across ");
      summary.append(formatInteger(static_cast<std::int64_t>(resolution.affectedCoords.size())));
      summary.append(" hex(es)!");
      break;
  }
  // Copied, not moved, because the text is still needed for the shard event at the end.
  resolution.summary = summary;
  lastHivePulseResolution_ = resolution;

  // Comes after all tile changes, since a blast may have turned a tile wild and the siege state
  // has to be worked out from the final board.
  updateSiegeStatus();
  evaluateQuests(playerID);
  emitShardEvent(center.shardID(), center, std::move(summary));
  return resolution;
}

}  // namespace tilora
