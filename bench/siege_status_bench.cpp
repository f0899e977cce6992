// Cost of the siege refresh that runs after nearly every command and turn
// (`updateSiegeStatus`), at 1k, 10k and 50k stored tiles with 5 and 20
// owners, against a plain pass over the tiles involved: one look-up of every
// owned tile in the same world.
//
// The world: a square patch of stored tiles around the origin; the middle of
// it (about 40 %) is split between the owners by nearest centre, the rest is
// wild. Every 150th owned tile is handed to the next owner, so the world
// holds single-tile enclaves ringed by a neutral neighbour: real pockets.
// The refresh is measured in its steady state (the flags already match), the
// case of nearly every command.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

std::string ownerID(std::int64_t i) { return "owner-" + std::to_string(i); }

struct World {
  std::unique_ptr<GameWorldEngine> engine;
  std::vector<HexCoordinate> owned;
};

World makeWorld(std::int64_t storedTiles, std::int64_t owners) {
  World world{std::make_unique<GameWorldEngine>(false, 2), {}};
  GameWorldEngine& engine = *world.engine;

  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
  const double ownedRadius = std::sqrt(0.4 * static_cast<double>(storedTiles) / 3.14159);
  // Owner centres on a circle of half the owned radius, plus one in the middle.
  std::vector<HexCoordinate> centres;
  for (std::int64_t i = 0; i < owners; ++i) {
    if (i == 0) {
      centres.emplace_back(0, 0);
      continue;
    }
    const double angle = 6.28318 * static_cast<double>(i) / static_cast<double>(owners - 1);
    centres.emplace_back(static_cast<std::int64_t>(std::lround(ownedRadius * 0.5 * std::cos(angle))),
                         static_cast<std::int64_t>(std::lround(ownedRadius * 0.5 * std::sin(angle))));
  }
  for (std::int64_t i = 0; i < owners; ++i) {
    engine.registerPlayer(PlayerState({.id = ownerID(i),
                                       .displayName = "Owner " + std::to_string(i),
                                       .factionColorHex = "#EC4899",
                                       .isAI = true,
                                       .lrBalance = 20,
                                       .homeBaseCoordinate = centres[static_cast<std::size_t>(i)]}));
  }

  std::int64_t placed = 0;
  std::int64_t ownedCount = 0;
  for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
      const HexCoordinate c(q - side / 2, r - side / 2);
      HexTile tile = HexTile::generateWildTile(c);
      if (static_cast<double>(c.distance(HexCoordinate(0, 0))) <= ownedRadius) {
        std::size_t nearest = 0;
        for (std::size_t i = 1; i < centres.size(); ++i) {
          if (c.distance(centres[i]) < c.distance(centres[nearest])) nearest = i;
        }
        if (++ownedCount % 150 == 0) nearest = (nearest + 1) % centres.size();
        tile.ownership = TileOwnership::owned(ownerID(static_cast<std::int64_t>(nearest)));
        tile.lr = 3;
        world.owned.push_back(c);
      }
      engine.setTile(std::move(tile));
    }
  }
  // Settle the flags once; every measured call then finds them in step.
  engine.updateSiegeStatus();
  return world;
}

void BM_UpdateSiegeStatus(benchmark::State& state) {
  const World world = makeWorld(state.range(0), state.range(1));
  std::size_t pockets = 0;
  for (auto _ : state) {
    pockets = world.engine->updateSiegeStatus().size();
    benchmark::DoNotOptimize(pockets);
  }
  state.counters["pockets"] = static_cast<double>(pockets);
  state.counters["owned"] = static_cast<double>(world.owned.size());
  state.counters["stored"] = static_cast<double>(world.engine->tiles().size());
}

// The baseline: one look-up of every owned tile, reading its siege flag.
void BM_PlainPassOverOwnedTiles(benchmark::State& state) {
  const World world = makeWorld(state.range(0), state.range(1));
  const TileMap& tiles = world.engine->tiles();
  for (auto _ : state) {
    std::size_t besieged = 0;
    for (const HexCoordinate c : world.owned) besieged += tiles.find(c)->isUnderSiege ? 1 : 0;
    benchmark::DoNotOptimize(besieged);
  }
  state.counters["owned"] = static_cast<double>(world.owned.size());
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const std::int64_t stored : {1000, 10000, 50000}) {
    for (const std::int64_t owners : {5, 20}) b->Args({stored, owners});
  }
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_UpdateSiegeStatus)->Apply(sizes);
BENCHMARK(BM_PlainPassOverOwnedTiles)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  // Six neighbour reads per owned tile plus the ring tiles examined: a few
  // plain passes, about flat as the world grows.
  constexpr double goal = 8.0;
  std::vector<tilora::bench::Ratio> ratios;
  for (const char* size : {"1000", "10000", "50000"}) {
    for (const char* owners : {"5", "20"}) {
      std::string args = "/";
      args.append(size);
      args.append("/");
      args.append(owners);
      std::string label = "updateSiegeStatus / plain pass, ";
      label.append(size);
      label.append(" tiles, ");
      label.append(owners);
      label.append(" owners");
      std::string numerator = "BM_UpdateSiegeStatus";
      numerator.append(args);
      std::string denominator = "BM_PlainPassOverOwnedTiles";
      denominator.append(args);
      ratios.push_back({label, numerator, denominator, goal});
    }
  }
  return tilora::bench::runWithRatios(argc, argv, ratios);
}
