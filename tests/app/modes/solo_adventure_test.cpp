// The solo adventure and the solo save slots through the view model: a
// chapter won and its campaign progress kept across a new view model on the
// same preference directory, resuming a saved chapter, what the chapter menu
// and the outcome card start, and a stored slot that does not read, which is
// reported and kept until the player starts over.
#include <gtest/gtest.h>

#include "core/modes/solo_adventure_scenario_builder.hpp"
#include "tests/app/modes/solo_modes_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct SoloAdventureTest : SoloModesWorld {
  // Dereferences the view model's session directly, so it may be used only while an adventure is
  // running; the tests assert that first.
  const SoloAdventureSession& session() { return *vm->soloAdventureSession(); }

  // Every enemy camp of the chapter changes hands.
  void takeEveryEnemyCamp() {
    // The camps are collected first and handed over after the loop, so no tile changes while the
    // engine's tiles are being walked.
    std::vector<HexCoordinate> camps;
    for (const HexTile& tile : vm->engine().tiles()) {
      const auto owner = tile.ownership.ownerID();
      const auto& enemies = session().enemyFactionIDs;
      if (tile.isHomeBase && owner && std::find(enemies.begin(), enemies.end(), *owner) != enemies.end()) {
        camps.push_back(tile.coordinate());
      }
    }
    // Guards against an empty win: with no camp found, the handover would do nothing and a later
    // failure would point at the wrong place.
    ASSERT_FALSE(camps.empty());
    for (HexCoordinate at : camps) setOwner(at, me, 2);
  }
};

TEST_F(SoloAdventureTest, AChapterWonUnlocksTheNextOneAndTheProgressOutlivesTheViewModel) {
  vm->modes().startSoloAdventure(std::nullopt, false);
  ASSERT_TRUE(vm->isSoloAdventureActive());
  EXPECT_EQ(session().chapter, SoloAdventureChapter::sunlitOutskirts);
  EXPECT_EQ(status(), "Ch. 1: Sunlit Outskirts · Clear the Raider Camp");
  const HexCoordinate start =
      SoloAdventureScenarioBuilder::playerStartCoordinate(SoloAdventureChapter::sunlitOutskirts);
  EXPECT_EQ(vm->selectedCoordinate(), start);

  // This changes the owners directly, not through a player command. The chapter's outcome is
  // looked at only after the reinforcement below, an ordinary command that gives the mode its
  // chance to notice the win.
  takeEveryEnemyCamp();
  // Empties the log, so a victory sound found later belongs to the winning command.
  harness.log.take();
  ASSERT_TRUE(vm->tile().reinforceTile(start.q, start.r, 1));

  ASSERT_TRUE(session().outcome.has_value());
  ASSERT_TRUE(session().outcome->isVictory());
  EXPECT_EQ(status(), "Chapter Cleared! " + session().outcome->reason());
  const auto calls = harness.log.take();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "playVictory"), calls.end());
  EXPECT_TRUE(vm->soloAdventureProgress().isCompleted(SoloAdventureChapter::sunlitOutskirts));
  EXPECT_EQ(vm->soloAdventureProgress().highestUnlockedChapter, 2);
  // A chapter begins at turn 1 and no turn was ended here, so the best result is 1.
  EXPECT_EQ(vm->soloAdventureProgress().bestTurns(SoloAdventureChapter::sunlitOutskirts), 1);
  // The win has removed the saved chapter. That is why the same start call after the restart opens
  // chapter 2 instead of resuming chapter 1.
  EXPECT_FALSE(store().hasSave(GamePlayMode::soloAdventure));

  restart();

  EXPECT_TRUE(vm->soloAdventureProgress().isCompleted(SoloAdventureChapter::sunlitOutskirts));
  EXPECT_EQ(vm->soloAdventureProgress().highestUnlockedChapter, 2);
  vm->completeLaunchSplash();
  vm->modes().startSoloAdventure(std::nullopt, false);
  ASSERT_TRUE(vm->isSoloAdventureActive());
  EXPECT_EQ(session().chapter, SoloAdventureChapter::twinCrossings);
}

TEST_F(SoloAdventureTest, WithoutASavedChapterTheHubStartsTheHighestUnlockedOneOrElseTheFirst) {
  struct Case {
    std::int64_t storedHighest;  // as stored, which reads back unclamped
    SoloAdventureChapter started;
  };
  // 3 starts the third chapter. 6 and 0 match no chapter, and both fall back to the first one, not
  // to the nearest valid number.
  const Case cases[] = {{3, SoloAdventureChapter::timberRidge},
                        {6, SoloAdventureChapter::sunlitOutskirts},
                        {0, SoloAdventureChapter::sunlitOutskirts}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storedHighest);
    // Starts from a default progress and replaces a single field, so the rest of the stored record
    // stays well formed and only the number decides the outcome.
    Json progress = SoloAdventureProgress().toJson();
    progress["highestUnlockedChapter"] = c.storedHighest;
    harness.prefs->setData(SoloSaveStore::adventureProgressDefaultsKey, json::dump(progress));
    // The progress was written straight to the preferences, so a new view model is started to read
    // it.
    restart();

    vm->launchGameMode(GamePlayMode::soloAdventure);

    ASSERT_TRUE(vm->isSoloAdventureActive());
    EXPECT_EQ(session().chapter, c.started);
    // The chapter just saved must not be resumed by the next case.
    vm->modes().restoreLiveWorldBackup(false);
    store().clearSlot(GamePlayMode::soloAdventure);
  }
}

TEST_F(SoloAdventureTest, EndedTurnsAreSavedAndASavedChapterResumesFromTheHub) {
  vm->modes().startSoloAdventure(std::nullopt, false);
  vm->modes().advanceSoloAdventureTurn();
  // The count starts at 1 for a fresh chapter, so one ended turn makes it 2.
  ASSERT_EQ(session().turnsPlayed, 2);
  EXPECT_TRUE(status().starts_with("Turn 2"));
  vm->modes().exitSoloAdventure(false);
  ASSERT_TRUE(atHub());

  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::soloAdventure), "Ch. 1: Sunlit Outskirts · Turn 2");

  // The same call with the same arguments as at the start of the test. Only the saved slot makes
  // it resume at turn 2 instead of opening a fresh chapter at turn 1.
  vm->modes().startSoloAdventure(std::nullopt, false);
  ASSERT_TRUE(vm->isSoloAdventureActive());
  EXPECT_EQ(session().turnsPlayed, 2);
  EXPECT_EQ(status(), "Resumed Ch. 1: Sunlit Outskirts · Turn 2");
  EXPECT_TRUE(inGame(GamePlayMode::soloAdventure));
}

TEST_F(SoloAdventureTest, TheChapterMenuStartsFreshAndTheNextChapterStopsAtTheLast) {
  vm->modes().startSoloAdventure(std::nullopt, false);
  vm->modes().advanceSoloAdventureTurn();

  // A chapter asked for is never a resume.
  vm->modes().startSoloAdventure(SoloAdventureChapter::timberRidge, false);
  EXPECT_EQ(session().chapter, SoloAdventureChapter::timberRidge);
  // The first chapter was saved at turn 2, so a count of 1 shows that nothing was carried over.
  // The slot checked next already holds the new chapter, so the earlier one has been replaced.
  EXPECT_EQ(session().turnsPlayed, 1);
  EXPECT_EQ(store().loadSlot(GamePlayMode::soloAdventure)->adventureSession->chapter,
            SoloAdventureChapter::timberRidge);

  // No chapter has been won in this test: moving on does not wait for a victory.
  vm->modes().advanceToNextAdventureChapter();
  EXPECT_EQ(session().chapter, SoloAdventureChapter::threeFrontiers);

  vm->modes().restartSoloAdventure(SoloAdventureChapter::crownOfTheIsles);
  // The chapter alone would not tell a call that did nothing from one that restarted the last
  // chapter. The unchanged version does.
  const int version = vm->stateVersion();
  vm->modes().advanceToNextAdventureChapter();
  EXPECT_EQ(session().chapter, SoloAdventureChapter::crownOfTheIsles);
  EXPECT_EQ(vm->stateVersion(), version);
}

TEST_F(SoloAdventureTest, AResumedSlotWithoutASelectionLooksAtTheHomeBase) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  vm->tile().clearSelection();
  // Saved explicitly after the selection was cleared, so the slot holds none. The assertion below
  // confirms this before the resume depends on it.
  vm->modes().persistActiveSoloSlot();
  vm->modes().exitSoloBattle(false);
  ASSERT_EQ(store().loadSlot(GamePlayMode::soloBattle)->selectedCoordinate, std::nullopt);

  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, false);

  // The player's home hex in the solo battle. With no stored selection, both the selection and the
  // camera have to fall back to it.
  const HexCoordinate home(-2, 1);
  EXPECT_EQ(vm->selectedCoordinate(), home);
  EXPECT_EQ(vm->cameraTargetCoordinate(), home.centerCoordinate(vm->anchorCoordinate()));
}

TEST_F(SoloAdventureTest, AFinishedSlotIsNotResumedAndStaysStored) {
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  vm->modes().exitSoloBattle(false);
  // Leaving the battle keeps its slot. A copy is given an outcome and stored again, which makes a
  // finished battle without playing one to its end.
  SoloSaveSlot slot = *store().loadSlot(GamePlayMode::soloBattle);
  slot.battleSession->outcome = SoloBattleOutcome::defeat("Your last tile fell to rival forces.");
  store().saveSlot(slot);
  // Both exports pass the same coordinates, so the two texts can differ only if the refused resume
  // touched the live world.
  const std::string live = json::encodeText(vm->engine().exportSnapshot(0, 0));

  EXPECT_FALSE(vm->modes().resumeSoloSlot(GamePlayMode::soloBattle));

  EXPECT_FALSE(vm->isSoloBattleActive());
  EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_EQ(json::encodeText(vm->engine().exportSnapshot(0, 0)), live);
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloBattle));
}

TEST_F(SoloAdventureTest, AnUnreadableSlotIsReportedAndKeptUntilThePlayerStartsOver) {
  struct Case {
    GamePlayMode mode;
    const char* noun;
  };
  const Case cases[] = {
      {GamePlayMode::soloBattle, "battle"},
      {GamePlayMode::soloAdventure, "adventure"},
      {GamePlayMode::soloSandbox, "sandbox"},
  };
  const std::string broken = "{\"mode\": 12, truncated";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noun);
    const std::string key = SoloSaveStore::persistenceKey(c.mode);
    harness.prefs->setData(key, broken);
    // The view model is shared by all three cases and its problems add up, so each case checks for
    // one more than before instead of a fixed number.
    const std::size_t problems = vm->storageProblems().size();

    // The hub's entry would resume it; it only reports it.
    vm->launchGameMode(c.mode);

    EXPECT_FALSE(vm->isLocalIsolatedSession());
    EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
    EXPECT_EQ(error(), "⚠️ Your saved " + std::string(c.noun) +
                           " could not be read. It was kept; start a new one to replace it.");
    EXPECT_EQ(vm->storageProblems().size(), problems + 1);
    // The stored bytes must be exactly the ones written above: reporting the problem may not
    // rewrite or clear the slot.
    EXPECT_EQ(harness.prefs->data(key), broken);

    // Starting over is the player's choice, and replaces it.
    vm->startFreshSoloMode(c.mode);
    EXPECT_TRUE(inGame(c.mode));
    EXPECT_EQ(vm->activeGameMode(), c.mode);
    // The new game has already been saved under the same key, so the slot reads again without a
    // turn being played.
    EXPECT_EQ(store().readSlot(c.mode).state, SoloSlotState::readable);
    vm->modes().restoreLiveWorldBackup(false);
  }
}

}  // namespace
}  // namespace tilora::app
