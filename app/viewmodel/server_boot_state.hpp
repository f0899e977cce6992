#pragma once
// The backend start-up state that the splash footer and the hub's status
// pill show, and what every surface says of the game server: none set up,
// connecting, set up but not reachable, or connected.
#include <string>

namespace tilora::app {

struct ServerBootState {
  enum class Kind { connecting, failed, connected };
  Kind kind = Kind::connecting;
  std::string message;  // connecting and failed only

  static ServerBootState connecting(std::string message) { return {Kind::connecting, std::move(message)}; }
  static ServerBootState failed(std::string message) { return {Kind::failed, std::move(message)}; }
  static ServerBootState connected() { return {Kind::connected, {}}; }
  bool operator==(const ServerBootState&) const = default;
};

enum class ServerReach { notSetUp, connecting, unreachable, connected };

// With no server set up there is nothing to reach, nor to connect to: the
// start-up's brief connecting state and its failure both say so.
inline ServerReach serverReach(bool serverSetUp, ServerBootState::Kind boot) {
  if (boot == ServerBootState::Kind::connected) return ServerReach::connected;
  if (!serverSetUp) return ServerReach::notSetUp;
  switch (boot) {
    case ServerBootState::Kind::connecting: return ServerReach::connecting;
    case ServerBootState::Kind::connected: return ServerReach::connected;
    case ServerBootState::Kind::failed: break;
  }
  return ServerReach::unreachable;
}

// The short word for the Online card, the online modes and the live world's
// HUD: "No Server", "Connecting", "Offline" or "Live".
inline const char* serverReachBadge(ServerReach reach) {
  switch (reach) {
    case ServerReach::notSetUp: return "No Server";
    case ServerReach::connecting: return "Connecting";
    case ServerReach::unreachable: return "Offline";
    case ServerReach::connected: return "Live";
  }
  return "Offline";
}

}  // namespace tilora::app
