// GameViewModel: computer factions outside the regular turn. Rivals act on
// demand (the developer tools' spawns are the settings family's), and the
// first meeting with a rival turns into a camera move. When this engine
// mirrors a shard of a real backend the raiders live on the server: it is
// asked to tick them, and the banner follows the pull of the shard. Backend
// calls run on the worker pool; their answers come back to the GUI thread
// and are dropped when a reset happened meanwhile or the view model is gone.
#include <QPointer>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/first_contact_record.hpp"
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "core/factions/ai_rival_engine.hpp"

namespace tilora::app {

bool GameViewModel::isConnectedToRealBackend() const {
  return serverBootState_->kind == ServerBootState::Kind::connected && serviceClient_ &&
         !serviceClient_->config().isMockTransport;
}

void GameViewModel::triggerAIRivalActions() {
  if (engine_->isAuthoritativeMultiplayerClient() && isConnectedToRealBackend()) {
    if (isLocalIsolatedSession()) return;
    const HexShardID shard = commandHost_->activeCanonicalShardID();
    const int generation = backendResetGeneration_;
    QPointer<GameViewModel> self(this);
    std::shared_ptr<SupabaseGameServiceClient> client = serviceClient_;
    // The sync's road to the pool and back, whose queues ThreadSanitizer sees.
    detail::runOnWorker([client, shard, self, generation] {
      try {
        client->tickShardRaiders(shard);
      } catch (const std::exception&) {
        // A failed tick changes nothing; the pull below shows the shard as it is.
      }
      detail::postToGui([self, generation, shard] {
        if (!self || generation != self->backendResetGeneration_) return;
        // The banner waits for the pull that brings the server's raiders.
        self->liveWorldSync().pullPlayersAndShardTiles(shard, false, false, [self, generation](const auto&) {
          if (!self || generation != self->backendResetGeneration_) return;
          self->statusBanner_.set("Synced server Raiders");
          self->scheduleBannerDismissal();
        });
      });
    });
    return;
  }
  if (!engine_->isAuthoritativeMultiplayerClient()) {
    const std::optional<UUID> mark = WorldEventInbox::mark(*engine_);
    AIRivalEngine::processAITurn(*engine_, {});
    fileLocalWorldEvents(mark);
  }
  statusBanner_.set("Rivals moved");
  scheduleBannerDismissal();
  bumpStateVersion();
  saveWorldSnapshot();
  checkAndTriggerFirstContactCameraPan();
}

void GameViewModel::checkAndTriggerFirstContactCameraPan() {
  const std::optional<GameWorldEngine::FirstContactRival> rival = engine_->latestFirstContactRival();
  if (!rival) return;
  engine_->latestFirstContactRival().reset();
  // Only a faction seen for the first time moves the camera. The meeting
  // writes a neutral relation where none was; any other relation was set
  // before: an ally, a faction the player declared war on, raiders (hostile
  // from their spawn, and fought), a mode's factions (set by its scenario).
  if (engine_->diplomaticRelation(rival->factionID) != DiplomaticRelation::neutral) return;
  // A solo world is new at every start and announces its factions afresh.
  if (!isLocalIsolatedSession() && !FirstContactRecord::noteAnnounced(*preferences_, rival->factionID)) return;
  // The rival comes into view at the zoom the player chose: a claim that
  // happens to meet a rival must not throw their camera back to the default.
  // The selected tile stays in view: the camera goes only so far.
  nextRecenterKeepsSelection_ = true;
  recenterCamera(rival->coordinate.centerCoordinate(*anchorCoordinate_), true);
  statusBanner_.set("Rival spotted: " + rival->displayName);
  scheduleBannerDismissal();
}

}  // namespace tilora::app
