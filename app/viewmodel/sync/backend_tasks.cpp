// The sync's road to the worker pool and back; see backend_tasks.hpp.
#include "app/viewmodel/sync/backend_tasks.hpp"

namespace tilora::app {

BackendTasks::BackendTasks(SyncHost& host)
    : host_(host),
      // The last holder may be a worker continuation or a background thread:
      // the mailbox is deleted on the GUI thread whichever it is.
      mailbox_(new detail::SyncMailbox(&host), [](detail::SyncMailbox* mailbox) { mailbox->deleteLater(); }) {}

BackendTasks::~BackendTasks() { mailbox_->close(); }

void BackendTasks::runInTurn(int generation, std::vector<BackendCall> calls, std::function<void()> done) {
  if (calls.empty()) {
    if (done) done();
    return;
  }
  BackendCall first = std::move(calls.front());
  calls.erase(calls.begin());
  run(
      generation, [first = std::move(first)](SupabaseGameServiceClient& client) { first(client); },
      [this, generation, rest = std::move(calls), done = std::move(done)](BackendOutcome<BackendDone>) mutable {
        runInTurn(generation, std::move(rest), std::move(done));
      });
}

}  // namespace tilora::app
