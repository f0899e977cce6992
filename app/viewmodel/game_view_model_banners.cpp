// GameViewModel: the status and error banners' shared dismissal.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// Both banners clear together 5 seconds after the last text was shown.
void GameViewModel::scheduleBannerDismissal() {
  if (!bannerDismissTask_) {
    bannerDismissTask_ = std::make_unique<QTimer>();
    bannerDismissTask_->setSingleShot(true);
    bannerDismissTask_->setInterval(bannerSeconds * 1000);
    connect(bannerDismissTask_.get(), &QTimer::timeout, this, [this] {
      statusBanner_.set(std::nullopt);
      errorBanner_.set(std::nullopt);
    });
  }
  bannerDismissTask_->start();
}

}  // namespace tilora::app
