#pragma once
// The World Feed tab: the fetched shard events and the engine's own, each
// once, newest first, at most 25 rows, each with its shard and time of day
// and a locate action when the event names a hex. Offline the feed holds the
// engine's events only, and an empty feed is a state of its own.
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include "app/screens/hub/hub_list_model.hpp"
#include "core/commands/region_shard_event.hpp"

namespace tilora::app {

class WorldFeedModel : public HubListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

 public:
  explicit WorldFeedModel(QObject* parent = nullptr);
  // The zone the times of day are shown in; the system's by default.
  void setTimeZone(QTimeZone zone);

  bool isEmpty() const { return count() == 0; }

  // Flies to the event's hex; the hub closes either way.
  Q_INVOKABLE void locate(int row);

 protected:
  std::vector<HubRow> rebuild(const GameViewState& state) override;

 private:
  QTimeZone zone_ = QTimeZone::systemTimeZone();
  std::vector<RegionShardEvent> events_;
};

}  // namespace tilora::app
