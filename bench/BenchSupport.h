#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lm::bench {

// Console output as usual, plus the real time per iteration of every run (the median of its
// repetitions when it has them), so that a bench's main can print its figure lines after the
// runs.
class FigureReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: piped into a file or another program, colour codes would stick
  // to the lines (the FIGURE lines included) that readers and scripts look for.
  FigureReporter() : ConsoleReporter(OnTerminal() ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.args.empty()
                                   ? run.run_name.function_name
                                   : run.run_name.function_name + "/" + run.run_name.args;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if (median || single) {
        nanos_[name] =
            run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Nanoseconds per iteration of the named run ("BM_Frame/10000"), or -1 when it did not run.
  double Nanos(const std::string& name) const {
    const auto it = nanos_.find(name);
    return it == nanos_.end() ? -1.0 : it->second;
  }

 private:
  static bool OnTerminal() {
    const char* term = std::getenv("TERM");
    return isatty(fileno(stdout)) != 0 && term != nullptr && std::string_view(term) != "dumb";
  }

  std::map<std::string, double> nanos_;
};

// One line per figure that a goal is set on: "FIGURE name: value (goal <= 1.2)".
inline void PrintFigure(const char* name, double value, const char* goal) {
  std::printf("FIGURE %s: %.3g (goal %s)\n", name, value, goal);
  std::fflush(stdout);
}

// Registers a benchmark to run five times and report only the aggregates, so that its figure is
// the median of the five (see FigureReporter) and one busy spell of the machine moves it less:
// BENCHMARK(BM_Name)->Apply(MedianOfFive).
inline void MedianOfFive(benchmark::internal::Benchmark* b) {
  b->Repetitions(5)->ReportAggregatesOnly(true);
}

// Runs the benchmarks selected on the command line with the figure reporter.
inline FigureReporter RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter;
}

// The same with the repetitions of the different runs taking turns, so that a busy spell of the
// machine does not fall on one size alone. A flag given on the command line comes later and wins.
inline FigureReporter RunBenchmarksInterleaved(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  return RunBenchmarks(static_cast<int>(args.size()), args.data());
}

}  // namespace lm::bench
