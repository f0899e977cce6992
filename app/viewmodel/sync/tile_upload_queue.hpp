#pragma once
// The road of the owned tiles to the server. Rows wait here, one per tile
// (a newer row of a tile replaces the one waiting), and go up in chunks of
// one request each. A chunk the server took leaves the queue; when the
// server is in trouble (a 5xx, 408 or 429, or no answer at all) the queue
// stops and tries again after a back-off that doubles from 1 s to 30 s, with
// the rows it still holds and nothing the server took before. A chunk the
// server refuses is split until the refused row stands alone, which is then
// set apart, so one bad row never holds the others back; the chunks grow back
// to full size once the rows of the refused chunk are through. A row the
// server took, or refused, is not sent again until the tile changes (its
// time stamp alone is no change). A reset of the world empties the queue and
// forgets both. GUI thread only.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

class TileUploadQueue {
 public:
  static constexpr std::size_t chunkRows = 500;
  // Runs `fire` on the GUI thread after `delay`; tests fire it themselves.
  using RetryTimer = std::function<void(std::chrono::milliseconds delay, std::function<void()> fire)>;
  // How a send ended: none when every row waiting was taken, else the
  // failure's text (the rows still waiting go up with the next retry).
  using Done = std::function<void(const std::optional<std::string>& failure)>;

  TileUploadQueue(SyncHost& host, BackendTasks& tasks);

  // Adds the rows and sends what waits. `done` is called once the queue ran
  // empty, or at the first failure of the server (then the queue backs off
  // and retries on its own), or at once while it is backing off. A server
  // reset in progress stops the queue before its next chunk, without `done`.
  void send(int generation, std::vector<SupabaseHexTileRow> rows, Done done);

  std::size_t waitingRows() const { return waiting_.size(); }
  std::size_t chunkLimit() const { return chunkLimit_; }
  bool isBackingOff() const { return backingOff_; }
  // The wait before the next retry, were the server to fail now.
  std::chrono::milliseconds nextRetryDelay() const;

  void setRetryTimer(RetryTimer timer) { timer_ = std::move(timer); }
  void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds cap) {
    firstDelay_ = first;
    maxDelay_ = cap;
  }

 private:
  enum class Answer { taken, serverTrouble, refused };
  struct ChunkOutcome {
    Answer answer = Answer::taken;
    std::string error;
  };

  void pump();
  void finishWaiters(const std::optional<std::string>& failure);
  void startBackOff(const std::string& error);
  void forget();
  void noteTaken(const std::vector<SupabaseHexTileRow>& chunk);
  void noteRefused(const std::vector<SupabaseHexTileRow>& chunk);
  // Drops the waiting row of the tile when it holds the same as `row`.
  void dropWaiting(const SupabaseHexTileRow& row);

  SyncHost& host_;
  BackendTasks& tasks_;
  RetryTimer timer_;
  std::chrono::milliseconds firstDelay_{1000};
  std::chrono::milliseconds maxDelay_{30000};

  int generation_ = 0;
  // Raised by every reset of the queue: a retry scheduled before it is void.
  int epoch_ = 0;
  std::map<std::string, SupabaseHexTileRow> waiting_;
  std::vector<Done> waiters_;
  bool inFlight_ = false;
  bool backingOff_ = false;
  int failedAttempts_ = 0;
  std::size_t chunkLimit_ = chunkRows;
  // The tiles of the last refused chunk not yet through: until none waits,
  // the chunks stay small.
  std::set<std::string> suspects_;
  // What the server last took, and the rows it refused, by tile.
  std::map<std::string, SupabaseHexTileRow> taken_;
  std::map<std::string, SupabaseHexTileRow> refused_;
  std::optional<std::string> refusal_;
  std::string lastTrouble_;
  // Held only here: a retry that fires after the queue is gone does nothing.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tilora::app
