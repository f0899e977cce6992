// Builds the render entries: the signature first, then one pass over the
// shown tiles with the context of this rebuild (territory, selection, command
// source, walk and ranged sets) gathered once.
#include "app/map/host/render_entry_cache.hpp"

#include <algorithm>
#include <deque>
#include <limits>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "app/board/board_offer_preview.hpp"
#include "core/clientmodels/region_fog.hpp"
#include "core/engine/local_relation.hpp"
#include "core/model/combat_unit.hpp"

namespace tilora::app {

// Gives the red, green and blue parts of a tint, each from 0 to 1. Every named tint returns inside
// the switch, which has no default case.
PillRgb pillColor(TacticalPillTint tint) {
  switch (tint) {
    case TacticalPillTint::emerald: return {0.16, 0.90, 0.56};
    case TacticalPillTint::amber: return {0.98, 0.72, 0.16};
    case TacticalPillTint::warGold: return {0.98, 0.56, 0.24};
    case TacticalPillTint::cyan: return {0.14, 0.88, 1.00};
    case TacticalPillTint::orange: return {0.98, 0.48, 0.10};
    case TacticalPillTint::crimson: return {0.96, 0.28, 0.32};
  }
  // Reached only by a value that is none of the named tints. It takes the same colour as cyan.
  return {0.14, 0.88, 1.00};
}

// Reduces the bookmarks to one number, so that the signature need not keep copies of their text.
// The digest depends on order, so callers must pass the list in a stable order. An empty list
// gives the starting value. Only coordinate, name and tag are fed; a change to anything else in a
// bookmark leaves the digest as it was.
std::uint64_t digestOfBookmarks(const std::vector<TileBookmark>& bookmarks) {
  // FNV-1a over the fields, each closed by a separator so that moving text
  // between two fields changes the digest.
  std::uint64_t hash = 14695981039346656037ull;
  auto feed = [&hash](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    const unsigned char separator = 0xFF;
    hash = (hash ^ separator) * 1099511628211ull;
  };
  for (const TileBookmark& bookmark : bookmarks) {
    // Widened to a fixed 64 bits so that each coordinate feeds the same number of bytes. They go
    // in the machine's own byte order, so digests compare only between machines that share it.
    const std::int64_t q = bookmark.coordinate().q, r = bookmark.coordinate().r;
    feed(&q, sizeof q);
    feed(&r, sizeof r);
    feed(bookmark.name.data(), bookmark.name.size());
    const std::string_view tag = rawValue(bookmark.tag);
    feed(tag.data(), tag.size());
  }
  return hash;
}

// Gathers the values that decide whether the built entries still hold. Whatever build() reads must
// show up here, directly or through stateVersion; an input that changes neither leaves old entries
// on screen until something else differs. The window is not known here, and rebuild() adds it
// afterwards.
PreparedCacheSignature PreparedCacheSignature::of(MapBoardPort& board) {
  const GameWorldEngine& engine = board.engine();
  const PlayerState player = board.localPlayer();
  const auto ranged = board.activeRangedTargeting();
  const GameSettings& settings = board.gameSettings();
  PreparedCacheSignature s;
  s.stateVersion = board.stateVersion();
  s.mapLayerMode = board.activeMapLayerProfile().effectiveMode;
  s.showsResourceIconsOnMap = board.showsResourceIconsOnMap();
  s.isPlacingHomeBase = board.isPlacingHomeBase();
  s.selectedCoordinate = board.selectedCoordinate();
  s.selectedAttackSource = board.selectedAttackSource();
  s.activeDragSourceHex = board.activeDragSourceHex();
  s.activeDragTargetHex = board.activeDragTargetHex();
  s.candidateHomeBaseHex = board.candidateHomeBaseHex();
  const GeoCoordinate anchor = board.anchorCoordinate();
  s.anchorLat = anchor.latitude;
  s.anchorLon = anchor.longitude;
  s.tileCount = static_cast<std::int64_t>(s.isPlacingHomeBase ? board.placementPreviewTileCount()
                                                              : engine.tiles().size());
  s.localFactionColorHex = board.localFactionColorHex();
  s.localAvatarColorHex = board.localAvatarColorHex();
  s.bookmarksDigest = digestOfBookmarks(engine.sortedTileBookmarks());
  // Without a walk these fields keep their defaults, and isStrideActive tells that apart from a
  // walk with empty lists. The path and the claims enter by length alone: one that grows from 4 to
  // 5 tiles is noticed here, while swapping one coordinate for another shows only through another
  // field, such as stateVersion.
  if (player.activeStride) {
    s.isStrideActive = true;
    s.stridePathCount = static_cast<std::int64_t>(player.activeStride->pathCoordinates.size());
    s.strideClaimedCount = static_cast<std::int64_t>(player.activeStride->claimedCoordinates.size());
    s.strideCurrentTile = player.activeStride->currentTile;
  }
  s.commandSource = board.commandSourceCoordinate();
  s.isQuickPourActive = board.isQuickPourActive();
  s.localReserveLR = player.lrBalance;
  // Targets are compared by number, not by coordinate, so a set that changes while keeping its
  // size and source needs another field to differ before it is noticed.
  if (ranged) {
    s.rangedTargetingSource = ranged->source;
    s.rangedTargetingKind = ranged->kind;
    s.rangedTargetingTargetCount = static_cast<std::int64_t>(ranged->validTargets.size());
    s.rangedTargetingCommittedLR = ranged->committedLR;
  }
  s.colorblindMode = settings.accessibility.colorblindMode;
  s.highContrastBorders = settings.accessibility.highContrastBorders;
  s.prismHeightScale = settings.experience.prismHeightScale;
  s.largerTileLabels = settings.accessibility.largerTileLabels;
  return s;
}

// Builds the entries again when the board or the window differs from the last build, or when
// forced, and returns whether it did. Before the first build there is no signature, so the first
// call always builds.
bool RenderEntryCache::rebuild(MapBoardPort& board, bool force, std::optional<BoardWindow> window) {
  PreparedCacheSignature next = PreparedCacheSignature::of(board);
  // The window belongs to the comparison: moving it over an unchanged game still needs other
  // tiles, and so a new build.
  next.window = window;
  if (!force && signature_ && *signature_ == next) return false;
  // Stored first: a rebuild that ends early still counts as current.
  signature_ = std::move(next);
  // Counts builds rather than changes, so a forced build with an equal signature moves it too.
  ++revision_;
  build(board, window);
  return true;
}

namespace {

// The coordinate across one edge; `edge` must be 0 to 5. The edge masks in build() use the same
// index as their bit number, so the order of the offsets also fixes which bit stands for which
// side.
HexCoordinate neighbor(HexCoordinate c, std::size_t edge) {
  return HexCoordinate(c.q + edgeNeighborOffsets[edge][0], c.r + edgeNeighborOffsets[edge][1]);
}

// Hex distance from every kept tile to the nearest coordinate of `owned`: a
// breadth-first walk of the grid from the owned set, which on a full grid is
// the hex distance. It stops once every tile is reached or the walk has
// grown well past the board's size; the tiles it has not reached by then are
// measured against the owned tiles on the territory's rim, one of which is
// always the nearest.
std::unordered_map<HexCoordinate, std::int64_t> distancesToOwned(const std::vector<const HexTile*>& kept,
                                                                 const std::unordered_set<HexCoordinate>& owned) {
  std::unordered_map<HexCoordinate, std::int64_t> result;
  // Without territory there is no distance to give. The empty map leaves each entry's distance at
  // its default, and build() tests for an empty owned set before it calls a tile outer.
  if (owned.empty()) return result;
  std::unordered_set<HexCoordinate> wanted;
  wanted.reserve(kept.size());
  for (const HexTile* tile : kept) wanted.insert(tile->coordinate());
  std::unordered_map<HexCoordinate, std::int64_t> seen;
  seen.reserve(owned.size() * 4 + kept.size() * 2);
  std::deque<HexCoordinate> frontier;
  // All owned tiles start at distance 0 together, so the first time the walk finds a cell it comes
  // from the nearest of them.
  for (HexCoordinate c : owned) {
    seen.emplace(c, 0);
    frontier.push_back(c);
  }
  std::size_t remaining = wanted.size();
  // Limits the cells discovered, not those visited. With 100 kept and 20 owned tiles it is 8 * 120
  // + 4096 = 5056. The test runs once per visited cell, so the last one may take the count up to
  // five past the limit.
  const std::size_t budget = 8 * (kept.size() + owned.size()) + 4096;
  while (!frontier.empty() && remaining > 0 && seen.size() < budget) {
    // Copied before the pop, which destroys the element at the front.
    const HexCoordinate c = frontier.front();
    frontier.pop_front();
    const std::int64_t d = seen[c];
    if (wanted.count(c)) {
      result.emplace(c, d);
      --remaining;
    }
    for (std::size_t edge = 0; edge < 6; ++edge) {
      const HexCoordinate n = neighbor(c, edge);
      // A cell already seen is neither queued nor given a new distance. The queue runs in order of
      // distance, so the first value is the smallest, and each cell is visited once, which keeps
      // `remaining` exact.
      if (seen.emplace(n, d + 1).second) frontier.push_back(n);
    }
  }
  if (remaining == 0) return result;
  // Cells already discovered carry their exact distance; the rest are
  // measured against the rim.
  std::vector<HexCoordinate> rim;
  // Owned tiles with at least one neighbour outside the set. A path from outside must enter the
  // territory through one of them, so inner tiles cannot be nearer. A finite set that is not empty
  // always has such a tile, so `best` below never keeps its starting value.
  for (HexCoordinate c : owned) {
    for (std::size_t edge = 0; edge < 6; ++edge) {
      if (!owned.count(neighbor(c, edge))) {
        rim.push_back(c);
        break;
      }
    }
  }
  for (const HexTile* tile : kept) {
    const HexCoordinate c = tile->coordinate();
    if (result.count(c)) continue;
    if (auto it = seen.find(c); it != seen.end()) {
      result.emplace(c, it->second);
      continue;
    }
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (HexCoordinate r : rim) best = std::min(best, r.distance(c));
    result.emplace(c, best);
  }
  return result;
}

// The marker of the move the core takes from the armed source onto `tile`:
// none where it takes none.
std::optional<PreparedNeighborIndicator> neighborIndicatorFor(
    const GameWorldEngine& engine, const HexTile& tile, const std::optional<HexCoordinate>& commandSource,
    const HexTile* sourceTile, const std::unordered_map<HexCoordinate, CommandOffer>& moves) {
  using namespace preparedNeighborIndicator;
  // The source tile is null when the board may not lift from it, so an armed source that cannot
  // command shows no markers.
  if (!commandSource || !sourceTile) return std::nullopt;
  const auto found = moves.find(tile.coordinate());
  if (found == moves.end()) return std::nullopt;
  const CommandOffer& move = found->second;
  // Tested before the kind of move, so an attack that first needs a declaration of war shows the
  // war question and not its odds.
  if (move.needsWar) {
    return CombatOutcome{TacticalOverlayPillKey{"⚖️ War?", TacticalPillTint::warGold, false},
                         TacticalPillTint::warGold};
  }
  const CommandPreview& preview = move.check.preview;
  const std::int64_t arrives = preview.targetLRChange;
  const auto friendly = [&](std::string text) {
    return FriendlyTransfer{arrives, TacticalOverlayPillKey{std::move(text), TacticalPillTint::emerald, true}};
  };
  if (move.command->as<GameAction::ClaimWildTile>()) return WildDot{};
  if (move.command->as<GameAction::TransferFriendlyLR>()) {
    // Whether the unit goes along is the move's own reading; the offer says
    // the rules take it.
    if (engine.moveIntent(*commandSource, tile.coordinate(), std::string(GameWorldEngine::localPlayerID)).unitMoves) {
      const std::string unitName(displayName(sourceTile->combatUnit->type));
      // A unit may move with nothing arriving, and then the label is its name alone. With 12
      // arriving it reads "+12 &" and the name.
      if (arrives > 0) return friendly("⇢ +" + std::to_string(arrives) + " & " + unitName);
      return friendly("⇢ " + unitName);
    }
    return friendly("⇢ +" + std::to_string(arrives));
  }
  if (move.command->as<GameAction::ReinforceAlly>()) return friendly("⇢ +" + std::to_string(arrives));
  if (move.command->as<GameAction::LaunchTacticalAttack>()) {
    // No marker without odds or without expected survivors: an estimate of 7 shows "+7", an
    // estimate of 0 shows nothing.
    if (!preview.odds || preview.odds->attackerSurvivingEstimate <= 0) return std::nullopt;
    return CombatOutcome{TacticalOverlayPillKey{"⚔️ +" + std::to_string(preview.odds->attackerSurvivingEstimate),
                                                TacticalPillTint::crimson, true},
                         TacticalPillTint::crimson};
  }
  return std::nullopt;
}

}  // namespace

// Fills the entries and fog clouds in three steps: sort the shown tiles into those drawn and those
// read as context, gather what all entries share, then derive one entry per drawn tile. rebuild()
// calls it after storing the signature.
void RenderEntryCache::build(MapBoardPort& board, const std::optional<BoardWindow>& window) {
  const GameWorldEngine& engine = board.engine();
  const std::string localID(GameWorldEngine::localPlayerID);
  const MapLayerRenderProfile profile = board.activeMapLayerProfile();
  const bool placing = board.isPlacingHomeBase();
  const BoardTileList& visible = board.visibleTiles();
  const GeoCoordinate anchor = board.anchorCoordinate();

  // The entries of the last build go first: nothing reads them once this
  // rebuild began (a frame painted from them no longer repaints from them),
  // and a far board's are as many as the new ones.
  std::vector<PreparedHexRenderEntry>().swap(entries_);
  std::vector<PreparedHexRenderEntry> entries;
  // Cleared ahead of the early returns, so a hidden or empty board keeps no clouds from the build
  // before.
  fogClouds_.clear();
  if (visible.empty() || !profile.showsHexBoardOverlay) {
    entries_ = std::move(entries);
    return;
  }
  // The ring just outside the window is read as context only, so a tile on
  // the window's edge sees its neighbours' owners as it would without one.
  const std::optional<BoardWindow> context =
      window ? std::optional(BoardWindow{window->center, window->radius + 1}) : std::nullopt;
  // Both lists point into the board's visible tiles, which must stay unchanged until the build
  // ends.
  std::vector<const HexTile*> kept;
  std::vector<const HexTile*> around;
  if (!window) kept.reserve(visible.size());
  for (const HexTile& tile : visible) {
    // With a window of radius 10 the context reaches 11: tiles further out are skipped, and those
    // only in the extra ring go to `around`.
    if (context && !context->contains(tile.coordinate())) continue;
    if (!placing) {
      const auto owner = tile.ownership.ownerID();
      // The player's own tiles pass on every layer, so the owned set does not depend on which
      // layer is shown. Rival and wild tiles pass only where the layer includes them.
      const bool admitted = owner ? (*owner == localID || profile.includesRivalTiles) : profile.includesWildTiles;
      if (!admitted) continue;
    }
    if (window && !window->contains(tile.coordinate())) {
      around.push_back(&tile);
      continue;
    }
    kept.push_back(&tile);
  }
  if (kept.empty()) {
    entries_ = std::move(entries);
    return;
  }

  // ---- Context of this rebuild ----
  const HexCoordinate candidate = board.candidateHomeBaseHex();
  std::unordered_set<HexCoordinate> ownedSet;
  std::optional<HexCoordinate> selected, attackSource, commandSource;
  const HexTile* sourceTile = nullptr;
  std::optional<DirectRangedSpec> rangedPreview;
  std::unordered_map<HexCoordinate, CommandOffer> neighbourMoves;
  std::unordered_map<HexCoordinate, std::string> ownerMap;
  // While a home base is being placed, the candidate stands in for both the territory and the
  // selection. The owner map and the moves stay empty.
  if (placing) {
    ownedSet.insert(candidate);
    selected = candidate;
  } else {
    // The ring's tiles give their owners here but get no entry. With a window, territory beyond
    // the ring is not counted, so larger distances are measured to the owned tiles in view.
    for (const auto* list : {&kept, &around}) {
      for (const HexTile* tile : *list) {
        if (const auto owner = tile->ownership.ownerID()) {
          ownerMap.emplace(tile->coordinate(), *owner);
          if (*owner == localID) ownedSet.insert(tile->coordinate());
        }
      }
    }
    selected = board.selectedCoordinate();
    attackSource = board.activeAttackSourceForSelectedTarget();
    commandSource = board.commandSourceCoordinate();
    if (commandSource) {
      const HexTile* found = engine.tiles().find(*commandSource);
      if (found && board.canLiftTile(*found)) sourceTile = found;
      rangedPreview = board.directRangedSpec(*commandSource);
      if (sourceTile) neighbourMoves = boardNeighbourMoves(engine, *commandSource);
    }
  }
  const bool selectedIsOwned = selected && ownedSet.count(*selected);
  bool selectedBordersTerritory = false;
  if (selected && !selectedIsOwned) {
    for (std::size_t edge = 0; edge < 6 && !selectedBordersTerritory; ++edge) {
      selectedBordersTerritory = ownedSet.count(neighbor(*selected, edge)) > 0;
    }
  }
  const PlayerState player = board.localPlayer();
  std::unordered_set<HexCoordinate> walked, claimed;
  std::optional<HexCoordinate> walkerTile;
  if (player.activeStride) {
    walked.insert(player.activeStride->pathCoordinates.begin(), player.activeStride->pathCoordinates.end());
    claimed.insert(player.activeStride->claimedCoordinates.begin(), player.activeStride->claimedCoordinates.end());
    walkerTile = player.activeStride->currentTile;
  }
  const auto ranged = board.activeRangedTargeting();
  const bool quickPour = !placing && board.isQuickPourActive();
  const std::optional<HexCoordinate> dragTarget = board.activeDragTargetHex();
  const std::string localColor = board.localFactionColorHex();
  const ColorblindPaletteMode palette = board.gameSettings().accessibility.colorblindMode;
  const auto distances = placing ? std::unordered_map<HexCoordinate, std::int64_t>{}
                                 : distancesToOwned(kept, ownedSet);

  entries.reserve(kept.size());
  for (const HexTile* tilePtr : kept) {
    const HexTile& tile = *tilePtr;
    const HexCoordinate c = tile.coordinate();
    const auto owner = tile.ownership.ownerID();
    PreparedHexRenderEntry e{.tile = tile};
    if (placing) {
      e.distToOwned = candidate.distance(c);
    } else if (auto it = distances.find(c); it != distances.end()) {
      e.distToOwned = it->second;
    }
    const bool own = (owner && *owner == localID) || (placing && c == candidate);
    const bool rival = !own && owner.has_value();
    // Follows the tile's real owner, so a wild candidate for the home base is player-owned below
    // yet not owned here.
    e.isOwned = owner.has_value();
    if (own) {
      e.isPlayerOwned = true;
      e.factionColorHex = localColor;
    } else if (rival) {
      e.isRivalOwned = true;
      e.diplomaticRelation = localRelationToward(engine, *owner);
      std::optional<std::string> ownerColor;
      if (auto p = engine.players().find(*owner); p != engine.players().end()) ownerColor = p->second.factionColorHex;
      e.factionColorHex = resolvedRivalColorHex(palette, ownerColor, localColor, *e.diplomaticRelation);
    }
    e.bookmark = engine.bookmark(c);
    e.isAdjacentWild = !e.isOwned && e.distToOwned == 1;
    // Without territory no tile is near or far from it.
    e.isOuterDiscovered = !e.isOwned && !ownedSet.empty() && e.distToOwned > 1;
    if (selected) {
      e.isSelected = c == *selected;
      e.isAdjToSelected = selected->distance(c) == 1;
    }
    e.isActiveSource = own && attackSource && c == *attackSource;
    e.isExpansionTarget = selectedIsOwned && e.isAdjToSelected && !own;
    // Own tiles next to a selected tile outside the territory may serve as source. The one already
    // chosen is left out, so no tile is both active and candidate source.
    e.isCandidateSource =
        selectedBordersTerritory && own && e.isAdjToSelected && (!attackSource || c != *attackSource);
    e.isCandidateHomeBase = placing && c == candidate;
    e.isStrideWalked = walked.count(c) > 0;
    e.isStrideClaimed = claimed.count(c) > 0;
    e.isStrideCurrentTile = walkerTile && *walkerTile == c;
    // The relation is set for rival tiles only, so `rival` must be tested before it is read.
    e.showsVisibleTrap = tile.trap && (tile.trap->armedByPlayerID == localID ||
                                       (rival && hasNonAggression(*e.diplomaticRelation)));
    // Targeting under way takes precedence; the preview from the command source counts only when
    // there is none.
    if (!placing && ranged) {
      e.isRangedSource = c == ranged->source;
      e.isRangedTarget = ranged->validTargets.count(c) > 0;
      if (e.isRangedSource || e.isRangedTarget) e.rangedTargetingKind = ranged->kind;
    } else if (!placing && commandSource && rangedPreview) {
      e.isRangedSource = c == *commandSource;
      e.isRangedTarget = rangedPreview->validTargets.count(c) > 0;
      if (e.isRangedSource || e.isRangedTarget) e.rangedTargetingKind = rangedPreview->kind;
    }
    e.isCommandSource = commandSource && *commandSource == c;
    e.isSlingshotTarget = !placing && dragTarget && *dragTarget == c;
    if (own) {
      e.maxLRCapacity = engine.maxTileLRCapacity(c, localID);
    } else if (rival) {
      e.maxLRCapacity = engine.maxTileLRCapacity(c, *owner);
    } else {
      e.maxLRCapacity = HexTile::defaultMaxLR;
    }
    // Needs the capacity set just above. A tile at 40 of 100 qualifies and gets the badge
    // "40/100"; a full one gets neither.
    e.isQuickPourEligible = quickPour && own && tile.lr < e.maxLRCapacity;
    if (placing) {
      e.frontierEdgeMask = c == candidate ? 0x3F : 0;
    } else if (owner) {
      // One bit per side where the neighbour has another owner or none: sides 0 and 2 give 1 + 4 =
      // 5. The ring outside the window keeps false borders from appearing along its edge.
      for (std::size_t edge = 0; edge < 6; ++edge) {
        const auto it = ownerMap.find(neighbor(c, edge));
        if (it == ownerMap.end() || it->second != *owner) e.frontierEdgeMask |= std::uint8_t(1u << edge);
      }
    }
    // Looks neighbours up in the engine and not in the owner map, so rivals that the layer hides
    // still count as contact.
    if (!placing && own && profile.showsBorderContactMarkers) {
      for (std::size_t edge = 0; edge < 6; ++edge) {
        // A neighbour the engine does not hold would be wild: no contact.
        const HexTile* n = engine.tiles().find(neighbor(c, edge));
        if (!n) continue;
        const auto nOwner = n->ownership.ownerID();
        if (nOwner && *nOwner != localID) e.borderContactEdgeMask |= std::uint8_t(1u << edge);
      }
    }
    if (!placing) {
      e.neighborIndicator = neighborIndicatorFor(engine, tile, commandSource, sourceTile, neighbourMoves);
    }
    if (e.isQuickPourEligible) {
      e.quickPourBadge = TacticalOverlayPillKey{std::to_string(tile.lr) + "/" + std::to_string(e.maxLRCapacity),
                                                TacticalPillTint::cyan, false};
    }
    e.centerGPS = c.centerCoordinate(anchor, 0, 0);
    e.groundOuterGPS = c.polygonVertices(anchor, 1.0, 0, 0);
    e.brickScale = e.isOwned || (placing && c == candidate) ? 0.97 : 1.0;
    e.innerRatio = 0.7416;
    e.badge = BadgeCacheKey{false, tile.lr, e.isOwned, e.isRivalOwned, e.diplomaticRelation, e.factionColorHex, false};
    entries.push_back(std::move(e));
  }
  entries_ = std::move(entries);

  if (profile.showsTacticalWarRoomBackdrop) {
    // Only drawn tiles count as revealed, so with a window the builder also sees an edge where the
    // window merely ends.
    std::set<HexCoordinate> revealed;
    for (const HexTile* tile : kept) revealed.insert(tile->coordinate());
    for (const MyRegionFogCloudTile& cloud : MyRegionFogCloudBuilder::build(revealed, HexCoordinate(0, 0), 2, true)) {
      // Clouds along the window's own edge would border no real fog.
      if (window && !window->covers(cloud.coordinate, 3)) continue;
      PreparedFogCloudEntry fog{cloud, cloud.coordinate.centerCoordinate(anchor, 0, 0),
                                cloud.coordinate.polygonVertices(anchor, cloud.ringDepth == 1 ? 1.06 : 1.15, 0, 0)};
      fogClouds_.push_back(std::move(fog));
    }
  }
}

}  // namespace tilora::app
