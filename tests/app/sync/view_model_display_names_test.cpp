// The display-name modal's operations on the view model: the status it binds
// to while a check or confirmation runs and once it is answered, the answer
// of an older request never shown over a newer one, and the prompt's close.
#include <QSignalSpy>

#include "app/viewmodel/sync/online_sync.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

// Runs name checks and confirmations against the loopback backend and reads back the status code
// and text the view model exposes. The fixture waits for boot and idle first, so no start-up work
// mixes with a test's own requests. A test then issues a request, may read the status it has at
// once, and waits through `answered()` before judging the final one. Scripted replies stand in
// where a failing or slow server is needed.
class ViewModelDisplayNamesTest : public LiveWorldTest {
 protected:
  void SetUp() override {
    start();
    ASSERT_TRUE(booted());
    ASSERT_TRUE(idle());
  }
  bool answered() { return idle(); }
  int status() const { return vm->displayNameStatus(); }
  std::string text() const { return vm->displayNameStatusText().toStdString(); }
};

TEST_F(ViewModelDisplayNamesTest, ACheckShowsCheckingThenItsAnswer) {
  // The stored name is "Ranger" and the check asks for "ranger", so the taken case passes only if
  // case is ignored. The status text still keeps the spelling that was typed, while "  Nova "
  // comes back trimmed.
  backend.setRows("players", {playerRowJson("player-other", "Ranger", std::nullopt),
                              playerRowJson(remoteID, "Mira", std::nullopt)});
  struct Case {
    std::string name;
    int status;
    std::string text;
  };
  const Case cases[] = {
      {"  Nova ", GameViewModel::NameAvailable, "Nova"},
      {"ranger", GameViewModel::NameTaken, "ranger"},
  };
  for (const Case& c : cases) {
    // A new spy for each case, so the count of 2 is exactly one change to checking and one to the
    // answer.
    QSignalSpy changes(vm.get(), &GameViewModel::displayNameStatusChanged);
    vm->settings().checkDisplayNameAvailability(QString::fromStdString(c.name));
    EXPECT_EQ(status(), GameViewModel::NameChecking) << c.name;
    ASSERT_TRUE(answered());
    EXPECT_EQ(status(), c.status) << c.name;
    EXPECT_EQ(text(), c.text) << c.name;
    EXPECT_EQ(changes.count(), 2) << c.name;
  }
  // A name the validator refuses is answered at once, with its message.
  vm->settings().checkDisplayNameAvailability("x");
  // Read without waiting: a refusal by the validator must already be in place when the call
  // returns.
  EXPECT_EQ(status(), GameViewModel::NameInvalid);
  EXPECT_FALSE(text().empty());
  // Scripted only now, so the two checks in the table were answered from the rows set above.
  backend.script("GET", "/rest/v1/players", tilora::testing::ScriptedReply{500, "<html>down</html>", "text/html"});
  vm->settings().checkDisplayNameAvailability("Nova");
  ASSERT_TRUE(answered());
  EXPECT_EQ(status(), GameViewModel::NameNetworkError);
}

TEST_F(ViewModelDisplayNamesTest, AnOlderRequestsLateAnswerDoesNotReplaceTheNewerOne) {
  backend.script("GET", "/rest/v1/players", delayedReply(300));
  vm->settings().checkDisplayNameAvailability("Nova");
  // The slow request must have reached the backend before the second check starts; otherwise
  // nothing would be in flight to arrive late.
  ASSERT_TRUE(requested("GET", "/rest/v1/players"));
  vm->settings().checkDisplayNameAvailability("x");
  ASSERT_EQ(status(), GameViewModel::NameInvalid);
  // Waits out the delayed reply. Without this the last check would only repeat the one before it.
  ASSERT_TRUE(answered());
  EXPECT_EQ(status(), GameViewModel::NameInvalid);
}

TEST_F(ViewModelDisplayNamesTest, AConfirmationSetsTheNameAndClosesThePromptThenItMayBeDismissed) {
  vm->settings().openDisplayNameEditor();
  ASSERT_TRUE(vm->isShowingDisplayNamePrompt());
  ASSERT_FALSE(vm->canDismissDisplayNamePrompt());
  vm->dismissDisplayNamePrompt();
  EXPECT_TRUE(vm->isShowingDisplayNamePrompt()) << "a player without a name must choose one";

  vm->settings().confirmPlayerDisplayName(" Nova ");
  EXPECT_EQ(status(), GameViewModel::NameChecking);
  ASSERT_TRUE(answered());
  EXPECT_EQ(status(), GameViewModel::NameAvailable);
  EXPECT_EQ(text(), "Nova");
  EXPECT_EQ(vm->chosenPlayerDisplayName(), "Nova");
  EXPECT_EQ(vm->suggestedPlayerDisplayNameText(), "Nova");
  EXPECT_FALSE(vm->isShowingDisplayNamePrompt());

  // The confirmation left the status at available; opening the editor again must clear it to idle.
  vm->settings().openDisplayNameEditor();
  EXPECT_EQ(status(), GameViewModel::NameIdle);
  EXPECT_TRUE(vm->canDismissDisplayNamePrompt());
  vm->dismissDisplayNamePrompt();
  EXPECT_FALSE(vm->isShowingDisplayNamePrompt());
}

}  // namespace
}  // namespace tilora::app::testing
