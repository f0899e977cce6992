#pragma once
// The record of one real-world walk in progress, kept in the walking
// player's record until the walk ends.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

class StrideSession {
 public:
  // The walk starts on its origin: current tile and path are the origin,
  // and the counters start at zero.
  StrideSession(UUID sessionID, Date startedAt, HexCoordinate originTile, bool hasTrailheadBonus,
                bool autoClaimUnderfoot, std::set<HexCoordinate> claimedCoordinates = {},
                std::map<HexCoordinate, double> walkProgressByCoordinate = {});

  const UUID& sessionID() const { return sessionID_; }
  Date startedAt() const { return startedAt_; }
  const HexCoordinate& originTile() const { return originTile_; }

  bool hasTrailheadBonus;
  bool autoClaimUnderfoot;
  HexCoordinate currentTile;
  // Hexes walked in order, starting with the origin.
  std::vector<HexCoordinate> pathCoordinates;
  std::int64_t newlyDiscoveredTilesCount = 0;
  std::int64_t lrEarnedDuringStride = 0;
  std::int64_t tilesClaimedDuringStride = 0;
  std::set<HexCoordinate> claimedCoordinates;
  // How far (0 to 1) each hex has been crossed.
  std::map<HexCoordinate, double> walkProgressByCoordinate;

  Json toJson() const;
  static StrideSession fromJson(const Json& j);

  bool operator==(const StrideSession&) const = default;

 private:
  UUID sessionID_;
  Date startedAt_;
  HexCoordinate originTile_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::StrideSession> {
  std::size_t operator()(const tilora::StrideSession& session) const noexcept;
};
