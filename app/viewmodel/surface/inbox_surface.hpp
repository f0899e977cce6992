#pragma once
// The view model's inbox operations as QML calls them
// (viewModel.inbox.name(...)). The inbox and the region's activity feed it
// shows. Each call goes to the view model, which keeps the state and publishes
// it; this object holds none.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class InboxSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's inbox property.")

 public:
  explicit InboxSurface(GameViewModel& viewModel);

  Q_INVOKABLE void refreshShardFeed(bool force);

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
