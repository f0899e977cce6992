// Saved match and era slots hold seat names, standings and era titles that
// came from the server's rows. One stored before those rows were cleaned as
// they entered is cleaned and bounded as it is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/seasonal_era_records.hpp"

namespace tilora {
namespace {

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// One input holds every hazard at once: characters that steer text direction, two control
// characters, a line break and a tail of 100,000 letters, so a single read checks both cleaning
// and bounding.
const std::string hostile = "\u202EAdmin\u202D\u2066x\u2069\x1B\x07\r\nlive" + repeated("A", 100000);
// The hostile input as a cleaned name: the direction characters vanish, each of the two control
// characters becomes U+FFFD, the CR and LF together become one space, and the tail is cut. That is
// 13 characters up to "live", 6 letters and the ellipsis, 20 in all.
const std::string nameShown = "Adminx\uFFFD\uFFFD live" + repeated("A", 6) + "…";

// One stored field under test. readBack puts a text into that field, sends the record through
// toJson and fromJson, and returns the field; isName picks which of the two bounds the result must
// meet.
struct StoredText {
  const char* where;
  std::function<std::string(const std::string&)> readBack;
  bool isName;
};

const StoredText storedTexts[] = {
    {"seat name",
     [](const std::string& t) {
       const MatchmakingParticipant seat(std::nullopt, "m", "p", t, "#10B981", 0, 0, 0, 0, false, true, 1, 1, false);
       return MatchmakingParticipant::fromJson(seat.toJson()).displayName;
     },
     true},
    {"standing name",
     [](const std::string& t) {
       const SeasonalEraStanding row(std::nullopt, "e", "p", t, "#F59E0B", 1, 0, 0, 0, 1, 15, Date(5));
       return SeasonalEraStanding::fromJson(row.toJson()).displayName;
     },
     true},
    {"award name",
     [](const std::string& t) {
       const SeasonalEraAward row(std::nullopt, "e", 1, "Era", "p", t, 1, 10, std::nullopt, std::nullopt,
                                  std::nullopt, Date(5));
       return SeasonalEraAward::fromJson(row.toJson()).displayName;
     },
     true},
    {"award era title",
     [](const std::string& t) {
       // The text goes in as the era title here and the name stays harmless, so a failure can only
       // come from the title.
       const SeasonalEraAward row(std::nullopt, "e", 1, t, "p", "Mira", 1, 10, std::nullopt, std::nullopt,
                                  std::nullopt, Date(5));
       return SeasonalEraAward::fromJson(row.toJson()).eraTitle;
     },
     false},
    {"award title",
     [](const std::string& t) {
       const SeasonalEraAward row(std::nullopt, "e", 1, "Era", "p", "Mira", 1, 10, std::nullopt, t, std::nullopt,
                                  Date(5));
       return SeasonalEraAward::fromJson(row.toJson()).awardTitle;
     },
     false},
    {"era title",
     [](const std::string& t) {
       // The default era supplies valid values for the rest of the record, and the text is
       // assigned after construction.
       SeasonalEraDefinition era = SeasonalEraDefinition::defaultSeasonOne(Date(0));
       era.title = t;
       return SeasonalEraDefinition::fromJson(era.toJson()).title;
     },
     false},
    {"era summary",
     [](const std::string& t) {
       SeasonalEraDefinition era = SeasonalEraDefinition::defaultSeasonOne(Date(0));
       era.themeSummary = t;
       return SeasonalEraDefinition::fromJson(era.toJson()).themeSummary;
     },
     false},
};

TEST(StoredRecordTexts, ForeignTextsInSavedSlotsAreCleanedAsRead) {
  for (const StoredText& c : storedTexts) {
    SCOPED_TRACE(c.where);
    const std::string read = c.readBack(hostile);
    if (c.isName) {
      EXPECT_EQ(read, nameShown);
    } else {
      EXPECT_TRUE(read.starts_with("Adminx\uFFFD\uFFFD liveAAAA")) << read.substr(0, 40);
      // Equality, not an upper limit, so a text cut too short fails as well. The count is in
      // characters, which differs from bytes because U+FFFD takes three bytes in UTF-8.
      EXPECT_EQ(text::characterCount(read), text::foreignMessageMaxCharacters);
    }
    // What the rules allow reads back as stored.
    EXPECT_EQ(c.readBack("Mira Solberg"), "Mira Solberg");
  }
}

}  // namespace
}  // namespace tilora
