#pragma once
// The voices that sound at once. A sound starts on the next voice in turn,
// whether or not that voice is busy, so a seventh sound cuts the oldest of
// six. The output pulls mixed blocks; the mixer knows nothing of devices.
//
// The output may pull from its own thread, so the voices sit behind a lock;
// every other caller is the GUI thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "app/services/audio/sound_synthesis.hpp"

namespace tilora::app {

class AudioMixer {
 public:
  static constexpr int voiceCount = 6;

  struct VoiceState {
    std::string label;      // what the voice plays, e.g. "capture" or "tactical.mortarLaunch"
    float gain = 0.0f;      // 0...1
    std::size_t position = 0;  // next frame to mix
    std::size_t length = 0;    // frames of the buffer
    bool playing = false;
  };

  // Starts `buffer` at `gain` (limited to 0...1) on the next voice in turn,
  // cutting what that voice played. Returns the voice's index.
  int play(std::shared_ptr<const SampleBuffer> buffer, float gain, std::string label);

  // Writes the next `frames` mixed frames into `out` (silence where nothing
  // plays); voices that reach their end stop.
  void render(float* out, std::size_t frames);

  VoiceState voice(int index) const;
  int playingVoices() const;
  // Sounds started so far, and the label of the latest.
  std::uint64_t startedSounds() const;
  std::string lastStartedLabel() const;

 private:
  struct Voice {
    std::shared_ptr<const SampleBuffer> buffer;
    float gain = 0.0f;
    std::size_t position = 0;
    std::string label;
  };

  mutable std::mutex mutex_;
  std::array<Voice, voiceCount> voices_;
  std::uint64_t nextVoice_ = 0;
  std::uint64_t started_ = 0;
  std::string lastLabel_;
};

}  // namespace tilora::app
