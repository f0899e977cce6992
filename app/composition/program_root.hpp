#pragma once
// The program's composition root: it builds every service of the program
// once (appearance, audio, haptics, keyboard controls, account link, sign-in
// network, notifications, sleep monitor, onboarding flags, geography), the
// window's view models on them, and hands the same instances to each QML
// engine. The program's entry (app/main.cpp), the window tests and the
// benchmarks start here, so neither the screens nor the services make their
// own. It sits above every other folder of the application, as it may
// assemble any of them.
#include <QObject>
#include <memory>

#include "app/viewmodel/game_view_model.hpp"

class QQmlEngine;

namespace tilora {
class Clock;
class PreferenceStore;
}  // namespace tilora

namespace tilora::app {

class AccountLinkService;
class Appearance;
class GeographyLoader;

class ProgramRoot {
 public:
  // The services keep the player's data in `preferences`; the view models
  // time on `clock`. Both outlive the root.
  ProgramRoot(PreferenceStore& preferences, const Clock& clock);
  ~ProgramRoot();
  ProgramRoot(const ProgramRoot&) = delete;
  ProgramRoot& operator=(const ProgramRoot&) = delete;

  // A window's view model on the root's services, plus a location feed, the
  // map's gesture state machine and animation engine and a geography
  // classifier of its own. It must go before the root.
  std::unique_ptr<GameViewModel> makeViewModel(QObject* parent = nullptr) const;

  // Makes the root's services the QML singletons of `engine`.
  void exposeTo(QQmlEngine& engine) const;

  // What the program's entry and the window tests reach directly.
  Appearance& appearance() const;
  AccountLinkService& accounts() const;
  GeographyLoader& geography() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace tilora::app
