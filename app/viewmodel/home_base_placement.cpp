// Home-base placement: preview, re-anchoring and confirmation.
#include "app/viewmodel/home_base_placement.hpp"

#include <algorithm>
#include <utility>

namespace tilora::app::placement {

namespace {

// Carries home-base placement from preview to finished world. The host holds the preview, a disc
// of tiles around the candidate numbered from the current anchor; it starts from cached or noise
// biomes and is corrected when the classifier answers. Confirmation moves the anchor to the
// candidate's centre, which turns the candidate into hex (0, 0), and carries each previewed tile
// over by its offset from the candidate. Whatever is numbered from the old anchor must therefore
// be read before the anchor is replaced.
constexpr const char* homeBaseYieldText = "🏰 Home Base!";
constexpr const char* homeBaseYieldColor = "#F59E0B";

struct LockedTerrain {
  TerrainBiome biome;
  ResourceBundle naturalResources;
};

}  // namespace

GeoCoordinate defaultFallbackAnchorCoordinate() {
  const GeoCoordinate gridAnchor{25.75, 0.0};
  return HexCoordinate::from({25.7747, -80.1319}, gridAnchor).centerCoordinate(gridAnchor);
}

HexCoordinate canonicalGlobalHex(GeoCoordinate position) {
  // The grid is anchored at the band's latitude and longitude 0, so the result depends on the
  // position alone and not on the player's anchor.
  return HexCoordinate::from(position, {HexCoordinate::gridBandLatitude(position.latitude), 0.0});
}

HexCoordinate globalHexOf(HexCoordinate local, GeoCoordinate anchor) { return local.canonicalGlobalCoordinate(anchor); }

TerrainBiome fallbackBiome(const ViewCoreHost& host, HexCoordinate global) {
  const double q = static_cast<double>(global.q);
  const double r = static_cast<double>(global.r);
  const double a = host.coherentRegionNoise(q * 0.34, r * 0.34, 101);
  const double b = host.coherentRegionNoise(q * 0.28 + 11.3, r * 0.28 - 7.1, 277);
  // Scales, offsets, seeds and thresholds match refreshFallbackBiome; changing one side alone
  // could give an undecided hex different terrain in the preview and on the map.
  if (b > 0.63) return TerrainBiome::cobblestone;
  if (a > 0.56) return TerrainBiome::forestAndJungle;
  return TerrainBiome::grassland;
}

void rebuildPlacementPreviewTiles(ViewCoreHost& host) {
  const HexCoordinate candidate = host.candidateHomeBaseHex();
  const GeoCoordinate anchor = host.anchorCoordinate();
  const std::vector<HexCoordinate> hexes = candidate.hexesWithin(host.engine().visionRadius());
  std::vector<HexTile> preview;
  preview.reserve(hexes.size());
  for (HexCoordinate hex : hexes) {
    const HexCoordinate global = globalHexOf(hex, anchor);
    // value_or evaluates its argument first, so the noise is computed even when the cache has the
    // biome.
    const TerrainBiome biome = host.cachedBiome(global, true).value_or(fallbackBiome(host, global));
    HexTile tile = HexTile::generateWildTile(hex, biome, global);
    // Ownership is set on the preview copy only; the engine is not changed until confirmation.
    if (hex == candidate) {
      tile.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
      tile.lr = 1;
      tile.isHomeBase = true;
    }
    preview.push_back(std::move(tile));
  }
  // Stored before the classifier is asked, so even an immediate answer finds this preview to
  // correct.
  host.setPlacementPreviewTiles(std::move(preview));
  host.classifyHexes(hexes, anchor, [](ViewCoreHost& live, const ResolvedBiomes& resolved) {
    applyResolvedBiomes(live, resolved);
  });
}

void applyResolvedBiomes(ViewCoreHost& host, const ResolvedBiomes& resolved) {
  // An answer that arrives after placement has ended is dropped.
  if (!host.isPlacingHomeBase()) return;
  std::vector<HexTile> preview = host.placementPreviewTiles();
  const GeoCoordinate anchor = host.anchorCoordinate();
  bool changed = false;
  for (HexTile& tile : preview) {
    const auto it = resolved.find(tile.coordinate());
    if (it == resolved.end() || it->second == tile.biome) continue;
    tile.applyClassifiedBiome(it->second, globalHexOf(tile.coordinate(), anchor));
    changed = true;
  }
  // The loop worked on a copy, which is stored only if some biome really differed.
  if (changed) host.setPlacementPreviewTiles(std::move(preview));
}

HexTile candidateHomeTilePreview(const ViewCoreHost& host) {
  const HexCoordinate candidate = host.candidateHomeBaseHex();
  const std::vector<HexTile>& preview = host.placementPreviewTiles();
  const auto it = std::find_if(preview.begin(), preview.end(),
                               [&](const HexTile& tile) { return tile.coordinate() == candidate; });
  if (it != preview.end()) return *it;
  // Without a previewed candidate the card gets a plain wild tile, not marked as home or owned.
  return HexTile::generateWildTile(candidate);
}

void reanchorPlacement(ViewCoreHost& host, GeoCoordinate position) {
  const GeoCoordinate anchor = HexCoordinate::snapToGlobalGrid(position);
  host.setAnchorCoordinate(anchor);
  host.setCandidateHomeBaseHex(HexCoordinate::from(position, anchor));
  // Answers are matched by local hex without comparing anchors, so the old question is cancelled
  // before the rebuild asks a new one.
  host.cancelGeographyClassification();
  rebuildPlacementPreviewTiles(host);
}

namespace {

bool isHeldByAnotherPlayer(ViewCoreHost& host, HexCoordinate hex) {
  const HexTile* there = host.engine().tiles().find(hex);
  // A hex the engine has no tile for counts as free, as do unowned tiles and the player's own.
  if (!there) return false;
  const std::optional<std::string> owner = there->ownership.ownerID();
  return owner && *owner != GameWorldEngine::localPlayerID;
}

}  // namespace

bool mayHoldHomeBase(ViewCoreHost& host, HexCoordinate hex) {
  if (isHeldByAnotherPlayer(host, hex)) return false;
  const std::vector<HexTile>& preview = host.placementPreviewTiles();
  const auto it = std::find_if(preview.begin(), preview.end(), [&](const HexTile& t) { return t.coordinate() == hex; });
  const std::optional<TerrainBiome> biome =
      it != preview.end() ? std::optional(it->biome) : host.cachedBiome(globalHexOf(hex, host.anchorCoordinate()), false);
  // An unknown biome is an empty optional, which never equals a value, so an undecided hex is
  // allowed.
  return biome != TerrainBiome::lakeAndRiver;
}

void confirmHomeBasePlacement(ViewCoreHost& host, bool isPrivacySafe) {
  if (host.isInteractiveTutorialRunning()) {
    host.confirmTutorialHomeBasePlacement();
    return;
  }
  GameWorldEngine& engine = host.engine();
  const HexCoordinate candidate = host.candidateHomeBaseHex();
  if (isHeldByAnotherPlayer(host, candidate)) {
    // Refusing here leaves anchor, candidate and preview as they were, so the player can pick
    // another hex.
    host.setErrorBanner(claimedCandidateMessage);
    return;
  }

  const GeoCoordinate oldAnchor = host.anchorCoordinate();
  const GeoCoordinate newAnchor = candidate.centerCoordinate(oldAnchor);

  // The previewed terrain stays, keyed by its place relative to the candidate.
  std::map<HexCoordinate, LockedTerrain> locked;
  for (const HexTile& tile : host.placementPreviewTiles()) {
    // With the candidate at (3, -2), a tile at (4, -2) is kept under (1, 0), its coordinate once
    // the candidate is the origin.
    locked[HexCoordinate(tile.coordinate().q - candidate.q, tile.coordinate().r - candidate.r)] =
        LockedTerrain{tile.biome, tile.naturalResources};
    const HexCoordinate global = globalHexOf(tile.coordinate(), oldAnchor);
    if (!host.cachedBiome(global, false)) host.storeCachedBiome(global, tile.biome);
  }

  host.setAnchorCoordinate(newAnchor);
  host.setCandidateHomeBaseHex(HexCoordinate(0, 0));
  host.setHasUserManuallyPickedHomeBaseCandidate(false);

  const std::string name = host.placementDisplayName();
  const HexCoordinate home(0, 0);
  // The turn passed on is at least 1, so an engine at turn 0 starts the world at 1.
  engine.setupSoloPlayerWorld(home, isPrivacySafe, false, name, std::max<std::int64_t>(1, engine.currentTurn()), host.now());
  host.applySavedCustomizationColors();

  for (HexCoordinate hex : home.hexesWithin(engine.visionRadius())) {
    const HexCoordinate global = globalHexOf(hex, newAnchor);
    if (const auto it = locked.find(hex); it != locked.end()) {
      engine.lockPreviewTileTerrain(hex, it->second.biome, it->second.naturalResources);
      // The global hex was worked out again from the new anchor and need not equal the one stored
      // above.
      if (!host.cachedBiome(global, false)) host.storeCachedBiome(global, it->second.biome);
    } else {
      const TerrainBiome biome = host.cachedBiome(global, true).value_or(fallbackBiome(host, global));
      // True lets owned tiles change too, unlike the later refresh, because the home tile already
      // belongs to the player.
      engine.updateTileGeographyBiome(hex, biome, global, true);
    }
  }

  // Cleared before the terrain request below, since refreshVisibleTilesGeography does nothing
  // while a base is being placed.
  host.setPlacingHomeBase(false);
  host.setSelectedCoordinate(home);
  if (engine.tile(home).lr >= 2) {
    host.enterCommandReady(home);
  } else {
    host.enterInspecting(home);
  }

  host.resetAnimationBaseline(engine.tiles());
  host.triggerStructureBuild(home);
  host.triggerFloatingYield(home, homeBaseYieldText, homeBaseYieldColor);

  host.setErrorBanner(std::nullopt);
  host.setStatusBanner(std::string(placedMessage));
  // Bumped once, after the world, selection and banners are all in place; the snapshot then saves
  // the finished state.
  host.bumpStateVersion();
  host.saveWorldSnapshot();
  host.recordLastPlayedModeNow();
  host.classifyVisibleTilesGeography();
  host.syncPlacedHomeBaseToServer();
}

}  // namespace tilora::app::placement
