// The soak of the tests made long: ten million calls by default (set
// PIXMURA_SOAK_CALLS and PIXMURA_SOAK_FORMS to change it) through `pixmura run`,
// printing the program's resident memory over time, then the memory after the
// warm-up, the highest and the last as counters (kB).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace {

#ifdef PIXMURA_PROGRAM
void setDefault(const char* name, const char* value) { setenv(name, value, 0); }

// The script's last line: "calls N, forms N, kB after warm-up N, highest N, at the end N".
void countersFrom(const std::string& line, benchmark::State& state) {
  long long calls = 0, forms = 0, warm = 0, highest = 0, last = 0;
  if (std::sscanf(line.c_str(), "calls %lld, forms %lld, kB after warm-up %lld, highest %lld, at the end %lld",
                  &calls, &forms, &warm, &highest, &last) != 5)
    return;
  state.counters["calls"] = static_cast<double>(calls);
  state.counters["warm_kB"] = static_cast<double>(warm);
  state.counters["highest_kB"] = static_cast<double>(highest);
  state.counters["end_kB"] = static_cast<double>(last);
  state.counters["growth_kB"] = static_cast<double>(highest - warm);
}

void Soak(benchmark::State& state) {
  setDefault("PIXMURA_SOAK_CALLS", "10000000");
  setDefault("PIXMURA_SOAK_FORMS", "20000");
  setDefault("PIXMURA_SOAK_SAMPLES", "20");
  setDefault("PIXMURA_EXAMPLES", PIXMURA_EXAMPLES_DIR);
  const std::string command =
      std::string("'") + PIXMURA_PROGRAM + "' run '" + PIXMURA_SOAK_SCRIPT + "'";
  for (auto _ : state) {
    const std::unique_ptr<FILE, int (*)(FILE*)> program(popen(command.c_str(), "r"), &pclose);
    if (!program) {
      state.SkipWithError("cannot start pixmura");
      return;
    }
    std::string line, last;
    for (int c; (c = std::fgetc(program.get())) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      std::cout << line << std::endl;
      last = std::move(line);
      line.clear();
    }
    countersFrom(last, state);
  }
}
BENCHMARK(Soak)->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace

BENCHMARK_MAIN();
