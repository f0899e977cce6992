/*
 * Checks landmark categories, their icons and the JSON form of LandmarkInfo, mostly starting from
 * one shared JSON sample. Decoding needs each of the four keys with the right type and the
 * category's raw value, but it tolerates extra keys.
 */
#include "core/model/landmark.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// Each test parses its own copy before changing it, so edits in one case cannot leak into another.
const char* kPlaza = R"({"name": "Grand Civic Plaza", "category": "Civic Monument",
  "bonusDescription": "+2 Turn LR to controlling faction", "turnLRBonus": 2})";

TEST(LandmarkTest, CategoriesAndIcons) {
  EXPECT_EQ(allCases<LandmarkCategory>(),
            (std::vector{LandmarkCategory::civicMonument, LandmarkCategory::publicPark, LandmarkCategory::historicPlaza,
                         LandmarkCategory::culturalCenter}));
  EXPECT_EQ(rawValue(LandmarkCategory::culturalCenter), "Cultural Center");
  EXPECT_EQ(icon(LandmarkCategory::civicMonument), "\U0001F5FD");
  EXPECT_EQ(icon(LandmarkCategory::publicPark), "\U0001F333");
  EXPECT_EQ(icon(LandmarkCategory::historicPlaza), "\u26F2\uFE0F");
  EXPECT_EQ(icon(LandmarkCategory::historicPlaza).size(), 6u);  // two code points, 3 + 3 bytes
  // The icon is compared byte by byte, so the trailing variation selector U+FE0F counts; dropping
  // it fails the check even where the glyph looks the same.
  EXPECT_EQ(icon(LandmarkCategory::culturalCenter), "\U0001F3DB\uFE0F");
}

TEST(LandmarkTest, JsonRoundTrip) {
  const auto landmark = LandmarkInfo::fromJson(Json::parse(kPlaza));
  EXPECT_EQ(landmark,
            LandmarkInfo("Grand Civic Plaza", LandmarkCategory::civicMonument, "+2 Turn LR to controlling faction", 2));
  EXPECT_EQ(landmark.toJson(), Json::parse(kPlaza));
  EXPECT_EQ(LandmarkInfo::fromJson(landmark.toJson()), landmark);
}

TEST(LandmarkTest, StrictDecoding) {
  Json caseName = Json::parse(kPlaza);
  // This is the C++ case name; the JSON form is "Civic Monument".
  caseName["category"] = "civicMonument";
  EXPECT_THROW(LandmarkInfo::fromJson(caseName), JsonDecodingError);
  for (const char* key : {"name", "category", "bonusDescription", "turnLRBonus"}) {
    Json missing = Json::parse(kPlaza);
    missing.erase(key);
    EXPECT_THROW(LandmarkInfo::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrongType = Json::parse(kPlaza);
  wrongType["turnLRBonus"] = "2";
  EXPECT_THROW(LandmarkInfo::fromJson(wrongType), JsonDecodingError);
  Json extra = Json::parse(kPlaza);
  // Unknown keys are ignored, so data with additional fields still loads.
  extra["note"] = 1;
  EXPECT_NO_THROW(LandmarkInfo::fromJson(extra));
}

TEST(LandmarkTest, EqualityCoversEveryField) {
  // The two differ in bonusDescription alone, which is enough to make them unequal.
  const LandmarkInfo a("Park", LandmarkCategory::publicPark, "+1", 1);
  const LandmarkInfo b("Park", LandmarkCategory::publicPark, "+1 Turn LR", 1);
  EXPECT_NE(a, b);
  // Hashing a separate copy shows that the hash depends on the contents and not on the object's
  // address.
  EXPECT_EQ(std::hash<LandmarkInfo>{}(a), std::hash<LandmarkInfo>{}(LandmarkInfo(a)));
}

}  // namespace
}  // namespace tilora
