// The program's dispatchers and presentation-event observers; see
// dispatcher_registry.hpp.
#include "app/viewmodel/sync/dispatcher_registry.hpp"

namespace tilora::app {

// Pairs each owner object with one lazily made dispatcher and passes that dispatcher's events to
// the callbacks registered for the same owner. A request clears out dead owners, then finds or
// creates the entry. The event callback reads the observer table when an event fires, so observers
// added after the dispatcher was made still hear it.
DispatcherRegistry& DispatcherRegistry::shared() {
  static DispatcherRegistry registry;
  return registry;
}

void DispatcherRegistry::sweep() {
  for (auto it = dispatchers_.begin(); it != dispatchers_.end();) {
    if (it->second.ref.isNull()) {
      observers_.erase(it->first);
      it = dispatchers_.erase(it);
    } else {
      ++it;
    }
  }
}

std::shared_ptr<GameActionDispatcher> DispatcherRegistry::dispatcherFor(QObject* owner, const Clock& clock) {
  // Sweeping must come before the lookup: a new owner can be allocated at the address of a
  // destroyed one and would otherwise inherit its dispatcher and observers.
  sweep();
  if (const auto found = dispatchers_.find(owner); found != dispatchers_.end()) return found->second.dispatcher;
  auto dispatcher = std::make_shared<GameActionDispatcher>(maxCapacity, maxPresentationHistory, clock);
  QPointer<QObject> weak(owner);
  dispatcher->onPresentationEvent = [this, weak](const GamePresentationEvent& event) {
    if (weak.isNull()) return;
    const auto found = observers_.find(weak.data());
    if (found == observers_.end()) return;
    // A copy: an observer may register another one.
    const std::vector<Observer> observers = found->second;
    for (const Observer& observer : observers) observer(event);
  };
  dispatchers_[owner] = Entry{weak, dispatcher};
  return dispatcher;
}

void DispatcherRegistry::observePresentationEvents(QObject* owner, const Clock& clock, Observer observer) {
  (void)dispatcherFor(owner, clock);
  observers_[owner].push_back(std::move(observer));
}

}  // namespace tilora::app
