/*
 * Declares two record classes, the enums they are built from, and the JSON and hash support around
 * them. Each enum has an EnumTraits table pairing its values with fixed names, and separate
 * functions giving the text shown to people. In both classes the facts of the filing are private
 * and readable through accessors, while a single public member holds the moderation state.
 * SafetyModerationService creates these records and keeps them in its list and map.
 */
#pragma once
// Player reports against a tile, and the record of a physically dangerous
// hex. Both live in memory only.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/uuid.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

// Three of these, the unsafe area, private property and inaccessible terrain, also make
// submitTileReport flag the hex. A new reason needs a row in `cases` below, a case in displayName
// and badgeEmoji, and a decision in that switch.
enum class TileReportReason {
  offensiveContent,
  unsafePhysicalZone,
  trespassingPrivateProperty,
  inaccessibleTerrain,
  harassment,
  other,
};

template <>
struct EnumTraits<TileReportReason> {
  static constexpr std::string_view typeName = "TileReportReason";
  // These names are independent of the display texts: `offensiveContent` is shown as "Offensive
  // Name / Symbol", and that wording can change without touching this table.
  static constexpr RawValueCase<TileReportReason> cases[] = {
      {TileReportReason::offensiveContent, "offensiveContent"},
      {TileReportReason::unsafePhysicalZone, "unsafePhysicalZone"},
      {TileReportReason::trespassingPrivateProperty, "trespassingPrivateProperty"},
      {TileReportReason::inaccessibleTerrain, "inaccessibleTerrain"},
      {TileReportReason::harassment, "harassment"},
      {TileReportReason::other, "other"},
  };
};

// Returns an empty view for a value outside the enum; so do the other label functions here.
std::string_view displayName(TileReportReason reason);
std::string_view badgeEmoji(TileReportReason reason);

// submitTileReport files with `pending`; no method of the service moves a report on from there.
enum class TileReportStatus { pending, underInvestigation, actioned, dismissed };

template <>
struct EnumTraits<TileReportStatus> {
  static constexpr std::string_view typeName = "TileReportStatus";
  static constexpr RawValueCase<TileReportStatus> cases[] = {
      {TileReportStatus::pending, "pending"},
      {TileReportStatus::underInvestigation, "underInvestigation"},
      {TileReportStatus::actioned, "actioned"},
      {TileReportStatus::dismissed, "dismissed"},
  };
};

std::string_view displayName(TileReportStatus status);

// Tile reports produce only `other`, `steepCliff` and `restrictedAccess`; the remaining kinds
// enter through flagUnsafePhysicalZone, the constructor or JSON.
enum class PhysicalHazardType {
  construction,
  railwayOrHighway,
  waterHazard,
  restrictedAccess,
  crimeRisk,
  steepCliff,
  other,
};

template <>
struct EnumTraits<PhysicalHazardType> {
  static constexpr std::string_view typeName = "PhysicalHazardType";
  static constexpr RawValueCase<PhysicalHazardType> cases[] = {
      {PhysicalHazardType::construction, "construction"},
      {PhysicalHazardType::railwayOrHighway, "railwayOrHighway"},
      {PhysicalHazardType::waterHazard, "waterHazard"},
      {PhysicalHazardType::restrictedAccess, "restrictedAccess"},
      {PhysicalHazardType::crimeRisk, "crimeRisk"},
      {PhysicalHazardType::steepCliff, "steepCliff"},
      {PhysicalHazardType::other, "other"},
  };
};

std::string_view displayName(PhysicalHazardType type);
std::string_view badgeEmoji(PhysicalHazardType type);

// Least to most severe.
enum class HazardSeverity { advisory, warning, restricted };

template <>
struct EnumTraits<HazardSeverity> {
  static constexpr std::string_view typeName = "HazardSeverity";
  static constexpr RawValueCase<HazardSeverity> cases[] = {
      {HazardSeverity::advisory, "advisory"},
      {HazardSeverity::warning, "warning"},
      {HazardSeverity::restricted, "restricted"},
  };
};

std::string_view displayName(HazardSeverity severity);

// A value type: copies are independent, so a status set on one copy leaves the others as they
// were.
class TileReport {
 public:
  // Strings are taken by value and moved into place, so a caller can hand over temporaries without
  // a copy. Nothing is validated.
  TileReport(UUID id, HexCoordinate tileCoordinate, std::string reporterPlayerID,
             std::optional<std::string> reportedOwnerID, TileReportReason reason, std::string details, Date timestamp,
             TileReportStatus status);

  // The accessors returning references point into this report. For an element of allReports(),
  // filing another report may reallocate the list and leave them dangling.
  const UUID& id() const { return id_; }
  const HexCoordinate& tileCoordinate() const { return tileCoordinate_; }
  const std::string& reporterPlayerID() const { return reporterPlayerID_; }
  // Absent for a wild tile.
  const std::optional<std::string>& reportedOwnerID() const { return reportedOwnerID_; }
  TileReportReason reason() const { return reason_; }
  const std::string& details() const { return details_; }
  Date timestamp() const { return timestamp_; }

  // Moderation state; the only thing that changes after filing.
  TileReportStatus status;

  Json toJson() const;
  static TileReport fromJson(const Json& j);

  // Compares all eight fields, id and status included, so two filings with the same content but
  // different ids are unequal.
  bool operator==(const TileReport&) const = default;

 private:
  UUID id_;
  HexCoordinate tileCoordinate_;
  std::string reporterPlayerID_;
  std::optional<std::string> reportedOwnerID_;
  TileReportReason reason_;
  std::string details_;
  Date timestamp_;
};

// Unlike a report, of which a hex can have many, the service keeps one of these per hex.
class UnsafePhysicalZoneReport {
 public:
  // `isVerified` is a parameter so that fromJson can restore a confirmed zone; flag() passes
  // false.
  UnsafePhysicalZoneReport(UUID id, HexCoordinate coordinate, std::string name, PhysicalHazardType hazardType,
                           HazardSeverity severity, std::string reportedBy, Date timestamp, bool isVerified);

  const UUID& id() const { return id_; }
  const HexCoordinate& coordinate() const { return coordinate_; }
  const std::string& name() const { return name_; }
  PhysicalHazardType hazardType() const { return hazardType_; }
  // `restricted` forbids interaction with the tile.
  HazardSeverity severity() const { return severity_; }
  const std::string& reportedBy() const { return reportedBy_; }
  Date timestamp() const { return timestamp_; }

  // Confirmed by moderation; the only thing that changes after flagging.
  bool isVerified;

  Json toJson() const;
  static UnsafePhysicalZoneReport fromJson(const Json& j);

  bool operator==(const UnsafePhysicalZoneReport&) const = default;

 private:
  UUID id_;
  // flag() uses this same hex as the key in the service's zone map.
  HexCoordinate coordinate_;
  std::string name_;
  PhysicalHazardType hazardType_;
  HazardSeverity severity_;
  std::string reportedBy_;
  Date timestamp_;
};

}  // namespace tilora

// Specialised outside `tilora` because std::hash belongs to `std`; lets the records serve as keys
// in unordered containers.
template <>
struct std::hash<tilora::TileReport> {
  std::size_t operator()(const tilora::TileReport& report) const noexcept;
};

template <>
struct std::hash<tilora::UnsafePhysicalZoneReport> {
  std::size_t operator()(const tilora::UnsafePhysicalZoneReport& report) const noexcept;
};
