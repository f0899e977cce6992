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
#include <QtConcurrent/QtConcurrent>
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

// The GUI-thread object answers are delivered to. Shared with the worker
// continuations and the background callbacks, so none of them points at a
// destroyed host; deleted on its own thread.
class SyncMailbox final : public QObject {
 public:
  explicit SyncMailbox(SyncHost* host) : host_(host) {}
  // GUI thread only.
  SyncHost* host() const { return host_; }
  void close() { host_ = nullptr; }

 private:
  SyncHost* host_;
};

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

  // The calls one after another, each on the worker pool once the previous
  // one's answer is back on the GUI thread; a failed call is passed over.
  // Then `done`. Stops, without `done`, once the generation changed.
  void runInTurn(int generation, std::vector<BackendCall> calls, std::function<void()> done);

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
  (void)QtConcurrent::run(std::move(work))
      .then(mailbox.get(), [mailbox, pending, generation, done = std::move(done)](BackendOutcome<T> outcome) mutable {
        --*pending;
        SyncHost* host = mailbox->host();
        if (!host || host->backendResetGeneration() != generation) return;
        done(std::move(outcome));
      });
}

template <class Arg>
std::function<void(const Arg&)> BackendTasks::guiCallback(int generation, std::function<void(const Arg&)> handler) {
  std::shared_ptr<detail::SyncMailbox> mailbox = mailbox_;
  auto shared = std::make_shared<std::function<void(const Arg&)>>(std::move(handler));
  return [mailbox, shared, generation](const Arg& arg) {
    // A copy travels; the caller's may be gone by then.
    QMetaObject::invokeMethod(
        mailbox.get(),
        [mailbox, shared, generation, copy = Arg(arg)]() {
          SyncHost* host = mailbox->host();
          if (!host || host->backendResetGeneration() != generation) return;
          (*shared)(copy);
        },
        Qt::QueuedConnection);
  };
}

}  // namespace tilora::app
