// The Synth Workshop setting and the tactical resources a player can draw on:
// own nodes, active trade partners' nodes and the workshop's supply.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using T = TacticalResourceType;
using List = std::vector<TacticalResourceType>;

class SynthWorkshopTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    PlayerState p = player("p", 5, 10, false, recordedHome);
    p.displayName = "Scout";
    addPlayer(p);
  }

  // The home base stands at (1, 0); the record names (0, 0).
  void placeHome(std::optional<HomeBaseImprovement> building, std::int64_t tier, bool besieged = false) {
    HexTile home = ownedTile(homeTile, "p", 5);
    home.isHomeBase = true;
    home.baseImprovement = building;
    home.structureTier = tier;
    home.isUnderSiege = besieged;
    put(home);
  }

  const List& stored() const { return playerOf("p").synthResources; }

  const HexCoordinate recordedHome{0, 0};
  const HexCoordinate homeTile{1, 0};
};

TEST_F(SynthWorkshopTest, TheSettingKeepsDistinctResourcesUpToTheTiersSlots) {
  struct Case {
    std::int64_t tier;
    List given;
    List kept;
    std::string line;
  };
  const std::vector<Case> cases = {
      {1, {T::hides, T::ore}, {T::hides}, "🔧 Scout tuned Synth Workshop to supply: Hides."},
      {2, {T::timber, T::ore}, {T::timber, T::ore}, "🔧 Scout tuned Synth Workshop to supply: Timber, Ore."},
      {3,
       {T::timber, T::timber, T::ore, T::hides},
       {T::timber, T::ore},
       "🔧 Scout tuned Synth Workshop to supply: Timber, Ore."},
      {2, {}, {}, "🔧 Scout tuned Synth Workshop to supply: None."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    placeHome(HomeBaseImprovement::synthWorkshop, c.tier);
    engine.configureSynthWorkshop(c.given, "p");
    EXPECT_EQ(stored(), c.kept);
    EXPECT_EQ(lastEvent(), c.line);
    // The line stands at the home-base tile found, not the recorded one.
    EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, homeTile);
    EXPECT_EQ(engine.resolvedSynthResources("p"), c.kept);
  }
}

// A toggle takes a chosen resource out, or adds one, the oldest choice
// making room in a full workshop: what the setting then keeps is the new
// choice. A siege stops the supply, not the room.
TEST_F(SynthWorkshopTest, AToggleAddsTheNewChoiceAndLetsTheOldestGoWhenFull) {
  struct Case {
    const char* name;
    std::int64_t tier;
    bool besieged;
    List before;
    T toggled;
    List after;
  };
  const std::vector<Case> cases = {
      {"room left", 2, false, {T::hides}, T::ore, {T::hides, T::ore}},
      {"full, one slot", 1, false, {T::hides}, T::ore, {T::ore}},
      {"full, two slots", 2, false, {T::hides, T::ore}, T::timber, {T::ore, T::timber}},
      {"chosen again", 2, false, {T::hides, T::ore}, T::hides, {T::ore}},
      {"besieged keeps its room", 2, true, {T::hides}, T::ore, {T::hides, T::ore}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    placeHome(HomeBaseImprovement::synthWorkshop, c.tier, c.besieged);
    updatePlayer("p", [&](PlayerState& p) { p.synthResources = c.before; });
    const List choice = std::as_const(engine).synthWorkshopChoiceToggling(c.toggled, "p");
    EXPECT_EQ(choice, c.after);
    engine.configureSynthWorkshop(choice, "p");
    EXPECT_EQ(stored(), c.after);
  }
}

TEST_F(SynthWorkshopTest, TheSupplyFollowsTheWorkshopsCurrentState) {
  placeHome(HomeBaseImprovement::synthWorkshop, 2);
  engine.configureSynthWorkshop({T::ore, T::hides}, "p");
  EXPECT_EQ(engine.availableTacticalResources("p"), (std::set<T>{T::ore, T::hides}));

  // Back at tier 1 only the first supplies; the stored choice keeps both.
  placeHome(HomeBaseImprovement::synthWorkshop, 1);
  EXPECT_EQ(engine.resolvedSynthResources("p"), List{T::ore});
  EXPECT_EQ(stored(), (List{T::ore, T::hides}));

  // Under siege nothing is supplied, yet a new setting is accepted.
  placeHome(HomeBaseImprovement::synthWorkshop, 2, true);
  EXPECT_TRUE(engine.resolvedSynthResources("p").empty());
  EXPECT_FALSE(engine.hasTacticalResource(T::ore, "p"));
  engine.configureSynthWorkshop({T::timber}, "p");
  EXPECT_EQ(stored(), List{T::timber});
}

TEST_F(SynthWorkshopTest, WithoutAWorkshopTheRefusalNamesTheRecordedHomeBase) {
  const std::string message = "No structure present at Hex(0, 0) to upgrade.";
  expectRefusedUnchanged([&] { engine.configureSynthWorkshop({T::ore}, "p"); }, message);
  placeHome(HomeBaseImprovement::scoutGuild, 3);
  expectRefusedUnchanged([&] { engine.configureSynthWorkshop({T::ore}, "p"); }, message);
  placeHome(std::nullopt, 1);
  expectRefusedUnchanged([&] { engine.configureSynthWorkshop({T::ore}, "p"); }, message);
  expectRefusedUnchanged([&] { engine.configureSynthWorkshop({T::ore}, "ghost"); },
                         "Player profile not found in game instance.");
}

TEST_F(SynthWorkshopTest, TheActionTableReachesTheRule) {
  placeHome(HomeBaseImprovement::synthWorkshop, 1);
  engine.dispatch(GameAction(GameAction::ConfigureSynthWorkshop{"p", {T::hides}}));
  EXPECT_EQ(stored(), List{T::hides});
}

TEST_F(SynthWorkshopTest, OwnNodesAndActiveTradePartnersNodesCount) {
  HexTile timber = ownedTile({0, 1}, "p");
  timber.resourceNode = RegionalResourceNode(T::timber);
  put(timber);
  HexTile ore = ownedTile({5, 5}, "ally");
  ore.resourceNode = RegionalResourceNode(T::ore);
  put(ore);
  HexTile hides = ownedTile({6, 5}, "other");
  hides.resourceNode = RegionalResourceNode(T::hides);
  put(hides);
  EXPECT_TRUE(engine.hasTacticalResource(T::timber, "p"));
  EXPECT_FALSE(engine.hasTacticalResource(T::ore, "p"));

  auto route = [](std::string id, std::string owner, std::string partner, TradeRouteStatus status) {
    return TradeRoute(std::move(id), std::move(owner), std::move(partner), {0, 0}, {5, 5}, 0, 0, 1, {}, {}, status, 0,
                      0);
  };
  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  snapshot.tradeRoutes = {route("r1", "ally", "p", TradeRouteStatus::active),
                          route("r2", "p", "other", TradeRouteStatus::pausedMissingInventory),
                          route("r3", "other", "p", TradeRouteStatus::severed)};
  engine.restore(snapshot);
  EXPECT_EQ(engine.availableTacticalResources("p"), (std::set<T>{T::timber, T::ore}));
  // Both partners of an active route gain; a player without a record too.
  EXPECT_EQ(engine.availableTacticalResources("ally"), (std::set<T>{T::timber, T::ore}));
  EXPECT_EQ(engine.availableTacticalResources("other"), std::set<T>{T::hides});
}

}  // namespace
}  // namespace tilora
