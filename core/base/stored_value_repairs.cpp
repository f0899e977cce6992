/*
 * Keeps a per-thread chain of repair scopes and mends stored integers while one is open.
 * Constructing a scope makes it current and destroying it brings back the one before, so scopes
 * must end in reverse order, on the thread that opened them. The static integer and clamped look
 * up the current scope: without one they leave the value to the plain read, with one they mend it
 * and record a line.
 */
#include "core/base/stored_value_repairs.hpp"

#include <cmath>
#include <utility>

namespace tilora {

namespace {
// Not owning: each scope belongs to whoever created it and must outlive its time as the current
// one.
thread_local ScopedStoredValueRepairs* currentRepairs = nullptr;
}  // namespace

ScopedStoredValueRepairs::ScopedStoredValueRepairs() : previous_(currentRepairs) { currentRepairs = this; }

ScopedStoredValueRepairs::~ScopedStoredValueRepairs() { currentRepairs = previous_; }

bool StoredValueRepairs::active() { return currentRepairs != nullptr; }

ScopedStoredValueRepairs* StoredValueRepairs::current() { return currentRepairs; }

void ScopedStoredValueRepairs::note(std::string line) {
  if (seen_.contains(line)) return;
  ++count_;
  // Copied, because the same string may move into seen_ below. The count has already risen, so a
  // 51st distinct line is counted but not kept.
  if (lines_.size() < keptLines) lines_.push_back(line);
  // Past this many a world is damaged wholesale; the count may then run high.
  if (seen_.size() < 10000) seen_.insert(std::move(line));
}

void StoredValueRepairs::note(std::string line) {
  if (currentRepairs) currentRepairs->note(std::move(line));
}

std::optional<std::int64_t> StoredValueRepairs::wholeNumber(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // Checked while still unsigned; after the cast, a value above INT64_MAX would turn negative.
      if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
      return static_cast<std::int64_t>(u);
    }
    return value.get<std::int64_t>();
  }
  if (!value.is_number_float()) return std::nullopt;
  const double d = value.get<double>();
  // 2^63 is the first double past the range; NaN fails every comparison.
  if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d) return std::nullopt;
  // Exact by now: 3.0 gives 3, while 2.5 has already returned nothing.
  return static_cast<std::int64_t>(d);
}

std::int64_t StoredValueRepairs::integer(const Json& object, std::string_view key, std::int64_t fallback,
                                         std::int64_t min, std::int64_t max, std::string_view what) {
  if (!active()) return json::valueOr<std::int64_t>(object, key, fallback);
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  const std::optional<std::int64_t> whole = wholeNumber(*it);
  if (!whole) {
    // Not a number at all is no range question: the record fails as before.
    if (!it->is_number()) return json::valueOr<std::int64_t>(object, key, fallback);
    note(std::string(what) + ": " + json::dump(*it) + " is not a whole number in range; dropped, now " +
         std::to_string(fallback));
    // The fallback goes back as given, not held to min...max.
    return fallback;
  }
  return clamped(*whole, min, max, what);
}

std::int64_t ScopedStoredValueRepairs::clamped(std::int64_t value, std::int64_t min, std::int64_t max,
                                               std::string_view what) {
  if (value >= min && value <= max) return value;
  // Expects min <= max. A max of INT64_MAX stands for no upper bound and is left out of the line:
  // -5 with min 0 reads "-5 is outside 0...; clamped to 0".
  const std::int64_t mended = value < min ? min : max;
  note(std::string(what) + ": " + std::to_string(value) + " is outside " + std::to_string(min) + "..." +
       (max == INT64_MAX ? std::string() : std::to_string(max)) + "; clamped to " + std::to_string(mended));
  return mended;
}

std::int64_t StoredValueRepairs::clamped(std::int64_t value, std::int64_t min, std::int64_t max,
                                         std::string_view what) {
  if (!currentRepairs) return value;
  return currentRepairs->clamped(value, min, max, what);
}

}  // namespace tilora
