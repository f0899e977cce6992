// The My Region colour card; see color_picker_presenter.hpp.
#include "app/screens/hub/color_picker_presenter.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/shell_view_model.hpp"

namespace tilora::app {

// Marks the current choice among the preset colours and passes new picks to the shell. The current
// hex is normalised but the preset's is not, so presets must already hold the normalised form to
// be matched. Recompute rebuilds both swatch lists from the view state, while picks do nothing
// without a view model.
QVariantList colorSwatches(const std::vector<FactionColorPreset>& presets, const std::string& currentHex) {
  const std::string current = FactionColorPreset::normalizeHex(currentHex);
  QVariantList swatches;
  for (const FactionColorPreset& preset : presets) {
    swatches.append(QVariantMap{{"id", QString::fromStdString(preset.id())},
                                {"name", QString::fromStdString(preset.name())},
                                {"hex", QString::fromStdString(preset.hex())},
                                {"selected", preset.hex() == current}});
  }
  return swatches;
}

ColorPickerPresenter::ColorPickerPresenter(QObject* parent) : HudPresenter({}, parent) {}

void ColorPickerPresenter::recompute(const GameViewState& vm) {
  region_ = colorSwatches(FactionColorPreset::curatedRegionColors(), vm.localFactionColorHex());
  avatar_ = colorSwatches(FactionColorPreset::curatedAvatarColorways(), vm.localAvatarColorHex());
  hasAvatarOverride_ = vm.hasCustomAvatarColorwayOverride();
}

void ColorPickerPresenter::pickRegionColor(const QString& hex) {
  if (GameViewState* vm = viewModel()) vm->shell().setCustomFactionColor(hex.toStdString());
}

void ColorPickerPresenter::pickAvatarColor(const QString& hex) {
  if (GameViewState* vm = viewModel()) vm->shell().setCustomAvatarColorway(hex.toStdString());
}

// Clears the avatar's own colour by passing nullopt instead of a hex. With no override set it
// returns early, so the shell is not asked to store a change that changes nothing.
void ColorPickerPresenter::matchRegion() {
  const GameViewState* state = viewState();
  if (!state || !state->hasCustomAvatarColorwayOverride()) return;
  if (GameViewState* vm = viewModel()) vm->shell().setCustomAvatarColorway(std::nullopt);
}

}  // namespace tilora::app
