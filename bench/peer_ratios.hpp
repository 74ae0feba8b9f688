#pragma once
// Benchmarks named GROUP/WHO do the same work in one group: WHO is "pixmura..."
// for our own code and anything else for a peer (memcpy, SDL2, pixman, ...).
// After the runs, each of our rows is given as a multiple of every peer of its
// group and of the first of our rows there, from the median (or the only)
// run. scripts/bench.sh applies the same rule to the JSON of every program.
// A benchmark that measures its own ratios (side by side, or a sweep reporting
// its worst and best place) gives them as counters whose names end in "ratio",
// "_worst" or "_best"; they are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace pixmura::bench {

class PeerRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration)) continue;
      recordOwnRatios(run);
      const std::string name = run.run_name.str();
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      record(name.substr(0, slash), name.substr(slash + 1), run.GetAdjustedRealTime(), median);
    }
  }

  void printRatios() const {
    std::printf("\n%-28s %-30s %-30s %8s\n", "work", "ours", "against", "ratio");
    for (const auto& [group, rows] : groups_) {
      const Row* firstOurs = nullptr;
      for (const Row& row : rows) {
        if (!ours(row)) continue;
        for (const Row& other : rows)
          if (!ours(other) || &other == firstOurs)
            std::printf("%-28s %-30s %-30s %8.2f\n", group.c_str(), row.who.c_str(), other.who.c_str(),
                        row.time / other.time);
        if (!firstOurs) firstOurs = &row;
      }
    }
    for (const auto& [work, value] : ownRatios_) std::printf("%-60s %8.2f\n", work.c_str(), value);
  }

 private:
  struct Row {
    std::string who;
    double time;
    bool median;
  };
  static bool ours(const Row& row) { return row.who.rfind("pixmura", 0) == 0; }

  // A median replaces the single repetitions it summarises.
  void record(const std::string& group, const std::string& who, double time, bool median) {
    std::vector<Row>& rows = groups_[group];
    for (Row& row : rows)
      if (row.who == who) {
        if (median || !row.median) row = {who, time, median};
        return;
      }
    rows.push_back({who, time, median});
  }

  void recordOwnRatios(const Run& run) {
    for (const auto& [name, counter] : run.counters) {
      const bool ratio = name.ends_with("ratio") || name.ends_with("_worst") || name.ends_with("_best");
      if (ratio) ownRatios_[run.run_name.function_name + " " + name] = counter.value;
    }
  }

  std::map<std::string, std::vector<Row>> groups_;
  std::map<std::string, double> ownRatios_;
};

// Runs what the command line selects and prints the ratios after the runs.
inline int runWithPeerRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PeerRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace pixmura::bench
