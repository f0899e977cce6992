#pragma once
// An audio service for tests: a memory store, a manual uptime clock and an
// output that starts (or refuses to) as told, so what plays is read from the
// mixer's voices and no sound card is touched.
#include <memory>

#include "app/services/audio/audio_output.hpp"
#include "app/services/audio/audio_service.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app::testing {

struct FakeOutputState {
  bool startSucceeds = true;
  bool running = false;
  int made = 0;
  int starts = 0;
};

class FakeAudioOutput final : public AudioOutput {
 public:
  explicit FakeAudioOutput(FakeOutputState& state) : state_(state) {}
  bool start() override {
    ++state_.starts;
    state_.running = state_.startSucceeds;
    return state_.running;
  }
  bool isRunning() const override { return state_.running; }

 private:
  FakeOutputState& state_;
};

// `output` is the effects' output; `systemOutput` the one the system-sound
// stand-ins play on, told apart by the mixer it is made for.
struct AudioFixture {
  InMemoryPreferenceStore preferences;
  ManualClock uptime{Date(1000)};
  FakeOutputState output;
  FakeOutputState systemOutput;

  // The service last made; the factory asks it which mixer is which.
  const AudioService* made = nullptr;

  std::unique_ptr<AudioService> makeService() {
    auto service = std::make_unique<AudioService>(
        preferences, uptime, [this](AudioMixer& mixer) -> std::unique_ptr<AudioOutput> {
          FakeOutputState& state = made && &mixer == &made->systemSoundMixer() ? systemOutput : output;
          ++state.made;
          return std::make_unique<FakeAudioOutput>(state);
        });
    made = service.get();
    return service;
  }
};

}  // namespace tilora::app::testing
