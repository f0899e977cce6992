// Derived view state, banner timing on a manual clock, and bookmarks.
#include "app/viewmodel/derived_view_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/viewmodel/banner_dismissal.hpp"
#include "app/viewmodel/tile_bookmarks.hpp"
#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingViewCoreHost;
const std::string derivedLocal(GameWorldEngine::localPlayerID);

std::vector<HexCoordinate> coordinates(const std::vector<HexTile>& tiles) {
  std::vector<HexCoordinate> out;
  for (const HexTile& t : tiles) out.push_back(t.coordinate());
  return out;
}

// The numbers imply a wait of 5 s. The second schedule replaces the first deadline instead of
// adding another, so nothing is due 5 s after the first banner. A due result is handed out once,
// after which no wait remains.
TEST(BannerDismissal, EachNewBannerRestartsTheOneSharedWait) {
  ManualClock clock(Date(1000));
  BannerDismissal dismissal(clock);
  EXPECT_FALSE(dismissal.takeDue());
  dismissal.schedule();  // status banner
  clock.advance(3);
  dismissal.schedule();  // error banner 3 s later
  clock.advance(4.9);
  EXPECT_FALSE(dismissal.takeDue());  // 7.9 s after the first, 4.9 after the second
  EXPECT_NEAR(*dismissal.secondsRemaining(), 0.1, 1e-9);
  clock.advance(0.1);
  EXPECT_TRUE(dismissal.takeDue());
  EXPECT_FALSE(dismissal.takeDue());  // consumed
  EXPECT_EQ(dismissal.secondsRemaining(), std::nullopt);
}

// A larger r lies further north, so rows go by falling r and, within a row, by rising q: r = 5
// first, then the two tiles at r = 4 with q = -1 before q = 2, then r = -2.
TEST(DerivedViewState, BoardOrderIsRowsFromTheNorthEachFromTheWest) {
  std::vector<HexTile> tiles;
  for (HexCoordinate c : {HexCoordinate(2, 4), HexCoordinate(-1, 4), HexCoordinate(0, 5), HexCoordinate(3, -2)}) {
    tiles.push_back(HexTile::generateWildTile(c));
  }
  sortForBoard(tiles);
  EXPECT_EQ(coordinates(tiles), (std::vector<HexCoordinate>{{0, 5}, {-1, 4}, {2, 4}, {3, -2}}));
}

TEST(DerivedViewState, BoardOrderMovesEachTileWholeThroughEveryCycleOfTheShuffle) {
  // A shuffle of several cycles of different lengths, and tiles already in place.
  std::vector<HexTile> tiles;
  // 29 and 48 share no factor, so each value from 0 to 47 turns up once. Index 1 starts a cycle of
  // four (1, 29, 25, 5), index 2 one of two (2, 10), and 12 stays put.
  for (std::int64_t i = 0; i < 48; ++i) {
    const std::int64_t at = (i * 29) % 48;
    // Seven tiles to a row, with r falling as the number grows, make the number equal to the
    // tile's final position. Storing it in lr as well shows whether a tile's contents travelled
    // with its coordinate.
    HexTile tile = HexTile::generateWildTile(HexCoordinate(at % 7, -(at / 7)));
    tile.lr = at;
    tiles.push_back(std::move(tile));
  }
  // These two already stand in their final places at the end, so the sort must leave them alone.
  for (std::int64_t at : {48, 49}) {
    HexTile tile = HexTile::generateWildTile(HexCoordinate(at % 7, -(at / 7)));
    tile.lr = at;
    tiles.push_back(std::move(tile));
  }
  // The expected order comes from a plain stable sort with the rule written out, independent of
  // the function under test.
  std::vector<HexTile> expected = tiles;
  std::stable_sort(expected.begin(), expected.end(), [](const HexTile& a, const HexTile& b) {
    if (a.coordinate().r != b.coordinate().r) return a.coordinate().r > b.coordinate().r;
    return a.coordinate().q < b.coordinate().q;
  });
  sortForBoard(tiles);
  EXPECT_EQ(tiles, expected);
}

TEST(DerivedViewState, WhilePlacingTheBoardIsThePreviewPlusRivalTiles) {
  RecordingViewCoreHost host;
  host.placing = true;
  host.candidate = HexCoordinate(0, 0);
  placement::rebuildPlacementPreviewTiles(host);
  // This hex is inside the preview, so it replaces a tile and adds none. Only the rival tile at
  // (30, 0) adds to the count, giving 19 + 1 = 20; the local and wild tiles further out are left
  // out.
  host.own(HexCoordinate(1, 0), 4, "player-rival");  // replaces the preview tile there
  host.own(HexCoordinate(30, 0), 2, "player-rival");
  host.own(HexCoordinate(31, 0), 2, derivedLocal);
  host.wild(HexCoordinate(32, 0));
  const std::size_t stored = host.world.tiles().size();

  BoardTileList visible = computeVisibleTiles(host.world, true, false, host.preview);
  EXPECT_EQ(visible.size(), 20u);
  // Captures the list by reference, so it also searches the list assigned later. It returns a copy
  // of the tile, and the coordinate asked for must be in the list.
  const auto at = [&](HexCoordinate c) {
    return *std::find_if(visible.begin(), visible.end(), [&](const HexTile& t) { return t.coordinate() == c; });
  };
  EXPECT_EQ(at(HexCoordinate(1, 0)).ownership.ownerID(), "player-rival");
  EXPECT_EQ(at(HexCoordinate(30, 0)).lr, 2);

  // With the third argument true the rival tiles drop out: 19 tiles remain and (1, 0) shows its
  // wild preview tile again.
  visible = computeVisibleTiles(host.world, true, true, host.preview);
  EXPECT_EQ(visible.size(), 19u);
  EXPECT_TRUE(at(HexCoordinate(1, 0)).ownership.isWild());
  // Building the board must not write preview tiles into the world, so the stored count is the
  // same as before.
  EXPECT_EQ(host.world.tiles().size(), stored);
}

TEST(DerivedViewState, TheBoardIsTheDiscoveredMapSharingTheStoredTilesNotCopyingThem) {
  RecordingViewCoreHost host;
  host.world.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Ada", 1, host.clock.now());
  host.own(HexCoordinate(40, 0), 3);  // its sight ring is not stored yet
  const GameWorldEngine& world = host.world;
  std::vector<HexTile> expected = world.discoveredTiles(derivedLocal, world.visionRadius());
  sortForBoard(expected);

  BoardTileList visible = computeVisibleTiles(world, false, false, {});
  // The checks run on the moved-to list, because moving it must keep both the shared and the
  // generated tiles readable.
  const BoardTileList moved = std::move(visible);
  EXPECT_EQ(moved.copies(), expected);
  std::size_t shared = 0;
  std::size_t generated = 0;
  for (const HexTile& tile : moved) {
    // A tile missing from the store was generated for the view, so there is no address to compare.
    // A stored one must be the very same object, since equal contents would also pass for a copy.
    const HexTile* stored = world.tiles().find(tile.coordinate());
    if (!stored) {
      ++generated;
      continue;
    }
    EXPECT_EQ(&tile, stored) << tile.coordinate().q << "," << tile.coordinate().r;
    ++shared;
  }
  // Both counts must be above zero, otherwise the loop could pass without having met one of the
  // two kinds.
  EXPECT_GT(shared, 0u);
  EXPECT_GT(generated, 0u);

  // The engine writing a tile afterwards leaves the list's snapshot as it was.
  const std::int64_t before = world.tiles().at(HexCoordinate(40, 0)).lr;
  // Sharing must not let a later write show through: the store moves on to the new value while the
  // list, built earlier, keeps the old one.
  host.own(HexCoordinate(40, 0), before + 5);
  const auto it = std::find_if(moved.begin(), moved.end(),
                               [](const HexTile& t) { return t.coordinate() == HexCoordinate(40, 0); });
  ASSERT_NE(it, moved.end());
  EXPECT_EQ(it->lr, before);
  EXPECT_EQ(world.tiles().at(HexCoordinate(40, 0)).lr, before + 5);
}

TEST(DerivedViewState, TheLocalPlayersTilesAreSharedWithTheMapNotCopied) {
  RecordingViewCoreHost host;
  host.world.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Ada", 1, host.clock.now());
  host.own(HexCoordinate(40, 0), 3);
  host.own(HexCoordinate(-7, 2), 2);
  const GameWorldEngine& world = host.world;
  std::vector<HexTile> expected = world.ownedTiles(derivedLocal);
  sortForBoard(expected);
  const DerivedViewState state = computeDerivedViewState(world, false, false, {});
  EXPECT_EQ(state.localOwnedTiles.copies(), expected);
  // The base at (0, 0) plus the two tiles owned above.
  ASSERT_EQ(state.localOwnedTiles.size(), 3u);
  for (const HexTile& tile : state.localOwnedTiles) EXPECT_EQ(&tile, world.tiles().find(tile.coordinate()));
}

TEST(DerivedViewState, TheCacheRecomputesOncePerBatchOrWorldChange) {
  RecordingViewCoreHost host;
  host.world.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Ada", 1, host.clock.now());
  DerivedViewStateCache cache;
  const auto compute = [&] { return computeDerivedViewState(host.world, false, false, {}); };
  // The cache is keyed by the two numbers passed in, here a batch number and the world's revision.
  // The callback runs only when the stored result doesn't match them or was invalidated.
  const DerivedViewState& first = cache.get(1, host.world.revision(), compute);
  EXPECT_EQ(first.localOwnedTiles.size(), 1u);
  EXPECT_EQ(first.visibleTiles.size(), 19u);
  cache.get(1, host.world.revision(), compute);
  EXPECT_EQ(cache.computations(), 1);
  cache.get(2, host.world.revision(), compute);
  EXPECT_EQ(cache.computations(), 2);
  // Both numbers stay the same for the next call, so the third computation can only come from the
  // invalidation.
  cache.invalidate();
  cache.get(2, host.world.revision(), compute);
  EXPECT_EQ(cache.computations(), 3);
}

TEST(DerivedViewState, StandByLocalPlayerAndTheCoveringTest) {
  const PlayerState standBy = standByLocalPlayer(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(standBy.displayName, "You");
  EXPECT_EQ(standBy.factionColorHex, "#00E5FF");
  EXPECT_EQ(standBy.avatarColorHex, std::nullopt);
  EXPECT_EQ(standBy.lrBalance, 3);
  EXPECT_TRUE(standBy.hasPlacedBase);
  EXPECT_TRUE(standBy.isPrivacySafeHomeBase);
  // The reserved faction colour is dropped for the default, while the avatar colour is kept and
  // normalised: 12ab34 gains its # and upper-case letters.
  const PlayerState named = standByLocalPlayer(std::nullopt, "Explorer ABC123", "#e63946", "12ab34");
  EXPECT_EQ(named.displayName, "Explorer ABC123");
  EXPECT_EQ(named.factionColorHex, "#00E5FF");  // reserved hostile red
  EXPECT_EQ(named.avatarColorHex, "#12AB34");

  EXPECT_FALSE(isAnyOverlayOrSheetPresented({}));
  // One flag is enough; the fields not named keep their defaults, which the empty case above shows
  // to mean nothing presented.
  EXPECT_TRUE(isAnyOverlayOrSheetPresented({.splashOrHomeHub = true}));
  EXPECT_TRUE(isAnyOverlayOrSheetPresented({.declareWarConfirmation = true}));
}

TEST(DerivedViewState, TheSyncBadge) {
  SyncBadgeInputs in{.bootState = ServerBootState::connecting("…"), .hasRecentShardSyncError = true};
  EXPECT_EQ(shardSyncStatus(in), ShardSyncStatus::offline);
  in = SyncBadgeInputs{.bootState = ServerBootState::connected(),
                       .isMultiplayerActive = true,
                       .connectionState = SupabaseConnectionState::connected(1),
                       .unacknowledgedEnvelopeCount = 1};
  // One unacknowledged envelope is enough to show syncing on a live connection; the badge turns
  // online when the count reaches zero.
  EXPECT_EQ(shardSyncStatus(in), ShardSyncStatus::syncing);
  in.unacknowledgedEnvelopeCount = 0;
  EXPECT_EQ(shardSyncStatus(in), ShardSyncStatus::online);
}

TEST(TileBookmarks, SaveRemoveAndQuickToggle) {
  RecordingViewCoreHost host;
  host.world.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Ada", 1, host.clock.now());
  const HexCoordinate home(0, 0);
  // A name of only spaces counts as no name, so the tile's display title is stored instead.
  bookmarks::saveTileBookmark(host, home, "   ", TileBookmarkTag::rally);
  const std::optional<TileBookmark> saved = host.world.bookmark(home);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->name, host.world.tile(home).displayTitle());
  // The banner prints the tag's label, which for rally is Favorite.
  EXPECT_EQ(host.statusBanner, "🔖 Bookmarked \"" + saved->name + "\" (Favorite)");
  EXPECT_EQ(host.callsText(), "haptic; sound bookmarkSaved; save");
  const int version = host.stateVersion;

  // Far outside sight: refused without any feedback.
  host.calls.clear();
  bookmarks::saveTileBookmark(host, HexCoordinate(90, 90), "Far", TileBookmarkTag::farm);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(host.stateVersion, version);

  // The toggle removes an existing bookmark and otherwise adds one, choosing the tag from the
  // tile: rally for the home base, frontier for the hex beside it.
  bookmarks::toggleQuickBookmark(host, home);
  EXPECT_FALSE(host.world.isBookmarked(home));
  EXPECT_EQ(host.statusBanner, "Removed tile bookmark");
  bookmarks::toggleQuickBookmark(host, home);
  EXPECT_EQ(host.world.bookmark(home)->tag, TileBookmarkTag::rally);  // a home base
  bookmarks::toggleQuickBookmark(host, HexCoordinate(1, 0));
  EXPECT_EQ(host.world.bookmark(HexCoordinate(1, 0))->tag, TileBookmarkTag::frontier);

  host.calls.clear();
  bookmarks::flyToBookmark(host, *host.world.bookmark(HexCoordinate(1, 0)));
  EXPECT_FALSE(host.regionSheet);
  EXPECT_EQ(host.selected, HexCoordinate(1, 0));
  EXPECT_EQ(host.cameraTarget, HexCoordinate(1, 0).centerCoordinate(host.anchor));
}

}  // namespace
}  // namespace tilora::app
