// The stand-ins of the program-wide services; see program_services.hpp.
#include "app/viewmodel/program_services.hpp"

#include "app/services/account/account_link_service.hpp"
#include "app/services/account/session_vault.hpp"
#include "app/services/audio/audio_service.hpp"
#include "app/services/haptics/haptic_feedback_performer.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "core/backend/supabase_transport.hpp"

namespace tilora::app {
namespace {

// Every request fails as with no network: a stand-in never reaches a server.
class NoNetwork final : public HTTPTransport {
 public:
  // Throws before looking at the request or the stop token, so a caller lands in its
  // connection-error path and never sees a response with a status.
  HTTPResponse send(const HTTPRequest&, std::stop_token) override {
    throw URLError(URLError::Code::cannotConnectToHost, "no network for this view model");
  }
};

}  // namespace

// The result can be null even with a view model, when its record holds no tactile service, so
// callers check it before use. The pointer is borrowed, never owned.
TactileFeedback* tactileFor(TactileFeedback* injected, const GameViewState* viewModel) {
  if (injected) return injected;
  return viewModel ? viewModel->programServices().tactile : nullptr;
}

AudioControls* audioFor(AudioControls* injected, const GameViewState* viewModel) {
  if (injected) return injected;
  return viewModel ? viewModel->programServices().audio : nullptr;
}

AccountLink* accountsFor(AccountLink* injected, const GameViewState* viewModel) {
  if (injected) return injected;
  return viewModel ? viewModel->programServices().accounts : nullptr;
}

// Members are built in declaration order, whatever the initializer list says. The tactile service
// takes the performer and the audio service by name, so both must stay declared above it; they are
// then also destroyed after it.
struct ProgramServiceStandIns::Parts {
  Parts(PreferenceStore& preferences, const Clock& clock)
      : audio(preferences, clock, AudioOutputFactory{}),
        tactile(preferences, performer, audio),
        accounts(AccountLinkService::Dependencies{std::make_shared<NoNetwork>(), &preferences,
                                                  new MemorySessionVault(), &clock, nullptr}) {}

  AudioService audio;
  RecordingHapticPerformer performer;
  TactileFeedbackService tactile;
  AccountLinkService accounts;
  OnboardingUIState onboardingUI;
};

ProgramServiceStandIns::ProgramServiceStandIns(PreferenceStore& preferences, const Clock& clock)
    : parts_(std::make_unique<Parts>(preferences, clock)) {}

// Defined here because Parts is complete only in this file, and the unique_ptr needs the whole
// type to delete it.
ProgramServiceStandIns::~ProgramServiceStandIns() = default;

// Fills four members only; null controls and geography stay null. Members already set are kept, so
// a second call changes nothing. The pointers lead into parts_, so the record must not be used
// after this object is gone.
void ProgramServiceStandIns::fill(ProgramServices& services) {
  if (!services.accounts) services.accounts = &parts_->accounts;
  if (!services.tactile) services.tactile = &parts_->tactile;
  if (!services.audio) services.audio = &parts_->audio;
  if (!services.onboardingUI) services.onboardingUI = &parts_->onboardingUI;
}

}  // namespace tilora::app
