// The saved world's writer thread; see world_save_worker.hpp.
#include "app/viewmodel/world_save_worker.hpp"

#include "core/base/json_fields.hpp"

namespace tilora::app {

WorldSaveWorker::WorldSaveWorker(PreferenceStore& store, std::string key, std::function<void()> written)
    : store_(store), key_(std::move(key)), written_(std::move(written)), thread_([this] { run(); }) {}

WorldSaveWorker::~WorldSaveWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WorldSaveWorker::save(GameWorldSnapshot snapshot) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(snapshot);
  }
  changed_.notify_all();
}

void WorldSaveWorker::waitUntilIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !busy_; });
}

void WorldSaveWorker::discardPending() {
  std::unique_lock lock(mutex_);
  pending_.reset();
  changed_.wait(lock, [this] { return !busy_; });
}

std::vector<std::string> WorldSaveWorker::takeFailures() {
  std::lock_guard lock(mutex_);
  return std::exchange(failures_, {});
}

std::optional<bool> WorldSaveWorker::takeLastResult() {
  std::lock_guard lock(mutex_);
  return std::exchange(lastResult_, std::nullopt);
}

namespace {

// The world's text goes to the store a piece at a time as it is encoded, so
// a large world's text is never held whole beside the world; what the
// streaming writer cannot write is redone whole by encodeText.
void storeEncoded(PreferenceStore& store, const std::string& key, const GameWorldSnapshot& snapshot) {
  constexpr std::size_t pieceBytes = 1u << 20;
  try {
    store.setDataWritten(key, [&](const PreferenceStore::DataSink& sink) {
      std::string piece;
      piece.reserve(pieceBytes + pieceBytes / 4);
      JsonWriter writer(piece);
      writer.drainEvery(pieceBytes, sink);
      JsonStreamCodec<GameWorldSnapshot>::write(writer, snapshot);
      writer.drainRest();
    });
    return;
  } catch (const JsonStreamFallback&) {
  } catch (const JsonEncodingError&) {
  }
  store.setData(key, json::encodeText(snapshot));
}

}  // namespace

void WorldSaveWorker::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left
    GameWorldSnapshot snapshot = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    std::string failure;
    try {
      storeEncoded(store_, key_, snapshot);
    } catch (const PreferenceWriteError& error) {
      failure = error.what();
    } catch (const JsonEncodingError& error) {
      failure = error.what();
    }
    lock.lock();
    busy_ = false;
    lastResult_ = failure.empty();
    if (!failure.empty()) failures_.push_back(std::move(failure));
    changed_.notify_all();
    if (written_) {
      lock.unlock();
      written_();
      lock.lock();
    }
  }
}

}  // namespace tilora::app
