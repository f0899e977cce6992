// The ordered write streams of the online modes (see the header).
#include "app/viewmodel/modes/online_upload_queue.hpp"

#include <utility>

namespace tilora::app {

// Sends at most one write per key at a time and keeps the newest waiting one. submit either parks
// a write or starts it, and finish starts the parked one or erases the idle stream.
void OnlineUploadQueue::submit(const std::string& key, Send send) {
  Stream& stream = streams_[key];
  if (stream.inFlight) {
    if (stream.waiting) ++superseded_;
    stream.waiting = std::move(send);
    return;
  }
  start(key, std::move(send));
}

bool OnlineUploadQueue::isBusy(const std::string& key) const {
  const auto it = streams_.find(key);
  return it != streams_.end() && it->second.inFlight;
}

void OnlineUploadQueue::start(const std::string& key, Send send) {
  streams_[key].inFlight = true;
  send([this, key] { finish(key); });
}

void OnlineUploadQueue::finish(const std::string& key) {
  auto it = streams_.find(key);
  if (it == streams_.end()) return;
  if (!it->second.waiting) {
    streams_.erase(it);
    return;
  }
  // The slot is emptied before the restart, so a send that answers at once does not find the same
  // write again.
  Send next = std::move(*it->second.waiting);
  it->second.waiting.reset();
  start(key, std::move(next));
}

}  // namespace tilora::app
