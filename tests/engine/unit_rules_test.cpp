/*
 * Checks how units are trained, upgraded and dismissed, and the two limits behind that: the unit
 * cap and the supply of tactical resources. Most tests prepare tiles and reserve directly through
 * the fixture, send an action to the engine and then read the tile, the balance and the newest log
 * line. Refusals go through one helper that compares the whole world before and after. Since the
 * prepared state skips prices and caps, a test can start right at the limit it wants to probe.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string unitLocal(GameWorldEngine::localPlayerID);
const HexCoordinate unitHome{0, 0};
// A neighbour of the home base and the default place for every action built by the helpers below.
const HexCoordinate post{1, 0};

// Fields left out keep their defaults, so a player built this way has no synth choices.
PlayerState makePlayer(const std::string& id, std::int64_t lrBalance) {
  return PlayerState({.id = id,
                      .displayName = "Ada",
                      .factionColorHex = "#EC4899",
                      .lrBalance = lrBalance,
                      .homeBaseCoordinate = unitHome});
}

class UnitRulesTest : public ::testing::Test {
 protected:
  // The home shard is subscribed so that log lines about these tiles are kept and can be read
  // back. The player starts with 20 in reserve and two tiles, which allows two units.
  void SetUp() override {
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {unitHome.shardID()};
    engine.restore(snapshot);
    engine.registerPlayer(makePlayer(unitLocal, 20));
    own(unitHome, 2, true);
    own(post, 2);
  }

  // Overwrites the whole hex, including any unit on it. The landmark and the resource node of the
  // generated tile are replaced, because a node that happened to be there could satisfy a
  // requirement the test expects to be missing. The returned tile is a copy, so changes to it
  // count only after setTile.
  HexTile own(HexCoordinate c, std::int64_t lr, bool isHomeBase = false, const std::string& owner = unitLocal,
              std::optional<RegionalResourceNode> node = std::nullopt) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    t.landmark.reset();
    t.resourceNode = node;
    engine.setTile(t);
    return t;
  }
  // Registers the player again under the same id, which also resets the other fields to those of
  // makePlayer. Units are unaffected, since they live on tiles.
  void setBalance(std::int64_t lr) { engine.registerPlayer(makePlayer(unitLocal, lr)); }
  // Bypasses training, so neither price, resources nor cap are checked. The tile is a copy and has
  // to be written back.
  void station(HexCoordinate c, CombatUnitType type, std::int64_t tier) {
    HexTile t = engine.tile(c);
    t.combatUnit = CombatUnitState(type, tier);
    engine.setTile(t);
  }
  std::int64_t balance() const { return engine.players().at(unitLocal).lrBalance; }
  std::string lastLine() const {
    return engine.shardEventLog().empty() ? std::string() : engine.shardEventLog().front().message;
  }

  // A refusal must throw the expected error with its exact text and leave the exported world equal
  // to what it was, so a price deducted before a failed check would be caught. Other exception
  // types are not caught here and fail the test.
  void expectRefused(const GameAction& action, const GameEngineError& expected, const std::string& message) {
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      engine.dispatch(action);
      ADD_FAILURE() << "not refused: " << message;
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, expected);
      EXPECT_EQ(e.description(), message);
    }
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  }

  // Must stay above the engine: members are built in the order they are declared, and the engine
  // is given this clock on construction.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

GameAction train(CombatUnitType type, HexCoordinate c = post, const std::string& p = unitLocal) {
  return GameAction(GameAction::TrainUnit{p, c, type});
}
GameAction unitUpgrade(HexCoordinate c = post, const std::string& p = unitLocal) {
  return GameAction(GameAction::UpgradeUnit{p, c});
}
GameAction dismiss(HexCoordinate c = post, const std::string& p = unitLocal) {
  return GameAction(GameAction::DismissUnit{p, c});
}

RegionalQuest unitOpenQuest(const std::string& id, std::int64_t target) {
  return RegionalQuest(id, Playstyle::builder, "Quest", "Objective", target, 0, 1, 1, {}, false, false);
}

// The base cap is 2 plus one for every four tiles, rounded down, and stops at 12: 7 tiles give 3,
// 40 give 12, and 44 would give 13 but stay at 12. The seasonal bonus is added after that limit,
// so 44 tiles with a bonus of 3 reach 15. The result does not fall below 2: 8 tiles with a bonus
// of -5 would come to -1.
TEST_F(UnitRulesTest, CapGrowsWithTerritoryPlusTheSeasonalBonus) {
  struct Case {
    int tiles;
    std::int64_t bonus;
    std::int64_t cap;
  };
  for (const Case& c : {Case{0, 0, 2}, Case{3, 0, 2}, Case{4, 0, 3}, Case{7, 0, 3}, Case{40, 0, 12},
                        Case{44, 0, 12}, Case{3, 3, 5}, Case{4, 3, 6}, Case{44, 3, 15}, Case{8, -5, 2}}) {
    SCOPED_TRACE(testing::Message() << c.tiles << " tiles, bonus " << c.bonus);
    GameWorldSnapshot empty;
    // Starts each case from a world without tiles; the counts would otherwise add up from one case
    // to the next.
    engine.restore(empty);
    for (int i = 0; i < c.tiles; ++i) own({i, 5}, 1, false, "p");
    engine.seasonalRuleModifiers().unitCapBonus = c.bonus;
    EXPECT_EQ(engine.unitCap("p"), c.cap);
  }
}

TEST_F(UnitRulesTest, TrainingAVanguardSpendsTheReserve) {
  // Exactly the price of a vanguard, so the training must succeed when the reserve is just enough
  // and leave 0.
  setBalance(4);
  engine.dispatch(train(CombatUnitType::vanguard));
  EXPECT_EQ(balance(), 0);
  const HexTile t = engine.tile(post);
  EXPECT_EQ(t.combatUnit, CombatUnitState(CombatUnitType::vanguard, 1));
  EXPECT_EQ(t.lr, 2) << "the tile's stack is not touched";
  // Training counts as tending the tile, and the world is still in turn 1.
  EXPECT_EQ(t.lastTendedTurn, 1);
  EXPECT_EQ(lastLine(), "Ada trained Vanguard on Hex(1, 0) (-4 Reserve LR).");
  EXPECT_EQ(engine.ownedUnitCount(unitLocal), 1);
}

TEST_F(UnitRulesTest, UnitsMayStandOnTheHomeBaseAndOnStructures) {
  // A building on the home base does not take the place of a unit, so this tile can hold both.
  HexTile base = engine.tile(unitHome);
  base.baseImprovement = HomeBaseImprovement::townHall;
  engine.setTile(base);
  engine.dispatch(train(CombatUnitType::vanguard, unitHome));
  EXPECT_EQ(engine.tile(unitHome).combatUnit, CombatUnitState(CombatUnitType::vanguard, 1));
  // The reserve still holds 16, so it is the unit already standing there that causes the refusal.
  expectRefused(train(CombatUnitType::vanguard, unitHome), GameEngineError::UnitAlreadyPresent{unitHome},
                "This tile already holds a combat unit at Hex(0, 0).");
}

TEST_F(UnitRulesTest, TrainingStopsAtTheCap) {
  own({2, 0}, 1);  // three tiles: cap 2
  station(unitHome, CombatUnitType::vanguard, 1);
  // The cap counts units, not tiers: this one at tier 3 and the one at tier 1 make two.
  station({2, 0}, CombatUnitType::vanguard, 3);
  expectRefused(train(CombatUnitType::vanguard), GameEngineError::UnitCapReached{2, 2},
                "Realm unit cap reached (2/2). Claim more tiles to raise your cap.");
  // Upgrades are not capped.
  own({3, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  station(post, CombatUnitType::vanguard, 1);
  EXPECT_EQ(engine.upgradeUnit(post, unitLocal), 2);
}

TEST_F(UnitRulesTest, TrainingRefusalsInTheirOrder) {
  // A tile held by someone else; the one after it belongs to nobody. Both are refused with the
  // same error.
  own({2, 0}, 2, false, "rival");
  engine.tile({3, 0});
  const std::string notOwned = "You must own this Liro tile to perform that action.";
  expectRefused(train(CombatUnitType::vanguard, post, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
  expectRefused(train(CombatUnitType::vanguard, {2, 0}), GameEngineError::TileNotOwnedByPlayer{}, notOwned);
  expectRefused(train(CombatUnitType::vanguard, {3, 0}), GameEngineError::TileNotOwnedByPlayer{}, notOwned);

  // The building and resource checks come before the reserve is looked at.
  setBalance(0);
  expectRefused(train(CombatUnitType::medic),
                GameEngineError::UnitRequiresHomeBaseBuilding{CombatUnitType::medic,
                                                              HomeBaseImprovement::healthDepartment},
                "Training Medic requires a Health Department on your Home Base.");
  expectRefused(train(CombatUnitType::archer),
                GameEngineError::MissingTacticalResource{CombatUnitType::archer, TacticalResourceType::timber},
                "Archer requires Timber (claim a Timber tile, trade for it, or synthesize it in a Synth Workshop).");
  expectRefused(train(CombatUnitType::siphon),
                GameEngineError::MissingTacticalResource{CombatUnitType::siphon, TacticalResourceType::hides},
                "Siphon requires Hides (claim a Hides tile, trade for it, or synthesize it in a Synth Workshop).");
  expectRefused(train(CombatUnitType::artillery),
                GameEngineError::MissingTacticalResource{CombatUnitType::artillery, TacticalResourceType::ore},
                "Artillery requires Ore (claim a Ore tile, trade for it, or synthesize it in a Synth Workshop).");
  // A vanguard needs neither a building nor a resource to be trained, so it is the first in this
  // series to get as far as the price.
  expectRefused(train(CombatUnitType::vanguard), GameEngineError::InsufficientLR{4, 0},
                "Need 4 Reserve LR, but you only have 0 LR.");

  // With hides available the siphon passes the resource check, and 5 is one short of its price of
  // 6.
  own({4, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  setBalance(5);
  expectRefused(train(CombatUnitType::siphon), GameEngineError::InsufficientLR{6, 5},
                "Need 6 Reserve LR, but you only have 5 LR.");
}

TEST_F(UnitRulesTest, AMedicNeedsAHealthDepartmentOnTheHomeBase) {
  HexTile base = engine.tile(unitHome);
  // The building has to stand on the home base, while the medic itself is trained on another tile.
  // It costs 5 of the 20 in reserve.
  base.baseImprovement = HomeBaseImprovement::healthDepartment;
  engine.setTile(base);
  engine.dispatch(train(CombatUnitType::medic));
  EXPECT_EQ(balance(), 15);
  EXPECT_EQ(lastLine(), "Ada trained Medic on Hex(1, 0) (-5 Reserve LR).");
}

TEST_F(UnitRulesTest, ResourcesComeFromOwnTilesActivePartnersAndTheWorkshop) {
  // An active trade partner's ore serves both ends of the route.
  own({6, 0}, 1, false, "partner", TacticalResourceType::ore);
  auto route = [](TradeRouteStatus status) {
    return TradeRoute("r1", "partner", unitLocal, {6, 0}, post, 0, 0, 3, {}, {}, status, 0, 0);
  };
  // Every status in this list cuts the supply, even those that are merely paused; only an active
  // route shares resources.
  for (TradeRouteStatus status :
       {TradeRouteStatus::pausedMissingInventory, TradeRouteStatus::pausedMissingAnchor, TradeRouteStatus::severed}) {
    engine.tradeRoutes() = {route(status)};
    EXPECT_FALSE(engine.hasTacticalResource(TacticalResourceType::ore, unitLocal));
  }
  engine.tradeRoutes() = {route(TradeRouteStatus::active)};
  EXPECT_TRUE(engine.hasTacticalResource(TacticalResourceType::ore, unitLocal));
  // Training takes the same view of the supply as the query above: ore from a partner is enough,
  // and the player needs no ore tile.
  engine.dispatch(train(CombatUnitType::beam));
  EXPECT_EQ(engine.tile(post).combatUnit, CombatUnitState(CombatUnitType::beam, 1));

  // Own tiles, besieged ones included.
  HexTile timber = own({2, 0}, 1, false, unitLocal, TacticalResourceType::timber);
  // A siege does not stop a resource tile from supplying its owner, so timber must still appear in
  // the set.
  timber.isUnderSiege = true;
  engine.setTile(timber);
  own({3, 0}, 1);
  // A premium node is not a tactical resource.
  own({4, 0}, 1, false, unitLocal, PremiumResourceType::gold);
  EXPECT_EQ(engine.availableTacticalResources(unitLocal),
            (std::set<TacticalResourceType>{TacticalResourceType::timber, TacticalResourceType::ore}));
  // The sharing works in both directions: the partner owns only ore and receives the timber of the
  // besieged tile.
  EXPECT_EQ(engine.availableTacticalResources("partner"),
            (std::set<TacticalResourceType>{TacticalResourceType::timber, TacticalResourceType::ore}))
      << "the route serves both ends";
}

TEST_F(UnitRulesTest, TheWorkshopSuppliesAsManyChoicesAsItHasSlots) {
  PlayerState p = makePlayer(unitLocal, 20);
  // The repeated entry shows how duplicates are treated: the second hides is skipped and does not
  // use up a slot.
  p.synthResources = {TacticalResourceType::hides, TacticalResourceType::hides, TacticalResourceType::ore};
  engine.registerPlayer(p);
  EXPECT_TRUE(engine.resolvedSynthResources(unitLocal).empty()) << "no workshop";

  HexTile base = engine.tile(unitHome);
  base.baseImprovement = HomeBaseImprovement::synthWorkshop;
  engine.setTile(base);
  // A tier 1 workshop has one slot, which the first choice fills.
  EXPECT_EQ(engine.resolvedSynthResources(unitLocal), (std::vector{TacticalResourceType::hides}));
  EXPECT_EQ(engine.availableTacticalResources(unitLocal), (std::set{TacticalResourceType::hides}));

  // At tier 2 there are two slots. If the duplicate counted, both would go to hides and ore would
  // be missing.
  base.structureTier = 2;
  engine.setTile(base);
  EXPECT_EQ(engine.resolvedSynthResources(unitLocal),
            (std::vector{TacticalResourceType::hides, TacticalResourceType::ore}));
  // Artillery needs ore, which here comes only from the second slot. Training checks the supply
  // without using it up, and the stored list keeps all three entries.
  engine.dispatch(train(CombatUnitType::artillery));
  EXPECT_EQ(engine.players().at(unitLocal).synthResources.size(), 3u) << "the stored choice is left alone";

  // Unlike a resource tile, a besieged workshop supplies nothing.
  base.isUnderSiege = true;
  engine.setTile(base);
  EXPECT_TRUE(engine.availableTacticalResources(unitLocal).empty());
}

TEST_F(UnitRulesTest, UpgradesClimbToTierThreeForReserveAndResources) {
  // Enough for the first upgrade, so the refusal is due to the missing hides. Training a vanguard
  // needs no resource, but upgrading one does.
  setBalance(6);
  station(post, CombatUnitType::vanguard, 1);
  expectRefused(unitUpgrade(),
                GameEngineError::MissingTacticalResource{CombatUnitType::vanguard, TacticalResourceType::hides},
                "Vanguard requires Hides (claim a Hides tile, trade for it, or synthesize it in a Synth Workshop).");

  own({2, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  engine.dispatch(unitUpgrade());
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(engine.tile(post).combatUnit, CombatUnitState(CombatUnitType::vanguard, 2));
  EXPECT_EQ(lastLine(), "Ada upgraded Vanguard on Hex(1, 0) to Tier 2 (-6 Reserve LR).");

  // Tier 3 costs 9, so this reserve is one short; the next attempt with exactly 9 succeeds.
  // Changing the balance leaves the unit at tier 2.
  setBalance(8);
  expectRefused(unitUpgrade(), GameEngineError::InsufficientLR{9, 8}, "Need 9 Reserve LR, but you only have 8 LR.");
  setBalance(9);
  EXPECT_EQ(engine.upgradeUnit(post, unitLocal), 3);
  EXPECT_EQ(balance(), 0);
  EXPECT_EQ(lastLine(), "Ada upgraded Vanguard on Hex(1, 0) to Tier 3 (-9 Reserve LR).");

  // Far more than an upgrade costs, which makes the highest tier the only reason left to refuse.
  setBalance(50);
  expectRefused(unitUpgrade(), GameEngineError::UnitAtMaxTier{post, 3}, "Unit at Hex(1, 0) is already at maximum Tier 3.");
}

// The reserve is set to the exact price before each upgrade, so a balance of 0 afterwards confirms
// it: 10 for an archer going to tier 3, and 7 for a medic going to tier 2.
TEST_F(UnitRulesTest, UpgradeCostsFollowTheUnitType) {
  own({2, 0}, 1, false, unitLocal, TacticalResourceType::timber);
  station(post, CombatUnitType::archer, 2);
  setBalance(10);
  EXPECT_EQ(engine.upgradeUnit(post, unitLocal), 3);
  EXPECT_EQ(balance(), 0);

  // A medic at tier 1 is upgraded with hides, not a building.
  own({3, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  station({3, 0}, CombatUnitType::medic, 1);
  setBalance(7);
  EXPECT_EQ(engine.upgradeUnit({3, 0}, unitLocal), 2);
  EXPECT_EQ(balance(), 0);
}

TEST_F(UnitRulesTest, UpgradeAndDismissRefusals) {
  own({2, 0}, 2, false, "rival");
  const std::string noUnit = "No combat unit is stationed at Hex(1, 0).";
  expectRefused(unitUpgrade(), GameEngineError::NoUnitPresent{post}, noUnit);
  expectRefused(dismiss(), GameEngineError::NoUnitPresent{post}, noUnit);
  // There is no unit on this tile either, so the error shows that the player is checked before the
  // unit.
  expectRefused(unitUpgrade(post, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
  // The rival's tile is also empty, and ownership is reported first.
  expectRefused(dismiss({2, 0}), GameEngineError::TileNotOwnedByPlayer{},
                "You must own this Liro tile to perform that action.");
}

TEST_F(UnitRulesTest, DismissingASiphonTakesItsAimAlong) {
  // Needed for training the new siphon at the end; dismissing requires no resource.
  own({2, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  HexTile t = engine.tile(post);
  t.combatUnit = CombatUnitState(CombatUnitType::siphon, 2);
  // The aim is stored on the tile and not in the unit, so removing the unit alone would leave it
  // behind for the next siphon.
  t.siphonPreferredDirection = "NE";
  t.turnsNeglected = 3;
  engine.setTile(t);

  engine.dispatch(dismiss());
  t = engine.tile(post);
  EXPECT_FALSE(t.combatUnit.has_value());
  EXPECT_FALSE(t.siphonPreferredDirection.has_value());
  // Dismissing also counts as tending, so the neglect counter starts again from 0.
  EXPECT_EQ(t.turnsNeglected, 0);
  EXPECT_EQ(balance(), 20) << "nothing is refunded";
  EXPECT_EQ(lastLine(), "Ada dismissed Siphon on Hex(1, 0).");

  engine.dispatch(train(CombatUnitType::siphon));
  EXPECT_EQ(engine.tile(post).combatUnit, CombatUnitState(CombatUnitType::siphon, 1));
  // The new siphon starts at tier 1 without a direction, inheriting nothing from the one before.
  EXPECT_FALSE(engine.tile(post).siphonPreferredDirection.has_value());
}

TEST_F(UnitRulesTest, TrainingAndUpgradingMoveQuestsForward) {
  own({2, 0}, 1, false, unitLocal, TacticalResourceType::hides);
  // A target of 1 is met by the first siphon trained, so a single action is enough to complete the
  // quest.
  engine.activeQuests() = {unitOpenQuest("quest-str-2", 1)};
  engine.dispatch(train(CombatUnitType::siphon));
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);

  // The quest is replaced by an open one, and the second siphon is placed directly, which does not
  // update quests. The condition is thus already met while the quest still reads as open.
  engine.activeQuests() = {unitOpenQuest("quest-str-2", 1)};
  station(unitHome, CombatUnitType::siphon, 1);
  engine.dispatch(dismiss());
  EXPECT_FALSE(engine.activeQuests()[0].isCompleted) << "not re-measured after a dismissal";
  // Upgrading measures progress again and finds the siphon on the home base, which completes the
  // quest without any new training.
  engine.dispatch(unitUpgrade(unitHome));
  EXPECT_TRUE(engine.activeQuests()[0].isCompleted);
}

}  // namespace
}  // namespace tilora
