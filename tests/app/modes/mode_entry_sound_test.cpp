// The first action of a mode is heard. A sound server drops the opening of a
// new stream (on PulseAudio the first sound of a fresh stream came out with
// its first 86 to 203 frames missing, a later one whole), so a short cue that
// opens the stream itself is cut or lost. Here the output is a stand-in
// server: it loses the first buffer pulled after each start, and records the
// rest.
#include <gtest/gtest.h>

#include <cmath>

#include "app/viewmodel/service_adapters.hpp"
#include "core/modes/solo_battle_scenario_builder.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/fake_audio_output.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct ModeEntryStream {
  static constexpr std::size_t bufferFrames = 3528;  // the sink's 80 ms
  AudioMixer* mixer = nullptr;
  bool running = false;
  bool opening = false;
  int starts = 0;
  std::vector<float> lost;
  std::vector<float> heard;

  // The server takes one buffer from the stream.
  void pull() {
    if (!running) return;
    std::vector<float> block(bufferFrames);
    mixer->render(block.data(), block.size());
    std::vector<float>& into = opening ? lost : heard;
    into.insert(into.end(), block.begin(), block.end());
    opening = false;
  }
};

class ModeEntryOutput final : public AudioOutput {
 public:
  explicit ModeEntryOutput(ModeEntryStream& stream) : stream_(stream) {}
  bool start() override {
    ++stream_.starts;
    stream_.running = true;
    stream_.opening = true;
    return true;
  }
  bool isRunning() const override { return stream_.running; }

 private:
  ModeEntryStream& stream_;
};

float loudestModeEntrySample(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

struct ModeEntrySoundTest : WorldLoopTest {
  AudioFixture fixture;
  ModeEntryStream stream;
  std::unique_ptr<AudioService> service;
  std::unique_ptr<AudioServiceAdapter> port;

  void SetUp() override {
    service = std::make_unique<AudioService>(fixture.preferences, fixture.uptime,
                                             [this](AudioMixer& mixer) -> std::unique_ptr<AudioOutput> {
                                               stream.mixer = &mixer;
                                               return std::make_unique<ModeEntryOutput>(stream);
                                             });
    port = std::make_unique<AudioServiceAdapter>(*service);
    harness.audioPort = port.get();
    WorldLoopTest::SetUp();
    vm->completeLaunchSplash();
  }
  void TearDown() override {
    if (vm) vm->waitForWorldSave();
    vm.reset();
  }

  // The sink keeps pulling while the player looks at the board.
  void playFor(int buffers) {
    for (int i = 0; i < buffers; ++i) stream.pull();
  }
};

TEST_F(ModeEntrySoundTest, TheFirstActionOfABattleIsHeardWhole) {
  ASSERT_TRUE(isHomeHub(vm->navigationStage()));
  ASSERT_EQ(stream.starts, 0) << "nothing has sounded at the hub";

  vm->modes().startSoloBattle(SoloBattleDifficulty::casual, true);
  playFor(3);
  const std::uint64_t before = service->mixer().startedSounds();
  const HexCoordinate home = SoloBattleScenarioBuilder::playerStartCoordinate;
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  ASSERT_GT(service->mixer().startedSounds(), before) << "the grow plays a cue";
  const std::string cue = service->mixer().lastStartedLabel();
  playFor(40);

  EXPECT_EQ(stream.starts, 1);
  EXPECT_EQ(loudestModeEntrySample(stream.lost), 0.0f) << "the opening of the stream swallowed part of " << cue;
  EXPECT_GT(loudestModeEntrySample(stream.heard), 0.01f) << cue << " was not heard";
  EXPECT_EQ(service->mixer().playingVoices(), 0);
}

}  // namespace
}  // namespace tilora::app
