/*
 * Checks when owned land counts as besieged, how neglected tiles weather, and what a neutralised
 * tile loses or keeps. Small hand-built maps pin down single rules. A second group of tests feeds
 * the same random changes to two engines, updates one through updateSiegeStatus and the other
 * through a plain recomputation written here, and compares pockets, tiles and log after each
 * update. That comparison needs every change to reach both engines in the same order. The event
 * log reads newest first, so expected messages are listed in the reverse of the order they were
 * written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;

const std::string siegeRival = "rival-b";
const std::string third = "rival-c";

// Used both as expected text and as the line referenceUpdate emits, so it has to match the
// engine's wording exactly or the random comparisons fail as well.
std::string encircledLine(HexCoordinate c) {
  std::string line = "⚠️ Territory at ";
  line.append(c.description());
  line.append(" is encircled and Under Siege! Supply lines severed.");
  return line;
}

std::string liftedLine(HexCoordinate c) {
  std::string line = "🕊️ Encirclement broken at ";
  line.append(c.description());
  line.append(". Siege lifted!");
  return line;
}

// Keeps the log's order, newest message first.
std::vector<std::string> messages(const GameWorldEngine& engine) {
  std::vector<std::string> out;
  for (const RegionShardEvent& e : engine.shardEventLog()) out.push_back(e.message);
  return out;
}

// ---- A plain recomputation over the whole stored map ---------------------
// Groups by a scan of every stored tile and visits every stored tile for the
// flags. The examination order (owners by id, start tiles by coordinate,
// ring tiles in the order the search first meets them) is the rule's own, so
// the generated ring tiles agree as well.

std::set<HexCoordinate> referencePockets(GameWorldEngine& engine) {
  // Both containers are sorted, so plain iteration gives owners by id and start tiles by
  // coordinate. The grouping is finished before any search begins, because engine.tile() further
  // down can add generated tiles to the map scanned here.
  std::map<std::string, std::set<HexCoordinate>> byOwner;
  for (const HexTile& t : engine.tiles()) {
    if (auto owner = t.ownership.ownerID()) byOwner[*owner].insert(t.coordinate());
  }
  std::set<HexCoordinate> result;
  for (const auto& [owner, owned] : byOwner) {
    std::set<HexCoordinate> visited;
    for (const HexCoordinate start : owned) {
      // A start tile that was already reached belongs to a group judged earlier; skipping it means
      // each group is searched once.
      if (visited.contains(start)) continue;
      std::vector<HexCoordinate> component;
      std::deque<HexCoordinate> queue{start};
      // Tiles are marked when queued, not when taken out, so a tile with several owned neighbours
      // enters the queue once.
      visited.insert(start);
      while (!queue.empty()) {
        const HexCoordinate x = queue.front();
        queue.pop_front();
        component.push_back(x);
        for (const HexCoordinate n : x.neighbors()) {
          if (owned.contains(n) && !visited.contains(n)) {
            visited.insert(n);
            queue.push_back(n);
          }
        }
      }
      const std::set<HexCoordinate> members(component.begin(), component.end());
      std::vector<HexCoordinate> frontier;
      std::set<HexCoordinate> seen;
      for (const HexCoordinate x : component) {
        for (const HexCoordinate n : x.neighbors()) {
          // insert().second records the tile and tells whether it was new, so a ring tile touching
          // two members is listed once, at its first meeting.
          if (!members.contains(n) && seen.insert(n).second) frontier.push_back(n);
        }
      }
      bool enclosed = true;
      for (const HexCoordinate f : frontier) {
        // engine.tile() generates and stores a missing ring tile, so how far this loop runs shows
        // in the map. Stopping at the first wild or allied tile is therefore part of the result:
        // if the first of six ring tiles is missing, that one is stored and the other five are
        // never asked for.
        const std::optional<std::string> other = engine.tile(f).ownership.ownerID();
        if (!other || engine.isAllied(owner, *other)) {
          enclosed = false;
          break;
        }
      }
      // The verdict covers the whole group: one open ring tile keeps all members out, and a closed
      // ring puts all of them in.
      if (enclosed) result.insert(members.begin(), members.end());
    }
  }
  return result;
}

std::set<HexCoordinate> referenceUpdate(GameWorldEngine& engine) {
  const std::set<HexCoordinate> pockets = referencePockets(engine);
  // Taken after the pocket search, so it includes the ring tiles generated there. The loop walks
  // this copy because setTile changes the engine's own map.
  const TileMap stored = engine.tiles();
  for (const HexTile& t : stored) {
    const bool besieged = pockets.contains(t.coordinate());
    // Only a tile whose flag differs from the verdict is written and logged. Wild tiles pass
    // through here too, which clears stale flags outside any pocket.
    if (besieged == t.isUnderSiege) continue;
    HexTile changed = t;
    changed.isUnderSiege = besieged;
    engine.setTile(changed);
    const HexCoordinate c = t.coordinate();
    // Lines come out in the stored map's iteration order, and the log comparison holds only if the
    // engine emits them in that order too.
    engine.emitShardEvent(c.shardID(), c, besieged ? encircledLine(c) : liftedLine(c));
  }
  return pockets;
}

class SiegeRules : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local));
    addPlayer(player(siegeRival));
    addPlayer(player(third));
  }

  // Overwrites all six neighbours whatever they held, so it suits a single tile. Around a larger
  // group it would hand members of the group to the ring's owner.
  void ring(HexCoordinate around, const std::string& owner) {
    for (const HexCoordinate n : around.neighbors()) put(ownedTile(n, owner));
  }
};

// ---- Pockets --------------------------------------------------------------

struct RingCase {
  DiplomaticRelation relation;
  bool pocket;
};

TEST_F(SiegeRules, SingleTileRingedByOneRivalIsAPocketUnlessAllied) {
  const RingCase cases[] = {
      {DiplomaticRelation::hostile, true},        {DiplomaticRelation::neutral, true},
      {DiplomaticRelation::tradePartner, true},   {DiplomaticRelation::pact, false},
      {DiplomaticRelation::coalitionAlly, false},
  };
  const HexCoordinate centre(0, 0);
  put(ownedTile(centre, local));
  ring(centre, siegeRival);
  for (const RingCase& c : cases) {
    // The tiles stay the same from case to case and only the relation changes, so an answer kept
    // from the previous search must not survive a change of relation.
    engine.setDiplomaticRelation(c.relation, local, siegeRival);
    const std::set<HexCoordinate> pockets = engine.detectEncircledPockets();
    EXPECT_EQ(pockets.contains(centre), c.pocket) << rawValue(c.relation);
    // The ring itself touches unexplored map and is never a pocket.
    EXPECT_EQ(pockets.size(), c.pocket ? 1u : 0u) << rawValue(c.relation);
  }
}

TEST_F(SiegeRules, RingOfTwoNonAlliedOwnersEnclosesEvenWithATradePartner) {
  const HexCoordinate a(0, 0), b(1, 0);
  put(ownedTile(a, local));
  put(ownedTile(b, local));
  // The set removes the coordinates that a and b share: two adjacent hexes have 6 + 6 neighbours,
  // less each other and the two they have in common, which leaves 8. Alternating over them gives
  // each rival four.
  std::set<HexCoordinate> ringCoords;
  for (const HexCoordinate c : {a, b}) {
    for (const HexCoordinate n : c.neighbors()) {
      if (n != a && n != b) ringCoords.insert(n);
    }
  }
  bool toRival = true;
  for (const HexCoordinate n : ringCoords) {
    put(ownedTile(n, toRival ? siegeRival : third));
    toRival = !toRival;
  }
  engine.setDiplomaticRelation(DiplomaticRelation::tradePartner, local, third);
  EXPECT_EQ(engine.detectEncircledPockets(), (std::set<HexCoordinate>{a, b}));

  // Only one of the two ring owners becomes an ally, and that already opens the ring.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, third);
  EXPECT_TRUE(engine.detectEncircledPockets().empty());
}

TEST_F(SiegeRules, MissingRingTileBreaksThePocketAndIsStoredAsWild) {
  const HexCoordinate centre(0, 0);
  put(ownedTile(centre, local));
  const auto around = centre.neighbors();
  // The first ring coordinate the search meets is left unstored.
  for (std::size_t i = 1; i < around.size(); ++i) put(ownedTile(around[i], siegeRival));
  // find() only looks; it does not generate a tile, so it can confirm that the gap is still there
  // before the search.
  ASSERT_EQ(engine.tiles().find(around[0]), nullptr);

  EXPECT_TRUE(engine.detectEncircledPockets().empty());
  // The search itself filled the gap. The new tile is wild and has no owner, which is what breaks
  // the pocket, and it equals a fresh generateWildTile because generation depends on the
  // coordinate alone.
  const HexTile* generated = engine.tiles().find(around[0]);
  ASSERT_NE(generated, nullptr);
  EXPECT_EQ(*generated, HexTile::generateWildTile(around[0]));
}

TEST_F(SiegeRules, SeparateGroupsOfOneOwnerAreJudgedApart) {
  const HexCoordinate enclosed(0, 0), open(10, 0);
  put(ownedTile(enclosed, local));
  ring(enclosed, siegeRival);
  put(ownedTile(open, local));
  for (const HexCoordinate n : open.neighbors()) put(ownedTile(n, siegeRival));
  // (11, 0) is a neighbour of the second tile and was given to the rival just above. Making it
  // wild has to come after that loop, or the ring would close again.
  put(wildTile(HexCoordinate(11, 0)));
  EXPECT_EQ(engine.detectEncircledPockets(), std::set<HexCoordinate>{enclosed});
}

// A realm whose far end hangs on a two-tile link: taking both link tiles at
// once leaves the end alone inside the rival's land, though each link tile
// on its own touched only one side.
TEST_F(SiegeRules, TakingATwoTileLinkCutsOffAnEnclosedEnd) {
  const HexCoordinate open(0, 0), linkA(1, 0), linkB(2, 0), end(3, 0);
  const std::vector<HexCoordinate> realm{open, linkA, linkB, end};
  for (const HexCoordinate c : realm) put(ownedTile(c, local));
  for (const HexCoordinate c : {linkA, linkB, end}) {
    for (const HexCoordinate n : c.neighbors()) {
      // Skipping the realm's own tiles keeps the ring from overwriting the link while it is laid
      // around it.
      if (std::find(realm.begin(), realm.end(), n) == realm.end()) put(ownedTile(n, siegeRival));
    }
  }
  // This wild tile touches only the near end of the realm. While the four tiles hang together it
  // keeps the whole group open, far end included.
  put(wildTile(HexCoordinate(-1, 0)));
  EXPECT_TRUE(engine.detectEncircledPockets().empty());

  // After both captures the far end stands alone with six rival neighbours, while the near end
  // still touches the wild tile and stays free.
  put(ownedTile(linkA, siegeRival));
  put(ownedTile(linkB, siegeRival));
  EXPECT_EQ(engine.detectEncircledPockets(), std::set<HexCoordinate>{end});
}

// ---- Siege flags and lines ------------------------------------------------

TEST_F(SiegeRules, FlagsFollowThePocketWithOneLinePerChangedTile) {
  const HexCoordinate a(0, 0), b(0, 1);
  put(ownedTile(a, local));
  put(ownedTile(b, local));
  for (const HexCoordinate c : {a, b}) {
    for (const HexCoordinate n : c.neighbors()) {
      if (n != a && n != b) put(ownedTile(n, siegeRival));
    }
  }
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, siegeRival);

  EXPECT_EQ(engine.updateSiegeStatus(), (std::set<HexCoordinate>{a, b}));
  EXPECT_TRUE(stored(a).isUnderSiege);
  EXPECT_TRUE(stored(b).isUnderSiege);
  // a was written first and b last, so b heads the list.
  EXPECT_EQ(messages(engine), (std::vector<std::string>{encircledLine(b), encircledLine(a)}));
  ASSERT_TRUE(engine.shardEventLog().front().affectedCoordinate.has_value());
  EXPECT_EQ(*engine.shardEventLog().front().affectedCoordinate, b);

  // Nothing changed: nothing is written or logged.
  const TileMap before = engine.tiles();
  engine.updateSiegeStatus();
  EXPECT_EQ(engine.shardEventLog().size(), 2u);
  EXPECT_TRUE(engine.tiles().sharesStorageWith(before));

  // An enclosing tile falls wild: every tile of the group is freed.
  engine.neutralizeTileToWild(HexCoordinate(1, 0), std::nullopt);
  EXPECT_TRUE(engine.updateSiegeStatus().empty());
  EXPECT_FALSE(stored(a).isUnderSiege);
  EXPECT_FALSE(stored(b).isUnderSiege);
  EXPECT_EQ(messages(engine),
            (std::vector<std::string>{liftedLine(b), liftedLine(a), encircledLine(b), encircledLine(a)}));
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(SiegeRules, StaleFlagOnATileOutsideAnyPocketIsClearedWithALine) {
  // The tile is wild, so an update that visited only owned land would never reach this flag.
  HexTile stale = wildTile(HexCoordinate(4, 4));
  stale.isUnderSiege = true;
  put(stale);
  EXPECT_TRUE(engine.updateSiegeStatus().empty());
  EXPECT_FALSE(stored(HexCoordinate(4, 4)).isUnderSiege);
  EXPECT_EQ(lastEvent(), liftedLine(HexCoordinate(4, 4)));
}

TEST_F(SiegeRules, LinesOfUnfollowedShardsAreOnlyCounted) {
  // This tile lies outside the followed shards. Its flag is still written; only the line is held
  // back and added to the counter.
  const HexCoordinate far(200, 0);
  put(ownedTile(far, local));
  ring(far, siegeRival);
  engine.updateSiegeStatus();
  EXPECT_TRUE(stored(far).isUnderSiege);
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 1);
}

TEST_F(SiegeRules, WorldWithoutOwnedTilesChangesNothing) {
  put(wildTile(HexCoordinate(0, 0)));
  const TileMap before = engine.tiles();
  EXPECT_TRUE(engine.updateSiegeStatus().empty());
  // The update must not write at all here, not even equal values.
  EXPECT_TRUE(engine.tiles().sharesStorageWith(before));
  EXPECT_TRUE(engine.shardEventLog().empty());
}

// ---- Same results as a full recomputation on random worlds --------------

// Scattered realms have islands and holes everywhere; compact ones are one
// group each, changed at their edges (claims, captures, changes that throw
// halfway), the case where the search reuses what it knew of a group.
// Scattered realms changed at their edges keep most of their many groups
// from one search to the next, the case where the search redoes only the
// groups a change touched.
enum class RealmShape { scattered, compact, scatteredChangedAtEdges };

// Two engines that start equal and receive the same changes. Each random choice is drawn once and
// then applied to both, so a difference after an update points to how the siege status was worked
// out.
class RandomWorldPair {
 public:
  explicit RandomWorldPair(std::uint32_t seed, RealmShape shape = RealmShape::scattered)
      : random_(seed), shape_(shape) {
    for (GameWorldEngine* e : {&fast_, &full_}) {
      // An exported snapshot serves as a template, so only the two fields set below differ from a
      // new engine.
      GameWorldSnapshot snapshot = e->exportSnapshot(0, 0);
      snapshot.hasPlacedHomeBase = true;
      snapshot.subscribedShards = {HexShardID(0, 0)};
      e->restore(snapshot);
    }
    // Equal seeds in separate sources: each engine draws the same sequence. With one shared source
    // the second engine would get other values than the first.
    fast_.setIDRandomSource(fastIDs_);
    full_.setIDRandomSource(fullIDs_);
    // Gives 3 to 7 owners.
    const int ownerCount = 3 + static_cast<int>(random_() % 5);
    for (int i = 0; i < ownerCount; ++i) owners_.push_back("owner-" + std::to_string(i));
    for (std::size_t i = 0; i < owners_.size(); ++i) {
      for (std::size_t j = i + 1; j < owners_.size(); ++j) setRelation(owners_[i], owners_[j]);
    }
    // Owner regions around random seeds, random islands and holes, and a few
    // stale flags. Spans several map blocks, two map regions (r = 0) and an
    // unfollowed shard (q >= 32).
    std::vector<std::pair<HexCoordinate, std::string>> seeds;
    for (int i = 0; i < 8; ++i) seeds.emplace_back(randomCoordinate(), owners_[random_() % owners_.size()]);
    for (const HexCoordinate c : cells_) {
      // These coordinates stay unstored in both worlds, so searches have to generate them when a
      // ring reaches one.
      if (random_() % 100 < 4) continue;  // never seen
      std::optional<std::string> owner;
      const auto nearest = std::min_element(seeds.begin(), seeds.end(), [&](const auto& x, const auto& y) {
        return c.distance(x.first) < c.distance(y.first);
      });
      // Compact realms take the nearest seed's owner on every stored tile. Otherwise 12 in 100
      // tiles miss that owner, and the next line then gives 8 in 100 of all tiles to a random
      // owner, so about 11 in 100 (0.12 x 0.92) end up wild.
      if (shape_ == RealmShape::compact || random_() % 100 < 88) owner = nearest->second;
      if (shape_ != RealmShape::compact && random_() % 100 < 8) owner = owners_[random_() % owners_.size()];
      HexTile t = owner ? ownedTile(c, *owner) : wildTile(c);
      t.isUnderSiege = random_() % 100 < 3;
      put(t);
    }
    // A far outpost makes one realm sprawl well beyond its compact area.
    if (seed % 2 == 1) put(ownedTile(HexCoordinate(2000, -2000), owners_[0]));
  }

  // One random change of ownership or relation, made in both worlds, or a
  // snapshot taken or restored.
  void mutate() {
    // Branch order decides what a pick means. For scattered realms 0-5 set a tile and 6-7 change a
    // relation. For the other shapes 0-3 change an edge, 4-5 lay a line, 6 closes the last gap,
    // and only 7 is left for a relation. In all shapes 8-9 neutralise, 10 saves and 11 restores,
    // or does nothing before the first save.
    const auto pick = random_() % 12;
    const bool atEdges = shape_ != RealmShape::scattered;
    if (atEdges && pick < 4) {
      changeAtAnEdge();
    } else if (atEdges && pick < 6) {
      cutWithAGap();
    } else if (atEdges && pick == 6) {
      // Does nothing until a line has been laid; gap_ and gapFiller_ are set together, so testing
      // one covers both.
      if (gap_) put(gapFiller_->empty() ? wildTile(*gap_) : ownedTile(*gap_, *gapFiller_));
    } else if (pick == 10) {
      saved_ = fast_.exportSnapshot(0, 0);
    } else if (pick == 11 && saved_) {
      // Both engines take the snapshot saved from fast_, which keeps the pair equal. The map jumps
      // back to an earlier state, so whatever a search remembered of its groups has to be given up
      // or checked again.
      fast_.restore(*saved_);
      full_.restore(*saved_);
    } else if (pick < 6) {
      const HexCoordinate c = randomCoordinate();
      put(random_() % 4 == 0 ? wildTile(c) : ownedTile(c, owners_[random_() % owners_.size()]));
    } else if (pick < 8) {
      setRelation(owners_[random_() % owners_.size()], owners_[random_() % owners_.size()]);
    } else if (pick < 10) {
      const HexCoordinate c = randomCoordinate();
      fast_.neutralizeTileToWild(c, std::nullopt);
      full_.neutralizeTileToWild(c, std::nullopt);
    }
  }

  GameWorldEngine& fast() { return fast_; }
  GameWorldEngine& full() { return full_; }

 private:
  // A straight line of tiles goes to one owner (or wild) but for one tile,
  // which is left as it was: closing that gap later is a single change that
  // can cut a realm in two.
  void cutWithAGap() {
    HexCoordinate at = randomCoordinate();
    // The neighbours of (0, 0) are the six unit steps, so adding one of them repeatedly walks a
    // straight line.
    const HexCoordinate step = HexCoordinate(0, 0).neighbors()[random_() % 6];
    const int length = 3 + static_cast<int>(random_() % 8);
    // The gap is never at either end: a length of 3 always gives index 1, and a length of 10 gives
    // 1 to 8.
    const int gap = 1 + static_cast<int>(random_() % static_cast<unsigned>(length - 2));
    const std::string filler = random_() % 4 == 0 ? std::string() : owners_[random_() % owners_.size()];
    // The step sits in the loop header so that the continue at the gap still moves on to the next
    // tile.
    for (int i = 0; i < length; ++i, at = HexCoordinate(at.q + step.q, at.r + step.r)) {
      if (i == gap) {
        gap_ = at;
        gapFiller_ = filler;
        continue;
      }
      put(filler.empty() ? wildTile(at) : ownedTile(at, filler));
    }
  }

  // A neighbour of an owned tile goes to that tile's owner (a claim or a
  // capture) or is left wild; now and then the change throws after writing.
  void changeAtAnEdge() {
    const HexCoordinate from = randomCoordinate();
    // Uses find() and not tile(), because tile() would store a generated tile in fast_ alone and
    // the two maps would no longer match.
    const HexTile* source = fast_.tiles().find(from);
    const std::optional<std::string> owner = source ? source->ownership.ownerID() : std::nullopt;
    if (!owner) return;
    const HexCoordinate at = from.neighbors()[random_() % 6];
    // Both choices are drawn before the loop over the engines, so the two receive the same change.
    const bool toWild = random_() % 5 == 0;
    const bool throws = random_() % 4 == 0;
    for (GameWorldEngine* e : {&fast_, &full_}) {
      try {
        // The exception leaves the callback after the ownership was already assigned. Whatever the
        // engine then keeps of the tile, its owner index and any remembered groups have to agree
        // with it.
        e->withMutableTile(at, [&](HexTile& t) {
          t.ownership = toWild ? TileOwnership::wild() : TileOwnership::owned(*owner);
          if (throws) throw std::runtime_error("refused halfway");
        });
      } catch (const std::runtime_error&) {
      }
    }
  }

  HexCoordinate randomCoordinate() { return cells_[random_() % cells_.size()]; }
  // Changes made through here reach both worlds; writing to one engine alone would break the
  // comparison.
  void put(const HexTile& t) {
    fast_.setTile(t);
    full_.setTile(t);
  }
  void setRelation(const std::string& a, const std::string& b) {
    static constexpr DiplomaticRelation relations[] = {DiplomaticRelation::neutral, DiplomaticRelation::hostile,
                                                       DiplomaticRelation::pact, DiplomaticRelation::tradePartner,
                                                       DiplomaticRelation::coalitionAlly};
    const DiplomaticRelation r = relations[random_() % 5];
    fast_.setDiplomaticRelation(r, a, b);
    full_.setDiplomaticRelation(r, a, b);
  }

  std::mt19937 random_;
  RealmShape shape_;
  // Members are initialised in the order they are declared, so centre_ and radius_ must stay above
  // cells_, which is computed from them. The area covers q from 2 to 34 and r from -14 to 18, so
  // it crosses both q = 32 and r = 0.
  const HexCoordinate centre_{18, 2};
  const std::int64_t radius_ = 16;
  const std::vector<HexCoordinate> cells_ = centre_.hexesWithin(radius_);
  std::vector<std::string> owners_;
  std::optional<GameWorldSnapshot> saved_;
  std::optional<HexCoordinate> gap_;
  std::optional<std::string> gapFiller_;  // empty: wild
  // The clock and the id sources stand before the engines that use them, so they are built first
  // and destroyed last.
  ManualClock clock_{Date(800'000'000)};
  SeededRandomSource fastIDs_{11};
  SeededRandomSource fullIDs_{11};
  GameWorldEngine fast_{false, 2, clock_};
  GameWorldEngine full_{false, 2, clock_};
};

void expectAgreementOnRandomWorlds(RealmShape shape, int steps) {
  std::size_t pocketsSeen = 0;
  std::size_t linesSeen = 0;
  for (std::uint32_t seed = 1; seed <= 8; ++seed) {
    RandomWorldPair worlds(seed, shape);
    for (int step = 0; step < steps; ++step) {
      const std::set<HexCoordinate> fast = worlds.fast().updateSiegeStatus();
      const std::set<HexCoordinate> full = referenceUpdate(worlds.full());
      // A fatal check, because once the worlds differ, later steps would only repeat the first
      // difference.
      ASSERT_EQ(fast, full) << "seed " << seed << " step " << step;
      // Compares whole maps, so ring tiles generated by one search and not by the other fail here
      // too.
      ASSERT_TRUE(worlds.fast().tiles() == worlds.full().tiles()) << "seed " << seed << " step " << step;
      ASSERT_EQ(worlds.fast().shardEventLog(), worlds.full().shardEventLog()) << "seed " << seed << " step " << step;
      ASSERT_EQ(worlds.fast().filteredOutOfShardEventsCount(), worlds.full().filteredOutOfShardEventsCount());
      ASSERT_TRUE(worlds.fast().ownerIndexIsConsistent());
      pocketsSeen += fast.size();
      // One, two or three changes in turn, so updates are tested after single changes as well as
      // after batches.
      for (int change = 0; change < 1 + step % 3; ++change) worlds.mutate();
    }
    // Lines from the followed shard are in the log and the others only in the counter; the sum
    // covers both.
    linesSeen += worlds.fast().shardEventLog().size() +
                 static_cast<std::size_t>(worlds.fast().filteredOutOfShardEventsCount());
  }
  // The worlds must actually exercise sieges for the comparison to mean much.
  EXPECT_GT(pocketsSeen, 0u);
  EXPECT_GT(linesSeen, 0u);
}

TEST(SiegeStatusAgreement, MatchesAFullRecomputationOnRandomWorlds) {
  expectAgreementOnRandomWorlds(RealmShape::scattered, 20);
}

TEST(SiegeStatusAgreement, MatchesAFullRecomputationAsCompactRealmsChangeAtTheirEdges) {
  // 60 steps over 8 seeds make 480 compared updates.
  expectAgreementOnRandomWorlds(RealmShape::compact, 60);
}

TEST(SiegeStatusAgreement, MatchesAFullRecomputationAsScatteredRealmsChangeAtTheirEdges) {
  expectAgreementOnRandomWorlds(RealmShape::scatteredChangedAtEdges, 60);
}

// ---- Stewardship decay ----------------------------------------------------

std::string weatheredLine(HexCoordinate c, std::int64_t lr) {
  // lr is what remains after the loss, not the value before it.
  std::string line = "🍂 Neglected outer tile at ";
  line.append(c.description());
  line.append(" weathered from lack of stewardship (-1 LR, now ⬡");
  line.append(std::to_string(lr));
  line.append(").");
  return line;
}

std::string collapsedLine(HexCoordinate c) {
  std::string line = "🍂 Neglected outer tile at ";
  line.append(c.description());
  line.append(" collapsed from neglect and reverted to Wild!");
  return line;
}

TEST_F(SiegeRules, UntendedOuterTileWeathersAfterTheThresholdThenCollapses) {
  const HexCoordinate outer(3, 0);  // home base at (0, 0)
  HexTile t = ownedTile(outer, local, 3, ResourceBundle(2, 0, 0));
  t.combatUnit = CombatUnitState(CombatUnitType::archer, 1);
  t.siphonPreferredDirection = "E";
  t.isUnderSiege = true;
  t.attackLevel = 2;
  t.structureTier = 2;
  put(t);
  // The stock equals the tile's own resources, so if the collapse took them, the last check of the
  // stock would find it empty.
  engine.setPlayerResources(local, ResourceBundle(2, 0, 0));

  // The first five evaluations only count. The sixth takes LR from 3 to 2 and the seventh from 2
  // to 1, while turnsNeglected rises by one each time.
  const std::int64_t expectedLR[] = {3, 3, 3, 3, 3, 2, 1};
  for (std::int64_t i = 0; i < 7; ++i) {
    engine.evaluateStewardshipDecay();
    EXPECT_EQ(stored(outer).lr, expectedLR[i]) << "evaluation " << i + 1;
    EXPECT_EQ(stored(outer).turnsNeglected, i + 1);
  }
  EXPECT_EQ(messages(engine), (std::vector<std::string>{weatheredLine(outer, 1), weatheredLine(outer, 2)}));

  // The eighth evaluation takes the last point, so the tile collapses and logs that line in place
  // of a weathering line.
  engine.evaluateStewardshipDecay();
  const HexTile& collapsed = stored(outer);
  EXPECT_TRUE(collapsed.ownership.isWild());
  EXPECT_EQ(collapsed.lr, 0);
  EXPECT_FALSE(collapsed.combatUnit.has_value());
  EXPECT_FALSE(collapsed.siphonPreferredDirection.has_value());
  EXPECT_FALSE(collapsed.isUnderSiege);
  EXPECT_EQ(collapsed.turnsNeglected, 0);
  EXPECT_EQ(collapsed.naturalResources, t.naturalResources);
  // Unlike neutralisation, a collapse keeps what was built up on the tile.
  EXPECT_EQ(collapsed.attackLevel, 2);
  EXPECT_EQ(collapsed.structureTier, 2);
  EXPECT_EQ(lastEvent(), collapsedLine(outer));
  // Unlike neutralisation, a collapse leaves the owner's stock alone.
  EXPECT_EQ(engine.resources(local), ResourceBundle(2, 0, 0));
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(SiegeRules, TendedTilesNeverDecayAndLoseTheirCount) {
  struct Case {
    const char* name;
    HexCoordinate tile;
    std::optional<RegionalImprovement> ownImprovement;
    std::optional<std::pair<HexCoordinate, std::string>> marketNeighbour;
    bool tended;
  };
  const Case cases[] = {
      {"within two of home", HexCoordinate(2, 0), std::nullopt, std::nullopt, true},
      {"spring on the tile", HexCoordinate(5, 0), RegionalImprovement::spring, std::nullopt, true},
      {"own market next door", HexCoordinate(8, 0), std::nullopt, std::make_pair(HexCoordinate(9, 0), local), true},
      {"rival market next door", HexCoordinate(12, 0), std::nullopt, std::make_pair(HexCoordinate(13, 0), siegeRival),
       false},
  };
  for (const Case& c : cases) {
    HexTile t = ownedTile(c.tile, local, 3);
    t.improvement = c.ownImprovement;
    // Nine turns is already past the threshold, so one evaluation separates the cases: a tended
    // tile drops to 0 and keeps LR 3, an untended one goes to 10 and loses a point.
    t.turnsNeglected = 9;
    put(t);
    if (c.marketNeighbour) {
      // Cases stand three tiles apart, so the player's market at (9, 0) does not adjoin the tile
      // at (12, 0), and only the rival's market is next to that one.
      HexTile market = ownedTile(c.marketNeighbour->first, c.marketNeighbour->second, 3);
      market.improvement = RegionalImprovement::market;
      put(market);
    }
  }
  engine.evaluateStewardshipDecay();
  for (const Case& c : cases) {
    EXPECT_EQ(stored(c.tile).turnsNeglected, c.tended ? 0 : 10) << c.name;
    EXPECT_EQ(stored(c.tile).lr, c.tended ? 3 : 2) << c.name;
  }
}

TEST_F(SiegeRules, HomeBaseOfAnUnknownOwnerNeverCollapses) {
  // The numbers match the moment before the collapse in the test above: LR 1 after seven neglected
  // turns. The home base flag alone keeps the last point, while the count still moves on to 8.
  HexTile home = ownedTile(HexCoordinate(1, 1), "stranger", 1);
  home.isHomeBase = true;
  home.turnsNeglected = 7;
  put(home);
  engine.evaluateStewardshipDecay();
  EXPECT_EQ(stored(HexCoordinate(1, 1)).ownership.ownerID(), "stranger");
  EXPECT_EQ(stored(HexCoordinate(1, 1)).lr, 1);
  EXPECT_EQ(stored(HexCoordinate(1, 1)).turnsNeglected, 8);
  EXPECT_TRUE(engine.shardEventLog().empty());
}

// ---- Neutralisation -------------------------------------------------------

TEST_F(SiegeRules, NeutralisationResetsTheTileAndTakesItsResources) {
  const HexCoordinate at(2, 1);
  HexTile t = ownedTile(at, local, 7, ResourceBundle(0, 3, 1));
  // The tile gets values that a fresh wild tile would not have, so a field that is wrongly kept or
  // wrongly reset shows in the comparison.
  t.attackLevel = 2;
  t.defenseLevel = 3;
  t.improvement = RegionalImprovement::market;
  t.structureTier = 3;
  t.isHomeBase = true;
  t.baseImprovement = HomeBaseImprovement::transitHub;
  t.starterShieldTurns = 4;
  t.isUnderSiege = true;
  t.turnsNeglected = 5;
  t.lastTendedTurn = 12;
  t.walkProgress = 0.5;
  t.discoveredByPlayerIDs = {local};
  t.combatUnit = CombatUnitState(CombatUnitType::medic, 2);
  t.trap = TileTrapState(TileTrapKind::mine, siegeRival, 2, 1);
  t.siphonPreferredDirection = "W";
  put(t);
  engine.setPlayerResources(local, ResourceBundle(0, 5, 0));

  engine.neutralizeTileToWild(at, std::nullopt);

  // A wild tile as the generator makes it, with what the tile had that
  // stays: terrain, resources, who has seen it, walk and tending records.
  HexTile expected = HexTile::generateWildTile(at);
  expected.biome = t.biome;
  expected.naturalResources = t.naturalResources;
  expected.resourceNode = t.resourceNode;
  expected.discoveredByPlayerIDs = t.discoveredByPlayerIDs;
  expected.walkProgress = t.walkProgress;
  expected.lastTendedTurn = t.lastTendedTurn;
  expected.landmark = t.landmark;
  EXPECT_EQ(stored(at), expected);
  // The second resource goes 5 - 3 = 2. The third would be 0 - 1 and stops at 0, so the owner's
  // stock does not go negative.
  EXPECT_EQ(engine.resources(local), ResourceBundle(0, 2, 0));
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_TRUE(engine.ownerIndexIsConsistent());

  // No stored tile: nothing at all, not even a generated one.
  engine.neutralizeTileToWild(HexCoordinate(40, 40), local);
  // find() is used because tile() would create the very tile whose absence is being checked.
  EXPECT_EQ(engine.tiles().find(HexCoordinate(40, 40)), nullptr);
}

TEST_F(SiegeRules, NeutralisingARaiderTilePaysOnlyAnotherClearer) {
  const std::string raider = "raider-horde-7";
  struct Case {
    std::optional<std::string> clearer;
    bool paid;
  };
  // A clearing without a clearer, one by the raider itself, and one by a player; only the last
  // pays.
  const Case cases[] = {{std::nullopt, false}, {raider, false}, {local, true}};
  std::int64_t q = 0;
  for (const Case& c : cases) {
    const HexCoordinate at(q, 5), spare(q, 6);
    q += 3;
    put(ownedTile(at, raider, 4));
    put(ownedTile(spare, raider, 4));  // so the camp is not cleared
    // The balance is read afresh in each case, so a payment in one case cannot count for the next.
    // Only a rise is required, not an amount.
    const std::int64_t before = playerOf(local).lrBalance;
    engine.neutralizeTileToWild(at, c.clearer);
    EXPECT_TRUE(stored(at).ownership.isWild());
    EXPECT_EQ(playerOf(local).lrBalance > before, c.paid) << c.clearer.value_or("nobody");
  }
}

}  // namespace
}  // namespace tilora
