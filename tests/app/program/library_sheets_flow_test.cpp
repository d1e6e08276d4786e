// The book properties and About sheets in the whole program: `tessalyn`
// started without a book on a root made by deviceprep shows the library;
// the first row selected, Menu > "Properties..." shows the book's sheet, a
// tap on its fourth star and Return (OK) write the rating into the side
// file; Menu > "About" shows the About sheet over the library, and Escape
// closes it leaving the library as it was: the whole page the same, its
// header band and its status bar where they were before either sheet.
#include <gtest/gtest.h>

#include <string>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

// The rating word the book's side file holds; 0xFFFFFFFF without one.
uint32_t StoredRating(const char16_t* book) {
  EncodedString path;
  path.FromWide(book);
  path.SelectAll();
  auto* side = new BookParameterFile();
  uint32_t rating = 0xFFFFFFFFu;
  if (side->OpenReadOnly(path) == RecordResult::kOk) rating = side->GetWord52();
  side->Release();
  return rating;
}

// Soft keys and menu items of the default screen with the built-in font.
const std::string kMenuKey = "tap 48 307\n";
const std::string kPropertiesItem = "tap 35 222\n";
const std::string kAboutItem = "tap 35 266\n";
// The fourth star of the info page's rating.
const std::string kFourthStar = "tap 176 105\n";

}  // namespace

using LibrarySheetsFlow = ProgramTest;

TEST_F(LibrarySheetsFlow, PropertiesRateTheBookAndAboutShowsAndCloses) {
  std::string output;
  const std::string input = "settle\nkey down\n" + ShotLine("library.png") + kMenuKey + "settle\n" +
                            kPropertiesItem + ShotLine("properties.png") + kFourthStar +
                            "settle\nkey return\n" + ShotLine("rated.png") + kMenuKey + "settle\n" +
                            kAboutItem + ShotLine("about.png") + "key escape\nsettle\n" +
                            ShotLine("closed.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const testpng::Picture library = Shot("library.png");
  const testpng::Picture properties = Shot("properties.png");
  const testpng::Picture rated = Shot("rated.png");
  const testpng::Picture about = Shot("about.png");
  const testpng::Picture closed = Shot("closed.png");
  ASSERT_EQ(library.width, 240) << output;
  EXPECT_GT(InkPixels(library, kPageTop, kPageBottom), 200) << "the library lists nothing";
  EXPECT_GT(DifferingPixels(library, properties, kPageTop, kPageBottom), 2000) << "no properties sheet";
  EXPECT_EQ(DifferingPixels(library, rated, kPageTop, kPageBottom), 0) << "the sheet left something behind";
  EXPECT_GT(DifferingPixels(library, about, kPageTop, kPageBottom), 2000) << "no About sheet";
  EXPECT_GT(DifferingPixels(properties, about, kPageTop, kPageBottom), 2000);
  EXPECT_EQ(DifferingPixels(library, closed, kPageTop, kPageBottom), 0) << "the About sheet left something behind";
  EXPECT_EQ(StoredRating(u"\\eBooks\\sample.corv"), 4u);
}
