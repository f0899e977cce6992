// The shortcuts guide's texts for the two presets and a custom layout.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "app/map/input/keyboard_shortcuts_presenter.hpp"
#include "app/map/input/mac_controls_manager.hpp"

namespace tilora::app {
namespace {

using A = MacControlAction;

// Flattens the presenter's maps into comparable pairs. The first parameter names the entry that
// holds the text, while the shortcut is read from "key". A missing entry becomes an empty string,
// so a renamed one shows up as a failed comparison.
std::vector<std::pair<QString, QString>> pairs(const QVariantList& rows, const char* first = "label") {
  std::vector<std::pair<QString, QString>> out;
  for (const QVariant& row : rows) {
    const QVariantMap map = row.toMap();
    out.emplace_back(map.value(QString::fromLatin1(first)).toString(), map.value(QStringLiteral("key")).toString());
  }
  return out;
}

// Member order matters: the controls take a reference to the preferences, and the presenter is
// given a pointer to the controls. Members are destroyed in reverse, so each one goes before what
// it points to.
struct PresenterRig {
  InMemoryPreferenceStore preferences;
  MacControlsManager controls{preferences, [] {}};
  KeyboardShortcutsPresenter presenter;
  PresenterRig() { presenter.setControls(&controls); }
};

using Pairs = std::vector<std::pair<QString, QString>>;

// Nothing is stored in the rig's preferences, so this also pins Hex Cluster as the layout of a
// first start.
TEST(KeyboardShortcutsPresenter, HexClusterGuide) {
  PresenterRig rig;
  EXPECT_EQ(rig.presenter.presetBadge(), "Hex Cluster (Q/E/A/D/Z/C)");
  EXPECT_EQ(pairs(rig.presenter.clusterChips()),
            (Pairs{{"NW", "Q"}, {"NE", "E"}, {"W", "A"}, {"E", "D"}, {"SW", "Z"}, {"SE", "C"}}));
  EXPECT_EQ(pairs(rig.presenter.cameraRows()), (Pairs{{"Pan Map", "↑ ← ↓ →"},
                                                     {"Zoom In / Out", "+ / = / -"},
                                                     {"Reset North & Tilt", "R"},
                                                     {"Snap to Home Base", "H"},
                                                     {"Cycle Map Layer", "M"},
                                                     {"Next Move", "N / Tab"}}));
  EXPECT_EQ(pairs(rig.presenter.actionRows()), (Pairs{{"Grow / Claim / Attack", "Space / ↩"},
                                                     {"Focus Build Slots", "B"},
                                                     {"Focus Units Tab", "U"},
                                                     {"Cancel / Deselect", "Esc"},
                                                     {"Shortcuts Overlay", "? / /"}}));
  // Slot rows keep their text under "building" instead of "label", hence the second argument.
  const Pairs slots = pairs(rig.presenter.slotTags(), "building");
  EXPECT_EQ(slots.front(), (std::pair<QString, QString>{"Town Hall / Market", "1"}));
  EXPECT_EQ(slots.back(), (std::pair<QString, QString>{"Synth Workshop", "6"}));
}

TEST(KeyboardShortcutsPresenter, WasdGuideAndItsChanges) {
  PresenterRig rig;
  int changes = 0;
  // The connection is made after the rig has set the controls, so the count covers only the preset
  // applied below.
  QObject::connect(&rig.presenter, &KeyboardShortcutsPresenter::changed, [&] { ++changes; });
  rig.controls.applyPreset(MacControlPreset::wasdCamera);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(rig.presenter.presetBadge(), "Classic WASD Camera");
  EXPECT_EQ(pairs(rig.presenter.cameraRows()).front().second, "W A S D");
  const Pairs cluster = pairs(rig.presenter.clusterChips());
  // Chips keep the order NW, NE, W, E, SW, SE in both presets, so indexes 2 and 3 are west and
  // east.
  EXPECT_EQ(cluster[2].second, "←");
  EXPECT_EQ(cluster[3].second, "→");

  // Changing a single key is enough to turn the badge to Custom. The chip shows option before
  // shift and the key last.
  rig.controls.setBinding(MacKeyBinding(MacKeyCode::q, {MacKeyModifiers::option, MacKeyModifiers::shift}), A::stepNW);
  EXPECT_EQ(rig.presenter.presetBadge(), "Custom");
  EXPECT_EQ(pairs(rig.presenter.clusterChips()).front().second, "⌥⇧Q");
}

// The shared rig ignores ticks, so this test builds its own controls with a counting callback.
TEST(KeyboardShortcutsPresenter, ClosingHidesTheGuideWithATick) {
  InMemoryPreferenceStore preferences;
  int ticks = 0;
  MacControlsManager controls(preferences, [&] { ++ticks; });
  KeyboardShortcutsPresenter presenter;
  presenter.setControls(&controls);
  controls.setShowingShortcutsOverlay(true);
  presenter.close();
  EXPECT_FALSE(controls.isShowingShortcutsOverlay());
  // The count spans opening and closing, so the two together may tick only once.
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace tilora::app
