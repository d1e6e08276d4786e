// Spelling correction over a dictionary of 200,000 English words (Debian's
// wamerican-huge list, 1252 words taken evenly) with spelling blocks and a
// following table holding the n-grams and the phonetic keys of the words,
// beside `aspell -a` (Debian's aspell with a master dictionary made from the
// same 200,000 words): the marginal CPU time per word over the same 1,000
// misspellings (one edit, two edits, a vowel changed so that the word sounds
// alike). aspell's marginal time is its whole run over the misspellings less
// a run over an empty input, the median of five pairs. Printed: both times,
// the ratio, the slowest word, and whether the goal is met (no slower per
// word than aspell, no word above 20 ms). For information, the cost per word
// without phonetic keys, when every entry of the table is scored.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "bench/bench_device_root.h"
#include "bench/bench_process.h"
#include "index/spelling/spelling_lookup.h"
#include "index/tables/index_table.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/english_spelling_dictionary.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kDictionarySize = 200000;
constexpr uint32_t kMisspellings = 1000;
constexpr uint32_t kMaxListValues = 15000;
constexpr double kWordGoalMs = 20.0;

const fs::path& Root() {
  static const fs::path root = benchroot::MakeDeviceRoot("bench_spelling");
  return root;
}

const std::vector<std::string>& Words() {
  static const std::vector<std::string> words = testbuild::EnglishWords(kDictionarySize);
  return words;
}

// The dictionary with phonetic keys (keyLength 4) or without (0).
testbuild::EnglishSpellingDictionary& OpenDictionary(uint32_t keyLength) {
  static std::map<uint32_t, std::unique_ptr<testbuild::EnglishSpellingDictionary>> opened;
  auto& slot = opened[keyLength];
  if (slot) return *slot;
  Root();
  const std::u16string name = u"\\spelling" + std::u16string(1, static_cast<char16_t>(u'0' + keyLength)) + u".corv";
  slot = std::make_unique<testbuild::EnglishSpellingDictionary>(
      testbuild::OpenEnglishSpellingDictionary(Words(), keyLength, name, kMaxListValues, testbuild::kOpenMapped));
  return *slot;
}

using benchprocess::ThreadCpuSeconds;

struct Outcome {
  double secondsPerWord = 0;
  double slowestMs = 0;
  size_t slowestIndex = 0;
  double candidatesPerWord = 0;
  uint32_t found = 0;  // words with suggestions
};

Outcome LookUp(IndexTable* table, const std::vector<std::string>& words) {
  Outcome o;
  uint64_t total = 0;
  SegmentedArray results;
  InitSpellingResults(&results);
  double seconds = 0;
  // Under `valgrind --tool=callgrind --instr-atstart=no` only the look-ups
  // are instrumented (building the dictionary would take most of the run).
  CALLGRIND_START_INSTRUMENTATION;
  for (const std::string& w : words) {
    SpellingLookupCounters counters;
    const double start = ThreadCpuSeconds();
    LookupWord(table, reinterpret_cast<const uint8_t*>(w.data()), static_cast<uint32_t>(w.size()), &results, 6, true,
               &counters);
    const double s = ThreadCpuSeconds() - start;
    seconds += s;
    if (s * 1e3 > o.slowestMs) {
      o.slowestMs = s * 1e3;
      o.slowestIndex = static_cast<size_t>(&w - words.data());
    }
    total += counters.candidatesScored;
    o.found += results.count != 0 ? 1 : 0;
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  o.secondsPerWord = seconds / static_cast<double>(words.size());
  o.candidatesPerWord = static_cast<double>(total) / static_cast<double>(words.size());
  return o;
}

// CPU seconds (user and system) of one run of a shell command.
double ChildCpuSeconds(const std::string& command) {
  struct rusage before {};
  struct rusage after {};
  ::getrusage(RUSAGE_CHILDREN, &before);
  const int status = std::system(command.c_str());
  ::getrusage(RUSAGE_CHILDREN, &after);
  if (status != 0) return -1;
  auto seconds = [](const struct rusage& r) {
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
           static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
  };
  return seconds(after) - seconds(before);
}

// aspell's marginal CPU seconds per word: runs over the words less runs
// over nothing, the median of five alternating pairs; -1 when aspell or its
// English data is missing (the benchmark then fails).
double AspellSecondsPerWord(const std::vector<std::string>& keys, const std::vector<std::string>& words,
                            uint32_t* suggested) {
  const fs::path dir = Root();
  const fs::path keyFile = dir / "aspell_words.txt";
  const fs::path master = dir / "aspell_words.rws";
  const fs::path wordFile = dir / "aspell_misspellings.txt";
  const fs::path emptyFile = dir / "aspell_empty.txt";
  const fs::path answers = dir / "aspell_answers.txt";
  {
    std::ofstream k(keyFile, std::ios::binary);
    for (const std::string& w : keys) k << w << '\n';
    std::ofstream m(wordFile, std::ios::binary);
    // "^" keeps a line from being read as one of aspell's commands.
    for (const std::string& w : words) m << '^' << w << '\n';
    std::ofstream e(emptyFile, std::ios::binary);
  }
  const std::string options = " --lang=en --encoding=iso-8859-1 --master=" + master.string();
  if (ChildCpuSeconds("aspell --lang=en --encoding=iso-8859-1 create master " + master.string() + " < " +
                      keyFile.string()) < 0)
    return -1;
  std::vector<double> margins;
  for (int i = 0; i < 5; ++i) {
    const double full = ChildCpuSeconds("aspell -a" + options + " < " + wordFile.string() + " > " + answers.string());
    const double empty = ChildCpuSeconds("aspell -a" + options + " < " + emptyFile.string() + " > /dev/null");
    if (full < 0 || empty < 0) return -1;
    margins.push_back((full - empty) / static_cast<double>(words.size()));
  }
  std::sort(margins.begin(), margins.end());
  std::ifstream in(answers, std::ios::binary);
  *suggested = 0;
  for (std::string line; std::getline(in, line);) *suggested += !line.empty() && line[0] == '&' ? 1 : 0;
  return margins[margins.size() / 2];
}

void SpellingBesideAspell(benchmark::State& state) {
  testbuild::EnglishSpellingDictionary& d = OpenDictionary(4);
  if (!d.table) {
    state.SkipWithError("the dictionary could not be made (is wamerican-huge installed?)");
    return;
  }
  // TESSALYN_BENCH_MISSPELLINGS=n takes the first n only (for a run under
  // callgrind, whose instruction counts are the load-free second opinion).
  uint32_t count = kMisspellings;
  if (const char* n = std::getenv("TESSALYN_BENCH_MISSPELLINGS")) count = static_cast<uint32_t>(std::atoi(n));
  if (count == 0 || count > kMisspellings) count = kMisspellings;
  std::vector<std::string> words = testbuild::EnglishMisspellings(Words(), kMisspellings);
  words.resize(count);
  Outcome o;
  for (auto _ : state) o = LookUp(d.table.Get(), words);
  uint32_t aspellSuggested = 0;
  const double aspell = AspellSecondsPerWord(Words(), words, &aspellSuggested);
  if (aspell <= 0) {
    state.SkipWithError("aspell -a did not run (Debian's aspell and aspell-en are needed)");
    return;
  }
  const double ratio = o.secondsPerWord / aspell;
  const bool met = ratio <= 1.0 && o.slowestMs <= kWordGoalMs;
  state.counters["ms_per_word"] = o.secondsPerWord * 1e3;
  state.counters["slowest_word_ms"] = o.slowestMs;
  state.counters["aspell_ms_per_word"] = aspell * 1e3;
  state.counters["ratio_to_aspell"] = ratio;
  state.counters["goal_met"] = met ? 1 : 0;
  state.counters["candidates_per_word"] = o.candidatesPerWord;
  state.counters["words_with_suggestions"] = o.found;
  state.counters["aspell_words_with_suggestions"] = aspellSuggested;
  state.counters["phonetic_keys"] = static_cast<double>(d.phoneticKeys);
  std::printf("spelling: %.3f ms/word (slowest %.2f ms, word %zu \"%s\") beside aspell -a %.3f ms/word: ratio %.2f, "
              "goal (<= 1.0, no word above %.0f ms) %s\n",
              o.secondsPerWord * 1e3, o.slowestMs, o.slowestIndex, words[o.slowestIndex].c_str(), aspell * 1e3, ratio,
              kWordGoalMs, met ? "met" : "NOT met");
}
BENCHMARK(SpellingBesideAspell)->Unit(benchmark::kMillisecond)->Iterations(1);

// Without phonetic keys every entry is scored: a few words only.
void SpellingWithoutPhoneticKeys(benchmark::State& state) {
  testbuild::EnglishSpellingDictionary& d = OpenDictionary(0);
  if (!d.table) {
    state.SkipWithError("the dictionary could not be made");
    return;
  }
  std::vector<std::string> words = testbuild::EnglishMisspellings(Words(), 30);
  Outcome o;
  for (auto _ : state) o = LookUp(d.table.Get(), words);
  state.counters["ms_per_word"] = o.secondsPerWord * 1e3;
  state.counters["candidates_per_word"] = o.candidatesPerWord;
}
BENCHMARK(SpellingWithoutPhoneticKeys)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
