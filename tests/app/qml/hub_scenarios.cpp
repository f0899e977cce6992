// The window tests' World Hub, shop and objectives worlds; see hub_scenarios.hpp.
#include "tests/app/qml/hub_scenarios.hpp"

#include <cstring>

#include "tests/app/qml/hostile_rows.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {

namespace {

// The engine's id for the local player as a string, used here as tile owner, as one side of each
// relation and as owner of the bookmarks.
const std::string local(GameWorldEngine::localPlayerID);

// Starts from the wild tile generated for `at`, then sets owner, power and improvement over it, so
// the terrain stays what the generator gives that hex. Leaving `improvement` out stores none, even
// if the generated tile had one.
void ownTile(GameViewModel& vm, HexCoordinate at, std::int64_t lr, std::optional<RegionalImprovement> improvement = {}) {
  HexTile tile = HexTile::generateWildTile(at);
  tile.ownership = TileOwnership::owned(local);
  tile.lr = lr;
  tile.improvement = improvement;
  writableEngine(vm).setTile(std::move(tile));
}

// Land comes first, then the rivals, the player's own record, the bookmarks and the feed. The feed
// alone leaves through `setFeed`; the rest is written straight into the engine.
void stageWorld(GameViewModel& vm, const Clock& clock,
                const std::function<void(std::vector<RegionShardEvent>)>& setFeed) {
  GameWorldEngine& engine = writableEngine(vm);
  const Date now = clock.now();
  ownTile(vm, HexCoordinate(1, 0), 7, RegionalImprovement::market);
  ownTile(vm, HexCoordinate(1, -1), 4);
  struct Rival {
    const char* id;
    const char* name;
    const char* color;
    // A negative value stands for a player with no last-seen time: Dee's -1 becomes an empty
    // `lastSeenAt`, while Ava's 30 becomes thirty seconds before `now`.
    double secondsAgo;
    std::int64_t karma;
    DiplomaticRelation relation;
    bool placed;
    // Whether the rival's base goes into the local player's discovered hexes.
    bool discovered;
  };
  // Each row has a different relation, and karma of both signs occurs. One name carries markup and
  // one is very long, so a change to these rows also changes which text cases the screens get.
  const Rival rivals[] = {
      {"p-ava", "Ava Northwind", "#8B5CF6", 30, 42, DiplomaticRelation::coalitionAlly, true, false},
      {"p-bo", "bo <b>bold</b>", "#F97316", 500, -30, DiplomaticRelation::hostile, true, true},
      {"p-cy", "Cyrus", "#14B8A6", 170, 5, DiplomaticRelation::neutral, true, false},
      {"p-dee", "Dee", "#FACC15", -1, -10, DiplomaticRelation::pact, false, false},
      {"p-eli", "Eli the Very Long Named Wanderer of the Northern Shards", "#3B82F6", 60, 20,
       DiplomaticRelation::tradePartner, true, true},
  };
  // Discoveries are gathered on this local record and reach the engine when it is registered after
  // the loop.
  PlayerState me = vm.localPlayer();
  for (const Rival& r : rivals) {
    // The name's length sets the column: "Cyrus" has 5 characters and lands on (15, -4), "Ava
    // Northwind" has 13 and lands on (23, -4). Two names of equal length would share a hex.
    const HexCoordinate base(10 + static_cast<std::int64_t>(std::strlen(r.name)), -4);
    engine.registerPlayer(PlayerState({.id = r.id,
                                       .displayName = r.name,
                                       .factionColorHex = r.color,
                                       .lrBalance = 12,
                                       .homeBaseCoordinate = base,
                                       .lastSeenAt = r.secondsAgo < 0 ? std::nullopt
                                                                      : std::optional<Date>(now.addingSeconds(-r.secondsAgo)),
                                       .hasPlacedBase = r.placed,
                                       .diplomacyKarma = r.karma}));
    engine.setDiplomaticRelation(r.relation, local, r.id);
    if (r.discovered) me.discoveredCoordinates.insert(base);
  }
  // Has to follow the loop, or the bases of bo and Eli would be missing from the discovered hexes.
  engine.registerPlayer(me);
  engine.setTileBookmark(HexCoordinate(1, 0), "Market Square", TileBookmarkTag::tradeHub, local);
  engine.setTileBookmark(HexCoordinate(0, 0), "Home", TileBookmarkTag::rally, local);
  engine.setTileBookmark(HexCoordinate(1, -1), "North Ridge", TileBookmarkTag::chokepoint, local);
  std::vector<RegionShardEvent> feed;
  const char* messages[] = {"Ava Northwind claimed a Market hex.", "<i>bo</i> declared war on Cyrus",
                            "A raider camp was cleared near the river.", "Eli opened a caravan route.",
                            "Cyrus reinforced the border.", "New player joined the shard."};
  // The bound has to match the number of messages. Ages grow by a minute per entry, so the first
  // is at `now` and the last 300 seconds back; entries 0, 2 and 4 carry a hex and the others have
  // none.
  for (int i = 0; i < 6; ++i) {
    feed.emplace_back(UUID::random(), now.addingSeconds(-60.0 * i), HexShardID(3, -2),
                      i % 2 == 0 ? std::optional<HexCoordinate>(HexCoordinate(192 + i, -128)) : std::nullopt,
                      messages[i], std::nullopt, std::nullopt);
  }
  setFeed(std::move(feed));
}

// Two hundred other players, half of them seen a moment ago: more rows than
// any window shows.
void stageCrowd(GameViewModel& vm, const Clock& clock) {
  const Date now = clock.now();
  // Odd numbers were seen thirty seconds ago, even ones have no last-seen time. Names run from
  // "Player 1000" to "Player 1199", all of one length, so sorting them as text gives the numeric
  // order. Karma stays within -50 to 49: number 15 gets 105 % 100 - 50 = -45.
  for (int i = 0; i < 200; ++i) {
    writableEngine(vm).registerPlayer(PlayerState(
        {.id = "crowd-" + std::to_string(i),
         .displayName = "Player " + std::to_string(1000 + i),
         .factionColorHex = i % 3 ? "#8B5CF6" : "#14B8A6",
         .lrBalance = i % 40,
         .homeBaseCoordinate = HexCoordinate(40 + i, -i),
         .lastSeenAt = i % 2 ? std::optional<Date>(now.addingSeconds(-30)) : std::nullopt,
         .diplomacyKarma = (i * 7) % 100 - 50}));
  }
}

// Edits one record of the player and registers it at the end, so credits, items and boosts arrive
// together.
void stageShop(GameViewModel& vm, const Clock& clock) {
  PlayerState me = vm.localPlayer();
  const Date now = clock.now();
  me.premiumCredits = {{PremiumResourceType::silk, 5}, {PremiumResourceType::gems, 4}, {PremiumResourceType::gold, 2}};
  // The equipped theme and both running boosts below use ids from this list; keep them in step
  // when changing one.
  me.shopState.ownedItemIds = {"speed_10x_5m", "walk_booster_1h", "theme_neon_dusk", "pack_coastal_navigators"};
  me.shopState.equippedCosmetics[ShopCosmeticSlot::islandTheme] = "theme_neon_dusk";
  // Ends 249.7 seconds from `now`, so the time left is not a whole number of seconds.
  me.shopState.activeSpeedBoost = ActiveShopBoost{"speed_10x_5m", 10.0, now.addingSeconds(4 * 60 + 9.7)};
  // Ends 4505 seconds from `now`, which is 1 hour, 15 minutes and 5 seconds, so this time left
  // runs past an hour.
  me.shopState.activeWalkBoost = ActiveShopBoost{"walk_booster_1h", 1.0, now.addingSeconds(75 * 60 + 5)};
  // The day string comes from the same `now` as the boosts, so the usage belongs to the clock's
  // current UTC day.
  me.shopState.dailyBoostUsage = DailyBoostUsage{DailyBoostUsage::utcDayString(now), 2};
  writableEngine(vm).registerPlayer(std::move(me));
}

// Progress is written by hand, not earned by the two tiles claimed here.
void stageQuests(GameViewModel& vm) {
  GameWorldEngine& engine = writableEngine(vm);
  ownTile(vm, HexCoordinate(1, 0), 5);
  ownTile(vm, HexCoordinate(0, 1), 5);
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 70, 1);
  // Replaces the whole quest list. The target precedes the progress: q-scout stands at 6 of 6 with
  // just its first flag set, q-build at 0 of 1, q-hold at 2 of 5, and q-done at 1 of 1 with both
  // flags set. Numbers and flags are separate literals and have to be changed together.
  engine.activeQuests() = {
      RegionalQuest("q-scout", Playstyle::explorer, "Scout the Ridge", "Discover 6 new hexes on a walk.", 6, 6, 25, 40,
                    {}, true, false),
      RegionalQuest("q-build", Playstyle::builder, "Raise a Market", "Build a Market on an owned hex.", 1, 0, 15, 30, {},
                    false, false),
      RegionalQuest("q-hold", Playstyle::strategist, "Hold the Line", "Keep 5 border hexes above 4 LR.", 5, 2, 20, 35,
                    {}, false, false),
      RegionalQuest("q-done", Playstyle::explorer, "First Steps", "Claim your first wild hex.", 1, 1, 5, 10, {}, true,
                    true),
  };
}

// A rival with a hostile name among ordinary ones, and a feed of hostile
// events, all read through the client's row decoding.
void stageHostile(GameViewModel& vm, const Clock& clock,
                  const std::function<void(std::vector<RegionShardEvent>)>& setFeed) {
  const Date now = clock.now();
  writableEngine(vm).registerPlayer(hostileRival(vm));
  // Her base at (9, -4) keeps clear of the hostile rival's at (4, -2).
  writableEngine(vm).registerPlayer(PlayerState({.id = "p-ava",
                                          .displayName = "Ava Northwind",
                                          .factionColorHex = "#8B5CF6",
                                          .homeBaseCoordinate = HexCoordinate(9, -4),
                                          .lastSeenAt = now.addingSeconds(-30)}));
  setFeed(hostileEvents(vm, 6));
}

}  // namespace

// An unknown name stages nothing, yet still reaches the closing call.
void stageHubScenario(GameViewModel& vm, const QString& name, const Clock& clock,
                      const std::function<void(std::vector<RegionShardEvent>)>& setFeed) {
  if (name == QLatin1String("world")) stageWorld(vm, clock, setFeed);
  if (name == QLatin1String("crowd")) stageCrowd(vm, clock);
  if (name == QLatin1String("shop")) stageShop(vm, clock);
  if (name == QLatin1String("quests")) stageQuests(vm);
  if (name == QLatin1String("hostile")) stageHostile(vm, clock, setFeed);
  // Has to stay last, after the direct engine writes above.
  vm.settings().grantDeveloperBonusLR(0);  // one published change redraws every screen
}

}  // namespace tilora::app::testing
