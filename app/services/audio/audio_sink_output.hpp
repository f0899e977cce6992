#pragma once
// The sound card: one QAudioSink (float, 44.1 kHz, mono) that pulls mixed
// blocks from the mixer through a QIODevice. The sink lives on a thread of
// its own, so a slow frame or a long load on the GUI thread never starves it.
// Without an output device the start fails quietly and the game stays
// silent.
//
// A stream can die under us (the sound server drops it, or the sink gives up
// after an underrun); it counts as running only while it keeps pulling, so
// the audio service notices and opens a fresh one.
#include <QIODevice>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <memory>

#include "app/services/audio/audio_output.hpp"
#include "app/services/threading/gui_thread_handover.hpp"

namespace tilora::app {

// What the audio thread tells the GUI thread about the stream.
struct StreamHealth {
  std::atomic<bool> open{false};             // a sink is started and has not stopped
  std::atomic<std::int64_t> lastPullNs{0};   // steady clock of the latest pull (or of the start)
};

// Endless stream of mixed frames; silence while no voice plays, so the sink
// never runs dry. Every read marks the stream alive.
class MixerDevice final : public QIODevice {
 public:
  MixerDevice(AudioMixer& mixer, StreamHealth& health) : mixer_(mixer), health_(health) {}
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  AudioMixer& mixer_;
  StreamHealth& health_;
};

class SinkStream;

class AudioSinkOutput final : public AudioOutput {
 public:
  explicit AudioSinkOutput(AudioMixer& mixer);
  ~AudioSinkOutput() override;

  // Opens a fresh sink and device on the audio thread, closing any earlier
  // one; waits for the answer.
  bool start() override;
  // Started, not stopped, and pulled within the last few seconds.
  bool isRunning() const override;

  static AudioOutputFactory factory();

 private:
  // Runs `task` on the audio thread and waits for it to end. The task and its
  // end cross through a queue and a promise, which ThreadSanitizer sees.
  void runOnAudioThread(const std::function<void()>& task);

  StreamHealth health_;
  TaskQueue pending_;
  QThread thread_;
  std::unique_ptr<SinkStream> stream_;
};

}  // namespace tilora::app
