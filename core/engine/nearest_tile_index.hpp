#pragma once
// Coordinates bucketed by place, each with a small tag (an owner number), to
// answer "how far is the nearest coordinate whose tag is accepted" by looking
// at the buckets near the question instead of every coordinate.
//
// Buckets are 8x8 cells in axial coordinates; a query walks rings of buckets
// outward and stops once no farther ring can hold anything nearer than the
// best found. Inserts and erases cost about one bucket's size.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/hex_coordinate.hpp"

namespace tilora {

class NearestTileIndex {
 public:
  static constexpr std::int64_t none = std::numeric_limits<std::int64_t>::max();

  NearestTileIndex() = default;
  // A copy lists its own buckets by key; a move keeps the buckets in place.
  NearestTileIndex(const NearestTileIndex& other);
  NearestTileIndex& operator=(const NearestTileIndex& other);
  NearestTileIndex(NearestTileIndex&&) noexcept = default;
  NearestTileIndex& operator=(NearestTileIndex&&) noexcept = default;
  ~NearestTileIndex() = default;

  // Adds the coordinate under the tag; the coordinate must not be present.
  void insert(HexCoordinate coordinate, std::uint32_t tag);
  // Removes the coordinate; returns whether it was present.
  bool erase(HexCoordinate coordinate);
  void clear();
  std::size_t size() const { return size_; }

  // The hex distance from `from` to the nearest coordinate whose tag `t` has
  // `accepted[t]` set (tags beyond the vector count as not accepted), or
  // `none` when there is no such coordinate. Past `within` the answer is
  // only some value above `within`: the walk stops there.
  std::int64_t nearestDistance(HexCoordinate from, const std::vector<char>& accepted,
                               std::int64_t within = none) const;
  // How many coordinates carry an accepted tag.
  std::size_t acceptedCount(const std::vector<char>& accepted) const;
  // How many coordinates carry the tag.
  std::size_t countOf(std::uint32_t tag) const { return tag < tagCounts_.size() ? tagCounts_[tag] : 0; }

 private:
  struct Bucket;
  struct BucketKey {
    std::int64_t q = 0;
    std::int64_t r = 0;
    bool operator==(const BucketKey&) const = default;
    auto operator<=>(const BucketKey&) const = default;
  };

 public:
  // `nearestDistance` for one accepted set asked from many places: the
  // buckets holding an accepted tag are listed once, by place, and each
  // question reads only those within reach of its bound. Valid until the
  // index changes.
  class Query {
   public:
    std::int64_t nearestDistance(HexCoordinate from, std::int64_t within = none) const;

   private:
    friend class NearestTileIndex;
    std::vector<char> accepted_;
    std::vector<std::pair<BucketKey, const Bucket*>> buckets_;  // sorted by key
  };
  Query query(const std::vector<char>& accepted) const;

  // Every coordinate with its tag, sorted by coordinate.
  std::vector<std::pair<HexCoordinate, std::uint32_t>> entries() const;

 private:
  static constexpr std::int64_t span = 8;
  static_assert(span * span <= 256, "an entry keeps its cell in one byte");

  struct BucketHash {
    std::size_t operator()(const BucketKey& k) const {
      const auto mixed = static_cast<std::uint64_t>(k.q) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(k.r);
      return static_cast<std::size_t>(mixed ^ (mixed >> 29));
    }
  };
  // The cell within its bucket (q offset * span + r offset) rather than the
  // coordinate: an entry per owned tile of a large world costs 8 bytes, not 24.
  struct Entry {
    std::uint32_t tag = 0;
    std::uint8_t cell = 0;
  };
  // `tagBits` has bit `tag % 64` set for every tag in the bucket, so a query
  // passes over a bucket holding none of the tags it accepts without reading
  // its entries.
  struct Bucket {
    std::vector<Entry> entries;
    std::uint64_t tagBits = 0;
  };
  static std::uint64_t tagBit(std::uint32_t tag) { return std::uint64_t{1} << (tag % 64); }

  static BucketKey bucketOf(HexCoordinate c);
  static std::uint8_t cellOf(const BucketKey& key, HexCoordinate c) {
    return static_cast<std::uint8_t>((c.q - key.q * span) * span + (c.r - key.r * span));
  }
  static HexCoordinate coordinateOf(const BucketKey& key, const Entry& e) {
    return HexCoordinate(key.q * span + e.cell / span, key.r * span + e.cell % span);
  }
  static std::int64_t lowerBound(const BucketKey& key, HexCoordinate from);
  static void scan(const BucketKey& key, const Bucket& bucket, HexCoordinate from, const std::vector<char>& accepted,
                   std::uint64_t acceptedBits, std::int64_t& best);

  std::unordered_map<BucketKey, Bucket, BucketHash> buckets_;
  // The same buckets by key (the map's elements stay put as it grows), so a
  // query lists them in order without sorting.
  std::map<BucketKey, const Bucket*> ordered_;
  std::vector<std::size_t> tagCounts_;
  std::size_t size_ = 0;
  // A box holding every bucket ever used since the last clear; it never
  // shrinks, which only makes a fruitless query look a little farther.
  BucketKey low_{};
  BucketKey high_{};
};

}  // namespace tilora
