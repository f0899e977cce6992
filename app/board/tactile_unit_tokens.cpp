// The unit token figures, drawn by tactile_tokens.cpp.
#include "app/board/tactile_unit_tokens.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_tokens.hpp"
#include "app/board/token_sprites.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// Tries the cached still sprite first and falls back to the vector recipe. Tiers below 3 with a
// finite radius take the sprite, which is recorded at phase 0, so ambientPhase counts only in the
// fallback; tier 3, say, is redrawn with the live phase on each call.
void drawVanguardToken(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
            double radiusPx, int tier, bool isPlayerOwned, double ambientPhase, double structureScale) {
  // The pen draws through the sink, so the sink is declared first and outlives it.
  DisplayListSink sink(list);
  VectorPen pen(sink);
  const Ring outer = toQPoints(topOuter), inner = toQPoints(topInner);
  // The size tests come first so that the anchor is worked out only from rings with all six
  // corners; a shorter ring skips the sprite and goes to the recipe.
  if (outer.size() >= 6 && inner.size() >= 6 &&
      TokenSprites::draw(pen, StaticToken::vanguard, tier, isPlayerOwned, radiusPx, TactileTokens::infantryAnchor(outer, inner),
                         structureScale)) {
    // True from the sprite call means handled, even when there was nothing to draw, so falling
    // through here would draw the figure twice.
    return;
  }
  TactileTokens::drawVanguardToken(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned, ambientPhase,
                   structureScale);
}

void drawArcherToken(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
            double radiusPx, int tier, bool isPlayerOwned, double ambientPhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  const Ring outer = toQPoints(topOuter), inner = toQPoints(topInner);
  if (outer.size() >= 6 && inner.size() >= 6 &&
      TokenSprites::draw(pen, StaticToken::archer, tier, isPlayerOwned, radiusPx, TactileTokens::infantryAnchor(outer, inner),
                         structureScale)) {
    return;
  }
  TactileTokens::drawArcherToken(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned, ambientPhase,
                   structureScale);
}

// No sprite is tried for this figure: each tier goes straight to the vector recipe, and
// beamPulsePhase reaches it on every call.
void drawSiphonOutpost(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
            double radiusPx, int tier, bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawSiphonOutpost(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned, beamPulsePhase,
                   structureScale);
}

void drawBeamEmitter(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
            double radiusPx, int tier, bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawBeamEmitter(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned, beamPulsePhase,
                   structureScale);
}

void drawArtilleryBattery(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
            double radiusPx, int tier, bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  const Ring outer = toQPoints(topOuter), inner = toQPoints(topInner);
  // Same split as for the infantry, but the sprite stands on the artillery anchor. At tiers 1 and
  // 2 the pulse phase is dropped, as the cached image holds the figure at phase 0.
  if (outer.size() >= 6 && inner.size() >= 6 &&
      TokenSprites::draw(pen, StaticToken::artillery, tier, isPlayerOwned, radiusPx, TactileTokens::artilleryAnchor(outer, inner),
                         structureScale)) {
    return;
  }
  TactileTokens::drawArtilleryBattery(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned, beamPulsePhase,
                   structureScale);
}

}  // namespace tilora::app::TactileHexBoard3DRenderer
