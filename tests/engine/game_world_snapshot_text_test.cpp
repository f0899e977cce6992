// The world snapshot's streaming text coding against its document coding:
// the same bytes out on seeded worlds, the same world back, and the same
// errors on damaged texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/json_fields.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace tilora {
namespace {

const std::string gameWorldSnapshotTextLocal(GameWorldEngine::localPlayerID);

// A solo world played for some turns: rivals, raiders, events and players.
GameWorldSnapshot playedWorld(std::uint64_t seed, int minutes) {
  ManualClock clock{Date(800'000'000)};
  // Ids and combat rolls draw from separate sources, so an additional id does not shift the rolls.
  // The same seed replays the same world.
  SeededRandomSource ids(seed);
  SeededRandomSource rolls(seed + 1);
  GameWorldEngine engine(false, 2, clock);
  engine.setIDRandomSource(ids);
  // The lambda refers to rolls, which must outlive the engine. It does, as locals are destroyed in
  // reverse order of declaration.
  engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };
  engine.setupSoloPlayerWorld({0, 0}, true, true, "Tester", 1, clock.now());
  // Moves one minute at a time and processes turns after each step, instead of making one long
  // jump at the end.
  for (int i = 0; i < minutes; ++i) {
    clock.advance(60.0);
    engine.processElapsedTurns(clock.now());
  }
  return engine.exportSnapshot(48.1, 11.6);
}

// Tiles with every optional part, chosen from a seeded source.
GameWorldSnapshot variedWorld(std::uint64_t seed) {
  SeededRandomSource random(seed);
  GameWorldSnapshot s;
  s.anchorLatitude = random.nextUnit() * 90;
  s.anchorLongitude = -random.nextUnit() * 180;
  s.lastTurnTimestamp = Date(random.nextUnit() * 1e9);
  // Chosen to strain string writing: letters outside ASCII, quotes and a tab, used both as values
  // and as keys of the player map.
  const std::vector<std::string> owners = {gameWorldSnapshotTextLocal, "faction-\xC3\xA9toile", "player \"quoted\"\t2"};
  for (std::int64_t q = -6; q <= 6; ++q) {
    for (std::int64_t r = -6; r <= 6; ++r) {
      // The factors spread 169 tiles over coordinates from -222 to 222 and -318 to 318, so keys
      // differ in sign and number of digits.
      HexTile tile = HexTile::generateWildTile({q * 37, r * 53});
      if (random.nextBool()) {
        const std::string& owner = owners[static_cast<std::size_t>(random.nextInt(0, 2))];
        tile.ownership = TileOwnership::owned(owner);
        // The world read back must equal the one written, so the power has to stay within what a
        // tile may hold, or reading would cut it.
        tile.lr = random.nextInt(1, 9);
        // Only the first tile of an owner adds the record. The cut at 8 bytes ends right after the
        // hyphen of the second id, before its two-byte letter; cutting inside that letter would
        // leave invalid UTF-8.
        s.players.try_emplace(owner, PlayerState({.id = owner,
                                                  // Quotes and a letter to escape, within the name
                                                  // rules that other players' names are held to.
                                                  .displayName = "N\xC3\xA9 \"" + owner.substr(0, 8) + "\"",
                                                  .factionColorHex = "#EC4899",
                                                  .lrBalance = 5,
                                                  .lastSeenAt = Date(1)}));
      }
      tile.walkProgress = random.nextUnit();
      if (random.nextInt(0, 3) == 0) tile.combatUnit = CombatUnitState(CombatUnitType::archer, random.nextInt(1, 3));
      if (random.nextInt(0, 3) == 0) {
        tile.improvement = RegionalImprovement::market;
        tile.structureTier = random.nextInt(1, 3);
      }
      if (random.nextInt(0, 5) == 0) {
        tile.isHomeBase = true;
        tile.baseImprovement = HomeBaseImprovement::townHall;
      }
      if (random.nextInt(0, 4) == 0) tile.trap = TileTrapState(TileTrapKind{}, owners[1], random.nextInt(1, 4), 12);
      if (random.nextInt(0, 4) == 0) tile.discoveredByPlayerIDs = {owners[0], owners[2]};
      if (random.nextInt(0, 6) == 0) tile.siphonPreferredDirection = "NE";
      tile.attackLevel = random.nextInt(0, 2);
      // The range starts below zero so that negative integers are written too.
      tile.lastTendedTurn = random.nextInt(-3, 40);
      s.tiles.set(std::move(tile));
    }
  }
  // By bytes raider-10 sorts before raider-2, by number after it, so the two writers agree only if
  // they order keys alike.
  s.raiderPeakTileCounts = {{"raider-2", 10}, {"raider-10", 3}};
  return s;
}

void expectSameTextAndValue(const GameWorldSnapshot& world) {
  const std::string documentText = json::dump(world.toJson());
  const std::string text = json::encodeText(world);
  // Equal sizes are asserted first because the mismatch call in the next message walks the second
  // text without knowing its end.
  ASSERT_EQ(text.size(), documentText.size());
  EXPECT_TRUE(text == documentText) << "the texts first differ at byte "
                                    << std::mismatch(text.begin(), text.end(), documentText.begin()).first -
                                           text.begin();
  const GameWorldSnapshot read = json::decodeText<GameWorldSnapshot>(text);
  // The streaming reader is held against the document reader on the same text, and then against
  // the world that was written.
  EXPECT_TRUE(read == GameWorldSnapshot::fromJson(json::parse(text)));
  EXPECT_TRUE(read == world);
}

TEST(GameWorldSnapshotTextTest, PlayedWorldsGiveTheDocumentWritersBytes) {
  // Worlds from real play contain events, rivals and raiders that the varied worlds lack.
  for (std::uint64_t seed : {20261219u, 7u}) {
    SCOPED_TRACE(seed);
    expectSameTextAndValue(playedWorld(seed, 90));
  }
}

TEST(GameWorldSnapshotTextTest, VariedTilesGiveTheDocumentWritersBytes) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    expectSameTextAndValue(variedWorld(seed));
  }
}

// Each damaged text fails on the streaming path with the document path's
// error, key path included, or reads as the document path reads it.
TEST(GameWorldSnapshotTextTest, DamagedTextsFailAsTheDocumentPathFails) {
  const std::string good = json::encodeText(variedWorld(4));
  // Changes the first match only. A pattern that is not found is reported as a failure, since the
  // text would otherwise stay intact and test nothing. EXPECT is used because ASSERT cannot return
  // from a lambda that yields a string.
  const auto replaced = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Most replacements keep the text valid JSON, so the fault lies in a value. Writing
  // "lr":"three","x": moves the old number under an unknown key, for example, and an additional
  // coordinate at the start of tiles shifts each later pair by one. The last two damage the text
  // itself, by dropping the closing brace and by adding a comma.
  const std::vector<std::string> texts = {
      replaced(R"("lr":)", R"("lr":"three","x":)"),
      replaced(R"("biome":")", R"("biome":"Moon)"),
      replaced(R"({"amounts":{)", R"({"amounts":{"Wood":1.5,)"),
      replaced(R"({"amounts":)", R"({"Wood":3,"amounts":)"),
      replaced(R"("tiles":[)", R"("tiles":[{"q":0,"r":0},)"),
      replaced(R"("tiles":[{"q")", R"("tiles":[{"p")"),
      replaced(R"("coordinate":{"q")", R"("coordinate":{"x")"),
      replaced(R"({"owned":{"playerID")", R"({"wild":{},"owned":{"playerID")"),
      replaced(R"("ownership":{"wild":{}})", R"("ownership":{"wild":[]})"),
      replaced(R"("isHomeBase":true)", R"("isHomeBase":1)"),
      replaced(R"("improvement":"Market")", R"("improvement":"Vanguard")"),
      replaced(R"("baseImprovement":"Town Hall")", R"("baseImprovement":7)"),
      replaced(R"("currentTurn":1)", R"("currentTurn":null)"),
      replaced(R"("currentTurnHour":1)", R"("currentTurnHour":"1")"),
      replaced(R"("hasPlacedHomeBase":false,)", ""),
      replaced(R"("players":{)", R"("players":{"x":1,)"),
      replaced(R"("anchorLatitude":)", R"("anchorLatitude":1e400,"y":)"),
      replaced(R"("walkProgress":)", R"("walkProgress":-)"),
      good.substr(0, good.size() - 1),
      good + ",",
  };
  for (const std::string& text : texts) {
    // The document path runs first and sets the standard: afterwards either the value or the error
    // text is filled in.
    std::optional<GameWorldSnapshot> documentValue;
    std::string documentError;
    try {
      documentValue = GameWorldSnapshot::fromJson(json::parse(text));
    } catch (const std::exception& e) {
      documentError = e.what();
    }
    try {
      const GameWorldSnapshot value = json::decodeText<GameWorldSnapshot>(text);
      // A text the document path rejects must not be accepted here. The assertion also guards the
      // dereference below.
      ASSERT_TRUE(documentValue.has_value()) << "the document path fails with " << documentError;
      EXPECT_TRUE(value == *documentValue);
    } catch (const std::exception& e) {
      EXPECT_FALSE(documentValue.has_value());
      // Compares the message contents, as one side is a std::string. This holds the streaming path
      // to the same key path in its errors.
      EXPECT_EQ(e.what(), documentError);
    }
  }
}

}  // namespace
}  // namespace tilora
