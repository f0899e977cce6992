// The real audio sink. One test plays a sound through a private PulseAudio
// daemon's null sink and records the sink's monitor to hear it arrive; it
// skips where PulseAudio is not installed. The other checks that without any
// sound server the game stays silent and prints nothing. Both play in a probe
// process of their own (audio_output_probe.cpp).
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// How long a process or the sound server may take to start, answer or end:
// far beyond the work, so a loaded machine makes it late, never a verdict.
constexpr int ampleMs = 180'000;

// HOME and the runtime directory in a fresh temporary directory, so nothing
// touches the user's own sound settings or server.
QProcessEnvironment isolatedEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString root = home.path();
  QDir(root).mkpath("run");
  QFile::setPermissions(root + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("HOME", root);
  env.insert("XDG_RUNTIME_DIR", root + "/run");
  env.insert("XDG_CONFIG_HOME", root + "/.config");
  env.insert("XDG_CACHE_HOME", root + "/.cache");
  env.remove("PULSE_SERVER");
  env.remove("PULSE_SINK");
  return env;
}

bool pactlSucceeds(const QProcessEnvironment& env, const QString& server, const QStringList& arguments,
                   QByteArray* out = nullptr) {
  QProcess pactl;
  pactl.setProcessEnvironment(env);
  pactl.start("pactl", QStringList{"-s", server} + arguments);
  if (!pactl.waitForFinished(ampleMs)) {
    pactl.kill();
    pactl.waitForFinished();
    return false;
  }
  if (out) *out = pactl.readAllStandardOutput();
  return pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

void stop(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(ampleMs)) {
    process.kill();
    process.waitForFinished();
  }
}

float loudestSample(const QByteArray& raw) {
  float loudest = 0.0f;
  for (qsizetype i = 0; i + 4 <= raw.size(); i += 4) {
    float sample;
    std::memcpy(&sample, raw.constData() + i, sizeof sample);
    loudest = std::max(loudest, std::fabs(sample));
  }
  return loudest;
}

// A private PulseAudio daemon with one null sink, and a recorder on the
// sink's monitor. `ready` stays false (with `skipReason`) where PulseAudio is
// missing or will not start here.
class PrivateSoundServer {
 public:
  PrivateSoundServer() : env_(isolatedEnvironment(home_)) {}
  ~PrivateSoundServer() {
    stop(recorder_);
    stop(keepAwake_);
    stop(daemon_);
  }

  // Starts the daemon and the recorder; false with `skipReason` set when the
  // machine cannot, false with a failure recorded when it should but did not.
  bool start() {
    for (const char* tool : {"pulseaudio", "pactl", "parec", "pacat"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        skipReason = std::string("PulseAudio is not installed (no ") + tool + " on PATH): the sound card test is skipped";
        return false;
      }
    }
    const QString socket = home_.path() + "/run/native";
    server_ = "unix:" + socket;
    daemon_.setProcessEnvironment(env_);
    daemon_.setProcessChannelMode(QProcess::MergedChannels);  // kept for the skip message
    daemon_.start("pulseaudio", {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                                 "--disable-shm=yes", "--log-target=stderr",
                                 "-L", "module-null-sink sink_name=tilora_test rate=44100",
                                 "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    if (!daemon_.waitForStarted(ampleMs)) {
      ADD_FAILURE() << "pulseaudio did not start";
      return false;
    }
    QDeadlineTimer ready(ampleMs);
    while (!pactlSucceeds(env_, server_, {"info"})) {
      if (daemon_.state() == QProcess::NotRunning || ready.hasExpired()) {
        stop(daemon_);
        skipReason = "PulseAudio is installed but its daemon did not come up here: " + daemon_.readAll().toStdString();
        return false;
      }
      daemon_.waitForFinished(100);  // returns early only if the daemon dies
    }
    // A stream of silence keeps the sink running, so the monitor records
    // from the first moment of the game's stream on rather than from
    // whenever the sink has woken up.
    keepAwake_.setProcessEnvironment(env_);
    keepAwake_.start("pacat", {"-s", server_, "-d", "tilora_test", "--raw", "--format=float32le", "--rate=44100",
                               "--channels=1", "--latency-msec=10", "/dev/zero"});
    if (!keepAwake_.waitForStarted(ampleMs)) {
      ADD_FAILURE() << "pacat did not start";
      return false;
    }
    // Without a short latency the monitor hands over its data in large late
    // chunks (or, at first, silence).
    recorder_.setProcessEnvironment(env_);
    recorder_.start("parec", {"-s", server_, "-d", "tilora_test.monitor", "--raw", "--format=float32le",
                              "--rate=44100", "--channels=1", "--latency-msec=10"});
    if (!recorder_.waitForStarted(ampleMs)) {
      ADD_FAILURE() << "parec did not start";
      return false;
    }
    QByteArray outputs;
    QDeadlineTimer recording(ampleMs);
    while (!(pactlSucceeds(env_, server_, {"list", "short", "source-outputs"}, &outputs) &&
             !outputs.trimmed().isEmpty())) {
      if (recording.hasExpired()) {
        ADD_FAILURE() << "the recorder never attached to the monitor";
        return false;
      }
      recorder_.waitForReadyRead(50);
    }
    recorder_.readAllStandardOutput();  // what came before the sound
    return true;
  }

  // Starts the sound probe in `mode`, playing into the null sink.
  bool startProbe(QProcess& probe, const QString& mode) const {
    QProcessEnvironment env = env_;
    env.insert("PULSE_SERVER", server_);
    probe.setProcessEnvironment(env);
    probe.start(TILORA_AUDIO_OUTPUT_PROBE, {mode});
    return probe.waitForStarted(ampleMs);
  }

  // What the monitor recorded since the last call, waiting up to `ms`.
  QByteArray heard(int ms) {
    recorder_.waitForReadyRead(ms);
    return recorder_.readAllStandardOutput();
  }

  std::string skipReason;

 private:
  QTemporaryDir home_;
  QProcessEnvironment env_;
  QString server_;
  QProcess daemon_;
  QProcess keepAwake_;
  QProcess recorder_;
};

TEST(AudioSinkOutput, PlaysThroughAPulseAudioNullSink) {
  PrivateSoundServer sound;
  if (!sound.start()) {
    if (!sound.skipReason.empty()) GTEST_SKIP() << sound.skipReason;
    return;
  }
  QProcess probe;
  ASSERT_TRUE(sound.startProbe(probe, "play"));
  QByteArray heard;
  QDeadlineTimer listening(ampleMs);
  while (loudestSample(heard) < 0.01f && !listening.hasExpired()) heard += sound.heard(100);
  ASSERT_TRUE(probe.waitForFinished(ampleMs));
  const std::string probeSaid = probe.readAllStandardOutput().toStdString();
  EXPECT_EQ(probe.exitCode(), 0) << probeSaid << probe.readAllStandardError().toStdString();
  // The victory effect peaks near 0.3 at full volume.
  EXPECT_GT(loudestSample(heard), 0.01f) << "the null sink's monitor stayed silent; probe: " << probeSaid;
  EXPECT_LT(loudestSample(heard), 0.5f);
}

constexpr double quietGapMs = 250.0;

// Where sound starts after at least `quietGapMs` of quiet, in milliseconds
// from the start of the recording.
std::vector<double> burstOnsetsMs(const QByteArray& raw) {
  std::vector<double> onsets;
  const qsizetype frames = raw.size() / 4;
  qsizetype lastLoud = -static_cast<qsizetype>(quietGapMs * 44.1) - 1;
  for (qsizetype i = 0; i < frames; ++i) {
    float sample;
    std::memcpy(&sample, raw.constData() + i * 4, sizeof sample);
    if (std::fabs(sample) < 0.01f) continue;
    if (static_cast<double>(i - lastLoud) > quietGapMs * 44.1) onsets.push_back(static_cast<double>(i) / 44.1);
    lastLoud = i;
  }
  return onsets;
}

// A busy stretch of play: a sound every second or so while the GUI thread
// draws slow frames and once holds on for a second and a half. Every sound
// must reach the speakers, not only the first few seconds' worth.
TEST(AudioSinkOutput, EverySoundOfASessionReachesTheSink) {
  PrivateSoundServer sound;
  if (!sound.start()) {
    if (!sound.skipReason.empty()) GTEST_SKIP() << sound.skipReason;
    return;
  }
  QProcess probe;
  ASSERT_TRUE(sound.startProbe(probe, "session"));
  QByteArray heard;
  QString said;
  while (probe.state() != QProcess::NotRunning) {
    heard += sound.heard(100);
    said += QString::fromUtf8(probe.readAllStandardOutput());
    probe.waitForFinished(0);
  }
  heard += sound.heard(500);
  said += QString::fromUtf8(probe.readAllStandardOutput());
  ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
  // A healthy stream is never taken for a dead one.
  const std::string complaints = probe.readAllStandardError().toStdString();
  EXPECT_EQ(complaints, "");
  std::vector<double> eventsMs;
  for (const QString& line : said.split('\n', Qt::SkipEmptyParts)) {
    const QStringList words = line.split(' ');
    if (words.size() == 3 && words[0] == "event") eventsMs.push_back(words[2].toDouble());
  }
  ASSERT_EQ(eventsMs.size(), 10u) << "not every sound started: " << said.toStdString() << complaints;
  // Sounds closer than a gap of quiet are one burst on the recording.
  std::vector<double> expected;
  for (std::size_t i = 0; i < eventsMs.size(); ++i) {
    if (i == 0 || eventsMs[i] - eventsMs[i - 1] > quietGapMs) expected.push_back(eventsMs[i]);
  }
  const std::vector<double> bursts = burstOnsetsMs(heard);
  // The recording and the probe's clock start apart: take the shift that
  // lines up the most bursts with sounds.
  std::vector<double> unheard = expected;
  for (double burst : bursts) {
    for (double sound : expected) {
      std::vector<double> missing;
      for (double other : expected) {
        const bool heardIt = std::any_of(bursts.begin(), bursts.end(), [&](double b) {
          return std::fabs((b - burst) - (other - sound)) < 150.0;  // scheduling and queueing jitter
        });
        if (!heardIt) missing.push_back(other);
      }
      if (missing.size() < unheard.size()) unheard = missing;
    }
  }
  EXPECT_TRUE(unheard.empty()) << "sounds at these times (ms) were not heard: " << ::testing::PrintToString(unheard)
                            << "; bursts heard at " << ::testing::PrintToString(bursts) << "; probe said "
                            << said.toStdString() << complaints;
}

TEST(AudioSinkOutput, WithoutASoundServerTheGameIsSilentAndSaysNothing) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = isolatedEnvironment(home);
  env.insert("PULSE_SERVER", "unix:" + home.path() + "/run/no-server-here");
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(TILORA_AUDIO_OUTPUT_PROBE, {"silent"});
  ASSERT_TRUE(probe.waitForFinished(ampleMs));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString();
  EXPECT_EQ(probe.readAllStandardError().toStdString(), "");
}

}  // namespace
