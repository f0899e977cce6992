// The layer switcher's rows, looks and taps.
#include "app/screens/main/layer_switcher_presenter.hpp"

#include <QVariantMap>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

namespace tilora::app {

QString LayerSwitcherPresenter::accessibilityLabel() const {
  for (const Row& row : layerRows) {
    if (row.layer == current_) return QStringLiteral("Map Layer Mode: ") + QString::fromUtf8(row.title);
  }
  // Reached only if the current layer has no row; the label then lacks a title.
  return QStringLiteral("Map Layer Mode: ");
}

QVariantList LayerSwitcherPresenter::rows() const {
  QVariantList list;
  for (const Row& row : layerRows) {
    QVariantMap entry;
    entry["layer"] = static_cast<int>(row.layer);
    entry["symbol"] = QString::fromUtf8(row.symbol);
    entry["title"] = QString::fromUtf8(row.title);
    entry["subtitle"] = QString::fromUtf8(row.subtitle);
    entry["selected"] = row.layer == current_;
    entry["accessibilityLabel"] = QString::fromUtf8(row.title) + QStringLiteral(", ") + QString::fromUtf8(row.subtitle);
    list.push_back(entry);
  }
  return list;
}

// Emits only `rowsChanged`. The button's look and label depend on `current_` too, but are
// announced by the `changed` that the base's refresh emits after recompute or clear.
void LayerSwitcherPresenter::setCurrent(MapLayerMode layer) {
  if (layer == current_) return;
  current_ = layer;
  Q_EMIT rowsChanged();
}

void LayerSwitcherPresenter::recompute(const GameViewState& vm) {
  setCurrent(vm.mapLayerMode());
  const bool placing = vm.isPlacingHomeBase();
  // Closes only on the step into placement, which is why the previous state is kept in
  // `wasPlacing_`.
  if (placing && !wasPlacing_) expanded_ = false;
  wasPlacing_ = placing;
}

void LayerSwitcherPresenter::clear() {
  setCurrent(MapLayerMode::hybrid);
  expanded_ = false;
  wasPlacing_ = false;
}

void LayerSwitcherPresenter::tapButton() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  playGenericHaptic();
  // During placement the tap leaves the open flag alone and only puts up the banner.
  if (vm->isPlacingHomeBase()) {
    vm->sheets().setStatusBanner(std::string(placingBanner));
    refresh();
    return;
  }
  expanded_ = !expanded_;
  refresh();
}

void LayerSwitcherPresenter::chooseLayer(int layer) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // Closed before the mode is set, so any refresh that call triggers already sees a closed panel.
  // A number matching no row changes no layer but still closes it.
  expanded_ = false;
  for (const Row& row : layerRows) {
    // The view model ignores the layer already current.
    if (static_cast<int>(row.layer) == layer) vm->settings().setMapLayerMode(row.layer);
  }
  refresh();
}

void LayerSwitcherPresenter::collapse() {
  // Collapsing a closed panel emits nothing.
  if (!expanded_) return;
  expanded_ = false;
  refresh();
}

}  // namespace tilora::app
