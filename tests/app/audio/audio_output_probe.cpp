// Sound through the real audio sink, in a process of its own so the sound
// server it talks to is the one its environment names (Qt connects once per
// process).
//   audio_output_probe play     plays the victory effect; exits 0 once the
//                               sink has pulled the whole sound, 1 when no
//                               output started, 2 on timeout;
//   audio_output_probe silent   exits 0 when no output started and the
//                               effect fell back to its system sound name;
//   audio_output_probe session  a scripted stretch of play: a sound every
//                               `eventSpacingMs`, with the GUI thread busy
//                               drawing frames in between as it is in the
//                               game and one long hold, as entering a mode
//                               makes, after a lead-in tick; prints "event <i> <ms>" (time since the
//                               first event) for each sound it started.
// Prints what happened, then leaves without Qt's teardown: under load Qt's
// PulseAudio backend can abort in its dispatch thread while the process shuts
// down, which says nothing about the sound played.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/services/audio/audio_service.hpp"
#include "app/services/audio/audio_sink_output.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace {

[[noreturn]] void finish(int code) {
  std::fflush(stdout);
  std::_Exit(code);
}

constexpr int sessionEvents = 10;
constexpr qint64 eventSpacingMs = 1200;
// A slow frame of a busy board: longer than the sink's queue, as frames of
// the map under a software renderer are.
constexpr qint64 busyFrameMs = 70;
constexpr int stallBeforeEvent = 3;
constexpr qint64 leadInMs = 2500;
constexpr qint64 stallMs = 1500;

void busyFor(qint64 ms) {
  QElapsedTimer busy;
  busy.start();
  while (busy.elapsed() < ms) {
  }
}

int playSession(tilora::app::AudioService& audio, tilora::ManualClock& uptime) {
  using Kind = tilora::AudioSFXKind;
  const std::array<Kind, 3> kinds{Kind::victory, Kind::capture, Kind::upgrade};
  QElapsedTimer session;
  // A lead-in tick opens the stream: a sound server holds a new stream's
  // first second or two back from its monitor, so the session proper starts
  // once the stream runs.
  audio.playTileSelect();
  session.start();
  while (session.elapsed() < leadInMs) QThread::msleep(20);
  session.restart();
  for (int i = 0; i < sessionEvents; ++i) {
    const qint64 due = i * eventSpacingMs;
    while (session.elapsed() < due) {
      busyFor(std::min(busyFrameMs, due - session.elapsed()));
      QCoreApplication::processEvents();
    }
    // Entering a mode holds the GUI thread for a while.
    if (i == stallBeforeEvent) busyFor(stallMs);
    // Every event is a fresh sound: past any cooldown.
    uptime.advance(10.0);
    const std::uint64_t before = audio.mixer().startedSounds();
    audio.playSFX(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    if (audio.mixer().startedSounds() != before) std::printf("event %d %lld\n", i, static_cast<long long>(session.elapsed()));
    std::fflush(stdout);
  }
  // The last sound plays out.
  while (session.elapsed() < sessionEvents * eventSpacingMs + 1500) {
    busyFor(busyFrameMs);
    QCoreApplication::processEvents();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 3;
  const bool expectSilent = std::strcmp(argv[1], "silent") == 0;
  tilora::InMemoryPreferenceStore preferences;
  tilora::ManualClock uptime(tilora::Date(1000));
  tilora::app::AudioService audio(preferences, uptime, tilora::app::AudioSinkOutput::factory());
  if (std::strcmp(argv[1], "session") == 0) finish(playSession(audio, uptime));
  audio.playVictory();
  const bool running = audio.output() && audio.output()->isRunning();
  if (expectSilent) {
    const auto& requests = audio.systemSoundRequests();
    const bool fellBack = requests.count("Glass") == 1;
    std::printf("running=%d fallback=%d\n", running ? 1 : 0, fellBack ? 1 : 0);
    finish(!running && fellBack && audio.mixer().startedSounds() == 0 ? 0 : 1);
  }
  if (!running) {
    std::printf("no output started\n");
    finish(1);
  }
  QDeadlineTimer deadline(10000);
  while (audio.mixer().playingVoices() > 0 && !deadline.hasExpired()) {
    // The sink pulls on its own thread; this one only looks now and then.
    QThread::msleep(20);
  }
  const auto voice = audio.mixer().voice(0);
  std::printf("played=%zu of %zu frames\n", voice.position, voice.length);
  finish(audio.mixer().playingVoices() == 0 ? 0 : 2);
}
