/*
 * Checks how a scene of the player's region is built from hex tiles and player records: which
 * tiles are shown, in what order, and with what height, colour, frontier contacts and flags. The
 * scene cases make a World, change it where needed and pass it to build(), which spreads an
 * Options over the builder's long argument list and adds the relations and maxLR callbacks. The
 * results are then read through coordinates(), which keeps order, and at(), which picks one tile.
 * CountingReader offers the same world through the reader interface and counts accesses, to show
 * that a normal build does not visit the whole map.
 */
#include "core/clientmodels/region_scene_builder.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/clientmodels/region_fog.hpp"

namespace tilora {
namespace {

using Builder = MyRegionSceneSnapshotBuilder;
using Affiliation = MyRegionTileAffiliation;

const std::string kLocal = "player-local";
const std::string kRival = "ai-rival-1";
const std::string kAlly = "ai-ally-2";
// The text of the id is what marks a raider. This owner has no player record, and relations()
// reports it as neutral, yet its tile must still come out as raider.
const std::string kRaider = "raider-horde-7";

// Any id other than kLocal makes an AI player, so the "player-new" record added in a later case is
// an AI too.
PlayerState player(const std::string& id, const std::string& name, const std::string& color, HexCoordinate home) {
  return PlayerState({.id = id,
                      .displayName = name,
                      .factionColorHex = color,
                      .isAI = id != kLocal,
                      .homeBaseCoordinate = home,
                      .isPrivacySafeHomeBase = false});
}

// No owner means wild land. The default lr of 1 gives a diorama elevation of 0, so a tile that
// doesn't set lr stays unraised by it.
HexTile tile(HexCoordinate at, std::optional<std::string> owner, TerrainBiome biome = TerrainBiome::grassland,
             std::int64_t lr = 1) {
  return HexTile(at, owner ? TileOwnership::owned(*owner) : TileOwnership::wild(), biome, ResourceBundle::zero(), lr);
}

// The local player holds (0, 0) as its home base plus (1, 0) and (0, 1); a
// rival at war borders (1, 0), a raider without a record borders (0, 0), an
// ally sits two steps away and wild land surrounds the rest.
struct World {
  std::map<HexCoordinate, HexTile> tiles;
  std::map<std::string, PlayerState> players;

  World() {
    auto home = tile({0, 0}, kLocal, TerrainBiome::desert, 6);
    home.isHomeBase = true;
    add(home);
    // This tile carries a shield, an improvement and a unit together, so one lookup can show that
    // all three reach the scene.
    auto east = tile({1, 0}, kLocal, TerrainBiome::lakeAndRiver, 3);
    east.starterShieldTurns = 2;
    east.improvement = RegionalImprovement::market;
    east.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
    add(east);
    add(tile({0, 1}, kLocal, TerrainBiome::forestAndJungle, 1));
    add(tile({2, 0}, kRival, TerrainBiome::swamp, 4));
    add(tile({-1, 0}, kRaider, TerrainBiome::beach, 7));
    add(tile({3, -1}, kAlly, TerrainBiome::cobblestone, 2));
    add(tile({0, -1}, std::nullopt, TerrainBiome::desert, 0));
    // Three steps from (0, 0), its nearest own tile. A vision radius of 3 reaches it, so its
    // absence from such a scene shows that plain wild land is left out by kind and not by
    // distance.
    add(tile({0, -3}, std::nullopt, TerrainBiome::desert, 0));
    players.emplace(kLocal, player(kLocal, "Me", "#123456", {0, 0}));
    players.emplace(kRival, player(kRival, "Crimson", "#AA0000", {5, 0}));
    players.emplace(kAlly, player(kAlly, "Teal", "#00AAAA", {6, 0}));
  }
  // A second tile at the same coordinate replaces the first. Cases that keep their own list of
  // tiles must therefore not add over one of them.
  void add(HexTile t) { tiles.insert_or_assign(t.coordinate(), std::move(t)); }
};

// Only the second id is looked at, so the relation is the same whoever the local player is.
// Hostile becomes rivalAtWar in the scene and pact becomes ally.
DiplomaticRelation relations(const std::string&, const std::string& other) {
  if (other == kRival) return DiplomaticRelation::hostile;
  if (other == kAlly) return DiplomaticRelation::pact;
  return DiplomaticRelation::neutral;
}

// Depends on the tier, so a result of 11 shows that the callback was given a tile of tier 1.
std::int64_t maxLR(const HexTile& t) { return 10 + t.structureTier; }

// Callers use designated initializers, which C++ accepts only in declaration order. Reordering
// these fields breaks calls such as {.rangedTargets = ..., .restrict = true}.
struct Options {
  std::optional<HexCoordinate> selected = std::nullopt;
  std::optional<HexCoordinate> commandReady = std::nullopt;
  std::optional<HexCoordinate> rangedSource = std::nullopt;
  std::set<HexCoordinate> rangedTargets = {};
  std::optional<RangedAttackKind> kind = std::nullopt;
  std::int64_t radius = 2;
  bool includeAll = false;
  bool restrict = false;
};

// The three optional coordinates share one type, as do the two flags, so a swap in this list would
// still compile. Keeping the call in one place means the order has to be right only here.
MyRegionSceneSnapshot build(const World& world, const Options& o = {}, const std::string& local = kLocal) {
  return Builder::build(world.tiles, world.players, local, o.selected, o.commandReady, o.rangedSource, o.rangedTargets,
                        o.kind, o.radius, o.includeAll, o.restrict, relations, maxLR);
}

// Keeps the order of the input, so comparing the result with a vector checks sorting as well as
// membership.
std::vector<HexCoordinate> coordinates(const std::vector<MyRegionTileSnapshot>& tiles) {
  std::vector<HexCoordinate> out;
  for (const auto& t : tiles) out.push_back(t.coordinate);
  return out;
}

// Throws when the tile is absent, which fails the running test instead of dereferencing end(). The
// reference points into the given vector, so the scene must be held in a variable for as long as
// the tile is used.
const MyRegionTileSnapshot& at(const std::vector<MyRegionTileSnapshot>& tiles, HexCoordinate c) {
  auto it = std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t.coordinate == c; });
  if (it == tiles.end()) throw std::runtime_error("no tile at " + c.description());
  return *it;
}

TEST(MyRegionSceneSnapshotBuilderTest, OwnTilesAreSortedAndPlacedAroundTheHomeBase) {
  const World world;
  const auto scene = build(world);
  EXPECT_EQ(scene.localPlayerID, kLocal);
  EXPECT_EQ(scene.factionColorHex, "#123456");
  EXPECT_EQ(scene.anchorCoordinate, HexCoordinate(0, 0));
  // Sorted by r and then q: (1, 0) comes before (0, 1) although its q is larger.
  EXPECT_EQ(coordinates(scene.tiles), (std::vector<HexCoordinate>{{0, 0}, {1, 0}, {0, 1}}));

  const auto& home = at(scene.tiles, {0, 0});
  EXPECT_EQ(home.affiliation, Affiliation::owned);
  EXPECT_EQ(home.ownerFactionColorHex, "#123456");
  // Own tiles get a small height offset from this seed. The remainder 0 to 4, less 2, times 0.012
  // runs from -0.024 to 0.024. The cast to float must come before the subtraction, since an
  // unsigned remainder of 0 or 1 would wrap around.
  EXPECT_EQ(home.seed, HexBiomeProfile(TerrainBiome::desert, {0, 0}).seed);
  // A home base is lifted by 0.06 whatever its biome.
  EXPECT_FLOAT_EQ(home.worldY, (static_cast<float>(home.seed % 5) - 2) * 0.012f + 0.06f);
  EXPECT_EQ(home.lrElevation, MyRegionTileSnapshot::dioramaElevation(6));

  const auto& east = at(scene.tiles, {1, 0});
  EXPECT_EQ(east.seed, HexBiomeProfile(TerrainBiome::lakeAndRiver, {1, 0}).seed);
  // Same seed offset as for the home base, but with the -0.035 of the water biome in place of the
  // home base lift.
  EXPECT_FLOAT_EQ(east.worldY, (static_cast<float>(east.seed % 5) - 2) * 0.012f - 0.035f);
  // Local coordinates count from the anchor. With the anchor at (0, 0), q = 1 stays 1 and the tile
  // lies one column width along x.
  EXPECT_EQ(east.localQ, 1);
  EXPECT_FLOAT_EQ(east.worldX, 1.7840122f);
  EXPECT_TRUE(east.isProtected);
  EXPECT_EQ(east.improvement, RegionalImprovement::market);
  EXPECT_EQ(east.combatUnit, CombatUnitState(CombatUnitType::archer, 2));
  // 10 from maxLR() plus the tile's structure tier of 1.
  EXPECT_EQ(east.maxLR, 11);
  EXPECT_EQ(east.lr, 3);
}

TEST(MyRegionSceneSnapshotBuilderTest, FrontierContactsFollowDirectionOrder) {
  const World world;
  const auto scene = build(world);
  const auto& east = at(scene.tiles, {1, 0});
  // The ally at (3, -1) is two steps away and so gives no contact. The first field is the
  // direction index: 0 points to q + 1.
  ASSERT_EQ(east.frontierContacts.size(), 1U);
  EXPECT_EQ(east.frontierContacts[0],
            (MyRegionFrontierContact{0, {2, 0}, MyRegionFrontierKind::rivalAtWar, 4, "Crimson"}));

  // The raider has no record: its contact is named "Rival".
  const auto& home = at(scene.tiles, {0, 0});
  // The home base also touches wild land at (0, -1), which is no contact. Direction 3 points to q
  // - 1, opposite to direction 0.
  ASSERT_EQ(home.frontierContacts.size(), 1U);
  EXPECT_EQ(home.frontierContacts[0], (MyRegionFrontierContact{3, {-1, 0}, MyRegionFrontierKind::raider, 7, "Rival"}));

  // The neighbours of (0, 1) are own tiles or coordinates without a tile, so there is nobody to be
  // in contact with.
  EXPECT_TRUE(at(scene.tiles, {0, 1}).frontierContacts.empty());
}

TEST(MyRegionSceneSnapshotBuilderTest, SurroundingTiles) {
  const World world;
  const auto scene = build(world, {.radius = 3});
  // Neighbours of the own tiles, plus the ally in sight; the far wild tile is
  // not shown. Sorted by r, then q.
  EXPECT_EQ(coordinates(scene.surroundingTiles),
            (std::vector<HexCoordinate>{{0, -1}, {1, -1}, {2, -1}, {3, -1}, {-1, 0}, {2, 0}, {-1, 1}, {1, 1},
                                        {-1, 2}, {0, 2}}));

  // Without a player record there is no faction colour to take, so a raider gets a fixed red.
  const auto& raider = at(scene.surroundingTiles, {-1, 0});
  EXPECT_EQ(raider.affiliation, Affiliation::raider);
  EXPECT_EQ(raider.ownerFactionColorHex, "#DC2626");
  // No seed offset here, unlike on own tiles: the height is the plain biome value.
  EXPECT_FLOAT_EQ(raider.worldY, -0.015f);
  EXPECT_EQ(raider.lrElevation, MyRegionTileSnapshot::dioramaElevation(7));
  EXPECT_EQ(raider.seed, HexBiomeProfile(TerrainBiome::beach, {-1, 0}).seed);
  // The raider touches the home base, but the contact is listed on the own tile and not repeated
  // on this side.
  EXPECT_TRUE(raider.frontierContacts.empty());

  const auto& rival = at(scene.surroundingTiles, {2, 0});
  EXPECT_EQ(rival.affiliation, Affiliation::rivalAtWar);
  EXPECT_EQ(rival.ownerFactionColorHex, "#AA0000");
  const auto& ally = at(scene.surroundingTiles, {3, -1});
  EXPECT_EQ(ally.affiliation, Affiliation::ally);
  EXPECT_EQ(ally.ownerFactionColorHex, "#00AAAA");

  const auto& wild = at(scene.surroundingTiles, {0, -1});
  EXPECT_EQ(wild.affiliation, Affiliation::wild);
  EXPECT_EQ(wild.biome, TerrainBiome::desert);
  EXPECT_EQ(wild.ownerFactionColorHex, "#94A3B8");
  EXPECT_FALSE(wild.hasLandmark);

  // A neighbour without a record shows as wild grassland.
  const auto& missing = at(scene.surroundingTiles, {0, 2});
  EXPECT_EQ(missing.affiliation, Affiliation::wild);
  EXPECT_EQ(missing.biome, TerrainBiome::grassland);
  EXPECT_EQ(missing.ownerFactionColorHex, "#94A3B8");
  EXPECT_FLOAT_EQ(missing.worldY, -0.035f);
  EXPECT_EQ(missing.lrElevation, 0);
  EXPECT_EQ(missing.lr, 0);
  EXPECT_EQ(missing.structureTier, 1);
  // The filler tile has tier 1, so the limit is 10 + 1, the same as for a real tile of that tier.
  EXPECT_EQ(missing.maxLR, 11);
  EXPECT_EQ(missing.resourceNode, std::nullopt);
  EXPECT_EQ(missing.seed, HexBiomeProfile(TerrainBiome::grassland, {0, 2}).seed);
}

// A landmark reaches the scene on the tile it stands on, held or wild, and
// a wild one in sight is shown beyond the neighbours, as another player's
// tile would be.
TEST(MyRegionSceneSnapshotBuilderTest, LandmarksAreCarriedOnWildAndOwnTiles) {
  World world;
  for (HexCoordinate c : {HexCoordinate(0, -1), HexCoordinate(0, -3), HexCoordinate(0, 1)}) {
    world.tiles.at(c).landmark = LandmarkInfo("Twin Crossings Plaza", LandmarkCategory::historicPlaza, "+2", 2);
  }
  // (0, -3) is exactly three steps from the nearest own tile, so the radius must be 3 for its
  // landmark to be in sight.
  const auto scene = build(world, {.radius = 3});
  EXPECT_TRUE(at(scene.surroundingTiles, {0, -1}).hasLandmark);
  EXPECT_TRUE(at(scene.surroundingTiles, {0, -3}).hasLandmark);
  EXPECT_TRUE(at(scene.tiles, {0, 1}).hasLandmark);
  EXPECT_FALSE(at(scene.tiles, {0, 0}).hasLandmark);
}

TEST(MyRegionSceneSnapshotBuilderTest, VisionRadiusAndExistingTiles) {
  const World world;
  // Radius 1 shows nothing beyond the neighbours; radius 2 reaches the ally.
  const auto near = build(world, {.radius = 1});
  // Each of the three own tiles has four outer neighbours. Of those twelve, (1, -1), (-1, 1) and
  // (1, 1) are counted twice, which leaves nine.
  EXPECT_EQ(near.surroundingTiles.size(), 9U);
  EXPECT_EQ(std::count_if(near.surroundingTiles.begin(), near.surroundingTiles.end(),
                          [](const auto& t) { return t.coordinate == HexCoordinate(3, -1); }),
            0);
  // The third ring adds only the wild tile at (0, -3), which has no landmark here, so both scenes
  // hold the same tiles.
  EXPECT_EQ(build(world, {.radius = 2}).surroundingTiles, build(world, {.radius = 3}).surroundingTiles);
  // Restricting drops the six neighbours that have no tile in the map and keeps the four shown
  // tiles that do.
  const auto restricted = build(world, {.radius = 3, .restrict = true});
  EXPECT_EQ(coordinates(restricted.surroundingTiles),
            (std::vector<HexCoordinate>{{0, -1}, {3, -1}, {-1, 0}, {2, 0}}));
}

TEST(MyRegionSceneSnapshotBuilderTest, VisionCoversTheWholeIslandAsDefined) {
  // A ragged island with a foreign enclave, rivals scattered around it; the
  // shown set must equal the definition: neighbours of every own tile plus
  // every owned tile within the radius of any own tile.
  World world;
  world.tiles.clear();
  std::set<HexCoordinate> own;
  for (const HexCoordinate& c : HexCoordinate{0, 0}.hexesWithin(4)) {
    // Removes the multiples of 5, apart from the centre, where the player's home base is recorded.
    // (1, 1) gives 7 + 3 = 10 and so is a hole.
    if ((c.q * 7 + c.r * 3) % 5 == 0 && c != HexCoordinate{0, 0}) continue;  // ragged edge and holes
    own.insert(c);
    world.add(tile(c, kLocal));
  }
  // (1, 1) was skipped above, so this fills a hole and does not replace an own tile. Otherwise the
  // set of own tiles would no longer match the world.
  world.add(tile({1, 1}, kRival));  // an enclave inside the island
  // 9 is the island's reach of 4 plus the largest radius tried, 5, so sight from the outermost own
  // tile still falls on the populated area.
  for (const HexCoordinate& c : HexCoordinate{0, 0}.hexesWithin(9)) {
    if (own.contains(c) || world.tiles.contains(c)) continue;
    if ((c.q * 5 - c.r * 11) % 7 == 0) world.add(tile(c, kRival));
    else if ((c.q + c.r) % 4 == 0) world.add(tile(c, std::nullopt));
  }
  for (std::int64_t radius : {2, 3, 5}) {
    std::set<HexCoordinate> expected;
    for (const HexCoordinate& c : own) {
      // Neighbours count whether or not they have a tile, whereas the loop after this one takes
      // only existing tiles with an owner.
      for (const HexCoordinate& n : c.neighbors()) {
        if (!own.contains(n)) expected.insert(n);
      }
      for (const HexCoordinate& h : c.hexesWithin(radius)) {
        auto it = world.tiles.find(h);
        if (!own.contains(h) && it != world.tiles.end() && !it->second.ownership.isWild()) expected.insert(h);
      }
    }
    const auto scene = build(world, {.radius = radius});
    const auto shown = coordinates(scene.surroundingTiles);
    // Compared as sets, since the definition says nothing about order.
    EXPECT_EQ(std::set<HexCoordinate>(shown.begin(), shown.end()), expected) << radius;
    EXPECT_EQ(scene.tiles.size(), own.size());
  }
}

TEST(MyRegionSceneSnapshotBuilderTest, SelectionAndTargetingFlags) {
  const World world;
  const auto plain = build(world);
  for (const auto& t : plain.allRenderTiles()) {
    EXPECT_FALSE(t.isSelected || t.isCommandReady || t.isRangedSource || t.isRangedTarget) << t.coordinate.description();
    EXPECT_FALSE(t.rangedTargetingKind);
  }

  // The three targets cover an enemy tile, an own tile and a coordinate without a tile. The
  // selected tile is a foreign one, so selection must work outside the own tiles.
  const auto scene = build(world, {.selected = HexCoordinate{2, 0},
                                   .commandReady = HexCoordinate{1, 0},
                                   .rangedSource = HexCoordinate{1, 0},
                                   .rangedTargets = {{2, 0}, {0, 0}, {9, 9}},
                                   .kind = RangedAttackKind::archerVolley});
  const auto& source = at(scene.tiles, {1, 0});
  EXPECT_TRUE(source.isCommandReady);
  EXPECT_TRUE(source.isRangedSource);
  EXPECT_EQ(source.rangedTargetingKind, RangedAttackKind::archerVolley);
  EXPECT_FALSE(source.isSelected);
  // Own tiles are never targets.
  EXPECT_FALSE(at(scene.tiles, {0, 0}).isRangedTarget);
  // The kind goes to the source and to accepted targets, so an own tile that was refused as a
  // target doesn't carry it either.
  EXPECT_FALSE(at(scene.tiles, {0, 0}).rangedTargetingKind);

  const auto& target = at(scene.surroundingTiles, {2, 0});
  EXPECT_TRUE(target.isSelected);
  EXPECT_TRUE(target.isRangedTarget);
  EXPECT_EQ(target.rangedTargetingKind, RangedAttackKind::archerVolley);
  // A far target without a record is still shown, unless restricted.
  EXPECT_TRUE(at(scene.surroundingTiles, {9, 9}).isRangedTarget);
  const auto restricted = build(world, {.rangedTargets = {{9, 9}}, .restrict = true});
  EXPECT_EQ(std::count_if(restricted.surroundingTiles.begin(), restricted.surroundingTiles.end(),
                          [](const auto& t) { return t.coordinate == HexCoordinate(9, 9); }),
            0);
}

TEST(MyRegionSceneSnapshotBuilderTest, FogAndCamera) {
  const World world;
  const auto scene = build(world, {.radius = 3});
  std::set<HexCoordinate> revealed;
  // Own and surrounding tiles both count as revealed, so the fog is computed from their union.
  for (const auto& t : scene.allRenderTiles()) revealed.insert(t.coordinate);
  EXPECT_EQ(scene.fogCloudTiles, MyRegionFogCloudBuilder::build(revealed, {0, 0}, 4, true));
  EXPECT_FALSE(scene.fogCloudTiles.empty());
  // The camera normally frames the own tiles alone. With includeAll it frames the whole set, as
  // the arena below shows.
  EXPECT_EQ(scene.cameraFraming, MyRegionCameraFraming::compute(scene.tiles));

  const auto arena = build(world, {.includeAll = true});
  EXPECT_EQ(arena.cameraFraming, MyRegionCameraFraming::compute(arena.allRenderTiles()));
}

TEST(MyRegionSceneSnapshotBuilderTest, IncludeAllArenaTilesShowsEveryOtherTileOnly) {
  const World world;
  // Eight tiles less three own ones leaves five. The wild tile at (0, -3) now appears regardless
  // of radius and landmark, while the target at (9, 9), which has no tile, is not added.
  const auto arena = build(world, {.rangedTargets = {{9, 9}}, .includeAll = true});
  EXPECT_EQ(coordinates(arena.surroundingTiles),
            (std::vector<HexCoordinate>{{0, -3}, {0, -1}, {3, -1}, {-1, 0}, {2, 0}}));
}

TEST(MyRegionSceneSnapshotBuilderTest, WithoutOwnTiles) {
  World world;
  // With no own tiles there are no neighbours and no sight, so the ranged target is all that is
  // shown. With no record either, the anchor is the origin and the colour a default.
  const auto stranger = build(world, {.rangedTargets = {{4, 4}}}, "player-nobody");
  EXPECT_EQ(stranger.anchorCoordinate, HexCoordinate(0, 0));
  EXPECT_TRUE(stranger.tiles.empty());
  EXPECT_EQ(stranger.factionColorHex, "#1EA7D6");
  EXPECT_EQ(coordinates(stranger.surroundingTiles), (std::vector<HexCoordinate>{{4, 4}}));
  EXPECT_EQ(stranger.cameraFraming, MyRegionCameraFraming::compute({}));

  const auto arena = build(world, {.includeAll = true}, "player-nobody");
  // The local id owns nothing here, so none of the world's tiles is held back as an own tile.
  EXPECT_EQ(arena.surroundingTiles.size(), world.tiles.size());
  EXPECT_NE(arena.cameraFraming, MyRegionCameraFraming::compute({}));

  // A record without tiles anchors at its home base.
  world.players.emplace("player-new", player("player-new", "New", "#654321", {7, -3}));
  const auto fresh = build(world, {}, "player-new");
  EXPECT_EQ(fresh.anchorCoordinate, HexCoordinate(7, -3));
  EXPECT_EQ(fresh.factionColorHex, "#654321");
}

TEST(MyRegionSceneSnapshotBuilderTest, AnchorRules) {
  // The recorded home base, when it is an own tile.
  World recorded;
  recorded.tiles.clear();
  recorded.add(tile({4, 1}, kLocal));
  recorded.add(tile({5, 1}, kLocal));
  // (5, 1) sorts after (4, 1), so this result can't come from merely taking the first own tile.
  recorded.players.at(kLocal).homeBaseCoordinate = {5, 1};
  EXPECT_EQ(build(recorded).anchorCoordinate, HexCoordinate(5, 1));

  // Otherwise the average, truncated toward zero.
  World average;
  average.tiles.clear();
  average.add(tile({-1, 0}, kLocal));
  average.add(tile({-2, 0}, kLocal));
  // (30, 30) is not an own tile, so the record is passed over. The mean q is -1.5, which truncates
  // to -1, where rounding down would give -2.
  average.players.at(kLocal).homeBaseCoordinate = {30, 30};
  const auto scene = build(average);
  EXPECT_EQ(scene.anchorCoordinate, HexCoordinate(-1, 0));
  // Measured from the anchor: -2 - (-1) = -1.
  EXPECT_EQ(at(scene.tiles, {-2, 0}).localQ, -1);

  // Two flagged home bases: the one sorting first by r, then q.
  World twoBases;
  twoBases.tiles.clear();
  // (-5, 2) has the smallest q but loses on r. Between the two tiles with r = 1, the smaller q
  // decides. The recorded home base at (0, 0) has no tile any more and so plays no part.
  for (HexCoordinate c : {HexCoordinate{-5, 2}, HexCoordinate{3, 1}, HexCoordinate{1, 1}}) {
    auto t = tile(c, kLocal);
    t.isHomeBase = true;
    twoBases.add(t);
  }
  EXPECT_EQ(build(twoBases).anchorCoordinate, HexCoordinate(1, 1));
}

// Counts what the builder reads, and fails on a scan of the whole world.
class CountingReader final : public MyRegionWorldReader {
 public:
  explicit CountingReader(const World& world, std::vector<HexCoordinate> owned)
      : inner_(world.tiles, world.players), owned_(std::move(owned)) {}
  // Each lookup counts, including one that finds no tile. Player lookups are passed on uncounted.
  const HexTile* tile(const HexCoordinate& c) const override {
    ++tileReads;
    return inner_.tile(c);
  }
  const PlayerState* player(const std::string& id) const override { return inner_.player(id); }
  // Returns the prepared list whatever id is asked for, so the caller has to check the ownership
  // of each entry itself.
  std::vector<HexCoordinate> ownedCoordinates(const std::string&) const override { return owned_; }
  void forEachTile(const std::function<void(const HexTile&)>& visit) const override {
    ++scans;
    inner_.forEachTile(visit);
  }
  // Mutable because the reader interface is const and the overrides still have to count.
  mutable int tileReads = 0;
  mutable int scans = 0;

 private:
  MyRegionMapWorldReader inner_;
  std::vector<HexCoordinate> owned_;
};

TEST(MyRegionSceneSnapshotBuilderTest, ReaderIndexIsCheckedAndNoScanHappens) {
  const World world;
  // Duplicates, a rival's tile and a coordinate without a tile are ignored.
  CountingReader reader(world, {{0, 1}, {1, 0}, {0, 0}, {1, 0}, {2, 0}, {50, 50}});
  const auto viaReader = Builder::build(reader, kLocal, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, 3,
                                        false, false, relations, maxLR);
  // The list is unsorted and holds six entries for three own tiles, yet the scene equals the one
  // built from the maps, order included.
  EXPECT_EQ(viaReader, build(world, {.radius = 3}));
  EXPECT_EQ(reader.scans, 0);
  // A disc of radius 3 has 1 + 6 + 12 + 18 = 37 hexes, so looking at the full disc of each own
  // tile would take 111 reads. The bound leaves room for checking the index and the neighbours.
  EXPECT_LT(reader.tileReads, 200);

  Builder::build(reader, kLocal, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, 3, true, false,
                 relations, maxLR);
  // The counter runs on from the first build, which left it at 0. Showing every tile is the case
  // that needs a scan, and one is enough.
  EXPECT_EQ(reader.scans, 1);
}

TEST(MyRegionSceneSnapshotBuilderTest, RaiderFactionIDs) {
  EXPECT_TRUE(Builder::isRaiderFactionID("raider-horde-12"));
  EXPECT_TRUE(Builder::isRaiderFactionID("ai_raider_x"));
  // Starting with "raider-" is not enough to count as a raider.
  EXPECT_FALSE(Builder::isRaiderFactionID("raider-12"));
  EXPECT_FALSE(Builder::isRaiderFactionID("ai-rival-1"));
}

}  // namespace
}  // namespace tilora
