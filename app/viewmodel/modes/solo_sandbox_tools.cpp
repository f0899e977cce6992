// GameViewModel: the solo sandbox, a free-build island. The island and the
// session record are the core's (SoloSandboxScenarioBuilder,
// SoloSandboxSession); its editing tools (paint a biome, claim a tile, place
// a raider camp, turn a tile wild), the reserve grant and the auto-refill
// live here. A sandbox never ends; it is saved after every change.
#include "app/viewmodel/game_view_model.hpp"
#include "core/model/raider_records.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"

namespace tilora::app {

namespace {

constexpr const char* raiderCampColor = "#E63946";
constexpr const char* ownHomeBaseRefusal = "Keep your own Home Base safe";

}  // namespace

void GameViewModel::startSoloSandbox(SoloSandboxPreset preset, bool forceNew) {
  tapHaptic();
  if (!forceNew) {
    // A saved sandbox keeps its own preset.
    if (resumeSoloSlot(GamePlayMode::soloSandbox)) return;
    if (refuseUnreadableSoloSlot(GamePlayMode::soloSandbox)) return;
  }
  captureLiveWorldBackupIfNeeded();
  prepareCleanSoloSandboxState(preset);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloSandbox, SoloSandboxScenarioBuilder::playerStartCoordinate(preset));
}

void GameViewModel::prepareCleanSoloSandboxState(SoloSandboxPreset preset) {
  resetSoloTransientUIState();
  const ScenarioIdentity identity = scenarioLocalIdentity();
  SoloSandboxScenario scenario = SoloSandboxScenarioBuilder::buildSandboxSnapshot(
      preset, identity.displayName, identity.factionColorHex, *clock_);
  installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                      GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                      MapLayerMode::myRegion, SoloSandboxScenarioBuilder::playerStartCoordinate(preset));
  soloSandboxSession_.set(std::move(scenario.session));
  statusBanner_.set(std::string(displayName(preset)) + " · Free-build island ready");
  bumpStateVersion();
}

void GameViewModel::restartSoloSandbox(std::optional<SoloSandboxPreset> preset) {
  const SoloSandboxPreset chosen = preset.value_or(
      soloSandboxSession_->has_value() ? (*soloSandboxSession_)->preset : SoloSandboxPreset::meadowIsle);
  tapHaptic();
  prepareCleanSoloSandboxState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloSandboxScenarioBuilder::playerStartCoordinate(chosen));
}

void GameViewModel::setSoloSandboxTool(SoloSandboxTool tool) {
  if (!soloSandboxSession_->has_value()) return;
  soloSandboxSession_.modify([&](std::optional<SoloSandboxSession>& session) { session->activeTool = tool; });
  tapHaptic();
  if (tool != SoloSandboxTool::play) {
    statusBanner_.set("Tool: " + std::string(displayName(tool)) + " — tap any island hex");
  }
}

void GameViewModel::setSoloSandboxBiome(TerrainBiome biome) {
  if (!soloSandboxSession_->has_value()) return;
  // Choosing a biome arms the paint tool.
  soloSandboxSession_.modify([&](std::optional<SoloSandboxSession>& session) {
    session->selectedBiome = biome;
    session->activeTool = SoloSandboxTool::paintBiome;
  });
  tapHaptic();
}

void GameViewModel::toggleSoloSandboxAutoRefill() {
  if (!soloSandboxSession_->has_value()) return;
  soloSandboxSession_.modify(
      [](std::optional<SoloSandboxSession>& session) { session->autoRefillLR = !session->autoRefillLR; });
  if ((*soloSandboxSession_)->autoRefillLR) topUpSandboxReserveIfNeeded();
  persistActiveSoloSlot();
  tapHaptic();
}

void GameViewModel::topUpSandboxReserveIfNeeded() {
  if (!soloSandboxSession_->has_value() || !(*soloSandboxSession_)->autoRefillLR) return;
  PlayerState player = localPlayer();
  if (player.lrBalance >= SoloSandboxSession::autoRefillMinimumLR) return;
  player.lrBalance = SoloSandboxSession::autoRefillMinimumLR;
  engine_->registerPlayer(std::move(player));
}

void GameViewModel::grantSoloSandboxLR(qint64 amount) {
  if (!soloSandboxSession_->has_value()) return;
  PlayerState player = localPlayer();
  player.lrBalance = std::max<std::int64_t>(0, player.lrBalance + amount);
  engine_->registerPlayer(std::move(player));
  bumpStateVersion();
  persistActiveSoloSlot();
  services_.audio->playTurnTick();
  tapHaptic();
  statusBanner_.set("+" + std::to_string(amount) + " Reserve LR added");
}

void GameViewModel::advanceSoloSandboxTurn() {
  if (!soloSandboxSession_->has_value()) return;
  engine_->processTurn();
  soloSandboxSession_.modify([](std::optional<SoloSandboxSession>& session) { session->turnsSimulated += 1; });
  topUpSandboxReserveIfNeeded();
  bumpStateVersion();
  persistActiveSoloSlot();
  services_.audio->playTurnTick();
  services_.haptics->triggerTurnTick();
  statusBanner_.set("Sandbox Turn " + std::to_string((*soloSandboxSession_)->turnsSimulated));
}

bool GameViewModel::applySoloSandboxToolIfNeeded(HexCoordinate coordinate) {
  if (!soloSandboxSession_->has_value()) return false;
  const SoloSandboxSession session = **soloSandboxSession_;
  if (session.activeTool == SoloSandboxTool::play) return false;
  const HexTile* stored = engine_->tiles().find(coordinate);
  if (stored == nullptr) return false;

  const std::string local(GameWorldEngine::localPlayerID);
  HexTile tile = *stored;
  const bool isOwnHomeBase = tile.isHomeBase && tile.ownership.ownerID() == local;
  switch (session.activeTool) {
    case SoloSandboxTool::play: return false;
    case SoloSandboxTool::paintBiome:
      tile.biome = session.selectedBiome;
      engine_->setTile(tile);
      selectedCoordinate_.set(coordinate);
      statusBanner_.set("Painted " + std::string(shortName(session.selectedBiome)));
      break;
    case SoloSandboxTool::claimTile:
      tile.ownership = TileOwnership::owned(local);
      tile.lr = std::max<std::int64_t>(tile.lr, 1);
      tile.discoveredByPlayerIDs.insert(local);
      engine_->setTile(tile);
      selectedCoordinate_.set(coordinate);
      statusBanner_.set("Claimed hex");
      break;
    case SoloSandboxTool::spawnRaider: {
      if (isOwnHomeBase) {
        statusBanner_.set(ownHomeBaseRefusal);
        return true;
      }
      const std::string raiderID = std::string(RaiderTuning::raiderFactionIDPrefix) + "sandbox_" +
                                   std::to_string(coordinate.q) + "_" + std::to_string(coordinate.r);
      if (engine_->players().find(raiderID) == engine_->players().end()) {
        const std::vector<std::string>& clans = RaiderTuning::clanNames();
        const std::int64_t span = coordinate.q + coordinate.r;
        const std::string& clan = clans[static_cast<std::size_t>(span < 0 ? -span : span) % clans.size()];
        std::set<HexCoordinate> discovered;
        for (const HexTile& known : engine_->tiles()) discovered.insert(known.coordinate());
        engine_->registerPlayer(PlayerState({.id = raiderID,
                                             .displayName = clan,
                                             .factionColorHex = raiderCampColor,
                                             .avatarColorHex = std::nullopt,
                                             .isAI = true,
                                             .lrBalance = 6,
                                             .homeBaseCoordinate = coordinate,
                                             .isPrivacySafeHomeBase = true,
                                             .discoveredCoordinates = std::move(discovered),
                                             .maxTileLRLimit = 10,
                                             .hasPlacedBase = true,
                                             .diplomacyKarma = 0}));
        engine_->aiFactions().insert_or_assign(
            raiderID, AIFaction(raiderID, clan, AIArchetype::ambitiousConqueror, raiderCampColor, coordinate));
        engine_->setDiplomaticRelation(DiplomaticRelation::hostile, local, raiderID);
      }
      tile.ownership = TileOwnership::owned(raiderID);
      tile.lr = 4;
      tile.isHomeBase = true;
      tile.improvement = std::nullopt;
      tile.baseImprovement = std::nullopt;
      tile.discoveredByPlayerIDs.insert(local);
      tile.discoveredByPlayerIDs.insert(raiderID);
      engine_->setTile(tile);
      selectedCoordinate_.set(coordinate);
      statusBanner_.set("Placed Raider Camp");
      break;
    }
    case SoloSandboxTool::clearTile:
      if (isOwnHomeBase) {
        statusBanner_.set(ownHomeBaseRefusal);
        return true;
      }
      tile.ownership = TileOwnership::wild();
      tile.lr = 0;
      tile.isHomeBase = false;
      tile.improvement = std::nullopt;
      tile.baseImprovement = std::nullopt;
      tile.combatUnit = std::nullopt;
      tile.starterShieldTurns = 0;
      tile.isUnderSiege = false;
      engine_->setTile(tile);
      selectedCoordinate_.set(coordinate);
      statusBanner_.set("Cleared to Wild");
      break;
  }
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
  bumpStateVersion();
  persistActiveSoloSlot();
  tapHaptic();
  return true;
}

}  // namespace tilora::app
