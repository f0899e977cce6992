/*
 * Sets up a world, gives access to its tiles and player records, and carries it to and from
 * snapshots and trial copies. Look-ups come in two kinds: the non-const ones generate and store a
 * missing tile, while the const ones build it in scratch space and leave the world alone.
 * Onboarding changes flow through one hook into the playstyle mastery, from there into the builder
 * bonus, and then into the starter quests. A restore holds that hook back with a flag, fills the
 * fields first and only then runs the steps that read them.
 */
#include "core/engine/game_world_engine.hpp"

#include <algorithm>

#include "core/base/random.hpp"
#include "core/base/text.hpp"
#include "core/engine/tile_capacity.hpp"

namespace tilora {

// ---- Construction -----------------------------------------------------------

GameWorldEngine::GameWorldEngine(bool seedDefaultWorld, std::int64_t visionRadius, const Clock& clock)
    : visionRadius_(visionRadius),
      lastTurnTimestamp_(clock.now()),
      combatRollProvider_([] { return systemRandom().nextUnit(); }),
      clock_(&clock) {
  // The body runs after every field has its initial value, so the set-up can already use the clock
  // and the roll provider.
  if (seedDefaultWorld) setupDefaultSinglePlayerWorld();
}

// ---- Onboarding and playstyle mastery ------------------------------------------

void GameWorldEngine::setOnboardingState(OnboardingState state) {
  noteChange();
  onboardingState_ = std::move(state);
  onboardingStateDidChange();
}

void GameWorldEngine::onboardingStateDidChange() {
  noteChange();
  // During a restore the snapshot's own mastery and quest progress must stand. Without this
  // return, the saved onboarding choice could switch the restored playstyle, pay the builder bonus
  // and re-measure the quests.
  if (isRestoringSnapshot_) return;
  syncPlaystyleMasteryFromOnboarding(std::nullopt);
  // Quests just chosen count what the world already holds.
  auto local = players_.find(std::string(localPlayerID));
  if (local != players_.end()) measureStarterQuests(local->second);
}

// An explicit style wins over the onboarding choice. A first record starts at 0 XP and tier 1; a
// later switch changes the style alone, so an explorer at tier 3 who turns builder stays at tier
// 3.
void GameWorldEngine::syncPlaystyleMasteryFromOnboarding(std::optional<Playstyle> explicitStyle) {
  noteChange();
  const std::optional<Playstyle> style = explicitStyle ? explicitStyle : onboardingState_.selectedPlaystyle;
  if (!style) return;
  if (!playstyleMastery_) {
    playstyleMastery_ = PlaystyleMasteryState(*style, 0, 1, 0);
  } else if (playstyleMastery_->playstyle != *style) {
    playstyleMastery_->playstyle = *style;
  }
  // Tried on every synchronisation, even when the style did not change, because the home base may
  // have been placed since. The granted flag keeps a repeat from paying twice.
  applyBuilderStartingBonusIfNeeded(std::string(localPlayerID));
}

PlaystyleMasteryState GameWorldEngine::effectivePlaystyleMastery() const {
  if (playstyleMastery_) return *playstyleMastery_;
  return PlaystyleMasteryState(onboardingState_.selectedPlaystyle.value_or(Playstyle::explorer), 0, 1, 0);
}

void GameWorldEngine::applyBuilderStartingBonusIfNeeded(const std::string& forPlayer) {
  noteChange();
  if (forPlayer != localPlayerID || !hasPlacedHomeBase_ || hasGrantedBuilderStartingBonus_) return;
  if (!playstyleMastery_ || playstyleMastery_->playstyle != Playstyle::builder || playstyleMastery_->tier <= 0) return;
  const ResourceBundle bonus = playstyleMastery_->builderStartingResourceBonus();
  // Leaves before the flag is set, so an empty bonus does not use up the one grant and a later
  // call can still pay.
  if (bonus.isEmpty()) return;
  hasGrantedBuilderStartingBonus_ = true;
  playerResources_[forPlayer].add(bonus);
}

// ---- Look-ups and basic writes --------------------------------------------------

void GameWorldEngine::ensureTileStored(HexCoordinate at) {
  // The revision rises only when a tile is really added; looking up a stored one does not count as
  // a change.
  if (tiles_.find(at)) return;
  noteChange();
  tiles_.set(HexTile::generateWildTile(at));
}

// The result points either into the map or into `scratch`, so the caller must keep `scratch` alive
// as long as the reference and must not write tiles meanwhile.
const HexTile& GameWorldEngine::lookUpTile(HexCoordinate at, std::optional<HexTile>& scratch) const {
  if (const HexTile* stored = tiles_.find(at)) return *stored;
  return scratch.emplace(HexTile::generateWildTile(at));
}

HexTile GameWorldEngine::tile(HexCoordinate at) {
  ensureTileStored(at);
  return *tiles_.find(at);
}

HexTile GameWorldEngine::tile(HexCoordinate at) const {
  std::optional<HexTile> scratch;
  return lookUpTile(at, scratch);
}

std::vector<HexTile> GameWorldEngine::ownedTiles(const std::string& forPlayer) const {
  const OwnedTileView owned = tiles_.tilesOwnedBy(forPlayer);
  return std::vector<HexTile>(owned.begin(), owned.end());
}

ResourceBundle GameWorldEngine::resources(const std::string& forPlayer) const {
  auto it = playerResources_.find(forPlayer);
  return it == playerResources_.end() ? ResourceBundle() : it->second;
}

void GameWorldEngine::registerPlayer(PlayerState player) {
  noteChange();
  // The key is made a string of its own before the record is moved, so it cannot depend on a
  // moved-from player.
  std::string id = player.id();
  players_.insert_or_assign(std::move(id), std::move(player));
}

void GameWorldEngine::setTile(HexTile tile) {
  noteChange();
  tiles_.set(std::move(tile));
}

void GameWorldEngine::setPlayerResources(const std::string& forPlayer, ResourceBundle bundle) {
  noteChange();
  playerResources_.insert_or_assign(forPlayer, std::move(bundle));
}

void GameWorldEngine::recordPlayerActivity(const std::string& forPlayer) {
  noteChange();
  idleTurnsByPlayer_[forPlayer] = 0;
}

// ---- Tile capacity ---------------------------------------------------------------

std::int64_t GameWorldEngine::tileCapacity(const HexTile& tile, const std::optional<std::string>& playerID) const {
  // A given player's limit counts even on a tile someone else owns. With no player given and a
  // wild tile, or with an id that has no record, the capacity rule gets a null player.
  const std::optional<std::string> limitPlayerID = playerID ? playerID : tile.ownership.ownerID();
  const PlayerState* limitPlayer = nullptr;
  if (limitPlayerID) {
    if (auto it = players_.find(*limitPlayerID); it != players_.end()) limitPlayer = &it->second;
  }
  const bool isLocal = limitPlayerID && *limitPlayerID == localPlayerID;
  return tileLRCapacity(tile, limitPlayer, isLocal, playstyleMastery_ ? &*playstyleMastery_ : nullptr);
}

std::int64_t GameWorldEngine::maxTileLRCapacity(HexCoordinate forCoordinate,
                                                const std::optional<std::string>& playerID) {
  // In this non-const overload the call picks the storing look-up, which leaves `scratch` empty;
  // the const twin below fills it instead.
  std::optional<HexTile> scratch;
  return tileCapacity(lookUpTile(forCoordinate, scratch), playerID);
}

std::int64_t GameWorldEngine::maxTileLRCapacity(HexCoordinate forCoordinate,
                                                const std::optional<std::string>& playerID) const {
  std::optional<HexTile> scratch;
  return tileCapacity(lookUpTile(forCoordinate, scratch), playerID);
}

void GameWorldEngine::sanitizeTileCapacities() {
  noteChange();
  // A copy of the map costs nothing and pins the tiles as they were.
  const TileMap before = tiles_.map();
  for (const HexTile& tile : before) {
    // No tile holds less than the base capacity, so most need no look-up.
    if (tile.lr <= tile_capacity::baseLR) continue;
    const std::int64_t cap = tileCapacity(tile, std::nullopt);
    if (tile.lr <= cap) continue;
    const std::int64_t excess = tile.lr - cap;
    tiles_.modify(tile.coordinate(), [cap](HexTile& stored) { stored.lr = cap; });
    // A tile with 14 LR and a cap of 10 is cut to 10 and its owner's reserve gains 4, with no
    // reserve cap applied. The excess of a wild tile, or of an owner without a record, is dropped.
    if (auto owner = tile.ownership.ownerID()) {
      if (auto it = players_.find(*owner); it != players_.end()) it->second.lrBalance += excess;
    }
  }
}

// ---- Bookmarks -------------------------------------------------------------------

std::vector<TileBookmark> GameWorldEngine::sortedTileBookmarks() const {
  std::vector<TileBookmark> out;
  out.reserve(tileBookmarks_.size());
  for (const auto& [coordinate, bookmark] : tileBookmarks_) out.push_back(bookmark);
  // Being stable, the sort leaves bookmarks with equal time and equal name in the map's coordinate
  // order, so the same bookmarks come out in the same order each time.
  std::stable_sort(out.begin(), out.end(), [](const TileBookmark& a, const TileBookmark& b) {
    if (a.updatedAt != b.updatedAt) return a.updatedAt > b.updatedAt;
    return text::localizedCompare(text::lowercased(a.name), text::lowercased(b.name)) < 0;
  });
  return out;
}

// ---- Snapshot --------------------------------------------------------------------

GameWorldSnapshot GameWorldEngine::exportSnapshot(double anchorLatitude, double anchorLongitude) const {
  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = hasPlacedHomeBase_;
  snapshot.anchorLatitude = anchorLatitude;
  snapshot.anchorLongitude = anchorLongitude;
  snapshot.tiles = tiles_.map();
  snapshot.players = players_;
  snapshot.playerResources = playerResources_;
  snapshot.currentTurn = currentTurn_;
  snapshot.lastTurnTimestamp = lastTurnTimestamp_;
  snapshot.subscribedShards = subscribedShards_;
  snapshot.shardEventLog = shardEventLog_;
  snapshot.filteredOutOfShardEventsCount = filteredOutOfShardEventsCount_;
  snapshot.diplomaticRelations = diplomaticRelations();
  snapshot.pairwiseDiplomaticRelations = pairwiseDiplomaticRelations_;
  snapshot.tradeRoutes = tradeRoutes_;
  snapshot.alliedTroopLoans = alliedTroopLoans_;
  snapshot.tileTradeOffers = tileTradeOffers_;
  snapshot.aiFactions = aiFactions_;
  snapshot.activeQuests = activeQuests_;
  snapshot.onboardingState = onboardingState_;
  // Copied rather than shared, since the pointer would let later yield ticks of this world change
  // a snapshot already taken.
  snapshot.streamingYieldManager =
      streamingYieldManager_ ? streamingYieldManager_->copy() : std::make_shared<StreamingYieldManager>();
  snapshot.playstyleMastery = playstyleMastery_;
  snapshot.hasGrantedBuilderStartingBonus = hasGrantedBuilderStartingBonus_;
  snapshot.usedFreeFootholdInLatestStride = usedFreeFootholdInLatestStride_;
  snapshot.tileBookmarks = sortedTileBookmarks();
  snapshot.raiderPeakTileCounts = raiderPeakTileCounts_;
  return snapshot;
}

void GameWorldEngine::restore(const GameWorldSnapshot& from) {
  noteChange();
  isRestoringSnapshot_ = true;
  // Clears the flag on every way out, an exception included; left set, it would silence the
  // onboarding hook for good.
  struct ClearRestoring {
    bool& flag;
    ~ClearRestoring() { flag = false; }
  } clearRestoring{isRestoringSnapshot_};
  seasonalRuleModifiers_ = SeasonalRuleModifiers::standard();

  hasPlacedHomeBase_ = from.hasPlacedHomeBase;
  tiles_.replace(from.tiles);
  rivalAttackCandidates_.reset();
  players_ = from.players;
  playerResources_ = from.playerResources;
  currentTurn_ = from.currentTurn;
  lastTurnTimestamp_ = from.lastTurnTimestamp;
  subscribedShards_ = from.subscribedShards;
  shardEventLog_ = from.shardEventLog;
  filteredOutOfShardEventsCount_ = from.filteredOutOfShardEventsCount;
  // Only the ids are taken from the saved view: the relations are the pair
  // table's, so a value saved beside a different pair is not read back.
  knownRelationFactions_.clear();
  for (const auto& [id, relation] : from.diplomaticRelations) {
    // The saved map is walked in key order, so each id belongs at the end and the hint spares a
    // search.
    if (id != localPlayerID) knownRelationFactions_.insert(knownRelationFactions_.end(), id);
  }
  pairwiseDiplomaticRelations_ = from.pairwiseDiplomaticRelations;
  // The pair table was replaced directly, so the index that follows it has to be told.
  relationPairs_.markStale();
  tradeRoutes_ = from.tradeRoutes;
  alliedTroopLoans_ = from.alliedTroopLoans;
  tileTradeOffers_ = from.tileTradeOffers;
  aiFactions_ = from.aiFactions;
  activeQuests_ = from.activeQuests;

  streamingYieldManager_ =
      from.streamingYieldManager ? from.streamingYieldManager->copy() : std::make_shared<StreamingYieldManager>();

  playstyleMastery_ = from.playstyleMastery;
  hasGrantedBuilderStartingBonus_ = from.hasGrantedBuilderStartingBonus;
  usedFreeFootholdInLatestStride_ = from.usedFreeFootholdInLatestStride;

  // An exported snapshot has one bookmark per coordinate; of duplicates the
  // first in the array (the most recently updated) is kept.
  tileBookmarks_.clear();
  for (const TileBookmark& bookmark : from.tileBookmarks) tileBookmarks_.try_emplace(bookmark.coordinate(), bookmark);

  raiderPeakTileCounts_ = from.raiderPeakTileCounts;

  if (from.onboardingState) setOnboardingState(*from.onboardingState);
  // Only a snapshot without mastery gets one derived from the onboarding state. The direct call is
  // not held back by the restoring flag and may pay the builder bonus, so the home base, resources
  // and granted flag must be in place by now.
  if (!playstyleMastery_) syncPlaystyleMasteryFromOnboarding(std::nullopt);
  // Runs last because capacities depend on the restored players and mastery, and the excess is
  // paid into the restored balances.
  sanitizeTileCapacities();
}

}  // namespace tilora

namespace tilora {

std::unique_ptr<GameWorldEngine> GameWorldEngine::trialCopy(RandomSource& ids, double roll) const {
  // Uses `new` because the copy constructor is private and std::make_unique could not reach it.
  std::unique_ptr<GameWorldEngine> copy(new GameWorldEngine(*this));
  // The yield manager is shared by reference and the rivals' search state is
  // written in place: a trial must not reach either of this world's.
  copy->streamingYieldManager_ = streamingYieldManager_->copy();
  // Drops only the copy's hold on the shared search state; this world keeps its own.
  copy->rivalAttackCandidates_.reset();
  copy->pocketSearches_.clear();
  copy->raiderPreyDistances_.clear();
  copy->combatRollProvider_ = [roll] { return roll; };
  copy->idRandom_ = &ids;
  return copy;
}

}  // namespace tilora
