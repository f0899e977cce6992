#pragma once
// The whole world as one value: the save format of the live world, of the
// solo, match and era slots, of the tutorial's backup and of the command
// dispatcher's rollback points.
//
// Copying a snapshot is cheap: the tile map is persistent (copies share
// storage) and the streaming-yield manager is shared between copies of one
// snapshot; the engine takes its own copy of the manager on export and on
// restore.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/engine/allied_troop_loan.hpp"
#include "core/engine/playstyle_mastery.hpp"
#include "core/engine/streaming_yield_manager.hpp"
#include "core/engine/tile_map.hpp"
#include "core/engine/trade_route.hpp"
#include "core/location/onboarding_state.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/player_state.hpp"
#include "core/model/quests.hpp"
#include "core/model/resources.hpp"
#include "core/model/tile_bookmark.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

struct GameWorldSnapshot {
  bool hasPlacedHomeBase = false;
  double anchorLatitude = 0;
  double anchorLongitude = 0;
  TileMap tiles;
  std::map<std::string, PlayerState> players;
  std::map<std::string, ResourceBundle> playerResources;
  std::int64_t currentTurn = 1;
  Date lastTurnTimestamp;
  std::set<HexShardID> subscribedShards;
  // Newest first.
  std::vector<RegionShardEvent> shardEventLog;
  std::int64_t filteredOutOfShardEventsCount = 0;
  std::map<std::string, DiplomaticRelation> diplomaticRelations;
  std::map<std::string, DiplomaticRelation> pairwiseDiplomaticRelations;
  std::vector<TradeRoute> tradeRoutes;
  std::vector<AlliedTroopLoan> alliedTroopLoans;
  std::vector<TileTradeOffer> tileTradeOffers;
  std::map<std::string, AIFaction> aiFactions;
  std::vector<RegionalQuest> activeQuests;
  std::optional<OnboardingState> onboardingState;
  // Shared by copies of this snapshot; never null.
  std::shared_ptr<StreamingYieldManager> streamingYieldManager = std::make_shared<StreamingYieldManager>();
  std::optional<PlaystyleMasteryState> playstyleMastery;
  bool hasGrantedBuilderStartingBonus = false;
  bool usedFreeFootholdInLatestStride = false;
  // In display order: most recently updated first.
  std::vector<TileBookmark> tileBookmarks;
  std::map<std::string, std::int64_t> raiderPeakTileCounts;

  // The older name of the turn number.
  std::int64_t currentTurnHour() const { return currentTurn; }
  void setCurrentTurnHour(std::int64_t turn) { currentTurn = turn; }

  // Every key, with "currentTurnHour" beside "currentTurn"; the onboarding
  // state and the mastery record are left out when absent. Dates are
  // seconds since 2001-01-01.
  Json toJson() const;
  // Fails as a whole on a missing required key or any malformed value. Tiles
  // holding more power than their capacity are cut down to it, and the excess
  // goes to the owner's reserve when the owner has a record.
  static GameWorldSnapshot fromJson(const Json& j);
  // The same text as json::dump(toJson()) and the same value as
  // fromJson(json::parse(text)), without the document in between.
  void writeJson(JsonWriter& out) const;
  static GameWorldSnapshot readJson(JsonReader& in);

  // Field by field; the yield managers are compared by content.
  bool operator==(const GameWorldSnapshot& other) const;
};

}  // namespace tilora
