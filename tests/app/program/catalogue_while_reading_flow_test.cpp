// The library catalogue scanned while a book is open, in the whole program:
// a first scan made with a book on the page (the Options sheet's General
// page scans; the book's properties from a hardware button scan) must find
// every book of the root, the open one included. Each run starts on a root
// without a catalogue cache, so the scan is the catalogue's only source.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/app/program/program_fixture.h"

namespace {

using namespace programtest;

constexpr char kSample[] = "\\eBooks\\sample.corv";
constexpr char kCache[] = "\\Windows\\CorvellineCache.qvr";

// Where the default screen shows them with the built-in font: the reading
// bar's Menu key and its "Options..." item, the bar's left key (Library).
const std::string kMenu = "tap 70 310\n";
const std::string kMenuOptions = "tap 45 230\n";
const std::string kLibrary = "tap 20 310\n";


void ForgetCatalogue() { std::remove(HostPath(kCache).c_str()); }

class CatalogueWhileReadingFlow : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    // A second book beside the sample, so that a scan that loses only the
    // open book shows too.
    WriteHostFile("\\eBooks\\notes.txt", "A few lines of notes.\n");
  }
};

}  // namespace

// The library shown straight from the book (its scan made after the book
// closed) and the library shown after the Options sheet (whose scan ran
// with the book open, OK or Cancel alike) list the same books.
TEST_F(CatalogueWhileReadingFlow, TheLibraryAfterTheOptionsSheetListsEveryBook) {
  std::string output;
  ForgetCatalogue();
  ASSERT_EQ(RunToEnd({kSample}, "settle\n" + kLibrary + ShotLine("direct.png") + "quit\n", &output),
            0)
      << output;
  const testpng::Picture direct = Shot("direct.png");
  ASSERT_EQ(direct.width, 240) << output;
  EXPECT_GT(InkPixels(direct, kPageTop, kPageBottom), 300) << "the library lists nothing";
  for (const char* close : {"key escape\n", "key return\n"}) {
    SCOPED_TRACE(close);
    ForgetCatalogue();
    ASSERT_EQ(RunToEnd({kSample}, "settle\n" + kMenu + "settle\n" + kMenuOptions + "settle\n" + close +
                                      "settle\n" + kLibrary + ShotLine("after-sheet.png") + "quit\n",
                       &output),
              0)
        << output;
    const testpng::Picture afterSheet = Shot("after-sheet.png");
    ASSERT_EQ(afterSheet.width, 240) << output;
    EXPECT_EQ(DifferingPixels(direct, afterSheet, kPageTop, kPageBottom), 0)
        << "the library after the sheet is not the library shown directly";
  }
}

// The properties of the book on the page, asked for before the library was
// ever shown, open its properties sheet over the page; Escape closes it.
TEST_F(CatalogueWhileReadingFlow, ThePropertiesOfTheOpenBookShow) {
  SetFirstButtonAction(14);  // the book's properties
  ForgetCatalogue();
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, ShotLine("page.png") + "key app1\nsettle\n" +
                                    ShotLine("properties.png") + "key escape\n" + ShotLine("closed.png") +
                                    "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture page = Shot("page.png");
  const testpng::Picture properties = Shot("properties.png");
  const testpng::Picture closed = Shot("closed.png");
  ASSERT_EQ(page.width, 240) << output;
  ASSERT_EQ(properties.width, 240) << output;
  EXPECT_GT(DifferingPixels(page, properties, kPageTop, kPageBottom), 2000) << "no properties sheet";
  EXPECT_EQ(DifferingPixels(page, closed, kPageTop, kPageBottom), 0) << "the page did not come back";
}

// The library's Menu lists the last book read by its title, as the library
// shows it, not by its escaped address.
TEST_F(CatalogueWhileReadingFlow, TheLibraryMenuNamesTheLastBookByItsTitle) {
  std::string output;
  ASSERT_EQ(RunToEnd({kSample}, "settle\n" + kLibrary + "settle\n" + kMenu + "settle\n" +
                                    ShotLine("library-menu.png") + "key escape\nsettle\nquit\n",
                     &output),
            0)
      << output;
  ExpectGolden(WorkPath("library-menu.png"), "library_menu_last_book.png");
}
