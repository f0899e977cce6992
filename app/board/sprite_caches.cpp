// The shared sprite caches; see sprite_caches.hpp.
#include "app/board/sprite_caches.hpp"

namespace tilora::app {
namespace {

// Hashes the keys of the sprite caches and provides one shared cache per kind of sprite. Each
// accessor builds its cache on the first call from a capacity and a function that turns a key into
// a sprite, so everything that affects the picture has to be in the key. The hash operators fold
// the key's fields into one seed, and the order of folding affects the result.
void mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

// Mixing in the presence flag first keeps an absent value apart from a present one whose hash is
// 0: the first folds in 0, the second 1 and then 0.
template <class T>
void mixOptional(std::size_t& seed, const std::optional<T>& value) {
  mix(seed, value.has_value());
  if (value) mix(seed, std::hash<T>{}(*value));
}

}  // namespace

// Equal keys must give equal hashes, so only fields that take part in key equality belong here.
// Leaving one out costs extra collisions, not wrong matches.
std::size_t SpriteKeyHash::operator()(const BadgeCacheKey& k) const {
  std::size_t h = 0;
  mix(h, k.hasFootstepFoothold);
  mix(h, std::hash<std::int64_t>{}(k.lr));
  mix(h, k.isOwned);
  mix(h, k.isRivalOwned);
  mixOptional(h, k.diplomaticRelation);
  mixOptional(h, k.colorHex);
  mix(h, k.powerOnly);
  return h;
}

std::size_t SpriteKeyHash::operator()(const MidZoomKey& k) const {
  std::size_t h = 1;
  mix(h, std::hash<std::int64_t>{}(k.lr));
  mix(h, k.isRival);
  mixOptional(h, k.diplomaticRelation);
  mixOptional(h, k.colorHex);
  return h;
}

std::size_t SpriteKeyHash::operator()(const RangedPreviewPillKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  mix(h, k.isCapture);
  mix(h, std::hash<RangedAttackKind>{}(k.kind));
  return h;
}

std::size_t SpriteKeyHash::operator()(const TacticalOverlayPillKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  mix(h, std::hash<TacticalPillTint>{}(k.tint));
  mix(h, k.isCapture);
  return h;
}

std::size_t SpriteKeyHash::operator()(const FloaterCacheKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  mix(h, std::hash<std::string>{}(k.colorHex));
  return h;
}

// The values are positional, so reordering the fields of BadgeCacheKey could swap flags without a
// compile error. The fixed ones request an owned, power-only badge.
BadgeCacheKey BoardSpriteCaches::midZoomBadgeKey(const MidZoomKey& key) {
  return BadgeCacheKey{false, key.lr, true, key.isRival, key.diplomaticRelation, key.colorHex, true};
}

// Capture outranks the attack kind: a capturing mortar is emerald, any other mortar crimson.
TacticalPillTint BoardSpriteCaches::rangedPillTint(const RangedPreviewPillKey& key) {
  if (key.isCapture) return TacticalPillTint::emerald;
  switch (key.kind) {
    case RangedAttackKind::archerVolley: return TacticalPillTint::emerald;
    case RangedAttackKind::directionalBeam: return TacticalPillTint::cyan;
    case RangedAttackKind::directionalBeamExplode: return TacticalPillTint::orange;
    case RangedAttackKind::mortar: return TacticalPillTint::crimson;
  }
  return TacticalPillTint::crimson;
}

SpriteCache<BadgeCacheKey>& BoardSpriteCaches::badges() {
  // The local static is built once, even if several threads make the first call together; that
  // covers construction only, not later use of the cache.
  static SpriteCache<BadgeCacheKey> shared(badgeCapacity, &BadgeRasterizer::renderSprite);
  return shared;
}

SpriteCache<MidZoomKey>& BoardSpriteCaches::midZoom() {
  static SpriteCache<MidZoomKey> shared(
      midZoomCapacity, [](const MidZoomKey& key) { return BadgeRasterizer::renderSprite(midZoomBadgeKey(key)); });
  return shared;
}

SpriteCache<TacticalOverlayPillKey>& BoardSpriteCaches::tacticalPills() {
  static SpriteCache<TacticalOverlayPillKey> shared(tacticalPillCapacity, [](const TacticalOverlayPillKey& key) {
    return TacticalPillRasterizer::renderPill(key.text, key.tint, key.isCapture);
  });
  return shared;
}

SpriteCache<RangedPreviewPillKey>& BoardSpriteCaches::rangedPills() {
  // The tint follows entirely from isCapture and kind, both in the key, so it needs no field of
  // its own.
  static SpriteCache<RangedPreviewPillKey> shared(rangedPillCapacity, [](const RangedPreviewPillKey& key) {
    return TacticalPillRasterizer::renderPill(key.text, rangedPillTint(key), key.isCapture);
  });
  return shared;
}

SpriteCache<FloaterCacheKey>& BoardSpriteCaches::floaters() {
  static SpriteCache<FloaterCacheKey> shared(floaterCapacity, [](const FloaterCacheKey& key) {
    return FloaterRasterizer::render(key.text, key.colorHex);
  });
  return shared;
}

}  // namespace tilora::app
