#pragma once
// One of ours beside a peer doing the same work, alternating every iteration so
// that both see the same machine. Counters: ours_ms, peer_ms and ratio (ours
// over the peer's: below 1 is faster). The iteration time is ours alone.
#include <chrono>
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

namespace pixmura::bench {

inline double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each work once an iteration, in turns; the seconds each took over all
// iterations. The iteration time is the first work's.
inline std::vector<double> inTurns(benchmark::State& state, const std::vector<std::function<void()>>& works) {
  std::vector<double> totals(works.size());
  for (auto _ : state) {
    double first = 0;
    for (std::size_t i = 0; i < works.size(); ++i) {
      const double seconds = secondsOf(works[i]);
      totals[i] += seconds;
      if (i == 0) first = seconds;
    }
    state.SetIterationTime(first);
  }
  return totals;
}

inline void sideBySide(benchmark::State& state, const std::function<void()>& ours,
                       const std::function<void()>& peer) {
  const std::vector<double> totals = inTurns(state, {ours, peer});
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000.0 * totals[0] / n;
  state.counters["peer_ms"] = 1000.0 * totals[1] / n;
  state.counters["ratio"] = totals[0] / totals[1];
}

}  // namespace pixmura::bench
