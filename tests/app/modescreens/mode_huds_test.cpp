// The mode panels' presenters: the tutorial overlay per stage and its hint,
// the solo battle pill and outcome card, the adventure's chapter menu and
// outcome card, and the sandbox card; each against the view model's own
// sessions, so a button is proven by what the view model then publishes.
#include <gtest/gtest.h>

#include "app/screens/modes/solo_adventure_hud_presenter.hpp"
#include "app/screens/modes/solo_battle_hud_presenter.hpp"
#include "app/screens/modes/solo_sandbox_hud_presenter.hpp"
#include "app/screens/modes/tutorial_overlay_presenter.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/app/modes/solo_modes_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;
using Stage = InteractiveTutorialStage;
// One-letter names keep the expected pip rows below short enough to compare stage by stage.
constexpr auto D = PipState::done;
constexpr auto C = PipState::current;
constexpr auto U = PipState::upcoming;

// The table takes the first, third and last stage, so each kind of pip is seen at an edge and in
// the middle. Pips before the current stage are done and those after it are upcoming: stage 3 of 6
// gives two done, one current and three upcoming.
TEST(TutorialStageFaces, BadgeIconAndPipsFollowTheCurrentStage) {
  struct Case {
    Stage stage;
    const char* badge;
    const char* icon;
    std::vector<PipState> pips;
  };
  for (const Case& c : {Case{Stage::placeHomeBase, "1/6 · Place your Home Base", "house.fill", {C, U, U, U, U, U}},
                        Case{Stage::claimWildTile, "3/6 · Claim a Wild Tile", "arrow.up.right.circle.fill", {D, D, C, U, U, U}},
                        Case{Stage::rangedStrikeRaider, "6/6 · Train & Strike", "scope", {D, D, D, D, D, C}}}) {
    const TutorialStageFace face = tutorialStageFace(c.stage);
    EXPECT_EQ(face.badgeText, c.badge);
    EXPECT_EQ(face.badgeIcon, c.icon);
    EXPECT_EQ(face.pips, c.pips) << c.badge;
  }
  // Prompt and hint are not part of the table, so their wording is pinned here for one stage each.
  // A change to either text has to be made here as well.
  EXPECT_EQ(tutorialStageFace(Stage::buildEconomyToy).prompt,
            "Grow an owned tile to 6+ LR, tap \"Build\", and place a Market or Spring.");
  EXPECT_EQ(tutorialStageFace(Stage::defeatBorderRaider).hint,
            "More LR than the 2 LR Raider raises your win odds up to 100%.");
}

// The halves are what matter in this table: 0.595 is 59.5 percent and gives 60, while 0.594 stays
// at 59. The row 0.005 is half a percent and must give 1; rounding halves to the even number would
// give 0 there.
TEST(BattleTexts, PercentRoundsHalvesAwayFromZeroAndOneRivalIsSingular) {
  struct Case {
    double fraction;
    int percent;
  };
  for (const Case& c : {Case{0, 0}, Case{0.594, 59}, Case{0.595, 60}, Case{0.005, 1}, Case{1, 100}}) {
    EXPECT_EQ(roundedPercent(c.fraction), c.percent) << c.fraction;
  }
  // Zero takes the plural, so the label has to test for exactly one rival and not for "fewer than
  // two".
  EXPECT_EQ(rivalsLabel(0), "0 Rivals");
  EXPECT_EQ(rivalsLabel(1), "1 Rival");
  EXPECT_EQ(rivalsLabel(3), "3 Rivals");
}

// Each row joins two independent facts: the running chapter decides the check mark, and the
// highest unlocked chapter decides whether the row can be chosen. The three parts below combine
// them differently.
TEST(AdventureTexts, ChapterMenuUnlocksBestTurnsAndTheRunningChaptersMark) {
  const SoloAdventureProgress fresh;
  auto rows = chapterMenuRows(SoloAdventureChapter::sunlitOutskirts, fresh);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (ChapterMenuRow{1, "Ch. 1: Sunlit Outskirts", "checkmark", true}));
  // Fresh progress opens the first chapter alone, so rows 1 to 4 must all show the lock and be
  // disabled.
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_EQ(rows[i].icon, "lock.fill");
    EXPECT_FALSE(rows[i].enabled);
  }

  // Chapters 1 and 2 are open here. The best value for chapter 4 lies above the unlocked range on
  // purpose, to show that the lock also hides the turn suffix.
  SoloAdventureProgress played;
  played.highestUnlockedChapter = 2;
  played.bestTurnsByChapter = {{1, 9}, {2, 14}, {4, 3}};
  rows = chapterMenuRows(SoloAdventureChapter::twinCrossings, played);
  // Chapter 1 is open but not running, which is the one case with an empty icon.
  EXPECT_EQ(rows[0], (ChapterMenuRow{1, "Ch. 1: Sunlit Outskirts (9t)", "", true}));
  EXPECT_EQ(rows[1], (ChapterMenuRow{2, "Ch. 2: Twin Crossings (14t)", "checkmark", true}));
  // Locked: no suffix even with a best value on record.
  EXPECT_EQ(rows[3], (ChapterMenuRow{4, "Ch. 4: Three Frontiers", "lock.fill", false}));

  // A running chapter above the unlocked ones keeps its mark but is dimmed.
  rows = chapterMenuRows(SoloAdventureChapter::crownOfTheIsles, fresh);
  // The check mark takes precedence over the lock icon, but it does not enable the row.
  EXPECT_EQ(rows[4], (ChapterMenuRow{5, "Ch. 5: Crown of the Isles", "checkmark", false}));
}

// A next label needs both a win and a following chapter. Winning chapter 2 offers chapter 3,
// winning chapter 5 has nowhere to go, and losing chapter 3 offers only a retry. In these cases
// the last field is true exactly when the next label is empty.
TEST(AdventureTexts, OutcomeCardOffersNextOnlyAfterAWinWithAChapterToGoTo) {
  const auto win = SoloAdventureOutcome::victory("All camps cleared.", 7);
  const auto loss = SoloAdventureOutcome::defeat("Your Home Base fell.");
  EXPECT_EQ(adventureOutcomeFace(SoloAdventureChapter::twinCrossings, win),
            (AdventureOutcomeFace{true, "Chapter Cleared! · Ch. 2", "All camps cleared.", "flag.checkered", "Next: Ch. 3",
                                  "Replay", false}));
  EXPECT_EQ(adventureOutcomeFace(SoloAdventureChapter::crownOfTheIsles, win),
            (AdventureOutcomeFace{true, "Chapter Cleared! · Ch. 5", "All camps cleared.", "flag.checkered", "", "Replay",
                                  true}));
  EXPECT_EQ(adventureOutcomeFace(SoloAdventureChapter::timberRidge, loss),
            (AdventureOutcomeFace{false, "Chapter Failed · Ch. 3", "Your Home Base fell.", "xmark.shield.fill", "",
                                  "Retry Chapter", true}));
}

TEST(SandboxTexts, AFreshIslandPlaysAndTheBiomeStripComesWithTheBiomeTool) {
  SoloSandboxSession session(SoloSandboxPreset::archipelago, 4, 61, 1, SoloSandboxTool::play, TerrainBiome::grassland,
                             true);
  // The face is a snapshot of the session's values, so it is built a second time below after the
  // session has been changed.
  SoloSandboxHudFace face = soloSandboxHudFace(session);
  EXPECT_EQ(face.presetName, "Coastal Isle");
  EXPECT_EQ(face.turnLabel, "Turn 1");
  EXPECT_EQ(face.autoRefillLabel, "Auto-Refill LR: On");
  EXPECT_EQ(face.autoRefillIcon, "infinity");
  ASSERT_EQ(face.tools.size(), 5u);
  // A chip's number is its position in the row, and the last field says whether it is the selected
  // one. Tool chips keep their own icon either way.
  EXPECT_EQ(face.tools[0], (SandboxChip{0, "Play", "hand.tap.fill", true}));
  EXPECT_EQ(face.tools[4], (SandboxChip{4, "Wild", "eraser.fill", false}));
  EXPECT_TRUE(face.biomes.empty());
  // Preset chips differ from tool chips: the icon itself carries the selection, a check mark on
  // the current preset and an empty string on the others.
  EXPECT_EQ(face.presets[1], (SandboxChip{1, "Coastal Isle", "checkmark", true}));
  EXPECT_EQ(face.presets[0].icon, "");

  session.activeTool = SoloSandboxTool::paintBiome;
  session.autoRefillLR = false;
  // This count does not fit in 32 bits, so a label that passed it through an int would print a
  // different number.
  session.turnsSimulated = 123456789012;
  face = soloSandboxHudFace(session);
  ASSERT_EQ(face.biomes.size(), 7u);
  // Grassland was given to the session at construction, so it is already marked when the strip
  // first appears.
  EXPECT_EQ(face.biomes[5], (SandboxChip{5, "Grassland", "leaf.fill", true}));
  EXPECT_EQ(face.biomes[0].name, "Forest");
  EXPECT_EQ(face.autoRefillLabel, "Auto-Refill LR: Off");
  EXPECT_EQ(face.autoRefillIcon, "circle");
  EXPECT_EQ(face.turnLabel, "Turn 123456789012");
}

struct ModeHudTest : SoloModesWorld {
  // Brings the player's total up to the given count by changing owners directly, without playing
  // any moves. The coordinates are gathered first, so no tile changes hands while the tiles are
  // being walked.
  void holdArenaTiles(std::int64_t count) {
    std::vector<HexCoordinate> free;
    for (const HexTile& tile : vm->engine().tiles()) {
      // Home Bases are left alone so that no rival loses its base, and tiles the player already
      // holds are skipped because they would be counted twice.
      if (!tile.isHomeBase && tile.ownership.ownerID() != me) free.push_back(tile.coordinate());
    }
    // The tally starts from what the player already owns, so the argument is a total and not an
    // amount to add: with 4 tiles held and a count of 10, six change hands.
    auto owned = static_cast<std::int64_t>(vm->engine().ownedTileCount(me));
    for (HexCoordinate at : free) {
      if (owned >= count) break;
      setOwner(at, me, 1);
      ++owned;
    }
    // Fails when the arena has too few free tiles. A fatal assertion in a helper returns from the
    // helper only, so the calling test still runs on after it.
    ASSERT_GE(owned, count);
  }
};

// The presenter is attached before the tutorial exists and is not refreshed by hand after the
// start or the stage change, so it has to pick up both from the view model by itself.
TEST_F(ModeHudTest, TheTutorialOverlayFollowsTheStageAndItsHintClosesWhenTheStageMovesOn) {
  TutorialOverlayPresenter overlay;
  overlay.setViewModel(vm.get());
  EXPECT_FALSE(overlay.isPresent());

  vm->startInteractiveTutorialInstance();
  EXPECT_TRUE(overlay.isPresent());
  EXPECT_FALSE(overlay.isVictory());
  EXPECT_EQ(overlay.badgeText(), "1/6 · Place your Home Base");
  EXPECT_FALSE(overlay.isShowingHint());
  overlay.toggleHint();
  EXPECT_TRUE(overlay.isShowingHint());
  // A refresh alone must not count as a stage change, or any redraw would close a hint the player
  // had just opened.
  overlay.refresh();
  EXPECT_TRUE(overlay.isShowingHint()) << "a redraw on the same stage keeps the hint";

  // Confirming the placement completes stage 1. The hint was still open at this point, so the
  // check below shows that it was closed by the move to stage 2.
  vm->tile().confirmHomeBasePlacement();
  EXPECT_EQ(overlay.stageNumber(), 2);
  EXPECT_EQ(overlay.badgeText(), "2/6 · Grow your base");
  EXPECT_FALSE(overlay.isShowingHint());
  EXPECT_EQ(overlay.pips(), (QVariantList{TutorialOverlayPresenter::PipDone, TutorialOverlayPresenter::PipCurrent,
                                          TutorialOverlayPresenter::PipUpcoming, TutorialOverlayPresenter::PipUpcoming,
                                          TutorialOverlayPresenter::PipUpcoming, TutorialOverlayPresenter::PipUpcoming}));

  overlay.exitToMenu();
  EXPECT_FALSE(overlay.isPresent());
  EXPECT_FALSE(vm->isTutorialInstanceActive());
  EXPECT_TRUE(atHub());
}

TEST_F(ModeHudTest, TheFinishedTutorialShowsTheVictoryCardAndReplayStartsAgainAtStageOne) {
  TutorialOverlayPresenter overlay;
  overlay.setViewModel(vm.get());
  vm->startInteractiveTutorialInstance();
  // The calls from here play the tutorial through in the order of its stages. Each drag starts
  // from the tile the previous one reached, moving from (0, 0) to (4, 0), and each source tile is
  // reinforced first so that it has strength to send.
  vm->tile().confirmHomeBasePlacement();
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 4));
  vm->tile().executeDragAction(0, 0, 1, 0);
  ASSERT_TRUE(vm->tile().reinforceTile(1, 0, 2));
  // The build stage's prompt asks for an owned tile of 6+ LR, which is why the tile just claimed
  // is reinforced before the market goes on it.
  vm->structure().buildImprovement(1, 0, static_cast<int>(RegionalImprovement::market));
  ASSERT_TRUE(vm->tile().reinforceTile(1, 0, 6));
  vm->tile().executeDragAction(1, 0, 2, 0);
  ASSERT_TRUE(vm->tile().reinforceTile(2, 0, 6));
  vm->tile().executeDragAction(2, 0, 3, 0);
  ASSERT_TRUE(vm->tile().reinforceTile(3, 0, 8));
  vm->tile().executeDragAction(3, 0, 4, 0);
  // Everything below depends on a finished tutorial, so a walk that got stuck at an earlier stage
  // stops the test here.
  ASSERT_EQ(vm->interactiveTutorialSession()->currentStage, Stage::completed);

  EXPECT_TRUE(overlay.isVictory());
  EXPECT_EQ(overlay.victoryTitle(), "Ready for Tilora!");
  overlay.toggleHint();
  EXPECT_FALSE(overlay.isShowingHint()) << "the victory card has no hint";

  // Replay has to work from the completed state, replacing the victory card with a new run at
  // stage 1.
  overlay.replay();
  EXPECT_FALSE(overlay.isVictory());
  EXPECT_EQ(overlay.stageNumber(), 1);

  overlay.enterLiveWorld();
  EXPECT_FALSE(overlay.isPresent());
  EXPECT_TRUE(inGame(GamePlayMode::onlineInfinite));
}

TEST_F(ModeHudTest, TheBattlePillCountsTurnsTerritoryAndRivalsAndTheMenuRestartsAtTheChosenDifficulty) {
  SoloBattleHudPresenter hud;
  hud.setViewModel(vm.get());
  EXPECT_FALSE(hud.isPresent());

  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  ASSERT_TRUE(hud.isPresent());
  EXPECT_FALSE(hud.hasOutcome());
  EXPECT_EQ(hud.turnBadge(), "Battle · Turn 1");
  EXPECT_EQ(hud.difficultyShort(), "1v2");
  EXPECT_EQ(hud.rivals(), "2 Rivals");
  // This reference serves only until the difficulty changes. Afterwards the session is fetched
  // again from the view model, because the restart may have replaced it.
  const SoloBattleSession& session = *vm->soloBattleSession();
  const double owned = static_cast<double>(vm->engine().ownedTileCount(me));
  // Bar and text use different measures. The bar is owned tiles over the target count, so 12 tiles
  // toward a target of 24 would fill half of it, while the text gives the rounded control fraction
  // beside the 60% goal.
  EXPECT_DOUBLE_EQ(hud.barProgress(), owned / static_cast<double>(session.dominationTargetTiles()));
  EXPECT_EQ(hud.territory(),
            QString::fromStdString(std::to_string(roundedPercent(session.playerControlFraction(vm->engine()))) +
                                   "% / 60% Territory"));
  const QVariantList entries = hud.difficultyEntries();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[1].toMap()["name"].toString(), "1v2 Standard");
  EXPECT_TRUE(entries[1].toMap()["checked"].toBool());
  EXPECT_FALSE(entries[0].toMap()["checked"].toBool());

  // Moving on to turn 2 makes the restart below visible: the badge can return to turn 1 only if a
  // new battle began.
  hud.endTurn();
  EXPECT_EQ(hud.turnBadge(), "Battle · Turn 2");

  hud.chooseDifficulty(static_cast<int>(SoloBattleDifficulty::intense));
  EXPECT_EQ(vm->soloBattleSession()->difficulty, SoloBattleDifficulty::intense);
  EXPECT_EQ(hud.turnBadge(), "Battle · Turn 1");
  EXPECT_EQ(hud.rivals(), "3 Rivals");
}

TEST_F(ModeHudTest, AWonBattleShowsItsCardAndThePillsBarIsFullAtTheTarget) {
  SoloBattleHudPresenter hud;
  hud.setViewModel(vm.get());
  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  // Three tiles beyond the target push the plain ratio above 1. With a target of 30 it would be 33
  // / 30 = 1.1, and the bar must still report 1.0.
  holdArenaTiles(vm->soloBattleSession()->dominationTargetTiles() + 3);
  // The owners were changed without a player action, so the presenter is told to read the values
  // again.
  hud.refresh();
  EXPECT_DOUBLE_EQ(hud.barProgress(), 1.0) << "never beyond the track";

  // The tiles alone were set by hand; this ordinary reinforcement of the start tile is the player
  // action after which the battle must have its outcome.
  ASSERT_TRUE(vm->tile().reinforceTile(SoloBattleScenarioBuilder::playerStartCoordinate.q,
                                SoloBattleScenarioBuilder::playerStartCoordinate.r, 1));
  ASSERT_TRUE(hud.hasOutcome());
  EXPECT_TRUE(hud.isVictory());
  EXPECT_EQ(hud.outcomeTitle(), "Victory! · 1v1 Casual");
  EXPECT_EQ(hud.outcomeSymbol(), "trophy.fill");
  EXPECT_EQ(hud.outcomeReason().toStdString(), vm->soloBattleSession()->outcome->reason());

  // Play again takes over the difficulty of the finished battle and begins a new, undecided one.
  // That new battle is the one saved on the exit below.
  hud.playAgain();
  EXPECT_FALSE(hud.hasOutcome());
  EXPECT_EQ(vm->soloBattleSession()->difficulty, SoloBattleDifficulty::casual);

  hud.exitToMenu();
  EXPECT_FALSE(hud.isPresent());
  EXPECT_TRUE(atHub());
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloBattle)) << "an unfinished battle is kept for later";
}

TEST_F(ModeHudTest, ADefeatedBattleCardIsRedAndLiveWorldLeavesNoSave) {
  SoloBattleHudPresenter hud;
  hud.setViewModel(vm.get());
  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  // The player's every tile goes to a rival.
  const std::string rival = vm->soloBattleSession()->rivalIDs.front();
  for (const HexTile& tile : vm->engine().ownedTiles(me)) setOwner(tile.coordinate(), rival, 3);
  // With no tiles left to the player, ending the turn is the step after which the defeat must be
  // on record.
  hud.endTurn();
  ASSERT_TRUE(hud.hasOutcome());
  EXPECT_FALSE(hud.isVictory());
  EXPECT_TRUE(hud.outcomeTitle().startsWith("Defeat · "));
  EXPECT_EQ(hud.outcomeSymbol(), "xmark.shield.fill");

  // The battle is already decided when the player leaves, so no save may remain, unlike the
  // undecided battle in the test before.
  hud.enterLiveWorld();
  EXPECT_FALSE(hud.isPresent());
  EXPECT_TRUE(inGame(GamePlayMode::onlineInfinite));
  EXPECT_FALSE(store().hasSave(GamePlayMode::soloBattle));
}

TEST_F(ModeHudTest, TheAdventurePillReadsTheChapterAndItsMenuSwitchesAndRestarts) {
  SoloAdventureHudPresenter hud;
  hud.setViewModel(vm.get());
  EXPECT_FALSE(hud.isPresent());
  vm->modes().startSoloAdventure(SoloAdventureChapter::sunlitOutskirts, true);
  ASSERT_TRUE(hud.isPresent());
  EXPECT_EQ(hud.chapterLabel(), "Adventure · Ch. 1");
  EXPECT_EQ(hud.turnLabel(), "Turn " + QString::number(vm->soloAdventureSession()->turnsPlayed));
  EXPECT_EQ(hud.chapterTitle(), "Sunlit Outskirts");
  EXPECT_TRUE(hud.objectiveStatus().startsWith("Camps "));
  EXPECT_GE(hud.progress(), 0.0);
  EXPECT_LE(hud.progress(), 1.0);

  // The starting count is read from the session instead of being assumed, so the checks hold
  // whatever number a chapter begins with.
  const std::int64_t turns = vm->soloAdventureSession()->turnsPlayed;
  hud.endTurn();
  EXPECT_EQ(hud.turnLabel(), "Turn " + QString::number(turns + 1));
  hud.restartChapter();
  EXPECT_EQ(hud.turnLabel(), "Turn " + QString::number(turns));

  // The argument is the chapter's number counted from 1, as printed in its label, and not a row
  // index: 3 gives Timber Ridge.
  hud.chooseChapter(3);
  EXPECT_EQ(vm->soloAdventureSession()->chapter, SoloAdventureChapter::timberRidge);
  EXPECT_EQ(hud.chapterLabel(), "Adventure · Ch. 3");
  // No chapter has the number 0, so the call must be ignored and the running chapter kept.
  hud.chooseChapter(0);
  EXPECT_EQ(vm->soloAdventureSession()->chapter, SoloAdventureChapter::timberRidge);

  hud.exitToMenu();
  EXPECT_FALSE(hud.isPresent());
  EXPECT_TRUE(atHub());
}

TEST_F(ModeHudTest, TheSandboxCardForwardsItsControlsToTheRunningIsland) {
  SoloSandboxHudPresenter hud;
  hud.setViewModel(vm.get());
  EXPECT_FALSE(hud.isPresent());
  vm->modes().startSoloSandbox(SoloSandboxPreset::meadowIsle, true);
  ASSERT_TRUE(hud.isPresent());
  EXPECT_EQ(hud.turnLabel(), "Turn 1");
  EXPECT_FALSE(hud.showsBiomes());

  hud.chooseTool(static_cast<int>(SoloSandboxTool::paintBiome));
  EXPECT_TRUE(hud.showsBiomes());
  EXPECT_EQ(status(), "Tool: Biome — tap any island hex");
  hud.chooseBiome(static_cast<int>(TerrainBiome::desert));
  EXPECT_EQ(vm->soloSandboxSession()->selectedBiome, TerrainBiome::desert);

  // The grant is checked as a difference, so the test does not depend on the reserve a new island
  // starts with.
  const std::int64_t before = reserve();
  hud.grantLR();
  EXPECT_EQ(reserve(), before + 50);
  EXPECT_EQ(status(), "+50 Reserve LR added");
  hud.stepTurn();
  EXPECT_EQ(hud.turnLabel(), "Turn 2");
  // Auto-refill is switched off before the preset changes, so finding it on again below proves
  // that a new island starts from the defaults.
  hud.toggleAutoRefill();
  EXPECT_EQ(hud.autoRefillLabel(), "Auto-Refill LR: Off");

  hud.choosePreset(static_cast<int>(SoloSandboxPreset::tacticalRing));
  EXPECT_EQ(hud.presetName(), "Skirmish Arena");
  EXPECT_EQ(hud.turnLabel(), "Turn 1");
  EXPECT_EQ(hud.autoRefillLabel(), "Auto-Refill LR: On");
  // One step makes the turn differ from 1; without it the reset below could do nothing and still
  // pass. The reset must also keep the chosen preset.
  hud.stepTurn();
  hud.resetIsland();
  EXPECT_EQ(vm->soloSandboxSession()->preset, SoloSandboxPreset::tacticalRing);
  EXPECT_EQ(hud.turnLabel(), "Turn 1");

  hud.exitToMenu();
  EXPECT_FALSE(hud.isPresent());
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloSandbox));
}

}  // namespace
}  // namespace tilora::app
