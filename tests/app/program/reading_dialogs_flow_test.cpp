// The reader's program, headless on a prepared device with its sample book,
// used as a reader does: a passage dragged over and "Add note" chosen from
// the selection's menu, a word typed into the note and confirmed (the
// note's mark shows on the page at once); the annotations page from the
// menu lists the note and stays; back to the book; "Find..." from the
// menu, a word of the book typed and "Find next" pressed shows another
// page; "Options..." from the menu, the Display tab, the margins "Large"
// and OK. After the program quits, the book's side file holds the note and
// the settings file the larger margin.
#include <gtest/gtest.h>

#include <string>

#include "platform/files/files.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/find_bar_taps.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;
using namespace findbartaps;

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Screen places of the default 240x320 device with the built-in font: the
// selection menu's fourth item ("Add note") below a drag ending at y 120,
// the task bar's "ok" (the dialog's or the page's Done), the reading bar's
// "Annotations" item (its Menu key and "Find..." are find_bar_taps.h's).
const std::string kDragOverWords = "drag 20 80 200 120\n";
const std::string kAddNote = "tap 150 183\n";
const std::string kDone = "tap 230 10\n";
const std::string kMenuAnnotations = "tap 50 144\n";
// The options sheet from the reading view's menu: its Display tab, the
// margins drop-down and its "Large".
const std::string kMenuOptions = "tap 40 230\n";
// The Display tab lies past the strip's end: its right arrow shows it.
const std::string kDisplayTab = "tap 232 284\nsettle\ntap 140 284\n";
const std::string kMarginsBox = "tap 170 38\n";
const std::string kLarge = "tap 170 115\n";


std::string Keys(const std::string& word) {
  std::string lines;
  for (char c : word) lines += std::string("key ") + c + "\n";
  return lines;
}

struct StoredNote {
  uint32_t kind = 0;
  std::u16string note;
};

std::vector<StoredNote> MarksOf(const char16_t* book) {
  BookParameterFile file;
  EncodedString path;
  path.FromWide(book);
  std::vector<StoredNote> marks;
  if (file.OpenReadOnly(path) != RecordResult::kOk) return marks;
  MarkIterator walk;
  for (uint32_t m = file.FirstBookmark(0, kNone, &walk); m != kNone; m = file.NextBookmark(&walk)) {
    StoredNote mark;
    mark.kind = file.GetBookmarkKind(m);
    uint32_t count = 0;
    const WCHAR* note = file.GetBookmarkNote(m, &count);
    if (note != nullptr) mark.note.assign(note, count);
    marks.push_back(mark);
  }
  return marks;
}

}  // namespace

using ReadingDialogsProgram = ProgramTest;

TEST_F(ReadingDialogsProgram, ANoteTheAnnotationsPageFindAndTheMarginsOnTheSampleBook) {
  std::string output;
  // A first run saves the default settings.
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\nquit\n", &output), 0) << output;
  const int64_t defaultMargin = SavedMargins().side;
  ASSERT_GT(defaultMargin, 0) << output;
  const std::string input = ShotLine("book.png") + kDragOverWords + "settle\n" + kAddNote +
                            "settle\n" + Keys("keep") + "settle\n" + kDone + "settle\n" +
                            ShotLine("noted.png") + kMenu + "settle\n" + kMenuAnnotations + "settle\n" +
                            ShotLine("annotations.png") + ShotLine("annotations-later.png") +
                            kDone + ShotLine("back.png") + kMenu + "settle\n" + kMenuFind +
                            "settle\n" + Keys("frost") + "settle\n" + kFindWithPanel + "settle\n" +
                            ShotLine("found.png") + kMenu + "settle\n" + kMenuOptions + "settle\n" +
                            kDisplayTab + "settle\n" + kMarginsBox + "settle\n" + kLarge + "settle\n" +
                            "key return\nsettle\n" + "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output), 0) << output;

  const testpng::Picture book = Shot("book.png");
  ASSERT_GT(InkPixels(book, kPageTop, kPageBottom), 500) << "the sample book did not show";
  // The note's mark shows at once over the passage.
  const testpng::Picture noted = Shot("noted.png");
  EXPECT_GT(DifferingPixels(book, noted, kPageTop, kPageBottom), 100) << "no mark on the page";
  // The annotations page replaces the page and stays.
  const testpng::Picture annotations = Shot("annotations.png");
  EXPECT_GT(DifferingPixels(noted, annotations, kPageTop, kPageBottom), 1000) << "the page is not shown";
  EXPECT_EQ(DifferingPixels(annotations, Shot("annotations-later.png"), kPageTop, kPageBottom), 0)
      << "the annotations page did not stay";
  // Back on the book, where it was.
  EXPECT_EQ(DifferingPixels(noted, Shot("back.png"), kPageTop, kPageBottom - kPositionBarHeight), 0)
      << "back did not show the book's page";
  // "Find next" shows another page: the first place of the word after the
  // page shown.
  EXPECT_GT(DifferingPixels(noted, Shot("found.png"), kPageTop, kPageBottom - kPositionBarHeight), 1000)
      << "the search did not move the view";

  const std::vector<StoredNote> marks = MarksOf(u"\\eBooks\\sample.corv");
  bool found = false;
  for (const StoredNote& mark : marks) found = found || (mark.kind == 2 && mark.note == u"keep");
  EXPECT_TRUE(found) << "no note mark with the typed text in the side file (" << marks.size() << " marks)";
  EXPECT_EQ(SavedMargins().side, 4 * defaultMargin / 3) << "the margins \"Large\" in \"GPAR\"";
  EXPECT_TRUE(output.find("ERROR: AddressSanitizer") == std::string::npos) << output;
}
