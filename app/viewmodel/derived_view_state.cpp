// Derived view state over the engine's indexes.
#include "app/viewmodel/derived_view_state.hpp"

#include <algorithm>
#include <map>
#include <utility>

#include "core/model/faction_color.hpp"

namespace tilora::app {

namespace {

// Derives what the screens show from a read-only engine and plain input records. The board's list
// is built as coordinates that refer to the engine's tile map, plus a few tiles made here that the
// map lacks or that stand in front of it. computeDerivedViewState gathers that list with the
// player's resources, own tiles and bookmarks into one value for the cache. The remaining
// functions work out single figures and flags from their arguments alone.
std::string usableColor(std::string_view hex) {
  return FactionColorPreset::sanitizedPlayerColorHex(std::string(hex));
}

// Puts (q 5, r 2) before (q 0, r 1), as the larger r comes first; within one r, q -1 comes before
// q 3.
bool boardOrder(HexCoordinate a, HexCoordinate b) {
  if (a.r != b.r) return a.r > b.r;
  return a.q < b.q;
}

}  // namespace

void sortForBoard(std::vector<HexTile>& tiles) {
  // Sorts small keys, then moves each tile once: swapping whole tiles in
  // the sort took a tenth of loading a large world. The moves follow the
  // permutation's cycles in place, so a large list is never held twice.
  std::vector<std::pair<HexCoordinate, std::size_t>> keys;
  keys.reserve(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) keys.emplace_back(tiles[i].coordinate(), i);
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return boardOrder(a.first, b.first); });
  std::vector<bool> placed(tiles.size(), false);
  for (std::size_t start = 0; start < tiles.size(); ++start) {
    if (placed[start] || keys[start].second == start) continue;
    // keys[i].second names the slot whose tile belongs in slot i. With tiles A, B, C and sources
    // 2, 0, 1, A is held, C moves to slot 0, B to slot 2, and the cycle closes by putting A into
    // slot 1, giving C, A, B.
    HexTile held = std::move(tiles[start]);
    std::size_t at = start;
    for (;;) {
      placed[at] = true;
      const std::size_t from = keys[at].second;
      if (from == start) {
        tiles[at] = std::move(held);
        break;
      }
      tiles[at] = std::move(tiles[from]);
      at = from;
    }
  }
}

BoardTileList computeVisibleTiles(const GameWorldEngine& engine, bool isPlacingHomeBase, bool isLocalIsolatedSession,
                                  const std::vector<HexTile>& placementPreview) {
  const std::string local(GameWorldEngine::localPlayerID);
  if (isPlacingHomeBase) {
    // Another player's stored tile wins over the preview under it.
    std::map<HexCoordinate, HexTile> preview;
    // If the preview names a coordinate twice, the later tile wins.
    for (const HexTile& tile : placementPreview) preview.insert_or_assign(tile.coordinate(), tile);
    std::vector<HexCoordinate> coordinates;
    if (!isLocalIsolatedSession) {
      engine.forEachTileOwner([&](const std::string& owner, const std::vector<HexCoordinate>& owned) {
        // The local player's stored tiles are left out here; while placing, only the preview
        // speaks for that player.
        if (owner == local) return;
        for (HexCoordinate c : owned) {
          preview.erase(c);
          coordinates.push_back(c);
        }
      });
    }
    std::vector<HexTile> overrides;
    overrides.reserve(preview.size());
    for (auto& [coordinate, tile] : preview) {
      coordinates.push_back(coordinate);
      // What is left of the preview goes into both lists: the coordinate says the tile is drawn,
      // the override says with which content. The tile is moved out, so `preview` must not be read
      // after this loop.
      overrides.push_back(std::move(tile));
    }
    std::sort(coordinates.begin(), coordinates.end());
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    coordinates.erase(std::unique(coordinates.begin(), coordinates.end()), coordinates.end());
    return BoardTileList(engine.tiles(), coordinates, std::move(overrides));
  }
  if (isLocalIsolatedSession) return BoardTileList::wholeMap(engine.tiles());
  // The edge of sight the map does not store yet is generated here, as the
  // engine's own look-up would; every other tile is shared with the map.
  const std::vector<HexCoordinate> seen = engine.discoveredCoordinates(local, engine.visionRadius());
  std::vector<HexTile> generated;
  for (HexCoordinate c : seen) {
    // Tiles missing from the map are handed over as generated copies, since the list could not
    // find them in the map.
    if (!engine.tiles().contains(c)) generated.push_back(engine.tile(c));
  }
  return BoardTileList(engine.tiles(), seen, std::move(generated));
}

std::int64_t nextTurnLRCredit(const GameWorldEngine& engine, std::int64_t reserve) {
  const std::string local(GameWorldEngine::localPlayerID);
  const std::int64_t room = engine.maxReserveLRCapacity(local) - reserve;
  // With a cap of 100, a reserve of 95 and an income of 12 the credit is 5; with a reserve of 110
  // the room is -10 and the credit 0. Raising a negative income to 0 also keeps the upper bound
  // from falling below the lower one, which std::clamp requires.
  return std::clamp<std::int64_t>(room, 0, std::max<std::int64_t>(0, engine.turnLRIncome(local)));
}

DerivedViewState computeDerivedViewState(const GameWorldEngine& engine, bool isPlacingHomeBase,
                                         bool isLocalIsolatedSession, const std::vector<HexTile>& placementPreview) {
  const std::string local(GameWorldEngine::localPlayerID);
  DerivedViewState state;
  state.visibleTiles = computeVisibleTiles(engine, isPlacingHomeBase, isLocalIsolatedSession, placementPreview);
  state.localResources = engine.resources(local);
  std::vector<HexCoordinate> owned;
  owned.reserve(engine.ownedTileCount(local));
  for (const HexTile& tile : engine.ownedTileView(local)) owned.push_back(tile.coordinate());
  state.localOwnedTiles = BoardTileList(engine.tiles(), owned, {});
  state.bookmarkedTiles = engine.sortedTileBookmarks();
  return state;
}

PlayerState standByLocalPlayer(const std::optional<std::string>& chosenName,
                               const std::optional<std::string>& provisionalName,
                               const std::optional<std::string>& storedFactionColor,
                               const std::optional<std::string>& storedAvatarColor) {
  std::optional<std::string> avatar;
  // The avatar colour stays empty when none is stored, whereas the faction colour falls back to
  // the default; stored texts of both are sanitised before use.
  if (storedAvatarColor) avatar = usableColor(*storedAvatarColor);
  return PlayerState({.id = std::string(GameWorldEngine::localPlayerID),
                      .displayName = chosenName.value_or(provisionalName.value_or("You")),
                      .factionColorHex = usableColor(storedFactionColor.value_or(std::string(FactionColorPreset::defaultHex))),
                      .avatarColorHex = avatar,
                      .isAI = false,
                      .lrBalance = 3,
                      .homeBaseCoordinate = HexCoordinate(0, 0),
                      .isPrivacySafeHomeBase = true,
                      .maxTileLRLimit = 10,
                      .hasPlacedBase = true});
}

ShardSyncStatus shardSyncStatus(const SyncBadgeInputs& in) {
  // The largest of the three counts, not their sum: 2, 3 and 1 give 3, so work seen by several
  // counters is not added up.
  const std::int64_t inFlight =
      std::max({in.inFlightSyncCount, in.inFlightOptimisticCount, in.unacknowledgedEnvelopeCount});
  return shardSyncStatus::resolve(in.bootState.kind == ServerBootState::Kind::connected,
                                  in.bootState.kind == ServerBootState::Kind::connecting, in.isMultiplayerActive,
                                  in.connectionState, inFlight, in.isShardPullInProgress, in.hasRecentShardSyncError);
}

bool isAnyOverlayOrSheetPresented(const MapCovers& c) {
  // A flag added to MapCovers has to be added here too, or that cover would not count.
  return c.splashOrHomeHub || c.regionSheet || c.settingsSheet || c.developerToolsSheet || c.diplomacySheet ||
         c.inboxSheet || c.privacySettingsSheet || c.accountLinkSheet || c.matchmakingLobbySheet ||
         c.seasonalEraHubSheet || c.tileReport || c.onboardingFlow || c.displayNamePrompt || c.declareWarConfirmation;
}

}  // namespace tilora::app
