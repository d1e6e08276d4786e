// What a benchmark reads of its own process: the resident size, to show
// that repeated work leaves nothing behind, and the thread's CPU time, which
// on a shared machine says more than the clock (mostly the waiting).
#pragma once

#include <unistd.h>

#include <ctime>
#include <fstream>

namespace benchprocess {

// Resident set size in kilobytes, from /proc/self/statm.
inline long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The calling thread's CPU time in seconds.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace benchprocess
