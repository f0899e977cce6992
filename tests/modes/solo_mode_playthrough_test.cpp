// Whole games as the solo driver plays them: build, restore, act through the
// engine's action table, process turns, evaluate after each step, save the
// slot and resume it in a fresh engine.
#include <gtest/gtest.h>

#include "core/modes/solo_adventure_scenario_builder.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "core/modes/solo_save_store.hpp"
#include "tests/modes/solo_test_world.hpp"

namespace tilora {
namespace {

using A = GameAction;
using M = GamePlayMode;
using solo_test::local;

// Holds two engines: the inherited one plays the first part of a game and the second one continues
// it from a saved slot. The store between them writes to memory only, so each test begins with no
// saves.
class SoloPlaythrough : public solo_test::SoloWorld {
 protected:
  void SetUp() override {
    SoloWorld::SetUp();
    // The second engine gets its own seeded ids, a constant combat roll and no random raiders.
    // Without these settings the fights after a resume could end differently from run to run.
    resumed.setIDRandomSource(resumedIDs);
    resumed.combatRollProvider() = [] { return 0.5; };
    resumed.suppressRandomRaiderSpawns() = true;
  }

  // The driver's turn: process it, count it, judge it.
  template <class Session>
  auto playTurn(GameWorldEngine& on, Session& session) {
    on.dispatch(A::ProcessTurn{});
    // The count goes up before the verdict because the victory text names the turns played.
    // Sessions begin at 1, so after two calls the count is 3.
    session.turnsPlayed += 1;
    return session.evaluate(on);
  }

  template <class Session>
  SoloSaveSlot slotOf(M mode, GameWorldEngine& from, const std::map<std::string, AIFaction>& factions,
                      const Session& session) {
    const GameWorldSnapshot snapshot = from.exportSnapshot(1.5, 2.5);
    // The choice has to be made at compile time, since a battle session and an adventure session
    // go into different constructor positions and the branch not taken would not compile. An
    // adventure leaves the selected hex and the battle session empty.
    if constexpr (std::is_same_v<Session, SoloBattleSession>) {
      return SoloSaveSlot(mode, clock.now(), snapshot, factions, MapLayerMode::tactical, HexCoordinate(1, 0), session);
    } else {
      return SoloSaveSlot(mode, clock.now(), snapshot, factions, MapLayerMode::myRegion, std::nullopt, std::nullopt,
                          session);
    }
  }

  // Loads the slot into the second engine, checking the world came back whole.
  SoloSaveSlot resume(M mode) {
    // The first engine must not have moved on since the last save, because its present state is
    // what the restored world is compared with. The returned slot is a copy, so later changes to
    // its session do not reach the store until it is saved again.
    const auto slot = store.loadSlot(mode);
    EXPECT_TRUE(slot);
    resumed.restore(slot->snapshot);
    const GameWorldSnapshot before = engine.exportSnapshot(1.5, 2.5);
    const GameWorldSnapshot after = resumed.exportSnapshot(1.5, 2.5);
    EXPECT_EQ(after.tiles, before.tiles);
    EXPECT_EQ(after.players, before.players);
    EXPECT_EQ(after.pairwiseDiplomaticRelations, before.pairwiseDiplomaticRelations);
    EXPECT_EQ(after.aiFactions, before.aiFactions);
    EXPECT_EQ(after.currentTurn, before.currentTurn);
    return *slot;
  }

  InMemoryPreferenceStore defaults;
  // The store is built on the preferences declared above it. Members are initialised in order of
  // declaration, so swapping the two would hand the store an object that does not exist yet.
  SoloSaveStore store{defaults};
  SeededRandomSource resumedIDs{29};
  GameWorldEngine resumed{false, 2, clock};
};

TEST_F(SoloPlaythrough, AdventureChapterIsWonAfterAResume) {
  auto built = SoloAdventureScenarioBuilder::buildChapterSnapshot(SoloAdventureChapter::sunlitOutskirts, "Ada",
                                                                  "#EC4899", clock);
  engine.restore(built.snapshot);
  auto session = built.session;
  const std::string ironjaw = session.enemyFactionIDs.front();

  // Two claims toward the camp: the landmark, then the hex beside the camp.
  engine.dispatch(A::ClaimWildTile{local, HexCoordinate(-1, 1), {0, 0}});
  // The claim starts from the hex won by the one before, so the two cannot trade places. It ends
  // at (1, -1), next to the camp at (2, -1).
  engine.dispatch(A::ClaimWildTile{local, HexCoordinate(0, 0), {1, -1}});
  EXPECT_EQ(session.evaluate(engine), std::nullopt);
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(playTurn(engine, session), std::nullopt);
    store.saveSlot(slotOf(M::soloAdventure, engine, built.aiFactions, session));
  }
  EXPECT_EQ(session.objectiveStatusLine(engine), "Camps 0/1");
  // Two saves were made, but the mode has one slot, so the later save replaced the earlier and
  // only turn 3 is listed.
  EXPECT_EQ(store.allSaveSummaries(),
            (std::map<M, std::string>{{M::soloAdventure, "Ch. 1: Sunlit Outskirts \u00B7 Turn 3"}}));

  SoloSaveSlot slot = resume(M::soloAdventure);
  ASSERT_TRUE(slot.adventureSession);
  EXPECT_EQ(*slot.adventureSession, session);
  EXPECT_EQ(slot.mapLayerMode, MapLayerMode::myRegion);
  // A reference, so the verdict below is recorded in the slot's own session.
  SoloAdventureSession& resumedSession = *slot.adventureSession;

  // Reinforcing comes first because the attack draws its force of 9 from this tile.
  resumed.dispatch(A::ReinforceTile{local, {1, -1}, 8});
  const auto fight = resumed.dispatch(A::LaunchTacticalAttack{local, {1, -1}, {2, -1}, 9});
  ASSERT_TRUE(fight && fight->attackerWon);
  // The camp keeps plain tiles, but without its Home Base it counts as cleared.
  EXPECT_FALSE(resumed.ownedTiles(ironjaw).empty());
  const auto verdict = resumedSession.evaluate(resumed);
  EXPECT_EQ(verdict, SoloAdventureOutcome::victory("Completed Sunlit Outskirts in 3 turns.", 3));
  EXPECT_EQ(resumedSession.objectiveStatusLine(resumed), "Camps 1/1");

  // A finished slot keeps its data but leaves the continue menu.
  store.saveSlot(slotOf(M::soloAdventure, resumed, built.aiFactions, resumedSession));
  // A slot existing and a slot being offered for continuing are separate questions: the finished
  // game still answers the first with yes.
  EXPECT_TRUE(store.hasSave(M::soloAdventure));
  EXPECT_TRUE(store.allSaveSummaries().empty());

  SoloAdventureProgress progress = store.loadAdventureProgress();
  progress.recordCompletion(resumedSession.chapter, verdict->isVictory() ? resumedSession.turnsPlayed : 0);
  store.saveAdventureProgress(progress);
  store.clearSlot(M::soloAdventure);
  // The progress survives clearing the slot, so the two are stored apart. Chapter 1 won in 3 turns
  // gives the set {1}, the entry 1 to 3 and the final value 2.
  EXPECT_EQ(store.loadAdventureProgress(), SoloAdventureProgress({1}, {{1, 3}}, 2));
  EXPECT_FALSE(store.hasSave(M::soloAdventure));

  // Later turns change nothing in the verdict.
  playTurn(resumed, resumedSession);
  // The extra turn raised the session's count to 4, but the stored verdict still says 3.
  EXPECT_EQ(resumedSession.outcome, verdict);
}

TEST_F(SoloPlaythrough, BattleIsWonByCapturingTheRivalHomeBase) {
  auto built = SoloBattleScenarioBuilder::buildBattleSnapshot(SoloBattleDifficulty::casual, "Ada", "#EC4899", clock);
  engine.restore(built.snapshot);
  auto session = built.session;
  store.saveSlot(slotOf(M::soloBattle, engine, built.aiFactions, session));

  engine.dispatch(A::ClaimWildTile{local, HexCoordinate(-2, 1), {-1, 0}});
  engine.dispatch(A::ClaimWildTile{local, HexCoordinate(-1, 0), {0, 0}});
  // The path runs (-2, 1), (-1, 0), (0, 0), (1, 0), each claim starting from the tile gained
  // before. The reinforcement sits between the claims to strengthen (0, 0) before it has to supply
  // the last one, which ends beside the rival's home at (2, -1).
  engine.dispatch(A::ReinforceTile{local, {0, 0}, 3});
  engine.dispatch(A::ClaimWildTile{local, HexCoordinate(0, 0), {1, 0}});
  for (int turn = 0; turn < 2; ++turn) {
    EXPECT_EQ(playTurn(engine, session), std::nullopt);
    store.saveSlot(slotOf(M::soloBattle, engine, built.aiFactions, session));
  }
  // The number of hexes is read from the engine, so the expected line follows the board as it
  // stands after the turns.
  const std::int64_t owned = static_cast<std::int64_t>(engine.ownedTiles(local).size());
  std::string line = "1v1 \u00B7 Turn 3 \u00B7 ";
  line.append(std::to_string(owned)).append(" hexes");
  EXPECT_EQ(store.allSaveSummaries(), (std::map<M, std::string>{{M::soloBattle, line}}));

  SoloSaveSlot slot = resume(M::soloBattle);
  ASSERT_TRUE(slot.battleSession);
  EXPECT_EQ(slot.selectedCoordinate, HexCoordinate(1, 0));
  SoloBattleSession& resumedSession = *slot.battleSession;
  EXPECT_EQ(resumedSession.activeRivalCount(resumed), 1);

  // Neutral at the start: no attack before war is declared.
  resumed.dispatch(A::ReinforceTile{local, {1, 0}, 6});
  EXPECT_THROW(resumed.dispatch(A::LaunchTacticalAttack{local, {1, 0}, {2, -1}, 9}), GameEngineError);
  // Declaring war is all that changes between the refused attack and the accepted one, so the
  // neutral relation is what held it back.
  resumed.dispatch(A::DeclareWar{local, "solo-rival-solaris"});
  const auto fight = resumed.dispatch(A::LaunchTacticalAttack{local, {1, 0}, {2, -1}, 9});
  ASSERT_TRUE(fight && fight->attackerWon);
  EXPECT_EQ(resumedSession.evaluate(resumed),
            SoloBattleOutcome::victory("You captured every rival Home Base in 3 turns."));
  // The rival has lost its Home Base but still owns tiles, so it counts as active although the
  // battle is won.
  EXPECT_EQ(resumedSession.activeRivalCount(resumed), 1);
}

TEST_F(SoloPlaythrough, BattleIsLostWhenTheRivalTakesTheHomeBase) {
  auto built = SoloBattleScenarioBuilder::buildBattleSnapshot(SoloBattleDifficulty::intense, "Ada", "#EC4899", clock);
  engine.restore(built.snapshot);
  auto session = built.session;
  const std::string solaris = "solo-rival-solaris";

  // Solaris Guild starts at war and marches on the local Home Base.
  engine.dispatch(A::ClaimWildTile{solaris, HexCoordinate(2, -1), {1, 0}});
  // The march goes from (2, -1) over (1, 0) and (0, 1) to (-1, 1), beside the player's home at
  // (-2, 1). Each new tile is strengthened before it serves as the source of the next claim.
  engine.dispatch(A::ReinforceTile{solaris, {1, 0}, 2});
  engine.dispatch(A::ClaimWildTile{solaris, HexCoordinate(1, 0), {0, 1}});
  engine.dispatch(A::ReinforceTile{solaris, {0, 1}, 2});
  engine.dispatch(A::ClaimWildTile{solaris, HexCoordinate(0, 1), {-1, 1}});
  std::optional<SoloBattleOutcome> verdict;
  // Up to three turns are played to wear down the shield on the player's home; the check that it
  // has reached 0 must hold before the attack. The loop would stop early if a verdict came sooner.
  for (int turn = 0; turn < 3 && !verdict; ++turn) verdict = playTurn(engine, session);
  ASSERT_EQ(verdict, std::nullopt);
  ASSERT_EQ(engine.tile({-2, 1}).starterShieldTurns, 0);

  // Tops the tile up to 10 at most, limited by what the reserve holds. With 4 on the tile and 9 in
  // reserve, min(6, 9) adds 6, and the attack then goes out with 9.
  const std::int64_t room = 10 - engine.tile({-1, 1}).lr;
  engine.dispatch(A::ReinforceTile{solaris, {-1, 1}, std::min(room, engine.players().at(solaris).lrBalance)});
  // One point stays behind on the attacking tile.
  const std::int64_t force = engine.tile({-1, 1}).lr - 1;
  const auto fight = engine.dispatch(A::LaunchTacticalAttack{solaris, {-1, 1}, {-2, 1}, force});
  ASSERT_TRUE(fight && fight->attackerWon) << fight->summary;
  verdict = session.evaluate(engine);
  EXPECT_TRUE(engine.ownedTiles(local).empty());
  // The home was the player's only tile, so its loss is reported as the last tile falling and not
  // as a captured Home Base.
  EXPECT_EQ(verdict, SoloBattleOutcome::defeat("Your last tile fell to rival forces."));

  store.saveSlot(slotOf(M::soloBattle, engine, built.aiFactions, session));
  // The verdict travels with the saved session: the loaded slot knows it is finished and is not
  // offered for continuing.
  EXPECT_TRUE(store.loadSlot(M::soloBattle)->isFinished());
  EXPECT_TRUE(store.allSaveSummaries().empty());
}

}  // namespace
}  // namespace tilora
