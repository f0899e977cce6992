#pragma once
// The animation engine as the view model's BoardAnimationPort: the view model
// owns one, and the map host reaches the engine behind it through `from`.
#include <memory>

#include "app/animation/hex_board_animation_engine.hpp"
#include "app/viewmodel/view_model_services.hpp"

namespace tilora::app {

class BoardAnimationService final : public BoardAnimationPort {
 public:
  // Loops on QTimers and the process's steady clock.
  BoardAnimationService();
  BoardAnimationService(const SteadyClock& clock, const FrameTickerFactory& makeTicker);

  HexBoardAnimationEngine& engine() { return engine_; }
  // The engine behind a view model's port; null for any other port.
  static HexBoardAnimationEngine* from(BoardAnimationPort& port);

  void setLocalPlayerID(const std::string& id) override { engine_.localPlayerID = id; }
  void applySettings(const GameSettings& settings) override { engine_.applySettings(settings); }
  void applyPresentationEvent(const GamePresentationEvent& event, const std::string& localPlayerID,
                              const std::string& remotePlayerID,
                              const std::optional<HexCoordinate>& homeBaseCoordinate,
                              const TileMap* currentTiles) override;
  void resetBaseline(const TileMap& tiles) override { engine_.resetBaseline(tiles); }
  void triggerStructureBuild(HexCoordinate at) override { engine_.triggerStructureBuild(at); }
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) override {
    engine_.triggerFloatingYield(at, text, colorHex);
  }

 private:
  HexBoardAnimationEngine engine_;
};

}  // namespace tilora::app
