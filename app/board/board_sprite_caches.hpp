#pragma once
// The program-wide sprite caches of the board: tile badges, mid-zoom power
// numbers and the text pills of the tactical overlays, each rasterised once
// per key and kept least-recently-used. None means nothing is drawn.
#include <cstdint>
#include <optional>
#include <string>

#include "app/board/badge_sprite.hpp"
#include "app/board/prepared_render_entry.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app {

struct MidZoomKey {
  std::int64_t lr = 0;
  bool isRival = false;
  std::optional<DiplomaticRelation> diplomaticRelation;
  std::optional<std::string> colorHex;
  bool operator==(const MidZoomKey&) const = default;
};

struct RangedPreviewPillKey {
  std::string text;
  bool isCapture = false;
  RangedAttackKind kind = RangedAttackKind::archerVolley;
  bool operator==(const RangedPreviewPillKey&) const = default;
};

class BadgeSpriteCache {
 public:
  static BadgeSpriteCache& shared();
  static std::optional<BadgeSprite> renderSprite(const BadgeCacheKey& key);
  // Look-up, render on a miss and store what rendered.
  std::optional<BadgeSprite> sprite(const BadgeCacheKey& key);
};

class MidZoomBadgeCache {
 public:
  static MidZoomBadgeCache& shared();
  std::optional<BadgeSprite> sprite(const MidZoomKey& key);
};

class TacticalOverlayPillCache {
 public:
  static TacticalOverlayPillCache& shared();
  std::optional<BadgeSprite> sprite(const TacticalOverlayPillKey& key);
};

class RangedPreviewPillCache {
 public:
  static RangedPreviewPillCache& shared();
  std::optional<BadgeSprite> sprite(const RangedPreviewPillKey& key);
};

struct TacticalPillRasterizer {
  TacticalPillRasterizer() = delete;
  static std::optional<BadgeSprite> renderPill(const std::string& text, TacticalPillTint tint, bool isCapture);
};

}  // namespace tilora::app
