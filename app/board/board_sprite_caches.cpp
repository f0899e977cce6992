// The board's sprite caches, backed by the shared LRU caches of
// sprite_caches.hpp; the rasterisers are in sprite_rasterizers.cpp.
#include "app/board/board_sprite_caches.hpp"

#include "app/board/sprite_caches.hpp"

namespace tilora::app {

// Gives each kind of sprite a front object without data of its own, whose look-up forwards to the
// matching cache in BoardSpriteCaches. Each front is a function-local static, built on the first
// call to shared(). Since the sprites live behind BoardSpriteCaches, a second instance of a front
// would read the same store.
BadgeSpriteCache& BadgeSpriteCache::shared() {
  static BadgeSpriteCache instance;
  return instance;
}

// Goes straight to the rasteriser and bypasses the cache, so repeated calls through here are not
// answered from stored sprites.
std::optional<BadgeSprite> BadgeSpriteCache::renderSprite(const BadgeCacheKey& key) {
  return BadgeRasterizer::renderSprite(key);
}

std::optional<BadgeSprite> BadgeSpriteCache::sprite(const BadgeCacheKey& key) {
  return BoardSpriteCaches::badges().sprite(key);
}

MidZoomBadgeCache& MidZoomBadgeCache::shared() {
  static MidZoomBadgeCache instance;
  return instance;
}

std::optional<BadgeSprite> MidZoomBadgeCache::sprite(const MidZoomKey& key) {
  return BoardSpriteCaches::midZoom().sprite(key);
}

TacticalOverlayPillCache& TacticalOverlayPillCache::shared() {
  static TacticalOverlayPillCache instance;
  return instance;
}

std::optional<BadgeSprite> TacticalOverlayPillCache::sprite(const TacticalOverlayPillKey& key) {
  return BoardSpriteCaches::tacticalPills().sprite(key);
}

RangedPreviewPillCache& RangedPreviewPillCache::shared() {
  static RangedPreviewPillCache instance;
  return instance;
}

std::optional<BadgeSprite> RangedPreviewPillCache::sprite(const RangedPreviewPillKey& key) {
  return BoardSpriteCaches::rangedPills().sprite(key);
}

}  // namespace tilora::app
