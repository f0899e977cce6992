/*
 * Supplies the texts and icon names for the sandbox's islands and tools, and builds, writes and
 * reads its session record. The label functions are plain lookups without state. The session
 * limits its numbers only in the constructor, so loading goes round that limit by assigning the
 * fields afterwards.
 */
#include "core/modes/solo_sandbox.hpp"

#include <algorithm>

namespace tilora {

std::string_view id(SoloSandboxPreset preset) { return rawValue(preset); }

// Display text only, and it may differ from the stored raw value: archipelago is shown as "Coastal
// Isle". Rewording a label here leaves saved records readable.
std::string_view displayName(SoloSandboxPreset preset) {
  switch (preset) {
    case SoloSandboxPreset::meadowIsle: return "Meadow Isle";
    case SoloSandboxPreset::archipelago: return "Coastal Isle";
    case SoloSandboxPreset::tacticalRing: return "Skirmish Arena";
  }
  // Only a value outside the enum gets here and yields an empty text; the other lookups below end
  // the same way.
  return {};
}

std::string_view subtitle(SoloSandboxPreset preset) {
  switch (preset) {
    case SoloSandboxPreset::meadowIsle: return "Lush grasslands & forests for cozy island building.";
    case SoloSandboxPreset::archipelago: return "Sandy beaches, waterways, and scenic coves.";
    case SoloSandboxPreset::tacticalRing: return "Includes a sparring Raider Camp to test units & sieges.";
  }
  return {};
}

std::string_view id(SoloSandboxTool tool) { return rawValue(tool); }

std::string_view displayName(SoloSandboxTool tool) {
  switch (tool) {
    case SoloSandboxTool::play: return "Play";
    case SoloSandboxTool::paintBiome: return "Biome";
    case SoloSandboxTool::claimTile: return "Claim";
    case SoloSandboxTool::spawnRaider: return "Raider";
    case SoloSandboxTool::clearTile: return "Wild";
  }
  return {};
}

// Like the labels, these names are never written to the record, which stores the tool itself.
std::string_view systemImage(SoloSandboxTool tool) {
  switch (tool) {
    case SoloSandboxTool::play: return "hand.tap.fill";
    case SoloSandboxTool::paintBiome: return "paintbrush.fill";
    case SoloSandboxTool::claimTile: return "plus.hexagon.fill";
    case SoloSandboxTool::spawnRaider: return "flame.fill";
    case SoloSandboxTool::clearTile: return "eraser.fill";
  }
  return {};
}

// A radius, tile count or turn count of 0 or less becomes 1; the remaining arguments are taken
// unchanged.
SoloSandboxSession::SoloSandboxSession(SoloSandboxPreset preset_, std::int64_t arenaRadius_,
                                       std::int64_t totalArenaTiles_, std::int64_t turnsSimulated_,
                                       SoloSandboxTool activeTool_, TerrainBiome selectedBiome_, bool autoRefillLR_)
    : preset(preset_),
      arenaRadius(std::max<std::int64_t>(1, arenaRadius_)),
      totalArenaTiles(std::max<std::int64_t>(1, totalArenaTiles_)),
      turnsSimulated(std::max<std::int64_t>(1, turnsSimulated_)),
      activeTool(activeTool_),
      selectedBiome(selectedBiome_),
      autoRefillLR(autoRefillLR_) {}

// The keys must match those in fromJson, which asks for each of them.
Json SoloSandboxSession::toJson() const {
  Json j = Json::object();
  json::put(j, "preset", preset);
  json::put(j, "arenaRadius", arenaRadius);
  json::put(j, "totalArenaTiles", totalArenaTiles);
  json::put(j, "turnsSimulated", turnsSimulated);
  json::put(j, "activeTool", activeTool);
  json::put(j, "selectedBiome", selectedBiome);
  json::put(j, "autoRefillLR", autoRefillLR);
  return j;
}

SoloSandboxSession SoloSandboxSession::fromJson(const Json& j) {
  json::requireObject(j, "SoloSandboxSession");
  // Built unclamped: a stored record reads back exactly as it was written.
  SoloSandboxSession session(json::require<SoloSandboxPreset>(j, "preset"), 1, 1, 1,
                             json::require<SoloSandboxTool>(j, "activeTool"),
                             json::require<TerrainBiome>(j, "selectedBiome"), json::require<bool>(j, "autoRefillLR"));
  // These three replace the 1s passed above. Passing the stored values to the constructor instead
  // would turn a stored 0 into 1, and the record would no longer equal the one written.
  session.arenaRadius = json::require<std::int64_t>(j, "arenaRadius");
  session.totalArenaTiles = json::require<std::int64_t>(j, "totalArenaTiles");
  session.turnsSimulated = json::require<std::int64_t>(j, "turnsSimulated");
  return session;
}

}  // namespace tilora
