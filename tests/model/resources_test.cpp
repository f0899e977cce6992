/*
 * Checks the resource types and ResourceBundle, which keeps a count per type and whose arithmetic
 * stops at zero and at the int64 maximum. The tests build bundles through the three-count
 * constructor, through set and from an Amounts map, then compare them by equality, entries,
 * summary text, hash and JSON. Two orders are in play: the constructor takes wood, stone, water,
 * while entries and summaries run wood, water, stone. The Amounts constructor keeps negative
 * entries, and several tests use it to see how the other operations treat them.
 */
#include "core/model/resources.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tilora {
namespace {

using Amounts = ResourceBundle::Amounts;

TEST(ResourceTypeTest, RawValuesEmojiAndOrder) {
  EXPECT_EQ(allCases<ResourceType>(), (std::vector{ResourceType::wood, ResourceType::water, ResourceType::stone}));
  EXPECT_EQ(rawValue(ResourceType::wood), "Wood");
  EXPECT_EQ(id(ResourceType::water), "Water");
  EXPECT_EQ(emoji(ResourceType::wood), "\U0001FAB5");
  EXPECT_EQ(emoji(ResourceType::water), "\U0001F4A7");
  EXPECT_EQ(emoji(ResourceType::stone), "\U0001FAA8");
  EXPECT_EQ(symbolName(ResourceType::stone), "mountain.2.fill");
  EXPECT_EQ(json::encode(ResourceType::stone), Json("Stone"));
  EXPECT_EQ(json::decode<ResourceType>(Json("Water")), ResourceType::water);
  // A type on its own is decoded by exact spelling, whereas the flat bundle form tested further
  // down ignores the case of its keys.
  EXPECT_THROW(json::decode<ResourceType>(Json("water")), JsonDecodingError);
}

TEST(ResourceBundleTest, ZeroCountsMakeTheEmptyBundle) {
  ResourceBundle bundle(0, 0, 0);
  EXPECT_EQ(bundle, ResourceBundle::zero());
  EXPECT_TRUE(bundle.isEmpty());
  EXPECT_EQ(bundle.summaryText(), "None");
  // A negative count passed to this constructor is dropped, not stored, so the result equals
  // zero().
  EXPECT_EQ(ResourceBundle(-2, 0, 0), ResourceBundle::zero());
}

TEST(ResourceBundleTest, ThreeCountConstructorTakesWoodStoneWater) {
  // Three different counts expose a swap of the last two arguments, whose order is not that of the
  // enum.
  ResourceBundle bundle(1, 2, 3);
  EXPECT_EQ(bundle[ResourceType::wood], 1);
  EXPECT_EQ(bundle[ResourceType::stone], 2);
  EXPECT_EQ(bundle[ResourceType::water], 3);
  EXPECT_EQ(bundle.totalCount(), 6);
}

TEST(ResourceBundleTest, WritingZeroOrNegativeRemovesTheEntry) {
  for (std::int64_t count : {0, -3}) {
    // The bundle starts with 4 wood so that the write has an entry to remove; on an empty bundle a
    // write that was merely ignored would pass too.
    ResourceBundle bundle(4, 0, 0);
    bundle.set(ResourceType::wood, count);
    EXPECT_EQ(bundle[ResourceType::wood], 0);
    EXPECT_TRUE(bundle.amounts().empty());
  }
}

TEST(ResourceBundleTest, SubtractStopsAtZeroAndAddStartsAgain) {
  ResourceBundle bundle(3, 1, 0);
  // 3 - 5 stops at 0 and the shortfall is forgotten. That is why adding 2 afterwards gives 2; a
  // stored -2 would have brought it to 0.
  bundle.subtract(ResourceBundle(5, 0, 0));
  EXPECT_EQ(bundle.amounts().count(ResourceType::wood), 0u);
  EXPECT_EQ(bundle[ResourceType::stone], 1);
  bundle.add(ResourceBundle(2, 0, 0));
  EXPECT_EQ(bundle[ResourceType::wood], 2);
}

TEST(ResourceBundleTest, CountsAtTheLimitStayThere) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
  // Wood goes from max - 1 by 5 and stone from max by max, and both stay at max instead of
  // overflowing. The total over the types is capped in the same way.
  ResourceBundle bundle(max - 1, max, 0);
  bundle.add(ResourceBundle(5, max, 1));
  EXPECT_EQ(bundle, ResourceBundle(max, max, 1));
  EXPECT_EQ(bundle.totalCount(), max);
  // A negative entry less a large count is simply gone.
  ResourceBundle negative(Amounts{{ResourceType::wood, min + 1}});
  // min + 1 equals -max, so the true difference is -2 * max, far below what int64 can hold. The
  // subtraction must not be carried out as it stands.
  negative.subtract(ResourceBundle(max, 0, 0));
  EXPECT_TRUE(negative.amounts().empty());
  // A count at the limit still subtracts normally: max - max removes the wood, and stone drops to
  // max - 1.
  bundle.subtract(ResourceBundle(max, 1, 0));
  EXPECT_EQ(bundle, ResourceBundle(0, max - 1, 1));
}

TEST(ResourceBundleTest, NonPositiveEntriesOfTheArgumentAreSkipped) {
  const ResourceBundle negative(Amounts{{ResourceType::wood, -4}});
  ResourceBundle bundle(3, 0, 0);
  // Taken literally, subtracting -4 would raise the wood to 7 and adding it would lower it to -1.
  // Both calls leave it at 3.
  bundle.subtract(negative);
  EXPECT_EQ(bundle, ResourceBundle(3, 0, 0));
  bundle.add(negative);
  EXPECT_EQ(bundle, ResourceBundle(3, 0, 0));
}

TEST(ResourceBundleTest, CanAfford) {
  EXPECT_TRUE(ResourceBundle::zero().canAfford(ResourceBundle::zero()));
  EXPECT_TRUE(ResourceBundle(3, 0, 0).canAfford(ResourceBundle::zero()));
  EXPECT_TRUE(ResourceBundle(3, 0, 0).canAfford(ResourceBundle(3, 0, 0)));
  // One short type is enough to refuse: the wood matches exactly, but one water is missing.
  EXPECT_FALSE(ResourceBundle(3, 0, 0).canAfford(ResourceBundle(3, 0, 1)));
  EXPECT_FALSE(ResourceBundle(2, 0, 0).canAfford(ResourceBundle(3, 0, 0)));
  // A cost with only a negative entry asks for nothing.
  EXPECT_TRUE(ResourceBundle::zero().canAfford(ResourceBundle(Amounts{{ResourceType::stone, -1}})));
}

TEST(ResourceBundleTest, NegativeEntryReadsAsEmptyButIsNotZero) {
  // The constructor keeps the -4 and drops the 0. Totals, text and JSON treat the bundle as having
  // nothing, yet equality compares the stored entries, so isEmpty() does not imply equality with
  // zero(). Writing this bundle to JSON and reading it back gives zero().
  const ResourceBundle bundle(Amounts{{ResourceType::wood, -4}, {ResourceType::water, 0}});
  EXPECT_TRUE(bundle.isEmpty());
  EXPECT_EQ(bundle.totalCount(), 0);
  EXPECT_EQ(bundle.summaryText(), "None");
  EXPECT_EQ(bundle.toJson(), Json::parse(R"({"amounts":{}})"));
  EXPECT_NE(bundle, ResourceBundle::zero());
  EXPECT_EQ(bundle.amounts().size(), 1u);  // the zero entry is dropped
}

TEST(ResourceBundleTest, SummaryListsWoodWaterStone) {
  // Each part is the emoji with the count right behind it, and a blank separates the parts. The \U
  // escape takes exactly eight digits, so the final 2 and 3 are the counts of wood and stone.
  EXPECT_EQ(ResourceBundle(2, 3, 0).summaryText(), "\U0001FAB52 \U0001FAA83");
  EXPECT_EQ(ResourceBundle(0, 0, 12).summaryText(), "\U0001F4A712");
  ResourceBundle bundle;
  bundle.set(ResourceType::stone, 1);
  bundle.set(ResourceType::water, 1);
  EXPECT_EQ(bundle.summaryText(), "\U0001F4A71 \U0001FAA81");
}

TEST(ResourceBundleTest, EqualBundlesHashAlike) {
  ResourceBundle a;
  // The entries are written in the reverse of the order they are kept in, so a hash that depended
  // on write order would differ from that of b.
  a.set(ResourceType::stone, 2);
  a.set(ResourceType::wood, 1);
  const ResourceBundle b(1, 2, 0);
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<ResourceBundle>{}(a), std::hash<ResourceBundle>{}(b));
}

// However a bundle is built, its entries run wood, water, stone, a count
// taken back to 0 leaves no entry, and equal bundles hash alike.
TEST(ResourceBundleTest, EntriesRunInCaseOrderWhateverTheBuildOrder) {
  using Entries = std::vector<std::pair<ResourceType, std::int64_t>>;
  // Applies the writes in the order given, so a later write to the same type replaces the earlier
  // one.
  const auto built = [](std::initializer_list<std::pair<ResourceType, std::int64_t>> writes) {
    ResourceBundle bundle;
    for (const auto& [type, count] : writes) bundle.set(type, count);
    return bundle;
  };
  struct Case {
    ResourceBundle bundle;
    Entries expected;
  };
  // Cases 1 and 2, counted from 0, take a count back by writing 0 or a negative number. Case 3
  // goes through the Amounts constructor and therefore keeps its -2.
  const Case cases[] = {
      {built({{ResourceType::stone, 3}, {ResourceType::water, 2}, {ResourceType::wood, 1}}),
       {{ResourceType::wood, 1}, {ResourceType::water, 2}, {ResourceType::stone, 3}}},
      {built({{ResourceType::stone, 3}, {ResourceType::wood, 5}, {ResourceType::wood, 0}}), {{ResourceType::stone, 3}}},
      {built({{ResourceType::water, 4}, {ResourceType::water, -1}}), {}},
      {ResourceBundle(Amounts{{ResourceType::stone, -2}, {ResourceType::wood, 7}}),
       {{ResourceType::wood, 7}, {ResourceType::stone, -2}}},
      {ResourceBundle(0, 3, 0), {{ResourceType::stone, 3}}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const ResourceBundle& bundle = cases[i].bundle;
    Entries seen;
    for (const auto& [type, count] : bundle.amounts()) seen.emplace_back(type, count);
    EXPECT_EQ(seen, cases[i].expected) << "case " << i;
    EXPECT_EQ(bundle.amounts().size(), cases[i].expected.size()) << "case " << i;
    EXPECT_EQ(bundle.amounts().empty(), cases[i].expected.empty()) << "case " << i;
    // For the bundles made with set, this compares two ways of building. Unordered containers rely
    // on equal keys having equal hashes.
    const ResourceBundle rebuilt(Amounts(cases[i].expected.begin(), cases[i].expected.end()));
    EXPECT_EQ(bundle, rebuilt) << "case " << i;
    EXPECT_EQ(std::hash<ResourceBundle>{}(bundle), std::hash<ResourceBundle>{}(rebuilt)) << "case " << i;
  }
  EXPECT_EQ(cases[1].bundle, ResourceBundle(0, 3, 0));
  EXPECT_EQ(cases[2].bundle, ResourceBundle::zero());
}

TEST(ResourceBundleJsonTest, WritesOnlyPositiveCounts) {
  EXPECT_EQ(ResourceBundle(3, 0, 2).toJson(), Json::parse(R"({"amounts":{"Wood":3,"Water":2}})"));
  EXPECT_EQ(ResourceBundle::zero().toJson(), Json::parse(R"({"amounts":{}})"));
}

TEST(ResourceBundleJsonTest, ReadForms) {
  struct Case {
    const char* json;
    ResourceBundle expected;
  };
  // Two layouts are read. Inside an "amounts" object keys must match exactly and unknown ones are
  // skipped, so "wood" there gives nothing. Without it, the top-level keys match in any case and
  // unusable values are ignored: "wood":"x" is dropped while 4 water is kept. Negative counts
  // leave no entry in either layout.
  const Case cases[] = {
      {R"({"amounts":{"Wood":3,"Gold":9}})", ResourceBundle(3, 0, 0)},
      {R"({"amounts":{"wood":3}})", ResourceBundle::zero()},
      {R"({"wood":3,"STONE":2})", ResourceBundle(3, 2, 0)},
      {R"({"wood":"x","water":4})", ResourceBundle(0, 0, 4)},
      {R"({"amounts":{"Stone":0,"Water":-2}})", ResourceBundle::zero()},
      {R"({"wAtEr":2,"Stone":-1,"gold":5,"wood stone":7})", ResourceBundle(0, 0, 2)},
      {R"({})", ResourceBundle::zero()},
      {R"({"amounts":{}})", ResourceBundle::zero()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResourceBundle::fromJson(Json::parse(c.json)), c.expected) << c.json;
  }
}

TEST(ResourceBundleJsonTest, ReadFailures) {
  // Under "amounts" a known key with a bad value is an error, unlike in the flat layout. An
  // "amounts" that is not an object also fails; it does not fall back to the flat reading.
  for (const char* text : {R"({"amounts":{"Wood":"x"}})", R"({"amounts":{"Wood":2.5}})", R"({"amounts":[]})",
                           R"({"amounts":3})", R"([])", R"("Wood")"}) {
    EXPECT_THROW(ResourceBundle::fromJson(Json::parse(text)), JsonDecodingError) << text;
  }
}

TEST(ResourceBundleJsonTest, RoundTrip) {
  // The last bundle holds a count too large for 32 bits, which must survive the trip through text
  // unchanged.
  for (const auto& bundle : {ResourceBundle(1, 0, 0), ResourceBundle(5, 7, 9), ResourceBundle::zero(),
                             ResourceBundle(0, 4'000'000'000'000, 0)}) {
    EXPECT_EQ(ResourceBundle::fromJson(json::parse(json::dump(bundle.toJson()))), bundle);
  }
}

}  // namespace
}  // namespace tilora
