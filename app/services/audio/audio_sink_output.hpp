#pragma once
// The sound card: one QAudioSink (float, 44.1 kHz, mono) that pulls mixed
// blocks from the mixer through a QIODevice. Without an output device the
// start fails quietly and the game stays silent.
#include <QIODevice>
#include <memory>

#include "app/services/audio/audio_output.hpp"

class QAudioSink;

namespace tilora::app {

// Endless stream of mixed frames; silence while no voice plays, so the sink
// never runs dry and never has to be restarted.
class MixerDevice final : public QIODevice {
 public:
  explicit MixerDevice(AudioMixer& mixer) : mixer_(mixer) {}
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  AudioMixer& mixer_;
};

class AudioSinkOutput final : public AudioOutput {
 public:
  explicit AudioSinkOutput(AudioMixer& mixer);
  ~AudioSinkOutput() override;

  bool start() override;
  bool isRunning() const override;

  static AudioOutputFactory factory();

 private:
  MixerDevice device_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace tilora::app
