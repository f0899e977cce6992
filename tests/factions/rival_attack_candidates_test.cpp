// The rivals' attack search and the raiders' attacks and march through what
// they kept between turns against the full walk of the border on random
// worlds: two engines get the same changes (tile writes of every kind the
// defence reads, writes that throw halfway, tiles never seen, relations,
// karma, the strategist's mastery, snapshots restored, landmarks and starter
// shields), one searches through its kept candidates, the other walks;
// attacks, refusals, claims, generated tiles and logs must agree.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/model/raider_records.hpp"
#include "tests/factions/ai_rival_test_world.hpp"

namespace tilora::rules_test {
namespace {

class RandomRivalWorldPair {
 public:
  // With `raiders`, that many raider hordes own land among the rivals.
  explicit RandomRivalWorldPair(std::uint32_t seed, int raiders = 0) : random_(seed) {
    for (GameWorldEngine* e : {&fast_, &full_}) {
      GameWorldSnapshot snapshot = e->exportSnapshot(0, 0);
      snapshot.hasPlacedHomeBase = true;
      snapshot.subscribedShards = {HexShardID(0, 0)};
      e->restore(snapshot);
      e->combatRollProvider() = [] { return 0.5; };
    }
    fast_.setIDRandomSource(fastIDs_);
    full_.setIDRandomSource(fullIDs_);
    owners_.push_back(local);
    const int rivals = 3 + static_cast<int>(random_() % 4);
    for (int i = 0; i < rivals; ++i) owners_.push_back("rival-" + std::to_string(i));
    for (int i = 0; i < raiders; ++i) {
      raiders_.push_back(std::string(RaiderTuning::raiderFactionIDPrefix) + std::to_string(i));
      owners_.push_back(raiders_.back());
    }
    for (const std::string& id : owners_) {
      PlayerState p = player(id, 20, 10, id != local);
      p.diplomacyKarma = randomKarma();
      for (GameWorldEngine* e : {&fast_, &full_}) e->registerPlayer(p);
    }
    for (std::size_t i = 0; i < owners_.size(); ++i) {
      for (std::size_t j = i + 1; j < owners_.size(); ++j) setRelation(owners_[i], owners_[j]);
    }
    // Realms around random seeds with strays, and holes never seen.
    std::vector<std::pair<HexCoordinate, std::string>> seeds;
    for (int i = 0; i < 7; ++i) seeds.emplace_back(randomCoordinate(), owners_[random_() % owners_.size()]);
    for (const HexCoordinate c : cells_) {
      if (random_() % 100 < 6) continue;
      const auto nearest = std::min_element(seeds.begin(), seeds.end(), [&](const auto& x, const auto& y) {
        return c.distance(x.first) < c.distance(y.first);
      });
      std::optional<std::string> owner;
      if (random_() % 100 < 80) owner = nearest->second;
      if (random_() % 100 < 6) owner = owners_[random_() % owners_.size()];
      put(owner ? randomOwnedTile(c, *owner) : wildTile(c));
    }
  }

  // One change made in both worlds, or a snapshot taken or restored.
  void mutate() {
    const auto pick = random_() % 18;
    if (pick < 5) {
      const HexCoordinate c = randomCoordinate();
      put(random_() % 5 == 0 ? wildTile(c) : randomOwnedTile(c, owners_[random_() % owners_.size()]));
    } else if (pick < 8) {
      changeInPlace();
    } else if (pick == 8) {
      // A tile beyond the realms, next to no one, or next to the edge.
      const HexCoordinate c(centre_.q + radius_ + 1, centre_.r - static_cast<std::int64_t>(random_() % 8));
      put(randomOwnedTile(c, owners_[random_() % owners_.size()]));
    } else if (pick < 11) {
      setRelation(owners_[random_() % owners_.size()], owners_[random_() % owners_.size()]);
    } else if (pick < 14) {
      const std::string& id = owners_[random_() % owners_.size()];
      // A raider that lost its last tile is gone.
      if (!fast_.players().contains(id)) return;
      PlayerState p = fast_.players().at(id);
      p.diplomacyKarma = randomKarma();
      for (GameWorldEngine* e : {&fast_, &full_}) e->registerPlayer(p);
    } else if (pick == 14) {
      static constexpr Playstyle playstyles[] = {Playstyle::strategist, Playstyle::builder};
      const auto which = random_() % 3;
      for (GameWorldEngine* e : {&fast_, &full_}) {
        if (which == 2) {
          e->playstyleMastery().reset();
        } else {
          e->playstyleMastery() = PlaystyleMasteryState(playstyles[which], 0, 1);
        }
      }
    } else if (pick == 15) {
      saved_ = fast_.exportSnapshot(0, 0);
    } else if (pick == 16 && saved_) {
      fast_.restore(*saved_);
      full_.restore(*saved_);
    } else {
      const HexCoordinate c = randomCoordinate();
      fast_.neutralizeTileToWild(c, std::nullopt);
      full_.neutralizeTileToWild(c, std::nullopt);
    }
  }

  const std::vector<std::string>& owners() const { return owners_; }
  const std::vector<std::string>& raiders() const { return raiders_; }
  std::mt19937& random() { return random_; }
  GameWorldEngine& fast() { return fast_; }
  GameWorldEngine& full() { return full_; }

 private:
  // Strength, defence, units, sieges and shields (a shielded target refuses
  // the attack, and the search goes on), as the searches read them.
  HexTile randomOwnedTile(HexCoordinate c, const std::string& owner) {
    HexTile t = ownedTile(c, owner, 1 + static_cast<std::int64_t>(random_() % 8));
    t.attackLevel = static_cast<std::int64_t>(random_() % 3);
    t.defenseLevel = static_cast<std::int64_t>(random_() % 3);
    t.isUnderSiege = random_() % 100 < 8;
    t.starterShieldTurns = random_() % 100 < 8 ? 2 : 0;
    // The strategist's point goes to the local player's home bases.
    t.isHomeBase = random_() % 100 < (owner == local ? 30 : 4);
    if (random_() % 100 < 10) t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
    return t;
  }

  // Every karma band, which the allied-neighbour bonus reads.
  std::int64_t randomKarma() { return static_cast<std::int64_t>(random_() % 201) - 100; }

  // A stored tile changed in place; now and then the change throws after
  // writing.
  void changeInPlace() {
    const HexCoordinate at = randomCoordinate();
    if (!fast_.tiles().find(at)) return;
    const auto what = random_() % 5;
    const auto value = static_cast<std::int64_t>(random_() % 8);
    const std::string owner = owners_[random_() % owners_.size()];
    const bool throws = random_() % 4 == 0;
    for (GameWorldEngine* e : {&fast_, &full_}) {
      try {
        e->withMutableTile(at, [&](HexTile& t) {
          switch (what) {
            case 0:
              t.lr = 1 + value;
              break;
            case 1:
              t.defenseLevel = value % 3;
              break;
            case 2:
              t.ownership = TileOwnership::owned(owner);
              break;
            case 3:
              t.isUnderSiege = !t.isUnderSiege;
              break;
            default:
              t.attackLevel = value % 3;
              break;
          }
          if (throws) throw std::runtime_error("refused halfway");
        });
      } catch (const std::runtime_error&) {
      }
    }
  }

  HexCoordinate randomCoordinate() { return cells_[random_() % cells_.size()]; }
  void put(HexTile t) {
    // A raider marches past a landmark.
    if (!raiders_.empty() && t.ownership.isWild() && random_() % 100 < 15) {
      t.landmark = LandmarkInfo("Cairn", LandmarkCategory::historicPlaza, "", 1);
    }
    fast_.setTile(t);
    full_.setTile(t);
  }
  void setRelation(const std::string& a, const std::string& b) {
    static constexpr DiplomaticRelation relations[] = {DiplomaticRelation::hostile, DiplomaticRelation::hostile,
                                                       DiplomaticRelation::neutral, DiplomaticRelation::pact,
                                                       DiplomaticRelation::tradePartner,
                                                       DiplomaticRelation::coalitionAlly};
    const DiplomaticRelation r = relations[random_() % 6];
    fast_.setDiplomaticRelation(r, a, b);
    full_.setDiplomaticRelation(r, a, b);
  }

  std::mt19937 random_;
  const HexCoordinate centre_{6, 3};
  const std::int64_t radius_ = 9;
  const std::vector<HexCoordinate> cells_ = centre_.hexesWithin(radius_);
  std::vector<std::string> owners_;
  std::vector<std::string> raiders_;
  std::optional<GameWorldSnapshot> saved_;
  ManualClock clock_{Date(800'000'000)};
  SeededRandomSource fastIDs_{11};
  SeededRandomSource fullIDs_{11};
  GameWorldEngine fast_{false, 2, clock_};
  GameWorldEngine full_{false, 2, clock_};
};

TEST(RivalAttackSearchAgreement, MatchesTheFullWalkOnRandomWorlds) {
  int attacks = 0;
  int searches = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    RandomRivalWorldPair worlds(seed);
    for (int step = 0; step < 120; ++step) {
      // Several factions search between changes, as in a turn.
      for (int turn = 0; turn < 3; ++turn) {
        const std::string& faction = worlds.owners()[1 + worlds.random()() % (worlds.owners().size() - 1)];
        const AIArchetype archetype =
            worlds.random()() % 3 == 0 ? AIArchetype::ambitiousConqueror : AIArchetype::pragmaticMerchant;
        const bool fast = AIRivalEngine::attackANeighbour(faction, archetype, worlds.fast());
        const bool full = AIRivalEngine::attackANeighbourByFullWalk(faction, archetype, worlds.full());
        ASSERT_EQ(fast, full) << "seed " << seed << " step " << step << " " << faction;
        ASSERT_TRUE(worlds.fast().tiles() == worlds.full().tiles()) << "seed " << seed << " step " << step;
        ASSERT_EQ(worlds.fast().shardEventLog(), worlds.full().shardEventLog()) << "seed " << seed << " step " << step;
        ASSERT_EQ(worlds.fast().pairwiseDiplomaticRelations(), worlds.full().pairwiseDiplomaticRelations())
            << "seed " << seed << " step " << step;
        searches += 1;
        attacks += fast ? 1 : 0;
      }
      for (int change = 0; change < 1 + step % 4; ++change) worlds.mutate();
    }
  }
  // Both answers must turn up often for the comparison to mean much.
  EXPECT_GT(attacks, searches / 10);
  EXPECT_LT(attacks, searches - searches / 10);
}

// Raiders take turns with rivals, whose searches share the kept defences.
TEST(RaiderCombatAndMarchAgreement, MatchesTheFullWalkOnRandomWorlds) {
  int turns = 0;
  int attacks = 0;
  int claims = 0;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    RandomRivalWorldPair worlds(seed, 2);
    for (int step = 0; step < 120; ++step) {
      for (int turn = 0; turn < 3; ++turn) {
        const auto before = [&] {
          return std::pair(worlds.fast().recentRaiderEvents().size(), worlds.fast().tiles().size());
        }();
        const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
        if (turn == 1) {
          const std::string& rival = worlds.owners()[1 + worlds.random()() % (worlds.owners().size() - 1)];
          ASSERT_EQ(AIRivalEngine::attackANeighbour(rival, AIArchetype::ambitiousConqueror, worlds.fast()),
                    AIRivalEngine::attackANeighbourByFullWalk(rival, AIArchetype::ambitiousConqueror, worlds.full()))
              << where;
        } else {
          const std::string& raider = worlds.raiders()[worlds.random()() % worlds.raiders().size()];
          const std::size_t owned = worlds.fast().ownedTileCount(raider);
          AIRivalEngine::raiderCombatAndMarch(raider, worlds.fast());
          AIRivalEngine::raiderCombatAndMarchByFullWalk(raider, worlds.full());
          turns += 1;
          attacks += worlds.fast().recentRaiderEvents().size() != before.first ? 1 : 0;
          claims += worlds.fast().ownedTileCount(raider) > owned ? 1 : 0;
        }
        ASSERT_TRUE(worlds.fast().tiles() == worlds.full().tiles()) << where;
        ASSERT_EQ(worlds.fast().shardEventLog(), worlds.full().shardEventLog()) << where;
        ASSERT_EQ(worlds.fast().recentRaiderEvents(), worlds.full().recentRaiderEvents()) << where;
        ASSERT_EQ(worlds.fast().pairwiseDiplomaticRelations(), worlds.full().pairwiseDiplomaticRelations()) << where;
      }
      for (int change = 0; change < 1 + step % 4; ++change) worlds.mutate();
    }
  }
  // Attacks and claims must turn up often for the comparison to mean much.
  EXPECT_GT(attacks, turns / 10);
  EXPECT_GT(claims, turns / 10);
}

class RivalAttackCandidatesTest : public RivalWorld {};

// The strategist's point on the local home base is the one defence that
// reads neither a tile nor a relation: a kept defence must not outlive it.
TEST_F(RivalAttackCandidatesTest, AKeptDefenceFollowsTheStrategistsMastery) {
  const std::string rival = "rival-1";
  addPlayer(player(local));
  addRival(rival, AIArchetype::pragmaticMerchant);
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, rival, local);
  // The rival's estimate is 4; the home base defends with 3, or 4 with the
  // strategist's point.
  put(ownedTile({0, 0}, rival, 5));
  HexTile home = ownedTile({1, 0}, local, 3);
  home.isHomeBase = true;
  put(home);
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::strategist, 0, 1);
  // The first search stores the tiles around, the second reads what it kept.
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  engine.playstyleMastery().reset();
  EXPECT_TRUE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
}

// A border tile found with nothing to attack is passed by while what that
// read still stands, here the peace with the neighbour's owner. A search
// that passes it by after relations moved elsewhere must still hold that
// answer, so that a war declared later brings the tile back.
TEST_F(RivalAttackCandidatesTest, AQuietBorderTileWakesWhenAWarComesAfterSearchesThatPassedItBy) {
  const std::string rival = "rival-1";
  const std::string peaceful = "rival-2";
  for (const std::string& id : {rival, peaceful, std::string("rival-3"), std::string("rival-4")}) {
    addRival(id, AIArchetype::pragmaticMerchant);
  }
  put(ownedTile({0, 0}, rival, 5));
  put(ownedTile({1, 0}, peaceful, 2));
  // The first search stores the tiles around, the second finds the border
  // quiet, the third passes it by.
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "rival-3", "rival-4");
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, rival, peaceful);
  EXPECT_TRUE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
}

// Writes past the log's cap since the last search: what was kept cannot be
// repaired and is read anew.
TEST_F(RivalAttackCandidatesTest, KeptCandidatesStartOverWhenTheWriteLogNoLongerReachesBack) {
  const std::string rival = "rival-1";
  const std::string other = "rival-2";
  addRival(rival, AIArchetype::pragmaticMerchant);
  addRival(other, AIArchetype::pragmaticMerchant);
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, rival, other);
  put(ownedTile({0, 0}, rival, 5));
  put(ownedTile({1, 0}, other, 6));
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  EXPECT_FALSE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
  // The target weakens, then far more writes follow elsewhere than the log
  // holds.
  put(ownedTile({1, 0}, other, 2));
  for (int i = 0; i < 70000; ++i) put(wildTile({40 + i % 2, 40}));
  EXPECT_TRUE(AIRivalEngine::attackANeighbour(rival, AIArchetype::pragmaticMerchant, engine));
}

}  // namespace
}  // namespace tilora::rules_test
