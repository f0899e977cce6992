// The Graphics & Feel page: the test chime's limit in whole percents, the
// tilt chip and buttons, the appearance choice (its texts, the stored text,
// the confirming pulse), the haptics switch's pulse and the direct writes
// into the audio service.
#include "app/screens/settings/experience_settings_presenter.hpp"

#include <gtest/gtest.h>

#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/support/fake_audio_output.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

// A mute switch and two volumes from 0 to 1. The chime needs sound on and the product of the
// volumes above the limit; being exactly on it is not enough.
struct ChimeCase {
  bool muted;
  double master;
  double sfx;
  bool enabled;
};

class TestChime : public ::testing::TestWithParam<ChimeCase> {};

TEST_P(TestChime, PlaysAboveFivePercentEffectiveVolume) {
  EXPECT_EQ(isTestChimeEnabled(GetParam().muted, GetParam().master, GetParam().sfx), GetParam().enabled);
}

// In whole percents 20 x 25 is 500, and so is 5 percent of full volume, 5 x 100, so that pair
// stays off in either order. 30 x 20 is 600 and turns it on. Muting wins even at full volume.
INSTANTIATE_TEST_SUITE_P(Volumes, TestChime,
                         ::testing::Values(
                             // 0.2 x 0.25 is 0.05000000000000001 as doubles, yet exactly the limit.
                             ChimeCase{false, 0.2, 0.25, false}, ChimeCase{false, 0.25, 0.2, false},
                             ChimeCase{false, 0.3, 0.2, true}, ChimeCase{false, 1.0, 0.05, false},
                             ChimeCase{false, 1.0, 0.1, true}, ChimeCase{true, 1.0, 1.0, false},
                             // Slider steps a hair below their multiple keep their percent.
                             ChimeCase{false, 0.3, 0.05 * 4 - 1e-12, true}, ChimeCase{false, 0.0, 1.0, false}));

TEST(VolumeChip, ShowsWholePercentsOfTheSliderSteps) {
  EXPECT_EQ(volumeChipText(1.0), "100%");
  // As doubles 0.29 x 100 comes to a hair under 29, so cutting off the fraction would show 28%.
  // Rounding keeps the step the player chose.
  EXPECT_EQ(volumeChipText(0.29), "29%");
  EXPECT_EQ(volumeChipText(0.05 * 7), "35%");
  EXPECT_EQ(volumeChipText(0.0), "0%");
  EXPECT_EQ(wholePercent(0.123), 12);
}

// Flat and tilted are separate answers because a slider position between the two buttons chooses
// neither.
struct PitchCase {
  double pitch;
  std::string chip;
  bool flat;
  bool tilted;
};

class PitchDisplay : public ::testing::TestWithParam<PitchCase> {};

// The chip drops the fraction, so 32.9 reads as 32. Up to 5 degrees counts as flat and 31 to 33 as
// tilted; 6 and 34 light no button.
TEST_P(PitchDisplay, ChipAndChosenButton) {
  EXPECT_EQ(pitchChipText(GetParam().pitch), GetParam().chip);
  EXPECT_EQ(isFlatPitchChosen(GetParam().pitch), GetParam().flat);
  EXPECT_EQ(isTiltedPitchChosen(GetParam().pitch), GetParam().tilted);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchDisplay,
                         ::testing::Values(PitchCase{0, "0\u00B0", true, false}, PitchCase{5, "5\u00B0", true, false},
                                           PitchCase{6, "6\u00B0", false, false},
                                           PitchCase{31, "31\u00B0", false, true},
                                           PitchCase{32.9, "32\u00B0", false, true},
                                           PitchCase{33, "33\u00B0", false, true},
                                           PitchCase{34, "34\u00B0", false, false}));

TEST(AppThemeModeTexts, EachModeAnswersItsTable) {
  struct Row {
    AppThemeMode mode;
    std::string raw, name, icon;
    std::optional<AppThemeMode> scheme;
  };
  // System has no colour scheme of its own and answers nullopt, while the other two answer
  // themselves. The raw text must lead back to the same mode, since it is the form that is stored.
  for (const Row& r : {Row{AppThemeMode::system, "System", "System (Auto)", "circle.lefthalf.filled", std::nullopt},
                       Row{AppThemeMode::light, "Light", "Daylight (Light)", "sun.max.fill", AppThemeMode::light},
                       Row{AppThemeMode::dark, "Dark", "Tactile (Dark)", "moon.fill", AppThemeMode::dark}}) {
    EXPECT_EQ(rawValue(r.mode), r.raw);
    EXPECT_EQ(displayName(r.mode), r.name);
    EXPECT_EQ(iconName(r.mode), r.icon);
    EXPECT_EQ(colorScheme(r.mode), r.scheme);
    EXPECT_EQ(appThemeModeFromRawValue(r.raw), r.mode);
  }
  // Only the exact raw text is read back: wrong case, a leading space, empty text and the display
  // name all give nullopt rather than some default mode.
  for (const char* unknown : {"light", " Light", "", "Daylight (Light)"}) {
    EXPECT_EQ(appThemeModeFromRawValue(unknown), std::nullopt) << unknown;
  }
}

struct ExperienceFixture : ::testing::Test, testing::SettingsServices {
  ExperienceSettingsPresenter page;

  void SetUp() override {
    page.setServices(audio.get(), &tactile);
    page.setViewModel(vm.get());
  }
};

TEST_F(ExperienceFixture, ThemeChoiceIsStoredAsItsRawTextAndConfirmed) {
  // Wiring the page to the services and the view model must not pulse. This baseline lets the
  // totals below count the choices alone.
  EXPECT_EQ(performer.total(), 0u);
  page.setThemeMode(static_cast<int>(AppThemeMode::light));
  EXPECT_EQ(vm->themeMode(), AppThemeMode::light);
  EXPECT_EQ(harness.prefs->string(GameViewModel::themeModeKey), "Light");
  EXPECT_EQ(page.theme()["badge"], "Daylight (Light)");
  EXPECT_EQ(page.theme()["symbol"], "sun.max.fill");
  EXPECT_EQ(performer.recent(), (std::vector<HapticPattern>{HapticPattern::generic}));
  // The category reset turns the whole program dark again: confirmed too.
  page.resetCategory();
  EXPECT_EQ(vm->themeMode(), AppThemeMode::dark);
  EXPECT_EQ(harness.prefs->string(GameViewModel::themeModeKey), "Dark");
  // One pulse for the choice of Light and one for the reset to Dark.
  EXPECT_EQ(performer.total(), 2u);
}

TEST_F(ExperienceFixture, HapticsSwitchPulsesOnlyWhenSwitchedOn) {
  page.setHapticsEnabled(false);
  EXPECT_FALSE(tactile.hapticsEnabled());
  EXPECT_EQ(performer.total(), 0u);
  page.playTestHaptic();  // disabled while off, and silent
  EXPECT_EQ(performer.total(), 0u);
  // The pulse has to come after the service is switched on, as the service is silent while off; in
  // the other order the player would feel nothing.
  page.setHapticsEnabled(true);
  EXPECT_EQ(performer.recent(), (std::vector<HapticPattern>{HapticPattern::levelChange}));
}

TEST_F(ExperienceFixture, SoundControlsWriteTheAudioService) {
  page.setMasterVolume(0.2);
  page.setSfxVolume(0.25);
  EXPECT_EQ(page.masterVolumeChip(), "20%");
  // 20 x 25 percent is exactly the limit of 5 percent, so the chime is off. Raising the effects to
  // 30 percent gives 6 and turns it on, until muting turns it off again.
  EXPECT_FALSE(page.testChimeEnabled());
  page.setSfxVolume(0.3);
  EXPECT_TRUE(page.testChimeEnabled());
  page.setMuted(true);
  EXPECT_FALSE(page.testChimeEnabled());
  // Muting keeps the volumes.
  EXPECT_DOUBLE_EQ(audio->masterVolume(), 0.2);
  EXPECT_DOUBLE_EQ(audio->sfxVolume(), 0.3);
  // The mute reaches the audio service's stored preferences too, not just its running state.
  EXPECT_EQ(audioFixture.preferences.boolean(AudioService::isMutedKey), true);
}

TEST_F(ExperienceFixture, TiltButtonsPulseTheSliderDoesNot) {
  // Moving the slider calls this over and over, so it changes the pitch without a pulse. A button
  // press goes through choosePitch and gives exactly one.
  page.setCameraPitch(12);
  EXPECT_EQ(page.pitchChip(), "12\u00B0");
  EXPECT_EQ(performer.total(), 0u);
  page.choosePitch(0);
  EXPECT_TRUE(page.flatPitchChosen());
  EXPECT_EQ(performer.total(), 1u);
}

TEST_F(ExperienceFixture, PresetButtonSetsTheKnobsAndPulses) {
  page.choosePreset("low");
  // A reference into the view model's settings, taken after the preset is applied. The preset sets
  // the single knobs with it: 30 frames a second and no shadows.
  const auto& e = vm->gameSettings().experience;
  EXPECT_EQ(e.graphicsPreset, GraphicsQualityPreset::low);
  EXPECT_EQ(e.frameRateCap, FrameRateCap::fps30);
  EXPECT_FALSE(e.shadowsEnabled);
  EXPECT_EQ(performer.total(), 1u);
  page.choosePreset("custom");  // no such button
  EXPECT_EQ(vm->gameSettings().experience.graphicsPreset, GraphicsQualityPreset::low);
}

// The preset captions show these numbers; they come from the presets'
// own rules, so a changed preset changes its caption.
TEST(GraphicsPresetFigures, EachPresetShowsWhatItSets) {
  struct Case {
    const char* id;
    int frameRate;
    int antialiasing;
  };
  // The size check makes sure that no fourth preset, such as custom, has figures of its own.
  const QVariantMap figures = graphicsPresetFigures();
  EXPECT_EQ(figures.size(), 3);
  // An id missing from the map would read as 0 for both numbers. That would match the antialiasing
  // of low, but never a frame rate, so the gap is still caught.
  for (const Case& c : {Case{"low", 30, 0}, Case{"balanced", 60, 2}, Case{"high", 60, 4}}) {
    const QVariantMap preset = figures.value(QString::fromLatin1(c.id)).toMap();
    EXPECT_EQ(preset.value("frameRate").toInt(), c.frameRate) << c.id;
    EXPECT_EQ(preset.value("antialiasing").toInt(), c.antialiasing) << c.id;
  }
}

TEST(SoftwareRendererName, NamesTheCpuRasterisers) {
  // Capitals make no difference, and the name may stand inside a longer text with version details.
  for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader",
                               "Software Rasterizer", "LLVMPIPE"}) {
    EXPECT_TRUE(isSoftwareRendererName(software)) << software;
  }
  // The Radeon text contains "LLVM" because its driver uses that library, so the bare word must
  // not count as a software renderer. An empty name does not count either.
  for (const char* gpu : {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", "Mesa Intel(R) UHD Graphics 620",
                          "NVIDIA GeForce GTX 1060/PCIe/SSE2", ""}) {
    EXPECT_FALSE(isSoftwareRendererName(gpu)) << gpu;
  }
}

// On a software renderer the first run starts from the cheapest preset
// without writing it; the player's own choice is stored and wins over it at
// the next start.
TEST(SoftwareRendererDefault, StartsFromLowUntilThePlayerChooses) {
  testing::ViewModelHarness harness;
  // The renderer's name and whether it is a software one. It must be set before start(), where the
  // starting preset is decided.
  harness.renderer = {"llvmpipe (LLVM 15.0.6, 256 bits)", true};
  {
    auto vm = harness.start();
    const ExperienceGameSettings& experience = vm->gameSettings().experience;
    EXPECT_EQ(experience.graphicsPreset, GraphicsQualityPreset::low);
    EXPECT_FALSE(experience.shadowsEnabled);
    EXPECT_EQ(experience.frameRateCap, FrameRateCap::fps30);
    // The low preset is in force but not stored, so it stays a starting point and is not mistaken
    // for the player's choice.
    EXPECT_FALSE(harness.prefs->contains(GameSettings::userDefaultsKey));
    ExperienceSettingsPresenter page;
    page.setViewModel(vm.get());
    EXPECT_EQ(page.softwareRenderer(), "llvmpipe (LLVM 15.0.6, 256 bits)");
    vm->settings().applyGraphicsQualityPreset(GraphicsQualityPreset::high);
    EXPECT_EQ(vm->gameSettings().experience.graphicsPreset, GraphicsQualityPreset::high);
  }
  // The first view model is gone by the end of the block above. The renderer is still the software
  // one, so High at the second start can only come from what was stored.
  harness.reopenPreferences();
  auto again = harness.start();
  EXPECT_EQ(again->gameSettings().experience.graphicsPreset, GraphicsQualityPreset::high);
  EXPECT_TRUE(again->gameSettings().experience.shadowsEnabled);
}

TEST(SoftwareRendererDefault, AGpuKeepsTheDefaultsAndShowsNoNote) {
  testing::ViewModelHarness harness;
  harness.renderer = {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false};
  auto vm = harness.start();
  // With a GPU the start is High, and the page's renderer text stays empty, which leaves the note
  // with nothing to show.
  EXPECT_EQ(vm->gameSettings().experience.graphicsPreset, GraphicsQualityPreset::high);
  ExperienceSettingsPresenter page;
  page.setViewModel(vm.get());
  EXPECT_EQ(page.softwareRenderer(), QString());
}

}  // namespace
}  // namespace tilora::app
