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

#include <cmath>
#include <cstring>

namespace {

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
  if (!pactl.waitForFinished(5000)) {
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
  if (!process.waitForFinished(5000)) {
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

TEST(AudioSinkOutput, PlaysThroughAPulseAudioNullSink) {
  for (const char* tool : {"pulseaudio", "pactl", "parec"}) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
      GTEST_SKIP() << "PulseAudio is not installed (no " << tool << " on PATH): the sound card test is skipped";
    }
  }
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QProcessEnvironment env = isolatedEnvironment(home);
  const QString socket = home.path() + "/run/native";
  const QString server = "unix:" + socket;

  QProcess daemon;
  daemon.setProcessEnvironment(env);
  daemon.setProcessChannelMode(QProcess::MergedChannels);  // kept for the failure message
  daemon.start("pulseaudio", {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1",
                              "--disable-shm=yes", "--log-target=stderr",
                              "-L", "module-null-sink sink_name=tilora_test rate=44100",
                              "-L", "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
  ASSERT_TRUE(daemon.waitForStarted(5000));
  QDeadlineTimer ready(15000);
  while (!pactlSucceeds(env, server, {"info"})) {
    if (daemon.state() == QProcess::NotRunning || ready.hasExpired()) {
      stop(daemon);
      GTEST_SKIP() << "PulseAudio is installed but its daemon did not come up here: "
                   << daemon.readAll().toStdString();
    }
    daemon.waitForFinished(100);  // returns early only if the daemon dies
  }

  // Without a short latency the monitor hands over its data in large late
  // chunks (or, at first, silence).
  QProcess recorder;
  recorder.setProcessEnvironment(env);
  recorder.start("parec", {"-s", server, "-d", "tilora_test.monitor", "--raw", "--format=float32le", "--rate=44100",
                           "--channels=1", "--latency-msec=10"});
  ASSERT_TRUE(recorder.waitForStarted(5000));
  QByteArray outputs;
  QDeadlineTimer recording(10000);
  while (!(pactlSucceeds(env, server, {"list", "short", "source-outputs"}, &outputs) && !outputs.trimmed().isEmpty())) {
    ASSERT_FALSE(recording.hasExpired()) << "the recorder never attached to the monitor";
    recorder.waitForReadyRead(50);
  }
  recorder.readAllStandardOutput();  // what came before the sound

  QProcess probe;
  QProcessEnvironment probeEnv = env;
  probeEnv.insert("PULSE_SERVER", server);
  probe.setProcessEnvironment(probeEnv);
  probe.start(TILORA_AUDIO_OUTPUT_PROBE, {"play"});
  ASSERT_TRUE(probe.waitForStarted(5000));
  QByteArray heard;
  QDeadlineTimer listening(20000);
  while (loudestSample(heard) < 0.01f && !listening.hasExpired()) {
    recorder.waitForReadyRead(100);
    heard += recorder.readAllStandardOutput();
  }
  ASSERT_TRUE(probe.waitForFinished(20000));
  const std::string probeSaid = probe.readAllStandardOutput().toStdString();
  EXPECT_EQ(probe.exitCode(), 0) << probeSaid << probe.readAllStandardError().toStdString();
  // The victory effect peaks near 0.3 at full volume.
  EXPECT_GT(loudestSample(heard), 0.01f) << "the null sink's monitor stayed silent; probe: " << probeSaid;
  EXPECT_LT(loudestSample(heard), 0.5f);
  stop(recorder);
  stop(daemon);
}

TEST(AudioSinkOutput, WithoutASoundServerTheGameIsSilentAndSaysNothing) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  QProcessEnvironment env = isolatedEnvironment(home);
  env.insert("PULSE_SERVER", "unix:" + home.path() + "/run/no-server-here");
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(TILORA_AUDIO_OUTPUT_PROBE, {"silent"});
  ASSERT_TRUE(probe.waitForFinished(20000));
  EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardOutput().toStdString();
  EXPECT_EQ(probe.readAllStandardError().toStdString(), "");
}

}  // namespace
