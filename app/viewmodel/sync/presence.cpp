// Presence questions about the engine's players.
#include "app/viewmodel/sync/presence.hpp"

#include <QCollator>
#include <QString>
#include <algorithm>

namespace tilora::app {

namespace {

bool isHuman(const GameWorldEngine& engine, const PlayerState& player) {
  return !player.isAI && !engine.isRaiderFaction(player.id());
}

bool seenWithin(const PlayerState& player, Date reference) {
  return player.lastSeenAt && reference.secondsSince(*player.lastSeenAt) <= presenceOnlineWindowSeconds;
}

}  // namespace

bool isPlayerOnline(const PlayerState& player, Date now) {
  if (player.id() == GameWorldEngine::localPlayerID) return true;
  return seenWithin(player, now);
}

int otherPlayersSeenWithin(const GameWorldEngine& engine, Date reference) {
  int count = 0;
  for (const auto& [id, player] : engine.players()) {
    if (id == GameWorldEngine::localPlayerID || !isHuman(engine, player)) continue;
    if (seenWithin(player, reference)) ++count;
  }
  return count;
}

int onlinePlayersCount(const GameWorldEngine& engine, Date lastPlayerPull, Date now) {
  const Date reference = now.secondsSince(lastPlayerPull) < presencePullReferenceSeconds ? lastPlayerPull : now;
  return otherPlayersSeenWithin(engine, reference) + 1;
}

int presentPlayersCount(const GameWorldEngine& engine, Date now) {
  int count = 0;
  for (const auto& [id, player] : engine.players()) {
    if (isHuman(engine, player) && seenWithin(player, now)) ++count;
  }
  return count;
}

std::vector<PlayerState> dashboardPlayers(const GameWorldEngine& engine) {
  std::vector<PlayerState> players;
  for (const auto& [id, player] : engine.players()) {
    if (isHuman(engine, player)) players.push_back(player);
  }
  QCollator collator;
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(players.begin(), players.end(), [&](const PlayerState& a, const PlayerState& b) {
    const bool aLocal = a.id() == GameWorldEngine::localPlayerID;
    const bool bLocal = b.id() == GameWorldEngine::localPlayerID;
    if (aLocal != bLocal) return aLocal;
    if (aLocal) return false;
    return collator.compare(QString::fromStdString(a.displayName), QString::fromStdString(b.displayName)) < 0;
  });
  return players;
}

bool canJumpToBase(const PlayerState& player, const GameWorldEngine& engine, bool isPlacingHomeBase) {
  if (!player.hasPlacedBase) return false;
  if (player.id() == GameWorldEngine::localPlayerID) return !isPlacingHomeBase;
  const auto& players = engine.players();
  if (auto local = players.find(std::string(GameWorldEngine::localPlayerID));
      local != players.end() && local->second.discoveredCoordinates.contains(player.homeBaseCoordinate)) {
    return true;
  }
  return engine.diplomaticRelation(player.id()) == DiplomaticRelation::coalitionAlly;
}

}  // namespace tilora::app
