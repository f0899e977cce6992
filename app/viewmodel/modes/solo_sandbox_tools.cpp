// The modes family: the solo sandbox, a free-build island. The island and the
// session record are the core's (SoloSandboxScenarioBuilder,
// SoloSandboxSession); its editing tools (paint a biome, claim a tile, place
// a raider camp, turn a tile wild), the reserve grant and the auto-refill
// live here. A sandbox never ends; it is saved after every change.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/model/raider_records.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"

namespace tilora::app {

namespace {

// Builds the sandbox island and applies the player's edits to it. The session in state_ holds the
// active tool, the chosen biome, the refill switch and the turn count, and setters change it by
// copying, editing and storing it back. A tap goes through applySoloSandboxToolIfNeeded, which
// edits a copy of the tile and hands it to the engine. Balance changes follow the same pattern
// with the local player. Changes to the world or the balance are followed by a version bump and a
// save, in that order, except in the refill helper, which leaves both to its callers.
constexpr const char* raiderCampColor = "#E63946";
constexpr const char* ownHomeBaseRefusal = "Keep your own Home Base safe";

}  // namespace

void ModesSurface::startSoloSandbox(SoloSandboxPreset preset, bool forceNew) {
  state_.tapHaptic();
  if (!forceNew) {
    // A saved sandbox keeps its own preset.
    if (resumeSoloSlot(GamePlayMode::soloSandbox)) return;
    // A slot that exists but cannot be read ends the start here; going on would replace it with
    // the new island.
    if (refuseUnreadableSoloSlot(GamePlayMode::soloSandbox)) return;
  }
  // Comes before the island is installed, while the engine still holds the world to be backed up.
  state_.captureLiveWorldBackupIfNeeded();
  prepareCleanSoloSandboxState(preset);
  persistActiveSoloSlot();
  showSoloModeScreen(GamePlayMode::soloSandbox, SoloSandboxScenarioBuilder::playerStartCoordinate(preset));
}

void ModesSurface::prepareCleanSoloSandboxState(SoloSandboxPreset preset) {
  state_.resetSoloTransientUIState();
  const ModesState::ScenarioIdentity identity = state_.scenarioLocalIdentity();
  SoloSandboxScenario scenario = SoloSandboxScenarioBuilder::buildSandboxSnapshot(
      preset, identity.displayName, identity.factionColorHex, state_.clock());
  state_.installSoloScenario(scenario.snapshot, std::move(scenario.aiFactions),
                             GeoCoordinate{scenario.snapshot.anchorLatitude, scenario.snapshot.anchorLongitude},
                             MapLayerMode::myRegion, SoloSandboxScenarioBuilder::playerStartCoordinate(preset));
  // Set after the installation and before the callers save, because the save recognises a sandbox
  // by this session.
  state_.setSoloSandboxSession(std::move(scenario.session));
  setStatusBanner(std::string(displayName(preset)) + " · Free-build island ready");
  state_.shared().core().bumpStateVersion();
}

void ModesSurface::restartSoloSandbox(std::optional<SoloSandboxPreset> preset) {
  // The preset is copied before the session is replaced: the argument first, then the current
  // island's preset, then meadowIsle.
  const SoloSandboxPreset chosen = preset.value_or(
      state_.soloSandboxSession().has_value() ? state_.soloSandboxSession()->preset : SoloSandboxPreset::meadowIsle);
  state_.tapHaptic();
  prepareCleanSoloSandboxState(chosen);
  persistActiveSoloSlot();
  recenterSoloCamera(SoloSandboxScenarioBuilder::playerStartCoordinate(chosen));
}

// Changes the session in memory and writes no slot of its own; the chosen tool reaches storage
// with the next save.
void ModesSurface::setSoloSandboxTool(SoloSandboxTool tool) {
  if (!state_.soloSandboxSession().has_value()) return;
  std::optional<SoloSandboxSession> session = state_.soloSandboxSession();
  session->activeTool = tool;
  state_.setSoloSandboxSession(std::move(session));
  state_.tapHaptic();
  // Play is the one tool that does not edit tiles, so it gets no hint to tap a hex.
  if (tool != SoloSandboxTool::play) {
    setStatusBanner("Tool: " + std::string(displayName(tool)) + " — tap any island hex");
  }
}

void ModesSurface::setSoloSandboxBiome(TerrainBiome biome) {
  if (!state_.soloSandboxSession().has_value()) return;
  // Choosing a biome arms the paint tool.
  std::optional<SoloSandboxSession> session = state_.soloSandboxSession();
  session->selectedBiome = biome;
  session->activeTool = SoloSandboxTool::paintBiome;
  state_.setSoloSandboxSession(std::move(session));
  state_.tapHaptic();
}

void ModesSurface::toggleSoloSandboxAutoRefill() {
  if (!state_.soloSandboxSession().has_value()) return;
  std::optional<SoloSandboxSession> session = state_.soloSandboxSession();
  session->autoRefillLR = !session->autoRefillLR;
  state_.setSoloSandboxSession(std::move(session));
  // Switching the refill on tops the reserve up at once, without waiting for the next turn. It
  // runs before the save, so the slot holds both the switch and the new balance.
  if (state_.soloSandboxSession()->autoRefillLR) topUpSandboxReserveIfNeeded();
  persistActiveSoloSlot();
  state_.tapHaptic();
}

// Lifts the local player's reserve to the session's minimum when it has fallen below it. A higher
// balance is left alone, so this is a floor and not a fixed amount. The version bump and the save
// are left to the caller.
void ModesSurface::topUpSandboxReserveIfNeeded() {
  if (!state_.soloSandboxSession().has_value() || !state_.soloSandboxSession()->autoRefillLR) return;
  PlayerState player = state_.shared().core().localPlayer();
  if (player.lrBalance >= SoloSandboxSession::autoRefillMinimumLR) return;
  player.lrBalance = SoloSandboxSession::autoRefillMinimumLR;
  // The player was taken as a copy, so the new balance takes effect only when the record is
  // registered again.
  state_.shared().core().engine().registerPlayer(std::move(player));
}

void ModesSurface::grantSoloSandboxLR(qint64 amount) {
  if (!state_.soloSandboxSession().has_value()) return;
  PlayerState player = state_.shared().core().localPlayer();
  // The balance cannot go below zero: 50 and an amount of 25 give 75, while 50 and an amount of
  // -80 give 0.
  player.lrBalance = std::max<std::int64_t>(0, player.lrBalance + amount);
  state_.shared().core().engine().registerPlayer(std::move(player));
  state_.shared().core().bumpStateVersion();
  persistActiveSoloSlot();
  state_.shared().audio().playTurnTick();
  state_.tapHaptic();
  setStatusBanner("+" + std::to_string(amount) + " Reserve LR added");
}

// Runs one turn of the island. There is no verdict to evaluate, so a session is the only
// condition.
void ModesSurface::advanceSoloSandboxTurn() {
  if (!state_.soloSandboxSession().has_value()) return;
  state_.shared().core().engine().processTurn();
  std::optional<SoloSandboxSession> session = state_.soloSandboxSession();
  session->turnsSimulated += 1;
  state_.setSoloSandboxSession(std::move(session));
  // Runs after the turn, so it sees what the turn cost, and before the bump and the save, so both
  // include the refilled reserve.
  topUpSandboxReserveIfNeeded();
  state_.shared().core().bumpStateVersion();
  persistActiveSoloSlot();
  state_.shared().audio().playTurnTick();
  state_.shared().haptics().triggerTurnTick();
  setStatusBanner("Sandbox Turn " + std::to_string(state_.soloSandboxSession()->turnsSimulated));
}

// Applies the active tool to the tapped hex and tells the caller whether the tap was used up.
// False means that no session is open, the play tool is active or the hex has no tile, and the tap
// can be handled as a normal one. True also covers a refused edit.
bool ModesSurface::applySoloSandboxToolIfNeeded(HexCoordinate coordinate) {
  if (!state_.soloSandboxSession().has_value()) return false;
  ViewCoreHost& core = state_.shared().core();
  GameWorldEngine& engine = core.engine();
  const SoloSandboxSession session = *state_.soloSandboxSession();
  if (session.activeTool == SoloSandboxTool::play) return false;
  const HexTile* stored = engine.tiles().find(coordinate);
  if (stored == nullptr) return false;

  const std::string local(GameWorldEngine::localPlayerID);
  // The edits below go to this copy. The engine's tile stays unchanged until setTile, so a refusal
  // can return at any point before it.
  HexTile tile = *stored;
  // Taken from the tile before any edit, because the tools overwrite both the owner and the base
  // flag.
  const bool isOwnHomeBase = tile.isHomeBase && tile.ownership.ownerID() == local;
  switch (session.activeTool) {
    // Already handled by the early return above; the case is listed so that the switch names every
    // tool.
    case SoloSandboxTool::play: return false;
    case SoloSandboxTool::paintBiome:
      tile.biome = session.selectedBiome;
      engine.setTile(tile);
      core.setSelectedCoordinate(coordinate);
      setStatusBanner("Painted " + std::string(shortName(session.selectedBiome)));
      break;
    case SoloSandboxTool::claimTile:
      tile.ownership = TileOwnership::owned(local);
      // An owned hex gets a strength of at least 1: a wild one with 0 rises to 1, and one with 7
      // keeps its 7.
      tile.lr = std::max<std::int64_t>(tile.lr, 1);
      tile.discoveredByPlayerIDs.insert(local);
      engine.setTile(tile);
      core.setSelectedCoordinate(coordinate);
      setStatusBanner("Claimed hex");
      break;
    case SoloSandboxTool::spawnRaider: {
      if (isOwnHomeBase) {
        setStatusBanner(ownHomeBaseRefusal);
        // The tap counts as used, so it does not fall through to normal tile handling, but nothing
        // is changed or saved.
        return true;
      }
      // Appended: GCC 12 reports a false out-of-bounds copy for `std::string&& + "..."`.
      std::string raiderID(RaiderTuning::raiderFactionIDPrefix);
      // The id is built from the hex, so each hex has its own raider: q 2 and r -3 give the prefix
      // followed by "sandbox_2_-3".
      raiderID.append("sandbox_").append(std::to_string(coordinate.q));
      raiderID.append("_").append(std::to_string(coordinate.r));
      // A second camp on the same hex finds the player from the first one and skips the
      // registration; the tile itself is still set up again below.
      if (engine.players().find(raiderID) == engine.players().end()) {
        const std::vector<std::string>& clans = RaiderTuning::clanNames();
        const std::int64_t span = coordinate.q + coordinate.r;
        // The clan follows from the hex: q 2 and r -5 give -3, which becomes 3 and is then taken
        // modulo the number of clans. The sign is removed before the cast, since a negative value
        // would turn into a huge unsigned one.
        const std::string& clan = clans[static_cast<std::size_t>(span < 0 ? -span : span) % clans.size()];
        std::set<HexCoordinate> discovered;
        // The raider starts with every tile of the island discovered.
        for (const HexTile& known : engine.tiles()) discovered.insert(known.coordinate());
        engine.registerPlayer(PlayerState({.id = raiderID,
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
        // The camp needs an AI faction beside its player record, both under the same id, and the
        // hostile relation is set once both are there.
        engine.aiFactions().insert_or_assign(
            raiderID, AIFaction(raiderID, clan, AIArchetype::ambitiousConqueror, raiderCampColor, coordinate));
        engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, raiderID);
      }
      // The hex becomes the raider's home base with a strength of 4. Improvements of the former
      // owner are removed, and both sides have the hex discovered.
      tile.ownership = TileOwnership::owned(raiderID);
      tile.lr = 4;
      tile.isHomeBase = true;
      tile.improvement = std::nullopt;
      tile.baseImprovement = std::nullopt;
      tile.discoveredByPlayerIDs.insert(local);
      tile.discoveredByPlayerIDs.insert(raiderID);
      engine.setTile(tile);
      core.setSelectedCoordinate(coordinate);
      setStatusBanner("Placed Raider Camp");
      break;
    }
    case SoloSandboxTool::clearTile:
      if (isOwnHomeBase) {
        setStatusBanner(ownHomeBaseRefusal);
        return true;
      }
      // Changing the owner alone would leave a wild hex with the old strength, base flag,
      // buildings, unit, shield and siege, so each of them is reset as well. The biome and the
      // discoveries stay.
      tile.ownership = TileOwnership::wild();
      tile.lr = 0;
      tile.isHomeBase = false;
      tile.improvement = std::nullopt;
      tile.baseImprovement = std::nullopt;
      tile.combatUnit = std::nullopt;
      tile.starterShieldTurns = 0;
      tile.isUnderSiege = false;
      engine.setTile(tile);
      core.setSelectedCoordinate(coordinate);
      setStatusBanner("Cleared to Wild");
      break;
  }
  // Reached by the edits that went through, not by the refusals. The baseline is taken after
  // setTile, so it already contains the edited hex.
  core.resetAnimationBaseline(engine.tiles());
  state_.shared().core().bumpStateVersion();
  persistActiveSoloSlot();
  state_.tapHaptic();
  return true;
}

}  // namespace tilora::app
