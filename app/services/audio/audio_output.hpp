#pragma once
// Where mixed sound goes: the audio service asks an output to start pulling
// from its mixer on the first sound, and again on later sounds while it is
// not running. The real one is a Qt audio sink (audio_sink_output.hpp);
// tests give a stand-in.
#include <functional>
#include <memory>

namespace tilora::app {

class AudioMixer;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts pulling from the mixer; false when no device takes the stream.
  virtual bool start() = 0;
  virtual bool isRunning() const = 0;
};

// Makes the output for a mixer; may return nothing where there is no output.
using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>(AudioMixer&)>;

}  // namespace tilora::app
