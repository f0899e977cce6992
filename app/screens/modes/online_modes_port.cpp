// The game's online-modes port; see online_modes_port.hpp.
#include "app/screens/modes/online_modes_port.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"
#include "core/clientmodels/game_settings.hpp"

namespace tilora::app {
namespace {

// Forwards each call to the modes family's operation of the same name
// (the region preference to the settings family).
class ViewModelOnlineModesPort final : public OnlineModesPort {
 public:
  // Keeps a reference and owns nothing, so the view model must outlive this port.
  // `OnlineModesPortSlot::get` is where a port gets paired with the view model it was made for.
  explicit ViewModelOnlineModesPort(GameViewState& viewModel) : vm_(viewModel) {}

  void refreshMatchmakingLobby(std::optional<MatchmakingFormat> format) override {
    vm_.modes().refreshMatchmakingLobby(format);
  }
  void quickMatch(MatchmakingFormat format) override { vm_.modes().quickMatch(format); }
  void createMatchmakingRoom(MatchmakingFormat format) override { vm_.modes().createMatchmakingRoom(format); }
  void launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room,
                                       MatchmakingFormat format) override {
    vm_.modes().launchMatchmakingRoomWithAIFill(room, format);
  }
  // The view model tells the host from a guest itself: the host withdraws
  // the room, a guest gives up only their seat.
  void cancelActiveLobbyRoom() override { vm_.modes().cancelActiveLobbyRoom(); }
  void leaveActiveLobbyRoom() override { vm_.modes().cancelActiveLobbyRoom(); }
  void joinMatchmakingRoom(const MatchmakingMatchRecord& room) override { vm_.modes().joinMatchmakingRoom(room); }
  void setPreferredRegion(MatchmakingRegionPreference region) override {
    // Works on a copy of the whole settings and hands the whole copy back, so changing the region
    // leaves every other setting as it was.
    GameSettings settings = vm_.gameSettings();
    // Picking the region that is already set ends here, with no settings write.
    if (settings.online.preferredRegion == region) return;
    settings.online.preferredRegion = region;
    vm_.settings().setGameSettings(std::move(settings));
  }
  void openMatchmakingLobby() override { vm_.modes().openMatchmakingLobby(); }
  void closeMatchmakingLobby() override { vm_.modes().closeMatchmakingLobby(); }

  void advanceOnlineMatchmakingTurn() override { vm_.modes().advanceOnlineMatchmakingTurn(); }
  void exitOnlineMatchmaking(bool enterLiveWorld) override { vm_.modes().exitOnlineMatchmaking(enterLiveWorld); }

  void openSeasonalEraHub() override { vm_.modes().openSeasonalEraHub(); }
  void closeSeasonalEraHub() override { vm_.modes().closeSeasonalEraHub(); }
  void refreshSeasonalEraHub() override { vm_.modes().refreshSeasonalEraHub(); }
  void enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) override {
    vm_.modes().enterSeasonalEra(era);
  }
  void advanceSeasonalEraTurn() override { vm_.modes().advanceSeasonalEraTurn(); }
  void persistSeasonalEraSlot() override { vm_.modes().persistSeasonalEraSlot(); }
  void syncSeasonalEraToServer(const SeasonalEraSession& session) override {
    vm_.modes().syncSeasonalEraToServer(session);
  }
  void restoreLiveWorldBackup(bool enterLiveWorld) override { vm_.modes().restoreLiveWorldBackup(enterLiveWorld); }

 private:
  GameViewState& vm_;
};

}  // namespace

std::unique_ptr<OnlineModesPort> makeViewModelOnlineModesPort(GameViewState& viewModel) {
  return std::make_unique<ViewModelOnlineModesPort>(viewModel);
}

// An injected port wins even when there is no view model. Otherwise the port is made on first use
// and kept for later calls. The result is null without a view model, so callers check it before
// each call.
OnlineModesPort* OnlineModesPortSlot::get(GameViewState* viewModel) {
  if (injected_) return injected_;
  if (!viewModel) return nullptr;
  // `madeFor_` is a QPointer and turns null when its view model is destroyed. A new view model
  // that happens to get the same address therefore still compares unequal, and the port is made
  // again instead of reusing one whose reference is dead.
  if (viewModel != madeFor_.data() || !own_) {
    // This assignment destroys the earlier port, so a pointer from a previous `get` must not be
    // kept across a change of view model; ask the slot again for each action.
    own_ = makeViewModelOnlineModesPort(*viewModel);
    madeFor_ = viewModel;
  }
  return own_.get();
}

}  // namespace tilora::app
