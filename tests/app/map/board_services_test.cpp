// The map's engine and state machine behind the view model's ports, the Qt
// frame ticker, and key presses arriving through the application's events.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/animation/board_animation_service.hpp"
#include "app/animation/qt_frame_ticker.hpp"
#include "app/map/input/interaction_state_service.hpp"
#include "app/map/input/mac_controls_manager.hpp"
#include "tests/app/map/recording_keyboard_target.hpp"

namespace tilora::app {
namespace {

TEST(BoardServices, PortsLeadToTheMapsOwnObjects) {
  ManualSteadyClock clock;
  BoardAnimationService animation(clock, [] { return std::make_unique<ManualFrameTicker>(); });
  InteractionStateService interaction;
  // Compares addresses: the port must lead to the very engine the service owns, not to an equal
  // one.
  EXPECT_EQ(BoardAnimationService::from(animation), &animation.engine());
  EXPECT_EQ(InteractionStateService::from(interaction), &interaction.machine());

  // A port implemented by some other class has no machine behind it, so the lookup gives null and
  // a caller has to allow for that.
  struct OtherPort final : InteractionStatePort {
    bool isQuickPourActive() const override { return false; }
    void cancelRangedTargeting() override {}
  } other;
  EXPECT_EQ(InteractionStateService::from(other), nullptr);
}

TEST(BoardServices, AnEmptyServerIdentityIsNone) {
  ManualSteadyClock clock;
  BoardAnimationService animation(clock, [] { return std::make_unique<ManualFrameTicker>(); });
  // With "" taken as an identity, an event of player "" would count as mine.
  animation.applyPresentationEvent(
      GamePresentationEvent::LRSent{.senderID = "", .recipientID = "someone", .amount = 2}, "me", "", HexCoordinate{},
      nullptr);
  EXPECT_TRUE(animation.engine().worldSpaceFloaters().empty());
}

TEST(BoardServices, CancellingRangedTargetingLeavesOtherPhasesAlone) {
  InteractionStateService interaction;
  interaction.enterCommandReady({1, 1});
  interaction.cancelRangedTargeting();
  // The phase keeps its coordinate as well; cancelling acts only while ranged targeting is active.
  EXPECT_TRUE(interaction.phase() == HexGesturePhase(hexGestureCorePhase::CommandReady{{1, 1}}));
  // Entered through the machine but cancelled through the service, which shows that both work on
  // one state. The phase then becomes idle and does not return to the earlier command.
  interaction.machine().enterRangedTargeting({2, 2});
  interaction.cancelRangedTargeting();
  EXPECT_TRUE(interaction.phase() == HexGesturePhase(hexGestureCorePhase::Idle{}));
  EXPECT_FALSE(interaction.machine().isRangedTargetingActive());
}

TEST(QtFrameTicker, TicksUntilStopped) {
  // The first call gives the factory, the second makes a ticker.
  auto ticker = qtFrameTickerFactory()();
  int ticks = 0;
  ticker->start(std::chrono::milliseconds(1), [&] { ++ticks; });
  EXPECT_TRUE(ticker->isRunning());
  // Runs the event loop while it waits, which a Qt timer needs in order to fire. It goes on as
  // soon as three ticks have come, which shows that the ticker repeats; the 180 seconds are only
  // an upper limit for a slow machine.
  QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 180000);
  ticker->stop();
  EXPECT_FALSE(ticker->isRunning());
}

TEST(MacControlsManager, KeyEventsAtAWindowAreTakenOnlyWhileAttached) {
  InMemoryPreferenceStore preferences;
  MacControlsManager manager(preferences, [] {});
  testing::RecordingKeyboardTarget game;
  QWindow window;
  // sendEvent delivers before it returns, so the log can be checked on the next line and the event
  // can live on the stack.
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&window, &event);
  };

  // The manager already exists here, but without an attached target the key goes nowhere.
  press(Qt::Key_R, Qt::NoModifier);
  EXPECT_TRUE(game.log.empty());

  manager.attach(game);
  EXPECT_TRUE(manager.isMonitoringKeys());
  // With Control held, the same key is not the plain shortcut and must not reach the target.
  press(Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(game.log.empty());
  press(Qt::Key_R, Qt::NoModifier);
  EXPECT_TRUE(game.did("reset north"));

  manager.detach(game);
  // Cleared after detaching, so the earlier reset entry cannot hide or stand in for a new one.
  game.log.clear();
  press(Qt::Key_R, Qt::NoModifier);
  EXPECT_TRUE(game.log.empty());
  EXPECT_EQ(manager.activeTarget(), nullptr);
}

}  // namespace
}  // namespace tilora::app
