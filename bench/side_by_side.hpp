#pragma once
// One of ours beside a peer doing the same work, alternating every iteration so
// that both see the same machine. Counters: ours_ms, peer_ms and ratio (ours
// over the peer's: below 1 is faster). The iteration time is ours alone.
#include <chrono>
#include <functional>

#include <benchmark/benchmark.h>

namespace pixmura::bench {

inline double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void sideBySide(benchmark::State& state, const std::function<void()>& ours,
                       const std::function<void()>& peer) {
  double oursTotal = 0, peerTotal = 0;
  for (auto _ : state) {
    const double a = secondsOf(ours);
    peerTotal += secondsOf(peer);
    oursTotal += a;
    state.SetIterationTime(a);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = 1000.0 * oursTotal / n;
  state.counters["peer_ms"] = 1000.0 * peerTotal / n;
  state.counters["ratio"] = oursTotal / peerTotal;
}

}  // namespace pixmura::bench
