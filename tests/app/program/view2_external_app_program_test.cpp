// A page's script handing text to another program, in the real program
// (window.start_external_app): a text given goes as it is given, lower-cased
// with the program's name; without one the selection goes, and with
// nothing selected an empty text; a name that leaves the book's folder or
// names the reader itself starts nothing. To hand on a selection the script
// runs from a timer, so that a word can be selected while it waits (a tap
// on a link takes the selection away).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_external_app_program_test {
namespace {

using namespace programtest;

std::string Direct(const std::string& call) { return "href=\"#\" onclick=\"" + call + "; return false;\""; }
// The call run by a timer a second after the tap: its quotes escaped inside
// the timer's text.
std::string Later(const std::string& call) {
  std::string escaped;
  for (char c : call) escaped += c == '\'' ? std::string("\\'") : std::string(1, c);
  return "href=\"#\" onclick=\"setTimeout('" + escaped + "', 1000); return false;\"";
}

const std::string kLinks[] = {
    Direct("window.start_external_app('Notes.exe', 'Given Text')"),
    Direct("window.start_external_app('notes.exe')"),
    Later("window.start_external_app('notes.exe')"),
    Direct("window.start_external_app('../notes.exe', 'x')"),
    Direct("window.start_external_app('tessalyn.exe', 'x')"),
};

std::string Page() {
  std::string page = "<html><head><title>Hand on</title></head><body>\n";
  for (size_t i = 0; i < std::size(kLinks); ++i)
    page += "<p><a " + kLinks[i] + ">Link " + std::to_string(i + 1) + "</a></p>\n";
  return page + "<p>Harbour</p>\n</body></html>\n";
}

std::string TapLine(int line) { return "tap 30 " + std::to_string(42 + 22 * line) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }

// Each start asked of the shell: "FILE|PARAMETERS".
std::vector<std::string> Launched(const std::string& dump) {
  std::vector<std::string> starts;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("launch ShellExecuteExW \"", 0) != 0) continue;
    const size_t file = line.find('"') + 1;
    const size_t fileEnd = line.find('"', file);
    const size_t parameters = line.find('"', fileEnd + 1) + 1;
    starts.push_back(line.substr(file, fileEnd - file) + "|" +
                     line.substr(parameters, line.find('"', parameters) - parameters));
  }
  return starts;
}

using Starts = std::vector<std::string>;

TEST(View2ExternalApp, TheGivenTextTheSelectionOrNothingGoesToTheProgramNamed) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\handon.corv", Page(), "Hand on");
  // The timer's link, then the word "Harbour" tapped and its menu closed
  // before the timer runs.
  const std::string input = "settle\n" + TapLine(0) + StateLine("given") + TapLine(1) + StateLine("nothing") +
                            TapLine(2) + TapLine(5) + "key escape\nwait 1500\nsettle\n" + StateLine("selected") +
                            TapLine(3) + TapLine(4) + StateLine("refused") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\handon.corv"}, input));
  EXPECT_EQ(Launched(ReadWorkFile("given.txt")), Starts{"notes.exe|given text"}) << ReadWorkFile("given.txt");
  EXPECT_EQ(Launched(ReadWorkFile("nothing.txt")), (Starts{"notes.exe|given text", "notes.exe|"}));
  const Starts selected = Launched(ReadWorkFile("selected.txt"));
  EXPECT_EQ(selected, (Starts{"notes.exe|given text", "notes.exe|", "notes.exe|harbour"}));
  EXPECT_EQ(Launched(ReadWorkFile("refused.txt")), selected) << "a refused name started something";
}

}  // namespace
}  // namespace view2_external_app_program_test
