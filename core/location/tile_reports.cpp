/*
 * Supplies the display texts and badges of the report and hazard enums, the JSON form of the two
 * record classes, and their hashes. The label functions are plain switches returning views of
 * string literals, so the result stays valid for the whole run. toJson and fromJson of a class
 * share one set of keys and must change together. The hashes fold in the same fields that the
 * defaulted operator== compares, which keeps equal records at equal hashes.
 */
#include "core/location/tile_reports.hpp"

#include <cstdint>

#include "core/base/random.hpp"

namespace tilora {

// submitTileReport builds zone names from this text, so a new wording shows up in zones flagged
// afterwards, while existing records keep the old one.
std::string_view displayName(TileReportReason reason) {
  switch (reason) {
    case TileReportReason::offensiveContent:
      return "Offensive Name / Symbol";
    case TileReportReason::unsafePhysicalZone:
      return "Unsafe Physical Area";
    case TileReportReason::trespassingPrivateProperty:
      return "Private Property / No Trespassing";
    case TileReportReason::inaccessibleTerrain:
      return "Inaccessible / Dangerous Terrain";
    case TileReportReason::harassment:
      return "Harassment / Toxic Behavior";
    case TileReportReason::other:
      return "Other Issue";
  }
  // Reached only by a value outside the enum. With no `default` above, compilers can warn when a
  // new enumerator has no case.
  return {};
}

std::string_view badgeEmoji(TileReportReason reason) {
  switch (reason) {
    case TileReportReason::offensiveContent:
      return "\u26A0\uFE0F";
    case TileReportReason::unsafePhysicalZone:
      return "\u2623\uFE0F";
    case TileReportReason::trespassingPrivateProperty:
      return "\u26D4\uFE0F";
    case TileReportReason::inaccessibleTerrain:
      return "\U0001F9D7";
    case TileReportReason::harassment:
      return "\U0001F6D1";
    case TileReportReason::other:
      return "\U0001F4CB";
  }
  return {};
}

std::string_view displayName(TileReportStatus status) {
  switch (status) {
    case TileReportStatus::pending:
      return "Pending Review";
    case TileReportStatus::underInvestigation:
      return "Under Investigation";
    case TileReportStatus::actioned:
      return "Actioned";
    case TileReportStatus::dismissed:
      return "Dismissed";
  }
  return {};
}

// This is the label of the hazard kind, separate from a zone's own name: a trespassing report
// gives a zone named "Private Property" whose kind reads "Gated / Restricted Access".
std::string_view displayName(PhysicalHazardType type) {
  switch (type) {
    case PhysicalHazardType::construction:
      return "Active Construction Site";
    case PhysicalHazardType::railwayOrHighway:
      return "Active Railroad / Busy Highway";
    case PhysicalHazardType::waterHazard:
      return "Deep Water / Flood Hazard";
    case PhysicalHazardType::restrictedAccess:
      return "Gated / Restricted Access";
    case PhysicalHazardType::crimeRisk:
      return "Safety / High Incident Risk";
    case PhysicalHazardType::steepCliff:
      return "Steep Cliff / Unstable Ground";
    case PhysicalHazardType::other:
      return "General Hazard";
  }
  return {};
}

// Badges are not unique across the enums: `crimeRisk` shares its symbol with the report reason
// `offensiveContent`, and `other` shares its symbol with `harassment`. Code that has to tell
// values apart needs the enum, not the badge.
std::string_view badgeEmoji(PhysicalHazardType type) {
  switch (type) {
    case PhysicalHazardType::construction:
      return "\U0001F6A7";
    case PhysicalHazardType::railwayOrHighway:
      return "\U0001F682";
    case PhysicalHazardType::waterHazard:
      return "\U0001F30A";
    case PhysicalHazardType::restrictedAccess:
      return "\U0001F512";
    case PhysicalHazardType::crimeRisk:
      return "\u26A0\uFE0F";
    case PhysicalHazardType::steepCliff:
      return "\u26F0\uFE0F";
    case PhysicalHazardType::other:
      return "\U0001F6D1";
  }
  return {};
}

std::string_view displayName(HazardSeverity severity) {
  switch (severity) {
    case HazardSeverity::advisory:
      return "Advisory";
    case HazardSeverity::warning:
      return "Warning";
    case HazardSeverity::restricted:
      return "Restricted (No Entry)";
  }
  return {};
}

// ---------------------------------------------------------------------------
// TileReport

TileReport::TileReport(UUID id, HexCoordinate tileCoordinate, std::string reporterPlayerID,
                       std::optional<std::string> reportedOwnerID, TileReportReason reason, std::string details,
                       Date timestamp, TileReportStatus status)
    : status(status),
      id_(id),
      tileCoordinate_(tileCoordinate),
      reporterPlayerID_(std::move(reporterPlayerID)),
      reportedOwnerID_(std::move(reportedOwnerID)),
      reason_(reason),
      details_(std::move(details)),
      timestamp_(timestamp) {}

// Writes all eight fields, including the moderation status, so a report that was already handled
// does not come back as pending.
Json TileReport::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "tileCoordinate", tileCoordinate_);
  json::put(j, "reporterPlayerID", reporterPlayerID_);
  json::put(j, "reportedOwnerID", reportedOwnerID_);
  json::put(j, "reason", reason_);
  json::put(j, "details", details_);
  json::put(j, "timestamp", timestamp_);
  json::put(j, "status", status);
  return j;
}

// Rebuilds the report with its stored id, timestamp and status; nothing is drawn or stamped anew,
// unlike in submitTileReport.
TileReport TileReport::fromJson(const Json& j) {
  // Checked first, before any key is looked up in `j`.
  json::requireObject(j, "TileReport");
  // The order in which these arguments are evaluated is unspecified, so when several fields are
  // bad, which one fails first is not fixed. The owner is the one field read as optional.
  return TileReport(json::require<UUID>(j, "id"), json::require<HexCoordinate>(j, "tileCoordinate"),
                    json::require<std::string>(j, "reporterPlayerID"),
                    json::optional<std::string>(j, "reportedOwnerID"), json::require<TileReportReason>(j, "reason"),
                    json::require<std::string>(j, "details"), json::require<Date>(j, "timestamp"),
                    json::require<TileReportStatus>(j, "status"));
}

// ---------------------------------------------------------------------------
// UnsafePhysicalZoneReport

UnsafePhysicalZoneReport::UnsafePhysicalZoneReport(UUID id, HexCoordinate coordinate, std::string name,
                                                   PhysicalHazardType hazardType, HazardSeverity severity,
                                                   std::string reportedBy, Date timestamp, bool isVerified)
    : isVerified(isVerified),
      id_(id),
      coordinate_(coordinate),
      name_(std::move(name)),
      hazardType_(hazardType),
      severity_(severity),
      reportedBy_(std::move(reportedBy)),
      timestamp_(timestamp) {}

// `isVerified` is written along with the fixed fields, so a moderator's confirmation survives the
// round trip.
Json UnsafePhysicalZoneReport::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "coordinate", coordinate_);
  json::put(j, "name", name_);
  json::put(j, "hazardType", hazardType_);
  json::put(j, "severity", severity_);
  json::put(j, "reportedBy", reportedBy_);
  json::put(j, "timestamp", timestamp_);
  json::put(j, "isVerified", isVerified);
  return j;
}

// The verified flag is required and taken as stored, whereas a zone made by
// SafetyModerationService::flag starts out unverified.
UnsafePhysicalZoneReport UnsafePhysicalZoneReport::fromJson(const Json& j) {
  json::requireObject(j, "UnsafePhysicalZoneReport");
  return UnsafePhysicalZoneReport(
      json::require<UUID>(j, "id"), json::require<HexCoordinate>(j, "coordinate"), json::require<std::string>(j, "name"),
      json::require<PhysicalHazardType>(j, "hazardType"), json::require<HazardSeverity>(j, "severity"),
      json::require<std::string>(j, "reportedBy"), json::require<Date>(j, "timestamp"),
      json::require<bool>(j, "isVerified"));
}

}  // namespace tilora

// Each step mixes the running value with the next field and scrambles it again, so the result
// depends on field order and equal texts in different fields do not cancel out. `status` takes
// part: a copy whose status has changed hashes differently and will not be found under the old
// value in an unordered container.
std::size_t std::hash<tilora::TileReport>::operator()(const tilora::TileReport& r) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = std::hash<tilora::UUID>{}(r.id());
  h = tilora::splitMix64(h ^ std::hash<tilora::HexCoordinate>{}(r.tileCoordinate()));
  h = tilora::splitMix64(h ^ text(r.reporterPlayerID()));
  // The + 1 keeps an owner whose text hash is 0 apart from an absent owner: the first mixes in 1,
  // the second 0.
  h = tilora::splitMix64(h ^ (r.reportedOwnerID() ? text(*r.reportedOwnerID()) + 1 : 0));
  // Uses the enumerator's position, 4 for `harassment`, so reordering the enum changes the hashes.
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(r.reason()));
  h = tilora::splitMix64(h ^ text(r.details()));
  // Hashing the double itself keeps fractions of a second, which a cast to an integer would drop.
  h = tilora::splitMix64(h ^ std::hash<double>{}(r.timestamp().secondsSinceReferenceDate));
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(r.status));
  return static_cast<std::size_t>(h);
}

// Same chaining as for TileReport, over the zone's eight fields. A field added to the class joins
// operator== by itself but has to be added here by hand; until then, records differing only in
// that field collide.
std::size_t std::hash<tilora::UnsafePhysicalZoneReport>::operator()(
    const tilora::UnsafePhysicalZoneReport& z) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = std::hash<tilora::UUID>{}(z.id());
  h = tilora::splitMix64(h ^ std::hash<tilora::HexCoordinate>{}(z.coordinate()));
  h = tilora::splitMix64(h ^ text(z.name()));
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(z.hazardType()));
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(z.severity()));
  h = tilora::splitMix64(h ^ text(z.reportedBy()));
  h = tilora::splitMix64(h ^ std::hash<double>{}(z.timestamp().secondsSinceReferenceDate));
  // Confirming a zone changes its hash, as it also changes equality.
  h = tilora::splitMix64(h ^ (z.isVerified ? 1u : 0u));
  return static_cast<std::size_t>(h);
}
