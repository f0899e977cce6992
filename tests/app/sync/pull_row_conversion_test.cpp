// The shard pull's rows as engine records: ids swapped at the border,
// canonical coordinates placed on the local grid, colours, homes, credits,
// the trade and loan filters and the local diplomacy overrides.
#include "app/viewmodel/sync/pull_row_conversion.hpp"

#include <gtest/gtest.h>

#include "core/base/json.hpp"

namespace tilora::app {
namespace {

// Feeds hand-built server rows to the conversion functions and compares the engine records that
// come out. Small builders fill in what a case does not care about, and context() supplies the
// device's id, anchor, colours and time. The cases go from single players and tiles through
// relations, routes, loans and offers to convertPulledRows, which handles a whole pull. Two swaps
// recur: the device's remote id becomes the engine's local id, and canonical coordinates become
// local ones, checked by converting them back with the same anchor.
const std::string remote = "player-device-1";
const std::string pullLocal(GameWorldEngine::localPlayerID);
// Away from the prime meridian, so local and canonical grids differ.
const GeoCoordinate anchor{25.76, -80.13};

// No stored colour stands for a device that has saved none. The time given here is also what an
// offer without a creation time receives.
PullRowContext context(std::optional<std::string> storedColor = std::nullopt, std::string localColor = "#22C55E") {
  return PullRowContext{.remotePlayerID = remote,
                        .anchor = anchor,
                        .storedFactionColor = std::move(storedColor),
                        .localFactionColor = std::move(localColor),
                        .now = Date(900'000'000)};
}

// The defaults describe a human rival with a home. A case names only the fields it is about;
// designated initialisers must follow the order of declaration, so reordering these fields breaks
// the callers.
struct PlayerRowSpec {
  std::string id = "rival-1";
  std::string username = "Rival";
  std::string factionName = "Rivals";
  std::string colorHex = "#3B82F6";
  bool isAi = false;
  std::optional<std::int64_t> homeQ = 10;
  std::optional<std::int64_t> homeR = -4;
  SupabasePlayerRow::PremiumCredits credits = {};
  std::vector<std::string> synth = {};
};

// The plain numbers come back in the expectations: 7 as the LR balance and 1, 2, 3 as the player's
// resources. The last-seen time lies 1000 s before the context's now, so the two cannot be mixed
// up unnoticed.
SupabasePlayerRow playerRow(const PlayerRowSpec& s) {
  return SupabasePlayerRow(s.id, s.username, std::nullopt, s.factionName, s.colorHex, s.isAi, 7, 1, 2, 3, s.homeQ,
                           s.homeR, false, 12, s.credits, std::nullopt, s.synth, Date(899'999'000));
}

// The 5 comes back as the tile's LR and the 3 as its last tended turn. Empty resources are the
// default, and they make the conversion derive them from the coordinate.
SupabaseHexTileRow tileRow(std::int64_t q, std::int64_t r, std::optional<std::string> owner,
                           SupabaseHexTileRow::NaturalResources resources = {}) {
  return SupabaseHexTileRow("c", q, r, "shard:0:0", std::move(owner), 5, "plains", std::nullopt, std::nullopt, 1, 0, 0,
                            std::move(resources), false, 0, 3, std::nullopt, std::nullopt, std::nullopt, 1,
                            std::string("timberGrove"), std::nullopt);
}

TEST(PullRowConversion, DisplayNameFallsBackToFactionThenToTheIDPrefix) {
  struct Case {
    std::string id, username, factionName, expected;
  };
  // The order is username, faction name, then "Player " with the first six characters of the id,
  // so "rival-abcdefgh" gives "rival-". The accented letter takes two bytes in UTF-8: a cut after
  // six bytes would keep three of them, while six are expected. In the last case the direction
  // mark vanishes and the line break turns into one space.
  const Case cases[] = {
      {"rival-abcdefgh", "Ann", "Anns", "Ann"},
      {"rival-abcdefgh", "", "Anns", "Anns"},
      {"rival-abcdefgh", "", "", "Player rival-"},
      {"abc", "", "", "Player abc"},
      // Whole characters of the id, cleaned like the names themselves.
      {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", "", "", "Player \u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"},
      {"\u202Eab\r\ncd", "", "", "Player ab cd"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(playerFromRow(playerRow({.id = c.id, .username = c.username, .factionName = c.factionName}), context())
                  .displayName,
              c.expected)
        << c.id << "/" << c.username << "/" << c.factionName;
  }
}

TEST(PullRowConversion, RemoteIDBecomesTheLocalPlayerWithItsHomeOnTheLocalGrid) {
  const PlayerState player = playerFromRow(playerRow({.id = remote}), context());
  EXPECT_EQ(player.id(), pullLocal);
  EXPECT_TRUE(player.hasPlacedBase);
  // Converting back with the same anchor has to give the row's (10, -4). The next check shows that
  // the stored value itself is different, so a plain copy of the row's numbers would fail.
  EXPECT_EQ(player.homeBaseCoordinate.canonicalGlobalCoordinate(anchor), HexCoordinate(10, -4));
  EXPECT_NE(player.homeBaseCoordinate, HexCoordinate(10, -4));
  EXPECT_EQ(player.lastSeenAt, Date(899'999'000));
  EXPECT_EQ(player.lrBalance, 7);
  EXPECT_EQ(player.maxTileLRLimit, 10);
}

TEST(PullRowConversion, AHomeWithAMissingHalfCountsAsNoHome) {
  // Covers a missing r, a missing q and both missing; one half is never paired with a default for
  // the other.
  for (auto [q, r] : {std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>{5, std::nullopt},
                      {std::nullopt, 5},
                      {std::nullopt, std::nullopt}}) {
    const PlayerState player = playerFromRow(playerRow({.homeQ = q, .homeR = r}), context());
    // The flag is what tells a missing home from a real one at the origin, since the coordinate
    // falls back to (0, 0).
    EXPECT_FALSE(player.hasPlacedBase);
    EXPECT_EQ(player.homeBaseCoordinate, HexCoordinate(0, 0));
  }
}

TEST(PullRowConversion, FactionColours) {
  struct Case {
    const char* what;
    std::string id;
    bool isAi;
    std::string rowColor;
    // The colour saved on this device. In the local cases it wins over the row: "#a855f7" is taken
    // although the row says "#3B82F6".
    std::optional<std::string> stored;
    std::string localColor;
    std::string expected;
  };
  const Case cases[] = {
      {"rival in my colour, any case", "rival-1", false, "#22c55e", {}, "#22C55E", "#E63946"},
      {"rival cyan while I am teal", "rival-1", false, "#00E5FF", {}, "#06B6D4", "#E63946"},
      {"rival teal while I am cyan keeps it", "rival-1", false, "#06B6D4", {}, "#00E5FF", "#06B6D4"},
      {"rival in another colour keeps it unchanged", "rival-1", false, "#3b82f6", {}, "#22C55E", "#3b82f6"},
      {"computer with no colour", "rival-1", true, "", {}, "#22C55E", "#E63946"},
      {"raider prefix counts as computer", "raider-horde-9", false, "#22C55E", {}, "#22C55E", "#22C55E"},
      {"local: stored colour beats the row", remote, false, "#3B82F6", "#a855f7", "#22C55E", "#A855F7"},
      {"local: no stored colour takes the row", remote, false, "#3b82f6", {}, "#22C55E", "#3B82F6"},
      {"local: a reserved hostile colour is replaced", remote, false, "#3B82F6", "#E63946", "#22C55E", "#00E5FF"},
  };
  for (const auto& c : cases) {
    const PlayerState player =
        playerFromRow(playerRow({.id = c.id, .colorHex = c.rowColor, .isAi = c.isAi}), context(c.stored, c.localColor));
    EXPECT_EQ(player.factionColorHex, c.expected) << c.what;
  }
  // The row's own flag is false here, so the id alone marks this player as a computer.
  EXPECT_TRUE(playerFromRow(playerRow({.id = "ai_raider_3"}), context()).isAI);
}

TEST(PullRowConversion, CreditsAndSynthResourcesKeepOnlyKnownEntries) {
  const PlayerState player = playerFromRow(
      playerRow({.credits = {{"Silk", 2}, {"Gold", 0}, {"Amber", 4}}, .synth = {"Ore", "Plastic", "Timber"}}),
      context());
  // Amber has a count of 4 and is still dropped, so a positive count does not save a name that is
  // not known.
  EXPECT_EQ(player.premiumCredits, (std::map<PremiumResourceType, std::int64_t>{{PremiumResourceType::silk, 2}}));
  // Plastic falls out of the middle, and the entries left keep the row's order.
  EXPECT_EQ(player.synthResources,
            (std::vector<TacticalResourceType>{TacticalResourceType::ore, TacticalResourceType::timber}));
}

TEST(PullRowConversion, TilesTakeTheLocalIDAndTheWildResourcesOfTheirCanonicalCoordinate) {
  const HexTile mine = localTileFromRow(tileRow(40, -12, remote), context());
  EXPECT_EQ(mine.ownership.ownerID(), pullLocal);
  EXPECT_EQ(mine.coordinate().canonicalGlobalCoordinate(anchor), HexCoordinate(40, -12));
  // Walk progress is not read from the row's owner id as such but follows from ownership: an owned
  // tile is complete at 1.0, a wild one below starts at 0.0.
  EXPECT_EQ(mine.walkProgress, 1.0);
  EXPECT_FALSE(mine.resourceNode.has_value());
  EXPECT_EQ(mine.lr, 5);
  EXPECT_EQ(mine.lastTendedTurn, 3);
  // Every device derives the same resources, whatever its anchor.
  const HexTile seen = localTileFromRow(tileRow(40, -12, remote), PullRowContext{.remotePlayerID = remote,
                                                                                 .anchor = {25.9, -79.0},
                                                                                 .storedFactionColor = {},
                                                                                 .localFactionColor = "#22C55E",
                                                                                 .now = Date(0)});
  EXPECT_EQ(mine.naturalResources, seen.naturalResources);
  // The row brings no resources, so they are generated from the canonical (40, -12). The local
  // coordinate changes with the anchor; deriving from it would give two devices different
  // resources for the same hex.
  EXPECT_EQ(mine.naturalResources,
            HexTile::generateWildTile(mine.coordinate(), mine.biome, HexCoordinate(40, -12)).naturalResources);

  // This row carries its own resources, and the 9 wood has to survive instead of a generated
  // amount.
  const HexTile wild = localTileFromRow(tileRow(1, 1, std::nullopt, {{"Wood", 9}}), context());
  EXPECT_TRUE(wild.ownership.isWild());
  EXPECT_EQ(wild.walkProgress, 0.0);
  EXPECT_EQ(wild.naturalResources[ResourceType::wood], 9);

  // Only the device's own remote id is swapped; a rival's id goes through as it is.
  EXPECT_EQ(localTileFromRow(tileRow(1, 1, "rival-1"), context()).ownership.ownerID(), "rival-1");
}

SupabaseDiplomaticRelationRow relationRow(const std::string& a, const std::string& b, const std::string& status) {
  return SupabaseDiplomaticRelationRow("rel", "shard:0:0", a, b, status, std::nullopt);
}

TEST(PullRowConversion, RelationsOfTheLocalPlayerAndOfEveryPair) {
  const std::vector<SupabaseDiplomaticRelationRow> rows = {
      relationRow(remote, "rival-1", "hostile"),
      relationRow("rival-2", remote, "bogus"),
      relationRow("rival-1", "rival-2", "pact"),
  };
  // The local player may stand on either side of a row, first with rival-1 and second with
  // rival-2. A status that is not known reads as neutral, so the row still yields an entry. The
  // pact between the two rivals does not belong in this map.
  EXPECT_EQ(localRelationsFromRows(rows, remote),
            (std::map<std::string, DiplomaticRelation>{{"rival-1", DiplomaticRelation::hostile},
                                                       {"rival-2", DiplomaticRelation::neutral}}));
  const auto pairs = pairwiseRelationsFromRows(rows, remote);
  // The key is built with the local id, so the remote id has to be swapped before the pair is
  // keyed.
  EXPECT_EQ(pairs.at(GameWorldEngine::relationPairKey(pullLocal, "rival-1")), DiplomaticRelation::hostile);
  EXPECT_EQ(pairs.at(GameWorldEngine::relationPairKey("rival-1", "rival-2")), DiplomaticRelation::pact);
  EXPECT_EQ(pairs.size(), 3u);
}

TEST(PullRowConversion, ServerRelationBeatsARecentChangeAndAnUnansweredDeclarationBeatsBoth) {
  ManualClock clock{Date(900'000'000)};
  GameWorldEngine engine(false, 2, clock);
  GameActionDispatcher dispatcher(32, 128, clock);
  engine.registerPlayer(PlayerState({.id = "rival-3", .displayName = "Three"}));
  // No answer to this command ever arrives, so the dispatcher goes on holding it as an open
  // declaration.
  dispatcher.dispatch(GameAction::DeclareWar{.playerID = pullLocal, .targetFactionID = "rival-3"}, engine, pullLocal,
                      HexShardID(0, 0));
  // Stops here if the declaration did not take effect, since the hostile result at the end would
  // then prove nothing.
  ASSERT_EQ(engine.diplomaticRelation("rival-3"), DiplomaticRelation::hostile);

  std::map<std::string, DiplomaticRelation> relations = localRelationsFromRows(
      {relationRow(remote, "rival-1", "pact"), relationRow(remote, "rival-3", "pact")}, remote);
  // Changes the map in place, so it has to hold the server's relations already. The second
  // argument carries the recent local changes.
  applyLocalDiplomacyOverrides(
      relations, {{"rival-1", DiplomaticRelation::hostile}, {"rival-2", DiplomaticRelation::tradePartner}},
      dispatcher, engine);
  // For rival-1 the server's pact beats the recent hostile change. Rival-2 has no server row, so
  // the recent change stands. For rival-3 the server also says pact, but the open declaration of
  // war wins.
  EXPECT_EQ(relations, (std::map<std::string, DiplomaticRelation>{{"rival-1", DiplomaticRelation::pact},
                                                                  {"rival-2", DiplomaticRelation::tradePartner},
                                                                  {"rival-3", DiplomaticRelation::hostile}}));
}

// Source (1, 2) and destination (3, 4) share no number, so a swapped pair or axis shows up in the
// checks.
SupabaseTradeRouteRow routeRow(const std::string& owner, const std::string& partner, const std::string& status) {
  return SupabaseTradeRouteRow("route-" + owner + partner, "shard:0:0", owner, partner, 1, 2, 3, 4, 5, 1, 2,
                               ResourceBundle(1, 0, 0), ResourceBundle(0, 1, 0), status, 6, 7);
}

TEST(PullRowConversion, TradeRoutesOnlyWhereTheLocalPlayerTakesPart) {
  const auto routes = tradeRoutesFromRows(
      {routeRow("rival-1", remote, "severed"), routeRow("rival-1", "rival-2", "active"), routeRow(remote, "rival-2", "?")},
      context());
  // The route between two rivals is dropped and the others keep their order, so index 1 below is
  // the third row. The size is asserted first because indexing a shorter vector would be
  // undefined.
  ASSERT_EQ(routes.size(), 2u);
  EXPECT_EQ(routes[0].ownerFactionId(), "rival-1");
  EXPECT_EQ(routes[0].partnerFactionId(), pullLocal);
  EXPECT_EQ(routes[0].status, TradeRouteStatus::severed);
  EXPECT_EQ(routes[0].sourceCoordinate().canonicalGlobalCoordinate(anchor), HexCoordinate(1, 2));
  EXPECT_EQ(routes[0].destinationCoordinate().canonicalGlobalCoordinate(anchor), HexCoordinate(3, 4));
  EXPECT_EQ(routes[1].ownerFactionId(), pullLocal);
  // The row's status was "?", and an unknown status reads as active.
  EXPECT_EQ(routes[1].status, TradeRouteStatus::active);
}

TEST(PullRowConversion, TroopLoansAllComeThroughWithAtLeastOnePower) {
  const auto row = [](const std::string& lender, std::int64_t lr) {
    return SupabaseAlliedTroopLoanRow::fromJson(Json{{"id", "loan-" + lender}, {"shard_id", "shard:0:0"},
                                                      {"lender_id", lender}, {"borrower_id", "rival-2"},
                                                      {"source_q", 1}, {"source_r", 1}, {"target_q", 2},
                                                      {"target_r", 2}, {"loaned_lr", lr}, {"created_turn", 4}});
  };
  // Unlike routes and offers, loans are not filtered: the first one runs between two rivals and is
  // kept. Its 0 is raised to 1, while the 3 of the second stays.
  const auto loans = troopLoansFromRows({row("rival-1", 0), row(remote, 3)}, context());
  ASSERT_EQ(loans.size(), 2u);
  EXPECT_EQ(loans[0].lenderID(), "rival-1");
  EXPECT_EQ(loans[0].loanedLR, 1);
  EXPECT_EQ(loans[1].lenderID(), pullLocal);
  EXPECT_EQ(loans[1].loanedLR, 3);
}

TEST(PullRowConversion, TileTradeOffersAddressedToOrFromTheLocalPlayer) {
  const auto row = [](const std::string& proposer, const std::string& recipient, Json extra) {
    Json j{{"id", "offer-" + proposer}, {"shard_id", "shard:0:0"}, {"proposer_id", proposer},
           {"recipient_id", recipient}, {"offered_q", 5}, {"offered_r", 6},
           {"offered_resources", ResourceBundle().toJson()}, {"requested_resources", ResourceBundle().toJson()},
           {"status", "odd"}};
    // Keys in `extra` replace those set above, so "declined" takes the place of "odd".
    j.update(extra);
    return SupabaseTileTradeOfferRow::fromJson(j);
  };
  const auto offers = tileTradeOffersFromRows(
      {row("rival-1", remote, Json{{"requested_q", 7}}), row("rival-1", "rival-2", Json::object()),
       row(remote, "rival-1", Json{{"requested_q", 7}, {"requested_r", 8}, {"status", "declined"}})},
      context());
  ASSERT_EQ(offers.size(), 2u);
  EXPECT_EQ(offers[0].recipientID, pullLocal);
  // The first row gives requested_q but no requested_r, and half a coordinate counts as none
  // requested.
  EXPECT_EQ(offers[0].requestedCoordinate, std::nullopt);
  // An unknown status, here "odd", leaves the offer pending.
  EXPECT_EQ(offers[0].status, TileTradeOfferStatus::pending);
  // The row has no creation time, so the context's now is used.
  EXPECT_EQ(offers[0].createdAt, Date(900'000'000));
  EXPECT_EQ(offers[0].offeredCoordinate.canonicalGlobalCoordinate(anchor), HexCoordinate(5, 6));
  EXPECT_EQ(offers[1].proposerID, pullLocal);
  ASSERT_TRUE(offers[1].requestedCoordinate);
  EXPECT_EQ(offers[1].requestedCoordinate->canonicalGlobalCoordinate(anchor), HexCoordinate(7, 8));
  EXPECT_EQ(offers[1].status, TileTradeOfferStatus::declined);
}

TEST(PullRowConversion, AFailedReadStaysAbsentNeverEmpty) {
  PulledRows rows;
  rows.players = {playerRow({.id = remote}), playerRow({.id = "rival-1"})};
  rows.tiles = {tileRow(0, 0, remote)};
  ConvertedPull out = convertPulledRows(rows, context());
  // None of these reads was filled in, and each must stay unset. An empty value instead would tell
  // the receiver that the server has no relations, routes, loans or offers.
  EXPECT_FALSE(out.localRelations || out.pairwiseRelations || out.tradeRoutes || out.troopLoans ||
               out.tileTradeOffers || out.sharedTurn || out.sharedLastTurnAt);
  EXPECT_EQ(out.players.size(), 2u);
  // Resources travel beside the player record, keyed by the local id after the swap.
  EXPECT_EQ(out.playerResources.at(pullLocal), ResourceBundle(1, 2, 3));
  EXPECT_EQ(out.tiles.size(), 1u);

  // An emplaced empty vector stands for a read that succeeded and found nothing, and has to come
  // out present and empty. The loans, still unset, remain absent, so each read is judged by
  // itself.
  rows.relations.emplace();
  rows.tradeRoutes.emplace();
  // A shard row with turn 12 but no time gives the shared turn and leaves the shared time unset.
  rows.worldShard = SupabaseWorldShardRow("shard:0:0", 12, std::nullopt);
  out = convertPulledRows(rows, context());
  EXPECT_EQ(out.localRelations, (std::map<std::string, DiplomaticRelation>{}));
  EXPECT_EQ(out.tradeRoutes, std::vector<TradeRoute>{});
  EXPECT_FALSE(out.troopLoans);
  EXPECT_EQ(out.sharedTurn, 12);
  EXPECT_FALSE(out.sharedLastTurnAt);
}

}  // namespace
}  // namespace tilora::app
