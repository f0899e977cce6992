/*
 * Checks how PlayerState is built from named fields, read from JSON and written back. Small
 * helpers supply a valid record, a stride and the shortest JSON object that decodes, and the tests
 * alter these and compare results mostly through the class's own equality. The routes do not apply
 * the same rules: the constructor clamps karma and drops empty credits but leaves the tile limit
 * alone, while decoding also corrects the tile limit. Fields assigned after construction bypass
 * both, so encoding filters credits again. No state is shared between tests, so their order does
 * not matter.
 */
#include "core/model/player_state.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

#include "core/base/random.hpp"

namespace tilora {
namespace {

// Karma and credits are parameters because they are the two inputs the constructor adjusts, so a
// test can pass values out of range. Fields not named here, such as the tile limit, take the
// defaults that a stored record without them would get.
PlayerState makePlayer(std::int64_t karma = 0, std::map<PremiumResourceType, std::int64_t> credits = {}) {
  return PlayerState({.id = "player-local",
                      .displayName = "Daz",
                      .factionColorHex = "#06B6D4",
                      .lrBalance = 12,
                      .homeBaseCoordinate = {2, -1},
                      .discoveredCoordinates = {{2, -1}, {3, -1}},
                      .diplomacyKarma = karma,
                      .premiumCredits = std::move(credits)});
}

// The fixed seed keeps the session id repeatable between runs. After construction the stride is
// moved by hand to {3, -1}; current tile, path and claim count change together, so the nested
// record describes one consistent step when it goes through a round trip.
StrideSession makeStride() {
  SeededRandomSource random(5);
  StrideSession stride(UUID::random(random), Date(1000), {2, -1}, true, false, {{3, -1}},
                       {{HexCoordinate{3, -1}, 0.5}});
  stride.currentTile = {3, -1};
  stride.pathCoordinates.push_back({3, -1});
  stride.tilesClaimedDuringStride = 1;
  return stride;
}

// These four keys are the required ones: removing any of them makes decoding throw. The object is
// returned by value, so a caller can add, replace or erase keys without affecting other tests.
Json minimalJson() {
  return {{"id", "ai-1"}, {"displayName", "Rival"}, {"factionColorHex", "#8B5CF6"},
          {"homeBaseCoordinate", {{"q", 4}, {"r", 5}}}};
}

TEST(PlayerStateTest, ConstructorClampsKarmaAndDropsEmptyCredits) {
  // Karma is held between -100 and 100: 150 becomes 100, and -101, one step past the lower end,
  // becomes -100.
  EXPECT_EQ(makePlayer(150).diplomacyKarma, 100);
  EXPECT_EQ(makePlayer(-101).diplomacyKarma, -100);
  // Zero and negative amounts are removed, not stored as 0, so after construction a key is present
  // just when its amount is positive. Of the three entries here silk alone survives.
  const PlayerState p = makePlayer(0, {{PremiumResourceType::silk, 3},
                                       {PremiumResourceType::gems, 0},
                                       {PremiumResourceType::gold, -2}});
  EXPECT_EQ(p.premiumCredits, (std::map<PremiumResourceType, std::int64_t>{{PremiumResourceType::silk, 3}}));
  // The tile limit is not the constructor's business.
  PlayerState odd({.id = "x", .displayName = "X", .factionColorHex = "#000000", .maxTileLRLimit = 40});
  // Decoding would turn a limit such as 16 into 10, yet 40 stays here. A record built in code can
  // therefore hold a limit that does not survive a reload.
  EXPECT_EQ(odd.maxTileLRLimit, 40);
  EXPECT_EQ(odd.shopState, PlayerShopState());
  EXPECT_TRUE(odd.synthResources.empty());
}

TEST(PlayerStateTest, DerivedValues) {
  PlayerState p = makePlayer();
  // With no avatar colour set, the faction colour is used. Setting one overrides it without
  // touching the faction colour.
  EXPECT_EQ(p.effectiveAvatarColorHex(), "#06B6D4");
  p.avatarColorHex = "#10B981";
  EXPECT_EQ(p.effectiveAvatarColorHex(), "#10B981");

  // The values sit on both sides of each tier boundary: -25 and -24, -1 and 0, 14 and 15, 39 and
  // 40. The higher tier starts on the boundary itself, so 14 is still steady and 15 is already
  // honorable, while -25 still belongs to tarnished.
  const std::vector<std::pair<std::int64_t, DiplomacyKarmaTier>> tiers = {
      {-25, DiplomacyKarmaTier::tarnished}, {-24, DiplomacyKarmaTier::wary},     {-1, DiplomacyKarmaTier::wary},
      {0, DiplomacyKarmaTier::steady},      {14, DiplomacyKarmaTier::steady},    {15, DiplomacyKarmaTier::honorable},
      {39, DiplomacyKarmaTier::honorable},  {40, DiplomacyKarmaTier::exemplary},
  };
  for (const auto& [karma, tier] : tiers) EXPECT_EQ(makePlayer(karma).diplomacyKarmaTier(), tier) << karma;

  // updatedAt and lastSeenAt are two views of one value. The setter shows up in the field and a
  // write to the field shows up in the getter, so they cannot drift apart.
  EXPECT_EQ(p.updatedAt(), std::nullopt);
  p.setUpdatedAt(Date(42));
  EXPECT_EQ(p.lastSeenAt, Date(42));
  p.lastSeenAt = Date(7);
  EXPECT_EQ(p.updatedAt(), Date(7));
}

TEST(PlayerStateTest, MinimalDocumentTakesTheDefaults) {
  // Three defaults are neither zero nor empty: the tile limit is 10, and both hasPlacedBase and
  // isPrivacySafeHomeBase are true. A record that lacks hasPlacedBase thus counts as having a
  // base.
  const PlayerState p = PlayerState::fromJson(minimalJson());
  EXPECT_EQ(p.id(), "ai-1");
  EXPECT_EQ(p.displayName, "Rival");
  EXPECT_EQ(p.homeBaseCoordinate, (HexCoordinate{4, 5}));
  EXPECT_EQ(p.avatarColorHex, std::nullopt);
  EXPECT_FALSE(p.isAI);
  EXPECT_EQ(p.lrBalance, 0);
  EXPECT_TRUE(p.isPrivacySafeHomeBase);
  EXPECT_TRUE(p.discoveredCoordinates.empty());
  EXPECT_TRUE(p.footstepVisitedCoordinates.empty());
  EXPECT_EQ(p.activeStride, std::nullopt);
  EXPECT_EQ(p.maxTileLRLimit, 10);
  EXPECT_EQ(p.lastSeenAt, std::nullopt);
  EXPECT_TRUE(p.hasPlacedBase);
  EXPECT_EQ(p.diplomacyKarma, 0);
  EXPECT_TRUE(p.premiumCredits.empty());
  EXPECT_TRUE(p.synthResources.empty());
  EXPECT_EQ(p.shopState, PlayerShopState());

  // An explicit null on these keys means the same as a missing key. Comparing with the earlier
  // result checks all the defaults at once.
  Json nulls = minimalJson();
  for (const char* key : {"avatarColorHex", "isAI", "lrBalance", "isPrivacySafeHomeBase", "discoveredCoordinates",
                          "activeStride", "maxTileLRLimit", "lastSeenAt", "hasPlacedBase", "premiumCredits",
                          "synthResources", "shopState"}) {
    nulls[key] = nullptr;
  }
  EXPECT_EQ(PlayerState::fromJson(nulls), p);
}

TEST(PlayerStateTest, FieldsLeftOutTakeTheDefaultsOfAStoredRecord) {
  const PlayerState named(
      {.id = "ai-1", .displayName = "Rival", .factionColorHex = "#8B5CF6", .homeBaseCoordinate = {4, 5}});
  // The defaults of the named fields and those used by decoding have to agree. Changing a default
  // on one side alone makes this comparison fail.
  EXPECT_EQ(named, PlayerState::fromJson(minimalJson()));
  // Each field given by name lands in that field.
  const PlayerState full({.id = "p",
                          .displayName = "P",
                          .factionColorHex = "#111111",
                          .avatarColorHex = "#222222",
                          .isAI = true,
                          .lrBalance = 7,
                          .homeBaseCoordinate = {1, 2},
                          .isPrivacySafeHomeBase = false,
                          .discoveredCoordinates = {{1, 2}},
                          .footstepVisitedCoordinates = {{3, 4}},
                          .activeStride = makeStride(),
                          .maxTileLRLimit = 12,
                          .lastSeenAt = Date(99),
                          .hasPlacedBase = false,
                          .diplomacyKarma = -7,
                          .premiumCredits = {{PremiumResourceType::gems, 2}},
                          .synthResources = {TacticalResourceType::ore}});
  // The values stay within the ranges decoding accepts (limit 12, karma -7), so nothing is
  // corrected on the way back. The direct reads that follow are still needed: two fields swapped
  // the same way when writing and reading would pass the round trip.
  EXPECT_EQ(PlayerState::fromJson(full.toJson()), full);
  EXPECT_EQ(full.id(), "p");
  EXPECT_EQ(full.avatarColorHex, std::optional<std::string>("#222222"));
  EXPECT_EQ(full.homeBaseCoordinate, (HexCoordinate{1, 2}));
  EXPECT_EQ(full.footstepVisitedCoordinates, (std::set<HexCoordinate>{{3, 4}}));
  EXPECT_EQ(full.maxTileLRLimit, 12);
  EXPECT_EQ(full.lastSeenAt, std::optional<Date>(Date(99)));
  EXPECT_FALSE(full.hasPlacedBase);
  EXPECT_FALSE(full.isPrivacySafeHomeBase);
  EXPECT_EQ(full.diplomacyKarma, -7);
}

TEST(PlayerStateTest, RequiredKeysAndWrongTypesFail) {
  for (const char* key : {"id", "displayName", "factionColorHex", "homeBaseCoordinate"}) {
    // A fresh copy per key keeps the cases separate, so a throw is caused by the one key that was
    // erased.
    Json j = minimalJson();
    j.erase(key);
    EXPECT_THROW(PlayerState::fromJson(j), JsonDecodingError) << key;
  }
  // Being optional does not make a key lenient: a missing or null value takes the default, but a
  // value of the wrong type throws. Numbers are not rounded, so 2.5 is refused for an integer.
  // Errors inside nested values also reject the whole record; "Gold" is a premium resource name
  // and not a tactical one, so it spoils the list even though "Timber" is valid.
  const std::vector<std::pair<std::string, Json>> wrong = {
      {"isAI", "yes"},
      {"lrBalance", 2.5},
      {"homeBaseCoordinate", {{"q", 1}}},
      {"discoveredCoordinates", Json::array({Json{{"q", 1}, {"r", "2"}}})},
      {"activeStride", {{"sessionID", "nope"}}},
      {"synthResources", {"Timber", "Gold"}},
      {"premiumCredits", {{"Silk", "3"}}},
      {"shopState", {{"ownedItemIds", 3}}},
      {"lastSeenAt", "yesterday"},
  };
  for (const auto& [key, value] : wrong) {
    Json j = minimalJson();
    j[key] = value;
    EXPECT_THROW(PlayerState::fromJson(j), JsonDecodingError) << key;
  }
  EXPECT_THROW(PlayerState::fromJson(Json::array()), JsonDecodingError);
}

TEST(PlayerStateTest, DecodingBringsValuesIntoRange) {
  // A limit outside 10 to 15 falls back to 10 instead of moving to the nearest end: 16 gives 10,
  // not 15. Values inside the range, both ends included, are kept.
  const std::vector<std::pair<std::int64_t, std::int64_t>> limits = {{9, 10}, {10, 10}, {16, 10}, {-3, 10},
                                                                      {11, 11}, {12, 12}, {15, 15}};
  for (const auto& [stored, expected] : limits) {
    Json j = minimalJson();
    j["maxTileLRLimit"] = stored;
    EXPECT_EQ(PlayerState::fromJson(j).maxTileLRLimit, expected) << stored;
  }
  Json j = minimalJson();
  // Karma, unlike the tile limit, moves to the nearest end, so -250 gives -100 and 250 gives 100.
  j["diplomacyKarma"] = -250;
  EXPECT_EQ(PlayerState::fromJson(j).diplomacyKarma, -100);
  j["diplomacyKarma"] = 250;
  EXPECT_EQ(PlayerState::fromJson(j).diplomacyKarma, 100);

  // Unknown resource names are skipped without an error, and names match by exact case. "silk" is
  // therefore ignored and does not overwrite the 3 under "Silk", "Diamonds" is ignored too, and
  // the zero and negative amounts are dropped.
  j["premiumCredits"] = {{"Silk", 3}, {"Gold", 0}, {"silk", 2}, {"Gems", -1}, {"Diamonds", 8}};
  EXPECT_EQ(PlayerState::fromJson(j).premiumCredits,
            (std::map<PremiumResourceType, std::int64_t>{{PremiumResourceType::silk, 3}}));
}

TEST(PlayerStateTest, EncodingLeavesOutAbsentPartsAndEmptyCredits) {
  PlayerState p = makePlayer();
  // Assigning the field directly skips the constructor's filter, so a zero entry can exist in
  // memory. Encoding leaves it out, which means the gems entry is gone after a reload.
  p.premiumCredits = {{PremiumResourceType::gems, 0}, {PremiumResourceType::dyes, 2}};
  const Json j = p.toJson();
  EXPECT_FALSE(j.contains("avatarColorHex"));
  EXPECT_FALSE(j.contains("activeStride"));
  EXPECT_FALSE(j.contains("lastSeenAt"));
  EXPECT_EQ(j["premiumCredits"], (Json{{"Dyes", 2}}));
  EXPECT_EQ(j["lrBalance"], 12);
  EXPECT_EQ(j["maxTileLRLimit"], 10);
  EXPECT_TRUE(j["shopState"].is_object());
  // With no credits at all the key is still written, as an empty object, whereas an absent
  // optional such as activeStride has no key.
  EXPECT_EQ(makePlayer().toJson()["premiumCredits"], Json::object());
  EXPECT_EQ(PlayerState::fromJson(makePlayer().toJson()), makePlayer());
}

TEST(PlayerStateTest, FullRecordRoundTrips) {
  PlayerState p = makePlayer(-30, {{PremiumResourceType::gold, 4}});
  p.avatarColorHex = "#F97316";
  p.isAI = true;
  p.isPrivacySafeHomeBase = false;
  p.footstepVisitedCoordinates = {{0, 0}, {-5, 9}};
  p.activeStride = makeStride();
  p.maxTileLRLimit = 13;
  // The fraction .125 has an exact binary form, so the date can be compared for equality after
  // passing through text.
  p.lastSeenAt = Date(760000000.125);
  p.hasPlacedBase = false;
  // Ore appears twice on purpose: synthResources is a list whose order and repeats must both
  // survive.
  p.synthResources = {TacticalResourceType::ore, TacticalResourceType::timber, TacticalResourceType::ore};
  p.shopState.ownedItemIds = {"theme_neon_dusk"};
  p.shopState.equippedCosmetics[ShopCosmeticSlot::islandTheme] = "theme_neon_dusk";

  const Json j = p.toJson();
  EXPECT_EQ(j["synthResources"], (Json{"Ore", "Timber", "Ore"}));
  EXPECT_EQ(j["lastSeenAt"], 760000000.125);
  EXPECT_EQ(j["premiumCredits"], (Json{{"Gold", 4}}));
  // Going through text, and not just the Json value, also covers how numbers and strings are
  // written and parsed.
  const PlayerState back = PlayerState::fromJson(json::parse(json::dump(j)));
  EXPECT_EQ(back, p);
  EXPECT_EQ(std::hash<PlayerState>{}(back), std::hash<PlayerState>{}(p));
}

TEST(PlayerStateTest, EqualityFollowsContainerSemantics) {
  PlayerState a = makePlayer();
  PlayerState b = makePlayer();
  // The same two resources in a different order make the players unequal, because this field is a
  // sequence.
  a.synthResources = {TacticalResourceType::timber, TacticalResourceType::hides};
  b.synthResources = {TacticalResourceType::hides, TacticalResourceType::timber};
  EXPECT_NE(a, b);

  PlayerState c = makePlayer();
  PlayerState d = makePlayer();
  // The two tiles set by makePlayer are cleared first, then the same pair is inserted in opposite
  // orders. Neither equality nor the hash may depend on insertion order, or equal players could
  // land in different buckets of a hashed container.
  c.discoveredCoordinates.clear();
  d.discoveredCoordinates.clear();
  c.discoveredCoordinates.insert({1, 1});
  c.discoveredCoordinates.insert({-4, 2});
  d.discoveredCoordinates.insert({-4, 2});
  d.discoveredCoordinates.insert({1, 1});
  EXPECT_EQ(c, d);
  EXPECT_EQ(std::hash<PlayerState>{}(c), std::hash<PlayerState>{}(d));

  PlayerState e = makePlayer();
  e.lrBalance += 1;
  EXPECT_NE(e, makePlayer());
  // Repeats the values of makePlayer with a different id, showing that the id takes part in
  // equality and that matching contents are not enough.
  const PlayerState other({.id = "player-2",
                           .displayName = "Daz",
                           .factionColorHex = "#06B6D4",
                           .lrBalance = 12,
                           .homeBaseCoordinate = {2, -1},
                           .discoveredCoordinates = {{2, -1}, {3, -1}}});
  EXPECT_NE(other, makePlayer());
}

}  // namespace
}  // namespace tilora
