// The colour-vision palette on the 3D region: in each palette a rival's tile
// takes the colour of its relation there, down to the tile's outline, while
// the standard palette keeps the affiliations' own colours.
#include <gtest/gtest.h>

#include "app/region/models/region_tile_node.hpp"
#include "app/region/scene/view_model_region_host.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using app::colourRivalTilesForPalette;

const std::string local(GameWorldEngine::localPlayerID);

// Fills in only what the tests here vary or need. The affiliation is set by hand and has to agree
// with the owner stored in the engine for the same coordinate.
MyRegionTileSnapshot sceneTile(HexCoordinate at, MyRegionTileAffiliation affiliation) {
  MyRegionTileSnapshot tile;
  tile.coordinate = at;
  tile.affiliation = affiliation;
  tile.lr = 3;
  return tile;
}

// Starts from a generated wild tile so the other fields hold usable values, then replaces owner
// and lr and stores the tile in the engine.
void own(GameWorldEngine& engine, HexCoordinate at, const std::string& owner) {
  HexTile tile = HexTile::generateWildTile(at);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = 3;
  engine.setTile(tile);
}

// Sets up one engine with an owner for each kind of relation, then recolours a fresh snapshot per
// palette. A fresh snapshot keeps a colour from one pass from satisfying the next.
TEST(RegionRivalPalette, EachPaletteColoursTheRivalsByTheirRelation) {
  using M = ColorblindPaletteMode;
  struct Case {
    M mode;
    const char* war;
    const char* pact;
    const char* neutral;
  };
  const Case cases[] = {
      {M::deuteranopia, "#D55E00", "#0072B2", "#F0E442"},
      {M::protanopia, "#E69F00", "#56B4E9", "#CC79A7"},
      {M::tritanopia, "#CC3377", "#00B8A9", "#F59E0B"},
  };
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
  for (const char* id : {"f-war", "f-pact", "f-neutral"}) {
    engine.registerPlayer(PlayerState({.id = id, .displayName = id, .factionColorHex = "#7C3AED"}));
  }
  // Only two relations are set. "f-neutral" is left without one, so its expected colour also
  // covers the relation a registered player has by default.
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, "f-war");
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "f-pact");
  own(engine, {0, 0}, local);
  own(engine, {1, 0}, "f-war");
  own(engine, {2, 0}, "f-pact");
  own(engine, {3, 0}, "f-neutral");
  // This owner is never registered as a player and has no relation set, yet its tile is expected
  // to take the war colour.
  own(engine, {4, 0}, "raider-horde-1");

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.mode)));
    MyRegionSceneSnapshot snapshot;
    snapshot.tiles = {sceneTile({0, 0}, MyRegionTileAffiliation::owned)};
    snapshot.surroundingTiles = {sceneTile({1, 0}, MyRegionTileAffiliation::rivalAtWar),
                                 sceneTile({2, 0}, MyRegionTileAffiliation::ally),
                                 sceneTile({3, 0}, MyRegionTileAffiliation::rivalNeutral),
                                 sceneTile({4, 0}, MyRegionTileAffiliation::raider),
                                 sceneTile({5, 0}, MyRegionTileAffiliation::wild)};
    colourRivalTilesForPalette(snapshot, engine, c.mode, "#00E5FF");
    const auto& around = snapshot.surroundingTiles;
    // The player's own tile gets no rival colour, and neither does the wild one at the end of the
    // list. Both are in the snapshot to show that they are left out.
    EXPECT_EQ(snapshot.tiles[0].paletteRivalColorHex, std::nullopt);
    EXPECT_EQ(around[0].paletteRivalColorHex, c.war);
    EXPECT_EQ(around[1].paletteRivalColorHex, c.pact);
    EXPECT_EQ(around[2].paletteRivalColorHex, c.neutral);
    EXPECT_EQ(around[3].paletteRivalColorHex, c.war);
    EXPECT_EQ(around[4].paletteRivalColorHex, std::nullopt);
    // The tile as the scene builds it.
    const RegionModelNode node = buildTileNode(around[0], testing::sunlitPalette(), "#00E5FF");
    // Checks the built node as well, since a colour stored in the snapshot has no effect unless
    // the tile builder prefers it to the affiliation's own.
    EXPECT_EQ(testing::child(node, "HexOutline").material->diffuseHex, c.war);
  }

  // The standard palette leaves the affiliations' colours: no palette colour.
  MyRegionSceneSnapshot standard;
  standard.surroundingTiles = {sceneTile({1, 0}, MyRegionTileAffiliation::rivalAtWar)};
  // Planted beforehand so the test proves that the standard palette clears an earlier colour. With
  // an empty field, a call that did nothing would pass as well.
  standard.surroundingTiles[0].paletteRivalColorHex = "#D55E00";
  colourRivalTilesForPalette(standard, engine, ColorblindPaletteMode::standard, "#00E5FF");
  EXPECT_EQ(standard.surroundingTiles[0].paletteRivalColorHex, std::nullopt);
  // With the palette colour gone, the outline falls back to the colour of a rival at war.
  EXPECT_EQ(testing::child(buildTileNode(standard.surroundingTiles[0], testing::sunlitPalette(), ""), "HexOutline")
                .material->diffuseHex,
            "#EF4444");
}

}  // namespace
}  // namespace tilora::region
