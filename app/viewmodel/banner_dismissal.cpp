// The banners' shared dismissal on the injected clock.
#include "app/viewmodel/banner_dismissal.hpp"

#include <algorithm>

namespace tilora::app {

std::optional<double> BannerDismissal::secondsRemaining() const {
  if (!deadline_) return std::nullopt;
  return std::max(0.0, deadline_->secondsSince(clock_->now()));
}

bool BannerDismissal::takeDue() {
  if (!deadline_ || clock_->now().secondsSince(*deadline_) < 0) return false;
  deadline_.reset();
  return true;
}

}  // namespace tilora::app
