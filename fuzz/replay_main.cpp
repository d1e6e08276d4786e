// Feeds every file of the given corpus folders (or files) to the fuzz target
// once, so the committed corpus runs as an ordinary test under the sanitizers.
//
// With "--runs N [--smallest K]" first, the endurance run: the inputs (only
// the K smallest, when given) are fed in turn until N runs were made, as a
// fuzzer run of that length would, and the run fails when the live heap
// grew by more than a small bound between the end of the first tenth and
// the end: what a target keeps from one input to the next (a journal never
// cleared, a cache without a bound) stops a long fuzzer run, and shows here
// in seconds. The few small inputs keep each run short, so that tens of
// thousands of runs fit an ordinary test under the sanitizers; the whole
// corpus is the plain replay's work (the call without "--runs").
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// The sanitizer runtime's count of live heap bytes (freed blocks waiting in
// its quarantine are not counted); weak, so that a build without it links.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// Growth of the live heap allowed over a long run: room for caches that
// settle, and a few dozen bytes a run, far below what an input-by-input leak
// of a few records gives (a journal entry of a file opened is more than that).
constexpr size_t kSettleBound = 64u << 10;
constexpr size_t kGrowthPerRun = 48;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void RunBytes(const std::vector<uint8_t>& bytes) {
  // Copied into an exactly sized heap block so the sanitizer sees overreads.
  std::vector<uint8_t> exact(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
}

size_t LiveBytes() { return __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : 0; }

struct Options {
  long runs = 0;       // 0: the plain replay
  size_t smallest = 0; // 0: every input in the endurance run
  std::vector<std::filesystem::path> inputs;
};

Options ReadOptions(int argc, char** argv) {
  Options options;
  int at = 1;
  while (at + 1 < argc && std::strncmp(argv[at], "--", 2) == 0) {
    if (std::strcmp(argv[at], "--runs") == 0) options.runs = std::strtol(argv[at + 1], nullptr, 10);
    else if (std::strcmp(argv[at], "--smallest") == 0) options.smallest = std::strtoul(argv[at + 1], nullptr, 10);
    else break;
    at += 2;
  }
  for (; at < argc; ++at) {
    std::filesystem::path arg(argv[at]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) options.inputs.push_back(entry.path());
    } else if (std::filesystem::exists(arg)) {
      options.inputs.push_back(arg);
    }
  }
  // A fixed order (the folders' own is the file system's), so that the
  // smallest inputs are the same on every machine.
  std::sort(options.inputs.begin(), options.inputs.end());
  return options;
}

// Every input once, then the empty input.
int Replay(const std::vector<std::filesystem::path>& inputs) {
  for (const auto& path : inputs) RunBytes(ReadBytes(path));
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}

// The long run over the inputs held in memory, fed in turn (an empty input
// when there are none).
int Endure(const Options& options) {
  std::vector<std::vector<uint8_t>> held;
  for (const auto& path : options.inputs) held.push_back(ReadBytes(path));
  if (options.smallest > 0 && held.size() > options.smallest) {
    std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    held.resize(options.smallest);
  }
  if (held.empty()) held.emplace_back();
  size_t heldBytes = 0;
  for (const auto& bytes : held) heldBytes += bytes.size();
  const long runs = options.runs;
  const long warm = runs / 10;
  size_t before = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long run = 0; run < runs; ++run) {
    if (run == warm) before = LiveBytes();
    RunBytes(held[static_cast<size_t>(run) % held.size()]);
  }
  const size_t after = LiveBytes();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld runs over %zu inputs of %zu bytes in %.1f s; live heap %zu bytes after %ld runs, %zu at the end\n",
              runs, held.size(), heldBytes, seconds, before, warm, after);
  const size_t bound = kSettleBound + static_cast<size_t>(runs - warm) * kGrowthPerRun;
  if (after > before && after - before > bound) {
    std::printf("the live heap grew by %zu bytes over %ld runs\n", after - before, runs - warm);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ReadOptions(argc, argv);
  return options.runs > 0 ? Endure(options) : Replay(options.inputs);
}
