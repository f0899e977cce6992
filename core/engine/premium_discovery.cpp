// The premium discovery award: a player is paid premium credits the first
// time one of his claims, captures or walk steps reaches a tile that holds a
// premium resource node, once per coordinate, whoever owns the tile later.
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

constexpr std::int64_t premiumCreditsPerDiscovery = 2;

}  // namespace

std::optional<std::pair<PremiumResourceType, std::int64_t>> GameWorldEngine::awardPremiumDiscoveryIfEligible(
    HexCoordinate at, const std::string& forPlayer) {
  noteChange();
  // Only the resource node is read, in place.
  ensureTileStored(at);
  const HexTile& reached = *tiles_.find(at);
  if (!reached.resourceNode) return std::nullopt;
  const std::optional<PremiumResourceType> resource = reached.resourceNode->premiumType();
  if (!resource) return std::nullopt;
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return std::nullopt;
  PlayerState& player = playerIt->second;
  // The key is the coordinate's "q,r" text.
  if (!player.shopState.discoveredPremiumCoordinates.insert(at.id()).second) return std::nullopt;
  player.premiumCredits[*resource] += premiumCreditsPerDiscovery;

  const std::string name(rawValue(*resource));
  std::string message = "✨ Discovered ";
  message.append(name).append(" at ").append(at.description());
  message.append("! +").append(std::to_string(premiumCreditsPerDiscovery)).append(" ").append(name).append(" credits.");
  emitShardEvent(at.shardID(), at, std::move(message));
  return std::make_pair(*resource, premiumCreditsPerDiscovery);
}

}  // namespace tilora
