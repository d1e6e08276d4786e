// SegmentedArray beside std::vector and std::deque: appending n items and
// reading them back at random indices, for the generic (runtime item size)
// form and the typed form, with 16 items per block (the default) and 32.
// Appends are measured on a local container and on one held by another
// object and reached through a pointer, as most lists of the system are:
// there the compiler must assume that an item copy may change the array's
// own fields.
//
// Goal: appending 1,000 and 100,000 items takes each form at most 2 times
// what std::vector takes (medians of five repetitions, CPU time; every
// benchmark runs five times unless --benchmark_repetitions says otherwise).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_goal.h"

#include "foundation/containers/segmented_array.h"
#include "foundation/containers/segmented_array_typed.h"

namespace {

std::vector<uint32_t> RandomIndices(uint32_t n) {
  std::mt19937 rng(12345);
  std::vector<uint32_t> out(4096);
  for (auto& i : out) i = static_cast<uint32_t>(rng() % n);
  return out;
}

// --- append ---

void AppendGeneric(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    SegmentedArray a(sizeof(uint32_t));
    for (uint32_t i = 0; i < n; ++i) a.Append(&i);
    benchmark::DoNotOptimize(a.At(0));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendTyped(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    SegmentedTypedArray<uint32_t> a;
    for (uint32_t i = 0; i < n; ++i) a.Append(i);
    benchmark::DoNotOptimize(a.At(0));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendVector(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendDeque(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    std::deque<uint32_t> d;
    for (uint32_t i = 0; i < n; ++i) d.push_back(i);
    benchmark::DoNotOptimize(&d.front());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The container lives on the heap and its address escapes before the loop.
void AppendGenericHeld(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    auto a = std::make_unique<SegmentedArray>(static_cast<int32_t>(sizeof(uint32_t)));
    benchmark::DoNotOptimize(a.get());
    for (uint32_t i = 0; i < n; ++i) a->Append(&i);
    benchmark::DoNotOptimize(a->At(0));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendTypedHeld(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    auto a = std::make_unique<SegmentedTypedArray<uint32_t>>();
    benchmark::DoNotOptimize(a.get());
    for (uint32_t i = 0; i < n; ++i) a->Append(i);
    benchmark::DoNotOptimize(a->At(0));
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void AppendVectorHeld(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  for (auto _ : state) {
    auto v = std::make_unique<std::vector<uint32_t>>();
    benchmark::DoNotOptimize(v.get());
    for (uint32_t i = 0; i < n; ++i) v->push_back(i);
    benchmark::DoNotOptimize(v->data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// --- random access ---

void RandomGeneric(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  SegmentedArray a;
  a.InitWithShift(sizeof(uint32_t), static_cast<uint8_t>(state.range(1)), 0, 0);
  for (uint32_t i = 0; i < n; ++i) a.Append(&i);
  auto indices = RandomIndices(n);
  uint64_t sum = 0;
  for (auto _ : state) {
    for (uint32_t i : indices) sum += *static_cast<const uint32_t*>(a.At(i));
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * indices.size());
}

void RandomTyped(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  SegmentedTypedArray<uint32_t> a;
  a.InitWithShift(static_cast<uint8_t>(state.range(1)), 0, 0);
  for (uint32_t i = 0; i < n; ++i) a.Append(i);
  auto indices = RandomIndices(n);
  uint64_t sum = 0;
  for (auto _ : state) {
    for (uint32_t i : indices) sum += a[i];
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * indices.size());
}

void RandomVector(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < n; ++i) v.push_back(i);
  auto indices = RandomIndices(n);
  uint64_t sum = 0;
  for (auto _ : state) {
    for (uint32_t i : indices) sum += v[i];
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * indices.size());
}

void RandomDeque(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  std::deque<uint32_t> d;
  for (uint32_t i = 0; i < n; ++i) d.push_back(i);
  auto indices = RandomIndices(n);
  uint64_t sum = 0;
  for (auto _ : state) {
    for (uint32_t i : indices) sum += d[i];
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * indices.size());
}

}  // namespace

BENCHMARK(AppendGeneric)->Arg(1000)->Arg(100000);
BENCHMARK(AppendTyped)->Arg(1000)->Arg(100000);
BENCHMARK(AppendVector)->Arg(1000)->Arg(100000);
BENCHMARK(AppendDeque)->Arg(1000)->Arg(100000);
BENCHMARK(AppendGenericHeld)->Arg(1000);
BENCHMARK(AppendTypedHeld)->Arg(1000);
BENCHMARK(AppendVectorHeld)->Arg(1000);
BENCHMARK(RandomGeneric)->Args({100000, 4})->Args({100000, 5});
BENCHMARK(RandomTyped)->Args({100000, 4})->Args({100000, 5});
BENCHMARK(RandomVector)->Arg(100000);
BENCHMARK(RandomDeque)->Arg(100000);

namespace {

constexpr double kGoalRatio = 2.0;

// The display the command line asks for, keeping the median CPU time of
// each benchmark that ran in repetitions (the one run's time otherwise).
class MedianKeeper : public benchmark::BenchmarkReporter {
 public:
  explicit MedianKeeper(benchmark::BenchmarkReporter* display) : display_(display) {}

  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    display_->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
        cpu_[run.run_name.str()] = run.GetAdjustedCPUTime();
    }
  }
  void Finalize() override { display_->Finalize(); }

  // The CPU time of a benchmark, or a negative number when it did not run.
  double Cpu(const std::string& name) const {
    const auto found = cpu_.find(name);
    return found == cpu_.end() ? -1.0 : found->second;
  }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
  std::map<std::string, double> cpu_;
};

// One goal line per form and count: that form's appends over the vector's.
void PrintGoals(const MedianKeeper& keeper) {
  for (const char* form : {"Typed", "Generic"}) {
    for (int n : {1000, 100000}) {
      const double own = keeper.Cpu(benchgoal::Format("Append%s/%d", form, n));
      const double vector = keeper.Cpu(benchgoal::Format("AppendVector/%d", n));
      const bool measured = own > 0 && vector > 0;
      const double ratio = measured ? own / vector : 0;
      benchgoal::Print(benchgoal::Format("%s segmented array / std::vector, %s appends",
                                         std::strcmp(form, "Typed") == 0 ? "typed" : "generic",
                                         n == 1000 ? "1,000" : "100,000"),
                       measured ? benchgoal::Format("%.2fx", ratio) : "-",
                       benchgoal::Format("at most %.0fx", kGoalRatio), measured && ratio <= kGoalRatio);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Goal lines only beside the console's table: a JSON or CSV reader of the
  // output must find nothing else there.
  // Five repetitions of each benchmark unless the command line says how
  // many: one slow stretch of a shared machine then makes no ratio.
  bool console = true;
  bool repetitions = false;
  std::vector<char*> args(argv, argv + argc);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--benchmark_format=", 0) == 0 && arg != "--benchmark_format=console") console = false;
    if (arg.rfind("--benchmark_repetitions=", 0) == 0) repetitions = true;
  }
  char fiveRepetitions[] = "--benchmark_repetitions=5";
  char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
  if (!repetitions) {
    args.push_back(fiveRepetitions);
    args.push_back(aggregatesOnly);
  }
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianKeeper keeper(benchmark::CreateDefaultDisplayReporter());
  benchmark::RunSpecifiedBenchmarks(&keeper);
  if (console) PrintGoals(keeper);
  benchmark::Shutdown();
  return 0;
}
