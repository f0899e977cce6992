/*
 * Builds the live world that command tests act on. SetUp places the home through the recording
 * host and registers one AI rival whose home is at (6, 0). Tests then shape single tiles and the
 * reserve, issue commands, and read the results back. Commands and helpers work on the same host,
 * so a tile laid here is what the next command sees.
 */
#pragma once
// A command host with a placed live world and helpers that lay tiles with a
// given owner, power, biome and unit, so each test states the board it needs.
#include <gtest/gtest.h>

#include <string>

#include "app/viewmodel/commands/game_commands.hpp"
#include "core/base/json_fields.hpp"
#include "tests/app/commands/recording_command_host.hpp"

namespace tilora::app::testing {

inline const std::string me(GameWorldEngine::localPlayerID);
inline const std::string rival = "ai-north";
using Calls = std::vector<std::string>;

struct CommandWorld : ::testing::Test {
  RecordingCommandHost host;
  GameCommands commands{host};

  void SetUp() override {
    host.placeHome();
    host.world.registerPlayer(PlayerState({.id = rival, .displayName = "North Clan", .factionColorHex = "#112233",
                                           .isAI = true, .lrBalance = 5, .homeBaseCoordinate = {6, 0}}));
  }

  const HexTile& lay(HexCoordinate at, const std::string& owner, std::int64_t lr, TerrainBiome biome = TerrainBiome::grassland,
               std::optional<CombatUnitType> unit = std::nullopt, std::int64_t tier = 1) {
    // Starts from a generated wild tile and then overrides its owner, reserve, biome, base,
    // improvements, shield and unit, so nothing generated in those fields leaks into a test.
    HexTile tile = HexTile::generateWildTile(at);
    tile.ownership = owner.empty() ? TileOwnership::wild() : TileOwnership::owned(owner);
    tile.lr = lr;
    tile.biome = biome;
    tile.isHomeBase = false;
    tile.improvement.reset();
    tile.baseImprovement.reset();
    tile.starterShieldTurns = 0;
    if (unit) {
      tile.combatUnit = CombatUnitState(*unit, tier);
    } else {
      tile.combatUnit.reset();
    }
    host.world.setTile(tile);
    return *host.world.tiles().find(at);
  }
  // Clears the start tiles so a test's board is all it sees.
  void clearBoard() {
    // The coordinates are copied out first because setTile writes to the container that the loop
    // would still be walking.
    std::vector<HexCoordinate> all;
    for (const HexTile& tile : host.world.tiles()) all.push_back(tile.coordinate());
    for (HexCoordinate c : all) host.world.setTile(HexTile::generateWildTile(c));
  }
  void setReserve(std::int64_t lr) {
    // Edits a copy and registers it under the same ID, so the player's other fields stay as they
    // were.
    PlayerState player = host.world.players().at(me);
    player.lrBalance = lr;
    host.world.registerPlayer(player);
  }
  std::int64_t reserve() { return host.localPlayer().lrBalance; }
  std::int64_t cap(HexCoordinate at) { return host.world.maxTileLRCapacity(at, me); }
  const HexTile& at(HexCoordinate c) { return *host.world.tiles().find(c); }
  std::string worldText() { return json::dump(host.world.exportSnapshot(0, 0).toJson()); }
};

}  // namespace tilora::app::testing
