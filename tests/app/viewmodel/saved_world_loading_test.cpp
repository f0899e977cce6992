// The saved world at start-up beyond the plain read: fields out of range are
// mended and the world loads, a world kept aside as unreadable is put back
// or exported, and a large world is read in the background while the splash
// says how far and waits for it.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "app/viewmodel/commands/set_aside_worlds.hpp"
#include "app/viewmodel/saved_world_loader.hpp"
#include "core/base/json_fields.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;

constexpr const char* worldKey = GameViewModel::savedWorldSnapshotKey;

struct SavedWorldLoadingTest : ::testing::Test {
  ViewModelHarness h;

  // The local player's world with a home base at the origin; `reserve` is
  // written as given, so it may be a number no integer holds.
  std::string worldText(const std::string& reserve = "3", std::size_t nameBytes = 0) {
    GameWorldEngine world(false, 2, h.clock);
    world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
    GameWorldSnapshot snapshot = world.exportSnapshot(48.1371, 11.5754);
    snapshot.hasPlacedHomeBase = true;
    // Room for a world of any size without laying out its tiles.
    if (nameBytes > 0) snapshot.players.at(std::string(GameWorldEngine::localPlayerID)).displayName.assign(nameBytes, 'n');
    Json document = snapshot.toJson();
    document["players"][std::string(GameWorldEngine::localPlayerID)]["lrBalance"] = 0;
    std::string text = json::dump(document);
    const std::string field = "\"lrBalance\":0";
    return text.replace(text.find(field), field.size(), "\"lrBalance\":" + reserve);
  }

  std::vector<std::string> keysAside() const {
    std::vector<std::string> out;
    for (const auto& key : h.prefs->keys()) {
      if (isSetAsideWorldKey(key)) out.push_back(key);
    }
    return out;
  }
};

TEST_F(SavedWorldLoadingTest, AnAbsurdReserveIsMendedAndTheWorldLoads) {
  h.prefs->setData(worldKey, worldText("1e308"));
  auto vm = h.start();
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->localPlayer().lrBalance, 0);
  EXPECT_EQ(vm->errorBanner(), std::nullopt);
  EXPECT_TRUE(vm->storageProblems().empty());
  EXPECT_TRUE(keysAside().empty());
  EXPECT_TRUE(h.prefs->contains(worldKey));
}

TEST_F(SavedWorldLoadingTest, AWorldSavedAtNoPlaceOnTheGlobeIsMovedAndThePlayerIsTold) {
  std::string text = worldText();
  const std::string field = "\"anchorLatitude\":48.1371";
  ASSERT_NE(text.find(field), std::string::npos);
  h.prefs->setData(worldKey, text.replace(text.find(field), field.size(), "\"anchorLatitude\":1e308"));
  auto vm = h.start();
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_NE(vm->errorBanner()->find("place on the map could not be read"), std::string::npos) << *vm->errorBanner();
  EXPECT_TRUE(keysAside().empty());
  // The banner goes with the next screen; the inbox keeps the word.
  ASSERT_FALSE(vm->inboxItems().empty());
  EXPECT_NE(vm->inboxItems().front().subtitle.find("place on the map could not be read"), std::string::npos);
  EXPECT_FALSE(vm->inboxItems().front().isRead);
}

TEST_F(SavedWorldLoadingTest, ARivalsNameStoredWholeIsShownCleanAndShort) {
  // Saved by a version that kept the server's names as sent: overrides that
  // reorder the text beside them, a terminal escape, a line break, and far
  // more characters than the name rules allow.
  const std::string hostile = "\u202EAdmin\u202D\u2066x\u2069\x1B\r\nlive" + std::string(100000, 'A');
  GameWorldEngine world(false, 2, h.clock);
  world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  GameWorldSnapshot snapshot = world.exportSnapshot(48.1371, 11.5754);
  snapshot.hasPlacedHomeBase = true;
  snapshot.players.insert_or_assign("faction-solaris", PlayerState({.id = "faction-solaris",
                                                                   .displayName = hostile,
                                                                   .factionColorHex = "#F59E0B",
                                                                   .isAI = true,
                                                                   .homeBaseCoordinate = {3, -1}}));
  snapshot.aiFactions.insert_or_assign(
      "faction-solaris", AIFaction("faction-solaris", hostile, AIArchetype::ambitiousConqueror, "#F59E0B", {3, -1}));
  h.prefs->setData(worldKey, json::encodeText(snapshot));

  auto vm = h.start();
  ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
  const std::string shown = "Adminx\uFFFD live" + std::string(7, 'A') + "\u2026";
  EXPECT_EQ(vm->engine().playerDisplayName("faction-solaris"), shown);
  EXPECT_EQ(vm->engine().aiFactions().at("faction-solaris").name, shown);
  EXPECT_EQ(vm->localPlayer().displayName, "You");
}

TEST_F(SavedWorldLoadingTest, AWorldKeptAsideIsPutBackWithTheWorldOfNowCopiedFirst) {
  // Kept aside by a run that could not read it; it reads now. A device
  // with a world of its own keeps it as a copy; one with none gets no copy.
  for (const bool worldOfNow : {true, false}) {
    SCOPED_TRACE(worldOfNow ? "a world of now" : "no world of now");
    for (const std::string& key : h.prefs->keys()) h.prefs->remove(key);
    const std::string aside = std::string(worldKey) + ".unreadable-1766000000";
    h.prefs->setData(aside, worldText("1e308"));
    if (worldOfNow) h.prefs->setData(worldKey, worldText("5"));
    auto vm = h.start();
    EXPECT_EQ(vm->isPlacingHomeBase(), !worldOfNow);
    ASSERT_EQ(vm->settings().setAsideWorlds().size(), 1u);
    EXPECT_EQ(vm->settings().setAsideWorlds()[0].key, aside);
    EXPECT_EQ(vm->settings().setAsideWorlds()[0].setAsideAt, Date::fromUnixTime(1766000000));

    ASSERT_TRUE(vm->settings().restoreSetAsideWorld(aside));
    EXPECT_FALSE(vm->isPlacingHomeBase());
    EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
    EXPECT_EQ(vm->localPlayer().lrBalance, 0);
    EXPECT_TRUE(keysAside().empty());
    EXPECT_TRUE(h.prefs->contains(worldKey));
    // The device's world before the restore is a copy under Storage.
    EXPECT_EQ(vm->settings().resetBackups().size(), worldOfNow ? 1u : 0u);
    ASSERT_TRUE(vm->statusBanner().has_value());
    EXPECT_EQ(vm->statusBanner()->find("copied aside") != std::string::npos, worldOfNow) << *vm->statusBanner();
  }
}

TEST_F(SavedWorldLoadingTest, AWorldThatStillDoesNotReadStaysAsideAndIsExported) {
  const std::string aside = std::string(worldKey) + ".unreadable-1766000000";
  const std::string broken = "{\"hasPlacedHomeBase\": true, \"tiles\": 7";
  h.prefs->setData(aside, broken);
  auto vm = h.start();
  EXPECT_FALSE(vm->settings().restoreSetAsideWorld(aside));
  EXPECT_TRUE(vm->errorBanner().has_value());
  EXPECT_EQ(h.prefs->data(aside), broken);
  EXPECT_TRUE(vm->settings().resetBackups().empty());

  QTemporaryDir out;
  const auto path = vm->settings().exportSetAsideWorld(aside, out.path().toStdString());
  ASSERT_TRUE(path.has_value());
  std::ifstream file(*path, std::ios::binary);
  std::stringstream read;
  read << file.rdbuf();
  EXPECT_EQ(read.str(), broken);
  // A second export does not replace the first file.
  const auto again = vm->settings().exportSetAsideWorld(aside, out.path().toStdString());
  ASSERT_TRUE(again.has_value());
  EXPECT_NE(*again, *path);
  EXPECT_FALSE(vm->settings().exportSetAsideWorld(worldKey, out.path().toStdString()).has_value());
}

TEST_F(SavedWorldLoadingTest, ALargeWorldLoadsInTheBackgroundWhileTheSplashWaits) {
  h.prefs->setData(worldKey, worldText("4", SavedWorldLoader::backgroundBytes));
  auto vm = h.start();
  ASSERT_TRUE(vm->isLoadingSavedWorld());
  EXPECT_TRUE(vm->savedWorldLoadingText().startsWith(QStringLiteral("Loading your world · ")))
      << vm->savedWorldLoadingText().toStdString();
  // The splash's end waits for the world.
  vm->completeLaunchSplash();
  EXPECT_TRUE(isSplash(vm->navigationStage()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !vm->isLoadingSavedWorld(); }, 180000));
  EXPECT_TRUE(vm->savedWorldLoadingText().isEmpty());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->localPlayer().lrBalance, 4);
  EXPECT_TRUE(isHomeHub(vm->navigationStage()));
}

TEST_F(SavedWorldLoadingTest, AViewModelGoneWhileItsWorldLoadsEndsTheReadCleanly) {
  h.prefs->setData(worldKey, worldText("4", SavedWorldLoader::backgroundBytes));
  auto vm = h.start();
  ASSERT_TRUE(vm->isLoadingSavedWorld());
  vm.reset();
  // Whatever the read posted finds nobody.
  QCoreApplication::processEvents();
  EXPECT_TRUE(h.prefs->contains(worldKey));
}

// A world larger than the store keeps in memory, in a store on disk: its
// reader hands the pages it has passed back while it decodes.
struct LargeSavedWorldReadTest : SavedWorldLoadingTest {
  QTemporaryDir directory;

  // The world's text with `edit` made in its last tile, the one read last.
  std::string editedInLastTile(const std::string& field, const std::string& value) {
    std::string text = worldText("4", 3 * SavedWorldLoader::backgroundBytes / 2);
    const std::string key = "\"" + field + "\":";
    const std::size_t at = text.rfind(key);
    const std::size_t end = text.find_first_of(",}", at);
    return text.replace(at + key.size(), end - at - key.size(), value);
  }
  SavedWorldReadOutcome readBack(const std::string& text) {
    FilePreferenceStore(directory.path().toStdString()).setData(worldKey, text);
    const FilePreferenceStore store(directory.path().toStdString());
    return SavedWorldLoader::readNow(store, worldKey);
  }
};

TEST_F(LargeSavedWorldReadTest, ReadsAsTheWholeTextDecodes) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"as written", worldText("4", 3 * SavedWorldLoader::backgroundBytes / 2)},
      // Taken by the document reader only, once the front of the text went back.
      {"a whole number written as a fraction", editedInLastTile("defenseLevel", "1.0")},
  };
  for (const Case& c : cases) {
    const SavedWorldReadOutcome outcome = readBack(c.text);
    ASSERT_TRUE(outcome.snapshot) << c.name << ": " << outcome.error;
    EXPECT_EQ(*outcome.snapshot, json::decodeText<GameWorldSnapshot>(c.text)) << c.name;
    EXPECT_EQ(outcome.repairCount, 0u) << c.name;
  }
}

TEST_F(LargeSavedWorldReadTest, AFieldOutOfRangeReadLastIsMended) {
  const SavedWorldReadOutcome outcome = readBack(editedInLastTile("lr", "-1000"));
  ASSERT_TRUE(outcome.snapshot) << outcome.error;
  EXPECT_EQ(outcome.repairCount, 1u);
  // As if the bound had been written.
  const SavedWorldReadOutcome atBound = readBack(editedInLastTile("lr", "0"));
  ASSERT_TRUE(atBound.snapshot) << atBound.error;
  EXPECT_EQ(outcome.snapshot->tiles, atBound.snapshot->tiles);
  EXPECT_EQ(outcome.snapshot->players, atBound.snapshot->players);
}

TEST_F(LargeSavedWorldReadTest, ACutTextFailsAndStaysAsStored) {
  const std::string whole = worldText("4", 3 * SavedWorldLoader::backgroundBytes / 2);
  const std::string cut = whole.substr(0, whole.size() - 40);
  const SavedWorldReadOutcome outcome = readBack(cut);
  EXPECT_FALSE(outcome.snapshot);
  EXPECT_FALSE(outcome.error.empty());
  // What is set aside is read from the disk again, not from the pages given back.
  EXPECT_EQ(FilePreferenceStore(directory.path().toStdString()).data(worldKey), cut);
}

}  // namespace
}  // namespace tilora::app
