// The world snapshot's JSON save form, which the application writes after
// every command: the streaming coding and the document coding against a
// naive nlohmann model of the same fields (build a document from plain
// structs and dump it; parse and read plain structs back), all in one run on
// the normal allocator.
#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/snapshot_world.hpp"
#include "core/base/json_fields.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace {

using namespace tilora;

// ---------------------------------------------------------------------------
// The naive model: plain structs with hand-written nlohmann conversions.

struct NaiveTile {
  std::int64_t q = 0;
  std::int64_t r = 0;
  // Empty stands for a wild tile; to_json then writes a `wild` object instead of an `owned` one,
  // and from_json leaves this unset.
  std::optional<std::string> owner;
  std::string biome;
  std::map<std::string, std::int64_t> amounts;
  std::int64_t lr = 0;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  std::optional<std::string> improvement;
  std::optional<std::string> baseImprovement;
  std::optional<std::string> unitType;
  // Has meaning only while `unitType` is set: to_json writes type and tier together or neither.
  std::int64_t unitTier = 1;
  std::optional<std::string> resourceNode;
  std::int64_t structureTier = 1;
  bool isHomeBase = false;
  std::vector<std::string> discoveredByPlayerIDs;
  std::int64_t starterShieldTurns = 0;
  double walkProgress = 0;
  bool isUnderSiege = false;
  std::int64_t lastTendedTurn = 0;
  std::int64_t turnsNeglected = 0;
  std::optional<std::string> siphonPreferredDirection;
};

// Plain containers and numbers for the world, apart from the players, which stay ready-made
// documents.
struct NaiveWorld {
  bool hasPlacedHomeBase = false;
  double anchorLatitude = 0;
  double anchorLongitude = 0;
  std::vector<NaiveTile> tiles;
  // Converted by `toJson` during set-up, so the timed naive encoding only copies these documents,
  // and the naive decoding copies them out of the parsed one without reading a single player
  // field.
  std::map<std::string, Json> players;
  std::map<std::string, std::map<std::string, std::int64_t>> playerResources;
  std::int64_t currentTurn = 1;
  double lastTurnTimestamp = 0;
};

// Turns enum values into their text up front, so that this work falls into set-up and not into the
// timed naive encoding.
NaiveTile naiveTile(const HexTile& t) {
  NaiveTile n;
  n.q = t.coordinate().q;
  n.r = t.coordinate().r;
  n.owner = t.ownership.ownerID();
  n.biome = std::string(rawValue(t.biome));
  for (const auto& [type, count] : t.naturalResources.amounts()) n.amounts[std::string(rawValue(type))] = count;
  n.lr = t.lr;
  n.attackLevel = t.attackLevel;
  n.defenseLevel = t.defenseLevel;
  if (t.improvement) n.improvement = std::string(rawValue(*t.improvement));
  if (t.baseImprovement) n.baseImprovement = std::string(rawValue(*t.baseImprovement));
  // Without a unit, `unitType` stays empty and `unitTier` keeps its default of 1, which is then
  // not written.
  if (t.combatUnit) {
    n.unitType = std::string(rawValue(t.combatUnit->type));
    n.unitTier = t.combatUnit->tier;
  }
  if (t.resourceNode) n.resourceNode = std::string(t.resourceNode->rawValue());
  n.structureTier = t.structureTier;
  n.isHomeBase = t.isHomeBase;
  n.discoveredByPlayerIDs.assign(t.discoveredByPlayerIDs.begin(), t.discoveredByPlayerIDs.end());
  n.starterShieldTurns = t.starterShieldTurns;
  n.walkProgress = t.walkProgress;
  n.isUnderSiege = t.isUnderSiege;
  n.lastTendedTurn = t.lastTendedTurn;
  n.turnsNeglected = t.turnsNeglected;
  n.siphonPreferredDirection = t.siphonPreferredDirection;
  return n;
}

NaiveWorld naiveWorld(const GameWorldSnapshot& s) {
  NaiveWorld w;
  w.hasPlacedHomeBase = s.hasPlacedHomeBase;
  w.anchorLatitude = s.anchorLatitude;
  w.anchorLongitude = s.anchorLongitude;
  for (const HexTile& t : s.tiles) w.tiles.push_back(naiveTile(t));
  for (const auto& [id, p] : s.players) w.players[id] = p.toJson();
  for (const auto& [id, bundle] : s.playerResources) {
    // The entry for `id` is created by this assignment, so a player whose bundle yields no amounts
    // gets no entry in `playerResources` at all.
    for (const auto& [type, count] : bundle.amounts()) w.playerResources[id][std::string(rawValue(type))] = count;
  }
  w.currentTurn = s.currentTurn;
  w.lastTurnTimestamp = s.lastTurnTimestamp.secondsSinceReferenceDate;
  return w;
}

// An empty optional leaves the key out altogether; no null is written.
template <class T>
void putOptional(Json& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}

// Takes a missing key and a null alike as "no value" and leaves `v` untouched, so the target must
// start out empty.
template <class T>
void getOptional(const Json& j, const char* key, std::optional<T>& v) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) v = it->get<T>();
}

// The library finds this overload by argument-dependent lookup, also when a tile is appended to an
// array, so it has to stay in the same namespace as NaiveTile.
void to_json(Json& j, const NaiveTile& t) {
  j = Json::object();
  // Indexing a missing key inserts a null, and the second index turns that null into an object, so
  // `coordinate` needs no creation of its own.
  j["coordinate"]["q"] = t.q;
  j["coordinate"]["r"] = t.r;
  // The variant is told by its key: a tile of player-3 gives {"owned":{"playerID":"player-3"}}, a
  // wild one {"wild":{}}.
  if (t.owner) {
    j["ownership"]["owned"]["playerID"] = *t.owner;
  } else {
    j["ownership"]["wild"] = Json::object();
  }
  j["biome"] = t.biome;
  j["naturalResources"]["amounts"] = t.amounts;
  j["lr"] = t.lr;
  j["attackLevel"] = t.attackLevel;
  j["defenseLevel"] = t.defenseLevel;
  putOptional(j, "improvement", t.improvement);
  putOptional(j, "baseImprovement", t.baseImprovement);
  if (t.unitType) {
    j["combatUnit"]["type"] = *t.unitType;
    j["combatUnit"]["tier"] = t.unitTier;
  }
  putOptional(j, "resourceNode", t.resourceNode);
  j["structureTier"] = t.structureTier;
  j["isHomeBase"] = t.isHomeBase;
  j["discoveredByPlayerIDs"] = t.discoveredByPlayerIDs;
  j["starterShieldTurns"] = t.starterShieldTurns;
  j["walkProgress"] = t.walkProgress;
  j["isUnderSiege"] = t.isUnderSiege;
  j["lastTendedTurn"] = t.lastTendedTurn;
  j["turnsNeglected"] = t.turnsNeglected;
  putOptional(j, "siphonPreferredDirection", t.siphonPreferredDirection);
}

// Fields read through `at` are required: a missing key or a value of the wrong type throws. Only
// the owner, the unit and the fields read through getOptional may be absent.
void from_json(const Json& j, NaiveTile& t) {
  const Json& c = j.at("coordinate");
  t.q = c.at("q").get<std::int64_t>();
  t.r = c.at("r").get<std::int64_t>();
  const Json& o = j.at("ownership");
  // With any key other than `owned` the owner stays empty, which is how a wild tile comes back.
  if (auto it = o.find("owned"); it != o.end()) t.owner = it->at("playerID").get<std::string>();
  t.biome = j.at("biome").get<std::string>();
  t.amounts = j.at("naturalResources").at("amounts").get<std::map<std::string, std::int64_t>>();
  t.lr = j.at("lr").get<std::int64_t>();
  t.attackLevel = j.at("attackLevel").get<std::int64_t>();
  t.defenseLevel = j.at("defenseLevel").get<std::int64_t>();
  getOptional(j, "improvement", t.improvement);
  getOptional(j, "baseImprovement", t.baseImprovement);
  // Stricter than getOptional: once the key is present it must hold an object with both fields,
  // since `at` throws on a null. to_json meets this by leaving the key out when there is no unit.
  if (auto it = j.find("combatUnit"); it != j.end()) {
    t.unitType = it->at("type").get<std::string>();
    t.unitTier = it->at("tier").get<std::int64_t>();
  }
  getOptional(j, "resourceNode", t.resourceNode);
  t.structureTier = j.at("structureTier").get<std::int64_t>();
  t.isHomeBase = j.at("isHomeBase").get<bool>();
  t.discoveredByPlayerIDs = j.at("discoveredByPlayerIDs").get<std::vector<std::string>>();
  t.starterShieldTurns = j.at("starterShieldTurns").get<std::int64_t>();
  t.walkProgress = j.at("walkProgress").get<double>();
  t.isUnderSiege = j.at("isUnderSiege").get<bool>();
  t.lastTendedTurn = j.at("lastTendedTurn").get<std::int64_t>();
  t.turnsNeglected = j.at("turnsNeglected").get<std::int64_t>();
  getOptional(j, "siphonPreferredDirection", t.siphonPreferredDirection);
}

void to_json(Json& j, const NaiveWorld& w) {
  j = Json::object();
  j["hasPlacedHomeBase"] = w.hasPlacedHomeBase;
  j["anchorLatitude"] = w.anchorLatitude;
  j["anchorLongitude"] = w.anchorLongitude;
  // A flat array in which keys and values alternate: two tiles give four elements, key 0, tile 0,
  // key 1, tile 1. The coordinate therefore appears twice per tile, once in the key and once
  // inside the tile.
  Json tiles = Json::array();
  for (const NaiveTile& t : w.tiles) {
    Json key = Json::object();
    key["q"] = t.q;
    key["r"] = t.r;
    tiles.push_back(std::move(key));
    tiles.push_back(t);
  }
  // Moved, because a copy would duplicate the whole tile tree and add that cost to the timed
  // encoding.
  j["tiles"] = std::move(tiles);
  j["players"] = w.players;
  Json resources = Json::object();
  for (const auto& [id, amounts] : w.playerResources) resources[id]["amounts"] = amounts;
  j["playerResources"] = std::move(resources);
  j["currentTurn"] = w.currentTurn;
  j["lastTurnTimestamp"] = w.lastTurnTimestamp;
}

// Appends to `w.tiles` and fills the maps by key, so it expects a freshly constructed world, which
// `get<NaiveWorld>()` provides.
void from_json(const Json& j, NaiveWorld& w) {
  w.hasPlacedHomeBase = j.at("hasPlacedHomeBase").get<bool>();
  w.anchorLatitude = j.at("anchorLatitude").get<double>();
  w.anchorLongitude = j.at("anchorLongitude").get<double>();
  const Json& tiles = j.at("tiles");
  // Half the elements are keys: 20000 elements hold 10000 tiles.
  w.tiles.reserve(tiles.size() / 2);
  // Starts at 1 and steps by 2 to visit the values only: of six elements it reads 1, 3 and 5. The
  // keys can be skipped because each tile carries its own coordinate.
  for (std::size_t i = 1; i < tiles.size(); i += 2) w.tiles.push_back(tiles[i].get<NaiveTile>());
  w.players = j.at("players").get<std::map<std::string, Json>>();
  for (const auto& [id, bundle] : j.at("playerResources").items()) {
    w.playerResources[id] = bundle.at("amounts").get<std::map<std::string, std::int64_t>>();
  }
  w.currentTurn = j.at("currentTurn").get<std::int64_t>();
  w.lastTurnTimestamp = j.at("lastTurnTimestamp").get<double>();
}

// ---------------------------------------------------------------------------

GameWorldSnapshot benchmarkSnapshot(std::int64_t tiles) { return bench::makeSnapshotWorld(tiles)->exportSnapshot(0, 0); }

void BM_SnapshotEncodeNaive(benchmark::State& state) {
  // The naive model holds its own plain structs; only their coding is timed.
  const NaiveWorld world = naiveWorld(benchmarkSnapshot(state.range(0)));
  for (auto _ : state) {
    // The document is a temporary, so building it through to_json, dumping it and freeing it all
    // fall within the measured iteration.
    const std::string text = Json(world).dump();
    benchmark::DoNotOptimize(text.data());
  }
}
// The argument becomes part of the run's name, as in BM_SnapshotEncodeNaive/10000. main pairs the
// runs by these names, so a size changed here must be changed there and in the partner benchmark.
BENCHMARK(BM_SnapshotEncodeNaive)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotEncodeDocument(benchmark::State& state) {
  const GameWorldSnapshot snapshot = benchmarkSnapshot(state.range(0));
  // Kept outside the loop because the totals below need it. The snapshot is constant, so the size
  // from the last iteration holds for the others too.
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = json::dump(snapshot.toJson());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  // Spreads the whole text over the requested tile count, so the share of players and resources is
  // included and weighs more in the smaller world.
  state.counters["bytesPerTile"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_SnapshotEncodeDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotEncodeStream(benchmark::State& state) {
  const GameWorldSnapshot snapshot = benchmarkSnapshot(state.range(0));
  // The streaming text stands in for the document writer's only if it is the same.
  if (json::encodeText(snapshot) != json::dump(snapshot.toJson())) {
    // SkipWithError only marks the run as failed and does not leave the function, hence the
    // return. The comparison runs ahead of the loop and is not timed.
    state.SkipWithError("the streaming text differs from the document writer's");
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = json::encodeText(snapshot);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_SnapshotEncodeStream)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotDecodeNaive(benchmark::State& state) {
  // Written by the naive model itself, so the text has exactly the shape that its from_json
  // expects.
  const std::string text = Json(naiveWorld(benchmarkSnapshot(state.range(0)))).dump();
  for (auto _ : state) {
    // Times the parse, the copy into plain structs and the release of both the document and the
    // structs.
    NaiveWorld read = Json::parse(text).get<NaiveWorld>();
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_SnapshotDecodeNaive)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotDecodeDocument(benchmark::State& state) {
  // Encoded once during set-up; the stream decode benchmark prepares its text in the same way, so
  // both read the same form.
  const std::string text = json::encodeText(benchmarkSnapshot(state.range(0)));
  for (auto _ : state) {
    GameWorldSnapshot read = GameWorldSnapshot::fromJson(json::parse(text));
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SnapshotDecodeDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotDecodeStream(benchmark::State& state) {
  const std::string text = json::encodeText(benchmarkSnapshot(state.range(0)));
  // Decodes the text both ways before timing starts, so a fast but differing streaming read is
  // reported as an error and yields no time.
  if (!(json::decodeText<GameWorldSnapshot>(text) == GameWorldSnapshot::fromJson(json::parse(text)))) {
    state.SkipWithError("the streaming read differs from the document read");
    return;
  }
  for (auto _ : state) {
    GameWorldSnapshot read = json::decodeText<GameWorldSnapshot>(text);
    benchmark::DoNotOptimize(read);
  }
  // Counts the input text once per iteration, which lets the library report decoding throughput in
  // bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SnapshotDecodeStream)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

// Each entry names a label, the run above the line, the run below it and a goal for their
// quotient. At 0.5 the streaming form takes half the naive time, for example 20 ms against 40 ms.
// The names must match the registered function and argument exactly.
int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"stream encode / naive encode, 100k tiles", "BM_SnapshotEncodeStream/100000", "BM_SnapshotEncodeNaive/100000",
        0.5},
       {"stream decode / naive decode, 100k tiles", "BM_SnapshotDecodeStream/100000", "BM_SnapshotDecodeNaive/100000",
        0.5},
       {"stream encode / naive encode, 10k tiles", "BM_SnapshotEncodeStream/10000", "BM_SnapshotEncodeNaive/10000", 0.5},
       {"stream decode / naive decode, 10k tiles", "BM_SnapshotDecodeStream/10000", "BM_SnapshotDecodeNaive/10000", 0.5},
       {"document encode / naive encode, 100k tiles", "BM_SnapshotEncodeDocument/100000",
        "BM_SnapshotEncodeNaive/100000", 0},
       {"document decode / naive decode, 100k tiles", "BM_SnapshotDecodeDocument/100000",
        "BM_SnapshotDecodeNaive/100000", 0}});
}
