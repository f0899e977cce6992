// Ranged attacks and hive pulses through the command dispatcher: the events
// they announce and the rolls they record for replay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dispatch/game_action_dispatcher.hpp"

namespace tilora {
namespace {

using Ev = GamePresentationEvent;
using Events = std::vector<GamePresentationEvent>;

const std::string rangedPulseDispatchLocal(GameWorldEngine::localPlayerID);
const std::string rangedPulseDispatchRival = "rival";
const HexCoordinate rangedPulseDispatchHome{0, 0};
const HexShardID rangedPulseDispatchShard = rangedPulseDispatchHome.shardID();

class RangedPulseDispatchTest : public ::testing::Test {
 protected:
  // Registers two hostile players but lays no tiles, so each test owns exactly the tiles it places
  // itself.
  void SetUp() override {
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {rangedPulseDispatchShard};
    engine.restore(snapshot);
    for (const std::string& id : {rangedPulseDispatchLocal, rangedPulseDispatchRival}) {
      engine.registerPlayer(PlayerState(
          {.id = id, .displayName = id, .factionColorHex = "#EC4899", .lrBalance = 5, .homeBaseCoordinate = rangedPulseDispatchHome}));
    }
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, rangedPulseDispatchLocal, rangedPulseDispatchRival);
    // A roll is available if a command asks for one. The empty roll lists checked below therefore
    // mean that none was drawn, and not that none could be.
    engine.combatRollProvider() = [] { return 0.25; };
  }

  // Also returns the tile it stored, so that a test can add a unit to it and set it once more.
  HexTile own(HexCoordinate c, std::int64_t lr, const std::string& owner = rangedPulseDispatchLocal) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.landmark.reset();
    t.resourceNode.reset();
    engine.setTile(t);
    return t;
  }

  Events events() const {
    return Events(dispatcher.recentPresentationEvents().begin(), dispatcher.recentPresentationEvents().end());
  }

  // Clock and ids must stay above the engine and dispatcher, whose initialisers use them.
  ManualClock clock{Date(700'000'000)};
  SeededRandomSource ids{11};
  GameWorldEngine engine{false, 2, clock};
  GameActionDispatcher dispatcher{32, 128, clock, ids};
};

TEST_F(RangedPulseDispatchTest, BeamAnnouncesItsRayAndDamageAndDrawsNoRoll) {
  HexTile source = own(rangedPulseDispatchHome, 5);
  source.combatUnit = CombatUnitState(CombatUnitType::beam, 2);
  // The unit was added to a copy, so the tile has to be stored again before the engine knows about
  // it.
  engine.setTile(source);
  own({1, 0}, 10, rangedPulseDispatchRival);
  // An own tile in the middle of the line, to show that the beam passes through it without harming
  // it.
  own({2, 0}, 2, rangedPulseDispatchLocal);
  own({3, 0}, 10, rangedPulseDispatchRival);

  dispatcher.dispatch(GameAction::LaunchRangedAttack{rangedPulseDispatchLocal, rangedPulseDispatchHome, {3, 0}, RangedAttackKind::directionalBeam, 1}, engine,
                      rangedPulseDispatchLocal, rangedPulseDispatchShard);

  // Score 4: 4 on the first hex, the own hex passed over, 2 on the target.
  const std::vector<HexCoordinate> ray{{1, 0}, {2, 0}, {3, 0}};
  // The ray lists all three hexes, but the list of hits leaves out the own one at (2, 0). The
  // total is 4 + 2 = 6.
  EXPECT_EQ(events(), (Events{Ev::RangedAttackFired{RangedAttackKind::directionalBeam, rangedPulseDispatchHome, {3, 0}, ray,
                                                    {{1, 0}, {3, 0}}, rangedPulseDispatchLocal, 6}}));
  EXPECT_TRUE(dispatcher.unacknowledgedBuffer().at(1).combatRolls.empty());
  EXPECT_EQ(engine.lastRangedAttackResolution()->totalDamageLR, 6);
}

TEST_F(RangedPulseDispatchTest, PulseAnnouncesWhatChangedAndARefusalRollsBack) {
  own(rangedPulseDispatchHome, 4);
  // Weak enough for the pulse to clear: the tile is wild afterwards and is the one coordinate
  // listed in the event.
  own({1, 0}, 2, rangedPulseDispatchRival);
  const GameAction bomb = GameAction::TriggerHivePulse{rangedPulseDispatchLocal, rangedPulseDispatchHome, HivePulseVariant::bomb};

  dispatcher.dispatch(bomb, engine, rangedPulseDispatchLocal, rangedPulseDispatchShard);

  EXPECT_EQ(events(), (Events{Ev::HivePulseTriggered{rangedPulseDispatchHome, rangedPulseDispatchLocal, HivePulseVariant::bomb, {{1, 0}}}}));
  EXPECT_TRUE(dispatcher.unacknowledgedBuffer().at(1).combatRolls.empty());
  ASSERT_TRUE(engine.tiles().at({1, 0}).ownership.isWild());

  // Nothing hostile is left next to the centre.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  // The same action is refused the second time because the first pulse removed its target.
  EXPECT_THROW(dispatcher.dispatch(bomb, engine, rangedPulseDispatchLocal, rangedPulseDispatchShard), GameEngineError);
  // Here the full snapshot is compared, event log included, so the refused pulse may not even
  // leave a log entry.
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  EXPECT_EQ(events().size(), 1u);
  // The refusal took no number and announced nothing: one event is recorded, and the next sequence
  // is still 2.
  EXPECT_EQ(dispatcher.nextSequence(), 2);
}

}  // namespace
}  // namespace tilora
