#pragma once
// A rasterised badge, pill or label as the board draws it: an image of three
// pixels per point, the size to draw it at scale 1 and where its reference
// line lies. Images are implicitly shared, so a sprite is passed by value;
// the canvas keeps one texture per image (its cache key).
#include <QImage>
#include <QSizeF>

namespace tilora::app {

struct BadgeSprite {
  QImage cgImage{};
  QSizeF pointSize{};
  // Fraction of the height, from the top, of the reference line.
  double anchorY = 0.5;
};

}  // namespace tilora::app
