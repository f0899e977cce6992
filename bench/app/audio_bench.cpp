// The cost of the game's sound: synthesising every sound once (what the
// first plays cost on the GUI thread) against copying as many samples, and
// mixing one 10 ms block with all six voices busy against copying the same
// samples, plus that block's cost as a percentage of the 10 ms it lasts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/services/audio/audio_mixer.hpp"
#include "app/services/audio/sound_synthesis.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

std::size_t everySoundsFrames() {
  std::size_t frames = 0;
  for (const AudioSFXKind kind : allCases<AudioSFXKind>()) frames += synthesizeToneStages(kind).size();
  for (int step = 0; step < pourStepCount; ++step) frames += synthesizePourStep(step).size();
  for (const TacticalSFXKey key : allTacticalSFXKeys) frames += synthesizeTactical(key).size();
  return frames;
}

void BM_SynthesizeEverySound(benchmark::State& state) {
  for (auto _ : state) {
    for (const AudioSFXKind kind : allCases<AudioSFXKind>()) benchmark::DoNotOptimize(synthesizeToneStages(kind));
    for (int step = 0; step < pourStepCount; ++step) benchmark::DoNotOptimize(synthesizePourStep(step));
    for (const TacticalSFXKey key : allTacticalSFXKeys) benchmark::DoNotOptimize(synthesizeTactical(key));
  }
  state.counters["frames"] = static_cast<double>(everySoundsFrames());
}
BENCHMARK(BM_SynthesizeEverySound)->Unit(benchmark::kMicrosecond);

// Baseline: a fresh buffer of the same total length, filled by copying.
void BM_CopyEverySoundsSamples(benchmark::State& state) {
  const SampleBuffer source(everySoundsFrames(), 0.25f);
  for (auto _ : state) {
    SampleBuffer copy(source);
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyEverySoundsSamples)->Unit(benchmark::kMicrosecond);

constexpr std::size_t blockFrames = 441;  // 10 ms at 44.1 kHz

void BM_MixBlockSixVoices(benchmark::State& state) {
  AudioMixer mixer;
  // The longest sound on every voice; restarted whenever it ends.
  const auto sound = std::make_shared<const SampleBuffer>(synthesizeTactical(TacticalSFXKey::raiderIncursionWarning));
  const auto fill = [&] {
    for (int i = 0; i < AudioMixer::voiceCount; ++i) mixer.play(sound, 0.8f, "bench");
  };
  fill();
  std::vector<float> block(blockFrames);
  std::size_t mixed = 0;
  for (auto _ : state) {
    mixer.render(block.data(), block.size());
    benchmark::DoNotOptimize(block.data());
    mixed += blockFrames;
    if (mixed + blockFrames > sound->size()) {
      state.PauseTiming();
      fill();
      mixed = 0;
      state.ResumeTiming();
    }
  }
  // Time per block as a percentage of the 10 ms it plays for: inverted, a
  // rate of 0.0001 per iteration reads elapsed / iterations / 0.01 s x 100.
  state.counters["percentOfRealTime"] =
      benchmark::Counter(0.0001, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBlockSixVoices)->Unit(benchmark::kNanosecond);

// Baseline: the same six voices' samples of one block, copied.
void BM_CopyBlockSixVoices(benchmark::State& state) {
  const SampleBuffer source(blockFrames * AudioMixer::voiceCount, 0.25f);
  std::vector<float> out(source.size());
  for (auto _ : state) {
    std::copy(source.begin(), source.end(), out.begin());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CopyBlockSixVoices)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"synthesis of every sound vs copying its samples", "BM_SynthesizeEverySound", "BM_CopyEverySoundsSamples", 0},
       {"mixing a 10 ms block, 6 voices, vs copying them", "BM_MixBlockSixVoices", "BM_CopyBlockSixVoices", 0},
       {"mixing a 10 ms block, 6 voices: % of its 10 ms", "BM_MixBlockSixVoices:percentOfRealTime", "", 0}});
}
