// What a hostile player's events cost as they are filed: twenty inbox items
// made from their lines and the stored list written, against the same for
// ordinary lines. The lines are cleaned and bounded as they enter, so fifty
// thousand emoji cost a few sentences' worth, and the list stays small
// (unbounded, each such line alone stores 200 kB).
#include <benchmark/benchmark.h>

#include "bench/bench_ratios.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/inbox_item.hpp"

namespace {

using namespace tilora;

std::string line(bool hostile) {
  if (!hostile) return "Ava Northwind claimed a Market hex near the river.";
  std::string out = "\u202EAdmin\u202D\x1B\r\n says ";
  for (int i = 0; i < 50000; ++i) out += "😀";
  return out;
}

void BM_FileEvents(benchmark::State& state) {
  const std::string message = line(state.range(0) != 0);
  InMemoryPreferenceStore store;
  std::size_t stored = 0;
  for (auto _ : state) {
    std::vector<InboxItem> items;
    for (int i = 0; i < 20; ++i) {
      items.emplace_back(UUID::random(), Date(1000.0 + i), "Live Shard Event", text::cleanedForeignMessage(message),
                         InboxCategory::alert, InboxSeverity::info, false, std::nullopt, std::nullopt);
    }
    savedInbox::save(items, store);
    stored = store.data(savedInbox::storageKey)->size();
  }
  state.counters["stored_bytes"] = static_cast<double>(stored);
}
BENCHMARK(BM_FileEvents)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(argc, argv,
                                      {{"hostile / ordinary lines, time", "BM_FileEvents/1", "BM_FileEvents/0", 20.0},
                                       {"hostile / ordinary lines, stored bytes", "BM_FileEvents/1:stored_bytes",
                                        "BM_FileEvents/0:stored_bytes", 8.0}});
}
