// Rival diplomacy: underdog coalitions, the per-archetype decisions toward
// every other faction, and the answer to a tile trade offer.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "tests/factions/ai_rival_test_world.hpp"

namespace tilora::rules_test {
namespace {

// The largest 64-bit count. Adding even 1 to it overflows, so a bundle holding this much wood
// shows whether the trade valuation caps its sums instead of running past the range.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int64_t>::max();

// The tests build a small world with the RivalWorld helpers, call one AIRivalEngine decision
// directly, without the turn driver, and then read relations, karma, routes, the event log or the
// returned answer. The event log is newest first: index 0 is the latest line, index 1 the one
// before it. Table tests call resetWorld for each row, because relations, routes and tiles left by
// one row would alter the next.
class AIRivalDiplomacyTest : public RivalWorld {
 protected:
  // Starts every row of a table from the empty, placed world.
  void resetWorld() {
    // The engine object stays the same and only its state is replaced, by restoring the snapshot
    // of a brand new engine on the same clock. placeWorld has to come after the restore, which
    // would otherwise overwrite the placement.
    GameWorldEngine fresh(false, 2, clock);
    engine.restore(fresh.exportSnapshot(0, 0));
    placeWorld();
  }

  // A faction of `count` tiles in a row from (q, r), each holding `lr`.
  void territory(const std::string& id, HexCoordinate from, std::int64_t count, std::int64_t lr = 1) {
    // Tiles run along q with r fixed: a count of 4 from (10, 0) covers (10, 0) to (13, 0), and a
    // count of 0 puts nothing. No player record is made here, so an owner stays without one unless
    // the test adds it.
    for (std::int64_t i = 0; i < count; ++i) put(ownedTile({from.q + i, from.r}, id, lr));
  }

  // A human faction of the given strength: one 1 LR tile far away plus the
  // rest in reserve.
  void humanOfStrength(const std::string& id, std::int64_t strength, std::int64_t karma) {
    // The tile supplies 1 of the strength, so a strength of 24 means a reserve of 23; a strength
    // below 1 would give a negative reserve. The tile's position is fixed, so two such humans in
    // one world would claim the same hex.
    addPlayer(player(id, strength - 1));
    setKarma(id, karma);
    put(ownedTile({30, 30}, id, 1));
  }
};

// ---- Underdog coalitions -------------------------------------------------------

TEST_F(AIRivalDiplomacyTest, UnderdogJoinsThePlayerAgainstTheLeader) {
  // The local player gets a record but no tile, and is still accepted as the coalition partner.
  addPlayer(player(local, 0));
  addPlayer(player("empire", 0));
  // Four tiles against two is the tightest pairing that still counts: UnderdogConditions refuses
  // both an underdog with three tiles and a leader with three.
  territory("empire", {10, 0}, 4);
  addRival("underdog", AIArchetype::pragmaticMerchant, 0, {0, 0});
  territory("underdog", {0, 0}, 2);
  setTurn(3);
  EXPECT_TRUE(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine));
  EXPECT_EQ(relation("underdog", local), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(lastEvent(),
            "🛡️ [Anti-Snowball Coalition] Underdog Name of underdog formed a Coalition Union with Name of "
            "player-local against dominating faction Name of empire!");
  // The coalition rule's own line comes just before.
  ASSERT_GE(engine.shardEventLog().size(), 2u);
  EXPECT_TRUE(engine.shardEventLog()[1].message.starts_with("🛡️ Formed Coalition Alliance with"));
  // The line is pinned to (0, 0), which is both the underdog's home and its first tile.
  EXPECT_EQ(engine.shardEventLog()[0].affectedCoordinate, HexCoordinate(0, 0));
}

TEST_F(AIRivalDiplomacyTest, UnderdogConditions) {
  // Each refused row breaks one condition and meets the others: turn 3 or later, an underdog of at
  // most two tiles, a leader of at least four. The logged flag is kept apart from expected because
  // an alliance that already exists also returns true but writes no line.
  struct Row {
    const char* name;
    std::int64_t turn;
    std::int64_t underdogTiles;
    std::int64_t leaderTiles;
    bool alreadyAllied;
    bool expected;
    bool logged;
  };
  const Row rows[] = {
      {"turn 2", 2, 1, 6, false, false, false},
      {"three tiles are no underdog", 3, 3, 6, false, false, false},
      {"a leader of three tiles is no threat", 3, 2, 3, false, false, false},
      {"already allied: true, silently", 3, 1, 4, true, true, false},
      {"one tile against four", 3, 1, 4, false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addPlayer(player(local, 0));
    addPlayer(player("empire", 0));
    territory("empire", {10, 0}, row.leaderTiles);
    addRival("underdog", AIArchetype::pragmaticMerchant, 0, {0, 0});
    territory("underdog", {0, 0}, row.underdogTiles);
    if (row.alreadyAllied) engine.setDiplomaticRelation(DiplomaticRelation::coalitionAlly, "underdog", local);
    setTurn(row.turn);
    // Counted after the whole setup, so a line written while setting the alliance cannot pass for
    // one written by the evaluation.
    const std::size_t linesBefore = engine.shardEventLog().size();
    EXPECT_EQ(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine), row.expected);
    EXPECT_EQ(engine.shardEventLog().size() > linesBefore, row.logged);
  }
}

// The local player leads with 5 tiles, so it cannot be the partner against itself. b-big has the
// smallest id, but its 4 tiles are too many. Of the two left, k-small wins by id, although z-small
// was added first and owns fewer tiles.
TEST_F(AIRivalDiplomacyTest, AgainstTheLocalLeaderThePartnerIsTheFirstSmallOwnerById) {
  addPlayer(player(local, 0));
  territory(local, {10, 0}, 5);
  addRival("underdog", AIArchetype::pragmaticMerchant, 0, {0, 0});
  territory("underdog", {0, 0}, 1);
  addPlayer(player("z-small", 0));
  territory("z-small", {0, 5}, 1);
  addPlayer(player("k-small", 0));
  territory("k-small", {0, 8}, 2);
  addPlayer(player("b-big", 0));
  territory("b-big", {0, 12}, 4);
  setTurn(3);
  EXPECT_TRUE(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine));
  EXPECT_EQ(relation("underdog", "k-small"), DiplomaticRelation::coalitionAlly);
  EXPECT_EQ(relation("underdog", "z-small"), DiplomaticRelation::neutral);
  EXPECT_NE(lastEvent().find("with Name of k-small against dominating faction Name of player-local!"),
            std::string::npos);
}

// First, big owns 4 tiles, so there is no small owner to ask and the call returns false. Then
// ghost supplies a small enough owner, and the attempt gets as far as the coalition rule before it
// fails.
TEST_F(AIRivalDiplomacyTest, AgainstTheLocalLeaderWithoutSmallOwnersOrRecordNoCoalition) {
  addPlayer(player(local, 0));
  territory(local, {10, 0}, 5);
  addRival("underdog", AIArchetype::pragmaticMerchant, 0, {0, 0});
  territory("underdog", {0, 0}, 1);
  addPlayer(player("big", 0));
  territory("big", {0, 5}, 4);
  setTurn(3);
  EXPECT_FALSE(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine));

  // A small owner without a player record: the coalition rule refuses.
  territory("ghost", {0, 9}, 1);
  // A refused attempt must stay silent: with no alliance made, neither the coalition rule's own
  // line nor the announcement may appear.
  const std::size_t linesBefore = engine.shardEventLog().size();
  EXPECT_FALSE(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine));
  EXPECT_EQ(engine.shardEventLog().size(), linesBefore);
}

// Both empires own 4 tiles and m-empire is added first, so naming k-empire shows that the id
// breaks the tie, not the order of insertion. The partner is the local player whichever empire
// leads, so the message text has to be checked rather than the relation.
TEST_F(AIRivalDiplomacyTest, ATieForTheLeadGoesToTheSmallestId) {
  addPlayer(player(local, 0));
  addPlayer(player("m-empire", 0));
  territory("m-empire", {10, 0}, 4);
  addPlayer(player("k-empire", 0));
  territory("k-empire", {10, 5}, 4);
  addRival("underdog", AIArchetype::pragmaticMerchant, 0, {0, 0});
  territory("underdog", {0, 0}, 1);
  setTurn(3);
  EXPECT_TRUE(AIRivalEngine::evaluateUnderdogCoalition("underdog", engine));
  EXPECT_NE(lastEvent().find("against dominating faction Name of k-empire!"), std::string::npos);
}

// ---- Per-archetype diplomacy ----------------------------------------------------

TEST_F(AIRivalDiplomacyTest, ConquerorWeighsStrengthAgainstKarma) {
  // The ratio is the conqueror's strength over the candidate's. The conqueror has 10 in reserve
  // plus 2 LR on its tile, so a candidate of 10 gives 1.2. War needs a ratio above a line that
  // moves with the candidate's karma: 12 / 9 is about 1.33 and stays under 1.35, while 12 / 8 is
  // 1.5 and passes. At the low end 12 / 24 is weak enough to seek a pact and 12 / 20 is not.
  struct Row {
    const char* name;
    std::int64_t candidateStrength;
    std::int64_t candidateKarma;
    DiplomaticRelation expected;
  };
  // The conqueror's strength is 12.
  const Row rows[] = {
      {"ratio 1.2 is not above the line", 10, 0, DiplomaticRelation::neutral},
      {"a tarnished candidate's line is 1.0", 10, -25, DiplomaticRelation::hostile},
      {"an exemplary candidate's line is 1.35", 9, 40, DiplomaticRelation::neutral},
      {"ratio 1.5 beats the exemplary line", 8, 40, DiplomaticRelation::hostile},
      {"ratio 0.5 seeks a pact", 24, 0, DiplomaticRelation::pact},
      {"but never with a tarnished one", 24, -25, DiplomaticRelation::neutral},
      {"ratio 0.6 is not below the pact line", 20, 0, DiplomaticRelation::neutral},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival("conq", AIArchetype::ambitiousConqueror, 10);
    put(ownedTile({0, 0}, "conq", 2));
    humanOfStrength("other", row.candidateStrength, row.candidateKarma);
    AIRivalEngine::evaluateDiplomacy("conq", AIArchetype::ambitiousConqueror, engine);
    EXPECT_EQ(relation("conq", "other"), row.expected);
  }
}

TEST_F(AIRivalDiplomacyTest, ConquerorBreaksAPactBeforeDeclaringWar) {
  addRival("conq", AIArchetype::ambitiousConqueror, 10);
  put(ownedTile({0, 0}, "conq", 2));
  // 12 against 5 is a ratio of 2.4, well past the war line for karma 0, so the existing pact does
  // not hold the conqueror back.
  humanOfStrength("other", 5, 0);
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "conq", "other");
  AIRivalEngine::evaluateDiplomacy("conq", AIArchetype::ambitiousConqueror, engine);
  EXPECT_EQ(relation("conq", "other"), DiplomaticRelation::hostile);
  ASSERT_GE(engine.shardEventLog().size(), 2u);
  // The war line at index 0 is newer than the pact line at index 1, which proves that the pact was
  // ended first.
  EXPECT_TRUE(engine.shardEventLog()[0].message.starts_with("⚔️ War declared between"));
  EXPECT_TRUE(engine.shardEventLog()[1].message.starts_with("⚖️ Non-aggression pact with"));
  // -10 for the broken pact, then -3 for war from neutral (not -20 for war
  // from a pact).
  EXPECT_EQ(playerOf("conq").diplomacyKarma, -13);
}

TEST_F(AIRivalDiplomacyTest, RaiderDeclaresWarOnEveryoneButRaiders) {
  addRival("raider-horde-a", AIArchetype::raiderHorde);
  put(ownedTile({0, 0}, "raider-horde-a", 2));
  addPlayer(player(local, 0));
  addPlayer(player("human", 0));
  // No profile is added for this one, so its id is what marks it as a raider to be spared.
  addPlayer(player("raider-horde-b", 0, 10, true));
  // A neighbour tile of an owner without a record is a candidate too.
  put(ownedTile({1, 0}, "stranger", 1));
  // An existing pact gives no protection: the human must end up hostile like the others.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "raider-horde-a", "human");
  AIRivalEngine::evaluateDiplomacy("raider-horde-a", AIArchetype::raiderHorde, engine);
  EXPECT_EQ(relation("raider-horde-a", local), DiplomaticRelation::hostile);
  EXPECT_EQ(relation("raider-horde-a", "human"), DiplomaticRelation::hostile);
  EXPECT_EQ(relation("raider-horde-a", "stranger"), DiplomaticRelation::hostile);
  EXPECT_EQ(relation("raider-horde-a", "raider-horde-b"), DiplomaticRelation::neutral);
}

TEST_F(AIRivalDiplomacyTest, MerchantAndHermitDecisions) {
  // Karma -25 is tarnished, 40 is exemplary and 39 is not yet. The merchant may take several steps
  // in one call, from neutral through a pact to trade or a coalition, while the hermit takes one
  // step per call. Being at war stops the merchant even when the candidate is exemplary.
  struct Row {
    const char* name;
    AIArchetype archetype;
    std::int64_t karma;
    DiplomaticRelation before;
    DiplomaticRelation after;
  };
  const Row rows[] = {
      {"merchant drops a tarnished partner", AIArchetype::pragmaticMerchant, -25, DiplomaticRelation::pact,
       DiplomaticRelation::neutral},
      {"merchant ignores a tarnished stranger", AIArchetype::pragmaticMerchant, -25, DiplomaticRelation::neutral,
       DiplomaticRelation::neutral},
      // The pact, then the route that makes them trade partners.
      {"merchant offers a pact and trade", AIArchetype::pragmaticMerchant, 0, DiplomaticRelation::neutral,
       DiplomaticRelation::tradePartner},
      {"merchant opens trade with a pact partner", AIArchetype::pragmaticMerchant, 0, DiplomaticRelation::pact,
       DiplomaticRelation::tradePartner},
      {"merchant allies with an exemplary one at once", AIArchetype::pragmaticMerchant, 40,
       DiplomaticRelation::neutral, DiplomaticRelation::coalitionAlly},
      {"merchant stays at war", AIArchetype::pragmaticMerchant, 40, DiplomaticRelation::hostile,
       DiplomaticRelation::hostile},
      {"hermit offers a pact", AIArchetype::defensiveHermit, 40, DiplomaticRelation::neutral,
       DiplomaticRelation::pact},
      {"hermit allies with an exemplary pact partner", AIArchetype::defensiveHermit, 40, DiplomaticRelation::pact,
       DiplomaticRelation::coalitionAlly},
      {"hermit keeps an honourable pact partner", AIArchetype::defensiveHermit, 39, DiplomaticRelation::pact,
       DiplomaticRelation::pact},
      {"hermit shuns a tarnished one", AIArchetype::defensiveHermit, -25, DiplomaticRelation::neutral,
       DiplomaticRelation::neutral},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival("ai", row.archetype, 0);
    put(ownedTile({0, 0}, "ai", 2));
    humanOfStrength("other", 3, row.karma);
    // Neutral is what a pair reports when nothing has been set, so those rows need no call.
    if (row.before != DiplomaticRelation::neutral) engine.setDiplomaticRelation(row.before, "ai", "other");
    AIRivalEngine::evaluateDiplomacy("ai", row.archetype, engine);
    EXPECT_EQ(relation("ai", "other"), row.after);
  }
}

TEST_F(AIRivalDiplomacyTest, MerchantOpensAnIncomeRouteBetweenFirstTiles) {
  addRival("m", AIArchetype::pragmaticMerchant, 0);
  // Both factions get the tile with the larger q first, so insertion order would pick the wrong
  // ends. The expected ends, (2, 1) and (8, 12), have the smaller q but the larger r, which shows
  // that q is compared before r.
  put(ownedTile({4, 0}, "m", 2));
  put(ownedTile({2, 1}, "m", 2));
  addPlayer(player("other", 0));
  put(ownedTile({9, 9}, "other", 1));
  put(ownedTile({8, 12}, "other", 1));
  AIRivalEngine::evaluateDiplomacy("m", AIArchetype::pragmaticMerchant, engine);
  ASSERT_EQ(engine.tradeRoutes().size(), 1u);
  const TradeRoute& route = engine.tradeRoutes().front();
  EXPECT_EQ(route.ownerFactionId(), "m");
  EXPECT_EQ(route.partnerFactionId(), "other");
  EXPECT_EQ(route.sourceCoordinate(), HexCoordinate(2, 1));
  EXPECT_EQ(route.destinationCoordinate(), HexCoordinate(8, 12));
  EXPECT_EQ(route.intervalTurns, 1);
  EXPECT_FALSE(route.isResourceExchangeRoute());
}

TEST_F(AIRivalDiplomacyTest, MerchantOpensNoRouteToAnExistingPartnerOrALandlessOne) {
  // A route from x to other already makes other a partner, so the merchant opens none to it. A
  // route from x to the merchant blocks a new one only when the candidate is the local player;
  // another faction still gets its route.
  struct Row {
    const char* name;
    std::string candidate;
    std::string existingOwner;    // of a route already running, if any
    std::string existingPartner;
    bool candidateHasLand;
    bool opened;
  };
  const Row rows[] = {
      {"a partner of a route between others", "other", "x", "other", true, false},
      {"the local player while a route serves the merchant", local, "x", "m", true, false},
      {"another faction while a route serves the merchant", "other", "x", "m", true, true},
      {"a landless candidate", "other", "", "", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival("m", AIArchetype::pragmaticMerchant, 0);
    put(ownedTile({0, 0}, "m", 2));
    addPlayer(player(row.candidate, 0));
    if (row.candidateHasLand) put(ownedTile({9, 9}, row.candidate, 1));
    if (!row.existingOwner.empty()) {
      // Added straight to the list, without going through diplomacy, so it exists before the
      // merchant decides. The test puts no tiles at its two ends.
      engine.tradeRoutes().push_back(TradeRoute("route-0", row.existingOwner, row.existingPartner, {30, 0}, {0, 30},
                                                0, 1, 1, {}, {}, TradeRouteStatus::active, 1, 0));
    }
    const std::size_t before = engine.tradeRoutes().size();
    AIRivalEngine::evaluateDiplomacy("m", AIArchetype::pragmaticMerchant, engine);
    std::size_t opened = 0;
    for (const TradeRoute& route : engine.tradeRoutes()) {
      // The route owned by x can never match, so this counts just what the merchant opened toward
      // the candidate. The total checked afterwards also catches a route opened to someone else or
      // an old one removed.
      if (route.ownerFactionId() == "m" && route.partnerFactionId() == row.candidate) ++opened;
    }
    EXPECT_EQ(opened, row.opened ? 1u : 0u);
    EXPECT_EQ(engine.tradeRoutes().size(), before + (row.opened ? 1 : 0));
  }
}

// Karma 40 is enough for a coalition from the start, yet the first call must stop at the pact. The
// hermit acts on the relation it finds when the call begins, so the coalition needs a second call.
TEST_F(AIRivalDiplomacyTest, HermitTakesATurnBetweenPactAndCoalition) {
  addRival("hermit", AIArchetype::defensiveHermit, 0);
  put(ownedTile({0, 0}, "hermit", 2));
  humanOfStrength("other", 3, 40);
  AIRivalEngine::evaluateDiplomacy("hermit", AIArchetype::defensiveHermit, engine);
  EXPECT_EQ(relation("hermit", "other"), DiplomaticRelation::pact);
  AIRivalEngine::evaluateDiplomacy("hermit", AIArchetype::defensiveHermit, engine);
  EXPECT_EQ(relation("hermit", "other"), DiplomaticRelation::coalitionAlly);
}

// landless has a player record but no tile; recordless has a tile but no record. A merchant with
// both would end as a trade partner of this karma 0 human, so a relation still neutral shows that
// the evaluation did nothing.
TEST_F(AIRivalDiplomacyTest, LandlessOrRecordlessFactionMakesNoDiplomacy) {
  humanOfStrength("other", 3, 0);
  addRival("landless", AIArchetype::pragmaticMerchant, 0);
  put(ownedTile({5, 5}, "recordless", 2));
  AIRivalEngine::evaluateDiplomacy("landless", AIArchetype::pragmaticMerchant, engine);
  AIRivalEngine::evaluateDiplomacy("recordless", AIArchetype::pragmaticMerchant, engine);
  EXPECT_EQ(relation("landless", "other"), DiplomaticRelation::neutral);
  EXPECT_EQ(relation("recordless", "other"), DiplomaticRelation::neutral);
}

// ---- Tile trade answers ------------------------------------------------------------

TEST_F(AIRivalDiplomacyTest, TileTradeAnswerByArchetypeValueAndKarma) {
  // Values are tile LR plus resources, compared by archetype. A merchant takes 5 for 6 from karma
  // 15 on, a hermit needs at least equal value, and a conqueror needs more than it gives: 3 + 3 =
  // 6 beats 4 + 1 = 5, but 6 for 6 or 0 for 0 does not. A tarnished proposer is refused even at 9
  // for 1, and a raider refuses even a gift of 9.
  struct Row {
    const char* name;
    std::string recipient;  // the profile-less id gives the archetype
    std::int64_t proposerKarma;
    std::int64_t offeredTileLR;
    ResourceBundle offeredResources;
    std::optional<std::int64_t> requestedTileLR;
    ResourceBundle requestedResources;
    bool accepted;
  };
  // No profiles are added, so the ids decide: solaris gives the conqueror, vanguard the hermit,
  // the raider prefix the raider, and trader matches nothing and falls back to the merchant.
  const std::string merchant = "trader", hermit = "old-vanguard", conqueror = "faction-solaris",
                    raider = "raider-horde-1";
  const Row rows[] = {
      {"tarnished proposer, merchant", merchant, -25, 9, {}, 1, {}, false},
      {"tarnished proposer, hermit", hermit, -25, 9, {}, 1, {}, false},
      {"5 for 6: merchant declines", merchant, 14, 5, {}, 6, {}, false},
      {"5 for 6: merchant trusts karma 15", merchant, 15, 5, {}, 6, {}, true},
      {"5 for 6: hermit declines", hermit, 40, 5, {}, 6, {}, false},
      {"6 for 6: hermit accepts", hermit, 0, 6, {}, 6, {}, true},
      {"6 for 6: conqueror declines", conqueror, 0, 6, {}, 6, {}, false},
      {"resources count: 3 + 3 for 5", conqueror, 0, 3, ResourceBundle(3, 0, 0), 4, ResourceBundle(0, 1, 0), true},
      {"a gift: merchant", merchant, 0, 1, {}, std::nullopt, {}, true},
      {"a gift: hermit", hermit, 0, 1, {}, std::nullopt, {}, true},
      {"a gift: conqueror", conqueror, 0, 1, {}, std::nullopt, {}, true},
      {"an empty gift: conqueror", conqueror, 0, 0, {}, std::nullopt, {}, false},
      {"a gift: raider", raider, 0, 9, {}, std::nullopt, {}, false},
      // Vast bundles count as the largest value, never wrapping around.
      {"asking for all the wood: merchant", merchant, 15, 5, {}, 6, ResourceBundle(kMaxCount, 0, 0), false},
      {"offering all the wood: conqueror", conqueror, 0, 9, ResourceBundle(kMaxCount, 0, 0), 1, {}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addPlayer(player(local, 0));
    setKarma(local, row.proposerKarma);
    put(ownedTile({5, 5}, local, row.offeredTileLR));
    TileTradeOffer offer;
    offer.id = "offer-1";
    offer.proposerID = local;
    offer.recipientID = row.recipient;
    offer.offeredCoordinate = {5, 5};
    offer.offeredResources = row.offeredResources;
    offer.requestedResources = row.requestedResources;
    // Without a requested tile the offer keeps its coordinate unset, which together with an empty
    // requested bundle makes it a gift.
    if (row.requestedTileLR) {
      put(ownedTile({6, 5}, row.recipient, *row.requestedTileLR));
      offer.requestedCoordinate = HexCoordinate(6, 5);
    }
    EXPECT_EQ(AIRivalEngine::evaluateTileTradeOffer(offer, engine), row.accepted);
  }
}

TEST_F(AIRivalDiplomacyTest, TileTradeValueCountsNaturalResourcesAndTheProfileArchetype) {
  // A profile makes "faction-solaris" a hermit: equal values are accepted.
  addRival("faction-solaris", AIArchetype::defensiveHermit);
  // The tile is worth 2 LR + 1 + 1 = 4, equal to the 4 LR requested. Both rules are needed for a
  // yes: without the natural resources it would be 2 for 4, and under the conqueror archetype that
  // the id gives, equal values are declined.
  put(ownedTile({5, 5}, local, 2, ResourceBundle(1, 1, 0)));
  put(ownedTile({6, 5}, "faction-solaris", 4));
  TileTradeOffer offer;
  offer.proposerID = local;  // no record: karma 0
  offer.recipientID = "faction-solaris";
  offer.offeredCoordinate = {5, 5};
  offer.requestedCoordinate = HexCoordinate(6, 5);
  EXPECT_TRUE(AIRivalEngine::evaluateTileTradeOffer(offer, engine));
}

}  // namespace
}  // namespace tilora::rules_test
