#pragma once
// Counts live heap bytes by replacing the global allocation functions, so a
// benchmark can report the memory a structure holds. Include it from exactly
// one source file of a benchmark executable.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace tilora::bench {

inline std::atomic<std::int64_t> liveBytes{0};
// The highest `liveBytes` since the last `resetPeakBytes`.
inline std::atomic<std::int64_t> peakBytes{0};

inline void resetPeakBytes() { peakBytes.store(liveBytes.load()); }

}  // namespace tilora::bench

// GCC cannot see that these two allocation functions are a matched pair, and,
// once both are inlined, takes the size word in front of a block for a read
// before the object.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Warray-bounds"

void* operator new(std::size_t size) {
  void* p = std::malloc(size + sizeof(std::max_align_t));
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = size;
  const std::int64_t live =
      tilora::bench::liveBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
      static_cast<std::int64_t>(size);
  std::int64_t peak = tilora::bench::peakBytes.load(std::memory_order_relaxed);
  while (live > peak && !tilora::bench::peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - sizeof(std::max_align_t);
  tilora::bench::liveBytes.fetch_sub(static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(base)),
                                     std::memory_order_relaxed);
  std::free(base);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
