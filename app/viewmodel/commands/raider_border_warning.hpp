#pragma once
// A raider horde that grows onto the wild tiles next to the player's land
// takes nothing from the player, so the rules log no event for it; left
// unsaid, an idle world is overrun with no warning. The turn check notes
// which hordes border the player's land before its turns and warns of each
// one that borders it after them and did not before: once per arrival,
// not on every turn it stays.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

class RaiderBorderWarning {
 public:
  // Each horde holding a tile next to one of the player's, with one such tile.
  static std::map<std::string, HexCoordinate> hordesAtBorder(const GameWorldEngine& engine);

  // The inbox with a warning for each horde at the border now that was not
  // in `before`, newest first within the cap; none when no horde came.
  static std::optional<std::vector<InboxItem>> withNewArrivals(const std::vector<InboxItem>& inbox,
                                                               const std::map<std::string, HexCoordinate>& before,
                                                               const GameWorldEngine& engine, Date now);

  static std::string message(const std::string& hordeName);
};

}  // namespace tilora::app
