// The reader as a whole: the real program on the headless backend, in a
// device root prepared by deviceprep, driven by its input file. Each flow
// is checked by the differences between its screenshots and by the files
// the program writes (the book's side file, the recorded audio). A flow
// that a feature still lacks is disabled with the behaviour it waits for.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "app/window/app_window.h"
#include "platform/windows/windows.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace program_flows_test {

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";

// The kinds of every mark of the book's side file (1 bookmark, 4
// highlight, ...); empty when there is no side file.
std::multiset<uint32_t> MarkKinds(const char16_t* book) {
  std::multiset<uint32_t> kinds;
  BookParameterFile side;
  EncodedString path;
  path.FromWide(book);
  if (side.OpenReadOnly(path) != RecordResult::kOk) return kinds;
  MarkIterator marks;
  for (uint32_t mark = side.FirstBookmark(0, 0xFFFFFFFFu, &marks); mark != 0xFFFFFFFFu; mark = side.NextBookmark(&marks))
    kinds.insert(side.GetBookmarkKind(mark));
  MarkIterator second;
  for (uint32_t mark = side.FirstBookmarkOfKind2(&second); mark != 0xFFFFFFFFu; mark = side.NextBookmark(&second))
    kinds.insert(side.GetBookmarkKind(mark));
  return kinds;
}

// The reading position kept in the book's side file; -1 without one.
int64_t SavedPosition(const char16_t* book) {
  uint32_t position = 0, second = 0;
  return SavedPlaceWords(book, &position, &second) ? position : -1;
}

// Two short pages joined by a link on the first line of the first.
void WriteLinkedPages() {
  WriteHostFile("\\My Documents\\first.html",
                "<html><head><title>First</title></head><body><p><a href=\"second.html\">Onward to the second "
                "page</a></p><p>The first page stays behind.</p></body></html>");
  WriteHostFile("\\My Documents\\second.html",
                "<html><head><title>Second</title></head><body><h1>Second page</h1><p>Reached by the link, "
                "left by Back.</p></body></html>");
}

using ProgramFlow = ProgramTest;

TEST_F(ProgramFlow, TheSampleBookOpensOnItsFirstPage) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("open.png") + "quit\n", &output), 0) << output;
  const testpng::Picture open = Shot("open.png");
  ASSERT_EQ(open.width, 240) << output;
  EXPECT_GT(InkPixels(open, kPageTop, kPageBottom), 500) << "the page area is empty";
  // The library, for comparison, is another screen.
  ASSERT_EQ(RunToEnd({"\\eBooks\\no such book.corv"}, "settle\nkey return\n" + ShotLine("library.png") +
                         "quit\n", &output), 0) << output;
  EXPECT_GT(DifferingPixels(open, Shot("library.png"), kPageTop, kPageBottom), 500);
  EXPECT_GE(SavedPosition(u"\\eBooks\\sample.corv"), 0) << "no side file beside the book";
}

TEST_F(ProgramFlow, PagingForwardAndBackReturnsToTheSamePage) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("p1.png") + "key next\n" + ShotLine("p2.png") +
                                    "key prior\n" + ShotLine("p3.png") + "key next\nsettle\nquit\n",
                     &output), 0) << output;
  const testpng::Picture p1 = Shot("p1.png");
  const testpng::Picture p2 = Shot("p2.png");
  ASSERT_GT(DifferingPixels(p1, p2, kPageTop, kPageBottom), 500) << "Page Down showed the same page";
  EXPECT_EQ(DifferingPixels(p1, Shot("p3.png"), kPageTop, kPageBottom), 0) << "Page Up did not come back";
  // The page it was left on is kept: the next start shows it again.
  EXPECT_GT(SavedPosition(u"\\eBooks\\sample.corv"), 0);
  ASSERT_EQ(RunToEnd({}, ShotLine("again.png") + "quit\n", &output), 0) << output;
  EXPECT_EQ(DifferingPixels(p2, Shot("again.png"), kPageTop, kPageBottom), 0) << "the book reopened elsewhere";
}

TEST_F(ProgramFlow, BackAfterFollowingALinkShowsThePageAgain) {
  WriteLinkedPages();
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\first.html"},
                     ShotLine("first.png") + "tap 40 60\n" + ShotLine("second.png") +
                         "key back\n" + ShotLine("back.png") + "quit\n",
                     &output), 0) << output;
  const testpng::Picture first = Shot("first.png");
  ASSERT_GT(DifferingPixels(first, Shot("second.png"), kPageTop, kPageBottom), 200) << "the link was not followed";
  EXPECT_EQ(DifferingPixels(first, Shot("back.png"), kPageTop, kPageBottom), 0) << "Back did not return";
}

// Pixels of the band drawn in a link's blue (more blue than red and green).
int BluePixels(const testpng::Picture& picture, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t pixel = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) +
                                            static_cast<size_t>(x)];
      const int red = static_cast<int>((pixel >> 16) & 0xFF), green = static_cast<int>((pixel >> 8) & 0xFF),
                blue = static_cast<int>(pixel & 0xFF);
      if (blue > 128 && red < 100 && green < 100) ++count;
    }
  }
  return count;
}

TEST_F(ProgramFlow, ALinkAtTheVeryStartOfAPageIsALink) {
  // No HTML or BODY of its own: the link is the first thing of the text.
  WriteLinkedPages();
  WriteHostFile("\\My Documents\\start.html",
                "<a href=\"second.html\">Onward to the second page</a><p>The first page stays behind.</p>");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\start.html"},
                     ShotLine("start.png") + "tap 40 52\n" + ShotLine("followed.png") +
                         "quit\n",
                     &output), 0) << output;
  const testpng::Picture start = Shot("start.png");
  ASSERT_EQ(start.width, 240) << output;
  EXPECT_GT(BluePixels(start, kPageTop, 60), 50) << "the first link has no link colour";
  // The page it leads to, as opening it shows it.
  ASSERT_EQ(RunToEnd({"\\My Documents\\second.html"}, ShotLine("second.png") + "quit\n", &output), 0)
      << output;
  EXPECT_EQ(DifferingPixels(Shot("second.png"), Shot("followed.png"), kPageTop, kPageBottom), 0)
      << "the link was not followed";
}

TEST_F(ProgramFlow, ATapOnALinkWithOnlyAnOnclickRunsItsScript) {
  WriteLinkedPages();
  ASSERT_EQ(RunToEnd({"\\My Documents\\second.html"}, ShotLine("second.png") + "quit\n", nullptr), 0);
  const testpng::Picture second = Shot("second.png");
  // Without an address, with "#", and as the first thing of a page that
  // has no BODY of its own.
  const std::string links[] = {
      "<p><a onclick=\"window.open('second.html');\">Onward by script</a></p><p>Stays behind.</p>",
      "<p><a href=\"#\" onclick=\"window.open('second.html'); return false;\">Onward by script</a></p>",
      "<a href=\"#\" onclick=\"window.open('second.html');\">Onward by script</a><p>Stays behind.</p>",
  };
  for (const std::string& link : links) {
    SCOPED_TRACE(link);
    WriteHostFile("\\My Documents\\scripted.html", link);
    std::string output;
    ASSERT_EQ(RunToEnd({"\\My Documents\\scripted.html"},
                       "settle\ntap 40 " + std::string(link[1] == 'p' ? "43" : "35") + "\nsettle\n" +
                           ShotLine("scripted.png") + "quit\n",
                       &output), 0) << output;
    EXPECT_EQ(DifferingPixels(second, Shot("scripted.png"), kPageTop, kPageBottom), 0) << "the script did not run";
  }
}

TEST_F(ProgramFlow, ABookmarkAddedIsInTheSideFileAfterARestart) {
  std::string output;
  // A word selected on the first page; the pop-up's sixth item (Lookup,
  // Copy, Highlight, Add note, Modify, Add bookmark).
  ASSERT_EQ(RunToEnd({kSample}, "settle\ndrag 20 60 120 60\n" + ShotLine("menu.png") +
                                    "key down\nkey down\nkey down\nkey down\nkey down\nkey down\nkey return\n"
                                    "settle\nquit\n",
                     &output), 0) << output;
  ASSERT_EQ(RunToEnd({}, "settle\nquit\n", &output), 0) << output;
  EXPECT_EQ(MarkKinds(u"\\eBooks\\sample.corv").count(1), 1u) << output;
}

TEST_F(ProgramFlow, AHighlightIsDrawnOverTheSelection) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("plain.png") + "drag 20 60 120 60\nsettle\n" +
                                    "key down\nkey down\nkey down\nkey return\nsettle\n" +
                                    ShotLine("marked.png") + "quit\n",
                     &output), 0) << output;
  EXPECT_GT(DifferingPixels(Shot("plain.png"), Shot("marked.png"), 40, 80), 50) << "no highlight shows";
  const int barTop = kPageBottom - kPositionBarHeight;
  EXPECT_EQ(DifferingPixels(Shot("plain.png"), Shot("marked.png"), 120, barTop), 0) << "drawn elsewhere";
  EXPECT_GT(DifferingPixels(Shot("plain.png"), Shot("marked.png"), barTop, kPageBottom), 0)
      << "the mark is not on the position bar";
  EXPECT_EQ(MarkKinds(u"\\eBooks\\sample.corv").count(4), 1u);
}

// A link's onclick calls the "voice" object's read(): the page is read
// aloud through the speech plug-in of the program folder (which needs the
// program's own platform), and a key stops it.
TEST_F(ProgramFlow, ReadingAloudStartsAndStops) {
  WriteHostFile("\\My Documents\\aloud.html",
                "<html><body><p><a href=\"#\" onclick=\"voice.read(); return false;\">Read this page</a></p>"
                "<p>The keeper climbed the stair at dusk and lit the lamp, as every evening for eleven years."
                "</p></body></html>");
  // The record sink writes each opening of the sound device as
  // "<prefix>-<n>.wav"; the plug-in opens it once for the page.
  const std::string audio = WorkPath("speech");
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\aloud.html"},
                     "settle\ntap 40 43\nwait 1500\n" + ShotLine("speaking.png") + "key escape\nwait 300\nquit\n",
                     &output, {{"TESSALYN_AUDIO", "record:" + audio}}), 0) << output;
  const std::string recorded = [&] {
    std::ifstream in(audio + "-1.wav", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  EXPECT_GT(recorded.size(), 1000u) << "nothing was spoken";
}

// A message box that comes up while the page is first drawn (a frameset
// whose frames cannot be loaded, a damaged book) shows over the page with
// its text and button, and a key answers it.
TEST_F(ProgramFlow, AMessageBoxShowsOverThePageAndAKeyAnswersIt) {
  WriteHostFile("\\My Documents\\frames.html",
                "<html><frameset cols=\"50%,50%\"><frame src=\"missing-1.html\"><frame src=\"missing-2.html\">"
                "</frameset></html>");
  WriteHostFile("\\eBooks\\damaged.corv", ReadHostFile(kSample).substr(0, 100));
  for (const char* file : {"\\My Documents\\frames.html", "\\eBooks\\damaged.corv"}) {
    SCOPED_TRACE(file);
    std::string output;
    ASSERT_EQ(RunToEnd({file}, ShotLine("box.png") + "key return\nsettle\n" +
                                   ShotLine("answered.png") + "quit\n",
                       &output), 0) << output;
    const testpng::Picture box = Shot("box.png");
    ASSERT_EQ(box.width, 240) << output;
    // The box stands in the middle of the screen: its frame, text and
    // button are ink over the empty page.
    EXPECT_GT(InkPixels(box, 110, 210), 300) << "the box is not drawn";
    EXPECT_GT(DifferingPixels(box, Shot("answered.png"), 110, 210), 100) << "the key did not answer the box";
  }
}

TEST_F(ProgramFlow, ASecondStartWithQuitClosesTheFirstWhichKeepsItsPage) {
  Program first({kSample}, "settle\nkey next\nwait 30000\nquit\n");
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(MainWindowUp(std::chrono::seconds(30)));
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  std::string output;
  EXPECT_EQ(RunToEnd({"/quit"}, "wait 20000\nquit\n", &output), 0) << output;
  EXPECT_EQ(first.Wait(std::chrono::seconds(30)), 0) << first.Output();
  EXPECT_TRUE(first.Clean()) << first.Output();
  EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
  EXPECT_GT(SavedPosition(u"\\eBooks\\sample.corv"), 0);
}

}  // namespace

namespace {

// The soft-key bar's band at the bottom of the upright screen, and its left
// key.
constexpr int kBarTop = 294;
constexpr int kScreenBottom = 320;
constexpr char kTapLeftKey[] = "tap 30 307\n";

}  // namespace

TEST_F(ProgramFlow, TheReadingBarNamesItsKeysAndItsLeftKeyGoesBack) {
  WriteLinkedPages();
  std::string output;
  ASSERT_EQ(RunToEnd({"\\My Documents\\first.html"},
                     ShotLine("first.png") + "tap 40 60\n" + ShotLine("second.png") +
                         kTapLeftKey + ShotLine("back.png") + "quit\n",
                     &output), 0) << output;
  const testpng::Picture first = Shot("first.png");
  const testpng::Picture second = Shot("second.png");
  // The keys' texts are drawn in the bar: "Library" or "Back" on the left,
  // "Menu" on the right.
  EXPECT_GT(InkPixels(first, kBarTop + 2, kScreenBottom - 2), 40) << "no key text in the bar";
  ASSERT_GT(DifferingPixels(first, second, kPageTop, kPageBottom), 200) << "the link was not followed";
  EXPECT_GT(DifferingPixels(first, second, kBarTop, kScreenBottom), 20) << "the left key did not turn to Back";
  // The left key went back to the first page.
  EXPECT_EQ(DifferingPixels(first, Shot("back.png"), kPageTop, kPageBottom), 0) << "the left key did not go back";
}

}  // namespace program_flows_test
