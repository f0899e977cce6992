// One turn of a world whose computer factions hold long bands of tiles, two
// rows deep, each band beside the next faction's and at war with it, so
// nearly every owned tile lies on a contested border: the rivals' attack
// searches read, and keep, a record of every one. Timed per turn (from a
// restore, so each search starts with nothing kept), at 20k and 200k tiles,
// with the heap the turn leaves held (what the engine keeps after it, the
// kept border records the most of it), per owned tile.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/seeded_rival_world.hpp"

namespace {

using namespace tilora;

constexpr int factionCount = 10;
constexpr std::int64_t bandRows = 2;

std::string factionID(int i) { return "faction-" + std::to_string(i); }

struct World {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{21};
  SeededRandomSource rolls{22};
  std::unique_ptr<GameWorldEngine> engine;
  GameWorldSnapshot start;
};

// A strip `width` tiles long, bands of `bandRows` rows owned in turn by the
// factions, every tile the same strength.
std::unique_ptr<World> makeWorld(std::int64_t tiles) {
  auto world = std::make_unique<World>();
  GameWorldEngine& engine = seeded_rival_world::startEngine(*world);
  engine.registerPlayer(PlayerState({.id = std::string(GameWorldEngine::localPlayerID),
                                     .displayName = "Local",
                                     .factionColorHex = "#EC4899",
                                     .homeBaseCoordinate = {0, -4}}));
  engine.setTile(HexTile::generateWildTile({0, -4}));
  constexpr std::int64_t rows = factionCount * bandRows * 2;
  const std::int64_t width = tiles / rows;
  for (int i = 0; i < factionCount; ++i) {
    const std::string id = factionID(i);
    const HexCoordinate home{width / 2, i * bandRows};
    engine.registerPlayer(PlayerState(
        {.id = id, .displayName = "Faction " + std::to_string(i), .isAI = true, .homeBaseCoordinate = home}));
    engine.aiFactions().insert_or_assign(
        id, AIFaction(id, "Rival " + std::to_string(i), AIArchetype::pragmaticMerchant, "#EF4444", home));
  }
  for (int i = 0; i < factionCount; ++i) {
    for (int j = i + 1; j < factionCount; ++j) {
      engine.setDiplomaticRelation(DiplomaticRelation::hostile, factionID(i), factionID(j));
    }
  }
  for (std::int64_t r = 0; r < rows; ++r) {
    const std::string owner = factionID(static_cast<int>((r / bandRows) % factionCount));
    for (std::int64_t q = 0; q < width; ++q) {
      HexTile tile = HexTile::generateWildTile({q, r});
      tile.ownership = TileOwnership::owned(owner);
      tile.isHomeBase = q == width / 2 && r < factionCount * bandRows && r % bandRows == 0;
      tile.lr = 4;
      engine.setTile(std::move(tile));
    }
  }
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.currentTurn = 1;
  engine.restore(snapshot);
  world->start = engine.exportSnapshot(0, 0);
  return world;
}

void BM_BandedRivalsTurn(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  GameWorldEngine& engine = *world->engine;
  std::int64_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.restore(world->start);
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    const std::int64_t before = tilora::bench::liveBytes.load();
    state.ResumeTiming();
    engine.processTurn();
    state.PauseTiming();
    held = tilora::bench::liveBytes.load() - before;
    state.ResumeTiming();
  }
  std::size_t owned = 0;
  for (int i = 0; i < factionCount; ++i) owned += engine.ownedTileCount(factionID(i));
  state.counters["owned"] = static_cast<double>(owned);
  state.counters["heldMB"] = static_cast<double>(held) / 1e6;
  state.counters["heldBytesPerOwnedTile"] = static_cast<double>(held) / static_cast<double>(owned);
}
BENCHMARK(BM_BandedRivalsTurn)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"turn 200k tiles / turn 20k tiles", "BM_BandedRivalsTurn/200000", "BM_BandedRivalsTurn/20000", 0},
       {"held bytes per owned tile, 200k", "BM_BandedRivalsTurn/200000:heldBytesPerOwnedTile", "", 0}});
}
