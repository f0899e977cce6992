// The game's online-modes port; see online_modes_port.hpp.
#include "app/screens/modes/online_modes_port.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

// Forwards each call to the view model's operation of the same name.
class ViewModelOnlineModesPort final : public OnlineModesPort {
 public:
  explicit ViewModelOnlineModesPort(GameViewModel& viewModel) : vm_(viewModel) {}

  void refreshMatchmakingLobby(std::optional<MatchmakingFormat> format) override {
    vm_.refreshMatchmakingLobby(format);
  }
  void quickMatch(MatchmakingFormat format) override { vm_.quickMatch(format); }
  void createMatchmakingRoom(MatchmakingFormat format) override { vm_.createMatchmakingRoom(format); }
  void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room,
                                       MatchmakingFormat format) override {
    vm_.launchMatchmakingRoomWithAIFill(room, format);
  }
  // The view model tells the host from a guest itself: the host withdraws
  // the room, a guest gives up only their seat.
  void cancelActiveLobbyRoom() override { vm_.cancelActiveLobbyRoom({}); }
  void leaveActiveLobbyRoom() override { vm_.cancelActiveLobbyRoom({}); }
  void joinMatchmakingRoom(const MatchmakingMatchRecord& room) override { vm_.joinMatchmakingRoom(room); }
  void setPreferredRegion(MatchmakingRegionPreference region) override {
    GameSettings settings = vm_.gameSettings();
    if (settings.online.preferredRegion == region) return;
    settings.online.preferredRegion = region;
    vm_.setGameSettings(std::move(settings));
  }
  void openMatchmakingLobby() override { vm_.openMatchmakingLobby(); }
  void closeMatchmakingLobby() override { vm_.setShowingMatchmakingLobbySheet(false); }

  void advanceOnlineMatchmakingTurn() override { vm_.advanceOnlineMatchmakingTurn(); }
  void exitOnlineMatchmaking(bool enterLiveWorld) override { vm_.exitOnlineMatchmaking(enterLiveWorld); }

  void openSeasonalEraHub() override { vm_.openSeasonalEraHub(); }
  void closeSeasonalEraHub() override { vm_.setShowingSeasonalEraHubSheet(false); }
  void refreshSeasonalEraHub() override { vm_.refreshSeasonalEraHub({}); }
  void enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) override { vm_.enterSeasonalEra(era); }
  void advanceSeasonalEraTurn() override { vm_.advanceSeasonalEraTurn(); }
  void persistSeasonalEraSlot() override { vm_.persistSeasonalEraSlot(); }
  void syncSeasonalEraToServer(const SeasonalEraSession& session) override { vm_.syncSeasonalEraToServer(session); }
  void restoreLiveWorldBackup(bool enterLiveWorld) override { vm_.restoreLiveWorldBackup(enterLiveWorld); }

 private:
  GameViewModel& vm_;
};

}  // namespace

std::unique_ptr<OnlineModesPort> makeViewModelOnlineModesPort(GameViewModel& viewModel) {
  return std::make_unique<ViewModelOnlineModesPort>(viewModel);
}

OnlineModesPort* OnlineModesPortSlot::get(GameViewModel* viewModel) {
  if (injected_) return injected_;
  if (!viewModel) return nullptr;
  if (viewModel != madeFor_.data() || !own_) {
    own_ = makeViewModelOnlineModesPort(*viewModel);
    madeFor_ = viewModel;
  }
  return own_.get();
}

}  // namespace tilora::app
