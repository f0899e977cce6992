#pragma once
// Tokens that do not move with any phase (the landmark temple, the home
// base's building, and the vanguard, archer and artillery below tier 3) are rasterised once per key
// from their vector recipe and drawn as sprites; the rest stay vectors in
// the display list. The key holds the on-screen radius to the half point,
// so a zoom costs one raster per half point of radius.
#include <QPainter>
#include <optional>

#include "app/board/sprite_caches.hpp"
#include "app/board/vector_pen.hpp"
#include "core/model/improvements.hpp"

namespace tilora::app {

enum class StaticToken { landmark, vanguard, archer, artillery, homeBuilding };

struct TokenSpriteKey {
  StaticToken token = StaticToken::landmark;
  int tier = 1;
  bool isPlayerOwned = false;
  int radiusHalfPoints = 0;
  // Which home-base building a `homeBuilding` token shows.
  int building = 0;
  bool operator==(const TokenSpriteKey&) const = default;
};

struct TokenSpriteKeyHash {
  std::size_t operator()(const TokenSpriteKey& k) const;
};

// Replays recorded commands into a painter (once per key, never per frame).
class PainterReplaySink final : public VectorSink {
 public:
  explicit PainterReplaySink(QPainter& painter) : painter_(painter) {}
  void fill(VectorFill command) override;
  void stroke(VectorStroke command) override;
  void sprite(VectorSprite command) override;

 private:
  QPainter& painter_;
};

struct TokenSprites {
  TokenSprites() = delete;
  static constexpr std::int64_t capacity = 128;

  // Whether the token looks the same in every frame at this tier.
  static bool isStatic(StaticToken token, int tier);
  // The sprite, its horizontal centre on the anchor and `anchorY` at the
  // anchor; none for a token that draws nothing at this size.
  static std::optional<BadgeSprite> render(const TokenSpriteKey& key);
  static SpriteCache<TokenSpriteKey, TokenSpriteKeyHash>& cache();
  // Draws the static token standing on `anchor`, scaled about it by the
  // pop-in scale; false when the token is not static or has no sprite.
  static bool draw(VectorPen& pen, StaticToken token, int tier, bool isPlayerOwned, double radiusPx, QPointF anchor,
                   double structureScale);
  // The home base's building, standing on `anchor`; it never moves.
  static void drawHomeBuilding(VectorPen& pen, HomeBaseImprovement building, int tier, double radiusPx,
                               QPointF anchor, double structureScale);
};

}  // namespace tilora::app
