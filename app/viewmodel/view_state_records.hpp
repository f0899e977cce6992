#pragma once
// Small records the view model keeps and the screens read: the camera state
// of the map's camera controls, an open ranged-attack aim, the region
// dashboard's tabs, the account-link sheet's modes and the map camera's
// position. (The backend start-up state is in server_boot_state.hpp.)
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app {

// Heading and tilt shown by the camera buttons. Every assignment publishes,
// also of an equal value.
class MapCameraHUDState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by the view model")
  Q_PROPERTY(double heading READ heading WRITE setHeading NOTIFY headingChanged)
  Q_PROPERTY(bool is3DPitched READ is3DPitched WRITE setIs3DPitched NOTIFY is3DPitchedChanged)
  Q_PROPERTY(bool isRotatedOffNorth READ isRotatedOffNorth NOTIFY headingChanged)

 public:
  explicit MapCameraHUDState(QObject* parent = nullptr) : QObject(parent) {}

  double heading() const { return heading_; }
  void setHeading(double heading);
  bool is3DPitched() const { return is3DPitched_; }
  void setIs3DPitched(bool pitched);
  // More than 1.5 degrees either side of north; false for a heading that is
  // not a number.
  bool isRotatedOffNorth() const { return isRotatedOffNorth(heading_); }
  static bool isRotatedOffNorth(double heading);

 Q_SIGNALS:
  void headingChanged();
  void is3DPitchedChanged();

 private:
  double heading_ = 0;
  bool is3DPitched_ = true;
};

// The open aim of a ranged attack while the player picks a target.
struct RangedTargetingSession {
  HexCoordinate source;
  RangedAttackKind kind = RangedAttackKind::archerVolley;
  std::int64_t committedLR = 0;
  std::unordered_set<HexCoordinate> validTargets;

  bool operator==(const RangedTargetingSession&) const = default;
};

enum class RegionDashboardTab { myRegion, players, shardFeed };

namespace regionDashboardTab {
inline constexpr std::array<RegionDashboardTab, 3> allCases = {RegionDashboardTab::myRegion, RegionDashboardTab::players,
                                                               RegionDashboardTab::shardFeed};
// The tab whose raw value is exactly `raw` (letter case counts).
std::optional<RegionDashboardTab> fromRawValue(std::string_view raw);
}  // namespace regionDashboardTab

// The raw value is also the tab's id.
std::string_view rawValue(RegionDashboardTab tab);
std::string_view title(RegionDashboardTab tab);
// Name of the tab's symbol in the program's symbol set.
std::string_view systemImage(RegionDashboardTab tab);

enum class AccountLinkSheetMode { linkEmail, signIn };

std::string_view title(AccountLinkSheetMode mode);

// Where the map camera looks: a centre and the span of the region shown.
struct MapCameraPosition {
  GeoCoordinate center;
  double latitudeDelta = 0.0045;
  double longitudeDelta = 0.0045;

  bool operator==(const MapCameraPosition&) const = default;
};

}  // namespace tilora::app
