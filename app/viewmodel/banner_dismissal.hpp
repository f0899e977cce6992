#pragma once
// The shared dismissal of the status and error banners: any non-empty banner
// restarts one 5-second wait, after which both clear (with a 0.25 s fade in
// QML). Time comes from the injected clock, so tests step a manual clock; the
// view model's single-shot timer only wakes it at the deadline.
#include <optional>

#include "core/base/date.hpp"

namespace tilora::app {

class BannerDismissal {
 public:
  static constexpr double delaySeconds = 5.0;
  static constexpr double fadeSeconds = 0.25;

  explicit BannerDismissal(const Clock& clock) : clock_(&clock) {}

  // Replaces any pending dismissal by one due 5 s from now.
  void schedule() { deadline_ = clock_->now().addingSeconds(delaySeconds); }
  void cancel() { deadline_.reset(); }
  const std::optional<Date>& deadline() const { return deadline_; }
  // Seconds until the deadline (0 when due), or none without one.
  std::optional<double> secondsRemaining() const;
  // True once, when a pending dismissal is due; it is then consumed.
  bool takeDue();

 private:
  const Clock* clock_;
  std::optional<Date> deadline_;
};

}  // namespace tilora::app
