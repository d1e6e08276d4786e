// The library and its dialogs as a reader meets them, in the whole
// program: `tessalyn` on the headless backend over a root made by
// deviceprep, driven by its input file, its screenshots and the files it
// leaves read back. Enter at a delete question keeps the book and the
// annotation; a cache record with a kind no run writes does not hide its
// book; the "Sort by" button stays under the stylus whatever it reads; a
// picked colour shows on its button at once; the library bar carries its
// three icon buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"
#include "tests/support/catalogue_cache_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace library_reader_program_test {

namespace {

using namespace programtest;

namespace fs = std::filesystem;

constexpr char kCache[] = "\\Windows\\CorvellineCache.qvr";

// A book of a few paragraphs made by bookmake, titled `title`.
bool MakeBook(const std::string& devicePath, const std::string& title) {
  std::string html = "<html><body>";
  for (int i = 0; i < 20; ++i) html += "<p>Paragraph " + std::to_string(i) + " of " + title + ".</p>";
  html += "</body></html>";
  WriteHostFile("\\My Documents\\" + title + ".html", html);
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title '" + title + "' '" +
                              HostPath("\\My Documents\\" + title + ".html") + "' '" + HostPath(devicePath) +
                              "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

bool Exists(const std::string& devicePath) { return fs::exists(HostPath(devicePath)); }

// The bookmarks of the sample book's side file (kind 1).
int Bookmarks() { return MarksOfKind(u"\\eBooks\\sample.corv", 1); }

// The paths of the cache's books; empty when it is missing or not sound.
std::vector<std::u16string> CachedPaths() {
  const std::string bytes = ReadHostFile(kCache);
  const auto cache = testbuild::ReadCatalogueCache(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  std::vector<std::u16string> paths;
  if (!cache) return paths;
  for (const testbuild::CachedBook& book : cache->books) paths.push_back(book.path);
  return paths;
}

// Places of the 240 x 320 screen with the built-in font.
const std::string kLibraryMenu = "tap 48 307\n";
const std::string kMenuDelete = "tap 60 241\n";
const std::string kMenuOptions = "tap 60 199\n";
const std::string kSortButton = "tap 233 33\n";
const std::string kSortAuthor = "tap 200 66\n";
const std::string kSortSize = "tap 200 84\n";
const std::string kReadingMenu = "tap 75 307\n";
const std::string kReadingAddBookmark = "tap 50 187\n";
const std::string kReadingAnnotations = "tap 50 144\n";
const std::string kAnnotationsMenuDelete = "tap 60 259\n";
const std::string kColorsTab = "tap 145 284\n";
const std::string kFontsTab = "tap 90 284\n";
// The question box's OK; the Colors page's "Text color:" button and the
// picker's red swatch.
const std::string kQuestionOk = "tap 89 182\n";
const std::string kTextColourButton = "tap 200 40\n";
const std::string kRedSwatch = "tap 160 58\n";
// The library bar's icon buttons right of its two keys.
struct IconPlace {
  const char* name;
  int left;
};
constexpr IconPlace kIcons[] = {{"Open", 84}, {"Delete", 109}, {"Properties", 133}};
const std::string kDeleteIcon = "tap 116 306\n";
const std::string kPropertiesIcon = "tap 140 306\n";

// Pixels of the box that are neither white, black nor grey.
int ColouredPixels(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < picture.height; ++y)
    for (int x = left; x < right && x < picture.width; ++x) {
      const uint32_t p = picture.pixels[static_cast<size_t>(y) * picture.width + x] & 0xFFFFFF;
      count += ((p >> 16) & 0xFF) != ((p >> 8) & 0xFF) || ((p >> 8) & 0xFF) != (p & 0xFF) ? 1 : 0;
    }
  return count;
}

using LibraryReaderProgram = ProgramTest;

}  // namespace

// "Are you sure ...?" answered with Enter is Cancel: the book file stays,
// and so does the bookmark on the annotations page; OK still deletes.
TEST_F(LibraryReaderProgram, EnterAtADeleteQuestionKeepsTheBookAndTheAnnotation) {
  ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  ASSERT_TRUE(MakeBook("\\eBooks\\zebra.corv", "zebra"));
  std::string output;
  // The first row is "apple": Menu > Delete and Enter; then the same and OK.
  const std::string askDelete = kLibraryMenu + "settle\n" + kMenuDelete + "settle\n";
  const std::string library = "settle\nkey down\nsettle\n" + askDelete + "key return\nsettle\n" +
                              ShotLine("kept.png") + askDelete + kQuestionOk + "settle\nquit\n";
  ASSERT_EQ(RunToEnd({}, library, &output), 0) << output;
  EXPECT_GT(InkPixels(Shot("kept.png"), kPageTop, kPageBottom), 200) << output;
  EXPECT_FALSE(Exists("\\eBooks\\apple.corv")) << "OK deletes the book";
  EXPECT_TRUE(Exists("\\eBooks\\zebra.corv"));

  ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  const std::string enterOnly = "settle\nkey down\nsettle\n" + askDelete + "key return\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({}, enterOnly, &output), 0) << output;
  EXPECT_TRUE(Exists("\\eBooks\\apple.corv")) << "Enter deleted the book";

  // A bookmark from the reading Menu, then Annotations, its row, Menu >
  // Delete and Enter: kept. A second run answers OK: gone.
  const std::string bookmark = "settle\n" + kReadingMenu + "settle\n" + kReadingAddBookmark + "settle\n";
  const std::string askAnnotation = kReadingMenu + "settle\n" + kReadingAnnotations + "settle\nkey down\n" +
                                    "settle\n" + kLibraryMenu + "settle\n" + kAnnotationsMenuDelete + "settle\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, bookmark + askAnnotation + "key return\nsettle\nquit\n", &output),
            0)
      << output;
  EXPECT_EQ(Bookmarks(), 1) << "Enter deleted the bookmark";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\n" + askAnnotation + kQuestionOk + "settle\nquit\n",
                     &output),
            0)
      << output;
  EXPECT_EQ(Bookmarks(), 0) << "OK deletes the bookmark";
  EXPECT_TRUE(output.find("ERROR: AddressSanitizer") == std::string::npos) << output;
}

// A cache record whose kind no run writes (one byte flipped) is not
// trusted: the walk finds the book again, the library lists it and the
// next cache keeps it.
TEST_F(LibraryReaderProgram, ACachedKindOutsideTheBookKindsDoesNotHideTheBook) {
  ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  ASSERT_TRUE(MakeBook("\\eBooks\\zebra.corv", "zebra"));
  std::string output;
  ASSERT_EQ(RunToEnd({}, ShotLine("first.png") + "quit\n", &output), 0) << output;
  const std::vector<std::u16string> written = CachedPaths();
  ASSERT_EQ(written.size(), 3u) << output;
  // The kind word of every "BOOK" record gets a high byte: 0x01000000 + kind.
  std::string cache = ReadHostFile(kCache);
  int flipped = 0;
  for (size_t at = cache.find("BOOK"); at != std::string::npos; at = cache.find("BOOK", at + 4)) {
    if (at + 24 > cache.size()) break;
    cache[at + 20] = 1;
    ++flipped;
  }
  ASSERT_EQ(flipped, 3);
  WriteHostFile(kCache, cache);
  ASSERT_EQ(RunToEnd({}, ShotLine("second.png") + "quit\n", &output), 0) << output;
  EXPECT_EQ(DifferingPixels(Shot("first.png"), Shot("second.png")), 0) << "the books are not all listed";
  EXPECT_EQ(CachedPaths(), written) << "the next cache lost books";
}

// After a sort by Author then by Size the "Sort by" button still ends at
// the screen's right edge: a tap at its usual place opens its menu.
TEST_F(LibraryReaderProgram, TheSortButtonStaysUnderTheStylusWhateverItReads) {
  ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  std::string output;
  const std::string input = "settle\n" + kSortButton + "settle\n" + kSortAuthor + "settle\n" + kSortButton +
                            ShotLine("open.png") + kSortSize + ShotLine("size.png") +
                            kSortButton + ShotLine("again.png") + "key escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  const testpng::Picture size = Shot("size.png");
  ASSERT_EQ(size.width, 240) << output;
  // The menu covers the rows' right half below the header.
  EXPECT_GT(DifferingPixels(size, Shot("again.png"), 45, 150), 500) << "the tap met no button";
  // While the menu is open the button reads "Sort by", whole: its right
  // edge (the drop-down arrow) is on the screen, as in the open menu of
  // the first sort.
  EXPECT_EQ(DifferingPixels(Shot("open.png"), Shot("again.png"), 26, 42), 0);
}

// A colour picked on the Colors page shows on its button at once: the
// page as drawn after the pick equals the page drawn again from scratch.
TEST_F(LibraryReaderProgram, APickedColourShowsOnItsButtonAtOnce) {
  std::string output;
  const std::string input = "settle\n" + kLibraryMenu + "settle\n" + kMenuOptions + "settle\n" + kColorsTab +
                            ShotLine("before.png") + kTextColourButton + "settle\n" + kRedSwatch +
                            ShotLine("picked.png") + kFontsTab + "settle\n" + kColorsTab +
                            ShotLine("redrawn.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, input, &output), 0) << output;
  EXPECT_GT(DifferingPixels(Shot("before.png"), Shot("redrawn.png"), kPageTop, kPageBottom), 0) << "nothing was picked";
  EXPECT_EQ(DifferingPixels(Shot("picked.png"), Shot("redrawn.png"), kPageTop, kPageBottom), 0)
      << "the button kept the old colour";
}

// With icon buttons (platform 4.21, where the bar always has them) the
// library bar shows Open, Delete and Properties... beside its two keys;
// the Delete button asks before deleting the selected book.
TEST_F(LibraryReaderProgram, TheLibraryBarCarriesOpenDeleteAndPropertiesButtons) {
  ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  std::string output;
  const std::map<std::string, std::string> older{{"TESSALYN_OS_VERSION", "4.21"}};
  const std::string input = "settle\nkey down\n" + ShotLine("bar.png") + kDeleteIcon + "settle\n" +
                            ShotLine("question.png") + kQuestionOk + "settle\n" + kPropertiesIcon + "settle\n" +
                            ShotLine("properties.png") + "key escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({}, input, &output, older), 0) << output;
  const testpng::Picture bar = Shot("bar.png");
  ASSERT_EQ(bar.width, 240) << output;
  // Three icons right of "Read Menu", each with ink of its colour.
  for (const IconPlace& icon : kIcons) {
    SCOPED_TRACE(icon.name);
    EXPECT_GT(ColouredPixels(bar, icon.left, icon.left + 16, 297, 317), 10);
  }
  EXPECT_GT(DifferingPixels(bar, Shot("question.png"), kPageTop, kPageBottom), 500) << "no question";
  EXPECT_FALSE(Exists("\\eBooks\\apple.corv")) << "the Delete button's OK deletes the selected book";
  EXPECT_GT(DifferingPixels(bar, Shot("properties.png"), kPageTop, kPageBottom), 500) << "no properties sheet";
}

// The find bar's "Close" is seen and meets the stylus on the narrow screen
// in both languages and on the wide one: a tap there takes the bar (and
// the input panel) away, leaving the page as it was.
TEST_F(LibraryReaderProgram, TheFindBarsCloseIsSeenAndClosesIt) {
  struct Case {
    const char* language;
    const char* screen;
    int down;       // the screen's height less 320
    int menuX;      // the reading bar's Menu key
    int closeX, closeY;
  };
  const Case cases[] = {
      {"en", "240x320", 0, 75, 220, 147},
      {"fr", "240x320", 0, 100, 215, 150},
      {"en", "480x640", 320, 75, 455, 492},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.screen);
    const std::map<std::string, std::string> environment{{"TESSALYN_LANG", c.language},
                                                          {"TESSALYN_SCREEN", c.screen}};
    const std::string menu = "tap " + std::to_string(c.menuX) + " " + std::to_string(307 + c.down) + "\n";
    const std::string find = "tap 50 " + std::to_string(205 + c.down) + "\n";
    const std::string close = "tap " + std::to_string(c.closeX) + " " + std::to_string(c.closeY) + "\n";
    std::string output;
    const std::string input = ShotLine("page.png") + menu + "settle\n" + find + "settle\n" +
                              ShotLine("bar.png") + close + ShotLine("closed.png") + "quit\n";
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, input, &output, environment), 0) << output;
    const testpng::Picture page = Shot("page.png");
    const int bottom = page.height - 26;
    EXPECT_GT(DifferingPixels(page, Shot("bar.png"), kPageTop, bottom), 500) << "no find bar";
    EXPECT_EQ(DifferingPixels(page, Shot("closed.png"), kPageTop, bottom), 0) << "the bar is still there";
  }
}

}  // namespace library_reader_program_test
