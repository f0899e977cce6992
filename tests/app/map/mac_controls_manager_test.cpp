// The keyboard controls: every default key through the Qt key table, when
// keys pass through, and what the actions do on a recording game.
#include <gtest/gtest.h>

#include "app/map/input/mac_controls_manager.hpp"
#include "app/map/input/qt_key_mapping.hpp"
#include "tests/app/map/recording_keyboard_target.hpp"

namespace tilora::app {
namespace {

using testing::RecordingKeyboardTarget;
using A = MacControlAction;
using K = MacKeyCode;

// The preferences and the tick count outlive each manager, which lets a test replace the manager
// and see what was stored. The tick callback captures this, so a rig must stay where it was built.
struct ManagerRig {
  InMemoryPreferenceStore preferences;
  int ticks = 0;
  std::unique_ptr<MacControlsManager> manager;
  RecordingKeyboardTarget game;

  ManagerRig() { rebuild(); }
  // Stands in for a restart: the new manager has only the stored preferences to read its layout
  // from. Hooks such as onCameraPan belong to the old manager and must be set again afterwards.
  void rebuild() {
    // The constructor calls this with no manager yet; later calls detach the old one before it is
    // destroyed.
    if (manager) manager->detach(game);
    manager = std::make_unique<MacControlsManager>(preferences, [this] { ++ticks; });
    manager->attach(game);
  }
  // The result says whether the key was taken. Taken does not mean that something happened: a step
  // off the edge returns true and moves nothing.
  bool press(K key, MacKeyModifiers modifiers = {}) { return manager->handleKeyDown(MacKeyPress{key, modifiers}); }
};

// Goes the opposite way to macKeyModifiersFromQt for the two modifiers a binding can need here,
// with option as Qt's Alt. The test below can then send a stored binding through the real
// conversion.
Qt::KeyboardModifiers qtModifiers(MacKeyModifiers modifiers) {
  Qt::KeyboardModifiers out;
  if (modifiers.contains(MacKeyModifiers::shift)) out |= Qt::ShiftModifier;
  if (modifiers.contains(MacKeyModifiers::option)) out |= Qt::AltModifier;
  return out;
}

// Starts from the bindings and not from the key table, so a default binding that no Qt key can
// produce is caught. Where several Qt keys share one key, each of them has to run the action.
TEST(QtKeyMapping, EveryDefaultBindingIsReachableFromAQtKeyAndRunsItsAction) {
  for (MacControlPreset preset : {MacControlPreset::hexCluster, MacControlPreset::wasdCamera}) {
    const MacControlBindings bindings(preset, MacControlBindings::defaultBindings(preset));
    for (const auto& [action, binding] : bindings.bindings) {
      int qtKeys = 0;
      for (const QtKeyMapping& mapping : qtKeyMappings()) {
        if (mapping.key != binding.key) continue;
        ++qtKeys;
        const MacKeyBinding pressed(*macKeyCodeFromQtKey(mapping.qtKey),
                                    macKeyModifiersFromQt(qtModifiers(binding.modifiers)));
        const auto actions = bindings.matchingActions(pressed);
        // This must stop the test, because front() on an empty vector is undefined.
        ASSERT_FALSE(actions.empty()) << rawValue(action) << " via Qt key " << mapping.qtKey;
        // The first match is the one that runs, so a default key shared with an earlier action
        // would fail here.
        EXPECT_EQ(actions.front(), action) << rawValue(preset) << " " << rawValue(action);
      }
      // Without this count, a key missing from the table would skip the inner loop's checks and
      // pass unnoticed.
      EXPECT_GT(qtKeys, 0) << "no Qt key gives " << rawValue(binding.key);
    }
  }
}

// Plus and the question mark arrive with Shift held, and keypad Enter with the keypad modifier.
// Neither may keep the key from matching its default action, while Shift and Alt on a letter must
// match a binding that asks for both.
TEST(QtKeyMapping, ShiftedSymbolsAndKeypadKeysGiveTheirKey) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    A action;
  };
  const MacControlBindings bindings = MacControlBindings::hexClusterDefault();
  const Case cases[] = {
      {Qt::Key_Plus, Qt::ShiftModifier, A::zoomIn},
      {Qt::Key_Question, Qt::ShiftModifier, A::toggleShortcutsOverlay},
      {Qt::Key_Return, Qt::NoModifier, A::primaryAction},
      {Qt::Key_Enter, Qt::KeypadModifier, A::primaryAction},
      {Qt::Key_Tab, Qt::NoModifier, A::nextActionableMove},
      {Qt::Key_Q, Qt::ShiftModifier | Qt::AltModifier, A::stepNW},
  };
  for (const Case& c : cases) {
    const auto key = macKeyCodeFromQtKey(c.qtKey);
    ASSERT_TRUE(key) << c.qtKey;
    // Each case works on its own copy, so the extra binding for stepNW can't leak into the other
    // cases.
    MacControlBindings table = bindings;
    if (c.action == A::stepNW) table.setBinding(MacKeyBinding(K::q, {MacKeyModifiers::shift, MacKeyModifiers::option}),
                                                A::stepNW);
    const auto actions = table.matchingActions(MacKeyBinding(*key, macKeyModifiersFromQt(c.modifiers)));
    ASSERT_FALSE(actions.empty()) << c.qtKey;
    EXPECT_EQ(actions.front(), c.action) << c.qtKey;
  }
  EXPECT_EQ(macKeyCodeFromQtKey(Qt::Key_F5), std::nullopt);
  // On macOS Qt reports Command as Control and the Control key as Meta by default, so both have to
  // count as system modifiers. Shift and Alt stay free for bindings.
  EXPECT_TRUE(isSystemShortcutModifier(Qt::ControlModifier));
  EXPECT_TRUE(isSystemShortcutModifier(Qt::MetaModifier));
  EXPECT_FALSE(isSystemShortcutModifier(Qt::ShiftModifier | Qt::AltModifier));
}

// The base press is Escape with a tile selected, which would normally clear the selection. Each
// row adds one reason to pass the key on, so the false result, the empty log and the kept
// selection together show that this reason alone was enough.
TEST(MacControlsManager, KeysPassThroughWhenTheyAreNotTheBoards) {
  struct Case {
    const char* name;
    // Both arguments are needed because some reasons live in the manager or the game and others
    // travel with the key press.
    std::function<void(ManagerRig&, MacKeyPress&)> arrange;
  };
  const Case cases[] = {
      {"control or meta held", [](ManagerRig&, MacKeyPress& p) { p.systemModifierHeld = true; }},
      {"settings capture a key", [](ManagerRig& r, MacKeyPress&) { r.manager->setCapturingKeybinding(true); }},
      {"outside the game", [](ManagerRig& r, MacKeyPress&) { r.game.outsideGame = true; }},
      {"a sheet is open", [](ManagerRig& r, MacKeyPress&) { r.game.sheetPresented = true; }},
      {"a modal window is open", [](ManagerRig&, MacKeyPress& p) { p.modalWindowOpen = true; }},
      {"a text field has focus", [](ManagerRig&, MacKeyPress& p) { p.textInputFocused = true; }},
      {"no game attached", [](ManagerRig& r, MacKeyPress&) { r.manager->detach(r.game); }},
      {"an unknown key", [](ManagerRig&, MacKeyPress& p) { p.key.reset(); }},
      {"an unbound key", [](ManagerRig&, MacKeyPress& p) { p.key = K::k; }},
  };
  for (const Case& c : cases) {
    ManagerRig rig;
    MacKeyPress press{K::escape, {}};
    rig.game.selected = HexCoordinate(1, 1);
    c.arrange(rig, press);
    EXPECT_FALSE(rig.manager->handleKeyDown(press)) << c.name;
    EXPECT_TRUE(rig.game.log.empty()) << c.name;
    EXPECT_EQ(rig.game.selected, HexCoordinate(1, 1)) << c.name;
  }
}

// While the overlay is open, other keys are reported as not taken, unlike a step off the edge,
// which is taken without effect.
TEST(MacControlsManager, OpenOverlayTakesOnlyItsClosingKeys) {
  ManagerRig rig;
  rig.game.addLocalPlayer({0, 0}, 0);
  rig.game.visible = {{0, 0}, {1, 0}};
  rig.game.selected = HexCoordinate(0, 0);
  EXPECT_TRUE(rig.press(K::slash));
  EXPECT_TRUE(rig.manager->isShowingShortcutsOverlay());
  EXPECT_FALSE(rig.press(K::d));  // a step passes and moves nothing
  EXPECT_EQ(rig.game.selected, HexCoordinate(0, 0));

  // Escape closes it even when bound to something else.
  rig.manager->setBinding(MacKeyBinding(K::escape), A::zoomIn);
  // Read after setBinding, which ticks as well, so that the difference below belongs to Escape
  // alone.
  const int ticks = rig.ticks;
  EXPECT_TRUE(rig.press(K::escape));
  EXPECT_FALSE(rig.manager->isShowingShortcutsOverlay());
  EXPECT_EQ(rig.ticks, ticks + 1);
  EXPECT_TRUE(rig.press(K::slash));
  EXPECT_TRUE(rig.press(K::slash));  // its own key closes it too
  EXPECT_FALSE(rig.manager->isShowingShortcutsOverlay());
}

TEST(MacControlsManager, OneKeyForTwoActionsRunsTheFirst) {
  ManagerRig rig;
  rig.manager->setBinding(MacKeyBinding(K::r), A::zoomOut);  // zoomOut precedes resetNorthAndPitch
  // Optional, so that a hook that was never called can be told from one called with false, which
  // means zooming out.
  std::optional<bool> zoom;
  rig.manager->onCameraZoom = [&](bool in) { zoom = in; };
  EXPECT_TRUE(rig.press(K::r));
  EXPECT_EQ(zoom, false);
  EXPECT_FALSE(rig.game.did("reset north"));
}

TEST(MacControlsManager, StepsMoveTheSelectionOnlyOntoVisibleTiles) {
  ManagerRig rig;
  const HexCoordinate home{0, 0};
  rig.game.addLocalPlayer(home, 0);
  std::vector<HexCoordinate> revealed;
  rig.manager->onEnsureCoordinateVisible = [&](HexCoordinate c) { revealed.push_back(c); };
  // The expected tile comes from the shared resolver at heading 0, so the test does not fix which
  // offset east has.
  const HexCoordinate east = resolvedNeighbor(HexCompassDirection::east, home, 0, false);

  rig.game.visible = {home, east};
  rig.game.selected = home;
  EXPECT_TRUE(rig.press(K::d));
  EXPECT_EQ(rig.game.selected, east);
  // The camera is asked to reveal the tile that was stepped onto, not the one that was left.
  EXPECT_EQ(revealed, std::vector<HexCoordinate>{east});

  EXPECT_TRUE(rig.press(K::d));  // off the edge: nothing
  EXPECT_EQ(rig.game.selected, east);
  EXPECT_EQ(revealed.size(), 1u);

  // With no selection there is nothing to step from, so the first press only selects the home
  // base. Home is the sole visible tile here, and a step beyond it would fail the check.
  rig.game.selected.reset();
  rig.game.visible = {home};
  EXPECT_TRUE(rig.press(K::d));  // nothing selected: the visible home base
  EXPECT_EQ(rig.game.selected, home);
  EXPECT_EQ(rig.ticks, 0);
}

// During placement a step goes through the game's tap on the neighbouring tile and ticks once,
// whereas moving a selection does not tick.
TEST(MacControlsManager, StepsWhilePlacingMoveTheCandidate) {
  ManagerRig rig;
  rig.game.placingHomeBase = true;
  rig.game.candidate = {4, 4};
  // A heading other than zero shows that the compass direction is resolved against the turned map
  // and not against fixed north.
  rig.game.heading = 90;
  const HexCoordinate expected = resolvedNeighbor(HexCompassDirection::northWest, {4, 4}, 90, false);
  EXPECT_TRUE(rig.press(K::q));
  EXPECT_TRUE(rig.game.did("tap " + expected.id()));
  EXPECT_EQ(rig.ticks, 1);
}

TEST(MacControlsManager, PansUseTheCameraHookOrFallBackToRecentring) {
  ManagerRig rig;
  std::vector<std::pair<double, double>> pans;
  rig.manager->onCameraPan = [&](double dx, double dy) { pans.emplace_back(dx, dy); };
  EXPECT_TRUE(rig.press(K::upArrow));
  EXPECT_TRUE(rig.press(K::leftArrow));
  // The distances differ by axis: 160 for a vertical pan and 180 for a horizontal one. Up and left
  // are negative.
  EXPECT_EQ(pans, (std::vector<std::pair<double, double>>{{0, -160}, {-180, 0}}));
  EXPECT_TRUE(rig.game.did("unlock stride camera"));

  // On this layer the key recentres the map although the camera hook is still set, so the number
  // of pans stays at 2. Down lowers the latitude by 0.0012, from 25.77 to 25.7688, and leaves the
  // longitude alone.
  rig.game.layer = MapLayerMode::myRegion;
  EXPECT_TRUE(rig.press(K::downArrow));
  EXPECT_EQ(pans.size(), 2u);
  // std::to_string writes six decimals, so the expected text is built with it instead of being
  // typed as a short literal.
  EXPECT_TRUE(rig.game.did("recenter " + std::to_string(25.77 - 0.0012) + "," + std::to_string(-80.13) +
                           " keeping zoom"));
}

TEST(MacControlsManager, CameraAndLayerActions) {
  ManagerRig rig;
  EXPECT_TRUE(rig.press(K::r));
  EXPECT_TRUE(rig.game.did("pitch 32"));
  EXPECT_TRUE(rig.game.did("reset north"));
  EXPECT_TRUE(rig.game.did("status: Compass & 3D tilt reset"));

  EXPECT_TRUE(rig.press(K::m));
  EXPECT_TRUE(rig.game.did("layer " + std::string(rawValue(nextMode(MapLayerMode::hybrid)))));
  rig.game.placingHomeBase = true;
  // Cleared so that the next comparison covers the whole log and proves that no layer change came
  // with the message.
  rig.game.log.clear();
  EXPECT_TRUE(rig.press(K::m));
  EXPECT_EQ(rig.game.log, std::vector<std::string>{"status: Place your Home Base first to switch map views."});

  // Home placement is still on at this point, and unlike the layer key this one is not refused
  // because of it.
  EXPECT_TRUE(rig.press(K::n));
  EXPECT_TRUE(rig.game.did("status: No actionable 2+ LR moves available"));
  rig.game.tacticalMoves = true;
  EXPECT_TRUE(rig.press(K::n));
  EXPECT_TRUE(rig.game.did("next move"));
}

TEST(MacControlsManager, TabsSelectAnOwnedTileAndStayOnUnits) {
  ManagerRig rig;
  rig.game.addLocalPlayer({0, 0}, 0);
  // The field tile is added before the home base, so taking the first owned tile found would
  // select the wrong one.
  rig.game.own({2, 0}, 3);
  rig.game.own({0, 0}, 5, true);
  EXPECT_TRUE(rig.press(K::b));
  EXPECT_EQ(rig.game.selected, HexCoordinate(0, 0));  // the home base first
  // The card opens its drawer for this tile; the player's "Compact" stays.
  EXPECT_FALSE(rig.game.did("inspector expanded"));
  EXPECT_FALSE(rig.game.did("apply settings"));
  EXPECT_TRUE(rig.manager->hasPendingDrawerRequest());
  // The request raised by B is taken before U is pressed, so that the next check is about the
  // request from U.
  rig.manager->takeDrawerRequest();
  EXPECT_TRUE(rig.game.did("status: Build slots (1–6): Town Hall, Health Dept, Civic, Scout, Transit, Synth"));
  EXPECT_EQ(rig.manager->activeQuickSlotTab(), MacQuickSlotTab::buildings);
  EXPECT_TRUE(rig.press(K::u));
  EXPECT_TRUE(rig.manager->hasPendingDrawerRequest());
  // A second press must keep the units tab; it does not toggle back to buildings.
  EXPECT_TRUE(rig.press(K::u));
  EXPECT_EQ(rig.manager->activeQuickSlotTab(), MacQuickSlotTab::units);
}

// The first three rows also set up something of lower rank, and the exact log shows that one press
// cancels only the first thing that applies. With war and quick pour both on, only the war prompt
// goes and the pour needs another press.
TEST(MacControlsManager, CancelTakesTheFirstThingThatApplies) {
  struct Case {
    const char* name;
    std::function<void(RecordingKeyboardTarget&)> arrange;
    std::vector<std::string> log;
  };
  // In the ranged row the target list is present but empty. That still counts as aiming, so the
  // test is whether a list exists and not whether it has entries.
  const Case cases[] = {
      {"war confirmation", [](auto& g) { g.declareWarShown = true, g.quickPour = true; }, {"cancel war"}},
      {"ranged aim", [](auto& g) { g.rangedTargets = std::vector<HexCoordinate>{}, g.quickPour = true; },
       {"cancel ranged"}},
      {"quick pour", [](auto& g) { g.quickPour = true, g.dragSource = HexCoordinate(1, 0); }, {"exit pour"}},
      {"a drag", [](auto& g) { g.dragSource = HexCoordinate(1, 0); }, {"end drag"}},
      {"a selection", [](auto& g) { g.selected = HexCoordinate(1, 0); }, {"clear selection"}},
      {"nothing", [](auto&) {}, {}},
  };
  for (const Case& c : cases) {
    ManagerRig rig;
    c.arrange(rig.game);
    // Escape is taken even when there is nothing to cancel.
    EXPECT_TRUE(rig.press(K::escape)) << c.name;
    EXPECT_EQ(rig.game.log, c.log) << c.name;
  }
}

// Goes through three outcomes of Space: a building that can rise is upgraded, one at its top tier
// gets a single LR, and without a selection the home base is selected.
TEST(MacControlsManager, PrimaryActionOnOwnTiles) {
  ManagerRig rig;
  rig.game.addLocalPlayer({0, 0}, 3);
  // This is a local copy, so each change below reaches the game only through store().
  HexTile market = rig.game.own({1, 0}, 12);
  market.improvement = RegionalImprovement::market;
  market.structureTier = 3;
  rig.game.store(market);
  rig.game.selected = market.coordinate();
  EXPECT_TRUE(rig.press(K::space));  // tier 3 cannot rise: one LR instead
  EXPECT_EQ(rig.game.log, std::vector<std::string>{"reinforce 1,0 by 1 step 0 lifting"});

  // Only the tier changes and the tile keeps its 12 LR, so the different outcome comes from the
  // tier alone.
  market.structureTier = 1;
  rig.game.store(market);
  rig.game.log.clear();
  EXPECT_TRUE(rig.press(K::space));
  // The view model's upgrade plays the cue and writes the banner itself.
  EXPECT_EQ(rig.game.log, std::vector<std::string>{"upgrade 1,0"});

  rig.game.selected.reset();
  rig.game.log.clear();
  EXPECT_TRUE(rig.press(K::space));
  EXPECT_EQ(rig.game.log, std::vector<std::string>{"select 0,0"});
}

// The log is never cleared, so the final comparison covers four presses in order: fire, cancel the
// aim, refuse the claim, claim.
TEST(MacControlsManager, PrimaryActionOnWildAndRangedTargets) {
  ManagerRig rig;
  rig.game.addLocalPlayer({0, 0}, 3);
  rig.game.own({0, 0}, 4, true);
  // No tile is stored at this coordinate, which makes it wild ground for the claims further down.
  rig.game.selected = HexCoordinate(1, 0);
  rig.game.rangedTargets = std::vector<HexCoordinate>{{1, 0}};
  EXPECT_TRUE(rig.press(K::space));
  // The selected tile is no longer among the targets. Space then ends the aim and does nothing
  // else, so it does not fall through to a claim in the same press.
  rig.game.rangedTargets = std::vector<HexCoordinate>{{2, 0}};
  EXPECT_TRUE(rig.press(K::space));
  // The aim has to be gone before the next press can reach the claim.
  rig.game.rangedTargets.reset();
  // Home drops to 1 LR, below the 2 a claim needs from its source. Back at 4 and named as the
  // attack source, it can claim.
  rig.game.own({0, 0}, 1, true);
  EXPECT_TRUE(rig.press(K::space));  // wild, nothing to claim from
  rig.game.attackSource = rig.game.own({0, 0}, 4, true);
  EXPECT_TRUE(rig.press(K::space));
  EXPECT_EQ(rig.game.log, (std::vector<std::string>{"fire at 1,0", "cancel ranged",
                                                    "error: Select an adjacent tile with 2+ LR to claim",
                                                    "defeat haptic", "claim 1,0 from 0,0"}));
}

// The relation, the source's strength and the shield together choose the outcome. At war a source
// with 4 LR commits 3 and keeps 1. With only 1 LR there is nothing to commit, so the source is
// grown instead.
TEST(MacControlsManager, PrimaryActionOnAnotherFactionsTileFollowsTheMoveIntent) {
  struct Case {
    const char* name;
    DiplomaticRelation relation;
    std::int64_t sourceLR;
    std::int64_t shield;
    std::vector<std::string> log;
  };
  // Built from the engine's own error so that the wording has one origin. The 2 has to equal the
  // shield value in the shielded row.
  const std::string shielded = GameEngineError(GameEngineError::TargetTileIsProtectedByShield{2}).description();
  const Case cases[] = {
      {"at war", DiplomaticRelation::hostile, 4, 0, {"attack 1,0 from 0,0 committing 3"}},
      {"neutral: the attack opens the war prompt", DiplomaticRelation::neutral, 4, 0, {"attack 1,0 from 0,0"}},
      {"shielded: told, nothing sent", DiplomaticRelation::hostile, 4, 2, {"error: " + shielded, "defeat haptic"}},
      {"weak source: grow it first", DiplomaticRelation::hostile, 1, 0, {"grow source 0,0"}},
      {"pact partner: nothing", DiplomaticRelation::pact, 4, 0, {}},
      {"coalition ally: one LR", DiplomaticRelation::coalitionAlly, 4, 0, {"reinforce ally 1,0 with 1 from 0,0"}},
  };
  for (const Case& c : cases) {
    // The checks below carry no name of their own, and the trace adds the row's name to their
    // failures.
    SCOPED_TRACE(c.name);
    ManagerRig rig;
    rig.game.addLocalPlayer({0, 0}, 3);
    rig.game.attackSource = rig.game.own({0, 0}, c.sourceLR, true);
    HexTile rival(HexCoordinate(1, 0), TileOwnership::owned("ai-west"), TerrainBiome::grassland, {}, 2);
    rival.starterShieldTurns = c.shield;
    rig.game.store(rival);
    // The relation is set in this row's own world, so nothing carries over from the row before.
    rig.game.world.setDiplomaticRelation(c.relation, std::string(GameWorldEngine::localPlayerID), "ai-west");
    rig.game.selected = HexCoordinate(1, 0);
    // The key counts as taken even for the pact partner, where nothing is sent or shown.
    EXPECT_TRUE(rig.press(K::space));
    EXPECT_EQ(rig.game.log, c.log);
  }
}

// The LR a market needs starts at 6 and rises by 2 with each market already owned. With one market
// the threshold is 8, so 7 is refused and 8 builds; with two it is 10, so 9 is refused.
TEST(MacControlsManager, QuickSlotsOnFieldTilesAndTheHomeBase) {
  struct Case {
    const char* name;
    int existingMarkets;
    std::int64_t tileLR;
    K key;
    std::string expected;
  };
  const Case cases[] = {
      {"first market needs 6", 0, 6, K::digit1, "build Market at 1,0"},
      {"first market short of 6", 0, 5, K::digit1, "error: Grow tile to 6+ LR to build Market"},
      {"second market needs 8", 1, 7, K::digit1, "error: Grow tile to 8+ LR to build Market"},
      {"second market with 8", 1, 8, K::digit1, "build Market at 1,0"},
      {"third market needs 10", 2, 9, K::digit1, "error: Grow tile to 10+ LR to build Market"},
      {"slot 3 on a field tile", 0, 9, K::digit3, "status: Use slots 1 (Market) or 2 (Spring) on field tiles"},
  };
  for (const Case& c : cases) {
    ManagerRig rig;
    rig.game.addLocalPlayer({0, 0}, 0);
    for (int i = 0; i < c.existingMarkets; ++i) {
      // The earlier markets stand well away from the tile under test, so they affect it only
      // through their number.
      HexTile built = rig.game.own({10 + i, 0}, 6);
      built.improvement = RegionalImprovement::market;
      rig.game.store(built);
    }
    rig.game.own({1, 0}, c.tileLR);
    rig.game.selected = HexCoordinate(1, 0);
    EXPECT_TRUE(rig.press(c.key)) << c.name;
    // The last log entry is added to the message to show what came instead. The check for an empty
    // log is needed because back() on an empty vector is undefined.
    EXPECT_TRUE(rig.game.did(c.expected)) << c.name << ": " << (rig.game.log.empty() ? "" : rig.game.log.back());
  }

  // The same slot 3 that is refused on a field tile builds on the home base, so the slots depend
  // on the kind of tile selected.
  ManagerRig home;
  home.game.addLocalPlayer({0, 0}, 0);
  home.game.own({0, 0}, 6, true);
  home.game.selected = HexCoordinate(0, 0);
  EXPECT_TRUE(home.press(K::digit3));
  EXPECT_EQ(home.game.log, (std::vector<std::string>{"construction haptic", "build Civic Chapter at 0,0"}));
}

TEST(MacControlsManager, QuickSlotsTrainUnitsWithTheirRefusals) {
  ManagerRig rig;
  rig.game.addLocalPlayer({0, 0}, 4);
  rig.game.own({0, 0}, 6, true);
  HexTile field = rig.game.own({1, 0}, 3);
  rig.game.selected = field.coordinate();
  // Digits build by default, as the test above shows; the units tab has to be opened first to make
  // them train.
  EXPECT_TRUE(rig.press(K::u));
  rig.game.log.clear();
  EXPECT_TRUE(rig.press(K::digit3));
  EXPECT_TRUE(rig.game.did("error: Requires a Health Department on your Home Base"));
  EXPECT_TRUE(rig.press(K::digit2));
  EXPECT_TRUE(rig.game.did("error: Requires Timber to train Archer"));
  // Adding the player again under the same id leaves a reserve of 3, one short of the 4 a Vanguard
  // costs. The selected tile's own LR is not what pays.
  rig.game.world.addPlayer(PlayerState({.id = "player-local", .lrBalance = 3}));
  EXPECT_TRUE(rig.press(K::digit1));
  EXPECT_TRUE(rig.game.did("error: Need 4 Reserve LR to train Vanguard"));
  rig.game.addLocalPlayer({0, 0}, 4);
  EXPECT_TRUE(rig.press(K::digit1));
  EXPECT_TRUE(rig.game.did("train Vanguard at 1,0"));
  // The tile now holds an Archer and the key asks for a Vanguard, so the refusal is about the tile
  // being occupied and names the unit already there.
  field.combatUnit = CombatUnitState(CombatUnitType::archer);
  rig.game.store(field);
  EXPECT_TRUE(rig.press(K::digit1));
  EXPECT_TRUE(rig.game.did("error: This tile already stations a Archer"));

  // This coordinate is not owned, so the answer asks for an own tile before any check of the unit
  // itself.
  rig.game.selected = HexCoordinate(5, 5);
  rig.game.log.clear();
  EXPECT_TRUE(rig.press(K::digit1));
  EXPECT_EQ(rig.game.log, std::vector<std::string>{"status: Select one of your tiles first to build or train"});
}

TEST(MacControlsManager, LayoutIsStoredOnEveryChangeAndReadBack) {
  ManagerRig rig;
  rig.manager->setBinding(MacKeyBinding(K::k, MacKeyModifiers::option), A::zoomIn);
  EXPECT_EQ(rig.manager->bindings().preset, MacControlPreset::custom);
  EXPECT_TRUE(rig.preferences.contains(MacControlBindings::userDefaultsKey));
  // The binding can survive only through the preferences, since the manager that made it is
  // destroyed here.
  rig.rebuild();
  EXPECT_EQ(rig.manager->bindings().binding(A::zoomIn), MacKeyBinding(K::k, MacKeyModifiers::option));
  EXPECT_TRUE(rig.press(K::k, MacKeyModifiers::option));

  // Custom has no key table of its own to apply, so choosing it as a preset gives the Hex Cluster
  // defaults.
  rig.manager->applyPreset(MacControlPreset::custom);
  EXPECT_EQ(rig.manager->bindings(), MacControlBindings::hexClusterDefault());
  rig.manager->applyPresetNamed("wasd_camera");
  rig.rebuild();
  EXPECT_EQ(rig.manager->bindings(), MacControlBindings::wasdCameraDefault());
  // Underscore is Shift with the minus key, so it is stored as minus plus shift and not as a key
  // of its own.
  EXPECT_TRUE(rig.manager->setBindingFromQtKey("zoomOut", Qt::Key_Underscore, Qt::ShiftModifier));
  EXPECT_EQ(rig.manager->bindings().binding(A::zoomOut), MacKeyBinding(K::minus, MacKeyModifiers::shift));
  // F1 has no entry in the key table, so the call fails and adds no tick to the total below.
  EXPECT_FALSE(rig.manager->setBindingFromQtKey("zoomOut", Qt::Key_F1, 0));
  // One tick per layout change and one for the zoom key.
  EXPECT_EQ(rig.ticks, 5);
}

}  // namespace
}  // namespace tilora::app
