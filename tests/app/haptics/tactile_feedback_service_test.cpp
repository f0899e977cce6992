// The haptic triggers as a table: which pattern each asks for and which sound
// goes with it, with haptics on, haptics off and sounds off; then the pour
// tick, the delayed mortar impact, the sound mapping and the settings.
#include "app/services/haptics/tactile_feedback_service.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/support/fake_audio_output.hpp"

namespace tilora::app {
namespace {

using P = HapticPattern;

// A delayed call held back by the fixture. The delay is recorded for checking but never waited
// for.
struct Pending {
  std::chrono::milliseconds delay;
  std::function<void()> work;
};

// Member order matters. The service is declared last, so the performer, audio and pending list it
// is given exist before it and outlive it. The scheduler captures this, so a fixture must stay
// where it was built.
struct HapticsFixture : testing::AudioFixture {
  RecordingHapticPerformer performer;
  std::unique_ptr<AudioService> audio = makeService();
  std::vector<Pending> pending;
  std::unique_ptr<TactileFeedbackService> service = make();

  // Builds another service on the same preferences, performer and audio. The settings test uses it
  // to see what a newly started service reads from storage.
  std::unique_ptr<TactileFeedbackService> make() {
    return std::make_unique<TactileFeedbackService>(
        preferences, performer, *audio,
        [this](std::chrono::milliseconds delay, std::function<void()> work) {
          pending.push_back({delay, std::move(work)});
        });
  }
  // Takes the list out before running it, so work that schedules more work appends to an empty
  // list instead of the one being walked. The clear() is needed because a moved-from vector has no
  // specified content.
  void runPending() {
    auto due = std::move(pending);
    pending.clear();
    for (auto& p : due) p.work();
  }
  // The latest sound the audio service started ("" when none).
  std::string sound() const { return audio->mixer().startedSounds() ? audio->mixer().lastStartedLabel() : ""; }
};

// One row of the table. The expectations for all three switch settings are derived from it, so a
// new trigger needs only a new row.
struct TriggerCase {
  std::string name;
  std::function<void(TactileFeedbackService&)> trigger;
  std::vector<P> patterns;      // with haptics on
  std::string sound;            // with haptics and sounds on
  bool soundWithHapticsOff;     // the sound plays even with haptics off
};

class Triggers : public ::testing::TestWithParam<TriggerCase> {};

// The whole list of patterns is compared, so an extra or repeated pattern fails as well as a
// missing one.
TEST_P(Triggers, WithHapticsAndSoundsOn) {
  HapticsFixture f;
  GetParam().trigger(*f.service);
  EXPECT_EQ(f.performer.recent(), GetParam().patterns);
  EXPECT_EQ(f.sound(), GetParam().sound);
  EXPECT_EQ(f.service->performedPatterns(), static_cast<int>(GetParam().patterns.size()));
}

TEST_P(Triggers, WithHapticsOff) {
  HapticsFixture f;
  f.service->setHapticsEnabled(false);
  GetParam().trigger(*f.service);
  // Gives any delayed work its chance to run, so a pattern that merely came late would also be
  // caught.
  f.runPending();
  EXPECT_TRUE(f.performer.recent().empty());
  // Only the beam, blast beam and mortar launch rows keep their sound here; the other sounds are
  // tied to the haptics switch.
  EXPECT_EQ(f.sound(), GetParam().soundWithHapticsOff ? GetParam().sound : "");
}

// The sound switch works in one direction only: it silences the audio and leaves the patterns as
// they were.
TEST_P(Triggers, WithSoundsOff) {
  HapticsFixture f;
  f.service->setSoundEnabled(false);
  GetParam().trigger(*f.service);
  EXPECT_EQ(f.performer.recent(), GetParam().patterns);
  EXPECT_EQ(f.sound(), "");
}

// Each row runs through the three tests above. The turnTick row, for example, expects levelChange
// with its sound, then neither with haptics off, then levelChange alone with sounds off. The row
// name becomes part of the test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, Triggers,
    ::testing::Values(
        TriggerCase{"tileSelection", [](auto& s) { s.triggerTileSelection(); }, {P::generic}, "", false},
        TriggerCase{"selectionChanged", [](auto& s) { s.triggerSelectionChanged(); }, {P::generic}, "", false},
        TriggerCase{"tap", [](auto& s) { s.tap(); }, {P::generic}, "", false},
        TriggerCase{"panelDismiss", [](auto& s) { s.triggerPanelDismiss(); }, {P::generic}, "", false},
        TriggerCase{"raiderWarningHaptic", [](auto& s) { s.playRaiderWarningHaptic(); }, {P::generic}, "", false},
        TriggerCase{"tradeDeliveryHaptic", [](auto& s) { s.playTradeDeliveryHaptic(); }, {P::generic}, "", false},
        TriggerCase{"swipeActionDetent", [](auto& s) { s.triggerSwipeActionDetent(); }, {P::alignment}, "", false},
        TriggerCase{"treatyCompletionHaptic", [](auto& s) { s.playTreatyCompletionHaptic(); }, {P::alignment}, "", false},
        TriggerCase{"testPulse", [](auto& s) { s.triggerTestPulse(); }, {P::levelChange}, "", false},
        TriggerCase{"inlineLevelChange", [](auto& s) { s.performPattern(P::levelChange); }, {P::levelChange}, "", false},
        TriggerCase{"beamDischargeHaptic", [](auto& s) { s.playBeamDischargeHaptic(true); }, {P::alignment}, "", false},
        TriggerCase{"turnTick", [](auto& s) { s.triggerTurnTick(); }, {P::levelChange}, "turnTick", false},
        TriggerCase{"reinforce", [](auto& s) { s.triggerReinforce(); }, {P::levelChange}, "reinforce", false},
        TriggerCase{"strideStep", [](auto& s) { s.triggerStrideStep(); }, {P::generic}, "strideStep", false},
        TriggerCase{"combatDefeat", [](auto& s) { s.triggerCombatDefeat(); }, {P::generic}, "defeat", false},
        TriggerCase{"combatVictory", [](auto& s) { s.triggerCombatVictory(); }, {P::alignment}, "victory", false},
        TriggerCase{"claimWild", [](auto& s) { s.triggerClaimWild(); }, {P::alignment}, "capture", false},
        TriggerCase{"strideAutoClaimTick", [](auto& s) { s.triggerStrideAutoClaimTick(); }, {P::alignment}, "capture", false},
        TriggerCase{"construction", [](auto& s) { s.triggerConstruction(); }, {P::alignment}, "upgrade", false},
        TriggerCase{"beamFire", [](auto& s) { s.triggerBeamFire(false); }, {P::alignment}, "tactical.beamDischarge", true},
        TriggerCase{"blastBeamFire", [](auto& s) { s.triggerBeamFire(true); }, {P::alignment},
                    "tactical.blastBeamDischarge", true},
        TriggerCase{"mortarLaunch", [](auto& s) { s.triggerMortarLaunch(); }, {P::levelChange}, "tactical.mortarLaunch",
                    true}),
    [](const auto& info) { return info.param.name; });

// The change comes between steps 3 and 4. Steps outside the usual run are not rejected: -1 still
// gives the weaker pattern and 20 the stronger.
TEST(PourTick, StrongerPatternPastHalfway) {
  const std::vector<std::pair<int, P>> cases = {
      {-1, P::alignment}, {0, P::alignment}, {3, P::alignment}, {4, P::levelChange}, {7, P::levelChange}, {20, P::levelChange}};
  for (const auto& [step, pattern] : cases) {
    // A new fixture per step keeps the recorded list down to the one tick being checked.
    HapticsFixture f;
    f.service->triggerReinforcePourTick(step);
    EXPECT_EQ(f.performer.recent(), std::vector<P>{pattern}) << "step " << step;
    EXPECT_EQ(f.sound(), "");
  }
  HapticsFixture off;
  off.service->setHapticsEnabled(false);
  off.service->triggerReinforcePourTick(5);
  EXPECT_EQ(off.performer.total(), 0u);
}

// The launch pattern is performed at once and the impact is handed to the scheduler. With two arcs
// started before either impact runs, both levelChange entries come first, then both alignment
// entries.
TEST(MortarHaptic, ImpactFollowsAfterTheDelayWhileHapticsStayOn) {
  HapticsFixture f;
  f.service->playMortarArcAndImpactHaptic();
  // Must be fatal, since the next line indexes the list.
  ASSERT_EQ(f.pending.size(), 1u);
  EXPECT_EQ(f.pending[0].delay, std::chrono::milliseconds(420));
  EXPECT_EQ(f.performer.recent(), std::vector<P>{P::levelChange});
  f.service->playMortarArcAndImpactHaptic();  // overlapping arcs each get their impact
  f.runPending();
  EXPECT_EQ(f.performer.recent(), (std::vector<P>{P::levelChange, P::levelChange, P::alignment, P::alignment}));
}

// The switch is read again when the impact falls due, not just when the arc starts. Only the
// launch pattern, performed before the switch was turned off, remains.
TEST(MortarHaptic, TurningHapticsOffBeforeTheImpactSuppressesIt) {
  HapticsFixture f;
  f.service->playMortarArcAndImpactHaptic();
  f.service->setHapticsEnabled(false);
  f.runPending();
  EXPECT_EQ(f.performer.recent(), std::vector<P>{P::levelChange});
}

// The queued work is held by the fixture and so outlives the service. It has to notice that the
// service is gone instead of calling into it; the total of 1 is the launch.
TEST(MortarHaptic, ImpactAfterTheServiceIsGoneDoesNothing) {
  HapticsFixture f;
  f.service->playMortarArcAndImpactHaptic();
  f.service.reset();
  f.runPending();
  EXPECT_EQ(f.performer.total(), 1u);
}

TEST(MortarHaptic, DefaultSchedulerFiresOnTheEventLoop) {
  HapticsFixture f;
  // Built without a scheduler argument, so the service's own timing is used rather than the
  // fixture's pending list.
  TactileFeedbackService timed(f.preferences, f.performer, *f.audio);
  QSignalSpy performed(&timed, &TactileFeedbackService::performed);
  timed.playMortarArcAndImpactHaptic();
  EXPECT_EQ(performed.count(), 1);
  // Runs an event loop until the second signal arrives, for at most 5 seconds. Without a running
  // loop the delayed impact would not fire.
  EXPECT_TRUE(performed.wait(5000));
  EXPECT_EQ(f.performer.recent(), (std::vector<P>{P::levelChange, P::alignment}));
}

// The label does not always follow the effect's name: tapHex plays tileSelect, claimWild plays
// capture and construction plays upgrade.
TEST(PlaySound, MapsEveryEffectOntoTheAudioService) {
  const std::vector<std::pair<GameSoundEffect, std::string>> cases = {
      {GameSoundEffect::tapHex, "tileSelect"},
      {GameSoundEffect::reinforce, "reinforce"},
      {GameSoundEffect::claimWild, "capture"},
      {GameSoundEffect::victory, "victory"},
      {GameSoundEffect::defeat, "defeat"},
      {GameSoundEffect::turnTick, "turnTick"},
      {GameSoundEffect::construction, "upgrade"},
      {GameSoundEffect::strideStep, "strideStep"},
      {GameSoundEffect::beamFire, "tactical.beamDischarge"},
      {GameSoundEffect::blastBeamFire, "tactical.blastBeamDischarge"},
      {GameSoundEffect::mortarLaunch, "tactical.mortarLaunch"},
      {GameSoundEffect::mortarImpact, "tactical.mortarImpact"},
      {GameSoundEffect::raiderWarning, "tactical.raiderIncursionWarning"},
      {GameSoundEffect::tradeDelivery, "tactical.tradeDeliveryChime"},
      {GameSoundEffect::treatyCompletion, "tactical.treatyCompletionBell"},
  };
  for (const auto& [effect, label] : cases) {
    HapticsFixture f;
    f.service->setHapticsEnabled(false);  // playSound ignores the haptics switch
    f.service->playSound(effect);
    EXPECT_EQ(f.sound(), label);
    // Needs its own fixture, because sound() reports the last sound started and the first one has
    // already played.
    HapticsFixture quiet;
    quiet.service->setSoundEnabled(false);
    quiet.service->playSound(effect);
    EXPECT_EQ(quiet.sound(), "") << label;
  }
}

// A setting is looked up under its tilora key first and under the brevani key only when that is
// absent. Sound has just the old key and reads false; haptics has both, and the newer true wins.
// An unknown strength such as "rumble" falls back to medium.
TEST(TactileSettings, DefaultsLegacyKeysAndStorage) {
  HapticsFixture f;
  EXPECT_TRUE(f.service->hapticsEnabled());
  EXPECT_EQ(f.service->hapticIntensity(), HapticIntensity::medium);
  EXPECT_TRUE(f.service->isSoundEnabled());

  f.preferences.setBoolean("brevani.settings.soundEnabled", false);
  f.preferences.setBoolean("brevani.settings.hapticsEnabled", false);
  f.preferences.setBoolean("tilora.settings.hapticsEnabled", true);
  f.preferences.setString("tilora.settings.hapticIntensity", "rumble");
  // The values were put straight into the preferences, so a new service is made to load them.
  auto reread = f.make();
  EXPECT_FALSE(reread->isSoundEnabled());
  EXPECT_TRUE(reread->hapticsEnabled());
  EXPECT_EQ(reread->hapticIntensity(), HapticIntensity::medium);

  f.preferences.setString("tilora.settings.hapticIntensity", "strong");
  EXPECT_EQ(f.make()->property("hapticIntensity").toString(), "strong");

  // Both property names drive one switch, so a write through the second name changes
  // hapticsEnabled(), signals once and is stored under the tilora key.
  QSignalSpy changed(reread.get(), &TactileFeedbackService::hapticsEnabledChanged);
  reread->setProperty("isHapticsEnabled", false);  // the second name of the switch
  EXPECT_FALSE(reread->hapticsEnabled());
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(f.preferences.boolean("tilora.settings.hapticsEnabled"), false);
  reread->setHapticIntensity(HapticIntensity::light);
  EXPECT_EQ(f.preferences.string("tilora.settings.hapticIntensity"), "light");
  // An unknown id given at run time is ignored and the strength stays light, unlike at loading,
  // where it becomes medium.
  reread->setHapticIntensityId("loud");
  EXPECT_EQ(reread->hapticIntensity(), HapticIntensity::light);
  reread->setSoundEnabled(true);
  EXPECT_EQ(f.preferences.boolean("tilora.settings.soundEnabled"), true);
  // Changes are written to the tilora key only; nothing is copied back to the old one.
  EXPECT_FALSE(f.preferences.contains("brevani.settings.hapticIntensity"));
}

// Strength changes nothing a trigger performs.
TEST(TactileSettings, EveryStrengthPerformsTheSamePatterns) {
  // Walks all values of the enum, so a strength added later is covered too. The two triggers were
  // picked to give two different patterns.
  for (const HapticIntensity intensity : allCases<HapticIntensity>()) {
    HapticsFixture f;
    f.service->setHapticIntensity(intensity);
    f.service->triggerCombatVictory();
    f.service->triggerTestPulse();
    EXPECT_EQ(f.performer.recent(), (std::vector<P>{P::alignment, P::levelChange}));
  }
}

}  // namespace
}  // namespace tilora::app
