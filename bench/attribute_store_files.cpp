// Files made through the platform in one folder: each new file gives the
// platform's attribute store an entry (its creation time). Files are made
// in a fresh root, 100, 1,000 and 5,000 of them, and the CPU time per file
// compared, twice: the store's own part (what making a file asks of it,
// called as the file layer calls it), whose goal is a cost per file that
// does not grow with the number of files (per file, 5,000 within 2x of
// 100), and the whole CreateFileW, shown beside it.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "bench/bench_goal.h"
#include "platform/files/attribute_store.h"
#include "platform/files/files.h"

namespace {

constexpr int kCounts[] = {100, 1000, 5000};

double CpuSeconds() {
  struct timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::u16string FileName(int i) {
  std::u16string name = u"\\books\\book ";
  for (char c : std::to_string(i)) name += static_cast<char16_t>(c);
  return name + u".corv";
}

// Gives the store the entries of `count` new files in "\books" of a fresh
// root, as CreateFileW does: the CPU seconds spent.
double RecordNewFiles(int count) {
  static int run = 0;
  const std::filesystem::path root = benchroot::MakeDeviceRoot("bench_attribute_entries_" + std::to_string(++run));
  devicefs::ResetAttributeStore();
  const double start = CpuSeconds();
  for (int i = 0; i < count; ++i) devicefs::RecordNewEntry(FileName(i), 0, 132000000000000000ull + i);
  const double spent = CpuSeconds() - start;
  devicefs::ResetAttributeStore();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return spent;
}

// Makes `count` empty files in "\books" of a fresh root: the CPU seconds
// spent, or a negative figure when a file could not be made.
double MakeFiles(int count) {
  static int run = 0;
  const std::filesystem::path root = benchroot::MakeDeviceRoot("bench_attribute_store_" + std::to_string(++run));
  devicefs::ResetAttributeStore();
  CreateDirectoryW(u"\\books", nullptr);
  double spent = -1;
  const double start = CpuSeconds();
  int made = 0;
  for (; made < count; ++made) {
    HANDLE file =
        CreateFileW(FileName(made).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) break;
    CloseHandle(file);
  }
  if (made == count) spent = CpuSeconds() - start;
  devicefs::ResetAttributeStore();
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
  return spent;
}

void MakeFilesInOneFolder(benchmark::State& state) {
  std::vector<double> perFile[std::size(kCounts)];
  std::vector<double> storePerFile[std::size(kCounts)];
  for (auto _ : state) {
    for (size_t c = 0; c < std::size(kCounts); ++c) {
      storePerFile[c].push_back(RecordNewFiles(kCounts[c]) / kCounts[c]);
      const double spent = MakeFiles(kCounts[c]);
      if (spent < 0) {
        state.SkipWithError("a file could not be made");
        benchgoal::Print("attribute store, files made in one folder: CPU per file at 5,000 over at 100", "-",
                         "under 2x", false);
        return;
      }
      perFile[c].push_back(spent / kCounts[c]);
    }
  }
  double median[std::size(kCounts)];
  double storeMedian[std::size(kCounts)];
  for (size_t c = 0; c < std::size(kCounts); ++c) {
    std::sort(perFile[c].begin(), perFile[c].end());
    std::sort(storePerFile[c].begin(), storePerFile[c].end());
    median[c] = perFile[c][perFile[c].size() / 2];
    storeMedian[c] = storePerFile[c][storePerFile[c].size() / 2];
    state.counters["us_per_file_at_" + std::to_string(kCounts[c])] = median[c] * 1e6;
    state.counters["store_us_per_file_at_" + std::to_string(kCounts[c])] = storeMedian[c] * 1e6;
  }
  std::printf("files made in one folder, the attribute store's CPU per file (median of %zu): %.1f us at 100, %.1f us "
              "at 1,000, %.1f us at 5,000\n",
              storePerFile[0].size(), storeMedian[0] * 1e6, storeMedian[1] * 1e6, storeMedian[2] * 1e6);
  std::printf("files made in one folder, CreateFileW's CPU per file (median of %zu): %.1f us at 100, %.1f us at "
              "1,000, %.1f us at 5,000\n",
              perFile[0].size(), median[0] * 1e6, median[1] * 1e6, median[2] * 1e6);
  const double growth = storeMedian[2] / storeMedian[0];
  benchgoal::Print("attribute store, files made in one folder: CPU per file at 5,000 over at 100",
                   benchgoal::Format("%.2fx", growth), "under 2x", growth < 2.0);
}

}  // namespace

BENCHMARK(MakeFilesInOneFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
