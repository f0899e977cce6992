// A saved world with numbers outside the rules' ranges: under the mending
// scope each such field is clamped or dropped and noted, and the rest of the
// world loads; without it the world reads as strictly as before.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/base/json_fields.hpp"
#include "core/base/stored_value_repairs.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora {
namespace {

const std::string storedWorldRepairsLocal(GameWorldEngine::localPlayerID);
constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();

// Three owned tiles of the local player and a wild one, as a saved document.
Json storedWorldRepairsSavedWorld() {
  // The reserve of 7 and the 4 LR on each owned tile are the undamaged values that the tests below
  // compare against, so changing them means changing the expected numbers too.
  GameWorldSnapshot s;
  s.hasPlacedHomeBase = true;
  s.players.emplace(storedWorldRepairsLocal, PlayerState({.id = storedWorldRepairsLocal, .displayName = "Me", .factionColorHex = "#EC4899", .lrBalance = 7}));
  for (std::int64_t q = 0; q < 3; ++q) {
    HexTile tile = HexTile::generateWildTile({q, 0});
    tile.ownership = TileOwnership::owned(storedWorldRepairsLocal);
    tile.lr = 4;
    s.tiles.set(std::move(tile));
  }
  s.tiles.set(HexTile::generateWildTile({5, 5}));
  return s.toJson();
}

// The tiles array alternates coordinate and tile.
Json& tileAt(Json& world, std::int64_t q, std::int64_t r) {
  // Walks the array in steps of two, coordinate first, and stops before an incomplete last pair.
  // The result refers into the given document, so assigning to it damages that world directly.
  Json& tiles = world["tiles"];
  for (std::size_t i = 0; i + 1 < tiles.size(); i += 2) {
    if (tiles[i]["q"] == q && tiles[i]["r"] == r) return tiles[i + 1];
  }
  // Fails loudly on a wrong coordinate, as a test that edited nothing would otherwise check an
  // undamaged world.
  throw std::runtime_error("no such tile");
}

// Reads the world through its text form while a repair scope is alive. The notes belong to that
// scope, so they are copied out before it ends with the function.
GameWorldSnapshot mended(const Json& world, std::vector<std::string>* lines = nullptr) {
  ScopedStoredValueRepairs repairs;
  GameWorldSnapshot s = json::decodeText<GameWorldSnapshot>(json::dump(world));
  if (lines) *lines = repairs.lines();
  return s;
}

TEST(StoredWorldRepairs, AReserveNoIntegerHoldsIsDroppedAndTheWorldLoads) {
  for (const char* number : {"1e308", "-1e308", "2.5", "1e19"}) {
    SCOPED_TRACE(number);
    Json world = storedWorldRepairsSavedWorld();
    const std::string text = json::dump(world);
    // The number is put in as text, so that the decoder meets it in exactly this spelling. The 13
    // is the length of "lrBalance":7 with its quotes, which relies on the dump writing no space
    // after the colon.
    const std::string edited = std::string(text).replace(text.find("\"lrBalance\":7"), 13,
                                                         std::string("\"lrBalance\":") + number);
    // This strict read has to come before the scope below is opened; inside the scope the same
    // text loads.
    EXPECT_THROW(json::decodeText<GameWorldSnapshot>(edited), JsonDecodingError);
    ScopedStoredValueRepairs repairs;
    const auto s = json::decodeText<GameWorldSnapshot>(edited);
    // The value is dropped and not clamped or rounded: 1e308 does not become a ceiling and 2.5
    // does not become 2. 1e19 is a whole number but lies past the 64-bit limit of about 9.22e18.
    EXPECT_EQ(s.players.at(storedWorldRepairsLocal).lrBalance, 0);
    EXPECT_EQ(s.tiles.size(), 4u);
    ASSERT_EQ(repairs.lines().size(), 1u);
    EXPECT_NE(repairs.lines()[0].find("reserve"), std::string::npos) << repairs.lines()[0];
  }
}

TEST(StoredWorldRepairs, TilePowerAndResourcesOutOfRangeAreClamped) {
  struct Case {
    const char* name;
    Json lr;
    std::int64_t wood;
    std::int64_t expectedLR;
    std::int64_t expectedReserve;
  };
  // A fractional power is not rounded, since 2.5 ends as 1. For the 64-bit limit the sums are: cut
  // to 15, of which the tile keeps 10 and 5 go to the reserve, 7 + 5 = 12.
  const Case cases[] = {
      {"negative power", -1000, 1, 0, 7},
      // Past every tile's ceiling: cut to it, then the capacity rule pays
      // the part above this tile's capacity into the reserve as ever.
      {"power at the 64-bit limit", int64Max, 1, 10, 12},
      {"fractional power", 2.5, 1, 1, 7},
      {"wood at the 64-bit limit", 4, int64Max, 4, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json world = storedWorldRepairsSavedWorld();
    Json& tile = tileAt(world, 1, 0);
    tile["lr"] = c.lr;
    tile["naturalResources"]["amounts"] = Json{{"Wood", c.wood}};
    std::vector<std::string> lines;
    const GameWorldSnapshot s = mended(world, &lines);
    const HexTile& read = *s.tiles.find({1, 0});
    EXPECT_EQ(read.lr, c.expectedLR);
    // An upper bound fits all cases: a stored wood count of 1 may stay, while the huge one must
    // come down to 3 or less.
    EXPECT_LE(read.naturalResources.totalCount(), 3);
    EXPECT_EQ(s.players.at(storedWorldRepairsLocal).lrBalance, c.expectedReserve);
    EXPECT_FALSE(lines.empty());
    // The other tiles are as saved.
    EXPECT_EQ(s.tiles.find({0, 0})->lr, 4);
    EXPECT_EQ(s.tiles.size(), 4u);
    // Saved again, the mended world reads back without a mend.
    std::vector<std::string> again;
    // Mending has to settle in one go. If a mended value were still out of range, each load would
    // change the world again and add new notes.
    EXPECT_EQ(mended(s.toJson(), &again), s);
    EXPECT_TRUE(again.empty());
  }
}

TEST(StoredWorldRepairs, EveryStoredAmountIsKeptInItsRangeWithALineForEachMend) {
  struct Case {
    const char* name;
    void (*edit)(Json& world);
    std::int64_t reserve;
    std::int64_t wood;
    double walkProgress;
    const char* lineNames;
  };
  const auto player = [](Json& world) -> Json& { return world["players"][storedWorldRepairsLocal]; };
  // The edits below are stored as plain function pointers, so their lambdas cannot capture a
  // local. A static is reachable without capture, which is why the helper goes through one.
  static Json& (*playerOf)(Json&) = player;
  // Each case damages a single field and lists what all three amounts should be afterwards; the
  // untouched ones stay at 7, 5 and 0.0. Values are clamped to the nearer end here, so wood at -7
  // becomes 0 and a walk of 1e308 becomes 1.0.
  const Case cases[] = {
      {"a reserve no play can reach", [](Json& w) { playerOf(w)["lrBalance"] = int64Max; },
       StoredValueRepairs::amountCeiling, 5, 0.0, "reserve"},
      {"wood at the 64-bit limit", [](Json& w) { w["playerResources"][storedWorldRepairsLocal]["amounts"]["Wood"] = int64Max; },
       7, StoredValueRepairs::amountCeiling, 0.0, "Wood"},
      {"wood below nothing", [](Json& w) { w["playerResources"][storedWorldRepairsLocal]["amounts"]["Wood"] = -7; }, 7, 0,
       0.0, "Wood"},
      {"a walk far past its tile", [](Json& w) { tileAt(w, 1, 0)["walkProgress"] = 1e308; }, 7, 5, 1.0, "walk progress"},
      {"a walk before its start", [](Json& w) { tileAt(w, 1, 0)["walkProgress"] = -0.5; }, 7, 5, 0.0, "walk progress"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json world = storedWorldRepairsSavedWorld();
    // Comes before the edit, so that the wood cases overwrite this 5 and the other cases keep it.
    world["playerResources"][storedWorldRepairsLocal]["amounts"] = Json{{"Wood", 5}};
    c.edit(world);
    std::vector<std::string> lines;
    const GameWorldSnapshot s = mended(world, &lines);
    EXPECT_EQ(s.players.at(storedWorldRepairsLocal).lrBalance, c.reserve);
    EXPECT_EQ(s.playerResources.at(storedWorldRepairsLocal)[ResourceType::wood], c.wood);
    EXPECT_EQ(s.tiles.find({1, 0})->walkProgress, c.walkProgress);
    // One damaged field gives one note, no more. This check stops the test on failure because the
    // next one reads the first line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(c.lineNames), std::string::npos) << lines[0];
    // The document path mends the same way, and the mended world reads back
    // without a mend.
    ScopedStoredValueRepairs repairs;
    EXPECT_EQ(GameWorldSnapshot::fromJson(world), s);
    std::vector<std::string> again;
    EXPECT_EQ(mended(s.toJson(), &again), s);
    EXPECT_TRUE(again.empty());
  }
}

TEST(StoredWorldRepairs, AWorldInRangeNotesNothingAndAnUnreadableOneStillFails) {
  std::vector<std::string> lines;
  const Json world = storedWorldRepairsSavedWorld();
  // For a world in range, reading under the scope and reading without it must give equal results.
  EXPECT_EQ(mended(world, &lines), GameWorldSnapshot::fromJson(world));
  EXPECT_TRUE(lines.empty());
  // The scope stays open for both reads below, which shows that it mends numbers only: a document
  // cut short and a text in place of a number still fail.
  ScopedStoredValueRepairs repairs;
  EXPECT_ANY_THROW(json::decodeText<GameWorldSnapshot>("{\"hasPlacedHomeBase\": true, \"tiles\": 7"));
  Json textPower = storedWorldRepairsSavedWorld();
  tileAt(textPower, 1, 0)["lr"] = "many";
  EXPECT_THROW(json::decodeText<GameWorldSnapshot>(json::dump(textPower)), JsonDecodingError);
}

TEST(StoredWorldRepairs, WithoutTheScopeTheRecordsReadAsBefore) {
  Json world = storedWorldRepairsSavedWorld();
  tileAt(world, 1, 0)["lr"] = -1000;
  // A strict read refuses what the field's type cannot hold, not what the rules forbid. So -1000
  // comes through unchanged, while 2.5 throws because it is no integer.
  EXPECT_EQ(json::decodeText<GameWorldSnapshot>(json::dump(world)).tiles.find({1, 0})->lr, -1000);
  tileAt(world, 1, 0)["lr"] = 2.5;
  EXPECT_THROW(json::decodeText<GameWorldSnapshot>(json::dump(world)), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
