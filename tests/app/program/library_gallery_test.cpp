// The gallery of the library's screens in the whole program: the library
// page, the memory dialog, the About and book properties sheets, the
// reading lists dialog, the seven pages of the options sheet, the
// annotations page, the find bar, the go-to-page, volume and note dialogs,
// the colour picker and the question before a book is deleted, each shot
// by the real `tessalyn` at 240 x 320 and at 480 x 640, in English and in
// French, and compared with its golden screenshot
// (tests/app/program/golden/library_*.png, made with
// TESSALYN_UPDATE_GOLDENS set and looked at before they were committed:
// no text of a control is cut or hidden by another control). The disks'
// space is set (TESSALYN_DISK_SPACE), so the memory dialog is compared
// whole; the date a book file was made is left out of the comparison.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "foundation/encoded_string/encoded_string.h"
#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/audio_fixtures.h"

namespace {

using namespace programtest;

namespace fs = std::filesystem;

struct Variant {
  const char* language;
  const char* screen;
  int width;
  int height;
};

constexpr Variant kVariants[] = {
    {"en", "240x320", 240, 320},
    {"fr", "240x320", 240, 320},
    {"en", "480x640", 480, 640},
    {"fr", "480x640", 480, 640},
};

std::string Name(const Variant& v) { return std::string(v.language) + "_" + v.screen; }

// A rectangle left out of a comparison.
struct Mask {
  int left, top, right, bottom;
};

// The shot equals its golden outside the masks; with TESSALYN_UPDATE_GOLDENS
// set the golden is written from the shot.
void ExpectGoldenOutside(const std::string& shot, const std::string& golden, const std::vector<Mask>& masks) {
  const fs::path path = fs::path(TESSALYN_SOURCE_DIR) / "tests/app/program/golden" / golden;
  testpng::Picture expected;
  if (std::getenv("TESSALYN_UPDATE_GOLDENS") != nullptr) {
    // A golden whose pixels still match is left as it is (its bytes would
    // change for nothing).
    if (!testpng::ReadPngRgb(path.string(), &expected) || DifferingPixels(Shot(shot), expected) != 0)
      fs::copy_file(WorkPath(shot), path, fs::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(testpng::ReadPngRgb(path.string(), &expected)) << "missing golden " << path;
  const testpng::Picture actual = Shot(shot);
  ASSERT_EQ(actual.width, expected.width) << golden;
  ASSERT_EQ(actual.height, expected.height) << golden;
  int differing = 0;
  for (int y = 0; y < actual.height; ++y)
    for (int x = 0; x < actual.width; ++x) {
      bool masked = false;
      for (const Mask& m : masks) masked = masked || (x >= m.left && x < m.right && y >= m.top && y < m.bottom);
      const size_t at = static_cast<size_t>(y) * actual.width + x;
      if (!masked && (actual.pixels[at] & 0xFFFFFF) != (expected.pixels[at] & 0xFFFFFF)) ++differing;
    }
  EXPECT_EQ(differing, 0) << golden << " differs; the screen is " << WorkPath(shot);
}

std::string Tap(int x, int y) { return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string Shoot(const std::string& name) { return "shot " + WorkPath(name) + "\n"; }

// A book made by bookmake from a page of HTML.
bool MakeBookFrom(const std::string& devicePath, const std::string& title, const std::string& html) {
  WriteHostFile("\\My Documents\\" + title + ".html", html);
  const std::string command = std::string(TESSALYN_BOOKMAKE) + " --title '" + title + "' '" +
                              HostPath("\\My Documents\\" + title + ".html") + "' '" + HostPath(devicePath) +
                              "' > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// A book of a few paragraphs.
bool MakeBook(const std::string& devicePath, const std::string& title) {
  std::string html = "<html><body>";
  for (int i = 0; i < 10; ++i) html += "<p>Paragraph " + std::to_string(i) + " of " + title + ".</p>";
  html += "</body></html>";
  return MakeBookFrom(devicePath, title, html);
}

// The book's side file says it was last read 400 days ago ("13 months
// ago" in the library's detail column).
bool ReadLongAgo(const char16_t* book) {
  BookParameterFile side;
  EncodedString path;
  path.FromWide(book);
  if (side.Create(path, "apple", 5, false, true, false) != RecordResult::kOk) return false;
  const uint32_t minutes = static_cast<uint32_t>(std::time(nullptr) / 60) - 400u * 24u * 60u;
  return side.SetWord80(minutes) == RecordResult::kOk && side.Save();
}

// The places of a variant: the bottom-anchored ones move down with the
// screen's height; the tabs of the sheets and the soft keys depend on the
// widths of their texts in the language.
struct Places {
  explicit Places(const Variant& v) : down(v.height - 320), french(std::string(v.language) == "fr") {}
  int down;
  bool french;
  std::string LibraryMenu() const { return Tap(52, 307 + down); }
  std::string LibraryItem(int y) const { return Tap(60, y + down); }
  std::string ReadingMenu() const { return Tap(french ? 100 : 75, 307 + down); }
  std::string ReadingItem(int y) const { return Tap(50, y + down); }
  std::string SecondTab(int english, int frenchX) const { return Tap(french ? frenchX : english, 284 + down); }
};

// The tab of options page k: taps on the strip's right arrow (which scroll
// it by one tab) and the tab's place then, per variant.
struct TabRoute {
  int scrolls;
  int x;
};
const TabRoute kOptionTabs[4][7] = {
    {{0, 15}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {4, 100}, {4, 165}},
    {{0, 15}, {1, 15}, {2, 15}, {3, 15}, {4, 15}, {5, 15}, {5, 100}},
    {{0, 34}, {0, 93}, {0, 146}, {0, 204}, {0, 266}, {0, 331}, {0, 395}},
    {{0, 15}, {1, 15}, {2, 15}, {2, 115}, {2, 210}, {2, 295}, {2, 375}},
};
const char* const kOptionPages[] = {"general", "fonts", "colors", "display", "toolbar", "buttons", "library"};

class LibraryGallery : public ProgramTestWithParam<int> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    ASSERT_TRUE(MakeBook("\\eBooks\\apple.corv", "apple"));
  }
  const Variant& variant() const { return kVariants[GetParam()]; }
  // The disks' space as a handheld's: 1.85 GB free of 3.70 GB.
  std::map<std::string, std::string> Environment() const {
    return {{"TESSALYN_LANG", variant().language},
            {"TESSALYN_SCREEN", variant().screen},
            {"TESSALYN_DISK_SPACE", "1987654321,3974000000"}};
  }
};

}  // namespace

TEST_P(LibraryGallery, TheLibrarysPagesSheetsAndDialogs) {
  const Variant& v = variant();
  const Places at(v);
  const std::string name = Name(v);
  std::string output;
  // The book was last read "13 months ago".
  ASSERT_TRUE(ReadLongAgo(u"\\eBooks\\apple.corv"));
  const std::string input =
      Shoot("library.png") +
      // Memory info..., About and its Credits page.
      at.LibraryMenu() + "settle\n" + at.LibraryItem(181) + Shoot("memory.png") + "key escape\nsettle\n" +
      at.LibraryMenu() + "settle\n" + at.LibraryItem(266) + Shoot("about.png") + at.SecondTab(80, 105) +
      Shoot("credits.png") + "key escape\nsettle\n" +
      // The first book's Properties... and its reading lists page.
      "key down\nsettle\n" + at.LibraryMenu() + "settle\n" + at.LibraryItem(222) + Shoot("properties.png") +
      at.SecondTab(120, 150) + Shoot("reading_list.png") + "key escape\nsettle\n" +
      // "Filter by" > "Edit reading lists...".
      Tap(15, 33) + "settle\n" + Tap(60, 209) + Shoot("reading_lists.png") + "key escape\nsettle\n" +
      // "Sort by" > "Last read date": the relative dates in the detail column.
      Tap(v.width - 7, 33) + "settle\n" + Tap(v.width - 40, 122) + Shoot("dates.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, input, &output, Environment()), 0) << output;
  // The purchase date is the day the book file was made.
  const std::vector<Mask> purchaseDate = {{118, 178, v.width, 206}};
  ExpectGoldenOutside("library.png", "library_page_" + name + ".png", {});
  ExpectGoldenOutside("memory.png", "library_memory_" + name + ".png", {});
  ExpectGoldenOutside("about.png", "library_about_" + name + ".png", {});
  ExpectGoldenOutside("credits.png", "library_credits_" + name + ".png", {});
  ExpectGoldenOutside("properties.png", "library_properties_" + name + ".png", purchaseDate);
  ExpectGoldenOutside("reading_list.png", "library_reading_list_" + name + ".png", {});
  ExpectGoldenOutside("reading_lists.png", "library_reading_lists_" + name + ".png", {});
  ExpectGoldenOutside("dates.png", "library_dates_" + name + ".png", {});
}

TEST_P(LibraryGallery, TheOptionsSheetsSevenPages) {
  const Variant& v = variant();
  const Places at(v);
  const int arrowX = v.width - 8;
  for (int page = 0; page < 7; ++page) {
    SCOPED_TRACE(kOptionPages[page]);
    const TabRoute route = kOptionTabs[GetParam()][page];
    std::string input = "settle\n" + at.LibraryMenu() + "settle\n" + at.LibraryItem(199) + "settle\n";
    for (int i = 0; i < route.scrolls; ++i) input += Tap(arrowX, 284 + at.down) + "settle\n";
    input += Tap(route.x, 284 + at.down) + Shoot("options.png") + "quit\n";
    std::string output;
    ASSERT_EQ(RunToEnd({}, input, &output, Environment()), 0) << output;
    ExpectGoldenOutside("options.png", std::string("library_options_") + kOptionPages[page] + "_" + Name(v) + ".png",
                        {});
  }
}

TEST_P(LibraryGallery, TheAnnotationsPageAndTheFindBar) {
  const Variant& v = variant();
  const Places at(v);
  const std::string name = Name(v);
  std::string output;
  const std::string annotations = "settle\n" + at.ReadingMenu() + "settle\n" + at.ReadingItem(187) + "settle\n" +
                                  at.ReadingMenu() + "settle\n" + at.ReadingItem(144) + "settle\nkey down\n" +
                                  Shoot("annotations.png") + "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, annotations, &output, Environment()), 0) << output;
  ExpectGoldenOutside("annotations.png", "library_annotations_" + name + ".png", {});

  // The find bar, then its options ("More options..." sits in the title
  // row on the wide screen, below it on the narrow one).
  const int moreX = v.width == 480 ? (at.french ? 260 : 215) : (at.french ? 40 : 50);
  const int moreY = v.width == 480 ? 492 : (at.french ? 152 : 172);
  const std::string find = "settle\n" + at.ReadingMenu() + "settle\n" + at.ReadingItem(205) + Shoot("find.png") +
                           Tap(moreX, moreY) + Shoot("find_options.png") + "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, find, &output, Environment()), 0) << output;
  ExpectGoldenOutside("find.png", "library_find_" + name + ".png", {});
  ExpectGoldenOutside("find_options.png", "library_find_options_" + name + ".png", {});
}

TEST_P(LibraryGallery, TheReadingDialogsThePickerAndTheDeleteQuestion) {
  const Variant& v = variant();
  const Places at(v);
  const std::string name = Name(v);
  const bool wide = v.width == 480;
  std::string output;
  // First (the program reopens the last book read otherwise), the question
  // before the selected book is deleted (answered Cancel), then the options
  // sheet's Colors page and the picker of its first colour.
  const TabRoute colours = kOptionTabs[GetParam()][2];
  std::string library = "settle\nkey down\nsettle\n" + at.LibraryMenu() + "settle\n" + at.LibraryItem(240) +
                        Shoot("delete.png") + "key escape\nsettle\n" + at.LibraryMenu() + "settle\n" +
                        at.LibraryItem(199) + "settle\n";
  for (int i = 0; i < colours.scrolls; ++i) library += Tap(v.width - 8, 284 + at.down) + "settle\n";
  library += Tap(colours.x, 284 + at.down) + "settle\n" + (wide ? Tap(200, 38) : Tap(215, 42)) +
             Shoot("picker.png") + "quit\n";
  ASSERT_EQ(RunToEnd({}, library, &output, Environment()), 0) << output;
  ExpectGoldenOutside("delete.png", "library_delete_" + name + ".png", {});
  ExpectGoldenOutside("picker.png", "library_colour_picker_" + name + ".png", {});
  EXPECT_TRUE(std::filesystem::exists(HostPath("\\eBooks\\apple.corv"))) << "Cancel kept the book";

  // Go to page (Menu > Navigate > Page number; the sub-menu opens against the
  // screen's right edge on the narrow screen, beside its parent on the wide
  // one), then the note
  // editor of a passage dragged over ("Add note" of the selection's menu).
  const std::string reading = "settle\n" + at.ReadingMenu() + "settle\n" + at.ReadingItem(165) + "settle\n" +
                              (wide ? Tap(190, 508) : Tap(200, 187)) + Shoot("go_to_page.png") + "key escape\nsettle\n" +
                              "drag 20 80 200 120\nsettle\n" + Tap(wide ? 260 : 150, 183) + Shoot("note.png") +
                              "key escape\nsettle\nquit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, reading, &output, Environment()), 0) << output;
  ExpectGoldenOutside("go_to_page.png", "library_go_to_page_" + name + ".png", {});
  ExpectGoldenOutside("note.png", "library_note_" + name + ".png", {});

  // The volume dialog of an audio book's page ("Tools" > "Volume").
  const std::string ogg = audiofix::MakeOgg("gallery-tone", "-r 8000 -c 1 -b 16", "synth 1 sine 440");
  ASSERT_FALSE(ogg.empty());
  std::filesystem::copy_file(ogg, HostPath("\\eBooks\\one.ogg"));
  ASSERT_TRUE(MakeBookFrom("\\eBooks\\talks.corv", "Talks",
                           "<html><head><title>Talks</title></head><body>"
                           "<p><a href=\"#\" onclick=\"audio.show('one.ogg|The first'); return false;\">Listen</a></p>"
                           "</body></html>"));
  std::map<std::string, std::string> environment = Environment();
  environment["TESSALYN_AUDIO"] = "record:" + WorkPath("gallery-audio");
  const std::string volume = "settle\n" + Tap(40, 42) + "settle\n" + Tap(57, 307 + at.down) + "settle\n" +
                             Tap(40, 284 + at.down) + Shoot("volume.png") + "quit\n";
  ASSERT_EQ(RunToEnd({"\\eBooks\\talks.corv"}, volume, &output, environment), 0) << output;
  // The audio page above the dialog shows how far the track has played.
  ExpectGoldenOutside("volume.png", "library_volume_" + name + ".png", {{0, 0, v.width, 238 + at.down}});
}

INSTANTIATE_TEST_SUITE_P(Variants, LibraryGallery, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(kVariants[info.param].language) + "_" +
                                  (kVariants[info.param].width == 240 ? "240x320" : "480x640");
                         });
