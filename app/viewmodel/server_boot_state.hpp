#pragma once
// The backend start-up state that the splash footer and the hub's status
// pill show.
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

}  // namespace tilora::app
