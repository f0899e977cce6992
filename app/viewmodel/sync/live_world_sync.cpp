// The live world sync's construction; its families live in their own files.
#include "app/viewmodel/sync/live_world_sync.hpp"

namespace tilora::app {

LiveWorldSync::LiveWorldSync(SyncHost& sync, LiveWorldHost& host) : sync_(sync), host_(host) {}

LiveWorldSync::~LiveWorldSync() {
  for (const auto& observer : activityObservers_) QObject::disconnect(observer);
}

}  // namespace tilora::app
