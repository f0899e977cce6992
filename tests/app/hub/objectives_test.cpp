// The objectives overlay: its own colour reading and countdown, the pill and
// card texts from the engine, the quest list, claims paid on the engine
// (and refused ones changing nothing), and playstyle switches.
#include <QSignalSpy>

#include "app/screens/objectives/objectives_presenter.hpp"
#include "app/viewmodel/commands/progression_commands.hpp"
#include "tests/app/hub/hub_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

TEST(ObjectivesTexts, CountdownRoundsUp) {
  // Part seconds count as a whole one, so 59.2 becomes 60 and reads 1:00. Minutes are not turned
  // into hours: 754 is 12 times 60 plus 34, and 6000 seconds read 100:00.
  const struct {
    double seconds;
    const char* text;
  } cases[] = {{0, "0:00"}, {0.4, "0:01"}, {59.2, "1:00"}, {61, "1:01"}, {754, "12:34"}, {6000, "100:00"}};
  for (const auto& c : cases) EXPECT_EQ(formattedObjectivesDuration(c.seconds).toStdString(), c.text) << c.seconds;
}

TEST(ObjectivesTexts, HexColourReadingOfItsOwn) {
  // Six digits are red, green and blue; eight put alpha first, so 80FF0000 is red at alpha 128.
  // Signs around the digits are dropped. Other lengths, such as three digits or none, give the
  // fallback 0, 229, 255. In "#12345Z" the number read is 0x12345, which split into bytes is 01,
  // 23, 45.
  const struct {
    const char* text;
    Rgba8 colour;
  } cases[] = {
      {"#10B981", {16, 185, 129, 255}},
      {"80FF0000", {255, 0, 0, 128}},
      {"#FFF", {0, 229, 255, 255}},
      {"  #3B82F6!", {0x3B, 0x82, 0xF6, 255}},
      {"#12345Z", {0x01, 0x23, 0x45, 255}},  // digits end early; the length still says six
      {"", {0, 229, 255, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(objectivesHexColor(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST(ObjectivesTexts, ClaimBannerNamesTheTierOrTheQuest) {
  RegionalQuestClaimResult result;
  result.title = "Scout the Ridge";
  result.lrAwarded = 25;
  result.xpAwarded = 40;
  // The banner is chosen by comparing the tiers: a rise from 1 to 2 names the new tier, equal
  // tiers name the quest. The awards are the same in both.
  result.previousTier = 1;
  result.newTier = 2;
  EXPECT_EQ(ProgressionCommands::questClaimBanner(result), "\U0001F31F Mastery Tier 2 Unlocked! +25 LR & +40 XP");
  result.newTier = 1;
  EXPECT_EQ(ProgressionCommands::questClaimBanner(result), "\U0001F3C6 Scout the Ridge Claimed! +25 LR & +40 XP");
}

// Builds a quest that pays 25 LR and 40 XP. Its completed flag is worked out here from progress
// and target, so changing the target afterwards does not change the flag; the claimed flag is set
// on its own.
RegionalQuest quest(const std::string& id, std::int64_t target, std::int64_t progress, bool claimed = false,
                    Playstyle style = Playstyle::explorer) {
  return RegionalQuest(id, style, "Title " + id, "Objective " + id, target, progress, 25, 40, {}, progress >= target,
                       claimed);
}

// Adds the presenter to the hub fixture. It is attached after the base SetUp(), which has to have
// run before vm can be handed over.
struct ObjectivesTest : HubTest {
  ObjectivesPresenter objectives;
  void SetUp() override {
    HubTest::SetUp();
    objectives.setViewModel(vm.get());
  }
  // Replaces the whole quest list in the engine and refreshes, since a direct write does not pass
  // through the view model. Tests call it again whenever they need a known list after another
  // step.
  void setQuests(std::vector<RegionalQuest> quests) {
    writableEngine(*vm).activeQuests() = std::move(quests);
    objectives.refresh();
  }
  // The ids in the order shown. Until all quests are asked for, this covers the top two and not
  // the whole list.
  std::vector<std::string> listedIDs() {
    std::vector<std::string> ids;
    for (const QVariant& q : objectives.quests()) ids.push_back(q.toMap().value("id").toString().toStdString());
    return ids;
  }
};

TEST_F(ObjectivesTest, WithoutMasteryOrChoiceTheExplorerLookIsShownLocked) {
  writableEngine(*vm).playstyleMastery().reset();
  writableEngine(*vm).modifyOnboardingState([](OnboardingState& s) { s.selectedPlaystyle.reset(); });
  // Cleared a second time after the onboarding edit, so the presenter meets a world without
  // mastery whatever that edit did to it.
  writableEngine(*vm).playstyleMastery().reset();
  setQuests({});
  // With nothing chosen the card borrows the Explorer's name, emoji and colour at tier 1 with 0
  // XP, yet no chip is active and no perk is unlocked.
  EXPECT_EQ(objectives.masteryName().toStdString(), "Explorer Mastery");
  EXPECT_EQ(objectives.emoji().toStdString(), "\U0001F9ED");
  EXPECT_EQ(objectives.accent(), QColor(16, 185, 129));
  EXPECT_EQ(objectives.tierCapsule().toStdString(), "Tier 1/3");
  EXPECT_EQ(objectives.xpText().toStdString(), "0 XP");
  EXPECT_EQ(objectives.thresholdText().toStdString(), "100 XP for Tier 2");
  EXPECT_EQ(objectives.subtitle().toStdString(), "Tap an archetype to activate perks");
  EXPECT_DOUBLE_EQ(objectives.masteryProgress(), 0);
  for (const QVariant& chip : objectives.chips()) EXPECT_FALSE(chip.toMap().value("active").toBool());
  for (const QVariant& perk : objectives.perks()) EXPECT_FALSE(perk.toMap().value("unlocked").toBool());
  EXPECT_EQ(objectives.pillText().toStdString(), "Mastery & Yields");
  EXPECT_FALSE(objectives.pillOffersClaim());
  EXPECT_FALSE(objectives.showsShowAllButton());
  // No tile has been placed in this test, so the rates are zero and there is no next cycle to
  // count down to.
  EXPECT_EQ(objectives.ratePer10mText().toStdString(), "+0 LR/10m");
  EXPECT_EQ(objectives.hourlyText().toStdString(), "(0/hr)");
  EXPECT_FALSE(objectives.hasNextCycle());
}

// With no quest listed, the card asks for a Home Base only while none stands.
TEST_F(ObjectivesTest, WithoutQuestsTheCardAsksForAHomeBaseOnlyWhileNoneStands) {
  setQuests({});
  EXPECT_EQ(objectives.noQuestsText().toStdString(), "Place your Home Base to unlock regional playstyle quests.");
  placeHome();
  // Emptied again after the placement, so that the Home Base is the only difference between the
  // two texts.
  setQuests({});
  EXPECT_EQ(objectives.noQuestsText().toStdString(), "No regional objectives in this world.");
}

TEST_F(ObjectivesTest, ThresholdsByTier) {
  // Each tier names the XP the next one needs, 100 for the second and 250 for the third; the third
  // has none above it and reports the maximum.
  const struct {
    std::int64_t xp, tier;
    const char* threshold;
    bool max;
  } cases[] = {{40, 1, "100 XP for Tier 2", false}, {120, 2, "250 XP for Tier 3", false}, {300, 3, "Max Mastery Tier Reached", true}};
  for (const auto& c : cases) {
    writableEngine(*vm).playstyleMastery() = PlaystyleMasteryState(Playstyle::builder, c.xp, c.tier);
    objectives.refresh();
    EXPECT_EQ(objectives.thresholdText().toStdString(), c.threshold);
    EXPECT_EQ(objectives.isMaxTier(), c.max);
    EXPECT_EQ(objectives.subtitle().toStdString(), "Master Architect");
    // The second chip belongs to the builder, the style set in each case.
    EXPECT_EQ(objectives.chips()[1].toMap().value("active").toBool(), true);
  }
}

TEST_F(ObjectivesTest, TopTwoUntilShowAllAndThePillFollowsTheTopQuest) {
  // A player to pay: without one the rules refuse every claim.
  placeHome();
  // Made with target 1 and progress 0, so its completed flag is false and stays false when the
  // target is set to 0 afterwards. It is therefore not counted as ready to claim.
  RegionalQuest noTarget = quest("q5", 1, 0);
  noTarget.targetCount = 0;  // a stored quest may carry no target
  // The claimable q2 is not given first, so its place at the top has to come from the presenter's
  // ranking.
  setQuests({quest("q1", 4, 1), quest("q2", 3, 3), quest("q3", 5, 0), quest("q4", 2, 1), noTarget});
  EXPECT_EQ(objectives.questCount(), 5);
  EXPECT_EQ(objectives.quests().size(), 2);
  EXPECT_EQ(objectives.showAllButtonText().toStdString(), "Show All (5)");
  objectives.toggleShowAllQuests();
  EXPECT_EQ(objectives.quests().size(), 5);
  EXPECT_EQ(objectives.showAllButtonText().toStdString(), "Show Top");
  // The claimable quest leads; the pill shows it and offers its claim.
  EXPECT_EQ(listedIDs().front(), "q2");
  EXPECT_TRUE(objectives.pillOffersClaim());
  // Only q2 with 3 of 3 counts. The others are unfinished, and q5 keeps its completed flag at
  // false in spite of its target of 0.
  EXPECT_EQ(objectives.readyToClaimCount(), 1);
  EXPECT_TRUE(objectives.pillProgress().isEmpty());
  const auto ids = listedIDs();
  // Looked up by id, since the ranking decides the row. All five quests are listed by now, so the
  // id is found.
  const auto at = std::find(ids.begin(), ids.end(), "q5") - ids.begin();
  // A target of 0 shows a full bar and is not divided by.
  EXPECT_DOUBLE_EQ(objectives.quests()[at].toMap().value("fraction").toDouble(), 1.0);
  // A quest just started still shows its progress count in the pill when it leads.
  setQuests({quest("q3", 5, 0)});
  EXPECT_EQ(objectives.pillProgress().toStdString(), "0/5");
  EXPECT_FALSE(objectives.pillOffersClaim());
}

TEST_F(ObjectivesTest, EveryQuestClaimedShowsTheFirstWithoutProgress) {
  // Both quests are finished and already claimed. One still stands in the pill, but with no claim
  // to offer and no count such as 2/2.
  setQuests({quest("a", 2, 2, true), quest("b", 3, 3, true)});
  EXPECT_TRUE(objectives.hasTopQuest());
  EXPECT_FALSE(objectives.pillOffersClaim());
  EXPECT_TRUE(objectives.pillProgress().isEmpty());
  EXPECT_EQ(objectives.readyToClaimCount(), 0);
}

TEST_F(ObjectivesTest, ClaimPaysOnTheEngineAnnouncesAndSaves) {
  placeHome();
  // Starts at 70 XP so that the quest's 40 bring it to 110, past the 100 that Tier 2 needs. That
  // is why the banner names the tier and not the quest.
  writableEngine(*vm).playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 70, 1);
  setQuests({quest("ridge", 2, 2), quest("other", 5, 1)});
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  const int version = vm->stateVersion();
  // Lets the save from the placement finish before the stored snapshot is read. Otherwise that
  // save could land later and pass for the one the claim makes.
  vm->waitForWorldSave();
  const auto savedBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  // Called to empty the record of calls made so far, so the next reading holds only what the claim
  // caused.
  calls();
  objectives.claimQuest("ridge");
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve + 25);
  EXPECT_EQ(status(), "\U0001F31F Mastery Tier 2 Unlocked! +25 LR & +40 XP");
  EXPECT_GT(vm->stateVersion(), version);
  EXPECT_EQ(callsStartingWith(calls(), "triggerClaimWild").size(), 1u);
  vm->waitForWorldSave();
  EXPECT_NE(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), savedBefore);
  // Both quests fit in the top two, so the loop sees each of them. Only the claimed one may carry
  // the mark, in whichever row it now stands.
  for (const QVariant& q : objectives.quests()) {
    const QVariantMap row = q.toMap();
    EXPECT_EQ(row.value("claimed").toBool(), row.value("id").toString() == "ridge") << row.value("id").toString().toStdString();
  }
}

TEST_F(ObjectivesTest, ARefusedClaimChangesNothing) {
  placeHome();
  setQuests({quest("open", 5, 1)});
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  const int version = vm->stateVersion();
  // The placement may have left a banner, so the text is compared with what stood before and not
  // with an empty one.
  const std::string banner = status();
  calls();
  // Two kinds of refusal: a quest at 1 of 5, and an id that is not in the list. Neither may change
  // the reserve, version or banner, or cause an outside call.
  objectives.claimQuest("open");
  objectives.claimQuest("missing");
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve);
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(status(), banner);
  EXPECT_TRUE(calls().empty());
}

// Each quest's Claim is offered exactly where the dispatcher pays the claim,
// and the button sends the very claim that was checked.
TEST_F(ObjectivesTest, ClaimIsOfferedWhereTheDispatcherPaysAndSendsTheCheckedClaim) {
  std::vector<LocalRule> reached;
  // Records each rule the view model's dispatcher is given. The lambda holds a reference to a
  // local vector, so the hook is taken off again at the end of the test.
  vm->dispatcher().onLocalRule = [&](const LocalRule& rule) { reached.push_back(rule); };
  // The claims offered, each checked against a real dispatch on the world
  // (put back after it) and then clicked.
  const auto offeredClaims = [&] {
    // The list is set anew on each run because a click on "ready" uses that quest up. One quest
    // can be claimed, one is unfinished and one is already claimed.
    setQuests({quest("ready", 2, 2), quest("open", 5, 1), quest("taken", 2, 2, true)});
    // Toggled only when needed: the setting lasts from the first run to the second, and a second
    // toggle would go back to the top two and leave a quest unchecked.
    if (objectives.quests().size() < 3) objectives.toggleShowAllQuests();
    int offered = 0;
    for (const QVariant& q : objectives.quests()) {
      const QVariantMap row = q.toMap();
      const std::string id = row.value("id").toString().toStdString();
      SCOPED_TRACE(id);
      const LocalRule claim = ProgressionCommands::questClaim(id);
      GameWorldEngine& engine = writableEngine(*vm);
      // The trial below really pays the claim on this engine, so the world is kept first and put
      // back afterwards.
      const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
      bool paid = true;
      // The trial uses a dispatcher of its own, so it does not reach the hook set on the view
      // model's. A refusal arrives as an exception and counts as not paid.
      try {
        (void)GameActionDispatcher().applyLocalRule(claim, engine);
      } catch (const GameEngineError&) {
        paid = false;
      }
      // Has to come before the click: with the trial's payment still in place the quest would
      // already be claimed and the button would have nothing to send.
      engine.restore(before);
      EXPECT_EQ(row.value("ready").toBool(), paid);
      if (!paid) continue;
      ++offered;
      reached.clear();
      objectives.claimQuest(QString::fromStdString(id));
      // Exactly one rule, equal to the one tried above; a second dispatch or a different quest id
      // would fail here.
      EXPECT_EQ(reached, std::vector<LocalRule>{claim});
    }
    return offered;
  };
  // No player to pay yet: the rules refuse every claim, so none is offered.
  EXPECT_EQ(offeredClaims(), 0);
  EXPECT_FALSE(objectives.pillOffersClaim());
  placeHome();
  // With a player to pay, only "ready" is both finished and unclaimed.
  EXPECT_EQ(offeredClaims(), 1);
  vm->dispatcher().onLocalRule = nullptr;
}

TEST_F(ObjectivesTest, SwitchingPlaystyleKeepsTierAndAnnouncesAlsoForTheActiveOne) {
  placeHome();
  // The 120 XP and Tier 2 belong to the Explorer at first; the banner after the switch must show
  // the same tier for the Strategist.
  writableEngine(*vm).playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 120, 2);
  objectives.activatePlaystyle(static_cast<int>(Playstyle::strategist));
  EXPECT_EQ(status(), "Activated Strategist Mastery \u2022 Tier 2");
  EXPECT_EQ(objectives.masteryName().toStdString(), "Strategist Mastery");
  EXPECT_EQ(objectives.accent(), QColor(0x3B, 0x82, 0xF6));
  // Taken after the first switch, so the rise below belongs to choosing the style that is already
  // active.
  const int version = vm->stateVersion();
  objectives.activatePlaystyle(static_cast<int>(Playstyle::strategist));
  EXPECT_EQ(status(), "Activated Strategist Mastery \u2022 Tier 2");
  EXPECT_GT(vm->stateVersion(), version);
}

TEST_F(ObjectivesTest, APlaystyleChipSendsItsStyleRule) {
  placeHome();
  std::vector<LocalRule> reached;
  vm->dispatcher().onLocalRule = [&](const LocalRule& rule) { reached.push_back(rule); };
  objectives.activatePlaystyle(static_cast<int>(Playstyle::builder));
  // Taken off before the check, as the hook refers to a vector that lives only as long as this
  // test.
  vm->dispatcher().onLocalRule = nullptr;
  EXPECT_EQ(reached, std::vector<LocalRule>{LocalRule::ActivatePlaystyle{Playstyle::builder}});
}

TEST_F(ObjectivesTest, ExpandAndCollapsePlayTheHapticAndKeepShowAll) {
  objectives.toggleShowAllQuests();
  // Empties the record after the toggle, so the two haptics checked below are those of expand()
  // and collapse().
  calls();
  objectives.expand();
  EXPECT_TRUE(objectives.isExpanded());
  objectives.collapse();
  EXPECT_FALSE(objectives.isExpanded());
  EXPECT_EQ(calls(), (std::vector<std::string>{"generic", "generic"}));
  EXPECT_TRUE(objectives.showAllQuests());
}

TEST_F(ObjectivesTest, StreamingRatesCountOwnedTiles) {
  placeHome();
  putTile(HexCoordinate(1, 0), "player-local");
  objectives.refresh();
  // The expected rate comes from the engine's own yield manager over the same tiles, so the test
  // follows the rules if a tile's yield changes.
  const auto& engine = std::as_const(*vm).engine();
  const auto& yields = *engine.streamingYieldManager();
  EXPECT_EQ(objectives.ratePer10mText().toStdString(),
            "+" + std::to_string(yields.totalYieldRatePer10Minutes("player-local", engine.tiles())) + " LR/10m");
  EXPECT_TRUE(objectives.hasNextCycle());
  // Only the start is compared, because the remaining time depends on the clock.
  EXPECT_TRUE(objectives.nextCycleText().startsWith(QStringLiteral("Next +1 \u2B21 in ")));
}

}  // namespace
}  // namespace tilora::app::testing
