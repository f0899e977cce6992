#pragma once
// What the lobby, the era hub and the two online mode panels ask of the
// game: the view model's lobby, match, era and leave operations. The screens
// call them through this port so their buttons can be tried against a
// recording stand-in; the game's own port forwards to the view model.
#include <QPointer>
#include <memory>
#include <optional>

#include "core/model/matchmaking_region_preference.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app {

class GameViewState;

class OnlineModesPort {
 public:
  virtual ~OnlineModesPort() = default;

  // The lobby. The asynchronous ones start their work and return at once;
  // what they bring shows in the view model's published state.
  virtual void refreshMatchmakingLobby(std::optional<MatchmakingFormat> format) = 0;
  virtual void quickMatch(MatchmakingFormat format) = 0;
  virtual void createMatchmakingRoom(MatchmakingFormat format) = 0;
  // No room: an instant match against computer players.
  virtual void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room,
                                               MatchmakingFormat format) = 0;
  // The host's: the room goes for everybody.
  virtual void cancelActiveLobbyRoom() = 0;
  // A guest's: only the local seat is given up.
  virtual void leaveActiveLobbyRoom() = 0;
  virtual void joinMatchmakingRoom(const MatchmakingMatchRecord& room) = 0;
  virtual void setPreferredRegion(MatchmakingRegionPreference region) = 0;
  virtual void openMatchmakingLobby() = 0;
  virtual void closeMatchmakingLobby() = 0;

  // The running match.
  virtual void advanceOnlineMatchmakingTurn() = 0;
  virtual void exitOnlineMatchmaking(bool enterLiveWorld) = 0;

  // Seasonal eras.
  virtual void openSeasonalEraHub() = 0;
  virtual void closeSeasonalEraHub() = 0;
  virtual void refreshSeasonalEraHub() = 0;
  virtual void enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) = 0;
  virtual void advanceSeasonalEraTurn() = 0;
  virtual void persistSeasonalEraSlot() = 0;
  virtual void syncSeasonalEraToServer(const SeasonalEraSession& session) = 0;
  virtual void restoreLiveWorldBackup(bool enterLiveWorld) = 0;
};

// The game's port over one view model.
std::unique_ptr<OnlineModesPort> makeViewModelOnlineModesPort(GameViewState& viewModel);

// A presenter's port: the one a test put in, else the game's own over the
// presenter's current view model (made again when that changes).
class OnlineModesPortSlot {
 public:
  void inject(OnlineModesPort* port) { injected_ = port; }
  OnlineModesPort* get(GameViewState* viewModel);

 private:
  OnlineModesPort* injected_ = nullptr;
  QPointer<GameViewState> madeFor_;
  std::unique_ptr<OnlineModesPort> own_;
};

}  // namespace tilora::app
