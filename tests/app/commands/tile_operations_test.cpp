// A tile operation acts on the tile it is handed: the card and the keys know
// their tile, and the selection may have moved on by the time they act.
#include <gtest/gtest.h>

#include <functional>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Hands each command a tile while the host's selection rests on another one, then checks which
// tile was acted on. The evidence is mostly the newest entry in the buffer of unacknowledged
// actions, and for growth and aiming the world and the host's aim. Every test starts from an empty
// board with a reserve of 40 and war with the rival already declared, so an attack runs without
// stopping at the prompt.
struct TileOperationsTest : CommandWorld {
  void SetUp() override {
    CommandWorld::SetUp();
    clearBoard();
    setReserve(40);
    host.world.setDiplomaticRelation(DiplomaticRelation::hostile, me, rival);
  }
  // The entry with the highest key is the newest one. The action is returned by value, so the
  // caller's copy doesn't depend on the buffer, and an empty buffer gives nullopt.
  std::optional<GameAction> lastSent() {
    const auto& buffer = host.actions.unacknowledgedBuffer();
    if (buffer.empty()) return std::nullopt;
    return buffer.rbegin()->second.envelope.action;
  }
};

TEST_F(TileOperationsTest, EachOperationActsOnItsTileWhateverIsSelected) {
  const HexCoordinate elsewhere(-4, 0);
  const HexCoordinate tile(3, 0);
  struct Case {
    const char* name;
    std::function<void(TileOperationsTest&)> lay;
    std::function<void(GameCommands&)> run;
  };
  const auto field = [&](std::optional<CombatUnitType> unit) {
    // The inner lambda runs long after field() has returned, so it must copy the unit; a reference
    // to that parameter would dangle.
    return [=](TileOperationsTest& t) { t.lay(tile, me, 9, TerrainBiome::grassland, unit); };
  };
  const auto withMarket = [&](TileOperationsTest& t) {
    HexTile built = t.lay(tile, me, 10);
    built.improvement = RegionalImprovement::market;
    t.host.world.setTile(built);
  };
  // Claim and attack need a source, so those rows lay an own tile at (4, 0), beside the target (3,
  // 0). The selected tile at (-4, 0) is seven steps from the target and can't serve as one.
  const std::vector<Case> cases = {
      {"build", field(std::nullopt),
       [&](GameCommands& c) { c.structures().buildImprovement(tile, RegionalImprovement::market); }},
      {"train", field(std::nullopt), [&](GameCommands& c) { c.structures().trainUnit(tile, CombatUnitType::vanguard); }},
      {"demolish", withMarket, [&](GameCommands& c) { c.structures().demolishStructure(tile); }},
      {"upgrade structure", withMarket, [&](GameCommands& c) { (void)c.structures().upgradeStructure(tile); }},
      {"dismiss", field(CombatUnitType::vanguard), [&](GameCommands& c) { c.structures().dismissUnit(tile); }},
      {"siphon", field(CombatUnitType::siphon), [&](GameCommands& c) { c.ranged().setSiphonDirection("ne", tile); }},
      {"grow", field(std::nullopt), [&](GameCommands& c) { (void)c.reinforcement().pourOneLR(tile, false, true); }},
      {"claim", [&](TileOperationsTest& t) { t.lay(HexCoordinate(4, 0), me, 5); },
       [&](GameCommands& c) { c.tiles().claimWildTile(tile); }},
      {"attack", [&](TileOperationsTest& t) {
         t.lay(HexCoordinate(4, 0), me, 8);
         t.lay(tile, rival, 1);
       },
       [&](GameCommands& c) { c.tiles().launchTacticalAttackOn(tile); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearBoard();
    // The selected tile is own, has 9 LR and carries a unit, so a command that wrongly followed
    // the selection would find something to work on there.
    lay(elsewhere, me, 9, TerrainBiome::grassland, CombatUnitType::siphon);
    c.lay(*this);
    // The selection has moved to another own tile since the tile was read.
    host.selected = elsewhere;
    // An attack source left from an earlier row could otherwise supply the tile that this row's
    // command has to find.
    host.attackSource.reset();
    host.errorBanner.reset();
    c.run(commands);
    ASSERT_EQ(host.errorBanner, std::nullopt);
    const std::optional<GameAction> sent = lastSent();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->targetCoordinate(), tile);
  }
}

TEST_F(TileOperationsTest, AnAbilityAimsFromItsTileAndTheAttackSourceGrowsForItsTarget) {
  const HexCoordinate archer(3, 0);
  lay(archer, me, 5, TerrainBiome::grassland, CombatUnitType::archer);
  lay({5, 0}, rival, 3);
  // The selected tile holds a different ranged unit, so the kind of the aim, as well as its
  // source, tells which tile was used.
  lay({-4, 0}, me, 5, TerrainBiome::grassland, CombatUnitType::artillery);
  host.selected = HexCoordinate(-4, 0);
  commands.structures().useUnitAbility(archer, std::nullopt);
  ASSERT_TRUE(host.aim.has_value());
  EXPECT_EQ(host.aim->source, archer);
  EXPECT_EQ(host.aim->kind, RangedAttackKind::archerVolley);

  // The source of an attack on (4, 0) is the archer's tile, not the selection's.
  commands.ranged().cancelRangedTargeting();
  const std::int64_t before = at(archer).lr;
  // Only the target is named. The archer's tile at (3, 0) touches (4, 0) and grows from 5 to 6,
  // while the selected tile keeps its 5.
  commands.reinforcement().reinforceAttackSourceFor({4, 0});
  EXPECT_EQ(at(archer).lr, before + 1);
  EXPECT_EQ(at({-4, 0}).lr, 5);
}

TEST_F(TileOperationsTest, AGiftToAnAllysTileComesFromThatTilesOwnNeighbour) {
  const std::string ally = "ai-south";
  host.world.registerPlayer(PlayerState({.id = ally, .displayName = "South", .isAI = true, .lrBalance = 5}));
  host.world.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, me, ally);
  lay({3, 0}, ally, 2);
  lay({4, 0}, me, 6);
  // Selected: an ally tile far off with an own neighbour of its own.
  lay({-4, 0}, ally, 2);
  // Both ally tiles have an own neighbour that could give, and this one has more power, 9 against
  // 6. Only the source in the sent action shows that the gift was matched to the tile passed in.
  lay({-5, 0}, me, 9);
  host.selected = HexCoordinate(-4, 0);
  commands.diplomacy().reinforceAllyTile({3, 0}, 1);
  const std::optional<GameAction> sent = lastSent();
  ASSERT_TRUE(sent.has_value());
  const auto* gift = sent->as<GameAction::ReinforceAlly>();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->target, HexCoordinate(3, 0));
  EXPECT_EQ(gift->source, HexCoordinate(4, 0));
}

}  // namespace
}  // namespace tilora::app
