// indexquery as a whole process beside the sqlite3 command line: a look-up
// that finds nothing, in a dictionary of 50,000 English words (Debian's
// wamerican-huge list) and in one indexed sqlite table of the same words.
// Such a short run is mostly the start of the process, so what the program
// links (and the dynamic linker then loads and binds) is what is measured.
//
// Each pair runs alternately, both pinned to the same single core; a run's
// figure is its CPU time (user + system) from wait4, and the goal compares
// the median of the per-pair ratios. The programs are found beside this
// benchmark (bin/ of the build).
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_device_root.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kWordList = "/usr/share/dict/american-english-huge";
constexpr size_t kWords = 50000;
constexpr int kPairs = 31;
constexpr const char* kMissing = "zzyzxqv";

// Plain ASCII words of the list, `n` of them taken evenly.
std::vector<std::string> Words(size_t n) {
  std::ifstream in(kWordList);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) {
    bool plain = !line.empty();
    for (char c : line) plain = plain && c >= 'a' && c <= 'z';
    if (plain) all.push_back(line);
  }
  std::vector<std::string> out;
  for (size_t i = 0; i < all.size() && out.size() < n; ++i)
    if ((i + 1) * n / all.size() > i * n / all.size()) out.push_back(all[i]);
  return out;
}

// The core the runs share: the last one this process may use.
int RunCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  int core = 0;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) core = c;
  return core;
}

// Runs argv on `core` with its output thrown away; the CPU seconds of that
// process, or -1 when it could not run or failed.
double RunOnce(const std::vector<std::string>& argv, int core) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    sched_setaffinity(0, sizeof set, &set);
    std::FILE* sink = std::freopen("/dev/null", "w", stdout);
    (void)sink;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const fs::path root = benchroot::MakeDeviceRoot("bench_indexquery_process");
  const std::vector<std::string> words = Words(kWords);
  if (words.size() < kWords / 2) {
    std::printf("the word list %s is missing\n", kWordList);
    return 1;
  }
  // The dictionary as the reader reads it: a corv book with its index.
  std::vector<testbuild::DictionaryWord> list;
  for (const std::string& w : words) list.push_back({w, "d"});
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText("A dictionary.", 1252);
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(list)), 0);
  testbuild::WriteDeviceFile(u"\\words.corv", built.Bytes());
  // The peer's table.
  const fs::path sql = root / "words.sql";
  const fs::path db = root / "words.sqlite";
  {
    std::ofstream out(sql);
    out << "create table words(key text);\nbegin;\n";
    for (const std::string& w : words) out << "insert into words values('" << w << "');\n";
    out << "commit;\ncreate index words_key on words(key);\n";
  }
  if (std::system(("sqlite3 " + db.string() + " < " + sql.string()).c_str()) != 0) {
    std::printf("sqlite3 is missing\n");
    return 1;
  }

  const std::vector<std::string> ours = {(bin / "indexquery").string(), (root / "words.corv").string(),
                                         std::string("select * from '$special_table=default' as words where orth = '") +
                                             kMissing + "'"};
  const std::vector<std::string> peer = {"sqlite3", db.string(),
                                         std::string("select key from words where key = '") + kMissing + "';"};
  const int core = RunCore();
  std::vector<double> oursTimes, peerTimes, ratios;
  for (int i = 0; i < kPairs; ++i) {
    const double a = RunOnce(ours, core);
    const double b = RunOnce(peer, core);
    if (a < 0 || b < 0) {
      std::printf("%s failed\n", a < 0 ? "indexquery" : "sqlite3");
      return 1;
    }
    oursTimes.push_back(a);
    peerTimes.push_back(b);
    if (b > 0) ratios.push_back(a / b);
  }
  std::error_code ignored;
  fs::remove_all(root, ignored);
  const double ratio = ratios.empty() ? 0 : Median(ratios);
  std::printf("a missed look-up as a whole process, %zu words, %d pairs on core %d (median CPU ms)\n", words.size(),
              kPairs, core);
  std::printf("  indexquery %.3f   sqlite3 %.3f   median ratio %.2fx\n", Median(oursTimes) * 1e3,
              Median(peerTimes) * 1e3, ratio);
  std::printf("goal | indexquery missed look-up / sqlite3, whole processes | %.2fx | at most 1.0x | %s\n", ratio,
              ratio <= 1.0 ? "met" : "NOT met");
  return 0;
}
