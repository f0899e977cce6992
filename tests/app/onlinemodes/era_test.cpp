// Seasonal eras against the loopback backend: the hub's eras, standings and
// awards, a run's entry upload with its rank read back, uploads of one entry
// going out in order (a late one never puts a lower score back), an older
// standings answer never shown over a newer one, and a run left and resumed
// after a restart.
#include "tests/app/onlinemodes/online_modes_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// The engine's name for the local player, used to own tiles. Rows on the backend carry the
// fixture's localID instead, so the two must not be swapped.
const std::string me(GameWorldEngine::localPlayerID);
const std::string seasonOne = "era-1-sunlit-surge";

// Runs each test against the loopback backend with the game already started. Requests finish
// later, so tests wait on a condition, and hold back a chosen request where the order of answers
// is the point.
struct Eras : OnlineModesTest {
  void SetUp() override {
    OnlineModesTest::SetUp();
    start();
  }

  // Waits for the refresh's own completion callback, so the hub's fields are settled, with either
  // data or an error, when this returns.
  void refreshHub() {
    bool finished = false;
    vm->modes().refreshSeasonalEraHub([&] { finished = true; });
    ASSERT_TRUE(waitFor([&] { return finished; }));
  }

  // Writes through the second client, so the entry reaches the same table under another player's
  // ID. The ID doubles as the display name.
  void rivalEntry(const std::string& player, std::int64_t score) {
    other->upsertSeasonalEraEntry(seasonOne, player, player, "#EF4444", 5, 10, 0, 0, 3, score, std::nullopt);
  }

  // Reads the backend's table and not the view model, which shows what really arrived. Empty until
  // the first upload has landed.
  std::optional<Json> myEntry() const {
    for (const Json& row : backend.rows("seasonal_era_entries")) {
      if (row.value("player_id", "") == localID) return row;
    }
    return std::nullopt;
  }

  // Hands the local player more of the arena: a higher score.
  void growTerritory(int tiles) {
    int added = 0;
    // Walks a copy of the tiles, because setTile changes the engine's own collection during the
    // loop.
    for (HexTile tile : std::vector<HexTile>(vm->engine().tiles().begin(), vm->engine().tiles().end())) {
      if (added == tiles) break;
      // Takes unowned hexes only, so the score rises through new land and nobody else's holdings
      // change.
      if (!tile.ownership.isWild()) continue;
      tile.ownership = TileOwnership::owned(me);
      tile.lr = 1;
      writableEngine(*vm).setTile(std::move(tile));
      ++added;
    }
    // Fails loudly if the map has too few free hexes; otherwise a test could compare two equal
    // scores.
    ASSERT_EQ(added, tiles);
  }
};

TEST_F(Eras, WithNoEraRowsTheHubFeaturesTheBuiltInSeason) {
  vm->modes().openSeasonalEraHub();
  EXPECT_TRUE(vm->isShowingSeasonalEraHubSheet());
  ASSERT_TRUE(waitFor([&] { return !vm->isLoadingOnlineModes(); }));

  // The backend has no era rows, yet the list is not empty: the built-in season fills it, and the
  // hub has something to enter.
  ASSERT_FALSE(vm->availableSeasonalEras().empty());
  ASSERT_TRUE(vm->seasonalEraHubTarget().has_value());
  EXPECT_EQ(vm->seasonalEraHubTarget()->id, seasonOne);
  EXPECT_TRUE(vm->activeEraStandings().empty());
  EXPECT_TRUE(vm->localEraAwards().empty());
  EXPECT_FALSE(vm->onlineModesError().has_value());
}

TEST_F(Eras, TheHubShowsTheLeaderboardBestFirstAndThePlayersAwards) {
  // The lower score is written first, so the expected order can only come from sorting by score.
  rivalEntry("player-low", 100);
  rivalEntry("player-high", 900);
  backend.setRows("seasonal_era_awards", {Json{{"id", "award-1"},
                                               {"era_id", "era-0-founders-frontier"},
                                               {"season_number", 0},
                                               {"era_title", "Era 0 · Founders Frontier"},
                                               {"player_id", localID},
                                               {"display_name", "Tester"},
                                               {"final_rank", 2},
                                               {"final_score", 640},
                                               {"award_tier", "silver"},
                                               {"award_title", "Silver Vanguard"},
                                               {"badge_symbol", "medal"},
                                               {"awarded_at", "2024-03-01T00:00:00+00:00"}}});

  refreshHub();

  ASSERT_EQ(vm->activeEraStandings().size(), 2u);
  EXPECT_EQ(vm->activeEraStandings()[0].playerID, "player-high");
  EXPECT_EQ(vm->activeEraStandings()[1].playerID, "player-low");
  ASSERT_EQ(vm->localEraAwards().size(), 1u);
  EXPECT_EQ(vm->localEraAwards()[0].finalRank, 2);
  EXPECT_EQ(vm->localEraAwards()[0].eraTitle, "Era 0 · Founders Frontier");
}

TEST_F(Eras, AFailedStandingsFetchKeepsTheErasShowsTheErrorAndFetchesNoAwards) {
  rivalEntry("player-high", 900);
  refreshHub();
  ASSERT_EQ(vm->activeEraStandings().size(), 1u);
  // One scripted 500 answer makes the standings step fail, after a first refresh has already
  // filled the hub.
  tilora::testing::ScriptedReply refused;
  refused.status = 500;
  refused.body = R"({"message":"leaderboard down"})";
  backend.script("GET", "/rest/v1/seasonal_era_entries", refused);
  // Forgets the first refresh's requests, among them its awards read, so that the check at the end
  // covers the failed refresh alone.
  backend.clearRequests();

  refreshHub();

  EXPECT_TRUE(vm->onlineModesError().has_value());
  EXPECT_FALSE(vm->isLoadingOnlineModes());
  EXPECT_FALSE(vm->availableSeasonalEras().empty());
  // The standings from the earlier refresh stay on screen beside the error instead of being
  // emptied.
  EXPECT_EQ(vm->activeEraStandings().size(), 1u);
  EXPECT_TRUE(requestsTo("GET", "seasonal_era_awards").empty());
}

TEST_F(Eras, EnteringARunUploadsTheEntryAndReadsTheRankBack) {
  // The rival's score is far above that of a run just begun, which fixes the local rank at 2.
  rivalEntry("player-high", 100000);

  // An empty argument enters the era the hub features, here the built-in season.
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());

  ASSERT_TRUE(vm->isSeasonalEraActive());
  const SeasonalEraSession& run = *vm->seasonalEraSession();
  EXPECT_EQ(run.era.id, seasonOne);
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::onlineSeasonalEras);
  EXPECT_FALSE(vm->isShowingSeasonalEraHubSheet());
  std::string badges;
  // Rebuilds the banner from the run's own twists, at most three, so the test holds whatever the
  // season contains.
  for (std::size_t i = 0; i < run.era.twists.size() && i < 3; ++i)
    badges += " · " + std::string(shortBadge(run.era.twists[i]));
  EXPECT_EQ(vm->statusBanner().value_or(""), run.era.title + badges);
  EXPECT_EQ(vm->engine().seasonalRuleModifiers(), run.era.modifiers);
  ASSERT_TRUE(vm->modes().loadSavedSeasonalEraSlot().has_value());

  // The run starts at once and the rank follows later: the entry has to be uploaded and the
  // leaderboard read back first.
  ASSERT_TRUE(waitFor([&] { return vm->seasonalEraSession()->currentRank.has_value(); }));
  EXPECT_EQ(vm->seasonalEraSession()->currentRank, 2);
  EXPECT_TRUE(vm->seasonalEraSession()->isSyncedToServer);
  ASSERT_TRUE(myEntry().has_value());
  EXPECT_EQ(myEntry()->value("era_score", -1), vm->seasonalEraSession()->lastSyncedScore);
  EXPECT_EQ(myEntry()->value("display_name", ""), "Tester");
  EXPECT_EQ(vm->activeEraStandings().size(), 2u);
}

TEST_F(Eras, ALateUploadOfALowerScoreNeverLandsAfterAHigherOne) {
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());
  // Lets the upload from entering finish, so that the hold below catches the next one.
  ASSERT_TRUE(settle());
  const auto slow = transport->holdNext("POST", "/rest/v1/seasonal_era_entries");

  vm->modes().evaluateSeasonalEraProgress();
  ASSERT_TRUE(waitFor([&] { return transport->arrived(slow); }));
  // This score is already set while its upload is still held, so it tells what was last sent and
  // not what the server confirmed.
  const std::int64_t lower = vm->seasonalEraSession()->lastSyncedScore;
  growTerritory(4);
  // The second upload is due while the first is still on its way. Had it overtaken the first, the
  // late lower score would have overwritten the higher one.
  vm->modes().evaluateSeasonalEraProgress();
  const std::int64_t higher = vm->seasonalEraSession()->lastSyncedScore;
  ASSERT_GT(higher, lower);

  transport->release(slow);
  ASSERT_TRUE(waitFor([&] { return myEntry() && myEntry()->value("era_score", -1) == higher; }));
  ASSERT_TRUE(settle());
  EXPECT_EQ(myEntry()->value("era_score", -1), higher);
  std::vector<std::int64_t> sent;
  for (const auto& request : requestsTo("POST", "seasonal_era_entries")) {
    sent.push_back(request.jsonBody().value("era_score", -1));
  }
  EXPECT_EQ(sent.back(), higher);
  // Equal neighbours are allowed, so repeated uploads of one score pass; a drop anywhere in the
  // sequence fails.
  EXPECT_TRUE(std::is_sorted(sent.begin(), sent.end()));
}

TEST_F(Eras, AnOlderStandingsAnswerIsNotShownOverANewerOne) {
  rivalEntry("player-a", 100);
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());
  ASSERT_TRUE(settle());
  // Holds the hub's read, so that a later read can finish before it.
  const auto slow = transport->holdNext("GET", "/rest/v1/seasonal_era_entries");

  bool refreshed = false;
  vm->modes().refreshSeasonalEraHub([&] { refreshed = true; });
  ASSERT_TRUE(waitFor([&] { return transport->arrived(slow); }));
  // Changes the leaderboard while the first read waits. The run's own evaluation then fetches
  // three entries: both rivals and the local player.
  rivalEntry("player-b", 200);
  vm->modes().evaluateSeasonalEraProgress();
  ASSERT_TRUE(waitFor([&] { return vm->activeEraStandings().size() == 3; }));
  // The held read goes out only now, to a leaderboard that has since lost
  // an entry: shown, it would undo the newer answer.
  std::vector<Json> entries = backend.rows("seasonal_era_entries");
  // Taking player-b out again makes the held read return two entries, so a stale answer put on
  // screen would show up as a wrong count.
  std::erase_if(entries, [](const Json& row) { return row.value("player_id", "") == "player-b"; });
  backend.setRows("seasonal_era_entries", entries);

  transport->release(slow);
  // The refresh still reports completion although its standings are discarded, so whoever waits
  // for it is not left hanging.
  ASSERT_TRUE(waitFor([&] { return refreshed; }));

  EXPECT_EQ(vm->activeEraStandings().size(), 3u);
}

TEST_F(Eras, ARunLeftIsResumedAfterARestart) {
  vm->modes().enterSeasonalEra(std::optional<SeasonalEraDefinition>());
  vm->modes().advanceSeasonalEraTurn();
  // A run begins at turn 1, so a single advance announces turn 2.
  EXPECT_TRUE(vm->statusBanner().value_or("").starts_with("Era Turn 2"));
  // A copy and not a reference, because leaving clears the session while its title, turns and
  // score are still needed after the restart.
  const SeasonalEraSession before = *vm->seasonalEraSession();
  vm->modes().exitSeasonalEra(false);
  EXPECT_FALSE(vm->isSeasonalEraActive());
  // Leaving puts the standard rules back, so the era's twists do not carry over into the live
  // world.
  EXPECT_EQ(vm->engine().seasonalRuleModifiers(), SeasonalRuleModifiers::standard());
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineSeasonalEras),
            before.era.title + " · " + std::to_string(before.lastSyncedScore) + " pts");

  // From here on only what was stored counts; the run in memory is gone, and the slot alone can
  // bring it back.
  restart();
  vm->modes().resumeOrOpenSeasonalEra();

  ASSERT_TRUE(vm->isSeasonalEraActive());
  EXPECT_EQ(vm->seasonalEraSession()->turnsPlayed, before.turnsPlayed);
  EXPECT_EQ(vm->seasonalEraSession()->era.id, seasonOne);
  EXPECT_EQ(vm->statusBanner().value_or(""),
            "Resumed " + before.era.title + " · " + std::to_string(before.lastSyncedScore) + " pts");
  // The modifiers must be applied to the engine again on resume, since it was back on the standard
  // rules after leaving.
  EXPECT_EQ(vm->engine().seasonalRuleModifiers(), before.era.modifiers);
}

}  // namespace
}  // namespace tilora::app::testing
