// The program's keyboard layout host for the Controls page: the shared
// keyboard-controls manager, which saves each change and plays its haptic.
#include "app/map/input/mac_controls_manager.hpp"
#include "app/screens/settings/controls_settings_presenter.hpp"

namespace tilora::app {
namespace {

class ManagerHost final : public ControlBindingsHost {
 public:
  ManagerHost() {
    QObject::connect(&manager(), &MacControlsManager::bindingsChanged, &manager(), [this] {
      if (onBindingsChanged) onBindingsChanged();
    });
  }
  const MacControlBindings& bindings() const override { return manager().bindings(); }
  void setBinding(MacKeyBinding binding, MacControlAction action) override { manager().setBinding(binding, action); }
  void applyPreset(MacControlPreset preset) override { manager().applyPreset(preset); }
  void resetToDefaults() override { manager().resetToDefaults(); }
  void setCapturingKeybinding(bool capturing) override { manager().setCapturingKeybinding(capturing); }

 private:
  static MacControlsManager& manager() { return MacControlsManager::shared(); }
};

}  // namespace

ControlBindingsHost& sharedControlBindingsHost() {
  static ManagerHost host;
  return host;
}

}  // namespace tilora::app
