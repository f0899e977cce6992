#pragma once
// A real view model in a placed online game (home base at the origin) on a
// temporary preference directory and a manual clock, with the real gesture
// state machine behind it and audio and haptics written to one log, plus
// helpers that lay the tiles a test needs.
#include <memory>
#include <string>

#include "app/map/input/interaction_state_service.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::live_test {

inline const std::string me(GameWorldEngine::localPlayerID);
inline const std::string rival = "ai-north";

struct LiveGame {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  testing::ServiceLog log;
  testing::RecordingAudio audio{log};
  testing::RecordingHaptics haptics{log};
  InteractionStateService* interaction = nullptr;
  std::unique_ptr<GameViewModel> vm;

  LiveGame() {
    // A player who chose a name already, so entering the game asks nothing.
    prefs.setString(GameViewModel::displayNameKey, "Tester");
    ViewModelServices services;
    auto state = std::make_unique<InteractionStateService>();
    interaction = state.get();
    services.interactionStateMachine = std::move(state);
    services.audio = &audio;
    services.haptics = &haptics;
    vm = std::make_unique<GameViewModel>(
        GameViewModel::Dependencies{.preferences = &prefs,
                                    .clock = &clock,
                                    .engine = {},
                                    .serviceClient = testing::ViewModelHarness::mockClient(),
                                    .services = std::move(services)});
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    world().registerPlayer(PlayerState({.id = rival, .displayName = "North Clan", .factionColorHex = "#112233",
                                        .isAI = true, .lrBalance = 5, .homeBaseCoordinate = {6, 0}}));
    log.take();
  }

  GameWorldEngine& world() { return writableEngine(*vm); }
  HexInteractionStateMachine& machine() { return interaction->machine(); }

  // Everything but the home base goes back to the wild, so a test's board
  // is all it sees.
  void clearAroundHome() {
    std::vector<HexCoordinate> all;
    for (const HexTile& tile : world().tiles()) {
      if (tile.coordinate() != HexCoordinate(0, 0)) all.push_back(tile.coordinate());
    }
    for (HexCoordinate c : all) world().setTile(HexTile::generateWildTile(c));
  }
  const HexTile& lay(HexCoordinate c, const std::string& owner, std::int64_t lr,
                     std::optional<CombatUnitType> unit = std::nullopt) {
    HexTile tile = HexTile::generateWildTile(c);
    tile.ownership = owner.empty() ? TileOwnership::wild() : TileOwnership::owned(owner);
    tile.lr = lr;
    tile.biome = TerrainBiome::grassland;
    tile.isHomeBase = c == HexCoordinate(0, 0) && owner == me;
    tile.improvement.reset();
    tile.baseImprovement.reset();
    tile.starterShieldTurns = 0;
    if (unit) tile.combatUnit = CombatUnitState(*unit, 1);
    world().setTile(tile);
    return at(c);
  }
  const HexTile& at(HexCoordinate c) { return *world().tiles().find(c); }
  void setReserve(std::int64_t lr) {
    PlayerState player = world().players().at(me);
    player.lrBalance = lr;
    world().registerPlayer(player);
  }
  std::int64_t reserve() { return world().players().at(me).lrBalance; }
};

}  // namespace tilora::app::live_test
