#pragma once
// Worlds the window tests of the World Hub, the shop and the objectives
// overlay draw: other players, bookmarks and feed events; credits, owned
// items and running boosts; quests and a mastery state. Each is put on a
// live world whose home base is placed.
#include <QString>
#include <functional>
#include <vector>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app::testing {

// "world", "crowd" (200 other players), "shop", "quests" or "hostile" (a
// rival and feed events as a hostile server sends them); `setFeed`
// stores fetched feed events.
void stageHubScenario(GameViewModel& vm, const QString& name, const Clock& clock,
                      const std::function<void(std::vector<RegionShardEvent>)>& setFeed);

}  // namespace tilora::app::testing
