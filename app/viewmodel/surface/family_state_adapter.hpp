/*
 * Gives the operation families one shared object, bound to a GameViewModel, that can be passed
 * wherever an InboxState, SafetyState, WalkState or SettingsState reference is wanted. A call
 * through any of the four interfaces lands on the overrides declared here. The only data member is
 * a reference to the view model, so the adapter has no state of its own that could drift from it.
 * The view model therefore has to live at least as long as the adapter and every family that was
 * handed it.
 */
#pragma once
// The view model's state as the operation families (inbox, safety, walk,
// settings) are handed it: each family sees only its own narrow interface.
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"
#include "app/viewmodel/surface/walk_surface.hpp"

namespace tilora::app {

// A forward declaration is enough, because the header only stores a reference. Code that reaches
// into the view model needs the full type.
class GameViewModel;

class FamilyStateAdapter final : public InboxState,
                                 public SafetyState,
                                 public WalkState,
                                 public SettingsState {
 public:
  // Only binds the reference and calls nothing on `vm`, so the adapter can be built while the view
  // model is itself still being constructed.
  explicit FamilyStateAdapter(GameViewModel& vm) : vm_(vm) {}

  // ---- InboxState ----
  const std::vector<InboxItem>& inboxItems() const override;
  // The callback edits the list in place, and each call publishes once, so edits that must appear
  // together belong in one callback.
  void modifyInboxItems(const std::function<void(std::vector<InboxItem>&)>& change) override;
  void setInboxItems(std::vector<InboxItem> items) override;
  void setUnreadInboxCount(int count) override;
  void saveInboxItems() override;
  // Shared by every family.
  CommandHost& shared() override;
  GameCommands& commands() override;
  void refreshShardFeed(bool force) override;

  // ---- SafetyState ----
  const PlayerPrivacySettings& privacySettings() const override;
  void modifyPrivacySettings(const std::function<void(PlayerPrivacySettings&)>& change) override;
  // An empty optional is a valid argument and stands for having no coordinate.
  void setReportingTileCoordinate(std::optional<HexCoordinate> coordinate) override;
  SafetyModerationService& moderation() override;
  NotificationPort& notifications() override;
  bool hasGameServer() const override;
  AccountLink& accounts() override;
  void setPendingAccountConflict(std::optional<AccountRegionConflict> conflict) override;
  void setShowingAccountLinkSheet(bool showing) override;
  void adoptDisplayName(const std::string& name) override;
  void dropUnconfirmedCommands() override;
  void markPlayerOnServer() override;
  void announceAccountChange(const std::string& banner) override;

  // ---- WalkState ----
  bool isAutoClaimUnderfootEnabled() const override;
  void setAutoClaimUnderfootEnabled(bool enabled) override;
  // Returned by value: the caller gets a copy that does not follow later changes to the stride.
  std::optional<StrideSession> activeStride() const override;
  bool canClaimUnderfootTile() const override;
  void recenterCamera(GeoCoordinate at, bool preserveZoom) override;

  // ---- SettingsState (with the privacy settings above) ----
  const GameSettings& gameSettings() const override;
  void setGameSettings(GameSettings settings) override;
  // Replaces the settings as a whole, where modifyPrivacySettings() edits them in place.
  void setPrivacySettings(PlayerPrivacySettings settings) override;
  MapLayerMode mapLayerMode() const override;
  void setMapLayerMode(MapLayerMode mode) override;
  void setThemeMode(AppThemeMode mode) override;
  void setCameraPitch(double degrees) override;
  void setCustomAvatarColorway(const std::optional<std::string>& hex) override;
  void openAccountLinkSheet(AccountLinkSheetMode mode) override;
  std::string displayName() override;
  int nextDisplayNameRequest() override;
  // Takes the request number along with the answer, so the two can be matched even when answers
  // arrive out of order.
  void showDisplayNameAnswer(int request, const DisplayNameAvailabilityStatus& answer) override;
  DisplayNames& displayNames() override;
  void setShowingDisplayNamePrompt(bool showing) override;
  std::optional<std::string> gameCenterAlias() const override;
  std::string persistentRemotePlayerID() const override;
  void resetLocalDeviceToFreshInstall(const std::string& statusMessage) override;
  DeviceResetHooks& deviceResetHooks() override;
  void setShowingPrivacySettingsSheet(bool showing) override;
  StorageAlerts& storageAlerts() override;
  const PreferenceStore& preferences() const override;
  bool restoreResetBackup(const std::string& key) override;
  bool restoreSetAsideWorld(const std::string& key) override;
  bool isConnectedToRealBackend() const override;
  // The caller shares ownership, so the client stays alive for as long as the returned pointer is
  // kept. The type can be empty, so test it before use.
  std::shared_ptr<SupabaseGameServiceClient> serviceClient() override;
  int backendResetGeneration() const override;
  LiveWorldSync& liveWorldSync() override;
  void startMultiplayerServices() override;

 private:
  // A reference cannot be reseated, so an adapter serves the same view model for life and cannot
  // be assigned from another one.
  GameViewModel& vm_;
};

}  // namespace tilora::app
