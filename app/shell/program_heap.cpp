// The program's heap settings; see program_heap.hpp.
#include "app/shell/program_heap.hpp"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tilora::app {

void configureProgramHeap() {
#if defined(__GLIBC__)
  // A large block goes back to the system as soon as it is freed. Left to
  // itself, glibc raises this bound after the first large free, and from then
  // on keeps what one large reply took (a refused one too) for the whole run.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // One heap for every thread. A saved world is decoded on a loader thread:
  // in an arena of its own, each of its tile blocks the game later copied
  // and freed left a hole that only that idle thread could fill, and a
  // 10^6-tile world grew by ~90 MB over its first turns.
  mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace tilora::app
