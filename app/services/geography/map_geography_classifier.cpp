// The classifier's batches, rules and stored cache. A batch waits 0.12 s so
// a burst of calls classifies once, for the last call; its cluster centre is
// the canonical cell under the mean of all its tiles' centres, and one pair
// of probes serves the whole batch. Cancellation (a newer batch, or
// resetCache) is checked after the wait, after the probes and before the
// answer; a batch that has begun deciding stores all its decisions.
#include "app/services/geography/map_geography_classifier.hpp"

#include <cmath>
#include <charconv>
#include <string_view>

#include "app/services/geography/terrain_fallback.hpp"
#include "core/base/json.hpp"

namespace tilora::app {
namespace {

constexpr double kEarthRadiusMeters = 6371008.8;
constexpr double kPi = 3.14159265358979323846;

// Great-circle distance by the haversine formula. Longitudes need no wrapping first, since the
// squared sine of half the difference repeats every 360 degrees: 179.9 to -179.9 measures the same
// as 0.2 degrees.
double distanceMeters(GeoCoordinate a, GeoCoordinate b) {
  const double rad = kPi / 180.0;
  const double dLat = (b.latitude - a.latitude) * rad;
  const double dLon = (b.longitude - a.longitude) * rad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * rad) * std::cos(b.latitude * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Rounding can push the root just above 1 for opposite points, where asin would return NaN.
  return 2 * kEarthRadiusMeters * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<std::int64_t> parseDecimal(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text and fit 64 bits: "12a", an empty text and an overflowing
  // value are all refused.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "q,r" with empty pieces dropped; anything but two integers is refused.
std::optional<HexCoordinate> parseCellKey(std::string_view key) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= key.size()) {
    // With no comma left the piece runs to the end of the key, and `start` then moves past it and
    // ends the loop. ",3,,-5" thus yields the same two pieces as "3,-5".
    const std::size_t comma = std::min(key.find(',', start), key.size());
    if (comma > start) pieces.push_back(key.substr(start, comma - start));
    start = comma + 1;
  }
  if (pieces.size() != 2) return std::nullopt;
  const auto q = parseDecimal(pieces[0]);
  const auto r = parseDecimal(pieces[1]);
  if (!q || !r) return std::nullopt;
  return HexCoordinate(*q, *r);
}

// No snapshot was handed in: the classifier decides from the other evidence.
class NoSnapshots final : public MapSnapshotSource {
 public:
  std::optional<QImage> snapshot(const SnapshotFrame&) override { return std::nullopt; }
};

}  // namespace

MapGeographyClassifier::MapGeographyClassifier(PreferenceStore& preferences, Parts parts)
    : preferences_(preferences),
      runner_(parts.runner ? std::move(parts.runner) : std::make_unique<QtGeographyTaskRunner>()) {
  if (!parts.pois) parts.pois = std::make_unique<OfflinePointOfInterestSource>();
  if (!parts.snapshots) parts.snapshots = std::make_unique<NoSnapshots>();
  // Taken from the member, because a runner handed in through `parts` has already been moved out
  // of it.
  GeographyTaskRunner* runner = runner_.get();
  shared_ = std::make_shared<Shared>(std::move(parts.pois), std::move(parts.snapshots),
                                     [runner] { return runner->uptimeSeconds(); });
  loadPersistedCache();
}

MapGeographyClassifier::~MapGeographyClassifier() {
  // Answers and saves still queued find the classifier gone.
  alive_.reset();
}

// Starts a batch for the tiles whose cell has no stored biome. When none is missing it returns
// before the reset, so a batch already under way goes on and this call's callback is not invoked.
void MapGeographyClassifier::classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor,
                                           BiomesResolved onBiomesResolved) {
  std::vector<HexCoordinate> missing;
  for (HexCoordinate hex : hexes) {
    if (!shared_->classifiedGlobalCache.peek(canonicalHexOf(hex, anchor))) missing.push_back(hex);
  }
  if (missing.empty()) return;
  // Must come before the batch is built: the batch records the raised generation, and every older
  // batch no longer matches it.
  resetCache();
  // A batch of every tile of a large world would otherwise hold its
  // coordinates twice.
  std::vector<HexCoordinate> asked = missing.size() == hexes.size() ? std::vector<HexCoordinate>{} : hexes;
  auto batch = std::make_shared<Batch>(
      Batch{std::move(asked), anchor, std::move(missing), std::move(onBiomesResolved), shared_->generation.load()});
  std::weak_ptr<int> alive = alive_;
  activeTask_ = runner_->after(startDelaySeconds, [this, alive, batch] {
    if (alive.expired()) return;
    runBatch(batch);
  });
}

void MapGeographyClassifier::runBatch(std::shared_ptr<Batch> batch) {
  activeTask_.reset();
  if (batch->generation != shared_->generation.load()) return;

  // The mean of the centres, longitudes taken around the first one so that
  // a cluster across the antimeridian stays where it is.
  double latitude = 0, longitude = 0;
  std::optional<double> reference;
  // An empty `hexes` means that every asked tile was missing, so `missing` is the full list. It
  // holds at least one tile, which keeps the division by `n` below valid.
  const std::vector<HexCoordinate>& asked = batch->hexes.empty() ? batch->missing : batch->hexes;
  for (HexCoordinate hex : asked) {
    const GeoCoordinate c = hex.centerCoordinate(batch->anchor);
    if (!reference) reference = c.longitude;
    latitude += c.latitude;
    // The remainder brings each difference into -180 to 180. With a reference of 179.8, a centre
    // at -179.6 differs by -359.4, which becomes 0.6 and counts as 180.4; the mean 180.1 is then
    // folded back to -179.9.
    longitude += *reference + std::remainder(c.longitude - *reference, 360.0);
  }
  const double n = static_cast<double>(asked.size());
  GeoCoordinate mean{latitude / n, std::remainder(longitude / n, 360.0)};
  // The band is anchored at longitude 0 and not at the batch's anchor, so clusters whose means
  // fall in the same cell are probed from the same centre.
  const GeoCoordinate band{HexCoordinate::gridBandLatitude(mean.latitude), 0.0};
  const GeoCoordinate centre = HexCoordinate::from(mean, band).centerCoordinate(band);

  std::shared_ptr<Shared> shared = shared_;
  GeographyTaskRunner* runner = runner_.get();
  std::weak_ptr<int> alive = alive_;
  // The job holds its own reference to the shared state, so the probes and the biome cache stay
  // alive while it runs, even if the classifier is destroyed meanwhile.
  runner_->offThread([this, shared, runner, alive, batch, centre] {
    const std::vector<PointOfInterest> pois = shared->probes.queryClusterPOIs(centre);
    const std::shared_ptr<const CachedSurfaceMask> mask = shared->probes.queryClusterSurfaceMask(centre);
    if (batch->generation != shared->generation.load()) return;

    std::vector<ResolvedBiomes::value_type> decisions;
    decisions.reserve(batch->missing.size());
    bool decidedSomething = false;
    for (HexCoordinate tile : batch->missing) {
      const HexCoordinate cell = canonicalHexOf(tile, batch->anchor);
      // Looked up again because the cell may have been filled since the question was asked, by
      // `lockBiome` or by an earlier tile of this batch that maps to the same cell.
      if (auto known = shared->classifiedGlobalCache.value(cell)) {
        decisions.emplace_back(tile, *known);
        continue;
      }
      // The fallback is taken from the canonical cell, as in `biomeOrDeterministicFallback`, so a
      // tile without evidence keeps the biome that method already gave. It is stored like any
      // other decision, and the tile then no longer counts as missing.
      const TerrainBiome biome =
          decideFromEvidence(tile, batch->anchor, mask.get(), pois).value_or(app::terrestrialFallbackBiome(cell));
      shared->classifiedGlobalCache.setValue(biome, cell);
      decisions.emplace_back(tile, biome);
      decidedSomething = true;
    }
    // Only the worker reads the question from here on; on a large world it is
    // as big as the answer, which the owner thread may take a while to apply.
    std::vector<HexCoordinate>().swap(batch->missing);
    // Swapping with an empty temporary gives the memory back, which `clear` would not promise.
    std::vector<HexCoordinate>().swap(batch->hexes);
    auto result = std::make_shared<ResolvedBiomes>(std::move(decisions));
    runner->onOwnerThread([this, alive, batch, result, decidedSomething] {
      if (alive.expired()) return;
      // Comes before the generation test: an overtaken batch stays silent, but the decisions it
      // stored are still worth saving.
      if (decidedSomething) scheduleSavePersistedCache();
      if (!result->empty() && batch->generation == shared_->generation.load() && batch->onBiomesResolved) {
        batch->onBiomesResolved(*result);
      }
    });
  });
}

// Weighs the evidence in a fixed order, the first match deciding: water pixels, then points of
// interest near the tile, then park pixels. Returns nothing when none of them speaks, which leaves
// the choice to the caller's fallback.
std::optional<TerrainBiome> MapGeographyClassifier::decideFromEvidence(HexCoordinate tile, GeoCoordinate anchor,
                                                                       const CachedSurfaceMask* mask,
                                                                       const std::vector<PointOfInterest>& pois) {
  // Park pixels, when the surface could be sampled at all.
  std::optional<int> parkHits;
  if (mask) {
    if (const std::optional<SurfaceHits> surface = MapProbes::sampleHexSurface(tile, anchor, *mask)) {
      // Four or more water hits make a lake or river, one to three a shore; only a tile with none
      // goes on to the points and the park pixels.
      if (surface->waterHits > 3) return TerrainBiome::lakeAndRiver;
      if (surface->waterHits >= 1) return TerrainBiome::beach;
      parkHits = surface->parkHits;
    }
  }
  const GeoCoordinate centre = tile.centerCoordinate(anchor);
  for (const PointOfInterest& item : pois) {
    // The points were fetched for the whole cluster, so each tile keeps just those close to its
    // own centre. Among these the earliest in the list with a telling category wins, not the
    // nearest.
    if (!item.location || distanceMeters(centre, *item.location) > nearbyPointMeters) continue;
    switch (item.category) {
      case PointOfInterestCategory::beach: return TerrainBiome::beach;
      case PointOfInterestCategory::park:
      case PointOfInterestCategory::nationalPark:
      case PointOfInterestCategory::campground: return TerrainBiome::forestAndJungle;
      case PointOfInterestCategory::other: break;
    }
  }
  // Exactly three park hits give grassland and four or more forest; fewer decide nothing. The
  // count is held back until here so that a nearby point outranks it.
  if (parkHits && *parkHits >= 3) return *parkHits == 3 ? TerrainBiome::grassland : TerrainBiome::forestAndJungle;
  return std::nullopt;
}

std::optional<TerrainBiome> MapGeographyClassifier::cachedBiome(HexCoordinate hex,
                                                                std::optional<GeoCoordinate> anchor) {
  return shared_->classifiedGlobalCache.value(canonicalHexOf(hex, anchor));
}

// Stores nothing, so a fallback returned here does not stop `classifyHexes` from treating the tile
// as missing.
TerrainBiome MapGeographyClassifier::biomeOrDeterministicFallback(HexCoordinate hex, GeoCoordinate anchor) {
  const HexCoordinate cell = canonicalHexOf(hex, anchor);
  return shared_->classifiedGlobalCache.value(cell).value_or(app::terrestrialFallbackBiome(cell));
}

TerrainBiome MapGeographyClassifier::terrestrialFallbackBiome(HexCoordinate hex, std::optional<GeoCoordinate> anchor) {
  return app::terrestrialFallbackBiome(canonicalHexOf(hex, anchor));
}

// Keeps a biome the cell already has, unlike `storeGlobalBiome`, which overwrites it.
void MapGeographyClassifier::lockBiome(TerrainBiome biome, HexCoordinate hex, GeoCoordinate anchor) {
  const HexCoordinate cell = canonicalHexOf(hex, anchor);
  if (shared_->classifiedGlobalCache.peek(cell)) return;
  shared_->classifiedGlobalCache.setValue(biome, cell);
  scheduleSavePersistedCache();
}

// Ends the current batch but leaves every stored biome in place. The raised generation reaches a
// batch already on the worker, which the timer's cancellation cannot.
void MapGeographyClassifier::resetCache() {
  shared_->generation.fetch_add(1);
  if (activeTask_) runner_->cancel(*activeTask_);
  activeTask_.reset();
}

double MapGeographyClassifier::coherentRegionNoise(double q, double r, std::uint64_t seed) {
  return app::coherentRegionNoise(q, r, seed);
}

std::optional<TerrainBiome> MapGeographyClassifier::cachedGlobalBiome(HexCoordinate global, bool markRecent) {
  // `value` counts as a use in the cache's recency order, while `peek` leaves that order as it
  // was.
  return markRecent ? shared_->classifiedGlobalCache.value(global) : shared_->classifiedGlobalCache.peek(global);
}

void MapGeographyClassifier::storeGlobalBiome(HexCoordinate global, TerrainBiome biome) {
  shared_->classifiedGlobalCache.setValue(biome, global);
  scheduleSavePersistedCache();
}

void MapGeographyClassifier::loadPersistedCache() {
  const std::optional<std::string> bytes = preferences_.data(cacheKey);
  if (!bytes) return;
  std::vector<std::pair<HexCoordinate, TerrainBiome>> entries;
  try {
    const Json object = json::parse(*bytes);
    if (!object.is_object()) return;
    std::vector<std::pair<std::string, TerrainBiome>> decoded;
    // A biome that fails to decode throws and discards the whole stored cache, whereas a malformed
    // key further down costs only its own entry. Nothing is imported until all of it has been
    // read.
    for (const auto& [key, value] : object.items()) decoded.emplace_back(key, JsonCodec<TerrainBiome>::decode(value));
    entries.reserve(std::min<std::size_t>(decoded.size(), cacheCapacity));
    for (const auto& [key, biome] : decoded) {
      if (const auto cell = parseCellKey(key)) entries.emplace_back(*cell, biome);
    }
  } catch (const std::exception&) {
    return;  // an unreadable stored cache is ignored
  }
  shared_->classifiedGlobalCache.importEntries(entries);
}

void MapGeographyClassifier::scheduleSavePersistedCache() {
  // Each change restarts the wait, so a run of changes is written once, after `saveDelaySeconds`
  // without a new one.
  if (persistenceTask_) runner_->cancel(*persistenceTask_);
  std::weak_ptr<int> alive = alive_;
  persistenceTask_ = runner_->after(saveDelaySeconds, [this, alive] {
    if (alive.expired()) return;
    persistenceTask_.reset();
    savePersistedCache();
  });
}

void MapGeographyClassifier::savePersistedCache() {
  try {
    Json object = Json::object();
    for (const auto& [cell, biome] : shared_->classifiedGlobalCache.snapshotDictionary()) {
      // The id must stay in the "q,r" form that `parseCellKey` reads, or the entry is skipped at
      // the next load.
      object[cell.id()] = JsonCodec<TerrainBiome>::encode(biome);
    }
    preferences_.setData(cacheKey, json::dump(object));
  } catch (const std::exception&) {
    // A failed encoding or write leaves the previous stored value.
  }
}

}  // namespace tilora::app
