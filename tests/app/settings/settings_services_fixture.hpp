#pragma once
// What every settings page test starts from: a started view model and the
// audio and haptic services the pages write to, with a recording haptic
// performer and an audio output that plays nothing.
#include <memory>

#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/support/fake_audio_output.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app::testing {

struct SettingsServices {
  ViewModelHarness harness;
  std::unique_ptr<GameViewModel> vm = harness.start();
  AudioFixture audioFixture;
  std::unique_ptr<AudioService> audio = audioFixture.makeService();
  RecordingHapticPerformer performer;
  TactileFeedbackService tactile{audioFixture.preferences, performer, *audio, [](auto, auto) {}};
};

}  // namespace tilora::app::testing
