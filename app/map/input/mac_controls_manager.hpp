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

#include "app/map/input/keyboard_controls_target.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/mac_control_bindings.hpp"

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

class MacControlsManager : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isShowingShortcutsOverlay READ isShowingShortcutsOverlay WRITE setShowingShortcutsOverlay NOTIFY
                 shortcutsOverlayChanged)
  Q_PROPERTY(bool isCapturingKeybinding READ isCapturingKeybinding WRITE setCapturingKeybinding NOTIFY
                 capturingKeybindingChanged)
  Q_PROPERTY(QString activeQuickSlotTab READ activeQuickSlotTabName NOTIFY activeQuickSlotTabChanged)
  Q_PROPERTY(QString presetName READ presetName NOTIFY bindingsChanged)
  Q_PROPERTY(int bindingsRevision READ bindingsRevision NOTIFY bindingsChanged)

 public:
  // Loads the stored layout. `hapticTick` plays the generic pattern when
  // haptics are on (nothing without one).
  explicit MacControlsManager(PreferenceStore& preferences, std::function<void()> hapticTick = {},
                              QObject* parent = nullptr);
  ~MacControlsManager() override;

  // ---- The key layout -----------------------------------------------------------
  const MacControlBindings& bindings() const { return bindings_; }
  // Stores the layout; a failed write keeps it for this run.
  void setBindings(MacControlBindings bindings);
  Q_INVOKABLE void resetToDefaults();
  void applyPreset(MacControlPreset preset);
  void setBinding(MacKeyBinding binding, MacControlAction action);
  // Raw-value forms for QML; unknown names are ignored.
  Q_INVOKABLE void applyPresetNamed(const QString& preset);
  // Binds the Qt key and modifiers to the action; false when the key is not
  // one the controls know.
  Q_INVOKABLE bool setBindingFromQtKey(const QString& action, int qtKey, int qtModifiers);
  QString bindingBadge(const QString& action) const;
  QString presetName() const;
  int bindingsRevision() const { return bindingsRevision_; }

  // ---- Published state ------------------------------------------------------------
  bool isShowingShortcutsOverlay() const { return isShowingShortcutsOverlay_; }
  void setShowingShortcutsOverlay(bool showing);
  bool isCapturingKeybinding() const { return isCapturingKeybinding_; }
  void setCapturingKeybinding(bool capturing);
  MacQuickSlotTab activeQuickSlotTab() const { return activeQuickSlotTab_; }
  QString activeQuickSlotTabName() const;
  // The tile card's tabs: "buildings" or "units" (anything else is ignored),
  // so a click and the build or units key show the same tab.
  Q_INVOKABLE void selectQuickSlotTab(const QString& name);

  // ---- The camera hooks of the map ------------------------------------------------
  // (dx, dy) in points.
  std::function<void(double, double)> onCameraPan;
  // true zooms in.
  std::function<void(bool)> onCameraZoom;
  std::function<void(HexCoordinate)> onEnsureCoordinateVisible;

  // ---- Attachment -----------------------------------------------------------------
  // Makes `target` the game keys act on and starts watching key presses.
  void attach(KeyboardControlsTarget& target);
  // Stops watching; forgets the target when it is this one.
  void detach(KeyboardControlsTarget& target);
  KeyboardControlsTarget* activeTarget() const { return target_; }
  bool isMonitoringKeys() const { return monitoring_; }
  // The generic haptic, when haptics are on.
  void playHapticTick() const { tick(); }

  // A Qt key press, with the focus and modal state read from the application.
  bool handleQtKeyPress(int qtKey, Qt::KeyboardModifiers modifiers);
  // Whether the press was used (and must go no further).
  bool handleKeyDown(const MacKeyPress& press);
  void execute(MacControlAction action, KeyboardControlsTarget& target);

 Q_SIGNALS:
  void bindingsChanged();
  void shortcutsOverlayChanged();
  void capturingKeybindingChanged();
  void activeQuickSlotTabChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tick() const;
  void setActiveQuickSlotTab(MacQuickSlotTab tab);
  void stepSelection(HexCompassDirection direction, KeyboardControlsTarget& target);
  void ensureOwnedTileSelectedIfNone(KeyboardControlsTarget& target);
  void executePrimaryTileAction(KeyboardControlsTarget& target);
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
