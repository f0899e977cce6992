// The modes family. The screens' numeric and id faces are read here into
// the typed operations.
#include "app/viewmodel/surface/modes_surface.hpp"

#include <iterator>

#include "core/model/terrain_biome.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/solo_adventure_progress.hpp"
#include "core/modes/solo_battle_session.hpp"
#include "core/modes/solo_sandbox.hpp"

namespace tilora::app {

namespace {

// Turns a screen's number into an enum case by treating it as an index into the type's case list.
// The cast is right only while the enumerators run from 0 without gaps, in step with that list.
template <class E>
std::optional<E> caseOf(int value) {
  // With three cases, 0 to 2 pass, while -1 and 3 give none.
  if (value < 0 || value >= static_cast<int>(std::size(EnumTraits<E>::cases))) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace

ModesSurface::ModesSurface(ModesState& state, QObject* parent) : QObject(parent), state_(state) {}

// An empty result has two meanings, so -1 is tested apart: -1 goes on as no choice, while an index
// past the last case stops here.
void ModesSurface::restartSoloBattleValue(int difficulty) {
  const auto chosen = caseOf<SoloBattleDifficulty>(difficulty);
  if (difficulty == -1 || chosen) restartSoloBattle(chosen);
}

// Chapters go through their own raw values, not through a case index as difficulties and presets
// do.
void ModesSurface::restartSoloAdventureValue(int chapter) {
  const auto chosen = soloAdventureChapter::fromRawValue(chapter);
  if (chapter == -1 || chosen) restartSoloAdventure(chosen);
}

void ModesSurface::restartSoloSandboxValue(int preset) {
  const auto chosen = caseOf<SoloSandboxPreset>(preset);
  if (preset == -1 || chosen) restartSoloSandbox(chosen);
}

// There is no "none" for a tool, so -1 is dropped like an unknown value.
void ModesSurface::setSoloSandboxToolValue(int tool) {
  if (const auto chosen = caseOf<SoloSandboxTool>(tool)) setSoloSandboxTool(*chosen);
}

void ModesSurface::setSoloSandboxBiomeValue(int biome) {
  if (const auto chosen = caseOf<TerrainBiome>(biome)) setSoloSandboxBiome(*chosen);
}

// The empty braces select the overload taking a callback; without them each of these two would
// call itself endlessly.
void ModesSurface::cancelActiveLobbyRoom() { cancelActiveLobbyRoom({}); }
void ModesSurface::refreshSeasonalEraHub() { refreshSeasonalEraHub({}); }

void ModesSurface::refreshMatchmakingLobby(int format) {
  if (format == -1) {
    refreshMatchmakingLobby(std::nullopt, {});
  } else if (const auto chosen = caseOf<MatchmakingFormat>(format)) {
    refreshMatchmakingLobby(chosen, {});
  }
}

void ModesSurface::createMatchmakingRoom(int format) {
  if (const auto chosen = caseOf<MatchmakingFormat>(format)) createMatchmakingRoom(*chosen, {});
}

// Searches the open rooms first and then the active one; an id found in neither does nothing.
void ModesSurface::joinMatchmakingRoom(const QString& matchID) {
  const std::string id = matchID.toStdString();
  for (const auto& room : state_.openMatchmakingMatches()) {
    if (room.id == id) {
      // A copy: the join may replace the list it came from.
      const MatchmakingMatchRecord chosen = room;
      joinMatchmakingRoom(chosen, {});
      // Leaving at once keeps the loop from stepping through a list the join may have replaced.
      return;
    }
  }
  if (state_.activeLobbyMatch().has_value() && state_.activeLobbyMatch()->id == id) {
    const MatchmakingMatchRecord chosen = *state_.activeLobbyMatch();
    joinMatchmakingRoom(chosen, {});
  }
}

void ModesSurface::quickMatch(int format) {
  if (const auto chosen = caseOf<MatchmakingFormat>(format)) quickMatch(*chosen, {});
}

// An active room is launched with the given format if that is valid, else with its own, so -1
// keeps the room's. Without the flag a valid format is required.
void ModesSurface::launchMatchmakingRoomWithAIFill(bool withActiveRoom, int format) {
  const auto chosen = caseOf<MatchmakingFormat>(format);
  if (withActiveRoom) {
    // The flag without an active room ends here and never falls through to a new room.
    if (!state_.activeLobbyMatch().has_value()) return;
    const MatchmakingMatchRecord room = *state_.activeLobbyMatch();
    launchMatchmakingRoomWithAIFill(room, chosen.value_or(room.format));
    return;
  }
  if (chosen) launchMatchmakingRoomWithAIFill(std::nullopt, *chosen);
}

void ModesSurface::enterSeasonalEra(const QString& eraID) {
  if (eraID.isEmpty()) {
    // The type is spelled out because bare braces could just as well make a QString.
    enterSeasonalEra(std::optional<SeasonalEraDefinition>());
    return;
  }
  const std::string id = eraID.toStdString();
  for (const auto& era : state_.availableSeasonalEras()) {
    if (era.id == id) {
      // Copied because entering may replace the listed eras while the definition is still in use.
      const SeasonalEraDefinition chosen = era;
      enterSeasonalEra(std::optional<SeasonalEraDefinition>(chosen));
      return;
    }
  }
}

}  // namespace tilora::app
