// The sandbox card's texts and controls; see solo_sandbox_hud_presenter.hpp.
#include "app/screens/modes/solo_sandbox_hud_presenter.hpp"

#include <QVariantMap>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"

namespace tilora::app {
namespace {

// Converts the sandbox session into a face of labels and chip lists, then into the variant lists
// QML reads. Presets, tools and biomes share one chip shape, so a single converter serves all
// three. recompute caches the face and the loaded preset together, and clear drops both. The
// controls hand plain enum numbers to the modes surface, and the highlighted chips change only
// when the session is read again.
std::string hudString(std::string_view view) { return std::string(view); }

// Keeps the chips' order and sets the same four keys on every entry, so a delegate can rely on
// them in any of the lists. The value key carries the enum number that the choose methods accept.
QVariantList chipList(const std::vector<SandboxChip>& chips) {
  QVariantList list;
  for (const SandboxChip& chip : chips) {
    QVariantMap map;
    map["value"] = chip.value;
    map["name"] = QString::fromStdString(chip.name);
    map["icon"] = QString::fromStdString(chip.icon);
    map["highlighted"] = chip.highlighted;
    list.push_back(map);
  }
  return list;
}

}  // namespace

SoloSandboxHudFace soloSandboxHudFace(const SoloSandboxSession& session) {
  SoloSandboxHudFace face;
  face.presetName = hudString(displayName(session.preset));
  face.turnLabel = "Turn " + std::to_string(session.turnsSimulated);
  // The written order is the menu order, and a preset missing from this list would get no entry.
  for (SoloSandboxPreset preset :
       {SoloSandboxPreset::meadowIsle, SoloSandboxPreset::archipelago, SoloSandboxPreset::tacticalRing}) {
    const bool loaded = preset == session.preset;
    // The loaded preset is marked twice, by icon and by highlight; the others get an empty icon.
    face.presets.push_back({static_cast<int>(preset), hudString(displayName(preset)), loaded ? "checkmark" : "", loaded});
  }
  face.autoRefillLabel = session.autoRefillLR ? "Auto-Refill LR: On" : "Auto-Refill LR: Off";
  face.autoRefillIcon = session.autoRefillLR ? "infinity" : "circle";
  for (SoloSandboxTool tool : {SoloSandboxTool::play, SoloSandboxTool::paintBiome, SoloSandboxTool::claimTile,
                               SoloSandboxTool::spawnRaider, SoloSandboxTool::clearTile}) {
    // The highlight compares with the session's active tool: with claimTile active, only the third
    // chip is highlighted.
    face.tools.push_back(
        {static_cast<int>(tool), hudString(displayName(tool)), hudString(systemImage(tool)), tool == session.activeTool});
  }
  // Biome chips exist only while painting. With another tool the list stays empty, although the
  // session still holds a selected biome.
  if (session.activeTool == SoloSandboxTool::paintBiome) {
    for (TerrainBiome biome : {TerrainBiome::forestAndJungle, TerrainBiome::lakeAndRiver, TerrainBiome::cobblestone,
                               TerrainBiome::beach, TerrainBiome::swamp, TerrainBiome::grassland,
                               TerrainBiome::desert}) {
      face.biomes.push_back(
          {static_cast<int>(biome), hudString(shortName(biome)), hudString(symbolName(biome)), biome == session.selectedBiome});
    }
  }
  return face;
}

SoloSandboxHudPresenter::SoloSandboxHudPresenter(QObject* parent)
    : HudPresenter({ViewField::soloSandboxSession}, parent) {}

void SoloSandboxHudPresenter::setCompactLandscape(bool compact) {
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void SoloSandboxHudPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.soloSandboxSession();
  if (!session) {
    clear();
    return;
  }
  face_ = soloSandboxHudFace(*session);
  // Stored as the enum because the face has only display forms of the preset; resetIsland needs
  // the real value.
  preset_ = session->preset;
}

void SoloSandboxHudPresenter::clear() {
  face_.reset();
  preset_.reset();
}

// These three lists are built anew on each read, and are empty while no sandbox session is
// present.
QVariantList SoloSandboxHudPresenter::presets() const { return face_ ? chipList(face_->presets) : QVariantList(); }
QVariantList SoloSandboxHudPresenter::tools() const { return face_ ? chipList(face_->tools) : QVariantList(); }
QVariantList SoloSandboxHudPresenter::biomes() const { return face_ ? chipList(face_->biomes) : QVariantList(); }

void SoloSandboxHudPresenter::choosePreset(int preset) {
  // -1 would mean "the running one" to the view model; the menu only has
  // real presets.
  if (const GameViewState* state = viewState(); state && preset >= 0) state->modes().restartSoloSandboxValue(preset);
}

void SoloSandboxHudPresenter::resetIsland() {
  // Reloads the preset seen by the last recompute, and does nothing when no sandbox is present.
  if (const GameViewState* state = viewState(); state && preset_) state->modes().restartSoloSandbox(*preset_);
}

void SoloSandboxHudPresenter::toggleAutoRefill() {
  if (const GameViewState* state = viewState()) state->modes().toggleSoloSandboxAutoRefill();
}

void SoloSandboxHudPresenter::grantLR() {
  // The grant is a shared constant, so QML has no amount to supply.
  if (const GameViewState* state = viewState()) state->modes().grantSoloSandboxLR(sandboxGrantAmount);
}

void SoloSandboxHudPresenter::stepTurn() {
  if (const GameViewState* state = viewState()) state->modes().advanceSoloSandboxTurn();
}

void SoloSandboxHudPresenter::exitToMenu() {
  if (const GameViewState* state = viewState()) state->modes().exitSoloSandbox(false);
}

void SoloSandboxHudPresenter::chooseTool(int tool) {
  // The number is forwarded without a range check here, unlike in choosePreset; chooseBiome does
  // the same.
  if (const GameViewState* state = viewState()) state->modes().setSoloSandboxToolValue(tool);
}

void SoloSandboxHudPresenter::chooseBiome(int biome) {
  if (const GameViewState* state = viewState()) state->modes().setSoloSandboxBiomeValue(biome);
}

}  // namespace tilora::app
