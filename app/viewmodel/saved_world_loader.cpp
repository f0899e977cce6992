// The saved world read off the GUI thread; see saved_world_loader.hpp.
#include "app/viewmodel/saved_world_loader.hpp"

#include "core/base/json_fields.hpp"
#include "core/base/json_read_progress.hpp"
#include "core/base/stored_value_repairs.hpp"

namespace tilora::app {

SavedWorldLoader::Outcome SavedWorldLoader::readNow(const PreferenceStore& store, const std::string& key,
                                                    std::atomic<std::size_t>* bytesRead,
                                                    const std::atomic<bool>* stop) {
  Outcome out;
  std::optional<ReadOnceText> text = store.readOnceData(key);
  if (!text) return out;
  try {
    ScopedStoredValueRepairs repairs;
    std::optional<ScopedJsonReadProgress> progress;
    if (bytesRead) progress.emplace(*bytesRead, stop);
    std::optional<GameWorldSnapshot> snapshot;
    {
      // The pages read go back as the tiles come in, so the stored text and
      // the world it decodes to are never held whole at once.
      ScopedJsonReadRelease release(*text);
      snapshot = json::tryDecodeText<GameWorldSnapshot>(text->view());
    }
    if (!snapshot) {
      // The document reader decides, on the text as stored: the streaming
      // one handed pages of it back.
      std::optional<std::string> again;
      if (text->releasedAny()) {
        text.reset();
        again = store.data(key);
        if (!again) throw std::runtime_error("it is no longer stored");
      }
      snapshot = JsonCodec<GameWorldSnapshot>::decode(json::parse(again ? std::string_view(*again) : text->view()));
    }
    text.reset();
    out.snapshot = std::move(snapshot);
    out.repairs = repairs.lines();
    out.repairCount = repairs.count();
  } catch (const JsonReadStopped&) {
    out.error = "the reading was stopped";
  } catch (const std::exception& error) {
    out.error = error.what();
    if (out.error.empty()) out.error = "it does not decode";
  }
  return out;
}

SavedWorldLoader::SavedWorldLoader(const PreferenceStore& store, std::string key, std::size_t totalBytes,
                                   std::function<void(std::shared_ptr<Outcome>)> done)
    : totalBytes_(totalBytes) {
  thread_ = std::thread([this, &store, key = std::move(key), done = std::move(done)] {
    auto outcome = std::make_shared<Outcome>(readNow(store, key, &bytesRead_, &stop_));
    if (!stop_.load()) done(std::move(outcome));
  });
}

SavedWorldLoader::~SavedWorldLoader() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

}  // namespace tilora::app
