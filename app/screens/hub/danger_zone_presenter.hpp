#pragma once
// The My Region danger zone: shown only to a linked account on the developer
// allow-list, asked afresh on every build. Both of its confirmed actions
// wipe this device first; the global server reset then asks the server to
// reset the shared world, which the server itself must authorise.
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

class DangerZonePresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isOpen READ isOpen NOTIFY changed)

 public:
  explicit DangerZonePresenter(QObject* parent = nullptr);
  // Tests hand in their own; without one the allow-list of the view model's
  // account service (closed without a view model).
  void setDeveloperGate(std::function<bool()> gate) {
    gate_ = std::move(gate);
    refresh();
  }

  bool isOpen() const { return isOpen_; }

  // "Clear Player Data" confirmed.
  Q_INVOKABLE void clearPlayerData();
  // "Reset Server (All Players)" confirmed.
  Q_INVOKABLE void resetServer();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override { isOpen_ = false; }
  std::vector<QMetaObject::Connection> watchServices(const ProgramServices& services) override;

 private:
  bool gateIsOpen() const;

  std::function<bool()> gate_;
  bool isOpen_ = false;
};

}  // namespace tilora::app
