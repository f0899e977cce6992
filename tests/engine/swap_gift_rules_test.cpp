/*
 * Checks resource swaps and LR gifts between two players, with their refusals and event lines. In
 * a swap the offer reaches the partner first and is paid in full; the player then receives at most
 * what the partner holds, so nothing appears or vanishes. A gift is cut to the room in the
 * receiver's vault. Refused calls have to leave the world as it was, and the read-only swap check
 * must give the same answer as the swap itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "core/base/json.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using W = ResourceType;
using rules_test::player;

class SwapRulesTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player("p1"));
    addPlayer(player("p2", 5, 10, true, {3, 1}));
    // wood, stone, water
    engine.setPlayerResources("p1", ResourceBundle(5, 0, 4));
  }
  // An unknown id reads as an empty stock, so a test that cares whether a record exists asks the
  // engine's map itself.
  ResourceBundle stockOf(const std::string& id) const {
    const auto it = engine.playerResources().find(id);
    return it == engine.playerResources().end() ? ResourceBundle() : it->second;
  }
};

// Whatever the player asks for, it receives only what the partner holds, and
// the partner's loss is exactly the player's gain.
TEST_F(SwapRulesTest, PlayerReceivesOnlyWhatThePartnerHolds) {
  struct Case {
    std::int64_t offered;
    std::int64_t requested;
    ResourceBundle mine;
    ResourceBundle theirs;
    std::string line;
  };
  // In the first row 3 wood go out for 5 stone, and the partner's 2 stone come back: the offer is
  // not reduced with the shortfall. The event line names the 2 received, not the 5 asked.
  const Case cases[] = {
      {3, 5, {2, 2, 4}, {3, 0, 1}, "🔄 Swapped 3 🪵 for 2 🪨 with Name of p2."},
      {1, 1000, {4, 2, 4}, {1, 0, 1}, "🔄 Swapped 1 🪵 for 2 🪨 with Name of p2."},
      {1, 1'000'000'000'000, {4, 2, 4}, {1, 0, 1}, "🔄 Swapped 1 🪵 for 2 🪨 with Name of p2."},
      {1, 2, {4, 2, 4}, {1, 0, 1}, "🔄 Swapped 1 🪵 for 2 🪨 with Name of p2."},
      {1, 1, {4, 1, 4}, {1, 1, 1}, "🔄 Swapped 1 🪵 for 1 🪨 with Name of p2."},
  };
  for (const Case& c : cases) {
    // Refilled for each row, because the swap before changed both stocks; 5 + 4 + 2 + 1 = 12 is
    // the sum checked below.
    engine.setPlayerResources("p1", ResourceBundle(5, 0, 4));
    engine.setPlayerResources("p2", ResourceBundle(0, 2, 1));
    engine.swapResources("p2", W::wood, c.offered, W::stone, c.requested, "p1");
    EXPECT_EQ(stockOf("p1"), c.mine) << c.requested;
    EXPECT_EQ(stockOf("p2"), c.theirs) << c.requested;
    EXPECT_EQ(stockOf("p1").totalCount() + stockOf("p2").totalCount(), 12) << c.requested;
    EXPECT_EQ(lastEvent(), c.line);
  }
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(0, 0));
}

// A partner with nothing of the asked resource, or no stock at all, cannot
// pay: the swap is refused and nobody's stock moves.
TEST_F(SwapRulesTest, APartnerWithNothingToGiveIsRefused) {
  expectRefusedUnchanged([&] { engine.swapResources("p2", W::water, 1, W::wood, 2, "p1"); },
                         "Diplomatic action rejected: Name of p2 has no Wood to trade.");
  // The refusal must not leave an empty stock behind for a partner that had none.
  EXPECT_FALSE(engine.playerResources().contains("p2"));
  engine.setPlayerResources("p2", ResourceBundle(0, 0, 7));
  expectRefusedUnchanged([&] { engine.swapResources("p2", W::water, 1, W::stone, 1, "p1"); },
                         "Diplomatic action rejected: Name of p2 has no Stone to trade.");
}

TEST_F(SwapRulesTest, SameResourceNetsTheDifferenceButNeedsTheOffer) {
  // The offer itself, once it reached the partner, covers what is asked.
  engine.setPlayerResources("p2", ResourceBundle(1, 0, 0));
  // p1 pays 2 of its 4 water, p2 then holds 2 and gives them back, so both end where they began.
  // Offering 5 is refused all the same, as p1 holds 4 and must have the offer before anything
  // comes back.
  engine.swapResources("p2", W::water, 2, W::water, 2, "p1");
  EXPECT_EQ(stockOf("p1")[W::water], 4);
  EXPECT_EQ(stockOf("p2")[W::water], 0);
  expectRefusedUnchanged([&] { engine.swapResources("p2", W::water, 5, W::water, 5, "p1"); },
                         "Missing required regional resources (5 Water). Capture tiles with those resources first!");
}

TEST_F(SwapRulesTest, ActorWithoutRecordLogsAtOriginWithoutPlace) {
  // This id has a stock but no player record. That is enough for the acting side, while a partner
  // without a record is refused; with no home base known, the line gets no place.
  engine.setPlayerResources("ghost", ResourceBundle(1, 0, 0));
  engine.setPlayerResources("p2", ResourceBundle(0, 1, 0));
  engine.swapResources("p2", W::wood, 1, W::stone, 1, "ghost");
  EXPECT_EQ(stockOf("ghost"), ResourceBundle(0, 1, 0));
  EXPECT_EQ(lastEvent(), "🔄 Swapped 1 🪵 for 1 🪨 with Name of p2.");
  EXPECT_FALSE(engine.shardEventLog().front().affectedCoordinate.has_value());
}

TEST_F(SwapRulesTest, EveryRelationButWarAllowsTheSwap) {
  for (R relation : {R::neutral, R::pact, R::tradePartner, R::coalitionAlly}) {
    engine.setDiplomaticRelation(relation, "p1", "p2");
    engine.setPlayerResources("p1", ResourceBundle(1, 0, 0));
    engine.setPlayerResources("p2", ResourceBundle(0, 1, 0));
    engine.swapResources("p2", W::wood, 1, W::stone, 1, "p1");
    EXPECT_EQ(stockOf("p1"), ResourceBundle(0, 1, 0)) << rawValue(relation);
  }
}

TEST_F(SwapRulesTest, RefusalsInOrder) {
  engine.setDiplomaticRelation(R::hostile, "p1", "p2");
  const std::string prefix = "Diplomatic action rejected: ";
  struct Case {
    std::string partner;
    std::int64_t offered;
    std::int64_t requested;
    std::string message;
  };
  // Some rows break two rules at once to fix the order: a zero amount comes before the unknown
  // partner, and war before the 99 wood that p1 does not have.
  const Case cases[] = {
      {"nobody", 0, 1, prefix + "Resource swap amounts must be positive."},
      {"p2", 1, 0, prefix + "Resource swap amounts must be positive."},
      {"nobody", 1, 1, "Player profile not found in game instance."},
      {"p1", 1, 1, prefix + "Cannot trade with yourself."},
      {"p2", 99, 1, prefix + "Cannot trade resources with a hostile faction."},
  };
  for (const Case& c : cases) {
    expectRefusedUnchanged([&] { engine.swapResources(c.partner, W::wood, c.offered, W::stone, c.requested, "p1"); },
                           c.message);
  }
}

TEST_F(SwapRulesTest, UnsubscribedHomeShardOnlyCountsTheLine) {
  // A home this far away lies in a shard that is not subscribed. The swap still goes through; its
  // line is counted as filtered and not logged.
  updatePlayer("p1", [](PlayerState& p) { p.homeBaseCoordinate = HexCoordinate(400, -400); });
  engine.setPlayerResources("p2", ResourceBundle(0, 1, 0));
  const auto filtered = engine.filteredOutOfShardEventsCount();
  const auto logged = engine.shardEventLog().size();
  engine.swapResources("p2", W::wood, 1, W::stone, 1, "p1");
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_EQ(engine.shardEventLog().size(), logged);
}

TEST_F(SwapRulesTest, CountsAStockCannotHoldAreRefused) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  engine.setPlayerResources("p2", ResourceBundle(max - 2, 3, max));
  const std::string tooLarge = "Diplomatic action rejected: Resource swap amounts are too large.";
  struct Case {
    ResourceType offered;
    std::int64_t offeredCount;
    ResourceType requested;
    std::int64_t requestedCount;
  };
  // p1 holds 5 wood and 4 water: the water it would receive, or what p2
  // would receive, leaves the range.
  for (const Case& c : {Case{W::wood, 1, W::water, max}, Case{W::wood, 3, W::stone, 1},
                        Case{W::water, 1, W::water, max}, Case{W::wood, 1, W::water, max - 3}}) {
    expectRefusedUnchanged(
        [&] { engine.swapResources("p2", c.offered, c.offeredCount, c.requested, c.requestedCount, "p1"); }, tooLarge);
  }
  // Up to the limit itself the swap goes through, and the player gets only
  // what the partner has.
  engine.swapResources("p2", W::wood, 2, W::stone, max, "p1");
  EXPECT_EQ(stockOf("p1"), ResourceBundle(3, 3, 4));
  EXPECT_EQ(stockOf("p2"), ResourceBundle(max, 0, max));
  engine.swapResources("p2", W::stone, 3, W::water, max - 4, "p1");
  EXPECT_EQ(stockOf("p1"), ResourceBundle(3, 0, max));
  EXPECT_EQ(stockOf("p2"), ResourceBundle(max, 3, 4));
}

// The check the swap drawer reads and the swap rule agree on random swaps:
// taken exactly when the rule takes it, with the rule's own refusal, and the
// player receives what the check said. Asking changes nothing.
TEST_F(SwapRulesTest, TheCheckAnswersAsTheRuleActs) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  // 0 brings in refusals by amount, and the values next to max bring in the range check.
  const std::int64_t counts[] = {0, 1, 2, 5, max - 3, max};
  const R relations[] = {R::neutral, R::hostile, R::pact, R::tradePartner, R::coalitionAlly};
  const W types[] = {W::wood, W::stone, W::water};
  const std::string partners[] = {"p2", "p1", "nobody"};
  // The fixed seed repeats the same 400 swaps in every run, so a failing round can be found again
  // by its number.
  SeededRandomSource random(41);
  int taken = 0, refused = 0;
  const auto pick = [&](const auto& from) {
    return from[static_cast<std::size_t>(random.nextInt(0, static_cast<std::int64_t>(std::size(from)) - 1))];
  };
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    engine.setDiplomaticRelation(pick(relations), "p1", "p2");
    engine.setPlayerResources("p1", ResourceBundle(pick(counts), pick(counts), pick(counts)));
    engine.setPlayerResources("p2", ResourceBundle(pick(counts), pick(counts), pick(counts)));
    const std::string partner = pick(partners);
    const W offered = pick(types), requested = pick(types);
    const std::int64_t offeredCount = pick(counts), requestedCount = pick(counts);

    const std::string before = json::dump(engine.exportSnapshot(0, 0).toJson());
    // Has to be asked before the swap, which changes the stocks it reads. Going through a const
    // engine shows that the check needs no write access.
    const ResourceSwapIntent intent =
        std::as_const(engine).resourceSwapIntent(partner, offered, offeredCount, requested, requestedCount, "p1");
    ASSERT_EQ(json::dump(engine.exportSnapshot(0, 0).toJson()), before);

    const ResourceBundle mine = stockOf("p1");
    try {
      engine.swapResources(partner, offered, offeredCount, requested, requestedCount, "p1");
      // The streamed message is evaluated only when the assertion fails, so the refusal is not
      // read for an accepted swap, which has none.
      ASSERT_TRUE(intent.accepted()) << intent.refusal->description();
      // When both sides are the same resource, the offer leaves the count that is compared: 4
      // water, swapped 2 for 2, is 4 - 2 + 2. Otherwise it comes off another resource.
      const std::int64_t paid = offered == requested ? offeredCount : 0;
      EXPECT_EQ(stockOf("p1")[requested], mine[requested] - paid + intent.received);
      ++taken;
    } catch (const GameEngineError& refusal) {
      ASSERT_FALSE(intent.accepted()) << refusal.description();
      EXPECT_EQ(intent.refusal->description(), refusal.description());
      ++refused;
    }
  }
  // The draws reach both answers.
  EXPECT_GT(taken, 5);
  EXPECT_GT(refused, 20);
}

class SendLRTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player("p1", 10));
    addPlayer(player("p2", 26, 10, true, {3, 1}));
  }
};

// With no owned tiles the receiver's vault cap is the base 30.
TEST_F(SendLRTest, GiftIsCutToTheReceiversRoom) {
  const auto karma = playerOf("p1").diplomacyKarma;
  // p2 holds 26, so 4 of the 10 LR fit and the other 6 stay with p1. Karma rises by 1 for the
  // gift, not by the LR sent.
  EXPECT_EQ(engine.sendLR("p1", "p2", 10), 4);
  EXPECT_EQ(playerOf("p1").lrBalance, 6);
  EXPECT_EQ(playerOf("p2").lrBalance, 30);
  EXPECT_EQ(playerOf("p1").diplomacyKarma, karma + 1);
  EXPECT_EQ(lastEvent(), "🤝 Name of p1 sent 4 Reserve LR to Name of p2.");
}

TEST_F(SendLRTest, RefusalsInOrder) {
  const std::string prefix = "Diplomatic action rejected: ";
  // This fills p2 to 30 and leaves p1 with 6, which the last two rows rely on.
  EXPECT_EQ(engine.sendLR("p1", "p2", 4), 4);
  addPlayer(player("p3", 0, 10, true, {-2, 2}));
  addPlayer(player("p4", 0, 10, true, {-3, 2}));
  // Set up like p3 apart from id and place, so the id is what marks it as a Raider.
  addPlayer(player("raider-horde-1", 0, 10, true, {-4, 2}));
  engine.setDiplomaticRelation(R::hostile, "p1", "p4");
  struct Case {
    std::string from;
    std::string to;
    std::int64_t amount;
    std::string message;
  };
  // Some rows break two rules here too: 99 LR to p4 fails on the war and not on the balance, and 7
  // LR to the full vault fails on the balance of 6.
  const Case cases[] = {
      {"nobody", "p2", 0, prefix + "LR transfer amount must be positive."},
      {"nobody", "p2", 1, "Player profile not found in game instance."},
      {"p1", "nobody", 1, "Player profile not found in game instance."},
      {"p1", "p1", 1, prefix + "Cannot send LR to yourself."},
      {"p1", "raider-horde-1", 1, prefix + "Cannot send LR to a Raider faction."},
      {"p1", "p4", 99, prefix + "Cannot send LR to a faction at war."},
      {"p1", "p2", 7, "Need 7 Reserve LR, but you only have 6 LR."},
      {"p1", "p2", 1, prefix + "Name of p2's Reserve LR vault is full (30/30 LR)."},
  };
  for (const Case& c : cases) {
    expectRefusedUnchanged([&] { engine.sendLR(c.from, c.to, c.amount); }, c.message);
  }
}

}  // namespace
}  // namespace tilora
