// The World Hub's derived texts: trust and relation looks, presence, the
// base chip, the avatar dot, structure requirements, the player order and
// the merged feed.
#include <gtest/gtest.h>

#include "app/screens/hub/world_hub_texts.hpp"

namespace tilora::app::hub {
namespace {

// The rows sit on both sides of two band edges: -25 against -24, and 14 against 15. The exact
// edges between -24 and 0 and between 15 and 40 are not fixed here. The number follows the icon
// without a space and keeps its minus sign.
TEST(WorldHubTexts, TrustChipByKarmaBand) {
  const struct {
    std::int64_t karma;
    TintedText expected;
  } cases[] = {
      {-25, {"\u26A0\uFE0F-25", "#E63946"}},       {-24, {"\U0001F441\uFE0F-24", "#FFB703"}},
      {0, {"\u2696\uFE0F0", "#94A3B8"}},           {14, {"\u2696\uFE0F14", "#94A3B8"}},
      {15, {"\U0001F54A\uFE0F15", "#2EC4B6"}},     {40, {"\U0001F6E1\uFE0F40", "#00E5FF"}},
  };
  for (const auto& c : cases) EXPECT_EQ(trustChip(c.karma), c.expected) << c.karma;
}

// Pact and trade partner look identical, and a coalition ally differs from them by colour alone,
// so the text cannot be used to tell the three apart.
TEST(WorldHubTexts, RelationPills) {
  EXPECT_EQ(relationPill(DiplomaticRelation::neutral), (TintedText{"\u2696\uFE0F Neutral", "#F96934"}));
  EXPECT_EQ(relationPill(DiplomaticRelation::hostile), (TintedText{"\u2694\uFE0F At War", "#E63946"}));
  EXPECT_EQ(relationPill(DiplomaticRelation::pact), (TintedText{"\U0001F6E1\uFE0F Ally", "#2EC4B6"}));
  EXPECT_EQ(relationPill(DiplomaticRelation::tradePartner), (TintedText{"\U0001F6E1\uFE0F Ally", "#2EC4B6"}));
  EXPECT_EQ(relationPill(DiplomaticRelation::coalitionAlly), (TintedText{"\U0001F6E1\uFE0F Ally", "#00E5FF"}));
}

TEST(WorldHubTexts, PresenceWithinThreeMinutes) {
  // The limit is inclusive: last seen at 820 is 180 seconds ago and online, 819 is 181 seconds and
  // offline. A time in the future, 1200, counts as online. A missing time means offline, except
  // for the local player, who is recognised by id.
  const Date now(1000);
  const struct {
    std::string id;
    std::optional<Date> lastSeen;
    bool online;
  } cases[] = {
      {"p", Date(820), true},      {"p", Date(819), false},  {"p", std::nullopt, false},
      {"p", Date(1200), true},     {"player-local", std::nullopt, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isOnline(PlayerState({.id = c.id, .lastSeenAt = c.lastSeen}), now), c.online)
        << c.id << " " << (c.lastSeen ? c.lastSeen->secondsSinceReferenceDate : -1);
  }
}

// The flag decides whether the coordinate may be shown: when it is false, no text of the chip
// contains it. An unplaced base says so even when the flag is true, as there is no position to
// show.
TEST(WorldHubTexts, BaseChip) {
  const PlayerState placed({.id = "p", .homeBaseCoordinate = HexCoordinate(3, -2), .hasPlacedBase = true});
  const PlayerState unplaced({.id = "p", .hasPlacedBase = false});
  EXPECT_EQ(baseChip(placed, true), (BaseChip{"Base", "(3,-2)", "(3,-2)", false}));
  EXPECT_EQ(baseChip(placed, false), (BaseChip{"", "Unexplored Fog", "Fogged", true}));
  EXPECT_EQ(baseChip(unplaced, true), (BaseChip{"", "Unplaced", "Unplaced", true}));
}

// The rules apply in order: the local player gets the colour passed in, then a hostile rival gets
// crimson, then a usable stored colour is shown in upper case, and otherwise cyan. Being valid hex
// is not enough: #EF4444 falls back to cyan just as the word blue does.
TEST(WorldHubTexts, AvatarDotColour) {
  struct Case {
    const char* stored;
    bool isLocal;
    DiplomaticRelation relation;
    const char* shown;
  };
  const Case cases[] = {
      {"#8b5cf6", false, DiplomaticRelation::neutral, "#8B5CF6"},
      // Hostile rivals are crimson whatever they chose; the local player keeps its own.
      {"#8B5CF6", false, DiplomaticRelation::hostile, "#E63946"},
      {"#8B5CF6", true, DiplomaticRelation::hostile, "#10B981"},
      {"#EF4444", false, DiplomaticRelation::neutral, "#00E5FF"},
      {"blue", false, DiplomaticRelation::neutral, "#00E5FF"},
      // The same texts again: a memo answers from what it kept, and the
      // relation still decides before the kept colour.
      {"#8b5cf6", false, DiplomaticRelation::hostile, "#E63946"},
      {"#8b5cf6", false, DiplomaticRelation::neutral, "#8B5CF6"},
      {"#EF4444", false, DiplomaticRelation::neutral, "#00E5FF"},
  };
  // Shared by all rows on purpose. Created inside the loop it would start empty each time, and the
  // repeated rows would never be answered from a kept colour.
  AvatarColorMemo memo;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const PlayerState player({.id = "p", .factionColorHex = c.stored});
    EXPECT_EQ(avatarColorHex(player, c.isLocal, c.relation, "#10B981"), c.shown) << "row " << i;
    // The memo must not change a result, so the same expectation holds with and without it.
    EXPECT_EQ(avatarColorHex(player, c.isLocal, c.relation, "#10B981", &memo), c.shown) << "row " << i << ", memo";
  }
}

// The requirement is 6 plus 2 for each owned structure, capped at 10, and the stack cost is one
// less. Seven owned would give 20 without the cap, but the text stays at 10 and 9.
TEST(WorldHubTexts, StructureRequirementRisesWithOwnedCount) {
  EXPECT_EQ(structureRequirement(0), "Needs 6 LR (-5 Stack)");
  EXPECT_EQ(structureRequirement(1), "Needs 8 LR (-7 Stack)");
  EXPECT_EQ(structureRequirement(2), "Needs 10 LR (-9 Stack)");
  EXPECT_EQ(structureRequirement(7), "Needs 10 LR (-9 Stack)");
}

TEST(WorldHubTexts, DashboardPlayersLocalFirstThenByNameIgnoringCase) {
  GameWorldEngine engine(false, 2);
  // Registered out of order, with the local player last, so the expected list cannot come from
  // registration order.
  engine.registerPlayer(PlayerState({.id = "b", .displayName = "Bravo"}));
  engine.registerPlayer(PlayerState({.id = "a", .displayName = "alpha"}));
  engine.registerPlayer(PlayerState({.id = "z", .displayName = "Zed"}));
  // Its name would sort before all the others, so its absence from the result shows that AI
  // players are left out.
  engine.registerPlayer(PlayerState({.id = "ai-1", .displayName = "Aardvark AI", .isAI = true}));
  engine.registerPlayer(PlayerState({.id = "player-local", .displayName = "Me"}));
  std::vector<std::string> ids;
  for (const PlayerState* p : dashboardPlayers(engine)) ids.push_back(p->id());
  // A plain byte comparison would put Bravo before alpha, because capitals come first.
  EXPECT_EQ(ids, (std::vector<std::string>{"player-local", "a", "b", "z"}));
}

TEST(WorldHubTexts, MergedFeedKeepsTheFetchedCopyAndSortsNewestFirst) {
  // The parsed id is dereferenced unchecked, so the ids below must be well-formed UUIDs.
  const auto event = [](const char* id, double at, const char* message) {
    return RegionShardEvent(*UUID::parse(id), Date(at), HexShardID(3, -2), std::nullopt, message, std::nullopt,
                            std::nullopt);
  };
  const char* one = "00000000-0000-4000-8000-000000000001";
  const char* two = "00000000-0000-4000-8000-000000000002";
  const char* three = "00000000-0000-4000-8000-000000000003";
  // Event one is in both lists. The fetched copy wins as a whole, including its time of 10, so it
  // ends up last; the local time of 50 would have put it first.
  const auto merged = mergedShardFeed({event(one, 10, "fetched"), event(two, 30, "fetched two")},
                                      {event(one, 50, "local copy"), event(three, 30, "local three")});
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].message, "fetched two");  // ties keep the merged order
  EXPECT_EQ(merged[1].message, "local three");
  EXPECT_EQ(merged[2].message, "fetched");
}

TEST(WorldHubTexts, FeedMetaLineNamesShardAndTimeOfDay) {
  // The time format follows the default locale, which is shared by the whole process, so it is
  // fixed here to get the same text on every machine.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  const RegionShardEvent event(UUID(), Date::fromUnixTime(13 * 3600 + 5 * 60 + 9), HexShardID(3, -2), std::nullopt,
                               "m", std::nullopt, std::nullopt);
  // 13 * 3600 + 5 * 60 + 9 seconds is 13:05:09. The zone is passed in, so the machine's own zone
  // does not matter.
  EXPECT_EQ(feedMetaLine(event, QTimeZone::utc()).toStdString(), "shard:3:-2 \u2022 13:05:09");
  // Gives later tests the system locale back. The check above is an EXPECT, so this line is
  // reached even when the text differs.
  QLocale::setDefault(QLocale::system());
}

}  // namespace
}  // namespace tilora::app::hub
