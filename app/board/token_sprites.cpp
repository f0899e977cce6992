// Static tokens as cached sprites; see token_sprites.hpp.
#include "app/board/token_sprites.hpp"

#include <QPainterPath>
#include <cmath>

#include "app/board/tactile_tokens.hpp"

namespace tilora::app {
namespace {

// Alpha is clamped because Qt answers an alpha outside 0 to 1 with an invalid colour; the other
// channels are passed on as they are.
QColor qcolor(const BoardColor& c) {
  return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(std::clamp(c.alpha, 0.0, 1.0)));
}

// Records the token standing on `anchor`: the unit tokens find their anchor
// from the rings, so rings collapsed onto the anchor put it exactly there.
void recordToken(VectorPen& pen, const TokenSpriteKey& key, QPointF anchor) {
  // The key holds the radius in half points, so a radius of 18.3 is stored as 37 and recorded at
  // 18.5.
  const double r = key.radiusHalfPoints / 2.0;
  const Ring rings(6, anchor);
  switch (key.token) {
    case StaticToken::landmark: TactileTokens::drawPublicLandmark(pen, anchor, r); break;
    // Phase 0 and scale 1 give the resting figure; the pop-in scale is applied later, when the
    // sprite is placed, so one image serves every scale.
    case StaticToken::vanguard: TactileTokens::drawVanguardToken(pen, rings, rings, r, key.tier, key.isPlayerOwned, 0, 1); break;
    case StaticToken::archer: TactileTokens::drawArcherToken(pen, rings, rings, r, key.tier, key.isPlayerOwned, 0, 1); break;
    case StaticToken::artillery:
      TactileTokens::drawArtilleryBattery(pen, rings, rings, r, key.tier, key.isPlayerOwned, 0, 1);
      break;
    case StaticToken::homeBuilding:
      TactileTokens::drawHomeBuilding(pen, anchor, r, static_cast<HomeBaseImprovement>(key.building), key.tier);
      break;
  }
}

}  // namespace

// Every field that recordToken reads is mixed in. The radius is shifted left by one to leave the
// lowest bit to ownership: 37 becomes 74, and 75 for the player's own token.
std::size_t TokenSpriteKeyHash::operator()(const TokenSpriteKey& k) const {
  return ((std::size_t(k.token) * 31 + std::size_t(k.tier)) * 1000003u ^ (std::size_t(k.radiusHalfPoints) << 1) ^
          std::size_t(k.isPlayerOwned)) * 7 + std::size_t(k.building);
}

void PainterReplaySink::fill(VectorFill c) {
  QPainterPath path = c.path;
  // fillPath takes the rule from the path itself, so it has to be set on the path before painting.
  path.setFillRule(c.rule);
  painter_.fillPath(path, qcolor(c.color));
}

void PainterReplaySink::stroke(VectorStroke c) {
  QPen pen(qcolor(c.color), c.style.width, Qt::SolidLine, c.style.cap == PenCap::round ? Qt::RoundCap : Qt::FlatCap,
           c.style.join == PenJoin::round ? Qt::RoundJoin : Qt::MiterJoin);
  // The width test also guards the divisions below. With width 2, dashes of 6 and 4 become 3 and
  // 2, and a phase of 3 becomes 1.5.
  if (!c.style.dash.empty() && c.style.width > 0) {
    QList<qreal> pattern;
    for (double d : c.style.dash) pattern.append(d / c.style.width);  // QPen counts in line widths
    pen.setDashPattern(pattern);
    pen.setDashOffset(c.style.dashPhase / c.style.width);
  }
  painter_.strokePath(c.path, pen);
}

void PainterReplaySink::sprite(VectorSprite c) {
  painter_.save();
  painter_.setOpacity(c.alpha);
  // Reads only two opposite corners, so the quad must be an upright rectangle. The save and
  // restore around it keep the opacity from reaching later commands.
  painter_.drawImage(QRectF(c.quad[0], c.quad[2]), c.image);
  painter_.restore();
}

bool TokenSprites::isStatic(StaticToken token, int tier) {
  return token == StaticToken::landmark || token == StaticToken::homeBuilding || tier < 3;
}

// Runs the recipe twice about the origin: once into a recorder to measure it, then into an image
// of that size. Gives nothing if the recipe drew nothing or the image could not be allocated.
std::optional<BadgeSprite> TokenSprites::render(const TokenSpriteKey& key) {
  RecordingSink recorded;
  VectorPen pen(recorded);
  recordToken(pen, key, {0, 0});
  if (recorded.empty()) return std::nullopt;
  QRectF bounds;
  for (const auto& f : recorded.fills) bounds = bounds.united(f.path.boundingRect());
  for (const auto& s : recorded.strokes) {
    // A stroke reaches half its width beyond its path, which the path's own box leaves out.
    const double m = s.style.width / 2;
    bounds = bounds.united(s.path.boundingRect().adjusted(-m, -m, m, m));
  }
  // Centred on the anchor across, with a point of margin for the edges.
  const double halfWidth = std::ceil(std::max(-bounds.left(), bounds.right()) + 1);
  // For bounds from -7.2 to 5 across and -20.3 to 2.1 down, the half width is 9, top is -22 and
  // bottom 4: an 18 by 26 point sprite.
  const double top = std::floor(bounds.top() - 1), bottom = std::ceil(bounds.bottom() + 1);
  const double width = 2 * halfWidth, height = bottom - top;
  const int px = int(std::ceil(width * spritePixelsPerPoint)), py = int(std::ceil(height * spritePixelsPerPoint));
  if (px <= 0 || py <= 0) return std::nullopt;
  QImage image(px, py, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return std::nullopt;
  // A new QImage holds uninitialised pixels, so it is cleared before painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(spritePixelsPerPoint, spritePixelsPerPoint);
  // Comes after the scale, so the shift is in points; it moves the origin, where the anchor lies,
  // to (9, 22) in that example.
  painter.translate(halfWidth, -top);
  PainterReplaySink replay(painter);
  VectorPen again(replay);
  recordToken(again, key, {0, 0});
  // The painter must let go of the image before it is moved into the result.
  painter.end();
  return BadgeSprite{std::move(image), QSizeF(width, height), -top / height};
}

void TokenSprites::drawHomeBuilding(VectorPen& pen, HomeBaseImprovement building, int tier, double radiusPx,
                                    QPointF anchor, double structureScale) {
  if (!std::isfinite(radiusPx)) return;
  // Ownership is fixed at true because the plaque's recipe takes no owner; both sides then share
  // one cached image.
  const auto sprite = cache().sprite(
      TokenSpriteKey{StaticToken::homeBuilding, tier, true, int(std::lround(radiusPx * 2)), static_cast<int>(building)});
  if (!sprite) return;
  // Scales within 0.002 of 1 snap to 1, so the sprite settles at its exact point size.
  const double k = std::abs(structureScale - 1) >= 0.002 ? structureScale : 1;
  const double w = sprite->pointSize.width() * k, h = sprite->pointSize.height() * k;
  pen.sprite(sprite->cgImage, QRectF(anchor.x() - w / 2, anchor.y() - sprite->anchorY * h, w, h));
}

SpriteCache<TokenSpriteKey, TokenSpriteKeyHash>& TokenSprites::cache() {
  // Built on first use and kept until the program ends, so all callers share one set of images.
  static SpriteCache<TokenSpriteKey, TokenSpriteKeyHash> shared(capacity, &TokenSprites::render);
  return shared;
}

// False means the caller must draw the token itself; true means it is dealt with, even if nothing
// was added.
bool TokenSprites::draw(VectorPen& pen, StaticToken token, int tier, bool isPlayerOwned, double radiusPx,
                        QPointF anchor, double structureScale) {
  // The finite test comes before lround, whose result is unspecified for an infinite or NaN
  // radius.
  if (!isStatic(token, tier) || !std::isfinite(radiusPx)) return false;
  if (token == StaticToken::landmark && !(radiusPx >= 20)) return true;  // too small on screen
  // The building stays at its default here, so a plaque for a given improvement goes through
  // drawHomeBuilding.
  const auto sprite = cache().sprite(TokenSpriteKey{token, tier, isPlayerOwned, int(std::lround(radiusPx * 2))});
  if (!sprite) return true;  // nothing to draw at this size
  const double k = std::abs(structureScale - 1) >= 0.002 ? structureScale : 1;
  const double w = sprite->pointSize.width() * k, h = sprite->pointSize.height() * k;
  // Scales about the anchor: at 26 points high with the anchor 22 down, half scale puts the top 11
  // points above the anchor and the base stays put.
  pen.sprite(sprite->cgImage, QRectF(anchor.x() - w / 2, anchor.y() - sprite->anchorY * h, w, h));
  return true;
}

}  // namespace tilora::app
