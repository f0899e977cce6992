// The display lists of the board's effects: hex shockwaves, beam rays,
// blasts, orb, mortar and archer projectiles, siphon drain beams and
// rising floaters, at the progress points where their shape changes.
#include <gtest/gtest.h>

#include <map>

#include "app/board/sprite_caches.hpp"
#include "app/board/tactile_effects.hpp"
#include "tests/app/board/board_fixture_helper.hpp"

namespace tilora::app {
namespace {

using testing::hexRing;
using testing::ownedTile;

// A straight row of tiles 60 points apart, top centres at y = 200.
QPointF topOf(HexCoordinate c) { return QPointF(100 + 60.0 * double(c.q), 200 + 60.0 * double(c.r)); }
// Both lookups always return a value, so the tests that use them cover placement and timing, not
// coordinates that fail to resolve.
const TopCenterLookup resolveTop = [](HexCoordinate c) -> std::optional<QPointF> { return topOf(c); };
const HexPolygonLookup resolvePoly = [](HexCoordinate c) -> std::optional<TopFacePolygon> {
  return TopFacePolygon{hexRing(topOf(c), 30), topOf(c), 30};
};

// Height is measured on the first stroke and fading on the second. The growth eases out as 1 - (1
// - p)^3: at p = 0.5 that is 0.875, giving a scale of 1.50625 and a ring 90.375 points tall.
TEST(HexShockwave, GrowsFromHalfTheHexAndFadesOut) {
  struct Case {
    double elapsed, duration;
    std::size_t strokes;
    double scale;
  };
  // The third case has zero elapsed and zero duration: it must count as finished, not as just
  // begun, so it draws nothing, like the case at full progress.
  const Case cases[] = {{0, 1, 2, 0.5}, {0.5, 1, 2, 0.5 + 1.15 * 0.875}, {0, 0, 0, 0}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawHexShockwaves(pen, {{UUID(), {0, 0}, "#FF0000", c.elapsed, c.duration}}, resolvePoly);
    ASSERT_EQ(sink.strokes.size(), c.strokes) << c.elapsed;
    // Leaves before the strokes are indexed and before elapsed is divided by duration, which would
    // be 0 / 0 in the third case.
    if (!c.strokes) continue;
    // Circumradius 30 scaled by k: the ring is 2 × 30 × k tall.
    EXPECT_NEAR(sink.strokes[0].path.boundingRect().height(), 60 * c.scale, 1e-6);
    EXPECT_DOUBLE_EQ(sink.strokes[0].style.width, 4.2);  // max(0.14 × 30, 4)
    // The second stroke starts at alpha 0.92 and falls towards 0; at half time 0.5^1.35 is about
    // 0.392, leaving about 0.559.
    EXPECT_NEAR(sink.strokes[1].color.alpha, 0.92 * (1 - std::pow(c.elapsed / c.duration, 1.35)), 1e-9);
  }
  // An empty list leaves the pen untouched; a ring of five corners is skipped.
  RecordingSink sink;
  VectorPen pen(sink);
  // Neither this call nor the five-corner one may record anything, so one shared sink and a single
  // check at the end cover both.
  TactileEffects::drawHexShockwaves(pen, {}, resolvePoly);
  const HexPolygonLookup five = [](HexCoordinate) -> std::optional<TopFacePolygon> {
    auto ring = hexRing({0, 0}, 30);
    ring.pop_back();
    return TopFacePolygon{ring, {0, 0}, 30};
  };
  TactileEffects::drawHexShockwaves(pen, {{UUID(), {0, 0}, "#FF0000", 0, 1}}, five);
  EXPECT_TRUE(sink.empty());
}

// Duration is fixed at 1, so t is both the elapsed time and the progress. A test that needs a
// finished ray has to overwrite the duration.
BeamRayTween beam(HexCoordinate from, HexCoordinate to, std::vector<HexCoordinate> ray, bool explosive, double t) {
  return BeamRayTween{UUID(), from, to, std::move(ray), {}, explosive, "#22D3EE", t, 1};
}

TEST(BeamRay, ChevronsByLengthAndTheHeadShootsOut) {
  struct Case {
    HexCoordinate target;
    std::size_t chevrons;
  };
  // 60 points: 2 chevrons; 180 points: 5; 300 points: still 5.
  for (const Case& c : {Case{{1, 0}, 2}, Case{{3, 0}, 5}, Case{{5, 0}, 5}}) {
    RecordingSink sink;
    VectorPen pen(sink);
    // The ray list is empty and the beam is not explosive, so no outlines or blast strokes disturb
    // the count of four or the stroke indices used below.
    TactileEffects::drawBeamRays(pen, {beam({0, 0}, c.target, {}, false, 0.5)}, resolveTop, resolvePoly);
    ASSERT_EQ(sink.strokes.size(), 4u);  // glow, core, hot, chevrons
    EXPECT_TRUE(sink.strokes[0].shadow.has_value());
    EXPECT_FALSE(sink.strokes[1].shadow.has_value());
    int subpaths = 0;
    const QPainterPath& chevrons = sink.strokes[3].path;
    // All chevrons share one path, so they are counted by its move-to elements, one for each
    // separate chevron.
    for (int i = 0; i < chevrons.elementCount(); ++i) subpaths += chevrons.elementAt(i).isMoveTo();
    EXPECT_EQ(std::size_t(subpaths), c.chevrons);
  }
  // Early in its life the beam reaches only part of the way.
  RecordingSink sink;
  VectorPen pen(sink);
  // At progress 0.06 the head has covered half of the 180 points, so the core stroke is 90 points
  // wide.
  TactileEffects::drawBeamRays(pen, {beam({0, 0}, {3, 0}, {}, false, 0.06)}, resolveTop, resolvePoly);
  EXPECT_NEAR(sink.strokes[1].path.boundingRect().width(), 180 * 0.5, 1e-6);
}

TEST(BeamRay, OutlinesItsTilesAndBlastsWithTheTargetsRadius) {
  // Source and target on one point: no beam, but outlines and the blast.
  const TopCenterLookup samePoint = [](HexCoordinate) -> std::optional<QPointF> { return QPointF(50, 50); };
  struct Case {
    std::vector<HexCoordinate> ray;
    bool explosive;
    std::size_t outlines;
    double blastRadius;  // 0: no blast
  };
  const Case cases[] = {
      {{{1, 0}, {2, 0}}, true, 2, std::max(1.45 * 30, 32.0)},
      {{{1, 0}}, true, 1, 38},  // target not among the ray tiles
      {{{1, 0}, {2, 0}}, false, 2, 0},
  };
  // The blast has its own clock, starting at ray progress 0.1. Here q = 0.45 / 0.9 = 0.5 and the
  // factor is 0.9025, so a radius of 43.5 shows as about 39.26.
  const double t = 0.55, q = (t - 0.1) / 0.9, rhoFactor = 0.22 + 0.78 * (1 - std::pow(1 - q, 3));
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawBeamRays(pen, {beam({0, 0}, {2, 0}, c.ray, c.explosive, t)}, samePoint, resolvePoly);
    std::size_t outlines = 0;
    // A closed hexagon has one move and six lines, seven elements. Counting by shape keeps the
    // blast's own strokes out of the total.
    for (const auto& s : sink.strokes) outlines += s.path.elementCount() == 7;  // closed hexagon
    EXPECT_EQ(outlines, c.outlines);
    if (c.blastRadius > 0) {
      ASSERT_FALSE(sink.fills.empty());
      EXPECT_NEAR(sink.fills[0].path.boundingRect().width() / 2, c.blastRadius * rhoFactor, 1e-6);
    } else {
      EXPECT_TRUE(sink.fills.empty());
    }
  }
  // A finished ray (duration 0) is skipped whole.
  RecordingSink sink;
  VectorPen pen(sink);
  // Uses resolveTop, where the ends are 120 points apart, and an explosive ray with one tile, so
  // beam, outline and blast would each show if the ray were not skipped.
  BeamRayTween done = beam({0, 0}, {2, 0}, {{1, 0}}, true, 0);
  done.duration = 0;
  TactileEffects::drawBeamRays(pen, {done}, resolveTop, resolvePoly);
  EXPECT_TRUE(sink.empty());
}

TEST(BlastShockwave, RingEasesOutAndFades) {
  struct Case {
    double progress, radius;
    bool drawn, hotRing;
  };
  // Nothing is drawn just after the start, at the end, or for a radius as small as 2. The hot ring
  // is still there at 0.5 but gone by 0.8, while the other rings and the sparks remain.
  const Case cases[] = {{0.005, 40, false, false}, {0.5, 40, true, true}, {0.8, 40, true, false},
                        {1, 40, false, false},      {0.5, 2, false, false}};
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawBlastShockwave(pen, {0, 0}, c.radius, c.progress, "#F97316");
    EXPECT_EQ(!sink.empty(), c.drawn) << c.progress;
    if (!c.drawn) continue;
    // The filled disc starts at 22 % of the radius and eases out to all of it: 36.1 of 40 at
    // progress 0.5, about 39.75 at 0.8.
    const double rho = c.radius * (0.22 + 0.78 * (1 - std::pow(1 - c.progress, 3)));
    EXPECT_NEAR(sink.fills[0].path.boundingRect().width() / 2, rho, 1e-6);
    EXPECT_EQ(sink.strokes.size(), 2u + (c.hotRing ? 1 : 0) + 8);  // two rings, hot ring, eight sparks
  }
  // The list painter clamps the radius to 26 at least.
  RecordingSink sink;
  VectorPen pen(sink);
  const HexPolygonLookup tiny = [](HexCoordinate) -> std::optional<TopFacePolygon> {
    return TopFacePolygon{hexRing({0, 0}, 5), {0, 0}, 5};
  };
  // A hexagon of radius 5 is small enough for the lower bound to decide: 26 × 0.9025 = 23.465 at
  // half progress.
  TactileEffects::drawBlastShockwaves(pen, {{UUID(), {0, 0}, 1.2, "#F97316", 0.5, 1}}, tiny);
  EXPECT_NEAR(sink.fills[0].path.boundingRect().width() / 2, 26 * (0.22 + 0.78 * 0.875), 1e-6);
}

// Shots start at {0, 0} and last 1 unless told otherwise, so elapsed doubles as progress.
ParabolicProjectileTween shot(ProjectileKind kind, HexCoordinate to, double elapsed, double duration = 1) {
  return ParabolicProjectileTween{UUID(), {0, 0}, to, kind, 1, "#FACC15", elapsed, duration};
}

TEST(Projectiles, OrbArcMortarAndArcherAtTheirTurningPoints) {
  // An orb that has finished sits on its target.
  {
    RecordingSink sink;
    VectorPen pen(sink);
    // Zero duration counts as full progress, and the orb is still drawn then, unlike a finished
    // ray or a mortar at progress 1. The fills come in order: six for the trail, the head at index
    // 6, the core at index 7.
    TactileEffects::drawParabolicProjectiles(pen, {shot(ProjectileKind::claim, {2, 0}, 0, 0)}, resolveTop);
    ASSERT_EQ(sink.fills.size(), 6u + 2);  // trail, head, white core
    EXPECT_TRUE(sink.fills[6].shadow.has_value());
    EXPECT_NEAR(sink.fills[7].path.boundingRect().center().x(), topOf({2, 0}).x(), 1e-6);
    EXPECT_NEAR(sink.fills[7].path.boundingRect().center().y(), topOf({2, 0}).y(), 1e-6);
  }
  // Ends 6 points apart or closer draw nothing.
  {
    // The two ends lie exactly 6 points apart, which pins the limit itself as not drawn.
    const TopCenterLookup close = [](HexCoordinate c) -> std::optional<QPointF> { return QPointF(6.0 * double(c.q), 0); };
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawParabolicProjectiles(pen, {shot(ProjectileKind::claim, {1, 0}, 0.5)}, close);
    EXPECT_TRUE(sink.empty());
  }
  struct Case {
    ProjectileKind kind;
    double progress;
    bool drawn;
  };
  // At 0.78 the mortar's flight is over and its blast is still at progress 0, so that instant is
  // empty; the blast then ends at 1.
  const Case cases[] = {{ProjectileKind::mortar, 0.78, false}, {ProjectileKind::mortar, 0.5, true},
                        {ProjectileKind::mortar, 1, false},    {ProjectileKind::archerVolley, 0.82, false},
                        {ProjectileKind::archerVolley, 0.4, true}};
  for (const Case& c : cases) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawParabolicProjectiles(pen, {shot(c.kind, {2, 0}, c.progress)}, resolveTop);
    EXPECT_EQ(!sink.empty(), c.drawn) << int(c.kind) << " " << c.progress;
  }
}

TEST(Projectiles, MortarBlastRadiusFollowsTheDistanceWithinBounds) {
  struct Case {
    double distance, maxRadius;
  };
  // The impact phase takes up the last 0.22 of the progress, so p = 0.89 is halfway through the
  // blast, where the radius factor is 0.9025.
  const double impact = 0.5, p = 0.78 + 0.22 * impact, rhoFactor = 0.22 + 0.78 * (1 - std::pow(1 - impact, 3));
  // A distance of 100 gives the lower bound 30 and 300 the upper bound 58; 200 lies between them
  // with 48, seen as 43.32 at this moment.
  for (const Case& c : {Case{100, 30}, Case{200, 48}, Case{300, 58}}) {
    RecordingSink sink;
    VectorPen pen(sink);
    TactileEffects::drawMortarArc(pen, {0, 300}, {c.distance, 300}, p, std::nullopt, "#EF4444");
    ASSERT_FALSE(sink.fills.empty());
    EXPECT_NEAR(sink.fills[0].path.boundingRect().width() / 2, c.maxRadius * rhoFactor, 1e-6) << c.distance;
  }
  // In flight the shell turns with the arc: level at the top of a flat arc.
  RecordingSink sink;
  VectorPen pen(sink);
  // Progress 0.39 is half of the 0.78 spent in flight, and both ends share one height, so the path
  // is horizontal here. A tilted shell would change the glow's 15 by 10.4 bounding box.
  TactileEffects::drawMortarArc(pen, {0, 300}, {200, 300}, 0.39, std::nullopt, "#EF4444");
  EXPECT_EQ(sink.fills.size(), 1u + 10 + 3);  // ground shadow, ten puffs, glow, body, glint
  const QRectF glow = sink.fills[11].path.boundingRect();
  EXPECT_NEAR(glow.width(), 15, 0.01);
  EXPECT_NEAR(glow.height(), 10.4, 0.01);
}

TEST(SiphonDrain, TargetsStrongestHostileNeighboursUpToTheTier) {
  std::map<HexCoordinate, HexTile> world;
  const HexCoordinate at(0, 0);
  auto put = [&](HexTile t) { world.insert_or_assign(t.coordinate(), std::move(t)); };
  HexTile siphon = ownedTile(at, "me");
  siphon.combatUnit = CombatUnitState(CombatUnitType::siphon, 1);
  // The map receives a copy, so the tier changes made further down affect only the local siphon
  // that is passed to the functions.
  put(siphon);
  const auto n = at.neighbors();
  put(ownedTile(n[0], "foe", 2));
  put(ownedTile(n[1], "foe", 7));
  put(ownedTile(n[2], "friend", 9));  // allied
  put(ownedTile(n[3], "me", 9));      // own
  put(ownedTile(n[4], "foe", 0));     // no power
  put(ownedTile(n[5], "other", 4));
  const TileLookup lookup = [&](HexCoordinate c) -> const HexTile* {
    auto it = world.find(c);
    return it == world.end() ? nullptr : &it->second;
  };
  // True only with the siphon's owner as first argument. Asked the other way round, the ally with
  // power 9 would pass as hostile and head the list.
  const AlliancePredicate allied = [](const std::string& a, const std::string& b) { return a == "me" && b == "friend"; };
  struct Case {
    std::int64_t tier;
    std::vector<HexCoordinate> targets;
  };
  // Hostile powers are 7, 4 and 2, whoever owns them, so the order is n[1], n[5], n[0]. Tier 0
  // still gets one target, and tier 5 gets three because no more neighbours qualify.
  const Case cases[] = {{0, {n[1]}}, {1, {n[1]}}, {2, {n[1], n[5]}}, {3, {n[1], n[5], n[0]}}, {5, {n[1], n[5], n[0]}}};
  for (const Case& c : cases) {
    siphon.combatUnit->tier = c.tier;
    EXPECT_EQ(TactileEffects::siphonDrainTargets(siphon, lookup, allied), c.targets) << c.tier;
  }
  // Drawn: two strokes and two beads per beam, in the local player's amber.
  siphon.combatUnit->tier = 2;
  RecordingSink sink;
  VectorPen pen(sink);
  TactileEffects::drawSiphonDrainBeams(pen, QRectF(0, 0, 800, 600), {siphon}, lookup, "me", allied, resolveTop, 0);
  ASSERT_EQ(sink.strokes.size(), 4u);
  EXPECT_EQ(sink.fills.size(), 4u);
  EXPECT_NEAR(sink.strokes[0].color.red, 1, 1e-9);
  EXPECT_NEAR(sink.strokes[0].color.green, 0.65, 1e-9);
  EXPECT_EQ(sink.strokes[1].style.dash, (std::vector<double>{4, 4}));
  // A rival's siphon is red; one far outside the canvas is not drawn.
  sink.clear();
  // Only the viewer changes: targets still follow the siphon's owner, while the colour follows
  // whether that owner is the local player. The sink is cleared first because index 0 would
  // otherwise still be the amber stroke.
  TactileEffects::drawSiphonDrainBeams(pen, QRectF(0, 0, 800, 600), {siphon}, lookup, "someone", allied, resolveTop, 0);
  EXPECT_NEAR(sink.strokes[0].color.red, 0.96, 1e-9);
  sink.clear();
  TactileEffects::drawSiphonDrainBeams(pen, QRectF(2000, 2000, 100, 100), {siphon}, lookup, "me", allied, resolveTop, 0);
  EXPECT_TRUE(sink.empty());
}

TEST(Floaters, RiseFromAboveTheTopShareSpritesAndFade) {
  auto& cache = BoardSpriteCaches::floaters();
  // The label may already be cached from earlier use, so the test compares against this count and
  // accepts zero or one new rendering.
  const auto before = cache.renderCount();
  const WorldSpaceFloaterTween a{UUID(), {1, 0}, "+2 LR", "#22C55E", 0, 0, 1};
  // The copy keeps text and colour, the two parts of the cache key, so both floaters must use the
  // same sprite although position and time differ.
  WorldSpaceFloaterTween b = a;
  b.coordinate = {2, 0};
  b.elapsed = 0.5;
  WorldSpaceFloaterTween done = a;
  done.duration = 0;
  RecordingSink sink;
  VectorPen pen(sink);
  TactileEffects::drawWorldSpaceFloaters(pen, {a, b, done}, resolveTop);
  EXPECT_LE(cache.renderCount(), before + 1);  // one label, rasterised at most once
  ASSERT_EQ(sink.sprites.size(), 2u);
  EXPECT_EQ(sink.sprites[0].image.cacheKey(), sink.sprites[1].image.cacheKey());
  // Has to follow the draw call, which makes sure the label is in the cache; its size is needed
  // for the expected width.
  const auto sprite = *cache.cache.peek(FloaterCacheKey{"+2 LR", "#22C55E"});
  // At t = 0: scale 0.85, centred 18 points above the tile top.
  const QRectF first(sink.sprites[0].quad[0], sink.sprites[0].quad[2]);
  EXPECT_NEAR(first.width(), sprite.pointSize.width() * 0.85, 1e-6);
  EXPECT_NEAR(first.center().y(), topOf({1, 0}).y() - 18, 1e-6);
  EXPECT_DOUBLE_EQ(sink.sprites[0].alpha, 1);
  const QRectF second(sink.sprites[1].quad[0], sink.sprites[1].quad[2]);
  // The rise eases out over 44 points: at half time about 34.4 of them are done, putting the
  // centre near y = 147.6.
  EXPECT_NEAR(second.center().y(), topOf({2, 0}).y() - 18 - 44 * (1 - std::pow(0.5, 2.2)), 1e-6);
  // 0.15 / 0.65 is how far 0.5 lies along the stretch from 0.35 to 1; the alpha comes to about
  // 0.87.
  EXPECT_NEAR(sink.sprites[1].alpha, 1 - std::pow(0.15 / 0.65, 1.4), 1e-9);
  struct Case {
    double t, scale;
  };
  // The label pops from 0.85 past full size to 1.06, settles at 1 by 0.32 and keeps that size
  // while it fades.
  for (const Case& c : {Case{0, 0.85}, Case{0.18, 1.06}, Case{0.32, 1}, Case{0.9, 1}}) {
    EXPECT_NEAR(TactileEffects::floaterScale(c.t), c.scale, 1e-9) << c.t;
  }
}

}  // namespace
}  // namespace tilora::app
