#pragma once
// The services QML reaches by name (Appearance, TiloraPalette,
// AccountLinkService, TactileFeedbackService, MacControlsManager). Each
// engine's singletons are the instances a root handed to that engine with
// exposeServicesTo, so QML and C++ see the same objects; an engine handed
// none gets no instance (the name resolves to null), never one of its own.
#include <QObject>
#include <QtQml/qqml.h>

#include "app/map/input/keyboard_controls.hpp"
#include "app/services/account/account_link.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "app/ui/appearance.hpp"
#include "app/ui/palette.hpp"

class QQmlEngine;
class QJSEngine;

namespace tilora::app {

// Not owned: each outlives the engine it is handed to.
struct QmlServices {
  Appearance* appearance = nullptr;
  AccountLink* accounts = nullptr;
  TactileFeedback* tactile = nullptr;
  KeyboardControls* controls = nullptr;
};

// Makes `services` the singletons of `engine`; before it loads anything.
void exposeServicesTo(QQmlEngine& engine, const QmlServices& services);
// What was handed to `engine`; all null when nothing was.
QmlServices exposedServices(const QJSEngine* engine);

namespace qml {

struct AppearanceSingleton {
  Q_GADGET
  QML_FOREIGN(tilora::app::Appearance)
  QML_NAMED_ELEMENT(Appearance)
  QML_SINGLETON

 public:
  static Appearance* create(QQmlEngine*, QJSEngine* engine);
};

// One palette per engine, on the engine's appearance.
struct PaletteSingleton {
  Q_GADGET
  QML_FOREIGN(tilora::app::TiloraPalette)
  QML_NAMED_ELEMENT(TiloraPalette)
  QML_SINGLETON

 public:
  static TiloraPalette* create(QQmlEngine*, QJSEngine* engine);
};

struct AccountLinkSingleton {
  Q_GADGET
  QML_FOREIGN(tilora::app::AccountLink)
  QML_NAMED_ELEMENT(AccountLinkService)
  QML_SINGLETON

 public:
  static AccountLink* create(QQmlEngine*, QJSEngine* engine);
};

struct TactileFeedbackSingleton {
  Q_GADGET
  QML_FOREIGN(tilora::app::TactileFeedback)
  QML_NAMED_ELEMENT(TactileFeedbackService)
  QML_SINGLETON

 public:
  static TactileFeedback* create(QQmlEngine*, QJSEngine* engine);
};

struct ControlsSingleton {
  Q_GADGET
  QML_FOREIGN(tilora::app::KeyboardControls)
  QML_NAMED_ELEMENT(MacControlsManager)
  QML_SINGLETON

 public:
  static KeyboardControls* create(QQmlEngine*, QJSEngine* engine);
};

}  // namespace qml
}  // namespace tilora::app
