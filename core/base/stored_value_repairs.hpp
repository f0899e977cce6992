#pragma once
// Mending of stored records whose numbers lie outside what the rules allow.
//
// A record read while a `ScopedStoredValueRepairs` is alive on the thread
// mends such a field instead of failing: an integer outside its range is
// clamped into it, a number that is no whole 64-bit integer (1e308, 2.5) is
// dropped, so the field takes its default. Each mend is noted as one line.
// Without a scope the records read as strictly as ever, so nothing received
// from a peer is quietly changed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

class ScopedStoredValueRepairs {
 public:
  ScopedStoredValueRepairs();
  ~ScopedStoredValueRepairs();
  ScopedStoredValueRepairs(const ScopedStoredValueRepairs&) = delete;
  ScopedStoredValueRepairs& operator=(const ScopedStoredValueRepairs&) = delete;

  // The first lines, each once, in the order noted.
  const std::vector<std::string>& lines() const { return lines_; }
  // Every distinct mend, also those past the kept lines.
  std::size_t count() const { return count_; }
  // Notes one mend, once however often it is noted.
  void note(std::string line);
  // `value` clamped into min...max, noted when it was outside.
  std::int64_t clamped(std::int64_t value, std::int64_t min, std::int64_t max, std::string_view what);

  static constexpr std::size_t keptLines = 50;

 private:
  friend struct StoredValueRepairs;
  ScopedStoredValueRepairs* previous_;
  std::vector<std::string> lines_;
  std::unordered_set<std::string> seen_;
  std::size_t count_ = 0;
};

struct StoredValueRepairs {
  // The most a stored reserve or stock of a resource may hold. The vault
  // caps income at 90 a turn, but bounties, quests and grants go past it,
  // so the rules give no smaller bound; a billion lies far beyond any play
  // and far from where sums of them overflow.
  static constexpr std::int64_t amountCeiling = 1'000'000'000;

  // Whether a scope is alive on this thread.
  static bool active();
  // The innermost scope alive on this thread, if any. A long read takes it
  // once (JsonReader::repairs), not once per record.
  static ScopedStoredValueRepairs* current();
  // Notes one mend; nothing without a scope. A record read twice (the
  // streaming read handing over to the document read) notes it once.
  static void note(std::string line);

  // The integer a stored number holds: nothing when it is not a whole
  // number that fits 64 bits, or not a number at all.
  static std::optional<std::int64_t> wholeNumber(const Json& value);

  // The integer under `key` of a stored object, `fallback` when absent or
  // null. Under a scope, a value outside min...max is clamped and one that is
  // no whole number dropped (`fallback`), each noted with `what` naming the
  // field; otherwise it reads as json::valueOr does.
  static std::int64_t integer(const Json& object, std::string_view key, std::int64_t fallback, std::int64_t min,
                              std::int64_t max, std::string_view what);
  // The mend of an integer already read: clamped into min...max, noted.
  static std::int64_t clamped(std::int64_t value, std::int64_t min, std::int64_t max, std::string_view what);
};

}  // namespace tilora
