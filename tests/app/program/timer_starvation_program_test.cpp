// Pages whose timers never leave the queue, in the reader's program
// (headless, under the sanitizers of the test build): ten thousand
// intervals of no time, a thousand intervals that fail, and a chain of
// setTimeout that doubles at every step. Each page is started by a tap on
// its link; the reader must still read its input and quit when the input
// says so, within 2 s of the time a page without timers takes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// A page whose first line is a link that runs `start` (timers run in the
// window's context, so the start sets them from a timer of its own).
std::string StartPage(const std::string& start) {
  return "<html><body><p><a href=\"#\" onclick=\"" + start +
         " return false;\">Start</a></p><p>text</p></body></html>";
}

// Seconds from the start of a run on `page` to its end: half a second to
// settle, a tap on the link, a second of the timers, then quit. -1 when it
// did not end within 60 s.
double SecondsToQuit(const std::string& page) {
  WriteHostFile("\\My Documents\\timers.html", page);
  const auto begin = std::chrono::steady_clock::now();
  Program program({"\\My Documents\\timers.html"}, "wait 500\ntap 25 40\nwait 1000\nquit\n");
  EXPECT_TRUE(program.started());
  const int status = program.Wait(std::chrono::seconds(60));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  EXPECT_EQ(status, 0) << program.Output().substr(0, 4000);
  EXPECT_TRUE(program.Clean()) << program.Output().substr(0, 4000);
  return status == 0 ? seconds : -1;
}

TEST(TimerStarvationProgram, RunawayTimersLeaveTheInputRead) {
  ASSERT_TRUE(PrepareRoot());
  const double plain = SecondsToQuit(StartPage(""));
  ASSERT_GT(plain, 0);
  struct Case {
    const char* name;
    const char* start;
  };
  const Case cases[] = {
      {"10,000 intervals of no time",
       "setTimeout('x = 0; for (var i = 0; i != 10000; i++) setInterval(\\'x++\\', 0);', 0);"},
      {"1,000 failing intervals", "setTimeout('for (var i = 0; i != 1000; i++) setInterval(\\'nosuch();\\', 0);', 0);"},
      {"a doubling chain of setTimeout",
       "setTimeout('function f() { setTimeout(\\'f()\\', 0); setTimeout(\\'f()\\', 0); } f();', 0);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double seconds = SecondsToQuit(StartPage(c.start));
    EXPECT_GT(seconds, 0) << "the reader never quit";
    EXPECT_LT(seconds, plain + 2.0) << "a page without timers quits in " << plain << " s";
  }
}

}  // namespace
