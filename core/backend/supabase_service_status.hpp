#pragma once
// How the online world reports itself: the name-collision error of player
// writes, the backend client's connection state and the shard sync badge.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "core/base/json.hpp"

namespace tilora {

// Thrown by the player write when the backend refuses a display name that
// another player holds.
class SupabaseServiceError : public std::exception {
 public:
  struct DisplayNameTaken {
    static constexpr std::string_view caseName = "displayNameTaken";
    std::string name;
    bool operator==(const DisplayNameTaken&) const = default;
  };
  using Case = std::variant<DisplayNameTaken>;

  SupabaseServiceError(Case value);  // NOLINT(google-explicit-constructor)
  SupabaseServiceError(DisplayNameTaken value)  // NOLINT(google-explicit-constructor)
      : SupabaseServiceError(Case(std::move(value))) {}

  static SupabaseServiceError displayNameTaken(std::string name) { return DisplayNameTaken{std::move(name)}; }

  const Case& value() const { return value_; }

  // "\"Mira\" is already taken by another player. Choose another name."
  const std::string& errorDescription() const { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

  bool operator==(const SupabaseServiceError& other) const { return value_ == other.value_; }

 private:
  Case value_;
  std::string description_;
};

// The backend client's own account of its connection.
class SupabaseConnectionState {
 public:
  struct Connected {
    static constexpr std::string_view caseName = "connected";
    std::int64_t activeShards = 0;
    bool operator==(const Connected&) const = default;
  };
  struct Disconnected {
    static constexpr std::string_view caseName = "disconnected";
    bool operator==(const Disconnected&) const = default;
  };
  struct Connecting {
    static constexpr std::string_view caseName = "connecting";
    bool operator==(const Connecting&) const = default;
  };
  using Value = std::variant<Connected, Disconnected, Connecting>;

  SupabaseConnectionState() : value_(Disconnected{}) {}
  SupabaseConnectionState(Value value) : value_(value) {}  // NOLINT(google-explicit-constructor)

  static SupabaseConnectionState connected(std::int64_t activeShards) { return Value(Connected{activeShards}); }
  static SupabaseConnectionState disconnected() { return Value(Disconnected{}); }
  static SupabaseConnectionState connecting() { return Value(Connecting{}); }

  const Value& value() const { return value_; }
  bool isConnected() const { return std::holds_alternative<Connected>(value_); }
  bool isConnecting() const { return std::holds_alternative<Connecting>(value_); }

  bool operator==(const SupabaseConnectionState&) const = default;

 private:
  Value value_;
};

// The badge of the shard the player is in.
enum class ShardSyncStatus { online, syncing, offline };

template <>
struct EnumTraits<ShardSyncStatus> {
  static constexpr std::string_view typeName = "ShardSyncStatus";
  static constexpr RawValueCase<ShardSyncStatus> cases[] = {
      {ShardSyncStatus::online, "online"},
      {ShardSyncStatus::syncing, "syncing"},
      {ShardSyncStatus::offline, "offline"},
  };
};

// "Online", "Syncing", "Offline".
std::string_view label(ShardSyncStatus status);
// "#28DB7A", "#00E5FF", "#FFB703".
std::string_view colorHex(ShardSyncStatus status);

namespace shardSyncStatus {
// The first rule that applies: a sync error shows offline; a boot or client
// connection in progress shows syncing; no server connection shows offline;
// envelopes in flight or a running pull show syncing; a connected client in
// multiplayer shows online; anything else offline.
ShardSyncStatus resolve(bool isServerConnected, bool isBootConnecting, bool isMultiplayerActive,
                        const SupabaseConnectionState& serviceConnectionState, std::int64_t inFlightEnvelopeCount,
                        bool isShardPullInProgress, bool hasSyncError);
}  // namespace shardSyncStatus

}  // namespace tilora
