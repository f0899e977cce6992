// The raider border warning (see raider_border_warning.hpp).
#include "app/viewmodel/commands/raider_border_warning.hpp"

#include "app/viewmodel/commands/inbox_upkeep.hpp"

namespace tilora::app {

// Finds raider hordes on tiles next to the player's land and turns new arrivals into inbox
// warnings. The caller takes hordesAtBorder before the turns run and passes that map to
// withNewArrivals, which takes it again and compares by horde ID. Nothing is remembered between
// calls, so an outdated map would repeat or miss warnings.
std::map<std::string, HexCoordinate> RaiderBorderWarning::hordesAtBorder(const GameWorldEngine& engine) {
  std::map<std::string, HexCoordinate> out;
  for (const HexTile& own : engine.ownedTileView(std::string(GameWorldEngine::localPlayerID))) {
    for (const HexCoordinate& next : own.coordinate().neighbors()) {
      const HexTile* tile = engine.tiles().find(next);
      if (!tile) continue;
      const std::optional<std::string> owner = tile->ownership.ownerID();
      if (!owner || *owner == GameWorldEngine::localPlayerID) continue;
      // Either test is enough to count as a raider. try_emplace keeps the first tile found, so a
      // horde touching the border in three places still gives one entry.
      if (engine.isRaiderFaction(*owner) || GameWorldEngine::hasRaiderFactionID(*owner)) out.try_emplace(*owner, next);
    }
  }
  return out;
}

std::string RaiderBorderWarning::message(const std::string& hordeName) {
  return "\U0001F3F4\u200D\u2620\uFE0F " + hordeName + " reached your border";
}

std::optional<std::vector<InboxItem>> RaiderBorderWarning::withNewArrivals(
    const std::vector<InboxItem>& inbox, const std::map<std::string, HexCoordinate>& before,
    const GameWorldEngine& engine, Date now) {
  std::vector<InboxItem> items;
  for (const auto& [horde, at] : hordesAtBorder(engine)) {
    // Only the ID is compared, so a horde that moved along the border is not announced again.
    if (before.contains(horde)) continue;
    const auto player = engine.players().find(horde);
    const std::string name =
        player != engine.players().end() && !player->second.displayName.empty() ? player->second.displayName : "Raiders";
    items.emplace_back(UUID::random(), now, WorldEventInbox::title, message(name), InboxCategory::alert,
                       InboxSeverity::warning, false, at, std::nullopt);
  }
  if (items.empty()) return std::nullopt;
  return WorldEventInbox::ahead(std::move(items), inbox);
}

}  // namespace tilora::app
