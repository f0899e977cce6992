// The World Feed tab; see world_feed_model.hpp.
#include "app/screens/hub/world_feed_model.hpp"

#include "app/screens/hub/world_hub_texts.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/camera_surface.hpp"

namespace tilora::app {

// Merges the fetched events with the engine's log into rows and flies the camera to an event's
// hex. The merged events are kept beside the rows, so locate can go from a row index to the event.
WorldFeedModel::WorldFeedModel(QObject* parent)
    : HubListModel({"eventId", "message", "meta", "hasLocation"}, {ViewField::remoteShardFeed}, parent) {}

void WorldFeedModel::setTimeZone(QTimeZone zone) {
  // The times are already written into the rows' meta texts, so a new zone shows only after a
  // rebuild.
  zone_ = std::move(zone);
  refresh();
}

std::vector<HubRow> WorldFeedModel::rebuild(const GameViewState& vm) {
  events_ = hub::mergedShardFeed(vm.remoteShardFeed(), vm.engine().shardEventLog());
  // Cut before the rows are built, so events_ and the rows keep the same indices; the oldest
  // events fall off the end.
  if (events_.size() > hub::maxFeedRows) events_.erase(events_.begin() + hub::maxFeedRows, events_.end());
  std::vector<HubRow> rows;
  rows.reserve(events_.size());
  for (const RegionShardEvent& event : events_) {
    rows.push_back({
        QString::fromStdString(event.id.uuidString()),  // eventId
        QString::fromStdString(event.message),          // message
        hub::feedMetaLine(event, zone_),                // meta
        event.affectedCoordinate.has_value(),           // hasLocation
    });
  }
  return rows;
}

void WorldFeedModel::locate(int row) {
  GameViewState* vm = viewModel();
  if (!vm || !inRange(row)) return;
  const std::optional<HexCoordinate> global = events_[static_cast<std::size_t>(row)].affectedCoordinate;
  vm->sheets().setShowingRegionSheet(false);
  if (!global) return;
  // Events carry canonical global coordinates, which are converted with the current anchor before
  // the camera gets them.
  vm->camera().flyCamera(HexCoordinate::fromCanonicalGlobal(*global, viewState()->anchorCoordinate()));
}

}  // namespace tilora::app
