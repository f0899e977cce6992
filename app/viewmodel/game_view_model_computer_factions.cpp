// GameViewModel: computer factions outside the regular turn. Rivals act on
// demand, the developer tools seed a rival or raiders near the player, and
// the first meeting with a rival turns into a camera move. When this engine
// mirrors a shard of a real backend the raiders live on the server: it is
// asked to tick or spawn them, and the banner follows the pull of the shard. Backend
// calls run on the worker pool; their answers come back to the GUI thread
// and are dropped when a reset happened meanwhile or the view model is gone.
#include <QPointer>
#include <cmath>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/first_contact_record.hpp"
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
  if (!engine_->isAuthoritativeMultiplayerClient()) AIRivalEngine::processAITurn(*engine_, {});
  statusBanner_.set("Rivals moved");
  scheduleBannerDismissal();
  bumpStateVersion();
  saveWorldSnapshot();
  checkAndTriggerFirstContactCameraPan();
}

void GameViewModel::spawnRivalFactionNearby() {
  engine_->spawnRivalFactionNearby("faction-solaris", "Solaris Guild", "#F59E0B", std::nullopt, std::nullopt);
  statusBanner_.set("Dev · Rival faction seeded");
  scheduleBannerDismissal();
  bumpStateVersion();
  saveWorldSnapshot();
  classifyVisibleTilesGeography();
  if (!isLocalIsolatedSession()) startMultiplayerServices();
}

void GameViewModel::spawnRaiderFactionNearby() {
  if (isConnectedToRealBackend() && !isLocalIsolatedSession()) {
    const HexShardID shard = commandHost_->activeCanonicalShardID();
    const HexCoordinate base = selectedCoordinate_->value_or(localPlayer().homeBaseCoordinate);
    const GeoCoordinate centre = base.centerCoordinate(*anchorCoordinate_);
    const GeoCoordinate grid{std::round(centre.latitude * 4.0) / 4.0, 0};
    const HexCoordinate origin = HexCoordinate::from(centre, grid);
    statusBanner_.set("🏴☠️ Spawning server Raider faction...");
    scheduleBannerDismissal();
    const int generation = backendResetGeneration_;
    QPointer<GameViewModel> self(this);
    std::shared_ptr<SupabaseGameServiceClient> client = serviceClient_;
    using Outcome = std::pair<std::optional<SupabaseGameServiceClient::SpawnShardRaiderResult>, std::string>;
    detail::runOnWorker([client, shard, origin, self, generation] {
      Outcome outcome;
      try {
        outcome = {client->spawnShardRaider(shard, origin), {}};
      } catch (const std::exception& error) {
        outcome = {std::nullopt, error.what()};
      }
      detail::postToGui([self, generation, outcome, shard] {
        if (!self || generation != self->backendResetGeneration_) return;
        if (!outcome.first) {
          self->errorBanner_.set(outcome.second);
          self->scheduleBannerDismissal();
          return;
        }
        const std::string name = outcome.first->raiderName.value_or("Wild Raiders");
        // The banner waits for the pull that brings the new raiders.
        self->liveWorldSync().pullPlayersAndShardTiles(shard, false, false, [self, generation, name](const auto&) {
          if (!self || generation != self->backendResetGeneration_) return;
          self->statusBanner_.set("🏴☠️ Dev · " + name + " spawned on server");
          self->scheduleBannerDismissal();
          self->classifyVisibleTilesGeography();
        });
      });
    });
    return;
  }
  const std::optional<AIFaction> raider =
      engine_->spawnRaiderFactionNearby(std::nullopt, std::nullopt, std::nullopt, clock_->now());
  if (!raider) {
    errorBanner_.set("No open Wild hex (2–4 away) for Raiders");
    scheduleBannerDismissal();
    return;
  }
  statusBanner_.set("🏴☠️ Dev · " + raider->name + " spawned nearby");
  scheduleBannerDismissal();
  bumpStateVersion();
  saveWorldSnapshot();
  classifyVisibleTilesGeography();
}

namespace {

bool isAllied(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner ||
         relation == DiplomaticRelation::coalitionAlly;
}

}  // namespace

void GameViewModel::checkAndTriggerFirstContactCameraPan() {
  const std::optional<GameWorldEngine::FirstContactRival> rival = engine_->latestFirstContactRival();
  if (!rival) return;
  engine_->latestFirstContactRival().reset();
  // Only a faction seen for the first time moves the camera: an ally was met
  // long ago, whatever the engine remembers.
  if (isAllied(engine_->diplomaticRelation(rival->factionID))) return;
  // A solo world is new at every start and announces its factions afresh.
  if (!isLocalIsolatedSession() && !FirstContactRecord::noteAnnounced(*preferences_, rival->factionID)) return;
  // The rival comes into view at the zoom the player chose: a claim that
  // happens to meet a rival must not throw their camera back to the default.
  recenterCamera(rival->coordinate.centerCoordinate(*anchorCoordinate_), true);
  statusBanner_.set("Rival spotted: " + rival->displayName);
  scheduleBannerDismissal();
}

}  // namespace tilora::app
