// The game's online-modes port; see online_modes_port.hpp.
#include "app/screens/modes/online_modes_port.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

// Forwards to the view model. The lobby's backend commands, the match turn
// and the era operations the view model does not offer yet do nothing here:
// without them the lobby still browses, the region still sticks and every
// mode can still be left.
class ViewModelOnlineModesPort final : public OnlineModesPort {
 public:
  explicit ViewModelOnlineModesPort(GameViewModel& viewModel) : vm_(viewModel) {}

  void refreshMatchmakingLobby(std::optional<MatchmakingFormat>) override {}
  void quickMatch(MatchmakingFormat) override {}
  void createMatchmakingRoom(MatchmakingFormat) override {}
  void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>&, MatchmakingFormat) override {}
  void cancelActiveLobbyRoom() override {}
  void leaveActiveLobbyRoom() override {}
  void joinMatchmakingRoom(const MatchmakingMatchRecord&) override {}
  void setPreferredRegion(MatchmakingRegionPreference region) override {
    GameSettings settings = vm_.gameSettings();
    if (settings.online.preferredRegion == region) return;
    settings.online.preferredRegion = region;
    vm_.setGameSettings(std::move(settings));
  }
  void openMatchmakingLobby() override { vm_.openMatchmakingLobby(); }
  void closeMatchmakingLobby() override {}

  void advanceOnlineMatchmakingTurn() override {}
  void exitOnlineMatchmaking(bool enterLiveWorld) override { vm_.restoreLiveWorldBackup(enterLiveWorld); }

  void openSeasonalEraHub() override { vm_.openSeasonalEraHub(); }
  void closeSeasonalEraHub() override {}
  void refreshSeasonalEraHub() override {}
  void enterSeasonalEra(const std::optional<SeasonalEraDefinition>&) override {}
  void advanceSeasonalEraTurn() override {}
  void persistSeasonalEraSlot() override {}
  void syncSeasonalEraToServer(const SeasonalEraSession&) override {}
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
