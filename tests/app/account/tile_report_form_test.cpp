// The tile report form over a started view model: what it shows for an
// owned, a wild and an unstored hex, one report per presentation with the
// reason and details as chosen, the hazard flag for the physical reasons,
// and the close 0.8 s after submitting.
#include <gtest/gtest.h>

#include "app/screens/account/tile_report_form_presenter.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"
#include "tests/app/account/account_test_fixture.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::processEventsUntil;

// Reports are filed through the form and read back from the moderation service that the view model
// owns. A form is opened on a hex, optionally given a reason and details, and then submitted or
// cancelled; submitting adds the report at once, while the close arrives later through the event
// loop. SetUp stores two hexes: (4, -2), owned by the registered player rival-7, and the wild (1,
// 1). Tests that need an unowned or unstored hex use other coordinates. The form is declared after
// the services, so it goes before the view model it was opened on.
class TileReportFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form.setTactile(&services.tactile);
    HexTile owned = HexTile::generateWildTile(HexCoordinate(4, -2));
    owned.ownership = TileOwnership::owned("rival-7");
    writableEngine(vm()).setTile(owned);
    // The owner needs a player record, or there would be no display name for the owner line to
    // draw on.
    writableEngine(vm()).registerPlayer(PlayerState({.id = "rival-7", .displayName = "Marauder"}));
    writableEngine(vm()).setTile(HexTile::generateWildTile(HexCoordinate(1, 1)));
  }
  GameViewModel& vm() { return *services.vm; }
  const std::vector<TileReport>& reports() { return vm().safety().moderation().allReports(); }

  testing::SettingsServices services;
  TileReportFormPresenter form;
};

TEST_F(TileReportFormTest, TheHeaderNamesTheHexAndItsOwnerAsOthersSeeThem) {
  form.open(&vm(), 4, -2);
  EXPECT_EQ(form.tileTitle(), "Tile (4, -2)");
  EXPECT_EQ(form.ownerLine().toStdString(), "Owner: " + vm().effectiveDisplayName("rival-7"));
  // The line above compares the form with the view model's own answer, which would also hold if
  // both showed the raw ID; this check rules that out.
  EXPECT_NE(form.ownerLine(), "Owner: rival-7");

  TileReportFormPresenter wild;
  wild.open(&vm(), 1, 1);
  EXPECT_EQ(wild.ownerLine(), "Unclaimed Wild Hex");

  // A hex the map does not hold reads wild and is not stored by the form.
  TileReportFormPresenter unstored;
  unstored.open(&vm(), 30, 30);
  EXPECT_EQ(unstored.ownerLine(), "Unclaimed Wild Hex");
  // The lookup must still come back empty after opening, since a form that created the tile to
  // read it would change the map.
  EXPECT_FALSE(vm().engine().tiles().find(HexCoordinate(30, 30)));
}

TEST_F(TileReportFormTest, TheOwnerIsReadOnceWhenTheFormOpens) {
  form.open(&vm(), 1, 1);
  HexTile taken = HexTile::generateWildTile(HexCoordinate(1, 1));
  taken.ownership = TileOwnership::owned("rival-7");
  writableEngine(vm()).setTile(taken);
  // The hex now has an owner and the change has been announced, so a form that refreshed itself
  // would show rival-7 here.
  Q_EMIT vm().stateVersionChanged();
  EXPECT_EQ(form.ownerLine(), "Unclaimed Wild Hex");
}

TEST_F(TileReportFormTest, SubmittingUntouchedFilesOneOffensiveReportAndClosesLater) {
  form.open(&vm(), 4, -2);
  // Marks the hex as being reported in the view model as well, which gives the last check of this
  // test something to see cleared.
  vm().safety().presentTileReportSheet(HexCoordinate(4, -2));
  bool closed = false;
  QObject::connect(&form, &TileReportFormPresenter::closed, [&] { closed = true; });
  form.submitReport();
  // The second call comes before the delayed close, when the form is still open, and must not add
  // a second report.
  form.submitReport();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].reason(), TileReportReason::offensiveContent);
  EXPECT_EQ(reports()[0].details(), "");
  EXPECT_EQ(reports()[0].reportedOwnerID(), "rival-7");
  EXPECT_EQ(reports()[0].reporterPlayerID(), "player-local");
  EXPECT_TRUE(form.hasSubmitted());
  // Has to be read before events are processed: the close waits on the event loop, which the next
  // line runs until the signal arrives.
  EXPECT_FALSE(closed);
  ASSERT_TRUE(processEventsUntil([&] { return closed; }));
  EXPECT_FALSE(vm().reportingTileCoordinate());
}

// No server is set up here: nothing can send the report, so the form and
// the banner say it stays on this device, and it is kept all the same.
TEST_F(TileReportFormTest, WithNoServerTheReportIsKeptAndNeverCalledSent) {
  form.open(&vm(), 4, -2);
  EXPECT_EQ(form.serverNotice(),
            "No game server is set up: this report cannot be sent. It is kept on this device until Tilora closes.");
  EXPECT_EQ(form.submitTitle(), "Keep Report");
  // Reason 1 is one that flags the hex, so the unsafe zone checked below shows that the local
  // effect of a report does not need a server.
  form.selectReason(1);
  form.submitReport();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_TRUE(vm().safety().moderation().unsafeZone(HexCoordinate(4, -2)).has_value());
  EXPECT_EQ(form.submitTitle(), "Report Kept");
  EXPECT_EQ(vm().statusBanner(),
            "Tile Report not sent: no game server is set up. It is kept on this device until Tilora closes.");
}

TEST(TileReportFormWithServer, TheReportIsSubmittedWithTheThanks) {
  testing::ViewModelHarness harness;
  // The view model is declared before the form, so the form is destroyed first and is not left
  // pointing at a dead one.
  auto vm = harness.start(testing::ViewModelHarness::mockClient());
  TileReportFormPresenter form;
  form.open(vm.get(), 2, 3);
  EXPECT_EQ(form.serverNotice(), "");
  EXPECT_EQ(form.submitTitle(), "Submit Report");
  form.submitReport();
  EXPECT_EQ(form.submitTitle(), "Report Submitted");
  EXPECT_EQ(vm->safety().moderation().allReports().size(), 1u);
  EXPECT_EQ(vm->statusBanner(),
            "Tile Report submitted: Offensive Name / Symbol. Thank you for keeping Tilora safe.");
  // Lets a world save still under way finish before the view model and the harness are destroyed.
  vm->waitForWorldSave();
}

TEST_F(TileReportFormTest, PhysicalReasonsAlsoFlagTheHex) {
  struct Case {
    int reason;
    bool flags;
  };
  const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
  for (const auto& c : cases) {
    // Each reason gets its own hex, for example (13, 0) for reason 3, so a flag set by one case
    // cannot be mistaken for the result of another.
    const HexCoordinate hex(10 + c.reason, 0);
    // A form files one report only, so each case needs a new one.
    TileReportFormPresenter report;
    report.setTactile(&services.tactile);
    report.open(&vm(), hex.q, hex.r);
    report.selectReason(c.reason);
    report.setDetailsText("  as typed ");
    report.submitReport();
    // Surrounding spaces survive: the details are stored without trimming.
    EXPECT_EQ(reports().back().details(), "  as typed ");
    // None of these hexes was stored in SetUp, so there is no owner to record and the field stays
    // empty instead of holding a blank ID.
    EXPECT_EQ(reports().back().reportedOwnerID(), std::nullopt);
    EXPECT_EQ(vm().safety().moderation().unsafeZone(hex).has_value(), c.flags) << c.reason;
  }
}

TEST_F(TileReportFormTest, CancelClosesWithoutAReportAndTheLaterCloseDoesNothing) {
  form.open(&vm(), 4, -2);
  vm().safety().presentTileReportSheet(HexCoordinate(4, -2));
  int closes = 0;
  QObject::connect(&form, &TileReportFormPresenter::closed, [&] { ++closes; });
  form.cancel();
  // Read without running the event loop, so cancelling has to emit the signal directly, unlike
  // submitting.
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(reports().empty());
  EXPECT_FALSE(vm().reportingTileCoordinate());
}

}  // namespace
}  // namespace tilora::app
