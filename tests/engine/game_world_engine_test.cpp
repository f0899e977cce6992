/*
 * Tests the engine's stored state: tiles generated on look-up, the index of tiles by owner,
 * players and resources, playstyle mastery, and LR capacity per tile. Most tests start from an
 * empty world on a manual clock, edit it through setTile or withMutableTile, and compare what the
 * engine reports with the stored map. The owner index gets the hardest checks, because ownership
 * can change inside a caller's callback, through a restore, or just before an exception. Looking
 * up a missing tile stores it, so several tests count the tiles to show which calls generate and
 * which only read.
 */
#include "core/engine/game_world_engine.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/base/random.hpp"

namespace tilora {
namespace {

const std::string gameWorldEngineLocal(GameWorldEngine::localPlayerID);

PlayerState gameWorldEnginePlayer(const std::string& id, std::int64_t lrBalance = 5, std::int64_t tileLimit = 10) {
  return PlayerState({.id = id,
                      .displayName = "Name of " + id,
                      .factionColorHex = "#EC4899",
                      .lrBalance = lrBalance,
                      .maxTileLRLimit = tileLimit});
}

// Starts from the generated tile, so the biome and other generated fields stay those of that
// coordinate; only owner and LR differ.
HexTile gameWorldEngineOwnedTile(HexCoordinate c, const std::string& owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  return tile;
}

// Keeps the order of its input, so comparing the result also checks how the engine sorted the
// tiles.
std::vector<HexCoordinate> coordinatesOf(const std::vector<HexTile>& tiles) {
  std::vector<HexCoordinate> out;
  for (const auto& t : tiles) out.push_back(t.coordinate());
  return out;
}

// The owned tiles of a player found the slow way.
std::vector<HexCoordinate> scanOwned(const GameWorldEngine& engine, const std::string& id) {
  // Serves as the reference for the owner index: it walks the stored tiles without using the
  // index, then sorts to match the order ownedTiles returns.
  std::vector<HexCoordinate> out;
  for (const HexTile& t : engine.tiles()) {
    if (t.ownership.ownerID() == id) out.push_back(t.coordinate());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// With no style given, the state stays as constructed, which stands for a player who has not
// chosen.
OnboardingState onboardingWith(std::optional<Playstyle> style) {
  OnboardingState state;
  if (style) state.selectPlaystyle(*style);
  return state;
}

class GameWorldEngineTest : public ::testing::Test {
 protected:
  // Declared before the engine because members are initialised in declaration order and the
  // engine's constructor takes the clock.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(GameWorldEngineTest, StartsAsAnEmptyWorld) {
  EXPECT_EQ(engine.visionRadius(), 2);
  EXPECT_FALSE(engine.hasPlacedHomeBase());
  EXPECT_TRUE(engine.tiles().empty());
  EXPECT_TRUE(engine.players().empty());
  EXPECT_TRUE(engine.playerResources().empty());
  EXPECT_EQ(engine.currentTurn(), 1);
  EXPECT_EQ(engine.currentTurnHour(), 1);
  EXPECT_EQ(engine.lastTurnTimestamp(), Date(700'000'000));
  EXPECT_EQ(engine.gridAnchor(), (GeoCoordinate{37.7749, -122.4194}));
  EXPECT_EQ(engine.seasonalRuleModifiers(), SeasonalRuleModifiers::standard());
  EXPECT_FALSE(engine.playstyleMastery().has_value());
  EXPECT_EQ(engine.onboardingState(), OnboardingState());
  EXPECT_EQ(engine.onboardingState().tutorial.currentStep, TutorialStep::claimHub);
  // Has to be an ASSERT: the next line dereferences the pointer.
  ASSERT_NE(engine.streamingYieldManager(), nullptr);
  EXPECT_EQ(*engine.streamingYieldManager(), StreamingYieldManager());
  EXPECT_FALSE(engine.isAuthoritativeMultiplayerClient());
  EXPECT_FALSE(engine.suppressRandomRaiderSpawns());
  // Samples the default provider many times, since its rolls vary; they must lie from 0 up to but
  // not including 1.
  for (int i = 0; i < 100; ++i) {
    const double roll = engine.combatRollProvider()();
    EXPECT_GE(roll, 0.0);
    EXPECT_LT(roll, 1.0);
  }
}

TEST(GameWorldEngineConstruction, SeedingLaysOutTheBuiltInWorld) {
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine seeded(true, 2, clock);
  EXPECT_TRUE(seeded.hasPlacedHomeBase());
  EXPECT_EQ(seeded.players().size(), 3u);
}

TEST_F(GameWorldEngineTest, TileLookUpGeneratesAndStoresOnce) {
  // A copy of the tile, so editing it below cannot touch the world until setTile stores it.
  const HexTile first = engine.tile({4, -7});
  EXPECT_EQ(first, HexTile::generateWildTile({4, -7}));
  EXPECT_EQ(engine.tiles().size(), 1u);

  HexTile changed = first;
  changed.lr = 9;
  engine.setTile(changed);
  // The second look-up must return the stored 9; generating the tile again would lose the change.
  EXPECT_EQ(engine.tile({4, -7}).lr, 9);
  EXPECT_EQ(engine.tiles().size(), 1u);
}

TEST_F(GameWorldEngineTest, OwnedTilesAreSortedAndGenerateNothing) {
  EXPECT_TRUE(engine.ownedTiles("p").empty());
  for (HexCoordinate c : {HexCoordinate{1, 0}, HexCoordinate{0, 2}, HexCoordinate{0, -1}}) {
    engine.setTile(gameWorldEngineOwnedTile(c, "p"));
  }
  // A tile of another owner and a wild one, both of which the results must leave out.
  engine.setTile(gameWorldEngineOwnedTile({0, 0}, "other"));
  engine.tile({5, 5});
  // Five tiles are stored at this point. The count is compared at the end, to show that neither
  // ownedTiles nor the view generates any.
  const std::size_t stored = engine.tiles().size();
  EXPECT_EQ(coordinatesOf(engine.ownedTiles("p")),
            (std::vector<HexCoordinate>{{0, -1}, {0, 2}, {1, 0}}));
  EXPECT_TRUE(engine.ownedTiles("nobody").empty());
  // The view reads the same stored tiles in place, in the same order.
  std::vector<const HexTile*> viewed;
  // Collects addresses instead of values: equal pointers prove that the view hands out the stored
  // tiles and not copies.
  for (const HexTile& t : engine.ownedTileView("p")) viewed.push_back(&t);
  EXPECT_EQ(viewed, (std::vector<const HexTile*>{engine.tiles().find({0, -1}), engine.tiles().find({0, 2}),
                                                 engine.tiles().find({1, 0})}));
  EXPECT_EQ(engine.ownedTileView("p").size(), 3u);
  EXPECT_TRUE(engine.ownedTileView("nobody").empty());
  // Two separate empty views must still agree on begin and end, so a loop over an unknown player
  // simply does not run.
  EXPECT_EQ(engine.ownedTileView("nobody").begin(), engine.ownedTileView("nobody").end());
  EXPECT_EQ(engine.tiles().size(), stored);
}

TEST_F(GameWorldEngineTest, ResourcesAndPlayersAreStoredAsGiven) {
  EXPECT_TRUE(engine.resources("p").isEmpty());
  // Asking for the resources of an unknown player gives an empty bundle and leaves no entry
  // behind.
  EXPECT_TRUE(engine.playerResources().empty());
  engine.setPlayerResources("p", ResourceBundle(1, 2, 3));
  // The second call replaces the bundle: the result is (4, 0, 0), not the sum (5, 2, 3).
  engine.setPlayerResources("p", ResourceBundle(4, 0, 0));
  EXPECT_EQ(engine.resources("p"), ResourceBundle(4, 0, 0));

  engine.registerPlayer(gameWorldEnginePlayer("p", 1));
  // Adding a player under a known id replaces the profile, so the count stays at one and the
  // balance becomes 7.
  engine.addPlayer(gameWorldEnginePlayer("p", 7));
  ASSERT_EQ(engine.players().size(), 1u);
  EXPECT_EQ(engine.players().at("p").lrBalance, 7);
}

TEST_F(GameWorldEngineTest, OnboardingChangesKeepMasteryInStep) {
  engine.setOnboardingState(onboardingWith(Playstyle::builder));
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::builder, 0, 1, 0));
  // The builder bonus is empty, so it is never marked as paid.
  EXPECT_FALSE(engine.hasGrantedBuilderStartingBonus());

  // The 120 XP raises the mastery to tier 2. Changing the style afterwards must carry this
  // progress over and not start again at tier 1.
  engine.playstyleMastery()->awardXP(120, true);
  engine.setOnboardingState(onboardingWith(Playstyle::strategist));
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 120, 2, 1));

  // Going back to no choice does not clear the mastery; the last style and its progress stay.
  engine.setOnboardingState(onboardingWith(std::nullopt));
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 120, 2, 1));

  // Changes in place run the same synchronisation.
  engine.modifyOnboardingState([](OnboardingState& state) { state.selectPlaystyle(Playstyle::explorer); });
  EXPECT_EQ(engine.playstyleMastery()->playstyle, Playstyle::explorer);
  EXPECT_EQ(engine.playstyleMastery()->xp, 120);
  EXPECT_EQ(engine.onboardingState().selectedPlaystyle, Playstyle::explorer);
}

TEST_F(GameWorldEngineTest, EffectiveMasteryStandsInWithoutStoringAnything) {
  EXPECT_EQ(engine.effectivePlaystyleMastery(), PlaystyleMasteryState(Playstyle::explorer, 0, 1, 0));
  engine.setOnboardingState(onboardingWith(Playstyle::builder));
  // Clears the mastery that the onboarding change has just created, which leaves the chosen style
  // as the only source.
  engine.playstyleMastery().reset();
  EXPECT_EQ(engine.effectivePlaystyleMastery(), PlaystyleMasteryState(Playstyle::builder, 0, 1, 0));
  EXPECT_FALSE(engine.playstyleMastery().has_value());
}

TEST_F(GameWorldEngineTest, CombatRollProviderCanBeReplaced) {
  // The accessor returns a reference that can be assigned, which is how a test can make combat
  // predictable.
  engine.combatRollProvider() = [] { return 0.5; };
  EXPECT_EQ(engine.combatRollProvider()(), 0.5);
}

TEST_F(GameWorldEngineTest, RecordPlayerActivityZeroesTheIdleCounter) {
  engine.recordPlayerActivity("p");
  // The player was never registered, yet gets an entry: the counter is kept by id alone.
  EXPECT_EQ(engine.idleTurnsByPlayer(), (std::map<std::string, std::int64_t>{{"p", 0}}));
}

TEST_F(GameWorldEngineTest, OwnerIndexFollowsRandomEdits) {
  // A fixed seed makes a failing sequence repeatable.
  SeededRandomSource random(42);
  const std::vector<std::string> owners{"a", "b", "c", gameWorldEngineLocal};
  for (int step = 0; step < 3000; ++step) {
    // The area is small enough for 3000 steps to hit hexes again, so edits also land on tiles that
    // already have an owner and must move from one index entry to another.
    const HexCoordinate c{random.nextInt(-40, 40), random.nextInt(-40, 40)};
    switch (random.nextInt(0, 3)) {
      case 0:
        engine.setTile(gameWorldEngineOwnedTile(c, owners[static_cast<std::size_t>(random.nextInt(0, 3))]));
        break;
      case 1:
        // Here the owner changes inside the callback, out of the engine's sight, so the index has
        // to be brought up to date once the callback has run. A missing tile is generated first.
        engine.withMutableTile(c, [](HexTile& t) { t.ownership = TileOwnership::wild(); });
        break;
      case 2: {
        const std::string owner = owners[static_cast<std::size_t>(random.nextInt(0, 3))];
        engine.withMutableTile(c, [&owner](HexTile& t) { t.ownership = TileOwnership::owned(owner); });
        break;
      }
      default:
        // A plain look-up can add a wild tile, which must not appear under an owner.
        engine.tile(c);
    }
  }
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  for (const auto& owner : owners) {
    EXPECT_EQ(coordinatesOf(engine.ownedTiles(owner)), scanOwned(engine, owner)) << owner;
  }

  // A restored map is indexed afresh; edits after it stay in step.
  GameWorldEngine other(false, 2, clock);
  // Lies outside the area of the random edits, so if the restore kept this tile or its index
  // entry, the comparison for "a" would fail.
  other.setTile(gameWorldEngineOwnedTile({99, 99}, "a"));
  other.restore(engine.exportSnapshot(0, 0));
  EXPECT_TRUE(other.ownerIndexIsConsistent());
  // Compares the restored world's index with a scan of the source world, so it checks the copied
  // tiles and the rebuilt index together.
  for (const auto& owner : owners) EXPECT_EQ(coordinatesOf(other.ownedTiles(owner)), scanOwned(engine, owner));
  other.withMutableTile({99, 99}, [](HexTile& t) { t.ownership = TileOwnership::owned("b"); });
  EXPECT_TRUE(other.ownerIndexIsConsistent());
  // Editing the restored world must leave the index of the source world as it was.
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(GameWorldEngineTest, OwnerIndexSurvivesAChangeThatThrows) {
  engine.setTile(gameWorldEngineOwnedTile({1, 1}, "a"));
  // The callback changes the owner and then throws. The change is not rolled back, so the index
  // must follow it on the way out: the tile belongs to "b" and no longer to "a".
  EXPECT_THROW(engine.withMutableTile({1, 1},
                                      [](HexTile& t) {
                                        t.ownership = TileOwnership::owned("b");
                                        throw std::runtime_error("midway");
                                      }),
               std::runtime_error);
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  EXPECT_EQ(coordinatesOf(engine.ownedTiles("b")), (std::vector<HexCoordinate>{{1, 1}}));
  EXPECT_TRUE(engine.ownedTiles("a").empty());
}

TEST_F(GameWorldEngineTest, WithMutableTileGeneratesAMissingTileAndReturnsTheResult) {
  // The value of the callback is passed through to the caller. The tile did not exist before, and
  // it keeps its generated biome.
  const std::int64_t lr = engine.withMutableTile({3, 3}, [](HexTile& t) { return t.lr = 4; });
  EXPECT_EQ(lr, 4);
  EXPECT_EQ(engine.tiles().at({3, 3}).lr, 4);
  EXPECT_EQ(engine.tiles().at({3, 3}).biome, HexTile::generateWildTile({3, 3}).biome);
}

// One row of the capacity table. Without an owner the tile stays wild and ownerLimit is not used;
// without a masteryStyle the mastery stays unset and masteryTier is not used.
struct CapacityCase {
  const char* name;
  std::int64_t structureTier;
  std::optional<RegionalImprovement> improvement;
  bool homeBaseWithTownHall;
  std::optional<std::string> owner;
  std::int64_t ownerLimit;
  std::optional<Playstyle> masteryStyle;
  std::int64_t masteryTier;
  std::int64_t expected;
};

TEST_F(GameWorldEngineTest, TileCapacity) {
  // Tier 2 adds 2 to the owner's limit, so 12 gives 14, and the total stops at 15. Limits of 9 and
  // 16 both count as 10. A tier-3 builder adds 5, so 10 gives 15, but only for the local player
  // and only on a tile with an improvement or home base building.
  const CapacityCase cases[] = {
      {"wild", 1, std::nullopt, false, std::nullopt, 10, std::nullopt, 1, 10},
      {"tier 2, limit 12", 2, RegionalImprovement::market, false, "p", 12, std::nullopt, 1, 14},
      {"tier 3, limit 15", 3, RegionalImprovement::market, false, "p", 15, std::nullopt, 1, 15},
      {"limit 9 counts as 10", 1, std::nullopt, false, "p", 9, std::nullopt, 1, 10},
      {"limit 16 counts as 10", 1, std::nullopt, false, "p", 16, std::nullopt, 1, 10},
      {"master builder market", 1, RegionalImprovement::market, false, gameWorldEngineLocal, 10, Playstyle::builder, 3, 15},
      {"master builder home base", 1, std::nullopt, true, gameWorldEngineLocal, 10, Playstyle::builder, 3, 15},
      {"master builder bare tile", 1, std::nullopt, false, gameWorldEngineLocal, 10, Playstyle::builder, 3, 10},
      {"tier-2 builder gets nothing", 1, RegionalImprovement::market, false, gameWorldEngineLocal, 10, Playstyle::builder, 2, 10},
      {"another player's market", 1, RegionalImprovement::market, false, "p", 10, Playstyle::builder, 3, 10},
      {"never above 15", 3, RegionalImprovement::market, false, gameWorldEngineLocal, 15, Playstyle::builder, 3, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that no tile, player or mastery carries over.
    GameWorldEngine world(false, 2, clock);
    HexTile tile = HexTile::generateWildTile({2, 2});
    tile.structureTier = c.structureTier;
    tile.improvement = c.improvement;
    if (c.homeBaseWithTownHall) {
      tile.isHomeBase = true;
      tile.baseImprovement = HomeBaseImprovement::townHall;
    }
    if (c.owner) {
      tile.ownership = TileOwnership::owned(*c.owner);
      world.registerPlayer(gameWorldEnginePlayer(*c.owner, 0, c.ownerLimit));
    }
    world.setTile(tile);
    // Set directly, because the table needs tier 3 without earning any XP for it.
    if (c.masteryStyle) world.playstyleMastery() = PlaystyleMasteryState(*c.masteryStyle, 0, c.masteryTier, 0);
    EXPECT_EQ(world.maxTileLRCapacity({2, 2}, std::nullopt), c.expected);
  }
}

TEST_F(GameWorldEngineTest, CapacityUsesTheNamedPlayersLimit) {
  engine.registerPlayer(gameWorldEnginePlayer("p", 0, 13));
  // The tile is wild, so the 13 comes from the player named in the call and not from an owner.
  // Without a name the same tile gives 10.
  EXPECT_EQ(engine.maxTileLRCapacity({8, 8}, std::string("p")), 13);
  EXPECT_EQ(engine.maxTileLRCapacity({8, 8}, std::nullopt), 10);
  // Asking for the capacity stores the missing tile, and the second call reuses it.
  EXPECT_EQ(engine.tiles().size(), 1u);
}

TEST_F(GameWorldEngineTest, SanitizeCutsOverfullTilesAndPaysKnownOwners) {
  // Starts with 2 LR. The tile at 14 is cut to 10 and its surplus of 4 goes to the owner, giving
  // 6; the tile already at 10 pays nothing.
  engine.registerPlayer(gameWorldEnginePlayer("p", 2));
  engine.setTile(gameWorldEngineOwnedTile({0, 0}, "p", 14));
  engine.setTile(gameWorldEngineOwnedTile({1, 0}, "p", 10));
  // This owner has no profile, so the surplus of 3 is lost, as are the 2 cut from the wild tile.
  // The player count at the end shows that no profile is created to receive them.
  engine.setTile(gameWorldEngineOwnedTile({2, 0}, "ghost", 13));
  HexTile wild = HexTile::generateWildTile({3, 0});
  wild.lr = 12;
  engine.setTile(wild);

  engine.sanitizeTileCapacities();
  EXPECT_EQ(engine.tiles().at({0, 0}).lr, 10);
  EXPECT_EQ(engine.tiles().at({1, 0}).lr, 10);
  EXPECT_EQ(engine.tiles().at({2, 0}).lr, 10);
  EXPECT_EQ(engine.tiles().at({3, 0}).lr, 10);
  EXPECT_EQ(engine.players().at("p").lrBalance, 6);
  EXPECT_EQ(engine.players().size(), 1u);
}

}  // namespace
}  // namespace tilora
