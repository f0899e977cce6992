// The account link sheet's flow with a started view model and the account
// service on the loopback account API: button states, the steps, the
// region choice, errors and the lock while a request runs.
#include <gtest/gtest.h>

#include "app/screens/account/account_link_sheet_presenter.hpp"
#include "tests/app/account/account_test_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

using testing::AccountServiceTest;
using testing::processEventsUntil;
using testing::sampleSession;
using tilora::testing::LoopbackAccountServer;
using Server = LoopbackAccountServer;

// The first summary is the device's region and the second the account's. The order matters: the
// title test expects 1234 hexes and 56789 LR as the device's stats and "Summit" as the account's
// name.
const AccountRegionConflict sampleConflict{AccountRegionSummary{"pd", "Harbor Reach", 1234, 56789},
                                           AccountRegionSummary{"pa", "Summit", 3, 9}};

class AccountLinkSheetTest : public AccountServiceTest {
 protected:
  // The base set-up comes first because service() builds the account service on its first call,
  // from preferences that must already hold the loopback address. Opening in signIn mode means
  // each test starts with the sheet showing.
  void SetUp() override {
    AccountServiceTest::SetUp();
    sheet.setService(&service());
    sheet.setViewModel(vm.get());
    vm->openAccountLinkSheet(AccountLinkSheetMode::signIn);
  }
  // Returns at once, without handling an event, when nothing is submitting, so it relies on a
  // submission raising isSubmitting() before the call returns. False means the deadline passed,
  // which is why callers assert on it.
  bool waitIdle() {
    return processEventsUntil([this] { return !sheet.isSubmitting(); });
  }

  testing::ViewModelHarness harness;
  // The view model needs the harness, so the harness is declared above it. The sheet comes last
  // and is destroyed first, while the view model and the base fixture's service it points to still
  // exist.
  std::unique_ptr<GameViewModel> vm = harness.start();
  AccountLinkSheetPresenter sheet;
};

TEST_F(AccountLinkSheetTest, SendCodeFollowsTheAddressRules) {
  // Appended: GCC 12 reports a false out-of-bounds copy for `std::string&& + "..."`.
  std::string overlong(250, 'a');
  // 250 + 7 = 257 characters in an otherwise well-formed address, so length is the one thing that
  // can refuse it.
  overlong += "@b.test";
  struct Case {
    std::string typed;
    bool enabled;
  };
  // Outer spaces and capitals are accepted. The other rows each break a rule: no dot in the
  // domain, a dot at its start, a dot at its end, a second @, a space inside, and too many
  // characters.
  const Case cases[] = {
      {"  Ada@Example.TEST  ", true},
      {"ada@example", false},
      {"ada@.example.test", false},
      {"ada@example.test.", false},
      {"a@b@example.test", false},
      {"ada lovelace@example.test", false},
      {overlong, false},
  };
  for (const auto& c : cases) {
    sheet.setEmailInput(QString::fromStdString(c.typed));
    EXPECT_EQ(sheet.canSendCode(), c.enabled) << c.typed;
  }
}

TEST_F(AccountLinkSheetTest, VerifyFollowsTheCodeRules) {
  struct Case {
    std::string typed;
    bool enabled;
  };
  // Spaces don't count: "123 456" passes as six digits. Eight also pass, while five, nine and none
  // are refused. No code was requested here, so the button follows the typed code and not the
  // step.
  const Case cases[] = {{"123 456", true}, {"12345678", true}, {"12345", false}, {"123456789", false}, {"", false}};
  for (const auto& c : cases) {
    sheet.setCodeInput(QString::fromStdString(c.typed));
    EXPECT_EQ(sheet.canVerify(), c.enabled) << c.typed;
  }
}

TEST_F(AccountLinkSheetTest, TitlesFollowConflictThenStepThenMode) {
  EXPECT_EQ(sheet.title(), "Sign In");
  vm->openAccountLinkSheet(AccountLinkSheetMode::linkEmail);
  EXPECT_EQ(sheet.title(), "Link Email");

  // The reply is queued before the submission, so it is ready when the request arrives.
  server.reply(Server::requestLinkPath, Server::ok());
  sheet.setEmailInput(" Ada@Example.TEST ");
  sheet.submitEmail();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sheet.step(), AccountLinkSheetPresenter::EnterCode);
  EXPECT_EQ(sheet.title(), "Enter 8-digit code");
  // The address is shown trimmed and in lower case, not as typed.
  EXPECT_EQ(sheet.addressBeingVerified(), "ada@example.test");

  // The conflict is put straight into the view model while the sheet is still on the code step, so
  // the new title proves that a conflict outranks the step.
  vm->safety().setPendingAccountConflict(sampleConflict);
  EXPECT_EQ(sheet.title(), "Choose Region to Keep");
  EXPECT_EQ(sheet.deviceRegionStats(), "1234 Hexes · ⬡ 56789 LR");
  EXPECT_EQ(sheet.accountRegionName(), "Summit");
}

TEST_F(AccountLinkSheetTest, ReturnWithABadAddressShowsTheErrorAndSendsNothing) {
  sheet.setEmailInput("not-an-address");
  // Called without asking canSendCode() first, so submitEmail() has to check the address itself
  // and leave the step where it was.
  sheet.submitEmail();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sheet.errorMessage(), "Enter a valid email address.");
  EXPECT_EQ(sheet.step(), AccountLinkSheetPresenter::EnterEmail);
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(AccountLinkSheetTest, WhileSubmittingNothingElseStartsAndTheSheetStaysOpen) {
  // The 400 ms stall keeps the request open while the checks below run. They don't turn the event
  // loop, so no answer can arrive between them.
  server.reply(Server::requestLinkPath, Server::stalled(std::chrono::milliseconds(400)));
  sheet.setEmailInput("ada@example.test");
  sheet.submitEmail();
  EXPECT_TRUE(sheet.isSubmitting());
  EXPECT_FALSE(sheet.canSendCode());
  sheet.submitEmail();
  EXPECT_FALSE(sheet.cancel());
  EXPECT_TRUE(vm->isShowingAccountLinkSheet());
  ASSERT_TRUE(waitIdle());
  // Counted after the wait, so a second request started by the repeated submitEmail() would have
  // shown up here.
  EXPECT_EQ(server.requests(Server::requestLinkPath).size(), 1u);
  EXPECT_EQ(sheet.step(), AccountLinkSheetPresenter::EnterCode);
}

TEST_F(AccountLinkSheetTest, ResendKeepsTheCodeAndChangeEmailClearsIt) {
  // Two replies are needed, one for the first send and one for the resend.
  server.reply(Server::requestLinkPath, Server::ok(), 2);
  sheet.setEmailInput("ada@example.test");
  sheet.submitEmail();
  ASSERT_TRUE(waitIdle());
  // Four digits are too few to verify, which shows that the resend keeps even an unfinished code.
  sheet.setCodeInput("1234");
  sheet.submitEmail();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sheet.codeInput(), "1234");
  EXPECT_EQ(sheet.step(), AccountLinkSheetPresenter::EnterCode);
  sheet.changeEmail();
  EXPECT_EQ(sheet.codeInput(), "");
  EXPECT_EQ(sheet.emailInput(), "ada@example.test");
  EXPECT_EQ(sheet.step(), AccountLinkSheetPresenter::EnterEmail);
}

TEST_F(AccountLinkSheetTest, AConflictTurnsIntoTheRegionChoiceAndAChoiceClosesTheSheet) {
  const Json device = sampleConflict.deviceRegion.toJson();
  const Json account = sampleConflict.accountRegion.toJson();
  // One submitCode() makes two requests: the code is verified, then the device is linked. The
  // conflict comes from the second, so the sign-in itself has already succeeded by then.
  server.reply(Server::verifyPath, Server::verified("u-1", "ada@example.test", "acc", "ref", 3600));
  server.reply(Server::linkDevicePath, Server::conflict(device, account));
  sheet.setEmailInput("ada@example.test");
  sheet.setCodeInput("12345678");
  sheet.submitCode();
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(sheet.hasConflict());
  // The conflict was written to JSON for the server and read back from its answer, so equality
  // covers every compared field of the round trip.
  EXPECT_EQ(vm->pendingAccountConflict(), sampleConflict);
  EXPECT_TRUE(vm->isShowingAccountLinkSheet());
  EXPECT_EQ(server.requests(Server::linkDevicePath)[0].jsonBody()["devicePlayerId"], vm->deviceGuestPlayerID());

  // A failed choice keeps both cards with the error below.
  server.reply(Server::resolveLinkPath, Server::htmlServerError());
  sheet.resolveConflict(AccountLinkSheetPresenter::KeepAccount);
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sheet.errorMessage(), "Request failed (HTTP 500).");
  EXPECT_TRUE(sheet.hasConflict());

  server.reply(Server::resolveLinkPath, Server::linked("adopted_account", "pa"));
  sheet.resolveConflict(AccountLinkSheetPresenter::KeepAccount);
  // Checked before waiting: the old error goes as soon as the new attempt starts, not when its
  // answer arrives.
  EXPECT_EQ(sheet.errorMessage(), "");
  ASSERT_TRUE(waitIdle());
  // The failed attempt was also recorded under this path, so the last request is the one to read.
  EXPECT_EQ(server.requests(Server::resolveLinkPath).back().jsonBody()["choice"], "keep_account");
  EXPECT_FALSE(vm->isShowingAccountLinkSheet());
  EXPECT_FALSE(vm->pendingAccountConflict());
  EXPECT_EQ(vm->statusBanner(), "Signed in.");
}

TEST_F(AccountLinkSheetTest, CancelDropsOnlyTheConflictAndKeepsTheSession) {
  storeSession(sampleSession(clock.now().addingSeconds(3600)));
  // SetUp() already built a service with an empty vault. Dropping it makes the next service() call
  // build one that loads the stored session, and the sheet must then be given the new pointer.
  service_.reset();
  sheet.setService(&service());
  vm->safety().setPendingAccountConflict(sampleConflict);
  EXPECT_TRUE(sheet.cancel());
  EXPECT_FALSE(vm->pendingAccountConflict());
  EXPECT_FALSE(vm->isShowingAccountLinkSheet());
  EXPECT_TRUE(service().isLinked());
}

TEST_F(AccountLinkSheetTest, AWrongCodeShowsTheServersTextAsIs) {
  // The text holds markup characters on purpose: the message must come through with none of them
  // escaped or removed.
  server.reply(Server::verifyPath, Server::json(400, {{"error", "<b>Nope</b> & try again"}}));
  sheet.setEmailInput("ada@example.test");
  sheet.setCodeInput("12345678");
  sheet.submitCode();
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(sheet.errorMessage(), "<b>Nope</b> & try again");
  EXPECT_TRUE(vm->isShowingAccountLinkSheet());
}

// No account address and no game server: the sheet says so before anything
// is typed, will not send, and a request made anyway fails at once in the
// game's words without reaching any server.
TEST_F(AccountLinkSheetTest, WithNoServerSetUpTheSheetSaysSoAndSendsNothing) {
  // Removes the address that the fixture's set-up stored, leaving the account API without one.
  preferences.remove("tilora.account.apiBaseURL");
  const std::string notice =
      "No game server is set up: accounts and sign-in are unavailable, and your progress stays on this device.";
  EXPECT_EQ(sheet.errorMessage().toStdString(), notice);
  sheet.setEmailInput("ada@example.test");
  EXPECT_FALSE(sheet.canSendCode());
  testing::Awaited<std::monostate> done;
  // Goes past the sheet, whose button is disabled, to show that the service refuses by itself with
  // the same notice.
  service().requestCode("ada@example.test", done.callback());
  ASSERT_TRUE(done.wait());
  EXPECT_EQ(done.message(), notice);
  EXPECT_TRUE(server.requests().empty());
  // An address set for the account API is enough to send.
  preferences.setString("tilora.account.apiBaseURL", server.baseURL());
  // Neither the sheet nor the service was rebuilt and the address was not typed again, so the
  // setting must be read afresh on each query.
  EXPECT_TRUE(sheet.canSendCode());
  EXPECT_EQ(sheet.errorMessage().toStdString(), "");
}

}  // namespace
}  // namespace tilora::app
