/*
 * Pins down the tile row as the meeting point of three forms: the JSON of the table, the row
 * itself, and the HexTile used by the game. JSON is read strictly, with defaults for absent
 * columns and errors for wrong types, whereas turning a row into a tile is lenient and replaces
 * texts it doesn't know. The opposite direction builds a row from a tile, stamps it with the
 * system clock and writes it as JSON, either in full or as the smaller legacy payload. Most tests
 * start from RowFields or from fullTile and change a field or two.
 */
#include "core/backend/supabase_hex_tile_row.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/base/postgres_timestamp.hpp"

namespace tilora {
namespace {

SupabaseHexTileRow decode(const char* text) { return SupabaseHexTileRow::fromJson(json::parse(text)); }

// A row with every column at its default but the ones a test sets.
struct RowFields {
  std::int64_t q = 5;
  std::int64_t r = -3;
  std::optional<std::string> ownerId;
  std::string biome = "Grasslands";
  std::optional<std::string> improvement;
  std::optional<std::string> baseImprovement;
  std::int64_t structureTier = 1;
  SupabaseHexTileRow::NaturalResources naturalResources;
  bool isHomeBase = false;
  std::optional<std::string> unitType;
  std::int64_t unitTier = 1;
  std::optional<std::string> resourceNode;

  // The constructor takes 22 positional arguments, so order matters. The bare numbers are lr 1,
  // attack 0 and defense 0, then shield turns 0 and last active turn 1. The coordinate text
  // follows q and r, but the shard is fixed: it suits (5, -3), since (5 + 32) / 64 and (-3 + 32) /
  // 64 both floor to 0. A test that moves the tile far from there gets a shard that no longer
  // matches.
  SupabaseHexTileRow row() const {
    return SupabaseHexTileRow(std::to_string(q) + ":" + std::to_string(r), q, r, "shard:0:0", ownerId, 1, biome,
                              improvement, baseImprovement, structureTier, 0, 0, naturalResources, isHomeBase, 0, 1,
                              std::nullopt, std::nullopt, unitType, unitTier, resourceNode, std::nullopt);
  }
};

// Fills the tile with values that differ from the defaults, so that a field lost on the way shows
// up. It also holds state a row has no column for, such as the discovering player and a walk
// progress of 0.25, which lets the round trip show what is reset.
HexTile fullTile() {
  return HexTile(HexCoordinate(40, -33), TileOwnership::owned("p1"), TerrainBiome::desert, ResourceBundle(2, 0, 1), 7,
                 2, 3, RegionalImprovement::market, HomeBaseImprovement::townHall, 2, true, {"p2"}, 4, 0.25, true, 12, 5,
                 std::nullopt, TileTrapState(TileTrapKind::mine, "p2", 3, 9), "NE",
                 CombatUnitState(CombatUnitType::archer, 3), RegionalResourceNode(TacticalResourceType::ore));
}

TEST(SupabaseHexTileRowTest, OnlyTheCoordinateIsNeededEverythingElseDefaults) {
  // Equality covers the whole row, so this one line checks each default, including the empty
  // update time.
  EXPECT_EQ(decode(R"({"q": 5, "r": -3})"), RowFields{}.row());
  // The default shard is the coordinate's own: floor((40 + 32) / 64), floor((-33 + 32) / 64).
  EXPECT_EQ(decode(R"({"q": 40, "r": -33})").shardId(), "shard:1:-1");
  EXPECT_EQ(decode(R"({"q": 40, "r": -33})").coordId(), "40:-33");
}

TEST(SupabaseHexTileRowTest, FailsWithoutEitherCoordinateComponent) {
  // The coordinate text is never taken apart to fill in q or r, even when it holds both. A null
  // component counts as missing, and a reply that isn't an object fails the same way.
  for (const char* text : {R"({"coord_id": "5:-3", "r": -3})", R"({"q": 5, "coord_id": "5:-3"})",
                           R"({"q": null, "r": 1})", R"({"qq": 1, "r": 1})", R"([])"}) {
    EXPECT_THROW(decode(text), JsonDecodingError) << text;
  }
}

TEST(SupabaseHexTileRowTest, TiersAreClampedWhenReadAndWhenBuilt) {
  struct Case {
    std::int64_t given;
    std::int64_t stored;
  };
  // Tiers are held within 1 to 3, so 7 becomes 3 and both 0 and -2 become 1.
  for (const auto& c : std::vector<Case>{{7, 3}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-2, 1}}) {
    // One tier uses the snake key and the other the camel key, so clamping is checked for both
    // spellings.
    Json j = {{"q", 0}, {"r", 0}, {"structure_tier", c.given}, {"unitTier", c.given}};
    const auto row = SupabaseHexTileRow::fromJson(j);
    EXPECT_EQ(row.structureTier(), c.stored) << c.given;
    EXPECT_EQ(row.unitTier(), c.stored) << c.given;
    // The same values go through the constructor, because a row built in code must obey the range
    // just like one that was read.
    RowFields fields;
    fields.structureTier = c.given;
    fields.unitTier = c.given;
    EXPECT_EQ(fields.row().structureTier(), c.stored);
    EXPECT_EQ(fields.row().unitTier(), c.stored);
  }
}

TEST(SupabaseHexTileRowTest, CamelCaseTwinsAreReadOnlyWhenTheSnakeKeyHoldsNothing) {
  // Null counts as holding nothing, so the twin is used here; with "a" in the snake key the twin
  // is ignored.
  EXPECT_EQ(decode(R"({"q": 1, "r": 2, "coord_id": null, "coordId": "x"})").coordId(), "x");
  EXPECT_EQ(decode(R"({"q": 1, "r": 2, "coord_id": "a", "coordId": "x"})").coordId(), "a");
  EXPECT_EQ(decode(R"({"q": 1, "r": 2, "ownerId": "p9", "isHomeBase": true})").ownerId(), "p9");
  // The trap column is an exception to plain renaming: it is written as trap_json and its twin is
  // trap.
  const auto trapped =
      decode(R"({"q": 1, "r": 2, "trap": {"kind": "mine", "armedByPlayerID": "p3", "damageLR": 2, "armedAtTurn": 7}})");
  EXPECT_EQ(trapped.trap(), TileTrapState(TileTrapKind::mine, "p3", 2, 7));
  // A bad snake-case value fails even when its twin is good.
  EXPECT_THROW(decode(R"({"q": 1, "r": 2, "owner_id": 7, "ownerId": "p9"})"), JsonDecodingError);
  // The text "2" isn't converted to a number, nor does the valid twin rescue it. Falling through
  // would hide a broken column.
  EXPECT_THROW(decode(R"({"q": 1, "r": 2, "structure_tier": "2", "structureTier": 2})"), JsonDecodingError);
  // "lr" and "biome" have no twin.
  EXPECT_EQ(decode(R"({"q": 1, "r": 2, "LR": 9})").lr(), 1);
}

TEST(SupabaseHexTileRowTest, PresentValuesOfTheWrongTypeFailTheRow) {
  // A default is for absence, not for bad data. Numbers with a fraction or outside int64 fail
  // instead of being rounded, 1 is not taken for true, and a trap sent as a string of JSON is not
  // parsed a second time. Hour 25 shows that times are checked for range as well as shape.
  for (const char* text : {
           R"({"q": 1.5, "r": 0})",
           R"({"q": 0, "r": 1e30})",
           R"({"q": 0, "r": 0, "lr": 2.5})",
           R"({"q": 0, "r": 0, "lr": "3"})",
           R"({"q": 0, "r": 0, "lr": 99999999999999999999})",
           R"({"q": 0, "r": 0, "is_home_base": 1})",
           R"({"q": 0, "r": 0, "biome": 5})",
           R"({"q": 0, "r": 0, "natural_resources": {"Wood": "3"}})",
           R"({"q": 0, "r": 0, "natural_resources": [1, 2]})",
           R"({"q": 0, "r": 0, "trap_json": "{\"kind\": \"mine\"}"})",
           R"({"q": 0, "r": 0, "updated_at": 1709647629})",
           R"({"q": 0, "r": 0, "updated_at": "2024-03-05T25:07:09Z"})",
       }) {
    EXPECT_THROW(decode(text), JsonDecodingError) << text;
  }
  try {
    decode(R"({"q": 0, "r": 0, "updatedAt": "yesterday"})");
    // Reached when nothing was thrown; without it a decoder that accepts the text would pass this
    // test.
    FAIL();
  } catch (const JsonDecodingError& e) {
    EXPECT_EQ(e.reason(), "Invalid Postgres ISO-8601 timestamp: yesterday");
    // The path names the key that was actually read, here the camel-case one, so the error points
    // at the real spot in the reply.
    EXPECT_EQ(e.path(), "updatedAt");
  }
}

// Decoding a plain vector is all or nothing, in contrast to decodeRows, which sets bad rows aside
// and keeps the rest.
TEST(SupabaseHexTileRowTest, OneBadRowFailsTheWholeReply) {
  const Json reply = json::parse(R"([{"q": 0, "r": 0}, {"q": 1, "r": 1, "lr": "x"}, {"q": 2, "r": 2}])");
  try {
    json::decode<std::vector<SupabaseHexTileRow>>(reply);
    FAIL();
  } catch (const JsonDecodingError& e) {
    // The index counts from 0, so [1] is the second row.
    EXPECT_EQ(e.path(), "[1].lr");
  }
  EXPECT_EQ(json::decode<std::vector<SupabaseHexTileRow>>(json::parse(R"([{"q": 0, "r": 0}])")).size(), 1u);
}

TEST(SupabaseHexTileRowTest, EncodingWritesSnakeKeysAndLeavesEmptyOptionalsOut) {
  // Of the 22 columns 14 are written. The eight optional ones are empty here and leave no key
  // behind, not even a null.
  const Json j = RowFields{}.row().toJson();
  EXPECT_EQ(j, json::parse(R"({"coord_id": "5:-3", "q": 5, "r": -3, "shard_id": "shard:0:0", "lr": 1,
      "biome": "Grasslands", "structure_tier": 1, "attack_level": 0, "defense_level": 0, "natural_resources": {},
      "is_home_base": false, "starter_shield_turns": 0, "last_active_turn": 1, "unit_tier": 1})"));
}

TEST(SupabaseHexTileRowTest, EncodedRowReadsBackEqual) {
  // The time is a whole second because the text written for it below has no fraction; with one,
  // the equality at the end could fail. Gold at 0 is included since a row keeps a zero amount it
  // was given.
  const SupabaseHexTileRow row("9:9", 9, 9, "shard:7:7", "p1", 4, "Swamps", "Market", "Town Hall", 2, 1, -2,
                               {{"Wood", 3}, {"Gold", 0}}, true, 2, 30, TileTrapState(TileTrapKind::mine, "p4", 1, 3),
                               "SW", "Beam", 3, "Silk", Date::fromUnixTime(1709647629));
  const Json j = row.toJson();
  EXPECT_EQ(j["updated_at"], "2024-03-05T14:07:09Z");
  EXPECT_EQ(j["trap_json"]["armedByPlayerID"], "p4");
  EXPECT_FALSE(j.contains("trap"));
  // Passing through text rather than handing the Json straight back also checks that the values
  // survive dumping and parsing.
  EXPECT_EQ(SupabaseHexTileRow::fromJson(json::parse(json::dump(j))), row);
}

TEST(SupabaseHexTileRowTest, ToHexTileMapsTextsAndFallsBack) {
  const HexCoordinate at(5, -3);
  // Gives the resources a wild tile would have at this coordinate. They are the fallback when a
  // row has no usable amounts, so the expected value is computed instead of being copied here.
  const auto generated = [&](TerrainBiome biome) { return HexTile::generateWildTile(at, biome, at).naturalResources; };

  RowFields tundra;
  // The unknown biome falls back to grassland, and the generated resources must follow the
  // fallback, not the text.
  tundra.biome = "Tundra";
  EXPECT_EQ(tundra.row().toHexTile().biome, TerrainBiome::grassland);
  EXPECT_EQ(tundra.row().toHexTile().naturalResources, generated(TerrainBiome::grassland));

  RowFields desert;
  desert.biome = "Deserts";
  // Nothing usable is left here: Wood is 0 and Gold is not an amount the tile takes. The desert's
  // generated resources step in.
  desert.naturalResources = {{"Wood", 0}, {"Gold", 4}};
  EXPECT_EQ(desert.row().toHexTile().biome, TerrainBiome::desert);
  EXPECT_EQ(desert.row().toHexTile().naturalResources, generated(TerrainBiome::desert));
  // One positive known amount is enough to switch the fallback off. Gold and the lower-case "wood"
  // are dropped, which leaves 3 of the first resource and nothing generated for the others.
  desert.naturalResources = {{"Wood", 3}, {"Gold", 4}, {"wood", 8}};
  EXPECT_EQ(desert.row().toHexTile().naturalResources, ResourceBundle(3, 0, 0));

  RowFields wild;
  EXPECT_TRUE(wild.row().toHexTile().ownership.isWild());
  EXPECT_EQ(wild.row().toHexTile().walkProgress, 0.0);
  RowFields emptyOwner;
  // An empty text is still an owner; only a missing one makes the tile wild. Walk progress follows
  // ownership: 0 for wild, 1 for owned.
  emptyOwner.ownerId = "";
  EXPECT_EQ(emptyOwner.row().toHexTile().ownership, TileOwnership::owned(""));
  EXPECT_EQ(emptyOwner.row().toHexTile().walkProgress, 1.0);
}

TEST(SupabaseHexTileRowTest, ToHexTileReadsUnitsFromTheUnitOrTheOlderImprovementColumn) {
  struct Case {
    std::optional<std::string> unitType;
    // Which tier counts depends on where the unit was found. A unit named by unitType takes
    // unitTier, while one found in the improvement column takes structureTier, as with "Timber
    // Mill" at structure tier 2, which gives a beam of tier 2.
    std::int64_t unitTier;
    std::optional<std::string> improvement;
    std::int64_t structureTier;
    std::optional<CombatUnitState> unit;
    std::optional<RegionalImprovement> expectedImprovement;
  };
  // The unit column is decisive once it holds a text: "Knight" is unknown, so there is no unit,
  // and "Mine" beside it is not used instead. Alone, an older building name becomes a unit and
  // leaves no improvement, so "Raider Outpost" gives a siphon. "Windmill" and "Trade Hub" both
  // turn into a market. Case matters, so "market" and "vanguard" give nothing.
  const std::vector<Case> cases = {
      {"Knight", 2, "Mine", 1, std::nullopt, std::nullopt},
      {std::nullopt, 1, "Timber Mill", 2, CombatUnitState(CombatUnitType::beam, 2), std::nullopt},
      {std::nullopt, 1, "Raider Outpost", 3, CombatUnitState(CombatUnitType::siphon, 3), std::nullopt},
      {std::nullopt, 1, "Stoneworks", 1, CombatUnitState(CombatUnitType::artillery, 1), std::nullopt},
      {"Medic", 3, "Market", 1, CombatUnitState(CombatUnitType::medic, 3), RegionalImprovement::market},
      {"Mine", 2, std::nullopt, 1, CombatUnitState(CombatUnitType::artillery, 2), std::nullopt},
      {std::nullopt, 1, "Windmill", 1, std::nullopt, RegionalImprovement::market},
      {std::nullopt, 1, "Trade Hub", 1, std::nullopt, RegionalImprovement::market},
      {std::nullopt, 1, "Spring", 1, std::nullopt, RegionalImprovement::spring},
      {std::nullopt, 1, "market", 1, std::nullopt, std::nullopt},
      {"vanguard", 1, std::nullopt, 1, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    RowFields fields;
    fields.unitType = c.unitType;
    fields.unitTier = c.unitTier;
    fields.improvement = c.improvement;
    fields.structureTier = c.structureTier;
    const HexTile tile = fields.row().toHexTile();
    // The optional texts are printed as "-" when empty, since the cases carry no name of their
    // own.
    EXPECT_EQ(tile.combatUnit, c.unit) << c.unitType.value_or("-") << " / " << c.improvement.value_or("-");
    EXPECT_EQ(tile.improvement, c.expectedImprovement) << c.improvement.value_or("-");
  }
}

TEST(SupabaseHexTileRowTest, ToHexTileKeepsABaseBuildingOnlyOnAHomeBase) {
  RowFields fields;
  fields.baseImprovement = "Town Hall";
  // The building is ignored, not an error, while the tile isn't a home base. Setting the flag on
  // the same fields brings it back.
  EXPECT_EQ(fields.row().toHexTile().baseImprovement, std::nullopt);
  fields.isHomeBase = true;
  EXPECT_EQ(fields.row().toHexTile().baseImprovement, HomeBaseImprovement::townHall);
  fields.baseImprovement = "town hall";
  EXPECT_EQ(fields.row().toHexTile().baseImprovement, std::nullopt);
}

TEST(SupabaseHexTileRowTest, ToHexTileReadsResourceNodesOrFallsBackToThePlacement) {
  RowFields fields;
  // Surrounding white space is trimmed before the text is matched.
  fields.resourceNode = " Gems\n";
  EXPECT_EQ(fields.row().toHexTile().resourceNode, RegionalResourceNode(PremiumResourceType::gems));
  fields.resourceNode = "Hides";
  EXPECT_EQ(fields.row().toHexTile().resourceNode, RegionalResourceNode(TacticalResourceType::hides));
  // An unknown text and a missing one end the same way: the node is worked out from the
  // coordinate. A stored row therefore can't say that a tile has no node where the placement puts
  // one.
  for (const std::optional<std::string>& text : {std::optional<std::string>("Diamonds"), std::optional<std::string>()}) {
    fields.resourceNode = text;
    EXPECT_EQ(fields.row().toHexTile().resourceNode, RegionalResourcePlacement::resourceNode(HexCoordinate(5, -3)));
  }
}

TEST(SupabaseHexTileRowTest, RowOfATileCarriesWhatTheTableHolds) {
  // The row takes its update time from the system clock while it is built, so the exact value
  // can't be known. Reading the clock on both sides gives bounds for it.
  const Date before = systemClock().now();
  const SupabaseHexTileRow row(fullTile());
  const Date after = systemClock().now();
  EXPECT_EQ(row.coordId(), "40:-33");
  // The second part needs a true floor: -33 + 32 is -1, and -1 / 64 floors to -1, where integer
  // division would give 0 and the wrong shard.
  EXPECT_EQ(row.shardId(), "shard:1:-1");
  EXPECT_EQ(row.ownerId(), "p1");
  EXPECT_EQ(row.biome(), "Deserts");
  EXPECT_EQ(row.improvement(), "Market");
  EXPECT_EQ(row.baseImprovement(), "Town Hall");
  // The bundle's zero amount gets no entry, so just two names are left.
  EXPECT_EQ(row.naturalResources(), (SupabaseHexTileRow::NaturalResources{{"Wood", 2}, {"Water", 1}}));
  EXPECT_EQ(row.lastActiveTurn(), 12);
  EXPECT_EQ(row.siphonDirection(), "NE");
  EXPECT_EQ(row.unitType(), "Archer");
  EXPECT_EQ(row.unitTier(), 3);
  EXPECT_EQ(row.resourceNode(), "Ore");
  ASSERT_TRUE(row.updatedAt());
  EXPECT_GE(*row.updatedAt(), before);
  EXPECT_LE(*row.updatedAt(), after);

  // A shard passed in wins over the one derived from the coordinate.
  EXPECT_EQ(SupabaseHexTileRow(fullTile(), HexShardID(2, -1)).shardId(), "shard:2:-1");

  HexTile plain = fullTile();
  // The tile still carries its Town Hall, but the row drops it once the home base flag is off.
  // Without a unit the type is left out, yet a tier of 1 is still written because that column
  // always has a value.
  plain.isHomeBase = false;
  plain.combatUnit = std::nullopt;
  // A negative amount is left out just like a zero, which leaves an empty object and not a missing
  // key.
  plain.naturalResources = ResourceBundle(ResourceBundle::Amounts{{ResourceType::stone, -4}});
  const Json j = SupabaseHexTileRow(plain).toJson();
  EXPECT_FALSE(j.contains("base_improvement"));
  EXPECT_FALSE(j.contains("unit_type"));
  EXPECT_EQ(j["unit_tier"], 1);
  EXPECT_EQ(j["natural_resources"], Json::object());
}

TEST(SupabaseHexTileRowTest, TileSurvivesTheRoundTripThroughARow) {
  const HexTile tile = fullTile();
  // There is no JSON in between, so a difference found below comes from one of the two conversions
  // and not from the encoding.
  const HexTile back = SupabaseHexTileRow(tile).toHexTile();
  EXPECT_EQ(back.coordinate(), tile.coordinate());
  EXPECT_EQ(back.ownership, tile.ownership);
  EXPECT_EQ(back.biome, tile.biome);
  EXPECT_EQ(back.naturalResources, tile.naturalResources);
  EXPECT_EQ(back.lr, tile.lr);
  EXPECT_EQ(back.attackLevel, tile.attackLevel);
  EXPECT_EQ(back.defenseLevel, tile.defenseLevel);
  EXPECT_EQ(back.improvement, tile.improvement);
  EXPECT_EQ(back.baseImprovement, tile.baseImprovement);
  EXPECT_EQ(back.combatUnit, tile.combatUnit);
  EXPECT_EQ(back.structureTier, tile.structureTier);
  EXPECT_EQ(back.isHomeBase, tile.isHomeBase);
  EXPECT_EQ(back.starterShieldTurns, tile.starterShieldTurns);
  EXPECT_EQ(back.lastTendedTurn, tile.lastTendedTurn);
  EXPECT_EQ(back.trap, tile.trap);
  EXPECT_EQ(back.siphonPreferredDirection, tile.siphonPreferredDirection);
  EXPECT_EQ(back.resourceNode, tile.resourceNode);
  // What the row does not carry comes back as a fresh tile holds it.
  EXPECT_TRUE(back.discoveredByPlayerIDs.empty());
  // The tile went in with 0.25 and comes back with 1, the value an owned tile gets.
  EXPECT_EQ(back.walkProgress, 1.0);
  EXPECT_FALSE(back.isUnderSiege);
  EXPECT_EQ(back.turnsNeglected, 0);
  EXPECT_EQ(back.landmark, std::nullopt);

  HexTile bare = HexTile::generateWildTile(HexCoordinate(-7, 11));
  // An empty bundle and a missing node can't be told apart from absent data in a row, so neither
  // survives: the generated resources and the placement's node come back in their place.
  bare.naturalResources = ResourceBundle();
  bare.resourceNode = std::nullopt;
  const HexTile bareBack = SupabaseHexTileRow(bare).toHexTile();
  EXPECT_EQ(bareBack.naturalResources,
            HexTile::generateWildTile(HexCoordinate(-7, 11), bare.biome, HexCoordinate(-7, 11)).naturalResources);
  EXPECT_EQ(bareBack.resourceNode, RegionalResourcePlacement::resourceNode(HexCoordinate(-7, 11)));
}

TEST(SupabaseHexTileRowTest, LegacyPayloadHoldsTheElevenCoreColumnsWithExplicitNulls) {
  // The payload's stamp has whole seconds. Had the clock read 9.7 and the stamp 9, comparing with
  // 9.7 would fail, hence the floor. The upper bound needs no such change.
  const Date before = Date(std::floor(systemClock().now().secondsSinceReferenceDate));
  const Json payload = RowFields{}.row().legacyCorePayload();
  const Date after = systemClock().now();
  // Unlike toJson, this form writes an empty owner or improvement as null, so the number of keys
  // stays the same for each row.
  EXPECT_EQ(payload.size(), 11u);
  EXPECT_TRUE(payload.at("owner_id").is_null());
  EXPECT_TRUE(payload.at("improvement").is_null());
  for (const char* key : {"coord_id", "q", "r", "shard_id", "lr", "biome", "is_home_base", "starter_shield_turns"}) {
    EXPECT_TRUE(payload.contains(key)) << key;
  }
  const std::string stamp = payload.at("updated_at").get<std::string>();
  EXPECT_EQ(stamp.size(), 20u) << stamp;  // whole seconds: 2024-03-05T14:07:09Z
  const auto read = PostgresDateFormatterBox::shared().parse(stamp);
  ASSERT_TRUE(read);
  EXPECT_GE(*read, before);
  EXPECT_LE(*read, after);

  const SupabaseHexTileRow owned(fullTile());
  const Json ownedPayload = owned.legacyCorePayload();
  EXPECT_EQ(ownedPayload.at("owner_id"), "p1");
  EXPECT_EQ(ownedPayload.at("improvement"), "Market");
  // A row with an update time passes its own on. The first row above has none, and its payload was
  // stamped with the current time instead.
  EXPECT_EQ(ownedPayload.at("updated_at"), owned.toJson().at("updated_at"));
}

}  // namespace
}  // namespace tilora
