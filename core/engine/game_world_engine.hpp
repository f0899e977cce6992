#pragma once
// GameWorldEngine: the one object that holds a whole world and applies the
// rules of the game to it.
//
// The engine is synchronous: it owns no thread, timer or lock, and one engine
// is called from one thread at a time. A refused operation throws a
// GameEngineError before it changes any player, resource or tile content; the
// engine undoes nothing itself (rollback is the command dispatcher's work).
//
// The class is split by rule family. A family declares its public operations
// in its section below and its helpers under "Rule internals", and defines
// them in a source file of its own beside this header, named after the family.
// The state, look-ups and snapshot are defined apart from the rules, and so is
// the action table that maps every game action to its rule.
//
// Rules read and write the stored fields (`players_`, `playerResources_`,
// ...) directly, except tiles: every tile write goes through `setTile` or
// `withMutableTile`, which keep the owner index behind `ownedTiles` in step
// with the map. There is deliberately no writable reference to a stored
// tile, since a change of owner through it would slip past the index.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/commands/combat_resolution.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/engine/actionable_move.hpp"
#include "core/engine/allied_troop_loan.hpp"
#include "core/engine/combat_odds.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/engine/move_intent.hpp"
#include "core/engine/resource_swap_intent.hpp"
#include "core/engine/owner_indexed_tile_map.hpp"
#include "core/engine/unshielded_distance_field.hpp"
#include "core/engine/playstyle_mastery.hpp"
#include "core/engine/regional_quest_claim_result.hpp"
#include "core/engine/relation_pair_index.hpp"
#include "core/engine/streaming_yield_manager.hpp"
#include "core/engine/tile_map.hpp"
#include "core/engine/trade_route.hpp"
#include "core/location/onboarding_state.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/combat_unit.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_shard.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/improvements.hpp"
#include "core/model/player_shop_state.hpp"
#include "core/model/player_state.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/quests.hpp"
#include "core/model/raider_records.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/resources.hpp"
#include "core/model/seasonal_rule_modifiers.hpp"
#include "core/model/shop_unlock_method.hpp"
#include "core/model/tactical_records.hpp"
#include "core/model/tile_bookmark.hpp"
#include "core/model/tile_trade_offer.hpp"

namespace tilora {

class RivalAttackCandidates;

class GameWorldEngine {
 public:
  // The most recent trap that went off.
  struct TriggeredMineEvent {
    HexCoordinate coord;
    std::string armedBy;
    std::string victim;
    std::int64_t damageLR = 0;
    bool operator==(const TriggeredMineEvent&) const = default;
  };

  // The most recent first contact with another faction.
  struct FirstContactRival {
    std::string factionID;
    std::string displayName;
    HexCoordinate coordinate;
    bool operator==(const FirstContactRival&) const = default;
  };

  // ---- Class constants ----------------------------------------------------

  static constexpr std::string_view localPlayerID = "player-local";
  static constexpr std::int64_t defaultVisionRadius = 2;
  static constexpr double turnDurationSeconds = 60.0;
  static constexpr std::int64_t baseReserveLRCap = 30;
  static constexpr std::int64_t maxReserveLRVaultCeiling = 90;
  static constexpr std::int64_t activeWindowIdleTurns = 15;
  static constexpr std::int64_t idleTaperMaxTurns = 30;
  static constexpr std::int64_t conquestBountyLR = 1;
  static constexpr std::int64_t raiderTileBountyLR = 2;
  static constexpr std::int64_t raiderCampClearBonusLR = 3;
  static constexpr std::int64_t strideStreakInterval = 3;
  static constexpr std::int64_t strideStreakBonusLR = 1;
  static constexpr std::int64_t defaultMaxTileLR = 10;
  static constexpr std::int64_t settlerReserveLRCost = 5;
  static const ResourceBundle& settlerResourceCost() { return ResourceBundle::zero(); }
  static constexpr std::int64_t respawnStarterReserveLR = 5;
  static constexpr std::int64_t respawnStarterShieldTurns = 6;

  // ---- Construction -------------------------------------------------------

  // Every field takes its initial value (the turn clock reads `clock` once);
  // with `seedDefaultWorld` the built-in single-player world is laid out,
  // otherwise the world is empty. The clock must outlive the engine.
  GameWorldEngine(bool seedDefaultWorld, std::int64_t visionRadius, const Clock& clock = systemClock());

  // One world has one owner: copies travel as snapshots, or as a trial copy.
  GameWorldEngine& operator=(const GameWorldEngine&) = delete;

  // A throw-away copy of the world to try a command on: it shares the tile
  // storage until written (so it costs about the owned tiles' indexes, not the
  // map), keeps none of the search caches, shares no mutable state with this
  // engine, draws its event ids from `ids` and every combat roll as `roll`.
  // `ids` must outlive the copy.
  std::unique_ptr<GameWorldEngine> trialCopy(RandomSource& ids, double roll) const;

  const Clock& clock() const { return *clock_; }

  // ---- Revision -----------------------------------------------------------

  // Raised by everything that may change the world: every rule, restore,
  // reconciliation, turn, yield tick and set-up, and every call of a
  // writable accessor (write through its reference before reading the
  // revision again). It never goes down, so two equal readings mean the
  // world has not changed in between; a restored snapshot gets a new
  // revision rather than the one it was taken at.
  std::uint64_t revision() const { return revision_; }

  // ---- Fields -------------------------------------------------------------
  // In stored order. Read-write fields also have a writable accessor; the
  // others are changed only by the engine's operations.

  std::int64_t& visionRadius() {
    noteChange();
    return visionRadius_;
  }
  std::int64_t visionRadius() const { return visionRadius_; }
  bool hasPlacedHomeBase() const { return hasPlacedHomeBase_; }
  const TileMap& tiles() const { return tiles_.map(); }
  const std::map<std::string, PlayerState>& players() const { return players_; }
  const std::map<std::string, ResourceBundle>& playerResources() const { return playerResources_; }
  const std::map<std::string, std::int64_t>& raiderPeakTileCounts() const { return raiderPeakTileCounts_; }
  const std::map<std::string, double>& fractionalLRReserveByPlayer() const { return fractionalLRReserveByPlayer_; }
  const std::map<std::string, std::int64_t>& idleTurnsByPlayer() const { return idleTurnsByPlayer_; }
  SeasonalRuleModifiers& seasonalRuleModifiers() {
    noteChange();
    return seasonalRuleModifiers_;
  }
  const SeasonalRuleModifiers& seasonalRuleModifiers() const { return seasonalRuleModifiers_; }
  std::int64_t currentTurn() const { return currentTurn_; }
  // The older name of `currentTurn`.
  std::int64_t currentTurnHour() const { return currentTurn_; }
  Date lastTurnTimestamp() const { return lastTurnTimestamp_; }
  const std::set<HexShardID>& subscribedShards() const { return subscribedShards_; }
  const std::vector<RegionShardEvent>& shardEventLog() const { return shardEventLog_; }
  std::int64_t filteredOutOfShardEventsCount() const { return filteredOutOfShardEventsCount_; }
  const std::optional<CombatResolution>& lastCombatResolution() const { return lastCombatResolution_; }
  // Draws one melee combat roll in [0, 1) per attack.
  std::function<double()>& combatRollProvider() { return combatRollProvider_; }
  const std::function<double()>& combatRollProvider() const { return combatRollProvider_; }
  const std::optional<HivePulseResolution>& lastHivePulseResolution() const { return lastHivePulseResolution_; }
  const std::optional<RangedAttackResolution>& lastRangedAttackResolution() const {
    return lastRangedAttackResolution_;
  }
  const std::optional<TriggeredMineEvent>& lastTriggeredMineEvent() const { return lastTriggeredMineEvent_; }
  const std::vector<RaiderCamp>& raiderCamps() const { return raiderCamps_; }
  const std::vector<RaiderPatrol>& raiderPatrols() const { return raiderPatrols_; }
  const std::vector<RaiderIncursionEvent>& recentRaiderEvents() const { return recentRaiderEvents_; }
  bool& isAuthoritativeMultiplayerClient() {
    noteChange();
    return isAuthoritativeMultiplayerClient_;
  }
  bool isAuthoritativeMultiplayerClient() const { return isAuthoritativeMultiplayerClient_; }
  const std::set<std::string>& encounteredFactionIDs() const { return encounteredFactionIDs_; }
  std::optional<FirstContactRival>& latestFirstContactRival() {
    noteChange();
    return latestFirstContactRival_;
  }
  const std::optional<FirstContactRival>& latestFirstContactRival() const { return latestFirstContactRival_; }
  // The local player's relation toward each faction it knows, read from the
  // pair table: a view, not a store (set relations with
  // `setDiplomaticRelation`). Const so that a write into the copy does not
  // compile.
  const std::map<std::string, DiplomaticRelation> diplomaticRelations() const;
  // The factions the local player knows of: the keys of that view.
  const std::set<std::string>& knownRelationFactionIDs() const { return knownRelationFactions_; }
  // Takes a faction out of the known ones (the view's keys), as a pull
  // from the server does; the pair table keeps the relation.
  void forgetKnownFaction(const std::string& factionID);
  std::map<std::string, DiplomaticRelation>& pairwiseDiplomaticRelations() {
    noteChange();
    relationPairs_.markStale();
    return pairwiseDiplomaticRelations_;
  }
  const std::map<std::string, DiplomaticRelation>& pairwiseDiplomaticRelations() const {
    return pairwiseDiplomaticRelations_;
  }
  std::vector<TradeRoute>& tradeRoutes() {
    noteChange();
    return tradeRoutes_;
  }
  const std::vector<TradeRoute>& tradeRoutes() const { return tradeRoutes_; }
  std::vector<AlliedTroopLoan>& alliedTroopLoans() {
    noteChange();
    return alliedTroopLoans_;
  }
  const std::vector<AlliedTroopLoan>& alliedTroopLoans() const { return alliedTroopLoans_; }
  std::vector<TileTradeOffer>& tileTradeOffers() {
    noteChange();
    return tileTradeOffers_;
  }
  const std::vector<TileTradeOffer>& tileTradeOffers() const { return tileTradeOffers_; }
  GeoCoordinate& gridAnchor() {
    noteChange();
    return gridAnchor_;
  }
  const GeoCoordinate& gridAnchor() const { return gridAnchor_; }
  std::map<std::string, AIFaction>& aiFactions() {
    noteChange();
    return aiFactions_;
  }
  const std::map<std::string, AIFaction>& aiFactions() const { return aiFactions_; }
  bool& suppressRandomRaiderSpawns() {
    noteChange();
    return suppressRandomRaiderSpawns_;
  }
  bool suppressRandomRaiderSpawns() const { return suppressRandomRaiderSpawns_; }
  // Set once the match, battle or chapter this world is played for has its
  // result: every command and local rule is refused from then on, in the
  // checks as in the dispatcher. Not part of the snapshot; the mode sets it.
  const std::optional<GameEngineError::SessionFinished>& finishedSession() const { return finishedSession_; }
  void setFinishedSession(std::optional<GameEngineError::SessionFinished> finished) {
    noteChange();
    finishedSession_ = finished;
  }
  std::vector<RegionalQuest>& activeQuests() {
    noteChange();
    return activeQuests_;
  }
  const std::vector<RegionalQuest>& activeQuests() const { return activeQuests_; }
  std::map<HexCoordinate, TileBookmark>& tileBookmarks() {
    noteChange();
    return tileBookmarks_;
  }
  const std::map<HexCoordinate, TileBookmark>& tileBookmarks() const { return tileBookmarks_; }
  // Shared by reference with whoever holds the pointer; never null.
  std::shared_ptr<StreamingYieldManager>& streamingYieldManager() {
    noteChange();
    return streamingYieldManager_;
  }
  const std::shared_ptr<StreamingYieldManager>& streamingYieldManager() const { return streamingYieldManager_; }
  std::optional<PlaystyleMasteryState>& playstyleMastery() {
    noteChange();
    return playstyleMastery_;
  }
  const std::optional<PlaystyleMasteryState>& playstyleMastery() const { return playstyleMastery_; }
  bool hasGrantedBuilderStartingBonus() const { return hasGrantedBuilderStartingBonus_; }
  bool usedFreeFootholdInLatestStride() const { return usedFreeFootholdInLatestStride_; }

  // The onboarding progress. Every change, whole or in place, is followed by
  // the playstyle mastery synchronisation, except while a world is being
  // replaced.
  const OnboardingState& onboardingState() const { return onboardingState_; }
  void setOnboardingState(OnboardingState state);
  template <class F>
  void modifyOnboardingState(F&& change) {
    noteChange();
    std::forward<F>(change)(onboardingState_);
    onboardingStateDidChange();
  }

  // ---- Look-ups and basic writes ------------------------------------------

  // The stored tile; a coordinate without one gets its wild tile generated
  // and stored, so the look-up never fails.
  HexTile tile(HexCoordinate at);
  // The same for drawing and previews: a missing tile is generated and
  // handed out without being stored. Every query below with a const
  // overload answers as its storing twin does and leaves the world as it
  // was.
  HexTile tile(HexCoordinate at) const;
  // Every stored tile owned by exactly that id, by q, then r.
  std::vector<HexTile> ownedTiles(const std::string& forPlayer) const;
  // The same tiles read in place, without copies; valid until the next tile
  // write, so a loop over it must not write tiles (nor generate any).
  OwnedTileView ownedTileView(const std::string& forPlayer) const { return tiles_.tilesOwnedBy(forPlayer); }
  // The same tiles without copying them: the first tile, in that order, for
  // which `stop(tile)` returns true, or null. `stop` must not write tiles.
  template <class F>
  const HexTile* findOwnedTile(const std::string& forPlayer, F&& stop) const {
    if (const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forPlayer)) {
      for (HexCoordinate c : *owned) {
        const HexTile* t = tiles_.find(c);
        if (stop(*t)) return t;
      }
    }
    return nullptr;
  }
  // The coordinates of the player's tiles with a neighbour the player does
  // not hold (wild, someone else's or not stored), by q, then r; null when
  // none.
  const std::vector<HexCoordinate>* borderCoordinatesOf(const std::string& forPlayer) const {
    return tiles_.borderCoordinatesOf(forPlayer);
  }
  // The coordinates of the player's tiles holding at most 1 LR, by q, then
  // r; null when none.
  const std::vector<HexCoordinate>* weakCoordinatesOf(const std::string& forPlayer) const {
    return tiles_.weakCoordinatesOf(forPlayer);
  }
  // Calls `visit(ownerID, coordinates)` once for every id that owns at least
  // one stored tile (coordinates by q, then r), in no particular order; the
  // owner index answers, so the map is not scanned.
  template <class F>
  void forEachTileOwner(F&& visit) const {
    tiles_.forEachOwner(std::forward<F>(visit));
  }
  // The number of stored tiles `ownedTiles` would return.
  std::size_t ownedTileCount(const std::string& forPlayer) const {
    const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forPlayer);
    return owned ? owned->size() : 0;
  }
  // The player's resources, or an empty bundle (nothing is stored).
  ResourceBundle resources(const std::string& forPlayer) const;
  // Stores the record under its id, replacing any record of that id.
  void registerPlayer(PlayerState player);
  void addPlayer(PlayerState player) { registerPlayer(std::move(player)); }
  // Stores the tile under its coordinate, replacing any tile there.
  void setTile(HexTile tile);
  // Changes the tile of `at` in place (generating it first when none is
  // stored) and returns what `change` returns; the owner index follows.
  template <class F>
  decltype(auto) withMutableTile(HexCoordinate at, F&& change) {
    noteChange();
    ensureTileStored(at);
    return tiles_.modify(at, std::forward<F>(change));
  }
  void setPlayerResources(const std::string& forPlayer, ResourceBundle bundle);

  // `playstyleMastery`, or a stand-by record for the onboarding choice
  // (explorer when none) at 0 XP, tier 1; nothing is stored.
  PlaystyleMasteryState effectivePlaystyleMastery() const;

  // Debug and test aid: the owner index agrees with a full scan of the map.
  bool ownerIndexIsConsistent() const { return tiles_.indexMatchesFullScan(); }

  // ---- Snapshot -----------------------------------------------------------

  // The world as a snapshot with the given anchor; changes nothing.
  GameWorldSnapshot exportSnapshot(double anchorLatitude, double anchorLongitude) const;
  // Replaces the world by the snapshot's; fields a snapshot does not carry
  // keep their values, except the seasonal modifiers (back to standard).
  void restore(const GameWorldSnapshot& from);

  // ---- Action dispatch ----------------------------------------------------

  // Applies a player command through the rule that owns it; the combat
  // outcome for an attack, nothing otherwise. A rule's refusal passes through
  // unchanged; after success the actor's idle counter returns to 0.
  std::optional<CombatResolution> dispatch(const GameAction& action);
  void recordPlayerActivity(const std::string& forPlayer);

  // ---- Tile capacity ------------------------------------------------------

  // The power the tile of `forCoordinate` can hold (generating the tile when
  // none is stored); the limit of `playerID` counts when given, else the
  // owner's.
  std::int64_t maxTileLRCapacity(HexCoordinate forCoordinate, const std::optional<std::string>& playerID);
  std::int64_t maxTileLRCapacity(HexCoordinate forCoordinate, const std::optional<std::string>& playerID) const;
  // Cuts every over-full tile to its capacity, paying the excess into the
  // owner's reserve when the owner has a record.
  void sanitizeTileCapacities();

  // ---- Rule families --------------------------------------------------------
  // One section per family, each defined in its own source file.

  // ---- Claiming and reinforcing -------------------------------------------

  void reinforceTile(const std::string& playerID, HexCoordinate coordinate, std::int64_t lrSpent);
  void claimWildTile(const std::string& playerID, std::optional<HexCoordinate> source, HexCoordinate target);
  // The least power a tile must hold before the player may build that
  // regional structure on it: 6, 8 or 10 for 0, 1, 2+ owned already.
  std::int64_t buildMinimumTileLR(RegionalImprovement forImprovement, const std::string& playerID) const;
  // Stores the player's tile limit clamped into 10...15.
  void unlockMaxTileLRCapacity(const std::string& forPlayer, std::int64_t newLimit);
  // The capture step every claim, attack and set-up goes through: the tile
  // (generated when none is stored) becomes the player's with `initialLR`
  // (at least 1, at most its capacity). Resource totals move only when the
  // owner changes. Never refuses; the raider bounty paid, else 0.
  std::int64_t claimTileInternal(HexCoordinate coord, const std::string& forPlayer, bool isHomeBase,
                                 std::int64_t initialLR);

  // ---- Vision and discovery -----------------------------------------------

  // The base radius (the engine's unless given), +1 for the local player on
  // a walk at explorer mastery tier 3.
  std::int64_t effectiveVisionRadius(const std::string& forPlayer,
                                     std::optional<std::int64_t> baseRadius = std::nullopt) const;
  // Marks every tile within the player's radius of `around` as discovered by
  // him, generating the tiles never seen.
  void revealVisionRadius(HexCoordinate around, const std::string& forPlayer);
  // The player's visible map, by q, then r; empty before the home base is
  // placed. Generates the wild tiles at the edge of sight.
  std::vector<HexTile> discoveredTiles(const std::string& forPlayer,
                                       std::optional<std::int64_t> visionRadius = std::nullopt);
  std::vector<HexTile> discoveredTiles(const std::string& forPlayer,
                                       std::optional<std::int64_t> visionRadius = std::nullopt) const;
  // What `discoveredTiles` shows, as sorted coordinates; looks nothing up.
  std::vector<HexCoordinate> discoveredCoordinates(const std::string& forPlayer,
                                                   std::optional<std::int64_t> visionRadius) const;
  // Writes the biome the map's geography gives into the tile (an owned one
  // only with `allowOwnedMutation`), keeping its owner's totals in step.
  void updateTileGeographyBiome(HexCoordinate at, TerrainBiome biome,
                                std::optional<HexCoordinate> globalSeedCoordinate, bool allowOwnedMutation);
  // Fixes the terrain shown in a home-base preview into the tile.
  void lockPreviewTileTerrain(HexCoordinate at, TerrainBiome biome, const ResourceBundle& naturalResources);

  // ---- Territory queries and first contact --------------------------------

  // The player's tiles next to `to`: most power first, then most power plus
  // attack, then q, r.
  std::vector<HexTile> adjacentOwnedTiles(const std::string& forPlayer, HexCoordinate to) const;
  // Hex distance to the nearest owned tile; absent for a player with none.
  std::optional<std::int64_t> minDistanceToOwned(HexCoordinate forCoordinate, const std::string& playerID) const;
  // Exactly one step from the territory (false on an owned tile).
  bool isAdjacentToOwnedTile(HexCoordinate coordinate, const std::string& forPlayer) const;
  // The wild neighbours of the territory, each once, by q, then r; the
  // neighbours never seen are generated and stored.
  std::vector<HexTile> adjacentWildTiles(const std::string& forPlayer);
  std::vector<HexTile> frontierTiles(const std::string& forPlayer) { return adjacentWildTiles(forPlayer); }
  // Owned tiles and their wild neighbours, by q, then r; empty before the
  // home base is placed.
  std::vector<HexTile> ownedAndAdjacentWildTiles(const std::string& forPlayer);
  std::vector<HexTile> ownedAndFrontierTiles(const std::string& forPlayer) {
    return ownedAndAdjacentWildTiles(forPlayer);
  }
  // Standing on it during a walk, or next to an owned tile.
  bool canPlayerReach(const std::string& playerID, HexCoordinate target) const;
  // Whether a claim of `target` would find its power: 1 reserve LR underfoot
  // on a walk, else an adjacent owned source (the preferred one only, when
  // given) with 2 LR or more.
  bool canPlayerCaptureFromAdjacentTile(const std::string& playerID, HexCoordinate target,
                                        std::optional<HexCoordinate> preferredSource = std::nullopt);
  // Meets the faction whose territory a claim came close to (once ever).
  void evaluateFirstContactProximity(HexCoordinate claimedTile, const std::string& byPlayerID);
  void clearLatestFirstContact() {
    noteChange();
    latestFirstContactRival_.reset();
  }

  // ---- Quests and premium discoveries (turns and economy) -----------------

  // Re-measures every open regional quest from the world for the player,
  // and the open starter quests when it is the local player; nothing for a
  // player without a record.
  void evaluateQuests(const std::string& forPlayer);
  // Pays 2 premium credits the first time the player reaches a premium node
  // at that coordinate; the resource and amount paid, else absent.
  std::optional<std::pair<PremiumResourceType, std::int64_t>> awardPremiumDiscoveryIfEligible(
      HexCoordinate at, const std::string& forPlayer);
  // Pays out one completed, unclaimed quest: a regional one, or a starter
  // quest of the local player. Absent for every refusal.
  std::optional<RegionalQuestClaimResult> claimCompletedQuest(const std::string& questID,
                                                              const std::string& playerID);
  // The same claim; throws only for a player without a record.
  void claimQuestReward(const std::string& questID, const std::string& playerID);
  // Advances the player's streaming tiles by wall-clock seconds and pays
  // their harvests into the reserve; nothing before the home base exists.
  std::vector<StreamingYieldHarvest> tickStreamingYields(double deltaSeconds, const std::string& playerID);

  // ---- Springs, medics and siphons ----------------------------------------

  // Per-turn upkeep over every qualifying source, or only the source at
  // `onlyCoordinate`. Springs and medics answer the LR added, siphons the LR
  // drained (a tile turned wild counts 1). Never throw.
  std::int64_t processSprings(std::optional<HexCoordinate> onlyCoordinate = std::nullopt);
  std::int64_t processMedics(std::optional<HexCoordinate> onlyCoordinate = std::nullopt);
  std::int64_t processSiphons(std::optional<HexCoordinate> onlyCoordinate = std::nullopt);

  // ---- Raiders (computer factions) ----------------------------------------

  // By its computer-faction record when it has one, else by its id prefix.
  bool isRaiderFaction(const std::string& factionID) const;
  // The id-prefix half of that, for an id without a computer-faction record.
  static bool hasRaiderFactionID(const std::string& factionID);
  // Raises the raider's stored peak tile count to its current count.
  void updateRaiderPeakTileCount(const std::string& forFaction);
  // Pays the capturer of a raider tile its bounty (and the camp-clear bonus
  // with the raider's removal when that was its last tile); the LR paid.
  std::int64_t handleRaiderTileCaptured(const std::string& previousOwnerID, HexCoordinate at,
                                        const std::string& byPlayerID, std::int64_t defenderTileLR, bool wasHomeBase,
                                        Date now);
  // Raider records that own at least one tile, by id.
  std::vector<AIFaction> activeRaiderFactions() const;
  // The raider step of a turn: drops raiders without land, then spawns where
  // the factions have grown; the raiders spawned. Nothing before the home
  // base is placed or on a server-authoritative client.
  std::vector<AIFaction> processRaidersTick(Date now);
  // At most one new raider per shard, shards by q, then r; those created.
  std::vector<AIFaction> spawnBalancedRaiderFactionsIfNeeded(Date now);
  // Strength and reserve sized by the strongest faction around the hex.
  RaiderStartingPower proportionalRaiderStartingPower(HexCoordinate near) const;
  // A raider with its home base at exactly that hex; absent when the hex is
  // owned or carries a landmark. Missing amounts are sized to the area.
  std::optional<AIFaction> spawnRaiderFaction(HexCoordinate at, std::optional<std::int64_t> strengthLR,
                                              std::optional<std::int64_t> reserveLR, Date now);
  // A raider a few hexes from the point (the local home base when none).
  std::optional<AIFaction> spawnRaiderFactionNearby(std::optional<HexCoordinate> relativeTo,
                                                    std::optional<std::int64_t> strengthLR,
                                                    std::optional<std::int64_t> reserveLR, Date now);
  // A tile of that owner with a neighbour outside the owner's land.
  bool isOuterBorderTile(HexCoordinate coordinate, const std::string& ownerID) const;
  // The feed entry of a raider's attack on a border tile.
  void recordRaiderAttackEvent(const std::string& raiderName, HexCoordinate coordinate, const std::string& victimID,
                               std::int64_t lrDelta, bool wasCaptured, Date now);
  // Never generates a tile.
  bool hasRaiderPresence(HexCoordinate at) const;
  // The first active camp on the hex.
  std::optional<RaiderCamp> raiderCamp(HexCoordinate at) const;
  std::optional<RaiderPatrol> raiderPatrol(HexCoordinate at) const;
  // Installs the camps and patrols of a server-authoritative shard.
  void replaceRaiderShardState(std::vector<RaiderCamp> camps, std::vector<RaiderPatrol> patrols);

  // ---- Structures ---------------------------------------------------------

  void buildImprovement(const std::string& playerID, HexCoordinate coordinate, RegionalImprovement improvement);
  void buildBaseImprovement(const std::string& playerID, HexCoordinate coordinate,
                            HomeBaseImprovement improvement);
  // The new tier.
  std::int64_t upgradeStructure(HexCoordinate at, const std::string& playerID);
  void demolishStructure(HexCoordinate at, const std::string& playerID);
  // How many of the player's tiles carry that improvement.
  std::int64_t ownedStructureCount(RegionalImprovement of, const std::string& forPlayer) const;
  // Stack LR the next improvement of that kind compresses: 5, 7 or 9.
  std::int64_t buildStackCompressionCost(RegionalImprovement forImprovement, const std::string& playerID) const;
  bool hasHomeBaseBuilding(HomeBaseImprovement building, const std::string& forPlayer) const;
  // The building and tier of the player's first home-base tile, if it has one.
  std::optional<std::pair<HomeBaseImprovement, std::int64_t>> activeBaseImprovement(
      const std::string& forPlayer) const;
  // Tactical slots of the Synth Workshop on the first home-base tile: 0, 1 or 2.
  std::int64_t synthesizedTacticalSlotCount(const std::string& forPlayer) const;

  // ---- Units --------------------------------------------------------------

  void trainUnit(CombatUnitType unitType, HexCoordinate at, const std::string& playerID);
  // The new tier.
  std::int64_t upgradeUnit(HexCoordinate at, const std::string& playerID);
  void dismissUnit(HexCoordinate at, const std::string& playerID);
  // Grows with the territory, plus the seasonal bonus; never below 2.
  std::int64_t unitCap(const std::string& forPlayer) const;
  std::int64_t ownedUnitCount(const std::string& forPlayer) const;

  // ---- Settlement, relocation and respawn ---------------------------------

  void foundSettlerHub(const std::string& playerID, HexCoordinate target);
  void comebackRespawn(const std::string& playerID, HexCoordinate target);
  void relocateHomeBase(const std::string& playerID, HexCoordinate newCoordinate, bool isPrivacySafe);
  // The multiplayer respawn: any wild tile, no distance rule.
  void respawnWipedPlayer(const std::string& playerID, HexCoordinate at);
  bool isPlayerWipedOut(const std::string& playerID) const;
  struct RegionCenterAndRadius {
    HexCoordinate center;
    double radius = 0;
    bool operator==(const RegionCenterAndRadius&) const = default;
  };
  // The centre and spread of the player's territory; absent without tiles.
  std::optional<RegionCenterAndRadius> regionCenterAndRadius(const std::string& forPlayer) const;

  // ---- Walks --------------------------------------------------------------

  void startStride(const std::string& playerID, HexCoordinate originTile);
  void stepStride(const std::string& playerID, HexCoordinate destinationTile,
                  std::optional<double> progressIncrement = std::nullopt);
  HexTile recordWalkProgress(const std::string& playerID, HexCoordinate coordinate, double progress);
  // Records the progress already made across the hex plus `increment`.
  HexTile addWalkProgress(const std::string& playerID, HexCoordinate coordinate, double increment);
  void establishFootstepFoothold(const std::string& playerID, HexCoordinate target);
  void toggleStrideAutoClaim(const std::string& playerID, bool enabled);
  void claimUnderfootTile(const std::string& playerID);
  void endStride(const std::string& playerID);
  // What ending the walk now adds for starting on one's own tile: 0 for a
  // walk that did not start on one or went nowhere, else 1, or 2 with the
  // local player's explorer mastery.
  std::int64_t trailheadCompletionBonus(const std::string& playerID, const StrideSession& walk) const;
  // 1 LR, or 0 for the local explorer at mastery tier 2+ once per walk start.
  std::int64_t footstepFootholdCost(const std::string& forPlayer) const;
  // Generates the target's tile when none is stored.
  bool canEstablishFootstepFoothold(const std::string& forPlayer, HexCoordinate target);
  // The wild hexes walked through, by q, then r; generates missing tiles.
  std::vector<HexTile> unestablishedFootholds(const std::string& forPlayer);

  // ---- Combat and tactical abilities --------------------------------------

  // Committed LR plus the source's attack level and its vanguard's bonus;
  // the attacker takes no part.
  std::int64_t effectiveAttackScore(const HexTile& from, std::int64_t committedLR,
                                    const std::string& attackerID) const;
  // Power, defence level and unit bonus, less 1 under siege (never below 1),
  // plus the allied-neighbour bonus and the strategist's home-base perk.
  // Generates the neighbours never seen.
  std::int64_t effectiveDefense(const HexTile& forTile);
  std::int64_t effectiveDefense(const HexTile& forTile) const;
  // What the tile's own values give of that defence: the bonuses only add,
  // so the effective defence is never below it. Reads no neighbour.
  static std::int64_t effectiveDefenseFloor(const HexTile& forTile);
  // Generates the neighbours never seen.
  NeighborDefenseBonusBreakdown neighborDefenseBreakdown(const HexTile& forTile);
  NeighborDefenseBonusBreakdown neighborDefenseBreakdown(const HexTile& forTile) const;
  // The forecast for stored tiles only (none when either is missing, the
  // source is wild or weaker than 2 LR, or the amount is not positive);
  // checks no adjacency, shield or war. Without an amount, source LR - 1.
  std::optional<CombatOddsPreview> calculateCombatOdds(HexCoordinate from, HexCoordinate to,
                                                       std::optional<std::int64_t> committedLR);
  std::optional<CombatOddsPreview> calculateCombatOdds(HexCoordinate from, HexCoordinate to,
                                                       std::optional<std::int64_t> committedLR) const;
  CombatResolution launchTacticalAttack(const std::string& playerID, HexCoordinate sourceCoordinate,
                                        HexCoordinate targetCoordinate, std::int64_t committedLR);
  // The attack with a default amount (all but 1 LR of the source); refuses
  // an attack on a faction not at war first.
  CombatResolution attackTile(HexCoordinate from, HexCoordinate to, std::optional<std::int64_t> committedLR,
                              const std::string& playerID);
  std::int64_t transferFriendlyLR(const std::string& playerID, HexCoordinate source, HexCoordinate target);
  std::int64_t useUnitAbility(const std::string& playerID, HexCoordinate sourceCoordinate,
                              std::optional<HexCoordinate> targetCoordinate);
  RangedAttackResolution launchRangedAttack(const std::string& playerID, HexCoordinate sourceCoordinate,
                                            HexCoordinate targetCoordinate, RangedAttackKind kind,
                                            std::int64_t committedLR);
  HivePulseResolution triggerHivePulse(const std::string& playerID, HexCoordinate center, HivePulseVariant variant);
  std::int64_t activateSiphon(const std::string& playerID, HexCoordinate sourceCoordinate,
                              std::optional<std::string> preferredDirection);

  // ---- Sieges, pockets and stewardship ------------------------------------

  // The tiles of every connected group of one owner that is ringed, with no
  // wild gap, by owners not allied with it. A missing ring tile it examines
  // is generated and stored.
  std::set<HexCoordinate> detectEncircledPockets();
  // Brings the siege flag of every stored tile in line with the pockets,
  // logging each tile whose flag changes; the pockets. Costs about the
  // owned tiles, not the whole map.
  std::set<HexCoordinate> updateSiegeStatus();
  // One stewardship evaluation: owned tiles far from their home base and
  // from any improvement wear down and finally fall wild.
  void evaluateStewardshipDecay();
  // Turns a stored tile back into a wild one, taking its resources off the
  // previous owner and paying a raider bounty to a different clearer. No log
  // line and no siege update: the callers do both.
  void neutralizeTileToWild(HexCoordinate at, const std::optional<std::string>& clearedByPlayerID);

  struct HostileDamageOutcome {
    std::int64_t damageDealt = 0;
    bool neutralized = false;
    bool operator==(const HostileDamageOutcome&) const = default;
  };
  // Takes power off an owned, unshielded stored tile; a home base keeps at
  // least 1 LR, any other tile that runs out falls wild.
  HostileDamageOutcome applyHostileDamage(HexCoordinate at, std::int64_t damage,
                                          const std::optional<std::string>& attackerID);
  // Adds power to the player's stored tile up to its capacity and marks it
  // tended; the LR added (never negative).
  std::int64_t raiseOwnedTileLR(HexCoordinate at, std::int64_t amount, const std::string& playerID);
  // Moves from a tile onto a neighbour by what stands there: claims wild,
  // transfers onto own, reinforces a coalition ally, attacks an enemy.
  void executeMove(HexCoordinate from, HexCoordinate to, const std::string& playerID);
  // What `executeMove` would do with these tiles and whether it would be
  // refused, with the same checks; stores no tile and changes nothing.
  MoveIntent moveIntent(HexCoordinate from, HexCoordinate to, const std::string& playerID) const;
  // The least LR a tile holds to send power off it.
  static constexpr std::int64_t minimumSourceLR = 2;
  // Whether an own tile may be the source of a command: it holds power to
  // send, or its unit could step onto a neighbour (as a move would take it),
  // or fire straight from it (`directRangedKind`). Stores no tile.
  bool canCommandFrom(HexCoordinate at, const std::string& playerID) const;

  // ---- Diplomacy and trade ------------------------------------------------

  // The only way rules change karma: +1 more on a gain with a Civic Chapter
  // home base, then clamped into -100...100. The karma afterwards; 0 and no
  // change for an id without a record. `reason` is not kept.
  std::int64_t adjustDiplomacyKarma(const std::string& forPlayer, std::int64_t delta,
                                    const std::optional<std::string>& reason = std::nullopt);
  // Pact or coalition (or the same id). Wider than a relation's own
  // isCoalitionAllied; a trade partnership is not enough.
  bool isAllied(const std::string& a, const std::string& with) const;
  // The record's display name, else the id itself.
  std::string playerDisplayName(const std::string& forPlayer) const;

  // Each sets the pair's relation at once, whatever it was; the target is
  // first, the acting faction second.
  void declareWar(const std::string& against, const std::string& playerID);
  void proposePact(const std::string& with, const std::string& playerID);
  void breakPact(const std::string& with, const std::string& playerID);
  void formCoalition(const std::string& with, const std::string& playerID);
  TradeRoute openTradeRoute(const std::string& with, std::optional<HexCoordinate> sourceCoordinate,
                            std::optional<HexCoordinate> destinationCoordinate, std::int64_t intervalTurns,
                            const ResourceBundle& offeredResources, const ResourceBundle& requestedResources,
                            const std::string& playerID);
  void closeTradeRoute(const std::string& routeId, const std::string& playerID);
  void swapResources(const std::string& with, ResourceType offered, std::int64_t offeredCount, ResourceType requested,
                     std::int64_t requestedCount, const std::string& playerID);
  // What `swapResources` would do with these arguments and whether it would
  // be refused, with the same checks; changes nothing.
  ResourceSwapIntent resourceSwapIntent(const std::string& with, ResourceType offered, std::int64_t offeredCount,
                                        ResourceType requested, std::int64_t requestedCount,
                                        const std::string& playerID) const;
  std::int64_t sendLR(const std::string& from, const std::string& to, std::int64_t amount);
  // Both bundles change hands at once; no relation test. A partner without
  // a stock entry gives and gets nothing.
  void executeResourceBundleTrade(const ResourceBundle& giving, const ResourceBundle& receiving,
                                  const std::string& partnerFactionID, const std::string& playerID);
  // One turn of every trade route: war severs, anchors and stocks pause,
  // exchange turns swap the bundles. Never throws.
  void processTradeRouteTicks();
  // Owned by that player and a Home Base or a Market.
  bool hasValidTradeAnchor(HexCoordinate at, const std::string& ownerID);
  // The player's first Market by q, then r; else the home base coordinate;
  // (0, 0) for an id without a record.
  HexCoordinate preferredTradeAnchorCoordinate(const std::string& forPlayer) const;
  void reinforceAllyTile(HexCoordinate target, std::int64_t lrSent, std::optional<HexCoordinate> from,
                         const std::string& playerID);
  AlliedTroopLoan lendAlliedTroops(const std::string& playerID, HexCoordinate source, HexCoordinate target,
                                   std::int64_t lrSent);
  std::int64_t recallAlliedTroops(const std::string& playerID, const std::string& loanID);
  TileTradeOffer proposeTileTrade(const std::string& playerID, const std::string& targetFactionID,
                                  HexCoordinate offeredCoordinate, std::optional<HexCoordinate> requestedCoordinate,
                                  const ResourceBundle& offeredResources, const ResourceBundle& requestedResources);
  TileTradeOffer respondTileTrade(const std::string& playerID, const std::string& offerID, bool accept);
  // Throws when the tile cannot change hands from its owner to the recipient.
  void validateTileForTrade(HexCoordinate coord, const std::string& expectedOwnerID, const std::string& recipientID);
  // Hands the tile with all it carries to `to`; drops the loans on it.
  void transferTileOwnershipInTrade(HexCoordinate coord, const std::string& from, const std::string& to);
  // A neighbour is owned by `ownerID`; generates the neighbours never seen.
  bool isCoordinateAdjacentToRegion(HexCoordinate coordinate, const std::string& ownerID);
  // The owner's tiles it could offer the recipient, by q, then r.
  std::vector<HexTile> eligibleTradeableTiles(const std::string& from, const std::string& to);

  // ---- Synth workshop and shop --------------------------------------------

  // What the workshop supplies now: the stored choice cut to its slots.
  std::vector<TacticalResourceType> resolvedSynthResources(const std::string& forPlayer) const;
  // Nodes on the player's tiles, on his active trade partners' tiles, and
  // what his workshop supplies.
  std::set<TacticalResourceType> availableTacticalResources(const std::string& forPlayer) const;
  bool hasTacticalResource(TacticalResourceType resource, const std::string& forPlayer) const;

  void configureSynthWorkshop(const std::vector<TacticalResourceType>& resources, const std::string& forPlayer);
  // The choice to configure when the player toggles one resource: taken out
  // when chosen, else added, a full workshop letting go of its oldest choice.
  std::vector<TacticalResourceType> synthWorkshopChoiceToggling(TacticalResourceType resource,
                                                                const std::string& forPlayer) const;
  void activateShopBoost(const std::string& itemID, const std::string& forPlayer, Date now);
  void unlockShopItem(const std::string& itemID, ShopUnlockMethod method, const std::string& forPlayer);
  void equipShopCosmetic(ShopCosmeticSlot slot, const std::optional<std::string>& itemID,
                         const std::string& forPlayer);

  // ---- Turns --------------------------------------------------------------

  static constexpr std::int64_t maxCatchUpTurns = 60;

  // Advances the world by one turn.
  void processTurn();
  void processHourlyTurn() { processTurn(); }
  // Plays one turn per whole minute since the last one, at most 60, and
  // moves the clock by every elapsed minute; the turns played. Nothing
  // before the home base is placed. With `atMost` it plays that many of
  // them and moves the clock past those only, so the rest stay due: calls
  // of one turn each end where one call would (the minutes beyond the 60
  // are dropped by the first).
  std::int64_t processElapsedTurns(Date now, std::int64_t atMost = maxCatchUpTurns);
  // Whether `processElapsedTurns(now)` would play a turn.
  bool isTurnDue(Date now) const;
  std::int64_t processElapsedHourlyTurns(Date now) { return processElapsedTurns(now); }

  // ---- World set-up -------------------------------------------------------

  void setupDefaultSinglePlayerWorld();
  // The empty world the first-run onboarding starts from.
  void clearWorldForOnboarding();
  void setupSoloPlayerWorld(HexCoordinate at, bool isPrivacySafe, bool spawnAIRival, std::string_view displayName,
                            std::int64_t initialTurn, Date initialLastTurnTimestamp);
  void spawnRivalFactionNearby(const std::string& id, const std::string& displayName, const std::string& colorHex,
                               std::optional<AIArchetype> archetype, std::optional<HexCoordinate> relativeTo);
  // Makes the tile the player's home base with 1 to capacity LR and credits
  // its natural resources; the player record is left alone.
  void assignInitialHomeTile(HexCoordinate at, const std::string& to, std::int64_t initialLR);
  // Forgets the faction's record, relations, loans and tile offers; its
  // tiles and trade routes stay.
  void removeFactionState(const std::string& forFaction);
  // The two public landmarks around the local home base.
  void seedPublicLandmarks();
  void seedPublicLandmark(HexCoordinate at, const LandmarkInfo& info);
  // Places a computer rival next to the anchor (the local home base when
  // none), scaled to the local player's frontier power.
  AIFaction spawnAsymmetricRival(const std::string& id, const std::string& displayName, const std::string& colorHex,
                                 AIArchetype archetype, std::optional<HexCoordinate> relativeTo,
                                 double powerMultiplier);
  // The power a player holds on his frontier near a coordinate; at least 1.
  std::int64_t calculatePlayerFrontierPower(HexCoordinate near, const std::string& playerID);

  // ---- Income and playstyle progress --------------------------------------

  // Pays the one-time builder starting bonus when every condition holds.
  void applyBuilderStartingBonusIfNeeded(const std::string& forPlayer);

  // The share of passive income an idle player still gets: 1, 0.5 or 0.25.
  double passiveYieldMultiplier(const std::string& forPlayer) const;
  // What a market earns from its owner's neighbouring tiles (neighbours
  // without a stored tile are generated).
  double marketNeighborIncome(const HexTile& forTile);
  double marketNeighborIncome(const HexTile& forTile) const;
  // Tile yields plus trade routes, before taper, boosts and season.
  double perMinuteLRRate(const std::string& forPlayer);
  double perMinuteLRRate(const std::string& forPlayer) const;
  // The same, rounded down to whole LR.
  std::int64_t turnLRIncome(const std::string& forPlayer);
  std::int64_t turnLRIncome(const std::string& forPlayer) const;
  std::int64_t hourlyLRIncome(const std::string& forPlayer) { return turnLRIncome(forPlayer); }
  std::int64_t hourlyLRIncome(const std::string& forPlayer) const { return turnLRIncome(forPlayer); }
  std::set<PremiumResourceType> distinctOwnedPremiumResources(const std::string& forPlayer) const;
  // LR per turn from the player's active trade routes.
  std::int64_t tradeRouteIncome(const std::string& forPlayer) const;
  // 30 plus market and town hall bonuses of unbesieged tiles, at most 90.
  std::int64_t maxReserveLRCapacity(const std::string& forPlayer) const;
  // The passive LR per minute with idle taper, speed boost and season.
  double effectivePerMinuteLRRate(const std::string& forPlayer, Date at);
  double effectivePerMinuteLRRate(const std::string& forPlayer, Date at) const;
  // The amount actually added; a reserve above the cap is never lowered.
  std::int64_t addReserveLR(std::int64_t amount, const std::string& to, bool respectVaultCap);
  struct TickLRCredit {
    std::int64_t creditedLR = 0;
    std::int64_t ownedCount = 0;
    std::int64_t tradeBonus = 0;
  };
  // One turn's passive credit, carrying the fraction to the next turn.
  TickLRCredit creditTickLRIncome(const std::string& forPlayer);
  // No cap and no sign test.
  void grantBonusLR(std::int64_t amount, const std::string& to);
  void grantResources(const ResourceBundle& resources, const std::string& to);
  // The new tier when it rose.
  std::optional<std::int64_t> awardPlaystyleXP(std::int64_t xp, bool questCompleted);
  void selectPlaystyle(Playstyle style);
  // A sorted copy of `activeQuests`: claimable first, then the player's style.
  std::vector<RegionalQuest> prioritizedActiveQuests() const;
  static std::vector<RegionalQuest> defaultRegionalQuests();

  // ---- Bookmarks ----------------------------------------------------------

  // Most recently updated first; equal times by name, ignoring case.
  std::vector<TileBookmark> sortedTileBookmarks() const;
  std::optional<TileBookmark> bookmark(HexCoordinate forCoordinate) const;
  bool isBookmarked(HexCoordinate coordinate) const;
  // Never generates a tile.
  bool canBookmarkTile(HexCoordinate coordinate, const std::string& forPlayer) const;
  // Creates or updates the coordinate's bookmark; nothing when refused. A
  // blank name keeps an existing bookmark's name.
  std::optional<TileBookmark> setTileBookmark(HexCoordinate at, std::string_view name, TileBookmarkTag tag,
                                              const std::string& forPlayer);
  void removeTileBookmark(HexCoordinate at);

  // ---- Actionable moves ---------------------------------------------------

  // At most one move per owned tile, by q, then r: each stands for a
  // neighbouring move or a direct shot from it that the rules take now.
  std::vector<ActionableMoveDescriptor> actionableTacticalMoves(const std::string& forPlayer);
  std::vector<ActionableMoveDescriptor> actionableTacticalMoves(const std::string& forPlayer) const;
  // The opposing tiles a ranged attack of the kind could hit from the
  // source; generates every tile it examines.
  std::vector<HexCoordinate> validRangedTargets(HexCoordinate from, RangedAttackKind kind,
                                                const std::string& playerID);
  std::vector<HexCoordinate> validRangedTargets(HexCoordinate from, RangedAttackKind kind,
                                                const std::string& playerID) const;
  // The shot a unit fires straight from its own tile: the kind its type
  // and tier fire, when that kind has a target and the player can pay for
  // it; none otherwise. Stores no tile.
  std::optional<RangedAttackKind> directRangedKind(HexCoordinate from, const std::string& playerID) const;

  // ---- Shard reconciliation -----------------------------------------------

  // What the server returned for the synced shards, already decoded onto the
  // local grid (the local player's row under "player-local"). An absent
  // optional leaves its part of the world alone.
  struct AuthoritativeShardState {
    std::vector<HexTile> remoteTiles;
    std::vector<PlayerState> remotePlayers;
    std::map<std::string, ResourceBundle> remotePlayerResources;
    std::optional<std::map<std::string, DiplomaticRelation>> remoteDiplomacy;
    std::optional<std::map<std::string, DiplomaticRelation>> remotePairwiseDiplomacy;
    std::optional<std::vector<TradeRoute>> remoteTradeRoutes;
    std::optional<std::vector<AlliedTroopLoan>> remoteAlliedLoans;
    std::optional<std::vector<TileTradeOffer>> remoteTileTradeOffers;
    std::optional<std::vector<RaiderCamp>> remoteRaiderCamps;
    std::optional<std::vector<RaiderPatrol>> remoteRaiderPatrols;
    std::optional<std::int64_t> sharedTurn;
    std::optional<Date> sharedLastTurnAt;
    bool alignSharedTurnClockOnly = false;
    bool allowRemovingMissingLocalOwnedTiles = false;
    // Coordinates of the local player's pending, in-flight and just
    // acknowledged commands: nothing here changes them.
    std::set<HexCoordinate> protectedCoordinates;
    // Limits the removal of tiles the server lacks; absent means everywhere.
    std::function<bool(HexCoordinate)> isCoordinateInSyncedShards;
  };
  // Merges the server's state into the world on the engine's thread; never
  // fails and logs nothing. Tiles equal to the local ones are left untouched,
  // and a repeated pull onto a world unchanged since goes straight to the
  // relations and the turn clock.
  void reconcileAuthoritativeShardState(const AuthoritativeShardState& remote);

  // ---- Relations and shard events -----------------------------------------

  // The two ids in text order joined by "<>"; the stored key of a pair.
  static std::string relationPairKey(const std::string& a, const std::string& b);
  // The relation of two factions; an id with itself is coalitionAlly.
  DiplomaticRelation diplomaticRelation(const std::string& between, const std::string& and_) const;
  // The local player's view of a faction.
  DiplomaticRelation diplomaticRelation(const std::string& forFaction) const;
  void setDiplomaticRelation(DiplomaticRelation relation, const std::string& between, const std::string& and_);
  // Rises with every change to either relation table (handing one out to be
  // written counts as one): the same count, the same tables.
  std::uint64_t relationTableChanges() const { return relationPairs_.changes(); }
  // Appends a line to the event log, newest first, when the shard is
  // followed; otherwise only counts it.
  void emitShardEvent(HexShardID shardID, std::optional<HexCoordinate> coordinate, std::string message,
                      std::optional<std::string> eventType = std::nullopt,
                      std::optional<RegionShardEvent::Payload> payload = std::nullopt);
  // Lets the computer rivals act, unless the server does that.
  void runAIRivalTurns(const std::set<std::string>& excludingIDs);
  // The computer rivals act through the rule internals too (tile upgrades).
  friend class AIRivalEngine;
  // `avatarColorHex`: absent leaves the colour alone; an inner absence
  // clears it.
  void setFactionCustomization(const std::string& forPlayer, const std::optional<std::string>& factionColorHex,
                               const std::optional<std::optional<std::string>>& avatarColorHex = std::nullopt);
  // The source of event ids; the system source unless a test sets one.
  void setIDRandomSource(RandomSource& source) { idRandom_ = &source; }

 private:
  // Only `trialCopy` copies a world.
  GameWorldEngine(const GameWorldEngine&) = default;
  // How many resources a workshop on that home tile keeps in its setting.
  static std::size_t synthWorkshopCapacity(const HexTile& home);

  // ---- State helpers --------------------------------------------------------

  // Every operation that may write the world calls this first, so a refusal
  // thrown halfway still leaves a raised revision behind.
  void noteChange() { ++revision_; }

  // Stores the generated wild tile of `at` when none is stored.
  void ensureTileStored(HexCoordinate at);
  // One owner's part of `detectEncircledPockets`, into `search`; the vectors
  // are scratch space reused across owners.
  struct OwnerPocketSearch;
  // With `touched` (the owner's territory touches since the last search,
  // which kept its groups), only the groups holding a touched tile and the
  // tiles outside every kept group are walked again.
  void searchPockets(const std::string& owner, OwnerPocketSearch& search, const std::vector<HexCoordinate>* touched,
                     std::vector<HexCoordinate>& component, std::vector<char>& visited,
                     std::vector<std::int32_t>& grid);
  // Whether the owner's tiles, one connected group at its last search, are
  // still one after the changes of hands since (`changed`); false when that
  // cannot be told from around the changed tiles alone.
  bool staysConnected(const std::string& owner, std::vector<HexCoordinate> changed) const;
  // For an owner whose tiles are one connected group: the search's answer
  // when the ring breaks beside the group's first tile, where the search
  // meets the ring first (no pocket; a missing ring tile there is stored).
  // False, with nothing changed, when it does not break there.
  bool ringBreaksBesideFirstTile(const std::string& owner, OwnerPocketSearch& search);
  // The tile of `at` as a rule reads it: stored first when missing. The
  // reference lasts until the next tile write; `scratch` is not used.
  const HexTile& lookUpTile(HexCoordinate at, std::optional<HexTile>& /*scratch*/) {
    ensureTileStored(at);
    return *tiles_.find(at);
  }
  // The same for a read-only query: a missing tile is generated into
  // `scratch`, which the reference then points into.
  const HexTile& lookUpTile(HexCoordinate at, std::optional<HexTile>& scratch) const;

  // The bodies the storing rules and their read-only twins share. `Self` is
  // the engine or the const engine; the tile look-ups inside store a
  // generated tile only in the first case.
  template <class Self>
  static std::int64_t effectiveDefenseOf(Self& self, const HexTile& forTile);
  template <class Self>
  static NeighborDefenseBonusBreakdown neighborDefenseBreakdownOf(Self& self, const HexTile& forTile);
  template <class Self>
  static std::optional<CombatOddsPreview> combatOddsOf(Self& self, HexCoordinate from, HexCoordinate to,
                                                       std::optional<std::int64_t> committedLR);
  template <class Self>
  static double tileYieldOf(Self& self, const HexTile& tile);
  template <class Self>
  static double ownedTileYieldSumOf(Self& self, const std::string& forPlayer);
  template <class Self>
  static double marketNeighborIncomeOf(Self& self, const HexTile& forTile);
  template <class Self>
  static double effectivePerMinuteLRRateOf(Self& self, const std::string& forPlayer, Date at);
  template <class Self>
  static std::vector<ActionableMoveDescriptor> actionableTacticalMovesOf(Self& self, const std::string& forPlayer);
  template <class Self>
  static std::vector<HexCoordinate> validRangedTargetsOf(Self& self, HexCoordinate from, RangedAttackKind kind,
                                                         const std::string& playerID);
  template <class Self>
  static std::optional<RangedAttackKind> directRangedKindOf(Self& self, HexCoordinate from,
                                                            const std::string& playerID);
  // The side effect of every onboarding change.
  void onboardingStateDidChange();
  // Re-measures the local player's open starter quests from the world.
  void measureStarterQuests(const PlayerState& player);
  // Creates or switches playstyle mastery to the explicit style, else to the
  // onboarding choice; nothing without a style.
  void syncPlaystyleMasteryFromOnboarding(std::optional<Playstyle> explicitStyle);
  // The capacity rule for a tile already looked up.
  std::int64_t tileCapacity(const HexTile& tile, const std::optional<std::string>& playerID) const;

  // ---- Rule internals -------------------------------------------------------

  // The player's first home-base tile in q, r order, or null.
  const HexTile* firstHomeBaseTile(const std::string& forPlayer) const;

  std::optional<CombatResolution> dispatchCore(const GameAction& action);
  // Whether a Transit Hub on the source reaches the target along the
  // player's unbesieged tiles; the storing twin stores every neighbour it
  // reads.
  template <class Self>
  static bool transitHubReachOf(Self& self, const HexTile& source, HexCoordinate target, const std::string& playerID);

  // ---- Checks of the rules a move may end in --------------------------------
  // Each rule runs its own check first and throws the refusal; the move
  // intent runs the same check on the const engine. `Self` decides, as for
  // the shared query bodies, whether a tile the check reads gets stored, so
  // a rule stores exactly the tiles it stored before it had a check apart.
  template <class T>
  using Checked = std::variant<T, GameEngineError>;
  // What a claim reads of its tiles, rather than copies of them.
  struct ClaimPlan {
    bool underfoot = false;
    HexCoordinate source;
    // Of the source tile; unset underfoot.
    std::int64_t sourceLR = 0;
    std::int64_t sourceCapacity = 0;
    std::optional<CombatUnitState> sourceUnit;
    ResourceBundle targetResources;
    std::int64_t movedLR = 0;
  };
  template <class Self>
  static Checked<ClaimPlan> checkClaim(Self& self, const std::string& playerID, std::optional<HexCoordinate> source,
                                       HexCoordinate target);
  struct TransferPlan {
    HexTile from;
    HexTile to;
    std::int64_t amount = 0;
    bool unitMoves = false;
  };
  template <class Self>
  static Checked<TransferPlan> checkTransfer(Self& self, const std::string& playerID, HexCoordinate source,
                                             HexCoordinate target);
  struct AttackPlan {
    HexTile source;
    HexTile target;
  };
  // `requireWar` false leaves the war out, to tell whether a declaration
  // alone stands in the way.
  template <class Self>
  static Checked<AttackPlan> checkAttack(Self& self, const std::string& playerID, HexCoordinate sourceCoordinate,
                                         HexCoordinate targetCoordinate, std::int64_t committedLR, bool requireWar);
  struct AllyHelpPlan {
    // 0 when nothing is sent.
    std::int64_t amount = 0;
    std::optional<HexTile> sourceTile;
  };
  template <class Self>
  static Checked<AllyHelpPlan> checkAllyHelp(Self& self, HexCoordinate target, std::int64_t lrSent,
                                             std::optional<HexCoordinate> from, const std::string& playerID);
  template <class Self>
  static MoveIntent moveIntentOf(Self& self, HexCoordinate from, HexCoordinate to, const std::string& playerID);
  // Walks: the tile becomes the walker's with 1 LR and its resources are
  // credited; the caller stores the tile.
  void claimTileForWalker(HexTile& tile, const std::string& walkerID);
  // The hex's exploration bonus on a walk; the claim suffix ends the line.
  void payExplorationBonus(PlayerState& walker, StrideSession& walk, const HexTile& tile, bool withScoutBonus,
                           const std::string& claimSuffix);
  // The income of one owned tile.
  double tileYield(const HexTile& tile);
  double tileYield(const HexTile& tile) const;
  // The sum of `tileYield` over the player's tiles, in q, r order.
  double ownedTileYieldSum(const std::string& forPlayer);
  double ownedTileYieldSum(const std::string& forPlayer) const;
  // Empties what every world builder starts without.
  void resetWorldForSetup();
  // Unshielded and owned by someone the player is at war with, or a raider.
  bool isOpposingTile(const HexTile& tile, const std::string& playerID) const;
  // The home base of a comeback or respawn, shared by both.
  void applyRespawnBase(const std::string& playerID, HexCoordinate target, std::string_view logPrefix);
  void upgradeTile(const std::string& playerID, HexCoordinate coordinate, std::int64_t attackDelta,
                   std::int64_t defenseDelta, std::int64_t lrCost);
  // Adds one entry to the raider incursion feed (newest first, at most 40)
  // and mirrors it into the shard event log with its payload.
  void recordRaiderIncursion(RaiderIncursionKind kind, HexCoordinate coordinate, const std::string& affectedPlayerID,
                             std::int64_t lrDelta, std::string message, std::string eventType, Date now);
  // The best spawn hex for one shard near the target tiles; `isListedOwned`
  // tells whether a coordinate is among the owned coordinates measured
  // against.
  std::optional<HexCoordinate> selectBalancedRaiderSpawnCoordinate(
      HexShardID in, const std::vector<HexCoordinate>& shardOwnedTiles,
      const std::function<bool(HexCoordinate)>& isListedOwned) const;
  // The turn stages that are not a family's rule of their own.
  void applyKarmaDrift();
  void applyHealthDepartmentHealing();
  void applySiegeAttrition();
  void creditTurnIncome();
  // The server pull's merge in two halves: tiles, players and factions, then
  // relations, trade records, raider records and the turn clock.
  std::uint64_t shardPullFingerprint(const AuthoritativeShardState& remote) const;
  void mergeShardTilesAndPlayers(const AuthoritativeShardState& remote);
  void mergeShardRelationsAndClock(const AuthoritativeShardState& remote);

  // ---- Stored fields, in order ----------------------------------------------

  std::int64_t visionRadius_;
  bool hasPlacedHomeBase_ = false;
  OwnerIndexedTileMap tiles_;
  std::map<std::string, PlayerState> players_;
  std::map<std::string, ResourceBundle> playerResources_;
  std::map<std::string, std::int64_t> raiderPeakTileCounts_;
  std::map<std::string, double> fractionalLRReserveByPlayer_;
  std::map<std::string, std::int64_t> idleTurnsByPlayer_;
  SeasonalRuleModifiers seasonalRuleModifiers_ = SeasonalRuleModifiers::standard();
  std::int64_t currentTurn_ = 1;
  Date lastTurnTimestamp_;
  std::set<HexShardID> subscribedShards_;
  std::vector<RegionShardEvent> shardEventLog_;
  std::int64_t filteredOutOfShardEventsCount_ = 0;
  std::optional<CombatResolution> lastCombatResolution_;
  std::function<double()> combatRollProvider_;
  std::optional<HivePulseResolution> lastHivePulseResolution_;
  std::optional<RangedAttackResolution> lastRangedAttackResolution_;
  std::optional<TriggeredMineEvent> lastTriggeredMineEvent_;
  std::vector<RaiderCamp> raiderCamps_;
  std::vector<RaiderPatrol> raiderPatrols_;
  std::vector<RaiderIncursionEvent> recentRaiderEvents_;
  bool isAuthoritativeMultiplayerClient_ = false;
  std::set<std::string> encounteredFactionIDs_;
  std::optional<FirstContactRival> latestFirstContactRival_;
  std::set<std::string> knownRelationFactions_;
  std::map<std::string, DiplomaticRelation> pairwiseDiplomaticRelations_;
  RelationPairIndex relationPairs_;  // follows pairwiseDiplomaticRelations_
  std::vector<TradeRoute> tradeRoutes_;
  std::vector<AlliedTroopLoan> alliedTroopLoans_;
  std::vector<TileTradeOffer> tileTradeOffers_;
  GeoCoordinate gridAnchor_{37.7749, -122.4194};
  std::map<std::string, AIFaction> aiFactions_;
  bool suppressRandomRaiderSpawns_ = false;
  std::optional<GameEngineError::SessionFinished> finishedSession_;
  std::vector<RegionalQuest> activeQuests_;
  std::map<HexCoordinate, TileBookmark> tileBookmarks_;
  std::shared_ptr<StreamingYieldManager> streamingYieldManager_ = std::make_shared<StreamingYieldManager>();
  std::optional<PlaystyleMasteryState> playstyleMastery_;
  bool hasGrantedBuilderStartingBonus_ = false;
  bool usedFreeFootholdInLatestStride_ = false;
  bool isRestoringSnapshot_ = false;
  OnboardingState onboardingState_;
  // What the last merge of an identical server pull found already in place,
  // so a repeat can skip re-merging it; not part of the snapshot.
  struct SettledShardMerge;
  std::shared_ptr<const SettledShardMerge> settledShardMerge_;

  // Not part of the world: a snapshot neither carries nor restores it.
  std::uint64_t revision_ = 0;

  // The last pocket search of each owner, kept while its territory mark
  // stands and the alliances it read (ring owner, allied) still hold; a
  // search that generated a ring tile moved the mark on, so it runs again.
  // Whether the owner's tiles formed one connected group lets the next one
  // skip the walk over them when the changes since keep it so.
  // Derived: never part of a snapshot.
  struct OwnerPocketSearch {
    bool done = false;
    bool connected = false;
    OwnerIndexedTileMap::TerritoryMark mark;
    std::vector<std::pair<std::string, bool>> alliedWith;
    std::vector<HexCoordinate> pocketTiles;
    // The groups of the last walk: its owned tiles in order, each one's
    // group, and whether each group was enclosed. Empty when the last
    // answer came without a walk.
    std::vector<HexCoordinate> groupTiles;
    std::vector<std::uint32_t> groupOf;
    std::vector<char> groupEnclosed;
  };
  std::map<std::string, OwnerPocketSearch> pocketSearches_;
  // What the rivals' attack search keeps between turns; made by its first
  // search, dropped on a restore. Derived: never part of a snapshot, and
  // never shared (engines are not copied).
  std::shared_ptr<RivalAttackCandidates> rivalAttackCandidates_;
  // Each raider's distances from its weak and border tiles to its prey,
  // repaired turn to turn. Derived: never part of a snapshot.
  std::map<std::string, UnshieldedDistanceField> raiderPreyDistances_;

  const Clock* clock_;
  // Draws the random ids of events; never null.
  RandomSource* idRandom_ = &systemRandom();
};

}  // namespace tilora
