// The services each QML engine was handed; see qml_services.hpp.
#include "app/composition/qml_services.hpp"

#include <QQmlEngine>

namespace tilora::app {
namespace {

// Kept as a child of the engine, so the engine's services go with it.
class ExposedServices final : public QObject {
 public:
  ExposedServices(const QmlServices& services, QObject* engine) : QObject(engine), services(services) {}
  QmlServices services;
};

// The engine keeps the object's lifetime; QML must never delete a service.
template <class T>
T* kept(T* service) {
  if (service) QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
  return service;
}

// The class has no meta-object of its own, so findChild<> would take any
// child of the engine for it: the children are told apart by their type.
ExposedServices* exposedOn(const QObject& engine) {
  for (QObject* child : engine.children()) {
    if (auto* exposed = dynamic_cast<ExposedServices*>(child)) return exposed;
  }
  return nullptr;
}

}  // namespace

void exposeServicesTo(QQmlEngine& engine, const QmlServices& services) {
  delete exposedOn(engine);
  new ExposedServices(services, &engine);
}

QmlServices exposedServices(const QJSEngine* engine) {
  const ExposedServices* exposed = engine ? exposedOn(*engine) : nullptr;
  return exposed ? exposed->services : QmlServices{};
}

namespace qml {

Appearance* AppearanceSingleton::create(QQmlEngine*, QJSEngine* engine) {
  return kept(exposedServices(engine).appearance);
}

TiloraPalette* PaletteSingleton::create(QQmlEngine*, QJSEngine* engine) {
  const Appearance* appearance = exposedServices(engine).appearance;
  // The engine owns its palette.
  return appearance ? new TiloraPalette(*appearance) : nullptr;
}

AccountLink* AccountLinkSingleton::create(QQmlEngine*, QJSEngine* engine) {
  return kept(exposedServices(engine).accounts);
}

TactileFeedback* TactileFeedbackSingleton::create(QQmlEngine*, QJSEngine* engine) {
  return kept(exposedServices(engine).tactile);
}

KeyboardControls* ControlsSingleton::create(QQmlEngine*, QJSEngine* engine) {
  return kept(exposedServices(engine).controls);
}

}  // namespace qml
}  // namespace tilora::app
