/*
 * Checks the JSON form of a world snapshot and the way an engine exports and restores it. The
 * shared helpers build one snapshot with every field filled and one document with just the
 * required keys, and the first group of tests pushes these through toJson and fromJson, damaging
 * or trimming the document in between. Reading is more than copying: tiles holding too much power
 * are cut and their owners paid, so the filled snapshot has to stay within the caps for its round
 * trip to compare equal. The engine tests restore a snapshot before they export again, and check
 * which engine state follows the snapshot and which stays behind.
 */
#include "core/engine/game_world_snapshot.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

// Expected JSON below spells this id out as player-local, and so does the pairwise relation key,
// so changing the engine's constant means changing those literals too.
const std::string gameWorldSnapshotLocal(GameWorldEngine::localPlayerID);

// The limit of 10 and balance of 5 are only defaults. The repair tests pass their own values,
// because a cut tile's surplus is measured against the limit and added to the balance.
PlayerState gameWorldSnapshotPlayer(const std::string& id, std::int64_t lrBalance = 5, std::int64_t tileLimit = 10) {
  return PlayerState({.id = id,
                      // Within the name rules, which other players' names are held to as read.
                      .displayName = "Name " + id,
                      .factionColorHex = "#EC4899",
                      .lrBalance = lrBalance,
                      .discoveredCoordinates = {{1, 1}},
                      .maxTileLRLimit = tileLimit,
                      .lastSeenAt = Date(12345),
                      .diplomacyKarma = 3});
}

// Sets the power without checking it against any cap, which lets tests build overfull tiles, such
// as 14 on a tile whose owner may hold 12.
HexTile gameWorldSnapshotOwnedTile(HexCoordinate c, const std::string& owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  return tile;
}

// The same seed gives the same id on each run, so snapshots built twice compare equal.
UUID uuid(std::uint64_t seed) {
  SeededRandomSource random(seed);
  return UUID::random(random);
}

// The id comes from the coordinate alone: {1, 1} gives seed 1101 and {-2, 0} gives 800. Two
// bookmarks for one coordinate therefore share an id and differ only in name and update time. The
// 1000 keeps the sum positive for the small negative coordinates used here.
TileBookmark bookmark(HexCoordinate c, std::string_view name, double updatedAt) {
  return TileBookmark(uuid(static_cast<std::uint64_t>(c.q * 100 + c.r + 1000)), c, name, TileBookmarkTag::rally,
                      Date(1), Date(updatedAt));
}

// A snapshot with every field holding something.
GameWorldSnapshot populatedSnapshot() {
  // Powers stay within the caps (4 and 9 against limits of 12 and 10). A tile over its cap would
  // be cut on reading, and the round trip tests would then fail for a reason unrelated to the
  // coding.
  GameWorldSnapshot s;
  s.hasPlacedHomeBase = true;
  s.anchorLatitude = 48.1;
  s.anchorLongitude = 11.6;
  for (std::int64_t q = -3; q <= 3; ++q) {
    for (std::int64_t r = -3; r <= 3; ++r) {
      // The 7 by 7 grid alternates owned and wild tiles. A negative odd sum leaves -1 rather than
      // 0, so it counts as wild just like a positive one. Owned tiles left of q = 0 go to the
      // local player, the others to the rival.
      HexTile tile = (q + r) % 2 == 0 ? gameWorldSnapshotOwnedTile({q, r}, q < 0 ? gameWorldSnapshotLocal : "faction-solaris", 4)
                                      : HexTile::generateWildTile({q, r});
      s.tiles.set(std::move(tile));
    }
  }
  // The loop gave {0, 0} to the rival, since its q is not negative. Setting the tile again
  // replaces that one, so the local player has a home base with a building and a unit on it.
  HexTile home = gameWorldSnapshotOwnedTile({0, 0}, gameWorldSnapshotLocal, 9);
  home.isHomeBase = true;
  home.baseImprovement = HomeBaseImprovement::townHall;
  home.combatUnit = CombatUnitState(CombatUnitType::archer, 2);
  s.tiles.set(home);
  s.players.emplace(gameWorldSnapshotLocal, gameWorldSnapshotPlayer(gameWorldSnapshotLocal, 7));
  // The limit of 12 differs from the usual 10 on purpose of the restore test, which puts 14 on a
  // tile of this faction and expects 12 to remain.
  s.players.emplace("faction-solaris", gameWorldSnapshotPlayer("faction-solaris", 2, 12));
  s.playerResources.emplace(gameWorldSnapshotLocal, ResourceBundle(2, 1, 3));
  s.playerResources.emplace("faction-solaris", ResourceBundle(0, 4, 0));
  s.currentTurn = 17;
  s.lastTurnTimestamp = Date(700'000'123.5);
  s.subscribedShards = {HexShardID(0, 0), HexShardID(-1, 0)};
  // The two events complement each other: this one has a coordinate but no kind or payload, the
  // next has those but no coordinate. Each optional part is thus written once as present and once
  // as absent.
  s.shardEventLog.emplace_back(uuid(1), Date(700'000'100), HexShardID(0, 0), HexCoordinate(1, 0), "Newest line",
                               std::nullopt, std::nullopt);
  s.shardEventLog.emplace_back(uuid(2), Date(700'000'000), HexShardID(0, 0), std::nullopt, "Older line",
                               std::string("claim"), RegionShardEvent::Payload{{"lr", "3"}});
  s.filteredOutOfShardEventsCount = 4;
  s.diplomaticRelations = {{"faction-solaris", DiplomaticRelation::pact}};
  // The key joins both ids with <>, here in alphabetical order.
  s.pairwiseDiplomaticRelations = {{"faction-solaris<>player-local", DiplomaticRelation::pact}};
  s.tradeRoutes.emplace_back("route-1", gameWorldSnapshotLocal, "faction-solaris", HexCoordinate(-1, 1), HexCoordinate(1, 1), 3, 1, 2,
                             ResourceBundle(1, 0, 0), ResourceBundle(0, 0, 1), TradeRouteStatus::active, 15, 1);
  s.alliedTroopLoans.emplace_back("loan-1", gameWorldSnapshotLocal, "faction-solaris", HexCoordinate(-1, 1), HexCoordinate(1, 1), 2,
                                  14);
  s.tileTradeOffers.push_back(TileTradeOffer{"offer-1", gameWorldSnapshotLocal, "faction-solaris", {-1, -1}, HexCoordinate(1, -1),
                                             ResourceBundle(), ResourceBundle(0, 1, 0),
                                             TileTradeOfferStatus::pending, Date(700'000'050)});
  s.aiFactions.emplace("faction-solaris", AIFaction("faction-solaris", "Solaris Guild",
                                                    AIArchetype::ambitiousConqueror, "#F59E0B", {3, -1}));
  s.activeQuests.emplace_back("quest-exp-1", Playstyle::explorer, "Wanderer's Path", "Walk", 5, 2, 5, 50,
                              ResourceBundle(), false, false);
  OnboardingState onboarding;
  // The mastery record further down names the same style. The onboarding restore test depends on
  // that, as it changes only this one and checks that the record does not follow.
  onboarding.selectPlaystyle(Playstyle::builder);
  onboarding.completeTutorialStep(TutorialStep::claimHub);
  onboarding.hasDismissedWelcome = true;
  s.onboardingState = onboarding;
  // {4, -1} lies outside the grid above, so this yield state has no tile in the snapshot and must
  // survive the round trip regardless. The progress of 0.05 fits the other numbers: 30 of 600
  // seconds.
  s.streamingYieldManager->tileStates.emplace(HexCoordinate(4, -1),
                                              TileStreamingYieldState({4, -1}, 600, 30, 0.05, 6));
  s.streamingYieldManager->streamedLRCreditByPlayer[gameWorldSnapshotLocal] = 3;
  s.streamingYieldManager->ownerByCoordinate[{4, -1}] = gameWorldSnapshotLocal;
  s.streamingYieldManager->totalHarvestCountByCoordinate[{4, -1}] = 3;
  s.playstyleMastery = PlaystyleMasteryState(Playstyle::builder, 130, 2, 1);
  s.hasGrantedBuilderStartingBonus = true;
  s.usedFreeFootholdInLatestStride = true;
  // Latest update first, which is also the order an engine exports bookmarks in.
  s.tileBookmarks = {bookmark({1, 1}, "Later", 50), bookmark({-2, 0}, "Alpha", 10)};
  s.raiderPeakTileCounts = {{"raider-horde-1", 6}};
  return s;
}

// The ten keys a snapshot must carry.
Json minimalSnapshotJson() {
  // Neither turn key is among them, so a test that adds one knows that its own value decides the
  // turn number.
  return Json::parse(R"({
    "hasPlacedHomeBase": false, "anchorLatitude": 1.5, "anchorLongitude": -2.5,
    "tiles": [], "players": {}, "playerResources": {},
    "lastTurnTimestamp": 100.0, "subscribedShards": [], "shardEventLog": [],
    "filteredOutOfShardEventsCount": 0})");
}

// Goes through real text rather than handing the document straight back, so number formatting and
// string escapes are covered as well.
Json roundTrip(const Json& j) { return json::parse(json::dump(j)); }

TEST(GameWorldSnapshotTest, PopulatedWorldRoundTripsThroughJson) {
  const GameWorldSnapshot original = populatedSnapshot();
  const Json written = original.toJson();
  const GameWorldSnapshot read = GameWorldSnapshot::fromJson(roundTrip(written));
  EXPECT_EQ(read, original);
  // Comparing the documents too catches a field that equality overlooks, or one that is written
  // differently after it has been read.
  EXPECT_EQ(read.toJson(), written);
}

TEST(GameWorldSnapshotTest, WritesEveryKeyWithTheTurnTwin) {
  GameWorldSnapshot s = populatedSnapshot();
  // One field feeds two keys: currentTurn and the older currentTurnHour must carry the same
  // number.
  s.currentTurn = 12;
  const Json j = s.toJson();
  EXPECT_EQ(j.at("currentTurn"), 12);
  EXPECT_EQ(j.at("currentTurnHour"), 12);
  // The count includes the older turn key and both optional records. A new snapshot field changes
  // this number and the 24 below.
  EXPECT_EQ(j.size(), 26u);
  EXPECT_EQ(j.at("lastTurnTimestamp"), 700'000'123.5);
  // Maps keyed by a coordinate become one flat array of alternating keys and values, because a
  // JSON object can only have string keys. The map keyed by player id stays an object.
  EXPECT_EQ(j.at("streamingYieldManager"),
            Json::parse(R"({"tileStates":[{"q":4,"r":-1},{"coordinate":{"q":4,"r":-1},"cycleDurationSeconds":600.0,
              "accumulatedSeconds":30.0,"progress":0.05,"yieldRatePerHour":6.0}],
              "streamedLRCreditByPlayer":{"player-local":3},"ownerByCoordinate":[{"q":4,"r":-1},"player-local"],
              "totalHarvestCountByCoordinate":[{"q":4,"r":-1},3]})"));
  EXPECT_EQ(j.at("tiles").size() % 2, 0u);

  // An empty optional leaves its key out instead of writing null, so clearing these two brings 26
  // keys down to 24.
  s.onboardingState.reset();
  s.playstyleMastery.reset();
  const Json bare = s.toJson();
  EXPECT_FALSE(bare.contains("onboardingState"));
  EXPECT_FALSE(bare.contains("playstyleMastery"));
  EXPECT_EQ(bare.size(), 24u);

  // With no tiles the flat array is still written, as an empty array, since the reader requires
  // the key.
  EXPECT_EQ(GameWorldSnapshot().toJson().at("tiles"), Json::array());
}

TEST(GameWorldSnapshotTest, ADatePastYear9999IsNeverWrittenInTheBackendForm) {
  GameWorldSnapshot s = populatedSnapshot();
  // The end of the supported range is itself excluded: this value throws, while the nearest double
  // below it is written.
  s.lastTurnTimestamp = Date(Date::supportedEndReferenceSeconds);
  // While this object lives, dates are written as text instead of as seconds. The reading at the
  // end of the test needs the same setting, so it must stay in the same scope.
  const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
  EXPECT_THROW(s.toJson(), JsonEncodingError);
  s.lastTurnTimestamp = Date(std::nextafter(Date::supportedEndReferenceSeconds, 0.0));
  const Json written = s.toJson();
  EXPECT_EQ(written.at("lastTurnTimestamp"), "9999-12-31T23:59:59Z");
  // Documents are compared here, not snapshots: the text drops the fraction of the last second, so
  // the date read back is not the one that was set.
  EXPECT_EQ(GameWorldSnapshot::fromJson(roundTrip(written)).toJson(), written);
}

// currentTurn wins when it holds a number, then currentTurnHour, then 1. A null counts as a
// missing key at both steps, so null with 9 gives 9 and two nulls give 1.
TEST(GameWorldSnapshotTest, TurnNumberFallsBackToTheOlderKey) {
  const struct {
    const char* extra;
    std::int64_t expected;
  } cases[] = {
      {R"({"currentTurnHour": 7})", 7},
      {R"({})", 1},
      {R"({"currentTurn": 3, "currentTurnHour": 9})", 3},
      {R"({"currentTurn": null, "currentTurnHour": 9})", 9},
      {R"({"currentTurn": null, "currentTurnHour": null})", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra);
    Json j = minimalSnapshotJson();
    j.update(Json::parse(c.extra));
    EXPECT_EQ(GameWorldSnapshot::fromJson(j).currentTurn, c.expected);
  }
}

TEST(GameWorldSnapshotTest, TheTenRequiredKeysAloneGiveDefaults) {
  const GameWorldSnapshot s = GameWorldSnapshot::fromJson(minimalSnapshotJson());
  EXPECT_EQ(s.currentTurn, 1);
  EXPECT_EQ(s.anchorLatitude, 1.5);
  EXPECT_EQ(s.anchorLongitude, -2.5);
  EXPECT_EQ(s.lastTurnTimestamp, Date(100));
  EXPECT_TRUE(s.diplomaticRelations.empty());
  EXPECT_TRUE(s.pairwiseDiplomaticRelations.empty());
  EXPECT_TRUE(s.tradeRoutes.empty());
  EXPECT_TRUE(s.alliedTroopLoans.empty());
  EXPECT_TRUE(s.tileTradeOffers.empty());
  EXPECT_TRUE(s.aiFactions.empty());
  EXPECT_TRUE(s.activeQuests.empty());
  EXPECT_TRUE(s.tileBookmarks.empty());
  EXPECT_TRUE(s.raiderPeakTileCounts.empty());
  EXPECT_FALSE(s.onboardingState.has_value());
  EXPECT_FALSE(s.playstyleMastery.has_value());
  // Stops the test on a null pointer, because the next line dereferences it. A snapshot read
  // without this key still gets an empty manager of its own.
  ASSERT_NE(s.streamingYieldManager, nullptr);
  EXPECT_EQ(*s.streamingYieldManager, StreamingYieldManager());
  EXPECT_FALSE(s.hasGrantedBuilderStartingBonus);
  EXPECT_FALSE(s.usedFreeFootholdInLatestStride);
}

TEST(GameWorldSnapshotTest, AMissingRequiredKeyFailsTheWholeReading) {
  for (const char* key : {"hasPlacedHomeBase", "anchorLatitude", "anchorLongitude", "tiles", "players",
                          "playerResources", "lastTurnTimestamp", "subscribedShards", "shardEventLog",
                          "filteredOutOfShardEventsCount"}) {
    SCOPED_TRACE(key);
    // Starts from the full document, so the erased key is the only thing that can make the reading
    // fail.
    Json j = populatedSnapshot().toJson();
    j.erase(key);
    EXPECT_THROW(GameWorldSnapshot::fromJson(j), JsonDecodingError);
  }
}

// An optional key may be absent or null, but once it holds a value, that value must be well
// formed. A bad one fails the whole reading instead of quietly becoming the default.
TEST(GameWorldSnapshotTest, MalformedValuesFailAndNullOptionalsDefault) {
  const struct {
    const char* key;
    const char* value;
  } malformed[] = {
      {"tiles", R"([{"q":0,"r":0}])"},        // odd length
      {"players", "[]"},                      // wrong container
      {"diplomaticRelations", R"({"f":"ally"})"},
      {"aiFactions", R"({"f":{"id":"f","name":"F","archetype":"raiderHorde","colorHex":"#E63946"}})"},
      {"tradeRoutes", "{}"},
      {"hasGrantedBuilderStartingBonus", "1"},
      {"streamingYieldManager", R"({"tileStates":[1]})"},
      {"currentTurn", "2.5"},
      {"lastTurnTimestamp", "1e300"},         // past year 9999: no writer could put it back
      {"lastTurnTimestamp", "-1e300"},
  };
  for (const auto& c : malformed) {
    SCOPED_TRACE(c.key);
    Json j = minimalSnapshotJson();
    // Each value is valid JSON and is parsed outside the expectation, so the error has to come
    // from the snapshot reader and not from the parser.
    j[c.key] = Json::parse(c.value);
    EXPECT_THROW(GameWorldSnapshot::fromJson(j), JsonDecodingError);
  }

  Json j = minimalSnapshotJson();
  for (const char* key : {"diplomaticRelations", "tradeRoutes", "aiFactions", "onboardingState",
                          "streamingYieldManager", "playstyleMastery", "tileBookmarks", "raiderPeakTileCounts",
                          "usedFreeFootholdInLatestStride"}) {
    // Null reads the same as a missing key for these.
    j[key] = nullptr;
  }
  // Unknown keys are passed over, so a document with additional fields still loads.
  j["somethingNewer"] = 5;
  const GameWorldSnapshot s = GameWorldSnapshot::fromJson(j);
  EXPECT_TRUE(s.tradeRoutes.empty());
  EXPECT_FALSE(s.onboardingState.has_value());
  ASSERT_NE(s.streamingYieldManager, nullptr);
}

TEST(GameWorldSnapshotTest, ALaterTileOfTheSameCoordinateWins) {
  Json j = minimalSnapshotJson();
  // Keys and values alternate, so this array holds two entries for {1, 1}. The second replaces the
  // first, leaving one tile with owner b.
  j["tiles"] = Json::array({HexCoordinate(1, 1).toJson(), gameWorldSnapshotOwnedTile({1, 1}, "a", 2).toJson(),
                            HexCoordinate(1, 1).toJson(), gameWorldSnapshotOwnedTile({1, 1}, "b", 5).toJson()});
  const GameWorldSnapshot s = GameWorldSnapshot::fromJson(j);
  ASSERT_EQ(s.tiles.size(), 1u);
  EXPECT_EQ(s.tiles.at({1, 1}).ownership.ownerID(), "b");
}

// One overfull tile and what reading makes of it. The owner's record starts with a balance of 1,
// so expectedCredit is what the repair adds to that. ownerLimit matters only when ownerHasRecord
// is set.
struct RepairCase {
  const char* name;
  // Empty leaves the tile wild.
  std::optional<std::string> owner;
  bool ownerHasRecord;
  std::int64_t ownerLimit;
  std::int64_t structureTier;
  std::optional<RegionalImprovement> improvement;
  std::optional<HomeBaseImprovement> homeBaseBuilding;
  std::optional<PlaystyleMasteryState> mastery;
  std::int64_t lr;
  // The surplus above the cap leaves the tile even when nobody can be paid for it.
  std::int64_t expectedLR;
  std::int64_t expectedCredit;
};

// A tile with 14 under a cap of 10 keeps 10, and its owner's balance goes from 1 to 5. The cap
// depends on the owner's limit, the structure tier and, for the local player, the builder mastery.
// Wild tiles and owners without a record are cut to 10 as well, but their surplus is lost.
TEST(GameWorldSnapshotTest, OverfullTilesAreRepairedOnReading) {
  // Mastery alone does not raise the cap: the bare local tile is cut from 15 to 10, while the
  // market and the town hall under the same mastery keep all 15.
  const PlaystyleMasteryState masterBuilder(Playstyle::builder, 300, 3, 4);
  const RepairCase cases[] = {
      {"limit 10, tier 1", "p", true, 10, 1, std::nullopt, std::nullopt, std::nullopt, 14, 10, 4},
      {"at the cap", "p", true, 10, 1, std::nullopt, std::nullopt, std::nullopt, 10, 10, 0},
      {"limit 20 counts as 10", "p", true, 20, 1, std::nullopt, std::nullopt, std::nullopt, 14, 10, 4},
      {"limit 12 counts", "p", true, 12, 1, std::nullopt, std::nullopt, std::nullopt, 14, 12, 2},
      {"tier 2 adds 2", "p", true, 10, 2, RegionalImprovement::market, std::nullopt, std::nullopt, 14, 12, 2},
      {"local market at builder tier 3", gameWorldSnapshotLocal, true, 10, 3, RegionalImprovement::market, std::nullopt,
       masterBuilder, 15, 15, 0},
      {"local bare tile at builder tier 3", gameWorldSnapshotLocal, true, 10, 1, std::nullopt, std::nullopt, masterBuilder, 15, 10,
       5},
      // A master builder's home base keeps the power its building lets it hold.
      {"local home base with a town hall at builder tier 3", gameWorldSnapshotLocal, true, 10, 1, std::nullopt,
       HomeBaseImprovement::townHall, masterBuilder, 15, 15, 0},
      {"wild tile", std::nullopt, false, 10, 1, std::nullopt, std::nullopt, std::nullopt, 12, 10, 0},
      {"owner without a record", "ghost", false, 10, 1, std::nullopt, std::nullopt, std::nullopt, 12, 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HexTile tile = HexTile::generateWildTile({2, -1});
    if (c.owner) tile.ownership = TileOwnership::owned(*c.owner);
    tile.lr = c.lr;
    tile.structureTier = c.structureTier;
    tile.improvement = c.improvement;
    if (c.homeBaseBuilding) {
      tile.isHomeBase = true;
      tile.baseImprovement = c.homeBaseBuilding;
    }
    Json j = minimalSnapshotJson();
    // Writing does not cut anything, so the overfull power reaches the reader as it was set.
    j["tiles"] = Json::array({tile.coordinate().toJson(), tile.toJson()});
    if (c.ownerHasRecord) j["players"][*c.owner] = gameWorldSnapshotPlayer(*c.owner, 1, c.ownerLimit).toJson();
    if (c.mastery) j["playstyleMastery"] = c.mastery->toJson();

    const GameWorldSnapshot s = GameWorldSnapshot::fromJson(j);
    EXPECT_EQ(s.tiles.at({2, -1}).lr, c.expectedLR);
    // Only an owner with a record has a balance to look up; at() would throw for the others.
    if (c.ownerHasRecord) {
      EXPECT_EQ(s.players.at(*c.owner).lrBalance, 1 + c.expectedCredit);
    }
    // Paying out must not create a player record for an owner that has none.
    EXPECT_EQ(s.players.size(), c.ownerHasRecord ? 1u : 0u);
  }
}

// ---- Export and restore --------------------------------------------------------

class SnapshotEngineTest : public ::testing::Test {
 protected:
  // Later than the dates in the filled snapshot, and no test in this group moves it.
  ManualClock clock{Date(800'000'000)};
};

TEST_F(SnapshotEngineTest, ExportThenRestoreCarriesEveryExportedField) {
  GameWorldEngine source(false, 2, clock);
  source.restore(populatedSnapshot());
  const GameWorldSnapshot exported = source.exportSnapshot(10.0, 20.0);

  GameWorldEngine target(false, 3, clock);
  // Set before the restore, along with a different vision radius, to show that neither is taken
  // from the snapshot, even though the snapshot carries an anchor.
  target.gridAnchor() = {1.0, 2.0};
  target.restore(exported);
  // The same anchor arguments are needed in both exports, since they are written into the result
  // and would otherwise make the two differ.
  EXPECT_EQ(target.exportSnapshot(10.0, 20.0), exported);
  EXPECT_EQ(target.visionRadius(), 3);
  EXPECT_EQ(target.gridAnchor(), (GeoCoordinate{1.0, 2.0}));
  EXPECT_EQ(target.currentTurnHour(), 17);
  EXPECT_EQ(target.ownedTiles(gameWorldSnapshotLocal).size(), source.ownedTiles(gameWorldSnapshotLocal).size());
}

TEST_F(SnapshotEngineTest, ExportTakesTheAnchorFromItsArgumentsAndChangesNothing) {
  GameWorldEngine engine(false, 2, clock);
  engine.restore(populatedSnapshot());
  // Differs from both the snapshot's anchor and the export arguments, so the checks below can tell
  // which source was used.
  engine.gridAnchor() = {5, 6};
  const GameWorldSnapshot first = engine.exportSnapshot(-1.0, -2.0);
  EXPECT_EQ(first.anchorLatitude, -1.0);
  EXPECT_EQ(first.anchorLongitude, -2.0);
  // The export refers to the engine's tile storage instead of copying each tile.
  EXPECT_TRUE(first.tiles.sharesStorageWith(engine.tiles()));
  EXPECT_EQ(engine.exportSnapshot(-1.0, -2.0), first);
  ASSERT_TRUE(first.onboardingState.has_value());
  EXPECT_EQ(*first.onboardingState, engine.onboardingState());
}

// The snapshot holds its manager through a pointer, so both export and restore have to make a new
// one. Otherwise play after an export would alter the saved world, and resetting a saved world
// would empty the running engine.
TEST_F(SnapshotEngineTest, YieldManagersAreNeverShared) {
  GameWorldEngine engine(false, 2, clock);
  const GameWorldSnapshot exported = engine.exportSnapshot(0, 0);
  engine.streamingYieldManager()->streamedLRCreditByPlayer["p"] = 9;
  EXPECT_TRUE(exported.streamingYieldManager->streamedLRCreditByPlayer.empty());

  GameWorldSnapshot saved = populatedSnapshot();
  engine.restore(saved);
  // Compares pointers, not contents, which are equal at this moment.
  EXPECT_NE(engine.streamingYieldManager(), saved.streamingYieldManager);
  saved.streamingYieldManager->reset();
  EXPECT_EQ(engine.streamingYieldManager()->streamedLRCreditByPlayer.at(gameWorldSnapshotLocal), 3);

  // Copies of one snapshot share theirs.
  const GameWorldSnapshot copy = saved;
  EXPECT_EQ(copy.streamingYieldManager, saved.streamingYieldManager);
}

// Everything set here outlasts the restore except the seasonal modifiers, which go back to
// standard.
TEST_F(SnapshotEngineTest, RestoreKeepsWhatASnapshotDoesNotCarry) {
  GameWorldEngine engine(false, 4, clock);
  engine.isAuthoritativeMultiplayerClient() = true;
  engine.suppressRandomRaiderSpawns() = true;
  engine.gridAnchor() = {3, 4};
  engine.latestFirstContactRival() = GameWorldEngine::FirstContactRival{"f", "F", {1, 2}};
  engine.combatRollProvider() = [] { return 0.25; };
  engine.recordPlayerActivity("someone");
  // Must differ from the standard modifiers, or the check at the end would prove nothing.
  engine.seasonalRuleModifiers() = SeasonalRuleModifiers(1.5, 2.0, 2, 2.0, 20);

  engine.restore(populatedSnapshot());
  EXPECT_EQ(engine.visionRadius(), 4);
  EXPECT_TRUE(engine.isAuthoritativeMultiplayerClient());
  EXPECT_TRUE(engine.suppressRandomRaiderSpawns());
  EXPECT_EQ(engine.gridAnchor(), (GeoCoordinate{3, 4}));
  EXPECT_EQ(engine.latestFirstContactRival(), (GameWorldEngine::FirstContactRival{"f", "F", {1, 2}}));
  EXPECT_EQ(engine.combatRollProvider()(), 0.25);
  EXPECT_EQ(engine.idleTurnsByPlayer().count("someone"), 1u);
  EXPECT_EQ(engine.seasonalRuleModifiers(), SeasonalRuleModifiers::standard());
}

TEST_F(SnapshotEngineTest, RestoreTakesOnboardingWithoutResyncingMastery) {
  GameWorldEngine engine(false, 2, clock);
  OnboardingState explorer;
  explorer.selectPlaystyle(Playstyle::explorer);
  engine.setOnboardingState(explorer);

  // The snapshot's mastery stays as saved even though its onboarding names
  // another style.
  GameWorldSnapshot saved = populatedSnapshot();
  saved.onboardingState->selectPlaystyle(Playstyle::strategist);
  engine.restore(saved);
  EXPECT_EQ(engine.onboardingState().selectedPlaystyle, Playstyle::strategist);
  // Had the restore synced mastery with the onboarding style, the 130 points of the builder record
  // would be gone.
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::builder, 130, 2, 1));

  // Without an onboarding state the engine keeps its own; a missing mastery
  // record is created from it.
  saved.onboardingState.reset();
  saved.playstyleMastery.reset();
  engine.restore(saved);
  EXPECT_EQ(engine.onboardingState().selectedPlaystyle, Playstyle::strategist);
  // The new record takes the strategist style from the onboarding state the engine kept, and
  // starts at tier 1 without points.
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 0, 1, 0));

  // And a changed onboarding state after the restore syncs as usual again.
  engine.modifyOnboardingState([](OnboardingState& s) { s.selectPlaystyle(Playstyle::builder); });
  EXPECT_EQ(engine.playstyleMastery()->playstyle, Playstyle::builder);
}

TEST_F(SnapshotEngineTest, RestoreCutsOverfullTilesAndPaysTheirOwners) {
  GameWorldSnapshot saved = populatedSnapshot();
  saved.tiles.set(gameWorldSnapshotOwnedTile({3, 3}, "faction-solaris", 14));  // limit 12
  // No player record exists for this owner, so the tile is cut from 14 to 10 and the surplus of 4
  // goes to nobody.
  saved.tiles.set(gameWorldSnapshotOwnedTile({-3, 3}, "ghost", 14));
  GameWorldEngine engine(false, 2, clock);
  engine.restore(saved);
  EXPECT_EQ(engine.tiles().at({3, 3}).lr, 12);
  EXPECT_EQ(engine.tiles().at({-3, 3}).lr, 10);
  // Starting balance 2, plus the 2 cut from the tile (14 down to 12).
  EXPECT_EQ(engine.players().at("faction-solaris").lrBalance, 2 + 2);
  // The two tiles set above changed owners or contents, so the engine's lookup of tiles by owner
  // has to match the repaired tiles.
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
  // The snapshot itself is untouched.
  EXPECT_EQ(saved.tiles.at({3, 3}).lr, 14);
}

TEST_F(SnapshotEngineTest, BookmarksExportInDisplayOrderAndRestoreByCoordinate) {
  GameWorldEngine engine(false, 2, clock);
  // Two of the three share the update time 10, so their names decide: zulu (20) comes first, then
  // Alpha before beta.
  engine.tileBookmarks().emplace(HexCoordinate(0, 1), bookmark({0, 1}, "beta", 10));
  engine.tileBookmarks().emplace(HexCoordinate(0, 2), bookmark({0, 2}, "Alpha", 10));
  engine.tileBookmarks().emplace(HexCoordinate(0, 3), bookmark({0, 3}, "zulu", 20));
  std::vector<std::string> names;
  // The loop binds directly to a member of the temporary snapshot, which keeps the whole snapshot
  // alive until the loop ends.
  for (const auto& b : engine.exportSnapshot(0, 0).tileBookmarks) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"zulu", "Alpha", "beta"}));

  GameWorldSnapshot saved = engine.exportSnapshot(0, 0);
  // Added last and with an older update time, this entry loses to zulu. Bookmarks thus differ from
  // tiles, where a later entry for the same coordinate wins.
  saved.tileBookmarks.push_back(bookmark({0, 3}, "older duplicate", 1));
  GameWorldEngine other(false, 2, clock);
  other.restore(saved);
  ASSERT_EQ(other.tileBookmarks().size(), 3u);
  EXPECT_EQ(other.tileBookmarks().at({0, 3}).name, "zulu");
  EXPECT_EQ(other.tileBookmarks().at({0, 2}).name, "Alpha");
}

}  // namespace
}  // namespace tilora
