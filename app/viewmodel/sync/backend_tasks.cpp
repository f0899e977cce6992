// The sync's road to the worker pool and back; see backend_tasks.hpp.
#include "app/viewmodel/sync/backend_tasks.hpp"

#include "app/services/threading/gui_thread_handover.hpp"
#include "app/viewmodel/entry_point_guard.hpp"

#include <QCoreApplication>
#include <QThreadPool>
#include <atomic>
#include <thread>

namespace tilora::app {

namespace detail {

QObject* guiThreadContext() { return QCoreApplication::instance(); }

namespace {

// Never destroyed: a pool thread may still take from it while the
// program's statics go at exit.
TaskQueue& jobs() {
  static TaskQueue* const queue = new TaskQueue;
  return *queue;
}
std::atomic<int>& jobsOut() {
  static std::atomic<int>* const count = new std::atomic<int>(0);
  return *count;
}

}  // namespace

void runOnWorker(std::function<void()> job) {
  jobsOut().fetch_add(1, std::memory_order_relaxed);
  jobs().push(std::move(job));
  // The pool makes and deletes its task inside Qt, and the task carries
  // nothing of ours: the job travels through the queue above.
  QThreadPool::globalInstance()->start([] {
    if (std::function<void()> next = jobs().pop()) next();
    jobsOut().fetch_sub(1, std::memory_order_release);
  });
}

void waitForWorkers() {
  QThreadPool::globalInstance()->waitForDone();
  while (jobsOut().load(std::memory_order_acquire) != 0) std::this_thread::yield();
}

bool postToGui(std::function<void()> answer) {
  if (!guiThreadContext()) return false;
  return postToGuiThread([answer = std::move(answer)] { runGuarded("a server answer", answer); });
}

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
