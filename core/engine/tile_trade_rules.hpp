#pragma once
// The trade rule's reading of one tile, for the offer and its answer and for
// the screens that list what may be offered.
#include <optional>
#include <string>
#include <vector>

#include "core/commands/game_engine_error.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

// Why `coord` may not change hands from `owner` to `recipient` in a border
// trade (not the owner's, the home base, besieged, the owner's last tile, not
// touching the recipient's land); none when it may. Reads without storing.
std::optional<GameEngineError> tileTradeRefusal(const GameWorldEngine& engine, HexCoordinate coord,
                                                const std::string& owner, const std::string& recipient);

// `from`'s tiles the rule lets go to `to`, by q, then r.
std::vector<HexTile> tradeableBorderTiles(const GameWorldEngine& engine, const std::string& from,
                                          const std::string& to);

}  // namespace tilora
