// The board's sprite caches and rasterisers.
#include "app/board/board_sprite_caches.hpp"

namespace tilora::app {

BadgeSpriteCache& BadgeSpriteCache::shared() {
  static BadgeSpriteCache instance;
  return instance;
}

std::optional<BadgeSprite> BadgeSpriteCache::renderSprite(const BadgeCacheKey&) { return std::nullopt; }

std::optional<BadgeSprite> BadgeSpriteCache::sprite(const BadgeCacheKey&) { return std::nullopt; }

MidZoomBadgeCache& MidZoomBadgeCache::shared() {
  static MidZoomBadgeCache instance;
  return instance;
}

std::optional<BadgeSprite> MidZoomBadgeCache::sprite(const MidZoomKey&) { return std::nullopt; }

TacticalOverlayPillCache& TacticalOverlayPillCache::shared() {
  static TacticalOverlayPillCache instance;
  return instance;
}

std::optional<BadgeSprite> TacticalOverlayPillCache::sprite(const TacticalOverlayPillKey&) { return std::nullopt; }

RangedPreviewPillCache& RangedPreviewPillCache::shared() {
  static RangedPreviewPillCache instance;
  return instance;
}

std::optional<BadgeSprite> RangedPreviewPillCache::sprite(const RangedPreviewPillKey&) { return std::nullopt; }

std::optional<BadgeSprite> TacticalPillRasterizer::renderPill(const std::string&, TacticalPillTint, bool) {
  return std::nullopt;
}

}  // namespace tilora::app
