// The premium discovery award: 2 premium credits the first
// time a player reaches a premium node at a coordinate.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

// Both players start without a discovery on record, and the only premium node the fixture lays is
// the wild gems tile.
class PremiumDiscoveryTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld({gems.shardID()});
    addPlayer(player("p"));
    addPlayer(player("rival"));
    HexTile t = wildTile(gems);
    t.resourceNode = RegionalResourceNode(PremiumResourceType::gems);
    put(t);
  }
  // The member initialiser runs when the fixture is constructed, so SetUp can already use the
  // coordinate for the shard and the tile.
  const HexCoordinate gems{4, -7};
};

TEST_F(PremiumDiscoveryTest, AGemsNodePaysTwoOncePerPlayer) {
  const auto award = engine.awardPremiumDiscoveryIfEligible(gems, "p");
  ASSERT_TRUE(award.has_value());
  EXPECT_EQ(award->first, PremiumResourceType::gems);
  EXPECT_EQ(award->second, 2);
  EXPECT_EQ(playerOf("p").premiumCredits.at(PremiumResourceType::gems), 2);
  EXPECT_TRUE(playerOf("p").shopState.discoveredPremiumCoordinates.contains("4,-7"));
  EXPECT_EQ(lastEvent(), "✨ Discovered Gems at Hex(4, -7)! +2 Gems credits.");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, gems);

  // The log size is taken after the first award, so a second call that pays nothing but still
  // writes a line would be caught.
  const std::size_t events = engine.shardEventLog().size();
  EXPECT_FALSE(engine.awardPremiumDiscoveryIfEligible(gems, "p").has_value());
  EXPECT_EQ(playerOf("p").premiumCredits.at(PremiumResourceType::gems), 2);
  EXPECT_EQ(engine.shardEventLog().size(), events);

  // Another player reaching the same node is paid his own credits.
  EXPECT_TRUE(engine.awardPremiumDiscoveryIfEligible(gems, "rival").has_value());
  EXPECT_EQ(playerOf("rival").premiumCredits.at(PremiumResourceType::gems), 2);
}

TEST_F(PremiumDiscoveryTest, TacticalNodesNoNodeAndUnknownPlayersPayNothing) {
  HexTile timber = wildTile({4, -6});
  timber.resourceNode = RegionalResourceNode(TacticalResourceType::timber);
  put(timber);
  put(wildTile({4, -5}));
  // The snapshot is taken once the two extra tiles are in place, so a difference can come only
  // from the three refused calls.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  EXPECT_FALSE(engine.awardPremiumDiscoveryIfEligible({4, -6}, "p").has_value());
  EXPECT_FALSE(engine.awardPremiumDiscoveryIfEligible({4, -5}, "p").has_value());
  EXPECT_FALSE(engine.awardPremiumDiscoveryIfEligible(gems, "stranger").has_value());
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(PremiumDiscoveryTest, AClaimAwardsTheDiscoveryAndALaterClaimByAnotherPaysAgain) {
  // The tile at (3, -7) borders (4, -7), which gives p a place to claim from. The dispatched claim
  // pays the 2 credits itself, so the direct call that follows finds nothing left to pay.
  put(ownedTile({3, -7}, "p", 4));
  engine.dispatch(GameAction(GameAction::ClaimWildTile{"p", HexCoordinate{3, -7}, gems}));
  EXPECT_EQ(playerOf("p").premiumCredits.at(PremiumResourceType::gems), 2);
  // The node is looked up where it lies, whoever owns it.
  EXPECT_FALSE(engine.awardPremiumDiscoveryIfEligible(gems, "p").has_value());
  // Taking the tile over through this call does not use up the rival's award, so the direct call
  // after it still pays.
  engine.claimTileInternal(gems, "rival", false, 1);
  EXPECT_TRUE(engine.awardPremiumDiscoveryIfEligible(gems, "rival").has_value());
}

}  // namespace
}  // namespace tilora
