// The command layer as the view model installs it: the turn timer and its
// check on the view model's clock, and commands reaching the engine and the
// saved world through the view model's own fields and services.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "core/base/json.hpp"
#include "tests/app/commands/recording_command_host.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;

// Members are built in the order they are declared and destroyed in reverse. The harness has to
// stay first, because the view model is started from it and must be gone before it.
struct CommandViewModelTest : ::testing::Test {
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start(ViewModelHarness::mockClient());

  // Brings the game to the state in which turns run: home placed, splash finished and a mode
  // launched. The log is emptied last, so a test reads only the service calls it causes itself.
  void placeAndPlay() {
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    harness.log.take();
  }

  // The turn timer's firings from now on: the turns played since `turn` and
  // the interval the view model's handler left (connected after it), with
  // `then` run after each. Events run until `done` holds, ample deadline.
  using Firing = std::pair<std::int64_t, int>;
  std::vector<Firing> recordFirings(std::int64_t turn, const std::function<bool(const std::vector<Firing>&)>& done,
                                    const std::function<void(std::size_t)>& then = {}) {
    const QTimer* timer = vm->turnCheckTimer();
    std::vector<Firing> firings;
    // Qt runs directly connected slots in the order of their connection. This one therefore sees
    // the turn already played and the interval already chosen by the view model's handler for the
    // same firing.
    const QMetaObject::Connection seen = QObject::connect(timer, &QTimer::timeout, [&] {
      firings.emplace_back(vm->engine().currentTurn() - turn, timer->interval());
      if (then) then(firings.size());
    });
    // The limit of three minutes keeps a timer that never meets the condition from hanging the
    // run. The list is then returned as it stands, and the caller's comparison fails.
    QDeadlineTimer deadline(180'000);
    while (!done(firings) && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The slot refers to this function's own variables, so it must be cut off before they go out
    // of scope.
    QObject::disconnect(seen);
    return firings;
  }
};

TEST_F(CommandViewModelTest, TheTurnTimerRunsEveryTwoSecondsAndARestartReplacesIt) {
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  EXPECT_TRUE(vm->turnCheckTimer()->isActive());
  EXPECT_EQ(vm->turnCheckTimer()->interval(), 2000);
  vm->restartRealTimeTurnTimer();
  // The timer is asked for again after the restart because an earlier pointer may belong to the
  // one that was replaced.
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  EXPECT_TRUE(vm->turnCheckTimer()->isActive());
}

// The timer runs a catch-up's checks back to back, a turn each between
// frames, then returns to its two seconds; the catch-up's news is told once.
TEST_F(CommandViewModelTest, TheTimerRunsACatchUpAtOnceAndThenWaitsItsTwoSecondsAgain) {
  placeAndPlay();
  const std::int64_t turn = vm->engine().currentTurn();
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  // Ten minutes on the harness clock are worth ten turns, one for each minute.
  harness.clock.advance(10 * 60);
  const std::vector<Firing> firings =
      recordFirings(turn, [&](const std::vector<Firing>&) { return vm->engine().currentTurn() >= turn + 10; });
  ASSERT_EQ(vm->engine().currentTurn(), turn + 10);
  std::vector<Firing> expected;
  // The firings that leave turns to play must set the interval to 0, which fires again as soon as
  // pending events are handled. The list runs (1, 0) to (9, 0), and the tenth turn ends with the
  // ordinary interval.
  for (std::int64_t played = 1; played < 10; ++played) expected.emplace_back(played, 0);
  expected.emplace_back(10, TurnCheck::intervalMilliseconds);
  EXPECT_EQ(firings, expected);
  EXPECT_TRUE(vm->turnCheckTimer()->isActive());
  vm->waitForWorldSave();
  EXPECT_EQ(vm->engine().currentTurn(), turn + 10);
}

// Left for the hub in the middle of a catch-up, the timer goes back to its
// two seconds: a check the hub holds plays nothing, and must not spin.
TEST_F(CommandViewModelTest, ACatchUpLeftForTheHubWaitsTheOrdinaryTwoSeconds) {
  placeAndPlay();
  const std::int64_t turn = vm->engine().currentTurn();
  ASSERT_NE(vm->turnCheckTimer(), nullptr);
  harness.clock.advance(10 * 60);
  const std::vector<Firing> firings = recordFirings(
      turn, [](const std::vector<Firing>& seen) { return seen.size() >= 2; },
      [&](std::size_t count) {
        // Leaving from inside the first firing puts the switch to the hub between two checks of
        // the same catch-up, after one turn of the ten.
        if (count == 1) vm->returnToHomeHub();
      });
  ASSERT_EQ(firings.size(), 2u);
  EXPECT_EQ(firings[0], (Firing{1, 0}));
  // The turn count is still 1, so the second check played nothing, yet it restored the two
  // seconds. An interval left at 0 would keep firing without any progress.
  EXPECT_EQ(firings[1], (Firing{1, TurnCheck::intervalMilliseconds}));
  // The remaining turns are held, not dropped: the catch-up still counts as under way.
  EXPECT_TRUE(vm->commands().turnCheck().isCatchingUp());
}

TEST_F(CommandViewModelTest, TurnsCatchUpOnlyInGameAndTheResultIsSaved) {
  placeAndPlay();
  const std::int64_t turn = vm->engine().currentTurn();

  vm->returnToHomeHub();
  harness.clock.advance(10 * 60);
  // The hub holds the check although ten minutes have passed. The same ten turns are played below
  // once the game is entered again.
  EXPECT_EQ(vm->runTurnCheck(), 0);
  EXPECT_EQ(vm->engine().currentTurn(), turn);

  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_EQ(testing::runTurnChecksUntilCaughtUp(*vm), 10);
  EXPECT_EQ(vm->engine().currentTurn(), turn + 10);

  // The save has to finish before the view model is closed and the preferences are reopened.
  // Otherwise the new view model could read an older world and the last check would prove nothing.
  vm->waitForWorldSave();
  vm.reset();
  harness.reopenPreferences();
  vm = harness.start(ViewModelHarness::mockClient());
  EXPECT_EQ(vm->engine().currentTurn(), turn + 10);
}

TEST_F(CommandViewModelTest, ARefusedEngineActionPlaysTheDefeatCueThroughTheServices) {
  placeAndPlay();
  // The target is seven hexes from the home tile in both coordinates, so it borders no own tile
  // and the claim is refused.
  vm->performEngineAction(
      GameAction::ClaimWildTile{std::string(GameWorldEngine::localPlayerID), HexCoordinate(0, 0), HexCoordinate(7, 7)},
      "Captured");
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_NE(vm->statusBanner(), "Captured");
  const auto calls = harness.log.take();
  // Guards the step back by two from the end of the list.
  ASSERT_GE(calls.size(), 2u);
  // Only the end of the log is compared, as other service calls may come before it. The haptic cue
  // must precede the sound.
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (std::vector<std::string>{"triggerCombatDefeat", "playDefeat"}));
}

TEST_F(CommandViewModelTest, ADragClaimReachesTheBackendHookAndTheSavedWorld) {
  placeAndPlay();
  std::vector<std::string> backend;
  testing::RecordingCommandSync sync(backend);
  vm->setCommandSync(&sync);
  // Gives the home tile power to spend on the claim that follows.
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 5));
  // Takes the first neighbour that is free to claim; a coordinate without a stored tile counts as
  // wild. The home coordinate is returned when none is found, and the check after this turns that
  // into a failure.
  const HexCoordinate wild = [&] {
    for (const HexCoordinate& c : HexCoordinate(0, 0).hexesWithin(1)) {
      const HexTile* tile = vm->engine().tiles().find(c);
      if (c != HexCoordinate(0, 0) && (!tile || tile->ownership.isWild())) return c;
    }
    return HexCoordinate(0, 0);
  }();
  ASSERT_NE(wild, HexCoordinate(0, 0));
  vm->tile().executeDragAction(0, 0, wild.q, wild.r);
  ASSERT_EQ(vm->errorBanner(), std::nullopt);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the banner open.
  EXPECT_EQ(vm->statusBanner()->rfind("Captured ", 0), 0u);
  EXPECT_EQ(vm->selectedCoordinate(), wild);
  EXPECT_EQ(backend, (std::vector<std::string>{"submit reinforceTile", "submit claimWildTile"}));
  // The hook is a local of this test, while the view model belongs to the fixture, so the pointer
  // is withdrawn while both still exist.
  vm->setCommandSync(nullptr);

  vm->waitForWorldSave();
  vm.reset();
  harness.reopenPreferences();
  vm = harness.start(ViewModelHarness::mockClient());
  ASSERT_NE(vm->engine().tiles().find(wild), nullptr);
  EXPECT_EQ(vm->engine().tiles().find(wild)->ownership, TileOwnership::owned(std::string(GameWorldEngine::localPlayerID)));
}

TEST_F(CommandViewModelTest, TheMoveIntentMatchesWhatTheDragThenDoes) {
  placeAndPlay();
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 5));
  const std::string local(GameWorldEngine::localPlayerID);
  // An own tile under siege next to home makes the drag a transfer and at the same time one that
  // must be refused. The intent and the drag check then have to agree.
  HexTile besieged = HexTile::generateWildTile(HexCoordinate(1, 0));
  besieged.ownership = TileOwnership::owned(local);
  besieged.lr = 2;
  besieged.isUnderSiege = true;
  writableEngine(*vm).setTile(besieged);
  // Counted after the besieged tile was placed, so that a later difference can come only from
  // reading the intents.
  const std::size_t stored = vm->engine().tiles().size();

  const TileMoveIntent intoSiege = vm->moveIntent(HexCoordinate(0, 0), HexCoordinate(1, 0));
  EXPECT_EQ(intoSiege.move.kind, MoveIntentKind::transfer);
  EXPECT_FALSE(intoSiege.isActionable());
  EXPECT_EQ(intoSiege.move.refusal, GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{{1, 0}}));
  EXPECT_FALSE(vm->tile().canExecuteDragAction(0, 0, 1, 0));

  // Two hexes away there is no move, and reading it stored nothing.
  const TileMoveIntent far = vm->moveIntent(HexCoordinate(0, 0), HexCoordinate(9, 0));
  EXPECT_FALSE(far.isActionable());
  EXPECT_EQ(vm->engine().tiles().size(), stored);
}

TEST_F(CommandViewModelTest, QuickPourTapsPourOneEachThroughTheTapRouter) {
  placeAndPlay();
  const std::int64_t reserve = vm->tile().reserveLR();
  // Two taps pour one each, so a smaller reserve would fail for want of supply and not because of
  // the tap routing.
  ASSERT_GE(reserve, 2);
  const std::int64_t lr = vm->engine().tiles().find({0, 0})->lr;
  vm->tile().toggleQuickPourMode();
  EXPECT_EQ(vm->statusBanner(), "Quick-Pour active · Tap owned tiles to add +1 ⬡");
  // The recording board stands in for the gesture machine's phase.
  harness.interaction->quickPour = true;
  vm->tile().tapHex(0, 0);
  vm->tile().tapHex(0, 0);
  // What the tile gains the reserve loses, two each, and the step index counts the same two pours.
  // Leaving the mode sets the index back to 0.
  EXPECT_EQ(vm->engine().tiles().find({0, 0})->lr, lr + 2);
  EXPECT_EQ(vm->tile().reserveLR(), reserve - 2);
  EXPECT_EQ(vm->activePourStepIndex(), 2);
  EXPECT_EQ(vm->statusBanner(), "Quick-Pour active · Tap owned tiles to add +1 ⬡");  // no "Grew to" while pouring
  vm->tile().exitQuickPourMode(false);
  EXPECT_EQ(vm->activePourStepIndex(), 0);
}

TEST_F(CommandViewModelTest, AnUnknownEnumerationValueFromAScreenDoesNothing) {
  placeAndPlay();
  vm->tile().tapHex(0, 0);
  // Taken after the tap, since selecting the tile may itself change the version.
  const int version = vm->stateVersion();
  // On the own home base each would run, or be refused with a banner.
  for (const int unknown : {-1, 99}) {
    // One value lies below the enumeration and one above it. Each call must return before any rule
    // runs: a refusal by the engine would leave a banner, and a change would raise the version.
    vm->structure().buildImprovement(0, 0, unknown);
    vm->structure().buildBaseImprovement(0, 0, unknown);
    vm->structure().trainUnit(0, 0, unknown);
    vm->structure().equipShopCosmetic(unknown, QVariant());
    vm->ranged().beginRangedTargeting(0, 0, unknown);
    vm->ranged().triggerHivePulse(0, 0, unknown);
  }
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(vm->errorBanner(), std::nullopt);
}

// The structure, ranged and pour operations act on the tile they name: with
// nothing selected, and with another own tile selected, which is left alone.
TEST_F(CommandViewModelTest, TheStructureRangedAndPourOperationsActOnTheTileTheyName) {
  const std::string me(GameWorldEngine::localPlayerID);
  const HexCoordinate named(1, 0);
  // Each row prepares the named tile, runs one operation on it and states what must then be true.
  // The direction row also shows that a lower-case "ne" is stored as "NE".
  const struct {
    const char* name;
    std::function<void(HexTile&)> arrange;
    std::function<void(GameViewModel&)> run;
    std::function<bool(const HexTile&)> done;
  } cases[] = {
      {"build", [](HexTile&) {},
       [](GameViewModel& v) { v.structure().buildImprovement(1, 0, static_cast<int>(RegionalImprovement::market)); },
       [](const HexTile& t) { return t.improvement == RegionalImprovement::market; }},
      {"demolish", [](HexTile& t) { t.improvement = RegionalImprovement::market; },
       [](GameViewModel& v) { v.structure().demolishStructure(1, 0); },
       [](const HexTile& t) { return !t.improvement.has_value(); }},
      {"train", [](HexTile&) {},
       [](GameViewModel& v) { v.structure().trainUnit(1, 0, static_cast<int>(CombatUnitType::vanguard)); },
       [](const HexTile& t) { return t.combatUnit && t.combatUnit->type == CombatUnitType::vanguard; }},
      {"dismiss", [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::medic, 1); },
       [](GameViewModel& v) { v.structure().dismissUnit(1, 0); },
       [](const HexTile& t) { return !t.combatUnit.has_value(); }},
      {"siphon direction", [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::siphon, 1); },
       [](GameViewModel& v) { v.ranged().setSiphonDirection(1, 0, QStringLiteral("ne")); },
       [](const HexTile& t) { return t.siphonPreferredDirection == std::optional<std::string>("NE"); }},
      {"grow", [](HexTile&) {}, [](GameViewModel& v) { (void)v.tile().pourOneLR(HexCoordinate(1, 0), false, true); },
       [](const HexTile& t) { return t.lr == 10; }},
  };
  placeAndPlay();
  int row = 0;
  for (const auto& c : cases) {
    for (const bool homeSelected : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (homeSelected ? ", home selected" : ", nothing selected"));
      // The tile is made anew for each run. Otherwise the second run of a row would start from the
      // result of the first, such as a market already built.
      HexTile tile = HexTile::generateWildTile(named);
      tile.ownership = TileOwnership::owned(me);
      tile.lr = 9;
      c.arrange(tile);
      writableEngine(*vm).setTile(tile);
      PlayerState player = vm->localPlayer();
      // The balance is set back to 50 each time so that the costs of earlier runs do not add up
      // and cause a refusal.
      player.lrBalance = 50;
      writableEngine(*vm).registerPlayer(player);
      if (homeSelected) {
        vm->selectTile(HexCoordinate(0, 0));
      } else {
        vm->tile().clearSelection();
      }
      vm->setErrorBanner(std::nullopt);
      // The whole home tile is kept as text, so a change to any field that is written out would
      // show, not only the one the operation deals in.
      const std::string home = json::dump(vm->engine().tiles().find(HexCoordinate(0, 0))->toJson());
      c.run(*vm);
      EXPECT_EQ(vm->errorBanner(), std::nullopt);
      // The grow row starts at 9 and pours one, giving 10. The printed row counts runs, two to a
      // case, so 3 means demolish with home selected.
      EXPECT_TRUE(c.done(*vm->engine().tiles().find(named))) << row;
      EXPECT_EQ(json::dump(vm->engine().tiles().find(HexCoordinate(0, 0))->toJson()), home);
      ++row;
    }
  }
}

}  // namespace
}  // namespace tilora::app
