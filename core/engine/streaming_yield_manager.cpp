/*
 * Cleans, stores and serialises the state behind streamed tile yields; the rules that advance it
 * live apart from this code. Each tile state goes through one constructor, whether it is built
 * during play or read from JSON, so out-of-range numbers are corrected at that point. The manager
 * is a set of four maps: three share the coordinate as key and the fourth is keyed by player. They
 * are saved, loaded, cleared and copied together, because a cycle state means little without the
 * owner it was counted for.
 */
#include "core/engine/streaming_yield_manager.hpp"

#include <algorithm>
#include <cmath>

namespace tilora {

namespace {

// NaN fails every ordered comparison, so `value < 0` alone would let it through and it would then
// spread into progress and rate. Positive infinity passes unchanged.
double nonNegative(double value) { return std::isnan(value) || value < 0 ? 0.0 : value; }

}  // namespace

TileStreamingYieldState::TileStreamingYieldState(HexCoordinate coordinate_, double cycleDurationSeconds_,
                                                 double accumulatedSeconds_, std::optional<double> progress_,
                                                 std::optional<double> yieldRatePerHour_)
    : coordinate(coordinate_),
      cycleDurationSeconds(nonNegative(cycleDurationSeconds_)),
      accumulatedSeconds(nonNegative(accumulatedSeconds_)) {
  if (progress_) {
    // `std::clamp` hands NaN back unchanged, since neither bound compares as exceeded, so NaN has
    // to be caught first.
    progress = std::isnan(*progress_) ? 0.0 : std::clamp(*progress_, 0.0, 1.0);
  } else {
    // Works on the cleaned members, not the raw arguments: 150 s of a 600 s cycle gives 0.25, and
    // 700 s gives 1. The cycle test prevents a division by zero.
    progress = cycleDurationSeconds > 0 ? std::clamp(accumulatedSeconds / cycleDurationSeconds, 0.0, 1.0) : 0.0;
  }
  if (yieldRatePerHour_) {
    yieldRatePerHour = nonNegative(*yieldRatePerHour_);
  } else {
    yieldRatePerHour = cycleDurationSeconds > 0 ? 3600.0 / cycleDurationSeconds : 0.0;
  }
}

double TileStreamingYieldState::remainingSecondsInCycle() const {
  if (cycleDurationSeconds <= 0) return 0;
  // The constructor does not cap the accumulated seconds at the cycle, so 650 s in a 600 s cycle
  // must give 0 here, not -50.
  return std::max(cycleDurationSeconds - accumulatedSeconds, 0.0);
}

Json TileStreamingYieldState::toJson() const {
  Json j = Json::object();
  json::put(j, "coordinate", coordinate);
  json::put(j, "cycleDurationSeconds", cycleDurationSeconds);
  json::put(j, "accumulatedSeconds", accumulatedSeconds);
  json::put(j, "progress", progress);
  json::put(j, "yieldRatePerHour", yieldRatePerHour);
  return j;
}

TileStreamingYieldState TileStreamingYieldState::fromJson(const Json& j) {
  json::requireObject(j, "TileStreamingYieldState");
  // Progress and rate are passed on as read, so the constructor clamps them but does not derive
  // them again from the seconds.
  return TileStreamingYieldState(json::require<HexCoordinate>(j, "coordinate"),
                                 json::require<double>(j, "cycleDurationSeconds"),
                                 json::require<double>(j, "accumulatedSeconds"), json::require<double>(j, "progress"),
                                 json::require<double>(j, "yieldRatePerHour"));
}

Json StreamingYieldHarvest::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "coordinate", coordinate);
  json::put(j, "lrDelta", lrDelta);
  json::put(j, "resources", resources);
  return j;
}

StreamingYieldHarvest StreamingYieldHarvest::fromJson(const Json& j) {
  json::requireObject(j, "StreamingYieldHarvest");
  // Aggregate initialisation goes by position, so these values must stay in the order in which the
  // fields are declared.
  return {json::require<UUID>(j, "id"), json::require<HexCoordinate>(j, "coordinate"),
          json::require<std::int64_t>(j, "lrDelta"), json::require<ResourceBundle>(j, "resources")};
}

StreamingYieldManager::StreamingYieldManager(std::map<HexCoordinate, TileStreamingYieldState> tileStates_,
                                             std::map<std::string, std::int64_t> streamedLRCreditByPlayer_,
                                             std::map<HexCoordinate, std::string> ownerByCoordinate_,
                                             std::map<HexCoordinate, std::int64_t> totalHarvestCountByCoordinate_)
    : tileStates(std::move(tileStates_)),
      streamedLRCreditByPlayer(std::move(streamedLRCreditByPlayer_)),
      ownerByCoordinate(std::move(ownerByCoordinate_)),
      totalHarvestCountByCoordinate(std::move(totalHarvestCountByCoordinate_)) {}

std::optional<TileStreamingYieldState> StreamingYieldManager::state(HexCoordinate coordinate) const {
  // Returns a copy; changing it does not change the manager.
  if (auto it = tileStates.find(coordinate); it != tileStates.end()) return it->second;
  return std::nullopt;
}

void StreamingYieldManager::reset() {
  tileStates.clear();
  streamedLRCreditByPlayer.clear();
  ownerByCoordinate.clear();
  totalHarvestCountByCoordinate.clear();
}

std::shared_ptr<StreamingYieldManager> StreamingYieldManager::copy() const {
  return std::make_shared<StreamingYieldManager>(*this);
}

Json StreamingYieldManager::toJson() const {
  Json j = Json::object();
  json::putAlternating(j, "tileStates", tileStates);
  json::put(j, "streamedLRCreditByPlayer", streamedLRCreditByPlayer);
  json::putAlternating(j, "ownerByCoordinate", ownerByCoordinate);
  json::putAlternating(j, "totalHarvestCountByCoordinate", totalHarvestCountByCoordinate);
  return j;
}

StreamingYieldManager StreamingYieldManager::fromJson(const Json& j) {
  json::requireObject(j, "StreamingYieldManager");
  return StreamingYieldManager(
      json::alternatingOr<std::map<HexCoordinate, TileStreamingYieldState>>(j, "tileStates"),
      json::valueOr<std::map<std::string, std::int64_t>>(j, "streamedLRCreditByPlayer", {}),
      json::alternatingOr<std::map<HexCoordinate, std::string>>(j, "ownerByCoordinate"),
      json::alternatingOr<std::map<HexCoordinate, std::int64_t>>(j, "totalHarvestCountByCoordinate"));
}

}  // namespace tilora
