#pragma once
// Bookkeeping of the wall-clock tile yields that stream beside the turns:
// each tile's cycle state, whom it was last counted for, how often it paid,
// and how much each player has been streamed since the last reconciliation.
//
// The engine holds one manager by shared reference; world snapshots hold
// their own copies (`copy()`), never the live one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct TileStreamingYieldState {
  // Negative or NaN seconds become 0. A given progress is held within 0...1
  // (NaN: 0); without one it is accumulated / cycle. A given rate below 0 or
  // NaN becomes 0; without one it is 3600 / cycle. Both are 0 without a cycle.
  TileStreamingYieldState(HexCoordinate coordinate, double cycleDurationSeconds, double accumulatedSeconds,
                          std::optional<double> progress = std::nullopt,
                          std::optional<double> yieldRatePerHour = std::nullopt);

  HexCoordinate coordinate;
  double cycleDurationSeconds;
  double accumulatedSeconds;
  double progress;
  double yieldRatePerHour;

  double remainingSecondsInCycle() const;

  // Every key is required.
  Json toJson() const;
  static TileStreamingYieldState fromJson(const Json& j);

  bool operator==(const TileStreamingYieldState&) const = default;
};

// One paid cycle.
struct StreamingYieldHarvest {
  UUID id;
  HexCoordinate coordinate;
  std::int64_t lrDelta = 1;
  ResourceBundle resources;

  Json toJson() const;
  static StreamingYieldHarvest fromJson(const Json& j);

  bool operator==(const StreamingYieldHarvest&) const = default;
};

class StreamingYieldManager {
 public:
  // Seconds of the yield turn at which streamed credit is reconciled.
  static constexpr double globalTurnDurationSeconds = 600.0;

  StreamingYieldManager() = default;
  StreamingYieldManager(std::map<HexCoordinate, TileStreamingYieldState> tileStates,
                        std::map<std::string, std::int64_t> streamedLRCreditByPlayer,
                        std::map<HexCoordinate, std::string> ownerByCoordinate,
                        std::map<HexCoordinate, std::int64_t> totalHarvestCountByCoordinate);

  std::map<HexCoordinate, TileStreamingYieldState> tileStates;
  std::map<std::string, std::int64_t> streamedLRCreditByPlayer;
  std::map<HexCoordinate, std::string> ownerByCoordinate;
  std::map<HexCoordinate, std::int64_t> totalHarvestCountByCoordinate;

  std::optional<TileStreamingYieldState> state(HexCoordinate coordinate) const;
  void reset();
  // A new, independent manager holding copies of the four dictionaries.
  std::shared_ptr<StreamingYieldManager> copy() const;

  // One object; the coordinate-keyed dictionaries are alternating arrays and
  // the credit is an object keyed by player id. On reading each key may be
  // missing or null (empty dictionary); a malformed one fails.
  Json toJson() const;
  static StreamingYieldManager fromJson(const Json& j);

  bool operator==(const StreamingYieldManager&) const = default;
};

}  // namespace tilora
