#pragma once
// What the view model, the map, the settings and QML ask of the program's
// keyboard controls: the player's key layout, the shortcuts guide and the
// capture flags they publish, the game screen they act on and the camera
// hooks of the map they move. The program's is the MacControlsManager the
// composition root builds; tests hand in their own.
#include <QObject>
#include <QPointer>
#include <QString>
#include <algorithm>
#include <functional>
#include <vector>

#include "app/map/input/keyboard_controls_target.hpp"
#include "core/clientmodels/mac_control_bindings.hpp"

namespace tilora::app {

// How the keys move the map that is shown; an empty hook does nothing.
struct KeyboardCameraHooks {
  // (dx, dy) in points.
  std::function<void(double, double)> pan;
  // true zooms in.
  std::function<void(bool)> zoom;
  std::function<void(HexCoordinate)> ensureVisible;
};

class KeyboardControls : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isShowingShortcutsOverlay READ isShowingShortcutsOverlay WRITE setShowingShortcutsOverlay NOTIFY
                 shortcutsOverlayChanged)
  Q_PROPERTY(bool isCapturingKeybinding READ isCapturingKeybinding WRITE setCapturingKeybinding NOTIFY
                 capturingKeybindingChanged)
  Q_PROPERTY(QString activeQuickSlotTab READ activeQuickSlotTabName NOTIFY activeQuickSlotTabChanged)
  Q_PROPERTY(QString presetName READ presetName NOTIFY bindingsChanged)
  Q_PROPERTY(int bindingsRevision READ bindingsRevision NOTIFY bindingsChanged)
  // The build or units key asked the selected tile's card to open its
  // drawer; the card takes the request once it shows that tile.
  Q_PROPERTY(bool hasPendingDrawerRequest READ hasPendingDrawerRequest NOTIFY drawerRequestChanged)

 public:
  using QObject::QObject;

  // ---- The key layout -----------------------------------------------------------
  virtual const MacControlBindings& bindings() const = 0;
  virtual void setBinding(MacKeyBinding binding, MacControlAction action) = 0;
  virtual void applyPreset(MacControlPreset preset) = 0;
  Q_INVOKABLE virtual void resetToDefaults() = 0;
  // Raw-value forms for QML; unknown names are ignored.
  Q_INVOKABLE virtual void applyPresetNamed(const QString& preset) = 0;
  // Binds the Qt key and modifiers to the action; false when the key is not
  // one the controls know.
  Q_INVOKABLE virtual bool setBindingFromQtKey(const QString& action, int qtKey, int qtModifiers) = 0;
  virtual QString presetName() const = 0;
  virtual int bindingsRevision() const = 0;

  // ---- Published state ------------------------------------------------------------
  virtual bool isShowingShortcutsOverlay() const = 0;
  virtual void setShowingShortcutsOverlay(bool showing) = 0;
  virtual bool isCapturingKeybinding() const = 0;
  virtual void setCapturingKeybinding(bool capturing) = 0;
  virtual QString activeQuickSlotTabName() const = 0;
  // The tile card's tabs: "buildings" or "units" (anything else is ignored).
  Q_INVOKABLE virtual void selectQuickSlotTab(const QString& name) = 0;

  // ---- The game and the map they act on -------------------------------------------
  // Makes `target` the game keys act on and starts watching key presses.
  virtual void attach(KeyboardControlsTarget& target) = 0;
  // Stops watching; forgets the target when it is this one.
  virtual void detach(KeyboardControlsTarget& target) = 0;
  // Replaces the hooks of the map moved before.
  virtual void setCameraHooks(KeyboardCameraHooks hooks) = 0;
  // The generic haptic, when haptics are on.
  virtual void playHapticTick() const = 0;

  // ---- Menus that take the keys ----------------------------------------------------
  // A drop-down menu that is open takes every key (Esc closes it): none acts
  // on the game behind it. A menu that goes away lets go.
  Q_INVOKABLE void holdKeysForMenu(QObject* menu, bool open) {
    std::erase_if(openMenus_, [menu](const QPointer<QObject>& m) { return !m || m == menu; });
    if (open && menu) openMenus_.emplace_back(menu);
  }
  bool hasPendingDrawerRequest() const { return pendingDrawerRequest_; }
  Q_INVOKABLE void takeDrawerRequest() {
    if (!pendingDrawerRequest_) return;
    pendingDrawerRequest_ = false;
    Q_EMIT drawerRequestChanged();
  }
  bool isMenuHoldingKeys() const {
    return std::any_of(openMenus_.begin(), openMenus_.end(), [](const QPointer<QObject>& m) { return !m.isNull(); });
  }

 Q_SIGNALS:
  void bindingsChanged();
  void shortcutsOverlayChanged();
  void capturingKeybindingChanged();
  void activeQuickSlotTabChanged();
  void drawerRequestChanged();

 protected:
  // Asks the card of the selected tile to open its drawer for this
  // selection only; the stored opening state stays as the player chose.
  void requestDrawer() {
    pendingDrawerRequest_ = true;
    Q_EMIT drawerRequestChanged();
  }

 private:
  std::vector<QPointer<QObject>> openMenus_;
  bool pendingDrawerRequest_ = false;
};

}  // namespace tilora::app
