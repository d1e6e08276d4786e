// The library page in the whole program: `tessalyn` started without a
// book argument on a root made by deviceprep plus two books made by
// bookmake. Run 1 shows the library by name, sorts it by rating through
// the "Sort by" drop-down and rates a book with a tap in its rating cell:
// the settings keep sort code 5 and the book's side file the rating. Run 2
// starts on the same sort, opens the rated book from its row, pages down
// and goes back: the library shows with that row selected and the side
// file keeps the new reading position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/settings/global_settings_file.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_page_flow_test {

namespace {

using namespace programtest;

// A book of many paragraphs made by bookmake, titled `title`.
bool MakeBook(const std::string& devicePath, const std::string& title) {
  std::string html = "<html><body>";
  for (int i = 0; i < 60; ++i)
    html += "<p>Paragraph " + std::to_string(i) + " of " + title + ". " +
            std::string("Words of the book to fill its pages. ") + "</p>";
  html += "</body></html>";
  WriteHostFile("\\My Documents\\" + title + ".html", html);
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title '" + title + "' '" +
                              HostPath("\\My Documents\\" + title + ".html") + "' '" + HostPath(devicePath) +
                              "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

EncodedString Encoded(const char16_t* text) {
  EncodedString s;
  s.FromWide(text);
  s.SelectAll();
  return s;
}

uint32_t SavedLibraryView() {
  GlobalSettingsFile settings;
  if (settings.OpenOrCreate(Encoded(u"\\Windows\\QVR_global_configuration.qvr"), true) != RecordResult::kOk)
    return 0xFFFFFFFFu;
  return settings.GetWord296();
}

uint32_t SideFileRating(const char16_t* book) {
  auto* side = new BookParameterFile();
  uint32_t rating = 0xFFFFFFFFu;
  if (side->OpenReadOnly(Encoded(book)) == RecordResult::kOk) rating = side->GetWord52();
  side->Release();
  return rating;
}

// The reading position the book's side file keeps; -1 without one.
int64_t SavedPosition(const char16_t* book) {
  auto* side = new BookParameterFile();
  int64_t saved = -1;
  uint32_t position = 0;
  uint32_t second = 0;
  uint32_t length = 0;
  if (side->OpenReadOnly(Encoded(book)) == RecordResult::kOk &&
      side->GetFramePosition(&position, &second, &length) != nullptr) {
    saved = (int64_t{position} << 32) | second;
  }
  side->Release();
  return saved;
}

// Pixels of the row band (14 pixels from `top`) that are neither white nor
// black: a selected row's background.
int HighlightPixels(const testpng::Picture& shot, int top) {
  int count = 0;
  for (int y = top; y < top + 12 && y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const uint32_t p = shot.pixels[static_cast<size_t>(y) * shot.width + x];
      if (p != 0xFFFFFF && p != 0x000000) ++count;
    }
  return count;
}

// The page's header (the "Filter by" and "Sort by" buttons).
constexpr int kHeaderTop = 26;
constexpr int kHeaderBottom = 42;
// Row tops of the default screen with the built-in font and row icons.
constexpr int kFirstRow = 46;
constexpr int kThirdRow = 80;
// The left soft key of the bar along the bottom.
const std::string kLeftKey = "tap 15 307\n";

class LibraryPageFlow : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    ASSERT_TRUE(MakeBook("\\eBooks\\zebra.corv", "Zebra Tales"));
    ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "Apple Stories"));
  }
};

}  // namespace

TEST_F(LibraryPageFlow, SortByRatingRateABookThenOpenItAndComeBack) {
  std::string output;
  // Run 1: by name, Apple Stories first; "Sort by" > "Rating"; a tap in the
  // third star cell of the first row.
  const std::string run1 = ShotLine("1-first.png") + "tap 233 33\nsettle\ntap 140 140\nsettle\n" +
                           "tap 200 50\n" + ShotLine("1-last.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, run1, &output), 0) << output;
  const testpng::Picture first = Shot("1-first.png");
  const testpng::Picture last = Shot("1-last.png");
  ASSERT_EQ(first.width, 240) << output;
  EXPECT_GT(InkPixels(first, kPageTop, kPageBottom), 200) << "the library lists nothing";
  EXPECT_GT(DifferingPixels(first, last, kHeaderTop, kHeaderBottom), 0) << "the sort button reads Rating";
  const uint32_t view = SavedLibraryView();
  EXPECT_EQ(view >> 16, 0u) << "filter All";
  EXPECT_EQ(view & 0xFFFF, 6u) << "sort code 5, ascending";
  EXPECT_EQ(SideFileRating(u"\\eBooks\\apple.corv"), 3u);
  EXPECT_EQ(SideFileRating(u"\\eBooks\\zebra.corv"), 0xFFFFFFFFu) << "no side file for the other book";

  // Run 2: the same sort at start (the rated book now last); the keys
  // select its row and the left key "Read" opens it; a page down; the
  // reading bar's left key "Back" shows the library, the row selected.
  const std::string run2 = ShotLine("2-first.png") + "key down\nkey down\nkey down\nsettle\n" +
                           kLeftKey + ShotLine("2-book.png") + "key next\nsettle\n" + kLeftKey +
                           ShotLine("2-back.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, run2, &output), 0) << output;
  const testpng::Picture again = Shot("2-first.png");
  EXPECT_EQ(DifferingPixels(last, again, kHeaderTop, kHeaderBottom), 0) << "the sort restored";
  EXPECT_GT(DifferingPixels(again, Shot("2-book.png"), kPageTop, kPageBottom), 0) << "the book is shown";
  const testpng::Picture back = Shot("2-back.png");
  EXPECT_EQ(DifferingPixels(again, back, kHeaderTop, kHeaderBottom), 0) << "the library is back";
  EXPECT_GT(HighlightPixels(back, kThirdRow), 100) << "the book's row is selected";
  EXPECT_LT(HighlightPixels(back, kFirstRow), 100);
  EXPECT_GT(SavedPosition(u"\\eBooks\\apple.corv"), 0) << "the position past the first page is saved";
}

}  // namespace library_page_flow_test
