/*
 * Exercises the moderation service: filing tile reports, flagging hexes as hazards, blocking
 * players and masking prohibited words. Each filed report joins one list, and some reasons also
 * place a hazard zone on the hex, where a newer zone replaces the older one. A zone of restricted
 * severity additionally stops interaction with the tile. Time and ids come from a manual clock and
 * a seeded generator, which keeps timestamps exact and runs repeatable. The word filter is static
 * and needs no service object.
 */
#include "core/location/safety_moderation_service.hpp"

#include <gtest/gtest.h>

#include "core/base/text.hpp"

namespace tilora {
namespace {

// Members are initialised in the order declared, so the clock and the generator have to precede
// the service that receives them. GoogleTest builds a new fixture for each test, so reports and
// blocks do not carry over.
class SafetyModerationServiceTest : public ::testing::Test {
 protected:
  ManualClock clock{Date(725000000)};
  SeededRandomSource random{42};
  SafetyModerationService service{{}, {}, {}, clock, random};
};

TEST_F(SafetyModerationServiceTest, HarassmentReportIsFiledWithoutFlagging) {
  const TileReport report =
      service.submitTileReport({1, 2}, "player-local", "rival-7", TileReportReason::harassment, "Spam  name!");
  EXPECT_EQ(report.status, TileReportStatus::pending);
  EXPECT_EQ(report.tileCoordinate(), (HexCoordinate{1, 2}));
  EXPECT_EQ(report.reporterPlayerID(), "player-local");
  EXPECT_EQ(report.reportedOwnerID(), "rival-7");
  // The details are kept exactly as given, double space included.
  EXPECT_EQ(report.details(), "Spam  name!");
  EXPECT_EQ(report.timestamp(), Date(725000000));
  EXPECT_FALSE(report.id().isNil());
  EXPECT_EQ(service.allReports(), std::vector<TileReport>{report});
  EXPECT_FALSE(service.isCoordinateFlaggedUnsafe({1, 2}));
  EXPECT_FALSE(service.unsafeZone({1, 2}).has_value());
}

TEST_F(SafetyModerationServiceTest, ReasonsThatFlagTheHex) {
  struct Row {
    TileReportReason reason;
    std::optional<std::string> name;
    PhysicalHazardType hazard;
    HazardSeverity severity;
  };
  // Three reasons flag the hex and three only file a report. A row without a name expects no zone,
  // and its hazard and severity are not read because the loop moves on first.
  const Row rows[] = {
      {TileReportReason::unsafePhysicalZone, "Flagged Hazard: Unsafe Physical Area", PhysicalHazardType::other,
       HazardSeverity::warning},
      {TileReportReason::inaccessibleTerrain, "Flagged Hazard: Inaccessible / Dangerous Terrain",
       PhysicalHazardType::steepCliff, HazardSeverity::warning},
      {TileReportReason::trespassingPrivateProperty, "Private Property", PhysicalHazardType::restrictedAccess,
       HazardSeverity::restricted},
      {TileReportReason::offensiveContent, std::nullopt, PhysicalHazardType::other, HazardSeverity::advisory},
      {TileReportReason::harassment, std::nullopt, PhysicalHazardType::other, HazardSeverity::advisory},
      {TileReportReason::other, std::nullopt, PhysicalHazardType::other, HazardSeverity::advisory},
  };
  std::int64_t q = 0;
  for (const auto& row : rows) {
    // Each row gets its own hex, from {0, 0} to {5, 0}, so a zone left by one reason cannot
    // satisfy the check for another.
    const HexCoordinate hex{q++, 0};
    const TileReport report = service.submitTileReport(hex, "reporter", std::nullopt, row.reason, "");
    const auto zone = service.unsafeZone(hex);
    ASSERT_EQ(zone.has_value(), row.name.has_value()) << rawValue(row.reason);
    if (!zone) continue;
    EXPECT_EQ(zone->name(), *row.name);
    EXPECT_EQ(zone->hazardType(), row.hazard);
    EXPECT_EQ(zone->severity(), row.severity);
    EXPECT_EQ(zone->reportedBy(), "reporter");
    EXPECT_EQ(zone->coordinate(), hex);
    EXPECT_FALSE(zone->isVerified);
    // The report and the zone it creates are separate records, each with its own id.
    EXPECT_NE(zone->id(), report.id());
    EXPECT_TRUE(service.isCoordinateFlaggedUnsafe(hex));
    // Flagged and restricted are different answers: a warning marks the hex but leaves interaction
    // open, and only restricted severity closes it.
    EXPECT_EQ(service.isTileRestrictedFromInteraction(hex), row.severity == HazardSeverity::restricted);
  }
}

TEST_F(SafetyModerationServiceTest, NewerFlagReplacesTheZone) {
  const HexCoordinate hex{4, 4};
  service.submitTileReport(hex, "a", std::nullopt, TileReportReason::trespassingPrivateProperty, "");
  EXPECT_TRUE(service.isTileRestrictedFromInteraction(hex));
  clock.advance(30);
  // The latest flag wins, not the most severe one. A warning filed 30 seconds later replaces the
  // restricted zone entirely, including reporter and timestamp, and so lifts the restriction.
  service.submitTileReport(hex, "b", std::nullopt, TileReportReason::inaccessibleTerrain, "");
  const auto zone = service.unsafeZone(hex);
  ASSERT_TRUE(zone.has_value());
  EXPECT_EQ(zone->severity(), HazardSeverity::warning);
  EXPECT_EQ(zone->hazardType(), PhysicalHazardType::steepCliff);
  EXPECT_EQ(zone->reportedBy(), "b");
  EXPECT_EQ(zone->timestamp(), Date(725000030));
  EXPECT_FALSE(service.isTileRestrictedFromInteraction(hex));
  EXPECT_TRUE(service.isCoordinateFlaggedUnsafe(hex));

  const auto advisory =
      service.flagUnsafePhysicalZone(hex, "Roadworks", PhysicalHazardType::construction, HazardSeverity::advisory, "c");
  // Flagging directly returns the zone it stored and replaces an earlier one just as a report
  // does. Even an advisory keeps the hex flagged.
  EXPECT_EQ(service.unsafeZone(hex), advisory);
  EXPECT_EQ(advisory.name(), "Roadworks");
  EXPECT_TRUE(service.isCoordinateFlaggedUnsafe(hex));
  EXPECT_FALSE(service.isTileRestrictedFromInteraction(hex));
  EXPECT_FALSE(service.isTileRestrictedFromInteraction({9, 9}));
}

TEST_F(SafetyModerationServiceTest, ReportsPerHexInFilingOrder) {
  const auto first = service.submitTileReport({2, -1}, "a", std::nullopt, TileReportReason::other, "one");
  clock.advance(1);
  // The coordinates are swapped on purpose: {-1, 2} must not be mixed up with {2, -1}, as a lookup
  // that ignores the order of q and r would do.
  const auto elsewhere = service.submitTileReport({-1, 2}, "a", std::nullopt, TileReportReason::other, "x");
  clock.advance(1);
  const auto second = service.submitTileReport({2, -1}, "b", "c", TileReportReason::offensiveContent, "two");
  EXPECT_EQ(service.reports({2, -1}), (std::vector<TileReport>{first, second}));
  EXPECT_EQ(service.reports({-1, 2}), std::vector<TileReport>{elsewhere});
  EXPECT_TRUE(service.reports({2, 1}).empty());
  EXPECT_EQ(service.allReports(), (std::vector<TileReport>{first, elsewhere, second}));
  EXPECT_NE(first.id(), second.id());
}

TEST(SafetyModerationServiceSetupTest, StartsFromTheGivenCollections) {
  ManualClock clock;
  SeededRandomSource random(1);
  const TileReport old(UUID::random(random), {0, 0}, "a", std::nullopt, TileReportReason::other, "", Date(1),
                       TileReportStatus::actioned);
  const UnsafePhysicalZoneReport zone(UUID::random(random), {5, 5}, "Pond", PhysicalHazardType::waterHazard,
                                      HazardSeverity::restricted, "b", Date(2), true);
  // Zones are handed over keyed by their hex. All three collections must be usable at once,
  // without filing or blocking anything first.
  SafetyModerationService service({old}, {{HexCoordinate{5, 5}, zone}}, {"troll"}, clock, random);
  EXPECT_EQ(service.allReports(), std::vector<TileReport>{old});
  EXPECT_TRUE(service.isTileRestrictedFromInteraction({5, 5}));
  EXPECT_TRUE(service.isPlayerBlocked("troll"));
}

TEST_F(SafetyModerationServiceTest, Blocking) {
  service.blockPlayer("rival");
  // Blocking twice counts once, so the single unblock below is enough to free the player.
  // Unblocking someone who was not blocked does nothing.
  service.blockPlayer("rival");
  service.blockPlayer("other");
  EXPECT_EQ(service.currentBlockedPlayerIDs(), (std::set<std::string>{"other", "rival"}));
  service.unblockPlayer("rival");
  EXPECT_FALSE(service.isPlayerBlocked("rival"));
  EXPECT_TRUE(service.isPlayerBlocked("other"));
  service.unblockPlayer("nobody");
  EXPECT_EQ(service.currentBlockedPlayerIDs(), std::set<std::string>{"other"});
}

TEST(ProhibitedLanguageTest, KeywordSetShape) {
  const auto& words = SafetyModerationService::prohibitedKeywords();
  EXPECT_EQ(words.size(), 5u);
  // Words must be lower-case ASCII letters, and none may contain another, so a match of one word
  // cannot lie inside another listed word. Comparing addresses skips the word itself, which would
  // otherwise be found in its own text.
  for (const auto& word : words) {
    EXPECT_FALSE(word.empty());
    for (char c : word) EXPECT_TRUE(c >= 'a' && c <= 'z') << word;
    for (const auto& other : words) {
      if (&other != &word) {
        EXPECT_EQ(other.find(word), std::string::npos) << word << " in " << other;
      }
    }
  }
  // The same object must come back on each call, so the set is not rebuilt for each text checked.
  EXPECT_EQ(&words, &SafetyModerationService::prohibitedKeywords());
}

TEST(ProhibitedLanguageTest, DetectionAndMasking) {
  struct Row {
    std::string text;
    bool prohibited;
    std::string masked;
  };
  // Case is ignored and words are found inside longer ones: BullShitter keeps Bull and ter around
  // the mask. A space within a word breaks the match, and an accented letter does not count as its
  // plain form, so those rows stay unchanged.
  const Row rows[] = {
      {"", false, ""},
      {"Friendly Fort", false, "Friendly Fort"},
      {"SHIT happens", true, "**** happens"},
      {"BullShitter", true, "Bull****ter"},
      {"nazi nazi", true, "**** ****"},
      {"FuCk\u00e9 caf\u00e9", true, "****\u00e9 caf\u00e9"},
      {"shi t", false, "shi t"},
      {"b\u00efTCH", false, "b\u00efTCH"},
      {"sniff the bitch's cunt", true, "sniff the *****'s ****"},
      // The Kelvin sign lower-cases (and folds) to "k".
      {"FUC\u212A", true, "****"},
      {"\U0001F600shit\U0001F600", true, "\U0001F600****\U0001F600"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SafetyModerationService::containsProhibitedLanguage(row.text), row.prohibited) << row.text;
    const std::string masked = SafetyModerationService::sanitizedText(row.text);
    EXPECT_EQ(masked, row.masked) << row.text;
    // Masking replaces character for character, not byte for byte. The Kelvin sign takes three
    // bytes but becomes one asterisk, so that text shrinks from six bytes to four while its
    // character count stays 4.
    EXPECT_EQ(text::characterCount(masked), text::characterCount(row.text)) << row.text;
  }
  // Malformed bytes pass through untouched.
  const std::string malformed("\xFF" "shit" "\xC3");
  // 0xFF cannot occur in UTF-8, and 0xC3 at the end lacks its continuation byte. Both must be
  // copied as they are, and the word between them must still be found.
  EXPECT_EQ(SafetyModerationService::sanitizedText(malformed), std::string("\xFF" "****" "\xC3"));
}

}  // namespace
}  // namespace tilora
