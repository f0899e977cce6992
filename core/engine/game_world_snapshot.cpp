/*
 * Turns a saved game world into JSON and back, and compares two such worlds. One table of keys and
 * members drives all four conversion functions, so the tree and streaming forms share the same
 * layout. A freshly read world passes through a finishing step that cuts overfull tiles to
 * capacity, credits their owners and cleans names and messages from outside. Writing repairs
 * nothing, so a world with an overfull tile can differ from its own reread copy.
 */
#include "core/engine/game_world_snapshot.hpp"

#include "core/base/checked_int.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/stored_value_repairs.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/tile_capacity.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// Cuts every tile above its capacity down to it and pays the excess to the
// owner's reserve when the owner has a record. Runs on a freshly read map,
// before anything else can see it.
void repairTilePower(TileMap& tiles, std::map<std::string, PlayerState>& players,
                     const std::optional<PlaystyleMasteryState>& mastery) {
  // The owner pointer aims into the players map. It stays good because std::map keeps its nodes in
  // place and no player is added or removed here. It is null when the tile is unowned or its owner
  // has no record.
  struct Overfull {
    HexCoordinate coordinate;
    std::int64_t cap;
    PlayerState* owner;
  };
  // Cuts are gathered first and applied after the loop, so every capacity is worked out from the
  // players as read, before any payout changes a balance.
  std::vector<Overfull> overfull;
  // Power past what any tile can hold is no overflow to pay out: a mended
  // world cuts it to the ceiling first.
  const bool mending = StoredValueRepairs::active();
  // Stays empty unless mending. Say the ceiling is 500 and a tile with capacity 100 holds 700:
  // mending cuts it to 500 and pays out 400, while otherwise the full 600 is paid.
  std::vector<HexCoordinate> pastCeiling;
  for (const HexTile& tile : tiles) {
    // No tile holds less than the base capacity, so most need no look-up.
    if (tile.lr <= tile_capacity::baseLR) continue;
    if (mending && tile.lr > tile_capacity::ceilingLR) pastCeiling.push_back(tile.coordinate());
  }
  for (const HexCoordinate& c : pastCeiling) {
    // The dereference relies on the coordinate having just come from this same map, with no tile
    // removed since.
    HexTile& tile = *tiles.findMutable(c);
    tile.lr = StoredValueRepairs::clamped(tile.lr, 0, tile_capacity::ceilingLR, "tile " + c.description() + " lr");
  }
  // This pass must follow the ceiling cut, because it reads the power that the cut left behind.
  for (const HexTile& tile : tiles) {
    if (tile.lr <= tile_capacity::baseLR) continue;
    const std::optional<std::string> ownerID = tile.ownership.ownerID();
    PlayerState* owner = nullptr;
    if (ownerID) {
      if (auto it = players.find(*ownerID); it != players.end()) owner = &it->second;
    }
    const bool isLocal = ownerID && *ownerID == GameWorldEngine::localPlayerID;
    // The mastery record is passed for every tile, not just local ones; isLocal tells the callee
    // whose tile it is. A world without the record passes null.
    const std::int64_t cap = tileLRCapacity(tile, owner, isLocal, mastery ? &*mastery : nullptr);
    if (tile.lr > cap) overfull.push_back({tile.coordinate(), cap, owner});
  }
  for (const Overfull& entry : overfull) {
    HexTile& tile = *tiles.findMutable(entry.coordinate);
    // Pay before cutting, since the excess is taken from the tile's old power: 130 held against a
    // cap of 100 adds 30 to the balance. The sum saturates instead of overflowing. Without an
    // owner record the excess is dropped.
    if (entry.owner) entry.owner->lrBalance = saturatingAdd(entry.owner->lrBalance, tile.lr - entry.cap);
    tile.lr = entry.cap;
  }
}

// Other players' names and lines came from the server; a world saved before
// they were cleaned as they entered still holds them whole. The local
// player's own name is what the player typed and is kept as it is.
void cleanForeignTexts(GameWorldSnapshot& s) {
  constexpr auto nameLength = static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength);
  for (auto& [id, player] : s.players) {
    if (id != GameWorldEngine::localPlayerID) player.displayName = text::cleanedForeignText(player.displayName, nameLength);
  }
  // Factions have no local exception, so each name is cleaned, under the same length limit as
  // player names.
  for (auto& [id, faction] : s.aiFactions) faction.name = text::cleanedForeignText(faction.name, nameLength);
  for (RegionShardEvent& event : s.shardEventLog) event.message = text::cleanedForeignMessage(event.message);
}

using S = GameWorldSnapshot;

// In reading order: the tile repair needs the mastery record and players.
struct SnapshotFields {
  using Record = GameWorldSnapshot;
  static constexpr std::string_view typeName = "GameWorldSnapshot";
  // The quoted keys are the stored names: changing one cuts off worlds already saved with it,
  // whereas a member can be renamed freely. A new member needs an entry here and a line in
  // operator==, as nothing links the two.
  static constexpr auto fields = std::tuple{
      json_fields::required("hasPlacedHomeBase", &S::hasPlacedHomeBase),
      json_fields::required("anchorLatitude", &S::anchorLatitude),
      json_fields::required("anchorLongitude", &S::anchorLongitude),
      json_fields::optional("playstyleMastery", &S::playstyleMastery),
      json_fields::required("tiles", &S::tiles),
      json_fields::required("players", &S::players),
      json_fields::required("playerResources", &S::playerResources),
      json_fields::optional("currentTurn", &S::currentTurn).alsoAs("currentTurnHour"),
      json_fields::required("lastTurnTimestamp", &S::lastTurnTimestamp),
      json_fields::required("subscribedShards", &S::subscribedShards),
      json_fields::required("shardEventLog", &S::shardEventLog),
      json_fields::required("filteredOutOfShardEventsCount", &S::filteredOutOfShardEventsCount),
      json_fields::optional("diplomaticRelations", &S::diplomaticRelations),
      json_fields::optional("pairwiseDiplomaticRelations", &S::pairwiseDiplomaticRelations),
      json_fields::optional("tradeRoutes", &S::tradeRoutes),
      json_fields::optional("alliedTroopLoans", &S::alliedTroopLoans),
      json_fields::optional("tileTradeOffers", &S::tileTradeOffers),
      json_fields::optional("aiFactions", &S::aiFactions),
      json_fields::optional("activeQuests", &S::activeQuests),
      json_fields::optional("onboardingState", &S::onboardingState),
      json_fields::optional("streamingYieldManager", &S::streamingYieldManager).codedAs<json_fields::SharedCoding>(),
      json_fields::optional("hasGrantedBuilderStartingBonus", &S::hasGrantedBuilderStartingBonus),
      json_fields::optional("usedFreeFootholdInLatestStride", &S::usedFreeFootholdInLatestStride),
      json_fields::optional("tileBookmarks", &S::tileBookmarks),
      json_fields::optional("raiderPeakTileCounts", &S::raiderPeakTileCounts),
  };

  // Needs the whole snapshot filled in, because tile capacities depend on players and mastery. The
  // parameter has a name and so counts as an lvalue; std::move lets the maps be moved out, not
  // copied.
  static GameWorldSnapshot finish(GameWorldSnapshot&& s) {
    repairTilePower(s.tiles, s.players, s.playstyleMastery);
    cleanForeignTexts(s);
    return std::move(s);
  }
};

}  // namespace

Json GameWorldSnapshot::toJson() const { return json_fields::toJson<SnapshotFields>(*this); }
GameWorldSnapshot GameWorldSnapshot::fromJson(const Json& j) { return json_fields::fromJson<SnapshotFields>(j); }
void GameWorldSnapshot::writeJson(JsonWriter& out) const { json_fields::write<SnapshotFields>(out, *this); }
GameWorldSnapshot GameWorldSnapshot::readJson(JsonReader& in) { return json_fields::read<SnapshotFields>(in); }

bool GameWorldSnapshot::operator==(const GameWorldSnapshot& other) const {
  // Compares managers by content, not by address, so two separately loaded worlds can be equal. A
  // missing manager counts as a default one: null against a fresh manager is equal, null against
  // one whose state differs is not.
  const auto sameManager = [](const std::shared_ptr<StreamingYieldManager>& a,
                              const std::shared_ptr<StreamingYieldManager>& b) {
    // Also settles the case where both are null.
    if (a == b) return true;
    const StreamingYieldManager empty;
    return (a ? *a : empty) == (b ? *b : empty);
  };
  // Covers every member in the field table; one left out would let worlds that differ only there
  // compare as equal.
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
