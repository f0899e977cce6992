// What the player is told about the program's storage: a failed save shows
// a banner naming where, once per kind of failure, and a marker that stays
// while saves keep failing and goes with the next stored save; an unreadable
// saved world and an insecure stored server address each show their banner
// from start-up on. A reset the server sets off is never made without a copy.
#include <QTest>
#include <gtest/gtest.h>

#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::RefusingStore;
using testing::ampleWait;
using testing::ViewModelHarness;

// The refusing stores below match this key as a prefix, so a key that merely begins with it is
// refused as well.
constexpr const char* alertWorldKey = GameViewModel::savedWorldSnapshotKey;

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

TEST(StorageAlertsTest, AFailedSaveIsToldOnceWithWhereAndMarkedUntilASaveIsStored) {
  ViewModelHarness h;
  auto store = std::make_unique<RefusingStore>();
  store->refuses = [](const std::string& key) { return key.starts_with(alertWorldKey); };
  // Taken before the store is moved into the harness: the move hands over ownership but the object
  // stays where it is, so the test can change the rule later through this reference.
  RefusingStore& refusing = *store;
  h.prefs = std::move(store);
  auto vm = h.start(ViewModelHarness::mockClient());
  StorageAlerts& alerts = vm->settings().storageAlerts();
  // The store has been refusing since start-up, yet nothing is told until a write of the world is
  // really tried.
  EXPECT_FALSE(alerts.hasBanner());
  writableEngine(*vm).setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  vm->setCustomFactionColor("#22C55E");  // saves the world
  // Told as the write fails, not at the next save.
  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isSavingFailing(); }, ampleWait));
  // The banner has to carry three things at once: what failed, the place the alerts name as their
  // location, and the reason.
  ASSERT_TRUE(alerts.hasBanner());
  EXPECT_TRUE(contains(alerts.banner(), "Saving failed"));
  EXPECT_TRUE(contains(alerts.banner(), alerts.location()));
  EXPECT_TRUE(contains(alerts.banner(), "disk full"));
  EXPECT_FALSE(alerts.failingMarkerText().isEmpty());

  // The same kind again: the marker stays, the banner does not come back.
  alerts.dismissBanner();
  // The colours alternate through the test, so each call is a real change and not a repeat of the
  // value already set.
  vm->setCustomFactionColor("#3B82F6");
  // The refused write has to be over before the checks. Without the wait, a missing banner could
  // just mean that the write had not been tried yet.
  vm->waitForWorldSave();
  EXPECT_FALSE(alerts.hasBanner());
  EXPECT_TRUE(alerts.isSavingFailing());

  // From here on no key is refused, so the next save is stored and has to take the marker away.
  refusing.refuses = [](const std::string&) { return false; };
  vm->setCustomFactionColor("#22C55E");
  vm->waitForWorldSave();
  EXPECT_FALSE(alerts.isSavingFailing());
  EXPECT_TRUE(alerts.failingMarkerText().isEmpty());
}

// Unlike in the test above, the banner is not dismissed by hand: the stored save itself has to
// take it down. That save also ends the "already told" state, so a later failure of the same kind
// raises the banner again.
TEST(StorageAlertsTest, TheFailedSaveBannerGoesWithTheMarkerAndAnotherFailureIsToldAgain) {
  ViewModelHarness h;
  auto store = std::make_unique<RefusingStore>();
  store->refuses = [](const std::string& key) { return key.starts_with(alertWorldKey); };
  RefusingStore& refusing = *store;
  h.prefs = std::move(store);
  auto vm = h.start(ViewModelHarness::mockClient());
  StorageAlerts& alerts = vm->settings().storageAlerts();
  writableEngine(*vm).setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  vm->setCustomFactionColor("#22C55E");
  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isSavingFailing(); }, ampleWait));
  ASSERT_TRUE(contains(alerts.banner(), "Saving failed"));

  refusing.refuses = [](const std::string&) { return false; };
  vm->setCustomFactionColor("#3B82F6");
  vm->waitForWorldSave();
  EXPECT_FALSE(alerts.isSavingFailing());
  EXPECT_FALSE(alerts.hasBanner()) << alerts.banner();

  refusing.refuses = [](const std::string& key) { return key.starts_with(alertWorldKey); };
  vm->setCustomFactionColor("#22C55E");
  // The marker was seen to be off after the stored save, so this wait can end only on the new
  // failure, not on what the first one left behind.
  ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.isSavingFailing(); }, ampleWait));
  EXPECT_TRUE(contains(alerts.banner(), "Saving failed"));
}

// Works on the alerts object alone, without a store or a view model. The second report takes the
// banner over from the failed save, and a stored save says nothing about unreadable data, so it
// must not remove that text.
TEST(StorageAlertsTest, AStoredSaveLeavesTheBannerOfAnotherProblem) {
  StorageAlerts alerts("/somewhere");
  alerts.report(StorageProblem::saveFailed, "disk full");
  alerts.report(StorageProblem::savedDataUnreadable, "world.json: bad");
  const std::string banner = alerts.banner();
  ASSERT_TRUE(contains(banner, "could not be read"));
  alerts.saveSucceeded();
  EXPECT_EQ(alerts.banner(), banner);
}

// The harness keeps its own store here, and the place told to the player must be exactly that
// store's directory.
TEST(StorageAlertsTest, TheLocationOfAFileStoreIsItsDirectory) {
  ViewModelHarness h;
  auto vm = h.start(ViewModelHarness::mockClient());
  EXPECT_EQ(vm->settings().storageAlerts().location(), h.dir.path().toStdString());
}

// One row: a label for the trace, a plain function that spoils the store (a lambda without
// captures converts to it), and a piece of text the banner must contain.
struct StartUpProblem {
  const char* name;
  void (*store)(PreferenceStore&);
  const char* banner;
};

// The JSON of the first row breaks off before its closing brace, so it cannot be parsed. The
// second row stores a well-formed address, but with plain http.
const StartUpProblem startUpProblems[] = {
    {"an unreadable saved world",
     [](PreferenceStore& prefs) { prefs.setData(alertWorldKey, "{\"hasPlacedHomeBase\": true, \"tiles\": 7"); },
     "could not be read"},
    {"an insecure stored server address",
     [](PreferenceStore& prefs) {
       prefs.setString("tilora.supabase.url", "http://example.com");
       prefs.setString("tilora.supabase.anonKey", "a-key");
     },
     "not secure"},
};

TEST(StorageAlertsTest, StartUpProblemsShowTheirBannerOnEveryScreen) {
  for (const StartUpProblem& problem : startUpProblems) {
    SCOPED_TRACE(problem.name);
    ViewModelHarness h;
    // Has to come before start: these problems are found while the view model starts, and nothing
    // is written to the store afterwards to bring them out.
    problem.store(*h.prefs);
    auto vm = h.start();
    const StorageAlerts& alerts = vm->settings().storageAlerts();
    ASSERT_TRUE(alerts.hasBanner());
    EXPECT_TRUE(contains(alerts.banner(), problem.banner)) << alerts.banner();
    EXPECT_FALSE(alerts.isSavingFailing());
    // One cause gives one problem: neither row may also be counted as a failed save.
    EXPECT_EQ(alerts.problems().size(), 1u);
  }
}

TEST(StorageAlertsTest, AServerLedResetWithoutRoomForTheCopyResetsNothing) {
  ViewModelHarness h;
  auto store = std::make_unique<RefusingStore>();
  // Refuses the backup copies alone, so the world itself is still stored and only the copy made
  // ahead of a reset can fail.
  store->refuses = [](const std::string& key) { return key.starts_with(preferenceBackupPrefix); };
  h.prefs = std::move(store);
  auto vm = h.start(ViewModelHarness::mockClient());
  writableEngine(*vm).setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  vm->setCustomFactionColor("#22C55E");
  vm->waitForWorldSave();
  // Read after the wait, so it is the finished save that the store must still hold, unchanged, at
  // the end.
  const auto world = h.prefs->data(alertWorldKey);
  ASSERT_TRUE(world);
  EXPECT_FALSE(vm->resetAfterServerLostPlayer("reset"));
  // Moves the clock on by the confirmation spacing, so the second report is not turned down for
  // following the first too closely. What stops the reset then is the refused copy.
  h.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  EXPECT_FALSE(vm->resetAfterServerLostPlayer("reset"));
  // Nothing may be half reset: the generation has not moved, the stored world is the same, and the
  // engine still has its home base in memory.
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_EQ(h.prefs->data(alertWorldKey), world);
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(vm->errorBanner().has_value());
  // A refused copy counts as a failed save too, although the last save of the world went through.
  EXPECT_TRUE(vm->settings().storageAlerts().isSavingFailing());
}

}  // namespace
}  // namespace tilora::app
