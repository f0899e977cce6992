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

TileUploadQueue::TileUploadQueue(SyncHost& host, BackendTasks& tasks) : host_(host), tasks_(tasks) {
  timer_ = [this](std::chrono::milliseconds delay, std::function<void()> fire) {
    QTimer::singleShot(delay, host_.context(), std::move(fire));
  };
}

std::chrono::milliseconds TileUploadQueue::nextRetryDelay() const {
  return realtimeReconnectDelay(failedAttempts_, firstDelay_, maxDelay_);
}

void TileUploadQueue::send(int generation, std::vector<SupabaseHexTileRow> rows, Done done) {
  if (generation != generation_) {
    forget();
    generation_ = generation;
  }
  for (SupabaseHexTileRow& row : rows) {
    std::string key = row.coordId();
    waiting_.insert_or_assign(std::move(key), std::move(row));
  }
  if (done) waiters_.push_back(std::move(done));
  if (backingOff_) {
    finishWaiters(lastTrouble_);
    return;
  }
  pump();
}

void TileUploadQueue::pump() {
  if (inFlight_ || backingOff_) return;
  if (!tasks_.isCurrent(generation_)) {
    forget();
    return;
  }
  if (waiting_.empty()) {
    chunkLimit_ = chunkRows;
    std::optional<std::string> refusal = std::move(refusal_);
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
            for (const SupabaseHexTileRow& row : *chunk) {
              // A newer row of the tile that came meanwhile still waits.
              const auto it = waiting_.find(row.coordId());
              if (it != waiting_.end() && it->second == row) waiting_.erase(it);
            }
            break;
          case Answer::serverTrouble:
            startBackOff(answer.error);
            return;
          case Answer::refused:
            if (chunk->size() > 1) {
              chunkLimit_ = std::max<std::size_t>(1, chunk->size() / 2);
            } else {
              const auto it = waiting_.find(chunk->front().coordId());
              if (it != waiting_.end() && it->second == chunk->front()) waiting_.erase(it);
              refusal_ = answer.error;
            }
            break;
        }
        pump();
      });
}

void TileUploadQueue::startBackOff(const std::string& error) {
  backingOff_ = true;
  lastTrouble_ = error;
  const std::chrono::milliseconds delay = nextRetryDelay();
  ++failedAttempts_;
  const int epoch = epoch_;
  std::weak_ptr<int> alive = alive_;
  timer_(delay, [this, alive, epoch] {
    if (alive.expired() || epoch != epoch_) return;
    backingOff_ = false;
    pump();
  });
  finishWaiters(error);
}

void TileUploadQueue::finishWaiters(const std::optional<std::string>& failure) {
  std::vector<Done> waiters = std::move(waiters_);
  waiters_.clear();
  for (Done& done : waiters) done(failure);
}

void TileUploadQueue::forget() {
  ++epoch_;
  waiting_.clear();
  waiters_.clear();
  inFlight_ = false;
  backingOff_ = false;
  failedAttempts_ = 0;
  chunkLimit_ = chunkRows;
  refusal_.reset();
  lastTrouble_.clear();
}

}  // namespace tilora::app
