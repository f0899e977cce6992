// The render-entry cache: the signature moves exactly when one of its inputs
// does, the entries' flags and neighbour indicators follow the rules, and a
// rebuild never stores a tile in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "app/map/host/render_entry_cache.hpp"
#include "core/base/random.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace tilora::app {
namespace {

using namespace map_test;

// Builds prepared entries from a fake board and checks when they are rebuilt, what each one holds
// and that the engine's tile count stays the same. A test changes the board, calls rebuild and
// then reads entries() or fogClouds(); the returned bool tells whether the arrays were built again
// or kept. The fixture supplies a small board and one cache, while the table and random tests make
// their own so that no case inherits another's signature. The random test closes the file by
// comparing a long-lived cache with a forced build from an empty one after each step.
class RenderEntryCacheTest : public ::testing::Test {
 protected:
  // The layout the numbers below rest on: two own tiles side by side, a wild tile at (2, 0) that
  // touches (1, 0), and another at (0, 1) that touches (0, 0). Changing a power or a place here
  // shifts edge masks, distances and the quick-pour badge.
  void SetUp() override {
    board.world().setTile(ownedTile({0, 0}, local, 3));
    board.world().setTile(ownedTile({1, 0}, local, 2));
    board.world().setTile(wildTile({2, 0}));
    board.world().setTile(wildTile({0, 1}));
  }
  // Scans the entries and hands out a reference into the cache's own array. A test that needs the
  // entry after another rebuild must copy it first. A missing tile throws, so the test fails at
  // once instead of checking a default entry.
  const PreparedHexRenderEntry& entry(HexCoordinate c) const {
    for (const auto& e : cache.entries()) {
      if (e.tile.coordinate() == c) return e;
    }
    throw std::runtime_error("no entry for " + key(c));
  }
  // For tests about tiles that are left out, where entry() would throw.
  bool hasEntry(HexCoordinate c) const {
    for (const auto& e : cache.entries()) {
      if (e.tile.coordinate() == c) return true;
    }
    return false;
  }

  FakeBoard board;
  // Starts without a kept signature, so the first unforced rebuild in a test returns true.
  RenderEntryCache cache;
};

// The second argument forces the build. Without it, an unchanged board returns false and leaves
// the entries alone; with it, true comes back even when nothing changed since the call before.
TEST_F(RenderEntryCacheTest, SecondCallWithoutChangesKeepsTheEntriesAndForceAlwaysRebuilds) {
  EXPECT_TRUE(cache.rebuild(board, false));
  // A copy on purpose: a reference would compare the array with itself after the next call.
  const auto before = cache.entries();
  EXPECT_FALSE(cache.rebuild(board, false));
  EXPECT_EQ(cache.entries(), before);
  EXPECT_TRUE(cache.rebuild(board, true));
  // Forced twice in a row, so that the first forced build cannot be what makes the second return
  // true.
  EXPECT_TRUE(cache.rebuild(board, true));
}

// One change to a board that has already been built once, and whether the next unforced rebuild
// must notice it.
struct SignatureCase {
  // Goes into the failure message, since all rows share the same two checks.
  const char* name;
  std::function<void(FakeBoard&)> change;
  bool rebuilds;
};

// A signature that misses an input would leave stale entries on screen, and one that takes in too
// much would rebuild for nothing. The table holds both kinds: rows marked true must rebuild, and
// the last three must not.
TEST_F(RenderEntryCacheTest, SignatureChangesExactlyWhenAnInputChanges) {
  const SignatureCase cases[] = {
      {"state version", [](FakeBoard& b) { ++b.version; }, true},
      {"map layer", [](FakeBoard& b) { b.layer = MapLayerMode::tactical; }, true},
      {"resource icons", [](FakeBoard& b) { b.resourceIcons = false; }, true},
      {"placement", [](FakeBoard& b) { b.placing = true; }, true},
      {"selection", [](FakeBoard& b) { b.selected = HexCoordinate(2, 0); }, true},
      {"attack source", [](FakeBoard& b) { b.attackSource = HexCoordinate(1, 0); }, true},
      {"drag source", [](FakeBoard& b) { b.dragSource = HexCoordinate(0, 0); }, true},
      {"drag target", [](FakeBoard& b) { b.dragTarget = HexCoordinate(2, 0); }, true},
      {"candidate", [](FakeBoard& b) { b.candidate = HexCoordinate(5, 5); }, true},
      {"anchor", [](FakeBoard& b) { b.anchor.latitude += 0.01; }, true},
      {"tile count", [](FakeBoard& b) { b.world().setTile(wildTile({9, 9})); }, true},
      {"command source", [](FakeBoard& b) { b.machine.enterCommandReady({0, 0}); }, true},
      {"quick pour", [](FakeBoard& b) { b.machine.toggleQuickPour(true); }, true},
      {"faction colour", [](FakeBoard& b) { b.factionColor = "#3B82F6"; }, true},
      {"avatar colour", [](FakeBoard& b) { b.avatarColor = "#F97316"; }, true},
      {"walk", [](FakeBoard& b) {
         PlayerState p = b.localPlayer();
         p.activeStride = StrideSession(UUID(), Date(1000), {0, 0}, false, false);
         b.world().addPlayer(p);
       },
       true},
      {"reserve", [](FakeBoard& b) {
         PlayerState p = b.localPlayer();
         p.lrBalance += 1;
         b.world().addPlayer(p);
       },
       true},
      {"ranged targeting",
       [](FakeBoard& b) { b.ranged = RangedTargetingSession{{0, 0}, RangedAttackKind::mortar, 2, {{2, 0}}}; }, true},
      {"colour vision", [](FakeBoard& b) { b.settings.accessibility.colorblindMode = ColorblindPaletteMode::tritanopia; },
       true},
      {"high contrast", [](FakeBoard& b) { b.settings.accessibility.highContrastBorders = true; }, true},
      {"prism height", [](FakeBoard& b) { b.settings.experience.prismHeightScale = PrismHeightScale::tall; }, true},
      {"larger labels", [](FakeBoard& b) { b.settings.accessibility.largerTileLabels = true; }, true},
      // Not part of the signature: picked up at the next rebuild.
      {"theme", [](FakeBoard& b) { b.theme = AppThemeMode::light; }, false},
      {"camera pitch", [](FakeBoard& b) { b.pitch = 40; }, false},
      {"tile power without a version bump", [](FakeBoard& b) { b.world().setTile(ownedTile({0, 0}, local, 7)); },
       false},
  };
  for (const SignatureCase& c : cases) {
    // A new board and cache for each row, so that a change such as a raised version cannot leak
    // into the next row and cause its rebuild.
    FakeBoard fresh;
    fresh.world().setTile(ownedTile({0, 0}, local, 3));
    fresh.world().setTile(wildTile({2, 0}));
    RenderEntryCache own;
    // Stores the signature that the change is measured against; without this call every row would
    // rebuild as a first build.
    own.rebuild(fresh, false);
    c.change(fresh);
    // Unforced, so the result depends on the signature alone.
    EXPECT_EQ(own.rebuild(fresh, false), c.rebuilds) << c.name;
    // With no further change the answer must be false for both kinds of row: a rebuild has to keep
    // the new signature, or the board would be built again on each call.
    EXPECT_FALSE(own.rebuild(fresh, false)) << c.name << " settles";
  }
}

// Gives every bookmark the same two dates, so the digest comparisons below do not turn on time.
TileBookmark mark(HexCoordinate c, std::string_view name, TileBookmarkTag tag) {
  return TileBookmark(UUID(), c, name, tag, Date(1), Date(1));
}

// Compares digests of lists that differ in one respect at a time. A field left out of the digest
// would let an edited bookmark pass for an unchanged one.
TEST_F(RenderEntryCacheTest, BookmarkDigestFollowsNameTagCoordinateAndOrder) {
  TileBookmark a = mark({1, 2}, "North", TileBookmarkTag::farm);
  TileBookmark b = mark({3, 4}, "South", TileBookmarkTag::rally);
  const auto base = digestOfBookmarks({a, b});
  // The same list must digest to the same value again, otherwise the inequalities that follow
  // would prove nothing.
  EXPECT_EQ(digestOfBookmarks({a, b}), base);
  // Same two bookmarks, other order: the digest depends on position, not just on the set of
  // bookmarks.
  EXPECT_NE(digestOfBookmarks({b, a}), base);
  // One letter shorter, with the tag, the coordinate and the second bookmark as before.
  EXPECT_NE(digestOfBookmarks({mark({1, 2}, "Nort", TileBookmarkTag::farm), b}), base);
  EXPECT_NE(digestOfBookmarks({mark({1, 2}, "North", TileBookmarkTag::frontier), b}), base);
  // Only r differs, 3 instead of 2, so both parts of the coordinate cannot be reduced to q.
  EXPECT_NE(digestOfBookmarks({mark({1, 3}, "North", TileBookmarkTag::farm), b}), base);
  // Text moved between the name and the tag's neighbour does not collide.
  EXPECT_NE(digestOfBookmarks({mark({1, 2}, "ab", TileBookmarkTag::farm)}),
            digestOfBookmarks({mark({1, 2}, "a", TileBookmarkTag::farm)}));
}

TEST_F(RenderEntryCacheTest, NoVisibleTilesGiveEmptyArraysAndCountAsRebuilt) {
  // An override that is present but empty means that no tile is shown, although the world still
  // holds the four tiles of the fixture.
  board.visibleOverride = std::vector<HexTile>{};
  // A first build counts as a rebuild even when it yields nothing.
  EXPECT_TRUE(cache.rebuild(board, false));
  EXPECT_TRUE(cache.entries().empty());
  EXPECT_TRUE(cache.fogClouds().empty());
  // The empty result is kept like any other. Taking empty arrays as a sign of "not built yet"
  // would break this and rebuild an empty board each time.
  EXPECT_FALSE(cache.rebuild(board, false));
}

// Walks outward along the row r = 0: own at 0 and 1, then wild at 2 (one step from territory) and
// wild at 3 (two steps). Each ring has its own flag, and a tile carries just one of them.
TEST_F(RenderEntryCacheTest, TerritoryFlagsAndFrontierEdges) {
  board.world().setTile(wildTile({3, 0}));
  cache.rebuild(board, false);
  const auto& own = entry({0, 0});
  EXPECT_TRUE(own.isPlayerOwned);
  EXPECT_EQ(own.factionColorHex, std::optional<std::string>("#22C55E"));
  // Bit n stands for edge n: 0x3E is binary 111110, so bits 1 to 5 are set and bit 0 is clear.
  EXPECT_EQ(own.distToOwned, 0);
  // Edge 0 (east) faces the own tile at (1, 0); every other edge is foreign.
  EXPECT_EQ(own.frontierEdgeMask, 0x3E);
  // Own tiles are drawn slightly smaller than wild ones, which keep the full scale of 1.0 checked
  // below.
  EXPECT_DOUBLE_EQ(own.brickScale, 0.97);
  EXPECT_TRUE(entry({2, 0}).isAdjacentWild);
  EXPECT_FALSE(entry({2, 0}).isOuterDiscovered);
  EXPECT_TRUE(entry({3, 0}).isOuterDiscovered);
  // Measured to the nearest own tile, (1, 0), which gives 2; from (0, 0) it would be 3.
  EXPECT_EQ(entry({3, 0}).distToOwned, 2);
  EXPECT_DOUBLE_EQ(entry({3, 0}).brickScale, 1.0);
  // Frontier edges belong to the territory's side, so a wild tile has none.
  EXPECT_EQ(entry({3, 0}).frontierEdgeMask, 0);
  // An own tile's capacity must agree with the engine's answer for that tile and owner, so the
  // test asks the engine instead of fixing a number. The wild tile below has 10.
  EXPECT_EQ(own.maxLRCapacity, board.world().maxTileLRCapacity({0, 0}, local));
  EXPECT_EQ(entry({2, 0}).maxLRCapacity, 10);
}

// The decoration profile is no longer stored per entry: what it derives is
// the profile of the tile's own biome and coordinate, and follows a change
// of the tile's biome.
TEST_F(RenderEntryCacheTest, AnEntrysBiomeProfileIsItsTilesOwn) {
  // Given a biome of its own so that the later switch to desert is a real change.
  HexTile forest = wildTile({3, 0});
  forest.biome = TerrainBiome::forestAndJungle;
  board.world().setTile(forest);
  cache.rebuild(board, false);
  // Without this guard the loop would pass on an empty board.
  ASSERT_FALSE(cache.entries().empty());
  for (const PreparedHexRenderEntry& e : cache.entries()) {
    EXPECT_EQ(e.biomeProfile(), HexBiomeProfile(e.tile.biome, e.tile.coordinate())) << key(e.tile.coordinate());
  }
  // A copy, so that changing its biome leaves the cached entry as it was for the last comparison.
  PreparedHexRenderEntry e = entry({3, 0});
  EXPECT_EQ(e.biomeProfile().biome, TerrainBiome::forestAndJungle);
  e.tile.biome = TerrainBiome::desert;
  // The profile is worked out when asked for, from the tile's present biome; a stored one would
  // still describe the forest.
  EXPECT_EQ(e.biomeProfile(), HexBiomeProfile(TerrainBiome::desert, HexCoordinate{3, 0}));
  EXPECT_NE(e.biomeProfile(), entry({3, 0}).biomeProfile());
}

// A rival's tile is coloured by the player's own standing toward it, the one
// the attack rules read: a pact it signed with another faction is not the
// player's.
TEST_F(RenderEntryCacheTest, ARivalAtWarIsShownAtWarAfterItsPactWithAnother) {
  // Takes the place of the fixture's wild tile at (2, 0).
  board.world().setTile(ownedTile({2, 0}, "f-war", 2));
  board.world().setDiplomaticRelation(DiplomaticRelation::hostile, local, "f-war");
  // The pact names two other factions, so the local player's hostile relation has to stand.
  // Looking for just any relation of the owner could find this one instead.
  board.world().setDiplomaticRelation(DiplomaticRelation::pact, "f-war", "f-other");
  cache.rebuild(board, true);
  EXPECT_TRUE(entry({2, 0}).isRivalOwned);
  EXPECT_EQ(entry({2, 0}).diplomaticRelation, DiplomaticRelation::hostile);
}

// A window limits which tiles get an entry, not what those tiles know of their surroundings.
// Neighbours must still be looked up beyond its rim, or borders would appear along the window's
// edge.
TEST_F(RenderEntryCacheTest, AWindowBuildsOnlyItsTilesWhichSeeTheirNeighboursAsWithoutOne) {
  cache.rebuild(board, true);
  // Copied, because the windowed builds below replace the cache's entries.
  const PreparedHexRenderEntry whole00 = entry({0, 0});
  const PreparedHexRenderEntry whole20 = entry({2, 0});

  // Each tile alone in its window: its own tile beside it lies outside.
  cache.rebuild(board, true, BoardWindow{{0, 0}, 0});
  ASSERT_EQ(cache.entries().size(), 1u);
  // Compares the whole entry: its east edge must stay unmarked although the own tile at (1, 0) has
  // no entry in this build.
  EXPECT_EQ(entry({0, 0}), whole00);
  cache.rebuild(board, true, BoardWindow{{2, 0}, 0});
  ASSERT_EQ(cache.entries().size(), 1u);
  EXPECT_EQ(entry({2, 0}), whole20);
  // The own tile that makes it adjacent, (1, 0), lies outside the window.
  EXPECT_TRUE(entry({2, 0}).isAdjacentWild);

  // Radius 1 reaches (1, 0) and (0, 1), each one step away, and stops short of (2, 0) at two
  // steps.
  cache.rebuild(board, true, BoardWindow{{0, 0}, 1});
  EXPECT_TRUE(hasEntry({1, 0}) && hasEntry({0, 1}));
  EXPECT_FALSE(hasEntry({2, 0}));
}

// The window takes part in the decision to rebuild: a new radius, a new centre and dropping the
// window each count as a change, even with an untouched board. Otherwise the entries of the
// earlier window would remain on screen.
TEST_F(RenderEntryCacheTest, AnotherWindowRebuildsAndTheSameKeepsTheEntries) {
  EXPECT_TRUE(cache.rebuild(board, false, BoardWindow{{0, 0}, 1}));
  EXPECT_FALSE(cache.rebuild(board, false, BoardWindow{{0, 0}, 1}));
  EXPECT_TRUE(cache.rebuild(board, false, BoardWindow{{0, 0}, 2}));
  EXPECT_TRUE(cache.rebuild(board, false, BoardWindow{{1, 0}, 2}));
  // No window is a state of its own, different from the last one of radius 2 around (1, 0).
  EXPECT_TRUE(cache.rebuild(board, false));
}

// Without territory no wild tile counts as near or far from it.
TEST_F(RenderEntryCacheTest, WithoutOwnTilesEveryDistanceIs99) {
  // The fixture's board has own tiles, so this test needs one that holds wild tiles alone.
  FakeBoard empty;
  empty.world().setTile(wildTile({0, 0}));
  empty.world().setTile(wildTile({1, 0}));
  RenderEntryCache own;
  own.rebuild(empty, false);
  for (const auto& e : own.entries()) {
    // 99 stands for "no territory" here, not for a measured distance; neither ring flag may be
    // derived from it.
    EXPECT_EQ(e.distToOwned, 99);
    EXPECT_FALSE(e.isAdjacentWild);
    EXPECT_FALSE(e.isOuterDiscovered);
  }
}

// Checks the cache's distances against a brute-force minimum over the own tiles. They are spread
// out so that different wild tiles have different nearest ones.
TEST_F(RenderEntryCacheTest, DistancesMatchTheNearestOwnTileOnAScatteredBoard) {
  FakeBoard scattered;
  std::vector<HexCoordinate> owned = {{0, 0}, {5, -2}, {-7, 3}};
  for (HexCoordinate c : owned) scattered.world().setTile(ownedTile(c, local, 2));
  for (std::int64_t q = -12; q <= 12; q += 3) {
    for (std::int64_t r = -12; r <= 12; r += 4) {
      // The grid runs over (0, 0), which is already owned. Without the check a wild tile would
      // replace it and the expected distances, taken from the owned list, would be wrong.
      if (!scattered.world().tiles().find({q, r})) scattered.world().setTile(wildTile({q, r}));
    }
  }
  scattered.world().setTile(wildTile({400, -300}));  // far beyond the walk's budget
  RenderEntryCache own;
  own.rebuild(scattered, false);
  for (const auto& e : own.entries()) {
    // 1 << 30 lies far above any distance on this board, so the first own tile always replaces it.
    std::int64_t best = 1 << 30;
    for (HexCoordinate c : owned) best = std::min(best, c.distance(e.tile.coordinate()));
    // For the tile at (400, -300) the nearest own tile is (5, -2): the offsets are 395 and -298,
    // which makes 395 steps. The distance must stay exact there too, not stop at some cap.
    EXPECT_EQ(e.distToOwned, best) << key(e.tile.coordinate());
  }
}

// Leaving a tile out must not make the border beside it vanish: the edge toward it is marked just
// as an edge toward a shown foreign tile is.
TEST_F(RenderEntryCacheTest, AProfileWithoutWildTilesLeavesThemOutAndMarksTheirEdges) {
  board.layer = MapLayerMode::myRegion;
  cache.rebuild(board, false);
  EXPECT_FALSE(hasEntry({2, 0}));
  EXPECT_FALSE(hasEntry({0, 1}));
  // (1, 0) borders the left-out wild tile (2, 0) on its east edge.
  EXPECT_TRUE(entry({1, 0}).frontierEdgeMask & 0x01);
  // Its east neighbour is the own tile (1, 0), so bit 0 stays clear.
  EXPECT_FALSE(entry({0, 0}).frontierEdgeMask & 0x01);
}

// The rival's tile is left out of this layer, yet the own tile beside it must still report the
// contact, so the answer has to come from the engine.
TEST_F(RenderEntryCacheTest, BorderContactAsksTheEngineWithoutStoringTiles) {
  board.world().addPlayer(player("rival", 5));
  board.world().setTile(ownedTile({0, -1}, "rival", 2));
  board.layer = MapLayerMode::myRegion;
  // Taken after the setup and the layer change, so that it measures the rebuild alone.
  const std::size_t before = board.world().tiles().size();
  cache.rebuild(board, false);
  EXPECT_EQ(board.world().tiles().size(), before);
  // Edge 4 (north-west) of (0, 0) touches the rival; the rival is not shown.
  EXPECT_EQ(entry({0, 0}).borderContactEdgeMask, 0x10);
  EXPECT_FALSE(hasEntry({0, -1}));
  // A second witness that nothing was stored: the tile count is part of the signature, so a tile
  // added during the build would cause a rebuild here.
  EXPECT_FALSE(cache.rebuild(board, false));
}

// While the home base is being placed, the candidate alone plays the part of the territory. The
// world's own tiles keep their ownership but lose their frontier edges, and command previews are
// switched off.
TEST_F(RenderEntryCacheTest, PlacingTheHomeBaseTreatsTheCandidateAsTerritoryAndSelection) {
  board.world().setTile(wildTile({3, 0}));
  board.placing = true;
  board.candidate = {2, 0};
  // A source is armed on purpose: the loop at the end shows that placement suppresses its flag and
  // its indicators.
  board.machine.enterCommandReady({0, 0});
  cache.rebuild(board, false);
  const auto& candidate = entry({2, 0});
  EXPECT_TRUE(candidate.isPlayerOwned);
  // isPlayerOwned follows the preview while isOwned follows the world, where this tile is still
  // wild. Code that needs real ownership must not read the first one during placement.
  EXPECT_FALSE(candidate.isOwned);
  EXPECT_TRUE(candidate.isCandidateHomeBase);
  EXPECT_TRUE(candidate.isSelected);
  // 0x3F sets all six edges, including the one toward the world's own tile at (1, 0), which does
  // not count as territory here.
  EXPECT_EQ(candidate.frontierEdgeMask, 0x3F);
  EXPECT_DOUBLE_EQ(candidate.brickScale, 0.97);
  EXPECT_TRUE(entry({3, 0}).isAdjToSelected);
  EXPECT_TRUE(entry({3, 0}).isExpansionTarget);
  // Adjacent to the candidate, not to a world tile: the nearest own tile of the world is (1, 0),
  // two steps away.
  EXPECT_TRUE(entry({3, 0}).isAdjacentWild);
  EXPECT_EQ(entry({3, 0}).frontierEdgeMask, 0);
  // An own tile of the world next to the candidate is own, not a target.
  EXPECT_TRUE(entry({1, 0}).isAdjToSelected);
  EXPECT_FALSE(entry({1, 0}).isExpansionTarget);
  EXPECT_EQ(entry({1, 0}).frontierEdgeMask, 0);
  for (const auto& e : cache.entries()) {
    EXPECT_FALSE(e.neighborIndicator) << key(e.tile.coordinate());
    EXPECT_FALSE(e.isRangedSource || e.isRangedTarget || e.isCommandSource);
  }
}

// What an armed source would do to its neighbour.
struct IndicatorCase {
  const char* name;
  // The rows agree with a transfer that leaves 1 LR behind: from 2 LR the pill says +1.
  std::int64_t sourceLR;
  std::optional<CombatUnitType> sourceUnit;
  bool sourceUnderSiege;
  // The neighbour at (1, 0): "wild", "own" or a relation to a rival.
  std::string neighbour;
  // Has no effect in the rows with a wild neighbour, whose tile is made without it.
  std::int64_t neighbourLR;
  bool neighbourUnit;
  bool neighbourUnderSiege;
  std::optional<std::string> pillText;  // none: no indicator; "dot": a wild dot
  // Comes last with a default, so that a row without a shield can leave it out.
  std::int64_t neighbourShield = 0;
};

// For transfers the pill shows the smaller of what the source can spare and the room under the
// cap. With 5 LR onto 8 of 10, it could spare 4 but there is room for 2, so the text is "+2". A
// unit is named in the pill when it can move along, even if no LR can.
TEST(RenderEntryIndicators, WhatACommandWouldDoToEachNeighbour) {
  const IndicatorCase cases[] = {
      {"1 LR without a unit", 1, std::nullopt, false, "wild", 0, false, false, std::nullopt},
      {"wild neighbour", 2, std::nullopt, false, "wild", 0, false, false, "dot"},
      {"own with room", 2, std::nullopt, false, "own", 1, false, false, "⇢ +1"},
      {"own full", 5, std::nullopt, false, "own", 10, false, false, std::nullopt},
      {"archer and room 2", 5, CombatUnitType::archer, false, "own", 8, false, false, "⇢ +2 & Archer"},
      {"archer onto a full tile", 5, CombatUnitType::archer, false, "own", 10, false, false, "⇢ Archer"},
      {"archer at 1 LR", 1, CombatUnitType::archer, false, "own", 3, false, false, "⇢ Archer"},
      {"archer onto a unit", 5, CombatUnitType::archer, false, "own", 8, true, false, "⇢ +2"},
      {"neighbour under siege", 5, std::nullopt, false, "own", 1, false, true, std::nullopt},
      {"both under siege", 5, std::nullopt, true, "own", 8, false, true, "⇢ +2"},
      {"neutral rival", 3, std::nullopt, false, "neutral", 2, false, false, "⚖️ War?"},
      {"pact rival", 3, std::nullopt, false, "pact", 2, false, false, std::nullopt},
      {"trade partner", 3, std::nullopt, false, "tradePartner", 2, false, false, std::nullopt},
      // A move onto a coalition ally's tile grows it, as the drag does.
      {"coalition ally", 3, std::nullopt, false, "coalitionAlly", 2, false, false, "⇢ +2"},
      {"besieged coalition ally", 3, std::nullopt, false, "coalitionAlly", 2, false, true, std::nullopt},
      {"hostile without a chance", 2, std::nullopt, false, "hostile", 9, false, false, std::nullopt},
      {"hostile and weak", 9, std::nullopt, false, "hostile", 1, false, false, "⚔️ +7"},
      // The rules refuse a shielded tile, at war or not.
      {"shielded hostile", 9, std::nullopt, false, "hostile", 1, false, false, std::nullopt, 3},
      {"shielded neutral", 3, std::nullopt, false, "neutral", 2, false, false, std::nullopt, 3},
  };
  for (const IndicatorCase& c : cases) {
    // Board and cache are new for each row, so relations, shields and sieges do not carry over.
    FakeBoard board;
    HexTile source = ownedTile({0, 0}, local, c.sourceLR);
    if (c.sourceUnit) source.combatUnit = CombatUnitState{*c.sourceUnit, 1};
    source.isUnderSiege = c.sourceUnderSiege;
    board.world().setTile(source);
    // Every name other than "wild" and "own" makes a rival's tile; the relation itself is set
    // further down.
    HexTile n = c.neighbour == "wild" ? wildTile({1, 0})
                : c.neighbour == "own" ? ownedTile({1, 0}, local, c.neighbourLR)
                                       : ownedTile({1, 0}, "rival", c.neighbourLR);
    if (c.neighbourUnit) n.combatUnit = CombatUnitState{CombatUnitType::vanguard, 1};
    n.isUnderSiege = c.neighbourUnderSiege;
    n.starterShieldTurns = c.neighbourShield;
    board.world().setTile(n);
    if (c.neighbour != "wild" && c.neighbour != "own") {
      board.world().addPlayer(player("rival", 5));
      // A name that matches no branch ends up neutral, which is how the "neutral" rows get their
      // relation. A row with a new relation therefore needs a branch of its own.
      const DiplomaticRelation relation = c.neighbour == "pact"            ? DiplomaticRelation::pact
                                          : c.neighbour == "tradePartner"  ? DiplomaticRelation::tradePartner
                                          : c.neighbour == "coalitionAlly" ? DiplomaticRelation::coalitionAlly
                                          : c.neighbour == "hostile"       ? DiplomaticRelation::hostile
                                                                           : DiplomaticRelation::neutral;
      board.world().setDiplomaticRelation(relation, local, "rival");
    }
    // A far tile with no neighbour relation never gets one.
    board.world().setTile(wildTile({3, 0}));
    // A source with a unit can act at 1 LR, as the view model allows.
    board.liftRule = [](const HexTile& t) {
      return t.ownership.ownerID() == std::optional<std::string>(local) && (t.lr > 1 || t.combatUnit);
    };
    board.machine.enterCommandReady({0, 0});
    RenderEntryCache cache;
    cache.rebuild(board, false);
    // Stays empty when the neighbour's entry has no indicator, which is what the rows without pill
    // text expect.
    std::optional<PreparedNeighborIndicator> got;
    for (const auto& e : cache.entries()) {
      if (e.tile.coordinate() == HexCoordinate(1, 0)) got = e.neighborIndicator;
      // Neither the armed source itself nor the tile three steps away may carry a preview.
      if (e.tile.coordinate() == HexCoordinate(3, 0) || e.tile.coordinate() == HexCoordinate(0, 0)) {
        EXPECT_FALSE(e.neighborIndicator) << c.name;
      }
    }
    // Brings the kinds of indicator down to one optional text, so that a single comparison covers
    // kind, wording and absence.
    std::optional<std::string> text;
    if (got) {
      if (std::holds_alternative<preparedNeighborIndicator::WildDot>(*got)) text = "dot";
      if (auto* f = std::get_if<preparedNeighborIndicator::FriendlyTransfer>(&*got)) {
        text = f->pill.text;
        // Checked for each transfer, whether it carries LR, a unit or both.
        EXPECT_EQ(f->pill.tint, TacticalPillTint::emerald);
        EXPECT_TRUE(f->pill.isCapture);
      }
      if (auto* o = std::get_if<preparedNeighborIndicator::CombatOutcome>(&*got)) text = o->pill.text;
    }
    EXPECT_EQ(text, c.pillText) << c.name;
  }
}

TEST_F(RenderEntryCacheTest, QuickPourBadgeAndRangedFlags) {
  board.machine.toggleQuickPour(true);
  cache.rebuild(board, false);
  ASSERT_TRUE(entry({0, 0}).isQuickPourEligible);
  // Asked from the engine, so the badge is tested against the same cap that the rules use.
  const std::int64_t cap = board.world().maxTileLRCapacity({0, 0}, local);
  // The 3 is the tile's LR from SetUp, shown as current over capacity.
  EXPECT_EQ(entry({0, 0}).quickPourBadge->text, "3/" + std::to_string(cap));
  EXPECT_EQ(entry({0, 0}).quickPourBadge->tint, TacticalPillTint::cyan);
  EXPECT_FALSE(entry({2, 0}).isQuickPourEligible);

  // Aiming wins over the armed source's preview.
  FakeBoard aiming;
  aiming.world().setTile(ownedTile({0, 0}, local, 3));
  aiming.world().setTile(wildTile({2, 0}));
  aiming.world().setTile(wildTile({3, 0}));
  // Gives the armed source one direct target, (3, 0). The aiming session set later has another,
  // (2, 0), so the two can be told apart.
  aiming.rangedSpecs[{0, 0}] = DirectRangedSpec{RangedAttackKind::archerVolley, {{3, 0}}};
  aiming.machine.enterCommandReady({0, 0});
  RenderEntryCache own;
  own.rebuild(aiming, false);
  // Returns a copy of the entry, so a result does not depend on the array that the next rebuild
  // replaces.
  auto find = [&own](HexCoordinate c) {
    for (const auto& e : own.entries()) {
      if (e.tile.coordinate() == c) return e;
    }
    throw std::runtime_error("missing");
  };
  EXPECT_TRUE(find({3, 0}).isRangedTarget);
  EXPECT_EQ(find({3, 0}).rangedTargetingKind, RangedAttackKind::archerVolley);
  aiming.ranged = RangedTargetingSession{{0, 0}, RangedAttackKind::mortar, 2, {{2, 0}}};
  // Unforced: starting to aim is enough to change the signature.
  own.rebuild(aiming, false);
  // The armed source's target has to go once a session is active; keeping both would offer a
  // target that the session does not hold.
  EXPECT_FALSE(find({3, 0}).isRangedTarget);
  EXPECT_TRUE(find({2, 0}).isRangedTarget);
  // The source carries the kind of shot as well, and now that of the session, not the archer's
  // volley.
  EXPECT_EQ(find({0, 0}).rangedTargetingKind, RangedAttackKind::mortar);
}

// Fog goes where no tile is shown, and just on the tactical layer. Going back to hybrid must clear
// the clouds of the build before.
TEST_F(RenderEntryCacheTest, TacticalLayerBuildsFogCloudsAroundTheShownTiles) {
  board.layer = MapLayerMode::tactical;
  cache.rebuild(board, false);
  ASSERT_FALSE(cache.fogClouds().empty());
  for (const auto& fog : cache.fogClouds()) EXPECT_FALSE(hasEntry(fog.tile.coordinate));
  board.layer = MapLayerMode::hybrid;
  cache.rebuild(board, false);
  EXPECT_TRUE(cache.fogClouds().empty());
}

// Random tile changes, each published with a new state version as the view
// model does, mixed with selection, layer and placement changes: the kept
// entries always equal a fresh full build, and every tile's distance to the
// territory equals a plain scan over the owned tiles shown. A few far tiles
// push the distance walk past its budget onto its rim measure.
std::vector<std::pair<HexCoordinate, std::int64_t>> fogOf(const RenderEntryCache& cache) {
  // Keeps the order of the clouds, so two caches must agree on order as well as on places and ring
  // depths.
  std::vector<std::pair<HexCoordinate, std::int64_t>> out;
  for (const auto& fog : cache.fogClouds()) out.emplace_back(fog.tile.coordinate, fog.tile.ringDepth);
  return out;
}

TEST(RenderEntryCachePropertyTest, RandomChangesKeepTheCacheEqualToAFullBuild) {
  const std::string rival = "rival-7";
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeded, and the failure messages name the seed and the step, so a failing run can be
    // repeated.
    SeededRandomSource random(seed);
    FakeBoard board;
    board.world().addPlayer(player(rival));
    board.world().setTile(ownedTile({0, 0}, local, 3));
    RenderEntryCache cache;
    // A small area of 11 by 11 coordinates, so that changes often hit a tile already laid and turn
    // its owner.
    const auto near = [&] { return HexCoordinate(random.nextInt(-5, 5), random.nextInt(-5, 5)); };
    for (int step = 0; step < 60; ++step) {
      // Rolls 0 to 5 change a near tile, 6 a far one, 7 the selection, 8 the layer and 9 the
      // placement. Rolls 10 and 11 change nothing and so test the kept entries.
      const std::int64_t roll = random.nextInt(0, 11);
      if (roll < 6) {
        const HexCoordinate c = near();
        switch (random.nextInt(0, 2)) {
          case 0:
            board.world().setTile(wildTile(c));
            break;
          case 1:
            board.world().setTile(ownedTile(c, local, random.nextInt(1, 9)));
            break;
          default:
            board.world().setTile(ownedTile(c, rival, random.nextInt(1, 9)));
            break;
        }
        // Needed because a replaced tile can leave the tile count as it was. Without a new version
        // the signature would not move, and the cache would rightly keep entries that the full
        // build no longer matches.
        ++board.version;
      } else if (roll == 6) {
        // At least 60 steps from the origin, far outside the area of the near tiles.
        const HexCoordinate far(random.nextInt(60, 120), random.nextInt(-120, -60));
        board.world().setTile(random.nextBool() ? wildTile(far) : ownedTile(far, local, 2));
        ++board.version;
      } else if (roll == 7) {
        board.selected = random.nextBool() ? std::optional<HexCoordinate>(near()) : std::nullopt;
      } else if (roll == 8) {
        board.layer = std::array{MapLayerMode::hybrid, MapLayerMode::tactical,
                                 MapLayerMode::myRegion}[static_cast<std::size_t>(random.nextInt(0, 2))];
      } else if (roll == 9) {
        board.placing = !board.placing;
        // The candidate moves even when the toggle ends the placement.
        board.candidate = near();
      }  // otherwise nothing changed: the entries are kept as they are
      cache.rebuild(board, false);

      // The yardstick: an empty cache with a forced build cannot reuse anything from earlier
      // steps.
      RenderEntryCache full;
      full.rebuild(board, true);
      ASSERT_EQ(cache.entries(), full.entries()) << "seed " << seed << " step " << step;
      ASSERT_EQ(fogOf(cache), fogOf(full)) << "seed " << seed << " step " << step;
      // During placement the candidate stands in for the territory, so the scan over own tiles is
      // left to the other steps. The comparison with the full build above has already been made.
      if (board.placing) continue;
      // Collected from the entries and not from the world, because the distance is measured to the
      // own tiles that are shown.
      std::vector<HexCoordinate> owned;
      for (const auto& e : cache.entries()) {
        if (e.isPlayerOwned) owned.push_back(e.tile.coordinate());
      }
      for (const auto& e : cache.entries()) {
        std::int64_t nearest = 99;  // the entry's value without territory
        if (!owned.empty()) {
          // The start value has to leave 99 behind, or longer distances would be cut: a wild tile
          // at (120, -60) is 120 steps from (0, 0), and a minimum that began at 99 would stay
          // there.
          nearest = std::numeric_limits<std::int64_t>::max();
          for (HexCoordinate o : owned) nearest = std::min(nearest, o.distance(e.tile.coordinate()));
        }
        ASSERT_EQ(e.distToOwned, nearest) << key(e.tile.coordinate()) << " seed " << seed << " step " << step;
      }
    }
  }
}

}  // namespace
}  // namespace tilora::app
