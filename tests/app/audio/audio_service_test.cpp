// The audio service on a manual clock and a stand-in output: settings and
// their storage, the gates of each sound, cooldowns, gains, the pour tones,
// voice use and the fallback when the output cannot start.
#include "app/services/audio/audio_service.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/support/fake_audio_output.hpp"

namespace tilora::app {
namespace {

using testing::AudioFixture;

// Plays sounds on a service whose clock, preferences and outputs come from the fixture, then reads
// the mixer, the cooldown record and the fallback requests to see what happened. A sound passes
// the mute, volume and category settings, then its cooldown, then a minimum gain; what passes
// takes a mixer voice, or is asked for as a system sound when the output will not start. The
// fixture is a base class, so it is complete before the service member is made from it. Time moves
// only when a test advances the clock, which makes the cooldown limits exact.
class AudioServiceTest : public ::testing::Test, public AudioFixture {
 protected:
  std::unique_ptr<AudioService> service = makeService();

  std::uint64_t started() const { return service->mixer().startedSounds(); }
  std::string last() const { return service->mixer().lastStartedLabel(); }
};

TEST_F(AudioServiceTest, SettingsDefaultToFullVolumeAndEverySoundOn) {
  EXPECT_EQ(service->masterVolume(), 1.0);
  EXPECT_EQ(service->sfxVolume(), 1.0);
  EXPECT_FALSE(service->isMuted());
  EXPECT_TRUE(service->uiSoundsEnabled());
  EXPECT_TRUE(service->combatAlertsEnabled());
  EXPECT_EQ(service->effectiveSFXVolume(), 1.0);
  // Nothing is made before the first sound.
  EXPECT_EQ(service->output(), nullptr);
  EXPECT_EQ(output.made, 0);
}

TEST_F(AudioServiceTest, StoredSettingsAndLegacyKeysAreRead) {
  preferences.setNumber("brevani.audio.sfxVolume", 0.4);
  preferences.setNumber("tilora.audio.masterVolume", 1.7);  // taken as stored
  // Both spellings of this key are present, and the tilora one wins; the brevani value is used
  // only where the newer key is absent, as for the effects volume and the mute.
  preferences.setNumber("brevani.audio.masterVolume", 0.2);
  preferences.setBoolean("brevani.audio.isMuted", true);
  preferences.setInteger("tilora.audio.uiSoundsEnabled", 0);  // not a Boolean: ignored
  preferences.setBoolean("tilora.audio.combatAlertsEnabled", false);
  preferences.setBoolean("brevani.audio.combatAlertsEnabled", true);
  // A second service is needed because the fixture's own was made before these values were stored.
  const auto reread = makeService();
  EXPECT_EQ(reread->sfxVolume(), 0.4);
  EXPECT_EQ(reread->masterVolume(), 1.7);
  EXPECT_TRUE(reread->isMuted());
  EXPECT_TRUE(reread->uiSoundsEnabled());
  EXPECT_FALSE(reread->combatAlertsEnabled());
  // Muting overrides the product of the volumes, which would be 1.7 * 0.4 = 0.68.
  EXPECT_EQ(reread->effectiveSFXVolume(), 0.0);
}

TEST_F(AudioServiceTest, VolumesAreLimitedStoredAndPublished) {
  QSignalSpy changed(service.get(), &AudioService::masterVolumeChanged);
  QSignalSpy effective(service.get(), &AudioService::effectiveSFXVolumeChanged);
  service->setMasterVolume(0.5);
  service->setMasterVolume(1.5);
  EXPECT_EQ(service->masterVolume(), 1.0);
  EXPECT_EQ(preferences.number("tilora.audio.masterVolume"), 1.0);
  EXPECT_EQ(service->property("masterVolume").toDouble(), 1.0);
  // Two real changes: 1.0 to 0.5, then 1.5 limited back to 1.0.
  EXPECT_EQ(changed.count(), 2);
  service->setSfxVolume(-0.2);
  EXPECT_EQ(service->sfxVolume(), 0.0);
  EXPECT_EQ(preferences.number("tilora.audio.sfxVolume"), 0.0);
  // Not a number is taken as 0. The volume is 0 already, so this adds no change signal.
  service->setSfxVolume(std::nan(""));
  EXPECT_EQ(service->sfxVolume(), 0.0);
  // The effective volume went to 0.5, to 1.0 and to 0.0.
  EXPECT_EQ(effective.count(), 3);
  service->setMuted(true);
  service->setCombatAlertsEnabled(false);
  EXPECT_EQ(preferences.boolean("tilora.audio.isMuted"), true);
  EXPECT_EQ(preferences.boolean("tilora.audio.combatAlertsEnabled"), false);
  // Changes are written under the tilora key alone; the legacy key is not created.
  EXPECT_FALSE(preferences.contains("brevani.audio.isMuted"));
}

// One row of the gate table: setUp adjusts a new service, play asks it for a single sound, and
// plays says whether that sound should reach the mixer.
struct GateCase {
  std::string name;
  std::function<void(AudioService&)> setUp;
  std::function<void(AudioService&)> play;
  bool plays;
};

class AudioGates : public ::testing::TestWithParam<GateCase> {};

TEST_P(AudioGates, DecideWhetherASoundPlays) {
  // Each row has its own fixture and service, so no cooldown or setting carries over from another
  // row. The service is declared second and therefore destroyed before the fixture it uses.
  AudioFixture fixture;
  const auto service = fixture.makeService();
  GetParam().setUp(*service);
  GetParam().play(*service);
  EXPECT_EQ(service->mixer().startedSounds(), GetParam().plays ? 1u : 0u);
  EXPECT_TRUE(service->systemSoundRequests().empty());  // a refusal plays no fallback
}

const auto noSetUp = [](AudioService&) {};
const auto muted = [](AudioService& s) { s.setMuted(true); };
const auto combatOff = [](AudioService& s) { s.setCombatAlertsEnabled(false); };
const auto uiOff = [](AudioService& s) { s.setUiSoundsEnabled(false); };
// With the effects volume at 1.0 the curve gives 0.05 to the power 1.65, about 0.007. The trim of
// the tile select brings it under the minimum gain, while victory stays above it.
const auto effective005 = [](AudioService& s) { s.setMasterVolume(0.05); };
// At this volume even victory is refused, though it passes at 0.05.
const auto effective001 = [](AudioService& s) { s.setMasterVolume(0.01); };

// The combat and UI switches each appear with sounds they stop and sounds they must leave alone,
// so a kind moved to another category shows up here. The row name becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioGates,
    ::testing::Values(
        GateCase{"mutedCapture", muted, [](AudioService& s) { s.playCapture(); }, false},
        GateCase{"mutedPour", muted, [](AudioService& s) { s.playReinforce(3); }, false},
        GateCase{"mutedChime", muted, [](AudioService& s) { s.playTradeDeliveryChime(); }, false},
        GateCase{"volumeAtThreshold", effective001, [](AudioService& s) { s.playVictory(); }, false},
        GateCase{"tileSelectBelowGain", effective005, [](AudioService& s) { s.playTileSelect(); }, false},
        GateCase{"victoryAboveGain", effective005, [](AudioService& s) { s.playVictory(); }, true},
        GateCase{"combatOffChime", combatOff, [](AudioService& s) { s.playTradeDeliveryChime(); }, true},
        GateCase{"combatOffBell", combatOff, [](AudioService& s) { s.playTreatyCompletionBell(); }, true},
        GateCase{"combatOffMarch", combatOff, [](AudioService& s) { s.playMarch(); }, true},
        GateCase{"combatOffTurnTick", combatOff, [](AudioService& s) { s.playTurnTick(); }, true},
        GateCase{"combatOffMortarImpact", combatOff, [](AudioService& s) { s.playMortarImpact(); }, false},
        GateCase{"combatOffRaider", combatOff, [](AudioService& s) { s.playRaiderIncursionWarning(); }, false},
        GateCase{"combatOffVictory", combatOff, [](AudioService& s) { s.playVictory(); }, false},
        GateCase{"combatOffMine", combatOff, [](AudioService& s) { s.playSFX(AudioSFXKind::mineTrigger); }, false},
        GateCase{"combatOffPour", combatOff, [](AudioService& s) { s.playReinforce(2); }, true},
        GateCase{"uiOffTileSelect", uiOff, [](AudioService& s) { s.playTileSelect(); }, false},
        GateCase{"uiOffStrideStep", uiOff, [](AudioService& s) { s.playStrideStep(); }, false},
        GateCase{"uiOffBookmark", uiOff, [](AudioService& s) { s.playBookmarkSaved(); }, false},
        GateCase{"uiOffCapture", uiOff, [](AudioService& s) { s.playCapture(); }, true},
        GateCase{"uiOffBeam", uiOff, [](AudioService& s) { s.playBeamFire(); }, true},
        GateCase{"defaultHivePulse", noSetUp, [](AudioService& s) { s.playSFX(AudioSFXKind::hivePulse); }, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(AudioServiceTest, MutedAndQuietSoundsRecordNoCooldownButAGainRefusalDoes) {
  service->setMuted(true);
  service->playCapture();
  // The mute is checked before the throttle, so a muted request leaves no time behind and cannot
  // delay the first sound after unmuting.
  EXPECT_TRUE(service->cooldownThrottle().lastPlayedAt.empty());
  service->setMuted(false);
  service->setMasterVolume(0.05);
  service->playTileSelect();  // gain about 0.0037
  EXPECT_EQ(started(), 0u);
  // The gain is checked after the throttle has recorded the request, so a sound too faint to play
  // still uses up its cooldown.
  EXPECT_EQ(service->cooldownThrottle().lastPlayedAt.count(AudioSFXKind::tileSelect), 1u);
}

TEST_F(AudioServiceTest, CooldownLetsOneSoundOfAKindThroughPerPeriod) {
  service->playCapture();
  uptime.advance(0.05);
  service->playCapture();
  EXPECT_EQ(started(), 1u);
  uptime.advance(0.03);  // 0.08 s after the first
  // The refused request at 0.05 s did not restart the period. Had it done so, only 0.03 s would
  // have passed here and this one would be refused too.
  service->playCapture();
  EXPECT_EQ(started(), 2u);
  // Kinds are throttled separately.
  service->playMarch();
  EXPECT_EQ(started(), 3u);
}

TEST_F(AudioServiceTest, TacticalSoundsKeepTheirOwnMinimumIntervals) {
  service->playRaiderIncursionWarning();
  uptime.advance(0.44);
  service->playRaiderIncursionWarning();
  EXPECT_EQ(started(), 1u);
  // Brings the total to 0.45 s after the first warning, where the interval ends; at 0.44 s it was
  // still refused.
  uptime.advance(0.01);
  service->playRaiderIncursionWarning();
  EXPECT_EQ(started(), 2u);
  EXPECT_EQ(last(), "tactical.raiderIncursionWarning");
  // The tactical mortar and the tone-stage mortar kind do not share a throttle.
  service->playMortarLaunch();
  service->playSFX(AudioSFXKind::mortarLaunch);
  EXPECT_EQ(started(), 4u);
  EXPECT_EQ(last(), "mortarLaunch");
}

TEST_F(AudioServiceTest, PourStepsAreLimitedAndShareTheReinforceCooldown) {
  // Steps are limited to 0 through 7: 12 becomes 7 here, and -3 becomes 0 below.
  service->playReinforce(12);
  EXPECT_EQ(last(), "pour.7");
  uptime.advance(1);
  service->playReinforce(-3);
  EXPECT_EQ(last(), "pour.0");
  uptime.advance(0.03);
  service->playReinforce();  // the reinforce effect, 0.03 s after a pour tone
  EXPECT_EQ(started(), 2u);
  // Now 0.07 s after the pour tone, which is long enough; the refusal at 0.03 s shows that the
  // tone and the effect share one cooldown.
  uptime.advance(0.04);
  service->playReinforce();
  EXPECT_EQ(last(), "reinforce");
}

TEST_F(AudioServiceTest, GainFollowsThePerceptualCurveAndTheTrim) {
  service->setMasterVolume(0.5);
  // The effective volume is 0.5 * 0.8 = 0.4, and the curve turns it into about 0.22. Each sound
  // then applies its own trim, so the capture at 0.85 ends near 0.19.
  service->setSfxVolume(0.8);
  service->playCapture();
  EXPECT_FLOAT_EQ(service->mixer().voice(0).gain, static_cast<float>(std::pow(0.4, 1.65)) * 0.85f);
  service->playReinforce(1);
  EXPECT_FLOAT_EQ(service->mixer().voice(1).gain, static_cast<float>(std::pow(0.4, 1.65)) * 0.68f);
  service->playTreatyCompletionBell();
  EXPECT_FLOAT_EQ(service->mixer().voice(2).gain, static_cast<float>(std::pow(0.4, 1.65)) * 0.88f);
}

TEST_F(AudioServiceTest, SeventhSoundTakesTheFirstVoice) {
  // Six different kinds, so no cooldown refuses one although the clock stands still, and each
  // takes a voice of its own.
  service->playTileSelect();
  service->playMarch();
  service->playCapture();
  service->playUpgrade();
  service->playVictory();
  service->playDefeat();
  EXPECT_EQ(service->mixer().playingVoices(), 6);
  service->playTurnTick();
  EXPECT_EQ(service->mixer().voice(0).label, "turnTick");
  EXPECT_EQ(service->mixer().voice(1).label, "march");
  EXPECT_EQ(output.made, 1);
  EXPECT_EQ(output.starts, 1);  // started once, on the first sound
}

TEST_F(AudioServiceTest, AnOutputThatWillNotStartFallsBackAndIsTriedAgain) {
  output.startSucceeds = false;
  service->playTileSelect();
  EXPECT_EQ(service->systemSoundRequests().at("Tink"), 1);
  EXPECT_EQ(started(), 0u);
  uptime.advance(1);
  service->playRaiderIncursionWarning();
  EXPECT_EQ(service->systemSoundRequests().at("Basso"), 1);
  EXPECT_EQ(output.made, 1);  // the same output, started again
  // Each sound that finds the output stopped tries to start it, and failed starts count as well.
  EXPECT_EQ(output.starts, 2);
  // A pour tone falls back to the reinforce effect, which its own cooldown
  // then refuses: nothing at all.
  service->playReinforce(4);
  EXPECT_EQ(service->systemSoundRequests().count("Pop"), 0u);
  // Once the output can start, the next sound goes through the mixer again with no reset of the
  // service.
  output.startSucceeds = true;
  uptime.advance(1);
  service->playTileSelect();
  EXPECT_EQ(last(), "tileSelect");
}

TEST_F(AudioServiceTest, TheFallbackPlaysItsStandInOnAnOutputOfItsOwnAtFullGain) {
  output.startSucceeds = false;
  service->playTileSelect();
  ASSERT_EQ(systemOutput.made, 1);
  const AudioMixer::VoiceState voice = service->systemSoundMixer().voice(0);
  EXPECT_EQ(voice.label, "system.Tink");
  EXPECT_TRUE(voice.playing);
  EXPECT_FLOAT_EQ(voice.gain, 1.0f);
  EXPECT_EQ(started(), 0u);  // none of the effects' voices

  // A stand-in output that will not start either: counted, silent, and the
  // same output tried again next time.
  systemOutput.startSucceeds = false;
  systemOutput.running = false;
  uptime.advance(1);
  service->playDefeat();
  EXPECT_EQ(service->systemSoundRequests().at("Basso"), 1);
  // Still the one sound from before: the request is counted, but no voice starts without an
  // output.
  EXPECT_EQ(service->systemSoundMixer().startedSounds(), 1u);
  EXPECT_EQ(systemOutput.made, 1);
  EXPECT_EQ(systemOutput.starts, 2);
}

// Warnings printed while alive, for a test to read.
class WarningLog {
 public:
  // The captured lines are static and outlive each log, so they are emptied before the handler
  // goes in.
  WarningLog() {
    lines().clear();
    // Qt takes a plain function pointer here, so the lambda cannot capture the object and writes
    // to the static list instead. Messages are not passed on to the earlier handler while the log
    // is alive.
    previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
      if (type == QtWarningMsg) lines().push_back(message.toStdString());
    });
  }
  // Puts the earlier handler back, so later tests print their messages as before.
  ~WarningLog() { qInstallMessageHandler(previous_); }
  static std::vector<std::string>& lines() {
    static std::vector<std::string> captured;
    return captured;
  }

 private:
  QtMessageHandler previous_ = nullptr;
};

TEST_F(AudioServiceTest, AnOutputThatDiesIsReportedOnceAndOpenedAgain) {
  WarningLog log;
  service->playVictory();
  ASSERT_EQ(output.starts, 1);
  // The stream dies while nothing plays; the next sound finds out.
  output.running = false;
  // Moves past any cooldown, so the next sound reaches the output check.
  uptime.advance(10);
  service->playCapture();
  EXPECT_EQ(output.starts, 2);
  EXPECT_EQ(last(), "capture");
  EXPECT_EQ(service->outputLosses(), 1);
  // Dead again, and this time it will not come back: one line for the loss,
  // none for each sound that finds it still gone.
  output.running = false;
  output.startSucceeds = false;
  // Three attempts add three failed starts to the two before, giving 5, and three fallback
  // requests, but only one more loss.
  for (int i = 0; i < 3; ++i) {
    uptime.advance(10);
    service->playUpgrade();
  }
  EXPECT_EQ(service->outputLosses(), 2);
  EXPECT_EQ(output.starts, 5);
  EXPECT_EQ(service->systemSoundRequests().at("Hero"), 3);
  // One line for each of the two losses, so the repeated failures in the loop print nothing
  // further.
  const std::vector<std::string> expected(2, "Sound output stopped; reopening it.");
  EXPECT_EQ(WarningLog::lines(), expected);
  // Reopening starts the same output object again; a second one is not made.
  EXPECT_EQ(output.made, 1);
}

}  // namespace
}  // namespace tilora::app
