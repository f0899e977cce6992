#pragma once
// The online modes' backend calls without a configured server: they run on a
// client of the mock transport instead, which sends nothing and answers as
// an empty server would (no open rooms, rooms made locally, the built-in
// eras, no standings). With a server the call gets the real client.
#include <memory>
#include <utility>

#include "core/backend/supabase_game_service_client.hpp"

namespace tilora::app {

template <class Call>
auto onlineModeCall(std::shared_ptr<SupabaseGameServiceClient> offline, Call call) {
  return [offline = std::move(offline), call = std::move(call)](SupabaseGameServiceClient& client) mutable {
    return call(offline ? *offline : client);
  };
}

}  // namespace tilora::app
