// Badge, pill and floater rasterisers; see sprite_rasterizers.hpp. The
// QPainter here runs once per cache key, never per frame.
#include "app/board/sprite_rasterizers.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/ui/symbol_paths.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "app/ui/typography.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app {
namespace {

// Turns short texts and vector symbols into transparent images, each returned with its size in
// points and a vertical anchor. The three sprite renderers measure their contents first, size a
// canvas with a margin for outline and shadow, then paint from the shadow upwards. Shapes are
// given in points through a scaled painter, while text and shadows drop that scale and work in
// canvas pixels. A canvas that cannot be made yields an empty result, not a blank sprite.
constexpr double ppp = spritePixelsPerPoint;

QColor qColor(double r, double g, double b, double a = 1) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

QColor withAlpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

// Text is laid out in pixels (font sizes are whole pixels) and measured back
// in points.
struct SpriteText {
  QFont font;
  QString text;
  double width = 0, height = 0, ascent = 0;  // points
};

// The font size is rounded to whole pixels before measuring, so the metrics belong to the glyphs
// really drawn: 11.5 points is 34.5 pixels and becomes 35. Kerning is given in points as well.
SpriteText layoutText(const std::string& utf8, double pointSize, double kerning) {
  SpriteText t;
  t.font = QFont(fontFamily(FontDesign::rounded));
  t.font.setPixelSize(std::max(1, int(std::lround(pointSize * ppp))));
  t.font.setWeight(QFont::Black);
  t.font.setStyleStrategy(QFont::PreferAntialias);
  t.font.setLetterSpacing(QFont::AbsoluteSpacing, kerning * ppp);
  t.text = QString::fromStdString(utf8);
  const QFontMetricsF fm(t.font);
  t.width = fm.horizontalAdvance(t.text) / ppp;
  t.height = fm.height() / ppp;
  t.ascent = fm.ascent() / ppp;
  return t;
}

// The font is already sized in pixels, so the painter's point scale must be dropped or the text
// would come out three times too large. Qt places text by its baseline, hence the ascent added to
// the top edge.
void drawText(QPainter& p, const SpriteText& t, QPointF topLeft, const QColor& color) {
  p.save();
  p.resetTransform();
  p.setFont(t.font);
  p.setPen(color);
  p.drawText(QPointF(topLeft.x() * ppp, (topLeft.y() + t.ascent) * ppp), t.text);
  p.restore();
}

// Three box passes approximate a Gaussian of the given blur (points).
void blurAlpha(QImage& img, double blurPoints) {
  // Half the blur in pixels, at least 1: a blur of 3.5 gives 5.25, so radius 5 and a window of 11
  // pixels.
  const int radius = std::max(1, int(std::lround(blurPoints * ppp / 2)));
  const int w = img.width(), h = img.height();
  std::vector<int> line(std::size_t(std::max(w, h)));
  // Each pass blurs the columns first and then the rows, which together make one square box blur.
  for (int pass = 0; pass < 3; ++pass) {
    for (int horizontal = 0; horizontal < 2; ++horizontal) {
      const int outer = horizontal ? h : w, inner = horizontal ? w : h;
      for (int o = 0; o < outer; ++o) {
        auto at = [&](int i) -> QRgb& {
          return reinterpret_cast<QRgb*>(img.scanLine(horizontal ? o : i))[horizontal ? i : o];
        };
        // The line is copied first because the pixels are overwritten in place while the window
        // still needs their old values.
        for (int i = 0; i < inner; ++i) line[std::size_t(i)] = qAlpha(at(i));
        int sum = 0;
        // Pixels outside the image count as transparent but stay in the divisor, so the blur fades
        // towards the canvas edge.
        for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < inner) ? line[std::size_t(i)] : 0;
        for (int i = 0; i < inner; ++i) {
          at(i) = qRgba(0, 0, 0, sum / (2 * radius + 1));
          // The window slides by one pixel without being summed again: at radius 5, leaving pixel
          // 5 adds pixel 11 and drops pixel 0.
          const int add = i + radius + 1, drop = i - radius;
          if (add < inner) sum += line[std::size_t(add)];
          if (drop >= 0) sum -= line[std::size_t(drop)];
        }
      }
    }
  }
}

// Fills `path` as a blurred shadow under what is drawn next.
void drawShadow(QPainter& p, QImage& canvas, const QPainterPath& path, QPointF offset, double blur,
                const QColor& color) {
  QImage shadow(canvas.size(), QImage::Format_ARGB32_Premultiplied);
  shadow.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the blur writes the pixels directly and before a
    // second painter opens on the same image, as a device takes one active painter at a time.
    QPainter sp(&shadow);
    sp.setRenderHint(QPainter::Antialiasing);
    sp.scale(ppp, ppp);
    sp.translate(offset);
    sp.fillPath(path, Qt::black);
  }
  blurAlpha(shadow, blur);
  QPainter tint(&shadow);
  // SourceIn multiplies the colour by the blurred alpha: a half-covered pixel under a 0.45 black
  // ends near 0.225.
  tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
  tint.fillRect(shadow.rect(), color);
  tint.end();
  p.save();
  // The shadow image is already at canvas resolution, so it must be copied without the point
  // scale.
  p.resetTransform();
  p.drawImage(0, 0, shadow);
  p.restore();
}

QImage newCanvas(double widthPt, double heightPt) {
  const int w = int(std::trunc(widthPt * ppp)), h = int(std::trunc(heightPt * ppp));
  if (w <= 0 || h <= 0) return {};
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return {};
  // A new QImage holds uninitialised pixels, so it has to be cleared before anything is blended
  // onto it.
  img.fill(Qt::transparent);
  return img;
}

QPainterPath capsule(const QRectF& r) {
  QPainterPath path;
  path.addRoundedRect(r, r.height() / 2, r.height() / 2);
  return path;
}

}  // namespace

QImage BadgeRasterizer::tintedSymbol(const QString& name, double pointSize, const QColor& color) {
  const QPainterPath symbol = symbolPainterPath(name);
  if (symbol.isEmpty() || pointSize <= 0) return {};
  // Rounding up can make the symbol slightly larger than asked: 7.5 points becomes 23 pixels, or
  // 7.67 points. Callers therefore take the size from the image.
  const int px = std::max(1, int(std::ceil(pointSize * ppp)));
  QImage img(px, px, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Symbol paths are laid out in a box of 24 units.
  p.scale(px / 24.0, px / 24.0);
  p.fillPath(symbol, Qt::black);
  // Only the symbol's own pixels take the colour.
  p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  p.resetTransform();
  // The black underneath keeps its coverage, so a translucent colour darkens the symbol instead of
  // making it see-through: alpha 0.92 lets 8 percent black in.
  p.fillRect(img.rect(), color);
  return img;
}

QColor BadgeRasterizer::badgeColor(const BadgeCacheKey& key) {
  auto fromHex = [](const std::string& hex) {
    const auto c = FactionColorPreset::rgbComponents(hex);
    return qColor(c.r, c.g, c.b);
  };
  // An explicit colour wins for the player's tiles and for rivals alike; the relation matters only
  // for a rival without one.
  if (!key.isRivalOwned) return key.colorHex ? fromHex(*key.colorHex) : qColor(0, 0.9, 1);
  if (key.colorHex) return fromHex(*key.colorHex);
  if (key.diplomaticRelation == DiplomaticRelation::hostile) return qColor(0.902, 0.224, 0.275);
  // A missing relation is treated as neutral and leaves the switch for the orange at the end.
  switch (key.diplomaticRelation.value_or(DiplomaticRelation::neutral)) {
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner: return qColor(0.18, 0.769, 0.714);
    case DiplomaticRelation::coalitionAlly: return qColor(0.282, 0.792, 0.894);
    case DiplomaticRelation::neutral:
    case DiplomaticRelation::hostile: break;
  }
  return qColor(0.976, 0.412, 0.204);
}

std::optional<BadgeSprite> BadgeRasterizer::renderSprite(const BadgeCacheKey& key) {
  // Every owned tile shows its power, a fresh 1-LR claim too: a number the
  // player reads at a glance beats an empty top they must click.
  const bool wantsCapsule = key.lr >= 1 && (key.isOwned || key.powerOnly);
  const QColor color = badgeColor(key);

  double cw = 0, capW = 0, capH = 0, gw = 0, gh = 0;
  QImage glyph;
  SpriteText number;
  if (wantsCapsule) {
    glyph = tintedSymbol(QStringLiteral("hexagon.fill"), 12, color);
    if (!glyph.isNull()) gw = gh = glyph.width() / ppp;
    number = layoutText(std::to_string(key.lr), 16.5, -0.25);
    cw = gw + 3.5 + number.width;
    // The content gets 7.5 points of padding at each side. A 12-point glyph and a number 10 wide
    // make cw 25.5 and the capsule 40.5.
    capW = std::max(cw + 15, 30.0);
    capH = std::max(std::max(gh, number.height) + 7, 23.0);
  }
  QImage foot;
  double fw = 0, fh = 0;
  if (key.hasFootstepFoothold && !key.powerOnly) {
    foot = tintedSymbol(QStringLiteral("shoeprints.fill"), wantsCapsule ? 7.5 : 10, qColor(0, 0.9, 1, 0.92));
    if (!foot.isNull()) fw = fh = foot.width() / ppp;
  }
  const bool hasCapsule = wantsCapsule, hasFoot = !foot.isNull();
  if (!hasCapsule && !hasFoot) return std::nullopt;
  const double gap = hasCapsule && hasFoot ? 1 : 0;
  // The 6 leaves 3 points on each side; the drawing offsets below rely on that margin.
  const double canvasW = std::ceil(std::max(capW, fw) + 6), canvasH = std::ceil(capH + gap + fh + 6);
  if (canvasW <= 6 || canvasH <= 6) return std::nullopt;
  QImage img = newCanvas(canvasW, canvasH);
  if (img.isNull()) return std::nullopt;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.scale(ppp, ppp);
  // Without the glyph the capsule is not drawn.
  if (hasCapsule && !glyph.isNull()) {
    const QRectF rect((canvasW - capW) / 2, 3, capW, capH);
    const QPainterPath path = capsule(rect);
    drawShadow(p, img, path, {0, 1.5}, 3.5, qColor(0, 0, 0, 0.45));
    p.fillPath(path, qColor(0.05, 0.08, 0.14, 0.88));
    p.strokePath(path, QPen(withAlpha(color, 0.65), 1.1));
    const double x0 = rect.left() + (capW - cw) / 2;
    p.drawImage(QRectF(x0, rect.top() + (capH - gh) / 2, gw, gh), glyph);
    drawText(p, number, {x0 + gw + 3.5, rect.top() + (capH - number.height) / 2}, Qt::white);
  }
  if (hasFoot) {
    const double rowY = hasCapsule ? 3 + capH + 1 : 3;
    const QRectF rect((canvasW - fw) / 2, rowY, fw, fh);
    QPainterPath footArea;
    footArea.addRect(rect);
    // The shadow follows the mark's own shape.
    QPainterPath markPath = symbolPainterPath(QStringLiteral("shoeprints.fill"));
    // Maps the 24-unit symbol box onto the rectangle the mark image fills, so shadow and mark
    // coincide.
    QTransform toRect;
    toRect.translate(rect.left(), rect.top());
    toRect.scale(fw / 24, fh / 24);
    drawShadow(p, img, toRect.map(markPath), {0, 0.8}, 1.6, qColor(0, 0, 0, 0.7));
    p.drawImage(rect, foot);
  }
  // Painting must end before the image is moved into the sprite.
  p.end();
  // With both parts present the anchor is the capsule's centre, not the canvas's: capH 23 and a
  // foot of 7.67 give a canvas 38 high and 14.5 / 38, about 0.38.
  const double anchorY = hasCapsule && hasFoot ? (capH / 2 + 3) / canvasH : 0.5;
  return BadgeSprite{std::move(img), QSizeF(canvasW, canvasH), anchorY};
}

std::optional<BadgeSprite> TacticalPillRasterizer::renderPill(const std::string& text, TacticalPillTint tint,
                                                               bool isCapture) {
  const SpriteText t = layoutText(text, 11.5, -0.15);
  const double w = std::ceil(t.width + 16), h = std::ceil(t.height + 7);
  QImage img = newCanvas(w + 6, h + 6);
  if (img.isNull()) return std::nullopt;
  const PillRgb c = pillColor(tint);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(ppp, ppp);
  const QPainterPath path = capsule(QRectF(3, 3, w, h));
  drawShadow(p, img, path, {0, 1.5}, 3, qColor(0, 0, 0, 0.65));
  p.fillPath(path, qColor(0.06, 0.09, 0.14, 0.92));
  // The tint is a thin layer over the dark fill, stronger for a capture.
  p.fillPath(path, qColor(c.red, c.green, c.blue, isCapture ? 0.28 : 0.20));
  p.strokePath(path, QPen(qColor(c.red, c.green, c.blue, 0.96), 1.35));
  drawText(p, t, {(w - t.width) / 2 + 3, (h - t.height) / 2 + 3 - 0.3}, qColor(1, 1, 1, 0.98));
  p.end();
  return BadgeSprite{std::move(img), QSizeF(w + 6, h + 6), 0.5};
}

std::optional<BadgeSprite> FloaterRasterizer::render(const std::string& text, const std::string& colorHex) {
  const SpriteText t = layoutText(text, 11.5, 0);
  const double pw = std::ceil(t.width + 14), ph = std::ceil(t.height + 6);
  QImage img = newCanvas(pw + 4, ph + 4);
  if (img.isNull()) return std::nullopt;
  const BoardColor c = HexBoardAnimationEngine::colorFromHex(colorHex, 0.95);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(ppp, ppp);
  const QPainterPath path = capsule(QRectF(2, 2, pw, ph));
  drawShadow(p, img, path, {0, 1.5}, 3, qColor(0, 0, 0, 0.72));
  p.fillPath(path, qColor(0.05, 0.08, 0.14, 0.9));
  p.strokePath(path, QPen(qColor(c.red, c.green, c.blue, c.alpha), 1.1));
  // The 9 is the 2-point margin plus 7 of padding. The text is not centred, so width gained by
  // rounding up falls on the right.
  drawText(p, t, {9, 2 + (ph - t.height) / 2}, Qt::white);
  p.end();
  return BadgeSprite{std::move(img), QSizeF(pw + 4, ph + 4), 0.5};
}

}  // namespace tilora::app
