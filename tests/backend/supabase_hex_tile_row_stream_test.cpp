// Tile rows read and written on the streaming path: the same rows, bytes and
// errors as the document path, reply by reply.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/json_fields.hpp"

namespace tilora {
namespace {

TEST(SupabaseHexTileRowStreamTest, RepliesReadAsTheDocumentPathReadsThem) {
  const std::vector<std::string> replies = {
      R"([{"q":0,"r":0}])",
      R"([{"q":1,"r":2,"coordId":"c","shardId":"s","ownerId":"o","baseImprovement":"Town Hall","structureTier":7,
          "attackLevel":1,"defenseLevel":2,"naturalResources":{"Wood":2},"isHomeBase":true,
          "starterShieldTurns":3,"lastActiveTurn":9,"trap":{"kind":"mine","armedByPlayerID":"p","damageLR":0,
          "armedAtTurn":4},"siphonDirection":"NE","unitType":"Beam","unitTier":0,"resourceNode":"Gems",
          "updatedAt":"2025-02-14 09:41:07.482133+00:00"}])",
      R"([{"q":1,"r":2,"owner_id":null,"ownerId":"camel","unit_tier":2,"unitTier":"not read"}])",
      R"([{"q":1,"r":2,"updated_at":"2025-02-14T09:41:07Z","lr":null,"biome":null}])",
      R"([{"q":1,"r":2,"updated_at":"yesterday"}])",
      R"([{"q":1,"r":2,"updated_at":5}])",
      R"([{"q":1,"r":null}])",
      R"([{"q":1,"rr":2}])",
      R"([{"q":0,"r":0},{"q":1,"r":1,"lr":"x"},{"q":2,"r":2}])",
      R"([{"q":0,"r":0,"natural_resources":{"Wood":"many"}}])",
      R"([{"q":0,"r":0,"trap_json":{"kind":"mine"}}])",
      R"([{"q":0,"r":0,"unknown":[1,2,{"a":null}]}])",
      R"([{"q":0,"r":0}, ])",
      R"([])",
  };
  for (const std::string& body : replies) {
    SCOPED_TRACE(body);
    std::optional<std::vector<SupabaseHexTileRow>> documentRows;
    std::string documentError;
    try {
      documentRows = json::decode<std::vector<SupabaseHexTileRow>>(json::parse(body));
    } catch (const std::exception& e) {
      documentError = e.what();
    }
    try {
      const auto rows = supabase_rows::decodeArray<SupabaseHexTileRow>(body);
      ASSERT_TRUE(documentRows.has_value()) << "the document path fails with " << documentError;
      EXPECT_EQ(rows, *documentRows);
    } catch (const std::exception& e) {
      EXPECT_FALSE(documentRows.has_value());
      EXPECT_EQ(e.what(), documentError);
    }
  }
}

TEST(SupabaseHexTileRowStreamTest, RowsWriteTheDocumentWritersBytes) {
  const SupabaseHexTileRow full("9:9", 9, 9, "shard:7:7", "p\xC3\xA9", 4, "Swamps", "Market", "Town Hall", 2, 1, -2,
                                {{"Wood", 3}, {"Gold", 0}}, true, 2, 30, TileTrapState(TileTrapKind::mine, "p4", 1, 3),
                                "SW", "Beam", 3, "Silk", Date::fromUnixTime(1709647629));
  const SupabaseHexTileRow bare("1:1", 1, 1, "shard:0:0", std::nullopt, 1, "Grasslands", std::nullopt, std::nullopt,
                                1, 0, 0, {}, false, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt,
                                std::nullopt);
  for (const SupabaseHexTileRow& row : {full, bare}) {
    EXPECT_EQ(json::encodeText(row), json::dump(row.toJson()));
  }
}

}  // namespace
}  // namespace tilora
