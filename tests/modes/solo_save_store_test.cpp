/*
 * Checks how solo games are packed into slots and kept in a preference store. Small builders make
 * one slot per solo mode, and the tests encode, decode and summarise those or pass them through
 * the store. A large part plants damaged, foreign or unencodable data and requires it to be
 * reported while the bytes already stored stay as they were. The last tests repeat this over a
 * real directory, where type lines can be broken and writes can fail.
 */
#include "core/modes/solo_save_store.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "core/modes/solo_adventure_scenario_builder.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"

namespace tilora {
namespace {

using M = GamePlayMode;

// One fixed time for all builders, so two calls of the same helper give equal slots and a test may
// build its expected value anew.
const ManualClock clock(Date(790'000'000));

SoloSaveSlot battleSlot(SoloBattleDifficulty difficulty = SoloBattleDifficulty::standard) {
  // The last three constructor arguments are the battle, adventure and sandbox sessions, in that
  // order. A battle fills the first and leaves the rest at their defaults. This is also the one
  // helper that sets a selected coordinate.
  auto built = SoloBattleScenarioBuilder::buildBattleSnapshot(difficulty, "Ada", "#EC4899", clock);
  return SoloSaveSlot(M::soloBattle, Date(790'000'100), built.snapshot, built.aiFactions, MapLayerMode::tactical,
                      HexCoordinate(1, -1), built.session);
}

SoloSaveSlot adventureSlot(SoloAdventureChapter chapter = SoloAdventureChapter::twinCrossings) {
  auto built = SoloAdventureScenarioBuilder::buildChapterSnapshot(chapter, "Ada", "#EC4899", clock);
  // The two nullopts stand for the selected coordinate and the battle session; without them the
  // adventure session would land in the wrong position.
  return SoloSaveSlot(M::soloAdventure, Date(790'000'200), built.snapshot, built.aiFactions, MapLayerMode::myRegion,
                      std::nullopt, std::nullopt, built.session);
}

SoloSaveSlot sandboxSlot(SoloSandboxPreset preset = SoloSandboxPreset::archipelago) {
  auto built = SoloSandboxScenarioBuilder::buildSandboxSnapshot(preset, "Ada", "#EC4899", clock);
  // Three nullopts here, for the coordinate and the two sessions that come before the sandbox one.
  return SoloSaveSlot(M::soloSandbox, Date(790'000'300), built.snapshot, built.aiFactions, MapLayerMode::hybrid,
                      std::nullopt, std::nullopt, std::nullopt, built.session);
}

// The slot's snapshot with exactly `count` tiles of the local player.
SoloSaveSlot withOwnedTiles(SoloSaveSlot slot, std::int64_t count) {
  // Goes by sorted coordinates, so the same tiles are picked on each run. With count 2, the first
  // two hexes that are wild or already the player's end up owned, and any later ones of the player
  // turn wild. Rival tiles are passed over, so fewer than count result if the map has too few
  // others.
  for (const HexCoordinate c : slot.snapshot.tiles.sortedCoordinates()) {
    HexTile t = slot.snapshot.tiles.at(c);
    const bool mine = t.ownership == TileOwnership::owned("player-local");
    if (count > 0 && (mine || t.ownership.isWild())) {
      t.ownership = TileOwnership::owned("player-local");
      // Counts tiles the player already owned too; otherwise the total would come out as old plus
      // new.
      --count;
    } else if (mine) {
      // Reached once count is used up. With count 0 this strips the player of each tile.
      t.ownership = TileOwnership::wild();
    }
    slot.snapshot.tiles.set(std::move(t));
  }
  return slot;
}

TEST(SoloSaveSlotTest, JsonRoundTripAndKeys) {
  for (const SoloSaveSlot& slot : {battleSlot(), adventureSlot(), sandboxSlot()}) {
    const Json j = slot.toJson();
    // The mode is stored as its raw value, the same text that appears in the preference key.
    EXPECT_EQ(j.at("mode"), rawValue(slot.mode));
    EXPECT_DOUBLE_EQ(j.at("savedAt").get<double>(), slot.savedAt.secondsSinceReferenceDate);
    EXPECT_TRUE(j.at("aiFactions").is_object());
    // An empty optional is left out of the JSON altogether and not written as null. The battle
    // slot has a coordinate and the other two have none, so both sides of that check are met.
    EXPECT_EQ(j.contains("battleSession"), slot.battleSession.has_value());
    EXPECT_EQ(j.contains("adventureSession"), slot.adventureSession.has_value());
    EXPECT_EQ(j.contains("sandboxSession"), slot.sandboxSession.has_value());
    EXPECT_EQ(j.contains("selectedCoordinate"), slot.selectedCoordinate.has_value());
    EXPECT_EQ(SoloSaveSlot::fromJson(j), slot);
  }
  // The factions form an object keyed by faction id, not an array.
  EXPECT_TRUE(battleSlot().toJson().at("aiFactions").contains("solo-rival-verdant"));
}

TEST(SoloSaveSlotTest, OptionalKeysMayBeMissingOrNullRequiredOnesMayNot) {
  Json j = battleSlot().toJson();
  j.erase("selectedCoordinate");
  j.erase("battleSession");
  // Covers the second way of being empty: null is read like a missing key. sandboxSession needs no
  // edit, since a battle slot does not write it.
  j["adventureSession"] = nullptr;
  const auto read = SoloSaveSlot::fromJson(j);
  EXPECT_EQ(read.selectedCoordinate, std::nullopt);
  // A battle slot without its session still decodes, which is why summaryLine needs the bare
  // wording tested below.
  EXPECT_EQ(read.battleSession, std::nullopt);
  EXPECT_EQ(read.adventureSession, std::nullopt);
  EXPECT_EQ(read.sandboxSession, std::nullopt);
  for (const char* key : {"mode", "savedAt", "snapshot", "aiFactions", "mapLayerMode"}) {
    // Encoded anew on each pass so that a single required key is missing at a time.
    Json missing = battleSlot().toJson();
    missing.erase(key);
    EXPECT_THROW(SoloSaveSlot::fromJson(missing), JsonDecodingError) << key;
  }
}

TEST(SoloSaveSlotTest, SummaryLines) {
  SoloSaveSlot battle = withOwnedTiles(battleSlot(), 5);
  // The turn comes from the session while the hex count comes from the snapshot, so the two are
  // set separately.
  battle.battleSession->turnsPlayed = 3;
  SoloSaveSlot adventure = withOwnedTiles(adventureSlot(), 4);
  adventure.adventureSession->turnsPlayed = 7;
  SoloSaveSlot bareBattle = withOwnedTiles(battleSlot(), 1);
  bareBattle.battleSession.reset();
  SoloSaveSlot bareAdventure = withOwnedTiles(adventureSlot(), 2);
  bareAdventure.adventureSession.reset();
  SoloSaveSlot bareSandbox = withOwnedTiles(sandboxSlot(), 0);
  bareSandbox.sandboxSession.reset();
  SoloSaveSlot online = withOwnedTiles(battleSlot(), 2);
  // The battle session stays in place here on purpose: the line must follow the mode and ignore
  // the session left inside.
  online.mode = M::onlineSeasonalEras;

  // Battles show turn and hexes, adventures just the turn, sandboxes just the hexes. Without a
  // session the line falls back to the mode's name and the hex count. One is "1 hex"; zero takes
  // the plural.
  const std::pair<SoloSaveSlot, std::string> rows[] = {
      {battle, "1v2 \u00B7 Turn 3 \u00B7 5 hexes"},
      {adventure, "Ch. 2: Twin Crossings \u00B7 Turn 7"},
      {withOwnedTiles(sandboxSlot(), 1), "Coastal Isle \u00B7 1 hex"},
      {bareBattle, "Battle \u00B7 1 hex"},
      {bareAdventure, "Adventure \u00B7 2 hexes"},
      {bareSandbox, "Sandbox \u00B7 0 hexes"},
      {online, "Seasonal Eras \u00B7 2 hexes"},
  };
  for (const auto& [slot, line] : rows) EXPECT_EQ(slot.summaryLine(), line);
  // No session was edited here, so this also shows that a fresh chapter begins at turn 1.
  EXPECT_EQ(adventureSlot(SoloAdventureChapter::timberRidge).summaryLine(), "Ch. 3: Timber & Ore Ridge \u00B7 Turn 1");
}

TEST(SoloSaveSlotTest, FinishedOnlyWithAnOutcome) {
  SoloSaveSlot battle = battleSlot();
  EXPECT_FALSE(battle.isFinished());
  battle.battleSession->outcome = SoloBattleOutcome::victory("v");
  EXPECT_TRUE(battle.isFinished());
  SoloSaveSlot adventure = adventureSlot();
  EXPECT_FALSE(adventure.isFinished());
  adventure.adventureSession->outcome = SoloAdventureOutcome::defeat("d");
  EXPECT_TRUE(adventure.isFinished());
  // A sandbox session carries no outcome, so such a slot has no way to finish.
  EXPECT_FALSE(sandboxSlot().isFinished());
}

class SoloSaveStoreTest : public ::testing::Test {
 protected:
  // Must stay above the store, which is built on it. Tests write here directly to plant data and
  // then read it through the store.
  InMemoryPreferenceStore defaults;
  SoloSaveStore store{defaults};
};

TEST_F(SoloSaveStoreTest, KeysAndStoredBytes) {
  EXPECT_EQ(SoloSaveStore::persistenceKey(M::soloAdventure), "tilora.soloSave.soloAdventure.v1");
  EXPECT_EQ(SoloSaveStore::persistenceKey(M::soloBattle), "tilora.soloSave.soloBattle.v1");
  EXPECT_EQ(SoloSaveStore::persistenceKey(M::soloSandbox), "tilora.soloSave.soloSandbox.v1");
  // A key can be formed for an online mode as well; refusing such modes is the job of the save and
  // load calls, not of this function.
  EXPECT_EQ(SoloSaveStore::persistenceKey(M::onlineInfinite), "tilora.soloSave.onlineInfinite.v1");
  EXPECT_EQ(SoloSaveStore::adventureProgressDefaultsKey, "tilora.soloAdventureProgress.v1");

  const SoloSaveSlot slot = battleSlot();
  store.saveSlot(slot);
  const auto stored = defaults.value("tilora.soloSave.soloBattle.v1");
  // Stops the test here if the value is missing or of another type, since the std::get that
  // follows would throw.
  ASSERT_TRUE(stored && std::holds_alternative<PreferenceBytes>(*stored));
  // The stored bytes are exactly the dumped JSON, with no header or wrapping added at this level.
  EXPECT_EQ(std::get<PreferenceBytes>(*stored).bytes, slot.toJson().dump());
  EXPECT_EQ(store.loadSlot(M::soloBattle), slot);
  EXPECT_TRUE(store.hasSave(M::soloBattle));
  EXPECT_FALSE(store.hasSave(M::soloAdventure));

  store.clearSlot(M::soloBattle);
  // Clearing removes the key itself; an empty value left behind would still count as something
  // stored.
  EXPECT_FALSE(defaults.contains("tilora.soloSave.soloBattle.v1"));
  EXPECT_EQ(store.loadSlot(M::soloBattle), std::nullopt);
}

TEST_F(SoloSaveStoreTest, OnlineModesAreNeitherSavedNorLoaded) {
  SoloSaveSlot online = battleSlot();
  online.mode = M::onlineInfinite;
  // Refused without an exception, so the caller gets no sign that nothing was written.
  store.saveSlot(online);
  EXPECT_TRUE(defaults.keys().empty());

  // Plants a well-formed slot under an online key. It still reads as absent, not unreadable, so
  // the mode is turned away before the content is judged.
  defaults.setData(SoloSaveStore::persistenceKey(M::onlineMatchmaking), battleSlot().toJson().dump());
  EXPECT_EQ(store.loadSlot(M::onlineMatchmaking), std::nullopt);
  EXPECT_FALSE(store.hasSave(M::onlineMatchmaking));
  EXPECT_EQ(store.readSlot(M::onlineMatchmaking).state, SoloSlotState::absent);
}

// A slot found under another mode's key would start that mode with a foreign
// world: it is unreadable, reported, left out of the summaries and kept.
TEST_F(SoloSaveStoreTest, SlotOfAnotherModeUnderAKeyIsUnreadable) {
  const std::pair<M, SoloSaveSlot> rows[] = {
      {M::soloSandbox, battleSlot()}, {M::soloAdventure, sandboxSlot()}, {M::soloBattle, adventureSlot()}};
  for (const auto& [key, slot] : rows) {
    SCOPED_TRACE(rawValue(key));
    defaults.setData(SoloSaveStore::persistenceKey(key), slot.toJson().dump());
    const SoloSlotRead read = store.readSlot(key);
    EXPECT_EQ(read.state, SoloSlotState::unreadable);
    EXPECT_FALSE(read.slot);
    // The problem text has to name the mode found inside the slot, which tells a foreign slot from
    // a broken one.
    EXPECT_NE(read.problem.find(rawValue(slot.mode)), std::string::npos) << read.problem;
    EXPECT_FALSE(store.hasSave(key));
    EXPECT_FALSE(store.allSaveSummaries().contains(key));
    EXPECT_EQ(defaults.data(SoloSaveStore::persistenceKey(key)), slot.toJson().dump());
  }
  // The loop cleared nothing, so all three keys are bad by now. The result lists adventure,
  // battle, sandbox, although the rows were planted in another order.
  EXPECT_EQ(store.unreadableSlots(), (std::vector<M>{M::soloAdventure, M::soloBattle, M::soloSandbox}));
}

TEST_F(SoloSaveStoreTest, SummariesSkipFinishedAndUnreadableSlots) {
  SoloSaveSlot finished = battleSlot();
  finished.battleSession->outcome = SoloBattleOutcome::victory("v");
  store.saveSlot(finished);
  store.saveSlot(sandboxSlot());
  // Valid JSON with the right mode but without the other required keys, so decoding it fails.
  defaults.setData(SoloSaveStore::persistenceKey(M::soloAdventure), "{\"mode\":\"soloAdventure\"}");

  // A finished game still counts as a save and can be loaded; it is just not offered in the
  // summaries.
  EXPECT_TRUE(store.hasSave(M::soloBattle));
  EXPECT_EQ(store.allSaveSummaries(), (std::map<M, std::string>{{M::soloSandbox, sandboxSlot().summaryLine()}}));
  EXPECT_EQ(store.unreadableSlots(), std::vector<M>{M::soloAdventure});
  // Still there, byte for byte, after every read.
  EXPECT_EQ(defaults.data(SoloSaveStore::persistenceKey(M::soloAdventure)), "{\"mode\":\"soloAdventure\"}");
  EXPECT_TRUE(defaults.contains(SoloSaveStore::persistenceKey(M::soloBattle)));
}

TEST_F(SoloSaveStoreTest, UnreadableSlotIsReportedAndKept) {
  const std::string key = SoloSaveStore::persistenceKey(M::soloBattle);
  // Three levels of damage: bytes that are not JSON, JSON that is not a full slot, and a stored
  // integer where bytes are expected. All must end in the same state.
  const std::pair<const char*, PreferenceValue> rows[] = {
      {"not json", PreferenceBytes{"{not json"}},
      {"missing keys", PreferenceBytes{"{\"mode\":\"soloBattle\"}"}},
      {"not data", PreferenceValue(std::int64_t{4})},
  };
  for (const auto& [label, value] : rows) {
    defaults.set(key, value);
    const SoloSlotRead read = store.readSlot(M::soloBattle);
    EXPECT_EQ(read.state, SoloSlotState::unreadable) << label;
    EXPECT_FALSE(read.slot) << label;
    EXPECT_FALSE(read.problem.empty()) << label;
    EXPECT_FALSE(store.hasSave(M::soloBattle)) << label;
    EXPECT_TRUE(store.allSaveSummaries().empty()) << label;
    // Compared as a whole preference value, so its type must be unchanged too: the integer row has
    // to stay an integer.
    EXPECT_EQ(defaults.value(key), value) << label;
  }
  // Nothing was ever stored under this key, which keeps "no save" apart from "a save that cannot
  // be read".
  EXPECT_EQ(store.readSlot(M::soloAdventure).state, SoloSlotState::absent);
}

TEST_F(SoloSaveStoreTest, EncodingFailureIsReportedAndKeepsTheStoredSlot) {
  const SoloSaveSlot good = adventureSlot();
  store.saveSlot(good);
  SoloSaveSlot bad = good;
  // JSON has no way to write NaN, so this slot cannot be stored faithfully.
  bad.adventureSession->dominationThreshold = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(store.saveSlot(bad), SoloSaveEncodingError);
  // Holds if encoding is finished before the store is touched; clearing or writing first would
  // lose the good slot.
  EXPECT_EQ(store.loadSlot(M::soloAdventure), good);

  SoloSaveSlot badText = battleSlot();
  // The bytes 0xFF and 0xFE do not occur in UTF-8, and JSON text must be Unicode.
  badText.snapshot.players.at("player-local").displayName = "\xFF\xFE";
  EXPECT_THROW(store.saveSlot(badText), SoloSaveEncodingError);
  // No battle was saved before, so the failed attempt must not leave even an empty entry.
  EXPECT_FALSE(defaults.contains(SoloSaveStore::persistenceKey(M::soloBattle)));
}

TEST_F(SoloSaveStoreTest, AdventureProgressRoundTripAndFallback) {
  // With nothing stored, loading gives default progress rather than an error or an empty optional.
  EXPECT_EQ(store.loadAdventureProgress(), SoloAdventureProgress());
  SoloAdventureProgress progress;
  progress.recordCompletion(SoloAdventureChapter::sunlitOutskirts, 6);
  store.saveAdventureProgress(progress);
  EXPECT_TRUE(std::holds_alternative<PreferenceBytes>(*defaults.value("tilora.soloAdventureProgress.v1")));
  EXPECT_EQ(store.loadAdventureProgress(), progress);

  // An array where an object belongs also yields the default. Loading does not write that default
  // back, so the old bytes remain until the next save.
  defaults.setData("tilora.soloAdventureProgress.v1", "[1,2,3]");
  EXPECT_EQ(store.loadAdventureProgress(), SoloAdventureProgress());
  EXPECT_EQ(defaults.data("tilora.soloAdventureProgress.v1"), "[1,2,3]");
}

// Solo saves over a real preference directory, removed afterwards.
class SoloSaveFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name and a random number keep runs that share the temp directory apart.
    root_ = std::filesystem::temp_directory_path() /
            ("tilora-solo-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root_);
    // Kept one level below root_, so a test can rename the store directory and the leftovers still
    // go away with root_.
    dir_ = root_ / "store";
  }
  void TearDown() override {
    // The error_code overload reports failure through its argument; the other one would throw out
    // of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(dir_);
    // Binary mode stops newline translation, which would alter the bytes compared later. The
    // stream is a temporary, so the file is closed by the end of the statement.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  std::filesystem::path root_;
  std::filesystem::path dir_;
};

TEST_F(SoloSaveFileStoreTest, SlotTheStoreCannotReadIsUnreadableNotAbsent) {
  // Damage in the store's own type line, before the slot's JSON.
  const std::string json = battleSlot().toJson().dump();
  // A file holds a type line, a newline and then the value. "dat" is not a known type, so the
  // slot's JSON is intact but cannot be reached. Both files must exist before the store over dir_
  // is created.
  writeFile("tilora.soloSave.soloBattle.v1.pref", "dat\n" + json);
  writeFile("tilora.soloSave.soloSandbox.v1.pref", "data\n" + sandboxSlot().toJson().dump());
  FilePreferenceStore defaults(dir_);
  SoloSaveStore store(defaults);

  const SoloSlotRead read = store.readSlot(M::soloBattle);
  EXPECT_EQ(read.state, SoloSlotState::unreadable);
  EXPECT_FALSE(read.slot);
  // The reason comes from the preference layer and has to arrive in the slot's own problem text;
  // otherwise the damage would look like an absent save.
  EXPECT_NE(read.problem.find("unknown type line"), std::string::npos) << read.problem;
  EXPECT_EQ(store.unreadableSlots(), std::vector<M>{M::soloBattle});
  EXPECT_FALSE(store.hasSave(M::soloBattle));
  EXPECT_EQ(store.allSaveSummaries(), (std::map<M, std::string>{{M::soloSandbox, sandboxSlot().summaryLine()}}));
  EXPECT_EQ(store.readSlot(M::soloAdventure).state, SoloSlotState::absent);

  // The damaged bytes are kept beside the store.
  bool kept = false;
  // Searches each file by content because the name under which the damaged bytes are kept is not
  // part of the expectation. This has to run before clearSlot and saveSlot change the directory.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kept = kept || bytes == "dat\n" + json;
  }
  EXPECT_TRUE(kept);

  store.clearSlot(M::soloBattle);
  // Clearing ends the unreadable state, and the key can be written and read again afterwards.
  EXPECT_EQ(store.readSlot(M::soloBattle).state, SoloSlotState::absent);
  store.saveSlot(battleSlot());
  EXPECT_EQ(store.readSlot(M::soloBattle).state, SoloSlotState::readable);
}

TEST_F(SoloSaveFileStoreTest, WriteFailureIsPassedOnAndKeepsTheStoredSlotAndProgress) {
  const SoloSaveSlot saved = battleSlot();
  SoloAdventureProgress progress;
  progress.recordCompletion(SoloAdventureChapter::sunlitOutskirts, 6);
  {
    // The inner scope destroys this store before the directory is opened again, so the checks at
    // the end cannot be answered from its memory.
    FilePreferenceStore defaults(dir_);
    SoloSaveStore store(defaults);
    store.saveSlot(saved);
    store.saveAdventureProgress(progress);

    // A plain file where the directory was: nothing can be written, even by root.
    std::filesystem::rename(dir_, root_ / "away");
    std::ofstream(dir_) << "not a directory";
    SoloSaveSlot later = saved;
    // One turn more than the saved slot, so an accepted write would be visible in the comparison
    // below.
    later.battleSession->turnsPlayed += 1;
    SoloAdventureProgress more = progress;
    more.recordCompletion(SoloAdventureChapter::twinCrossings, 9);
    EXPECT_THROW(store.saveSlot(later), PreferenceWriteError);
    EXPECT_THROW(store.saveSlot(sandboxSlot()), PreferenceWriteError);
    EXPECT_THROW(store.saveAdventureProgress(more), PreferenceWriteError);
    // Clearing is a write as well, and its failure has to leave the slot in place.
    EXPECT_THROW(store.clearSlot(M::soloBattle), PreferenceWriteError);
    // dir_ is a plain file at this moment, so these answers cannot be read from it. They show that
    // the failed calls did not change what the store holds in memory.
    EXPECT_EQ(store.loadSlot(M::soloBattle), saved);
    EXPECT_FALSE(store.hasSave(M::soloSandbox));
    EXPECT_EQ(store.loadAdventureProgress(), progress);
    // The file has to go first, because a directory cannot be renamed onto an existing plain file.
    std::filesystem::remove(dir_);
    std::filesystem::rename(root_ / "away", dir_);
  }
  FilePreferenceStore reopened(dir_);
  SoloSaveStore store(reopened);
  // Now read from disk by a new store: the saved slot and progress are there, and the sandbox slot
  // that failed to write left no trace.
  EXPECT_EQ(store.loadSlot(M::soloBattle), saved);
  EXPECT_FALSE(store.hasSave(M::soloSandbox));
  EXPECT_EQ(store.loadAdventureProgress(), progress);
}

}  // namespace
}  // namespace tilora
