// The keyboard layout hosts of the Controls page: the view model's
// keyboard-controls manager, which saves each change and plays its haptic,
// or, where there is none, a layout that stays at the defaults.
#include "app/map/input/keyboard_controls.hpp"
#include "app/screens/settings/controls_settings_presenter.hpp"

namespace tilora::app {
namespace {

class ManagerHost final : public ControlBindingsHost {
 public:
  explicit ManagerHost(KeyboardControls& manager) : manager_(manager) {
    QObject::connect(&manager_, &KeyboardControls::bindingsChanged, &guard_, [this] {
      if (onBindingsChanged) onBindingsChanged();
    });
  }
  const MacControlBindings& bindings() const override { return manager_.bindings(); }
  void setBinding(MacKeyBinding binding, MacControlAction action) override { manager_.setBinding(binding, action); }
  void applyPreset(MacControlPreset preset) override { manager_.applyPreset(preset); }
  void resetToDefaults() override { manager_.resetToDefaults(); }
  void setCapturingKeybinding(bool capturing) override { manager_.setCapturingKeybinding(capturing); }

 private:
  KeyboardControls& manager_;
  // Takes the connection along when the host goes.
  QObject guard_;
};

class DefaultLayoutHost final : public ControlBindingsHost {
 public:
  const MacControlBindings& bindings() const override { return bindings_; }
  void setBinding(MacKeyBinding, MacControlAction) override {}
  void applyPreset(MacControlPreset) override {}
  void resetToDefaults() override {}
  void setCapturingKeybinding(bool) override {}

 private:
  MacControlBindings bindings_ = MacControlBindings::hexClusterDefault();
};

}  // namespace

std::unique_ptr<ControlBindingsHost> controlBindingsHostFor(KeyboardControls* controls) {
  if (controls) return std::make_unique<ManagerHost>(*controls);
  return std::make_unique<DefaultLayoutHost>();
}

}  // namespace tilora::app
