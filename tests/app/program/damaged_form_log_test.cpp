// A damaged offline form log in the real program: the reader queues a form
// (its action waits for the desktop), the log file is then damaged, and the
// next start sets it aside. The reader hears of it once, in an error box
// over the first page; the damaged file, with the submission in it, is kept
// as tessalyn.qvl.bad byte for byte; the start after that says nothing, and
// a new submission goes into a fresh log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace damaged_form_log_test {

namespace {

using namespace programtest;

constexpr char kLog[] = "\\Windows\\tessalyn.qvl";
constexpr char kBadLog[] = "\\Windows\\tessalyn.qvl.bad";
constexpr char kPage[] = "\\My Documents\\queued.html";
// The field and Submit of the page at 240x320 with the built-in font.
constexpr char kTapField[] = "tap 80 38\n";
constexpr char kTapSubmit[] = "tap 50 61\n";

void WriteQueuedFormPage() {
  WriteHostFile(kPage,
                "<html><head><title>Order</title></head><body>"
                "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                "<input type=\"submit\"></form><p>Below the form.</p></body></html>");
}

// Types `letters` into the field and submits; the box that says the form
// was queued is dismissed.
std::string QueueInput(const std::string& letters) {
  std::string input = kTapField;
  for (char c : letters) input += std::string("key ") + c + "\n";
  return input + "settle\n" + kTapSubmit + "settle\nkey return\nsettle\n";
}

std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// Message boxes up in a state dump: their window lines.
int MessageBoxes(const std::string& dump, const std::string& caption) {
  int count = 0;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("window ", 0) == 0 && line.find("class=\"TessalynMessageBox\"") != std::string::npos &&
        line.find("title=\"" + caption + "\"") != std::string::npos)
      ++count;
  }
  return count;
}

// The record table of a Palm database starts at byte 78: a run of 0xFF
// there makes its offsets point past the file.
std::string DamageFormLogHeader(std::string bytes) {
  for (size_t i = 78; i < 92 && i < bytes.size(); ++i) bytes[i] = '\xFF';
  return bytes;
}

void RunReader(const std::string& input) {
  std::string output;
  ASSERT_EQ(RunToEnd({kPage}, input, &output), 0) << output;
}

using DamagedFormLog = ProgramTest;

TEST_F(DamagedFormLog, IsSetAsideWithOneMessageAndKept) {
  WriteQueuedFormPage();
  RunReader("settle\n" + QueueInput("xy") + "quit\n");
  const std::string queued = ReadHostFile(kLog);
  ASSERT_NE(queued.find(std::string("\0x\0y", 4)), std::string::npos) << "the submission is not in the log";
  const std::string damaged = DamageFormLogHeader(queued);
  WriteHostFile(kLog, damaged);

  RunReader("settle\n" + StateLine("start.txt") + "shot " + WorkPath("start.png") + "\nkey return\nsettle\n" +
      StateLine("dismissed.txt") + "quit\n");
  EXPECT_EQ(MessageBoxes(ReadWorkFile("start.txt"), "Error"), 1) << ReadWorkFile("start.txt");
  EXPECT_EQ(MessageBoxes(ReadWorkFile("dismissed.txt"), "Error"), 0) << "a second box came";
  ExpectGolden("start.png", "damaged_form_log_message.png");
  ASSERT_TRUE(std::filesystem::exists(HostPath(kBadLog))) << "the damaged log was not kept";
  EXPECT_EQ(ReadHostFile(kBadLog), damaged) << "the damaged log was not kept as it was";

  // Said once: the next start finds a sound log and shows no box; a new
  // submission is queued in it, and the damaged file stays.
  RunReader("settle\n" + StateLine("again.txt") + QueueInput("zw") + "quit\n");
  EXPECT_EQ(MessageBoxes(ReadWorkFile("again.txt"), "Error"), 0) << ReadWorkFile("again.txt");
  const std::string fresh = ReadHostFile(kLog);
  EXPECT_NE(fresh.find(std::string("\0z\0w", 4)), std::string::npos) << "the new submission is not in the log";
  EXPECT_EQ(ReadHostFile(kBadLog), damaged);
}

TEST_F(DamagedFormLog, ASoundLogStartsWithoutAMessage) {
  WriteQueuedFormPage();
  RunReader("settle\n" + QueueInput("xy") + "quit\n");
  RunReader("settle\n" + StateLine("start.txt") + "quit\n");
  EXPECT_EQ(MessageBoxes(ReadWorkFile("start.txt"), "Error"), 0) << ReadWorkFile("start.txt");
  EXPECT_FALSE(std::filesystem::exists(HostPath(kBadLog)));
}

}  // namespace

}  // namespace damaged_form_log_test
