/*
 * Checks the map tile record: its ownership, the values derived from its fields, and its JSON
 * form. The constructor normalises its arguments, but the fields are open to later assignment, so
 * the derived methods have to cope with values outside the normal range. Loading has rules of its
 * own: five keys are required, other keys have defaults, some older names are translated, and a
 * structure tier counts only while a structure remains. The last groups of tests compare the
 * streamed text with the document form and check that copied tiles share no state.
 */
#include "core/model/hex_tile.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/base/json_fields.hpp"

namespace tilora {
namespace {

// Owned tile with no structure, unit, trap or landmark, so a test sees just the effects of what it
// sets itself.
HexTile ownedTile(std::int64_t lr = 3) {
  return HexTile({2, -1}, TileOwnership::owned("p1"), TerrainBiome::grassland, ResourceBundle(1, 0, 0), lr);
}

// Smallest JSON that loads as a tile: only the five required keys. Tests remove or add one key at
// a time, so a failure can be traced to that key.
Json bareJson(const char* ownership = R"({"wild":{}})") {
  Json j = Json::object();
  j["coordinate"] = Json{{"q", 4}, {"r", -7}};
  j["ownership"] = Json::parse(ownership);
  j["biome"] = "Deserts";
  j["naturalResources"] = Json::parse(R"({"amounts":{"Stone":1}})");
  j["lr"] = 0;
  return j;
}

TEST(TileOwnershipTest, DerivedValuesAndEquality) {
  EXPECT_TRUE(TileOwnership::wild().isWild());
  EXPECT_EQ(TileOwnership::wild().ownerID(), std::nullopt);
  EXPECT_EQ(TileOwnership::owned("p").ownerID(), "p");
  EXPECT_EQ(TileOwnership::owned("p"), TileOwnership::owned("p"));
  EXPECT_NE(TileOwnership::owned("p"), TileOwnership::owned("q"));
  EXPECT_NE(TileOwnership::owned(""), TileOwnership::wild());
  // Equal values must hash alike, or lookups in unordered containers would miss them.
  EXPECT_EQ(std::hash<TileOwnership>{}(TileOwnership::owned("p")),
            std::hash<TileOwnership>{}(TileOwnership::owned("p")));
}

TEST(TileOwnershipTest, Json) {
  EXPECT_EQ(TileOwnership::wild().toJson(), Json::parse(R"({"wild":{}})"));
  EXPECT_EQ(TileOwnership::owned("p").toJson(), Json::parse(R"({"owned":{"playerID":"p"}})"));
  // Unknown keys, inside or beside the variant, are ignored and do not add to the number of keys
  // found.
  EXPECT_EQ(TileOwnership::fromJson(Json::parse(R"({"wild":{"x":1},"note":2})")), TileOwnership::wild());
  EXPECT_EQ(TileOwnership::fromJson(Json::parse(R"({"owned":{"playerID":"p"}})")), TileOwnership::owned("p"));
  // Exactly one known variant must be present; both together and none at all report the same
  // reason.
  for (const char* text : {R"({"wild":{},"owned":{"playerID":"p"}})", R"({})"}) {
    try {
      TileOwnership::fromJson(Json::parse(text));
      // Reached only if decoding did not throw, so wrongly accepted input cannot pass unnoticed.
      FAIL() << text;
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.reason(), "Invalid number of keys found, expected one.") << text;
    }
  }
  // One recognised key is not enough: its payload must be an object, and an owner needs a string
  // playerID.
  for (const char* text : {R"({"owned":{}})", R"({"owned":{"playerID":3}})", R"({"wild":true})", R"("wild")"}) {
    EXPECT_THROW(TileOwnership::fromJson(Json::parse(text)), JsonDecodingError) << text;
  }
}

TEST(HexTileTest, ConstructorNormalises) {
  // An omitted lr depends on ownership, 1 for an owned tile and 0 for a wild one; a value that is
  // given wins, as 7 does below.
  EXPECT_EQ(HexTile({0, 0}, TileOwnership::owned("p"), TerrainBiome::beach, {}).lr, 1);
  EXPECT_EQ(HexTile({0, 0}, TileOwnership::wild(), TerrainBiome::beach, {}).lr, 0);
  EXPECT_EQ(HexTile({0, 0}, TileOwnership::wild(), TerrainBiome::beach, {}, 7).lr, 7);

  auto withTier = [](std::int64_t tier) {
    return HexTile({0, 0}, TileOwnership::wild(), TerrainBiome::beach, {}, 0, 0, 0, RegionalImprovement::market,
                   std::nullopt, tier)
        .structureTier;
  };
  // The constructor clamps the tier to 1 through 3.
  EXPECT_EQ(withTier(0), 1);
  EXPECT_EQ(withTier(9), 3);

  auto withWalk = [](double progress) {
    return HexTile({0, 0}, TileOwnership::wild(), TerrainBiome::beach, {}, 0, 0, 0, std::nullopt, std::nullopt, 1,
                   false, {}, 0, progress)
        .walkProgress;
  };
  EXPECT_EQ(withWalk(-0.5), 0.0);
  EXPECT_EQ(withWalk(1.5), 1.0);
  EXPECT_EQ(withWalk(0.25), 0.25);
  // Comparisons with NaN are false, so the result depends on how the clamp orders them. This pins
  // it to 1.0.
  EXPECT_EQ(withWalk(std::numeric_limits<double>::quiet_NaN()), 1.0);

  auto withBase = [](bool isHomeBase) {
    return HexTile({0, 0}, TileOwnership::owned("p"), TerrainBiome::beach, {}, 2, 0, 0, std::nullopt,
                   HomeBaseImprovement::townHall, 1, isHomeBase)
        .baseImprovement;
  };
  // A base improvement is dropped silently unless the tile is a home base.
  EXPECT_EQ(withBase(false), std::nullopt);
  EXPECT_EQ(withBase(true), HomeBaseImprovement::townHall);

  // Later assignments are stored as given.
  HexTile tile = ownedTile();
  tile.structureTier = 9;
  tile.walkProgress = 3.0;
  EXPECT_EQ(tile.structureTier, 9);
  EXPECT_EQ(tile.walkProgress, 3.0);
}

TEST(HexTileTest, CapacityAndPowerProperties) {
  HexTile tile = ownedTile(0);
  EXPECT_EQ(tile.id(), "2,-1");
  // One LR always stays behind, so 5 leaves 4 for an attack, and the result never goes below zero.
  EXPECT_EQ(tile.availableAttackLR(), 0);
  // An owned tile keeps a height of at least 1 even with no LR, whereas a wild one has 0, as
  // checked below.
  EXPECT_EQ(tile.heightMultiplier(), 1);
  EXPECT_FALSE(tile.canProjectPowerToNeighbor());
  tile.lr = 5;
  EXPECT_EQ(tile.availableAttackLR(), 4);
  EXPECT_TRUE(tile.canProjectPowerToNeighbor());
  EXPECT_EQ(tile.heightMultiplier(), 5);

  // Capacity is 10 plus the tier bonus. Tier 0 counts as 1 and tier 8 as 3, because assignment
  // does not clamp. The first entry names the tuple type so that the others can be plain brace
  // lists.
  for (auto [tier, bonus, capacity] : {std::tuple{0LL, 0LL, 10LL}, {1, 0, 10}, {2, 2, 12}, {3, 5, 15}, {8, 5, 15}}) {
    tile.structureTier = tier;
    EXPECT_EQ(tile.structureLRCapacityBonus(), bonus) << tier;
    EXPECT_EQ(tile.maxTileLRCapacity(), capacity) << tier;
    EXPECT_EQ(HexTile::maxTileLRCapacity(tier), capacity) << tier;
  }
  tile.structureTier = 2;
  tile.lr = 11;
  EXPECT_FALSE(tile.isAtMaxCapacity());
  EXPECT_EQ(tile.remainingCapacity(), 1);
  // An explicit limit replaces the tile's own capacity of 12. With a limit of 8 the 11 LR are
  // already over it, and the remainder stops at 0 instead of going negative.
  EXPECT_TRUE(tile.isAtMaxCapacity(11));
  EXPECT_EQ(tile.remainingCapacity(8), 0);

  const HexTile wild = HexTile::generateWildTile({5, 5});
  EXPECT_EQ(wild.availableAttackLR(), 0);
  EXPECT_EQ(wild.heightMultiplier(), 0);
  EXPECT_EQ(wild.turnLRYield(), 0);
}

TEST(HexTileTest, YieldsAndProtection) {
  HexTile tile = ownedTile();
  EXPECT_EQ(tile.turnLRYield(), 1);
  tile.landmark = LandmarkInfo("Park", LandmarkCategory::publicPark, "+2", 2);
  // The basic yield of 1 plus the landmark's bonus of 2.
  EXPECT_EQ(tile.turnLRYield(), 3);
  EXPECT_EQ(tile.hourlyLRYield(), 3);
  tile.isUnderSiege = true;
  // A siege cancels the whole yield, landmark bonus included.
  EXPECT_EQ(tile.turnLRYield(), 0);

  EXPECT_FALSE(tile.isProtected());
  tile.starterShieldTurns = 1;
  EXPECT_TRUE(tile.isProtected());
  tile.turnsNeglected = 5;
  // Neglect begins after more than five turns, so 5 is still fine and 6 is not.
  EXPECT_FALSE(tile.isNeglected());
  EXPECT_EQ(tile.neglectBadgeText(), std::nullopt);
  tile.turnsNeglected = 6;
  EXPECT_TRUE(tile.isNeglected());
  EXPECT_EQ(tile.neglectBadgeText(), "\u23F3 Neglected (Weathering -1 LR/turn)");
  EXPECT_EQ(tile.siegeBadgeText(), "\u26A0\uFE0F Under Siege (-1 DEF, Severed Supply)");
  tile.isUnderSiege = false;
  EXPECT_EQ(tile.siegeBadgeText(), std::nullopt);
}

TEST(HexTileTest, AttackAndDefense) {
  HexTile tile = ownedTile(1);
  EXPECT_EQ(tile.effectiveAttack(), 1);
  tile.isUnderSiege = true;
  EXPECT_EQ(tile.effectiveDefense(), 1);  // never below 1 under siege
  tile.isUnderSiege = false;
  tile.lr = 4;
  tile.attackLevel = 2;
  tile.defenseLevel = 1;
  tile.combatUnit = CombatUnitState(CombatUnitType::vanguard, 3);
  // lr 4 plus attackLevel 2; the vanguard adds nothing to attack.
  EXPECT_EQ(tile.effectiveAttack(), 6);
  // lr 4 plus defenseLevel 1 makes 5, and the tier 3 vanguard raises it to 7. Siege then takes off
  // 1.
  EXPECT_EQ(tile.effectiveDefense(), 7);
  tile.isUnderSiege = true;
  EXPECT_EQ(tile.effectiveDefense(), 6);
  tile.combatUnit = CombatUnitState(CombatUnitType::archer, 3);
  // Under the same siege the archer leaves 4 where the vanguard gave 6, so the defensive bonus
  // depends on the unit type.
  EXPECT_EQ(tile.effectiveDefense(), 4);
}

TEST(HexTileTest, TrapVisibility) {
  HexTile tile = ownedTile();
  // The reveal flag shows nothing when there is no trap.
  EXPECT_FALSE(tile.hasVisibleTrap("p1", true));
  tile.trap = TileTrapState(TileTrapKind::mine, "p1", 2, 0);
  // The player who armed the trap sees it without the flag; anyone else needs the flag.
  EXPECT_TRUE(tile.hasVisibleTrap("p1", false));
  EXPECT_FALSE(tile.hasVisibleTrap("p2", false));
  EXPECT_TRUE(tile.hasVisibleTrap("p2", true));
}

TEST(HexTileTest, DisplayTitle) {
  HexTile wild = HexTile::generateWildTile({0, 0}, TerrainBiome::desert);
  EXPECT_EQ(wild.displayTitle(), "Wild Desert");
  HexTile owned = ownedTile();
  EXPECT_EQ(owned.displayTitle(), "Grassland Territory");
  owned.improvement = RegionalImprovement::market;
  EXPECT_EQ(owned.displayTitle(), "Market");
  owned.structureTier = 2;
  // The tier is added only above 1, so a basic structure shows its plain name.
  EXPECT_EQ(owned.displayTitle(), "Market (Tier 2)");

  HexTile home({0, 0}, TileOwnership::owned("p"), TerrainBiome::forestAndJungle, {}, 5);
  home.isHomeBase = true;
  EXPECT_EQ(home.displayTitle(), "Home Base (Forest)");
  home.biome = TerrainBiome::beach;
  home.starterShieldTurns = 3;
  home.baseImprovement = HomeBaseImprovement::townHall;
  // An active shield replaces the \"Home Base\" wording, and the base improvement follows after a
  // dot.
  EXPECT_EQ(home.displayTitle(), "Shielded Home (Beach) \u00B7 Town Hall");
  // A raider horde's base reads as its camp, under either id scheme.
  for (const std::string& raider : {std::string("raider-horde-sandbox_3_-1"), std::string("ai_raider_7")}) {
    HexTile camp({3, -1}, TileOwnership::owned(raider), TerrainBiome::cobblestone, {}, 4);
    camp.isHomeBase = true;
    EXPECT_EQ(camp.displayTitle(), "Raider Camp (Cobblestone)") << raider;
  }
  home.landmark = LandmarkInfo("Grand Civic Plaza", LandmarkCategory::civicMonument, "+2", 2);
  // A landmark outranks everything else, even on a shielded home base with a town hall.
  EXPECT_EQ(home.displayTitle(), "\U0001F5FD Grand Civic Plaza");
}

TEST(HexTileTest, HasAnyStructure) {
  HexTile tile = ownedTile();
  EXPECT_FALSE(tile.hasAnyStructure());
  // Direct assignment bypasses the constructor's check, so the method itself has to look at
  // isHomeBase.
  tile.baseImprovement = HomeBaseImprovement::scoutGuild;  // not a home base: does not count
  EXPECT_FALSE(tile.hasAnyStructure());
  tile.isHomeBase = true;
  EXPECT_TRUE(tile.hasAnyStructure());
  // Takes the base improvement out of the count again, so the regional improvement alone must make
  // the result true.
  tile.isHomeBase = false;
  tile.improvement = RegionalImprovement::spring;
  EXPECT_TRUE(tile.hasAnyStructure());
}

TEST(HexTileJsonTest, BareTileLeavesOptionalKeysOut) {
  HexTile tile = HexTile::generateWildTile({0, 0}, TerrainBiome::desert);
  // Cleared so that the missing key does not depend on what the generator put on the tile.
  tile.resourceNode.reset();
  const Json j = tile.toJson();
  // Empty optionals are left out altogether, not written as null.
  for (const char* key : {"improvement", "baseImprovement", "combatUnit", "resourceNode", "landmark", "trap",
                          "siphonPreferredDirection"}) {
    EXPECT_FALSE(j.contains(key)) << key;
  }
  // These are written even when they hold their default.
  for (const char* key : {"coordinate", "ownership", "biome", "naturalResources", "lr", "attackLevel", "defenseLevel",
                          "structureTier", "isHomeBase", "discoveredByPlayerIDs", "starterShieldTurns", "walkProgress",
                          "isUnderSiege", "lastTendedTurn", "turnsNeglected"}) {
    EXPECT_TRUE(j.contains(key)) << key;
  }
  EXPECT_EQ(HexTile::fromJson(json::parse(json::dump(j))), tile);

  // Loading resets the tier when no structure is present, so a tile in this state does not survive
  // a round trip unchanged.
  tile.structureTier = 2;
  EXPECT_EQ(HexTile::fromJson(tile.toJson()).structureTier, 1);
}

TEST(HexTileJsonTest, FullTileRoundTrips) {
  // The home base flag has to be true here, otherwise the constructor would drop the workshop and
  // the round trip would not cover it.
  HexTile tile({-3, 7}, TileOwnership::owned("player-local"), TerrainBiome::swamp, ResourceBundle(1, 0, 2), 9, 1, 2,
               RegionalImprovement::spring, HomeBaseImprovement::synthWorkshop, 3, true, {"a", "b"}, 2, 0.5, true, 41,
               3, LandmarkInfo("Old Square", LandmarkCategory::historicPlaza, "+1", 1),
               TileTrapState(TileTrapKind::mine, "a", 2, 40), std::string("NE"),
               CombatUnitState(CombatUnitType::beam, 2), RegionalResourceNode(PremiumResourceType::gold));
  const Json j = tile.toJson();
  // Enumerations are stored as their text with spaces and capitals, not as their identifiers.
  EXPECT_EQ(j.at("improvement"), Json("Spring"));
  EXPECT_EQ(j.at("baseImprovement"), Json("Synth Workshop"));
  EXPECT_EQ(j.at("combatUnit"), Json::parse(R"({"type":"Beam","tier":2})"));
  EXPECT_EQ(j.at("resourceNode"), Json("Gold"));
  EXPECT_EQ(j.at("ownership"), Json::parse(R"({"owned":{"playerID":"player-local"}})"));
  const HexTile back = HexTile::fromJson(json::parse(json::dump(j)));
  EXPECT_EQ(back, tile);
  EXPECT_EQ(std::hash<HexTile>{}(back), std::hash<HexTile>{}(tile));
}

HexTile tileWithEveryRareField() {
  // The discoverers are given as b, a on purpose: the text and the loaded tile must have them
  // sorted.
  return HexTile({-3, 7}, TileOwnership::owned("player-local"), TerrainBiome::swamp, ResourceBundle(1, 0, 2), 9, 1, 2,
                 RegionalImprovement::spring, HomeBaseImprovement::synthWorkshop, 3, true, {"b", "a"}, 2, 0.5, true,
                 41, 3, LandmarkInfo("Old Square", LandmarkCategory::historicPlaza, "+1", 1),
                 TileTrapState(TileTrapKind::mine, "a", 2, 40), std::string("NE"),
                 CombatUnitState(CombatUnitType::beam, 2), RegionalResourceNode(PremiumResourceType::gold));
}

TEST(HexTileJsonTest, RareFieldsRoundTripOnTheStreamAsOnTheDocument) {
  const HexTile tile = tileWithEveryRareField();
  const std::string text = json::encodeText(tile);
  // The streamed text must match the document's dump byte for byte, so key order, omitted keys and
  // number format have to be kept the same in both encoders.
  EXPECT_EQ(text, tile.toJson().dump());
  const HexTile back = json::decodeText<HexTile>(text);
  EXPECT_EQ(back, tile);
  EXPECT_EQ(std::hash<HexTile>{}(back), std::hash<HexTile>{}(tile));
  EXPECT_EQ(json::encodeText(back), text);
  ASSERT_TRUE(back.landmark);
  EXPECT_EQ(back.landmark->name, "Old Square");
  EXPECT_EQ(back.trap, TileTrapState(TileTrapKind::mine, "a", 2, 40));
  EXPECT_EQ(back.siphonPreferredDirection, "NE");
  EXPECT_EQ(std::vector<std::string>(back.discoveredByPlayerIDs.begin(), back.discoveredByPlayerIDs.end()),
            (std::vector<std::string>{"a", "b"}));
}

TEST(HexTileTest, CopiesOfRareFieldsAreIndependent) {
  const HexTile original = tileWithEveryRareField();
  HexTile copy = original;
  EXPECT_EQ(copy, original);
  // Writes through each field of the copy in place. Should copies ever share storage for these
  // fields, the change would show up in the original.
  copy.landmark->name = "New Square";
  copy.trap->damageLR = 5;
  *copy.siphonPreferredDirection = "SW";
  copy.discoveredByPlayerIDs.insert("c");
  EXPECT_EQ(original.landmark->name, "Old Square");
  EXPECT_EQ(original.trap->damageLR, 2);
  EXPECT_EQ(original.siphonPreferredDirection, "NE");
  EXPECT_EQ(original.discoveredByPlayerIDs, (std::set<std::string>{"a", "b"}));
  EXPECT_NE(copy, original);
  // Requires the hash to take in at least one of the changed fields.
  EXPECT_NE(std::hash<HexTile>{}(copy), std::hash<HexTile>{}(original));

  // Assigned over a tile that already holds them, and cleared after.
  HexTile other = HexTile::generateWildTile({1, 1});
  // Assignment must replace all the rare fields of a tile that already exists, not only fill those
  // of a new one.
  other = original;
  EXPECT_EQ(other, original);
  other.landmark.reset();
  other.trap = std::nullopt;
  other.siphonPreferredDirection.reset();
  other.discoveredByPlayerIDs.erase("a");
  other.discoveredByPlayerIDs.erase("b");
  // Clearing the assigned tile must leave the source untouched; this stops the test before it
  // relies on those fields again.
  ASSERT_TRUE(original.landmark && original.trap && original.siphonPreferredDirection);
  HexTile bare = original;
  bare.landmark = std::nullopt;
  bare.trap.reset();
  bare.siphonPreferredDirection = std::nullopt;
  bare.discoveredByPlayerIDs.clear();
  // Both tiles were emptied by different means, reset against nullopt and erase against clear.
  // Equality, hash and text must not show which way was used.
  EXPECT_EQ(other, bare);
  EXPECT_EQ(std::hash<HexTile>{}(other), std::hash<HexTile>{}(bare));
  EXPECT_EQ(json::encodeText(other), json::encodeText(bare));
}

TEST(HexTileJsonTest, RequiredKeys) {
  for (const char* key : {"coordinate", "ownership", "biome", "naturalResources", "lr"}) {
    Json j = bareJson();
    j.erase(key);
    EXPECT_THROW(HexTile::fromJson(j), JsonDecodingError) << key;
  }
  // A key that is present with the wrong type is an error, even for optional ones, and never falls
  // back to the default. Nothing is converted: \"1\" is not an integer, 1.5 is not truncated, and
  // 1 is not a boolean.
  for (auto [key, value] : {std::pair{"lr", Json("1")},
                            {"attackLevel", Json(1.5)},
                            {"isHomeBase", Json(1)},
                            {"improvement", Json(2)},
                            {"discoveredByPlayerIDs", Json("p")},
                            {"biome", Json(1)}}) {
    Json j = bareJson();
    j[key] = value;
    EXPECT_THROW(HexTile::fromJson(j), JsonDecodingError) << key;
  }
  Json unknownNode = bareJson();
  unknownNode["resourceNode"] = "Spice";
  try {
    HexTile::fromJson(unknownNode);
    FAIL();
  } catch (const JsonDecodingError& e) {
    // An unknown resource node fails the whole tile, in contrast to an unknown improvement name,
    // which is dropped.
    EXPECT_EQ(e.reason(), "Unknown RegionalResourceNode value: Spice");
  }
}

TEST(HexTileJsonTest, DefaultsOfMissingKeys) {
  const HexTile wild = HexTile::fromJson(bareJson());
  EXPECT_EQ(wild.coordinate(), HexCoordinate(4, -7));
  EXPECT_EQ(wild.attackLevel, 0);
  EXPECT_EQ(wild.structureTier, 1);
  EXPECT_FALSE(wild.isHomeBase);
  EXPECT_TRUE(wild.discoveredByPlayerIDs.empty());
  // The default for a missing walkProgress depends on ownership: 0 for wild tiles, 1 for owned
  // ones.
  EXPECT_EQ(wild.walkProgress, 0.0);
  EXPECT_EQ(wild.resourceNode, std::nullopt);
  EXPECT_EQ(wild.landmark, std::nullopt);

  Json ownedJson = bareJson(R"({"owned":{"playerID":"p"}})");
  EXPECT_EQ(HexTile::fromJson(ownedJson).walkProgress, 1.0);
  // The constructor's default of 1 for owned tiles must not replace a stored 0.
  EXPECT_EQ(HexTile::fromJson(ownedJson).lr, 0);  // taken as stored
  ownedJson["walkProgress"] = 1.7;
  // A stored value is not clamped either, although the constructor would limit it to 1.
  EXPECT_EQ(HexTile::fromJson(ownedJson).walkProgress, 1.7);
  // Older ids of the biome are read tolerantly.
  ownedJson["biome"] = "Hills & Mountains";
  EXPECT_EQ(HexTile::fromJson(ownedJson).biome, TerrainBiome::cobblestone);
  // The flat form without the \"amounts\" wrapper is accepted too.
  ownedJson["naturalResources"] = Json::parse(R"({"wood":2})");
  EXPECT_EQ(HexTile::fromJson(ownedJson).naturalResources, ResourceBundle(2, 0, 0));
}

TEST(HexTileJsonTest, LegacyUnitInImprovementSlot) {
  Json j = bareJson();
  // An old save can name a unit where the improvement belongs. It moves to combatUnit and takes
  // the structure tier along, and the tile's own tier returns to 1 because no structure is left.
  j["improvement"] = "Archer";
  j["structureTier"] = 2;
  const HexTile tile = HexTile::fromJson(j);
  EXPECT_EQ(tile.combatUnit, CombatUnitState(CombatUnitType::archer, 2));
  EXPECT_EQ(tile.improvement, std::nullopt);
  EXPECT_EQ(tile.structureTier, 1);

  j["improvement"] = "Timber Mill";
  j["structureTier"] = 9;
  // A tier moved over to the unit is limited to 3, so the stored 9 does not get through.
  EXPECT_EQ(HexTile::fromJson(j).combatUnit, CombatUnitState(CombatUnitType::beam, 3));

  // With a stored unit the text is an improvement name only.
  j["improvement"] = "Archer";
  j["combatUnit"] = Json::parse(R"({"type":"Medic"})");
  const HexTile withUnit = HexTile::fromJson(j);
  // The stored unit wins and, lacking a tier, gets 1. The 9 still in structureTier is not applied
  // to it.
  EXPECT_EQ(withUnit.combatUnit, CombatUnitState(CombatUnitType::medic, 1));
  EXPECT_EQ(withUnit.improvement, std::nullopt);
}

TEST(HexTileJsonTest, LegacyImprovementNamesAndTier) {
  Json j = bareJson();
  j["improvement"] = "Windmill";
  j["structureTier"] = 7;
  const HexTile market = HexTile::fromJson(j);
  // An old improvement name is translated to its current counterpart, and the tier of 7 is limited
  // to 3.
  EXPECT_EQ(market.improvement, RegionalImprovement::market);
  EXPECT_EQ(market.structureTier, 3);

  j["improvement"] = "Cathedral";
  const HexTile unknown = HexTile::fromJson(j);
  // An unrecognised improvement is dropped without failing the tile, and its tier goes with it.
  EXPECT_EQ(unknown.improvement, std::nullopt);
  EXPECT_EQ(unknown.combatUnit, std::nullopt);
  EXPECT_EQ(unknown.structureTier, 1);
}

TEST(HexTileJsonTest, BaseImprovementOnlyOnHomeBase) {
  Json j = bareJson(R"({"owned":{"playerID":"p"}})");
  j["baseImprovement"] = "Town Hall";
  j["structureTier"] = 2;
  const HexTile notHome = HexTile::fromJson(j);
  EXPECT_EQ(notHome.baseImprovement, std::nullopt);
  // The ignored base improvement does not count as a structure, so the stored tier of 2 is
  // discarded too.
  EXPECT_EQ(notHome.structureTier, 1);

  j["isHomeBase"] = true;
  const HexTile home = HexTile::fromJson(j);
  EXPECT_EQ(home.baseImprovement, HomeBaseImprovement::townHall);
  EXPECT_EQ(home.structureTier, 2);

  j["baseImprovement"] = "townHall";
  // On a home base the text must match exactly: the identifier spelling is an error here, not
  // dropped like an unknown regional improvement.
  EXPECT_THROW(HexTile::fromJson(j), JsonDecodingError);
  j["isHomeBase"] = false;  // ignored entirely on other tiles
  EXPECT_NO_THROW(HexTile::fromJson(j));
}

TEST(HexTileJsonTest, BrokenLandmarkOrTrapFailsTheTile) {
  Json j = bareJson();
  // Only three of the four values that LandmarkInfo is built from elsewhere. Being optional lets a
  // landmark be absent, not incomplete.
  j["landmark"] = Json::parse(R"({"name":"X","category":"Civic Monument","bonusDescription":"+1"})");
  EXPECT_THROW(HexTile::fromJson(j), JsonDecodingError);
  // Starts again from the bare tile, so that the second failure can only come from the trap.
  j = bareJson();
  j["trap"] = Json::parse(R"({"kind":"mine","armedByPlayerID":"p","damageLR":2})");
  EXPECT_THROW(HexTile::fromJson(j), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
