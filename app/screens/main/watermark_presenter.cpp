// The version watermark's content; see watermark_presenter.hpp.
#include "app/screens/main/watermark_presenter.hpp"

#include "core/clientmodels/game_settings.hpp"
#include "core/model/app_version.hpp"

namespace tilora::app {

// Builds the short version text and copies the two switches that decide what the watermark shows.
// "1.4" with stage "Beta" gives "v1.4 Beta", while "Release" adds nothing; the comparison is
// case-sensitive.
std::string compactWatermarkText(std::string_view marketing, std::string_view stage) {
  std::string text = "v" + std::string(marketing);
  if (!stage.empty() && stage != "Release") text += " " + std::string(stage);
  return text;
}

WatermarkPresenter::WatermarkPresenter(QObject* parent)
    : HudPresenter({ViewField::gameSettings, ViewField::showFPSCounter}, parent) {}

QString WatermarkPresenter::versionText() const {
  return QString::fromStdString(compactWatermarkText(AppVersion::marketing, AppVersion::stage));
}

void WatermarkPresenter::recompute(const GameViewState& vm) {
  showsVersion_ = vm.gameSettings().interface.showBuildWatermark;
  showsCounter_ = vm.showFPSCounter();
}

// With both switches off the divider goes too, since it is derived from them.
void WatermarkPresenter::clear() {
  showsVersion_ = false;
  showsCounter_ = false;
}

}  // namespace tilora::app
