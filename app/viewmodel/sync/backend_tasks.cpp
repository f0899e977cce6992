// The sync's road to the worker pool and back; see backend_tasks.hpp.
#include "app/viewmodel/sync/backend_tasks.hpp"

#include <QCoreApplication>

namespace tilora::app {

namespace detail {

QObject* guiThreadContext() { return QCoreApplication::instance(); }

}  // namespace detail

BackendTasks::BackendTasks(SyncHost& host)
    : host_(host), mailbox_(std::make_shared<detail::SyncMailbox>(detail::SyncMailbox{&host})) {}

// GUI thread: no answer is being handled while this runs.
BackendTasks::~BackendTasks() { mailbox_->host = nullptr; }

void BackendTasks::runInTurn(int generation, std::vector<BackendCall> calls, std::function<void()> done,
                             std::function<bool()> carryOn) {
  if (calls.empty()) {
    if (done) done();
    return;
  }
  BackendCall first = std::move(calls.front());
  calls.erase(calls.begin());
  run(
      generation, [first = std::move(first)](SupabaseGameServiceClient& client) { first(client); },
      [this, generation, rest = std::move(calls), done = std::move(done),
       carryOn = std::move(carryOn)](BackendOutcome<BackendDone>) mutable {
        if (!rest.empty() && carryOn && !carryOn()) return;
        runInTurn(generation, std::move(rest), std::move(done), std::move(carryOn));
      });
}

}  // namespace tilora::app
