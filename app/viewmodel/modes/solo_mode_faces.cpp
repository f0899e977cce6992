// GameViewModel: the mode screens' faces, which pass enumerations as their
// numeric values; -1 means none, and a value the type lacks does nothing.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

namespace {

template <class E>
std::optional<E> caseOf(int value) {
  if (value < 0 || value >= static_cast<int>(std::size(EnumTraits<E>::cases))) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace

void GameViewModel::restartSoloBattleValue(int difficulty) {
  const auto chosen = caseOf<SoloBattleDifficulty>(difficulty);
  if (difficulty == -1 || chosen) restartSoloBattle(chosen);
}

void GameViewModel::restartSoloAdventureValue(int chapter) {
  const auto chosen = soloAdventureChapter::fromRawValue(chapter);
  if (chapter == -1 || chosen) restartSoloAdventure(chosen);
}

void GameViewModel::restartSoloSandboxValue(int preset) {
  const auto chosen = caseOf<SoloSandboxPreset>(preset);
  if (preset == -1 || chosen) restartSoloSandbox(chosen);
}

void GameViewModel::setSoloSandboxToolValue(int tool) {
  if (const auto chosen = caseOf<SoloSandboxTool>(tool)) setSoloSandboxTool(*chosen);
}

void GameViewModel::setSoloSandboxBiomeValue(int biome) {
  if (const auto chosen = caseOf<TerrainBiome>(biome)) setSoloSandboxBiome(*chosen);
}

}  // namespace tilora::app
