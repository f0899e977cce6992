#pragma once
// The Controls page: the keyboard layout's presets, its rows by category
// with their keys and conflicts, and live key capture. While a row captures,
// the program-wide key handling of the board is suspended and the next key
// press is taken by an application-wide event filter (installed ahead of
// every other handler, removed when capture ends): Command or Control passes
// on, an unmappable key is swallowed, Escape cancels (except for the action
// that owns Escape), any other key is stored with Shift and Option.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

#include "core/clientmodels/mac_control_bindings.hpp"

class QKeyEvent;

namespace tilora::app {

class GameViewState;

class KeyboardControls;
class TactileFeedback;

// Where the layout lives: the view model's keyboard-controls manager, which
// saves every change and plays its own haptic.
class ControlBindingsHost {
 public:
  virtual ~ControlBindingsHost() = default;
  virtual const MacControlBindings& bindings() const = 0;
  virtual void setBinding(MacKeyBinding binding, MacControlAction action) = 0;
  virtual void applyPreset(MacControlPreset preset) = 0;
  virtual void resetToDefaults() = 0;
  virtual void setCapturingKeybinding(bool capturing) = 0;
  // Called after every change of the layout.
  std::function<void()> onBindingsChanged;
};

// The host over `controls`; without it, the default layout, unchanged by
// any write.
std::unique_ptr<ControlBindingsHost> controlBindingsHostFor(KeyboardControls* controls);

// "<n> Keybinding Conflict", with an "s" unless n is 1.
std::string conflictBannerTitle(std::size_t count);

// What capture does with one key press.
enum class CaptureVerdict { passOn, swallow, cancelled, stored };

// A key press as capture sees it: the core key it maps to (none when it maps
// to none) and the modifiers held.
struct CapturedKey {
  std::optional<MacKeyCode> key;
  bool commandOrControl = false;
  bool shift = false;
  bool option = false;
};

// Qt's key event as the board's keyboard controls read it (their key table).
CapturedKey capturedKeyFromQt(const QKeyEvent& event);
using KeyEventMapper = std::function<CapturedKey(const QKeyEvent&)>;

class ControlsSettingsPresenter : public QObject {
  Q_OBJECT
  Q_MOC_INCLUDE("app/viewmodel/game_view_state.hpp")
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(int revision READ revision NOTIFY changed)
  Q_PROPERTY(QString capturingAction READ capturingActionId NOTIFY changed)
  Q_PROPERTY(QString preset READ presetId NOTIFY changed)
  Q_PROPERTY(bool isCustom READ isCustom NOTIFY changed)
  Q_PROPERTY(int conflictCount READ conflictCount NOTIFY changed)
  Q_PROPERTY(QString conflictTitle READ conflictTitle NOTIFY changed)

 public:
  explicit ControlsSettingsPresenter(QObject* parent = nullptr);
  ~ControlsSettingsPresenter() override;
  // Tests hand in their own; otherwise the view model's.
  void setHost(ControlBindingsHost* host);
  void setTactileService(TactileFeedback* service) { tactile_ = service; }
  void setKeyEventMapper(KeyEventMapper mapper) { mapper_ = std::move(mapper); }

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  int revision() const { return revision_; }
  std::optional<MacControlAction> capturingAction() const { return capturingAction_; }
  QString capturingActionId() const;
  QString presetId() const;
  bool isCustom() const;
  int conflictCount() const;
  QString conflictTitle() const;
  bool isFilterInstalled() const { return filter_ != nullptr; }

  // [{id, title, symbol, rows: [{id, title, subtitle, symbol, key, accessibleName,
  //   help, inConflict, conflictsWith, capturing}]}], in category order.
  // `revision` is not read: passing it makes a QML binding depend on it.
  Q_INVOKABLE QVariantList categories(int revision = 0) const;
  // The selectable presets: {id, title, subtitle, selected}.
  Q_INVOKABLE QVariantList presets(int revision = 0) const;
  Q_INVOKABLE void startCapture(const QString& actionId);
  Q_INVOKABLE void stopCapture();
  Q_INVOKABLE void choosePreset(const QString& presetId);
  Q_INVOKABLE void resetToDefaults();

  // One key press during capture; what the filter does with the event.
  CaptureVerdict handleKey(const CapturedKey& key);

 Q_SIGNALS:
  void viewModelChanged();
  void changed();

 private:
  // What it reads of the view model; null without one.
  const GameViewState* state() const;
  class Filter;
  ControlBindingsHost& host() const;
  TactileFeedback* tactile() const;
  void bump();
  void removeFilter();

  QPointer<GameViewState> viewModel_;
  ControlBindingsHost* host_ = nullptr;
  // The view model's manager's host, used when none was handed in.
  std::unique_ptr<ControlBindingsHost> ownHost_ = controlBindingsHostFor(nullptr);
  TactileFeedback* tactile_ = nullptr;
  KeyEventMapper mapper_;
  std::optional<MacControlAction> capturingAction_;
  std::unique_ptr<Filter> filter_;
  int revision_ = 0;
};

}  // namespace tilora::app
