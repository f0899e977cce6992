// The kept distances from a raider's weak and border tiles to its prey: the
// repair from the owner index's journal of unshielded changes, and the asks
// for the targets that are new or whose nearest prey tile went.
#include "core/engine/unshielded_distance_field.hpp"

#include <algorithm>
#include <optional>
#include <span>

namespace tilora {

bool UnshieldedDistanceField::repair(const OwnerIndexedTileMap& tiles, const std::vector<char>& acceptedSlots) {
  // Only owners holding unshielded tiles now need the same answer as then:
  // the tiles of the others, and of slots numbered since, all came or went
  // since, and the journal lists them.
  if (accepted_.size() > acceptedSlots.size()) return false;
  for (std::size_t slot = 0; slot < accepted_.size(); ++slot) {
    if (accepted_[slot] != acceptedSlots[slot] && tiles.unshieldedCountOf(slot) > 0) return false;
  }
  const auto changes = tiles.unshieldedChangesSince(mark_);
  if (!changes) return false;
  if (changes->empty() || entries_.empty()) return true;

  // A change farther from the box around the targets than the largest
  // distance in it moves nothing.
  std::int64_t lowQ = entries_.front().coordinate.q, highQ = lowQ;
  std::int64_t lowR = entries_.front().coordinate.r, highR = lowR;
  std::int64_t lowS = lowQ + lowR, highS = lowS;
  std::int64_t largest = 0;
  for (const Entry& e : entries_) {
    const HexCoordinate c = e.coordinate;
    lowQ = std::min(lowQ, c.q);
    highQ = std::max(highQ, c.q);
    lowR = std::min(lowR, c.r);
    highR = std::max(highR, c.r);
    lowS = std::min(lowS, c.q + c.r);
    highS = std::max(highS, c.q + c.r);
    largest = std::max(largest, e.distance);
  }
  const auto gap = [](std::int64_t v, std::int64_t low, std::int64_t high) {
    return v < low ? low - v : (v > high ? v - high : 0);
  };

  // Most changes lie far off and cost one test; a repeat passes the same
  // way again, which changes nothing.
  for (const HexCoordinate p : *changes) {
    const std::int64_t nearest = std::max({gap(p.q, lowQ, highQ), gap(p.r, lowR, highR), gap(p.q + p.r, lowS, highS)});
    if (largest != NearestTileIndex::none && nearest > largest) continue;
    // What the coordinate holds now decides: in, it bounds every distance
    // from above; out, the targets it may have been nearest to ask again.
    const std::optional<std::uint32_t> slot = tiles.unshieldedSlotAt(p);
    const bool in = slot && *slot < acceptedSlots.size() && acceptedSlots[*slot];
    // Only targets within the largest distance of it can move, and those
    // lie within that many columns of q: the entries run in q order.
    auto first = entries_.begin();
    auto last = entries_.end();
    if (largest != NearestTileIndex::none) {
      first = std::lower_bound(entries_.begin(), entries_.end(), p.q - largest,
                               [](const Entry& e, std::int64_t q) { return e.coordinate.q < q; });
      last = std::upper_bound(first, entries_.end(), p.q + largest,
                              [](std::int64_t q, const Entry& e) { return q < e.coordinate.q; });
    }
    for (Entry& e : std::span(first, last)) {
      const std::int64_t d = e.coordinate.distance(p);
      if (in) {
        e.distance = std::min(e.distance, d);
      } else if (d == e.distance) {
        e.stale = true;
      }
    }
  }
  return true;
}

void UnshieldedDistanceField::update(const OwnerIndexedTileMap& tiles, const std::vector<char>& acceptedSlots,
                                     const std::vector<HexCoordinate>& targets) {
  const bool kept = valid_ && repair(tiles, acceptedSlots);
  // Mostly the targets are those of the last update: the entries stay.
  const bool sameTargets =
      kept && std::equal(entries_.begin(), entries_.end(), targets.begin(), targets.end(),
                         [](const Entry& e, HexCoordinate c) { return e.coordinate == c; });
  if (!sameTargets) {
    std::vector<Entry> next;
    next.reserve(targets.size());
    std::size_t i = 0;
    for (const HexCoordinate c : targets) {
      while (kept && i < entries_.size() && entries_[i].coordinate < c) ++i;
      if (kept && i < entries_.size() && entries_[i].coordinate == c) {
        next.push_back(entries_[i]);
      } else {
        next.push_back({c, NearestTileIndex::none, true});
      }
    }
    entries_ = std::move(next);
  }

  // The targets come in q-then-r order, mostly next to the one before: its
  // exact distance plus the step between them bounds the next one, which
  // keeps each walk short and its answer exact.
  // Listing the buckets for a query pays off over many questions only; a
  // few walk out from their own place.
  const auto stale = static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stale; }));
  std::optional<NearestTileIndex::Query> query;
  if (stale > manyQuestions) query.emplace(tiles.unshieldedQuery(acceptedSlots));
  const Entry* last = nullptr;
  for (Entry& e : entries_) {
    if (e.stale) {
      const std::int64_t within = last && last->distance != NearestTileIndex::none
                                      ? last->distance + last->coordinate.distance(e.coordinate)
                                      : NearestTileIndex::none;
      e.distance = query ? query->nearestDistance(e.coordinate, within)
                         : tiles.nearestUnshieldedDistance(e.coordinate, acceptedSlots, within);
      e.stale = false;
    }
    last = &e;
  }
  accepted_ = acceptedSlots;
  mark_ = tiles.unshieldedMark();
  valid_ = true;
}

}  // namespace tilora
