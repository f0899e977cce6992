// The view model's geography refresh: the fallback given at once, the
// classifier's answer applied to wild tiles only, nothing done while a home
// base is placed or a mode owns the engine, and late answers dropped when
// they no longer fit. Then the same through a whole view model.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/geography_refresh.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// Keeps a decision table by canonical hex and holds each question's answer
// callback for the test to call.
class RecordingClassifier final : public GeographyClassifierPort {
 public:
  // Looked up with the hex that cachedBiome receives, so a test must enter canonical coordinates,
  // not the host's local ones.
  std::map<HexCoordinate, TerrainBiome> decided;
  struct Question {
    std::vector<HexCoordinate> hexes;
    GeoCoordinate anchor;
    // Kept after use, so a test can call it late, more than once or not at all.
    BiomesResolved answer;
  };
  std::vector<Question> questions;

  std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool) override {
    const auto it = decided.find(global);
    if (it == decided.end()) return std::nullopt;
    return it->second;
  }
  // Returns without answering, which leaves the time between question and answer open for the test
  // to inspect or disturb.
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor, BiomesResolved done) override {
    questions.push_back({hexes, anchor, std::move(done)});
  }
};

class FakeHost final : public GeographyRefreshHost {
 public:
  bool placing = false;
  bool session = false;
  GeoCoordinate anchor{48.8566, 2.3522};
  // Two rings around the centre: 1 + 6 + 12 = 19 tiles. Declared before the engine and filled
  // before the constructor body, which loops over it.
  std::vector<HexCoordinate> visible = HexCoordinate(0, 0).hexesWithin(2);
  GameWorldEngine engine{false, 2};
  RecordingClassifier classifier;
  int answersApplied = 0;

  FakeHost() {
    // Desert is not among the outcomes of the terrestrial fallback, so a tile that still shows it
    // was left alone by the refresh.
    for (HexCoordinate c : visible) engine.setTile(HexTile::generateWildTile(c, TerrainBiome::desert, c));
  }
  bool isPlacingHomeBase() const override { return placing; }
  bool isModeSessionRunning() const override { return session; }
  GeoCoordinate anchorCoordinate() const override { return anchor; }
  std::vector<HexCoordinate> visibleTileCoordinates() override { return visible; }
  GameWorldEngine& geographyEngine() override { return engine; }
  GeographyClassifierPort& geographyClassifierPort() override { return classifier; }
  void geographyAnswerApplied() override { ++answersApplied; }

  // Dereferences the lookup directly, so the tile must already be in the engine.
  TerrainBiome biomeAt(HexCoordinate c) const { return engine.tiles().find(c)->biome; }
  // Gives the tile to the local player, which takes it out of the wild tiles that the refresh may
  // change.
  void own(HexCoordinate c) {
    engine.withMutableTile(c, [](HexTile& t) {
      t.ownership = TileOwnership::owned(std::string(GameWorldEngine::localPlayerID));
      t.lr = 2;
    });
  }
  void refresh() {
    // The second argument is asked for the host when an answer arrives. Returning null stands for
    // a destroyed host while the fake stays alive for the test to read.
    refreshVisibleTilesGeography(*this, [this]() -> GeographyRefreshHost* { return gone ? nullptr : this; });
  }
  bool gone = false;
};

TEST(GeographyRefresh, UndecidedTilesShowTheClassifiersFallbackAtOnceAndItsAnswerLater) {
  FakeHost host;
  const HexCoordinate decidedTile(1, 0);
  // The stored decision is beach, yet the tile is expected to remain desert below: the refresh
  // does not put the fallback on a decided tile, nor does it copy the stored biome at once.
  host.classifier.decided[decidedTile.canonicalGlobalCoordinate(host.anchor)] = TerrainBiome::beach;
  host.own(HexCoordinate(0, 1));
  host.refresh();

  for (HexCoordinate c : host.visible) {
    if (c == decidedTile || c == HexCoordinate(0, 1)) {
      EXPECT_EQ(host.biomeAt(c), TerrainBiome::desert) << c.id();  // left as it was
    } else {
      EXPECT_EQ(host.biomeAt(c), MapGeographyClassifier::terrestrialFallbackBiome(c, host.anchor)) << c.id();
    }
  }
  ASSERT_EQ(host.classifier.questions.size(), 1u);
  // The question lists every visible tile, including the decided and the owned one; sorting out is
  // left to the classifier and to the step that applies the answer.
  EXPECT_EQ(host.classifier.questions[0].hexes, host.visible);
  EXPECT_EQ(host.classifier.questions[0].anchor, host.anchor);

  // The answer also names the owned tile (0, 1), to show that ownership is checked again when the
  // answer is applied.
  host.classifier.questions[0].answer({{HexCoordinate(0, 0), TerrainBiome::lakeAndRiver},
                                       {HexCoordinate(-1, 1), TerrainBiome::beach},
                                       {HexCoordinate(0, 1), TerrainBiome::lakeAndRiver}});
  EXPECT_EQ(host.biomeAt(HexCoordinate(0, 0)), TerrainBiome::lakeAndRiver);
  EXPECT_EQ(host.biomeAt(HexCoordinate(-1, 1)), TerrainBiome::beach);
  EXPECT_EQ(host.biomeAt(HexCoordinate(0, 1)), TerrainBiome::desert);  // owned: kept
  EXPECT_EQ(host.answersApplied, 1);

  // An empty answer still redraws and saves.
  host.classifier.questions[0].answer({});
  EXPECT_EQ(host.answersApplied, 2);
}

TEST(GeographyRefresh, TheFallbackFollowsThePlaceNotThePlayersAnchor) {
  FakeHost a, b;
  // b's grid is anchored one cell east of a's: its (0, 0) is a's (1, 0).
  b.anchor = HexCoordinate(1, 0).centerCoordinate(a.anchor);
  // Each pair names the same ground: moving the origin by (1, 0) turns a's (4, -3) into b's (3,
  // -3). That cell lies beyond the two rings that the constructor fills with desert.
  a.visible = {HexCoordinate(1, 0), HexCoordinate(4, -3)};
  b.visible = {HexCoordinate(0, 0), HexCoordinate(3, -3)};
  a.refresh();
  b.refresh();
  EXPECT_EQ(a.biomeAt(HexCoordinate(1, 0)), b.biomeAt(HexCoordinate(0, 0)));
  EXPECT_EQ(a.biomeAt(HexCoordinate(4, -3)), b.biomeAt(HexCoordinate(3, -3)));
  // Equal canonical hexes are the reason the biomes agree, since the fallback is worked out from
  // the canonical hex.
  EXPECT_EQ(HexCoordinate(4, -3).canonicalGlobalCoordinate(a.anchor),
            HexCoordinate(3, -3).canonicalGlobalCoordinate(b.anchor));
}

TEST(GeographyRefresh, NothingIsReclassifiedWhilePlacingOrInAModeSession) {
  // The first pass sets the placing flag and the second the session flag, each on a fresh host, so
  // either one alone has to stop the refresh.
  for (int which = 0; which < 2; ++which) {
    FakeHost host;
    (which == 0 ? host.placing : host.session) = true;
    host.refresh();
    EXPECT_TRUE(host.classifier.questions.empty());
    for (HexCoordinate c : host.visible) EXPECT_EQ(host.biomeAt(c), TerrainBiome::desert);
  }
}

TEST(GeographyRefresh, LateAnswersThatNoLongerFitAreDropped) {
  struct Case {
    const char* what;
    // Runs after the question is asked and before it is answered.
    std::function<void(FakeHost&)> meanwhile;
  };
  // Each case makes the answer unfit in a different way. After re-anchoring, for example, the
  // coordinate (0, 0) still exists but names ground five cells away, so the biome would land on
  // the wrong place.
  const std::vector<Case> cases = {
      {"home-base placement started", [](FakeHost& h) { h.placing = true; }},
      {"a mode session took the engine", [](FakeHost& h) { h.session = true; }},
      {"the grid was re-anchored", [](FakeHost& h) { h.anchor = HexCoordinate(5, 0).centerCoordinate(h.anchor); }},
      {"the view model is gone", [](FakeHost& h) { h.gone = true; }},
  };
  for (const Case& c : cases) {
    FakeHost host;
    host.refresh();
    ASSERT_EQ(host.classifier.questions.size(), 1u);
    const TerrainBiome before = host.biomeAt(HexCoordinate(0, 0));
    // Chosen to differ from the current biome; if the two were equal, an applied answer would look
    // just like a dropped one.
    const TerrainBiome answer = before == TerrainBiome::swamp ? TerrainBiome::beach : TerrainBiome::swamp;
    c.meanwhile(host);
    host.classifier.questions[0].answer({{HexCoordinate(0, 0), answer}});
    EXPECT_EQ(host.biomeAt(HexCoordinate(0, 0)), before) << c.what;
    EXPECT_EQ(host.answersApplied, 0) << c.what;
  }
}

// The whole view model: after a home base is placed, the refresh asks about
// the tiles the player sees, and a late answer lands on the wild ones.
struct NoCommands : ViewCoreCommands {
  void claimWildTileFromSource(HexCoordinate, HexCoordinate) override {}
  void syncPlacedHomeBaseToServer() override {}
};

TEST(GameViewModelGeography, ThePlacedWorldIsClassifiedAndTheAnswerLandsOnWildTiles) {
  QTemporaryDir dir;
  // The store, clock and commands are handed over as pointers, so they are declared before the
  // view model and outlive it.
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(725000000)};
  NoCommands commands;
  GameViewModel::Dependencies deps;
  deps.preferences = &prefs;
  deps.clock = &clock;
  auto recording = std::make_unique<RecordingClassifier>();
  // Taken before ownership moves into the dependencies. It stays valid while the view model holds
  // the classifier, so it must not be used after the reset below.
  RecordingClassifier& classifier = *recording;
  deps.services.geographyClassifier = std::move(recording);
  auto vm = std::make_unique<GameViewModel>(std::move(deps));
  vm->setViewCoreCommands(&commands);
  ASSERT_TRUE(vm->isPlacingHomeBase());

  vm->tile().confirmHomeBasePlacement();
  ASSERT_FALSE(vm->isPlacingHomeBase());
  ASSERT_FALSE(classifier.questions.empty());
  // The latest question is used because placing the base may ask more than once. This is a
  // reference into the classifier's own list and ends with it.
  const RecordingClassifier::Question& asked = classifier.questions.back();
  EXPECT_EQ(asked.anchor, vm->anchorCoordinate());
  std::vector<HexCoordinate> visible;
  for (const HexTile& tile : vm->visibleTiles()) visible.push_back(tile.coordinate());
  EXPECT_EQ(asked.hexes, visible);

  // A wild tile next to the home territory, and the home base itself.
  HexCoordinate wild = visible.front();
  for (HexCoordinate c : visible) {
    if (!vm->engine().tiles().find(c)->ownership.ownerID()) wild = c;
  }
  ASSERT_FALSE(vm->engine().tiles().find(wild)->ownership.ownerID());
  const TerrainBiome homeBiome = vm->engine().tiles().find(HexCoordinate(0, 0))->biome;
  const int version = vm->stateVersion();
  asked.answer({{wild, TerrainBiome::swamp}, {HexCoordinate(0, 0), TerrainBiome::swamp}});
  EXPECT_EQ(vm->engine().tiles().find(wild)->biome, TerrainBiome::swamp);
  EXPECT_EQ(vm->engine().tiles().find(HexCoordinate(0, 0))->biome, homeBiome);
  // One step for the whole answer, although it named two tiles and one of them was refused.
  EXPECT_EQ(vm->stateVersion(), version + 1);

  // Gone view model: the answer does nothing.
  const auto answer = asked.answer;
  vm.reset();
  answer({{wild, TerrainBiome::desert}});
}

}  // namespace
}  // namespace tilora::app
