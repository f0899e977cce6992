#pragma once
// The one road of every backend call of the sync: the blocking client call
// runs on the worker pool, its outcome comes back to the GUI thread, and it
// is dropped there when the world it was asked for is gone (the host's
// reset generation changed, or the sync itself was destroyed). Callbacks
// that the client fires on its own background threads (shard listeners,
// polling) take the same way back through `guiCallback`.
//
// Multi-step tasks pass the generation captured at their start to every
// step, so an answer is checked against the world the whole task began in,
// after every wait.
#include <QObject>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

// What a backend call gave: its value, or the text of its failure. The
// failure text is the client's own (it never holds keys or tokens).
template <class T>
struct BackendOutcome {
  std::optional<T> value;
  std::string error;
  bool ok() const { return value.has_value(); }
};

// A call that gives nothing back.
using BackendDone = std::monostate;
// One blocking call on the client, for a sequence of them.
using BackendCall = std::function<void(SupabaseGameServiceClient&)>;

namespace detail {

// Where answers are delivered: shared with the worker continuations and the
// background callbacks, so none of them points at a destroyed host. A plain
// record, not an object of the event loop: its last holder may be let go
// anywhere, also while Qt tears down events at exit. The host is touched on
// the GUI thread only.
struct SyncMailbox {
  SyncHost* host = nullptr;
};

// The GUI thread's object every answer is queued to.
QObject* guiThreadContext();

// The two hand-overs between the GUI thread and the worker pool. Jobs and
// answers travel through queues under a standard mutex, and the pool task
// and the queued GUI call carry nothing themselves: each takes the next one
// from its queue. Answers are handled in the order the workers handed them.
void runOnWorker(std::function<void()> job);
// Waits until every job handed to runOnWorker has ended, in an order the
// thread sanitizer sees (the pool's own wait is hidden inside Qt).
void waitForWorkers();
// False when no GUI loop exists any more (the answer is dropped).
bool postToGui(std::function<void()> answer);

}  // namespace detail

class BackendTasks {
 public:
  explicit BackendTasks(SyncHost& host);
  ~BackendTasks();
  BackendTasks(const BackendTasks&) = delete;
  BackendTasks& operator=(const BackendTasks&) = delete;

  // The generation a new task captures.
  int generation() const { return host_.backendResetGeneration(); }
  // Whether a task begun in `generation` may still touch the world.
  bool isCurrent(int generation) const { return host_.backendResetGeneration() == generation; }
  // Tasks started whose outcome has not come back (or been dropped) yet.
  int pending() const { return *pending_; }

  // Runs `call(client)` on the worker pool; then, on the GUI thread and only
  // while the generation is still `generation`, `done(outcome)`. Without a
  // client the outcome is a failure, delivered the same way.
  template <class Call, class Done>
  void run(int generation, Call call, Done done);
  template <class Call, class Done>
  void run(Call call, Done done) {
    run(generation(), std::move(call), std::move(done));
  }

  // Like `run`, but `then(outcome, current)` is called also when the
  // generation changed meanwhile (current false), for a task that must end
  // its own bookkeeping; a stale outcome must not touch the world. Nothing
  // is called once the sync is gone.
  template <class Call, class Then>
  void runAndReport(int generation, Call call, Then then);

  // The calls one after another, each on the worker pool once the previous
  // one's answer is back on the GUI thread; a failed call is passed over.
  // Then `done`. Stops, without `done`, once the generation changed, or
  // once `carryOn` (asked before every call after the first) says no.
  void runInTurn(int generation, std::vector<BackendCall> calls, std::function<void()> done,
                 std::function<bool()> carryOn = {});

  // A callable, safe to call from any thread, that hands a copy of each
  // argument to `handler` on the GUI thread while the generation is still
  // `generation`.
  template <class Arg>
  std::function<void(const Arg&)> guiCallback(int generation, std::function<void(const Arg&)> handler);

 private:
  template <class T>
  static BackendOutcome<T> failure(std::string text) {
    return BackendOutcome<T>{std::nullopt, std::move(text)};
  }

  SyncHost& host_;
  std::shared_ptr<detail::SyncMailbox> mailbox_;
  std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

template <class Call, class Done>
void BackendTasks::run(int generation, Call call, Done done) {
  runAndReport(generation, std::move(call), [done = std::move(done)](auto outcome, bool current) mutable {
    if (current) done(std::move(outcome));
  });
}

template <class Call, class Then>
void BackendTasks::runAndReport(int generation, Call call, Then then) {
  using Raw = std::invoke_result_t<Call&, SupabaseGameServiceClient&>;
  using T = std::conditional_t<std::is_void_v<Raw>, BackendDone, Raw>;
  std::shared_ptr<SupabaseGameServiceClient> client = host_.serviceClient();
  ++*pending_;
  auto work = [client, call = std::move(call)]() mutable -> BackendOutcome<T> {
    if (!client) return failure<T>("No backend is configured.");
    try {
      if constexpr (std::is_void_v<Raw>) {
        call(*client);
        return BackendOutcome<T>{BackendDone{}, {}};
      } else {
        return BackendOutcome<T>{call(*client), {}};
      }
    } catch (const std::exception& error) {
      return failure<T>(error.what());
    } catch (...) {
      return failure<T>("The backend call failed.");
    }
  };
  std::shared_ptr<detail::SyncMailbox> mailbox = mailbox_;
  std::shared_ptr<int> pending = pending_;
  // Always queued, never run in the caller's turn: the answer is handled in
  // a later turn of the GUI thread's loop, whatever the worker's speed. The
  // outcome is written on the worker before its hand-over and read on the
  // GUI thread after it; both queues' lock orders the two.
  auto answer = std::make_shared<std::optional<BackendOutcome<T>>>();
  auto deliver = std::make_shared<std::function<void()>>(
      [mailbox, pending, generation, answer, then = std::move(then)]() mutable {
        --*pending;
        SyncHost* host = mailbox->host;
        if (!host || !answer->has_value()) return;
        then(std::move(**answer), host->backendResetGeneration() == generation);
      });
  detail::runOnWorker([work = std::move(work), answer, deliver]() mutable {
    *answer = work();
    detail::postToGui([deliver] { (*deliver)(); });
  });
}

template <class Arg>
std::function<void(const Arg&)> BackendTasks::guiCallback(int generation, std::function<void(const Arg&)> handler) {
  std::shared_ptr<detail::SyncMailbox> mailbox = mailbox_;
  auto shared = std::make_shared<std::function<void(const Arg&)>>(std::move(handler));
  return [mailbox, shared, generation](const Arg& arg) {
    // A copy travels; the caller's may be gone by then.
    detail::postToGui([mailbox, shared, generation, copy = Arg(arg)]() {
      SyncHost* host = mailbox->host;
      if (!host || host->backendResetGeneration() != generation) return;
      (*shared)(copy);
    });
  };
}

}  // namespace tilora::app
