// The top-face tokens: which token a tile shows (structure, unit,
// landmark), where each stands, their tier variants, owner colours and the
// pop-in scale about the anchor.
#include <gtest/gtest.h>

#include "app/board/tactile_tokens.hpp"
#include "app/board/token_sprites.hpp"
#include "tests/app/board/board_fixture_helper.hpp"

namespace tilora::app {
namespace {

using testing::hexRing;
using testing::ownedTile;
using testing::sameColor;
using testing::unionBounds;

// The tests below share these rings while passing other radii to the draw calls. The anchor
// helpers take the rings alone, so a change of radius alters a figure's size but not where it
// stands.
const QPointF tokenCentre(200, 200);
const Ring outer = hexRing(tokenCentre, 40);
// The inner ring has a radius of 40 * 0.7416 = 29.664 about the same centre. Together the two
// rings bound the band that the citadel fills.
const Ring inner = hexRing(tokenCentre, 40 * 0.7416);

TEST(TopTokenPlan, ChoiceTable) {
  struct Case {
    std::optional<RegionalImprovement> improvement;
    bool homeBase;
    std::optional<CombatUnitType> unit;
    TopStructure structure;
    TopUnit token;
  };
  // A home base wins over an improvement: the third row has a spring on it and still shows the
  // citadel. Structure and unit are chosen independently, so a tile can show both. An owned tile
  // with neither still gets a plan, with both fields at none.
  const Case cases[] = {
      {RegionalImprovement::spring, false, std::nullopt, TopStructure::springFountain, TopUnit::none},
      {RegionalImprovement::market, false, std::nullopt, TopStructure::tradingPost, TopUnit::none},
      {RegionalImprovement::spring, true, std::nullopt, TopStructure::homeBaseCitadel, TopUnit::none},
      {std::nullopt, true, CombatUnitType::vanguard, TopStructure::homeBaseCitadel, TopUnit::vanguard},
      {std::nullopt, false, std::nullopt, TopStructure::none, TopUnit::none},
      {RegionalImprovement::market, false, CombatUnitType::archer, TopStructure::tradingPost, TopUnit::archer},
      {std::nullopt, false, CombatUnitType::medic, TopStructure::none, TopUnit::medic},
      {std::nullopt, false, CombatUnitType::siphon, TopStructure::none, TopUnit::siphonOutpost},
      {std::nullopt, false, CombatUnitType::beam, TopStructure::none, TopUnit::beamEmitter},
      {std::nullopt, false, CombatUnitType::artillery, TopStructure::none, TopUnit::artilleryBattery},
  };
  for (const Case& c : cases) {
    HexTile tile = ownedTile({0, 0});
    tile.improvement = c.improvement;
    tile.isHomeBase = c.homeBase;
    // Rows without a unit leave the tile's unit unset, which must give TopUnit::none.
    if (c.unit) tile.combatUnit = CombatUnitState(*c.unit, 2);
    // A radius of 30 lies well above the cut-off of 18 tested below, so the size gate plays no
    // part in these rows.
    const auto plan = TactileTokens::plan(tile, 30, true, false);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->structure, c.structure);
    EXPECT_EQ(plan->unit, c.token);
  }
}

// The one tile carries a resource, a landmark, a siege and a tier below range, so a single plan
// shows which flags pass and how the tier is brought into 1 to 3.
TEST(TopTokenPlan, GatesAndClampsAndFlags) {
  HexTile tile = ownedTile({0, 0});
  tile.resourceNode = RegionalResourceNode(TacticalResourceType::ore);
  tile.landmark = LandmarkInfo("Old Mill", LandmarkCategory::historicPlaza, "", 1);
  tile.isUnderSiege = true;
  tile.structureTier = 0;
  EXPECT_FALSE(TactileTokens::plan(tile, 17.9, true, true));
  // NaN compares false with every number, so a gate written only as "smaller than 18" would let it
  // through. The plan has to refuse it explicitly or by asking for "at least 18".
  EXPECT_FALSE(TactileTokens::plan(tile, std::nan(""), true, true));
  // With the third argument off there is no plan at all, even at a good size and with a landmark
  // present.
  EXPECT_FALSE(TactileTokens::plan(tile, 30, false, true));
  // A wild tile shows its landmark alone, and nothing without one.
  HexTile wild = tile;
  // The copy keeps the ore, the siege and the tier of 0. Comparing whole plans below therefore
  // also shows that none of these leak into a wild tile's plan.
  wild.ownership = TileOwnership::wild();
  TopTokenPlan landmarkOnly;
  landmarkOnly.landmark = true;
  EXPECT_EQ(TactileTokens::plan(wild, 30, true, true), landmarkOnly);
  wild.landmark.reset();
  EXPECT_FALSE(TactileTokens::plan(wild, 30, true, true));

  // The gate includes its limit: 18 gives a plan where 17.9 gave none.
  auto plan = TactileTokens::plan(tile, 18, true, true);
  ASSERT_TRUE(plan);
  EXPECT_TRUE(plan->resourceIcon);
  EXPECT_TRUE(plan->landmark);
  EXPECT_TRUE(plan->siege);
  EXPECT_EQ(plan->structureTier, 1);
  // Both tiers are now too high: 5 for the structure and 7 for the unit each come out as 3.
  // Anything that looks up a shape by tier can rely on the range 1 to 3.
  tile.structureTier = 5;
  tile.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
  tile.combatUnit->tier = 7;
  plan = TactileTokens::plan(tile, 18, true, false);
  // The ore is still on the tile; only the last argument changed from true to false. That argument
  // alone decides whether the resource icon shows.
  EXPECT_FALSE(plan->resourceIcon);
  EXPECT_EQ(plan->structureTier, 3);
  EXPECT_EQ(plan->unitTier, 3);
}

TEST(TopTokens, StructureIsDrawnBeforeTheUnit) {
  HexTile tile = ownedTile({0, 0});
  tile.improvement = RegionalImprovement::market;
  // Tier 3 artillery has motion and so is drawn as shapes. That gives it fills of its own, which
  // the comparison below needs.
  tile.combatUnit = CombatUnitState(CombatUnitType::artillery, 3);
  auto plan = *TactileTokens::plan(tile, 40, true, false);
  RecordingSink all, structureOnly;
  VectorPen pen(all), pen2(structureOnly);
  TactileTokens::drawTopTokens(pen, plan, tile, outer, inner, tokenCentre, 40, true, false, {});
  // At this size the post is drawn larger about its anchor.
  const double legible = TactileTokens::legibleScale(TactileTokens::naturalSize(TopStructure::tradingPost, 1, 40));
  TactileTokens::drawTradingPost(pen2, outer, inner, 40, 1, true, 0, 0, legible);
  // The strict comparison proves that the unit added something, and it also keeps the loop's index
  // within the longer list.
  ASSERT_GT(all.fills.size(), structureOnly.fills.size());
  // The structure drawn alone must match the start of the full drawing, path for path. Were the
  // unit drawn first, its shapes would stand at index 0 and the comparison would fail.
  for (std::size_t i = 0; i < structureOnly.fills.size(); ++i) {
    EXPECT_EQ(all.fills[i].path, structureOnly.fills[i].path);
  }
  EXPECT_EQ(pen.depth(), 0u);
  // A unit that never moves comes last as one cached sprite.
  tile.combatUnit = CombatUnitState(CombatUnitType::artillery, 1);
  plan = *TactileTokens::plan(tile, 40, true, false);
  // The sink gathers across draws, so without this the counts below would still include the first
  // drawing.
  all.clear();
  TactileTokens::drawTopTokens(pen, plan, tile, outer, inner, tokenCentre, 40, true, false, {});
  // The fills now equal the structure's alone, so the unit left no vector shapes beside its
  // sprite.
  EXPECT_EQ(all.fills.size(), structureOnly.fills.size());
  ASSERT_EQ(all.sprites.size(), 1u);
  EXPECT_EQ(all.order.back(), RecordingSink::Kind::sprite);
}

TEST(TopTokens, SmallTokensAreDrawnLargerUpToACapAndCloseUpTheirOwnSize) {
  using T = TactileTokens;
  // Close up every figure is its own size.
  EXPECT_EQ(T::legibleScale(T::naturalSize(TopStructure::tradingPost, 1, 130)), 1);
  EXPECT_EQ(T::legibleScale(T::naturalSize(TopUnit::vanguard, 1, 60)), 1);
  // The citadel keeps its own size even at a radius of 20, where a post would be enlarged.
  EXPECT_EQ(T::legibleScale(T::naturalSize(TopStructure::homeBaseCitadel, 2, 20)), 1);
  // Small on screen a post grows to the legible height, never past the cap.
  const double s = T::legibleScale(T::naturalSize(TopStructure::tradingPost, 1, 38));
  // 1.55 * 6 = 9.3 is the post's natural height at this radius. Scaled by s it must come to
  // exactly the legible height, so here the cap has not been reached.
  EXPECT_NEAR(s * 1.55 * 6, T::legibleTokenHeight, 1e-9);
  // A figure of 4 by 4 would need more than the cap to become legible, so the cap is what comes
  // back.
  EXPECT_EQ(T::legibleScale({4, 4}), T::maximumLegibleScale);
}

TEST(TokenSprites, OnlyTokensWithoutMotionAreSprites) {
  struct Case {
    StaticToken token;
    int tier;
    bool isStatic;
  };
  // Tier 3 is where the units gain motion. A sprite is one fixed picture, so those have to be
  // drawn afresh as shapes.
  const Case cases[] = {{StaticToken::landmark, 1, true},  {StaticToken::vanguard, 1, true},
                        {StaticToken::vanguard, 2, true},  {StaticToken::vanguard, 3, false},
                        {StaticToken::archer, 2, true},    {StaticToken::archer, 3, false},
                        {StaticToken::artillery, 2, true}, {StaticToken::artillery, 3, false}};
  for (const Case& c : cases) EXPECT_EQ(TokenSprites::isStatic(c.token, c.tier), c.isStatic);
  RecordingSink sink;
  VectorPen pen(sink);
  // False means the token cannot be a sprite and the caller has to draw its shapes. True means the
  // call has dealt with the token, which includes deciding that it is too small to show, as the
  // landmark is at 19.9.
  EXPECT_FALSE(TokenSprites::draw(pen, StaticToken::archer, 3, true, 40, {0, 0}, 1));
  EXPECT_TRUE(TokenSprites::draw(pen, StaticToken::landmark, 1, false, 19.9, {0, 0}, 1));
  EXPECT_TRUE(sink.empty());  // the landmark is too small to draw
}

TEST(TokenSprites, SpriteStandsOnItsAnchorScalesAboutItAndIsRenderedOncePerKey) {
  auto& cache = TokenSprites::cache();
  const QPointF anchor(300, 250);
  RecordingSink sink;
  VectorPen pen(sink);
  const auto before = cache.renderCount();
  ASSERT_TRUE(TokenSprites::draw(pen, StaticToken::vanguard, 2, true, 40, anchor, 1));
  // The key holds the radius in half points: 40 * 2 = 80, and 40.2 * 2 = 80.4 rounds to 80 as
  // well. Small zoom steps thus reuse one raster.
  ASSERT_TRUE(TokenSprites::draw(pen, StaticToken::vanguard, 2, true, 40.2, anchor, 1));  // same half point
  ASSERT_TRUE(TokenSprites::draw(pen, StaticToken::vanguard, 2, true, 40, anchor, 0.5));
  // The pop-in scale is not part of the key, so the draw at 0.5 needs no raster of its own. The
  // count may also stay unchanged if an earlier test has already drawn this token.
  EXPECT_LE(cache.renderCount(), before + 1);  // the cache is shared: at most one raster
  ASSERT_EQ(sink.sprites.size(), 3u);
  const auto sprite = *cache.cache.peek(TokenSpriteKey{StaticToken::vanguard, 2, true, 80});
  // Corners 0 and 2 of the quad lie diagonally opposite, which is enough to rebuild the upright
  // rectangle.
  const QRectF full(sink.sprites[0].quad[0], sink.sprites[0].quad[2]);
  const QRectF half(sink.sprites[2].quad[0], sink.sprites[2].quad[2]);
  EXPECT_NEAR(full.center().x(), anchor.x(), 1e-9);
  // anchorY is a fraction of the sprite's height measured from its top. A value of 0.8 on a sprite
  // 30 points high would put the anchor 24 points below the top edge.
  EXPECT_NEAR(full.top() + sprite.anchorY * full.height(), anchor.y(), 1e-9);
  EXPECT_NEAR(half.width(), full.width() / 2, 1e-9);
  EXPECT_NEAR(half.center().x(), anchor.x(), 1e-9);
  EXPECT_NEAR(half.top() + sprite.anchorY * half.height(), anchor.y(), 1e-9);
  // The sprite holds the recipe's shapes: it spans the spear and shield,
  // and the base disc under the anchor is painted.
  RecordingSink vectors;
  VectorPen vp(vectors);
  // All six corners fall on the anchor, so the vector drawing stands on the same point as the
  // sprite and their bounds can be compared directly.
  const Ring at(6, anchor);
  TactileTokens::drawVanguardToken(vp, at, at, 40, 2, true, 0, 1);
  const QRectF shapes = unionBounds(vectors);
  // The sprite must not cut off any part of the figure; the hundredth of a point only absorbs
  // rounding.
  EXPECT_TRUE(full.adjusted(-0.01, -0.01, 0.01, 0.01).contains(shapes));
  // This is the other limit: the clear margin above and below may add up to less than 6 points, so
  // the raster is not wastefully large.
  EXPECT_LT(full.height(), shapes.height() + 6);
  const QPoint px(int(sprite.cgImage.width() / 2), int(sprite.anchorY * sprite.cgImage.height()));
  EXPECT_GT(qAlpha(sprite.cgImage.pixel(px)), 200);
  // The raster has three pixels to a point and is rounded up so that the last partial pixel is
  // kept: 20.1 points would need 61 pixels, not 60.
  EXPECT_EQ(sprite.cgImage.width(), int(std::ceil(sprite.pointSize.width() * 3)));
}

// Draws one token at a given pop-in scale.
using TokenDraw = std::function<void(VectorPen&, double)>;

TEST(TactileTokens, PopInScalesAboutTheTokenAnchorAndIgnoresTinyDeviations) {
  struct Case {
    const char* name;
    TokenDraw draw;
    QPointF anchor;
  };
  // Each row pairs a figure with the point it must grow from. The phase argument stays at 0, so
  // differences between the three draws come from the scale alone.
  const Case cases[] = {
      {"citadel", [](VectorPen& p, double s) { TactileTokens::drawHomeBaseCitadel(p, outer, inner, tokenCentre, 40, 1, true, false, 0, s); }, tokenCentre},
      {"post", [](VectorPen& p, double s) { TactileTokens::drawTradingPost(p, outer, inner, 40, 3, true, 0, 0, s); }, TactileTokens::tradingPostAnchor(outer, inner)},
      {"spring", [](VectorPen& p, double s) { TactileTokens::drawSpringFountain(p, outer, inner, 40, 2, true, 0, s); }, TactileTokens::springAnchor(outer, inner)},
      {"vanguard", [](VectorPen& p, double s) { TactileTokens::drawVanguardToken(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::infantryAnchor(outer, inner)},
      {"archer", [](VectorPen& p, double s) { TactileTokens::drawArcherToken(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::infantryAnchor(outer, inner)},
      {"medic", [](VectorPen& p, double s) { TactileTokens::drawMedicToken(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::infantryAnchor(outer, inner)},
      {"siphon", [](VectorPen& p, double s) { TactileTokens::drawSiphonOutpost(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::siphonAnchor(outer, inner)},
      {"beam", [](VectorPen& p, double s) { TactileTokens::drawBeamEmitter(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::beamAnchor(outer, inner)},
      {"artillery", [](VectorPen& p, double s) { TactileTokens::drawArtilleryBattery(p, outer, inner, 40, 3, true, 0, s); }, TactileTokens::artilleryAnchor(outer, inner)},
  };
  for (const Case& c : cases) {
    RecordingSink rest, nearly, half;
    VectorPen a(rest), b(nearly), h(half);
    // A scale of 1.0015 has to count as 1. It would widen a figure of 20 points by only 0.03, and
    // the paths must come out equal to those at rest.
    c.draw(a, 1), c.draw(b, 1.0015), c.draw(h, 0.5);
    // An empty drawing would have empty bounds and let the comparisons below pass without showing
    // anything.
    ASSERT_FALSE(rest.empty()) << c.name;
    ASSERT_EQ(rest.fills.size(), nearly.fills.size()) << c.name;
    for (std::size_t i = 0; i < rest.fills.size(); ++i) EXPECT_EQ(rest.fills[i].path, nearly.fills[i].path) << c.name;
    const QRectF full = unionBounds(rest), small = unionBounds(half);
    EXPECT_NEAR(small.width(), full.width() / 2, 0.01) << c.name;
    // The anchor keeps its place: the bounds shrink towards it.
    EXPECT_NEAR(small.left(), c.anchor.x() + (full.left() - c.anchor.x()) / 2, 0.01) << c.name;
    // Distances from the anchor are halved: with the anchor at y = 200 and the full top at 170,
    // the small top belongs at 200 + (170 - 200) / 2 = 185. Scaling about any other point would
    // shift it.
    EXPECT_NEAR(small.top(), c.anchor.y() + (full.top() - c.anchor.y()) / 2, 0.01) << c.name;
    EXPECT_EQ(a.depth(), 0u);
    EXPECT_EQ(h.depth(), 0u);
  }
}

TEST(TactileTokens, TradingPostWedgesFlagAndSizeClamps) {
  struct Case {
    int tier;
    double radius;
    std::size_t fills, strokes;
    double postHeight;
  };
  // The sums follow the order of drawing, which the colour checks below index into. Tiers 1 and 2
  // both give 10 fills; tier 3 has two more wedges and a pennant, which makes 13, and its pole as
  // a stroke.
  const Case cases[] = {
      // posts, counter, lantern, wedges, crate, barrel (+ pennant); the pole is the only stroke
      {1, 50, 2 + 1 + 1 + 4 + 1 + 1, 0, 6},
      {2, 50, 2 + 1 + 1 + 4 + 1 + 1, 0, 6},
      {3, 50, 2 + 1 + 1 + 6 + 1 + 1 + 1, 1, 6},
      {1, 140, 2 + 1 + 1 + 4 + 1 + 1, 0, 14},
  };
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileTokens::drawTradingPost(pen, outer, inner, c.radius, c.tier, true, 0, 0, 1);
    EXPECT_EQ(sink.fills.size(), c.fills) << c.tier;
    EXPECT_EQ(sink.strokes.size(), c.strokes) << c.tier;
    // The first fill is a post. Between radius 50 and 140 it grows from 6 to 14, not to the 16.8
    // that plain proportion would give.
    EXPECT_NEAR(sink.fills[0].path.boundingRect().height(), c.postHeight, 1e-9);
  }
  // Owner colour on the first wedge: cyan for the player, red otherwise.
  RecordingSink mine, theirs;
  VectorPen a(mine), b(theirs);
  TactileTokens::drawTradingPost(a, outer, inner, 50, 1, true, 0, 0, 1);
  TactileTokens::drawTradingPost(b, outer, inner, 50, 1, false, 0, 0, 1);
  // Two posts, the counter and the lantern take indices 0 to 3, so the wedges begin at 4. The next
  // wedge, at 5, is cream and not in the owner's colour.
  EXPECT_TRUE(sameColor(mine.fills[4].color, rgba(0.10, 0.84, 0.98, 0.98)));
  EXPECT_TRUE(sameColor(theirs.fills[4].color, rgba(0.95, 0.20, 0.30, 0.98)));
  EXPECT_TRUE(sameColor(mine.fills[5].color, rgba(0.98, 0.92, 0.84, 0.98)));
}

TEST(TactileTokens, SpringRipplesAndBowlByTier) {
  struct Case {
    int tier;
    std::size_t rings;
    bool bowl;
  };
  // The third ripple and the bowl both arrive at tier 2; tier 3 adds no further ring or fill here.
  for (const Case& c : {Case{1, 2, false}, Case{2, 3, true}, Case{3, 3, true}}) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileTokens::drawSpringFountain(pen, outer, inner, 40, c.tier, true, 0, 1);
    EXPECT_EQ(sink.strokes.size(), 1 + c.rings) << c.tier;  // rim + ripples
    EXPECT_EQ(sink.fills.size(), std::size_t(c.bowl ? 5 : 4)) << c.tier;  // rim, water, column, (bowl), droplet
  }
  // At phase 0 the first ring is the smallest (0.35 B wide) and most opaque.
  RecordingSink sink;
  VectorPen pen(sink);
  TactileTokens::drawSpringFountain(pen, outer, inner, 40, 1, true, 0, 1);
  // At radius 40 this is 40 * 0.23 = 9.2, just above the lower limit of 9. The first ripple is
  // then 0.35 * 9.2 = 3.22 wide.
  const double basin = std::clamp(40 * 0.23, 9.0, 22.0);
  // Stroke 0 is the rim, so the ripples start at index 1.
  EXPECT_NEAR(sink.strokes[1].path.boundingRect().width(), 0.35 * basin, 1e-6);
  EXPECT_NEAR(sink.strokes[1].color.alpha, 0.78, 1e-9);
}

TEST(TactileTokens, LandmarkAppearsFromRadiusTwentyAtItsMinimumSize) {
  RecordingSink small, at20;
  VectorPen a(small), b(at20);
  TactileTokens::drawPublicLandmark(a, tokenCentre, 19.9);
  TactileTokens::drawPublicLandmark(b, tokenCentre, 20);
  EXPECT_TRUE(small.empty());
  ASSERT_EQ(at20.fills.size(), 3u);
  // At the smallest radius that draws, the plinth is 1.2 * 12 = 14.4 wide and 0.35 * 10 = 3.5
  // high.
  EXPECT_NEAR(at20.fills[0].path.boundingRect().width(), 1.2 * 12, 1e-9);   // plinth, W = 12
  EXPECT_NEAR(at20.fills[0].path.boundingRect().height(), 0.35 * 10, 1e-9);  // H = 10
}

TEST(TactileTokens, HomeBaseBandColourAndEvenOddRing) {
  RecordingSink rival, own;
  VectorPen a(rival), b(own);
  TactileTokens::drawHomeBaseCitadel(a, outer, inner, tokenCentre, 40, 1, false, true, 0, 1);
  TactileTokens::drawHomeBaseCitadel(b, outer, inner, tokenCentre, 40, 1, true, false, 0, 1);
  ASSERT_EQ(rival.fills.size(), 1u);
  EXPECT_TRUE(sameColor(rival.fills[0].color, rgba(1, 0.45, 0.28, 0.28)));
  EXPECT_TRUE(sameColor(own.fills[0].color, rgba(1, 0.88, 0.36, 0.28)));
  // Both rings lie in one path. Under the odd-even rule a point inside the two of them is enclosed
  // twice and stays unpainted, so the tile's middle remains clear; a winding fill could cover it.
  EXPECT_EQ(own.fills[0].rule, Qt::OddEvenFill);  // only the band between the rings
}

TEST(TactileUnitTokens, TierVariants) {
  struct Case {
    const char* name;
    std::function<void(VectorPen&, int)> draw;
    std::array<std::size_t, 3> fills, strokes;  // by tier 1, 2, 3
  };
  // Radius 34 is where the infantry scale is exactly 1. The draw calls are made directly, so even
  // tiers that the board shows as sprites are counted here as shapes.
  const Case cases[] = {
      // shadow, base, shield (+ gleam); base outline, spear, shield outline (+ chevron)
      {"vanguard", [](VectorPen& p, int t) { TactileTokens::drawVanguardToken(p, outer, inner, 34, t, true, 0, 1); }, {3, 3, 4}, {3, 4, 4}},
      // shadow, base, head (+ quiver dots, gem)
      {"archer", [](VectorPen& p, int t) { TactileTokens::drawArcherToken(p, outer, inner, 34, t, true, 0, 1); }, {3, 4, 6}, {4, 4, 4}},
      // shadow, base, halo, orb, cross (+ sparkles)
      {"medic", [](VectorPen& p, int t) { TactileTokens::drawMedicToken(p, outer, inner, 34, t, true, 0, 1); }, {5, 7, 8}, {2, 2, 2}},
      // spire, glow, orb; one ring per tier
      {"siphon", [](VectorPen& p, int t) { TactileTokens::drawSiphonOutpost(p, outer, inner, 34, t, true, 0, 1); }, {3, 3, 3}, {1, 2, 3}},
      // tower, glow, crystal, glint; struts from tier 2, halo at 3
      {"beam", [](VectorPen& p, int t) { TactileTokens::drawBeamEmitter(p, outer, inner, 34, t, true, 0, 1); }, {4, 4, 4}, {0, 1, 2}},
      // platform, one muzzle per barrel (+ ember); outline and two strokes per barrel
      {"artillery", [](VectorPen& p, int t) { TactileTokens::drawArtilleryBattery(p, outer, inner, 34, t, true, 0, 1); }, {2, 3, 5}, {3, 5, 7}},
  };
  for (const Case& c : cases) {
    for (int tier = 1; tier <= 3; ++tier) {
      RecordingSink sink;
      VectorPen pen(sink);
      c.draw(pen, tier);
      EXPECT_EQ(sink.fills.size(), c.fills[std::size_t(tier - 1)]) << c.name << " tier " << tier;
      EXPECT_EQ(sink.strokes.size(), c.strokes[std::size_t(tier - 1)]) << c.name << " tier " << tier;
    }
  }
}

TEST(TactileUnitTokens, InfantryScaleFollowsTheRadiusWithinBounds) {
  struct Case {
    double radius, k;
  };
  // The rows fit radius / 34 held between 0.55 and 1.35. 18 / 34 is about 0.53 and is raised to
  // 0.55; 46 / 34 is about 1.353 and is lowered to 1.35.
  for (const Case& c : {Case{34, 1}, Case{18, 0.55}, Case{10, 0.55}, Case{46, 1.35}, Case{120, 1.35}}) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileTokens::drawVanguardToken(pen, outer, inner, c.radius, 1, true, 0, 1);
    // The spear runs from (-1.5k, -2k) to (2.5k, -16k) about the anchor.
    EXPECT_NEAR(sink.strokes[1].path.boundingRect().height(), 14 * c.k, 1e-9) << c.radius;
  }
}

TEST(TactileUnitTokens, OwnerColoursAndSiphonRingHeights) {
  RecordingSink rival, own;
  VectorPen a(rival), b(own);
  // Tier 3 is needed for the quiver dots, which follow shadow, base and head and so start at fill
  // 3.
  TactileTokens::drawArcherToken(a, outer, inner, 34, 3, false, 0, 1);
  TactileTokens::drawArcherToken(b, outer, inner, 34, 3, true, 0, 1);
  // Base outline, shaft and quiver dots take the owner colour.
  EXPECT_TRUE(sameColor(rival.strokes[0].color, rgba(0.96, 0.34, 0.32, 0.96)));
  EXPECT_TRUE(sameColor(rival.strokes[3].color, rgba(0.96, 0.34, 0.32, 0.96)));
  EXPECT_TRUE(sameColor(rival.fills[3].color, rgba(0.96, 0.34, 0.32, 0.96)));
  EXPECT_TRUE(sameColor(own.strokes[3].color, rgba(0.18, 0.88, 0.58, 0.96)));

  // Tier 3 rings at 1/4, 2/4, 3/4 of the spire, each bobbing by at most 1.4.
  RecordingSink siphon;
  VectorPen s(siphon);
  // A phase other than 0 tests the rings while they may be away from their resting heights.
  TactileTokens::drawSiphonOutpost(s, outer, inner, 40, 3, true, 0.7, 1);
  const QPointF anchor = TactileTokens::siphonAnchor(outer, inner);
  const double spire = std::clamp(0.35 * 40, 10.0, 26.0);
  for (int i = 1; i <= 3; ++i) {
    const double y = siphon.strokes[std::size_t(i - 1)].path.boundingRect().center().y();
    // The spire is 0.35 * 40 = 14 high, so the rings rest 3.5, 7 and 10.5 above the anchor; y
    // grows downwards, hence the minus. Neighbours are 3.5 apart and each may stray by 1.4, so
    // swapped rings would fail.
    EXPECT_NEAR(y, anchor.y() - i / 4.0 * spire, 1.4 + 1e-9);
  }
  // A tiny tile still gets an orb of radius 2.5.
  RecordingSink tiny;
  VectorPen t(tiny);
  TactileTokens::drawSiphonOutpost(t, outer, inner, 10, 1, true, 0, 1);
  // Fill 2 is the orb, after spire and glow. Its width of 5 is twice the minimum radius.
  EXPECT_NEAR(tiny.fills[2].path.boundingRect().width(), 5, 1e-9);
}

TEST(TactileUnitTokens, ArtilleryBarrelsAreSymmetricAboutTheAnchor) {
  RecordingSink sink;
  VectorPen pen(sink);
  TactileTokens::drawArtilleryBattery(pen, outer, inner, 40, 2, true, 0, 1);
  const QPointF anchor = TactileTokens::artilleryAnchor(outer, inner);
  // Stroke 0 is the platform outline and each barrel has two strokes. The first barrel therefore
  // begins at stroke 1 and the second at stroke 3; the first element of each path is its starting
  // point.
  const QPointF left = sink.strokes[1].path.elementAt(0), right = sink.strokes[3].path.elementAt(0);
  EXPECT_NEAR(anchor.x() - left.x(), right.x() - anchor.x(), 1e-9);
  // Two barrels lying on the anchor itself would also pass the symmetry check, so they must be
  // shown to be apart.
  EXPECT_GT(right.x(), left.x());
}

TEST(TactileUnitTokens, MedicSparklesSitOnOppositeSidesOfTheOrb) {
  RecordingSink sink;
  VectorPen pen(sink);
  TactileTokens::drawMedicToken(pen, outer, inner, 34, 3, true, 0, 1);
  ASSERT_EQ(sink.fills.size(), 8u);
  // Shadow, base, halo, orb and cross come first, which leaves the three sparkles at fills 5 to 7
  // and the orb at 3.
  const QPointF a = sink.fills[5].path.boundingRect().center(), b = sink.fills[6].path.boundingRect().center(),
                c = sink.fills[7].path.boundingRect().center();
  const QPointF orb = sink.fills[3].path.boundingRect().center();
  // Successive sparkles are half a turn apart, so the midpoint of the first two falls on the orb's
  // vertical axis and a third comes round to the first one's place.
  EXPECT_NEAR((a + b).x() / 2, orb.x(), 1e-9);
  EXPECT_NEAR(a.x(), c.x(), 1e-9);  // the third lands on the first
  EXPECT_NEAR(a.y(), c.y(), 1e-9);
}

}  // namespace
}  // namespace tilora::app
