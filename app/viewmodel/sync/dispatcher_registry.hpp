#pragma once
// The dispatcher of each view model and the observers of its presentation
// events, in two program-wide tables keyed by the view model object. Neither
// holds the view model: an entry whose owner is gone reads as such and is
// swept out by the next request for a dispatcher. A dispatcher is made on
// first request with room for 32 unconfirmed commands and 128 recent events,
// and its event callback hands every event, in order of registration, to
// the observers of its owner. GUI thread only.
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/base/date.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"

namespace tilora::app {

class DispatcherRegistry {
 public:
  using Observer = std::function<void(const GamePresentationEvent&)>;
  static constexpr std::int64_t maxCapacity = 32;
  static constexpr std::int64_t maxPresentationHistory = 128;

  static DispatcherRegistry& shared();

  // The owner's dispatcher, made on first request on `clock` (which must
  // outlive it). Sweeps the entries of owners that are gone first.
  std::shared_ptr<GameActionDispatcher> dispatcherFor(QObject* owner, const Clock& clock);
  // Registers the dispatcher first, so events recorded from now on reach
  // the observer. A callback registered twice is called twice.
  void observePresentationEvents(QObject* owner, const Clock& clock, Observer observer);

  std::size_t entryCount() const { return dispatchers_.size(); }

 private:
  struct Entry {
    QPointer<QObject> ref;
    std::shared_ptr<GameActionDispatcher> dispatcher;
  };
  void sweep();

  std::map<const QObject*, Entry> dispatchers_;
  std::map<const QObject*, std::vector<Observer>> observers_;
};

}  // namespace tilora::app
