/*
 * Checks the life of a tile trade: an offer is proposed, stays pending until someone answers, and
 * ends accepted, declined or cancelled. The tests share one small map on which p1 borders both p2
 * and the computer player p3, and most start from an offer of p1's border tile to p2. Conditions
 * are checked on proposing and again on accepting, so several tests change stocks, sieges or
 * relations between the two calls. Resources are written as wood, stone, water, and the ones a
 * tile carries move between the players' stocks along with the tile.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/diplomacy_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using St = TileTradeOfferStatus;
using rules_test::ownedTile;
using rules_test::player;

// Prefix of the diplomatic refusals only. Unknown players, tiles not owned, sieges, missing
// adjacency and missing resources are reported by messages without it.
const std::string refusal = "Diplomatic action rejected: ";
const HexCoordinate border1{1, 0};   // p1's, touches p2
const HexCoordinate border2{2, 0};   // p2's, touches p1
const HexCoordinate rivalTile{1, -1};  // p3's, touches p1

// p1 (home (0, 0)) and p2 (home (3, 0)) meet at (1, 0) | (2, 0); p3 is a
// computer merchant whose tile (1, -1) touches p1.
class TileTradeRulesTest : public diplomacy_test::DiplomacyWorld {
 protected:
  // The stocks are set last, once all tiles are placed, so each test starts from known totals.
  // p1's 2 water equal what border1 carries, which is why giving that tile away takes p1's water
  // to exactly 0.
  void SetUp() override {
    DiplomacyWorld::SetUp();
    placeWorld();
    addPlayer(player("p1", 5, 10, false, {0, 0}));
    addPlayer(player("p2", 5, 10, false, {3, 0}));
    addPlayer(player("p3", 5, 10, true, {1, -2}));
    putHome({0, 0}, "p1");
    put(ownedTile(border1, "p1", 4, ResourceBundle(0, 0, 2)));
    put(ownedTile(border2, "p2", 3));
    putHome({3, 0}, "p2");
    put(ownedTile(rivalTile, "p3", 6));
    putHome({1, -2}, "p3");
    engine.setPlayerResources("p1", ResourceBundle(5, 0, 2));
    engine.setPlayerResources("p2", ResourceBundle(0, 3, 0));
  }

  void putHome(HexCoordinate c, const std::string& owner) {
    HexTile t = ownedTile(c, owner, 3);
    t.isHomeBase = true;
    put(t);
  }

  // Offers border1, which p1 owns and which touches p2, so a refusal in a test comes from what
  // that test changed. Without arguments the offer is one-sided: a tile for nothing.
  TileTradeOffer proposeToP2(std::optional<HexCoordinate> requested = std::nullopt, ResourceBundle offered = {},
                             ResourceBundle asked = {}) {
    return engine.proposeTileTrade("p1", "p2", border1, requested, offered, asked);
  }

  static std::vector<HexCoordinate> coordinates(const std::vector<HexTile>& tiles) {
    std::vector<HexCoordinate> out;
    for (const HexTile& t : tiles) out.push_back(t.coordinate());
    return out;
  }
};

TEST_F(TileTradeRulesTest, AProposalToAPlayerWaitsForTheAnswer) {
  // The 9 stone asked for exceed the 3 that p2 holds, yet the proposal goes through: the
  // recipient's stock matters only on acceptance.
  const TileTradeOffer offer = proposeToP2(border2, ResourceBundle(1, 0, 0), ResourceBundle(0, 9, 0));
  EXPECT_TRUE(isUpperCaseUUID(offer.id)) << offer.id;
  EXPECT_EQ(offer, (TileTradeOffer{offer.id, "p1", "p2", border1, border2, ResourceBundle(1, 0, 0),
                                   ResourceBundle(0, 9, 0), St::pending, clock.now()}));
  EXPECT_EQ(engine.tileTradeOffers(), std::vector<TileTradeOffer>{offer});
  EXPECT_EQ(lastEvent(), "\U0001F4DC Name of p1 proposed trading hex Hex(1, 0) to Name of p2.");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, border1);
  // Nothing is set aside while the offer is pending: the tile and the offered wood both stay with
  // p1.
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p1");
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(5, 0, 2));
}

TEST_F(TileTradeRulesTest, AcceptingSwapsTilesAndResourcesAndDropsTheirLoans) {
  // The first two loans name border1, one at each end, and both must go when it changes owner. The
  // third starts from the same rival tile but ends at p1's home, which is not traded, so it stays.
  engine.alliedTroopLoans() = {AlliedTroopLoan("on-border", "p3", "p1", rivalTile, border1, 2, 1),
                               AlliedTroopLoan("from-border", "p1", "p3", border1, rivalTile, 1, 1),
                               AlliedTroopLoan("elsewhere", "p3", "p1", rivalTile, HexCoordinate(0, 0), 1, 1)};
  const TileTradeOffer offer = proposeToP2(border2, ResourceBundle(1, 0, 0), ResourceBundle(0, 2, 0));
  const TileTradeOffer answered = engine.respondTileTrade("p2", offer.id, true);

  EXPECT_EQ(answered.status, St::accepted);
  EXPECT_EQ(engine.tileTradeOffers().at(0), answered);
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p2");
  EXPECT_EQ(stored(border2).ownership.ownerID(), "p1");
  EXPECT_TRUE(stored(border1).discoveredByPlayerIDs.contains("p2"));
  EXPECT_EQ(stored(border1).lastTendedTurn, engine.currentTurn());
  // The bundles change hands, then the tile's water follows the tile.
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(4, 2, 0));
  // p2 starts with 3 stone, gains 1 wood, pays 2 stone and receives border1's 2 water, giving (1,
  // 1, 2). p1 goes from (5, 0, 2) to (4, 2, 2) by the bundles and to (4, 2, 0) once the tile
  // leaves.
  EXPECT_EQ(engine.resources("p2"), ResourceBundle(1, 1, 2));
  ASSERT_EQ(engine.alliedTroopLoans().size(), 1u);
  EXPECT_EQ(engine.alliedTroopLoans().at(0).id(), "elsewhere");
  EXPECT_EQ(karmaOf("p1"), 3);
  EXPECT_EQ(karmaOf("p2"), 3);
  EXPECT_EQ(lastEvent(), "\U0001F91D Border tile trade completed: Hex(1, 0) transferred to Name of p2.");
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

TEST_F(TileTradeRulesTest, AOneSidedOfferMovesOnlyTheOfferedTile) {
  const TileTradeOffer offer = proposeToP2();
  engine.respondTileTrade("p2", offer.id, true);
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p2");
  EXPECT_EQ(stored(border2).ownership.ownerID(), "p2");
  // Only the 2 water carried by border1 are gone; the 5 wood were not part of the offer.
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(5, 0, 0));
}

TEST_F(TileTradeRulesTest, AHandedOverTileKeepsWhatStandsOnItWithinTheReceiversCap) {
  struct Case {
    std::int64_t lr;
    std::int64_t kept;
  };
  // The lr is clamped to the range 1 to 12 on transfer: 14 is cut to 12, 0 is lifted to 1 so that
  // the new owner does not start with an exhausted tile, and 7 passes unchanged.
  for (const Case& c : {Case{14, 12}, Case{0, 1}, Case{7, 7}}) {
    HexTile t = ownedTile(border1, "p1", c.lr, ResourceBundle(3, 0, 0));
    t.structureTier = 2;
    t.improvement = RegionalImprovement::market;
    t.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
    t.starterShieldTurns = 2;
    put(t);
    // The tile carries 3 wood but p1 holds only 1. The giver's stock stops at 0 instead of going
    // negative, while the receiver is still credited with the full 3.
    engine.setPlayerResources("p1", ResourceBundle(1, 0, 0));
    engine.setPlayerResources("p2", {});
    // Called directly, without an offer, so none of the checks on proposals and answers take part.
    // Each round puts border1 back under p1 first.
    engine.transferTileOwnershipInTrade(border1, "p1", "p2");
    const HexTile& after = stored(border1);
    EXPECT_EQ(after.lr, c.kept) << c.lr;
    EXPECT_EQ(after.combatUnit, CombatUnitState(CombatUnitType::archer, 2));
    EXPECT_EQ(after.improvement, RegionalImprovement::market);
    EXPECT_EQ(after.structureTier, 2);
    EXPECT_EQ(after.starterShieldTurns, 2);
    EXPECT_EQ(engine.resources("p1"), ResourceBundle()) << "a giver short of the tile's wood just runs out";
    EXPECT_EQ(engine.resources("p2"), ResourceBundle(3, 0, 0));
  }
  // The receiver's vision opens around the tile.
  EXPECT_TRUE(engine.tiles().at({3, -2}).discoveredByPlayerIDs.contains("p2"));
}

TEST_F(TileTradeRulesTest, RefusedProposalsChangeNothing) {
  // p4 owns a single tile, and it touches p2's home, so adjacency cannot be the reason its offer
  // is refused.
  addPlayer(player("p4", 5, 10, false, {3, 1}));
  put(ownedTile({3, 1}, "p4", 3));
  // This tile touches border2, so only the siege stands in the way of trading it.
  HexTile besieged = ownedTile({1, 1}, "p1", 3);
  besieged.isUnderSiege = true;
  put(besieged);
  put(ownedTile({-2, 0}, "p1", 3));
  put(ownedTile({5, 0}, "p2", 3));
  const ResourceBundle tooMuchWood(9, 0, 0);
  struct Case {
    std::string proposer;
    std::string recipient;
    HexCoordinate offered;
    std::optional<HexCoordinate> requested;
    ResourceBundle offeredResources;
    std::string message;
  };
  const std::string unknown = "Player profile not found in game instance.";
  const std::string notOwned = "You must own this Liro tile to perform that action.";
  // Adjacency is needed both ways: the offered tile must touch the recipient and the requested one
  // the proposer, as with (5, 0), though the message says recipient in both cases. Neither home
  // tile touches the other side, yet both are refused as homes, so that check comes before
  // adjacency. A tile that does not exist, (7, 7), is reported like one owned by somebody else.
  const std::vector<Case> cases = {
      {"ghost", "p2", border1, std::nullopt, {}, unknown},
      {"p1", "ghost", border1, std::nullopt, {}, unknown},
      {"p1", "p1", border1, std::nullopt, {}, refusal + "Cannot trade tiles with yourself."},
      {"p1", "p2", {7, 7}, std::nullopt, {}, notOwned},
      {"p1", "p2", border2, std::nullopt, {}, notOwned},
      {"p1", "p2", {0, 0}, std::nullopt, {}, refusal + "Home Base tiles cannot be traded."},
      {"p1", "p2", {1, 1}, std::nullopt, {},
       "Tile at Hex(1, 1) is under siege with severed supply lines. Transfers cannot reach it until the "
       "encirclement is broken!"},
      {"p4", "p2", {3, 1}, std::nullopt, {}, refusal + "Cannot trade away your last remaining territory tile."},
      {"p1", "p2", {-2, 0}, std::nullopt, {},
       "Tile at Hex(-2, 0) must be directly adjacent to the recipient's borders to trade."},
      {"p1", "p2", border1, HexCoordinate(5, 0), {},
       "Tile at Hex(5, 0) must be directly adjacent to the recipient's borders to trade."},
      {"p1", "p2", border1, HexCoordinate(3, 0), {}, refusal + "Home Base tiles cannot be traded."},
      {"p1", "p2", border1, std::nullopt, tooMuchWood,
       missingResources(tooMuchWood)},
  };
  for (const Case& c : cases) {
    expectRefused(
        [&] { engine.proposeTileTrade(c.proposer, c.recipient, c.offered, c.requested, c.offeredResources, {}); },
        c.message);
  }
  // Declared after the table, so that the rows between p1 and p2 are refused for their own reasons
  // and not because of the war.
  relate(R::hostile, "p1", "p2");
  expectRefused([&] { proposeToP2(); }, refusal + "Cannot negotiate tile trades while at war.");
}

TEST_F(TileTradeRulesTest, DecliningCancelsOrDeclinesByWhoAnswers) {
  const TileTradeOffer first = proposeToP2();
  // The same negative answer means two things: from the proposer it withdraws the offer, from the
  // recipient it turns it down.
  const TileTradeOffer withdrawn = engine.respondTileTrade("p1", first.id, false);
  EXPECT_EQ(withdrawn.status, St::cancelled);
  EXPECT_EQ(lastEvent(), "\u2716\uFE0F Tile trade for Hex(1, 0) cancelled.");
  const TileTradeOffer second = proposeToP2();
  EXPECT_EQ(engine.respondTileTrade("p2", second.id, false).status, St::declined);
  EXPECT_EQ(lastEvent(), "\u2716\uFE0F Tile trade for Hex(1, 0) declined.");
  // Resolved offers stay in the list, in the order they were made, with their final status.
  EXPECT_EQ(engine.tileTradeOffers().at(0).status, St::cancelled);
  EXPECT_EQ(engine.tileTradeOffers().at(1).status, St::declined);
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p1");

  // A resolved offer is closed to both answers, so a late decline is refused just like a late
  // acceptance.
  for (bool accept : {true, false}) {
    expectRefused([&] { engine.respondTileTrade("p2", first.id, accept); },
                  refusal + "Tile trade offer has already been resolved.");
  }
}

TEST_F(TileTradeRulesTest, RefusedAnswersChangeNothing) {
  // p2 holds no water, so accepting fails on the 4 asked for until the test hands them over
  // further down.
  const TileTradeOffer offer = proposeToP2(border2, {}, ResourceBundle(0, 0, 4));
  struct Case {
    std::string answerer;
    std::string offerID;
    bool accept;
    std::string message;
  };
  // The proposer may withdraw but not accept, and a third player may not even decline.
  const std::vector<Case> cases = {
      {"p2", "missing", true, refusal + "Tile trade offer not found."},
      {"p3", offer.id, false, refusal + "Not authorized to respond to this tile trade."},
      {"p1", offer.id, true, refusal + "Only the recipient can accept a tile trade offer."},
      {"p2", offer.id, true,
       missingResources(ResourceBundle(0, 0, 4))},
  };
  for (const Case& c : cases) {
    expectRefused([&] { engine.respondTileTrade(c.answerer, c.offerID, c.accept); }, c.message);
  }
  // With the 4 water in stock p2 can pay, which leaves the siege as the only obstacle.
  engine.setPlayerResources("p2", ResourceBundle(0, 0, 4));
  change(border2, [](HexTile& t) { t.isUnderSiege = true; });
  expectRefused([&] { engine.respondTileTrade("p2", offer.id, true); },
                "Tile at Hex(2, 0) is under siege with severed supply lines. Transfers cannot reach it until the "
                "encirclement is broken!");
  change(border2, [](HexTile& t) { t.isUnderSiege = false; });
  // War that breaks out after the proposal blocks the acceptance too, and the offer is still
  // pending after every refusal.
  relate(R::hostile, "p1", "p2");
  expectRefused([&] { engine.respondTileTrade("p2", offer.id, true); },
                refusal + "Cannot complete tile trade while at war.");
  EXPECT_EQ(engine.tileTradeOffers().at(0).status, St::pending);
}

TEST_F(TileTradeRulesTest, AcceptingWhatAStockCannotHoldIsRefused) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const std::string tooLarge = refusal + "Trade amounts are too large.";
  // p1 holds 5 wood and 2 water, p2 3 stone; border1 carries 2 water to p2.
  const TileTradeOffer asksStone = proposeToP2(std::nullopt, {}, ResourceBundle(0, 3, 0));
  // Three offers for the same tile are pending side by side; proposing one does not reserve the
  // tile.
  const TileTradeOffer givesWood = proposeToP2(std::nullopt, ResourceBundle(5, 0, 0), {});
  const TileTradeOffer plain = proposeToP2();
  struct Case {
    std::string offerID;
    ResourceBundle p1Stock;
    ResourceBundle p2Stock;
  };
  // Each row overflows a different sum by exactly 1. p1's stone becomes max - 2 + 3, p2's wood max
  // - 4 + 5, and p2's water max - 1 + 2, where the 2 come with the tile and not from a bundle.
  // Every payer can afford its side, so the size of the result is the only reason to refuse.
  const std::vector<Case> cases = {
      {asksStone.id, ResourceBundle(5, max - 2, 2), ResourceBundle(0, 3, 0)},
      {givesWood.id, ResourceBundle(5, 0, 2), ResourceBundle(max - 4, 3, 0)},
      {plain.id, ResourceBundle(5, 0, 2), ResourceBundle(0, 3, max - 1)},
  };
  for (const Case& c : cases) {
    engine.setPlayerResources("p1", c.p1Stock);
    engine.setPlayerResources("p2", c.p2Stock);
    expectRefused([&] { engine.respondTileTrade("p2", c.offerID, true); }, tooLarge);
  }
  // At the limit itself the trade completes.
  engine.setPlayerResources("p1", ResourceBundle(5, max - 3, 2));
  engine.setPlayerResources("p2", ResourceBundle(0, 3, 0));
  // Now max - 3 + 3 is exactly max, which still fits.
  EXPECT_EQ(engine.respondTileTrade("p2", asksStone.id, true).status, St::accepted);
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(5, max, 0));
}

TEST_F(TileTradeRulesTest, AComputerRecipientAnswersAtOnce) {
  // Offered 4 LR + 2 water against requested 6 LR: equal, so the merchant
  // accepts.
  const TileTradeOffer accepted = engine.proposeTileTrade("p1", "p3", border1, rivalTile, {}, {});
  // The computer's answer is given inside the proposal call, so the returned offer is already
  // resolved and the tiles have moved.
  EXPECT_EQ(accepted.status, St::accepted);
  EXPECT_EQ(stored(rivalTile).ownership.ownerID(), "p1");
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p3");
  EXPECT_EQ(engine.tileTradeOffers().at(0), accepted);

  setKarma("p1", -25);
  // p1 now owns the rival tile and offers it for nothing. At karma -25 the merchant declines even
  // this.
  const TileTradeOffer declined = engine.proposeTileTrade("p1", "p3", rivalTile, std::nullopt, {}, {});
  EXPECT_EQ(declined.status, St::declined);
  EXPECT_EQ(stored(rivalTile).ownership.ownerID(), "p1");
}

TEST_F(TileTradeRulesTest, AComputerRecipientThatCannotPayLeavesTheOfferPending) {
  const ResourceBundle stone(0, 1, 0);
  // The merchant agrees to give 1 stone for the tile but has none, so the acceptance throws out of
  // the proposal call. The offer and its event were recorded before that and are not rolled back.
  try {
    engine.proposeTileTrade("p1", "p3", border1, std::nullopt, {}, stone);
    ADD_FAILURE() << "the computer's acceptance should fail";
  } catch (const GameEngineError& e) {
    EXPECT_EQ(e.description(), missingResources(stone));
  }
  ASSERT_EQ(engine.tileTradeOffers().size(), 1u);
  EXPECT_EQ(engine.tileTradeOffers().at(0).status, St::pending);
  EXPECT_EQ(lastEvent(), "\U0001F4DC Name of p1 proposed trading hex Hex(1, 0) to Name of p3.");
  EXPECT_EQ(stored(border1).ownership.ownerID(), "p1");
  // The proposer can still withdraw it.
  EXPECT_EQ(engine.respondTileTrade("p1", engine.tileTradeOffers().at(0).id, false).status, St::cancelled);
}

TEST_F(TileTradeRulesTest, EligibleTilesTouchTheRecipientAndAreNeitherHomeNorBesieged) {
  HexTile besieged = ownedTile({1, 1}, "p1", 3);
  besieged.isUnderSiege = true;
  put(besieged);
  put(ownedTile({2, -1}, "p1", 3));
  put(ownedTile({-3, 0}, "p1", 3));
  // (1, 1) drops out only because of its siege and (-3, 0) only because it is far from p2.
  EXPECT_EQ(coordinates(engine.eligibleTradeableTiles("p1", "p2")),
            (std::vector<HexCoordinate>{border1, HexCoordinate(2, -1)}));
  // The adjacency test looks at position alone: the besieged tile still counts as touching p2.
  EXPECT_TRUE(engine.isCoordinateAdjacentToRegion({1, 1}, "p2"));
  EXPECT_FALSE(engine.isCoordinateAdjacentToRegion({-3, 0}, "p2"));

  // p4's tile does touch p2, so the empty result comes from it being the last one p4 has.
  addPlayer(player("p4", 5, 10, false, {3, 1}));
  put(ownedTile({3, 1}, "p4", 3));
  EXPECT_TRUE(engine.eligibleTradeableTiles("p4", "p2").empty()) << "a single tile is never offered";
}

}  // namespace
}  // namespace tilora
