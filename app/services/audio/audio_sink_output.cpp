// The Qt audio sink behind the mixer, on its own thread; see
// audio_sink_output.hpp.
#include "app/services/audio/audio_sink_output.hpp"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMessageLogContext>
#include <QMetaObject>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

#include "app/services/audio/audio_mixer.hpp"
#include "app/services/audio/sound_synthesis.hpp"

namespace tilora::app {

namespace {

constexpr qint64 bytesPerFrame = sizeof(float);
// About 80 ms queued in the server: a tap still sounds at once, and the
// sink's 20 ms feeding timer has room to run late without the stream running
// dry (at 40 ms it underran several times a second).
constexpr qint64 sinkBufferFrames = 3528;
// A block for readers that ask how much there is.
constexpr qint64 blockFrames = 441;
// A running sink pulls every few tens of milliseconds, but a server may hold
// a new stream back for over a second before it plays; this long without a
// pull means the stream has stopped for good.
constexpr std::int64_t stalledAfterNs = 2'500'000'000;

std::int64_t steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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

// The sink and its device; made, used and destroyed on the audio thread only.
class SinkStream final : public QObject {
  Q_OBJECT

 public:
  SinkStream(AudioMixer& mixer, StreamHealth& health, TaskQueue& pending)
      : mixer_(mixer), health_(health), pending_(pending) {}
  ~SinkStream() override { close(); }

  bool open() {
    close();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    const QAudioFormat format = streamFormat();
    if (output.isNull() || !output.isFormatSupported(format)) return false;
    // A fresh device as well: a sink that died may have left the old one in
    // any state.
    device_ = std::make_unique<MixerDevice>(mixer_, health_);
    device_->open(QIODevice::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(output, format);
    sink_->setBufferSize(sinkBufferFrames * bytesPerFrame);
    // Stopped means gone (the server dropped the stream, or it failed). An
    // underrun only leaves it idle; the pull watchdog tells whether it took
    // up pulling again.
    QObject::connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      if (state == QAudio::StoppedState) health_.open = false;
    });
    health_.lastPullNs = steadyNowNs();
    sink_->start(device_.get());
    const bool started = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
    health_.open = started;
    return started;
  }

  void close() {
    health_.open = false;
    if (sink_) {
      sink_->disconnect(this);
      sink_->stop();
    }
    sink_.reset();
    device_.reset();
  }

 public Q_SLOTS:
  // Named, so that Qt makes and frees the queued call in its own library.
  void runPending() {
    if (std::function<void()> task = pending_.pop()) task();
  }

 private:
  AudioMixer& mixer_;
  StreamHealth& health_;
  TaskQueue& pending_;
  std::unique_ptr<MixerDevice> device_;
  std::unique_ptr<QAudioSink> sink_;
};

qint64 MixerDevice::bytesAvailable() const { return blockFrames * bytesPerFrame + QIODevice::bytesAvailable(); }

qint64 MixerDevice::readData(char* data, qint64 maxSize) {
  health_.lastPullNs = steadyNowNs();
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

AudioSinkOutput::AudioSinkOutput(AudioMixer& mixer)
    : stream_(std::make_unique<SinkStream>(mixer, health_, pending_)) {
  thread_.setObjectName(QStringLiteral("tilora-audio"));
  stream_->moveToThread(&thread_);
  thread_.start();
}

AudioSinkOutput::~AudioSinkOutput() {
  // The stream is torn down where it lives, and freed there as its thread ends.
  SinkStream* stream = stream_.get();
  runOnAudioThread([stream] {
    stream->close();
    stream->deleteLater();
  });
  static_cast<void>(stream_.release());
  thread_.quit();
  thread_.wait();
}

bool AudioSinkOutput::start() {
  if (isRunning()) return true;
  QuietSoundServerWarnings quiet;
  bool started = false;
  runOnAudioThread([this, &started] { started = stream_->open(); });
  return started;
}

void AudioSinkOutput::runOnAudioThread(const std::function<void()>& task) {
  std::promise<void> done;
  std::future<void> finished = done.get_future();
  pending_.push([&task, &done] {
    task();
    done.set_value();
  });
  QMetaObject::invokeMethod(stream_.get(), "runPending", Qt::QueuedConnection);
  finished.wait();
}

bool AudioSinkOutput::isRunning() const {
  return health_.open && steadyNowNs() - health_.lastPullNs < stalledAfterNs;
}

AudioOutputFactory AudioSinkOutput::factory() {
  return [](AudioMixer& mixer) -> std::unique_ptr<AudioOutput> { return std::make_unique<AudioSinkOutput>(mixer); };
}

}  // namespace tilora::app

#include "audio_sink_output.moc"
