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
#include <vector>

#include "core/base/json.hpp"
#include "core/base/random.hpp"
#include "core/base/uuid.hpp"
#include "core/engine/tile_map.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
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

  // The cycle of one tile: 600 s divided by 1 + its landmark bonus; 0 for a
  // wild or besieged tile, or when that sum is below 1.
  static double cycleDurationSeconds(const HexTile& forTile);
  // Harvests per hour, 0 when the tile does not stream.
  static double yieldRatePerHour(const HexTile& forTile);
  // What a cycle pays besides its LR: nothing, for every tile.
  static ResourceBundle resourceTrickle(const HexTile& forTile, std::int64_t cycleNumber);

  // Advances every tile of `ownerID` by the seconds and returns one harvest
  // per completed cycle, by coordinate, then by cycle. Forgets the states of
  // tiles the player no longer holds. A negative or non-finite delta changes
  // nothing. Harvest ids are drawn from `ids`.
  std::vector<StreamingYieldHarvest> tickStreamingYields(double deltaSeconds, const TileMap& tiles,
                                                         const std::string& ownerID,
                                                         RandomSource& ids = systemRandom());
  // The same with the player's coordinates in `tiles` already known, in
  // q-then-r order, so the map is not scanned.
  std::vector<StreamingYieldHarvest> tickStreamingYields(double deltaSeconds, const TileMap& tiles,
                                                         const std::string& ownerID,
                                                         const std::vector<HexCoordinate>& ownedCoordinates,
                                                         RandomSource& ids);
  // The tile income still to pay at a yield turn once the streamed credit
  // is taken off it, plus the trade income, which streaming never reduces.
  std::int64_t reconcileGlobalTurnPulse(const std::string& forPlayer, std::int64_t tileTurnIncome,
                                        std::int64_t tradeRouteIncome);
  // Restarts the cycles of the player's tiles from 0.
  void resetAccumulators(const std::string& forPlayer);

  // One state per streaming tile of the player, soonest harvest first
  // (remaining times within 0.01 s count as equal), then by q, then r.
  std::vector<TileStreamingYieldState> activeStates(const std::string& forPlayer, const TileMap& in) const;
  std::vector<TileStreamingYieldState> activeStates(const std::string& forPlayer,
                                                    const std::vector<HexTile>& in) const;
  // Harvests per 600-second yield turn over the player's unbesieged tiles.
  std::int64_t totalYieldRatePer10Minutes(const std::string& forPlayer, const TileMap& in) const;
  std::int64_t totalYieldRatePer10Minutes(const std::string& forPlayer, const std::vector<HexTile>& in) const;
  double totalYieldRatePerHour(const std::string& forPlayer, const TileMap& in) const;
  double totalYieldRatePerHour(const std::string& forPlayer, const std::vector<HexTile>& in) const;

  // One object; the coordinate-keyed dictionaries are alternating arrays and
  // the credit is an object keyed by player id. On reading each key may be
  // missing or null (empty dictionary); a malformed one fails.
  Json toJson() const;
  static StreamingYieldManager fromJson(const Json& j);

  bool operator==(const StreamingYieldManager&) const = default;
};

}  // namespace tilora
