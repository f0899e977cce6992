/*
 * Checks that the tutorial stages are numbered 1 to 7 in play order, that their texts are filled
 * in, and that JSON stores a stage as its bare number.
 */
#include "core/modes/interactive_tutorial_stage.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using Stage = InteractiveTutorialStage;

TEST(InteractiveTutorialStage, NumbersRunFromOneToSevenInPlayOrder) {
  const auto& all = interactiveTutorialStage::allCases();
  ASSERT_EQ(all.size(), 7u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const auto raw = static_cast<std::int64_t>(i) + 1;
    EXPECT_EQ(rawValue(all[i]), raw);
    EXPECT_EQ(id(all[i]), raw);
    EXPECT_EQ(interactiveTutorialStage::fromRawValue(raw), all[i]);
    // At the last index, 6, the test 7 < 7 fails, so no next stage is expected and all[7] is not
    // read.
    EXPECT_EQ(nextStage(all[i]), i + 1 < all.size() ? std::optional<Stage>(all[i + 1]) : std::nullopt);
  }
  EXPECT_EQ(all.front(), Stage::placeHomeBase);
  EXPECT_EQ(all.back(), Stage::completed);
  for (const std::int64_t outside : {0, 8, -1}) {
    EXPECT_EQ(interactiveTutorialStage::fromRawValue(outside), std::nullopt) << outside;
  }
}

TEST(InteractiveTutorialStage, TextsKeepTheirQuotesAndDashes) {
  EXPECT_EQ(oneLinePrompt(Stage::placeHomeBase),
            "Tap any hex on the map to pick a spot, then press \"Build Base Here\".");
  // The dash is written as its three UTF-8 bytes. A hex escape runs on through any hex digits
  // after it; the y of "you" is not one, so \x94 ends where it should.
  EXPECT_EQ(optionalHint(Stage::completed),
            "Jump into the live world anytime\xE2\x80\x94you can replay this tutorial from the Home Menu.");
  EXPECT_EQ(shortTitle(Stage::rangedStrikeRaider), "Train & Strike");
  EXPECT_EQ(systemIcon(Stage::rangedStrikeRaider), "scope");
  for (const Stage s : interactiveTutorialStage::allCases()) {
    EXPECT_FALSE(oneLinePrompt(s).empty());
    EXPECT_FALSE(optionalHint(s).empty());
    EXPECT_FALSE(shortTitle(s).empty());
    EXPECT_FALSE(systemIcon(s).empty());
  }
}

TEST(InteractiveTutorialStage, StoredAsItsNumber) {
  EXPECT_EQ(json::encode(Stage::buildEconomyToy), Json(4));
  EXPECT_EQ(json::decode<Stage>(Json(6)), Stage::rangedStrikeRaider);
  // These are all well-formed JSON, so the refusal has to come from decoding: numbers just outside
  // the range, a stage name, a fraction and null.
  for (const char* bad : {"0", "8", "\"claimWildTile\"", "3.5", "null"}) {
    EXPECT_THROW(json::decode<Stage>(Json::parse(bad)), JsonDecodingError) << bad;
  }
}

}  // namespace
}  // namespace tilora
