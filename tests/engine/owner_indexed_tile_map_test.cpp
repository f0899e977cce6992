// The owner-indexed tile map's indexes (tiles per owner, their LR sums,
// borders, open borders, home bases, weak tiles, premium-resource, vault,
// unusual-yield, improved, developed, frontline, market-site and low-defence
// tiles, the besieged set, the upkeep sources, the nearest unshielded tile,
// what a standing territory mark promises, the lists of tiles that changed
// hands, the log of writes, and the distance field repaired from the
// unshielded journal) against a plain recomputation over the whole map,
// under random writes, throwing changes, replacements and clears, on a
// sparse world and on a dense one where most owned tiles lie inside.
#include "core/engine/owner_indexed_tile_map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/engine/unshielded_distance_field.hpp"

namespace tilora {
namespace {

const std::vector<std::string> owners = {"alpha", "beta", "raider-1", "gamma"};

using UpkeepSource = OwnerIndexedTileMap::UpkeepSource;
constexpr UpkeepSource upkeepSources[] = {UpkeepSource::spring, UpkeepSource::medic, UpkeepSource::siphon};
using OwnedFeature = OwnerIndexedTileMap::OwnedFeature;

struct Plain {
  std::map<std::string, std::vector<HexCoordinate>> coordinates;
  std::map<std::string, std::vector<HexCoordinate>> borders;
  std::map<std::string, std::vector<HexCoordinate>> openBorders;
  std::map<std::string, std::vector<HexCoordinate>> contested;
  std::map<std::string, std::vector<HexCoordinate>> homeBases;
  std::map<std::string, std::vector<HexCoordinate>> weak;
  std::map<std::string, std::vector<HexCoordinate>> premiumResources;
  std::map<std::string, std::vector<HexCoordinate>> vaults;
  std::map<std::string, std::vector<HexCoordinate>> unusualYields;
  std::map<std::string, std::vector<HexCoordinate>> improved;
  std::map<std::string, std::vector<HexCoordinate>> developed;
  std::map<std::string, std::vector<HexCoordinate>> frontline;
  std::map<std::string, std::vector<HexCoordinate>> marketSites;
  std::map<std::string, std::vector<HexCoordinate>> lowDefense;
  std::map<std::string, std::int64_t> lrSums;
  std::map<UpkeepSource, std::set<HexCoordinate>> sources;
  std::set<HexCoordinate> shielded;
};

Plain recompute(const TileMap& map) {
  Plain out;
  for (const HexTile& tile : map) {
    if (tile.starterShieldTurns > 0) out.shielded.insert(tile.coordinate());
    const auto owner = tile.ownership.ownerID();
    if (!owner) continue;
    out.coordinates[*owner].push_back(tile.coordinate());
    out.lrSums[*owner] += tile.lr;
    if (tile.isHomeBase) out.homeBases[*owner].push_back(tile.coordinate());
    if (tile.lr <= 1) out.weak[*owner].push_back(tile.coordinate());
    if (tile.resourceNode && tile.resourceNode->category() == RegionalResourceCategory::premium) {
      out.premiumResources[*owner].push_back(tile.coordinate());
    }
    if (tile.improvement == RegionalImprovement::market ||
        (tile.isHomeBase && tile.baseImprovement == HomeBaseImprovement::townHall)) {
      out.vaults[*owner].push_back(tile.coordinate());
    }
    if (tile.isUnderSiege || tile.isHomeBase || tile.improvement == RegionalImprovement::market || tile.landmark) {
      out.unusualYields[*owner].push_back(tile.coordinate());
    }
    if (tile.improvement) out.improved[*owner].push_back(tile.coordinate());
    if (tile.structureTier >= 2) out.developed[*owner].push_back(tile.coordinate());
    if (tile.combatUnit && (tile.combatUnit->type == CombatUnitType::siphon ||
                            tile.combatUnit->type == CombatUnitType::beam ||
                            tile.combatUnit->type == CombatUnitType::artillery)) {
      out.frontline[*owner].push_back(tile.coordinate());
    }
    if (tile.lr >= 6 && !tile.improvement && !tile.isHomeBase) out.marketSites[*owner].push_back(tile.coordinate());
    if (tile.defenseLevel <= 1) out.lowDefense[*owner].push_back(tile.coordinate());
    const auto neighbours = tile.coordinate().neighbors();
    if (std::any_of(neighbours.begin(), neighbours.end(), [&](HexCoordinate n) {
          const HexTile* t = map.find(n);
          return !t || t->ownership.ownerID() != owner;
        })) {
      out.borders[*owner].push_back(tile.coordinate());
    }
    if (std::any_of(neighbours.begin(), neighbours.end(), [&](HexCoordinate n) { return !map.contains(n); })) {
      out.openBorders[*owner].push_back(tile.coordinate());
    }
    if (std::any_of(neighbours.begin(), neighbours.end(), [&](HexCoordinate n) {
          const HexTile* t = map.find(n);
          const auto neighbourOwner = t ? t->ownership.ownerID() : std::nullopt;
          return neighbourOwner && neighbourOwner != owner;
        })) {
      out.contested[*owner].push_back(tile.coordinate());
    }
    if (tile.improvement == RegionalImprovement::spring) out.sources[UpkeepSource::spring].insert(tile.coordinate());
    if (tile.combatUnit && tile.combatUnit->type == CombatUnitType::medic) {
      out.sources[UpkeepSource::medic].insert(tile.coordinate());
    }
    if (tile.combatUnit && tile.combatUnit->type == CombatUnitType::siphon) {
      out.sources[UpkeepSource::siphon].insert(tile.coordinate());
    }
  }
  for (auto* lists : {&out.coordinates, &out.borders, &out.openBorders, &out.contested, &out.homeBases, &out.weak,
                      &out.premiumResources, &out.vaults, &out.unusualYields, &out.improved, &out.developed,
                      &out.frontline, &out.marketSites, &out.lowDefense}) {
    for (auto& [owner, coordinates] : *lists) std::sort(coordinates.begin(), coordinates.end());
  }
  return out;
}

// The list of the owner in `lists`, or null when it has none.
const std::vector<HexCoordinate>* listOf(const std::map<std::string, std::vector<HexCoordinate>>& lists,
                                         const std::string& owner) {
  const auto it = lists.find(owner);
  return it == lists.end() ? nullptr : &it->second;
}

void expectSameList(const std::vector<HexCoordinate>* indexed, const std::vector<HexCoordinate>* plain,
                    const std::string& what) {
  ASSERT_EQ(indexed == nullptr, plain == nullptr) << what;
  if (indexed) {
    EXPECT_EQ(*indexed, *plain) << what;
  }
}

std::int64_t ownerIndexedTileMapPlainNearest(const TileMap& map, HexCoordinate from, const std::vector<std::string>& accepted) {
  std::int64_t best = NearestTileIndex::none;
  for (const HexTile& tile : map) {
    const auto owner = tile.ownership.ownerID();
    if (!owner || tile.starterShieldTurns > 0) continue;
    if (std::find(accepted.begin(), accepted.end(), *owner) == accepted.end()) continue;
    best = std::min(best, from.distance(tile.coordinate()));
  }
  return best;
}

void randomize(HexTile& tile, RandomSource& random) {
  const auto pick = random.nextInt(0, static_cast<std::int64_t>(owners.size()));
  tile.ownership = pick == static_cast<std::int64_t>(owners.size())
                       ? TileOwnership::wild()
                       : TileOwnership::owned(owners[static_cast<std::size_t>(pick)]);
  tile.lr = random.nextInt(0, 3) == 0 ? random.nextInt(0, 2) : random.nextInt(0, 12);
  tile.starterShieldTurns = random.nextInt(0, 3) == 0 ? random.nextInt(1, 5) : 0;
  tile.isUnderSiege = random.nextInt(0, 5) == 0;
  tile.isHomeBase = random.nextInt(0, 6) == 0;
  switch (random.nextInt(0, 7)) {
    case 0:
      tile.improvement = RegionalImprovement::spring;
      break;
    case 1:
      tile.improvement = RegionalImprovement::market;
      break;
    default:
      tile.improvement.reset();
  }
  tile.baseImprovement = random.nextBool() ? std::optional(HomeBaseImprovement::townHall) : std::nullopt;
  switch (random.nextInt(0, 5)) {
    case 0:
      tile.resourceNode = RegionalResourceNode::premium(PremiumResourceType::gems);
      break;
    case 1:
      tile.resourceNode = RegionalResourceNode::tactical(TacticalResourceType::ore);
      break;
    case 2:
      tile.resourceNode.reset();
      break;
    default:
      break;  // keeps the node it had
  }
  if (random.nextInt(0, 6) == 0) {
    tile.landmark = LandmarkInfo("Peak", LandmarkCategory::publicPark, "", 2);
  } else if (random.nextInt(0, 2) == 0) {
    tile.landmark.reset();
  }
  switch (random.nextInt(0, 6)) {
    case 0:
      tile.combatUnit = CombatUnitState(CombatUnitType::medic);
      break;
    case 1:
      tile.combatUnit = CombatUnitState(CombatUnitType::siphon);
      break;
    case 2:
      tile.combatUnit = CombatUnitState(CombatUnitType::vanguard);
      break;
    case 3:
      tile.combatUnit = CombatUnitState(CombatUnitType::artillery);
      break;
    default:
      tile.combatUnit.reset();
  }
  tile.structureTier = random.nextInt(1, 3);
  // Mostly kept, as most writes leave the defence alone.
  if (random.nextInt(0, 2) == 0) tile.defenseLevel = random.nextInt(0, 3);
}

// Whether some owner held an inner tile (one off its border).
// Most owners are asked for their low-defence tiles, which keeps that list
// from then on; the others are left without one.
bool expectMatchesRecomputation(OwnerIndexedTileMap& tiles, RandomSource& random, int step) {
  EXPECT_TRUE(tiles.indexMatchesFullScan()) << "at step " << step;
  const Plain plain = recompute(tiles.map());
  bool sawInnerTile = false;
  for (const auto& [owner, coordinates] : plain.coordinates) {
    const std::vector<HexCoordinate>* border = listOf(plain.borders, owner);
    sawInnerTile = sawInnerTile || coordinates.size() > (border ? border->size() : 0);
  }
  for (const std::string& owner : owners) {
    const std::vector<HexCoordinate>* indexed = tiles.coordinatesOwnedBy(owner);
    const auto expected = plain.coordinates.find(owner);
    if (expected == plain.coordinates.end()) {
      EXPECT_EQ(indexed, nullptr) << owner << " at step " << step;
      EXPECT_EQ(tiles.ownedLRSum(owner), 0) << owner << " at step " << step;
    } else {
      expectSameList(indexed, &expected->second, "tiles of " + owner + " at step " + std::to_string(step));
      EXPECT_EQ(tiles.ownedLRSum(owner), plain.lrSums.at(owner)) << owner << " at step " << step;
    }
    const std::string at = owner + " at step " + std::to_string(step);
    expectSameList(tiles.borderCoordinatesOf(owner), listOf(plain.borders, owner), "border of " + at);
    expectSameList(tiles.openBorderCoordinatesOf(owner), listOf(plain.openBorders, owner), "open border of " + at);
    expectSameList(tiles.contestedBorderCoordinatesOf(owner), listOf(plain.contested, owner),
                   "contested border of " + at);
    expectSameList(tiles.homeBaseCoordinatesOf(owner), listOf(plain.homeBases, owner), "home bases of " + at);
    expectSameList(tiles.weakCoordinatesOf(owner), listOf(plain.weak, owner), "weak tiles of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::premiumResource),
                   listOf(plain.premiumResources, owner), "premium resources of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::vault), listOf(plain.vaults, owner),
                   "vaults of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::unusualYield), listOf(plain.unusualYields, owner),
                   "unusual yields of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::improvement), listOf(plain.improved, owner),
                   "improved tiles of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::developedStructure),
                   listOf(plain.developed, owner), "developed tiles of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::frontlineUnit), listOf(plain.frontline, owner),
                   "frontline tiles of " + at);
    expectSameList(tiles.featureCoordinatesOf(owner, OwnedFeature::marketSite), listOf(plain.marketSites, owner),
                   "market sites of " + at);
    if (random.nextInt(0, 3) != 0) {
      expectSameList(tiles.lowDefenseCoordinatesOf(owner), listOf(plain.lowDefense, owner),
                     "low-defence tiles of " + at);
    }
  }
  for (const UpkeepSource source : upkeepSources) {
    const auto expected = plain.sources.find(source);
    EXPECT_EQ(tiles.upkeepSourceCoordinates(source),
              expected == plain.sources.end() ? std::set<HexCoordinate>{} : expected->second)
        << "upkeep source " << static_cast<int>(source) << " at step " << step;
  }
  EXPECT_EQ(tiles.shieldedCoordinates(), plain.shielded) << "shielded tiles at step " << step;
  // A random set of accepted owners, asked from a few places.
  std::vector<std::string> accepted;
  std::vector<char> slots(tiles.ownerSlotCount(), 0);
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    if (random.nextBool()) {
      slots[slot] = 1;
      accepted.push_back(tiles.ownerOfSlot(slot));
    }
  }
  for (int ask = 0; ask < 3; ++ask) {
    const HexCoordinate from{random.nextInt(-60, 60), random.nextInt(-60, 60)};
    EXPECT_EQ(tiles.nearestUnshieldedDistance(from, slots), ownerIndexedTileMapPlainNearest(tiles.map(), from, accepted))
        << "from " << from.description() << " at step " << step;
  }
  return sawInnerTile;
}

// What an unchanged territory mark promises: the owner's tiles and, next to
// them, which coordinates hold a tile and whose ("" wild, "?" none stored).
using Territory = std::map<HexCoordinate, std::string>;

Territory territoryOf(const TileMap& map, const std::string& owner) {
  Territory out;
  for (const HexTile& tile : map) {
    if (tile.ownership.ownerID() != owner) continue;
    out[tile.coordinate()] = owner;
    for (const HexCoordinate n : tile.coordinate().neighbors()) {
      const HexTile* t = map.find(n);
      out.emplace(n, t ? t->ownership.ownerID().value_or("") : "?");
    }
  }
  return out;
}

// An owner whose mark stands since the last check has the territory it had.
void expectMarksKeepTheirPromise(const OwnerIndexedTileMap& tiles,
                                 std::map<std::string, std::pair<OwnerIndexedTileMap::TerritoryMark, Territory>>& seen,
                                 int step) {
  for (const std::string& owner : owners) {
    const OwnerIndexedTileMap::TerritoryMark mark = tiles.territoryMark(owner);
    Territory territory = territoryOf(tiles.map(), owner);
    if (const auto it = seen.find(owner); it != seen.end() && it->second.first == mark) {
      EXPECT_EQ(territory, it->second.second) << owner << " at step " << step;
    }
    seen[owner] = {mark, std::move(territory)};
  }
}

// Every coordinate that came into or left an owner's hands since the last
// take is on the owner's list, unless a whole map was installed or cleared
// (the mark's rebuild count moved) or the list says it is not complete.
struct HeldAtTake {
  std::uint64_t rebuild = 0;
  std::set<HexCoordinate> held;
};

void expectHandChangesCoverEveryChange(OwnerIndexedTileMap& tiles, std::map<std::string, HeldAtTake>& seen, int step) {
  for (const std::string& owner : owners) {
    const std::uint64_t rebuild = tiles.territoryMark(owner).rebuild;
    const OwnerIndexedTileMap::HandChanges changes = tiles.takeHandChanges(owner);
    std::set<HexCoordinate> held;
    if (const std::vector<HexCoordinate>* owned = tiles.coordinatesOwnedBy(owner)) {
      held.insert(owned->begin(), owned->end());
    }
    if (const auto it = seen.find(owner); it != seen.end() && it->second.rebuild == rebuild && changes.complete) {
      const std::set<HexCoordinate> listed(changes.coordinates.begin(), changes.coordinates.end());
      std::vector<HexCoordinate> changed;
      std::set_symmetric_difference(held.begin(), held.end(), it->second.held.begin(), it->second.held.end(),
                                    std::back_inserter(changed));
      for (const HexCoordinate c : changed) {
        EXPECT_TRUE(listed.contains(c)) << owner << " " << c.description() << " at step " << step;
      }
    }
    seen[owner] = {rebuild, std::move(held)};
  }
}

// A field kept across the writes, for the tiles of one owner (a raider's
// targets) or a random handful of coordinates, to every other owner's
// unshielded tiles or, now and then, a random set of them: every distance
// as a plain scan finds it.
void expectFieldMatchesPlainDistances(const OwnerIndexedTileMap& tiles, UnshieldedDistanceField& field,
                                      RandomSource& random, int step) {
  std::vector<HexCoordinate> targets;
  if (random.nextInt(0, 4) == 0) {
    for (int i = 0; i < 8; ++i) targets.push_back({random.nextInt(-50, 50), random.nextInt(-50, 50)});
    std::sort(targets.begin(), targets.end());
    targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
  } else if (const std::vector<HexCoordinate>* owned = tiles.coordinatesOwnedBy("raider-1")) {
    targets = *owned;
  }
  const bool randomSet = random.nextInt(0, 6) == 0;
  std::vector<char> slots(tiles.ownerSlotCount(), 0);
  std::vector<std::string> accepted;
  for (std::size_t slot = 0; slot < slots.size(); ++slot) {
    const bool in = randomSet ? random.nextBool() : tiles.ownerOfSlot(slot) != "raider-1";
    slots[slot] = in ? 1 : 0;
    if (in) accepted.push_back(tiles.ownerOfSlot(slot));
  }
  field.update(tiles, slots, targets);
  ASSERT_EQ(field.size(), targets.size()) << "at step " << step;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(field.targetAt(i), targets[i]) << "at step " << step;
    EXPECT_EQ(field.distanceAt(i), ownerIndexedTileMapPlainNearest(tiles.map(), targets[i], accepted))
        << "from " << targets[i].description() << " at step " << step;
  }
}

// Random writes to coordinates within `span` of the origin in q and r; when
// `clustered`, most written tiles go to one owner and clears are rare, so
// realms with inner tiles form.
// Whether any check saw an inner tile.
bool playRandomWrites(std::uint64_t seed, std::int64_t span, bool clustered) {
  bool sawInnerTile = false;
  SeededRandomSource random(seed);
  OwnerIndexedTileMap tiles;
  TileMap saved;
  std::map<std::string, std::pair<OwnerIndexedTileMap::TerritoryMark, Territory>> marks;
  std::map<std::string, HeldAtTake> taken;
  // A reader of the write log, and what it must find there.
  std::uint64_t readFrom = tiles.writePosition();
  std::optional<std::vector<HexCoordinate>> written = std::vector<HexCoordinate>{};
  UnshieldedDistanceField field;
  const auto write = [&](HexTile& t) {
    randomize(t, random);
    if (clustered && random.nextInt(0, 3) != 0) t.ownership = TileOwnership::owned(owners.front());
  };
  for (int step = 0; step < 3000; ++step) {
    const HexCoordinate c{random.nextInt(-span, span), random.nextInt(-span, span)};
    const auto op = random.nextInt(0, 99);
    if (op < 45) {
      HexTile tile = HexTile::generateWildTile(c);
      write(tile);
      tiles.set(std::move(tile));
      if (written) written->push_back(c);
    } else if (op < 85) {
      if (!tiles.find(c)) continue;
      if (written) written->push_back(c);
      if (op < 80) {
        tiles.modify(c, write);
      } else {
        // A change that throws half-way is still indexed as it left the tile.
        EXPECT_THROW(tiles.modify(c,
                                  [&write](HexTile& t) {
                                    write(t);
                                    throw std::runtime_error("refused");
                                  }),
                     std::runtime_error);
      }
    } else if (op < 92) {
      saved = tiles.map();
    } else if (op < 98) {
      // The same storage installed again changes no tile.
      if (!saved.sharesStorageWith(tiles.map())) written.reset();
      tiles.replace(saved);
    } else if (!clustered || random.nextInt(0, 9) == 0) {
      tiles.clear();
      written.reset();
    }
    if (step % 7 == 3) {
      const std::optional<OwnerIndexedTileMap::Writes> logged = tiles.writtenSince(readFrom);
      EXPECT_EQ(logged.has_value(), written.has_value()) << "step " << step;
      if (logged && written) {
        EXPECT_EQ(std::vector<HexCoordinate>(logged->begin(), logged->end()), *written) << "step " << step;
      }
      readFrom = tiles.writePosition();
      written.emplace();
    }
    if (step % 15 == 0) sawInnerTile = expectMatchesRecomputation(tiles, random, step) || sawInnerTile;
    if (step % 5 == 0) expectMarksKeepTheirPromise(tiles, marks, step);
    if (step % 7 == 0) expectHandChangesCoverEveryChange(tiles, taken, step);
    if (step % 3 == 0) expectFieldMatchesPlainDistances(tiles, field, random, step);
  }
  return expectMatchesRecomputation(tiles, random, 3000) || sawInnerTile;
}

TEST(OwnerIndexedTileMapTest, IndexesMatchAPlainRecomputationUnderRandomWrites) { playRandomWrites(31, 40, false); }

TEST(OwnerIndexedTileMapTest, IndexesMatchAPlainRecomputationOnADenseWorld) {
  EXPECT_TRUE(playRandomWrites(47, 6, true));
}

// Past its cap the write log drops its older half: a reader from before
// then starts over, a later one still reads everything since.
TEST(OwnerIndexedTileMapTest, TheWriteLogDropsItsOlderHalfAtTheCap) {
  OwnerIndexedTileMap tiles;
  const std::uint64_t first = tiles.writePosition();
  std::uint64_t late = first;
  for (int i = 0; i < 70000; ++i) {
    if (i == 60000) late = tiles.writePosition();
    tiles.set(HexTile::generateWildTile({i % 300, i / 300}));
  }
  EXPECT_FALSE(tiles.writtenSince(first).has_value());
  const std::optional<OwnerIndexedTileMap::Writes> since = tiles.writtenSince(late);
  ASSERT_TRUE(since.has_value());
  ASSERT_EQ(since->count, 10000u);
  EXPECT_EQ(*since->begin(), HexCoordinate(60000 % 300, 60000 / 300));
}

// A list nobody takes is dropped at its cap and says so; the next one
// starts complete again.
TEST(OwnerIndexedTileMapTest, HandChangesNobodyTakesAreDroppedAndMarkedIncomplete) {
  OwnerIndexedTileMap tiles;
  const HexCoordinate c{3, -2};
  for (int i = 0; i < 20000; ++i) {
    HexTile tile = HexTile::generateWildTile(c);
    tile.ownership = TileOwnership::owned(owners[static_cast<std::size_t>(i % 2)]);
    tiles.set(std::move(tile));
  }
  const OwnerIndexedTileMap::HandChanges dropped = tiles.takeHandChanges(owners[0]);
  EXPECT_FALSE(dropped.complete);
  EXPECT_TRUE(dropped.coordinates.empty());
  tiles.modify(c, [](HexTile& t) { t.ownership = TileOwnership::owned(owners[0]); });
  const OwnerIndexedTileMap::HandChanges next = tiles.takeHandChanges(owners[0]);
  EXPECT_TRUE(next.complete);
  EXPECT_EQ(next.coordinates, std::vector<HexCoordinate>{c});
}

void storeOwned(OwnerIndexedTileMap& tiles, HexCoordinate c, const std::string& owner) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tiles.set(std::move(tile));
}

// Owners are numbered as they come; the lists already handed out stay where
// they are while more owners are numbered.
TEST(OwnerIndexedTileMapTest, ListsHandedOutStayPutAsOwnersAreNumbered) {
  OwnerIndexedTileMap tiles;
  const auto own = [&tiles](HexCoordinate c, const std::string& owner) { storeOwned(tiles, c, owner); };
  own({0, 0}, "alpha");
  own({0, 1}, "alpha");
  const std::vector<HexCoordinate>* alpha = tiles.coordinatesOwnedBy("alpha");
  for (std::int64_t i = 0; i < 300; ++i) own({10 + i, 0}, "owner-with-a-rather-long-id-" + std::to_string(i));
  EXPECT_EQ(alpha, tiles.coordinatesOwnedBy("alpha"));
  EXPECT_EQ(*alpha, (std::vector<HexCoordinate>{{0, 0}, {0, 1}}));
  EXPECT_EQ(tiles.ownerSlotCount(), 301u);
}

// A field whose mark the journal dropped at its cap asks every distance
// again rather than missing the changes that went.
TEST(OwnerIndexedTileMapTest, DistanceFieldStartsOverOnceTheJournalDropsItsMark) {
  OwnerIndexedTileMap tiles;
  const auto own = [&tiles](HexCoordinate c, const std::string& owner) { storeOwned(tiles, c, owner); };
  own({0, 0}, "raider-1");
  own({3, 0}, "alpha");
  own({40, 0}, "alpha");
  UnshieldedDistanceField field;
  const auto update = [&] {
    std::vector<char> slots(tiles.ownerSlotCount(), 0);
    for (std::size_t slot = 0; slot < slots.size(); ++slot) slots[slot] = tiles.ownerOfSlot(slot) == "alpha";
    field.update(tiles, slots, {HexCoordinate{0, 0}});
    return field.distanceAt(0);
  };
  EXPECT_EQ(update(), 3);
  const OwnerIndexedTileMap::UnshieldedMark mark = tiles.unshieldedMark();
  // The near tile leaves alpha's hands amid more changes than the cap.
  for (int i = 0; i < 20000; ++i) own({40, 1 + i % 3}, i % 2 == 0 ? "beta" : "gamma");
  own({3, 0}, "beta");
  for (int i = 0; i < 20000; ++i) own({40, 1 + i % 3}, i % 2 == 0 ? "beta" : "gamma");
  EXPECT_FALSE(tiles.unshieldedChangesSince(mark).has_value());
  EXPECT_EQ(update(), 40);
}

// A repair passes over the targets farther in q than the largest kept
// distance; one exactly that far is still reached. The nearest prey tile
// of the target sits exactly that many columns off, on either side, and
// leaves; a farther one comes as near in its place and leaves too.
TEST(OwnerIndexedTileMapTest, DistanceFieldRepairReachesTargetsAtTheLargestDistanceInQ) {
  const HexCoordinate offsets[] = {{3, 0}, {-3, 0}, {3, -3}, {-3, 3}, {0, 3}, {2, -3}};
  for (const HexCoordinate offset : offsets) {
    SCOPED_TRACE(offset.description());
    OwnerIndexedTileMap tiles;
    const auto own = [&tiles](HexCoordinate c, const std::string& owner) { storeOwned(tiles, c, owner); };
    own({0, 0}, "raider-1");
    own({1, 0}, "raider-1");
    own(offset, "alpha");
    own({0, -6}, "alpha");
    UnshieldedDistanceField field;
    const auto update = [&] {
      std::vector<char> slots(tiles.ownerSlotCount(), 0);
      for (std::size_t slot = 0; slot < slots.size(); ++slot) slots[slot] = tiles.ownerOfSlot(slot) == "alpha";
      field.update(tiles, slots, {HexCoordinate{0, 0}, HexCoordinate{1, 0}});
      return field.distanceAt(0);
    };
    EXPECT_EQ(update(), 3);
    own(offset, "beta");
    EXPECT_EQ(update(), 6);
    const HexCoordinate farther{offset.q * 2, offset.r * 2};
    own(farther, "alpha");
    EXPECT_EQ(update(), 6);
    own({0, -6}, "beta");
    EXPECT_EQ(update(), 6);
    own(farther, "beta");
    EXPECT_EQ(update(), NearestTileIndex::none);
  }
}

}  // namespace
}  // namespace tilora
