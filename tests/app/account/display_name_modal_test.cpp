// The display-name modal against a scripted port: the core validator's
// rules and grapheme counts, the pause before a server check and the
// dropping of stale answers, the Game Center chip, confirm and its cues,
// and the close paths.
#include <gtest/gtest.h>

#include <deque>

#include "app/screens/account/display_name_modal_presenter.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "tests/app/account/account_test_fixture.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"

namespace tilora::app {
namespace {

using testing::processEventsUntil;
using Kind = DisplayNameAvailability::Kind;

// Stands in for the game behind the modal. It records each name it is asked about and keeps the
// answer callback without calling it, so a test can look at the modal while a check or a confirm
// is open and then release any verdict it likes.
class ScriptedNamePort final : public DisplayNamePort {
 public:
  bool dismissable = true;
  std::string suggestion;
  std::optional<std::string> alias;
  // Names are kept exactly as the modal passed them, so the tests can tell raw text from tidied
  // text.
  std::vector<std::string> checked;
  std::vector<std::string> confirmed;
  // Held answers, released by the test.
  std::deque<Answer> pendingChecks;
  std::deque<Answer> pendingConfirms;
  int closes = 0;

  bool canDismiss() const override { return dismissable; }
  std::string suggestedName() const override { return suggestion; }
  std::optional<std::string> gameCenterAlias() const override { return alias; }
  void checkAvailability(const std::string& name, Answer answer) override {
    checked.push_back(name);
    pendingChecks.push_back(std::move(answer));
  }
  void confirm(const std::string& name, Answer answer) override {
    confirmed.push_back(name);
    pendingConfirms.push_back(std::move(answer));
  }
  void close() override { ++closes; }
};

class DisplayNameModalTest : public ::testing::Test {
 protected:
  // Only the port and the cues are connected. The modal is not opened, so a test that needs the
  // suggested name sets it and calls open() itself.
  void SetUp() override {
    modal.setPort(&port);
    modal.setTactile(&services.tactile);
  }
  // The count is the total since the test began, as checked is never cleared: a second check is
  // awaited with 2. Waiting is needed because the modal pauses before it asks the port.
  bool waitForChecks(std::size_t count) {
    return processEventsUntil([&] { return port.checked.size() >= count; });
  }
  testing::SettingsServices services;
  ScriptedNamePort port;
  // Declared last so that it is destroyed before the port and the services it points to.
  DisplayNameModalPresenter modal;
};

TEST_F(DisplayNameModalTest, TheCoreValidatorJudgesAtOnceWithoutTheServer) {
  struct Case {
    std::string typed;
    Kind kind;
    std::string text;
    std::string counter;
  };
  // Counts are taken after trimming and folding runs of spaces into one. "  Ada   Lovelace "
  // counts 3 + 1 + 8 = 12, and "abcdefghij  klmnopqrst" counts 10 + 1 + 10 = 21, one over the
  // limit. Reserved names match in any case.
  const Case cases[] = {
      {"   ", Kind::idle, "2–20 characters • Letters, numbers, spaces, '-' or '_'", "0/20"},
      {"yOu", Kind::invalid, "'You' is reserved. Pick a unique player name.", "3/20"},
      {"a", Kind::invalid, "Enter at least 2 characters.", "1/20"},
      {"abcdefghij  klmnopqrst", Kind::invalid, "Keep your display name within 20 characters.", "21/20"},
      {"Ada!", Kind::invalid, "Use only letters, numbers, spaces, '-' or '_'.", "4/20"},
      {"__--", Kind::invalid, "Include at least one letter or number.", "4/20"},
      // Counted as the player sees them: an accented letter written as two
      // code points is one character.
      {"Jose\u0301", Kind::checking, "Checking uniqueness on server...", "4/20"},
      {"  Ada   Lovelace ", Kind::checking, "Checking uniqueness on server...", "12/20"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    modal.setDraftName(QString::fromStdString(c.typed));
    EXPECT_EQ(modal.availability().kind, c.kind);
    EXPECT_EQ(modal.statusText().toStdString(), c.text);
    EXPECT_EQ(modal.counterText().toStdString(), c.counter);
    EXPECT_EQ(modal.isOverLimit(), c.counter == "21/20");
    // A name that passes the local rules can be submitted while its server check is still pending.
    EXPECT_EQ(modal.canSubmit(), c.kind == Kind::checking);
  }
  // The loop above never turns the event loop, so the valid "José" draft was replaced before its
  // pause ended. The one name sent still has its outer and repeated spaces: the port gets the raw
  // text.
  ASSERT_TRUE(waitForChecks(1));
  // Only the last, valid name reached the server.
  EXPECT_EQ(port.checked, (std::vector<std::string>{"  Ada   Lovelace "}));
}

TEST_F(DisplayNameModalTest, TypingQuicklyMakesOneCheckAndOnlyTheCurrentAnswerShows) {
  // All five drafts are set without handling events. Each restarts the pause, so one check goes
  // out, for the last.
  for (const char* typed : {"A", "Ad", "Ada", "Ada_", "Ada_9"}) modal.setDraftName(typed);
  ASSERT_TRUE(waitForChecks(1));
  EXPECT_EQ(port.checked, (std::vector<std::string>{"Ada_9"}));

  // The name changes while the answer is on its way: that answer is dropped.
  modal.setDraftName("Ada_99");
  // Answers the first check after the draft has moved on. If it were accepted, the modal would
  // show "Ada_9" as taken while the field reads "Ada_99".
  port.pendingChecks.front()(DisplayNameAvailability::taken("Ada_9"));
  port.pendingChecks.pop_front();
  EXPECT_EQ(modal.availability().kind, Kind::checking);
  ASSERT_TRUE(waitForChecks(2));
  // The first answer was popped, so the front is now the one for "Ada_99".
  port.pendingChecks.front()(DisplayNameAvailability::available("Ada_99"));
  EXPECT_EQ(modal.statusText(), "\"Ada_99\" is available");
  EXPECT_TRUE(modal.canSubmit());
}

TEST_F(DisplayNameModalTest, VerdictsDecideWhetherConfirmIsOpen) {
  struct Case {
    DisplayNameAvailability verdict;
    std::string text;
    bool canSubmit;
  };
  // Of these verdicts only a taken name closes confirm. A failed check and a missing server both
  // leave it open, each with its own text.
  const Case cases[] = {
      {DisplayNameAvailability::taken("Ada"), "\"Ada\" is already taken. Choose another.", false},
      {DisplayNameAvailability::networkError("offline"), "Verification error: offline", true},
      {DisplayNameAvailability::available("Ada"), "\"Ada\" is available", true},
      {DisplayNameAvailability::unchecked("Ada"),
       "No game server is set up: names aren't compared with other players', and yours is kept on this device.",
       true},
  };
  // Serves as both name suffix and running total: the drafts are Ada0 to Ada3, each different from
  // the last so that each starts a check, and the waits are for 1 to 4.
  std::size_t checks = 0;
  for (const auto& c : cases) {
    modal.setDraftName(QString::fromStdString("Ada" + std::to_string(checks)));
    ASSERT_TRUE(waitForChecks(++checks));
    // Earlier answers stay in the queue, so the newest is at the back. The verdict says "Ada"
    // while the draft is "Ada0" or later, and it is still shown: the name inside an answer is not
    // what marks it as stale.
    port.pendingChecks.back()(c.verdict);
    EXPECT_EQ(modal.statusText().toStdString(), c.text);
    EXPECT_EQ(modal.canSubmit(), c.canSubmit);
  }
}

TEST_F(DisplayNameModalTest, OpeningFillsTheSuggestionAndChecksIt) {
  // Set before open(), which copies the suggestion into the draft and checks it like a typed name.
  port.suggestion = "Harbor";
  modal.open();
  EXPECT_EQ(modal.draftName(), "Harbor");
  ASSERT_TRUE(waitForChecks(1));
  EXPECT_EQ(port.checked.front(), "Harbor");
}

TEST_F(DisplayNameModalTest, TheGameCenterChipOffersOnlyAUsableDifferentAlias) {
  struct Case {
    std::optional<std::string> alias;
    std::string entered;
    std::string chip;
  };
  // No chip appears for a missing alias, for "PLAYER" or "You", or for an alias equal to the draft
  // once case and repeated spaces are ignored. The last alias is usable and is offered tidied, as
  // "Star Fox".
  const Case cases[] = {
      {std::nullopt, "", ""},       {"PLAYER", "", ""},   {"You", "", ""},
      {"Star Fox", "star   fox", ""}, {" Star  Fox ", "Ada", "Star Fox"},
  };
  for (const auto& c : cases) {
    port.alias = c.alias;
    modal.setDraftName(QString::fromStdString(c.entered));
    EXPECT_EQ(modal.gameCenterSuggestion().toStdString(), c.chip) << c.alias.value_or("<none>");
  }
  // Works on the last row's state, where the chip offers "Star Fox" over the draft "Ada". Taking
  // it counts as typing, so a new check begins.
  modal.useGameCenterSuggestion();
  EXPECT_EQ(modal.draftName(), "Star Fox");
  EXPECT_EQ(modal.availability().kind, Kind::checking);
}

TEST_F(DisplayNameModalTest, ConfirmLocksTheModalAndCuesItsResult) {
  port.dismissable = true;
  modal.setDraftName("Ada");
  // Cleared after typing, so the totals below start from the confirm.
  services.performer.clear();
  modal.submitName();
  EXPECT_TRUE(modal.isSubmitting());
  // While the confirm is open, a second submit is ignored and close() is refused even though the
  // port allows dismissal.
  modal.submitName();
  EXPECT_FALSE(modal.close());
  EXPECT_EQ(port.confirmed.size(), 1u);
  EXPECT_EQ(port.closes, 0);

  port.pendingConfirms.front()(DisplayNameAvailability::taken("Ada"));
  port.pendingConfirms.pop_front();
  EXPECT_FALSE(modal.isSubmitting());
  EXPECT_EQ(modal.statusText(), "\"Ada\" is already taken. Choose another.");
  EXPECT_FALSE(modal.canSubmit());
  const auto afterFailure = services.performer.total();
  // The failure's cue may play more than one haptic, so only a minimum is checked and the total is
  // kept as the base for the next comparison.
  EXPECT_GE(afterFailure, 1u);

  // A new draft lifts the "taken" verdict and opens confirm again, without waiting for a check.
  modal.setDraftName("Ada2");
  modal.submitName();
  port.pendingConfirms.front()(DisplayNameAvailability::available("Ada2"));
  // Success adds exactly one haptic to the earlier total, and the modal can be closed again
  // afterwards.
  EXPECT_EQ(services.performer.total(), afterFailure + 1);
  EXPECT_TRUE(modal.close());
  EXPECT_EQ(port.closes, 1);
}

TEST_F(DisplayNameModalTest, TheMandatoryPromptCannotBeClosed) {
  port.dismissable = false;
  EXPECT_EQ(modal.title(), "Choose Your Display Name");
  EXPECT_FALSE(modal.close());
  EXPECT_EQ(port.closes, 0);
  // The modal is not told of the change, so the title must ask the port each time it is read.
  port.dismissable = true;
  EXPECT_EQ(modal.title(), "Update Display Name");
}

// No game server is set up here: the name is refused by the rules alone,
// and a good one is kept on this device rather than failing on a server
// that is not there.
TEST_F(DisplayNameModalTest, TheGamesPortValidatesAndKeepsANameWithoutAServer) {
  // The real port over the view model is tested directly here, and the scripted port plays no
  // part.
  ViewModelDisplayNamePort offline(*services.vm);
  std::optional<DisplayNameAvailability> answer;
  offline.checkAvailability("you", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, DisplayNameAvailability::invalid("'You' is reserved. Pick a unique player name."));
  // Reset before each request. Otherwise the next wait would end at once on the previous answer.
  answer.reset();
  offline.checkAvailability("Ada", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(*answer, DisplayNameAvailability::unchecked("Ada"));
  answer.reset();
  offline.confirm("Ada", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  // The check could only say "unchecked", but confirming reports "available", because the name has
  // now been accepted and stored.
  EXPECT_EQ(*answer, DisplayNameAvailability::available("Ada"));
  EXPECT_EQ(services.vm->chosenPlayerDisplayName(), std::optional<std::string>("Ada"));
}

// The game's port asks through the settings family: what it answers the
// modal is the status the view model publishes for the same request.
TEST_F(DisplayNameModalTest, TheGamesPortAnswersWithTheStatusTheViewModelPublishes) {
  ViewModelDisplayNamePort offline(*services.vm);
  std::optional<DisplayNameAvailability> answer;
  offline.checkAvailability("you", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(services.vm->displayNameStatus(), GameViewModel::NameInvalid);
  EXPECT_EQ(services.vm->displayNameStatusText().toStdString(), answer->text);
  answer.reset();
  offline.confirm("Ada", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(services.vm->displayNameStatus(), GameViewModel::NameAvailable);
  // For an available name the view model publishes the bare name, not the sentence the modal
  // builds from it.
  EXPECT_EQ(services.vm->displayNameStatusText().toStdString(), "Ada");
}

// The prompt's other reads and its close go through the settings family too.
TEST_F(DisplayNameModalTest, TheGamesPortSuggestsTheChosenNameAndClosesThePrompt) {
  ViewModelDisplayNamePort offline(*services.vm);
  std::optional<DisplayNameAvailability> answer;
  // A name has to be chosen first: it is what suggestedName() returns below.
  offline.confirm("Ada", [&](DisplayNameAvailability a) { answer = a; });
  ASSERT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
  EXPECT_EQ(offline.suggestedName(), "Ada");
  EXPECT_EQ(offline.gameCenterAlias(), std::nullopt);
  services.vm->settings().openDisplayNameEditor();
  ASSERT_TRUE(services.vm->isShowingDisplayNamePrompt());
  EXPECT_TRUE(offline.canDismiss());
  offline.close();
  EXPECT_FALSE(services.vm->isShowingDisplayNamePrompt());
  // Closing only hides the prompt and leaves the chosen name in place.
  EXPECT_EQ(services.vm->chosenPlayerDisplayName(), std::optional<std::string>("Ada"));
}

}  // namespace
}  // namespace tilora::app
