/*
 * Checks the resource node types and the function that decides which map cell holds which node.
 * The first tests cover the enum texts and the node value, which wraps either a tactical or a
 * premium kind, with its text and JSON forms. The placement tests then go from exact cells, to
 * rules that hold in aligned blocks, to the ends of the 64-bit range. They share two helpers, one
 * for brief look-ups and one for the block rules. A placement look-up takes nothing but the
 * coordinate, so these tests need no set-up and no order between them.
 */
#include "core/model/resource_node.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tilora {
namespace {

TEST(ResourceNodeTypesTest, VocabulariesInOrder) {
  EXPECT_EQ(allCases<TacticalResourceType>(),
            (std::vector{TacticalResourceType::timber, TacticalResourceType::hides, TacticalResourceType::ore}));
  EXPECT_EQ(allCases<PremiumResourceType>(), (std::vector{PremiumResourceType::silk, PremiumResourceType::dyes,
                                                          PremiumResourceType::gems, PremiumResourceType::gold}));
  EXPECT_EQ(systemImage(TacticalResourceType::hides), "pawprint.fill");
  EXPECT_EQ(accentColorHex(TacticalResourceType::ore), "#94A3B8");
  EXPECT_EQ(systemImage(PremiumResourceType::dyes), "paintpalette.fill");
  EXPECT_EQ(accentColorHex(PremiumResourceType::gold), "#F59E0B");
  EXPECT_EQ(json::encode(RegionalResourceCategory::premium), Json("premium"));
  // Decoding is case-sensitive, and the enums differ in spelling: tactical kinds are capitalised,
  // as in "Timber", while categories are lower case, as in "premium".
  EXPECT_THROW(json::decode<TacticalResourceType>(Json("timber")), JsonDecodingError);
  EXPECT_THROW(json::decode<RegionalResourceCategory>(Json("Premium")), JsonDecodingError);
}

TEST(RegionalResourceNodeTest, DerivedValues) {
  const RegionalResourceNode ore(TacticalResourceType::ore);
  EXPECT_EQ(ore.rawValue(), "Ore");
  EXPECT_EQ(ore.category(), RegionalResourceCategory::tactical);
  EXPECT_EQ(ore.tacticalType(), TacticalResourceType::ore);
  // A node holds one kind, so the accessor of the other family gives nullopt rather than some
  // default kind.
  EXPECT_EQ(ore.premiumType(), std::nullopt);
  EXPECT_EQ(ore.systemImage(), "mountain.2.fill");

  const RegionalResourceNode silk(PremiumResourceType::silk);
  EXPECT_EQ(silk.displayName(), "Silk");
  EXPECT_EQ(silk.category(), RegionalResourceCategory::premium);
  EXPECT_EQ(silk.premiumType(), PremiumResourceType::silk);
  EXPECT_EQ(silk.tacticalType(), std::nullopt);
  EXPECT_EQ(silk.accentColorHex(), "#EC4899");
  EXPECT_NE(ore, silk);
}

TEST(RegionalResourceNodeTest, ParsingTrimsAndMatchesExactly) {
  // White space at both ends, a newline included, is cut before the match, but case is not folded,
  // so "gems" below finds nothing.
  EXPECT_EQ(RegionalResourceNode::fromText(" Gems\n"), RegionalResourceNode(PremiumResourceType::gems));
  EXPECT_EQ(RegionalResourceNode::fromText("Timber"), RegionalResourceNode(TacticalResourceType::timber));
  EXPECT_EQ(RegionalResourceNode::fromText("gems"), std::nullopt);
  EXPECT_EQ(RegionalResourceNode::fromText(""), std::nullopt);
}

TEST(RegionalResourceNodeTest, JsonIsTheRawText) {
  EXPECT_EQ(RegionalResourceNode(PremiumResourceType::dyes).toJson(), Json("Dyes"));
  EXPECT_EQ(RegionalResourceNode::fromJson(Json("\tHides ")), RegionalResourceNode(TacticalResourceType::hides));
  // EXPECT_THROW would check only the exception's type, so the message is read by hand. It quotes
  // the text as received: of the two blanks after the colon, the second is the untrimmed one from
  // " gems".
  try {
    RegionalResourceNode::fromJson(Json(" gems"));
    FAIL() << "expected a decoding error";
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.reason(), "Unknown RegionalResourceNode value:  gems");
  }
  EXPECT_THROW(RegionalResourceNode::fromJson(Json(3)), JsonDecodingError);
}

// Gives nullopt for a bare cell. The 64-bit parameters let the same helper serve the small blocks
// and the extreme coordinates.
std::optional<RegionalResourceNode> nodeAt(std::int64_t q, std::int64_t r) {
  return RegionalResourcePlacement::resourceNode({q, r});
}

TEST(ResourcePlacementTest, ReferenceBlockAtOrigin) {
  using T = TacticalResourceType;
  using P = PremiumResourceType;
  // The table lists the full content of the block: one node of each tactical kind in each 5x5
  // quarter, plus two premium nodes. The quarter q 5..9, r 0..4, for instance, has timber at
  // (6,0), hides at (5,4) and ore at (6,1), with dyes at (7,0).
  const std::map<HexCoordinate, RegionalResourceNode> expected = {
      {{3, 3}, T::timber}, {{3, 8}, T::timber}, {{6, 0}, T::timber}, {{9, 5}, T::timber}, {{1, 1}, T::hides},
      {{1, 5}, T::hides},  {{5, 4}, T::hides},  {{6, 7}, T::hides},  {{1, 7}, T::ore},    {{3, 2}, T::ore},
      {{6, 1}, T::ore},    {{8, 5}, T::ore},    {{7, 0}, P::dyes},   {{5, 6}, P::gems},
  };
  for (std::int64_t r = 0; r < 10; ++r) {
    for (std::int64_t q = 0; q < 10; ++q) {
      auto it = expected.find({q, r});
      // Cells absent from the table must be bare, so a surplus node fails the test just as a
      // missing one does.
      if (it == expected.end()) {
        EXPECT_EQ(nodeAt(q, r), std::nullopt) << q << "," << r;
      } else {
        EXPECT_EQ(nodeAt(q, r), it->second) << q << "," << r;
      }
    }
  }
}

TEST(ResourcePlacementTest, ReferencePremiumNodesInNegativeBlock) {
  // Both cells belong to the block -10..-1 on each axis, so block indices must round down. Plain
  // integer division truncates towards zero: -5 / 10 gives 0, which would put the cell in the
  // origin's block.
  EXPECT_EQ(nodeAt(-5, -1), RegionalResourceNode(PremiumResourceType::dyes));
  EXPECT_EQ(nodeAt(-3, -10), RegionalResourceNode(PremiumResourceType::silk));
  int premium = 0;
  for (std::int64_t r = -10; r < 0; ++r) {
    for (std::int64_t q = -10; q < 0; ++q) {
      auto node = nodeAt(q, r);
      if (node && node->category() == RegionalResourceCategory::premium) ++premium;
    }
  }
  EXPECT_EQ(premium, 2);
}

// Every 5x5 block holds one node of each tactical kind; every aligned 10x10
// block two different premium nodes on cells without a tactical one. Checks
// the 10x10 block whose corner is (oq, orr), a multiple of 10 on both axes.
void expectBlockInvariants(std::int64_t oq, std::int64_t orr) {
  for (std::int64_t bq = 0; bq < 10; bq += 5) {
    for (std::int64_t br = 0; br < 10; br += 5) {
      // A multiset keeps duplicates, so a quarter with two timber nodes would not compare equal to
      // one of each kind.
      std::multiset<TacticalResourceType> kinds;
      for (std::int64_t dq = 0; dq < 5; ++dq) {
        for (std::int64_t dr = 0; dr < 5; ++dr) {
          if (auto t = RegionalResourcePlacement::tacticalResource({oq + bq + dq, orr + br + dr})) kinds.insert(*t);
        }
      }
      EXPECT_EQ(kinds,
                (std::multiset{TacticalResourceType::timber, TacticalResourceType::hides, TacticalResourceType::ore}))
          << oq << "," << orr;
    }
  }
  std::vector<PremiumResourceType> premium;
  for (std::int64_t dq = 0; dq < 10; ++dq) {
    for (std::int64_t dr = 0; dr < 10; ++dr) {
      const HexCoordinate at(oq + dq, orr + dr);
      auto node = RegionalResourcePlacement::resourceNode(at);
      if (node && node->premiumType()) {
        premium.push_back(*node->premiumType());
        // A cell reports a single node, so an overlap shows only when the tactical layer is asked
        // separately.
        EXPECT_EQ(RegionalResourcePlacement::tacticalResource(at), std::nullopt);
      }
    }
  }
  // The reads of premium[0] and premium[1] need two entries. A failed ASSERT leaves this helper,
  // not the calling test, so the remaining corners are still checked.
  ASSERT_EQ(premium.size(), 2u) << oq << "," << orr;
  EXPECT_NE(premium[0], premium[1]);
}

TEST(ResourcePlacementTest, BlockInvariantsHoldEverywhere) {
  const std::int64_t far = 1'000'000'000'000LL;
  // The corners cover both signs, mixed signs and values beyond 32 bits. Each one is a multiple of
  // 10, as the helper requires.
  const std::int64_t origins[][2] = {{0, 0}, {-10, -10}, {40, -70}, {-1230, 560}, {far, -far}, {-far, far}};
  for (const auto& origin : origins) expectBlockInvariants(origin[0], origin[1]);
}

// The placement works on block indices taken modulo 2^31 - 1, so it repeats
// every 10 * (2^31 - 1) cells along each axis. At the ends of the 64-bit grid
// the blocks keep their invariants and a cell reads like its twin one period
// inward, which it would not if a step there overflowed.
TEST(ResourcePlacementTest, ExtremeCoordinatesKeepThePattern) {
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t period = 10 * 2147483647LL;
  // The outermost whole aligned 10x10 blocks: lo + 8 and hi - 17 are multiples of 10.
  constexpr std::int64_t firstBlock = lo + 8;
  // hi ends in 807, so this block spans the endings 790 to 799; the next one, 800 to 809, would
  // run past the type's range.
  constexpr std::int64_t lastBlock = hi - 17;
  static_assert(firstBlock % 10 == 0 && lastBlock % 10 == 0);
  const std::pair<std::int64_t, std::int64_t> corners[] = {
      {firstBlock, firstBlock}, {lastBlock, lastBlock}, {firstBlock, lastBlock}};
  for (const auto& [q, r] : corners) {
    SCOPED_TRACE(::testing::Message() << q << "," << r);
    expectBlockInvariants(q, r);
  }
  // These cells lie in the partial blocks at the edges, which the whole-block check above cannot
  // reach; lo + 7 is the last cell before firstBlock.
  for (std::int64_t q : {lo, lo + 1, lo + 7, hi - 1, hi}) {
    for (std::int64_t r : {lo, lo + 3, hi - 2, hi}) {
      // The step goes towards zero to stay in range: hi + period or lo - period would overflow a
      // signed integer, which is undefined.
      const std::int64_t twinQ = q < 0 ? q + period : q - period;
      const std::int64_t twinR = r < 0 ? r + period : r - period;
      EXPECT_EQ(nodeAt(q, r), nodeAt(twinQ, twinR)) << q << "," << r;
      EXPECT_EQ(RegionalResourcePlacement::tacticalResource({q, r}),
                RegionalResourcePlacement::tacticalResource({twinQ, twinR}))
          << q << "," << r;
    }
  }
}

}  // namespace
}  // namespace tilora
