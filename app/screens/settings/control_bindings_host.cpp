// The program's keyboard layout host for the Controls page; see
// controls_settings_presenter.hpp.
#include "app/screens/settings/controls_settings_presenter.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// The layout as stored in the shared preferences, saved on every change.
class StoredBindingsHost final : public ControlBindingsHost {
 public:
  StoredBindingsHost() : bindings_(MacControlBindings::load(sharedPreferences())) {}
  const MacControlBindings& bindings() const override { return bindings_; }
  void setBinding(MacKeyBinding binding, MacControlAction action) override {
    bindings_.setBinding(binding, action);
    changed();
  }
  void applyPreset(MacControlPreset preset) override {
    bindings_.applyPreset(preset);
    changed();
  }
  void resetToDefaults() override {
    bindings_.resetToDefaults();
    changed();
  }
  void setCapturingKeybinding(bool) override {}

 private:
  void changed() {
    try {
      bindings_.save(sharedPreferences());
    } catch (const PreferenceWriteError&) {
      // Kept for this run; the next change tries again.
    }
    if (onBindingsChanged) onBindingsChanged();
  }
  MacControlBindings bindings_;
};

}  // namespace

ControlBindingsHost& sharedControlBindingsHost() {
  static StoredBindingsHost host;
  return host;
}

}  // namespace tilora::app
