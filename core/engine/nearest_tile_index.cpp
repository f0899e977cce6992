/*
 * Finds distances to tagged coordinates by skipping whole buckets that cannot improve on the best
 * so far. Buckets live in a hash map and are listed again, by pointer, in a map ordered by key;
 * insert and erase have to change both together. A single question walks rings through the hash
 * map, while a Query takes a sorted extract of the ordered map and binary searches it. Both prune
 * with lowerBound and with a 64-bit tag mask that may pass a bucket in vain but never drops a
 * matching one, so each entry's own tag is still tested.
 */
#include "core/engine/nearest_tile_index.hpp"

#include <algorithm>
#include <cstdlib>

namespace tilora {

namespace {

// Plain division rounds towards zero and would put -1 into bucket 0 beside 0 to 7. Here, with a
// span of 8, -1 gives -1, -8 gives -1 and -9 gives -2.
constexpr std::int64_t cellFloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

NearestTileIndex::NearestTileIndex(const NearestTileIndex& other)
    : buckets_(other.buckets_), tagCounts_(other.tagCounts_), size_(other.size_), low_(other.low_), high_(other.high_) {
  // The ordered list is rebuilt because pointers copied from the other index would lead into its
  // buckets, not into these.
  for (const auto& [key, bucket] : buckets_) ordered_.emplace(key, &bucket);
}

NearestTileIndex& NearestTileIndex::operator=(const NearestTileIndex& other) {
  // Copies first and moves the finished copy in, so a copy that throws leaves this index as it
  // was.
  if (this != &other) *this = NearestTileIndex(other);
  return *this;
}

NearestTileIndex::BucketKey NearestTileIndex::bucketOf(HexCoordinate c) {
  return {cellFloorDiv(c.q, span), cellFloorDiv(c.r, span)};
}

void NearestTileIndex::insert(HexCoordinate coordinate, std::uint32_t tag) {
  const BucketKey key = bucketOf(coordinate);
  // The box starts afresh with the first coordinate of an empty index, whether it was cleared or
  // erased down to nothing.
  if (size_ == 0) {
    low_ = key;
    high_ = key;
  } else {
    low_ = {std::min(low_.q, key.q), std::min(low_.r, key.r)};
    high_ = {std::max(high_.q, key.q), std::max(high_.r, key.r)};
  }
  const auto [at, created] = buckets_.try_emplace(key);
  Bucket& bucket = at->second;
  if (created) ordered_.emplace(key, &bucket);
  bucket.entries.push_back({tag, cellOf(key, coordinate)});
  bucket.tagBits |= tagBit(tag);
  // Tags are direct indexes into the counts, so memory follows the largest tag used; tags should
  // be small and dense.
  if (tag >= tagCounts_.size()) tagCounts_.resize(tag + 1, 0);
  tagCounts_[tag] += 1;
  size_ += 1;
}

bool NearestTileIndex::erase(HexCoordinate coordinate) {
  const BucketKey key = bucketOf(coordinate);
  const auto bucket = buckets_.find(key);
  if (bucket == buckets_.end()) return false;
  std::vector<Entry>& entries = bucket->second.entries;
  const std::uint8_t cell = cellOf(key, coordinate);
  const auto at = std::find_if(entries.begin(), entries.end(), [cell](const Entry& e) { return e.cell == cell; });
  if (at == entries.end()) return false;
  // The tag is read before the last entry is copied over this one. Entries have no order within a
  // bucket, so filling the gap from the end is enough.
  tagCounts_[at->tag] -= 1;
  *at = entries.back();
  entries.pop_back();
  if (entries.empty()) {
    // The ordered map goes first: its key is read through the iterator that the next line
    // invalidates.
    ordered_.erase(bucket->first);
    buckets_.erase(bucket);
  } else {
    // Recomputed from what is left, since the removed tag's bit may be shared: tags 3 and 67 both
    // use bit 3.
    std::uint64_t bits = 0;
    for (const Entry& e : entries) bits |= tagBit(e.tag);
    bucket->second.tagBits = bits;
  }
  size_ -= 1;
  return true;
}

// The box is left alone, as the next insert resets it.
void NearestTileIndex::clear() {
  ordered_.clear();
  buckets_.clear();
  tagCounts_.clear();
  size_ = 0;
}

// No cell of the bucket lies nearer `from` than this: the hex distance is
// the largest of the q, r and q + r differences, and each is at least its
// gap to the bucket's range.
std::int64_t NearestTileIndex::lowerBound(const BucketKey& key, HexCoordinate from) {
  const auto gap = [](std::int64_t v, std::int64_t low, std::int64_t high) {
    return v < low ? low - v : (v > high ? v - high : 0);
  };
  const std::int64_t q = key.q * span;
  const std::int64_t r = key.r * span;
  // The third term matters on the diagonal. From (0, 0) to bucket (1, 1) the q and r gaps are 8
  // each, but q + r runs from 16 to 30 there, so the bound is 16.
  return std::max({gap(from.q, q, q + span - 1), gap(from.r, r, r + span - 1),
                   gap(from.q + from.r, q + r, q + r + 2 * (span - 1))});
}

void NearestTileIndex::scan(const BucketKey& key, const Bucket& bucket, HexCoordinate from,
                            const std::vector<char>& accepted, std::uint64_t acceptedBits, std::int64_t& best) {
  if ((bucket.tagBits & acceptedBits) == 0) return;
  // Most buckets of an outer ring lie wholly beyond the best found so far.
  if (lowerBound(key, from) >= best) return;
  for (const Entry& e : bucket.entries) {
    if (e.tag < accepted.size() && accepted[e.tag]) best = std::min(best, from.distance(coordinateOf(key, e)));
  }
}

std::size_t NearestTileIndex::acceptedCount(const std::vector<char>& accepted) const {
  std::size_t count = 0;
  const std::size_t tags = std::min(accepted.size(), tagCounts_.size());
  for (std::size_t t = 0; t < tags; ++t) {
    if (accepted[t]) count += tagCounts_[t];
  }
  return count;
}

std::int64_t NearestTileIndex::nearestDistance(HexCoordinate from, const std::vector<char>& accepted,
                                              std::int64_t within) const {
  // Besides saving the walk, this keeps an empty index from using a box that describes nothing.
  if (acceptedCount(accepted) == 0) return none;
  std::uint64_t acceptedBits = 0;
  const std::size_t tags = std::min(accepted.size(), tagCounts_.size());
  for (std::size_t t = 0; t < tags; ++t) {
    if (accepted[t] && tagCounts_[t] > 0) acceptedBits |= tagBit(static_cast<std::uint32_t>(t));
  }

  const BucketKey centre = bucketOf(from);
  // The ring of the farthest edge of the box, beyond which there are no buckets. It holds for a
  // centre outside the box as well.
  const std::int64_t reach =
      std::max({centre.q - low_.q, high_.q - centre.q, centre.r - low_.r, high_.r - centre.r, std::int64_t{0}});
  // Every cell of a bucket k rings out lies at least (k - 1) * span + 1 steps away.
  const auto cannotImprove = [](std::int64_t ring, std::int64_t best) {
    return ring > 0 && (ring - 1) * span + 1 >= best;
  };
  const auto visit = [&](std::int64_t q, std::int64_t r, std::int64_t& best) {
    const auto it = buckets_.find({q, r});
    if (it != buckets_.end()) scan(it->first, it->second, from, accepted, acceptedBits, best);
  };

  // Starting one above `within` lets a match at exactly that distance count: with 5 the bound is
  // 6, and 6 comes back if nothing is nearer. A negative `within` is treated as 0, and `none` is
  // kept as it is because adding 1 would overflow.
  std::int64_t best = within < none ? std::max<std::int64_t>(within, 0) + 1 : none;
  std::size_t looked = 0;
  for (std::int64_t k = 0; k <= reach; ++k) {
    if (cannotImprove(k, best)) return best;
    const auto ringBuckets = static_cast<std::size_t>(k == 0 ? 1 : 8 * k);
    // With 20 buckets, rings 0 and 1 cost 9 lookups and ring 2 would add 16, more than the buckets
    // there are, so they are walked instead.
    if (looked + ringBuckets > buckets_.size()) {
      // The ring holds more cells than there are buckets: visit the buckets
      // not seen yet directly.
      for (const auto& [key, bucket] : buckets_) {
        const std::int64_t ring = std::max(std::abs(key.q - centre.q), std::abs(key.r - centre.r));
        if (ring < k || cannotImprove(ring, best)) continue;
        scan(key, bucket, from, accepted, acceptedBits, best);
      }
      return best;
    }
    looked += ringBuckets;
    if (k == 0) {
      visit(centre.q, centre.r, best);
      continue;
    }
    // The two full rows of the ring, corners included; the loop after it adds the side columns
    // without corners, so no bucket is visited twice.
    for (std::int64_t d = -k; d <= k; ++d) {
      visit(centre.q + d, centre.r - k, best);
      visit(centre.q + d, centre.r + k, best);
    }
    for (std::int64_t d = -k + 1; d <= k - 1; ++d) {
      visit(centre.q - k, centre.r + d, best);
      visit(centre.q + k, centre.r + d, best);
    }
  }
  return best;
}

// Walking the ordered map gives a list already sorted by key, which the binary searches of Query
// depend on. The accepted set is copied, so the caller may reuse its vector.
NearestTileIndex::Query NearestTileIndex::query(const std::vector<char>& accepted) const {
  Query out;
  out.accepted_ = accepted;
  std::uint64_t acceptedBits = 0;
  const std::size_t tags = std::min(accepted.size(), tagCounts_.size());
  for (std::size_t t = 0; t < tags; ++t) {
    if (accepted[t] && tagCounts_[t] > 0) acceptedBits |= tagBit(static_cast<std::uint32_t>(t));
  }
  for (const auto& [key, bucket] : ordered_) {
    if ((bucket->tagBits & acceptedBits) != 0) out.buckets_.emplace_back(key, bucket);
  }
  return out;
}

std::int64_t NearestTileIndex::Query::nearestDistance(HexCoordinate from, std::int64_t within) const {
  if (buckets_.empty()) return none;
  std::int64_t best = within < none ? std::max<std::int64_t>(within, 0) + 1 : none;
  const auto scanFrom = [&](std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      const auto& [key, bucket] = buckets_[i];
      if (lowerBound(key, from) >= best) continue;
      for (const Entry& e : bucket->entries) {
        if (e.tag < accepted_.size() && accepted_[e.tag]) best = std::min(best, from.distance(coordinateOf(key, e)));
      }
    }
  };
  // The first bucket at or past a column; the starts of a column and of the next one enclose its
  // buckets.
  const auto columnStart = [&](std::int64_t column) {
    return static_cast<std::size_t>(
        std::lower_bound(buckets_.begin(), buckets_.end(), column,
                         [](const auto& entry, std::int64_t q) { return entry.first.q < q; }) -
        buckets_.begin());
  };
  if (best == none) {
    // Unbounded: the column of `from` first, for a bound on the rest.
    const std::int64_t column = bucketOf(from).q;
    const std::size_t begin = columnStart(column);
    const std::size_t end = columnStart(column + 1);
    scanFrom(begin, end);
    scanFrom(0, begin);
    scanFrom(end, buckets_.size());
    return best;
  }
  // Only the buckets within reach: neither the q nor the r difference
  // exceeds the distance, so the walk keeps to that box, jumping over the
  // rows of each column that lie outside it.
  const std::int64_t reach = best - 1;
  // Keeps the sums below from overflowing for a huge `within`, at the cost of looking at the whole
  // list.
  if (reach > (std::int64_t{1} << 40)) {
    scanFrom(0, buckets_.size());
    return best;
  }
  // From (0, 0) with a reach of 5 the box runs from bucket (-1, -1) to (0, 0). It stays fixed
  // while `best` shrinks, and scanFrom drops what falls out of range meanwhile.
  const BucketKey low = bucketOf({from.q - reach, from.r - reach});
  const BucketKey high = bucketOf({from.q + reach, from.r + reach});
  const auto firstFrom = [&](BucketKey key) {
    return static_cast<std::size_t>(
        std::lower_bound(buckets_.begin(), buckets_.end(), key,
                         [](const auto& entry, const BucketKey& k) { return entry.first < k; }) -
        buckets_.begin());
  };
  std::size_t i = firstFrom(low);
  while (i < buckets_.size() && buckets_[i].first.q <= high.q) {
    const BucketKey& key = buckets_[i].first;
    // Each jump lands beyond the current bucket, to the first row of the box in this column or in
    // the next, so the walk always ends.
    if (key.r < low.r) {
      i = firstFrom({key.q, low.r});
    } else if (key.r > high.r) {
      i = firstFrom({key.q + 1, low.r});
    } else {
      scanFrom(i, i + 1);
      ++i;
    }
  }
  return best;
}

std::vector<std::pair<HexCoordinate, std::uint32_t>> NearestTileIndex::entries() const {
  std::vector<std::pair<HexCoordinate, std::uint32_t>> out;
  out.reserve(size_);
  for (const auto& [key, bucket] : buckets_) {
    for (const Entry& e : bucket.entries) out.emplace_back(coordinateOf(key, e), e.tag);
  }
  // The hash map has no fixed order; sorting makes lists from two indexes comparable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tilora
