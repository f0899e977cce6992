#pragma once
// The raider vocabulary shared by the raider rules and the interface: the
// tuning constants with the bounty and starting-power formulas, and the
// camp, patrol and incursion records.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct RaiderStartingPower {
  std::int64_t strengthLR = 0;
  std::int64_t reserveLR = 0;
  bool operator==(const RaiderStartingPower&) const = default;
};

struct RaiderTuning {
  RaiderTuning() = delete;

  static constexpr std::string_view raiderFactionIDPrefix = "raider-horde-";
  static constexpr std::string_view authoritativeRaiderFactionIDPrefix = "ai_raider_";
  static constexpr std::int64_t minTurnForAutoSpawn = 5;
  static constexpr std::int64_t minPlayerTilesForAutoSpawn = 3;
  static constexpr std::int64_t minPlayerTotalTileLRForAutoSpawn = 6;
  static constexpr std::int64_t maxActiveCampsPerShard = 1;
  static constexpr std::int64_t spawnCooldownTicks = 4;
  static constexpr std::int64_t minSpawnDistanceFromBorder = 2;
  static constexpr std::int64_t maxSpawnDistanceFromBorder = 4;
  static constexpr std::int64_t minDistanceBetweenCamps = 4;
  static constexpr std::int64_t areaPowerScanRadius = 6;
  static constexpr std::int64_t minStartingTotalLR = 2;
  static constexpr std::int64_t maxStartingTotalLR = 10;
  static constexpr std::int64_t maxRecentEvents = 40;
  static constexpr std::int64_t campClearBountyLR = 2;
  static constexpr std::int64_t defaultCampStrengthLR = 1;
  static constexpr std::int64_t defaultStartingReserveLR = 1;
  static constexpr std::int64_t raiderBonusLRPerTick = 1;
  static constexpr std::int64_t maxAttacksPerTick = 2;
  static constexpr std::int64_t maxExpansionsPerTick = 1;
  static constexpr std::int64_t maxPatrolsPerCamp = 1;
  static constexpr std::int64_t aggroScanRadius = 8;
  static constexpr std::int64_t tallStackAggroThresholdLR = 10;
  static constexpr std::int64_t untendedOuterTileThresholdTurns = 60;
  static constexpr std::int64_t inactiveGhostAbandonmentTurns = 180;
  static constexpr double inactivePlayerSecondsThreshold = 172800.0;
  static constexpr std::int64_t raidCooldownTicks = 2;

  // The five clan names, in the order new raiders pick them by index.
  static const std::vector<std::string>& clanNames();
  // Both are the empty bundle.
  static const ResourceBundle& campClearBountyResources();
  static const ResourceBundle& patrolClearBountyResources();

  // 1 for 0...3 LR, 2 for 4...7, 3 from 8; a negative amount counts as 0.
  static std::int64_t tileBountyLR(std::int64_t forDefenderTileLR);
  // 3 + peak / 3 (+2 for a captured home base), at most 30.
  static std::int64_t campClearBonusLR(std::int64_t peakTileCount, bool capturedHomeBase);
  // A total of 2...10 LR scaled to the area's tiles and power, split with
  // the larger half as the camp's strength.
  static RaiderStartingPower proportionalStartingPower(std::int64_t tileCount, std::int64_t totalTileLR);
};

enum class RaiderIncursionKind { campSpawned, patrolSpotted, borderRaid, tileAbandonedToWild, campCleared };

template <>
struct EnumTraits<RaiderIncursionKind> {
  static constexpr std::string_view typeName = "RaiderIncursionKind";
  static constexpr RawValueCase<RaiderIncursionKind> cases[] = {
      {RaiderIncursionKind::campSpawned, "campSpawned"},
      {RaiderIncursionKind::patrolSpotted, "patrolSpotted"},
      {RaiderIncursionKind::borderRaid, "borderRaid"},
      {RaiderIncursionKind::tileAbandonedToWild, "tileAbandonedToWild"},
      {RaiderIncursionKind::campCleared, "campCleared"},
  };
};

// A raider warcamp as the backend's shard state describes it.
class RaiderCamp {
 public:
  // The strength is raised to at least 1.
  RaiderCamp(UUID id, HexCoordinate coordinate, std::int64_t strengthLR,
             std::optional<std::string> aggroTargetPlayerID, std::int64_t spawnedAtTick, std::int64_t lastRaidTick,
             bool isActive);

  const UUID& id() const { return id_; }

  // Assignments are stored as given.
  HexCoordinate coordinate;
  std::int64_t strengthLR;
  std::optional<std::string> aggroTargetPlayerID;
  std::int64_t spawnedAtTick;
  std::int64_t lastRaidTick;
  bool isActive;

  Json toJson() const;
  // Strict; only "aggroTargetPlayerID" may be missing. The strength is kept
  // as stored.
  static RaiderCamp fromJson(const Json& j);

  bool operator==(const RaiderCamp&) const = default;

 private:
  struct Stored {};
  RaiderCamp(Stored, UUID id, HexCoordinate coordinate, std::int64_t strengthLR,
             std::optional<std::string> aggroTargetPlayerID, std::int64_t spawnedAtTick, std::int64_t lastRaidTick,
             bool isActive);

  UUID id_;
};

// A raiding party sent out from a camp.
class RaiderPatrol {
 public:
  // The strength is raised to at least 1.
  RaiderPatrol(UUID id, UUID campID, HexCoordinate coordinate, std::optional<HexCoordinate> targetCoordinate,
               std::int64_t strengthLR, std::optional<std::string> targetPlayerID);

  const UUID& id() const { return id_; }
  const UUID& campID() const { return campID_; }

  // Assignments are stored as given.
  HexCoordinate coordinate;
  std::optional<HexCoordinate> targetCoordinate;
  std::int64_t strengthLR;
  std::optional<std::string> targetPlayerID;

  Json toJson() const;
  // Strict; the target coordinate and player may be missing. The strength
  // is kept as stored.
  static RaiderPatrol fromJson(const Json& j);

  bool operator==(const RaiderPatrol&) const = default;

 private:
  struct Stored {};
  RaiderPatrol(Stored, UUID id, UUID campID, HexCoordinate coordinate, std::optional<HexCoordinate> targetCoordinate,
               std::int64_t strengthLR, std::optional<std::string> targetPlayerID);

  UUID id_;
  UUID campID_;
};

// One entry of the incursion feed.
class RaiderIncursionEvent {
 public:
  RaiderIncursionEvent(UUID id, RaiderIncursionKind kind, HexCoordinate coordinate,
                       std::optional<std::string> affectedPlayerID, std::int64_t lrDelta, Date timestamp);

  const UUID& id() const { return id_; }
  RaiderIncursionKind kind() const { return kind_; }
  const HexCoordinate& coordinate() const { return coordinate_; }
  // The victim, the capturer, or the local player for a new camp.
  const std::optional<std::string>& affectedPlayerID() const { return affectedPlayerID_; }
  // Signed LR amount of the event.
  std::int64_t lrDelta() const { return lrDelta_; }
  Date timestamp() const { return timestamp_; }

  Json toJson() const;
  // Strict; only "affectedPlayerID" may be missing.
  static RaiderIncursionEvent fromJson(const Json& j);

  bool operator==(const RaiderIncursionEvent&) const = default;

 private:
  UUID id_;
  RaiderIncursionKind kind_;
  HexCoordinate coordinate_;
  std::optional<std::string> affectedPlayerID_;
  std::int64_t lrDelta_;
  Date timestamp_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::RaiderCamp> {
  std::size_t operator()(const tilora::RaiderCamp& camp) const noexcept;
};

template <>
struct std::hash<tilora::RaiderPatrol> {
  std::size_t operator()(const tilora::RaiderPatrol& patrol) const noexcept;
};

template <>
struct std::hash<tilora::RaiderIncursionEvent> {
  std::size_t operator()(const tilora::RaiderIncursionEvent& event) const noexcept;
};
