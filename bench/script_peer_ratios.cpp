// Whole-process comparison of the script engine with its peers: every
// program of bench/script_programs runs in scriptrun and in mujs, duktape
// and node (each after its prelude that defines Response.Write), as a
// separate process, and the table gives each engine's CPU time (the best of
// its runs) and peak resident memory, the ratio of scriptrun's time to
// each peer's, and the geometric mean of the ratios over the programs. A
// ratio is the median of the ratios of the runs made in turn (run i of
// scriptrun against run i of the peer): on a shared machine a moment of
// load slows both of a pair, where the best times of each may come from
// moments far apart.
//
// The goals of the engine's speed follow the table, each with its figure
// and whether it is met: every program at most 1.2 times mujs, the
// call-heavy program (calls) at most 1.0 times duktape, and the geometric
// mean over the programs at most 0.8 times mujs. Each program's ratio to
// mujs is also printed as a goal line for `make bench`'s table.
//
// Then the scaling checks that only concern this engine: 10^5 against 10^6
// string appends (amortised appends make the ratio about 10), and the peak
// memory of a loop that drops 10^6 pairs of objects that reference each
// other.
//
// The call goals are also taken by instructions (callgrind's count, free
// of the machine's load), when valgrind is installed: calls and recursion
// each at most 1.2 times mujs, and the instructions a call of a small
// recursive function (fib, counted as the difference between fib(24) and
// fib(18) over the calls between them, so that the start and the end of
// the process leave the figure) at most 1.2 times mujs's. Each is a goal
// line for `make bench`'s table.
//
// With --instructions (anywhere on the command line) and valgrind
// installed, a second table gives the instructions each engine executes on
// each program (callgrind's count, free of the machine's load) and their
// ratios, scriptrun's and the baseline's against mujs and duktape.
//
// Every process runs on one core: the engines then never run at once, and
// the two runs of a pair meet the same core, its caches and its neighbours'
// load. Started with more than one core allowed, the benchmark pins itself
// (and so every process it starts) to the allowed core that other work
// left idle longest over a fifth of a second, and says so; pinned by the
// caller (`taskset -c N bench_script_peer_ratios ...`), it keeps that core.
//
// The ratio to mujs, which the goals read, rests on more pairs than RUNS
// for the short programs: after the RUNS rounds, scriptrun and mujs run in
// further pairs, the order turned each time (a pair that always ran
// scriptrun first would give it the colder or the warmer moment every
// time), until scriptrun's runs of the program add up to
// kPairSecondsPerProgram or kMaxMujsPairs pairs are made. A program of 20
// ms so rests on 15 pairs and one moment of load moves its median little;
// the extra pairs cost about 3 s over the whole set (a fifth more), the
// choice of the core 0.2 s.
//
// Usage: bench_script_peer_ratios [--instructions] [RUNS [BASELINE]]
//   RUNS: runs per figure, default 3. The engines take turns run by run, so
//   that a machine busy for a while slows them alike.
//   BASELINE: another scriptrun (an earlier build) measured beside this one:
//   its time, its ratio to mujs, this build's time over its own (median of
//   the pairs) and its geometric mean are printed too, so that before and
//   after come from one run.
// A peer that is not installed, or a run that fails or outlasts its time
// limit, shows as "-" and leaves the mean.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_goal.h"
#include "bench/script_bench_files.h"

extern char** environ;

namespace {

const char* const kPrograms[] = {"loops", "calls", "recursion", "strings", "members", "objects"};
const char* const kPeers[] = {"mujs", "duk", "node"};
constexpr double kTimeLimitSeconds = 60.0;
// A run under callgrind is some fifty times slower.
constexpr double kCountedTimeLimitSeconds = 900.0;
// The pairs of scriptrun and mujs behind each program's ratio to mujs: at
// least RUNS (those of the rounds with every engine) and at least
// kMinMujsPairs, more until scriptrun's runs add up to
// kPairSecondsPerProgram, at most kMaxMujsPairs.
constexpr size_t kMinMujsPairs = 3;
constexpr size_t kMaxMujsPairs = 15;
constexpr double kPairSecondsPerProgram = 0.3;

// The goals: each program against mujs, the call-heavy one against duktape,
// the geometric mean against mujs.
constexpr double kGoalEachAgainstMujs = 1.2;
const char* const kCallHeavyProgram = "calls";
constexpr double kGoalCallsAgainstDuktape = 1.0;
constexpr double kGoalMeanAgainstMujs = 0.8;

struct Figure {
  bool ok = false;
  double seconds = 0.0;
  long peakKilobytes = 0;
};

using scriptbench::ProgramDir;

using scriptbench::ReadFile;
using scriptbench::ScriptrunPath;

// The file a peer runs: its preludes, then the program.
std::string PeerFile(const std::string& peer, const char* name) {
  std::string path = "/tmp/tessalyn_peer_" + peer + "_" + name + ".js";
  std::ofstream out(path, std::ios::binary);
  if (peer == "node") out << ReadFile(ProgramDir() + "node_prelude.js");
  out << ReadFile(ProgramDir() + "peer_prelude.js") << ReadFile(ProgramDir() + name + ".js");
  return path;
}

// One run with the output discarded: CPU time and peak memory, not ok when
// the command cannot start, fails or outlasts the limit (it is killed).
Figure RunOnce(const std::vector<std::string>& command,
               double limitSeconds = kTimeLimitSeconds) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  Figure figure;
  pid_t pid = 0;
  auto start = std::chrono::steady_clock::now();
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return figure;
  int status = 0;
  struct rusage usage {};
  bool killed = false;
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!killed && elapsed > limitSeconds) {
      kill(pid, SIGKILL);
      killed = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // CPU time (user and system) of the process, not the wall time: on a
  // shared machine the wall time also counts the moments the process waited
  // for a core.
  figure.seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  figure.peakKilobytes = usage.ru_maxrss;
  figure.ok = !killed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return figure;
}

// Keeps the best time (and the largest peak memory) of the runs so far; a
// failed run fails the figure.
void Keep(Figure* best, const Figure& f, bool first) {
  if (!first && !best->ok) return;
  if (!f.ok) {
    *best = Figure{};
    return;
  }
  long peak = std::max(best->peakKilobytes, f.peakKilobytes);
  if (first || f.seconds < best->seconds) *best = f;
  best->peakKilobytes = peak;
}

// The runs of a set of commands made in turn: each command's best figure
// and every run of it.
struct Measured {
  std::vector<Figure> best;
  std::vector<std::vector<Figure>> runs;  // [command][run]
};

// `runs` runs of each command, the commands taking turns.
Measured MeasureTogether(const std::vector<std::vector<std::string>>& commands, int runs) {
  Measured m;
  m.best.resize(commands.size());
  m.runs.resize(commands.size());
  for (int i = 0; i < runs; ++i) {
    for (size_t c = 0; c < commands.size(); ++c) {
      Figure f = RunOnce(commands[c]);
      m.runs[c].push_back(f);
      Keep(&m.best[c], f, i == 0);
    }
  }
  return m;
}

Figure Measure(const std::vector<std::string>& command, int runs) {
  return MeasureTogether({command}, runs).best[0];
}

// The idle time of each core so far (clock ticks, from /proc/stat),
// indexed by core; empty when it cannot be read.
std::vector<unsigned long long> IdleTicks() {
  std::vector<unsigned long long> idle;
  std::ifstream in("/proc/stat");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("cpu", 0) != 0 || line.size() < 4 || line[3] < '0' || line[3] > '9') continue;
    std::istringstream fields(line.substr(3));
    unsigned cpu = 0;
    unsigned long long user = 0, nice = 0, system = 0, idleTicks = 0, iowait = 0;
    fields >> cpu >> user >> nice >> system >> idleTicks >> iowait;
    if (!fields) continue;
    if (idle.size() <= cpu) idle.resize(cpu + 1, 0);
    idle[cpu] = idleTicks + iowait;
  }
  return idle;
}

// Pins this process, and so every process it starts, to one core when
// more than one is allowed: the allowed core that was idle longest over a
// fifth of a second (the one others load least), or the one it runs on
// when that cannot be told. Answers the core, -1 when none could be set or
// found; *pinnedHere tells whether this call pinned it.
int PinToOneCore(bool* pinnedHere) {
  *pinnedHere = false;
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return -1;
  int cpu = sched_getcpu();
  if (CPU_COUNT(&allowed) <= 1) return cpu;
  std::vector<unsigned long long> before = IdleTicks();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  std::vector<unsigned long long> after = IdleTicks();
  unsigned long long mostIdle = 0;
  for (size_t c = 0; c < after.size() && c < before.size() && c < CPU_SETSIZE; ++c) {
    if (!CPU_ISSET(c, &allowed) || after[c] < before[c]) continue;
    if (after[c] - before[c] > mostIdle) {
      mostIdle = after[c] - before[c];
      cpu = static_cast<int>(c);
    }
  }
  if (cpu < 0) return -1;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  if (sched_setaffinity(0, sizeof one, &one) != 0) return -1;
  *pinnedHere = true;
  return cpu;
}

// Further pairs of commands a and b (scriptrun and mujs) after the rounds,
// b first in every other pair, until a's runs add up to
// kPairSecondsPerProgram or kMaxMujsPairs pairs are there (at least
// kMinMujsPairs). Stops at a failed run: the ratio is then not measured.
void AddPairs(const std::vector<std::vector<std::string>>& commands, size_t a, size_t b,
              Measured* m) {
  double seconds = 0.0;
  for (const Figure& f : m->runs[a]) seconds += f.seconds;
  while (m->runs[a].size() < kMaxMujsPairs &&
         (m->runs[a].size() < kMinMujsPairs || seconds < kPairSecondsPerProgram)) {
    const Figure& last = m->runs[a].back();
    if (!last.ok || !m->runs[b].back().ok) return;
    bool otherFirst = m->runs[a].size() % 2 == 1;
    Figure fb;
    if (otherFirst) fb = RunOnce(commands[b]);
    Figure fa = RunOnce(commands[a]);
    if (!otherFirst) fb = RunOnce(commands[b]);
    m->runs[a].push_back(fa);
    m->runs[b].push_back(fb);
    Keep(&m->best[a], fa, false);
    Keep(&m->best[b], fb, false);
    seconds += fa.seconds;
  }
}

// The median over the pairs of command a's time over command b's, pair by
// pair (the first min(pairs of a, pairs of b)); -1 when a run of either
// failed.
double MedianRatio(const Measured& m, size_t a, size_t b) {
  std::vector<double> ratios;
  size_t pairs = std::min(m.runs[a].size(), m.runs[b].size());
  for (size_t i = 0; i < pairs; ++i) {
    const Figure& x = m.runs[a][i];
    const Figure& y = m.runs[b][i];
    if (!x.ok || !y.ok || y.seconds <= 0) return -1.0;
    ratios.push_back(x.seconds / y.seconds);
  }
  if (ratios.empty()) return -1.0;
  std::sort(ratios.begin(), ratios.end());
  size_t n = ratios.size();
  return n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
}

// The instructions the command executes under callgrind; 0 when it cannot
// be counted (no valgrind, a failed run).
unsigned long long CountInstructions(const std::vector<std::string>& command) {
  const std::string out = "/tmp/tessalyn_script_callgrind.out";
  std::remove(out.c_str());
  std::vector<std::string> counted = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out};
  counted.insert(counted.end(), command.begin(), command.end());
  if (!RunOnce(counted, kCountedTimeLimitSeconds).ok) return 0;
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("summary: ", 0) == 0) return std::strtoull(line.c_str() + 9, nullptr, 10);
  }
  return 0;
}

// The programs of the call goal by instructions.
const char* const kCountedPrograms[] = {"calls", "recursion"};

// A program of fib(n) alone, and the calls it makes (2 fib(n + 1) - 1).
const char kFibText[] =
    "function fib(n) {\n  if (n < 2) {\n    return n;\n  }\n  return fib(n - 1) + fib(n - 2);\n}\n"
    "Response.Write(fib(%d));\n";
constexpr int kFibLarge = 24;
constexpr int kFibSmall = 18;

unsigned long long FibCalls(int n) {
  unsigned long long a = 0, b = 1;
  for (int i = 0; i < n + 1; ++i) {
    unsigned long long next = a + b;
    a = b;
    b = next;
  }
  return 2 * a - 1;  // a is fib(n + 1)
}

// The file of fib(n) for the engine ("scriptrun" or a peer).
std::string FibFile(const std::string& engine, int n) {
  std::string path = "/tmp/tessalyn_fib_" + engine + "_" + std::to_string(n) + ".js";
  std::ofstream out(path, std::ios::binary);
  if (engine == "node") out << ReadFile(ProgramDir() + "node_prelude.js");
  if (engine != "scriptrun") out << ReadFile(ProgramDir() + "peer_prelude.js");
  char text[512];
  std::snprintf(text, sizeof text, kFibText, n);
  out << text;
  return path;
}

// Instructions a call of fib: the engine's count of fib(kFibLarge) less
// that of fib(kFibSmall), over the calls between them; 0 when not counted.
double InstructionsPerFibCall(const std::string& engine, const std::string& command) {
  unsigned long long large = CountInstructions({command, FibFile(engine, kFibLarge)});
  unsigned long long small = CountInstructions({command, FibFile(engine, kFibSmall)});
  if (large == 0 || small == 0 || large <= small) return 0.0;
  return static_cast<double>(large - small) /
         static_cast<double>(FibCalls(kFibLarge) - FibCalls(kFibSmall));
}

// The goal lines of the calls by instructions (see the top of the file).
void PrintCallGoalsByInstructions(const std::string& scriptrun) {
  std::printf("\ncalls by instructions (callgrind)\n");
  for (const char* name : kCountedPrograms) {
    unsigned long long own = CountInstructions({scriptrun, ProgramDir() + name + ".js"});
    unsigned long long mujs = CountInstructions({"mujs", PeerFile("mujs", name)});
    double ratio = own != 0 && mujs != 0 ? static_cast<double>(own) / static_cast<double>(mujs) : 0.0;
    std::printf("%-9s scriptrun %.1f M, mujs %.1f M: %.2fx\n", name, own / 1e6, mujs / 1e6, ratio);
    benchgoal::Print(benchgoal::Format("script program %s, scriptrun / mujs by instructions", name),
                     ratio > 0 ? benchgoal::Format("%.2fx (%.1f M / %.1f M)", ratio, own / 1e6, mujs / 1e6)
                               : "-",
                     benchgoal::Format("at most %.1fx", kGoalEachAgainstMujs),
                     ratio > 0 && ratio <= kGoalEachAgainstMujs);
  }
  double own = InstructionsPerFibCall("scriptrun", scriptrun);
  double mujs = InstructionsPerFibCall("mujs", "mujs");
  double ratio = own > 0 && mujs > 0 ? own / mujs : 0.0;
  std::printf("instructions a fib call: scriptrun %.1f, mujs %.1f\n", own, mujs);
  benchgoal::Print("instructions a call of a small recursive function, scriptrun / mujs",
                   ratio > 0 ? benchgoal::Format("%.2fx (%.1f / %.1f)", ratio, own, mujs) : "-",
                   benchgoal::Format("at most %.1fx", kGoalEachAgainstMujs),
                   ratio > 0 && ratio <= kGoalEachAgainstMujs);
}

// The instruction table (see the top of the file).
void PrintInstructionCounts(const std::string& scriptrun, const std::string& baseline) {
  std::printf("\ninstructions (callgrind)\n%-9s %-14s %-14s %-14s %-9s %-9s", "program",
              "scriptrun", "mujs", "duk", "/mujs", "/duk");
  if (!baseline.empty()) std::printf(" %-14s %-9s %-9s", "baseline", "/mujs", "/duk");
  std::printf("\n");
  for (const char* name : kPrograms) {
    unsigned long long own = CountInstructions({scriptrun, ProgramDir() + name + ".js"});
    unsigned long long mujs = CountInstructions({"mujs", PeerFile("mujs", name)});
    unsigned long long duk = CountInstructions({"duk", PeerFile("duk", name)});
    auto ratio = [](unsigned long long a, unsigned long long b) {
      return a != 0 && b != 0 ? static_cast<double>(a) / static_cast<double>(b) : 0.0;
    };
    std::printf("%-9s %-14llu %-14llu %-14llu %-9.2f %-9.2f", name, own, mujs, duk,
                ratio(own, mujs), ratio(own, duk));
    if (!baseline.empty()) {
      unsigned long long before = CountInstructions({baseline, ProgramDir() + name + ".js"});
      std::printf(" %-14llu %-9.2f %-9.2f", before, ratio(before, mujs), ratio(before, duk));
    }
    std::printf("\n");
  }
}

std::string Cell(const Figure& f) {
  if (!f.ok) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.3fs %ldK", f.seconds, f.peakKilobytes);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  bool instructions = false;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--instructions") {
      instructions = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int runs = !args.empty() ? std::atoi(args[0].c_str()) : 3;
  if (runs < 1) runs = 1;
  const std::string scriptrun = ScriptrunPath();
  const std::string baseline = args.size() > 1 ? args[1] : "";
  bool pinnedHere = false;
  int cpu = PinToOneCore(&pinnedHere);
  if (pinnedHere) {
    std::printf("pinned to core %d (every engine runs there, one at a time)\n", cpu);
  } else if (cpu < 0) {
    std::printf("not pinned to one core: the engines may run side by side\n");
  }

  std::printf("%-9s %-18s", "program", "scriptrun");
  for (const char* peer : kPeers) std::printf(" %-18s %-7s", peer, "ratio");
  if (!baseline.empty()) std::printf(" %-18s %-8s %-13s", "baseline", "vs mujs", "now/baseline");
  std::printf("\n");
  double logSums[3] = {0, 0, 0};
  int counts[3] = {0, 0, 0};
  double worstMujs = 0.0;
  const char* worstProgram = "-";
  double callsAgainstDuktape = -1.0;
  bool everyMujsRatio = true;
  double baselineLogSum = 0.0;
  int baselineCount = 0;
  double baselineWorst = 0.0;
  // Each program's ratio to mujs, for the goal lines (-1: not measured).
  std::vector<double> againstMujs;
  for (const char* name : kPrograms) {
    std::vector<std::vector<std::string>> commands = {{scriptrun, ProgramDir() + name + ".js"}};
    for (const char* peer : kPeers) commands.push_back({peer, PeerFile(peer, name)});
    if (!baseline.empty()) commands.push_back({baseline, ProgramDir() + name + ".js"});
    Measured measured = MeasureTogether(commands, runs);
    AddPairs(commands, 0, 1, &measured);
    const std::vector<Figure>& figures = measured.best;
    const Figure& own = figures[0];
    std::printf("%-9s %-18s", name, Cell(own).c_str());
    for (int p = 0; p < 3; ++p) {
      const Figure& peer = figures[1 + p];
      double ratio = MedianRatio(measured, 0, 1 + p);
      if (p == 0) againstMujs.push_back(ratio);
      if (ratio > 0) {
        logSums[p] += std::log(ratio);
        ++counts[p];
        if (p == 0 && ratio > worstMujs) {
          worstMujs = ratio;
          worstProgram = name;
        }
        if (p == 1 && std::string(name) == kCallHeavyProgram) callsAgainstDuktape = ratio;
        std::printf(" %-18s %-7.2f", Cell(peer).c_str(), ratio);
      } else {
        if (p == 0) everyMujsRatio = false;
        std::printf(" %-18s %-7s", Cell(peer).c_str(), "-");
      }
    }
    if (!baseline.empty()) {
      const Figure& before = figures[4];
      double ratio = MedianRatio(measured, 4, 1);
      double change = MedianRatio(measured, 0, 4);
      if (ratio > 0) {
        baselineLogSum += std::log(ratio);
        ++baselineCount;
        if (ratio > baselineWorst) baselineWorst = ratio;
        std::printf(" %-18s %-8.2f", Cell(before).c_str(), ratio);
      } else {
        std::printf(" %-18s %-8s", Cell(before).c_str(), "-");
      }
      if (change > 0) {
        std::printf(" %-13.2f", change);
      } else {
        std::printf(" %-13s", "-");
      }
    }
    std::printf("\n");
  }
  std::printf("geometric mean of scriptrun/peer:");
  for (int p = 0; p < 3; ++p) {
    if (counts[p] != 0) {
      std::printf("  %s %.2f", kPeers[p], std::exp(logSums[p] / counts[p]));
    } else {
      std::printf("  %s -", kPeers[p]);
    }
  }
  std::printf("\nslowest program against mujs: %.2f\n", worstMujs);
  // A goal whose figure is missing (a peer absent, a run failed) is not met.
  bool eachMet = everyMujsRatio && counts[0] != 0 && worstMujs <= kGoalEachAgainstMujs;
  std::printf("goal: every program <= %.1fx mujs: slowest %s %.2f: %s\n", kGoalEachAgainstMujs,
              worstProgram, worstMujs, eachMet ? "met" : "NOT met");
  bool callsMet = callsAgainstDuktape >= 0.0 && callsAgainstDuktape <= kGoalCallsAgainstDuktape;
  if (callsAgainstDuktape >= 0.0) {
    std::printf("goal: %s <= %.1fx duktape: %.2f: %s\n", kCallHeavyProgram,
                kGoalCallsAgainstDuktape, callsAgainstDuktape, callsMet ? "met" : "NOT met");
  } else {
    std::printf("goal: %s <= %.1fx duktape: -: NOT met\n", kCallHeavyProgram,
                kGoalCallsAgainstDuktape);
  }
  double meanMujs = counts[0] != 0 ? std::exp(logSums[0] / counts[0]) : 0.0;
  bool meanMet = counts[0] != 0 && meanMujs <= kGoalMeanAgainstMujs;
  std::printf("goal: geometric mean <= %.1fx mujs: %.2f: %s\n", kGoalMeanAgainstMujs, meanMujs,
              meanMet ? "met" : "NOT met");
  for (size_t i = 0; i < againstMujs.size(); ++i) {
    const double ratio = againstMujs[i];
    benchgoal::Print(benchgoal::Format("script program %s, scriptrun / mujs (whole processes)", kPrograms[i]),
                     ratio > 0 ? benchgoal::Format("%.2fx", ratio) : "-",
                     benchgoal::Format("at most %.1fx", kGoalEachAgainstMujs),
                     ratio > 0 && ratio <= kGoalEachAgainstMujs);
  }
  if (baselineCount != 0) {
    std::printf("baseline against mujs: geometric mean %.2f, slowest program %.2f\n",
                std::exp(baselineLogSum / baselineCount), baselineWorst);
  }

  Figure small = Measure({scriptrun, ProgramDir() + "appends_small.js"}, 1);
  Figure large = Measure({scriptrun, ProgramDir() + "appends_large.js"}, 1);
  std::printf("appends 10^5: %s   10^6: %s", Cell(small).c_str(), Cell(large).c_str());
  if (small.ok && large.ok) std::printf("   ratio %.1f", large.seconds / small.seconds);
  std::printf("\n");
  Figure cycles = Measure({scriptrun, ProgramDir() + "cycles.js"}, 1);
  std::printf("10^6 dropped pairs of objects in a cycle: %s\n", Cell(cycles).c_str());
  PrintCallGoalsByInstructions(scriptrun);
  if (instructions) PrintInstructionCounts(scriptrun, baseline);
  return 0;
}
