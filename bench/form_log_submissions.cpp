// Queuing form submissions in the offline form log: 1,000 submissions of
// 10 fields each into a fresh log file, each saved as it finishes (as the
// reader does). Goals: under 2 s for the 1,000, one record a submission,
// and no record resized or allocated while the fields are appended (the
// record is made large once and shrunk once).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "bench/bench_goal.h"
#include "elements/log/offline_form_log.h"
#include "platform/files/files.h"
#include "storage/container/palm_database.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/memory/allocation_hooks.h"
#endif

namespace {

constexpr int kSubmissions = 1000;
constexpr int kFields = 10;
constexpr char16_t kLogPath[] = u"\\tessalyn.qvl";

SharedWideString Wide(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(text.data(), static_cast<uint32_t>(text.size()));
  return out;
}

void QueueThousandSubmissions(benchmark::State& state) {
  benchroot::MakeDeviceRoot("bench_form_log");
  const SharedWideString action = Wide(u"http://sync.example/order");
  std::vector<SharedWideString> names;
  std::vector<SharedWideString> values;
  for (int f = 0; f < kFields; ++f) {
    names.push_back(Wide(u"field" + std::u16string(1, static_cast<char16_t>(u'0' + f))));
    values.push_back(Wide(u"a value of some thirty characters " + std::u16string(1, static_cast<char16_t>(u'a' + f))));
  }
  double recordsPerSubmission = 0;
#ifdef TESSALYN_TEST_HOOKS
  long appendAllocations = 0;
#endif
  int failed = 0;
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DeleteFileW(kLogPath);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    OfflineFormLog* log = OfflineFormLog::Open(kLogPath);
    if (log == nullptr) {
      state.SkipWithError("no log");
      benchgoal::Print("1,000 form submissions of 10 fields queued, each saved", "-", "under 2000 ms", false);
      return;
    }
    for (int s = 0; s < kSubmissions; ++s) {
      FormRecordWriter* writer = log->BeginFormRecord(action, 1, 1);
      bool ok = writer != nullptr;
#ifdef TESSALYN_TEST_HOOKS
      const long before = devtest::AllocationCount();
#endif
      for (int f = 0; f < kFields && ok; ++f) ok = log->AppendField(writer, names[f], values[f]);
#ifdef TESSALYN_TEST_HOOKS
      appendAllocations += devtest::AllocationCount() - before;
#endif
      if (ok) log->EndFormRecord(writer);
      if (!log->Close(writer) || !ok) ++failed;
    }
    // One key record, then the submissions.
    recordsPerSubmission = (log->Database()->GetRecordCount() - 1) / static_cast<double>(kSubmissions);
    delete log;
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    if (spent.count() > slowest) slowest = spent.count();
  }
  state.counters["records_per_submission"] = recordsPerSubmission;
  state.counters["failed"] = failed;
#ifdef TESSALYN_TEST_HOOKS
  state.counters["allocations_while_appending"] =
      static_cast<double>(appendAllocations) / static_cast<double>(state.iterations());
#endif
  std::printf("1,000 queued submissions of 10 fields: %.0f ms at the slowest (goal under 2000 ms); %.2f records each "
              "(goal 1)\n",
              slowest * 1000, recordsPerSubmission);
  benchgoal::Print("1,000 form submissions of 10 fields queued, each saved", benchgoal::Format("%.0f ms", slowest * 1000),
                   "under 2000 ms", failed == 0 && slowest < 2.0);
}

}  // namespace

BENCHMARK(QueueThousandSubmissions)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
