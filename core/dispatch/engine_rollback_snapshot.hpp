#pragma once
// The world as it was before one command was applied, kept by the command
// dispatcher until the authority confirms or refuses the command.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/base/date.hpp"
#include "core/commands/game_command_envelope.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora {

struct EngineRollbackSnapshot {
  EngineRollbackSnapshot(GameCommandEnvelope envelope_, GameWorldSnapshot worldSnapshot_, Date capturedAt_)
      : envelope(std::move(envelope_)), worldSnapshot(std::move(worldSnapshot_)), capturedAt(capturedAt_) {}

  // Exports the engine's world at its current grid anchor; the tile map is
  // shared with the engine, so this costs no copy of the tiles.
  EngineRollbackSnapshot(GameCommandEnvelope envelope_, const GameWorldEngine& engine, Date capturedAt_)
      : envelope(std::move(envelope_)),
        worldSnapshot(engine.exportSnapshot(engine.gridAnchor().latitude, engine.gridAnchor().longitude)),
        capturedAt(capturedAt_) {}

  GameCommandEnvelope envelope;
  GameWorldSnapshot worldSnapshot;
  Date capturedAt;
  // The combat rolls the command drew, in draw order; a replay of the
  // command draws these again so its fights end as they did the first time.
  std::vector<double> combatRolls;

  const TileMap& tiles() const { return worldSnapshot.tiles; }
  const std::map<std::string, PlayerState>& players() const { return worldSnapshot.players; }
  const std::map<std::string, ResourceBundle>& playerResources() const { return worldSnapshot.playerResources; }
  std::int64_t currentTurn() const { return worldSnapshot.currentTurn; }
  const std::map<std::string, DiplomaticRelation>& diplomaticRelations() const {
    return worldSnapshot.diplomaticRelations;
  }
  const std::vector<TradeRoute>& activeTradeRoutes() const { return worldSnapshot.tradeRoutes; }

  // Puts the world back. The seasonal rule modifiers are not part of the
  // world snapshot and the engine's restore resets them, so they are carried
  // across: a refused command must not change the rules of a running era.
  void restore(GameWorldEngine& into) const {
    const SeasonalRuleModifiers modifiers = into.seasonalRuleModifiers();
    into.restore(worldSnapshot);
    into.seasonalRuleModifiers() = modifiers;
  }
};

}  // namespace tilora
