/*
 * Covers bookmark tags and bookmarks: labels, name cleaning, JSON and equality. A name can arrive
 * by three routes with different rules: the constructor trims, shortens and fills it in, while
 * plain assignment and JSON reading store it as given. Tags likewise have a strict lookup by label
 * and a lenient JSON reading. The helpers fix the identifier, tag and dates so that tests vary
 * little more than the name.
 */
#include "core/model/tile_bookmark.hpp"

#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace {

// A fresh source with the same seed makes each call return the same identifier, so it can be
// compared across calls.
UUID fixedID() {
  SeededRandomSource random(1);
  return UUID::random(random);
}

// The default coordinate matters when the name is blank, since the fallback name is built from it.
TileBookmark bookmark(std::string_view name, HexCoordinate at = {3, -2}) {
  return TileBookmark(fixedID(), at, name, TileBookmarkTag::farm, Date(100), Date(200));
}

// Repeats a unit of several bytes, which the count-and-char string constructor cannot do.
std::string repeat(std::string_view unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += unit;
  return out;
}

TEST(TileBookmarkTest, TagTable) {
  EXPECT_EQ(allCases<TileBookmarkTag>(),
            (std::vector<TileBookmarkTag>{TileBookmarkTag::chokepoint, TileBookmarkTag::farm,
                                          TileBookmarkTag::landmark, TileBookmarkTag::tradeHub,
                                          TileBookmarkTag::frontier, TileBookmarkTag::rally}));
  EXPECT_EQ(rawValue(TileBookmarkTag::chokepoint), "Defense");
  EXPECT_EQ(id(TileBookmarkTag::tradeHub), "Trade");
  EXPECT_EQ(emoji(TileBookmarkTag::chokepoint), "\U0001F6E1\uFE0F");
  EXPECT_EQ(emoji(TileBookmarkTag::rally), "\u2B50\uFE0F");
  EXPECT_EQ(systemImage(TileBookmarkTag::landmark), "mappin.and.ellipse");
  EXPECT_EQ(tintHex(TileBookmarkTag::frontier), "#3B82F6");
  // The raw-value constructor is exact and knows no earlier names.
  EXPECT_EQ(enumFromRawValue<TileBookmarkTag>("Pin"), TileBookmarkTag::landmark);
  EXPECT_EQ(enumFromRawValue<TileBookmarkTag>("Landmark"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<TileBookmarkTag>("pin"), std::nullopt);
}

// Several labels lead to one tag, but writing uses a single one: Trade Hub is read as tradeHub and
// written as Trade. The match is case-sensitive, so defense ends up as rally; a number is an
// error.
TEST(TileBookmarkTest, TagReadingAcceptsEarlierNamesAndFallsBackToRally) {
  const std::vector<std::pair<std::string, TileBookmarkTag>> cases = {
      {"Defense", TileBookmarkTag::chokepoint},  {"Chokepoint", TileBookmarkTag::chokepoint},
      {"Resource", TileBookmarkTag::farm},       {"Farm", TileBookmarkTag::farm},
      {"Pin", TileBookmarkTag::landmark},        {"Landmark", TileBookmarkTag::landmark},
      {"Trade", TileBookmarkTag::tradeHub},      {"Trade Hub", TileBookmarkTag::tradeHub},
      {"Target", TileBookmarkTag::frontier},     {"Frontier", TileBookmarkTag::frontier},
      {"Favorite", TileBookmarkTag::rally},      {"Rally Point", TileBookmarkTag::rally},
      {"defense", TileBookmarkTag::rally},       {"Somewhere", TileBookmarkTag::rally},
      {"", TileBookmarkTag::rally},
  };
  for (const auto& [label, tag] : cases) EXPECT_EQ(json::decode<TileBookmarkTag>(Json(label)), tag) << label;
  EXPECT_EQ(json::encode(json::decode<TileBookmarkTag>(Json("Trade Hub"))), Json("Trade"));
  EXPECT_THROW(json::decode<TileBookmarkTag>(Json(3)), JsonDecodingError);
}

TEST(TileBookmarkTest, ConstructorTrimsAndLimitsTheName) {
  EXPECT_EQ(bookmark("  Ridge \n").name, "Ridge");
  EXPECT_EQ(bookmark(std::string(40, 'a')).name, std::string(32, 'a'));
  // This emoji takes four bytes in UTF-8, so the 32 kept fill 128 bytes; a limit counted in bytes
  // would leave just 8.
  EXPECT_EQ(bookmark(repeat("\U0001F3AF", 32)).name, repeat("\U0001F3AF", 32));
  EXPECT_EQ(bookmark(repeat("\U0001F3AF", 33)).name, repeat("\U0001F3AF", 32));
  // A letter with a combining mark, and an emoji with a variation selector,
  // count as one character each and are never split.
  EXPECT_EQ(bookmark(repeat("e\u0301", 33)).name, repeat("e\u0301", 32));
  EXPECT_EQ(bookmark(repeat("\u2B50\uFE0F", 40)).name, repeat("\u2B50\uFE0F", 32));
  // The check for blank follows the trimming, so spaces alone also lead to the coordinate name.
  EXPECT_EQ(bookmark("   ").name, "Hex (3, -2)");
  EXPECT_EQ(bookmark("", {-10, 0}).name, "Hex (-10, 0)");
}

TEST(TileBookmarkTest, AssigningTheNameStoresItUnchanged) {
  TileBookmark b = bookmark("Ridge");
  b.name = "  spaced  ";
  EXPECT_EQ(b.name, "  spaced  ");
}

TEST(TileBookmarkTest, JsonRoundTripAndStrictReading) {
  const TileBookmark b(fixedID(), {5, -7}, "Ford", TileBookmarkTag::tradeHub, Date(725846400.5), Date(725846460.25));
  const Json j = b.toJson();
  EXPECT_EQ(j.size(), 6u);
  EXPECT_EQ(j["id"], fixedID().uuidString());
  EXPECT_EQ(j["coordinate"], (Json{{"q", 5}, {"r", -7}}));
  EXPECT_EQ(j["tag"], "Trade");
  EXPECT_EQ(j["createdAt"], 725846400.5);
  EXPECT_EQ(TileBookmark::fromJson(j), b);

  for (const char* key : {"id", "coordinate", "name", "tag", "createdAt", "updatedAt"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(TileBookmark::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrongType = j;
  wrongType["name"] = 4;
  EXPECT_THROW(TileBookmark::fromJson(wrongType), JsonDecodingError);

  // A stored name is kept whole, however long or blank.
  Json longName = j;
  // The 50 characters survive although the constructor would stop at 32, so reading must not pass
  // the name through the constructor's cleaning. The unknown key added next is ignored.
  longName["name"] = std::string(50, 'n');
  longName["extra"] = true;
  EXPECT_EQ(text::characterCount(TileBookmark::fromJson(longName).name), 50u);
  Json blank = j;
  blank["name"] = "  ";
  EXPECT_EQ(TileBookmark::fromJson(blank).name, "  ");
}

TEST(TileBookmarkTest, EqualityCoversEveryField) {
  const TileBookmark a = bookmark("Ridge");
  TileBookmark b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<TileBookmark>{}(a), std::hash<TileBookmark>{}(b));
  b.updatedAt = Date(201);
  EXPECT_NE(a, b);
  // Starting again from a leaves the tag as the only difference.
  b = a;
  b.tag = TileBookmarkTag::rally;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tilora
