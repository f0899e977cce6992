#pragma once
// The board's rasterised labels: the tile power badge, the tactical text
// pill and the rising floater label. Each is painted once into a 3-pixel-
// per-point image; the sprite caches keep the results, so drawing a frame
// never rasterises text. The tactical pill rasteriser is declared with the
// caches.
#include <QColor>
#include <QImage>
#include <QSizeF>
#include <optional>
#include <string>

#include "app/board/board_sprite_caches.hpp"
#include "app/board/prepared_render_entry.hpp"

namespace tilora::app {

inline constexpr double spritePixelsPerPoint = 3;

struct BadgeRasterizer {
  BadgeRasterizer() = delete;
  // The tile badge of a key: a dark capsule with the hexagon glyph and the
  // power number, and below it the footprint mark; none when neither is
  // wanted (a power of 0 or 1, or an unowned tile outside power-only mode).
  static std::optional<BadgeSprite> renderSprite(const BadgeCacheKey& key);
  // The capsule outline and glyph colour of a key.
  static QColor badgeColor(const BadgeCacheKey& key);
  // A symbol of our set in `color`, at a point size (the symbol's box is a
  // square of that many points); null when the symbol is unknown.
  static QImage tintedSymbol(const QString& name, double pointSize, const QColor& color);
};

struct FloaterRasterizer {
  FloaterRasterizer() = delete;
  // A rising label: white heavy text on a dark pill ringed in `colorHex`.
  static std::optional<BadgeSprite> render(const std::string& text, const std::string& colorHex);
};

}  // namespace tilora::app
