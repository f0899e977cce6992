// The program's services, built once, and the view models on them; see
// program_root.hpp.
#include "app/composition/program_root.hpp"

#include <QDBusConnection>

#include "app/animation/board_animation_service.hpp"
#include "app/composition/qml_services.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "app/services/account/account_link_service.hpp"
#include "app/services/account/session_vault.hpp"
#include "app/services/audio/audio_service.hpp"
#include "app/services/audio/audio_sink_output.hpp"
#include "app/services/audio/uptime_clock.hpp"
#include "app/services/geography/geography_loader.hpp"
#include "app/services/haptics/haptic_feedback_performer.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/services/notifications/desktop_notification_center.hpp"
#include "app/services/notifications/local_notification_service.hpp"
#include "app/services/power/system_sleep_monitor.hpp"
#include "app/services/rendering/graphics_renderer.hpp"
#include "app/services/signin/game_center_service.hpp"
#include "app/ui/appearance.hpp"
#include "app/viewmodel/geography_refresh.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "app/viewmodel/service_adapters.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/random.hpp"

namespace tilora::app {

// In the order they depend on each other: the haptics play their sounds on
// the program's audio, the keyboard controls tick on the haptics.
struct ProgramRoot::Parts {
  // Members are built in the order they are declared below, not in the order of this list, and
  // destroyed in reverse. A service that takes another by reference must therefore be declared
  // after it. Members missing from the list are default-constructed at their place in that order.
  Parts(PreferenceStore& preferences, const Clock& clock)
      : preferences(preferences),
        clock(clock),
        audio(preferences, uptime, AudioSinkOutput::factory()),
        tactile(preferences, performer, audio),
        controls(preferences, [this] { tactile.performPattern(HapticPattern::generic); }),
        accounts(AccountLinkService::Dependencies{std::make_shared<CurlHTTPTransport>(), &preferences,
                                                  new KeychainSessionVault(), &systemClock(), nullptr}),
        gameCenter(std::make_unique<AbsentGameCenterPlatform>()),
        notificationCenter(QDBusConnection::sessionBus(), systemClock()),
        notifications(notificationCenter, systemClock(), systemRandom()),
        sleep(QDBusConnection::systemBus()),
        audioPort(audio),
        hapticsPort(tactile),
        gameCenterPort(gameCenter),
        notificationPort(notifications),
        accountNoticePort(accounts),
        sleepPort(sleep) {}

  // Only references are kept, so the caller's store and clock must outlive this object and the
  // view models made from it.
  PreferenceStore& preferences;
  const Clock& clock;
  Appearance appearance;
  // Declared ahead of the audio service, whose constructor receives it.
  UptimeClock uptime;
  AudioService audio;
  // The desktop has no haptic engine: patterns are counted.
  RecordingHapticPerformer performer;
  // Receives both the performer and the audio service, so it has to stay below them.
  TactileFeedbackService tactile;
  // Its callback captures this object and plays a generic pattern on the haptics, which are
  // declared earlier and so outlive it.
  MacControlsManager controls;
  AccountLinkService accounts;
  GameCenterService gameCenter;
  // Uses the session bus, while the sleep monitor listens on the system bus. The notification
  // service below is built on this object.
  DesktopNotificationCenter notificationCenter;
  LocalNotificationService notifications;
  SystemSleepMonitor sleep;
  OnboardingUIState onboardingUI;
  // One loader is shared by the geography classifier, the view models' program services and the
  // root's accessor.
  GeographyLoader geography;

  // The view model's ports over the services above.
  AudioServiceAdapter audioPort;
  // Like the other ports, it is declared after the service it wraps and so is destroyed before it.
  TactileFeedbackAdapter hapticsPort;
  GameCenterAdapter gameCenterPort;
  LocalNotificationAdapter notificationPort;
  AccountNoticeAdapter accountNoticePort;
  SystemSleepAdapter sleepPort;
  // Has no service behind it; view models receive its address directly.
  ProgramActivation activation;
};

ProgramRoot::ProgramRoot(PreferenceStore& preferences, const Clock& clock)
    : parts_(std::make_unique<Parts>(preferences, clock)) {}

// Defined here because destroying the parts needs their complete type, which only this source file
// has.
ProgramRoot::~ProgramRoot() = default;

// Each call creates a new location adapter, classifier, interaction state machine and animation
// engine, which the view model's services own. Everything else is passed as a pointer into the
// shared parts, so two view models would use the same audio, accounts and controls, and this root
// must outlive them.
std::unique_ptr<GameViewModel> ProgramRoot::makeViewModel(QObject* parent) const {
  // The parts sit behind a pointer, so this const method can still hand out mutable services.
  Parts& p = *parts_;
  ViewModelServices services;
  services.locationManager = std::make_unique<StrideLocationAdapter>(std::make_unique<StrideLocationManager>());
  services.geographyClassifier = makeMapGeographyClassifier(p.preferences, p.geography);
  services.interactionStateMachine = std::make_unique<InteractionStateService>();
  services.hexBoardAnimationEngine = std::make_unique<BoardAnimationService>();
  services.audio = &p.audioPort;
  services.haptics = &p.hapticsPort;
  services.gameCenter = &p.gameCenterPort;
  services.notifications = &p.notificationPort;
  services.accountNotices = &p.accountNoticePort;
  services.systemSleep = &p.sleepPort;
  services.activation = &p.activation;
  services.renderer = currentGraphicsRenderer();
  // These are the concrete services, next to the ports set above: audio, haptics and accounts are
  // reached both ways, and both lead to the same objects.
  services.program = ProgramServices{.accounts = &p.accounts,
                                     .tactile = &p.tactile,
                                     .audio = &p.audio,
                                     .onboardingUI = &p.onboardingUI,
                                     .controls = &p.controls,
                                     .geography = &p.geography};
  GameViewModel::Dependencies dependencies;
  dependencies.preferences = &p.preferences;
  dependencies.clock = &p.clock;
  // The bundle holds unique pointers and cannot be copied; it is empty of them after this line.
  dependencies.services = std::move(services);
  return std::make_unique<GameViewModel>(std::move(dependencies), parent);
}

// Gives QML the same account, haptics and controls objects that the view models get, so a change
// made on one side is seen by the other. Only addresses are passed, so the root must stay alive
// while the engine uses them.
void ProgramRoot::exposeTo(QQmlEngine& engine) const {
  Parts& p = *parts_;
  exposeServicesTo(engine, QmlServices{.appearance = &p.appearance,
                                       .accounts = &p.accounts,
                                       .tactile = &p.tactile,
                                       .controls = &p.controls});
}

// This and the next two accessors return the shared objects themselves, valid only as long as the
// root lives.
Appearance& ProgramRoot::appearance() const { return parts_->appearance; }
AccountLinkService& ProgramRoot::accounts() const { return parts_->accounts; }
GeographyLoader& ProgramRoot::geography() const { return parts_->geography; }

}  // namespace tilora::app
