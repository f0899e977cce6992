// One sound through the real audio sink, in a process of its own so the
// sound server it talks to is the one its environment names (Qt connects
// once per process). Plays the victory effect and then:
//   audio_output_probe play    exits 0 once the sink has pulled the whole
//                              sound, 1 when no output started, 2 on timeout;
//   audio_output_probe silent  exits 0 when no output started and the
//                              effect fell back to its system sound name.
// Prints one line saying what happened, then leaves without Qt's teardown:
// under load Qt's PulseAudio backend can abort in its dispatch thread while
// the process shuts down, which says nothing about the sound played.
#include <QCoreApplication>
#include <QDeadlineTimer>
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 3;
  const bool expectSilent = std::strcmp(argv[1], "silent") == 0;
  tilora::InMemoryPreferenceStore preferences;
  tilora::ManualClock uptime(tilora::Date(1000));
  tilora::app::AudioService audio(preferences, uptime, tilora::app::AudioSinkOutput::factory());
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
    // The sink pulls on its own timer, so there is always a next event.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  const auto voice = audio.mixer().voice(0);
  std::printf("played=%zu of %zu frames\n", voice.position, voice.length);
  finish(audio.mixer().playingVoices() == 0 ? 0 : 2);
}
