#pragma once
// Prints, after a benchmark run, the ratios between pairs of benchmarks of the
// same run, so a goal reads as "this case against its baseline" whatever the
// machine's speed. A file that uses it defines its own main:
//
//   int main(int argc, char** argv) {
//     return tilora::bench::runWithRatios(argc, argv, {
//         {"decode vs parse", "BM_Decode/1000", "BM_Parse/1000", 2.0}});
//   }
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tilora::bench {

struct Ratio {
  std::string label;
  std::string numerator;    // benchmark name (as printed)
  std::string denominator;  // benchmark name (as printed); empty: the numerator is itself a ratio counter
  double goal = 0;          // 0: no goal; otherwise the ratio should stay below it
  // Optional "benchmark:counter" names each side is divided by first, so
  // the ratio reads per unit of that count (per faction acting, say).
  std::string numeratorPer = {};
  std::string denominatorPer = {};
};

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        for (const auto& [name, counter] : run.counters) counters_[run.benchmark_name() + ":" + name] = counter.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Time of a benchmark, or a counter when the name reads "benchmark:counter".
  bool lookup(const std::string& name, double& out) const {
    if (auto it = times_.find(name); it != times_.end()) return out = it->second, true;
    if (auto it = counters_.find(name); it != counters_.end()) return out = it->second, true;
    return false;
  }

 private:
  std::map<std::string, double> times_;
  std::map<std::string, double> counters_;
};

inline int runWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("\nRatios (same run):\n");
  for (const auto& ratio : ratios) {
    double n = 0, d = 0, nPer = 1, dPer = 1;
    const bool found = reporter.lookup(ratio.numerator, n) &&
                       (ratio.denominator.empty() ? (d = 1, true) : reporter.lookup(ratio.denominator, d)) &&
                       (ratio.numeratorPer.empty() || reporter.lookup(ratio.numeratorPer, nPer)) &&
                       (ratio.denominatorPer.empty() || reporter.lookup(ratio.denominatorPer, dPer));
    if (!found || d == 0 || nPer == 0 || dPer == 0) {
      std::printf("  %-48s (not measured in this run)\n", ratio.label.c_str());
      continue;
    }
    n /= nPer;
    d /= dPer;
    const double value = n / d;
    if (ratio.goal > 0) {
      std::printf("  %-48s %8.3f  (goal: under %.2f%s)\n", ratio.label.c_str(), value, ratio.goal,
                  value < ratio.goal ? ", met" : ", NOT met");
    } else {
      std::printf("  %-48s %8.3f\n", ratio.label.c_str(), value);
    }
  }
  return 0;
}

}  // namespace tilora::bench
