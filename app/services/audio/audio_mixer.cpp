// Voice rotation and mixing; see audio_mixer.hpp.
#include "app/services/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::app {

// Sounds are handed to the voices in rotation by play and added together by render, one float per
// frame. Both work on the same voices under one mutex, as do the getters. A voice counts as
// playing exactly while it holds a buffer, which render drops once the end is reached.
int AudioMixer::play(std::shared_ptr<const SampleBuffer> buffer, float gain, std::string label) {
  std::lock_guard lock(mutex_);
  const auto index = static_cast<int>(nextVoice_ % voiceCount);
  ++nextVoice_;
  Voice& voice = voices_[static_cast<std::size_t>(index)];
  voice.buffer = std::move(buffer);
  // std::clamp would let NaN through, and one such voice would turn every frame it is added to
  // into NaN.
  voice.gain = std::isnan(gain) ? 0.0f : std::clamp(gain, 0.0f, 1.0f);
  voice.position = 0;
  lastLabel_ = label;
  voice.label = std::move(label);
  ++started_;
  return index;
}

void AudioMixer::render(float* out, std::size_t frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& voice : voices_) {
    if (!voice.buffer) continue;
    const SampleBuffer& samples = *voice.buffer;
    // Takes no more than is left: at position 900 of 1000 samples, a 256-frame block gets 100 from
    // this voice.
    const std::size_t count = std::min(frames, samples.size() - std::min(voice.position, samples.size()));
    const float* source = samples.data() + voice.position;
    for (std::size_t i = 0; i < count; ++i) out[i] += source[i] * voice.gain;
    voice.position += count;
    if (voice.position >= samples.size()) voice.buffer.reset();
  }
  // Several loud voices together must not leave the stream's range.
  for (std::size_t i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

AudioMixer::VoiceState AudioMixer::voice(int index) const {
  std::lock_guard lock(mutex_);
  // An index outside the voices throws std::out_of_range; a negative one becomes a huge unsigned
  // value and throws too.
  const Voice& voice = voices_.at(static_cast<std::size_t>(index));
  VoiceState state;
  state.label = voice.label;
  state.gain = voice.gain;
  state.position = voice.position;
  state.length = voice.buffer ? voice.buffer->size() : 0;
  state.playing = voice.buffer != nullptr;
  return state;
}

int AudioMixer::playingVoices() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.buffer != nullptr; }));
}

std::uint64_t AudioMixer::startedSounds() const {
  std::lock_guard lock(mutex_);
  return started_;
}

std::string AudioMixer::lastStartedLabel() const {
  std::lock_guard lock(mutex_);
  return lastLabel_;
}

}  // namespace tilora::app
