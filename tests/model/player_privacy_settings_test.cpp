/*
 * Checks the rules of the privacy settings: their defaults, the home base relocation cooldown,
 * which name another player gets to see, and the strict JSON form. Times are passed in explicitly,
 * so the cooldown results depend on a recorded relocation date, a duration and the moment asked
 * about, never on the clock. Name display combines the privacy mode with the viewer's id and the
 * diplomatic relation, and falls back to an alias derived from the player.
 */
#include "core/model/player_privacy_settings.hpp"

#include <gtest/gtest.h>


namespace tilora {
namespace {

constexpr double day = 86400.0;
const Date relocatedAt(700000000.0);

// Builds default settings with a relocation recorded at the fixed instant above, so a test can
// vary just the cooldown or the moment it asks about.
PlayerPrivacySettings relocated(double cooldown = PlayerPrivacySettings::defaultRelocationCooldownDuration) {
  PlayerPrivacySettings s = PlayerPrivacySettings::defaults();
  s.homeBaseRelocationCooldownDuration = cooldown;
  s.recordHomeBaseRelocation(relocatedAt);
  return s;
}

// "Player #" and four digits.
bool isAlias(const std::string& name) {
  // The prefix takes 8 of the 12 characters, and the digit search starts right after it.
  return name.size() == 12 && name.compare(0, 8, "Player #") == 0 &&
         name.find_first_not_of("0123456789", 8) == std::string::npos;
}

// The default id is also the viewer id used below when players look at themselves.
PlayerState human(std::string id = "player-9") {
  return PlayerState({.id = std::move(id), .displayName = "Daz", .factionColorHex = "#06B6D4"});
}

TEST(PlayerPrivacySettingsTest, Defaults) {
  const auto s = PlayerPrivacySettings::defaults();
  EXPECT_EQ(s.usernamePrivacyMode, UsernamePrivacyMode::alliesOnly);
  EXPECT_TRUE(s.delayStrideBroadcastUntilCompleted);
  // Seven days in seconds: 7 * 86400.
  EXPECT_EQ(s.homeBaseRelocationCooldownDuration, 604800.0);
  EXPECT_EQ(s.lastHomeBaseRelocationDate, std::nullopt);
  EXPECT_TRUE(s.blockedPlayerIDs.empty());
  EXPECT_TRUE(s.optInBorderContestAlerts && s.optInTradeOfferAlerts && s.optInBankCapAlerts);
  EXPECT_TRUE(s.isGPSSpoofDetectionEnabled && s.isRestrictedZoneFilterEnabled);
}

TEST(PlayerPrivacySettingsTest, RelocationCooldown) {
  const auto fresh = PlayerPrivacySettings::defaults();
  // With no recorded relocation there is nothing to wait for, whatever the duration.
  EXPECT_TRUE(fresh.canRelocateHomeBase(relocatedAt));
  EXPECT_EQ(fresh.remainingRelocationCooldown(relocatedAt), 0.0);
  EXPECT_EQ(fresh.formattedRemainingCooldown(relocatedAt), "Ready");

  const auto s = relocated();
  // One second before the end the move is still refused, and the text says "1m" rather than a
  // misleading zero. At exactly 604800 seconds the move is allowed, so the end of the cooldown is
  // inclusive.
  const Date oneSecondEarly = relocatedAt.addingSeconds(604800.0 - 1.0);
  EXPECT_FALSE(s.canRelocateHomeBase(oneSecondEarly));
  EXPECT_EQ(s.remainingRelocationCooldown(oneSecondEarly), 1.0);
  EXPECT_EQ(s.formattedRemainingCooldown(oneSecondEarly), "1m");
  const Date due = relocatedAt.addingSeconds(604800.0);
  EXPECT_TRUE(s.canRelocateHomeBase(due));
  EXPECT_EQ(s.remainingRelocationCooldown(due), 0.0);
  EXPECT_EQ(s.formattedRemainingCooldown(due), "Ready");

  // A relocation recorded after `at` (clock moved back).
  const Date dayBefore = relocatedAt.addingSeconds(-day);
  // The elapsed time is negative here, so the remainder grows past the full duration to 604800 +
  // 86400 = 691200 seconds. It is not capped.
  EXPECT_FALSE(s.canRelocateHomeBase(dayBefore));
  EXPECT_EQ(s.remainingRelocationCooldown(dayBefore), 604800.0 + day);

  // A zero or negative cooldown allows the next move at once.
  EXPECT_TRUE(relocated(-5).canRelocateHomeBase(relocatedAt.addingSeconds(1)));
  EXPECT_EQ(relocated(0).formattedRemainingCooldown(relocatedAt.addingSeconds(1)), "Ready");
}

TEST(PlayerPrivacySettingsTest, FormattedRemainingCooldown) {
  // The text shows at most two units and cuts off the rest: 3 days, 4 hours and 59 minutes become
  // "3d 4h", and 119 seconds become "1m". Anything above zero but under a minute is raised to
  // "1m", so "Ready" stays reserved for a finished cooldown.
  const std::vector<std::pair<double, std::string>> cases = {
      {604800, "7d 0h"}, {3 * day + 4 * 3600 + 59 * 60, "3d 4h"}, {86400, "1d 0h"}, {86399, "23h 59m"},
      {3600, "1h 0m"},   {3599, "59m"},                           {119, "1m"},    {59, "1m"},
      {120, "2m"},       {0.5, "1m"},
  };
  for (const auto& [remaining, text] : cases) {
    // Remaining time = cooldown, measured right at the relocation.
    EXPECT_EQ(relocated(remaining).formattedRemainingCooldown(relocatedAt), text) << remaining;
  }
  // Absurd cooldowns still produce a text.
  EXPECT_FALSE(relocated(1e300).formattedRemainingCooldown(relocatedAt).empty());
}

TEST(PlayerPrivacySettingsTest, EffectiveDisplayName) {
  auto s = PlayerPrivacySettings::defaults();
  const PlayerState player = human();

  // The arguments are the player being shown, the viewer's id and the relation between them. In
  // the default alliesOnly mode a hostile viewer gets the alias.
  const std::string atWar = s.effectiveDisplayName(player, std::string("rival"), DiplomaticRelation::hostile);
  EXPECT_TRUE(isAlias(atWar)) << atWar;
  EXPECT_EQ(atWar, PlayerPrivacySettings::generateAnonymizedAlias(player));
  // An absent relation is treated like a neutral one, so the name stays hidden unless an alliance
  // is known.
  EXPECT_EQ(s.effectiveDisplayName(player, std::string("rival"), std::nullopt), atWar);
  EXPECT_EQ(s.effectiveDisplayName(player, std::string("rival"), DiplomaticRelation::neutral), atWar);
  // A pact or trade partnership counts as allied here, not just a coalition.
  for (auto allied : {DiplomaticRelation::pact, DiplomaticRelation::tradePartner, DiplomaticRelation::coalitionAlly}) {
    EXPECT_EQ(s.effectiveDisplayName(player, std::string("rival"), allied), "Daz");
  }
  // Players see their own name, even with a hostile relation passed in and, further down, in
  // anonymous mode.
  EXPECT_EQ(s.effectiveDisplayName(player, std::string("player-9"), DiplomaticRelation::hostile), "Daz");

  s.usernamePrivacyMode = UsernamePrivacyMode::anonymous;
  // Anonymous mode overrides the relation: even a coalition ally gets the same alias.
  EXPECT_EQ(s.effectiveDisplayName(player, std::string("rival"), DiplomaticRelation::coalitionAlly), atWar);
  EXPECT_EQ(s.effectiveDisplayName(player, std::string("player-9"), std::nullopt), "Daz");
  PlayerState computer = human("ai-rival");
  // Computer players are exempt from masking, so the name shows in anonymous mode with no viewer
  // id at all.
  computer.isAI = true;
  EXPECT_EQ(s.effectiveDisplayName(computer, std::nullopt, std::nullopt), "Daz");

  s.usernamePrivacyMode = UsernamePrivacyMode::publicMode;
  EXPECT_EQ(s.effectiveDisplayName(player, std::nullopt, DiplomaticRelation::hostile), "Daz");
}

TEST(PlayerPrivacySettingsTest, AliasIsStablePerId) {
  // Two separately built players with the same id must get the same alias, or a masked player
  // would seem to change identity. Aliases are not unique, since four digits allow only 10,000 of
  // them.
  EXPECT_EQ(PlayerPrivacySettings::generateAnonymizedAlias(human("a")),
            PlayerPrivacySettings::generateAnonymizedAlias(human("a")));
  // An empty id and one outside ASCII must still produce exactly four digits.
  for (const char* id : {"", "a", "player-local", "\U0001F600"}) {
    EXPECT_TRUE(isAlias(PlayerPrivacySettings::generateAnonymizedAlias(human(id)))) << id;
  }
}

TEST(PlayerPrivacySettingsTest, UsernamePrivacyModeTexts) {
  EXPECT_EQ(enumFromRawValue<UsernamePrivacyMode>("alliesOnly"), UsernamePrivacyMode::alliesOnly);
  EXPECT_EQ(enumFromRawValue<UsernamePrivacyMode>("allies"), std::nullopt);
  // "public" is a C++ keyword, so the case name has to differ from the raw value.
  EXPECT_EQ(rawValue(UsernamePrivacyMode::publicMode), "public");
  EXPECT_EQ(displayName(UsernamePrivacyMode::alliesOnly), "Allies Only");
  EXPECT_EQ(description(UsernamePrivacyMode::anonymous),
            "Your name is masked with an anonymized alias for all other players.");
  EXPECT_EQ(allCases<UsernamePrivacyMode>().size(), 3u);
}

TEST(PlayerPrivacySettingsTest, JsonIsStrict) {
  const auto defaults = PlayerPrivacySettings::defaults();
  const Json j = defaults.toJson();
  // There are ten fields but nine keys, because an unset relocation date is left out instead of
  // written as null.
  EXPECT_EQ(j.size(), 9u);
  EXPECT_FALSE(j.contains("lastHomeBaseRelocationDate"));
  EXPECT_EQ(j["usernamePrivacyMode"], "alliesOnly");
  EXPECT_EQ(PlayerPrivacySettings::fromJson(j), defaults);

  auto full = relocated(3600);
  full.blockedPlayerIDs = {"b", "a"};
  full.usernamePrivacyMode = UsernamePrivacyMode::publicMode;
  full.optInTradeOfferAlerts = false;
  const Json written = full.toJson();
  // The date is stored as a plain number of seconds.
  EXPECT_EQ(written["lastHomeBaseRelocationDate"], 700000000.0);
  EXPECT_EQ(written["usernamePrivacyMode"], "public");
  // Going through text also covers what dumping and parsing do to the numbers.
  EXPECT_EQ(PlayerPrivacySettings::fromJson(json::parse(json::dump(written))), full);

  // The relocation date is missing from this list because it is the one optional key.
  for (const char* key : {"usernamePrivacyMode", "delayStrideBroadcastUntilCompleted",
                          "homeBaseRelocationCooldownDuration", "blockedPlayerIDs", "optInBorderContestAlerts",
                          "optInTradeOfferAlerts", "optInBankCapAlerts", "isGPSSpoofDetectionEnabled",
                          "isRestrictedZoneFilterEnabled"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(PlayerPrivacySettings::fromJson(missing), JsonDecodingError) << key;
  }
  Json nullDate = j;
  // An explicit null reads the same as an absent date.
  nullDate["lastHomeBaseRelocationDate"] = nullptr;
  EXPECT_EQ(PlayerPrivacySettings::fromJson(nullDate).lastHomeBaseRelocationDate, std::nullopt);
  Json caseWrong = j;
  caseWrong["usernamePrivacyMode"] = "Public";
  EXPECT_THROW(PlayerPrivacySettings::fromJson(caseWrong), JsonDecodingError);
  Json typeWrong = j;
  // The number 1 is not accepted as true.
  typeWrong["optInBankCapAlerts"] = 1;
  EXPECT_THROW(PlayerPrivacySettings::fromJson(typeWrong), JsonDecodingError);
}

TEST(PlayerPrivacySettingsTest, NegativeZeroCooldownEqualsAndHashesLikeZero) {
  auto a = PlayerPrivacySettings::defaults();
  auto b = a;
  a.homeBaseRelocationCooldownDuration = 0.0;
  // 0.0 and -0.0 compare equal but have different bits. Equal settings must hash alike, or hashed
  // containers would miss them, so the hash cannot use the raw bits as they are.
  b.homeBaseRelocationCooldownDuration = -0.0;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<PlayerPrivacySettings>{}(a), std::hash<PlayerPrivacySettings>{}(b));
  b.blockedPlayerIDs.insert("x");
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tilora
