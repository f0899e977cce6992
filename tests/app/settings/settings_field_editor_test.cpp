// The settings pages' writes into the settings record: every control's field
// reaches the stored record and nothing else changes; the graphics knobs
// re-derive the preset; pickers confirm a change with their cue, once, and
// only when the value really changed.
#include "app/screens/settings/settings_field_editor.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/support/fake_audio_output.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

// Writes settings through a SettingsFieldEditor by dotted string key and compares the outcome in
// three places: the view model's settings, a copy reloaded from the harness's preferences, and the
// patterns the haptic performer recorded. One parameterised suite makes a single write per field;
// another runs sequences of writes and looks at the preset they end on. Plain tests cover refused
// values, cues and the option lists. The editor holds pointers to the view model and the tactile
// service, which live in the SettingsServices base and so are destroyed after it.
struct EditorFixture : ::testing::Test, testing::SettingsServices {
  SettingsFieldEditor editor;

  void SetUp() override {
    editor.setTactileService(&tactile);
    editor.setViewModel(vm.get());
  }
  // Loads the record afresh from the preferences, so a write that reached only the view model's
  // memory shows up as a difference.
  GameSettings stored() { return GameSettings::load(*harness.prefs); }
  // A running total since the fixture was built, so tests compare 1, then 2, instead of resetting
  // it between steps.
  std::uint64_t pulses() const { return performer.total(); }
};

struct WriteCase {
  // One dot between group and field; the test's name is made by cutting that dot out.
  std::string key;
  // Both the value written and the one editor.value must report afterwards, so enum fields give
  // their string id and the frame-rate cap gives the number 30.
  QVariant value;
  std::function<void(GameSettings&)> expect;  // applied to the defaults
};

class ControlWrites : public EditorFixture, public ::testing::WithParamInterface<WriteCase> {};

// The expected record is the current one with only the case's own change applied. Comparing whole
// records therefore catches a write that also touches some other field.
TEST_P(ControlWrites, ReachTheStoredRecordAlone) {
  const WriteCase& c = GetParam();
  GameSettings expected = vm->gameSettings();
  c.expect(expected);
  // A case equal to the starting value would make setValue return false further down; stopping
  // here names the real cause, a useless row.
  ASSERT_NE(expected, vm->gameSettings()) << "the case must change something";
  EXPECT_TRUE(editor.setValue(QString::fromStdString(c.key), c.value));
  EXPECT_EQ(vm->gameSettings(), expected);
  // Checked straight after the write, with no wait or explicit save in between: setValue must have
  // stored the record by the time it returns.
  EXPECT_EQ(stored(), expected);
  EXPECT_EQ(editor.value(QString::fromStdString(c.key)), c.value);
  // The same value again writes nothing.
  EXPECT_FALSE(editor.setValue(QString::fromStdString(c.key), c.value));
}

// Each row must move its field away from the starting value. The toggles written as false start as
// true, and those written as true start as false.
INSTANTIATE_TEST_SUITE_P(
    EveryField, ControlWrites,
    ::testing::Values(
        WriteCase{"general.walkAutoClaimUnderfoot", false, [](auto& s) { s.general.walkAutoClaimUnderfoot = false; }},
        WriteCase{"general.walkAutoFollowCamera", false, [](auto& s) { s.general.walkAutoFollowCamera = false; }},
        WriteCase{"general.confirmWarDeclaration", false, [](auto& s) { s.general.confirmWarDeclaration = false; }},
        WriteCase{"general.confirmDemolishBuilding", false,
                  [](auto& s) { s.general.confirmDemolishBuilding = false; }},
        WriteCase{"accessibility.colorblindMode", QString("deuteranopia"),
                  [](auto& s) { s.accessibility.colorblindMode = ColorblindPaletteMode::deuteranopia; }},
        WriteCase{"accessibility.reduceMotion", true, [](auto& s) { s.accessibility.reduceMotion = true; }},
        WriteCase{"accessibility.highContrastBorders", true,
                  [](auto& s) { s.accessibility.highContrastBorders = true; }},
        WriteCase{"accessibility.hudScale", QString("large"),
                  [](auto& s) { s.accessibility.hudScale = HUDScaleOption::large; }},
        WriteCase{"accessibility.largerTileLabels", true, [](auto& s) { s.accessibility.largerTileLabels = true; }},
        WriteCase{"interface.showResourceIconsOnMap", false,
                  [](auto& s) { s.interface.showResourceIconsOnMap = false; }},
        WriteCase{"interface.enableInspectorSwipeGestures", false,
                  [](auto& s) { s.interface.enableInspectorSwipeGestures = false; }},
        WriteCase{"interface.inspectorDefaultMode", QString("collapsed"),
                  [](auto& s) { s.interface.inspectorDefaultMode = TileInspectorDefaultMode::collapsed; }},
        WriteCase{"interface.showCameraPitchShortcut", true,
                  [](auto& s) { s.interface.showCameraPitchShortcut = true; }},
        WriteCase{"interface.showBuildWatermark", false, [](auto& s) { s.interface.showBuildWatermark = false; }},
        WriteCase{"experience.frameRateCap", 30,
                  [](auto& s) {
                    // Two fields change for one write. The starting knobs are 60 with shadows and
                    // animations on; 30 with both still on matches no named preset, so the preset
                    // becomes custom.
                    s.experience.frameRateCap = FrameRateCap::fps30;
                    s.experience.graphicsPreset = GraphicsQualityPreset::custom;
                  }},
        WriteCase{"experience.shadowsEnabled", false,
                  [](auto& s) {
                    // A cap of 60 with shadows off and animations on lies between low (30, off,
                    // off) and high (60, on, on), so this is custom too.
                    s.experience.shadowsEnabled = false;
                    s.experience.graphicsPreset = GraphicsQualityPreset::custom;
                  }},
        WriteCase{"experience.ambientAnimationsEnabled", false,
                  [](auto& s) {
                    // The mirror of the shadows row: one knob away from high is enough to lose the
                    // named preset.
                    s.experience.ambientAnimationsEnabled = false;
                    s.experience.graphicsPreset = GraphicsQualityPreset::custom;
                  }},
        // Not a knob: the preset stays.
        WriteCase{"experience.prismHeightScale", QString("tall"),
                  [](auto& s) { s.experience.prismHeightScale = PrismHeightScale::tall; }},
        WriteCase{"experience.hapticIntensity", QString("strong"),
                  [](auto& s) { s.experience.hapticIntensity = HapticIntensity::strong; }},
        WriteCase{"experience.uiClickSoundsEnabled", false,
                  [](auto& s) { s.experience.uiClickSoundsEnabled = false; }},
        WriteCase{"experience.combatAlertSoundsEnabled", false,
                  [](auto& s) { s.experience.combatAlertSoundsEnabled = false; }}),
    [](const auto& info) {
      std::string name = info.param.key;
      // Test names may not contain a dot, so "general.walkAutoFollowCamera" becomes
      // "generalwalkAutoFollowCamera". A key without a dot would make find return npos and erase
      // throw.
      name.erase(name.find('.'), 1);
      return name;
    });

TEST_F(EditorFixture, RefusesValuesAFieldCannotTake) {
  const GameSettings before = vm->gameSettings();
  // One kind of refusal per row: an id in the wrong letter case, a number that is no offered cap,
  // text for a toggle, the derived preset written directly, and an unknown key.
  for (auto [key, value] : std::vector<std::pair<QString, QVariant>>{{"accessibility.hudScale", QString("Large")},
                                                                     {"experience.frameRateCap", 45},
                                                                     {"general.walkAutoFollowCamera", QString("no")},
                                                                     {"experience.graphicsPreset", QString("low")},
                                                                     {"nowhere.atAll", true}}) {
    EXPECT_FALSE(editor.setValue(key, value)) << key.toStdString();
  }
  // Compared once after all five attempts, so a refused write may not leave even a partial change
  // behind.
  EXPECT_EQ(vm->gameSettings(), before);
}

// The preset after a sequence of knob writes from a given preset.
struct KnobCase {
  // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  GraphicsQualityPreset start;
  // Applied in this order. Only the preset after the last write is compared, so the steps between
  // may pass through custom.
  std::vector<std::pair<std::string, QVariant>> writes;
  GraphicsQualityPreset result;
};

class KnobPresets : public EditorFixture, public ::testing::WithParamInterface<KnobCase> {};

TEST_P(KnobPresets, FollowTheKnobs) {
  // The start preset is applied through vm->settings(), because the editor refuses a direct write
  // of the preset.
  vm->settings().applyGraphicsQualityPreset(GetParam().start);
  for (const auto& [key, value] : GetParam().writes) editor.setValue(QString::fromStdString(key), value);
  EXPECT_EQ(vm->gameSettings().experience.graphicsPreset, GetParam().result);
}

// From low, the three writes lead from (30, off, off) to (60, on, on), which reads as high. From
// balanced, switching shadows off and on again also ends on high: the preset is derived from the
// knobs and does not remember where it started. Stack height is no knob, so that write leaves
// balanced alone.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KnobPresets,
    ::testing::Values(
        KnobCase{"HighTo30IsCustom", GraphicsQualityPreset::high, {{"experience.frameRateCap", 30}},
                 GraphicsQualityPreset::custom},
        KnobCase{"ThenBothOffIsBatterySaver",
                 GraphicsQualityPreset::high,
                 {{"experience.frameRateCap", 30},
                  {"experience.shadowsEnabled", false},
                  {"experience.ambientAnimationsEnabled", false}},
                 GraphicsQualityPreset::low},
        KnobCase{"LowBackUpIsHighNotBalanced",
                 GraphicsQualityPreset::low,
                 {{"experience.frameRateCap", 60},
                  {"experience.shadowsEnabled", true},
                  {"experience.ambientAnimationsEnabled", true}},
                 GraphicsQualityPreset::high},
        KnobCase{"BalancedOffAndOnIsHigh",
                 GraphicsQualityPreset::balanced,
                 {{"experience.shadowsEnabled", false}, {"experience.shadowsEnabled", true}},
                 GraphicsQualityPreset::high},
        KnobCase{"StackHeightKeepsBalanced", GraphicsQualityPreset::balanced,
                 {{"experience.prismHeightScale", QString("subtle")}}, GraphicsQualityPreset::balanced}),
    [](const auto& info) { return info.param.name; });

TEST_F(EditorFixture, PickersCueOncePerRealChange) {
  // Frame rate cues on its own write.
  editor.setValue("experience.frameRateCap", 30);
  // No keys are watched in this test, so the cue comes from the write itself.
  EXPECT_EQ(performer.recent(), (std::vector<HapticPattern>{HapticPattern::generic}));
  // The same value again is no change, so the total stays at 1.
  editor.setValue("experience.frameRateCap", 30);
  EXPECT_EQ(pulses(), 1u);
  // Toggles cue in their row, not here.
  editor.setValue("accessibility.reduceMotion", true);
  EXPECT_EQ(pulses(), 1u);
}

TEST_F(EditorFixture, WatchedPickersCueForChangesMadeElsewhere) {
  // Watching starts from the values in force; only later differences count, whoever makes them.
  editor.setWatchedKeys({"accessibility.colorblindMode", "accessibility.hudScale"});
  EXPECT_EQ(pulses(), 0u) << "showing the page plays nothing";
  editor.setValue("accessibility.colorblindMode", QString("tritanopia"));
  // Exactly one pulse: the write and the watch must not both cue for the same change.
  EXPECT_EQ(pulses(), 1u);
  editor.setValue("accessibility.colorblindMode", QString("tritanopia"));
  EXPECT_EQ(pulses(), 1u);
  // The reset changes the palette back: one cue; the HUD size is unchanged.
  vm->settings().resetGameSettings(SettingsCategory::accessibility);
  // The reset goes past the editor, so this second pulse can only come from watching. A cue for
  // each watched key would have given 3.
  EXPECT_EQ(pulses(), 2u);
  // An unrelated group's change plays nothing.
  editor.setValue("interface.showBuildWatermark", false);
  EXPECT_EQ(pulses(), 2u);
}

TEST_F(EditorFixture, IntensityConfirmsWithALevelChangeAndHapticsOffSilencesIt) {
  editor.setWatchedKeys({"experience.hapticIntensity"});
  editor.setValue("experience.hapticIntensity", QString("light"));
  // Intensity has a pattern of its own, levelChange, where the frame rate plays generic.
  EXPECT_EQ(performer.recent(), (std::vector<HapticPattern>{HapticPattern::levelChange}));
  tactile.setHapticsEnabled(false);
  editor.setValue("experience.hapticIntensity", QString("strong"));
  // The total is still 1 from the first write, although the value did change to strong.
  EXPECT_EQ(pulses(), 1u);
  // Switching haptics off silences the cue but must not block the write.
  EXPECT_EQ(vm->gameSettings().experience.hapticIntensity, HapticIntensity::strong);
}

TEST(SettingsFieldOptions, ColourVisionSegmentsCarryTheirPreview) {
  const QVariantList options = settingsFieldOptions("accessibility.colorblindMode");
  // An assertion, since options[1] below needs the entry to exist.
  ASSERT_EQ(options.size(), 4);
  const QVariantMap deutan = options[1].toMap();
  EXPECT_EQ(deutan["id"], "deuteranopia");
  EXPECT_EQ(deutan["label"], "Deutan");
  EXPECT_EQ(deutan["badge"], "Deuteranopia");
  EXPECT_EQ(deutan["description"], "Red-green safe palette using high-contrast Orange-Red and Sky Blue.");
  // The four colours are compared as one list, so a failure prints them side by side; the match is
  // on text, letter case included.
  EXPECT_EQ((QStringList{deutan["hostile"].toString(), deutan["ally"].toString(), deutan["neutral"].toString(),
                         deutan["walk"].toString()}),
            (QStringList{"#D55E00", "#0072B2", "#F0E442", "#56B4E9"}));
  const QVariantList frameRates = settingsFieldOptions("experience.frameRateCap");
  ASSERT_EQ(frameRates.size(), 2);
  // The lower cap comes first.
  EXPECT_EQ(frameRates[0].toMap()["label"], "30 FPS");
}

}  // namespace
}  // namespace tilora::app
