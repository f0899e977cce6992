#pragma once
// How far the streaming reads of a long text on this thread have come, for
// another thread to show: while a scope is alive, each array element the
// streaming reader reaches stores its byte offset into the counter (the
// largest one so far, since a value may be read again by a reader of its
// own). Writes are relaxed; the counter is only a display value. When the
// `stop` flag is set, the next element throws JsonReadStopped, which the
// text entry points let through.
#include <atomic>
#include <cstddef>

namespace tilora {

class ReadOnceText;

struct JsonReadStopped {};

class ScopedJsonReadProgress {
 public:
  explicit ScopedJsonReadProgress(std::atomic<std::size_t>& bytesRead, const std::atomic<bool>* stop = nullptr);
  ~ScopedJsonReadProgress();
  ScopedJsonReadProgress(const ScopedJsonReadProgress&) = delete;
  ScopedJsonReadProgress& operator=(const ScopedJsonReadProgress&) = delete;

 private:
  std::atomic<std::size_t>* previous_;
  const std::atomic<bool>* previousStop_;
};

// While alive, each array element the streaming reader reaches on this
// thread tells `text` how far it has come, so the pages behind go back; a
// reader of another text tells it nothing it takes.
class ScopedJsonReadRelease {
 public:
  explicit ScopedJsonReadRelease(ReadOnceText& text);
  ~ScopedJsonReadRelease();
  ScopedJsonReadRelease(const ScopedJsonReadRelease&) = delete;
  ScopedJsonReadRelease& operator=(const ScopedJsonReadRelease&) = delete;

 private:
  ReadOnceText* previous_;
};

}  // namespace tilora
