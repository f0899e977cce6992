// The view-state records' small behaviour; see view_state_records.hpp.
#include "app/viewmodel/view_state_records.hpp"

#include <cmath>

namespace tilora::app {

// Backs the map's camera buttons and the tab and sheet labels. The setters store before they
// signal, so a slot reading back sees the new value, and headingChanged also refreshes
// isRotatedOffNorth, which is derived from the heading.
void MapCameraHUDState::setHeading(double heading) {
  heading_ = heading;
  Q_EMIT headingChanged();
}

void MapCameraHUDState::setIs3DPitched(bool pitched) {
  is3DPitched_ = pitched;
  Q_EMIT is3DPitchedChanged();
}

bool MapCameraHUDState::isRotatedOffNorth(double heading) {
  // fmod keeps the sign of the heading; NaN fails both comparisons.
  double h = std::fmod(heading, 360.0);
  // Brings negatives into range: -10 becomes 350 and counts as rotated, while -1 becomes 359 and
  // does not.
  if (h < 0) h += 360.0;
  return h > 1.5 && h < 358.5;
}

std::optional<RegionDashboardTab> regionDashboardTab::fromRawValue(std::string_view raw) {
  // Searching through rawValue keeps both directions in step; a tab missing from allCases would
  // never be found.
  for (RegionDashboardTab tab : allCases) {
    if (rawValue(tab) == raw) return tab;
  }
  return std::nullopt;
}

std::string_view rawValue(RegionDashboardTab tab) {
  switch (tab) {
    case RegionDashboardTab::myRegion: return "myRegion";
    case RegionDashboardTab::players: return "players";
    case RegionDashboardTab::shardFeed: return "shardFeed";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "myRegion";
}

std::string_view title(RegionDashboardTab tab) {
  switch (tab) {
    case RegionDashboardTab::myRegion: return "My Region";
    case RegionDashboardTab::players: return "Players";
    // Differs from the raw value, so fromRawValue does not accept this label.
    case RegionDashboardTab::shardFeed: return "World Feed";
  }
  return "My Region";
}

std::string_view systemImage(RegionDashboardTab tab) {
  switch (tab) {
    case RegionDashboardTab::myRegion: return "hexagon.fill";
    case RegionDashboardTab::players: return "person.2.fill";
    case RegionDashboardTab::shardFeed: return "dot.radiowaves.left.and.right";
  }
  return "hexagon.fill";
}

std::string_view title(AccountLinkSheetMode mode) {
  return mode == AccountLinkSheetMode::signIn ? "Sign In" : "Link Email";
}

}  // namespace tilora::app
