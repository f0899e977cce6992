// The window's view model and the services it runs on; see program_root.hpp.
#include "app/composition/program_root.hpp"

#include "app/animation/board_animation_service.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "app/services/geography/geography_loader.hpp"
#include "app/services/haptics/haptic_feedback_performer.hpp"
#include "app/services/rendering/graphics_renderer.hpp"
#include "app/viewmodel/geography_refresh.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "app/viewmodel/service_adapters.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

// The one haptic service of the program plays its sounds on the program's
// audio; the keyboard controls tick on it. Both are reached by QML too, so
// their instances are made here and the QML engine asks for them by name.
TactileFeedbackService& TactileFeedbackService::shared() {
  static RecordingHapticPerformer performer;
  static auto* instance = new TactileFeedbackService(sharedPreferences(), performer, AudioService::shared());
  return *instance;
}

MacControlsManager& MacControlsManager::shared() {
  static auto* instance = new MacControlsManager(
      sharedPreferences(), [] { TactileFeedbackService::shared().performPattern(HapticPattern::generic); });
  return *instance;
}

namespace {

// The program-wide services, behind the ports the view model calls. One set
// for the process: every view model of a run plays through the same ones.
ViewModelServices programServices(PreferenceStore& preferences) {
  static AudioServiceAdapter audio(AudioService::shared());
  static TactileFeedbackAdapter haptics(TactileFeedbackService::shared());
  static GameCenterAdapter gameCenter(GameCenterService::shared());
  static LocalNotificationAdapter notifications(LocalNotificationService::shared());
  static AccountNoticeAdapter accountNotices(AccountLinkService::shared());
  static SystemSleepAdapter systemSleep(SystemSleepMonitor::shared());
  ViewModelServices services;
  services.locationManager = std::make_unique<StrideLocationAdapter>(std::make_unique<StrideLocationManager>());
  services.geographyClassifier = makeMapGeographyClassifier(preferences, GeographyLoader::shared());
  services.interactionStateMachine = std::make_unique<InteractionStateService>();
  services.hexBoardAnimationEngine = std::make_unique<BoardAnimationService>();
  services.audio = &audio;
  services.haptics = &haptics;
  services.gameCenter = &gameCenter;
  services.notifications = &notifications;
  services.accountNotices = &accountNotices;
  services.systemSleep = &systemSleep;
  services.renderer = currentGraphicsRenderer();
  services.program = ProgramServices{.accounts = &AccountLinkService::shared(),
                                     .tactile = &TactileFeedbackService::shared(),
                                     .audio = &AudioService::shared(),
                                     .gameCenter = &GameCenterService::shared(),
                                     .onboardingUI = &OnboardingUIState::shared(),
                                     .controls = &MacControlsManager::shared(),
                                     .geography = &GeographyLoader::shared()};
  return services;
}

}  // namespace

std::unique_ptr<GameViewModel> makeProgramViewModel(PreferenceStore& preferences, const Clock& clock,
                                                    QObject* parent) {
  GameViewModel::Dependencies dependencies;
  dependencies.preferences = &preferences;
  dependencies.clock = &clock;
  dependencies.services = programServices(preferences);
  return std::make_unique<GameViewModel>(std::move(dependencies), parent);
}

}  // namespace tilora::app
