// Quest claims and playstyle choices as commands: the rules run on the
// command host's engine, and the command, not the screen, announces, redraws
// and saves; a claim that pays nothing leaves no trace.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Claims quests and picks playstyles through the commands on CommandWorld's host, then checks the
// banner, the recorded calls and the state version. The tests seed mastery and quests directly in
// the world, then empty the call list and note the version, so later differences come from the
// command.
struct ProgressionCommandsTest : CommandWorld {
  ProgressionCommands& cmd() { return commands.progression(); }
  // Whether a quest is complete follows from its numbers: 2 of 2 is complete, 1 of 5 is still
  // open.
  static RegionalQuest quest(const std::string& id, std::int64_t target, std::int64_t progress) {
    return RegionalQuest(id, Playstyle::explorer, "Title " + id, "Objective " + id, target, progress, 25, 40, {},
                         progress >= target, false);
  }
};

TEST_F(ProgressionCommandsTest, AClaimPaysAnnouncesRedrawsAndSavesAndAnOpenOneLeavesNoTrace) {
  host.world.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 0, 1);
  host.world.activeQuests() = {quest("ridge", 2, 2), quest("open", 5, 1)};
  const std::int64_t before = reserve();
  host.take();
  const int version = host.stateVersion;

  // The claims that pay nothing come before the paying one, so a single look at the call list,
  // version and banner covers both of them.
  EXPECT_EQ(cmd().claimQuest("open"), std::nullopt);
  EXPECT_EQ(cmd().claimQuest("missing"), std::nullopt);
  EXPECT_EQ(host.take(), Calls{});
  EXPECT_EQ(host.stateVersion, version);
  EXPECT_EQ(host.statusBanner, std::nullopt);

  const auto result = cmd().claimQuest("ridge");
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(reserve(), before + 25);
  EXPECT_EQ(host.statusBanner, "\U0001F3C6 Title ridge Claimed! +25 LR & +40 XP");
  EXPECT_EQ(host.take(), (Calls{"haptic claimWild", "save"}));
  EXPECT_GT(host.stateVersion, version);
}

TEST_F(ProgressionCommandsTest, ChoosingAPlaystyleSelectsItAndAnnouncesItsTier) {
  host.world.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 120, 2);
  host.take();
  const int version = host.stateVersion;
  // The seeded mastery is explorer at tier 2; after the switch to strategist the command returns
  // and announces that same 2.
  EXPECT_EQ(cmd().activatePlaystyle(Playstyle::strategist, "Strategist"), 2);
  ASSERT_TRUE(host.world.playstyleMastery().has_value());
  EXPECT_EQ(host.world.playstyleMastery()->playstyle, Playstyle::strategist);
  EXPECT_EQ(host.statusBanner, "Activated Strategist Mastery \u2022 Tier 2");
  EXPECT_EQ(host.take(), (Calls{"pulse generic", "save"}));
  EXPECT_GT(host.stateVersion, version);
}

}  // namespace
}  // namespace tilora::app
