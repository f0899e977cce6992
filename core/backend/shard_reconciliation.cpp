// Merging the server's authoritative state of the synced shards into the
// local world. Runs on the engine's thread with records decoded beforehand;
// nothing here fails or logs. The local player's commands in flight are
// safe: no step writes a protected coordinate or lets a server tile there
// decide who owns what, and the local record is only patched, never replaced
// (except when a device without a base adopts the server's).
#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/base/foreign_text.hpp"
#include "core/base/random.hpp"
#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/model/display_name_validator.hpp"
#include "core/model/faction_color.hpp"
#include "core/model/resource_node.hpp"

namespace tilora {

namespace {

// Applies one pull in two halves: first tiles, players and factions, then relations, trade
// records, raider records and the turn clock. The first half is the costly one, so a pull is
// reduced to a fingerprint, and the half is skipped when the same pull has already been merged
// into the same world without changing anything. Within it, players are settled before tiles, so
// that tile owners have records, and vision and raider peaks come last because they depend on the
// final tiles. The second half runs on every pull and relies on the factions and the home base
// flag the first has settled.
constexpr std::string_view defaultLocalColor = "#00E5FF";
// Matters for one comparison: a rival using the default colour is also recoloured when the local
// player still has this one.
constexpr std::string_view legacyLocalColor = "#06B6D4";
// Given to other players whose colour clashes with the local player's, and to owners for whom the
// server sent no player row.
constexpr std::string_view rivalColor = "#E63946";
// Computer factions with this prefix follow the server on every device; other computer factions
// may live on locally without it.
constexpr std::string_view raiderIDPrefix = "ai_raider_";

// The turn clock's catch-up limits.
constexpr double minimumGapSeconds = 30;
constexpr double turnSeconds = 60;
// Lets a turn count slightly early: 45 s give (45 + 15) / 60 = 1 turn, and 105 s give 2.
constexpr double turnBiasSeconds = 15;
// Bounds the work after a long absence; turns beyond it are skipped without income.
constexpr std::int64_t maximumSimulatedTurns = 144;

std::string upperCased(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is needed because `toupper` is undefined for negative values.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool isEmptyShopState(const PlayerShopState& state) {
  return state.ownedItemIds.empty() && !state.activeSpeedBoost && !state.activeWalkBoost && !state.dailyBoostUsage &&
         state.equippedCosmetics.empty() && state.discoveredPremiumCoordinates.empty();
}

// Adds and overrides but never removes: local items [a, b] with remote [b, c] give [a, b, c].
// Boosts, usage and cosmetic slots take the server's value where it has one and keep the local one
// otherwise.
PlayerShopState mergedShopState(const PlayerShopState& local, const PlayerShopState& remote) {
  PlayerShopState merged = local;
  for (const std::string& item : remote.ownedItemIds) {
    if (std::find(merged.ownedItemIds.begin(), merged.ownedItemIds.end(), item) == merged.ownedItemIds.end()) {
      merged.ownedItemIds.push_back(item);
    }
  }
  merged.discoveredPremiumCoordinates.insert(remote.discoveredPremiumCoordinates.begin(),
                                             remote.discoveredPremiumCoordinates.end());
  if (remote.activeSpeedBoost) merged.activeSpeedBoost = remote.activeSpeedBoost;
  if (remote.activeWalkBoost) merged.activeWalkBoost = remote.activeWalkBoost;
  if (remote.dailyBoostUsage) merged.dailyBoostUsage = remote.dailyBoostUsage;
  for (const auto& [slot, item] : remote.equippedCosmetics) merged.equippedCosmetics.insert_or_assign(slot, item);
  return merged;
}

bool reconciledOwnedBy(const HexTile& tile, std::string_view playerID) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

// Null for a wild tile. The pointer leads into the tile itself, so it must not be used once that
// tile is changed or gone.
const std::string* reconciledOwnerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

// Whether merging `remote` onto `local` (by the rules of the tile merge)
// gives `local` back unchanged. Compares every stored field of a tile; keep
// it in step with HexTile.
bool mergeKeepsLocalTile(const HexTile& local, const HexTile& remote, const std::string& localID) {
  if (local.ownership != remote.ownership || local.lr != remote.lr || local.biome != remote.biome ||
      local.attackLevel != remote.attackLevel || local.defenseLevel != remote.defenseLevel ||
      local.structureTier != remote.structureTier || local.isHomeBase != remote.isHomeBase ||
      local.starterShieldTurns != remote.starterShieldTurns || local.isUnderSiege != remote.isUnderSiege ||
      local.lastTendedTurn != remote.lastTendedTurn || local.turnsNeglected != remote.turnsNeglected ||
      local.walkProgress != remote.walkProgress) {
    return false;
  }
  // The merge takes these from the server as they are, even when empty, so any difference means a
  // write.
  if (local.improvement != remote.improvement || local.baseImprovement != remote.baseImprovement ||
      local.combatUnit != remote.combatUnit || local.landmark != remote.landmark || local.trap != remote.trap ||
      local.siphonPreferredDirection != remote.siphonPreferredDirection) {
    return false;
  }
  // Empty server resources on the same biome keep the local ones.
  if (local.naturalResources != remote.naturalResources &&
      (remote.naturalResources != ResourceBundle::zero() || local.naturalResources.isEmpty())) {
    return false;
  }
  // Without a server node the merge keeps the local one or asks the placement rule. The local tile
  // therefore stays as it is unless it lacks a node that the rule would now add.
  if (remote.resourceNode ? remote.resourceNode != local.resourceNode
                          : (!local.resourceNode && RegionalResourcePlacement::resourceNode(local.coordinate()))) {
    return false;
  }
  // The merge marks each owned tile as discovered by the local player; a tile without that mark
  // would change.
  if (!remote.ownership.isWild() && !local.discoveredByPlayerIDs.contains(localID)) return false;
  // Discoverers are united, so it is enough that the server's are a subset of the local ones. Both
  // sets are sorted, as `includes` requires.
  return std::includes(local.discoveredByPlayerIDs.begin(), local.discoveredByPlayerIDs.end(),
                       remote.discoveredByPlayerIDs.begin(), remote.discoveredByPlayerIDs.end());
}

// ---- Pull fingerprint
// The same from run to run: splitMix64 over every value, never
// std::hash. Values go round four chains in turn, which the processor works
// on side by side.

struct Fingerprint {
  std::uint64_t lanes[4] = {0x7469'6c6f'7261'2d31ull, 0x7469'6c6f'7261'2d32ull, 0x7469'6c6f'7261'2d33ull,
                            0x7469'6c6f'7261'2d34ull};
  // Counts the values added; its two lowest bits choose the chain, so the fifth value goes to the
  // first chain again.
  std::uint32_t next = 0;
  void add(std::uint64_t value) {
    std::uint64_t& lane = lanes[next++ & 3];
    lane = splitMix64(lane ^ value);
  }
  // Starts from the number of values and folds the chains in order, leaving the state as it was.
  std::uint64_t value() const {
    std::uint64_t h = next;
    for (const std::uint64_t lane : lanes) h = splitMix64(h ^ lane);
    return h;
  }
  void addSigned(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
  // Compares bits, not numbers: 0.0 and -0.0 differ here, which at worst costs an unneeded merge.
  void addDouble(double value) { add(std::bit_cast<std::uint64_t>(value)); }
  void addText(std::string_view text) {
    // The length goes first, so that "ab" followed by "c" differs from "a" followed by "bc". It
    // also tells a short tail from one that really ends in zero bytes, as the last word is padded
    // with zeros.
    add(text.size());
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
      std::uint64_t word = 0;
      // Copied rather than read through a cast pointer, since the text need not be aligned for
      // 8-byte access.
      std::memcpy(&word, text.data() + at, 8);
      add(word);
    }
    if (at < text.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, text.size() - at);
      add(word);
    }
  }
  void addCoordinate(HexCoordinate c) {
    addSigned(c.q);
    addSigned(c.r);
  }
  template <class E>
  void addOptionalEnum(const std::optional<E>& value) {
    // Shifted by one, so that a missing value (0) differs from the first enumerator (1).
    add(value ? static_cast<std::uint64_t>(*value) + 1 : 0);
  }
  // For the rare nested records: their JSON carries every stored field.
  template <class Optional>
  void addOptionalRecord(const Optional& value) {
    add(value.has_value());
    if (value) addText(value->toJson().dump());
  }
};

// Every stored field of a tile; keep it in step with HexTile.
void addTile(Fingerprint& f, const HexTile& tile) {
  f.addCoordinate(tile.coordinate());
  const std::string* owner = reconciledOwnerOf(tile);
  // A presence flag before the optional text keeps a wild tile from being read like an owned one.
  f.add(owner != nullptr);
  if (owner) f.addText(*owner);
  f.add(static_cast<std::uint64_t>(tile.biome));
  // Collections are preceded by their size, so that their entries cannot be mistaken for the
  // fields that follow.
  f.add(tile.naturalResources.amounts().size());
  for (const auto& [type, count] : tile.naturalResources.amounts()) {
    f.add(static_cast<std::uint64_t>(type));
    f.addSigned(count);
  }
  f.addSigned(tile.lr);
  f.addSigned(tile.attackLevel);
  f.addSigned(tile.defenseLevel);
  f.addOptionalEnum(tile.improvement);
  f.addOptionalEnum(tile.baseImprovement);
  f.addOptionalRecord(tile.combatUnit);
  if (tile.resourceNode) {
    const auto& node = tile.resourceNode->value();
    // The kind of node counts from 1, leaving 0 for a tile without a node; the type alone would
    // not tell a tactical node from a premium one.
    f.add(node.index() + 1);
    if (const auto* tactical = std::get_if<RegionalResourceNode::Tactical>(&node)) {
      f.add(static_cast<std::uint64_t>(tactical->type));
    } else {
      f.add(static_cast<std::uint64_t>(std::get<RegionalResourceNode::Premium>(node).type));
    }
  } else {
    f.add(0);
  }
  f.addSigned(tile.structureTier);
  f.add(tile.isHomeBase);
  f.add(tile.discoveredByPlayerIDs.size());
  for (const std::string& id : tile.discoveredByPlayerIDs) f.addText(id);
  f.addSigned(tile.starterShieldTurns);
  f.addDouble(tile.walkProgress);
  f.add(tile.isUnderSiege);
  f.addSigned(tile.lastTendedTurn);
  f.addSigned(tile.turnsNeglected);
  f.addOptionalRecord(tile.landmark);
  f.addOptionalRecord(tile.trap);
  f.add(tile.siphonPreferredDirection.has_value());
  if (tile.siphonPreferredDirection) f.addText(*tile.siphonPreferredDirection);
}

// One name for the id of each trade record, whether it is a method or a field, so that the generic
// rebuild of the lists can work on all three.
const std::string& recordID(const TradeRoute& route) { return route.id(); }
const std::string& recordID(const AlliedTroopLoan& loan) { return loan.id(); }
const std::string& recordID(const TileTradeOffer& offer) { return offer.id; }

}  // namespace

// A pull whose merge of tiles, players and factions (everything before the
// relations) changed nothing, with the world it ran on. The same pull on the
// same world gives the same result again, so that part can be skipped. The
// pull's tiles, protected coordinates, removal flag and shard answers are
// folded into one fingerprint; the few player rows are kept as they are.
struct GameWorldEngine::SettledShardMerge {
  std::uint64_t pullFingerprint = 0;
  // Compared in full by `samePull`, because the fingerprint does not cover them.
  std::vector<PlayerState> remotePlayers;
  std::map<std::string, ResourceBundle> remotePlayerResources;

  // Everything that part reads or writes.
  std::uint64_t tileVersion = 0;
  bool hasPlacedHomeBase = false;
  bool isAuthoritativeMultiplayerClient = false;
  std::int64_t visionRadius = 0;
  std::optional<PlaystyleMasteryState> playstyleMastery;
  std::map<std::string, PlayerState> players;
  std::map<std::string, ResourceBundle> playerResources;
  std::map<std::string, AIFaction> aiFactions;
  std::set<std::string> knownRelationFactions;
  std::map<std::string, DiplomaticRelation> pairwiseDiplomaticRelations;
  std::vector<AlliedTroopLoan> alliedTroopLoans;
  std::vector<TileTradeOffer> tileTradeOffers;
  std::map<std::string, std::int64_t> raiderPeakTileCounts;

  // Taken before the merge, so that the same object can afterwards tell whether the merge changed
  // anything. The tiles are represented by their version number instead of a copy, which keeps
  // this cheap on a large map.
  static SettledShardMerge capture(const GameWorldEngine& engine, const AuthoritativeShardState& remote,
                                   std::uint64_t fingerprint) {
    SettledShardMerge out;
    out.pullFingerprint = fingerprint;
    out.remotePlayers = remote.remotePlayers;
    out.remotePlayerResources = remote.remotePlayerResources;
    out.tileVersion = engine.tiles_.version();
    out.hasPlacedHomeBase = engine.hasPlacedHomeBase_;
    out.isAuthoritativeMultiplayerClient = engine.isAuthoritativeMultiplayerClient_;
    out.visionRadius = engine.visionRadius_;
    out.playstyleMastery = engine.playstyleMastery_;
    out.players = engine.players_;
    out.playerResources = engine.playerResources_;
    out.aiFactions = engine.aiFactions_;
    out.knownRelationFactions = engine.knownRelationFactions_;
    out.pairwiseDiplomaticRelations = engine.pairwiseDiplomaticRelations_;
    out.alliedTroopLoans = engine.alliedTroopLoans_;
    out.tileTradeOffers = engine.tileTradeOffers_;
    out.raiderPeakTileCounts = engine.raiderPeakTileCounts_;
    return out;
  }

  // Whether the world is exactly as captured.
  bool worldUnchanged(const GameWorldEngine& engine) const {
    // A field that the first half begins to read or write must be added here and to `capture`;
    // otherwise a merge that is needed could be skipped. The cheap comparisons stand first and end
    // the test early.
    return tileVersion == engine.tiles_.version() && hasPlacedHomeBase == engine.hasPlacedHomeBase_ &&
           isAuthoritativeMultiplayerClient == engine.isAuthoritativeMultiplayerClient_ &&
           visionRadius == engine.visionRadius_ && playstyleMastery == engine.playstyleMastery_ &&
           players == engine.players_ && playerResources == engine.playerResources_ &&
           aiFactions == engine.aiFactions_ && knownRelationFactions == engine.knownRelationFactions_ &&
           pairwiseDiplomaticRelations == engine.pairwiseDiplomaticRelations_ &&
           alliedTroopLoans == engine.alliedTroopLoans_ && tileTradeOffers == engine.tileTradeOffers_ &&
           raiderPeakTileCounts == engine.raiderPeakTileCounts_;
  }

  // The player rows and their resources are compared by value, the rest of the pull by its
  // fingerprint.
  bool samePull(const AuthoritativeShardState& remote, std::uint64_t fingerprint) const {
    return pullFingerprint == fingerprint && remotePlayers == remote.remotePlayers &&
           remotePlayerResources == remote.remotePlayerResources;
  }
};

std::uint64_t GameWorldEngine::shardPullFingerprint(const AuthoritativeShardState& remote) const {
  Fingerprint f;
  f.add(remote.remoteTiles.size());
  // Tiles are folded in the order they arrive. The same tiles in another order count as a
  // different pull, which leads to a merge and not to a wrong skip.
  for (const HexTile& tile : remote.remoteTiles) addTile(f, tile);
  f.add(remote.protectedCoordinates.size());
  for (const HexCoordinate& c : remote.protectedCoordinates) f.addCoordinate(c);
  f.add(remote.allowRemovingMissingLocalOwnedTiles);
  // The shard answer only matters for owned local tiles; those are the same
  // whenever the world is, so asking about all of them is enough. Summed, as
  // the owner index has no fixed order.
  std::uint64_t outsideSyncedShards = 0;
  // A missing predicate adds nothing, just like one that accepts every owned tile; the merge
  // treats both cases alike.
  if (remote.isCoordinateInSyncedShards) {
    tiles_.forEachOwner([&](const std::string&, const std::vector<HexCoordinate>& coordinates) {
      for (const HexCoordinate c : coordinates) {
        if (!remote.isCoordinateInSyncedShards(c)) {
          // Each cell is hashed on its own and the results are added, so the order of owners and
          // cells has no effect. The sum may wrap around, which does no harm.
          Fingerprint cell;
          cell.addCoordinate(c);
          outsideSyncedShards += cell.value();
        }
      }
    });
  }
  f.add(outsideSyncedShards);
  return f.value();
}

void GameWorldEngine::reconcileAuthoritativeShardState(const AuthoritativeShardState& remote) {
  noteChange();
  const std::uint64_t fingerprint = shardPullFingerprint(remote);
  // The pull and the world must both match: an unchanged pull still has to be merged again after,
  // say, a local tile has changed.
  const bool settled = settledShardMerge_ && settledShardMerge_->samePull(remote, fingerprint) &&
                       settledShardMerge_->worldUnchanged(*this);
  if (!settled) {
    auto before = std::make_shared<const SettledShardMerge>(SettledShardMerge::capture(*this, remote, fingerprint));
    mergeShardTilesAndPlayers(remote);
    // Remembered only if the merge left the world as captured. A pull that changes something is
    // therefore merged again when it is repeated, and is skipped from then on if that second merge
    // changes nothing.
    settledShardMerge_ = before->worldUnchanged(*this) ? std::move(before) : nullptr;
  }
  // Runs even after a skip, since the comparison covers neither the relations, trade records and
  // raider records of the pull nor its turn clock.
  mergeShardRelationsAndClock(remote);
}

// The steps depend on their order: rows and tile owners decide which players are kept, pruning
// follows, then tiles are written, and vision and raider peaks are worked out from the result.
void GameWorldEngine::mergeShardTilesAndPlayers(const AuthoritativeShardState& remote) {
  noteChange();
  const std::string local(localPlayerID);
  const auto isProtected = [&remote](HexCoordinate c) { return remote.protectedCoordinates.contains(c); };
  const auto isComputerRecord = [this](const PlayerState& player) { return player.isAI || isRaiderFaction(player.id()); };

  // ---- Preparation
  std::unordered_map<HexCoordinate, const HexTile*> remoteTiles;
  remoteTiles.reserve(remote.remoteTiles.size());
  // If a coordinate occurs twice, the later tile wins. The map points into the pull, which must
  // stay unchanged during this call.
  for (const HexTile& tile : remote.remoteTiles) remoteTiles.insert_or_assign(tile.coordinate(), &tile);
  // Kept from before the merge, because `hasPlacedHomeBase_` may be set in the middle of it.
  const bool hadBase = hasPlacedHomeBase_;
  bool serverHasMyTiles = false;
  std::unordered_set<std::string> remoteOwners;
  for (const auto& [coordinate, tile] : remoteTiles) {
    const std::string* owner = reconciledOwnerOf(*tile);
    if (!owner) continue;
    // A protected tile still proves that the server knows this player, so it counts here, though
    // it does not count as an owner's foothold in the line below.
    if (*owner == local) serverHasMyTiles = true;
    if (!isProtected(coordinate)) remoteOwners.insert(*owner);
  }
  // The server has tiles for this player but the device has no base, as on a fresh install: here
  // the server's base, balance and resources are taken over.
  const bool adopting = serverHasMyTiles && !hadBase;

  // ---- Players
  std::set<std::string> retainedComputerFactions;
  for (const PlayerState& row : remote.remotePlayers) {
    if (row.id() == local) {
      auto existing = players_.find(local);
      if (existing != players_.end()) {
        // Patched as a copy of the local record, so a field not named below keeps its local value.
        PlayerState merged = existing->second;
        bool changed = false;
        bool store = false;
        if (row.lastSeenAt) {
          merged.lastSeenAt = row.lastSeenAt;
          changed = true;
        }
        // Zero is treated as "no answer" and leaves the local karma alone.
        if (row.diplomacyKarma != 0 && row.diplomacyKarma != merged.diplomacyKarma) {
          merged.diplomacyKarma = row.diplomacyKarma;
          changed = true;
        }
        // Once there is a base, an empty server value does not wipe the local one; without a base
        // it is taken as it is. The synth resources below follow the same rule.
        if (!(hadBase && row.premiumCredits.empty()) && row.premiumCredits != merged.premiumCredits) {
          merged.premiumCredits = row.premiumCredits;
          changed = true;
        }
        if (!(hadBase && row.synthResources.empty()) && row.synthResources != merged.synthResources) {
          merged.synthResources = row.synthResources;
          changed = true;
        }
        if (!(hadBase && isEmptyShopState(row.shopState))) {
          PlayerShopState shop = mergedShopState(merged.shopState, row.shopState);
          if (shop != merged.shopState) {
            merged.shopState = std::move(shop);
            changed = true;
          }
        }
        // Only a placeholder name is replaced, and never by another placeholder.
        if ((merged.displayName == "You" || merged.displayName.empty()) && !row.displayName.empty() &&
            row.displayName != "You") {
          merged.displayName = row.displayName;
          store = true;
        }
        if (adopting) {
          merged.lrBalance = row.lrBalance;
          merged.homeBaseCoordinate = row.homeBaseCoordinate;
          merged.isPrivacySafeHomeBase = row.isPrivacySafeHomeBase;
          std::string color = FactionColorPreset::normalizeHex(row.factionColorHex);
          // A normalised colour has 7 characters, "#" and six digits. Any other result, or a
          // colour reserved for hostile factions, falls back to the default.
          if (color.size() != 7 || FactionColorPreset::isReservedHostileColor(color)) color = defaultLocalColor;
          merged.factionColorHex = std::move(color);
          merged.hasPlacedBase = true;
          hasPlacedHomeBase_ = true;
          store = true;
        }
        if (changed || store) existing->second = std::move(merged);
      } else {
        // With no local record to protect, the server's row is registered whole.
        registerPlayer(row);
        if (serverHasMyTiles || row.hasPlacedBase) hasPlacedHomeBase_ = true;
      }
      if (adopting) {
        // Outside adoption the local stock stays, as the server's may not include commands in
        // flight.
        if (auto resources = remote.remotePlayerResources.find(local); resources != remote.remotePlayerResources.end()) {
          playerResources_[local] = resources->second;
        }
      }
      continue;
    }

    PlayerState copy = row;
    const bool computer = isComputerRecord(row);
    if (computer) {
      // A computer faction stays if it owns an unprotected server tile, or holds a protected tile
      // in the local world, where the server's word does not count yet. Otherwise its state is
      // removed.
      bool retained = remoteOwners.contains(row.id());
      if (!retained) {
        for (const HexCoordinate& c : remote.protectedCoordinates) {
          const HexTile* tile = tiles().find(c);
          if (tile && reconciledOwnedBy(*tile, row.id())) {
            retained = true;
            break;
          }
        }
      }
      if (!retained) {
        removeFactionState(row.id());
        continue;
      }
      // A raider may be recognised by its id alone, so the flag is set here for later readers.
      copy.isAI = true;
      retainedComputerFactions.insert(row.id());
    } else {
      auto localRecord = players_.find(local);
      const std::string localColor =
          upperCased(localRecord == players_.end() ? defaultLocalColor : std::string_view(localRecord->second.factionColorHex));
      const std::string rowColor = upperCased(copy.factionColorHex);
      // Compared in upper case, so "#00e5ff" and "#00E5FF" clash. A rival with the default colour
      // is also changed to the rival colour when the local player still uses the legacy one. The
      // change is made to this device's copy of the row.
      if (rowColor == localColor || (rowColor == defaultLocalColor && localColor == legacyLocalColor)) {
        copy.factionColorHex = rivalColor;
      }
    }
    if (auto existing = players_.find(row.id()); existing != players_.end()) {
      // The server may know fewer discovered coordinates than this device; uniting them keeps the
      // exploration already recorded.
      copy.discoveredCoordinates.insert(existing->second.discoveredCoordinates.begin(),
                                        existing->second.discoveredCoordinates.end());
    }
    if (auto resources = remote.remotePlayerResources.find(row.id()); resources != remote.remotePlayerResources.end()) {
      playerResources_[row.id()] = resources->second;
    }
    const std::string id = row.id();
    // Read before the record is moved into `registerPlayer`, which leaves `copy` unusable.
    const std::string name = copy.displayName;
    const std::string color = copy.factionColorHex;
    const HexCoordinate home = copy.homeBaseCoordinate;
    registerPlayer(std::move(copy));
    if (computer) {
      const bool raider = isRaiderFaction(id);
      aiFactions_.insert_or_assign(
          id, AIFaction(id, name, raider ? AIArchetype::raiderHorde : AIRivalEngine::defaultArchetype(id), color, home));
      // Raiders start out hostile, but a relation that is already known is not overwritten on each
      // pull.
      if (raider && !knownRelationFactions_.contains(id)) setDiplomaticRelation(DiplomaticRelation::hostile, id, local);
    }
  }

  // ---- Kept player ids and tile owners
  std::set<std::string> keptPlayerIDs = retainedComputerFactions;
  // Rows of human players are kept even if they own no tile; computer factions had to pass the
  // test above.
  for (const PlayerState& row : remote.remotePlayers) {
    if (!isComputerRecord(row)) keptPlayerIDs.insert(row.id());
  }
  for (const HexTile& tile : remote.remoteTiles) {
    const std::string* owner = reconciledOwnerOf(tile);
    if (!owner || isProtected(tile.coordinate())) continue;
    keptPlayerIDs.insert(*owner);
    const bool raider = isRaiderFaction(*owner);
    if (!players_.contains(*owner)) {
      std::string name;
      if (*owner == local) {
        name = "You";
      } else if (raider) {
        name = "Wild Raiders";
      } else {
        // The id is whatever the server sent: six whole characters, cleaned.
        name = text::cleanedForeignText("Player " + text::prefixCharacters(*owner, 6),
                                        static_cast<std::size_t>(PlayerDisplayNameValidator::maxLength));
      }
      registerPlayer(PlayerState({.id = *owner,
                                  .displayName = std::move(name),
                                  .factionColorHex = std::string(*owner == local ? defaultLocalColor : rivalColor),
                                  .isAI = raider,
                                  .lrBalance = 3,
                                  .homeBaseCoordinate = tile.coordinate()}));
    }
    // Covers raiders who own tiles but had no row of their own; the faction copies the player
    // record so that the two agree.
    if (raider && !aiFactions_.contains(*owner)) {
      const auto record = players_.find(*owner);
      const bool hasRecord = record != players_.end();
      aiFactions_.insert_or_assign(
          *owner, AIFaction(*owner, hasRecord ? record->second.displayName : "Wild Raiders", AIArchetype::raiderHorde,
                            hasRecord ? record->second.factionColorHex : std::string(rivalColor),
                            hasRecord ? record->second.homeBaseCoordinate : tile.coordinate()));
      if (!knownRelationFactions_.contains(*owner)) setDiplomaticRelation(DiplomaticRelation::hostile, *owner, local);
    }
  }

  // ---- Pruning players
  std::vector<std::string> pruned;
  // Ids are collected first, so that no state is removed while `players_` is being walked.
  for (const auto& [id, player] : players_) {
    if (id == local || keptPlayerIDs.contains(id)) continue;
    // A computer faction the server does not know survives when this device is not an
    // authoritative client and the id lacks the raider prefix. Anyone else who was not kept goes.
    if (!aiFactions_.contains(id) || isAuthoritativeMultiplayerClient_ || id.starts_with(raiderIDPrefix)) {
      pruned.push_back(id);
    }
  }
  for (const std::string& id : pruned) removeFactionState(id);

  // ---- Tile merge
  const auto subtractFromLocal = [this, &local](const ResourceBundle& bundle) {
    // Without a local resource entry there is nothing to subtract from, and none is created.
    if (auto it = playerResources_.find(local); it != playerResources_.end()) it->second.subtract(bundle);
  };
  for (const auto& [coordinate, remoteTile] : remoteTiles) {
    if (isProtected(coordinate)) continue;
    const HexTile* localTile = tiles().find(coordinate);
    const bool remoteOwned = !remoteTile->ownership.isWild();
    // Stands before the shortcut below, so that an unchanged tile of the local player still marks
    // the base as placed.
    if (remoteOwned && reconciledOwnedBy(*remoteTile, local)) hasPlacedHomeBase_ = true;
    // The usual pull brings back what the world already holds: when the
    // merge below would rebuild exactly the local tile, its copy and write
    // (with the owner-index work) are skipped.
    if (localTile && mergeKeepsLocalTile(*localTile, *remoteTile, local)) continue;
    HexTile merged = *remoteTile;
    if (localTile) {
      // Zero resources from the server are taken as left out, provided the biome is the same; on a
      // changed biome the local amounts no longer apply.
      if (merged.naturalResources == ResourceBundle::zero() && merged.biome == localTile->biome &&
          !localTile->naturalResources.isEmpty()) {
        merged.naturalResources = localTile->naturalResources;
      }
      if (!merged.resourceNode) {
        merged.resourceNode =
            localTile->resourceNode ? localTile->resourceNode : RegionalResourcePlacement::resourceNode(coordinate);
      }
      merged.discoveredByPlayerIDs.insert(localTile->discoveredByPlayerIDs.begin(),
                                          localTile->discoveredByPlayerIDs.end());
      // The local player loses this tile, so its natural resources come off the stock. This comes
      // after the fill-in above, so the amounts also count when the server left them out.
      if (reconciledOwnedBy(*localTile, local) && !reconciledOwnedBy(merged, local))
        subtractFromLocal(merged.naturalResources);
    } else if (!merged.resourceNode) {
      merged.resourceNode = RegionalResourcePlacement::resourceNode(coordinate);
    }
    if (remoteOwned) merged.discoveredByPlayerIDs.insert(local);
    setTile(std::move(merged));
  }

  // ---- Local tiles the server no longer has
  std::vector<HexCoordinate> missing;
  // Gathered before anything is written, because `setTile` changes the collection being walked.
  for (const HexTile& tile : tiles()) {
    if (tile.ownership.isWild()) continue;
    const HexCoordinate c = tile.coordinate();
    if (remoteTiles.contains(c) || isProtected(c)) continue;
    // A tile outside the synced shards is missing merely because it was not asked for. Without a
    // predicate every coordinate counts as synced.
    if (remote.isCoordinateInSyncedShards && !remote.isCoordinateInSyncedShards(c)) continue;
    missing.push_back(c);
  }
  for (const HexCoordinate c : missing) {
    // Copied, since writing the new tile replaces the one behind the pointer, and the owner and
    // discoverers are needed after that.
    const HexTile old = *tiles().find(c);
    const std::string owner = *reconciledOwnerOf(old);
    if (owner == local) {
      // Absence alone does not take a tile from the local player; the pull must allow it
      // explicitly.
      if (!remote.allowRemovingMissingLocalOwnedTiles) continue;
      subtractFromLocal(old.naturalResources);
    } else if (aiFactions_.contains(owner) && !isAuthoritativeMultiplayerClient_ && !owner.starts_with(raiderIDPrefix)) {
      // These factions can exist on this device alone, so their absence from the server means
      // nothing.
      continue;
    }
    HexTile wild = HexTile::generateWildTile(c);
    // The tile becomes wild again but stays uncovered for those who had already seen it.
    wild.discoveredByPlayerIDs = old.discoveredByPlayerIDs;
    setTile(std::move(wild));
  }

  // ---- Vision and raider peaks
  if (hasPlacedHomeBase_) {
    // Tiles whose surroundings are already stored and seen by the local
    // player are passed over: revealing there would write nothing new.
    const std::int64_t radius = effectiveVisionRadius(local);
    const auto alreadySeen = [&](HexCoordinate around) {
      for (HexCoordinate cell : around.hexesWithin(radius)) {
        const HexTile* seen = tiles().find(cell);
        if (!seen || !seen->discoveredByPlayerIDs.contains(local)) return false;
      }
      return true;
    };
    std::vector<HexCoordinate> owned;
    // Copied, because revealing writes tiles while the list is being walked.
    if (const std::vector<HexCoordinate>* coordinates = tiles_.coordinatesOwnedBy(local)) owned = *coordinates;
    for (const HexCoordinate c : owned) {
      // A negative radius would make `alreadySeen` pointless, so it is ruled out first and reveals
      // nothing.
      if (radius < 0 || alreadySeen(c)) continue;
      revealVisionRadius(c, local);
    }
  }
  std::vector<std::string> raiderHordes;
  for (const auto& [id, faction] : aiFactions_) {
    if (faction.archetype == AIArchetype::raiderHorde) raiderHordes.push_back(id);
  }
  // Comes after the last tile write, so that the peaks are taken from the final tile counts.
  for (const std::string& id : raiderHordes) updateRaiderPeakTileCount(id);
}

// An absent optional leaves the local state alone, while a present but empty one is an answer: an
// empty list of trade routes removes every route that has no computer partner.
void GameWorldEngine::mergeShardRelationsAndClock(const AuthoritativeShardState& remote) {
  noteChange();
  const std::string local(localPlayerID);

  // ---- Relations of the local player
  // The pairs first: the local player's own, which may hold a change the
  // server has not confirmed yet, are then set over them.
  if (remote.remotePairwiseDiplomacy) {
    for (const auto& [key, relation] : *remote.remotePairwiseDiplomacy) {
      // The relation is written to the map and to the pair index together, so that both give the
      // same answer.
      pairwiseDiplomaticRelations_.insert_or_assign(key, relation);
      relationPairs_.set(key, relation);
    }
  }
  if (remote.remoteDiplomacy) {
    relationPairs_.noteChange();
    // Forgets factions that are neither computer factions here nor named by the server; the
    // relations the server sent are set right after.
    std::erase_if(knownRelationFactions_, [&](const std::string& id) {
      return !aiFactions_.contains(id) && !remote.remoteDiplomacy->contains(id);
    });
    for (const auto& [faction, relation] : *remote.remoteDiplomacy) setDiplomaticRelation(relation, local, faction);
  }

  // ---- Trade records: those with a computer faction stay local, the rest
  // come from the server.
  const auto isComputer = [this](const std::string& id) { return aiFactions_.contains(id); };
  // Local records with a computer faction come first, then the server's records whose id is not
  // taken yet. Local [a with a computer, b] and server [a, c] give [a, c]: the local a wins and b
  // is dropped. Duplicates within the server's list are dropped the same way.
  const auto rebuild = [](auto& list, const auto& server, auto involvesComputer) {
    using Record = typename std::decay_t<decltype(list)>::value_type;
    std::vector<Record> rebuilt;
    std::set<std::string> ids;
    for (const Record& record : list) {
      if (!involvesComputer(record)) continue;
      rebuilt.push_back(record);
      ids.insert(recordID(record));
    }
    for (const Record& record : server) {
      if (ids.insert(recordID(record)).second) rebuilt.push_back(record);
    }
    list = std::move(rebuilt);
  };
  if (remote.remoteTradeRoutes) {
    rebuild(tradeRoutes_, *remote.remoteTradeRoutes,
            [&](const TradeRoute& route) { return isComputer(route.partnerFactionId()); });
  }
  if (remote.remoteAlliedLoans) {
    rebuild(alliedTroopLoans_, *remote.remoteAlliedLoans,
            [&](const AlliedTroopLoan& loan) { return isComputer(loan.lenderID()) || isComputer(loan.borrowerID()); });
  }
  if (remote.remoteTileTradeOffers) {
    rebuild(tileTradeOffers_, *remote.remoteTileTradeOffers,
            [&](const TileTradeOffer& offer) { return isComputer(offer.proposerID) || isComputer(offer.recipientID); });
  }

  // ---- Raider records
  if (remote.remoteRaiderCamps) raiderCamps_ = *remote.remoteRaiderCamps;
  if (remote.remoteRaiderPatrols) raiderPatrols_ = *remote.remoteRaiderPatrols;

  // ---- Shared turn clock
  const auto followServerTimestamp = [&] {
    // Moves forward only, so a late or stale answer cannot turn the clock back.
    if (remote.sharedLastTurnAt && *remote.sharedLastTurnAt > lastTurnTimestamp_) {
      lastTurnTimestamp_ = *remote.sharedLastTurnAt;
    }
  };
  // The local turn is never lowered: a device at or ahead of the shared turn just follows the
  // timestamp.
  if (!remote.sharedTurn || currentTurn_ >= *remote.sharedTurn) {
    followServerTimestamp();
    return;
  }
  const std::int64_t sharedTurn = *remote.sharedTurn;
  // Without a base there is no income to catch up on, and a pull may ask for alignment alone.
  // Either way the turn jumps and nothing is simulated.
  if (!hasPlacedHomeBase_ || remote.alignSharedTurnClockOnly) {
    currentTurn_ = sharedTurn;
    followServerTimestamp();
    return;
  }
  const std::int64_t behind = sharedTurn - currentTurn_;
  std::int64_t toSimulate = behind;
  if (remote.sharedLastTurnAt) {
    // Time limits the turns paid out, not just the turn numbers. Ten turns behind with a gap of
    // 150 s gives floor(165 / 60) = 2 simulated turns, and the other eight are skipped.
    const double gap = remote.sharedLastTurnAt->secondsSince(lastTurnTimestamp_);
    if (gap < minimumGapSeconds) {
      toSimulate = 0;
    } else {
      const double turns = std::floor((gap + turnBiasSeconds) / turnSeconds);
      // Compared as a double before the cast, because converting a value too large for the integer
      // type is undefined.
      const std::int64_t counted =
          turns >= static_cast<double>(maximumSimulatedTurns) ? maximumSimulatedTurns : static_cast<std::int64_t>(turns);
      // A gap from 30 s to just under 45 s rounds down to 0 turns but still earns one. No more
      // turns are simulated than the device is behind.
      toSimulate = std::min(std::max<std::int64_t>(1, counted), behind);
    }
  }
  // Needed when the server sent no timestamp, as the count is then simply the number of turns
  // behind.
  toSimulate = std::min(toSimulate, maximumSimulatedTurns);
  if (toSimulate == 0) {
    currentTurn_ = sharedTurn;
    return;
  }
  for (std::int64_t turn = 0; turn < toSimulate; ++turn) {
    // Raised before the turn's work, so the income is credited under the number of the turn it
    // belongs to.
    ++currentTurn_;
    for (TradeRoute& route : tradeRoutes_) route.turnsActive += 1;
    creditTickLRIncome(local);
    for (const HexTile& tile : ownedTiles(local)) {
      // Shields that have run out are passed over, so the counter does not go below zero.
      if (tile.starterShieldTurns <= 0) continue;
      withMutableTile(tile.coordinate(), [](HexTile& t) { t.starterShieldTurns -= 1; });
    }
  }
  // Jumps over the turns that were not simulated: from turn 10 with a shared turn of 20 and 2
  // simulated, the turn goes from 12 to 20.
  currentTurn_ = std::max(currentTurn_, sharedTurn);
  lastTurnTimestamp_ = remote.sharedLastTurnAt ? *remote.sharedLastTurnAt : clock_->now();
}

}  // namespace tilora
