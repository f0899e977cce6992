#pragma once
// What a hostile server or player sends, read through the client's own row
// decoding: a rival whose name runs far past the name rules with directional
// overrides and control characters, and shard events of fifty thousand emoji.
#include <vector>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app::testing {

// The rival's record as a pull makes it, with its base near (0, 0).
PlayerState hostileRival(GameViewModel& vm);
// `count` events of the active shard, newest first.
std::vector<RegionShardEvent> hostileEvents(GameViewModel& vm, int count);

}  // namespace tilora::app::testing
