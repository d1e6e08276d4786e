// Feeds every file of the given corpus folders (or files) to the fuzz target
// once, so the committed corpus runs as an ordinary test under the sanitizers.
//
// With "--runs N" first, the inputs are fed again in turn until N runs were
// made, as a fuzzer run of that length would, and the run fails when the
// live heap grew by more than a small bound between the end of the first
// tenth and the end: what a target keeps from one input to the next (a
// journal never cleared, a cache without a bound) stops a long fuzzer run,
// and shows here in seconds.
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

}  // namespace

int main(int argc, char** argv) {
  long runs = 0;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) {
    runs = std::strtol(argv[2], nullptr, 10);
    first = 3;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = first; i < argc; ++i) {
    std::filesystem::path arg(argv[i]);
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    } else if (std::filesystem::exists(arg)) {
      inputs.push_back(arg);
    }
  }
  for (const auto& path : inputs) RunBytes(ReadBytes(path));
  LLVMFuzzerTestOneInput(nullptr, 0);
  std::printf("replayed %zu inputs\n", inputs.size());
  if (runs <= 0) return 0;

  // The long run: the inputs held in memory, fed in turn (an empty input
  // when there are none).
  std::vector<std::vector<uint8_t>> held;
  for (const auto& path : inputs) held.push_back(ReadBytes(path));
  if (held.empty()) held.emplace_back();
  const long warm = runs / 10;
  size_t before = 0;
  for (long run = 0; run < runs; ++run) {
    if (run == warm) before = LiveBytes();
    RunBytes(held[static_cast<size_t>(run) % held.size()]);
  }
  const size_t after = LiveBytes();
  std::printf("%ld runs; live heap %zu bytes after %ld runs, %zu at the end\n", runs, before, warm, after);
  const size_t bound = kSettleBound + static_cast<size_t>(runs - warm) * kGrowthPerRun;
  if (after > before && after - before > bound) {
    std::printf("the live heap grew by %zu bytes over %ld runs\n", after - before, runs - warm);
    return 1;
  }
  return 0;
}
