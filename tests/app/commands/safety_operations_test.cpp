// Privacy choices, the home-base relocation and its cooldown, reports and
// blocks, and the three local alerts.
#include <gtest/gtest.h>

#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::WorldLoopTest;

struct SafetyTest : WorldLoopTest {
  // A tile of the home base's region to move the base to.
  HexCoordinate ownedNeighbour() {
    // Writes the tile straight into the engine, replacing whatever was at (1, 0). No command runs,
    // so this step itself leaves no banner and starts no cooldown.
    writableEngine(*vm).setTile([] {
      HexTile tile = HexTile::generateWildTile(HexCoordinate(1, 0));
      tile.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
      return tile;
    }());
    return HexCoordinate(1, 0);
  }
};

// The text shows days and hours, then hours and minutes, then minutes alone, rounding down: 3599
// seconds read "59m". Below a minute it rounds up to "1m", so "Ready" appears only when no time is
// left.
TEST_F(SafetyTest, TheCooldownTextCountsDownFromTheAcceptedRelocation) {
  placeHome();
  ASSERT_TRUE(vm->safety().relocateHomeBase(ownedNeighbour()));
  EXPECT_EQ(status(), "Home Base relocated to Hex(1, 0). Cooldown started (7 days).");
  EXPECT_FALSE(vm->safety().canRelocateHomeBase());
  struct Case {
    double secondsLeft;
    const char* text;
  };
  // Seven days in seconds: 7 × 24 × 3600.
  const double week = 604800;
  double elapsed = 0;
  for (const Case& c : {Case{week, "7d 0h"}, Case{week - 1, "6d 23h"}, Case{3600, "1h 0m"}, Case{3599, "59m"},
                        Case{59, "1m"}, Case{0, "Ready"}}) {
    // The clock moves by differences, so the time already elapsed is subtracted. For 3600 seconds
    // left the target is 601200 elapsed; 1 second has already passed, so the clock advances
    // 601199.
    harness.clock.advance((week - c.secondsLeft) - elapsed);
    elapsed = week - c.secondsLeft;
    EXPECT_EQ(vm->safety().formattedRemainingRelocationCooldown(), c.text) << c.secondsLeft;
  }
  EXPECT_TRUE(vm->safety().canRelocateHomeBase());
}

TEST_F(SafetyTest, ARelocationDuringTheCooldownChangesNothingAndDoesNotExtendIt) {
  placeHome();
  const HexCoordinate target = ownedNeighbour();
  ASSERT_TRUE(vm->safety().relocateHomeBase(target));
  // Taken before the clock moves, so a second attempt that rewrote the date would show up as a
  // difference.
  const auto startedAt = vm->privacySettings().lastHomeBaseRelocationDate;
  harness.clock.advance(60);
  EXPECT_FALSE(vm->safety().relocateHomeBase(HexCoordinate(0, 0)));
  // After 60 seconds 604740 remain, which is 6 days and 23 full hours; the 59 minutes left over
  // are not shown.
  EXPECT_EQ(error(), "Home Base Relocation on cooldown: 6d 23h remaining.");
  EXPECT_EQ(vm->privacySettings().lastHomeBaseRelocationDate, startedAt);
  EXPECT_EQ(vm->localPlayer().homeBaseCoordinate, target);
}

// The cooldown may start only once the rules have accepted the move. If it started on the attempt,
// a refused player would wait a week for nothing.
TEST_F(SafetyTest, ARelocationTheRulesRefuseStartsNoCooldown) {
  placeHome();
  // Without a player record the rules have nobody to move.
  writableEngine(*vm).clearWorldForOnboarding();
  EXPECT_FALSE(vm->safety().relocateHomeBase(HexCoordinate(4, -4)));
  EXPECT_FALSE(error().empty());
  EXPECT_FALSE(vm->privacySettings().lastHomeBaseRelocationDate.has_value());
  EXPECT_TRUE(vm->safety().canRelocateHomeBase());
  const auto calls = harness.log.take();
  // Looks at the defeat haptic alone and requires exactly one; other calls in the log do not
  // matter here.
  EXPECT_EQ(callsStartingWith(calls, "triggerCombatDefeat"), std::vector<std::string>{"triggerCombatDefeat"});
}

TEST_F(SafetyTest, PrivacyChoicesAreStoredAndAnnounced) {
  vm->safety().setUsernamePrivacyMode(UsernamePrivacyMode::anonymous);
  EXPECT_EQ(status(), "Privacy Mode updated: Anonymous");
  vm->safety().setDelayedStrideBroadcast(false);
  EXPECT_EQ(status(), "Delayed Walk Broadcast OFF: Live steps broadcast in real-time.");
  restart();
  // The checks before the restart cover the announcements; these cover that the choices were
  // stored and are read back.
  EXPECT_EQ(vm->privacySettings().usernamePrivacyMode, UsernamePrivacyMode::anonymous);
  EXPECT_FALSE(vm->privacySettings().delayStrideBroadcastUntilCompleted);
  // This id was never registered as a player, so the name falls back to a fixed text instead of
  // failing.
  EXPECT_EQ(vm->effectiveDisplayName("nobody"), "Unknown Sovereign");
}

// Allies-only names show to the player's own allies: a player at war stays
// anonymous after its pact with the player's ally, who keeps its name.
TEST_F(SafetyTest, AlliesOnlyNamesFollowThePlayersOwnStanding) {
  const std::string local(GameWorldEngine::localPlayerID);
  GameWorldEngine& engine = writableEngine(*vm);
  engine.registerPlayer(PlayerState({.id = "p-war", .displayName = "War Lord"}));
  engine.registerPlayer(PlayerState({.id = "p-friend", .displayName = "Old Friend"}));
  vm->safety().setUsernamePrivacyMode(UsernamePrivacyMode::alliesOnly);
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, "p-war");
  engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, local, "p-friend");
  // This pact joins the two other players, not the local one. A rule that followed allies of
  // allies would reveal the name of "p-war" here.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "p-war", "p-friend");
  // Checks just that the real name is hidden, leaving the replacement text open.
  EXPECT_NE(vm->effectiveDisplayName("p-war"), "War Lord");
  EXPECT_EQ(vm->effectiveDisplayName("p-friend"), "Old Friend");
}

// A report is accepted with or without an owner: the wild tile stores none, and the player's own
// home stores the player's id. Both have to be kept, hence the count of 2.
TEST_F(SafetyTest, AReportAgainstAWildTileNamesNoOwner) {
  placeHome();
  const TileReport wild = vm->safety().submitTileReport(HexCoordinate(5, 5), TileReportReason::harassment, "rude");
  EXPECT_FALSE(wild.reportedOwnerID().has_value());
  EXPECT_EQ(status(), "Tile Report submitted: Harassment / Toxic Behavior. Thank you for keeping Tilora safe.");
  const TileReport home = vm->safety().submitTileReport(HexCoordinate(0, 0), TileReportReason::other, "");
  EXPECT_EQ(home.reportedOwnerID(), std::string(GameWorldEngine::localPlayerID));
  EXPECT_EQ(vm->safety().moderation().allReports().size(), 2u);
}

// A block lives in two places, the privacy settings and the moderation list, and both have to
// change together. Otherwise a player could be unblocked in one and still blocked in the other.
TEST_F(SafetyTest, BlockingTwiceKeepsOneEntryInBothListsAndUnblockingRemovesIt) {
  vm->safety().blockPlayer("rival-9");
  vm->safety().blockPlayer("rival-9");
  EXPECT_EQ(status(), "Blocked player: rival-9");
  EXPECT_EQ(vm->privacySettings().blockedPlayerIDs, std::set<std::string>{"rival-9"});
  EXPECT_TRUE(vm->safety().moderation().isPlayerBlocked("rival-9"));
  vm->safety().unblockPlayer("rival-9");
  EXPECT_EQ(status(), "Unblocked player: rival-9");
  EXPECT_TRUE(vm->privacySettings().blockedPlayerIDs.empty());
  EXPECT_FALSE(vm->safety().moderation().isPlayerBlocked("rival-9"));
}

TEST_F(SafetyTest, AlertsFollowTheirOptInsAndTheBankCapNeedsAFullReserve) {
  placeHome();
  const PlayerState player = vm->localPlayer();
  // Raises the balance to one below the limit: with a limit of 20 and a balance of 5 the grant is
  // 14, giving 19. The grant of 1 further down then reaches the limit exactly.
  vm->settings().grantDeveloperBonusLR(player.maxTileLRLimit - 1 - player.lrBalance);
  harness.log.take();
  vm->safety().triggerBankCapAlertIfNeeded();
  EXPECT_TRUE(callsStartingWith(harness.log.take(), "bankCap").empty());

  vm->settings().grantDeveloperBonusLR(1);
  vm->safety().triggerBankCapAlertIfNeeded();
  // The second call alerts again: this command does not hold back repeats.
  vm->safety().triggerBankCapAlertIfNeeded();
  vm->safety().triggerBorderContestAlert(HexCoordinate(2, -1), "Crimson Legion");
  vm->safety().triggerTradeOfferAlert("Verdant Dominion", "3 Wood");
  // The prefix "b" keeps the bank-cap and border entries and drops the trade offer and any
  // permission request, which are checked separately below.
  EXPECT_EQ(callsStartingWith(harness.log.take(), "b"),
            (std::vector<std::string>{"bankCap:0:default", "bankCap:0:default",
                                      "borderContest:Hex(2, -1):Crimson Legion:1"}));

  vm->safety().setNotificationPreference(GameNotificationCategory::tradeOffer, false);
  vm->safety().triggerTradeOfferAlert("Verdant Dominion", "3 Wood");
  EXPECT_TRUE(harness.log.take().empty());  // neither an alert nor a permission request

  vm->safety().setNotificationPreference(GameNotificationCategory::tradeOffer, true);
  vm->safety().triggerTradeOfferAlert("Verdant Dominion", "3 Wood");
  // Compares the whole log, so the permission request must come before the alert and each must
  // appear once.
  EXPECT_EQ(harness.log.take(),
            (std::vector<std::string>{"requestAuthorization", "tradeOffer:Verdant Dominion:3 Wood:1"}));
}

}  // namespace
}  // namespace tilora::app
