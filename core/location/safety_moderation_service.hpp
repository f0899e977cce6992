#pragma once
// The in-memory safety desk of one running game: tile reports, one
// unsafe-zone record per dangerous hex, blocked players, and the
// prohibited-word test for free text. Talks to no server, stores nothing.
// One thread at a time.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/location/tile_reports.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

class SafetyModerationService {
 public:
  // The clock stamps reports and the source draws their identities; both
  // must outlive the service.
  SafetyModerationService(std::vector<TileReport> tileReports,
                          std::map<HexCoordinate, UnsafePhysicalZoneReport> unsafeZones,
                          std::set<std::string> blockedPlayerIDs, const Clock& clock = systemClock(),
                          RandomSource& random = systemRandom());

  // Files a pending report. Unsafe-area, inaccessible-terrain and
  // trespassing reports also flag the hex, replacing its zone record.
  TileReport submitTileReport(HexCoordinate coordinate, const std::string& reporterID,
                              const std::optional<std::string>& reportedOwnerID, TileReportReason reason,
                              const std::string& details);
  // Records an unverified zone at the hex, replacing any earlier one.
  UnsafePhysicalZoneReport flagUnsafePhysicalZone(HexCoordinate coordinate, const std::string& name,
                                                  PhysicalHazardType hazardType, HazardSeverity severity,
                                                  const std::string& reportedBy);

  // In filing order.
  std::vector<TileReport> reports(HexCoordinate coordinate) const;
  const std::vector<TileReport>& allReports() const { return tileReports_; }

  std::optional<UnsafePhysicalZoneReport> unsafeZone(HexCoordinate coordinate) const;
  // A zone record of any severity.
  bool isCoordinateFlaggedUnsafe(HexCoordinate coordinate) const;
  // Only a `restricted` zone forbids interaction.
  bool isTileRestrictedFromInteraction(HexCoordinate coordinate) const;

  void blockPlayer(const std::string& id);
  void unblockPlayer(const std::string& id);
  bool isPlayerBlocked(const std::string& id) const;
  std::set<std::string> currentBlockedPlayerIDs() const { return blockedPlayerIDs_; }

  // Lower-case ASCII words, none inside another; built once.
  static const std::set<std::string>& prohibitedKeywords();
  // Whether a prohibited word occurs anywhere in the lower-cased text, also
  // inside a longer word.
  static bool containsProhibitedLanguage(std::string_view text);
  // Every occurrence of a prohibited word, found case-insensitively, becomes
  // one "*" per letter; everything else stays as it was.
  static std::string sanitizedText(std::string_view text);

 private:
  void flag(HexCoordinate coordinate, std::string name, PhysicalHazardType hazardType, HazardSeverity severity,
            const std::string& reportedBy);

  std::vector<TileReport> tileReports_;
  std::map<HexCoordinate, UnsafePhysicalZoneReport> unsafeZones_;
  std::set<std::string> blockedPlayerIDs_;
  const Clock& clock_;
  RandomSource& random_;
};

}  // namespace tilora
