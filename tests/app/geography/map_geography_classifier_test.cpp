// The geography classifier on a manual runner: the decision rules in their
// order, the start delay and cancellation of batches, the stored decision
// cache and its delayed save, and whole classifications of known places
// through the offline map image.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QThread>
#include <atomic>

#include "app/services/geography/map_geography_classifier.hpp"
#include "app/services/geography/terrain_fallback.hpp"
#include "core/base/json.hpp"
#include "tests/app/geography/manual_geography_runner.hpp"

namespace tilora::app {
namespace {

using testing::ManualGeographyRunner;

// These colours are 0xAARRGGBB and opaque. They stand in for map pixels and have to fall clearly
// on the intended side of the classifier's colour tests.
constexpr QRgb kPlain = 0xFFC8C8C8;  // neither water nor park
constexpr QRgb kWater = 0xFF285AC8;
constexpr QRgb kPark = 0xFF3C7846;
// One degree on a sphere of radius 6371 km: 6371000 * pi / 180 = 111194.93.
constexpr double kMetersPerDegree = 111194.93;  // along a meridian, on the sphere of the distance

TEST(CoherentRegionNoise, MatchesTheLatticeHashValues) {
  struct Case {
    double q, r;
    std::uint64_t seed;
    double expected;
  };
  // Worked out independently from the lattice hash and the smoothstep blend.
  const Case cases[] = {{0, 0, 101, 0.5988},          {3, -2, 101, 0.1509},           {-5, 7, 277, 0.4121},
                        {0.5, 0.25, 101, 0.658953125}, {-1.7, 2.3, 277, 0.8718653888}, {12.34, -40.5, 101, 0.1744410832}};
  for (const Case& c : cases) {
    // The tolerance is tight enough to notice a different seed, a linear blend or single-precision
    // arithmetic. Changed values would move the fallback biome of places that have no stored
    // decision.
    EXPECT_NEAR(MapGeographyClassifier::coherentRegionNoise(c.q, c.r, c.seed), c.expected, 1e-9) << c.q << "," << c.r;
  }
}

TEST(TerrestrialFallback, FollowsTheTwoNoiseValues) {
  // One cell of each outcome, from the same independent computation.
  EXPECT_EQ(terrestrialFallbackBiome({-30, -30}), TerrainBiome::cobblestone);
  // The three cells share their first coordinate, so the second alone leads to the different
  // outcomes.
  EXPECT_EQ(terrestrialFallbackBiome({-30, -19}), TerrainBiome::grassland);
  EXPECT_EQ(terrestrialFallbackBiome({-30, -7}), TerrainBiome::forestAndJungle);
  // Without an anchor the hex is canonical already; with one it is moved
  // into the global grid first.
  const GeoCoordinate anchor{51.5, -0.12};
  const HexCoordinate local(3, 4);
  // The member overload must agree with the free function once the hex has been moved, so that a
  // place gets one biome whatever grid it is named in.
  EXPECT_EQ(MapGeographyClassifier::terrestrialFallbackBiome(local, anchor),
            terrestrialFallbackBiome(local.canonicalGlobalCoordinate(anchor)));
  EXPECT_EQ(MapGeographyClassifier::terrestrialFallbackBiome({-30, -7}, std::nullopt), TerrainBiome::forestAndJungle);
}

// A mask over the tile's frame with the five sample pixels painted: the
// centre, then 45 % of the way to corners 0, 2, 3 and 5.
CachedSurfaceMask maskWithSamples(HexCoordinate tile, GeoCoordinate anchor, const std::array<QRgb, 5>& samples) {
  // Uses the classifier's own span and size, centred on the tile, so that the painted places match
  // the ones it will sample.
  const SnapshotFrame frame(tile.centerCoordinate(anchor), MapProbes::snapshotSpanMeters, MapProbes::snapshotPoints);
  QImage image(192, 192, QImage::Format_ARGB32);
  // Every pixel not painted below is neither water nor park, so a sample read from the wrong spot
  // shows up as a wrong count.
  image.fill(kPlain);
  const GeoCoordinate c = tile.centerCoordinate(anchor);
  const auto corners = tile.polygonVertices(anchor, 1);
  // Corners 1 and 4 are not sampled. samples[0] belongs to the centre and samples[1] to samples[4]
  // to these corners in this order.
  const std::size_t order[] = {0, 2, 3, 5};
  for (int i = 0; i < 5; ++i) {
    GeoCoordinate p = c;
    if (i > 0) {
      const GeoCoordinate v = corners[order[i - 1]];
      // The plain difference of longitudes works because the anchors used here are far from the
      // antimeridian.
      p = {c.latitude + (v.latitude - c.latitude) * 0.45, c.longitude + (v.longitude - c.longitude) * 0.45};
    }
    const auto [x, y] = frame.point(p);
    // The frame point serves directly as a pixel index, so the image needs one pixel per frame
    // point. Rounding picks the nearest pixel.
    image.setPixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), samples[i]);
  }
  // The result is dereferenced unchecked: extraction is expected to succeed for this format and
  // size.
  return *MapProbes::extractRGBABuffer(image, frame, 0);
}

// Fills water from the centre outwards, then park, and leaves the rest plain: samples(3, 2) gives
// water at the centre and corners 0 and 2, park at corners 3 and 5. The two counts must not add up
// to more than five, the size of the array.
std::array<QRgb, 5> samples(int water, int park) {
  std::array<QRgb, 5> out{kPlain, kPlain, kPlain, kPlain, kPlain};
  int i = 0;
  for (; i < water; ++i) out[i] = kWater;
  for (int p = 0; p < park; ++p, ++i) out[i] = kPark;
  return out;
}

// Going due north changes the latitude alone, so no correction for the narrowing of longitude is
// needed: 20 m is 20 / 111194.93, about 0.00018 degrees.
PointOfInterest poiNorth(GeoCoordinate from, double meters, PointOfInterestCategory category) {
  return {GeoCoordinate{from.latitude + meters / kMetersPerDegree, from.longitude}, category};
}

TEST(MapGeographyClassifierRules, EvidenceIsReadInItsOrder) {
  const GeoCoordinate anchor{47.37, 8.54};
  const HexCoordinate tile(2, -1);
  const GeoCoordinate c = tile.centerCoordinate(anchor);
  using C = PointOfInterestCategory;
  struct Case {
    const char* name;
    // Empty means that no snapshot was available, which differs from a mask whose samples are all
    // plain.
    std::optional<std::array<QRgb, 5>> surface;
    std::vector<PointOfInterest> pois;
    // Empty means that the evidence does not settle the tile and the caller has to fall back.
    std::optional<TerrainBiome> expected;
  };
  // Water is read first: four or five samples make a lake, one to three a beach, whatever else is
  // near. Then come the points in list order, and last the park samples, where four or five give
  // forest, three grassland and two nothing. A national park at 37 m still counts, a campground at
  // 39 m does not. In the "first usable point" case the beach 1 m away loses because it is listed
  // last.
  const std::vector<Case> cases = {
      {"four water pixels", samples(4, 0), {}, TerrainBiome::lakeAndRiver},
      {"five water pixels", samples(5, 0), {}, TerrainBiome::lakeAndRiver},
      {"three water pixels", samples(3, 2), {}, TerrainBiome::beach},
      {"one water pixel beats a park nearby", samples(1, 4), {poiNorth(c, 10, C::park)}, TerrainBiome::beach},
      {"campground 20 m away", samples(0, 0), {poiNorth(c, 20, C::campground)}, TerrainBiome::forestAndJungle},
      {"campground 39 m away and 3 park pixels", samples(0, 3), {poiNorth(c, 39, C::campground)},
       TerrainBiome::grassland},
      {"five park pixels", samples(0, 5), {}, TerrainBiome::forestAndJungle},
      {"four park pixels", samples(0, 4), {}, TerrainBiome::forestAndJungle},
      {"two park pixels and nothing near", samples(0, 2), {}, std::nullopt},
      {"beach point before green cover", samples(0, 5), {poiNorth(c, 30, C::beach)}, TerrainBiome::beach},
      {"first usable point wins",
       samples(0, 0),
       {PointOfInterest{std::nullopt, C::beach}, poiNorth(c, 5, C::other), poiNorth(c, 37, C::nationalPark),
        poiNorth(c, 1, C::beach)},
       TerrainBiome::forestAndJungle},
      {"no mask: a park point still counts", std::nullopt, {poiNorth(c, 12, C::park)}, TerrainBiome::forestAndJungle},
      {"no mask and nothing near", std::nullopt, {poiNorth(c, 60, C::beach)}, std::nullopt},
  };
  for (const Case& k : cases) {
    // Declared outside the call so that the pointer passed on stays valid during it; a null
    // pointer says there is no mask.
    std::optional<CachedSurfaceMask> mask;
    if (k.surface) mask = maskWithSamples(tile, anchor, *k.surface);
    EXPECT_EQ(MapGeographyClassifier::decideFromEvidence(tile, anchor, mask ? &*mask : nullptr, k.pois), k.expected)
        << k.name;
  }
}

TEST(MapGeographyClassifierRules, AMaskThatMissesTheTileLeavesThePointsToDecide) {
  const GeoCoordinate anchor{47.37, 8.54};
  // Forty cells from the tile the mask is centred on, so the samples fall outside its frame.
  const HexCoordinate far(40, 0);
  const CachedSurfaceMask water = maskWithSamples(HexCoordinate(0, 0), anchor, samples(5, 0));
  // Samples that cannot be read give no evidence either way. The five water pixels belong to
  // another tile and must not make this one a lake.
  EXPECT_EQ(MapGeographyClassifier::decideFromEvidence(far, anchor, &water, {}), std::nullopt);
  EXPECT_EQ(MapGeographyClassifier::decideFromEvidence(
                far, anchor, &water, {poiNorth(far.centerCoordinate(anchor), 3, PointOfInterestCategory::beach)}),
            TerrainBiome::beach);
}

// A snapshot source answering one flat colour, or failing.
class FlatSnapshots final : public MapSnapshotSource {
 public:
  // With a colour each snapshot succeeds; with an empty value each one fails, as if no map could
  // be drawn.
  explicit FlatSnapshots(std::optional<QRgb> color) : color_(color) {}
  // The frame is ignored, so every tile of a batch sees the same surface wherever it lies.
  std::optional<QImage> snapshot(const SnapshotFrame&) override {
    if (!color_) return std::nullopt;
    QImage image(192, 192, QImage::Format_ARGB32);
    image.fill(*color_);
    return image;
  }

 private:
  std::optional<QRgb> color_;
};

// Collects one entry per callback, so a test can tell no answer from an empty one. The sink
// captures this object, which must therefore outlive any call of the callback.
struct Answers {
  std::vector<ResolvedBiomes> received;
  MapGeographyClassifier::BiomesResolved sink() {
    return [this](const ResolvedBiomes& biomes) { received.push_back(biomes); };
  }
};

class MapGeographyClassifierTest : public ::testing::Test {
 protected:
  // Shared by the classifiers a test creates, which lets a second one read what the first has
  // saved.
  InMemoryPreferenceStore prefs;
  // Held by the fixture as well as by the runner, so the queues can still be read and run after a
  // classifier is gone.
  std::shared_ptr<ManualGeographyRunner::State> clock = std::make_shared<ManualGeographyRunner::State>();

  std::unique_ptr<MapGeographyClassifier> make(std::unique_ptr<MapSnapshotSource> snapshots) {
    MapGeographyClassifier::Parts parts;
    parts.snapshots = std::move(snapshots);
    // Replaces the threaded runner: without it the delays and jobs would depend on real time.
    parts.runner = std::make_unique<ManualGeographyRunner>(clock);
    return std::make_unique<MapGeographyClassifier>(prefs, std::move(parts));
  }
  std::unique_ptr<MapGeographyClassifier> makeWater() { return make(std::make_unique<FlatSnapshots>(kWater)); }
  // Lets the start delay pass and runs the work and its answer.
  void settle(double seconds = MapGeographyClassifier::startDelaySeconds) {
    // The order matters: the delay's timer is what queues the work, so draining first would find
    // nothing to run. The default time covers the start delay but not the later save.
    testing::advance(*clock, seconds);
    testing::drain(*clock);
  }
};

const GeoCoordinate kAnchor{45.4642, 9.19};

TEST_F(MapGeographyClassifierTest, ABurstClassifiesOnceForTheLastCall) {
  auto classifier = makeWater();
  Answers answers;
  classifier->classifyHexes({HexCoordinate(0, 0), HexCoordinate(1, 0)}, kAnchor, answers.sink());
  testing::advance(*clock, 0.05);
  classifier->classifyHexes({HexCoordinate(5, 5)}, kAnchor, answers.sink());
  // The first call's delay has passed: it was cancelled in its sleep.
  testing::advance(*clock, 0.07);
  // With a delay of 0.12 s the first call was due at 0.12 and the second, made at 0.05, is due at
  // 0.17. Now it is 0.12 and nothing has been queued.
  EXPECT_TRUE(clock->work.empty());
  settle(0.05);
  // Both calls share one sink, so a single entry shows that the replaced batch did not answer, not
  // even with an empty result.
  ASSERT_EQ(answers.received.size(), 1u);
  EXPECT_EQ(answers.received[0], (std::map<HexCoordinate, TerrainBiome>{{{5, 5}, TerrainBiome::lakeAndRiver}}));
  // The tiles of the replaced batch were not decided in silence either, so a later question can
  // still ask for them.
  EXPECT_FALSE(classifier->cachedBiome(HexCoordinate(0, 0), kAnchor).has_value());
}

TEST_F(MapGeographyClassifierTest, DecidedTilesStartNothingAndLeaveARunningBatchAlone) {
  auto classifier = makeWater();
  Answers first, second;
  // Locking decides the tile beforehand, so the later question about it has nothing left to
  // classify.
  classifier->lockBiome(TerrainBiome::desert, HexCoordinate(9, 9), kAnchor);
  classifier->classifyHexes({HexCoordinate(0, 0)}, kAnchor, first.sink());
  testing::advance(*clock, 0.1);
  // Asked 0.1 s into the first batch's delay of 0.12 s. If this call cancelled or restarted it,
  // the remaining 0.02 s would not be enough for an answer.
  classifier->classifyHexes({HexCoordinate(9, 9)}, kAnchor, second.sink());
  settle(0.02);
  ASSERT_EQ(first.received.size(), 1u);
  EXPECT_EQ(first.received[0].at(HexCoordinate(0, 0)), TerrainBiome::lakeAndRiver);
  // A question with no undecided tile gets no callback at all, so a caller must not wait for one.
  EXPECT_TRUE(second.received.empty());
  EXPECT_EQ(classifier->cachedBiome(HexCoordinate(9, 9), kAnchor), TerrainBiome::desert);
}

TEST_F(MapGeographyClassifierTest, AnswersAreKeyedByTheLocalTilesAndOnlyTheUndecidedOnes) {
  auto classifier = makeWater();
  // An anchor far from the global grid's origin makes local and canonical coordinates differ, so
  // mixing them up would show.
  const GeoCoordinate anchor{-34.6037, -58.3816};
  classifier->lockBiome(TerrainBiome::swamp, HexCoordinate(1, 1), anchor);
  Answers answers;
  classifier->classifyHexes({HexCoordinate(1, 1), HexCoordinate(-2, 3)}, anchor, answers.sink());
  settle();
  ASSERT_EQ(answers.received.size(), 1u);
  // The locked tile (1, 1) is left out, and the other appears under the local coordinate it was
  // asked by.
  EXPECT_EQ(answers.received[0], (std::map<HexCoordinate, TerrainBiome>{{{-2, 3}, TerrainBiome::lakeAndRiver}}));
  // Stored under the canonical hex, found again from another anchor.
  const HexCoordinate global = HexCoordinate(-2, 3).canonicalGlobalCoordinate(anchor);
  // Without an anchor the hex is taken as canonical already, so this reads the stored key
  // directly.
  EXPECT_EQ(classifier->cachedBiome(global, std::nullopt), TerrainBiome::lakeAndRiver);
}

// The refresh writes the answer in its order: it comes by coordinate with
// each tile once, however the question listed them.
TEST_F(MapGeographyClassifierTest, AnAnswerListsEachTileOnceByCoordinate) {
  auto classifier = makeWater();
  Answers answers;
  // The tile (3, -1) is listed twice, and the order is deliberately not sorted.
  classifier->classifyHexes({HexCoordinate(3, -1), HexCoordinate(-2, 5), HexCoordinate(3, -1), HexCoordinate(0, 0),
                             HexCoordinate(-2, 4)},
                            kAnchor, answers.sink());
  settle();
  ASSERT_EQ(answers.received.size(), 1u);
  std::vector<HexCoordinate> order;
  for (const auto& [tile, biome] : answers.received[0]) order.push_back(tile);
  // Sorted by the first coordinate, then the second: (-2, 4) comes before (-2, 5), and both before
  // (0, 0).
  EXPECT_EQ(order, (std::vector<HexCoordinate>{{-2, 4}, {-2, 5}, {0, 0}, {3, -1}}));
  EXPECT_FALSE(answers.received[0].contains(HexCoordinate(1, 1)));
}

TEST_F(MapGeographyClassifierTest, APlaceDecidedMeanwhileKeepsThatDecision) {
  auto classifier = makeWater();
  Answers answers;
  classifier->classifyHexes({HexCoordinate(0, 0), HexCoordinate(0, 1)}, kAnchor, answers.sink());
  // Passes the start delay without draining, so the job is queued but has not run yet.
  testing::advance(*clock, 0.12);
  // Decided by a placement between the probes' start and the decisions.
  classifier->lockBiome(TerrainBiome::desert, HexCoordinate(0, 1), kAnchor);
  testing::drain(*clock);
  ASSERT_EQ(answers.received.size(), 1u);
  // The water snapshot would have given a lake. The answer carries the earlier decision instead,
  // so the caller's tiles agree with the cache.
  EXPECT_EQ(answers.received[0].at(HexCoordinate(0, 1)), TerrainBiome::desert);
  EXPECT_EQ(answers.received[0].at(HexCoordinate(0, 0)), TerrainBiome::lakeAndRiver);
}

TEST_F(MapGeographyClassifierTest, ABatchCancelledDuringItsProbesDecidesNothing) {
  auto classifier = makeWater();
  Answers answers;
  classifier->classifyHexes({HexCoordinate(0, 0)}, kAnchor, answers.sink());
  testing::advance(*clock, 0.12);
  ASSERT_EQ(clock->work.size(), 1u);
  // Clearing the cache also has to cancel the running batch; otherwise its results would fill the
  // cache again right after.
  classifier->resetCache();
  testing::drain(*clock);
  EXPECT_TRUE(answers.received.empty());
  EXPECT_FALSE(classifier->cachedBiome(HexCoordinate(0, 0), kAnchor).has_value());
  EXPECT_TRUE(clock->timers.empty());  // nothing decided, nothing to save
}

TEST_F(MapGeographyClassifierTest, ABatchThatHasDecidedKeepsItsDecisionsButDoesNotAnswerWhenReplaced) {
  auto classifier = makeWater();
  Answers old, fresh;
  classifier->classifyHexes({HexCoordinate(0, 0)}, kAnchor, old.sink());
  testing::advance(*clock, 0.12);
  // The worker decides; its answer waits for the GUI thread.
  auto job = std::move(clock->work.front());
  clock->work.pop_front();
  job();
  // Replaces the batch between its decision and its answer, while the post is still queued.
  classifier->classifyHexes({HexCoordinate(3, 0)}, kAnchor, fresh.sink());
  testing::drain(*clock);
  EXPECT_TRUE(old.received.empty());
  // The decision was stored by the job itself and does not depend on the answer being delivered,
  // so the work is not lost.
  EXPECT_EQ(classifier->cachedBiome(HexCoordinate(0, 0), kAnchor), TerrainBiome::lakeAndRiver);
  // The drain above left the new batch in its start delay; only now does that delay pass.
  settle();
  EXPECT_EQ(fresh.received.size(), 1u);
}

TEST_F(MapGeographyClassifierTest, WithoutMapEvidenceTheFallbackDecides) {
  // Every snapshot fails, so there is no mask and the surface says nothing.
  auto classifier = make(std::make_unique<FlatSnapshots>(std::nullopt));
  Answers answers;
  classifier->classifyHexes({HexCoordinate(0, 0), HexCoordinate(4, -2)}, kAnchor, answers.sink());
  settle();
  ASSERT_EQ(answers.received.size(), 1u);
  for (const auto& [tile, biome] : answers.received[0]) {
    EXPECT_EQ(biome, MapGeographyClassifier::terrestrialFallbackBiome(tile, kAnchor));
  }
  // The single look-up must agree with what the batch reported, or a tile would change its biome
  // depending on who asks.
  EXPECT_EQ(classifier->biomeOrDeterministicFallback(HexCoordinate(0, 0), kAnchor),
            answers.received[0].at(HexCoordinate(0, 0)));
}

TEST_F(MapGeographyClassifierTest, AGoneClassifierNeitherAnswersNorSaves) {
  // Gone while its work waits, and gone while its answer is on the way.
  for (bool workDone : {false, true}) {
    auto classifier = makeWater();
    Answers answers;
    classifier->classifyHexes({HexCoordinate(workDone ? 1 : 0, 0)}, kAnchor, answers.sink());
    testing::advance(*clock, 0.12);
    if (workDone) {
      auto job = std::move(clock->work.front());
      clock->work.pop_front();
      job();
      ASSERT_EQ(clock->posts.size(), 1u);
    }
    classifier.reset();
    // Five seconds is well past both the start delay and the save delay, so anything still
    // scheduled would have happened.
    settle(5);
    EXPECT_TRUE(answers.received.empty());
    EXPECT_TRUE(clock->timers.empty());
    EXPECT_FALSE(prefs.data(MapGeographyClassifier::cacheKey).has_value());
  }
}

TEST_F(MapGeographyClassifierTest, DecisionsAreSavedOnceABurstHasSettled) {
  auto classifier = makeWater();
  Answers answers;
  classifier->classifyHexes({HexCoordinate(0, 0)}, kAnchor, answers.sink());
  settle();
  testing::advance(*clock, 0.4);
  // A new decision starts the save delay again. It comes 0.4 s after the first one, so a save
  // timed from the first would already be due 0.25 s from here.
  classifier->storeGlobalBiome(HexCoordinate(12, -40), TerrainBiome::grassland);
  testing::advance(*clock, 0.64);
  // 0.64 s after the latest decision and 1.04 s after the first: still unsaved, as the delay of
  // 0.65 s counts from the latest.
  EXPECT_FALSE(prefs.data(MapGeographyClassifier::cacheKey).has_value());
  testing::advance(*clock, 0.01);
  const auto stored = prefs.data(MapGeographyClassifier::cacheKey);
  ASSERT_TRUE(stored.has_value());
  const Json object = json::parse(*stored);
  // The stored form is an object from "q,r" to the biome's display name, not the enumerator's.
  // Changing either would make caches already saved unreadable.
  EXPECT_EQ(object.at("12,-40"), "Grasslands");
  const HexCoordinate first = HexCoordinate(0, 0).canonicalGlobalCoordinate(kAnchor);
  EXPECT_EQ(object.at(first.id()), "Lakes & Rivers");
  // Both decisions went out in one write, the batch's and the one stored directly.
  EXPECT_EQ(object.size(), 2u);

  // A new run reads them back.
  auto next = makeWater();
  EXPECT_EQ(next->cachedBiome(HexCoordinate(12, -40), std::nullopt), TerrainBiome::grassland);
  EXPECT_EQ(next->cachedBiome(HexCoordinate(0, 0), kAnchor), TerrainBiome::lakeAndRiver);
}

TEST_F(MapGeographyClassifierTest, StoredKeysThatAreNotTwoIntegersAreSkipped) {
  // Only "5", "5,x" and "1,2,3" are skipped. Empty pieces are ignored when a key is split, so
  // ",7,,8," still reads as (7, 8). An unknown biome name does not drop its entry but reads as
  // grassland.
  prefs.setData(MapGeographyClassifier::cacheKey,
                R"({"5,-3":"Deserts","5":"Beaches","5,x":"Beaches","1,2,3":"Beaches",",7,,8,":"Swamps",)"
                R"("9,9":"Highlands","2,2":"Something else"})");
  auto classifier = makeWater();
  auto& cache = classifier->classifiedGlobalCache();
  EXPECT_EQ(cache.peek({5, -3}), TerrainBiome::desert);
  EXPECT_EQ(cache.peek({7, 8}), TerrainBiome::swamp);
  EXPECT_EQ(cache.peek({9, 9}), TerrainBiome::cobblestone);
  EXPECT_EQ(cache.peek({2, 2}), TerrainBiome::grassland);
  // Seven entries less three bad keys leaves four.
  EXPECT_EQ(cache.count(), 4);
}

TEST_F(MapGeographyClassifierTest, AStoredCacheThatDoesNotDecodeIsIgnored) {
  // An array, an object with one value that is not a string, and text that is not JSON. In the
  // second the valid entry "1,1" is lost too: unlike a bad key, a value of the wrong type rejects
  // the whole cache.
  for (const char* stored : {"[1,2]", R"({"1,1":"Beaches","2,2":3})", "not json"}) {
    prefs.setData(MapGeographyClassifier::cacheKey, stored);
    auto classifier = makeWater();
    EXPECT_TRUE(classifier->classifiedGlobalCache().isEmpty()) << stored;
  }
}

// A store whose disk is full: every write is refused.
class RefusingStore final : public PreferenceStore {
 protected:
  // Throws whatever the value, so a save reaches the classifier as an exception and not as a
  // returned error.
  void persist(const std::string& key, const PreferenceValue*) override {
    throw PreferenceWriteError(key, "disk full");
  }
};

TEST_F(MapGeographyClassifierTest, AFailedSaveIsDroppedQuietly) {
  // Declared before the classifier that uses it, so it is destroyed after it.
  RefusingStore full;
  MapGeographyClassifier::Parts parts;
  parts.snapshots = std::make_unique<FlatSnapshots>(kWater);
  parts.runner = std::make_unique<ManualGeographyRunner>(clock);
  MapGeographyClassifier classifier(full, std::move(parts));
  classifier.storeGlobalBiome(HexCoordinate(1, 2), TerrainBiome::beach);
  // One second passes the save delay, so the refused write happens inside this call. An exception
  // leaving the timer callback would surface here.
  EXPECT_NO_THROW(settle(1));
  EXPECT_FALSE(full.data(MapGeographyClassifier::cacheKey).has_value());
  // The failed write costs the stored copy alone; the decision still holds in memory for this run.
  EXPECT_EQ(classifier.cachedBiome(HexCoordinate(1, 2), std::nullopt), TerrainBiome::beach);
}

TEST_F(MapGeographyClassifierTest, TheFirstDecisionForAPlaceStands) {
  auto classifier = makeWater();
  classifier->lockBiome(TerrainBiome::desert, HexCoordinate(2, 2), kAnchor);
  EXPECT_EQ(clock->timers.size(), 1u);  // a save is scheduled
  // Lets the first save happen, so that a timer found afterwards can come only from the second
  // lock.
  settle(1);
  ASSERT_TRUE(clock->timers.empty());
  // A different biome on purpose: with the same one, an overwrite could not be told from a
  // refusal.
  classifier->lockBiome(TerrainBiome::forestAndJungle, HexCoordinate(2, 2), kAnchor);
  EXPECT_TRUE(clock->timers.empty());  // decided place: no save
  Answers answers;
  classifier->classifyHexes({HexCoordinate(2, 2)}, kAnchor, answers.sink());
  settle();
  EXPECT_TRUE(answers.received.empty());
  EXPECT_EQ(classifier->cachedBiome(HexCoordinate(2, 2), kAnchor), TerrainBiome::desert);
}

// Whole classifications through the offline map image.
struct ClassifiedPlace {
  // Used unchanged as the test's suffix, so it must consist of letters, digits and underscores and
  // be unique.
  const char* name;
  GeoCoordinate at;
  std::optional<TerrainBiome> expected;  // none: the terrestrial fallback
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class MapGeographyKnownPlaces : public MapGeographyClassifierTest, public ::testing::WithParamInterface<ClassifiedPlace> {};

TEST_P(MapGeographyKnownPlaces, ClassifiesTheTileAtThePlace) {
  // Declared before the classifier, so it outlives the renderer that was given it.
  GeographyLoader installed;
  ASSERT_TRUE(installed.isAvailable()) << "install gmt-gshhg-full (scripts/install-deps.sh)";
  const ClassifiedPlace& place = GetParam();
  auto classifier = make(std::make_unique<GeographySnapshotRenderer>(installed));
  Answers answers;
  // The place itself is the anchor, so the tile (0, 0) lies on it.
  classifier->classifyHexes({HexCoordinate(0, 0)}, place.at, answers.sink());
  settle();
  ASSERT_EQ(answers.received.size(), 1u);
  // The fallback is computed with the same anchor, because its result depends on the canonical hex
  // and not on the local (0, 0).
  const TerrainBiome expected =
      place.expected.value_or(MapGeographyClassifier::terrestrialFallbackBiome(HexCoordinate(0, 0), place.at));
  EXPECT_EQ(answers.received[0].at(HexCoordinate(0, 0)), expected) << place.name;
}

// The two Pacific places are 0.0003 degrees from the antimeridian, about 32 m at that latitude,
// one on each side. The places without an expected biome are land where the image gives no
// evidence, so the fallback must decide.
INSTANTIATE_TEST_SUITE_P(
    Globe, MapGeographyKnownPlaces,
    ::testing::Values(ClassifiedPlace{"open_sea", {45.0, -30.0}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"Miami_Beach_shore", {25.79, -80.12884}, TerrainBiome::beach},
                      ClassifiedPlace{"Lake_Geneva", {46.45, 6.55}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"inland_Sahara", {25.0, 10.0}, std::nullopt},
                      ClassifiedPlace{"Mississippi_at_St_Louis", {38.631937, -90.190005}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"Pacific_west_of_the_antimeridian", {-17.5, 179.9997}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"Pacific_east_of_the_antimeridian", {-17.5, -179.9997}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"Wrangel_Island_west", {71.2, 179.9}, std::nullopt},
                      ClassifiedPlace{"Wrangel_Island_east", {71.2, -179.9}, std::nullopt},
                      ClassifiedPlace{"Arctic_Ocean_near_the_pole", {89.5, 0.0}, TerrainBiome::lakeAndRiver},
                      ClassifiedPlace{"Antarctic_ice_near_the_pole", {-89.5, 45.0}, std::nullopt}),
    [](const ::testing::TestParamInfo<ClassifiedPlace>& info) { return std::string(info.param.name); });

TEST_F(MapGeographyClassifierTest, ABatchAcrossTheAntimeridianIsProbedWhereItLies) {
  GeographyLoader installed;
  ASSERT_TRUE(installed.isAvailable());
  auto classifier = make(std::make_unique<GeographySnapshotRenderer>(installed));
  // Open sea south of Fiji; the batch's tiles run from 179.99 E to 179.99 W.
  const GeoCoordinate anchor{-17.5, 179.9995};
  // Three rings: 1 + 6 + 12 + 18 = 37 tiles, lying on both sides of the line with longitudes of
  // opposite sign.
  std::vector<HexCoordinate> tiles = HexCoordinate(0, 0).hexesWithin(3);
  Answers answers;
  classifier->classifyHexes(tiles, anchor, answers.sink());
  settle();
  ASSERT_EQ(answers.received.size(), 1u);
  // Checked before the loop, which would otherwise pass without looking at tiles that were left
  // out.
  ASSERT_EQ(answers.received[0].size(), tiles.size());
  for (const auto& [tile, biome] : answers.received[0]) EXPECT_EQ(biome, TerrainBiome::lakeAndRiver) << tile.id();
}

// Records the thread each snapshot is rendered on.
class ThreadNotingSnapshots final : public MapSnapshotSource {
 public:
  // Atomic because a worker thread writes it while the test's thread reads it.
  std::atomic<QThread*> renderedOn{nullptr};
  std::optional<QImage> snapshot(const SnapshotFrame&) override {
    renderedOn = QThread::currentThread();
    QImage image(192, 192, QImage::Format_ARGB32);
    image.fill(kWater);
    return image;
  }
};

TEST(MapGeographyClassifierThreads, TheWorkRunsOffTheGuiThreadAndTheAnswerComesBackOnIt) {
  InMemoryPreferenceStore prefs;
  auto source = std::make_unique<ThreadNotingSnapshots>();
  // Taken before the source moves into the classifier. It may be read only while the classifier
  // exists, so the thread checks come before the reset.
  ThreadNotingSnapshots& snapshots = *source;
  MapGeographyClassifier::Parts parts;
  parts.snapshots = std::move(source);
  // No runner is given, so the classifier uses its own, with real threads and real delays.
  auto classifier = std::make_unique<MapGeographyClassifier>(prefs, std::move(parts));
  std::vector<ResolvedBiomes> received;
  QThread* answeredOn = nullptr;
  classifier->classifyHexes(HexCoordinate(0, 0).hexesWithin(2), kAnchor,
                            [&](const ResolvedBiomes& biomes) {
                              answeredOn = QThread::currentThread();
                              received.push_back(biomes);
                            });
  // The answer comes through this thread's event loop, so the test must process events while it
  // waits; a blocking wait would keep the answer from arriving. After ten seconds it gives up and
  // the next assertion fails.
  QDeadlineTimer deadline(10000);
  while (received.empty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(received.size(), 1u);
  // Two rings around the centre: 1 + 6 + 12 = 19 tiles.
  EXPECT_EQ(received[0].size(), 19u);
  EXPECT_EQ(answeredOn, QThread::currentThread());
  // Checked first, since a null pointer would also differ from the current thread and let the next
  // check pass without any rendering.
  ASSERT_NE(snapshots.renderedOn.load(), nullptr);
  EXPECT_NE(snapshots.renderedOn.load(), QThread::currentThread());

  // A second batch is still on its way when the classifier goes: it ends
  // without effect.
  classifier->classifyHexes({HexCoordinate(30, 30)}, kAnchor,
                            [&](const ResolvedBiomes& biomes) { received.push_back(biomes); });
  classifier.reset();
  // Gives an answer already queued for this thread the chance to run, so the count below would
  // reveal it.
  QCoreApplication::processEvents();
  EXPECT_EQ(received.size(), 1u);
}

}  // namespace
}  // namespace tilora::app
