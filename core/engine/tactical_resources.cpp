// Which tactical resources (timber, hides, ore) a player can draw on: nodes
// on his own tiles, on his active trade partners' tiles, and his workshop.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Rebuilds one set on each query, so a resource reachable from several places counts once and
// hasTacticalResource follows the current tiles, routes and workshop setting.
void addTileResources(const OwnedTileView& tiles, std::set<TacticalResourceType>& into) {
  for (const HexTile& t : tiles) {
    if (!t.resourceNode) continue;
    if (const auto type = t.resourceNode->tacticalType()) into.insert(*type);
  }
}

}  // namespace

std::vector<TacticalResourceType> GameWorldEngine::resolvedSynthResources(const std::string& forPlayer) const {
  std::vector<TacticalResourceType> out;
  // The slot count is applied when reading, and the saved choices stay as they are: two saved with
  // one slot supply the first alone.
  const std::int64_t slots = synthesizedTacticalSlotCount(forPlayer);
  if (slots <= 0) return out;
  auto it = players_.find(forPlayer);
  if (it == players_.end()) return out;
  for (TacticalResourceType resource : it->second.synthResources) {
    if (static_cast<std::int64_t>(out.size()) >= slots) break;
    if (std::find(out.begin(), out.end(), resource) == out.end()) out.push_back(resource);
  }
  return out;
}

std::set<TacticalResourceType> GameWorldEngine::availableTacticalResources(const std::string& forPlayer) const {
  std::set<TacticalResourceType> out;
  addTileResources(ownedTileView(forPlayer), out);
  for (const TradeRoute& route : tradeRoutes_) {
    if (route.status != TradeRouteStatus::active) continue;
    // A route works both ways, so the partner is whichever end is not the player. The partner adds
    // the nodes on its own tiles, but neither its workshop nor what it draws from its other
    // routes.
    const std::string* partner = nullptr;
    if (route.ownerFactionId() == forPlayer) {
      partner = &route.partnerFactionId();
    } else if (route.partnerFactionId() == forPlayer) {
      partner = &route.ownerFactionId();
    } else {
      continue;
    }
    addTileResources(ownedTileView(*partner), out);
  }
  for (TacticalResourceType resource : resolvedSynthResources(forPlayer)) out.insert(resource);
  return out;
}

bool GameWorldEngine::hasTacticalResource(TacticalResourceType resource, const std::string& forPlayer) const {
  return availableTacticalResources(forPlayer).contains(resource);
}

}  // namespace tilora
