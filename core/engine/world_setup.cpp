// Laying out fresh worlds, placing home tiles and computer rivals, and
// forgetting a faction.
#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"
#include "core/model/display_name_validator.hpp"

namespace tilora {

namespace {

// The discovered list becomes a set, which drops repeats. Walks read that set to decide what is
// new, so the hexes passed here will not pay an exploration bonus.
PlayerState newPlacedPlayer(const std::string& id, const std::string& displayName, const std::string& colorHex,
                            bool isAI, std::int64_t lrBalance, HexCoordinate home, bool isPrivacySafe,
                            const std::vector<HexCoordinate>& discovered) {
  return PlayerState({.id = id,
                      .displayName = displayName,
                      .factionColorHex = colorHex,
                      .isAI = isAI,
                      .lrBalance = lrBalance,
                      .homeBaseCoordinate = home,
                      .isPrivacySafeHomeBase = isPrivacySafe,
                      .discoveredCoordinates = std::set<HexCoordinate>(discovered.begin(), discovered.end())});
}

}  // namespace

// Empties the map, the players and what hangs on them, but leaves quests, bookmarks, mastery and
// onboarding alone. The turn, its timestamp, the subscribed shards and the placed-home flag are
// also untouched, and both setup methods set them right after this call.
void GameWorldEngine::resetWorldForSetup() {
  noteChange();
  tiles_.replace(TileMap());
  players_.clear();
  playerResources_.clear();
  shardEventLog_.clear();
  knownRelationFactions_.clear();
  pairwiseDiplomaticRelations_.clear();
  // The pairs go with the map cleared above. A wholesale clear marks them stale, where
  // removeFactionState erases single keys.
  relationPairs_.markStale();
  tradeRoutes_.clear();
  alliedTroopLoans_.clear();
  tileTradeOffers_.clear();
  aiFactions_.clear();
  streamingYieldManager_->reset();
  hasGrantedBuilderStartingBonus_ = false;
  usedFreeFootholdInLatestStride_ = false;
}

// Turns a tile into a faction's home and adds its natural resources to the faction's total. The
// callers set that total first; assigning it after this call would wipe out the home's share.
void GameWorldEngine::assignInitialHomeTile(HexCoordinate at, const std::string& to, std::int64_t initialLR) {
  noteChange();
  HexTile home = tile(at);
  // The new owner's limit, on the tile as it was found.
  const std::int64_t capacity = tileCapacity(home, to);
  home.ownership = TileOwnership::owned(to);
  home.isHomeBase = true;
  // The floor of 1 is applied first and the capacity last, so the capacity wins: a request of 0
  // becomes 1, and a request of 5 on a tile with capacity 4 becomes 4.
  home.lr = std::min(std::max<std::int64_t>(initialLR, 1), capacity);
  home.attackLevel = 0;
  home.defenseLevel = 0;
  home.discoveredByPlayerIDs.insert(to);
  // Copied out because the tile is moved into the map on the next line.
  const ResourceBundle natural = home.naturalResources;
  setTile(std::move(home));
  playerResources_[to].add(natural);
}

void GameWorldEngine::setupDefaultSinglePlayerWorld() {
  noteChange();
  resetWorldForSetup();
  currentTurn_ = 1;
  lastTurnTimestamp_ = clock_->now();
  hasPlacedHomeBase_ = true;
  const HexCoordinate origin(0, 0);
  subscribedShards_ = {origin.shardID()};
  // Has to run before any home or landmark is placed: setTile stores a whole tile, so a wild one
  // written later would erase them.
  for (HexCoordinate c : origin.hexesWithin(6)) setTile(HexTile::generateWildTile(c));

  const std::string local(localPlayerID);
  // Registered before the landmarks are seeded, which look up this player's home.
  registerPlayer(newPlacedPlayer(local, "You (Explorer)", "#EC4899", false, 3, origin, true,
                                 origin.hexesWithin(visionRadius_)));
  playerResources_[local] = ResourceBundle();
  assignInitialHomeTile(origin, local, 2);

  // A computer rival's fixed data; `second` is a further hex it owns from the start beside its
  // home.
  struct Rival {
    const char* id;
    const char* name;
    AIArchetype archetype;
    const char* color;
    HexCoordinate home;
    HexCoordinate second;
  };
  // These are absolute coordinates, chosen around a player's home at (0, 0): moving the origin
  // means moving them too. Each second hex adjoins its rival's home on the side towards the
  // origin, as (2, 0) does for (3, -1).
  static const Rival rivals[] = {
      {"faction-solaris", "Solaris Guild", AIArchetype::ambitiousConqueror, "#F59E0B", {3, -1}, {2, 0}},
      {"faction-vanguard", "Azure Vanguard", AIArchetype::defensiveHermit, "#06B6D4", {-2, 3}, {-1, 2}},
  };
  for (const Rival& rival : rivals) {
    const std::string id(rival.id);
    registerPlayer(newPlacedPlayer(id, rival.name, rival.color, true, 2, rival.home, true,
                                   rival.home.hexesWithin(visionRadius_)));
    playerResources_[id] = ResourceBundle();
    aiFactions_.insert_or_assign(id, AIFaction(id, rival.name, rival.archetype, rival.color, rival.home));
    assignInitialHomeTile(rival.home, id, 2);
    claimTileInternal(rival.second, id, false, 1);
  }

  activeQuests_ = defaultRegionalQuests();
  // With the home at (0, 0) the landmarks fall on (1, -2) and (-2, 2), clear of the hexes the
  // rivals have just taken.
  seedPublicLandmarks();
  syncPlaystyleMasteryFromOnboarding(std::nullopt);
  applyBuilderStartingBonusIfNeeded(local);

  std::string line = "Initialized Tilora Region at Home Base ";
  line.append(origin.description());
  line.append(". Earned initial tile resources!");
  emitShardEvent(origin.shardID(), origin, std::move(line));
}

// Goes further than resetWorldForSetup: quests, bookmarks, raiders, encounters and the last combat
// results go too, and no player or home is put back. While the placed-home flag is false,
// discoveredCoordinates returns nothing.
void GameWorldEngine::clearWorldForOnboarding() {
  noteChange();
  hasPlacedHomeBase_ = false;
  {
    // A fresh onboarding must not recreate the mastery it is clearing.
    isRestoringSnapshot_ = true;
    setOnboardingState(OnboardingState());
    isRestoringSnapshot_ = false;
  }
  playstyleMastery_.reset();
  hasGrantedBuilderStartingBonus_ = false;
  usedFreeFootholdInLatestStride_ = false;
  streamingYieldManager_->reset();

  tiles_.replace(TileMap());
  players_.clear();
  playerResources_.clear();
  shardEventLog_.clear();
  subscribedShards_.clear();
  knownRelationFactions_.clear();
  pairwiseDiplomaticRelations_.clear();
  relationPairs_.markStale();
  tradeRoutes_.clear();
  alliedTroopLoans_.clear();
  tileTradeOffers_.clear();
  aiFactions_.clear();
  activeQuests_.clear();
  tileBookmarks_.clear();
  fractionalLRReserveByPlayer_.clear();
  encounteredFactionIDs_.clear();
  raiderCamps_.clear();
  raiderPatrols_.clear();
  recentRaiderEvents_.clear();
  latestFirstContactRival_.reset();
  lastCombatResolution_.reset();
  lastHivePulseResolution_.reset();
  lastRangedAttackResolution_.reset();
  lastTriggeredMineEvent_.reset();

  filteredOutOfShardEventsCount_ = 0;
  currentTurn_ = 1;
  lastTurnTimestamp_ = clock_->now();
}

// Builds the world around a chosen hex. The optional rival comes last because its place and
// strength are worked out from the home tile and player set up before it.
void GameWorldEngine::setupSoloPlayerWorld(HexCoordinate at, bool isPrivacySafe, bool spawnAIRival,
                                           std::string_view displayName, std::int64_t initialTurn,
                                           Date initialLastTurnTimestamp) {
  noteChange();
  resetWorldForSetup();
  // A turn below 2 starts at 1, so 0 and negative numbers do as well, while 7 is kept as 7.
  currentTurn_ = initialTurn >= 2 ? initialTurn : 1;
  lastTurnTimestamp_ = initialLastTurnTimestamp;
  hasPlacedHomeBase_ = true;
  subscribedShards_ = {at.shardID()};

  const std::vector<HexCoordinate> around = at.hexesWithin(visionRadius_);
  // Only the hexes in sight are generated here, fewer or more than the default world's 6 rings
  // depending on the vision radius. Spawning a rival stores the hexes around it for itself.
  for (HexCoordinate c : around) setTile(HexTile::generateWildTile(c));

  std::string name = PlayerDisplayNameValidator::normalize(displayName);
  // A name that normalizes to nothing still needs something to show.
  if (name.empty()) name = "You";
  const std::string local(localPlayerID);
  registerPlayer(newPlacedPlayer(local, name, "#06B6D4", false, 3, at, isPrivacySafe, around));
  playerResources_[local] = ResourceBundle();
  // The closing message names this amount as fixed text, so the two have to change together.
  assignInitialHomeTile(at, local, 1);

  // Only a tutorial waiting at this very step moves on; one at another step is left where it is.
  if (onboardingState_.tutorial.currentStep == TutorialStep::claimHub) {
    modifyOnboardingState([](OnboardingState& state) { state.completeTutorialStep(TutorialStep::claimHub); });
  }
  // The reset keeps quests, so those already running survive here, while the default world always
  // replaces them.
  if (activeQuests_.empty()) activeQuests_ = defaultRegionalQuests();
  syncPlaystyleMasteryFromOnboarding(std::nullopt);
  applyBuilderStartingBonusIfNeeded(local);

  std::string line = "Established Home Base at ";
  line.append(at.description());
  line.append(" (1 LR). Stack your tile to 2+ LR to capture adjacent wild hexes!");
  emitShardEvent(at.shardID(), at, std::move(line));

  if (spawnAIRival) {
    spawnAsymmetricRival("faction-solaris", "Solaris Guild", "#EF4444", AIArchetype::ambitiousConqueror, at, 1.4);
  }
}

void GameWorldEngine::spawnRivalFactionNearby(const std::string& id, const std::string& displayName,
                                              const std::string& colorHex, std::optional<AIArchetype> archetype,
                                              std::optional<HexCoordinate> relativeTo) {
  noteChange();
  // An archetype passed in wins. Otherwise the ID decides, and the search is case-sensitive:
  // "faction-solaris" gives the conqueror, "Solaris" the merchant.
  const AIArchetype chosen = archetype.value_or(id.find("solaris") != std::string::npos
                                                    ? AIArchetype::ambitiousConqueror
                                                    : AIArchetype::pragmaticMerchant);
  spawnAsymmetricRival(id, displayName, colorHex, chosen, relativeTo, 1.4);
}

// Drops the faction's own records and those that name it as one side: relations, troop loans and
// trade offers. Tile ownership in the map is not changed here.
void GameWorldEngine::removeFactionState(const std::string& forFaction) {
  noteChange();
  aiFactions_.erase(forFaction);
  players_.erase(forFaction);
  playerResources_.erase(forFaction);
  knownRelationFactions_.erase(forFaction);
  relationPairs_.noteChange();
  // A key names the faction only as a whole side of "<>": "a<>b" does not
  // name "a<" or "b2".
  const auto namesFaction = [&forFaction](const std::string& key) {
    // The search goes on past the first separator because an ID may contain one itself. "a<>b<>c"
    // is tried as "a" with "b<>c" and then as "a<>b" with "c", so any of those four names matches.
    for (std::size_t at = key.find("<>"); at != std::string::npos; at = key.find("<>", at + 1)) {
      if (key.compare(0, at, forFaction) == 0 && at == forFaction.size()) return true;
      if (key.size() - (at + 2) == forFaction.size() && key.compare(at + 2, std::string::npos, forFaction) == 0) {
        return true;
      }
    }
    return false;
  };
  std::erase_if(pairwiseDiplomaticRelations_, [&](const auto& entry) {
    if (!namesFaction(entry.first)) return false;
    // The same key leaves both containers. This runs inside the predicate, while the map entry
    // that holds the key still exists.
    relationPairs_.erase(entry.first);
    return true;
  });
  std::erase_if(alliedTroopLoans_, [&forFaction](const AlliedTroopLoan& loan) {
    return loan.lenderID() == forFaction || loan.borrowerID() == forFaction;
  });
  std::erase_if(tileTradeOffers_, [&forFaction](const TileTradeOffer& offer) {
    return offer.proposerID == forFaction || offer.recipientID == forFaction;
  });
}

void GameWorldEngine::seedPublicLandmark(HexCoordinate at, const LandmarkInfo& info) {
  noteChange();
  withMutableTile(at, [&info](HexTile& t) { t.landmark = info; });
}

void GameWorldEngine::seedPublicLandmarks() {
  noteChange();
  auto local = players_.find(std::string(localPlayerID));
  // Without a local player the landmarks are laid around (0, 0).
  const HexCoordinate home = local != players_.end() ? local->second.homeBaseCoordinate : HexCoordinate(0, 0);
  seedPublicLandmark(HexCoordinate(home.q + 1, home.r - 2),
                     LandmarkInfo("Grand Civic Plaza", LandmarkCategory::civicMonument,
                                  "+2 Turn LR to controlling faction", 2));
  seedPublicLandmark(HexCoordinate(home.q - 2, home.r + 2),
                     LandmarkInfo("Centennial Botanical Reserve", LandmarkCategory::publicPark,
                                  "+2 Turn LR to controlling faction", 2));
}

// Sums LR, attack and defense over the player's tiles on the frontier near a hex. Each narrowing
// step falls back to the wider set when it finds nothing, so a player with land is always measured
// by some of it.
std::int64_t GameWorldEngine::calculatePlayerFrontierPower(HexCoordinate near, const std::string& playerID) {
  noteChange();
  const std::vector<HexTile> owned = ownedTiles(playerID);
  // A player without tiles counts as 2, which gives a rival something to scale from.
  if (owned.empty()) return 2;
  std::vector<HexTile> nearby;
  for (const HexTile& t : owned) {
    if (t.coordinate().distance(near) <= 6) nearby.push_back(t);
  }
  if (nearby.empty()) nearby = owned;
  std::vector<HexTile> frontier;
  for (const HexTile& t : nearby) {
    bool onFrontier = false;
    for (HexCoordinate n : t.coordinate().neighbors()) {
      const HexTile neighbor = tile(n);
      // One neighbour that is wild or held by someone else is enough. An ally's tile counts as
      // foreign too, since only the owner's ID is compared.
      if (neighbor.ownership.isWild() || neighbor.ownership.ownerID() != playerID) onFrontier = true;
    }
    if (onFrontier) frontier.push_back(t);
  }
  const std::vector<HexTile>& counted = frontier.empty() ? nearby : frontier;
  std::int64_t sum = 0;
  // Two frontier tiles, one with 3 LR and 1 attack and one with 2 LR, give 4 + 2 = 6.
  for (const HexTile& t : counted) sum += t.lr + t.attackLevel + t.defenseLevel;
  return std::max<std::int64_t>(sum, 1);
}

// Places a computer rival near an anchor hex, with strength scaled from the local player's nearby
// frontier. The anchor is the given hex, else the local player's home, else (0, 0).
AIFaction GameWorldEngine::spawnAsymmetricRival(const std::string& id, const std::string& displayName,
                                                const std::string& colorHex, AIArchetype archetype,
                                                std::optional<HexCoordinate> relativeTo, double powerMultiplier) {
  noteChange();
  HexCoordinate anchor(0, 0);
  if (relativeTo) {
    anchor = *relativeTo;
  } else if (auto local = players_.find(std::string(localPlayerID)); local != players_.end()) {
    anchor = local->second.homeBaseCoordinate;
  }
  // Tried in this order, and the first wild hex wins: from an anchor at (5, 5) the candidates are
  // (8, 4), (3, 8), (7, 7) and (2, 6).
  static constexpr std::pair<std::int64_t, std::int64_t> offsets[] = {{3, -1}, {-2, 3}, {2, 2}, {-3, 1}};
  std::optional<HexCoordinate> chosen;
  for (const auto& [dq, dr] : offsets) {
    const HexCoordinate candidate(anchor.q + dq, anchor.r + dr);
    if (tile(candidate).ownership.isWild()) {
      chosen = candidate;
      break;
    }
  }
  const HexCoordinate home = chosen.value_or(HexCoordinate(anchor.q + 3, anchor.r - 1));

  // Measured before the rival takes its home, so its own arrival does not alter the frontier it is
  // scaled from.
  const std::int64_t power = calculatePlayerFrontierPower(home, std::string(localPlayerID));
  const auto scaled = static_cast<std::int64_t>(std::round(powerMultiplier * static_cast<double>(power)));
  const std::int64_t total = std::max<std::int64_t>(scaled, 2);
  // The home takes up to 4 and the reserve the rest, but at least 1. Power 6 at 1.4 gives 8.4,
  // rounded to 8: home 4, reserve 4. Power 2 gives 2.8, rounded to 3: home 3 and reserve 1, one
  // more than the total.
  const std::int64_t homeLR = std::min<std::int64_t>(total, 4);
  const std::int64_t reserve = std::max<std::int64_t>(total - homeLR, 1);

  const std::vector<HexCoordinate> around = home.hexesWithin(visionRadius_);
  registerPlayer(newPlacedPlayer(id, displayName, colorHex, true, reserve, home, true, around));
  // Set before assignInitialHomeTile, which adds the home's natural resources on top of this
  // starting stock.
  playerResources_.insert_or_assign(id, ResourceBundle(2, 2, 1));
  // Generates only what is missing. Writing fresh wild tiles, as the setup methods do on an empty
  // map, could erase tiles the player holds in the same area.
  for (HexCoordinate c : around) ensureTileStored(c);
  assignInitialHomeTile(home, id, homeLR);
  subscribedShards_.insert(home.shardID());
  AIFaction faction(id, displayName, archetype, colorHex, home);
  // The map keeps its own copy, so changing the returned faction does not change the stored one.
  aiFactions_.insert_or_assign(id, faction);

  std::string line = "🚩 Rival faction '";
  line.append(displayName);
  line.append("' (");
  // Qualified because the parameter `displayName` hides the function of the same name.
  line.append(tilora::displayName(archetype));
  line.append(" ");
  line.append(badgeEmoji(archetype));
  line.append(") established outpost at ");
  line.append(home.description());
  line.append(" (");
  line.append(std::to_string(homeLR));
  line.append(" LR, reserve: ");
  line.append(std::to_string(reserve));
  line.append(" LR, scaled power: ");
  line.append(std::to_string(total));
  line.append(")!");
  emitShardEvent(home.shardID(), home, std::move(line));
  return faction;
}

}  // namespace tilora
