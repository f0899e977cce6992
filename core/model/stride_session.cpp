/*
 * Builds a walk record, converts it to and from JSON, and hashes it. Reading goes through the
 * constructor first, which puts the walk on its origin with zero counters, and then overwrites the
 * state that changes along the way. The keys used in toJson and fromJson have to stay matched, and
 * the hash covers the same twelve values that are written out.
 */
#include "core/model/stride_session.hpp"

#include "core/base/random.hpp"

namespace tilora {

// Inside the initializer parentheses a shared name means the parameter, so the two containers are
// moved out of the by-value arguments.
StrideSession::StrideSession(UUID sessionID, Date startedAt, HexCoordinate originTile, bool hasTrailheadBonus,
                             bool autoClaimUnderfoot, std::set<HexCoordinate> claimedCoordinates,
                             std::map<HexCoordinate, double> walkProgressByCoordinate)
    : hasTrailheadBonus(hasTrailheadBonus),
      autoClaimUnderfoot(autoClaimUnderfoot),
      currentTile(originTile),
      pathCoordinates{originTile},
      claimedCoordinates(std::move(claimedCoordinates)),
      walkProgressByCoordinate(std::move(walkProgressByCoordinate)),
      sessionID_(sessionID),
      startedAt_(startedAt),
      originTile_(originTile) {}

Json StrideSession::toJson() const {
  Json j = Json::object();
  json::put(j, "sessionID", sessionID_);
  json::put(j, "startedAt", startedAt_);
  json::put(j, "originTile", originTile_);
  json::put(j, "hasTrailheadBonus", hasTrailheadBonus);
  json::put(j, "autoClaimUnderfoot", autoClaimUnderfoot);
  json::put(j, "currentTile", currentTile);
  json::put(j, "pathCoordinates", pathCoordinates);
  json::put(j, "newlyDiscoveredTilesCount", newlyDiscoveredTilesCount);
  json::put(j, "lrEarnedDuringStride", lrEarnedDuringStride);
  json::put(j, "tilesClaimedDuringStride", tilesClaimedDuringStride);
  json::put(j, "claimedCoordinates", claimedCoordinates);
  // Has to stay paired with alternatingOr in fromJson, which reads this same form back.
  json::putAlternating(j, "walkProgressByCoordinate", walkProgressByCoordinate);
  return j;
}

StrideSession StrideSession::fromJson(const Json& j) {
  json::requireObject(j, "StrideSession");
  // The ID, the start and the two tiles are required; the other keys have fallbacks, with
  // autoClaimUnderfoot falling back to true.
  StrideSession session(json::require<UUID>(j, "sessionID"), json::require<Date>(j, "startedAt"),
                        json::require<HexCoordinate>(j, "originTile"),
                        json::valueOr<bool>(j, "hasTrailheadBonus", false),
                        json::valueOr<bool>(j, "autoClaimUnderfoot", true),
                        json::valueOr<std::set<HexCoordinate>>(j, "claimedCoordinates", {}),
                        json::alternatingOr<std::map<HexCoordinate, double>>(j, "walkProgressByCoordinate"));
  session.currentTile = json::require<HexCoordinate>(j, "currentTile");
  // Has to come after currentTile is restored, because a missing path falls back to that one tile.
  session.pathCoordinates =
      json::valueOr<std::vector<HexCoordinate>>(j, "pathCoordinates", {session.currentTile});
  session.newlyDiscoveredTilesCount = json::valueOr<std::int64_t>(j, "newlyDiscoveredTilesCount", 0);
  session.lrEarnedDuringStride = json::valueOr<std::int64_t>(j, "lrEarnedDuringStride", 0);
  session.tilesClaimedDuringStride = json::valueOr<std::int64_t>(j, "tilesClaimedDuringStride", 0);
  return session;
}

}  // namespace tilora

std::size_t std::hash<tilora::StrideSession>::operator()(const tilora::StrideSession& s) const noexcept {
  std::hash<tilora::HexCoordinate> cell;
  std::uint64_t h = std::hash<tilora::UUID>{}(s.sessionID());
  // XOR followed by a scramble makes the result depend on order, so paths A, B and B, A normally
  // hash differently.
  auto mix = [&h](std::uint64_t part) { h = tilora::splitMix64(h ^ part); };
  mix(std::hash<double>{}(s.startedAt().secondsSinceReferenceDate));
  mix(cell(s.originTile()));
  mix(s.hasTrailheadBonus);
  mix(s.autoClaimUnderfoot);
  mix(cell(s.currentTile));
  for (const auto& c : s.pathCoordinates) mix(cell(c));
  mix(static_cast<std::uint64_t>(s.newlyDiscoveredTilesCount));
  mix(static_cast<std::uint64_t>(s.lrEarnedDuringStride));
  mix(static_cast<std::uint64_t>(s.tilesClaimedDuringStride));
  // The set and the map iterate in sorted order, so equal containers feed equal sequences whatever
  // their insertion order.
  for (const auto& c : s.claimedCoordinates) mix(cell(c));
  for (const auto& [c, progress] : s.walkProgressByCoordinate) {
    mix(cell(c));
    mix(std::hash<double>{}(progress));
  }
  return static_cast<std::size_t>(h);
}
