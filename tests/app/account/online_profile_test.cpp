// The Online & Profile page over a started view model and its account
// service: what it shows for each account and name state, the preview a
// neutral rival sees, the colour swatches and "Match Region", the realm
// summary and safety counts, the online reset (which leaves the privacy
// choices alone), the hand-over to other screens and the pickers' cue.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/screens/account/online_profile_presenter.hpp"
#include "app/services/account/account_link_service.hpp"
#include "core/location/safety_moderation_service.hpp"
#include "core/model/faction_color.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"

namespace tilora::app {
namespace {

// Counting the marks, rather than looking at one swatch, also catches a second swatch left
// selected. An entry without the key counts as not selected.
int selectedCount(const QVariantList& swatches) {
  int n = 0;
  for (const auto& s : swatches) n += s.toMap().value("selected").toBool() ? 1 : 0;
  return n;
}

class OnlineProfileTest : public ::testing::Test {
 protected:
  // The scheduler goes in before the view model, so no delayed action can reach a real timer. The
  // cues are cleared last, so that none played during set-up enter a test's totals.
  void SetUp() override {
    page.setTactile(&services.tactile);
    // Keeps the delay and the action instead of running a timer. Tests read the delay and call the
    // action themselves, with no real waiting.
    page.setScheduler([this](int delay, std::function<void()> action) {
      delays.push_back(delay);
      pending.push_back(std::move(action));
    });
    page.setViewModel(services.vm.get());
    services.performer.clear();
  }
  GameViewModel& vm() { return *services.vm; }

  testing::SettingsServices services;
  OnlineProfilePresenter page;
  std::vector<int> delays;
  std::vector<std::function<void()>> pending;
};

TEST_F(OnlineProfileTest, IdentityAndAccountRowsFollowTheirState) {
  // Read before any name is chosen, since the rows without one expect exactly this name.
  const std::string provisional = vm().remoteDisplayName();
  struct Case {
    std::optional<std::string> chosenName;
    std::optional<std::string> email;
    std::string name;
    std::string accountTitle;
    std::string accountSubtitle;
  };
  // The order matters because a chosen name is never taken back in the loop: the rows without one
  // must come first. The last row unlinks the account and shows that "Aurora" stays.
  const Case cases[] = {
      {std::nullopt, std::nullopt, provisional, "Not linked", "Link email to sync across devices"},
      {std::nullopt, "player@example.test", provisional, "player@example.test", "Cross-device sync active"},
      {"Aurora", "player@example.test", "Aurora", "player@example.test", "Cross-device sync active"},
      {"Aurora", std::nullopt, "Aurora", "Not linked", "Link email to sync across devices"},
  };
  for (const auto& c : cases) {
    if (c.chosenName) vm().safety().applyLinkedAccountOutcome(accountLinkOutcome::Linked{"player-x", c.chosenName});
    // An empty email unlinks, so each row sets the account state afresh whatever the row before it
    // left.
    vm().programServices().accounts->setLinkedSession(c.email);
    EXPECT_EQ(page.displayName().toStdString(), c.name);
    EXPECT_EQ(page.isLinked(), c.email.has_value());
    EXPECT_EQ(page.accountTitle().toStdString(), c.accountTitle);
    EXPECT_EQ(page.accountSubtitle().toStdString(), c.accountSubtitle);
  }
}

TEST_F(OnlineProfileTest, ThePreviewMasksTheNameUnlessPublic) {
  const std::string realName = vm().localPlayer().displayName;
  struct Case {
    int mode;
    bool real;
    std::string banner;
  };
  // The modes are positions in usernameModeNames(): 0 is Public, 1 Allies Only, 2 Anonymous. The
  // preview is for a neutral rival, so Allies Only masks the name just as Anonymous does.
  const Case cases[] = {
      {2, false, "Privacy Mode updated: Anonymous"},
      {1, false, "Privacy Mode updated: Allies Only"},
      {0, true, "Privacy Mode updated: Public"},
  };
  for (const auto& c : cases) {
    page.chooseUsernameMode(c.mode);
    EXPECT_EQ(page.usernameMode(), c.mode);
    const std::string preview = page.previewNameForRivals().toStdString();
    if (c.real) {
      EXPECT_EQ(preview, realName);
    } else {
      // rfind with position 0 is a prefix test. With the size check it means "Player #" plus four
      // more characters, 12 in all, without fixing which four.
      EXPECT_EQ(preview.rfind("Player #", 0), 0u) << preview;
      EXPECT_EQ(preview.size(), std::string("Player #0000").size()) << preview;
    }
    EXPECT_EQ(vm().statusBanner(), c.banner);
  }
  EXPECT_EQ(page.usernameModeNames(), (QStringList{"Public", "Allies Only", "Anonymous"}));
}

TEST_F(OnlineProfileTest, SwatchesMarkTheCurrentColourAndMatchRegionFollowsTheBeacon) {
  const auto& regions = FactionColorPreset::curatedRegionColors();
  const auto& beacons = FactionColorPreset::curatedAvatarColorways();
  // Asserted because index 1 of both lists is read below.
  ASSERT_GE(regions.size(), 2u);
  ASSERT_GE(beacons.size(), 2u);

  // Region and beacon start with the same colour, so there is nothing to match yet.
  EXPECT_FALSE(page.canMatchRegion());
  page.chooseRegionColor(QString::fromStdString(regions[1].hex()));
  EXPECT_EQ(selectedCount(page.regionSwatches()), 1);
  EXPECT_TRUE(page.regionSwatches()[1].toMap().value("selected").toBool());
  EXPECT_EQ(page.regionColorHex().toStdString(), regions[1].hex());

  // The beacon gets a preset that differs from the region's colour, which is what makes matching
  // possible.
  page.chooseBeaconColor(QString::fromStdString(beacons[1].hex()));
  EXPECT_TRUE(page.canMatchRegion());
  EXPECT_EQ(selectedCount(page.beaconSwatches()), 1);
  EXPECT_TRUE(page.beaconSwatches()[1].toMap().value("selected").toBool());

  // Afterwards both colours are equal, so the action switches itself off again.
  page.matchRegion();
  EXPECT_FALSE(page.canMatchRegion());
  EXPECT_EQ(vm().localAvatarColorHex(), vm().localFactionColorHex());

  // A colour outside the presets outlines no swatch.
  page.chooseRegionColor("#123456");
  EXPECT_EQ(selectedCount(page.regionSwatches()), 0);
}

TEST_F(OnlineProfileTest, SummaryAndSafetyRowsCountTheRealm) {
  const std::string local(GameWorldEngine::localPlayerID);
  // The expected texts are built from the engine's own figures, so the test holds whatever
  // territory and reserve the game starts with.
  const auto& engine = std::as_const(vm()).engine();
  EXPECT_EQ(page.ownedTerritoryText(), QStringLiteral("%1 Hexes").arg(engine.ownedTileCount(local)));
  EXPECT_EQ(page.reserveText(), QStringLiteral("⬡ %1 LR").arg(vm().localPlayer().lrBalance));
  EXPECT_EQ(page.tickIncomeText(), QStringLiteral("+%1 LR / tick").arg(engine.turnLRIncome(local)));

  EXPECT_EQ(page.safetySubtitle(), "0 blocked · Location safety & reports");
  // The view model is changed directly, with no call on the page, so the subtitle must follow the
  // current block list.
  vm().safety().blockPlayerID("rival-a");
  vm().safety().blockPlayerID("rival-b");
  EXPECT_EQ(page.safetySubtitle(), "2 blocked · Location safety & reports");
}

// The tick income says what the next turn credits, as the turn pill's rate
// does: a vault at or above its cap takes nothing.
TEST_F(OnlineProfileTest, TickIncomeIsWhatTheNextTurnCredits) {
  // The home base is placed first so that there is an income to credit. The page test above runs
  // without one.
  vm().tile().tapHex(0, 0);
  vm().tile().confirmHomeBasePlacement();
  ASSERT_TRUE(vm().engine().hasPlacedHomeBase());
  const std::string local(GameWorldEngine::localPlayerID);
  const auto& engine = std::as_const(vm()).engine();
  const std::int64_t income = engine.turnLRIncome(local);
  const std::int64_t cap = engine.maxReserveLRCapacity(local);
  // An income of 1 would make the first two rows the same and leave the partly credited turn
  // untested.
  ASSERT_GT(income, 1);
  struct Case {
    std::int64_t reserve;
    std::int64_t credited;
  };
  // The credit is the smaller of the income and the room left under the cap, and never below zero.
  // With an income of 5 and a cap of 100, reserves of 95, 99, 100 and 106 would be credited 5, 1,
  // 0 and 0.
  const Case cases[] = {{cap - income, income}, {cap - 1, 1}, {cap, 0}, {cap + 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reserve);
    // Grants the difference to the wanted reserve, not the reserve itself. The grant may pass the
    // cap, which the last row needs, and the assertion below confirms that the balance landed
    // there.
    vm().settings().grantDeveloperBonusLR(c.reserve - vm().localPlayer().lrBalance);
    ASSERT_EQ(vm().localPlayer().lrBalance, c.reserve);
    EXPECT_EQ(page.tickIncomeText(), QStringLiteral("+%1 LR / tick").arg(c.credited));
  }
}

TEST_F(OnlineProfileTest, ResetRestoresOnlineDefaultsButKeepsPrivacyChoices) {
  // Everything the reset should restore is first moved off its default, so a reset that missed one
  // would show.
  page.choosePresenceVisibility(2);
  page.choosePreferredRegion(2);
  page.setAllowTradeRouteProposals(false);
  page.setAllowAllianceInvites(false);
  page.setCrossPlayEnabled(false);
  page.chooseUsernameMode(2);
  // Flipped from its present value rather than set to a fixed one, so a reset that put the old
  // value back would be noticed.
  const bool delay = !page.delayWalkBroadcast();
  page.setDelayWalkBroadcast(delay);
  EXPECT_EQ(page.presenceLabel(), "Appear Offline");
  EXPECT_EQ(page.presenceDescription(), "Pause online activity heartbeats while playing quietly.");
  EXPECT_EQ(vm().gameSettings().online.preferredRegion, MatchmakingRegionPreference::europe);
  EXPECT_FALSE(page.allowTradeRouteProposals() || page.allowAllianceInvites() || page.crossPlayEnabled());

  page.resetOnlinePreferences();
  EXPECT_EQ(page.presenceVisibility(), 0);
  EXPECT_EQ(page.presenceLabel(), "Everyone");
  EXPECT_EQ(page.presenceDescription(), "Players nearby can see when you are active.");
  EXPECT_EQ(page.regionNames().value(page.preferredRegion()), "Auto (Nearest)");
  EXPECT_TRUE(page.allowTradeRouteProposals() && page.allowAllianceInvites() && page.crossPlayEnabled());
  // The name mode and the walk delay are privacy choices, so both keep the values set above
  // through the reset.
  EXPECT_EQ(page.usernameMode(), 2);
  EXPECT_EQ(page.delayWalkBroadcast(), delay);
  EXPECT_EQ(vm().statusBanner(), "Online & Profile settings restored to defaults");
}

TEST_F(OnlineProfileTest, SignOutActsAtOnceAndLinkEmailWaitsAQuarterSecond) {
  vm().programServices().accounts->setLinkedSession(std::string("player@example.test"));
  // Gives sign-out a selected hex and an attack source to clear. Without them the checks below
  // would pass on an empty selection.
  vm().assignSelection(HexCoordinate(1, 2), HexCoordinate(1, 3));
  int changes = 0;
  QObject::connect(&page, &OnlineProfilePresenter::changed, [&] { ++changes; });
  page.signOut();
  EXPECT_FALSE(page.isLinked());
  EXPECT_EQ(page.accountTitle(), "Not linked");
  EXPECT_EQ(vm().statusBanner(), "Signed out.");
  // Nothing chosen under the account survives it.
  EXPECT_FALSE(vm().selectedCoordinate().has_value());
  EXPECT_FALSE(vm().selectedAttackSource().has_value());
  // Only asks that the page announced something: one sign-out may send several signals.
  EXPECT_GT(changes, 0);

  page.linkEmail();
  // The request was scheduled once, for 250 ms, and the sheet stays closed until the stored action
  // runs.
  ASSERT_EQ(delays, std::vector<int>{250});
  EXPECT_FALSE(vm().isShowingAccountLinkSheet());
  pending.front()();
  EXPECT_TRUE(vm().isShowingAccountLinkSheet());
  EXPECT_EQ(vm().accountLinkSheetMode(), AccountLinkSheetMode::linkEmail);
}

TEST_F(OnlineProfileTest, RenameIsClosableOnlyOnceANameExistsAndSafetyOpensThePrivacySheet) {
  page.rename();
  EXPECT_TRUE(vm().isShowingDisplayNamePrompt());
  // No name has been chosen yet, so the prompt is mandatory.
  EXPECT_FALSE(vm().canDismissDisplayNamePrompt());
  vm().safety().applyLinkedAccountOutcome(accountLinkOutcome::Linked{"player-x", std::string("Aurora")});
  // The prompt is opened again now that a name exists, and this time it may be dismissed.
  page.rename();
  EXPECT_TRUE(vm().canDismissDisplayNamePrompt());

  page.openSafetySheet();
  EXPECT_TRUE(vm().isShowingPrivacySettingsSheet());
}

TEST_F(OnlineProfileTest, PickersCueEachChangeOnlyWhileHapticsAreOn) {
  page.choosePresenceVisibility(1);
  page.choosePresenceVisibility(1);  // no change, no cue
  page.choosePreferredRegion(3);
  page.setCrossPlayEnabled(false);   // the toggle row cues for itself
  // One cue for presence and one for the region. The repeated choice and the cross-play switch add
  // none.
  EXPECT_EQ(services.performer.total(), 2u);
  EXPECT_EQ(page.presenceVisibility(), 1);
  EXPECT_EQ(page.preferredRegion(), 3);

  services.tactile.setHapticsEnabled(false);
  // The choice is still saved with haptics off. Only the cue is left out, so the total stays at 2.
  page.choosePresenceVisibility(2);
  EXPECT_EQ(page.presenceVisibility(), 2);
  EXPECT_EQ(services.performer.total(), 2u);
}

}  // namespace
}  // namespace tilora::app
