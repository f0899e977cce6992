#pragma once
// The main screen's sheets, prompts and banners as its presenters open and
// close them: published fields of the view model, which implements this.
// Opening or closing a sheet runs no rule; the families' operations do.
#include <optional>
#include <string>

#include "app/viewmodel/view_state_records.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

class SheetControls {
 public:
  virtual ~SheetControls() = default;

  // Either banner goes by itself after a while.
  virtual void setStatusBanner(std::optional<std::string> text) = 0;
  virtual void setErrorBanner(std::optional<std::string> text) = 0;

  virtual void setShowingRegionSheet(bool showing) = 0;
  virtual void setSelectedDashboardTab(RegionDashboardTab tab) = 0;
  virtual void setShowingSettingsSheet(bool showing) = 0;
  virtual void setShowingDeveloperToolsSheet(bool showing) = 0;
  virtual void setShowingPrivacySettingsSheet(bool showing) = 0;
  virtual void setShowingInboxSheet(bool showing) = 0;
  virtual void setShowingOnboardingFlow(bool showing) = 0;
  // The diplomacy dashboard, and the two requests it takes on appearing.
  virtual void setShowingDiplomacySheet(bool showing) = 0;
  virtual void setFocusedDiplomacyFactionID(std::optional<std::string> id) = 0;
  virtual void setPreselectedTileForTrade(std::optional<HexCoordinate> at) = 0;
};

}  // namespace tilora::app
