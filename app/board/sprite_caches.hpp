#pragma once
// The program-wide sprite caches of the board: each keeps the images of its
// most recently used value keys, rasterises a missing one on demand, and
// stores nothing when rasterising yields no image (so the next frame asks
// again and the caller draws nothing meanwhile).
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/board/sprite_rasterizers.hpp"
#include "core/model/lru_cache.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app {

struct FloaterCacheKey {
  std::string text;
  std::string colorHex;
  bool operator==(const FloaterCacheKey&) const = default;
};

struct SpriteKeyHash {
  std::size_t operator()(const BadgeCacheKey& k) const;
  std::size_t operator()(const MidZoomKey& k) const;
  std::size_t operator()(const RangedPreviewPillKey& k) const;
  std::size_t operator()(const TacticalOverlayPillKey& k) const;
  std::size_t operator()(const FloaterCacheKey& k) const;
};

// One cache: a locked LRU of sprites and the renderer it calls on a miss.
template <class Key, class Hash = SpriteKeyHash>
class SpriteCache {
 public:
  using Renderer = std::function<std::optional<BadgeSprite>(const Key&)>;
  SpriteCache(std::int64_t capacity, Renderer render) : cache(capacity), render_(std::move(render)) {}

  // A hit is returned as stored and becomes the most recent entry.
  std::optional<BadgeSprite> sprite(const Key& key) {
    if (auto hit = cache.value(key)) return hit;
    ++renders_;
    auto made = render_(key);
    if (made) cache.setValue(*made, key), ++stored_;
    return made;
  }
  // How many times the renderer ran, and how many of those made an image.
  std::int64_t renderCount() const { return renders_; }
  std::int64_t storedCount() const { return stored_; }

  LRUCache<Key, BadgeSprite, Hash> cache;

 private:
  Renderer render_;
  std::int64_t renders_ = 0;
  std::int64_t stored_ = 0;
};

struct BoardSpriteCaches {
  BoardSpriteCaches() = delete;
  static constexpr std::int64_t badgeCapacity = 256;
  static constexpr std::int64_t midZoomCapacity = 128;
  static constexpr std::int64_t tacticalPillCapacity = 128;
  static constexpr std::int64_t rangedPillCapacity = 64;
  static constexpr std::int64_t floaterCapacity = 96;

  // The shared instances, created on first use; reached from the GUI thread.
  static SpriteCache<BadgeCacheKey>& badges();
  static SpriteCache<MidZoomKey>& midZoom();
  static SpriteCache<TacticalOverlayPillKey>& tacticalPills();
  static SpriteCache<RangedPreviewPillKey>& rangedPills();
  static SpriteCache<FloaterCacheKey>& floaters();

  // The badge a mid-zoom number is drawn as: the power-only capsule.
  static BadgeCacheKey midZoomBadgeKey(const MidZoomKey& key);
  // A capture pill is emerald; otherwise the attack kind picks the tint.
  static TacticalPillTint rangedPillTint(const RangedPreviewPillKey& key);
};

}  // namespace tilora::app
