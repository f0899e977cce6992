// The mixer: voice rotation, gains, mixing and the end of a sound.
#include "app/services/audio/audio_mixer.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tilora::app {
namespace {

// Buffers of one repeated value let the tests work out each output sample by hand. Sounds are
// started with play, which returns the voice it took; render then mixes the voices and moves them
// forward, and voice shows where each one stands.
std::shared_ptr<const SampleBuffer> constant(float value, std::size_t frames) {
  return std::make_shared<const SampleBuffer>(frames, value);
}

TEST(AudioMixer, SeventhSoundCutsTheFirstVoice) {
  AudioMixer mixer;
  for (int i = 0; i < AudioMixer::voiceCount; ++i) {
    EXPECT_EQ(mixer.play(constant(0.1f, 100), 1.0f, "s" + std::to_string(i)), i);
  }
  EXPECT_EQ(mixer.playingVoices(), 6);
  // Ten rendered frames move the voices to position 10, so a replaced voice at 0 stands out from
  // its untouched neighbour.
  std::vector<float> block(10);
  mixer.render(block.data(), block.size());
  EXPECT_EQ(mixer.play(constant(0.1f, 50), 0.5f, "seventh"), 0);
  const AudioMixer::VoiceState cut = mixer.voice(0);
  EXPECT_EQ(cut.label, "seventh");
  EXPECT_EQ(cut.position, 0u);  // starts over, the old sound is gone
  EXPECT_EQ(cut.length, 50u);
  EXPECT_EQ(mixer.voice(1).label, "s1");
  EXPECT_EQ(mixer.voice(1).position, 10u);
  EXPECT_EQ(mixer.playingVoices(), 6);
  EXPECT_EQ(mixer.play(constant(0.1f, 50), 0.5f, "eighth"), 1);
  EXPECT_EQ(mixer.startedSounds(), 8u);
  EXPECT_EQ(mixer.lastStartedLabel(), "eighth");
}

TEST(AudioMixer, MixesVoicesAtTheirGainsUntilEachEnds) {
  AudioMixer mixer;
  mixer.play(constant(0.5f, 4), 0.5f, "short");
  mixer.play(constant(-0.2f, 6), 1.0f, "long");
  // Filled with 7 so that frames after the last sound must be overwritten with silence, not left
  // alone or added to.
  std::vector<float> out(8, 7.0f);
  mixer.render(out.data(), out.size());
  // Frames 0 to 3 hold 0.5 * 0.5 - 0.2 * 1.0 = 0.05, frames 4 and 5 only the long sound's -0.2,
  // and the last two nothing.
  const std::vector<float> expected = {0.05f, 0.05f, 0.05f, 0.05f, -0.2f, -0.2f, 0.0f, 0.0f};
  for (std::size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  EXPECT_EQ(mixer.playingVoices(), 0);
  mixer.render(out.data(), out.size());
  for (float s : out) EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, LimitsGainsAndTheMixedLevel) {
  AudioMixer mixer;
  mixer.play(constant(0.9f, 4), 3.0f, "loud");
  EXPECT_EQ(mixer.voice(0).gain, 1.0f);
  mixer.play(constant(0.9f, 4), 1.0f, "loud too");
  mixer.play(constant(0.9f, 4), -1.0f, "negative");
  EXPECT_EQ(mixer.voice(2).gain, 0.0f);
  std::vector<float> out(4);
  mixer.render(out.data(), out.size());
  // The sum is 0.9 + 0.9 + 0 = 1.8, which is held at 1.0.
  for (float s : out) EXPECT_EQ(s, 1.0f);
}

}  // namespace
}  // namespace tilora::app
