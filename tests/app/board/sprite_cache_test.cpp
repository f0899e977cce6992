// The board's sprite rasterisers and caches: sizes at 3 pixels per point,
// badge colours, the glyph from our own symbol set, cache keys, retries
// after an empty render and least-recently-used eviction.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "app/board/sprite_caches.hpp"
#include "app/ui/symbol_paths.hpp"

namespace tilora::app {
namespace {

// Takes a position in points and reads the pixel it falls in: 6.5 points becomes column 19. The
// position must lie inside the image. fromRgba keeps the alpha, which the tests for clear corners
// and solid glyphs need.
QColor pixelAt(const BadgeSprite& s, double xPt, double yPt) {
  return QColor::fromRgba(s.cgImage.pixel(int(xPt * 3), int(yPt * 3)));
}

// The player's own badge with no foothold, no relation and no faction colour; tests change single
// fields from here. The values go by position, so a field added to or moved within the key has to
// be matched here.
BadgeCacheKey ownBadge(std::int64_t lr) { return BadgeCacheKey{false, lr, true, false, std::nullopt, std::nullopt, false}; }

TEST(SymbolPaths, ParsesAbsoluteRelativeAndArcCommands) {
  struct Case {
    const char* data;
    // Left, top, width and height, not two corners: the implicit lines reach (6, 5) from (2, 2),
    // so their box is 4 by 3.
    QRectF bounds;
  };
  const Case cases[] = {
      {"M0 0 L10 0 L10 10 Z", {0, 0, 10, 10}},
      {"m1 1 h4 v4 h-4 z", {1, 1, 4, 4}},
      {"M2 2 L4 2 6 5", {2, 2, 4, 3}},  // implicit line pairs
      {"M13 1.5 A2 2 0 1 0 13 5.5 A2 2 0 1 0 13 1.5 Z", {11, 1.5, 4, 4}},
      {"M0 0 Q5 10 10 0", {0, 0, 10, 5}},
      {"M0 0 L3 3 X 9 9", {0, 0, 3, 3}},  // stops at an unknown command
  };
  // Comparing bounds is enough to catch a misread command. The two arcs are half circles of radius
  // 2 about (13, 3.5), giving a box of 4 by 4 from (11, 1.5). The Q curve rises only halfway to
  // its control point at 10, hence a height of 5. The tolerance leaves room for arcs drawn as
  // approximating curves.
  for (const Case& c : cases) {
    const QRectF got = parseSvgPathData(QString::fromLatin1(c.data)).boundingRect();
    EXPECT_NEAR(got.left(), c.bounds.left(), 0.05) << c.data;
    EXPECT_NEAR(got.top(), c.bounds.top(), 0.05) << c.data;
    EXPECT_NEAR(got.width(), c.bounds.width(), 0.05) << c.data;
    EXPECT_NEAR(got.height(), c.bounds.height(), 0.05) << c.data;
  }
}

TEST(SymbolPaths, EverySymbolOfTheSetDrawsInsideItsBox) {
  const QDir dir(QStringLiteral(":/qt/qml/Tilora/resources/symbols"));
  const auto files = dir.entryInfoList({QStringLiteral("*.svg")});
  // Without this an empty or wrongly named resource folder would pass, since the loop would have
  // nothing to check.
  ASSERT_FALSE(files.isEmpty());
  for (const QFileInfo& f : files) {
    // completeBaseName() drops only the last suffix, so a symbol name with dots in it stays whole.
    const QPainterPath path = symbolPainterPath(f.completeBaseName());
    EXPECT_FALSE(path.isEmpty()) << f.fileName().toStdString();
    const QRectF b = path.boundingRect();
    // The symbols are drawn on a 24 by 24 box; half a unit of overhang is allowed on each side.
    EXPECT_TRUE(QRectF(-0.5, -0.5, 25, 25).contains(b)) << f.fileName().toStdString();
  }
  EXPECT_TRUE(symbolPainterPath(QStringLiteral("no.such.symbol")).isEmpty());
}

// A faction colour wins for own and rival tiles alike, whatever the relation. Without one, an own
// badge is cyan and a rival's follows the relation: trade partners share the pact colour, and a
// missing relation looks like a neutral one.
TEST(BadgeRasterizer, ColourFollowsOwnerAndRelation) {
  struct Case {
    bool rival;
    std::optional<DiplomaticRelation> relation;
    const char* colorHex;  // null: no faction colour
    QColor expected;
  };
  const QColor gold(0xFF, 0xB0, 0x00);
  const Case cases[] = {
      {false, std::nullopt, nullptr, QColor::fromRgbF(0, 0.9f, 1)},
      {false, std::nullopt, "#FFB000", gold},
      {true, DiplomaticRelation::hostile, "#FFB000", gold},
      {true, DiplomaticRelation::hostile, nullptr, QColor::fromRgbF(0.902f, 0.224f, 0.275f)},
      {true, DiplomaticRelation::pact, nullptr, QColor::fromRgbF(0.18f, 0.769f, 0.714f)},
      {true, DiplomaticRelation::tradePartner, nullptr, QColor::fromRgbF(0.18f, 0.769f, 0.714f)},
      {true, DiplomaticRelation::coalitionAlly, nullptr, QColor::fromRgbF(0.282f, 0.792f, 0.894f)},
      {true, DiplomaticRelation::neutral, nullptr, QColor::fromRgbF(0.976f, 0.412f, 0.204f)},
      {true, std::nullopt, nullptr, QColor::fromRgbF(0.976f, 0.412f, 0.204f)},
      {true, DiplomaticRelation::pact, "#FFB000", gold},
  };
  for (const Case& c : cases) {
    BadgeCacheKey key = ownBadge(3);
    key.isRivalOwned = c.rival;
    key.diplomaticRelation = c.relation;
    // A null pointer must not reach std::string, so it leaves the key's colour unset.
    if (c.colorHex) key.colorHex = std::string(c.colorHex);
    const QColor got = BadgeRasterizer::badgeColor(key);
    EXPECT_NEAR(got.redF(), c.expected.redF(), 0.005);
    EXPECT_NEAR(got.greenF(), c.expected.greenF(), 0.005);
    EXPECT_NEAR(got.blueF(), c.expected.blueF(), 0.005);
  }
}

TEST(BadgeRasterizer, CapsuleHasFloorSizesThreePixelsPerPointAndTheHexagonGlyph) {
  const auto sprite = BadgeRasterizer::renderSprite(ownBadge(2));
  ASSERT_TRUE(sprite);
  // Never narrower than 30 nor lower than 23, plus 3 points on every side.
  EXPECT_GE(sprite->pointSize.width(), 36);
  EXPECT_GE(sprite->pointSize.height(), 29);
  EXPECT_EQ(sprite->cgImage.width(), int(sprite->pointSize.width() * 3));
  EXPECT_EQ(sprite->cgImage.height(), int(sprite->pointSize.height() * 3));
  EXPECT_EQ(sprite->cgImage.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_DOUBLE_EQ(sprite->anchorY, 0.5);
  // Somewhere on the capsule's left half the cyan hexagon glyph is painted.
  bool cyanGlyph = false;
  // The glyph's exact place depends on the layout, so the scan walks along the middle row in
  // half-point steps until it meets a solid cyan pixel. The limits sit just around the badge cyan
  // (0, 229, 255), which white text or a dark background cannot meet.
  for (double x = 4; x < sprite->pointSize.width() / 2 && !cyanGlyph; x += 0.5) {
    const QColor c = pixelAt(*sprite, x, sprite->pointSize.height() / 2);
    cyanGlyph = c.alpha() > 240 && c.red() < 40 && c.green() > 200 && c.blue() > 230;
  }
  EXPECT_TRUE(cyanGlyph);
  // The corners outside the capsule stay clear.
  EXPECT_EQ(pixelAt(*sprite, 0, 0).alpha(), 0);
}

// A power above 0 is drawn if the tile is owned or the key asks for power only. A foothold is
// drawn even at power 0, unless the key asks for power only. When neither applies there is no
// sprite at all, rather than a blank one.
TEST(BadgeRasterizer, WhatIsDrawnByPowerOwnershipAndFoothold) {
  struct Case {
    bool foothold;
    std::int64_t lr;
    bool owned, powerOnly, drawn;
  };
  const Case cases[] = {
      {false, 1, true, false, true},  // a fresh claim shows its 1 LR
      {false, 0, true, false, false},
      {false, 5, false, false, false},  // wild tile
      {false, 5, false, true, true},    // power only
      {false, 1, false, true, true},
      {false, 0, false, true, false},
      {true, 1, true, false, true},   // power and footprint
      {true, 0, true, false, true},   // footprint alone
      {true, 0, true, true, false},   // power only drops the footprint
  };
  for (const Case& c : cases) {
    BadgeCacheKey key = ownBadge(c.lr);
    key.hasFootstepFoothold = c.foothold;
    key.isOwned = c.owned;
    key.powerOnly = c.powerOnly;
    EXPECT_EQ(BadgeRasterizer::renderSprite(key).has_value(), c.drawn) << c.lr;
  }
}

TEST(BadgeRasterizer, FootholdUnderCapsuleMovesTheAnchorToTheCapsuleCentre) {
  const auto plain = BadgeRasterizer::renderSprite(ownBadge(4));
  BadgeCacheKey withFoot = ownBadge(4);
  withFoot.hasFootstepFoothold = true;
  const auto both = BadgeRasterizer::renderSprite(withFoot);
  ASSERT_TRUE(plain && both);
  EXPECT_GT(both->pointSize.height(), plain->pointSize.height());
  // Takes off the 3 points of margin above and below. The capsule's centre then lies half its
  // height plus 3 below the top of the sprite: 14.5 points for a capsule of 23. anchorY is a
  // fraction of the height, so it is multiplied back into points. This keeps the number in place
  // when a footprint is added under it.
  const double capsuleHeight = plain->pointSize.height() - 6;
  EXPECT_NEAR(both->anchorY * both->pointSize.height(), capsuleHeight / 2 + 3, 0.6);
}

TEST(TacticalPillRasterizer, PillSizeAndCaptureFill) {
  const auto plain = TacticalPillRasterizer::renderPill("3/10", TacticalPillTint::emerald, false);
  const auto capture = TacticalPillRasterizer::renderPill("3/10", TacticalPillTint::emerald, true);
  ASSERT_TRUE(plain && capture);
  // Capture changes only the fill, so a pill keeps its size when the outcome turns into a capture.
  EXPECT_EQ(plain->pointSize, capture->pointSize);
  EXPECT_EQ(plain->cgImage.width(), int(plain->pointSize.width() * 3));
  EXPECT_DOUBLE_EQ(plain->anchorY, 0.5);
  // Inside the capsule, away from the text: the capture fill is greener.
  const double y = plain->pointSize.height() / 2;
  EXPECT_GT(pixelAt(*capture, 6.5, y).green(), pixelAt(*plain, 6.5, y).green());
  // Longer text, wider pill.
  const auto wide = TacticalPillRasterizer::renderPill("⚔️ +12 survivors", TacticalPillTint::crimson, true);
  ASSERT_TRUE(wide);
  EXPECT_GT(wide->pointSize.width(), plain->pointSize.width() + 30);
}

// A capture is emerald whatever the attack: a mortar goes from crimson to emerald. Only without
// one does the kind choose the tint.
TEST(SpriteCaches, RangedPillTintByKindAndCapture) {
  struct Case {
    RangedAttackKind kind;
    bool capture;
    TacticalPillTint tint;
  };
  const Case cases[] = {
      {RangedAttackKind::archerVolley, false, TacticalPillTint::emerald},
      {RangedAttackKind::directionalBeam, false, TacticalPillTint::cyan},
      {RangedAttackKind::directionalBeamExplode, false, TacticalPillTint::orange},
      {RangedAttackKind::mortar, false, TacticalPillTint::crimson},
      {RangedAttackKind::mortar, true, TacticalPillTint::emerald},
      {RangedAttackKind::directionalBeam, true, TacticalPillTint::emerald},
  };
  for (const Case& c : cases) EXPECT_EQ(BoardSpriteCaches::rangedPillTint({"x", c.capture, c.kind}), c.tint);
}

TEST(SpriteCaches, SharedCachesHaveTheirCapacities) {
  EXPECT_EQ(BoardSpriteCaches::badges().cache.capacity(), 256);
  EXPECT_EQ(BoardSpriteCaches::midZoom().cache.capacity(), 128);
  EXPECT_EQ(BoardSpriteCaches::tacticalPills().cache.capacity(), 128);
  EXPECT_EQ(BoardSpriteCaches::rangedPills().cache.capacity(), 64);
  EXPECT_EQ(BoardSpriteCaches::floaters().cache.capacity(), 96);
}

TEST(SpriteCaches, EqualKeysShareOneImageAndEmptyRendersAreRetried) {
  // A reference to the one shared cache, not a copy, so its render count includes the work of
  // other tests.
  auto& mid = BoardSpriteCaches::midZoom();
  // Other tests share the cache: count from after the first look-up.
  const MidZoomKey two{2, false, std::nullopt, std::string("#0A0B0C")};
  const auto first = mid.sprite(two);
  const auto afterFirst = mid.renderCount();
  const auto second = mid.sprite(two);
  ASSERT_TRUE(first && second);
  // QImage::cacheKey() identifies the pixel data, not its content: two separate renders would
  // differ even if they looked the same. Equal keys here show that the second look-up returned the
  // stored image.
  EXPECT_EQ(first->cgImage.cacheKey(), second->cgImage.cacheKey());
  EXPECT_EQ(mid.renderCount(), afterFirst);
  // A power of 0 has nothing to show: nothing stored, asked again next time.
  const MidZoomKey none{0, false, std::nullopt, std::nullopt};
  EXPECT_FALSE(mid.sprite(none));
  EXPECT_FALSE(mid.sprite(none));
  // An empty render still counts as a render, so both look-ups add one. If the miss were stored,
  // the count would rise by only 1.
  EXPECT_EQ(mid.renderCount(), afterFirst + 2);
  EXPECT_FALSE(mid.cache.peek(none));
}

TEST(SpriteCaches, KeysDifferingInAnyFieldAreDistinctEntries) {
  // The stub returns a real image, since an empty result would not be stored, and the capacity of
  // 8 just holds all the keys below, so nothing is evicted between the two rounds.
  SpriteCache<BadgeCacheKey> cache(8, [](const BadgeCacheKey&) { return BadgeSprite{QImage(3, 3, QImage::Format_ARGB32_Premultiplied), {1, 1}, 0.5}; });
  const BadgeCacheKey base = ownBadge(3);
  std::vector<BadgeCacheKey> keys{base};
  // Each line appends a copy of the base and then changes one field of that copy, giving eight
  // keys with the base. A field left out of the key's comparison would merge two of them and bring
  // both counts down to 7. A new field needs a line here and higher counts.
  keys.push_back(base), keys.back().hasFootstepFoothold = true;
  keys.push_back(base), keys.back().lr = 4;
  keys.push_back(base), keys.back().isOwned = false;
  keys.push_back(base), keys.back().isRivalOwned = true;
  keys.push_back(base), keys.back().diplomaticRelation = DiplomaticRelation::neutral;
  keys.push_back(base), keys.back().colorHex = "#000000";
  keys.push_back(base), keys.back().powerOnly = true;
  for (const auto& k : keys) cache.sprite(k);
  for (const auto& k : keys) cache.sprite(k);
  EXPECT_EQ(cache.renderCount(), 8);
  EXPECT_EQ(cache.cache.count(), 8);
}

TEST(SpriteCaches, TheEntryAfterCapacityEvictsTheLeastRecentlyUsed) {
  // Declared before the cache because the render function holds a reference to it.
  int renders = 0;
  SpriteCache<FloaterCacheKey> cache(BoardSpriteCaches::floaterCapacity, [&](const FloaterCacheKey&) {
    ++renders;
    return BadgeSprite{QImage(3, 3, QImage::Format_ARGB32_Premultiplied), {1, 1}, 0.5};
  });
  auto key = [](int i) { return FloaterCacheKey{"+" + std::to_string(i), "#22C55E"}; };
  // Fills the cache exactly. The 96 repeats floaterCapacity, so the two have to change together.
  for (int i = 0; i < 96; ++i) cache.sprite(key(i));
  cache.sprite(key(0));  // 0 is now the most recent; 1 is the oldest
  cache.sprite(key(96));
  EXPECT_EQ(cache.cache.count(), 96);
  // Peeks go to the inner cache and so never render, which keeps the final count at 97: 96 to fill
  // the cache, none for the repeated key 0, and one for key 96.
  EXPECT_TRUE(cache.cache.peek(key(0)));
  EXPECT_FALSE(cache.cache.peek(key(1)));
  EXPECT_TRUE(cache.cache.peek(key(2)));
  EXPECT_EQ(renders, 97);
}

TEST(FloaterRasterizer, LabelPillIsTextPlusPaddingAtThreePixelsPerPoint) {
  const auto s = FloaterRasterizer::render("+3 LR", "#22C55E");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->cgImage.width(), int(s->pointSize.width() * 3));
  // 14 and 4 points are padding, so a wider sprite shows that the text was given room of its own.
  EXPECT_GT(s->pointSize.width(), 14 + 4);
  // The ring takes the label colour (green dominates on the left edge).
  const QColor ring = pixelAt(*s, 2.3, s->pointSize.height() / 2);
  EXPECT_GT(ring.green(), ring.red());
}

}  // namespace
}  // namespace tilora::app
