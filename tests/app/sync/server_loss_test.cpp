// A server that answers with valid but empty data must not cost the player
// the world. Against the loopback backend in its two such modes (every read
// empty; reads that leave out our player's rows), on each of the four roads
// by which an answer can find the player gone (the shard pull, the
// connection check, the presence beat, the turn-advance write): one answer
// changes nothing; a second one a polling tick later resets the device, but
// only after every stored key was copied aside, and the copy puts the world
// back byte for byte.
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"

namespace tilora::app::testing {
namespace {

using Keys = std::map<std::string, PreferenceValue>;

Keys programKeys(const PreferenceStore& store) {
  Keys out;
  for (const std::string& key : store.keys()) {
    if (!key.starts_with("tilora.") && !key.starts_with("brevani.")) continue;
    if (auto value = store.value(key)) out.emplace(key, std::move(*value));
  }
  return out;
}

struct LossMode {
  const char* name;
  void (*apply)(tilora::testing::LoopbackBackend&);
};

const LossMode lossModes[] = {
    {"empty reads", [](tilora::testing::LoopbackBackend& backend) { backend.setEmptyReads(true); }},
    {"reads without our player",
     [](tilora::testing::LoopbackBackend& backend) {
       backend.hideFromReads("id", remoteID);
       backend.hideFromReads("owner_id", remoteID);
     }},
};

enum class Road { shardPull, connection, presence, turnAdvance };
const char* roadName(Road road) {
  switch (road) {
    case Road::shardPull: return "shard pull";
    case Road::connection: return "connection";
    case Road::presence: return "presence";
    case Road::turnAdvance: return "turn advance";
  }
  return "";
}

class ServerLossTest : public LiveWorldTest, public ::testing::WithParamInterface<std::tuple<int, Road>> {
 protected:
  // One answer of the server on the road under test, waited for.
  void askOnce() {
    switch (std::get<1>(GetParam())) {
      case Road::shardPull: pull(false); break;
      case Road::connection: {
        bool done = false;
        sync().connectAndVerifyServer([&] { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
        break;
      }
      case Road::presence: sync().touchLocalPlayerPresence(); break;
      case Road::turnAdvance: vm->onlineSync().syncTurnAdvanceToServer(); break;
    }
    ASSERT_TRUE(idle());
  }
};

TEST_P(ServerLossTest, OneAnswerChangesNothingAndTheResetAfterASecondKeepsACopyThatRestoresTheWorld) {
  const LossMode& mode = lossModes[std::get<0>(GetParam())];
  SCOPED_TRACE(mode.name);
  startPlaced();
  ASSERT_TRUE(idle());
  vm->waitForWorldSave();
  const std::size_t ownedBefore = vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID));
  ASSERT_GT(ownedBefore, 0u);
  const Keys before = programKeys(*harness.prefs);
  const auto worldBefore = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  ASSERT_TRUE(worldBefore);

  mode.apply(backend);
  askOnce();
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_EQ(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), ownedBefore);
  vm->waitForWorldSave();
  EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), worldBefore);
  EXPECT_TRUE(vm->settings().resetBackups().empty());

  // The same answer again, a polling tick later.
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  askOnce();
  ASSERT_EQ(vm->backendResetGeneration(), 1);
  EXPECT_TRUE(vm->isPlacingHomeBase());
  // Told what happened, and where the copy is.
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_NE(vm->errorBanner()->find("Storage"), std::string::npos);
  ASSERT_FALSE(vm->inboxItems().empty());
  EXPECT_EQ(vm->inboxItems().front().title, "Your world was kept aside");

  const auto copies = vm->settings().resetBackups();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(copies[0].holdsWorld);
  EXPECT_EQ(copies[0].keyCount, before.size());
  // Every key the wipe removed is in the copy, value and type alike.
  InMemoryPreferenceStore scratch;
  scratch.setData(copies[0].key, *harness.prefs->data(copies[0].key));
  restorePreferenceBackup(scratch, copies[0].key);
  EXPECT_EQ(programKeys(scratch), before);

  // Put back on the device, the world is the one from before the reset.
  ASSERT_TRUE(idle());
  ASSERT_TRUE(vm->settings().restoreResetBackup(copies[0].key));
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), ownedBefore);
  EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), worldBefore);
}

INSTANTIATE_TEST_SUITE_P(ModesAndRoads, ServerLossTest,
                         ::testing::Combine(::testing::Values(0, 1),
                                            ::testing::Values(Road::shardPull, Road::connection, Road::presence,
                                                              Road::turnAdvance)),
                         [](const auto& info) {
                           std::string name = std::string(lossModes[std::get<0>(info.param)].name) + "_" +
                                              roadName(std::get<1>(info.param));
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A read that finds the row in between starts the count again.
TEST_F(LiveWorldTest, AReadThatFindsThePlayerInBetweenStartsTheCountAgain) {
  startPlaced();
  ASSERT_TRUE(idle());
  const std::vector<Json> players = backend.rows("players");
  const std::vector<Json> tiles = backend.rows("hex_tiles");
  backend.setRows("players", {});
  backend.setRows("hex_tiles", {});
  pull(false);
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  backend.setRows("players", players);
  backend.setRows("hex_tiles", tiles);
  pull(false);
  backend.setRows("players", {});
  backend.setRows("hex_tiles", {});
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  pull(false);
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_FALSE(vm->isPlacingHomeBase());
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  pull(false);
  EXPECT_EQ(vm->backendResetGeneration(), 1);
}

}  // namespace
}  // namespace tilora::app::testing
