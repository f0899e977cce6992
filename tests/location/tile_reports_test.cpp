/*
 * Checks the texts and order of the report and hazard enums and the JSON form of the two report
 * records. The enum test walks tables whose row order doubles as the expected allCases order, so
 * one list settles both. The record tests send a value out through toJson, into dumped text and
 * back through fromJson, then damage copies of the good JSON to show that decoding is strict. Ids
 * come from seeded generators, which keeps the expected values the same on each run.
 */
#include "core/location/tile_reports.hpp"

#include <gtest/gtest.h>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// Builds a new generator on each call, so a seed gives the same UUID however often it is asked
// for. That is why fixedID(1) can be written again in the expected JSON and still match the
// report's id.
UUID fixedID(std::uint64_t seed) {
  SeededRandomSource random(seed);
  return UUID::random(random);
}

TEST(TileReportEnumsTest, TextsInOrder) {
  struct ReasonRow {
    TileReportReason reason;
    std::string_view raw, name, emoji;
  };
  const ReasonRow reasons[] = {
      {TileReportReason::offensiveContent, "offensiveContent", "Offensive Name / Symbol", "\u26A0\uFE0F"},
      {TileReportReason::unsafePhysicalZone, "unsafePhysicalZone", "Unsafe Physical Area", "\u2623\uFE0F"},
      {TileReportReason::trespassingPrivateProperty, "trespassingPrivateProperty",
       "Private Property / No Trespassing", "\u26D4\uFE0F"},
      {TileReportReason::inaccessibleTerrain, "inaccessibleTerrain", "Inaccessible / Dangerous Terrain",
       "\U0001F9D7"},
      {TileReportReason::harassment, "harassment", "Harassment / Toxic Behavior", "\U0001F6D1"},
      {TileReportReason::other, "other", "Other Issue", "\U0001F4CB"},
  };
  // Filled from the rows as they are checked. The comparison after the loop then fails if a case
  // is added to the enum, removed or moved while the table stays as it was.
  std::vector<TileReportReason> reasonOrder;
  for (const auto& row : reasons) {
    reasonOrder.push_back(row.reason);
    EXPECT_EQ(rawValue(row.reason), row.raw);
    EXPECT_EQ(displayName(row.reason), row.name);
    EXPECT_EQ(badgeEmoji(row.reason), row.emoji);
  }
  EXPECT_EQ(allCases<TileReportReason>(), reasonOrder);

  struct HazardRow {
    PhysicalHazardType type;
    std::string_view raw, name, emoji;
  };
  const HazardRow hazards[] = {
      {PhysicalHazardType::construction, "construction", "Active Construction Site", "\U0001F6A7"},
      {PhysicalHazardType::railwayOrHighway, "railwayOrHighway", "Active Railroad / Busy Highway", "\U0001F682"},
      {PhysicalHazardType::waterHazard, "waterHazard", "Deep Water / Flood Hazard", "\U0001F30A"},
      {PhysicalHazardType::restrictedAccess, "restrictedAccess", "Gated / Restricted Access", "\U0001F512"},
      {PhysicalHazardType::crimeRisk, "crimeRisk", "Safety / High Incident Risk", "\u26A0\uFE0F"},
      {PhysicalHazardType::steepCliff, "steepCliff", "Steep Cliff / Unstable Ground", "\u26F0\uFE0F"},
      {PhysicalHazardType::other, "other", "General Hazard", "\U0001F6D1"},
  };
  std::vector<PhysicalHazardType> hazardOrder;
  for (const auto& row : hazards) {
    hazardOrder.push_back(row.type);
    EXPECT_EQ(rawValue(row.type), row.raw);
    EXPECT_EQ(displayName(row.type), row.name);
    EXPECT_EQ(badgeEmoji(row.type), row.emoji);
  }
  EXPECT_EQ(allCases<PhysicalHazardType>(), hazardOrder);

  EXPECT_EQ(allCases<TileReportStatus>(),
            (std::vector<TileReportStatus>{TileReportStatus::pending, TileReportStatus::underInvestigation,
                                           TileReportStatus::actioned, TileReportStatus::dismissed}));
  EXPECT_EQ(displayName(TileReportStatus::pending), "Pending Review");
  EXPECT_EQ(displayName(TileReportStatus::underInvestigation), "Under Investigation");
  EXPECT_EQ(displayName(TileReportStatus::actioned), "Actioned");
  EXPECT_EQ(displayName(TileReportStatus::dismissed), "Dismissed");
  EXPECT_EQ(rawValue(TileReportStatus::underInvestigation), "underInvestigation");

  EXPECT_EQ(allCases<HazardSeverity>(), (std::vector<HazardSeverity>{HazardSeverity::advisory, HazardSeverity::warning,
                                                                     HazardSeverity::restricted}));
  EXPECT_EQ(displayName(HazardSeverity::advisory), "Advisory");
  EXPECT_EQ(displayName(HazardSeverity::warning), "Warning");
  EXPECT_EQ(displayName(HazardSeverity::restricted), "Restricted (No Entry)");

  // Lookup by raw value is exact, case included: "harassment" is found and "Harassment" gives an
  // empty optional.
  EXPECT_EQ(enumFromRawValue<TileReportReason>("harassment"), TileReportReason::harassment);
  EXPECT_FALSE(enumFromRawValue<TileReportReason>("Harassment").has_value());
  // Both enums have a case called other. The argument's type picks the overload, so the hazard
  // shows U+1F6D1 and the reason U+1F4CB.
  EXPECT_NE(badgeEmoji(PhysicalHazardType::other), badgeEmoji(TileReportReason::other));
}

TEST(TileReportTest, JsonRoundTripAndWildTile) {
  // The report has no owner, its details hold outer and doubled spaces, and its time has a half
  // second. The checks below can therefore show that the owner key is left out, that text is not
  // trimmed and that fractions of a second survive.
  TileReport report(fixedID(1), {3, -4}, "player-local", std::nullopt, TileReportReason::offensiveContent,
                    "  rude  name ", Date(725000000.5), TileReportStatus::pending);
  const Json j = report.toJson();
  EXPECT_FALSE(j.contains("reportedOwnerID"));
  EXPECT_EQ(j, (Json{{"id", fixedID(1).uuidString()},
                     {"tileCoordinate", {{"q", 3}, {"r", -4}}},
                     {"reporterPlayerID", "player-local"},
                     {"reason", "offensiveContent"},
                     {"details", "  rude  name "},
                     {"timestamp", 725000000.5},
                     {"status", "pending"}}));
  EXPECT_EQ(TileReport::fromJson(json::parse(json::dump(j))), report);

  // A null owner reads the same as an absent key, although toJson leaves the key out.
  Json withNull = j;
  withNull["reportedOwnerID"] = nullptr;
  EXPECT_EQ(TileReport::fromJson(withNull), report);

  TileReport owned(fixedID(2), {0, 0}, "p1", "p2", TileReportReason::harassment, "", Date(1),
                   TileReportStatus::actioned);
  EXPECT_EQ(owned.toJson()["reportedOwnerID"], "p2");
  EXPECT_EQ(TileReport::fromJson(owned.toJson()), owned);

  // Only the status changes after filing.
  TileReport changed = report;
  changed.status = TileReportStatus::dismissed;
  // Two unequal values may share a hash, so this asks for more than std::hash promises. As the
  // copies differ in status alone, different hashes mean that status feeds the hash.
  EXPECT_NE(changed, report);
  EXPECT_NE(std::hash<TileReport>{}(changed), std::hash<TileReport>{}(report));

  // The keys that must be present; reportedOwnerID is not listed because it is optional. Each pass
  // starts from a new copy of j, so exactly one key is missing at a time.
  for (const char* key : {"id", "tileCoordinate", "reporterPlayerID", "reason", "details", "timestamp", "status"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(TileReport::fromJson(missing), JsonDecodingError) << key;
  }
  // An unknown reason must throw and not fall back to other.
  Json badReason = j;
  badReason["reason"] = "Harassment";
  EXPECT_THROW(TileReport::fromJson(badReason), JsonDecodingError);
}

TEST(UnsafePhysicalZoneReportTest, Json) {
  UnsafePhysicalZoneReport zone(fixedID(3), {-2, 8}, "Quarry edge", PhysicalHazardType::steepCliff,
                                HazardSeverity::restricted, "p9", Date(725000001), false);
  const Json j = zone.toJson();
  EXPECT_EQ(j["hazardType"], "steepCliff");
  EXPECT_EQ(j["severity"], "restricted");
  EXPECT_EQ(j["isVerified"], false);
  EXPECT_EQ(UnsafePhysicalZoneReport::fromJson(json::parse(json::dump(j))), zone);

  // This record has no optional key. Even isVerified must be present, so a missing flag is an
  // error and is not read as false.
  for (const char* key : {"id", "coordinate", "name", "hazardType", "severity", "reportedBy", "timestamp",
                          "isVerified"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(UnsafePhysicalZoneReport::fromJson(missing), JsonDecodingError) << key;
  }
  Json badSeverity = j;
  badSeverity["severity"] = "extreme";
  EXPECT_THROW(UnsafePhysicalZoneReport::fromJson(badSeverity), JsonDecodingError);

  UnsafePhysicalZoneReport verified = zone;
  verified.isVerified = true;
  EXPECT_NE(verified, zone);
  EXPECT_NE(std::hash<UnsafePhysicalZoneReport>{}(verified), std::hash<UnsafePhysicalZoneReport>{}(zone));
}

}  // namespace
}  // namespace tilora
