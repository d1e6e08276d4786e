// Queuing form submissions in the offline form log: 1,000 submissions of
// 10 fields each into a fresh log file, each saved as it finishes (as the
// reader does). Goals: under 2 s for the 1,000, one record a submission,
// and no record resized or allocated while the fields are appended (the
// record is made large once and shrunk once). The same at 250 and 500
// submissions shows how the cost grows with the log (CPU time, so that a
// loaded machine does not blur it). Beside them, the same number of bare
// replaces through the platform (a new file of the log's size written,
// synced, put in the log's place and its folder synced, as every save must
// do to survive a cut): the floor under the log's figure on this machine.
// Every save writes the whole file (its record list leads it, so a new
// record moves every byte after the list), so that floor grows faster than
// the count; the growth goal asks that the log add no growth of its own:
// its growth from 250 to 1,000 against the floor's, each count's replaces
// run right after its log so that a change of the machine's load meets
// both, and the ratio taken in each round (the median of the rounds'), so
// that a round slowed by the disk does not stand against a quiet one.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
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
constexpr int kGrowthCounts[] = {250, 500, kSubmissions};
constexpr int kFields = 10;
constexpr char16_t kLogPath[] = u"\\tessalyn.qvl";
constexpr char16_t kBarePath[] = u"\\bare.bin";
constexpr char16_t kBareNewPath[] = u"\\bare.bin.new";

SharedWideString Wide(const std::u16string& text) {
  SharedWideString out;
  out.FromChars(text.data(), static_cast<uint32_t>(text.size()));
  return out;
}

double CpuSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Run {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  double recordsPerSubmission = 0;
  int failed = 0;
  long appendAllocations = 0;
  bool opened = false;
  uint32_t fileBytes = 0;
};

// `count` submissions into a fresh log, each closed (and so saved) at once.
Run QueueSubmissions(int count, const SharedWideString& action, const std::vector<SharedWideString>& names,
                     const std::vector<SharedWideString>& values) {
  Run run;
  DeleteFileW(kLogPath);
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  OfflineFormLog* log = OfflineFormLog::Open(kLogPath);
  if (log == nullptr) return run;
  run.opened = true;
  for (int s = 0; s < count; ++s) {
    FormRecordWriter* writer = log->BeginFormRecord(action, 1, 1);
    bool ok = writer != nullptr;
#ifdef TESSALYN_TEST_HOOKS
    const long before = devtest::AllocationCount();
#endif
    for (int f = 0; f < kFields && ok; ++f) ok = log->AppendField(writer, names[f], values[f]);
#ifdef TESSALYN_TEST_HOOKS
    run.appendAllocations += devtest::AllocationCount() - before;
#endif
    if (ok) log->EndFormRecord(writer);
    if (!log->Close(writer) || !ok) ++run.failed;
  }
  // One key record, then the submissions.
  run.recordsPerSubmission = (log->Database()->GetRecordCount() - 1) / static_cast<double>(count);
  delete log;
  run.cpuSeconds = CpuSeconds() - cpuStart;
  run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  HANDLE file =
      CreateFileW(kLogPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    run.fileBytes = GetFileSize(file, nullptr);
    CloseHandle(file);
  }
  return run;
}

// CPU seconds of `count` bare replaces of a file that grows to
// `finalBytes` as the log does; negative when one failed.
double BareReplaces(int count, uint32_t finalBytes) {
  std::vector<uint8_t> bytes(finalBytes, 0x5A);
  const double cpuStart = CpuSeconds();
  for (int s = 1; s <= count; ++s) {
    const DWORD size = static_cast<DWORD>(uint64_t{finalBytes} * s / count);
    HANDLE file = CreateFileW(kBareNewPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), size, &written, nullptr) && written == size && FlushFileBuffers(file);
    if (!CloseHandle(file) || !ok) return -1;
    if (!MoveFileExW(kBareNewPath, kBarePath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return -1;
  }
  return CpuSeconds() - cpuStart;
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
  long appendAllocations = 0;
  int failed = 0;
  double slowest = 0;
  uint32_t logBytes = 0;
  // CPU seconds at 250, 500 and 1,000 submissions, one of each per iteration.
  std::vector<double> cpu[std::size(kGrowthCounts)];
  // CPU seconds of the bare replaces of each count's file.
  std::vector<double> floorCpu[std::size(kGrowthCounts)];
  // The same figures round by round.
  struct Round {
    double log[std::size(kGrowthCounts)];
    double floor[std::size(kGrowthCounts)];
  };
  std::vector<Round> roundCpu;
  for (auto _ : state) {
    Round round{};
    for (size_t c = 0; c < std::size(kGrowthCounts); ++c) {
      const Run run = QueueSubmissions(kGrowthCounts[c], action, names, values);
      if (!run.opened) {
        state.SkipWithError("no log");
        benchgoal::Print("1,000 form submissions of 10 fields queued, each saved (CPU)", "-", "under 2000 ms", false);
        return;
      }
      cpu[c].push_back(run.cpuSeconds);
      floorCpu[c].push_back(BareReplaces(kGrowthCounts[c], run.fileBytes));
      round.log[c] = cpu[c].back();
      round.floor[c] = floorCpu[c].back();
      failed += run.failed;
      if (kGrowthCounts[c] != kSubmissions) continue;
      recordsPerSubmission = run.recordsPerSubmission;
      logBytes = run.fileBytes;
      appendAllocations += run.appendAllocations;
      if (run.wallSeconds > slowest) slowest = run.wallSeconds;
    }
    roundCpu.push_back(round);
  }
  double median[std::size(kGrowthCounts)];
  double floorMedian[std::size(kGrowthCounts)];
  bool floorKnown = true;
  for (size_t c = 0; c < std::size(kGrowthCounts); ++c) {
    std::sort(cpu[c].begin(), cpu[c].end());
    median[c] = cpu[c][cpu[c].size() / 2];
    std::sort(floorCpu[c].begin(), floorCpu[c].end());
    floorMedian[c] = floorCpu[c][floorCpu[c].size() / 2];
    floorKnown = floorKnown && floorCpu[c].front() > 0;
  }
  state.counters["records_per_submission"] = recordsPerSubmission;
  state.counters["failed"] = failed;
#ifdef TESSALYN_TEST_HOOKS
  state.counters["allocations_while_appending"] =
      static_cast<double>(appendAllocations) / static_cast<double>(state.iterations());
#else
  (void)appendAllocations;
#endif
  // The wall time adds the waits for the store: two syncs a submission
  // (the new file's and its folder's), which a loaded disk stretches.
  std::printf("1,000 queued submissions of 10 fields: %.0f ms CPU (goal under 2000 ms), %.0f ms wall at the slowest; "
              "%.2f records each (goal 1)\n",
              median[2] * 1000, slowest * 1000, recordsPerSubmission);
  std::printf("queued submissions, CPU (median of %zu): %.0f ms at 250, %.0f ms at 500, %.0f ms at 1,000\n",
              cpu[0].size(), median[0] * 1000, median[1] * 1000, median[2] * 1000);
  if (floorKnown)
    std::printf("bare replaces of the same files (written, synced, renamed, folder synced), CPU (median of %zu): %.0f "
                "ms at 250, %.0f ms at 500, %.0f ms at 1,000 (the file grows to %u bytes)\n",
                floorCpu[0].size(), floorMedian[0] * 1000, floorMedian[1] * 1000, floorMedian[2] * 1000, logBytes);
  benchgoal::Print("1,000 form submissions of 10 fields queued, each saved (CPU)",
                   benchgoal::Format("%.0f ms", median[2] * 1000), "under 2000 ms", failed == 0 && median[2] < 2.0);
  const double growth = median[2] / median[0];
  const double floorGrowth = floorKnown ? floorMedian[2] / floorMedian[0] : 0;
  std::printf("form submissions queued, CPU at 1,000 over at 250: %.1fx; the bare replaces': %.1fx (linear: 4x)\n",
              growth, floorGrowth);
  // Each round's growth over its own replaces' growth (the lists above are
  // sorted: the rounds' figures are taken from the unsorted copies).
  std::vector<double> ownGrowth;
  for (size_t i = 0; floorKnown && i < roundCpu.size(); ++i) {
    const Round& r = roundCpu[i];
    ownGrowth.push_back((r.log[2] / r.log[0]) / (r.floor[2] / r.floor[0]));
  }
  std::sort(ownGrowth.begin(), ownGrowth.end());
  const double own = ownGrowth.empty() ? 0 : ownGrowth[ownGrowth.size() / 2];
  benchgoal::Print("form submissions queued: growth from 250 to 1,000 over the bare replaces' growth (median of the "
                   "rounds' ratios)",
                   floorKnown ? benchgoal::Format("%.2fx (rounds %.2fx-%.2fx)", own, ownGrowth.front(), ownGrowth.back())
                              : std::string("-"),
                   "under 1.25x (no growth of the log's own)", floorKnown && own < 1.25);
}

}  // namespace

BENCHMARK(QueueThousandSubmissions)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
