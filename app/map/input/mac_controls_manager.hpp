#pragma once
// The program's one keyboard controller: it keeps the player's key layout
// (stored under "tilora.mac.controlBindings.v1" on every change), watches key
// presses while the game screen is attached, turns each into one control
// action and runs it on the attached game (KeyboardControlsTarget). Keys it
// does not use pass on untouched: with Control or Meta held, while a text
// field has focus, a modal window or a sheet is open, while the settings
// capture a binding, and outside the game.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "app/map/input/keyboard_controls.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/mac_control_bindings.hpp"
#include "core/dispatch/command_offer.hpp"

namespace tilora::app {

enum class MacQuickSlotTab { buildings, units };

// One key press as the controls see it.
struct MacKeyPress {
  std::optional<MacKeyCode> key;
  MacKeyModifiers modifiers;
  // Control or Meta: a system shortcut.
  bool systemModifierHeld = false;
  bool textInputFocused = false;
  bool modalWindowOpen = false;
};

class MacControlsManager final : public KeyboardControls {
  Q_OBJECT

 public:
  // Loads the stored layout. `hapticTick` plays the generic pattern when
  // haptics are on (nothing without one).
  explicit MacControlsManager(PreferenceStore& preferences, std::function<void()> hapticTick = {},
                              QObject* parent = nullptr);
  ~MacControlsManager() override;

  // ---- The key layout -----------------------------------------------------------
  const MacControlBindings& bindings() const override { return bindings_; }
  // Stores the layout; a failed write keeps it for this run.
  void setBindings(MacControlBindings bindings);
  void resetToDefaults() override;
  void applyPreset(MacControlPreset preset) override;
  void setBinding(MacKeyBinding binding, MacControlAction action) override;
  void applyPresetNamed(const QString& preset) override;
  bool setBindingFromQtKey(const QString& action, int qtKey, int qtModifiers) override;
  QString bindingBadge(const QString& action) const;
  QString presetName() const override;
  int bindingsRevision() const override { return bindingsRevision_; }

  // ---- Published state ------------------------------------------------------------
  bool isShowingShortcutsOverlay() const override { return isShowingShortcutsOverlay_; }
  void setShowingShortcutsOverlay(bool showing) override;
  bool isCapturingKeybinding() const override { return isCapturingKeybinding_; }
  void setCapturingKeybinding(bool capturing) override;
  MacQuickSlotTab activeQuickSlotTab() const { return activeQuickSlotTab_; }
  QString activeQuickSlotTabName() const override;
  // A click and the build or units key show the same tab.
  void selectQuickSlotTab(const QString& name) override;

  // ---- The camera hooks of the map ------------------------------------------------
  // (dx, dy) in points.
  std::function<void(double, double)> onCameraPan;
  // true zooms in.
  std::function<void(bool)> onCameraZoom;
  std::function<void(HexCoordinate)> onEnsureCoordinateVisible;
  void setCameraHooks(KeyboardCameraHooks hooks) override {
    onCameraPan = std::move(hooks.pan);
    onCameraZoom = std::move(hooks.zoom);
    onEnsureCoordinateVisible = std::move(hooks.ensureVisible);
  }

  // ---- Attachment -----------------------------------------------------------------
  // Makes `target` the game keys act on and starts watching key presses.
  void attach(KeyboardControlsTarget& target) override;
  // Stops watching; forgets the target when it is this one.
  void detach(KeyboardControlsTarget& target) override;
  KeyboardControlsTarget* activeTarget() const { return target_; }
  bool isMonitoringKeys() const { return monitoring_; }
  void playHapticTick() const override { tick(); }

  // A Qt key press, with the focus and modal state read from the application.
  bool handleQtKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);
  // Whether the press was used (and must go no further).
  bool handleKeyDown(const MacKeyPress& press);
  void execute(MacControlAction action, KeyboardControlsTarget& target);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tick() const;
  void setActiveQuickSlotTab(MacQuickSlotTab tab);
  void stepSelection(HexCompassDirection direction, KeyboardControlsTarget& target);
  void ensureOwnedTileSelectedIfNone(KeyboardControlsTarget& target);
  void executePrimaryTileAction(KeyboardControlsTarget& target);
  void runPrimaryOffer(const CommandOffer& offer, const HexTile& tile, KeyboardControlsTarget& target);
  void cancelOrDeselect(KeyboardControlsTarget& target);
  void executeQuickSlot(int index, KeyboardControlsTarget& target);
  void trainUnit(int index, const HexTile& tile, KeyboardControlsTarget& target);
  void pan(MacControlAction action, KeyboardControlsTarget& target);

  PreferenceStore& preferences_;
  std::function<void()> hapticTick_;
  MacControlBindings bindings_;
  int bindingsRevision_ = 0;
  bool isShowingShortcutsOverlay_ = false;
  MacQuickSlotTab activeQuickSlotTab_ = MacQuickSlotTab::buildings;
  bool isCapturingKeybinding_ = false;
  KeyboardControlsTarget* target_ = nullptr;
  bool monitoring_ = false;
};

}  // namespace tilora::app
