// BoardAnimationService: the view model's calls handed to the engine.
#include "app/animation/board_animation_service.hpp"

#include "app/animation/qt_frame_ticker.hpp"

namespace tilora::app {

// Hands the view model's calls to one engine that the service holds by value. The default
// constructor only picks the clock and the ticker factory, then delegates to the second one. Calls
// pass straight through, except that an event's remote ID first becomes an optional.
BoardAnimationService::BoardAnimationService() : BoardAnimationService(monotonicClock(), qtFrameTickerFactory()) {}

// The engine keeps a reference to the clock, so the clock must outlive the service. The false
// leaves the ambient loop off until startAmbientLoop or a resume.
BoardAnimationService::BoardAnimationService(const SteadyClock& clock, const FrameTickerFactory& makeTicker)
    : engine_(clock, makeTicker, false) {}

HexBoardAnimationEngine* BoardAnimationService::from(BoardAnimationPort& port) {
  // The pointer form of the cast gives null for another port type instead of throwing.
  auto* service = dynamic_cast<BoardAnimationService*>(&port);
  return service ? &service->engine() : nullptr;
}

void BoardAnimationService::applyPresentationEvent(const GamePresentationEvent& event,
                                                   const std::string& localPlayerID,
                                                   const std::string& remotePlayerID,
                                                   const std::optional<HexCoordinate>& homeBaseCoordinate,
                                                   const TileMap* currentTiles) {
  // The view model passes an empty text when no server ID is known.
  const std::optional<std::string> remote =
      remotePlayerID.empty() ? std::nullopt : std::optional<std::string>(remotePlayerID);
  engine_.applyPresentationEvent(event, localPlayerID, remote, homeBaseCoordinate, currentTiles);
}

}  // namespace tilora::app
