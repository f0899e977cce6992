#pragma once
// The sandbox's vocabulary shared with the screens (islands and tools) and its
// running record, which the sandbox save slot stores.
#include <cstdint>
#include <string_view>

#include "core/base/json.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora {

enum class SoloSandboxPreset { meadowIsle, archipelago, tacticalRing };

template <>
struct EnumTraits<SoloSandboxPreset> {
  static constexpr std::string_view typeName = "SoloSandboxPreset";
  static constexpr RawValueCase<SoloSandboxPreset> cases[] = {
      {SoloSandboxPreset::meadowIsle, "meadowIsle"},
      {SoloSandboxPreset::archipelago, "archipelago"},
      {SoloSandboxPreset::tacticalRing, "tacticalRing"},
  };
};

// The raw value.
std::string_view id(SoloSandboxPreset preset);
std::string_view displayName(SoloSandboxPreset preset);
std::string_view subtitle(SoloSandboxPreset preset);

enum class SoloSandboxTool { play, paintBiome, claimTile, spawnRaider, clearTile };

template <>
struct EnumTraits<SoloSandboxTool> {
  static constexpr std::string_view typeName = "SoloSandboxTool";
  static constexpr RawValueCase<SoloSandboxTool> cases[] = {
      {SoloSandboxTool::play, "play"},
      {SoloSandboxTool::paintBiome, "paintBiome"},
      {SoloSandboxTool::claimTile, "claimTile"},
      {SoloSandboxTool::spawnRaider, "spawnRaider"},
      {SoloSandboxTool::clearTile, "clearTile"},
  };
};

// The raw value.
std::string_view id(SoloSandboxTool tool);
std::string_view displayName(SoloSandboxTool tool);
// A symbol-icon name.
std::string_view systemImage(SoloSandboxTool tool);

// The running sandbox.
struct SoloSandboxSession {
  // While auto refill is on, the application tops the local reserve up to
  // this whenever it has fallen below it.
  static constexpr std::int64_t autoRefillMinimumLR = 60;

  // The radius, tile count and turn count are kept at 1 or more; later
  // assignments are not clamped.
  SoloSandboxSession(SoloSandboxPreset preset, std::int64_t arenaRadius, std::int64_t totalArenaTiles,
                     std::int64_t turnsSimulated, SoloSandboxTool activeTool, TerrainBiome selectedBiome,
                     bool autoRefillLR);

  SoloSandboxPreset preset;
  std::int64_t arenaRadius;
  std::int64_t totalArenaTiles;
  std::int64_t turnsSimulated;
  SoloSandboxTool activeTool;
  TerrainBiome selectedBiome;
  bool autoRefillLR;

  // All seven keys are written and required; reading keeps the stored
  // numbers as they are (no clamp).
  Json toJson() const;
  static SoloSandboxSession fromJson(const Json& j);

  bool operator==(const SoloSandboxSession&) const = default;
};

}  // namespace tilora
