#pragma once
// The program-wide services the view model and the screens reach directly:
// the account link, haptics, audio, the onboarding flags, the keyboard
// controls and the installed geography, each behind an interface. The
// composition root builds the concrete ones once and hands this record to
// the view model; presenters read it from the view model they are given. A
// view model built without the root gets its own inert stand-ins (see
// ViewModelServices::fillStandIns), never the platform's services.
#include <memory>

namespace tilora {
class Clock;
class PreferenceStore;
}  // namespace tilora

namespace tilora::app {

class GameViewState;
class AccountLink;
class AudioControls;
class GeographySource;
class KeyboardControls;
class OnboardingFlags;
class TactileFeedback;

struct ProgramServices {
  AccountLink* accounts = nullptr;
  TactileFeedback* tactile = nullptr;
  AudioControls* audio = nullptr;
  OnboardingFlags* onboardingUI = nullptr;
  // The map's keyboard controls; null: no keyboard controls (the view model
  // only carries them to the map and the settings).
  KeyboardControls* controls = nullptr;
  // Null: no geography data installed (the basemap stays empty).
  GeographySource* geography = nullptr;
};

// The service a screen uses: the one handed to it (a test's), else its view
// model's; null with neither.
TactileFeedback* tactileFor(TactileFeedback* injected, const GameViewState* viewModel);
AudioControls* audioFor(AudioControls* injected, const GameViewState* viewModel);
AccountLink* accountsFor(AccountLink* injected, const GameViewState* viewModel);

// What a view model built without the root runs on: a signed-out account
// link with no network, counted haptics, silent audio and onboarding flags of
// its own. Owned by that view model.
class ProgramServiceStandIns {
 public:
  ProgramServiceStandIns(PreferenceStore& preferences, const Clock& clock);
  ~ProgramServiceStandIns();
  ProgramServiceStandIns(const ProgramServiceStandIns&) = delete;
  ProgramServiceStandIns& operator=(const ProgramServiceStandIns&) = delete;

  // Points every null member of `services` at a stand-in.
  void fill(ProgramServices& services);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tilora::app
