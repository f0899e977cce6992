// The Controls page's key capture and conflicts over a recording layout
// host: a shared key is stored and shown as a conflict on both rows, the
// banner counts shared keys, Escape cancels except for the action that owns
// it, Command and Control pass on, unmappable keys are swallowed, presets and
// the reset end capture; and the application-wide filter takes the key
// press a window receives ahead of everything else. Without a host the page
// works the view model's keyboard controls.
#include "app/screens/settings/controls_settings_presenter.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/map/input/mac_controls_manager.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/support/fake_audio_output.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

using A = MacControlAction;
using K = MacKeyCode;

// Keeps a real MacControlBindings table, so what the page writes is what it reads back on its next
// look. The log of calls stands beside the table for checks of what was asked and in which order.
class RecordingHost final : public ControlBindingsHost {
 public:
  MacControlBindings layout = MacControlBindings::hexClusterDefault();
  std::vector<std::string> calls;
  bool capturing = false;
  const MacControlBindings& bindings() const override { return layout; }
  void setBinding(MacKeyBinding binding, MacControlAction action) override {
    layout.setBinding(binding, action);
    // The entry is written after the table has changed and holds the action's raw text and the
    // key's display text, joined by "=".
    calls.push_back("set:" + std::string(rawValue(action)) + "=" + binding.displayText());
  }
  void applyPreset(MacControlPreset preset) override {
    layout.applyPreset(preset);
    calls.push_back("preset:" + std::string(rawValue(preset)));
  }
  void resetToDefaults() override {
    layout.resetToDefaults();
    calls.push_back("reset");
  }
  // Only the last value is kept. It is the board's view of capture, which must agree with the
  // page's own at every end of a capture.
  void setCapturingKeybinding(bool on) override { capturing = on; }
};

struct ControlsFixture : ::testing::Test, testing::SettingsServices {
  RecordingHost host;
  // Built in the member initialiser: make() uses tactile and vm from the SettingsServices base,
  // which is constructed before the members. The host is declared first because members are
  // destroyed in reverse order, and a page that goes while capturing still calls its host.
  std::unique_ptr<ControlsSettingsPresenter> page = make();

  std::unique_ptr<ControlsSettingsPresenter> make() {
    auto p = std::make_unique<ControlsSettingsPresenter>();
    p->setHost(&host);
    p->setTactileService(&tactile);
    p->setViewModel(vm.get());
    return p;
  }
  // Builds the categories anew at each call, so a row must be asked for again after a change. An
  // action on no row gives an empty map, whose fields read as false or empty text.
  QVariantMap row(A action) const {
    for (const auto& category : page->categories()) {
      for (const auto& r : category.toMap()["rows"].toList()) {
        if (r.toMap()["id"] == QString::fromUtf8(rawValue(action).data())) return r.toMap();
      }
    }
    return {};
  }
};

TEST_F(ControlsFixture, SharedKeyIsStoredAndShownAsAConflict) {
  page->startCapture("zoomIn");
  EXPECT_TRUE(host.capturing);
  EXPECT_TRUE(row(A::zoomIn)["capturing"].toBool());
  // The fields of CapturedKey are the key, Command or Control, Shift and Option. Q already steps
  // north-west in the default layout, so storing it for zoomIn makes the shared key; the older
  // owner is not unbound.
  EXPECT_EQ(page->handleKey({K::q, false, false, false}), CaptureVerdict::stored);
  EXPECT_FALSE(host.capturing);
  EXPECT_EQ(page->capturingActionId(), "");
  EXPECT_EQ(host.layout.binding(A::zoomIn), MacKeyBinding(K::q));
  // The banner counts shared keys, not rows: zoomIn and stepNW both show a conflict here, yet Q
  // counts once.
  EXPECT_EQ(page->conflictTitle(), "1 Keybinding Conflict");
  EXPECT_TRUE(page->isCustom());
  EXPECT_EQ(row(A::zoomIn)["conflictsWith"], "Conflicts w/ " + QString::fromUtf8(title(A::stepNW).data()));
  EXPECT_EQ(row(A::stepNW)["conflictsWith"], "Conflicts w/ " + QString::fromUtf8(title(A::zoomIn).data()));
  // A second shared key: two conflicts, plural.
  page->startCapture("zoomOut");
  // E is also taken in the default layout. With Q still shared from before, the count goes from 1
  // to 2.
  page->handleKey({K::e, false, false, false});
  EXPECT_EQ(page->conflictTitle(), "2 Keybinding Conflicts");
  // Restoring a preset's exact table selects it again.
  page->choosePreset("hex_cluster");
  EXPECT_EQ(page->presetId(), "hex_cluster");
  // Choosing the preset replaces the whole table, so both shared keys go at once and no conflict
  // is left behind.
  EXPECT_EQ(page->conflictCount(), 0);
}

TEST_F(ControlsFixture, ModifiersAreShiftAndOptionOnly) {
  page->startCapture("snapHomeBase");
  // The flags after the key are Command or Control off, Shift on, Option on. The last two become
  // part of the stored binding; a press with the first one set is not stored at all.
  page->handleKey({K::k, false, true, true});
  EXPECT_EQ(host.layout.binding(A::snapHomeBase), MacKeyBinding(K::k, MacKeyModifiers{MacKeyModifiers::shift,
                                                                                      MacKeyModifiers::option}));
  // The expected text is made from an equal binding, so the row is held to displayText() and the
  // test need not spell out the modifier signs.
  EXPECT_EQ(row(A::snapHomeBase)["key"], QString::fromStdString(MacKeyBinding(K::k, {MacKeyModifiers::shift,
                                                                                     MacKeyModifiers::option})
                                                                    .displayText()));
}

// One press during capture and what it must leave behind. A press can keep the capture open
// without changing the binding, so the verdict, the capture and the binding are stated apart.
struct KeyCase {
  std::string name;
  A action;
  CapturedKey key;
  CaptureVerdict verdict;
  bool stillCapturing;
  bool bindingChanged;
};

class CaptureKeys : public ControlsFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CaptureKeys, DecideWhatHappensToThePress) {
  const auto& c = GetParam();
  // A copy, taken before the press. A reference into the layout would change along with it and the
  // last check could never see a difference.
  const MacKeyBinding before = host.layout.binding(c.action);
  page->startCapture(QString::fromUtf8(rawValue(c.action).data()));
  EXPECT_EQ(page->handleKey(c.key), c.verdict);
  EXPECT_EQ(page->capturingAction().has_value(), c.stillCapturing);
  EXPECT_EQ(host.capturing, c.stillCapturing);
  // The filter sits on the application only during a capture. Left in place afterwards, it would
  // go on standing between the windows and their keys.
  EXPECT_EQ(page->isFilterInstalled(), c.stillCapturing);
  EXPECT_EQ(host.layout.binding(c.action) != before, c.bindingChanged);
}

// Both Escape cases carry Shift. For zoomIn it cancels all the same; for cancelOrDeselect it is
// stored as Shift with Escape, which differs from the binding before, so bindingChanged is true
// there.
INSTANTIATE_TEST_SUITE_P(
    Presses, CaptureKeys,
    ::testing::Values(
        KeyCase{"EscapeCancels", A::zoomIn, {K::escape, false, true, false}, CaptureVerdict::cancelled, false, false},
        KeyCase{"EscapeBindsTheCancelAction", A::cancelOrDeselect, {K::escape, false, true, false},
                CaptureVerdict::stored, false, true},
        KeyCase{"CommandOrControlPassOn", A::zoomIn, {K::q, true, false, false}, CaptureVerdict::passOn, true, false},
        KeyCase{"UnmappableIsSwallowed", A::zoomIn, {std::nullopt, false, true, false}, CaptureVerdict::swallow, true,
                false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ControlsFixture, CaptureCuesAndHapticsOffSilencesThem) {
  page->startCapture("zoomIn");
  // Starting a capture gives one pulse and ending it with Escape gives another, so the total goes
  // 0, 1, 2.
  EXPECT_EQ(performer.total(), 1u);
  page->handleKey({K::escape, false, false, false});
  EXPECT_EQ(performer.total(), 2u);
  tactile.setHapticsEnabled(false);
  page->startCapture("zoomIn");
  page->handleKey({K::escape, false, false, false});
  // The total is never set back, so a second full round that leaves it at 2 shows that neither the
  // start nor the cancel pulsed.
  EXPECT_EQ(performer.total(), 2u);
}

// One changed key gives the reset something to restore, and a second capture left open gives it
// something to end. With only the first, the capture checks would pass even if the reset ignored
// captures.
TEST_F(ControlsFixture, ResetEndsCaptureRestoresAndShowsTheBanner) {
  page->startCapture("stepE");
  page->handleKey({K::x, false, false, false});
  page->startCapture("stepW");
  page->resetToDefaults();
  EXPECT_FALSE(page->capturingAction().has_value());
  EXPECT_FALSE(host.capturing);
  EXPECT_EQ(host.layout, MacControlBindings::hexClusterDefault());
  EXPECT_EQ(vm->statusBanner(), "Controls restored to Hex Cluster defaults");
}

TEST_F(ControlsFixture, LeavingThePageGivesTheBoardItsKeysBack) {
  page->startCapture("zoomIn");
  ASSERT_TRUE(host.capturing);
  // This is the unique_ptr's reset: it destroys the presenter in the middle of a capture. The host
  // outlives it, and without the release on the way out the board would stay without its keys.
  page.reset();
  EXPECT_FALSE(host.capturing);
}

TEST_F(ControlsFixture, FilterTakesTheWindowsKeyPress) {
  // Stands in for the usual reading of Qt events and knows only J. Any other key keeps an empty
  // key field, which counts as unmappable, and Option is never set.
  page->setKeyEventMapper([](const QKeyEvent& e) {
    CapturedKey key;
    if (e.key() == Qt::Key_J) key.key = K::j;
    key.commandOrControl = e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    key.shift = e.modifiers() & Qt::ShiftModifier;
    return key;
  });
  QWindow window;
  // The filter is installed here, so the capture must start before the first event is sent. The
  // window is never shown; sendEvent passes through the application's filters without it.
  page->startCapture("toggleUnitsTab");
  // With Control held the press goes on to the window.
  QKeyEvent withControl(QEvent::KeyPress, Qt::Key_J, Qt::ControlModifier);
  // The mapper sets commandOrControl for this press, the verdict is to pass it on, and the capture
  // stays open for the presses below.
  QCoreApplication::sendEvent(&window, &withControl);
  EXPECT_TRUE(page->capturingAction().has_value());
  // A shortcut check is claimed, so no shortcut takes the press first.
  QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_J, Qt::ShiftModifier);
  // Qt events start out accepted. Clearing the flag first means that finding it set afterwards can
  // only come from the filter's claim.
  shortcut.ignore();
  QCoreApplication::sendEvent(&window, &shortcut);
  EXPECT_TRUE(shortcut.isAccepted());
  // Claiming the shortcut check stores nothing and ends nothing; Qt sends the real press as an
  // event of its own, and that one is bound.
  EXPECT_TRUE(page->capturingAction().has_value());
  QKeyEvent press(QEvent::KeyPress, Qt::Key_J, Qt::ShiftModifier);
  QCoreApplication::sendEvent(&window, &press);
  EXPECT_FALSE(page->capturingAction().has_value());
  EXPECT_EQ(host.layout.binding(A::toggleUnitsTab), MacKeyBinding(K::j, MacKeyModifiers::shift));
  EXPECT_FALSE(page->isFilterInstalled());
}

// A Qt event's key and modifiers with the CapturedKey they must give. An empty expected key means
// that the board has no bindable key for the event.
struct QtKeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  std::optional<MacKeyCode> expected;
  bool commandOrControl;
  bool shift;
  bool option;
};

class QtKeys : public ::testing::TestWithParam<QtKeyCase> {};

TEST_P(QtKeys, ReadThroughTheBoardsKeyTable) {
  const QKeyEvent event(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
  const CapturedKey key = capturedKeyFromQt(event);
  EXPECT_EQ(key.key, GetParam().expected);
  EXPECT_EQ(key.commandOrControl, GetParam().commandOrControl);
  EXPECT_EQ(key.shift, GetParam().shift);
  EXPECT_EQ(key.option, GetParam().option);
}

// Control and Meta both end in the one commandOrControl flag. The modifiers are read even when the
// key is not bindable: Exclam with Shift gives no key but still shift true.
INSTANTIATE_TEST_SUITE_P(
    Events, QtKeys,
    ::testing::Values(
        // Shift with "=" arrives as Plus and is stored as the = key with Shift.
        QtKeyCase{Qt::Key_Plus, Qt::ShiftModifier, K::equal, false, true, false},
        QtKeyCase{Qt::Key_K, Qt::ShiftModifier | Qt::AltModifier, K::k, false, true, true},
        QtKeyCase{Qt::Key_Q, Qt::ControlModifier, K::q, true, false, false},
        QtKeyCase{Qt::Key_Q, Qt::MetaModifier, K::q, true, false, false},
        // No bindable key: a function key, a shifted digit's symbol.
        QtKeyCase{Qt::Key_F5, Qt::NoModifier, std::nullopt, false, false, false},
        QtKeyCase{Qt::Key_Exclam, Qt::ShiftModifier, std::nullopt, false, true, false},
        QtKeyCase{Qt::Key_Escape, Qt::ShiftModifier, K::escape, false, true, false}));

// Without a host handed in, the page works the view model's keyboard
// controls; a view model without them shows the default layout and changes
// nothing.
TEST(ControlsPageHost, TheViewModelsKeyboardControlsCarryTheLayout) {
  testing::ViewModelHarness harness;
  MacControlsManager controls(*harness.prefs, [] {});
  // Handed over before start(), which builds the view model the page will find them through.
  harness.program.controls = &controls;
  const auto vm = harness.start();
  ControlsSettingsPresenter page;
  page.setViewModel(vm.get());
  page.choosePreset(QStringLiteral("wasd_camera"));
  EXPECT_EQ(controls.bindings().preset, MacControlPreset::wasdCamera);
  EXPECT_EQ(page.presetId(), "wasd_camera");

  // The second harness has no controls, so the choice has nowhere to go and the page stays on
  // hex_cluster. The last check makes sure that it did not reach the first harness's controls
  // either.
  testing::ViewModelHarness bare;
  const auto without = bare.start();
  ControlsSettingsPresenter idle;
  idle.setViewModel(without.get());
  idle.choosePreset(QStringLiteral("wasd_camera"));
  EXPECT_EQ(idle.presetId(), "hex_cluster");
  EXPECT_EQ(controls.bindings().preset, MacControlPreset::wasdCamera);
}

}  // namespace
}  // namespace tilora::app
