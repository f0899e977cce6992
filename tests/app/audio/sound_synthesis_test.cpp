// The synthesised sounds: lengths, a few samples of each recipe (reference
// values worked out from the recipes outside this code), silences, bounds,
// determinism and the cache.
#include "app/services/audio/sound_synthesis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace tilora::app {
namespace {

// Checks the synthesised sounds as buffers of samples, without playing them. Rows of SoundCase
// feed one parameterised test, where build turns a row's sound into a buffer and the Sample list
// names the frames to compare. The other tests walk whole families of sounds for what a few
// samples cannot show: silent edges, bounded values, the same result on a second call. The last
// test covers SoundBufferCache, which keeps one buffer per key and refuses pour steps out of
// range.
struct Sample {
  std::size_t frame;
  float value;
};

// The alternative held by sound picks the synthesiser, so a bare integer in the table is a pour
// step and an enum value belongs to one of the two effect families.
struct SoundCase {
  std::string name;
  std::variant<AudioSFXKind, int, TacticalSFXKey> sound;  // int: pour step
  std::size_t frames;
  std::vector<Sample> samples;
};

// Two alternatives are probed with get_if; what is left is a TacticalSFXKey, so the final std::get
// finds it. A fourth alternative would need its own branch before that line.
SampleBuffer build(const SoundCase& c) {
  if (const auto* kind = std::get_if<AudioSFXKind>(&c.sound)) return synthesizeToneStages(*kind);
  if (const auto* step = std::get_if<int>(&c.sound)) return synthesizePourStep(*step);
  return synthesizeTactical(std::get<TacticalSFXKey>(c.sound));
}

class SoundSamples : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSamples, HaveTheirLengthAndReferenceSamples) {
  const SoundCase& c = GetParam();
  const SampleBuffer buffer = build(c);
  // Fatal, because with a wrong length the frame numbers below could lie past the end.
  ASSERT_EQ(buffer.size(), c.frames);
  for (const Sample& s : c.samples) {
    EXPECT_NEAR(buffer.at(s.frame), s.value, 1e-6) << "frame " << s.frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRecipe, SoundSamples,
    ::testing::Values(
        SoundCase{"tileSelect", AudioSFXKind::tileSelect, 1852,
                  {{1, 0.000335009536f}, {100, -0.00699964305f}, {926, 0.0111073647f}}},
        SoundCase{"capture", AudioSFXKind::capture, 8820,
                  {{1, 0.0002159008f}, {100, 0.173676252f}, {4410, -0.0953697264f}, {8819, -7.73081155e-08f}}},
        SoundCase{"victory", AudioSFXKind::victory, 17199,
                  {{1, 0.000231614205f}, {100, 0.176909715f}, {8599, 0.0372783057f}}},
        SoundCase{"mineTrigger", AudioSFXKind::mineTrigger, 7056,
                  {{1, 0.00034934876f}, {100, -0.104100294f}, {3528, -0.171744615f}}},
        SoundCase{"strideStep", AudioSFXKind::strideStep, 1588,
                  {{1, 0.000184869554f}, {100, 0.0629416481f}, {794, 0.0809966773f}}},
        SoundCase{"pour0", 0, 4190, {{1, 0.000212988409f}, {132, -0.0469446108f}, {2000, -0.0481860824f}}},
        SoundCase{"pour3", 3, 4190, {{1, 0.000318408071f}, {132, 0.000914876407f}, {2000, 0.0206990391f}}},
        SoundCase{"pour5", 5, 4190, {{1, 0.000423685357f}, {132, -0.0922935456f}, {2000, -0.0768772885f}}},
        SoundCase{"beamDischarge", TacticalSFXKey::beamDischarge, 7938,
                  {{1, 0.000549756689f}, {500, 0.342590958f}, {3969, 0.0146965133f}, {7937, 1.1672563e-07f}}},
        SoundCase{"blastBeamDischarge", TacticalSFXKey::blastBeamDischarge, 13230,
                  {{1, 0.000564998365f}, {500, 0.12039189f}, {6615, 0.231050134f}, {13229, 2.77135115e-08f}}},
        SoundCase{"mortarLaunch", TacticalSFXKey::mortarLaunch, 7056,
                  {{1, 9.86280866e-05f}, {500, -0.21830219f}, {3528, 0.131739274f}}},
        SoundCase{"mortarImpact", TacticalSFXKey::mortarImpact, 12348,
                  {{0, 0.00335519109f}, {1, -0.00337478262f}, {500, 0.218366325f}, {6174, 0.100405671f}}},
        SoundCase{"raiderIncursionWarning", TacticalSFXKey::raiderIncursionWarning, 23814,
                  {{1, 2.34550898e-05f}, {500, -0.0998979807f}, {11907, -0.094038792f}}},
        SoundCase{"tradeDeliveryChime", TacticalSFXKey::tradeDeliveryChime, 13230,
                  {{1, 0.000176090354f}, {500, -0.111904733f}, {6615, -0.176850945f}}},
        SoundCase{"treatyCompletionBell", TacticalSFXKey::treatyCompletionBell, 20286,
                  {{1, 6.37226476e-05f}, {500, 0.036716383f}, {10143, 0.0426879264f}}}),
    [](const auto& info) { return info.param.name; });

// Every stage starts from silence (its attack ramps up from 0) and decays to
// exactly 0 on its last frame.
TEST(ToneStageSounds, StagesStartSilentAndEndAtZero) {
  for (const AudioSFXKind kind : allCases<AudioSFXKind>()) {
    const SampleBuffer buffer = synthesizeToneStages(kind);
    std::size_t offset = 0;
    // offset is the first frame of the current stage. Each duration is rounded to frames by
    // itself, so the sum of the stages can exceed the size of the buffer.
    for (const ToneStage& stage : stages(kind)) {
      const auto n = static_cast<std::size_t>(std::round(stage.duration * audioSampleRate));
      ASSERT_LT(offset, buffer.size()) << rawValue(kind);
      EXPECT_EQ(buffer[offset], 0.0f) << rawValue(kind) << " stage at " << offset;
      // For capture the stages take 3308 and 5513 frames, 8821 in a buffer of 8820. The second
      // stage would end at index 8820, which does not exist, so its closing zero is not looked
      // for.
      if (offset + n - 1 < buffer.size()) {
        EXPECT_EQ(buffer[offset + n - 1], 0.0f) << rawValue(kind);
      }
      offset += n;
    }
  }
}

// Rounded stages can overrun the whole sound's length by a frame; the
// overrun is dropped rather than written past the buffer.
TEST(ToneStageSounds, StagesLongerThanTheBufferAreCut) {
  const SampleBuffer capture = synthesizeToneStages(AudioSFXKind::capture);
  EXPECT_EQ(capture.size(), 8820u);  // stages of 3308 + 5513 frames
  // The last index is 8819, and 8819 - 3308 = 5511. The stage's closing zero is its frame 5512, so
  // a nonzero last sample shows that the tail was cut and not squeezed to fit.
  EXPECT_NE(capture.back(), 0.0f);   // the second stage's frame 5511
}

TEST(PourTones, TopThreeStepsShareTheOctave) {
  EXPECT_EQ(synthesizePourStep(5), synthesizePourStep(6));
  EXPECT_EQ(synthesizePourStep(5), synthesizePourStep(7));
  // Marks where the shared pitch begins; without it, steps that all sounded alike would pass.
  EXPECT_NE(synthesizePourStep(4), synthesizePourStep(5));
  for (int step = 0; step < pourStepCount; ++step) EXPECT_EQ(synthesizePourStep(step).front(), 0.0f);
}

TEST(TacticalSounds, StartSilentStayInRangeAndRepeatExactly) {
  for (const TacticalSFXKey key : allTacticalSFXKeys) {
    const SampleBuffer buffer = synthesizeTactical(key);
    EXPECT_EQ(buffer.size(), static_cast<std::size_t>(std::round(tacticalDuration(key) * audioSampleRate)));
    // The impact's noise tail has no attack.
    if (key != TacticalSFXKey::mortarImpact) {
      EXPECT_EQ(buffer.front(), 0.0f) << name(key);
    }
    // NaN fails both comparisons, so a recipe that yields one is caught here too.
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](float s) { return s >= -0.95f && s <= 0.95f; }));
    // Compared with no tolerance, so the noise in a recipe has to come out identical on each call.
    EXPECT_EQ(buffer, synthesizeTactical(key)) << name(key);
  }
}

TEST(TacticalSounds, RaiderWarningPausesBetweenItsCalls) {
  const SampleBuffer buffer = synthesizeTactical(TacticalSFXKey::raiderIncursionWarning);
  // The range is rounded inward, up at its start and down at its end, so a frame that still
  // belongs to a call is not taken for pause.
  const auto from = static_cast<std::size_t>(std::ceil(0.2 * audioSampleRate));
  const auto to = static_cast<std::size_t>(0.25 * audioSampleRate);
  EXPECT_TRUE(std::all_of(buffer.begin() + static_cast<std::ptrdiff_t>(from),
                          buffer.begin() + static_cast<std::ptrdiff_t>(to), [](float s) { return s == 0.0f; }));
  // Both probes stand a little off the pause, since a call's own edge samples can be zero.
  EXPECT_NE(buffer[from - 2], 0.0f);
  EXPECT_NE(buffer[to + 10], 0.0f);
}

TEST(SoundBufferCache, BuildsEachSoundOnceAndKeepsIt) {
  SoundBufferCache cache;
  const auto first = cache.toneStageBuffer(AudioSFXKind::tileSelect);
  EXPECT_EQ(first->size(), 1852u);
  // Compares addresses: an equal buffer built a second time would fail.
  EXPECT_EQ(cache.toneStageBuffer(AudioSFXKind::tileSelect).get(), first.get());
  // Steps 5 to 7 sound the same but are each kept under their own step.
  EXPECT_NE(cache.pourStepBuffer(5).get(), cache.pourStepBuffer(7).get());
  EXPECT_EQ(cache.pourStepBuffer(8), nullptr);
  EXPECT_EQ(cache.pourStepBuffer(-1), nullptr);
  EXPECT_EQ(cache.tacticalBuffer(TacticalSFXKey::mortarImpact).get(),
            cache.tacticalBuffer(TacticalSFXKey::mortarImpact).get());
  // tileSelect, pour steps 5 and 7 and mortarImpact make four. Repeated requests and the refused
  // steps 8 and -1 add no entry.
  EXPECT_EQ(cache.size(), 4u);
}

}  // namespace
}  // namespace tilora::app
