// The owned tiles' road to the server; see tile_upload_queue.hpp.
#include "app/viewmodel/sync/tile_upload_queue.hpp"

#include <QTimer>
#include <algorithm>

#include "core/backend/realtime_socket.hpp"

namespace tilora::app {

namespace {

// The answers that are about the rows themselves (bad input, a constraint):
// sending the same rows again cannot help. Anything else says the server
// cannot take writes now.
bool isRowRefusal(int status) { return status == 400 || status == 409 || status == 422; }

}  // namespace

// The default timer is a Qt single shot bound to the host's context object, so Qt drops the
// callback when that object dies. It does not cover the queue dying first: the alive_ test in
// startBackOff does.
TileUploadQueue::TileUploadQueue(SyncHost& host, BackendTasks& tasks) : host_(host), tasks_(tasks) {
  timer_ = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
    QTimer::singleShot(delay, host_.context(), std::move(fire));
  };
}

// startBackOff asks for the delay before it counts the new failure, so the first failure in a row
// is computed with 0 attempts.
std::chrono::milliseconds TileUploadQueue::nextRetryDelay() const {
  return realtimeReconnectDelay(failedAttempts_, firstDelay_, maxDelay_);
}

void TileUploadQueue::send(int generation, std::vector<SupabaseHexTileRow> rows, Done done) {
  // Rows, waiters and known answers of another generation are dropped together, and those waiters
  // are never called.
  if (generation != generation_) {
    forget();
    generation_ = generation;
  }
  for (SupabaseHexTileRow& row : rows) {
    const auto same = [&](const std::map<std::string, SupabaseHexTileRow>& known) {
      const auto it = known.find(row.coordId());
      return it != known.end() && it->second.hasSameContent(row);
    };
    // Example: the server took A, change B waits, and the tile returns to A. B is erased and
    // nothing is sent for this tile.
    if (same(taken_) || same(refused_)) {
      // The server holds this already (or will not take it): an older
      // change still waiting is void.
      waiting_.erase(row.coordId());
      continue;
    }
    refused_.erase(row.coordId());
    std::string key = row.coordId();
    waiting_.insert_or_assign(std::move(key), std::move(row));
  }
  if (done) waiters_.push_back(std::move(done));
  // The caller gets the last error at once and no request starts; the rows stay for the retry
  // timer.
  if (backingOff_) {
    finishWaiters(lastTrouble_);
    return;
  }
  pump();
}

// One step of the upload loop: it starts at most one request, and a taken or refused answer calls
// it again until nothing waits.
void TileUploadQueue::pump() {
  if (inFlight_ || backingOff_) return;
  if (!tasks_.isCurrent(generation_)) {
    forget();
    return;
  }
  if (waiting_.empty()) {
    chunkLimit_ = chunkRows;
    suspects_.clear();
    std::optional<std::string> refusal = std::move(refusal_);
    // A moved-from optional still counts as filled, so without this reset the old refusal would be
    // reported to the next send too.
    refusal_.reset();
    finishWaiters(refusal);
    return;
  }
  // A server reset stops the upload before the next chunk.
  if (host_.isBackendResetInProgress()) {
    forget();
    return;
  }
  // Shared by the call and its answer (both are made in one expression).
  auto chunk = std::make_shared<std::vector<SupabaseHexTileRow>>();
  // The rows are copied, not removed. They leave waiting_ only once answered, so a chunk lost to
  // server trouble is still there for the retry.
  for (auto it = waiting_.begin(); it != waiting_.end() && chunk->size() < chunkLimit_; ++it) {
    chunk->push_back(it->second);
  }
  inFlight_ = true;
  const int epoch = epoch_;
  tasks_.runAndReport(
      generation_,
      [chunk](SupabaseGameServiceClient& client) -> ChunkOutcome {
        try {
          client.upsertTileRows(*chunk);
          return {Answer::taken, {}};
        } catch (const SupabaseDomainError& error) {
          return {isRowRefusal(error.code()) ? Answer::refused : Answer::serverTrouble, error.what()};
        } catch (const URLError& error) {
          return {Answer::serverTrouble, error.what()};
        } catch (const std::exception& error) {
          // Rows that cannot even be written out.
          return {Answer::refused, error.what()};
        }
      },
      [this, chunk, epoch](BackendOutcome<ChunkOutcome> outcome, bool current) {
        // This must come before inFlight_ is touched: after a forget() the flag may already belong
        // to a newer chunk.
        if (epoch != epoch_) return;
        inFlight_ = false;
        if (!current) {
          forget();
          return;
        }
        const ChunkOutcome answer = outcome.ok() ? *outcome.value : ChunkOutcome{Answer::serverTrouble, outcome.error};
        switch (answer.answer) {
          case Answer::taken:
            failedAttempts_ = 0;
            noteTaken(*chunk);
            break;
          case Answer::serverTrouble:
            startBackOff(answer.error);
            return;
          case Answer::refused:
            // A larger refused chunk is only split and tried again, so its error is not kept for
            // the waiters.
            if (chunk->size() == 1) refusal_ = answer.error;
            noteRefused(*chunk);
            break;
        }
        pump();
      });
}

void TileUploadQueue::dropWaiting(const SupabaseHexTileRow& row) {
  // A newer change of the tile that came meanwhile still waits.
  const auto it = waiting_.find(row.coordId());
  if (it != waiting_.end() && it->second.hasSameContent(row)) waiting_.erase(it);
}

void TileUploadQueue::noteTaken(const std::vector<SupabaseHexTileRow>& chunk) {
  for (const SupabaseHexTileRow& row : chunk) {
    dropWaiting(row);
    taken_.insert_or_assign(row.coordId(), row);
    suspects_.erase(row.coordId());
  }
  // A suspect can also stop waiting because send() voided its row. Left in the set, it would keep
  // the chunks small.
  std::erase_if(suspects_, [&](const std::string& key) { return !waiting_.contains(key); });
  if (suspects_.empty()) chunkLimit_ = chunkRows;
}

// Example: 500 refused rows give a limit of 250, then 125, 62, 31 and so on down to 1 while the
// refusals go on.
void TileUploadQueue::noteRefused(const std::vector<SupabaseHexTileRow>& chunk) {
  if (chunk.size() > 1) {
    // Halve towards the refused row; only this chunk's rows are suspect.
    chunkLimit_ = std::max<std::size_t>(1, chunk.size() / 2);
    suspects_.clear();
    for (const SupabaseHexTileRow& row : chunk) suspects_.insert(row.coordId());
    return;
  }
  const SupabaseHexTileRow& row = chunk.front();
  dropWaiting(row);
  refused_.insert_or_assign(row.coordId(), row);
  // Should the tile return to the content taken earlier, it is then sent again instead of being
  // skipped.
  taken_.erase(row.coordId());
  suspects_.erase(row.coordId());
  std::erase_if(suspects_, [&](const std::string& key) { return !waiting_.contains(key); });
  if (suspects_.empty()) chunkLimit_ = chunkRows;
}

void TileUploadQueue::startBackOff(const std::string& error) {
  backingOff_ = true;
  lastTrouble_ = error;
  const std::chrono::milliseconds delay = nextRetryDelay();
  ++failedAttempts_;
  // forget() ends a back-off early; without the epoch its old timer could cut a later back-off
  // short.
  const int epoch = epoch_;
  std::weak_ptr<int> alive = alive_;
  timer_(delay, [this, alive, epoch] {
    if (alive.expired() || epoch != epoch_) return;
    backingOff_ = false;
    pump();
  });
  // Called last, so that a waiter that calls send() again finds the back-off in force and starts
  // no request.
  finishWaiters(error);
}

void TileUploadQueue::finishWaiters(const std::optional<std::string>& failure) {
  // The list is emptied before the calls because a waiter may call send(), which adds to waiters_
  // during the loop.
  std::vector<Done> waiters = std::move(waiters_);
  waiters_.clear();
  for (Done& done : waiters) done(failure);
}

void TileUploadQueue::forget() {
  ++epoch_;
  waiting_.clear();
  waiters_.clear();
  // The old request may still be running; the raised epoch keeps its answer out.
  inFlight_ = false;
  backingOff_ = false;
  failedAttempts_ = 0;
  chunkLimit_ = chunkRows;
  suspects_.clear();
  taken_.clear();
  refused_.clear();
  refusal_.reset();
  lastTrouble_.clear();
}

}  // namespace tilora::app
