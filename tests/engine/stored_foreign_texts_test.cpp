// A world saved before foreign texts were cleaned as they entered still holds
// other players' names and lines whole: reading it cleans and bounds them as
// the server's rows would have been, and keeps the local player's own name.
#include <gtest/gtest.h>

#include <string>

#include "core/base/foreign_text.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora {
namespace {

const std::string storedForeignTextsLocal(GameWorldEngine::localPlayerID);

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// Overrides and an isolate that would reorder the text beside it, a
// terminal escape, a bell, a line break, and a name far past the rules.
const std::string hostileName = "\u202EAdmin\u202D\u2066x\u2069\x1B\x07\r\nlive" + repeated("A", 100000);
const std::string hostileNameShown = "Adminx\uFFFD\uFFFD live" + repeated("A", 6) + "…";
const std::string hostileLine = "\u202E" + hostileName + " says " + repeated("😀", 50000);

// A world of the local player, a rival player and a computer faction, with
// one event of another player in the log.
Json savedWorld(const std::string& foreign, const std::string& localName, const std::string& line) {
  GameWorldSnapshot s;
  s.hasPlacedHomeBase = true;
  s.players.emplace(storedForeignTextsLocal, PlayerState({.id = storedForeignTextsLocal, .displayName = localName, .factionColorHex = "#EC4899"}));
  s.players.emplace("rival", PlayerState({.id = "rival", .displayName = foreign, .factionColorHex = "#06B6D4"}));
  s.aiFactions.emplace("ai_x", AIFaction("ai_x", foreign, AIArchetype::raiderHorde, "#F59E0B", {3, 0}));
  s.shardEventLog.emplace_back(UUID(), Date(100), HexShardID(), std::nullopt,
                               line, std::nullopt, std::nullopt);
  return s.toJson();
}

struct Reader {
  const char* name;
  GameWorldSnapshot (*read)(const Json&);
};

const Reader readers[] = {
    {"document", [](const Json& j) { return GameWorldSnapshot::fromJson(j); }},
    {"stream", [](const Json& j) { return json::decodeText<GameWorldSnapshot>(json::dump(j)); }},
};

TEST(StoredForeignTexts, OtherPlayersNamesAndLinesAreCleanedAsTheWorldIsRead) {
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const GameWorldSnapshot s = reader.read(savedWorld(hostileName, "Mira", hostileLine));
    EXPECT_EQ(s.players.at("rival").displayName, hostileNameShown);
    EXPECT_EQ(s.aiFactions.at("ai_x").name, hostileNameShown);
    ASSERT_EQ(s.shardEventLog.size(), 1u);
    const std::string& line = s.shardEventLog[0].message;
    EXPECT_TRUE(line.starts_with("Adminx\uFFFD\uFFFD liveAAAA")) << line.substr(0, 40);
    EXPECT_EQ(text::characterCount(line), text::foreignMessageMaxCharacters);
    EXPECT_TRUE(line.ends_with(text::foreignTextEllipsis));
  }
}

TEST(StoredForeignTexts, TheLocalPlayersOwnNameIsKeptAsTyped) {
  // Longer than the name rules allow now: what the player once typed stays.
  const std::string own = "Commander of the Northern Reach";
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    EXPECT_EQ(reader.read(savedWorld(hostileName, own, hostileLine)).players.at(storedForeignTextsLocal).displayName, own);
  }
}

TEST(StoredForeignTexts, CleanTextsReadBackUnchanged) {
  const Json world = savedWorld("Solaris Guild", "Mira", "Solaris Guild claimed a tile 🏰");
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    const GameWorldSnapshot s = reader.read(world);
    EXPECT_EQ(s.toJson(), world);
  }
}

}  // namespace
}  // namespace tilora
