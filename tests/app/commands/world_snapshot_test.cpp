// The saved live world: when it is written and when not, which stored copy
// is read, and the writer thread handing the latest world to the store
// while the GUI thread goes on changing the engine.
#include <gtest/gtest.h>

#include "app/viewmodel/world_save_worker.hpp"
#include "core/base/json_fields.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

using WorldSnapshotTest = WorldLoopTest;

constexpr const char* worldKey = GameViewModel::savedWorldSnapshotKey;

TEST_F(WorldSnapshotTest, WithoutAHomeBaseAnOlderSavedWorldIsLeftAlone) {
  // Written after start-up, as a world from before this one would be.
  harness.prefs->setData(worldKey, "older bytes");
  // Two changes that would normally be worth saving, made while no home base exists.
  vm->settings().grantDeveloperBonusLR(3);
  vm->settings().advanceTurn();
  // Waits for the writer, so that a wrong write would already be in the store when it is compared.
  vm->waitForWorldSave();
  EXPECT_EQ(harness.prefs->data(worldKey), "older bytes");
}

TEST_F(WorldSnapshotTest, WhichStoredCopyIsRead) {
  placeHome();
  // The grant makes the saved reserve differ from that of a new world, so comparing balances later
  // shows that this very world came back.
  vm->settings().grantDeveloperBonusLR(7);
  vm->waitForWorldSave();
  const std::string valid = *harness.prefs->data(worldKey);
  const std::int64_t reserveThen = reserve();

  // An absent value means the key is not written at all, which is a different case from a key
  // holding unreadable text.
  struct Case {
    const char* name;
    std::optional<std::string> current, legacyV4, legacyV3;
    bool restored;
  };
  const Case cases[] = {
      {"only the older v4 copy", std::nullopt, valid, std::nullopt, true},
      {"only the v3 format", std::nullopt, std::nullopt, valid, false},
      {"an unreadable current copy hides a good older one", std::string("{broken"), valid, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The save must finish and the view model must go before the keys are cleared, or a late write
    // could put the current copy back and spoil the row.
    vm->waitForWorldSave();
    vm.reset();
    harness.reopenPreferences();
    // Removes everything, so neither the previous row nor the last run leaves a copy behind.
    for (const auto& key : harness.prefs->keys()) harness.prefs->remove(key);
    if (c.current) harness.prefs->setData(worldKey, *c.current);
    if (c.legacyV4) harness.prefs->setData("brevani.savedWorldSnapshot.v4", *c.legacyV4);
    if (c.legacyV3) harness.prefs->setData("brevani.savedWorldSnapshot.v3", *c.legacyV3);
    vm = startViewModel();
    // In the last row a readable older copy is present and still not used: the reader does not
    // fall back once the current key exists.
    EXPECT_EQ(vm->engine().hasPlacedHomeBase(), c.restored);
    if (c.restored) {
      EXPECT_EQ(reserve(), reserveThen);
    }
  }
}

TEST(WorldSaveWorkerTest, TheLatestWorldWinsWhileTheEngineKeepsChanging) {
  InMemoryPreferenceStore store;
  ManualClock clock{Date(700000000)};
  GameWorldEngine engine(false, 2, clock);
  engine.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Tester", 1, clock.now());
  {
    // The inner scope destroys the worker before the store is read below.
    WorldSaveWorker worker(store, worldKey);
    for (int i = 0; i < 200; ++i) {
      engine.grantBonusLR(1, std::string(GameWorldEngine::localPlayerID));
      // Each call hands over a snapshot of its own while the loop goes on changing the engine.
      // Saves in between may be skipped; the final one may not.
      worker.save(engine.exportSnapshot(25.75, -80.13));
    }
    worker.waitUntilIdle();
    EXPECT_TRUE(worker.takeFailures().empty());
  }
  const auto stored = json::decodeText<GameWorldSnapshot>(*store.data(worldKey));
  GameWorldEngine reloaded(false, 2, clock);
  reloaded.restore(stored);
  // Compared with the engine as the loop left it, so an earlier snapshot written last would show
  // up as a lower balance.
  EXPECT_EQ(reloaded.players().at(std::string(GameWorldEngine::localPlayerID)).lrBalance,
            engine.players().at(std::string(GameWorldEngine::localPlayerID)).lrBalance);
}

// Counts the pieces a streamed write hands over, and the largest.
class PieceCountingStore final : public PreferenceStore {
 public:
  // Wraps the sink that the base class supplies: each piece is counted, measured and then passed
  // on, so the stored value is the same as without counting.
  void setDataWritten(std::string_view key, const std::function<void(const DataSink&)>& write) override {
    PreferenceStore::setDataWritten(key, [&](const DataSink& sink) {
      write([&](std::string_view piece) {
        ++pieces;
        largest = std::max(largest, piece.size());
        sink(piece);
      });
    });
  }
  std::size_t pieces = 0;
  std::size_t largest = 0;

 protected:
  // Nothing goes to disk; the value stays in the memory of the base class, where data() finds it.
  void persist(const std::string&, const PreferenceValue*) override {}
};

TEST(WorldSaveWorkerTest, ALargeWorldGoesToTheStoreInPiecesAsItIsEncoded) {
  PieceCountingStore store;
  ManualClock clock{Date(700000000)};
  GameWorldEngine engine(false, 2, clock);
  engine.setupSoloPlayerWorld(HexCoordinate(0, 0), false, false, "Tester", 1, clock.now());
  // Adds 100 × 100 = 10,000 tiles with q and r from 10 to 109, to make the encoded text large.
  for (std::int64_t q = 0; q < 100; ++q) {
    for (std::int64_t r = 0; r < 100; ++r) engine.setTile(HexTile::generateWildTile({q + 10, r + 10}));
  }
  const GameWorldSnapshot snapshot = engine.exportSnapshot(25.75, -80.13);
  const std::string whole = json::encodeText(snapshot);
  // 3u << 20 is 3,145,728 bytes. Below that size the count of pieces checked at the end would
  // prove nothing.
  ASSERT_GT(whole.size(), 3u << 20);
  {
    WorldSaveWorker worker(store, worldKey);
    worker.save(snapshot);
    worker.waitUntilIdle();
    EXPECT_TRUE(worker.takeFailures().empty());
    // The result is optional, so this demands that a write took place and that it succeeded.
    EXPECT_EQ(worker.takeLastResult(), true);
  }
  EXPECT_EQ(store.data(worldKey), whole);
  // Never the whole text at once: pieces of about a megabyte.
  EXPECT_GE(store.pieces, 3u);
  // 2u << 20 is 2,097,152 bytes, less than the whole text, so a write in one piece fails here as
  // well as on the count.
  EXPECT_LT(store.largest, 2u << 20);
}

}  // namespace
}  // namespace tilora::app
