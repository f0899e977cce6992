// Home-base placement: the preview, re-anchoring and the confirmation,
// accepted and refused.
#include "app/viewmodel/home_base_placement.hpp"

#include <gtest/gtest.h>

#include "app/viewmodel/location_update_handler.hpp"
#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingViewCoreHost;
// A std::string copy of the id, used to look up the player and to compare tile owners.
const std::string placementLocal(GameWorldEngine::localPlayerID);

// These tests call the placement functions directly on a recording host, without a view model. The
// candidate is kept off the origin so that a missing shift of coordinates would show.
struct PlacementTest : ::testing::Test {
  RecordingViewCoreHost host;
  void SetUp() override {
    host.placing = true;
    host.candidate = HexCoordinate(3, -1);
  }
};

TEST_F(PlacementTest, ThePreviewHasTheCandidateOwnedAmongWildTilesWithCachedOrFallbackTerrain) {
  const HexCoordinate cached(4, -1);
  // The cache is keyed by global hex, so the local coordinate is converted with the current
  // anchor. The same local hex under another anchor is another key.
  host.biomeCache[placement::globalHexOf(cached, host.anchor)] = TerrainBiome::desert;
  placement::rebuildPlacementPreviewTiles(host);
  ASSERT_EQ(host.preview.size(), 19u);
  int owned = 0;
  for (const HexTile& tile : host.preview) {
    if (tile.ownership.isWild()) {
      EXPECT_EQ(tile.biome, tile.coordinate() == cached ? TerrainBiome::desert : TerrainBiome::grassland);
      continue;
    }
    ++owned;
    EXPECT_EQ(tile.coordinate(), host.candidate);
    EXPECT_EQ(tile.lr, 1);
    EXPECT_TRUE(tile.isHomeBase);
  }
  // The checks in the loop would also pass with no owned tile at all; the count makes sure there
  // is exactly one.
  EXPECT_EQ(owned, 1);
  // All 19 hexes go to the classifier, the one with a cached biome included.
  EXPECT_EQ(host.classifiedHexes.size(), 19u);
  EXPECT_EQ(placement::candidateHomeTilePreview(host).coordinate(), host.candidate);
  EXPECT_TRUE(placement::candidateHomeTilePreview(host).isHomeBase);
}

// The host gives one noise value for both readings. 0.7 passes both thresholds, 0.6 passes only
// the first, and 0.5 passes neither and leaves grassland.
TEST_F(PlacementTest, FallbackTerrainFollowsTheTwoNoiseThresholds) {
  host.noise = 0.7;  // both above: cobblestone wins
  EXPECT_EQ(placement::fallbackBiome(host, HexCoordinate(1, 2)), TerrainBiome::cobblestone);
  host.noise = 0.6;  // only A above 0.56
  EXPECT_EQ(placement::fallbackBiome(host, HexCoordinate(1, 2)), TerrainBiome::forestAndJungle);
  host.noise = 0.5;
  EXPECT_EQ(placement::fallbackBiome(host, HexCoordinate(1, 2)), TerrainBiome::grassland);
}

TEST_F(PlacementTest, ALateClassificationChangesOnlyTilesStillInThePreviewAndOnlyWhilePlacing) {
  placement::rebuildPlacementPreviewTiles(host);
  ASSERT_TRUE(host.pendingClassification);
  // Copied so that the same answer can be delivered twice, the second time after placing has
  // ended.
  auto resolve = host.pendingClassification;
  // A neighbour of the candidate Hex(3, -1), so it is in the preview, while Hex(50, 50) is far
  // outside it and its answer must be dropped.
  const HexCoordinate inside(3, 0);
  resolve(host, {{inside, TerrainBiome::swamp}, {HexCoordinate(50, 50), TerrainBiome::beach}});
  for (const HexTile& tile : host.preview) {
    EXPECT_EQ(tile.biome, tile.coordinate() == inside ? TerrainBiome::swamp : TerrainBiome::grassland);
  }
  host.placing = false;
  resolve(host, {{inside, TerrainBiome::desert}});
  // The swamp from the first answer must remain: once placing is over, a late answer no longer
  // touches the preview.
  EXPECT_EQ(std::find_if(host.preview.begin(), host.preview.end(),
                         [&](const HexTile& t) { return t.coordinate() == inside; })->biome,
            TerrainBiome::swamp);
}

TEST_F(PlacementTest, ConfirmingBuildsTheWorldAroundTheCandidateKeepingThePreviewedTerrain) {
  placement::rebuildPlacementPreviewTiles(host);
  // The classifier gave the previewed places their own look.
  host.pendingClassification(host, {{HexCoordinate(4, -1), TerrainBiome::desert}, {HexCoordinate(3, 0), TerrainBiome::beach}});
  // Copied before confirming, to be compared with the placed world tile by tile.
  const std::vector<HexTile> preview = host.preview;
  const GeoCoordinate oldAnchor = host.anchor;
  const GeoCoordinate expectedAnchor = HexCoordinate(3, -1).centerCoordinate(oldAnchor);
  // A different cached biome must not override what the player saw.
  host.biomeCache[placement::globalHexOf(HexCoordinate(3, 0), oldAnchor)] = TerrainBiome::swamp;
  // Drops the calls made by the preview, so the text checked below belongs to the confirmation
  // alone.
  host.calls.clear();

  placement::confirmHomeBasePlacement(host);

  EXPECT_FALSE(host.placing);
  EXPECT_EQ(host.anchor, expectedAnchor);
  EXPECT_EQ(host.candidate, HexCoordinate(0, 0));
  EXPECT_EQ(host.selected, HexCoordinate(0, 0));
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Inspecting{HexCoordinate(0, 0)}));
  const HexTile* home = host.world.tiles().find(HexCoordinate(0, 0));
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->isHomeBase);
  EXPECT_EQ(home->ownership.ownerID(), placementLocal);
  EXPECT_EQ(host.world.players().at(placementLocal).displayName, "Ada");
  for (const HexTile& previewed : preview) {
    // The candidate Hex(3, -1) becomes the origin, so every coordinate shifts by minus that: q - 3
    // and r + 1. The desert tile at Hex(4, -1) lands on Hex(1, 0), and the beach at Hex(3, 0) on
    // Hex(0, 1).
    const HexCoordinate at(previewed.coordinate().q - 3, previewed.coordinate().r + 1);
    const HexTile* placed = host.world.tiles().find(at);
    ASSERT_NE(placed, nullptr) << at.description();
    EXPECT_EQ(placed->biome, previewed.biome) << at.description();
    EXPECT_EQ(placed->naturalResources, previewed.naturalResources) << at.description();
  }
  EXPECT_EQ(host.statusBanner, placement::placedMessage);
  EXPECT_EQ(host.errorBanner, std::nullopt);
  const std::string calls = host.callsText();
  EXPECT_NE(calls.find("colors; baseline"), std::string::npos) << calls;
  // This part is matched as one unbroken run, so its order counts: the world is saved before the
  // home base is sent to the server.
  EXPECT_NE(calls.find("build 0,0; yield 0,0 🏰 Home Base! #F59E0B; save; hub; classifyVisible; syncHomeBase"),
            std::string::npos)
      << calls;
}

TEST_F(PlacementTest, AHexOwnedByAnotherPlayerIsRefused) {
  for (const std::string owner : {"raider-horde-1", "player-other"}) {
    SCOPED_TRACE(owner);
    // A new host for each owner, so a banner or call left by the first refusal cannot satisfy the
    // second.
    RecordingViewCoreHost h;
    h.placing = true;
    h.candidate = HexCoordinate(2, 2);
    h.own(h.candidate, 3, owner);
    const GeoCoordinate anchor = h.anchor;
    placement::confirmHomeBasePlacement(h);
    EXPECT_TRUE(h.placing);
    EXPECT_EQ(h.errorBanner, placement::claimedCandidateMessage);
    EXPECT_EQ(h.anchor, anchor);
    // The refusal comes before any recorded call: no anchor move, no save and no sync has to be
    // undone.
    EXPECT_TRUE(h.calls.empty());
    EXPECT_FALSE(h.world.hasPlacedHomeBase());
  }
  // A wild tile there is fine; a running tutorial places its own way.
  host.wild(host.candidate);
  host.tutorial = true;
  placement::confirmHomeBasePlacement(host);
  // During a tutorial the confirmation only hands over. The candidate hex is the same in the
  // normal confirmation that follows, which then ends placing.
  EXPECT_EQ(host.callsText(), "tutorialPlacement");
  host.tutorial = false;
  placement::confirmHomeBasePlacement(host);
  EXPECT_FALSE(host.placing);
}

TEST_F(PlacementTest, TheFirstFixMovesTheCandidateUntilThePlayerPicksOne) {
  const GeoCoordinate fix{40.7128, -74.0060};
  location::handleInitialFix(host, fix);
  EXPECT_EQ(host.anchor, HexCoordinate::snapToGlobalGrid(fix));
  EXPECT_EQ(host.candidate, HexCoordinate(0, 0));
  EXPECT_EQ(host.preview.size(), 19u);
  EXPECT_EQ(host.recenterTrigger, 1);
  EXPECT_EQ(host.cameraTarget, HexCoordinate(0, 0).centerCoordinate(host.anchor));
  EXPECT_EQ(host.callsText(), "cancelClassification; refreshShard");

  // From here on the player has picked a hex, and a fix that nobody asked for must leave it alone.
  host.manualPick = true;
  host.candidate = HexCoordinate(2, 0);
  location::handleInitialFix(host, {41.0, -73.0});
  EXPECT_EQ(host.candidate, HexCoordinate(2, 0));
  // Unless the GPS button asked for it.
  host.pendingGPS = true;
  host.resetInProgress = true;
  host.calls.clear();
  location::handleInitialFix(host, {41.0, -73.0});
  EXPECT_EQ(host.candidate, HexCoordinate(0, 0));
  // The GPS request is used up by the fix that answers it, so a later unasked fix does not move
  // the candidate again.
  EXPECT_FALSE(host.pendingGPS);
  // With a reset in progress the shard refresh seen after the first fix is left out; only the
  // pending classification is cancelled.
  EXPECT_EQ(host.callsText(), "cancelClassification");
  // An unusable fix is ignored.
  location::handleInitialFix(host, {0, 0});
  // Latitude and longitude both zero count as no position, so the anchor stays where the previous
  // fix put it.
  EXPECT_EQ(host.anchor, HexCoordinate::snapToGlobalGrid({41.0, -73.0}));
}

}  // namespace
}  // namespace tilora::app
