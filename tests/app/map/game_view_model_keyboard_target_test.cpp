// Keys acting on a real view model through its keyboard target: the game
// screen gate, and each key's command reaching the world or the banner.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/map/input/game_view_model_keyboard_target.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "core/base/preference_store.hpp"
#include "tests/app/map/live_game_fixture.hpp"

namespace tilora::app {
namespace {

// Sends key presses through a controls manager into a view model target and reads back what the
// view model or the world shows. Two rigs do this: this fixture starts on the launch splash and
// walks the launch steps itself, while the second wraps a running game on which each test lays its
// own tiles. In both, the target is attached before the first press and detached while it still
// exists. A press answers whether the key was taken, which is a separate question from what it
// changed, so the tests check the two apart.
struct KeyboardOnViewModel : ::testing::Test {
  // Members are built in this order and destroyed in reverse. The store below takes its path from
  // dir, so dir has to come first, and the folder then also outlives the store.
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  // A player who chose a name already, so entering the live world asks nothing.
  bool named = (prefs.setString(GameViewModel::displayNameKey, "Tester"), true);
  // Built after the initialiser of `named`, whose comma expression stores the name and then yields
  // true. Declared any earlier, the view model would be constructed before the name is in prefs.
  GameViewModel vm{prefs, clock};
  GameViewModelKeyboardTarget target{vm};
  // A store apart from prefs, so nothing the controls manager keeps can mix with the view model's
  // own settings.
  InMemoryPreferenceStore keyPrefs;
  MacControlsManager controls{keyPrefs, [] {}};

  void SetUp() override { controls.attach(target); }
  void TearDown() override { controls.detach(target); }
  bool press(MacKeyCode key) { return controls.handleKeyDown(MacKeyPress{key, {}}); }
};

TEST_F(KeyboardOnViewModel, KeysWaitForTheGameScreen) {
  ASSERT_TRUE(isSplash(vm.navigationStage()));
  EXPECT_FALSE(press(MacKeyCode::r));
  vm.completeLaunchSplash();
  // Leaving the splash is not enough: no game mode has been launched yet, so the key is still
  // refused.
  EXPECT_FALSE(press(MacKeyCode::r));
}

TEST_F(KeyboardOnViewModel, ResetNorthAndTiltOnTheGameScreen) {
  vm.completeLaunchSplash();
  vm.launchGameMode(GamePlayMode::soloSandbox);
  // Checks the gate by itself first, so a refused key further down cannot be mistaken for a closed
  // gate.
  ASSERT_FALSE(target.isOutsideGame());
  // 55 differs from the 32 expected after the reset, so the key has something to change.
  vm.setCameraPitch(55);
  // The trigger is a counter. Comparing with its earlier value keeps the test independent of
  // resets made during launch.
  const int northResets = vm.cameraResetNorthTrigger();
  EXPECT_TRUE(press(MacKeyCode::r));
  EXPECT_EQ(vm.preferredCameraPitch(), 32);
  EXPECT_EQ(vm.cameraResetNorthTrigger(), northResets + 1);
  EXPECT_EQ(vm.statusBanner(), std::optional<std::string>("Compass & 3D tilt reset"));
}

TEST_F(KeyboardOnViewModel, LayerKeyWhilePlacingTheHomeBaseExplainsItself) {
  vm.completeLaunchSplash();
  vm.launchGameMode(GamePlayMode::onlineInfinite);
  ASSERT_TRUE(vm.isPlacingHomeBase());
  const MapLayerMode before = vm.mapLayerMode();
  // The first visit opens the onboarding flow, which keeps the keys.
  ASSERT_TRUE(vm.isShowingOnboardingFlow());
  EXPECT_FALSE(press(MacKeyCode::m));
  EXPECT_FALSE(vm.statusBanner().has_value());
  // This is the one change between the two presses, so the different answers come from the flow
  // being closed.
  vm.setShowingOnboardingFlow(false);
  // The key counts as taken although the layer stays as it was: the answer is the banner.
  EXPECT_TRUE(press(MacKeyCode::m));
  EXPECT_EQ(vm.mapLayerMode(), before);
  EXPECT_EQ(vm.statusBanner(), std::optional<std::string>("Place your Home Base first to switch map views."));
}

// ---- Commands on a placed game ------------------------------------------------

using live_test::LiveGame;
using live_test::me;
using live_test::rival;

// A plain struct rather than a gtest fixture, so the table test can build a new one for each case
// inside its loop. The constructor and destructor do the work of SetUp and TearDown.
struct KeysInAPlacedGame {
  LiveGame game;
  // Refers into game, so game has to be declared above it and live longer.
  GameViewModel& vm = *game.vm;
  GameViewModelKeyboardTarget target{vm};
  InMemoryPreferenceStore keyPrefs;
  MacControlsManager controls{keyPrefs, [] {}};

  KeysInAPlacedGame() {
    game.clearAroundHome();
    controls.attach(target);
  }
  ~KeysInAPlacedGame() { controls.detach(target); }
  bool press(MacKeyCode key) { return controls.handleKeyDown(MacKeyPress{key, {}}); }
  // Matches the whole text of a recorded call, not a part of it.
  bool logged(const std::string& call) {
    return std::find(game.log.calls.begin(), game.log.calls.end(), call) != game.log.calls.end();
  }
};

// A missing banner becomes an empty text. An equality check then fails on it, but a check that the
// banner differs from some text passes.
std::string banner(const GameViewModel& vm) { return vm.statusBanner().value_or(""); }

TEST(KeysInAPlacedGameTest, EachKeyReachesItsCommand) {
  // arrange runs before the first key and check after the last. The lambdas receive the game as an
  // argument and capture just the two coordinates below, which live until the test ends.
  struct Case {
    const char* name;
    std::function<void(KeysInAPlacedGame&)> arrange;
    std::vector<MacKeyCode> keys;
    std::function<void(KeysInAPlacedGame&)> check;
  };
  using K = MacKeyCode;
  const HexCoordinate home(0, 0);
  const HexCoordinate east(1, 0);
  const Case cases[] = {
      {"space grows an own tile from the reserve",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.setReserve(4);
         t.vm.selectTile(home);
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         // One LR moves: 3 + 1 = 4 on the tile, and 4 - 1 = 3 left in the reserve.
         EXPECT_EQ(t.game.at(home).lr, 4);
         EXPECT_EQ(t.game.reserve(), 3);
         EXPECT_EQ(banner(t.vm), "Grew to 4 LR");
       }},
      {"space upgrades a market that has the power for it",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         // Takes the LR from the recipe itself, so the tile meets the requirement exactly,
         // whatever the recipe asks.
         HexTile market = t.game.lay(east, me, StructureUpgradeRecipe::recipe(2)->requiredTileLR);
         market.improvement = RegionalImprovement::market;
         // market is a local copy, so the improvement set on it reaches the world through this
         // call.
         t.game.world().setTile(market);
         t.vm.selectTile(east);
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         EXPECT_EQ(t.game.at(east).structureTier, 2);
         EXPECT_EQ(banner(t.vm), "Upgraded Market to Tier 2 (Cap 12 LR)!");
         // The view model's upgrade, the tile card's too, plays the cue.
         EXPECT_TRUE(t.logged("triggerConstruction"));
       }},
      {"space sends one LR to a coalition ally's tile",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.setReserve(4);
         // The relation is what makes this a gift: without an alliance the reinforcement is
         // dropped, as the last test shows.
         t.game.world().setDiplomaticRelation(DiplomaticRelation::coalitionAlly, me, rival);
         t.game.lay(east, rival, 2);
         t.vm.selectTile(east);
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         EXPECT_EQ(t.game.at(east).lr, 3);
         EXPECT_EQ(t.game.at(east).ownership, TileOwnership::owned(rival));
         EXPECT_EQ(banner(t.vm), "🛡️ Grew ally tile");
       }},
      {"space on a wild neighbour claims it from the tile beside it",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 4);
         t.vm.selectTile(east);
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         // Guards the reads below when nothing was claimed. A failed ASSERT returns from this
         // lambda only, so the remaining cases still run.
         ASSERT_NE(t.game.world().tiles().find(east), nullptr);
         EXPECT_EQ(t.game.at(east).ownership, TileOwnership::owned(me));
         EXPECT_LT(t.game.at(home).lr, 4);
       }},
      {"space on a wild neighbour of a one-LR tile grows that tile first",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 1);
         t.game.setReserve(4);
         t.vm.selectTile(east);
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         // A tile with one LR grows instead of claiming: 1 + 1 = 2, paid from the reserve, 4 - 1 =
         // 3.
         EXPECT_EQ(t.game.at(home).lr, 2);
         EXPECT_EQ(t.game.reserve(), 3);
         EXPECT_EQ(banner(t.vm), "Grew to 2 LR · Ready to expand");
       }},
      {"space on a wild tile after losing every tile respawns there",
       [&](KeysInAPlacedGame& t) {
         // Overwrites the home tile with a wild one, which leaves the player without a tile; the
         // next line confirms it.
         t.game.world().setTile(HexTile::generateWildTile(home));
         ASSERT_TRUE(t.game.world().ownedTiles(me).empty());
         t.vm.selectTile({3, -1});
       },
       {K::space},
       [&](KeysInAPlacedGame& t) {
         ASSERT_NE(t.game.world().tiles().find({3, -1}), nullptr);
         EXPECT_EQ(t.game.at({3, -1}).ownership, TileOwnership::owned(me));
         EXPECT_TRUE(t.game.at({3, -1}).isHomeBase);
         EXPECT_EQ(t.vm.selectedCoordinate(), HexCoordinate(3, -1));
       }},
      {"the units tab and slot 1 train a vanguard",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.lay(east, me, 3);
         t.game.setReserve(10);
         t.vm.selectTile(east);
       },
       {K::u, K::digit1},
       [&](KeysInAPlacedGame& t) {
         ASSERT_TRUE(t.game.at(east).combatUnit.has_value());
         EXPECT_EQ(t.game.at(east).combatUnit->type, CombatUnitType::vanguard);
         EXPECT_LT(t.game.reserve(), 10);
       }},
      {"the build tab and slot 1 put a town hall on the home base",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 6);
         t.vm.selectTile(home);
       },
       {K::b, K::digit1},
       [&](KeysInAPlacedGame& t) {
         // On the home base the build tab fills baseImprovement; on a field tile, in the next
         // case, it fills improvement.
         EXPECT_EQ(t.game.at(home).baseImprovement, std::optional(HomeBaseImprovement::townHall));
       }},
      {"the build tab and slot 2 put a spring on a field tile",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.lay(east, me, 6);
         t.vm.selectTile(east);
       },
       {K::b, K::digit2},
       [&](KeysInAPlacedGame& t) {
         EXPECT_EQ(t.game.at(east).improvement, std::optional(RegionalImprovement::spring));
       }},
      {"escape leaves quick pour with a pulse",
       [&](KeysInAPlacedGame& t) {
         t.game.lay(home, me, 3);
         t.game.setReserve(4);
         t.vm.tile().toggleQuickPourMode();
         // The call above is a toggle, so this confirms that it switched the mode on and not off.
         ASSERT_TRUE(t.game.machine().isQuickPourActive());
         t.vm.tile().tapHex(0, 0);
         ASSERT_EQ(t.vm.activePourStepIndex(), 1);
         // Placed after the pour tap and before Escape, because the check looks for a "generic"
         // call that belongs to the key press.
         t.game.log.take();
       },
       {K::escape},
       [&](KeysInAPlacedGame& t) {
         EXPECT_FALSE(t.game.machine().isQuickPourActive());
         EXPECT_EQ(t.vm.activePourStepIndex(), 0);
         EXPECT_TRUE(t.logged("generic"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, so no tile, reserve, banner or logged call carries over.
    KeysInAPlacedGame t;
    c.arrange(t);
    for (MacKeyCode key : c.keys) EXPECT_TRUE(t.press(key));
    c.check(t);
  }
}

TEST(KeysInAPlacedGameTest, TheNextMoveKeySelectsTheFirstAvailableMove) {
  KeysInAPlacedGame t;
  t.game.lay({0, 0}, me, 1);
  t.game.lay({-2, 1}, me, 5);
  const auto moves = t.vm.availableTacticalMoves();
  ASSERT_FALSE(moves.empty());
  // If the first move were on the tile selected below, the selection check would pass without the
  // key doing anything.
  ASSERT_NE(moves.front().target, HexCoordinate(0, 0));
  t.vm.selectTile({0, 0});
  EXPECT_TRUE(t.press(MacKeyCode::n));
  EXPECT_EQ(t.vm.selectedCoordinate(), moves.front().target);
  EXPECT_NE(banner(t.vm), "No actionable 2+ LR moves available");
}

TEST(KeysInAPlacedGameTest, TheWarPromptHoldsTheKeysAndTheTargetClosesIt) {
  KeysInAPlacedGame t;
  t.vm.diplomacy().promptWarDeclaration(QString::fromStdString(rival));
  ASSERT_TRUE(t.vm.isShowingDeclareWarConfirmation());
  // The prompt covers the map, so Escape is the dialog's own.
  EXPECT_FALSE(t.press(MacKeyCode::escape));
  EXPECT_TRUE(t.vm.isShowingDeclareWarConfirmation());
  // Called on the target directly, since the prompt keeps the key from getting this far.
  t.target.cancelWarDeclaration();
  EXPECT_FALSE(t.vm.isShowingDeclareWarConfirmation());
}

TEST(KeysInAPlacedGameTest, RefusedCommandsAnswerWithoutThrowing) {
  KeysInAPlacedGame t;
  t.game.lay({0, 0}, me, 3);
  t.game.lay({1, 0}, rival, 10);
  // An upgrade the engine refuses reports no success and plays the failure cue.
  t.vm.selectTile({1, 0});
  EXPECT_FALSE(t.target.upgradeStructure({1, 0}));
  EXPECT_TRUE(t.vm.errorBanner().has_value());
  EXPECT_TRUE(t.logged("triggerCombatDefeat"));
  EXPECT_EQ(t.game.at({1, 0}).structureTier, 1);
  // A gift to a faction that is no ally is dropped.
  const std::int64_t reserve = t.game.reserve();
  // No source tile is named, so the reserve is compared as well as the rival tile's 10 LR.
  EXPECT_NO_THROW(t.target.reinforceAllyTileFrom(std::nullopt, {1, 0}, 1));
  EXPECT_EQ(t.game.at({1, 0}).lr, 10);
  EXPECT_EQ(t.game.reserve(), reserve);
}

}  // namespace
}  // namespace tilora::app
