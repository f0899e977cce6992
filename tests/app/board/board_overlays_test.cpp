// Whole frames over small fixture boards: drag and attack arrows, ranged
// previews, the walk trail and avatar, trade-route supply lines, and that
// painting never stores a tile in the world.
#include <gtest/gtest.h>

#include "app/board/board_sprite_caches.hpp"
#include "app/board/diplomacy_overlay_painter.hpp"
#include "app/board/tactical_overlay_painter.hpp"
#include "tests/app/board/board_paint_fixture.hpp"
#include "tests/app/board/display_list_probe.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;
// Owner id given to the player's own tiles and route, kept as a std::string because the helpers
// and trace text below take it as one.
const std::string local(GameWorldEngine::localPlayerID);

// A board with a world: the local player's tile at (0, 0) on (300, 300) and
// a hostile rival's at (1, 0) on (360, 300); more tiles as the test adds.
struct WorldRig {
  GameWorldEngine engine{false, 3};
  BoardPaintRig board;

  WorldRig() {
    // The scene holds the address of this rig's own engine, so a copied or moved rig would still
    // paint from the world it was copied from. Tests build a rig in place for this reason.
    board.scene.engine = &engine;
    // addOwned hands out references into entries. Reserving room for sixteen keeps them valid
    // while tiles are added; a reallocation past that would leave them dangling.
    board.entries.reserve(16);
    // The order fixes the indices: tests reach the player's tile as entries[0] and the rival's as
    // entries[1].
    addOwned({300, 300}, local, 3);
    PreparedHexRenderEntry& rival = addOwned({360, 300}, "rival", 3);
    // These flags live on the painted entry alone. The engine's own relation between the two
    // players is set in placePlayers, for tests that ask the rules.
    rival.isPlayerOwned = false;
    rival.isRivalOwned = true;
    rival.diplomaticRelation = DiplomaticRelation::hostile;
  }
  // Puts the same tile in two places, the entry that gets painted and the engine's world. They are
  // separate copies afterwards, so a test that changes one has to store the change in the other if
  // both matter. Columns lie 60 points apart: (360, 300) is (1, 0) and (420, 300) is (2, 0).
  PreparedHexRenderEntry& addOwned(HexPoint2D at, const std::string& owner, std::int64_t lr) {
    PreparedHexRenderEntry& e = board.addOwnedTileAt(at, 28, lr);
    e.tile.ownership = TileOwnership::owned(owner);
    engine.setTile(e.tile);
    return e;
  }
  BoardDisplayList draw(HexBoardRenderer::DrawBoardResult* result = nullptr) {
    BoardDisplayList list;
    const auto r = board.draw(list);
    if (result) *result = r;
    // A save left open would let a clip or transform leak into whatever is drawn next. EXPECT is
    // used because ASSERT cannot return from a function that yields a value.
    EXPECT_EQ(list.openSaves(), 0);
    return list;
  }
};

// Arrows are told apart by colour alone, so these must match the painter's values. The zero counts
// below carry weight because another case in the table expects one stroke of the same colour.
const BoardColor crimsonDrag{1.0, 0.26, 0.34, 0.98};
const BoardColor greyDrag{0.68, 0.76, 0.84, 0.48};

TEST(TacticalArrows, ADragFollowsTheTargetWhenEligibleAndThePointerOtherwise) {
  struct Case {
    HexCoordinate target;
    bool listedAsRangedTarget;
    HexPoint2D pointer;
    // "cancel" is compared with nothing below, so it makes the three expected counts zero.
    const char* expect;
  };
  // The hostile rival at (1, 0) gives crimson without being listed. The player's own (2, 0) gives
  // grey, or the solid green once it is listed as a ranged target. The last two cases repeat the
  // grey one with the pointer at (0, 0) and then 5 points from the source at (300, 300), and no
  // arrow appears.
  for (const Case& k : {Case{{1, 0}, false, {600, 100}, "crimson"}, Case{{2, 0}, false, {600, 100}, "grey"},
                        Case{{2, 0}, true, {600, 100}, "solid"}, Case{{2, 0}, false, {0, 0}, "cancel"},
                        Case{{2, 0}, false, {305, 300}, "cancel"}}) {
    WorldRig rig;
    rig.addOwned({420, 300}, local, 2);  // (2, 0): the player's own, two hexes away
    rig.board.scene.activeDragSourceHex = HexCoordinate{0, 0};
    rig.board.scene.canLiftDragSource = true;
    rig.board.scene.activeDragTargetHex = k.target;
    rig.board.scene.activeDragCurrentPoint = k.pointer;
    if (k.listedAsRangedTarget) rig.board.scene.dragSourceRangedTargets = {k.target};
    const BoardDisplayList list = rig.draw();
    const std::string expect = k.expect;
    const auto crimson = strokesOf(list, crimsonDrag);
    const auto grey = strokesOf(list, greyDrag);
    const auto own = strokesOf(list, {0.16, 0.90, 0.56, 0.98});
    // The three styles are counted in each case, so an arrow drawn twice in different styles fails
    // as well as a missing one.
    EXPECT_EQ(crimson.size(), expect == "crimson" ? 1u : 0u) << expect;
    EXPECT_EQ(grey.size(), expect == "grey" ? 1u : 0u) << expect;
    EXPECT_EQ(own.size(), expect == "solid" ? 1u : 0u) << expect;
    if (expect == "crimson") {
      EXPECT_DOUBLE_EQ(crimson[0]->style.width, 3.2);
      EXPECT_TRUE(crimson[0]->style.dashes.empty());
      EXPECT_EQ(fillsOf(list, crimsonDrag).size(), 1u);  // the head
    }
    if (expect == "grey") {
      EXPECT_EQ(grey[0]->style.dashes, (std::vector<double>{5.5, 4}));
    }
  }
}

// The arc is drawn from the source the core's offer names, whatever the
// source holds; no offer, no arc.
TEST(TacticalArrows, TheAttackArcComesFromTheCoresOfferAlone) {
  for (std::int64_t lr : {1, 2, 3, 5}) {
    for (const bool offered : {false, true}) {
      WorldRig rig;
      // Changes the painted entry and leaves the engine's tile at 3 LR, since the offer here is
      // made by hand and the rules are not asked.
      rig.board.entries[0].tile.lr = lr;
      rig.board.scene.selectedCoordinate = HexCoordinate{1, 0};
      BoardOfferPreview offers;
      // Without an offer the scene still gets a preview object, just one with an empty arcSource,
      // so the case tests the empty field and not a null pointer.
      if (offered) offers.arcSource = HexCoordinate{0, 0};
      rig.board.scene.offers = std::make_shared<const BoardOfferPreview>(offers);
      EXPECT_EQ(strokesOf(rig.draw(), {1.0, 0.28, 0.36, 0.94}).size(), offered ? 1u : 0u) << lr << " " << offered;
    }
  }
}

// The world of the rig with its players in it: the rival at war with the
// player, so an attack needs only power on the source.
void placePlayers(WorldRig& rig) {
  // The home base flag is set by a round trip through a snapshot. It comes before the
  // registrations because the snapshot was taken without these players in it.
  GameWorldSnapshot snapshot = rig.engine.exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  rig.engine.restore(snapshot);
  rig.engine.registerPlayer(rules_test::player(local, 5));
  rig.engine.registerPlayer(rules_test::player("rival", 5, 10, true, {9, 9}));
  rig.engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, "rival");
}

// Through the core: a source of 1 LR can move nothing onto the rival, one of
// 2 can, and the arc says so.
TEST(TacticalArrows, AnAttackSourceNeedsMoreThanOnePower) {
  for (std::int64_t lr : {1, 2}) {
    WorldRig rig;
    placePlayers(rig);
    // The changed copy goes to the engine, which decides the offer, and to the entry, which is
    // painted. Both stores come before boardOfferPreview runs, or the offer would be worked out
    // for the rig's 3 LR.
    HexTile source = rig.board.entries[0].tile;
    source.lr = lr;
    rig.engine.setTile(source);
    rig.board.entries[0].tile = source;
    rig.board.scene.selectedCoordinate = HexCoordinate{1, 0};
    rig.board.scene.offers = std::make_shared<const BoardOfferPreview>(
        boardOfferPreview(rig.engine, HexCoordinate{1, 0}, HexCoordinate{0, 0}, std::nullopt));
    EXPECT_EQ(strokesOf(rig.draw(), {1.0, 0.28, 0.36, 0.94}).size(), lr > 1 ? 1u : 0u) << lr;
  }
}

// The preview is worked out once per world, selection, source and aim, and
// read back unchanged by every frame in between.
TEST(BoardOfferPreviewCache, WorksThePreviewOutOnlyWhenWhatItAnswersMoved) {
  WorldRig rig;
  placePlayers(rig);
  BoardOfferPreviewCache cache;
  const HexCoordinate target{1, 0}, source{0, 0};
  const auto first = cache.read(rig.engine, target, source, std::nullopt);
  // Compares the returned pointers, not their contents: a second preview with equal fields would
  // fail here.
  EXPECT_EQ(cache.read(rig.engine, target, source, std::nullopt), first);
  EXPECT_EQ(cache.computations(), 1);
  EXPECT_EQ(first->arcSource, source);
  HexTile weak = *rig.engine.tiles().find(source);
  // With 1 LR the source can no longer attack, so a stale answer would show up as an arcSource
  // that is still set. Nothing tells the cache of the change; it has to notice the stored tile
  // itself.
  weak.lr = 1;
  rig.engine.setTile(weak);
  EXPECT_FALSE(cache.read(rig.engine, target, source, std::nullopt)->arcSource);
  EXPECT_EQ(cache.computations(), 2);
  (void)cache.read(rig.engine, std::nullopt, source, std::nullopt);
  const RangedTargetingSession aim{source, RangedAttackKind::archerVolley, 0, {target}};
  (void)cache.read(rig.engine, std::nullopt, source, aim);
  (void)cache.read(rig.engine, std::nullopt, source, aim);
  // Two computations so far, a third for dropping the target and a fourth for adding the aim. The
  // repeated read with the same aim adds none.
  EXPECT_EQ(cache.computations(), 4);
}

TEST(RangedOverlay, TheArcherRingGrowsWithTheSourceTier) {
  double radius[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    WorldRig rig;
    // The tier is changed in the engine and not on the painted entry, so the ring can grow only if
    // the painter takes the tier from the world.
    HexTile source = rig.board.entries[0].tile;
    source.structureTier = i == 0 ? 2 : 3;
    rig.engine.setTile(source);
    rig.board.scene.activeRangedTargeting = RangedTargetingSession{{0, 0}, RangedAttackKind::archerVolley, 3, {{1, 0}}};
    const BoardDisplayList list = rig.draw();
    const auto rings = strokesOf(list, {0.18, 0.90, 0.58, 0.7 * 0.65});
    ASSERT_EQ(rings.size(), 1u);
    const auto& pts = rings[0]->path.subpaths()[0].points;
    // Half the horizontal extent of the outline serves as the radius, which needs no knowledge of
    // the ring's centre.
    double minX = 1e9, maxX = -1e9;
    for (const HexPoint2D& p : pts) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
    }
    radius[i] = (maxX - minX) / 2;
    EXPECT_EQ(rings[0]->style.dashes, (std::vector<double>{8, 5}));
  }
  // The radii stand as 2.45 for tier 2 to 3.45 for tier 3, about 1.41. Taking the ratio cancels
  // the board's scale; a ring that ignored the tier would give 1.
  EXPECT_NEAR(radius[1] / radius[0], 3.45 / 2.45, 1e-6);
}

TEST(RangedOverlay, ABeamReachesItsFarthestTargetAndDotsTheCellsBetween) {
  WorldRig rig;
  // Both targets lie in one direction, at distances 1 and 3. Cell 2 is the gap between them, and
  // cell 4 is in range but past the farthest target, so it gets no dot.
  rig.board.scene.activeRangedTargeting =
      RangedTargetingSession{{0, 0}, RangedAttackKind::directionalBeam, 3, {{1, 0}, {3, 0}}};
  HexTile source = rig.board.entries[0].tile;
  source.structureTier = 3;  // range 4
  rig.engine.setTile(source);
  const BoardDisplayList list = rig.draw();
  const double pulse = 0.65;
  EXPECT_EQ(fillsOf(list, {0.22, 0.78, 0.98, 0.65 * pulse}).size(), 1u);         // cell 2 only
  // Of the six hex directions one holds the targets, which leaves five faint rays.
  EXPECT_EQ(strokesOf(list, {0.22, 0.78, 0.98, 0.16}).size(), 5u);               // five empty directions
  EXPECT_EQ(strokesOf(list, {0.22, 0.78, 0.98, 0.92 * pulse}).size(), 1u);       // one core ray
}

TEST(RangedOverlay, PreviewPillsWordTheShotsDamageOrCapture) {
  struct Case {
    RangedAttackKind kind;
    BoardShotPreview shot;
    std::string text;
  };
  using K = RangedAttackKind;
  // A capture replaces the damage figure in the wording, and for the archer volley it reads
  // "Clear" instead of "Capture".
  for (const Case& k : {Case{K::mortar, {8, false}, "☄️ -8 LR"}, Case{K::mortar, {2, true}, "☄️ Capture"},
                        Case{K::directionalBeam, {3, false}, "⚡️ -3 LR"},
                        Case{K::directionalBeam, {3, true}, "⚡️ Capture"},
                        Case{K::directionalBeamExplode, {1, false}, "💥 -1 LR"},
                        Case{K::directionalBeamExplode, {4, true}, "💥 Capture"},
                        Case{K::archerVolley, {3, false}, "🏹 -3 LR"}, Case{K::archerVolley, {2, true}, "🏹 Clear"}}) {
    const auto pill = HexBoardRenderer::rangedPreviewPill(k.kind, k.shot);
    EXPECT_EQ(pill.text, k.text);
    // The damage is carried through even when the text leaves it out: a mortar capture with damage
    // 2 reads "Capture" and still reports 2.
    EXPECT_EQ(pill.damage, k.shot.damage);
    EXPECT_EQ(pill.isCapture, k.shot.capture);
  }
}

// The pills' figures are what the rules do with each shot: a home base keeps
// 1 LR, a weak tile falls to wild, and a shot the rules would not take (a
// volley with an empty reserve) gets no pill.
TEST(RangedOverlay, ThePillsFiguresAreTheRulesResolutionOfEachShot) {
  struct Case {
    std::int64_t targetLR;
    bool homeBase;
    std::int64_t reserve;
    std::optional<BoardShotPreview> expected;
  };
  // A volley takes 2 from a tile of 20 LR. The same 2 empties a plain tile of 2 LR, hence the
  // capture, while a home base of 2 LR loses 1 and is not captured.
  for (const Case& k : {Case{20, false, 5, BoardShotPreview{2, false}}, Case{2, false, 5, BoardShotPreview{2, true}},
                        Case{2, true, 5, BoardShotPreview{1, false}}, Case{20, false, 0, std::nullopt}}) {
    SCOPED_TRACE(std::to_string(k.targetLR) + (k.homeBase ? " home" : "") + " reserve " + std::to_string(k.reserve));
    WorldRig rig;
    placePlayers(rig);
    // Registers the local player again, because placePlayers gave it a reserve of 5 and the last
    // case needs 0.
    rig.engine.registerPlayer(rules_test::player(local, k.reserve));
    HexTile source = rig.board.entries[0].tile;
    source.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
    rig.engine.setTile(source);
    HexTile target = rig.board.entries[1].tile;
    target.lr = k.targetLR;
    target.isHomeBase = k.homeBase;
    rig.engine.setTile(target);
    const RangedTargetingSession aim{{0, 0}, RangedAttackKind::archerVolley, 0, {{1, 0}}};
    const BoardOfferPreview offers = boardOfferPreview(rig.engine, std::nullopt, std::nullopt, aim);
    const auto shot = offers.shots.find({1, 0});
    // Checks presence both ways and stops the test on a mismatch, so the dereference of shot below
    // is reached only when there is one.
    ASSERT_EQ(shot != offers.shots.end(), k.expected.has_value());
    if (k.expected) {
      EXPECT_EQ(shot->second, *k.expected);
    }
  }
}

// Each valid target gets the pill of the core's shot there, and a target the
// core has no shot for gets none: the painter works out no figure itself.
TEST(RangedOverlay, EachPillIsTheCoresShotAndOnlyThere) {
  WorldRig rig;
  rig.addOwned({420, 300}, "rival", 3);  // (2, 0)
  rig.board.scene.activeRangedTargeting =
      RangedTargetingSession{{0, 0}, RangedAttackKind::archerVolley, 0, {{1, 0}, {2, 0}}};
  BoardOfferPreview offers;
  // A hand-made figure for (1, 0) and none for (2, 0), although both are listed as valid targets.
  // A painter that computed its own damage would draw a second pill or a different number.
  offers.shots[{1, 0}] = {7, false};
  rig.board.scene.offers = std::make_shared<const BoardOfferPreview>(offers);
  const BoardDisplayList list = rig.draw();
  // The key must equal the painter's in text, capture flag and kind, since the drawn pill is
  // recognised below by sharing this cached image.
  const auto pill = RangedPreviewPillCache::shared().sprite({"🏹 -7 LR", false, RangedAttackKind::archerVolley});
  ASSERT_TRUE(pill.has_value());
  int pills = 0, seven = 0;
  for (const auto& c : list.commands()) {
    const auto* sprite = std::get_if<SpriteCommand>(&c);
    // Pills are picked out from other sprites by their height, so a pill with different wording
    // still counts in pills, though not in seven.
    if (!sprite || sprite->sprite.pointSize.height() != pill->pointSize.height()) continue;
    ++pills;
    seven += sprite->sprite.cgImage == pill->cgImage ? 1 : 0;
  }
  EXPECT_EQ(seven, 1);
  EXPECT_EQ(pills, 1);
}

TEST(BoardFrame, PaintingNeverStoresATile) {
  WorldRig rig;
  // Target (7, 7) and the route's end at (9, 9) have no tile in this world. A lookup that inserts
  // on a miss would add one while painting, and the count would grow.
  rig.board.scene.activeRangedTargeting =
      RangedTargetingSession{{0, 0}, RangedAttackKind::directionalBeamExplode, 3, {{1, 0}, {7, 7}}};
  rig.board.scene.selectedCoordinate = HexCoordinate{1, 0};
  BoardOfferPreview offers;
  offers.arcSource = HexCoordinate{0, 0};
  offers.shots[{1, 0}] = {2, false};
  rig.board.scene.offers = std::make_shared<const BoardOfferPreview>(offers);
  rig.engine.tradeRoutes().push_back(TradeRoute("r", local, "rival", {0, 0}, {9, 9}, 0, 0, 1, {}, {},
                                                TradeRouteStatus::active, 0, 0));
  const std::size_t before = rig.engine.tiles().size();
  HexBoardRenderer::DrawBoardResult result;
  rig.draw(&result);
  // Paints a second frame with another attack kind, so the tile count below covers both; result
  // still describes the first frame.
  rig.board.scene.activeRangedTargeting->kind = RangedAttackKind::mortar;
  rig.draw();
  EXPECT_EQ(rig.engine.tiles().size(), before);
  EXPECT_TRUE(result.hasAmbientAnimation);  // a route and a ranged session animate
}

TEST(WalkTrail, OnePointShowsOnlyTheStartDiscAndLongerWalksAPolylineAndDots) {
  for (std::size_t points : {1u, 3u}) {
    WorldRig rig;
    StrideSession walk(UUID(), Date{}, {0, 0}, false, false);
    // The path is rebuilt from nothing, so its length is exactly points whatever the constructor
    // put there.
    walk.pathCoordinates.clear();
    for (std::size_t i = 0; i < points; ++i) walk.pathCoordinates.push_back({static_cast<std::int64_t>(i), 0});
    walk.currentTile = walk.pathCoordinates.back();
    rig.board.scene.activeStride = walk;
    const BoardDisplayList list = rig.draw();
    EXPECT_EQ(fillsOf(list, {0.15, 0.90, 0.55, 0.96}).size(), 1u);
    EXPECT_EQ(strokesOf(list, {0.24, 0.96, 0.64, 0.95}).size(), points >= 2 ? 1u : 0u);
    // The two ends of the path get no dot: three points leave one. The min keeps the unsigned
    // subtraction from wrapping for a single point, where it gives 1 - 1 = 0.
    EXPECT_EQ(fillsOf(list, {0.18, 0.92, 0.60, 0.92}).size(), points - std::min<std::size_t>(points, 2));
  }
}

TEST(WalkAvatar, IsNotDrawnWhilePlacingTheHomeBaseNorWithoutAWalk) {
  WorldRig rig;
  StrideSession walk(UUID(), Date{}, {0, 0}, false, false);
  rig.board.scene.activeStride = walk;
  HexBoardRenderer::DrawBoardResult result;
  rig.board.scene.settings.experience.ambientAnimationsEnabled = false;
  rig.draw(&result);
  EXPECT_TRUE(result.hasAmbientAnimation);  // the avatar counts even with ambient motion off
  // The walk stays active, so the placing flag is the one thing that differs from the frame above.
  rig.board.scene.isPlacingHomeBase = true;
  rig.draw(&result);
  EXPECT_FALSE(result.hasAmbientAnimation);
}

TEST(SupplyLines, RoutesAreCulledByLengthAndDrawSleepersAndRailsByLength) {
  struct Case {
    double length;
    bool paused;
    std::size_t sleepers;  // 0: not drawn
  };
  for (const Case& k : {Case{14, false, 0}, Case{60, false, 5}, Case{400, false, 35}, Case{60, true, 5}}) {
    // Uses a bare board and calls the route painter directly, so the list holds nothing but what
    // the route draws.
    BoardPaintRig board;
    GameWorldEngine engine(false, 3);
    board.scene.engine = &engine;
    engine.tradeRoutes().push_back(TradeRoute("r", local, "rival", {0, 0}, {1, 0}, 0, 0, 1, {}, {},
                                              k.paused ? TradeRouteStatus::pausedMissingAnchor : TradeRouteStatus::active,
                                              0, 0));
    BoardDisplayList list;
    const auto camera = board.camera();
    BoardFrameContext frame{list, {0, 0, 800, 600}, camera, board.scene, *board.animation};
    TactileDiplomacyRenderer::drawTradeRouteSupplyLines(
        frame, {{{0, 0}, {200, 300}, 0}, {{1, 0}, {200 + k.length, 300}, 0}});
    const auto under = strokesOf(list, {0.26, 0.16, 0.08, 0.92});
    if (k.sleepers == 0) {
      // The whole list must be empty, not just free of sleepers: a culled route leaves no rails or
      // other commands either.
      EXPECT_EQ(list.size(), 0u);
      continue;
    }
    ASSERT_EQ(under.size(), 1u);
    // The sleepers share one stroke, each as its own subpath, so they are counted by subpaths and
    // not by commands.
    EXPECT_EQ(under[0]->path.subpaths().size(), k.sleepers) << k.length;
    const auto rails = strokesOf(list, k.paused ? BoardColor{0.88, 0.62, 0.24, 0.72} : BoardColor{0.82, 0.89, 0.95, 0.96});
    ASSERT_EQ(rails.size(), 2u);
    // Dashed rails mark a paused route and solid ones an active route. The sleeper count does not
    // depend on it: 60 points give 5 both ways.
    EXPECT_EQ(rails[0]->style.dashes.empty(), !k.paused);
  }
}

}  // namespace
}  // namespace tilora::app
