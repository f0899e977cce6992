/*
 * Builds a GameViewModel around the harness's test doubles for tests that check on-screen
 * presenters. SetUp does all the wiring itself and does not call the base's version. Services
 * moved into the model stay reachable through plain pointers, so a test can script a location fix
 * or inspect the board.
 */
#pragma once
// The live-world view model of the command tests, but with the board's real
// gesture state machine, so quick pour turns on and off as it does in the
// program.
#include "app/map/input/interaction_state_service.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {

struct HudWorldTest : WorldLoopTest {
  // Null until SetUp; the view model owns the object, so the pointer is good only while vm lives.
  InteractionStateService* machine = nullptr;

  void SetUp() override {
    harness.notifications = &notifications;
    ViewModelServices services;
    auto location = std::make_unique<ScriptedLocation>(harness.log);
    // Taken before the move, after which the unique_ptr is empty.
    harness.location = location.get();
    services.locationManager = std::move(location);
    auto realMachine = std::make_unique<InteractionStateService>();
    machine = realMachine.get();
    services.interactionStateMachine = std::move(realMachine);
    auto board = std::make_unique<RecordingBoard>(harness.log);
    harness.board = board.get();
    services.hexBoardAnimationEngine = std::move(board);
    // Passed by address and not handed over, so these must outlive the view model.
    services.audio = &harness.audio;
    services.haptics = &harness.haptics;
    services.notifications = &notifications;
    vm = std::make_unique<GameViewModel>(GameViewModel::Dependencies{.preferences = harness.prefs.get(),
                                                                     .clock = &harness.clock,
                                                                     .engine = {},
                                                                     .serviceClient = ViewModelHarness::mockClient(),
                                                                     .services = std::move(services)});
    vm->setCommandSync(&sync);
    vm->setDeviceResetHooks(&resetHooks);
  }

  void setReserve(std::int64_t lr) {
    // Replaces the player's record directly in the engine; no presenter is refreshed here.
    PlayerState me = vm->localPlayer();
    me.lrBalance = lr;
    writableEngine(*vm).registerPlayer(me);
  }
};

}  // namespace tilora::app::testing
