#pragma once
// One ordered stream of backend writes per key (a match's progress, an era
// entry): at most one write of a key is out at a time, and while it is out
// only the newest waiting write is kept. Every write carries the full state
// of its moment, so the ones a newer write supersedes need not go at all.
// Writes of a key therefore reach the server in the order they were made: a
// late report can never land after a newer one. GUI thread only.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tilora::app {

class OnlineUploadQueue {
 public:
  // Starts the write; calls `finished` once its answer is back (whatever it
  // was), which lets the next waiting write of the key go.
  using Send = std::function<void(std::function<void()> finished)>;

  void submit(const std::string& key, Send send);
  bool isBusy(const std::string& key) const;
  // Writes that were superseded before they went out.
  int supersededCount() const { return superseded_; }

 private:
  struct Stream {
    bool inFlight = false;
    std::optional<Send> waiting;
  };
  void start(const std::string& key, Send send);
  void finish(const std::string& key);

  std::map<std::string, Stream> streams_;
  int superseded_ = 0;
};

}  // namespace tilora::app
