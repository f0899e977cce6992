/*
 * Covers who may bookmark which tile, and how bookmarks are named, updated, sorted and removed.
 * Permission needs a home base first; after that it depends on the tile's owner, on vision and on
 * what the player has discovered or visited. `setTileBookmark` applies the same permission, then
 * creates or updates the one bookmark of that coordinate. The manual clock drives the timestamps
 * and thereby the display order.
 */
#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string bookmarkLocal(GameWorldEngine::localPlayerID);

// `isAI` matters to the rules: it makes the player a rival whose tiles must be seen before they
// can be marked.
PlayerState bookmarkPlayer(const std::string& id, bool isAI = false) {
  return PlayerState({.id = id, .displayName = "Name", .factionColorHex = "#EC4899", .isAI = isAI, .lrBalance = 5});
}

HexTile bookmarkOwnedTile(HexCoordinate c, const std::string& owner) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = 3;
  return tile;
}

class BookmarkRulesTest : public ::testing::Test {
 protected:
  // The seeded id source is set before the world is built, so ids drawn from then on come from it.
  void SetUp() override {
    engine.setIDRandomSource(ids);
    engine.setupSoloPlayerWorld({0, 0}, true, false, "Me", 1, clock.now());
  }

  ManualClock clock{Date(700'000'000)};
  // Declared before `engine`, so it is destroyed after the engine that was given it.
  SeededRandomSource ids{7};
  GameWorldEngine engine{false, 2, clock};
};

// Builds its own engine because the fixture would set up a home base. The player even owns the
// tile here, and is still refused.
TEST(BookmarkRulesBeforeHomeBase, EverythingIsRefused) {
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
  engine.registerPlayer(bookmarkPlayer(bookmarkLocal));
  engine.setTile(bookmarkOwnedTile({0, 0}, bookmarkLocal));
  EXPECT_FALSE(engine.canBookmarkTile({0, 0}, bookmarkLocal));
  EXPECT_FALSE(engine.setTileBookmark({0, 0}, "Home", TileBookmarkTag::rally, bookmarkLocal).has_value());
  EXPECT_TRUE(engine.tileBookmarks().empty());
}

TEST_F(BookmarkRulesTest, OtherHumansTilesAreMarkableAtAnyDistanceRivalsOnlyWhenSeen) {
  // "human" has no player record and no faction entry and still counts as another human. The two
  // rivals are known in different ways: "ai" through its player flag, "faction-x" through the
  // faction table.
  engine.setTile(bookmarkOwnedTile({20, 0}, "human"));
  engine.registerPlayer(bookmarkPlayer("ai", true));
  engine.setTile(bookmarkOwnedTile({0, 20}, "ai"));
  engine.setTile(bookmarkOwnedTile({20, 20}, "faction-x"));
  engine.aiFactions().insert_or_assign("faction-x", AIFaction("faction-x", "X", AIArchetype::pragmaticMerchant,
                                                              "#F59E0B", {20, 20}));
  // Counted after the three far tiles are placed. The tile set at (4, 0) below is the one addition
  // expected, hence `stored + 1` at the end.
  const std::size_t stored = engine.tiles().size();
  EXPECT_TRUE(engine.canBookmarkTile({20, 0}, bookmarkLocal));
  EXPECT_FALSE(engine.canBookmarkTile({0, 20}, bookmarkLocal));
  EXPECT_FALSE(engine.canBookmarkTile({20, 20}, bookmarkLocal));
  // A rival tile just outside vision: distance 4 from the only owned tile.
  engine.setTile(bookmarkOwnedTile({4, 0}, "faction-x"));
  EXPECT_FALSE(engine.canBookmarkTile({4, 0}, bookmarkLocal));
  EXPECT_FALSE(engine.canBookmarkTile({50, 50}, bookmarkLocal));
  // Asking never grows the map.
  EXPECT_EQ(engine.tiles().size(), stored + 1);
}

TEST_F(BookmarkRulesTest, VisionRadiusAndVisitedCoordinatesAllow) {
  // Nothing discovered beyond the start: clear it to test the vision rule.
  PlayerState me = engine.players().at(bookmarkLocal);
  // With the discoveries gone, vision from the start tile reaches two hexes: (2, 0) is allowed and
  // (3, 0) is not. The visited (9, 9) is allowed at any distance, without being stored as a tile.
  me.discoveredCoordinates.clear();
  me.footstepVisitedCoordinates.insert({9, 9});
  engine.registerPlayer(me);
  EXPECT_TRUE(engine.canBookmarkTile({2, 0}, bookmarkLocal));
  EXPECT_FALSE(engine.canBookmarkTile({3, 0}, bookmarkLocal));
  EXPECT_TRUE(engine.canBookmarkTile({9, 9}, bookmarkLocal));
  EXPECT_FALSE(engine.tiles().contains(HexCoordinate(9, 9)));
  // `me` is the test's own copy, so the new discovery counts once the record is registered again.
  me.discoveredCoordinates.insert({3, 0});
  engine.registerPlayer(me);
  EXPECT_TRUE(engine.canBookmarkTile({3, 0}, bookmarkLocal));
}

TEST_F(BookmarkRulesTest, NewBookmarksGetNamesCutOrDefaulted) {
  // A name of nothing but spaces falls back to the coordinate.
  const auto blank = engine.setTileBookmark({1, -1}, "   ", TileBookmarkTag::farm, bookmarkLocal);
  ASSERT_TRUE(blank.has_value());
  EXPECT_EQ(blank->name, "Hex (1, -1)");
  EXPECT_EQ(blank->createdAt(), clock.now());
  EXPECT_EQ(blank->updatedAt, clock.now());
  EXPECT_TRUE(engine.isBookmarked({1, -1}));
  EXPECT_EQ(engine.bookmark({1, -1}), blank);

  // Trimming comes before the cut to 32 characters. Cutting first would spend two of the 32 on the
  // leading spaces and leave 30 letters.
  const auto longName = engine.setTileBookmark({0, 1}, "  " + std::string(40, 'x') + "\n", TileBookmarkTag::rally,
                                               bookmarkLocal);
  ASSERT_TRUE(longName.has_value());
  EXPECT_EQ(longName->name, std::string(32, 'x'));
  EXPECT_NE(longName->id(), blank->id());
}

TEST_F(BookmarkRulesTest, UpdateKeepsIdentityAndABlankNameKeepsTheOldOne) {
  const auto first = engine.setTileBookmark({1, 0}, "Ford", TileBookmarkTag::chokepoint, bookmarkLocal);
  ASSERT_TRUE(first.has_value());
  // Moves time on, so that a changed `updatedAt` can be told from the kept `createdAt`.
  clock.advance(30);
  const auto updated = engine.setTileBookmark({1, 0}, " \t ", TileBookmarkTag::tradeHub, bookmarkLocal);
  ASSERT_TRUE(updated.has_value());
  EXPECT_EQ(updated->name, "Ford");
  EXPECT_EQ(updated->tag, TileBookmarkTag::tradeHub);
  EXPECT_EQ(updated->updatedAt, clock.now());
  EXPECT_EQ(updated->createdAt(), first->createdAt());
  EXPECT_EQ(updated->id(), first->id());
  // The coordinate is the key: marking it a third time renames the bookmark, and the count stays
  // at one.
  const auto renamed = engine.setTileBookmark({1, 0}, " Bridge ", TileBookmarkTag::tradeHub, bookmarkLocal);
  EXPECT_EQ(renamed->name, "Bridge");
  EXPECT_EQ(engine.tileBookmarks().size(), 1u);
}

// The tile is wild and far out of sight. The refusal is an empty result, not an exception.
TEST_F(BookmarkRulesTest, RefusedBookmarkChangesNothing) {
  EXPECT_FALSE(engine.setTileBookmark({40, 40}, "Far", TileBookmarkTag::rally, bookmarkLocal).has_value());
  EXPECT_TRUE(engine.tileBookmarks().empty());
}

TEST_F(BookmarkRulesTest, DisplayOrderIsNewestThenNameIgnoringCase) {
  // These two share a timestamp, so the name decides and "Alpha" comes before "beta", against the
  // order of insertion. "zulu" is last by name but leads because it is one second newer.
  engine.setTileBookmark({1, 0}, "beta", TileBookmarkTag::rally, bookmarkLocal);
  engine.setTileBookmark({0, 1}, "Alpha", TileBookmarkTag::rally, bookmarkLocal);
  clock.advance(1);
  engine.setTileBookmark({-1, 0}, "zulu", TileBookmarkTag::rally, bookmarkLocal);
  std::vector<std::string> names;
  for (const auto& b : engine.sortedTileBookmarks()) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"zulu", "Alpha", "beta"}));
}

TEST_F(BookmarkRulesTest, RemovingAnUnmarkedCoordinateIsHarmless) {
  engine.setTileBookmark({1, 0}, "Keep", TileBookmarkTag::rally, bookmarkLocal);
  // Removing a coordinate without a bookmark must not touch the one stored at (1, 0).
  engine.removeTileBookmark({0, 1});
  EXPECT_FALSE(engine.isBookmarked({0, 1}));
  EXPECT_EQ(engine.tileBookmarks().size(), 1u);
  engine.removeTileBookmark({1, 0});
  EXPECT_TRUE(engine.tileBookmarks().empty());
  EXPECT_FALSE(engine.bookmark({1, 0}).has_value());
}

}  // namespace
}  // namespace tilora
