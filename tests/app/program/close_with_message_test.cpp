// Closing the reader while the message of a damaged file is up: a damaged
// book, a damaged side file beside a good book, a page whose frames are a
// missing page and a damaged book; closed by the window's close (the end
// of the input file closes every window of the process), by a second start
// with "/quit", or after Escape dismissed the message. The program (built
// with the sanitizers) ends with 0 and a clean report, and the side file
// holds the old place or a fresh one, never a half-written file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/window/app_window.h"
#include "platform/windows/windows.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_runner.h"

namespace {

using namespace programtest;

enum class Damaged { Book, SideFile, Html };
enum class Close { Window, SecondStartQuit, EscapeThenClose };

struct Case {
  Damaged damaged;
  Close close;
};

std::string Name(const Case& c) {
  const char* damaged[] = {"Book", "SideFile", "Html"};
  const char* close[] = {"Window", "SecondStartQuit", "EscapeThenClose"};
  return std::string(damaged[static_cast<int>(c.damaged)]) + "_" + close[static_cast<int>(c.close)];
}

// The record table of a Palm database starts at byte 78: a run of 0xFF
// there makes its offsets point past the file.
std::string DamageHeader(std::string bytes) {
  for (size_t i = 78; i < 92 && i < bytes.size(); ++i) bytes[i] = '\xFF';
  return bytes;
}

// The side file's own place, -1 without one; -2 when it does not open.
int64_t SidePosition() {
  if (!std::filesystem::exists(HostPath("\\eBooks\\sample.qvr"))) return -1;
  BookParameterFile side;
  EncodedString path;
  path.FromWide(u"\\eBooks\\sample.corv");
  if (side.OpenReadOnly(path) != RecordResult::kOk) return -2;
  uint32_t position = 0, second = 0, length = 0;
  if (side.GetFramePosition(&position, &second, &length) == nullptr) return 0;
  return position;
}

class CloseWithMessage : public ::testing::TestWithParam<Case> {};

TEST_P(CloseWithMessage, EndsCleanlyAndKeepsTheSideFileWhole) {
  const Case c = GetParam();
  ASSERT_TRUE(PrepareRoot());
  std::string output;
  std::string address = "\\eBooks\\sample.corv";
  int64_t oldPlace = -1;
  switch (c.damaged) {
    case Damaged::Book:
      WriteHostFile(address, DamageHeader(ReadHostFile(address)));
      break;
    case Damaged::SideFile: {
      ASSERT_EQ(RunToEnd({address}, "settle\nkey next\nsettle\nquit\n", &output), 0) << output;
      oldPlace = SidePosition();
      ASSERT_GT(oldPlace, 0);
      WriteHostFile("\\eBooks\\sample.qvr", DamageHeader(ReadHostFile("\\eBooks\\sample.qvr")));
      break;
    }
    case Damaged::Html:
      WriteHostFile("\\My Documents\\bad.corv", DamageHeader(ReadHostFile(address)));
      WriteHostFile("\\My Documents\\page.html",
                    "<html><frameset rows=\"50%,50%\"><frame src=\"nothere.html\"><frame src=\"bad.corv\">"
                    "</frameset></html>");
      address = "\\My Documents\\page.html";
      break;
  }
  const std::string shot = "shot " + WorkPath("message.png") + "\n";
  switch (c.close) {
    case Close::Window:
      EXPECT_EQ(RunToEnd({address}, "settle\n" + shot + "key next\nsettle\nquit\n", &output), 0) << output;
      break;
    case Close::EscapeThenClose:
      EXPECT_EQ(RunToEnd({address}, "settle\n" + shot + "key escape\nsettle\nkey next\nsettle\nquit\n", &output),
                0)
          << output;
      break;
    case Close::SecondStartQuit: {
      Program first({address}, "settle\n" + shot + "key next\nwait 30000\nquit\n");
      ASSERT_TRUE(MainWindowUp(std::chrono::seconds(30)));
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
      EXPECT_EQ(RunToEnd({"/quit"}, "wait 20000\nquit\n", &output), 0) << output;
      EXPECT_EQ(first.Wait(std::chrono::seconds(30)), 0) << first.Output();
      EXPECT_TRUE(first.Clean()) << first.Output();
      EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
      break;
    }
  }
  // The message was up when the close came (a damaged side file is set
  // aside without one). A frame's message shows its caption in the title
  // bar, as the damaged book's does, but its box is not drawn over the
  // frameset's first paint.
  const testpng::Picture message = Shot("message.png");
  if (c.damaged == Damaged::Book) {
    EXPECT_GT(InkPixels(message, kPageTop, kPageBottom), 100);
  }
  if (c.damaged == Damaged::Html) {
    WriteHostFile("\\eBooks\\sample.corv", ReadHostFile("\\My Documents\\bad.corv"));
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "shot " + WorkPath("book.png") + "\nquit\n", &output), 0);
    EXPECT_EQ(DifferingPixels(message, Shot("book.png"), 0, kPageTop), 0) << "no message was up";
  }
  const int64_t place = SidePosition();
  EXPECT_NE(place, -2) << "the side file was left damaged";
  if (c.damaged == Damaged::SideFile) {
    EXPECT_GE(place, 0) << "old place " << oldPlace;
    EXPECT_FALSE(std::filesystem::exists(HostPath("\\eBooks\\sample.qvr.new")));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CloseWithMessage,
                         ::testing::Values(Case{Damaged::Book, Close::Window}, Case{Damaged::Book, Close::SecondStartQuit},
                                           Case{Damaged::Book, Close::EscapeThenClose},
                                           Case{Damaged::SideFile, Close::Window},
                                           Case{Damaged::SideFile, Close::SecondStartQuit},
                                           Case{Damaged::SideFile, Close::EscapeThenClose},
                                           Case{Damaged::Html, Close::Window},
                                           Case{Damaged::Html, Close::SecondStartQuit},
                                           Case{Damaged::Html, Close::EscapeThenClose}),
                         [](const ::testing::TestParamInfo<Case>& info) { return Name(info.param); });

}  // namespace
