#pragma once
// Applies one player command to the engine and tells what the interface
// should animate and announce about it, by comparing the parts of the world
// the command may change before and after it.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/game_action.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

// Applies the action and returns its events in announcement order (possibly
// none). A refusal of the rule propagates unchanged with no event; whatever
// the rule changed before refusing is left for the caller's restore. Most
// actions go through the engine's action table; the eight whose rule result
// the events need call their rule directly and then mark the actor active.
std::vector<GamePresentationEvent> applyAndDeriveEvents(const GameAction& action, GameWorldEngine& engine);

// What a turn's events are measured against: the tables as they stood before
// the turn (the tile map is shared, not copied).
struct TurnEventBaseline {
  TileMap tiles;
  std::map<std::string, PlayerState> players;
  std::map<std::string, ResourceBundle> playerResources;
  std::vector<RegionalQuest> activeQuests;

  static TurnEventBaseline capture(const GameWorldEngine& engine);
};

// The events of a turn that led from the baseline to the engine's world:
// siege attrition, siphon drains, yields, then quest completions.
std::vector<GamePresentationEvent> turnEvents(const TurnEventBaseline& before, const GameWorldEngine& after);

}  // namespace tilora
