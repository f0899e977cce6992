// Which sheet the window presents when several flags are set, closing a
// sheet, the developer gate on its sheet, the onboarding flow's shared
// flag, and the war declaration dialog's
// message, confirm and cancel through the view model.
#include "app/screens/main/main_sheets_presenter.hpp"

#include <gtest/gtest.h>

#include "app/screens/main/watermark_presenter.hpp"
#include "app/viewmodel/modes/onboarding_ui_state.hpp"
#include "tests/app/main/main_test_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

// The rows set neighbouring flags in pairs and expect the earlier one, which chains them into an
// order: region, settings, developerTools, then inbox; diplomacy also goes before inbox; and
// privacySettings, accountLink, tileReport, onboarding, matchmakingLobby and seasonalEraHub follow
// one another. Moving a sheet within a chain breaks the row that pairs it with its neighbour.
TEST(MainSheetsRulesTest, FirstSetFlagInAttachmentOrderIsPresented) {
  using S = MainSheet;
  struct Case {
    MainSheetFlags flags;
    S presented;
  };
  const Case cases[] = {
      {{}, S::none},
      {{.region = true}, S::region},
      {{.region = true, .settings = true}, S::region},
      {{.settings = true, .developerTools = true}, S::settings},
      {{.developerTools = true, .inbox = true}, S::developerTools},
      {{.diplomacy = true, .inbox = true}, S::diplomacy},
      {{.privacySettings = true, .accountLink = true}, S::privacySettings},
      {{.accountLink = true, .tileReport = true}, S::accountLink},
      {{.tileReport = true, .onboarding = true}, S::tileReport},
      {{.onboarding = true, .matchmakingLobby = true}, S::onboarding},
      {{.matchmakingLobby = true, .seasonalEraHub = true}, S::matchmakingLobby},
      {{.seasonalEraHub = true}, S::seasonalEraHub},
  };
  for (const Case& c : cases) EXPECT_EQ(presentedSheet(c.flags), c.presented) << static_cast<int>(c.presented);
}

// The stage is appended after a space unless it is empty or exactly "Release". The comparison is
// case sensitive, so a lower-case "release" is printed like any other stage.
TEST(WatermarkTextTest, StageFollowsUnlessRelease) {
  EXPECT_EQ(compactWatermarkText("0.6.5", "Beta"), "v0.6.5 Beta");
  EXPECT_EQ(compactWatermarkText("0.6.5", "Release"), "v0.6.5");
  EXPECT_EQ(compactWatermarkText("0.6.5", ""), "v0.6.5");
  EXPECT_EQ(compactWatermarkText("1.0", "release"), "v1.0 release");  // only the exact word
}

// The presenter belongs to the derived struct and the view model to its base, so the presenter is
// destroyed first and never outlives the object it was given.
struct MainSheetsPresenterTest : MainScreenFixture {
  MainSheetsPresenter presenter;
  void SetUp() override { presenter.setViewModel(vm.get()); }
};

// Settings is raised first, yet region takes its place as soon as its flag is set: the order of
// the rules counts, not the order of opening. Closing a sheet lowers that sheet's flag alone,
// which is why settings is still waiting when region goes away.
TEST_F(MainSheetsPresenterTest, SheetsFollowTheirFlagsAndCloseWritesBack) {
  EXPECT_EQ(presenter.presented(), MainSheet::none);
  vm->setShowingSettingsSheet(true);
  EXPECT_EQ(presenter.presented(), MainSheet::settings);
  vm->setShowingRegionSheet(true);
  EXPECT_EQ(presenter.presented(), MainSheet::region);
  presenter.sheetClosed(MainSheetsPresenter::RegionSheet);
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_EQ(presenter.presented(), MainSheet::settings);  // the waiting sheet comes up
  presenter.sheetClosed(MainSheetsPresenter::SettingsSheet);
  EXPECT_FALSE(vm->isShowingSettingsSheet());
  EXPECT_EQ(presenter.presented(), MainSheet::none);
}

// The flag is set on the shared onboarding state and not through the view model's own setter. The
// presenter has to notice this route too, and closing the sheet has to lower the same shared flag,
// or the flow would come straight back.
TEST_F(MainSheetsPresenterTest, TheOnboardingFlowOpensAlsoWhenItsSharedFlagIsWrittenDirectly) {
  vm->onboardingUI().setShowingFlow(true);
  EXPECT_EQ(presenter.presented(), MainSheet::onboarding);
  presenter.sheetClosed(MainSheetsPresenter::OnboardingSheet);
  EXPECT_FALSE(vm->onboardingUI().isShowingFlow());
  EXPECT_EQ(presenter.presented(), MainSheet::none);
}

// The sheet's flag is raised once and the test never lowers it; only the linked account changes.
// The gate is therefore applied when the sheet is chosen, and changing to an account outside the
// list takes the sheet away again.
TEST_F(MainSheetsPresenterTest, DeveloperSheetOnlyForTheAllowList) {
  vm->setShowingDeveloperToolsSheet(true);
  EXPECT_EQ(presenter.presented(), MainSheet::none);
  vm->programServices().accounts->setLinkedSession(std::string("dev@tilora.test"));
  EXPECT_EQ(presenter.presented(), MainSheet::developerTools);
  vm->programServices().accounts->setLinkedSession(std::string("player@example.test"));
  EXPECT_EQ(presenter.presented(), MainSheet::none);
}

// This SetUp hides the inherited one, so it must call it first, or the presenter would have no
// view model. The rival is then registered directly in the engine of the world just entered.
struct WarDialogTest : MainSheetsPresenterTest {
  const std::string rival = "rival-faction";
  void SetUp() override {
    MainSheetsPresenterTest::SetUp();
    enterLiveWorld();
    // The markup in the name is deliberate: later tests expect it in the message character for
    // character.
    writableEngine(*vm).registerPlayer(PlayerState({.id = rival, .displayName = "<b>Rival</b>", .isAI = true}));
  }
  // Read from the engine on each call, so a test can compare the relation before and after an
  // action.
  DiplomaticRelation relation() const { return vm->engine().diplomaticRelation(rival); }
};

// A missing id and an id the engine does not know both fall back to the neutral sentence. A known
// rival adds its name and current relation in front, and the ending changes from "neutral
// territory" to "their territory".
TEST_F(WarDialogTest, MessageNamesAKnownNeighbourOnly) {
  const std::string neutral =
      "Under civilized rules of engagement (BRV-42), you must formally declare war before attacking neutral "
      "territory.";
  EXPECT_EQ(warDeclarationMessage(vm->engine(), std::nullopt), neutral);
  EXPECT_EQ(warDeclarationMessage(vm->engine(), std::string("nobody")), neutral);
  EXPECT_EQ(warDeclarationMessage(vm->engine(), rival),
            "<b>Rival</b> is currently Neutral (⚖️). Under civilized rules of engagement (BRV-42), you must "
            "formally declare war before attacking their territory.");
}

TEST_F(WarDialogTest, ConfirmDeclaresWarAndCloses) {
  const DiplomaticRelation before = relation();
  // Checked before confirming, because if the two were hostile already the later check would pass
  // without the confirm having done anything.
  ASSERT_NE(before, DiplomaticRelation::hostile);
  vm->diplomacy().promptWarDeclaration(QString::fromStdString(rival));
  EXPECT_TRUE(presenter.showsWarDialog());
  EXPECT_TRUE(presenter.offersDeclareWar());
  EXPECT_TRUE(presenter.warDialogMessage().startsWith("<b>Rival</b> is currently Neutral"));
  // Confirming does three things that are checked below: it makes the relation hostile, closes the
  // dialog and clears the pending faction.
  presenter.confirmWarDeclaration();
  EXPECT_EQ(relation(), DiplomaticRelation::hostile);
  EXPECT_FALSE(presenter.showsWarDialog());
  EXPECT_FALSE(vm->pendingWarDeclarationFactionID().has_value());
}

// A prompt can carry an attack waiting for the declaration. Cancel has to drop the faction as well
// as the attack's source and target; a leftover would remain pending after the player had backed
// out.
TEST_F(WarDialogTest, CancelChangesNothingAndForgetsThePendingAttack) {
  const DiplomaticRelation before = relation();
  vm->diplomacy().promptWarDeclaration(QString::fromStdString(rival));
  vm->setPendingWarAttack(HexCoordinate(0, 0), HexCoordinate(1, 0));
  presenter.cancelWarDeclaration();
  EXPECT_EQ(relation(), before);
  EXPECT_FALSE(presenter.showsWarDialog());
  EXPECT_FALSE(vm->pendingWarDeclarationFactionID().has_value());
  EXPECT_FALSE(vm->pendingWarAttackSource().has_value());
  EXPECT_FALSE(vm->pendingWarAttackTarget().has_value());
  // Confirming with nothing pending does nothing.
  presenter.confirmWarDeclaration();
  EXPECT_EQ(relation(), before);
}

// Whether the dialog is open and which faction it concerns are stored separately. With the id
// cleared the dialog stays up, but it offers no declaration and its message falls back to the
// neutral sentence.
TEST_F(WarDialogTest, WithoutAPendingFactionOnlyCancelIsOffered) {
  vm->diplomacy().promptWarDeclaration(QString::fromStdString(rival));
  vm->setPendingWarDeclarationFactionID(std::nullopt);
  EXPECT_TRUE(presenter.showsWarDialog());
  EXPECT_FALSE(presenter.offersDeclareWar());
  EXPECT_TRUE(presenter.warDialogMessage().endsWith("attacking neutral territory."));
}

// The divider needs both parts, since it stands between them. The cases share one view model, so
// each sets both switches and inherits nothing from the row before.
TEST_F(MainSheetsPresenterTest, WatermarkShowsWhatIsSwitchedOn) {
  WatermarkPresenter watermark;
  watermark.setViewModel(vm.get());
  struct Case {
    bool version, counter, divider;
  };
  const Case cases[] = {{true, false, false}, {false, true, false}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    vm->modifyGameSettings([&](GameSettings& s) { s.interface.showBuildWatermark = c.version; });
    vm->setShowFPSCounter(c.counter);
    EXPECT_EQ(watermark.showsVersion(), c.version);
    EXPECT_EQ(watermark.showsCounter(), c.counter);
    EXPECT_EQ(watermark.showsDivider(), c.divider);
  }
  // The last row switched both parts off, so the version text is available even while it is not
  // shown.
  EXPECT_TRUE(watermark.versionText().startsWith("v"));
}

}  // namespace
}  // namespace tilora::app
