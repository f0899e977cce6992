#pragma once
// What the benchmarks that start a fresh child process each iteration share:
// the program runs as the child when given --child=<mode>, and otherwise as
// the parent that times the children and prints the ratios.
#include <QCoreApplication>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"

namespace tilora::bench {

using ChildMain = int (*)(int argc, char** argv, const std::string& mode);

// `selfPath` receives this program's path for the parent to start.
inline int runAsChildOrParent(int argc, char** argv, ChildMain child, std::string& selfPath,
                              const std::vector<Ratio>& ratios) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--child=", 8) == 0) return child(argc, argv, argv[i] + 8);
  }
  QCoreApplication app(argc, argv);  // QProcess wants an application object
  selfPath = QCoreApplication::applicationFilePath().toStdString();
  return runWithRatios(argc, argv, ratios);
}

}  // namespace tilora::bench
