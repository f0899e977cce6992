// The Qt audio sink behind the mixer; see audio_sink_output.hpp.
#include "app/services/audio/audio_sink_output.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMessageLogContext>
#include <cstdio>
#include <cstring>

#include "app/services/audio/audio_mixer.hpp"
#include "app/services/audio/sound_synthesis.hpp"

namespace tilora::app {

namespace {

constexpr qint64 bytesPerFrame = sizeof(float);
// About 40 ms queued in the device: short enough that a tap sounds at once.
constexpr qint64 sinkBufferFrames = 1764;
// A block for readers that ask how much there is.
constexpr qint64 blockFrames = 441;

QAudioFormat streamFormat() {
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(audioSampleRate));
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Float);
  return format;
}

// A machine without a sound server is an ordinary case here (the game is then
// silent), but Qt's PulseAudio backend reports it as a warning when it first
// looks for devices. Only those lines are dropped, only while we look.
QtMessageHandler handlerOutsideStart = nullptr;

void dropSoundServerWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message.startsWith(QLatin1String("PulseAudioService:")) ||
                               message.startsWith(QLatin1String("QAudioSink")) ||
                               message.startsWith(QLatin1String("QPulseAudio")))) {
    return;
  }
  if (handlerOutsideStart) {
    handlerOutsideStart(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

class QuietSoundServerWarnings {
 public:
  QuietSoundServerWarnings() { handlerOutsideStart = qInstallMessageHandler(dropSoundServerWarnings); }
  ~QuietSoundServerWarnings() { qInstallMessageHandler(handlerOutsideStart); }
  QuietSoundServerWarnings(const QuietSoundServerWarnings&) = delete;
  QuietSoundServerWarnings& operator=(const QuietSoundServerWarnings&) = delete;
};

}  // namespace

qint64 MixerDevice::bytesAvailable() const { return blockFrames * bytesPerFrame + QIODevice::bytesAvailable(); }

qint64 MixerDevice::readData(char* data, qint64 maxSize) {
  const qint64 frames = maxSize / bytesPerFrame;
  if (frames <= 0) return 0;
  // The sink's buffer carries no alignment promise.
  float block[512];
  qint64 done = 0;
  while (done < frames) {
    const qint64 count = std::min<qint64>(frames - done, 512);
    mixer_.render(block, static_cast<std::size_t>(count));
    std::memcpy(data + done * bytesPerFrame, block, static_cast<std::size_t>(count * bytesPerFrame));
    done += count;
  }
  return done * bytesPerFrame;
}

AudioSinkOutput::AudioSinkOutput(AudioMixer& mixer) : device_(mixer) {}

AudioSinkOutput::~AudioSinkOutput() {
  if (sink_) sink_->stop();
}

bool AudioSinkOutput::start() {
  if (isRunning()) return true;
  QuietSoundServerWarnings quiet;
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  const QAudioFormat format = streamFormat();
  if (output.isNull() || !output.isFormatSupported(format)) return false;
  if (sink_) sink_->stop();
  sink_ = std::make_unique<QAudioSink>(output, format);
  sink_->setBufferSize(sinkBufferFrames * bytesPerFrame);
  if (!device_.isOpen()) device_.open(QIODevice::ReadOnly);
  sink_->start(&device_);
  return isRunning();
}

bool AudioSinkOutput::isRunning() const {
  if (!sink_ || sink_->error() != QAudio::NoError) return false;
  const QAudio::State state = sink_->state();
  return state == QAudio::ActiveState || state == QAudio::IdleState;
}

AudioOutputFactory AudioSinkOutput::factory() {
  return [](AudioMixer& mixer) -> std::unique_ptr<AudioOutput> { return std::make_unique<AudioSinkOutput>(mixer); };
}

}  // namespace tilora::app
