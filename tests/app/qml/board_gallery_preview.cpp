// The board gallery of the window test; see board_gallery_preview.hpp.
#include "tests/app/qml/board_gallery_preview.hpp"

#include <cmath>
#include <map>
#include <numbers>

#include "app/board/board_effect_painters.hpp"
#include "app/board/board_figures.hpp"
#include "app/board/neighbor_overlay_painter.hpp"
#include "app/board/tactile_structure_tokens.hpp"
#include "app/board/tactile_unit_tokens.hpp"
#include "app/board/tile_markers.hpp"
#include "core/engine/tile_map.hpp"

using namespace tilora;
using namespace tilora::app;
namespace T = tilora::app::TactileHexBoard3DRenderer;

namespace {

// Paints a fixed board of 8 by 5 hexes and, over it, one of five hand-placed scenes, by calling
// the board's drawing functions straight into a display list. Tiles go by number; slot turns a
// number into a hex coordinate and at into a screen centre, so figures, effects and resolvers
// agree on where a tile lies. The painter set in the constructor draws the board first and then
// the scene named by scene_. setScene also paints a frame itself, to have the command count ready
// before it signals. Tile sizes and distances derive from R, the hex radius in pixels.
constexpr double R = 46;
constexpr int columns = 8, rows = 5;

// Turns a column and row into axial coordinates, where q falls by one for every two rows. Tile 20
// is column 4 of row 2, so q = 4 - 1 = 3 and r = 2.
HexCoordinate coordOf(int col, int row) { return HexCoordinate(col - row / 2, row); }

// Undoes coordOf to get the column back, then shifts odd rows right by half a tile. For q 3, r 2
// the column is 3 + 1 = 4, which gives x = 70 + 79.67 * 4, about 388.7, and y = 80 + 69 * 2 = 218.
HexPoint2D centreOf(HexCoordinate c) {
  const double row = double(c.r), col = double(c.q) + std::floor(row / 2);
  return {70 + std::sqrt(3.0) * R * (col + 0.5 * (int(row) & 1)), 80 + 1.5 * R * row};
}

// Corners run from -30 degrees in steps of 60, so the hex stands on a point. The sine is
// subtracted because screen y grows downwards: k = 2 is at 90 degrees and gives the top corner, r
// above the centre.
std::vector<HexPoint2D> ring(HexPoint2D c, double r) {
  std::vector<HexPoint2D> out;
  for (int k = 0; k < 6; ++k) {
    const double a = (60.0 * k - 30) * std::numbers::pi / 180;
    out.push_back({c.x + r * std::cos(a), c.y - r * std::sin(a)});
  }
  return out;
}

// Tile (col, row) of the gallery, counted left to right, top to bottom.
HexCoordinate slot(int i) { return coordOf(i % columns, i / columns); }
// Numbers 0 to 39 fall on the drawn board; 40 and above would land below its last row.
HexPoint2D at(int i) { return centreOf(slot(i)); }

void drawBoard(BoardDisplayList& list) {
  // The backdrop goes in first so that the tiles lie over it, and at 1000 by 700 it covers more
  // than the 900 by 640 given to the camera.
  list.fillPolygon({{0, 0}, {1000, 0}, {1000, 700}, {0, 700}}, BoardColor{0.06, 0.09, 0.16, 1});
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < columns; ++col) {
      const HexPoint2D c = centreOf(coordOf(col, row));
      // Shrinking to 0.97 leaves a gap of about 2.4 pixels between neighbours, 0.03 of the 79.67
      // between their centres.
      list.fillPolygon(ring(c, R * 0.97), BoardColor{0.16, 0.36, 0.30, 1});
      list.strokePolygon(ring(c, R * 0.97), StrokeStyle{BoardColor{0.5, 0.8, 0.7, 0.6}, 1.2});
    }
  }
}

HexTile ownedTile(HexCoordinate c, const std::string& owner, std::int64_t lr) {
  return HexTile(c, TileOwnership::owned(owner), TerrainBiome::grassland, ResourceBundle(), lr);
}

// The tile belongs to "me" with 6 LR in both cases; `owned` sets two flags of the entry and leaves
// the tile's ownership alone.
PreparedHexRenderEntry entryFor(HexCoordinate c, bool owned) {
  PreparedHexRenderEntry e{ownedTile(c, "me", 6), 0, owned, owned, false, std::nullopt, std::nullopt, std::nullopt};
  return e;
}

void tokensScene(BoardDisplayList& list) {
  auto outer = [](int i) { return ring(at(i), R * 0.97); };
  // The inner ring has the same centre and corner angles as the outer one, scaled by 0.7416, so
  // the two stay parallel.
  auto inner = [](int i) { return ring(at(i), R * 0.97 * 0.7416); };
  int i = 9;
  for (int tier = 1; tier <= 3; ++tier) {
    T::drawHomeBaseCitadel(list, outer(i), inner(i), at(i), R, tier, true, tier == 3, 0.8, 1);
    ++i;
  }
  // The increment stands after the comma operator, so the draw and all its arguments see the same
  // i before it moves on.
  T::drawTradingPost(list, outer(i), inner(i), R, 1, true, 0.5, 0.5, 1), ++i;
  T::drawTradingPost(list, outer(i), inner(i), R, 3, false, 0.5, 0.5, 1), ++i;
  T::drawSpringFountain(list, outer(i), inner(i), R, 1, true, 1.0, 1), ++i;
  T::drawSpringFountain(list, outer(i), inner(i), R, 3, false, 1.0, 1), ++i;
  T::drawPublicLandmark(list, LandmarkInfo("Plaza", LandmarkCategory::historicPlaza, "", 1), at(i), R), ++i;
  // The eight figures above fill tiles 9 to 16, so i is 17 already; setting it keeps the second
  // group in place if the first one grows or shrinks.
  i = 17;
  // Own tokens land on tiles 17 to 20 with level argument 3, the others on 21 to 24 with 1. The
  // two batteries then take 25 and 26, and the shrunken post 27.
  for (bool own : {true, false}) {
    T::drawVanguardToken(list, outer(i), inner(i), R, own ? 3 : 1, own, 0.3, 1), ++i;
    T::drawArcherToken(list, outer(i), inner(i), R, own ? 3 : 1, own, 0.3, 1), ++i;
    T::drawSiphonOutpost(list, outer(i), inner(i), R, own ? 3 : 1, own, 0.6, 1), ++i;
    T::drawBeamEmitter(list, outer(i), inner(i), R, own ? 3 : 1, own, 0.6, 1), ++i;
  }
  T::drawArtilleryBattery(list, outer(i), inner(i), R, 3, true, 0.6, 1), ++i;
  T::drawArtilleryBattery(list, outer(i), inner(i), R, 2, false, 0.6, 1), ++i;
  // A structure popping in, at half size about its anchor.
  T::drawTradingPost(list, outer(i), inner(i), R, 2, true, 0.5, 0.5, 0.5), ++i;
}

void markersScene(BoardDisplayList& list) {
  auto outer = [](int i) { return ring(at(i), R * 0.97); };
  auto inner = [](int i) { return ring(at(i), R * 0.97 * 0.7416); };
  int i = 9;
  for (auto node : {RegionalResourceNode(TacticalResourceType::timber), RegionalResourceNode(TacticalResourceType::hides),
                    RegionalResourceNode(TacticalResourceType::ore), RegionalResourceNode(PremiumResourceType::silk),
                    RegionalResourceNode(PremiumResourceType::gems), RegionalResourceNode(PremiumResourceType::gold)}) {
    // The flag depends on the tile number, so the six markers on tiles 9 to 14 alternate, with 10,
    // 12 and 14 getting true.
    T::drawRegionalResourceMarker(list, node, outer(i), inner(i), R, i % 2 == 0, 0.4), ++i;
  }
  // Skips tiles 15 and 16, so that this group starts at column 1 of its row just as the markers do
  // in theirs.
  i = 17;
  T::drawSiegeCordon(list, outer(i), R, 0.7), ++i;
  T::drawRangedTargetReticle(list, outer(i), inner(i), at(i), R, true, false, std::nullopt, 0.3), ++i;
  for (auto kind : {RangedAttackKind::archerVolley, RangedAttackKind::directionalBeam,
                    RangedAttackKind::directionalBeamExplode, RangedAttackKind::mortar}) {
    T::drawRangedTargetReticle(list, outer(i), inner(i), at(i), R, false, true, kind, 0.3), ++i;
  }
}

void overlaysScene(BoardDisplayList& list, std::vector<PreparedHexRenderEntry>& entries) {
  using namespace preparedNeighborIndicator;
  entries.clear();
  // Each projected tile keeps a pointer into `entries`, so the vector must not reallocate while
  // tiles are added. Seven calls of add and three power numbers make ten entries, within the 16
  // reserved; raise this before adding more than six.
  entries.reserve(16);
  std::vector<HexBoardRenderer::ProjectedTile> tiles;
  auto add = [&](int i, PreparedHexRenderEntry e, double extrusion) {
    entries.push_back(std::move(e));
    HexBoardRenderer::ProjectedTile t;
    // The pointer is taken to the stored entry, after the move, because the parameter e is gone
    // when add returns.
    t.entry = &entries.back();
    t.centerScreen = at(i);
    t.outerBase = ring(at(i), R * 0.97);
    t.radiusPx = R * 0.97;
    t.totalExtrusionPx = extrusion;
    tiles.push_back(std::move(t));
  };
  PreparedHexRenderEntry wild = entryFor(slot(10), false);
  wild.neighborIndicator = WildDot{};
  add(10, wild, 0);
  PreparedHexRenderEntry transfer = entryFor(slot(11), true);
  transfer.neighborIndicator = FriendlyTransfer{3, {"+3 ⬡", TacticalPillTint::emerald, true}};
  add(11, transfer, 6);
  PreparedHexRenderEntry war = entryFor(slot(12), false);
  war.neighborIndicator = CombatOutcome{{"⚖️ War?", TacticalPillTint::warGold, false}, TacticalPillTint::warGold};
  add(12, war, 4);
  PreparedHexRenderEntry attack = entryFor(slot(13), false);
  attack.neighborIndicator = CombatOutcome{{"⚔️ +4", TacticalPillTint::crimson, true}, TacticalPillTint::crimson};
  add(13, attack, 4);
  // A tall own prism in front of the attack pill lifts it.
  PreparedHexRenderEntry tall = entryFor(slot(20), true);
  add(20, tall, 70);
  for (int i : {17, 18}) {
    PreparedHexRenderEntry quick = entryFor(slot(i), true);
    quick.isQuickPourEligible = true;
    // The label follows from the tile number: tile 17 reads "4/10" and tile 18 reads "5/10".
    quick.quickPourBadge = TacticalOverlayPillKey{std::to_string(i - 13) + "/10", TacticalPillTint::cyan, false};
    add(i, quick, 5);
  }
  // The tall prism, drawn raised so the lift is visible.
  const auto& t = tiles[4];
  // tiles[4] is the fifth tile added, number 20, so this index depends on the order of the add
  // calls. The prism's top is filled before the overlays so that the pills are drawn over it.
  list.fillPolygon(HexBoardRenderer::raised(t.outerBase, t.totalExtrusionPx), BoardColor{0.2, 0.6, 0.9, 0.95});
  HexBoardRenderer::drawNeighborAndQuickPourOverlays(list, tiles);
  for (int i = 0; i < 3; ++i) {
    PreparedHexRenderEntry e = entryFor(slot(25 + i), true);
    // The three numbers are 4, 8 and 12. The first tile is the player's, the second a rival's with
    // no relation set, the third a hostile rival's.
    e.tile.lr = 4 + 4 * i;
    e.isRivalOwned = i > 0;
    if (i == 2) e.diplomaticRelation = DiplomaticRelation::hostile;
    entries.push_back(e);
    HexBoardRenderer::ProjectedTile item;
    item.entry = &entries.back();
    item.radiusPx = R;
    HexBoardRenderer::drawMidZoomPowerNumber(list, item, at(25 + i), 1.0);
  }
}

void effectsScene(BoardDisplayList& list) {
  // The resolvers answer with the flat centres and rings that drawBoard uses, with no height
  // added, so effects sit on the drawn tiles.
  const HexBoardRenderer::TopCenterResolver top = [](HexCoordinate c) { return centreOf(c); };
  const HexBoardRenderer::HexPolygonResolver poly = [](HexCoordinate c) {
    return HexBoardRenderer::ResolvedHexPolygon{ring(centreOf(c), R * 0.97), centreOf(c), R * 0.97};
  };
  T::drawHexShockwaves(list, {{UUID(), slot(9), "#22D3EE", 0.3, 1}}, poly);
  T::drawBeamRays(list, {{UUID(), slot(11), slot(14), {slot(12), slot(13), slot(14)}, {}, true, "#F97316", 0.45, 1}}, top, poly);
  T::drawBlastShockwaves(list, {{UUID(), slot(18), 1.3, "#EF4444", 0.35, 1}}, poly);
  T::drawParabolicProjectiles(list,
                              {{UUID(), slot(25), slot(21), ProjectileKind::claim, 2, "#22C55E", 0.55, 1},
                               {UUID(), slot(33), slot(29), ProjectileKind::mortar, 2, "#EF4444", 0.4, 1},
                               {UUID(), slot(34), slot(38), ProjectileKind::archerVolley, 2, "#A3E635", 0.5, 1}},
                              top);
  T::drawWorldSpaceFloaters(list, {{UUID(), slot(23), "+3 LR", "#22C55E", 0, 0.25, 1}}, top);
  // A siphon draining its two strongest hostile neighbours.
  HexTile siphon = ownedTile(slot(36), "me", 5);
  siphon.combatUnit = CombatUnitState(CombatUnitType::siphon, 2);
  TileMap world;
  world.set(siphon);
  // Every second neighbour becomes a foe, with 6, 8 and 1 LR, so the one with 1 is there to be
  // passed over.
  const auto n = siphon.coordinate().neighbors();
  world.set(ownedTile(n[0], "foe", 6));
  world.set(ownedTile(n[2], "foe", 8));
  world.set(ownedTile(n[4], "foe", 1));
  T::drawSiphonDrainBeams(list, BoardRect{0, 0, 900, 640}, {siphon}, world, "me",
                          [](const std::string&, const std::string&) { return false; }, top, 1.3);
}

void figuresScene(BoardDisplayList& list) {
  T::drawLowPoly3DAvatar(list, at(10), 35.0, 0, 40, R, true, 0.8, 1.1, "#A855F7");
  T::drawLowPoly3DAvatar(list, at(13), std::nullopt, 0, 0, R, true, 0, 0.4, "#22D3EE");
  const std::vector<ResourceType> cargo{ResourceType::wood, ResourceType::stone, ResourceType::water};
  // The first two trains share the stretch between tiles 17 and 22 in row 2; the third runs from
  // 33 to 38 in row 4, clear of them.
  T::drawTradeCaravanTrain(list, at(17), at(22), cargo, 0.55, false, false, 1.1);
  T::drawTradeCaravanTrain(list, at(17), at(22), {ResourceType::water}, 0.35, true, false, 1.1);
  T::drawTradeCaravanTrain(list, at(33), at(38), cargo, 0.28, false, true, 1.1);
}

}  // namespace

BoardGalleryPreview::BoardGalleryPreview(QQuickItem* parent) : HexBoardCanvasView(parent) {
  // The inputs carry the addresses of this list and the camera, so both need to outlive the
  // provider's call. Being static, they are shared by all previews.
  static const std::vector<PreparedHexRenderEntry> noEntries;
  static const MapCameraProjection camera(MapCameraPose{{40, 10}, 1000, 0, 0}, 900, 640);
  setInputsProvider([] { return BoardFrameInputs{&noEntries, nullptr, &camera, 900, 640}; });
  setPainter([this](const BoardFrameInputs&) {
    static std::vector<PreparedHexRenderEntry> entries;
    BoardFrame frame;
    drawBoard(frame.displayList);
    // An empty or unknown scene name matches none of these and leaves the bare board.
    if (scene_ == QLatin1String("tokens")) tokensScene(frame.displayList);
    if (scene_ == QLatin1String("markers")) markersScene(frame.displayList);
    if (scene_ == QLatin1String("overlays")) overlaysScene(frame.displayList, entries);
    if (scene_ == QLatin1String("effects")) effectsScene(frame.displayList);
    if (scene_ == QLatin1String("figures")) figuresScene(frame.displayList);
    return frame;
  });
}

void BoardGalleryPreview::setScene(const QString& scene) {
  if (scene == scene_) return;
  scene_ = scene;
  // scene_ has to be set before this, since the painter reads it, and the count has to be stored
  // before sceneChanged, which is the notify signal of both properties. The frame painted here
  // serves for counting; update asks for the one on screen.
  commandCount_ = int(paintFrame().displayList.size());
  update();
  Q_EMIT sceneChanged();
}
