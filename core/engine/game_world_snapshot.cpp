#include "core/engine/game_world_snapshot.hpp"

#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_capacity.hpp"

namespace tilora {

namespace {

// Cuts every tile above its capacity down to it and pays the excess to the
// owner's reserve when the owner has a record. Runs on a freshly read map,
// before anything else can see it.
void repairTilePower(TileMap& tiles, std::map<std::string, PlayerState>& players,
                     const std::optional<PlaystyleMasteryState>& mastery) {
  struct Overfull {
    HexCoordinate coordinate;
    std::int64_t cap;
    PlayerState* owner;
  };
  std::vector<Overfull> overfull;
  for (const HexTile& tile : tiles) {
    // No tile holds less than the base capacity, so most need no look-up.
    if (tile.lr <= tile_capacity::baseLR) continue;
    const std::optional<std::string> ownerID = tile.ownership.ownerID();
    PlayerState* owner = nullptr;
    if (ownerID) {
      if (auto it = players.find(*ownerID); it != players.end()) owner = &it->second;
    }
    const bool isLocal = ownerID && *ownerID == GameWorldEngine::localPlayerID;
    const std::int64_t cap = tileLRCapacity(tile, owner, isLocal, mastery ? &*mastery : nullptr);
    if (tile.lr > cap) overfull.push_back({tile.coordinate(), cap, owner});
  }
  for (const Overfull& entry : overfull) {
    HexTile& tile = *tiles.findMutable(entry.coordinate);
    if (entry.owner) entry.owner->lrBalance += tile.lr - entry.cap;
    tile.lr = entry.cap;
  }
}

}  // namespace

Json GameWorldSnapshot::toJson() const {
  Json j = Json::object();
  json::put(j, "hasPlacedHomeBase", hasPlacedHomeBase);
  json::put(j, "anchorLatitude", anchorLatitude);
  json::put(j, "anchorLongitude", anchorLongitude);
  json::put(j, "tiles", tiles);
  json::put(j, "players", players);
  json::put(j, "playerResources", playerResources);
  json::put(j, "currentTurn", currentTurn);
  json::put(j, "currentTurnHour", currentTurn);
  json::put(j, "lastTurnTimestamp", lastTurnTimestamp);
  json::put(j, "subscribedShards", subscribedShards);
  json::put(j, "shardEventLog", shardEventLog);
  json::put(j, "filteredOutOfShardEventsCount", filteredOutOfShardEventsCount);
  json::put(j, "diplomaticRelations", diplomaticRelations);
  json::put(j, "pairwiseDiplomaticRelations", pairwiseDiplomaticRelations);
  json::put(j, "tradeRoutes", tradeRoutes);
  json::put(j, "alliedTroopLoans", alliedTroopLoans);
  json::put(j, "tileTradeOffers", tileTradeOffers);
  json::put(j, "aiFactions", aiFactions);
  json::put(j, "activeQuests", activeQuests);
  json::put(j, "onboardingState", onboardingState);
  j["streamingYieldManager"] =
      streamingYieldManager ? streamingYieldManager->toJson() : StreamingYieldManager().toJson();
  json::put(j, "playstyleMastery", playstyleMastery);
  json::put(j, "hasGrantedBuilderStartingBonus", hasGrantedBuilderStartingBonus);
  json::put(j, "usedFreeFootholdInLatestStride", usedFreeFootholdInLatestStride);
  json::put(j, "tileBookmarks", tileBookmarks);
  json::put(j, "raiderPeakTileCounts", raiderPeakTileCounts);
  return j;
}

GameWorldSnapshot GameWorldSnapshot::fromJson(const Json& j) {
  json::requireObject(j, "GameWorldSnapshot");
  GameWorldSnapshot s;
  // The order matters: the tile repair needs the mastery record and players.
  s.hasPlacedHomeBase = json::require<bool>(j, "hasPlacedHomeBase");
  s.anchorLatitude = json::require<double>(j, "anchorLatitude");
  s.anchorLongitude = json::require<double>(j, "anchorLongitude");
  s.playstyleMastery = json::optional<PlaystyleMasteryState>(j, "playstyleMastery");
  s.tiles = json::require<TileMap>(j, "tiles");
  s.players = json::require<std::map<std::string, PlayerState>>(j, "players");
  repairTilePower(s.tiles, s.players, s.playstyleMastery);
  s.playerResources = json::require<std::map<std::string, ResourceBundle>>(j, "playerResources");
  if (auto turn = json::optional<std::int64_t>(j, "currentTurn")) {
    s.currentTurn = *turn;
  } else {
    s.currentTurn = json::valueOr<std::int64_t>(j, "currentTurnHour", 1);
  }
  s.lastTurnTimestamp = json::require<Date>(j, "lastTurnTimestamp");
  s.subscribedShards = json::require<std::set<HexShardID>>(j, "subscribedShards");
  s.shardEventLog = json::require<std::vector<RegionShardEvent>>(j, "shardEventLog");
  s.filteredOutOfShardEventsCount = json::require<std::int64_t>(j, "filteredOutOfShardEventsCount");
  s.diplomaticRelations = json::valueOr<std::map<std::string, DiplomaticRelation>>(j, "diplomaticRelations", {});
  s.pairwiseDiplomaticRelations =
      json::valueOr<std::map<std::string, DiplomaticRelation>>(j, "pairwiseDiplomaticRelations", {});
  s.tradeRoutes = json::valueOr<std::vector<TradeRoute>>(j, "tradeRoutes", {});
  s.alliedTroopLoans = json::valueOr<std::vector<AlliedTroopLoan>>(j, "alliedTroopLoans", {});
  s.tileTradeOffers = json::valueOr<std::vector<TileTradeOffer>>(j, "tileTradeOffers", {});
  s.aiFactions = json::valueOr<std::map<std::string, AIFaction>>(j, "aiFactions", {});
  s.activeQuests = json::valueOr<std::vector<RegionalQuest>>(j, "activeQuests", {});
  s.onboardingState = json::optional<OnboardingState>(j, "onboardingState");
  if (auto manager = json::optional<StreamingYieldManager>(j, "streamingYieldManager")) {
    s.streamingYieldManager = std::make_shared<StreamingYieldManager>(std::move(*manager));
  }
  s.hasGrantedBuilderStartingBonus = json::valueOr<bool>(j, "hasGrantedBuilderStartingBonus", false);
  s.usedFreeFootholdInLatestStride = json::valueOr<bool>(j, "usedFreeFootholdInLatestStride", false);
  s.tileBookmarks = json::valueOr<std::vector<TileBookmark>>(j, "tileBookmarks", {});
  s.raiderPeakTileCounts = json::valueOr<std::map<std::string, std::int64_t>>(j, "raiderPeakTileCounts", {});
  return s;
}

bool GameWorldSnapshot::operator==(const GameWorldSnapshot& other) const {
  const auto sameManager = [](const std::shared_ptr<StreamingYieldManager>& a,
                              const std::shared_ptr<StreamingYieldManager>& b) {
    if (a == b) return true;
    const StreamingYieldManager empty;
    return (a ? *a : empty) == (b ? *b : empty);
  };
  return hasPlacedHomeBase == other.hasPlacedHomeBase && anchorLatitude == other.anchorLatitude &&
         anchorLongitude == other.anchorLongitude && tiles == other.tiles && players == other.players &&
         playerResources == other.playerResources && currentTurn == other.currentTurn &&
         lastTurnTimestamp == other.lastTurnTimestamp && subscribedShards == other.subscribedShards &&
         shardEventLog == other.shardEventLog &&
         filteredOutOfShardEventsCount == other.filteredOutOfShardEventsCount &&
         diplomaticRelations == other.diplomaticRelations &&
         pairwiseDiplomaticRelations == other.pairwiseDiplomaticRelations && tradeRoutes == other.tradeRoutes &&
         alliedTroopLoans == other.alliedTroopLoans && tileTradeOffers == other.tileTradeOffers &&
         aiFactions == other.aiFactions && activeQuests == other.activeQuests &&
         onboardingState == other.onboardingState &&
         sameManager(streamingYieldManager, other.streamingYieldManager) &&
         playstyleMastery == other.playstyleMastery &&
         hasGrantedBuilderStartingBonus == other.hasGrantedBuilderStartingBonus &&
         usedFreeFootholdInLatestStride == other.usedFreeFootholdInLatestStride &&
         tileBookmarks == other.tileBookmarks && raiderPeakTileCounts == other.raiderPeakTileCounts;
}

}  // namespace tilora
