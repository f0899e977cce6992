// The Controls page's layout view and key capture; see
// controls_settings_presenter.hpp.
#include "app/screens/settings/controls_settings_presenter.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"

#include "app/map/input/qt_key_mapping.hpp"
#include "app/services/haptics/tactile_feedback.hpp"

namespace tilora::app {

namespace {
// Presents the keyboard layout held by a ControlBindingsHost and captures one key press for a
// chosen action. startCapture marks the action, suspends the board's keys through the host and
// installs an application-wide Filter; the filter maps each press to a CapturedKey and passes it
// to handleKey, which stores, cancels, swallows or passes it on. Storing and cancelling both end
// in stopCapture, which undoes all three steps. Changes end in bump, whose higher revision_ and
// changed signal make QML read the rows and presets again.
QString controlsText(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
}  // namespace

std::string conflictBannerTitle(std::size_t count) {
  return std::to_string(count) + " Keybinding Conflict" + (count == 1 ? "" : "s");
}

CapturedKey capturedKeyFromQt(const QKeyEvent& event) {
  const MacKeyModifiers modifiers = macKeyModifiersFromQt(event.modifiers());
  // Command or Control gets a flag of its own instead of joining Shift and Option, because it
  // decides whether capture takes the press at all and is never part of a stored binding.
  return {.key = macKeyCodeFromQtKey(event.key()),
          .commandOrControl = isSystemShortcutModifier(event.modifiers()),
          .shift = modifiers.contains(MacKeyModifiers::shift),
          .option = modifiers.contains(MacKeyModifiers::option)};
}

// Sees every key press of the application before the focus item does: Qt
// Quick re-sends a window's key event to its focus item, so only the
// window's copy is acted on.
class ControlsSettingsPresenter::Filter : public QObject {
 public:
  explicit Filter(ControlsSettingsPresenter& owner) : owner_(owner) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    // Qt sends ShortcutOverride ahead of the KeyPress, so one press can come through here twice;
    // only the KeyPress goes on to handleKey, otherwise the first event would already end the
    // capture.
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWindowType()) return false;
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    // An empty mapper gives a CapturedKey without a key, which handleKey swallows while capture
    // goes on.
    const CapturedKey key = owner_.mapper_ ? owner_.mapper_(keyEvent) : CapturedKey{};
    // Tested before the override is accepted, so Command and Control shortcuts keep working during
    // capture.
    if (key.commandOrControl) return false;
    if (type == QEvent::ShortcutOverride) {
      // Claimed, so no shortcut (Escape closing the sheet among them) takes
      // the press before capture sees it.
      event->accept();
      return true;
    }
    // Storing or cancelling runs stopCapture, which destroys this filter while its eventFilter is
    // still on the stack. Only the returned verdict may be used after the call, no member.
    return owner_.handleKey(key) != CaptureVerdict::passOn;
  }

 private:
  ControlsSettingsPresenter& owner_;
};

ControlsSettingsPresenter::ControlsSettingsPresenter(QObject* parent)
    : QObject(parent), mapper_(&capturedKeyFromQt) {}

ControlsSettingsPresenter::~ControlsSettingsPresenter() {
  // Leaving the page ends capture and gives the board its keys back.
  removeFilter();
  // Releases the host directly instead of through stopCapture, which would also emit changed from
  // an object being destroyed.
  if (capturingAction_) host().setCapturingKeybinding(false);
}

// The host is borrowed and has to outlive its use here; null goes back to ownHost_.
void ControlsSettingsPresenter::setHost(ControlBindingsHost* host) {
  host_ = host;
  bump();
}

GameViewState* ControlsSettingsPresenter::viewModel() const { return viewModel_; }
const GameViewState* ControlsSettingsPresenter::state() const { return viewModel_.data(); }

void ControlsSettingsPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // A capture in progress belongs to the manager it started on.
  if (capturingAction_ && !host_) stopCapture();
  viewModel_ = viewModel;
  // This assignment destroys the previous own host, so the capture on it has to be stopped first,
  // while host() still reaches the old manager. A capture on a host handed in through setHost
  // carries on.
  ownHost_ = controlBindingsHostFor(viewModel_ ? state()->programServices().controls : nullptr);
  Q_EMIT viewModelChanged();
  bump();
}

// ownHost_ starts as the default layout and setViewModel always replaces it with another host, so
// there is one to fall back on even without a view model.
ControlBindingsHost& ControlsSettingsPresenter::host() const { return host_ ? *host_ : *ownHost_; }
TactileFeedback* ControlsSettingsPresenter::tactile() const { return tactileFor(tactile_, viewModel_); }

void ControlsSettingsPresenter::bump() {
  // Raised before the signal, so a handler of changed already reads the new number.
  ++revision_;
  Q_EMIT changed();
}

QString ControlsSettingsPresenter::capturingActionId() const {
  return capturingAction_ ? controlsText(rawValue(*capturingAction_)) : QString();
}
QString ControlsSettingsPresenter::presetId() const { return controlsText(rawValue(host().bindings().preset)); }
bool ControlsSettingsPresenter::isCustom() const { return host().bindings().preset == MacControlPreset::custom; }
int ControlsSettingsPresenter::conflictCount() const { return static_cast<int>(host().bindings().allConflicts().size()); }
QString ControlsSettingsPresenter::conflictTitle() const {
  return QString::fromStdString(conflictBannerTitle(host().bindings().allConflicts().size()));
}

QVariantList ControlsSettingsPresenter::categories(int) const {
  const MacControlBindings& layout = host().bindings();
  QVariantList out;
  for (MacControlCategory category : allCases<MacControlCategory>()) {
    QVariantList rows;
    for (MacControlAction action : macControlAction::actions(category)) {
      const MacKeyBinding binding = layout.binding(action);
      // The row names only the first of these: a key shared with two other actions sets inConflict
      // but shows one title.
      const auto conflicts = layout.conflictingActions(binding, action);
      const QString actionTitle = controlsText(title(action));
      const QString key = QString::fromStdString(binding.displayText());
      // An empty capturingAction_ equals no action, so outside capture every row has capturing
      // false.
      rows.push_back(QVariantMap{
          {"id", controlsText(rawValue(action))},
          {"title", actionTitle},
          {"subtitle", controlsText(subtitle(action))},
          {"symbol", controlsText(systemImage(action))},
          {"key", key},
          {"accessibleName", "Rebind " + actionTitle + ", currently " + key},
          {"help", "Click to rebind " + actionTitle},
          {"inConflict", !conflicts.empty()},
          {"conflictsWith", conflicts.empty() ? QString() : "Conflicts w/ " + controlsText(title(conflicts.front()))},
          {"capturing", capturingAction_ == action},
      });
    }
    out.push_back(QVariantMap{{"id", controlsText(rawValue(category))},
                              {"title", controlsText(title(category))},
                              {"symbol", controlsText(systemImage(category))},
                              {"rows", rows}});
  }
  return out;
}

QVariantList ControlsSettingsPresenter::presets(int) const {
  QVariantList out;
  const MacControlPreset current = host().bindings().preset;
  for (MacControlPreset preset : macControlPreset::selectablePresets()) {
    out.push_back(QVariantMap{{"id", controlsText(rawValue(preset))},
                              {"title", controlsText(shortLabel(preset))},
                              {"subtitle", controlsText(subtitle(preset))},
                              {"selected", preset == current}});
  }
  return out;
}

void ControlsSettingsPresenter::startCapture(const QString& actionId) {
  const auto action = enumFromRawValue<MacControlAction>(actionId.toStdString());
  // An unknown id returns before stopCapture, so a capture already running on another row is left
  // alone.
  if (!action) return;
  // Ends a capture on another row and removes its filter before the new one goes in. It bumps as
  // well, so one start raises revision_ by two, for example from 4 to 6.
  stopCapture();
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
  capturingAction_ = *action;
  host().setCapturingKeybinding(true);
  // The filter installed last runs first: ahead of the board's own handler.
  filter_ = std::make_unique<Filter>(*this);
  // A filter on the application object sees events for windows and items alike, which is why
  // Filter tests for a window.
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(filter_.get());
  bump();
}

void ControlsSettingsPresenter::removeFilter() {
  // stopCapture also runs when nothing is being captured, as from choosePreset, so a missing
  // filter is normal here.
  if (!filter_) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_.get());
  filter_.reset();
}

void ControlsSettingsPresenter::stopCapture() {
  removeFilter();
  capturingAction_.reset();
  host().setCapturingKeybinding(false);
  bump();
}

CaptureVerdict ControlsSettingsPresenter::handleKey(const CapturedKey& key) {
  if (!capturingAction_ || key.commandOrControl) return CaptureVerdict::passOn;
  // Capture stays open after an unmappable key and waits for the next press.
  if (!key.key) return CaptureVerdict::swallow;
  const MacControlAction action = *capturingAction_;
  // For cancelOrDeselect, Escape falls through and is stored like any other key, so that row has
  // no key that cancels its capture.
  if (*key.key == MacKeyCode::escape && action != MacControlAction::cancelOrDeselect) {
    stopCapture();
    if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
    return CaptureVerdict::cancelled;
  }
  MacKeyModifiers modifiers;
  if (key.shift) modifiers.insert(MacKeyModifiers::shift);
  if (key.option) modifiers.insert(MacKeyModifiers::option);
  // No haptic is triggered here, unlike on cancelling, because the keyboard-controls manager plays
  // its own for a change.
  host().setBinding(MacKeyBinding(*key.key, modifiers), action);
  stopCapture();
  return CaptureVerdict::stored;
}

void ControlsSettingsPresenter::choosePreset(const QString& presetId) {
  const auto preset = enumFromRawValue<MacControlPreset>(presetId.toStdString());
  if (!preset) return;
  // Ends capture before the layout changes, so the next key press cannot overwrite a binding of
  // the preset just chosen.
  stopCapture();
  host().applyPreset(*preset);
  bump();
}

void ControlsSettingsPresenter::resetToDefaults() {
  stopCapture();
  host().resetToDefaults();
  if (viewModel_) viewModel_->sheets().setStatusBanner("Controls restored to Hex Cluster defaults");
  bump();
}

}  // namespace tilora::app
