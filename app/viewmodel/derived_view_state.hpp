#pragma once
// Derived view state: the tiles the board draws and their order, the local
// player's figures, the stand-by local player, the sync badge and the test
// whether anything covers the map. Computed from the engine's indexes (never
// by scanning the tile map) and cached per published batch, so a screen
// re-reads it once per `stateVersion` bump however often it asks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/board_tile_list.hpp"
#include "app/viewmodel/server_boot_state.hpp"
#include "core/backend/supabase_service_status.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Rows from the largest r down, each row from west to east.
void sortForBoard(std::vector<HexTile>& tiles);

// While placing: the preview plus every tile another player owns (not in an
// isolated mode); in an isolated mode every tile of its board; otherwise the
// local player's discovered map. Sorted for the board; nothing is stored,
// and the tiles the map stores are shared with it, not copied.
BoardTileList computeVisibleTiles(const GameWorldEngine& engine, bool isPlacingHomeBase, bool isLocalIsolatedSession,
                                  const std::vector<HexTile>& placementPreview);

struct DerivedViewState {
  BoardTileList visibleTiles;
  ResourceBundle localResources;
  // Shared with the map as the board's list is, in board order.
  BoardTileList localOwnedTiles;
  std::vector<TileBookmark> bookmarkedTiles;
};

// The LR the next turn adds to a reserve: the turn's income, stopped at the
// vault's cap (a reserve at or above it takes nothing). Every figure that
// promises income says this one.
std::int64_t nextTurnLRCredit(const GameWorldEngine& engine, std::int64_t reserve);

DerivedViewState computeDerivedViewState(const GameWorldEngine& engine, bool isPlacingHomeBase,
                                         bool isLocalIsolatedSession, const std::vector<HexTile>& placementPreview);

// Recomputes only when the batch counter, the engine's revision or the
// caller's context (for example placing or not) moved, or after
// `invalidate()` (for published inputs that change none of them).
class DerivedViewStateCache {
 public:
  template <class Compute>
  const DerivedViewState& get(int stateVersion, std::uint64_t engineRevision, Compute&& compute,
                              std::uint64_t context = 0) {
    if (!state_ || stateVersion != stateVersion_ || engineRevision != engineRevision_ || context != context_) {
      // Gone first: a large world's lists are never held twice.
      state_.reset();
      state_ = std::forward<Compute>(compute)();
      stateVersion_ = stateVersion;
      engineRevision_ = engineRevision;
      context_ = context;
      ++computations_;
    }
    return *state_;
  }
  void invalidate() { state_.reset(); }
  int computations() const { return computations_; }

 private:
  std::optional<DerivedViewState> state_;
  int stateVersion_ = 0;
  std::uint64_t engineRevision_ = 0;
  std::uint64_t context_ = 0;
  int computations_ = 0;
};

// The local player's record when the engine has none; built on each read.
// The colours are the stored texts of the customisation keys, if any.
PlayerState standByLocalPlayer(const std::optional<std::string>& chosenName,
                               const std::optional<std::string>& provisionalName,
                               const std::optional<std::string>& storedFactionColor,
                               const std::optional<std::string>& storedAvatarColor);

// What the sync badge reads.
struct SyncBadgeInputs {
  ServerBootState bootState{};
  bool isMultiplayerActive = false;
  SupabaseConnectionState connectionState{};
  std::int64_t inFlightSyncCount = 0;
  std::int64_t inFlightOptimisticCount = 0;
  std::int64_t unacknowledgedEnvelopeCount = 0;
  bool isShardPullInProgress = false;
  bool hasRecentShardSyncError = false;
};
ShardSyncStatus shardSyncStatus(const SyncBadgeInputs& inputs);

// Everything that may cover the map; input stands down while any is up.
struct MapCovers {
  bool splashOrHomeHub = false;
  bool regionSheet = false;
  bool settingsSheet = false;
  bool developerToolsSheet = false;
  bool diplomacySheet = false;
  bool inboxSheet = false;
  bool privacySettingsSheet = false;
  bool accountLinkSheet = false;
  bool matchmakingLobbySheet = false;
  bool seasonalEraHubSheet = false;
  bool tileReport = false;
  bool onboardingFlow = false;
  bool displayNamePrompt = false;
  bool declareWarConfirmation = false;
};
bool isAnyOverlayOrSheetPresented(const MapCovers& covers);

}  // namespace tilora::app
