/*
 * Checks how a table from action to key is built, edited, queried and stored. A layout starts from
 * a preset and takes changes through setBinding, after which its preset label is worked out again
 * from the table. The query tests follow a key press through matchingActions, where a real binding
 * beats an alias, and turn bindings back into badge text. The storage tests pass JSON through a
 * preference store into load, which answers bad data with the default layout.
 */
#include "core/clientmodels/mac_control_bindings.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tilora {
namespace {

using A = MacControlAction;
using K = MacKeyCode;
using P = MacControlPreset;

// The text goes in raw, without save, so malformed JSON can reach load. A fresh store per call
// keeps one case from leaking into the next.
MacControlBindings loadFrom(const std::string& stored) {
  InMemoryPreferenceStore store;
  store.setData(MacControlBindings::userDefaultsKey, stored);
  return MacControlBindings::load(store);
}

TEST(MacControlPresetTest, Presets) {
  EXPECT_EQ(rawValue(P::hexCluster), "hex_cluster");
  EXPECT_EQ(enumFromRawValue<P>("wasd_camera"), P::wasdCamera);
  // The custom preset is not selectable: it labels an edited table and has no defaults of its own.
  EXPECT_EQ(macControlPreset::selectablePresets(), (std::vector<P>{P::hexCluster, P::wasdCamera}));
  EXPECT_EQ(displayName(P::hexCluster), "Hex Cluster (Q/E/A/D/Z/C)");
  EXPECT_EQ(subtitle(P::wasdCamera), "W/A/S/D pans the camera smoothly; Q/E/←/→/Z/C step across hexes.");
}

TEST(MacControlBindingsTest, DefaultTablesDifferOnlyInStepsAndPans) {
  const auto hex = MacControlBindings::defaultBindings(P::hexCluster);
  const auto wasd = MacControlBindings::defaultBindings(P::wasdCamera);
  ASSERT_EQ(hex.size(), 27U);
  ASSERT_EQ(wasd.size(), 27U);
  // Asking for the custom defaults gives the hex cluster table, so a caller still gets all 27
  // entries.
  EXPECT_EQ(MacControlBindings::defaultBindings(P::custom), hex);
  for (const auto& [action, binding] : hex) EXPECT_TRUE(binding.modifiers.isEmpty());

  EXPECT_EQ(hex.at(A::stepW), MacKeyBinding(K::a));
  EXPECT_EQ(hex.at(A::panNorth), MacKeyBinding(K::upArrow));
  EXPECT_EQ(hex.at(A::quickSlot6), MacKeyBinding(K::digit6));
  // W, A, S and D pan in this layout, so the west and east steps move to the side arrows.
  EXPECT_EQ(wasd.at(A::stepW), MacKeyBinding(K::leftArrow));
  EXPECT_EQ(wasd.at(A::stepE), MacKeyBinding(K::rightArrow));
  EXPECT_EQ(wasd.at(A::panNorth), MacKeyBinding(K::w));
  EXPECT_EQ(wasd.at(A::panEast), MacKeyBinding(K::d));
  for (const auto& [action, binding] : wasd) {
    // The up and down arrows are free in the WASD layout.
    EXPECT_NE(binding.key, K::upArrow);
    EXPECT_NE(binding.key, K::downArrow);
  }
  for (A action : {A::stepNW, A::zoomIn, A::cancelOrDeselect, A::toggleShortcutsOverlay}) {
    EXPECT_EQ(hex.at(action), wasd.at(action));
  }
}

// Given a preset alone, the constructor keeps the label custom even though the table equals the
// hex cluster one. Given a table as well, it derives the label from the result: a full WASD table
// turns custom into wasdCamera, and one changed entry turns wasdCamera into custom.
TEST(MacControlBindingsTest, InitWithoutBindingsKeepsThePreset) {
  const MacControlBindings custom(P::custom);
  EXPECT_EQ(custom.preset, P::custom);
  EXPECT_EQ(custom.bindings, MacControlBindings::defaultBindings(P::hexCluster));

  const MacControlBindings detected(P::custom, MacControlBindings::defaultBindings(P::wasdCamera));
  EXPECT_EQ(detected.preset, P::wasdCamera);
  // The partial table is laid over the named preset: zoomIn becomes Z, while panNorth is still W
  // from the WASD defaults.
  const MacControlBindings overridden(P::wasdCamera, MacControlBindingTable{{A::zoomIn, MacKeyBinding(K::z)}});
  EXPECT_EQ(overridden.preset, P::custom);
  EXPECT_EQ(overridden.bindings.at(A::panNorth), MacKeyBinding(K::w));
}

TEST(MacControlBindingsTest, SettingBindingsDetectsThePreset) {
  MacControlBindings layout = MacControlBindings::hexClusterDefault();
  const auto wasd = MacControlBindings::defaultBindings(P::wasdCamera);
  // The two default tables differ in no action outside these six. Once they are copied over, the
  // label becomes wasdCamera without a call to applyPreset.
  for (A action : {A::stepW, A::stepE, A::panNorth, A::panSouth, A::panWest, A::panEast}) {
    layout.setBinding(wasd.at(action), action);
  }
  EXPECT_EQ(layout.preset, P::wasdCamera);
  EXPECT_EQ(layout, MacControlBindings::wasdCameraDefault());
  layout.setBinding(MacKeyBinding(K::a), A::stepW);
  EXPECT_EQ(layout.preset, P::custom);

  // Unlike the constructor, applyPreset does not keep the custom label: the layout ends up equal
  // to the hex cluster default, label included.
  layout.applyPreset(P::custom);
  EXPECT_EQ(layout, MacControlBindings::hexClusterDefault());
  layout.applyPreset(P::wasdCamera);
  // The reset goes to the hex cluster even from a WASD layout, not back to the preset in use.
  layout.resetToDefaults();
  EXPECT_EQ(layout, MacControlBindings::hexClusterDefault());
}

TEST(MacControlBindingsTest, EffectiveBindingFallsBackToHexClusterThenSpace) {
  MacControlBindings layout = MacControlBindings::wasdCameraDefault();
  // Erasing from the map directly leaves a gap. The fallback ignores the layout's own preset:
  // panNorth comes back as the up arrow of the hex cluster, not as W.
  layout.bindings.erase(A::panNorth);
  EXPECT_EQ(layout.binding(A::panNorth), MacKeyBinding(K::upArrow));
}

TEST(MacControlBindingsTest, ConflictsAreReported) {
  MacControlBindings layout = MacControlBindings::hexClusterDefault();
  EXPECT_TRUE(layout.allConflicts().empty());
  // setBinding accepts a key that is already taken and leaves zoomIn on it, so both actions now
  // share the equal key.
  layout.setBinding(MacKeyBinding(K::equal), A::zoomOut);
  EXPECT_EQ(layout.matchingActions(MacKeyBinding(K::equal)), (std::vector<A>{A::zoomIn, A::zoomOut}));
  EXPECT_TRUE(layout.hasConflict(A::zoomOut));
  EXPECT_TRUE(layout.hasConflict(A::zoomIn));
  EXPECT_FALSE(layout.hasConflict(A::stepNW));
  // The action passed in is left out of its own conflict list.
  EXPECT_EQ(layout.conflictingActions(MacKeyBinding(K::equal), A::zoomIn), (std::vector<A>{A::zoomOut}));
  // The result has one entry per shared binding, not per action: two clashing actions give a size
  // of 1.
  const auto conflicts = layout.allConflicts();
  ASSERT_EQ(conflicts.size(), 1U);
  EXPECT_EQ(conflicts.begin()->first, MacKeyBinding(K::equal));
  EXPECT_EQ(conflicts.begin()->second, (std::vector<A>{A::zoomIn, A::zoomOut}));
}

TEST(MacControlBindingsTest, AliasesApplyWhileTheDefaultKeyIsKept) {
  MacControlBindings layout = MacControlBindings::hexClusterDefault();
  struct Case {
    MacKeyBinding pressed;
    std::vector<A> expected;
  };
  // Modifiers must match exactly, for aliases too. Return alone reaches primaryAction, Shift with
  // Return reaches nothing, and Option with Q does not fall back to plain Q.
  const Case cases[] = {
      {MacKeyBinding(K::equal, MacKeyModifiers::shift), {A::zoomIn}},
      {MacKeyBinding(K::slash, MacKeyModifiers::shift), {A::toggleShortcutsOverlay}},
      {MacKeyBinding(K::tab), {A::nextActionableMove}},
      {MacKeyBinding(K::returnKey), {A::primaryAction}},
      {MacKeyBinding(K::q), {A::stepNW}},
      {MacKeyBinding(K::q, MacKeyModifiers::option), {}},
      {MacKeyBinding(K::returnKey, MacKeyModifiers::shift), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(layout.matchingActions(c.pressed), c.expected) << c.pressed.displayText();

  // Moving the action off its default key also switches off its Tab alias, both for matching and
  // in the badge.
  layout.setBinding(MacKeyBinding(K::g), A::nextActionableMove);
  EXPECT_TRUE(layout.matchingActions(MacKeyBinding(K::tab)).empty());
  EXPECT_EQ(layout.displayBadge(A::nextActionableMove), "G");

  // A real binding of the alias key wins over the alias.
  layout.setBinding(MacKeyBinding(K::returnKey), A::toggleBuildDrawer);
  EXPECT_EQ(layout.matchingActions(MacKeyBinding(K::returnKey)), (std::vector<A>{A::toggleBuildDrawer}));
}

TEST(MacControlBindingsTest, Badges) {
  MacControlBindings layout = MacControlBindings::hexClusterDefault();
  EXPECT_EQ(layout.displayBadge(A::zoomIn), "+ / =");
  EXPECT_EQ(layout.displayBadge(A::nextActionableMove), "N / Tab");
  EXPECT_EQ(layout.displayBadge(A::primaryAction), "Space / ↩");
  EXPECT_EQ(layout.displayBadge(A::toggleShortcutsOverlay), "? / /");
  EXPECT_EQ(layout.displayBadge(A::panNorth), "↑");

  // Tab now has a real binding, so the alias is dropped from the badge although nextActionableMove
  // itself is still on N.
  layout.setBinding(MacKeyBinding(K::tab), A::cancelOrDeselect);
  EXPECT_EQ(layout.displayBadge(A::nextActionableMove), "N");
  layout.setBinding(MacKeyBinding(K::returnKey), A::toggleUnitsTab);
  EXPECT_EQ(layout.displayBadge(A::primaryAction), "Space");
  // The key is the same but the added modifier makes it a non-default binding, so the special "+ /
  // =" text gives way to the plain display text.
  layout.setBinding(MacKeyBinding(K::equal, MacKeyModifiers::option), A::zoomIn);
  EXPECT_EQ(layout.displayBadge(A::zoomIn), "⌥=");
}

TEST(MacControlBindingsTest, LoadingStoredLayouts) {
  InMemoryPreferenceStore empty;
  EXPECT_EQ(MacControlBindings::load(empty), MacControlBindings::hexClusterDefault());

  EXPECT_EQ(loadFrom(R"({"preset":"wasd_camera"})"), MacControlBindings::wasdCameraDefault());

  // A stored table may be partial. Modifier value 1 reads as Shift, and stepW, which is not
  // listed, is filled in from the hex cluster as A.
  const auto custom = loadFrom(R"({"preset":"custom","bindings":{"zoomIn":{"key":"z","modifiers":1}}})");
  EXPECT_EQ(custom.preset, P::custom);
  EXPECT_EQ(custom.bindings.at(A::zoomIn), MacKeyBinding(K::z, MacKeyModifiers::shift));
  EXPECT_EQ(custom.bindings.at(A::stepW), MacKeyBinding(K::a));

  // The stored preset only picks the starting table.
  EXPECT_EQ(loadFrom(R"({"preset":"custom"})").preset, P::hexCluster);
  EXPECT_EQ(loadFrom(R"({"preset":"hex_cluster","bindings":{"stepW":{"key":"leftArrow","modifiers":0}}})").preset,
            P::custom);
}

TEST(MacControlBindingsTest, UnreadableStoredLayoutsGiveTheDefaults) {
  // One bad entry discards the whole stored layout, and load does not throw. The cases cover an
  // unknown action, an unknown preset, a key in the wrong letter case, a missing or non-numeric
  // modifier value, wrong container types and text that is not JSON.
  for (const char* stored : {
           R"({"bindings":{"jump":{"key":"j","modifiers":0}}})",
           R"({"preset":"arcade"})",
           R"({"bindings":{"zoomIn":{"key":"Z","modifiers":0}}})",
           R"({"bindings":{"zoomIn":{"key":"z"}}})",
           R"({"bindings":{"zoomIn":{"key":"z","modifiers":"1"}}})",
           R"({"bindings":[]})",
           R"([1,2])",
           "not json",
       }) {
    EXPECT_EQ(loadFrom(stored), MacControlBindings::hexClusterDefault()) << stored;
  }
}

TEST(MacControlBindingsTest, SaveWritesTheJsonFormAndReadsBack) {
  MacControlBindings layout = MacControlBindings::wasdCameraDefault();
  layout.setBinding(MacKeyBinding(K::k, MacKeyModifiers{MacKeyModifiers::shift, MacKeyModifiers::option}),
                    A::quickSlot3);
  InMemoryPreferenceStore store;
  // Spelling out the key ties the test to the stored name: if save wrote elsewhere, the stale text
  // would remain and fail to parse below.
  store.setData("tilora.mac.controlBindings.v1", "stale");
  layout.save(store);

  const Json stored = Json::parse(*store.data("tilora.mac.controlBindings.v1"));
  EXPECT_EQ(stored.at("preset"), "custom");
  // The full table is written, not just the change. A custom layout loads on top of the hex
  // cluster, so leaving out panNorth would bring it back as the up arrow instead of W.
  ASSERT_EQ(stored.at("bindings").size(), 27U);
  EXPECT_EQ(stored.at("bindings").at("quickSlot3"), Json::parse(R"({"key":"k","modifiers":3})"));
  EXPECT_EQ(stored.at("bindings").at("panNorth"), Json::parse(R"({"key":"w","modifiers":0})"));
  EXPECT_EQ(MacControlBindings::load(store), layout);
}

}  // namespace
}  // namespace tilora
