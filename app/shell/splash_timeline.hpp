#pragma once
// The launch splash's fixed timeline of reveals and its once-only completion.
// Time comes from a Clock, so tests step it by hand; a QTimer only wakes the
// timeline at its next deadline and never decides anything itself.
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "core/base/date.hpp"

namespace tilora::app {

class SplashTimeline : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool showStudioMark READ showStudioMark NOTIFY changed)
  Q_PROPERTY(bool showIslandAndTitle READ showIslandAndTitle NOTIFY changed)
  Q_PROPERTY(bool canTapToSkip READ canTapToSkip NOTIFY changed)
  Q_PROPERTY(bool hasCompleted READ hasCompleted NOTIFY changed)
  Q_PROPERTY(bool running READ running NOTIFY changed)

 public:
  // Waits between the steps, in seconds.
  static constexpr double islandDelay = 0.26;
  static constexpr double tapDelay = 0.25;
  static constexpr double completeDelay = 1.35;

  explicit SplashTimeline(QObject* parent = nullptr);
  // Tests pass their clock; the default is the application clock.
  explicit SplashTimeline(const Clock& clock, QObject* parent = nullptr);
  ~SplashTimeline() override;

  bool showStudioMark() const { return showStudioMark_; }
  bool showIslandAndTitle() const { return showIslandAndTitle_; }
  bool canTapToSkip() const { return canTapToSkip_; }
  bool hasCompleted() const { return hasCompleted_; }
  bool running() const { return step_ > 0 && step_ < 4; }

  // Seconds on the island's clock: from construction until start(), then
  // from start() again.
  Q_INVOKABLE double elapsed() const;

  // Restarts the island clock and reveals the studio mark; once only.
  Q_INVOKABLE void start();
  // Runs every step whose time has come.
  Q_INVOKABLE void tick();
  // A tap anywhere: completes once the reveals are done, else nothing.
  Q_INVOKABLE void tap();
  // The splash left the screen early: the remaining steps run at once.
  Q_INVOKABLE void cancel();

 Q_SIGNALS:
  void changed();
  // Exactly once per timeline.
  void completed();

 private:
  void runStep();
  void complete();
  void scheduleWake();

  const Clock* clock_;
  Date startDate_;
  Date stepStarted_;
  int step_ = 0;  // 0 not started, 1 mark shown, 2 island shown, 3 tappable, 4 done
  bool showStudioMark_ = false;
  bool showIslandAndTitle_ = false;
  bool canTapToSkip_ = false;
  bool hasCompleted_ = false;
  QTimer wake_;
};

}  // namespace tilora::app
