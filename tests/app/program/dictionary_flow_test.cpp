// Dictionary look-up in the reader's program, headless, in three runs over
// a sample page (deviceprep --sample) with the English fixture dictionary
// made by bookmake installed beside it in \eBooks:
//   1. "xyzzy" selected by a drag and looked up from the selection menu:
//      "No matching entry" with the manual-search link; then "went": its
//      entry tip with "More" and the dictionary's title, and "More" opens
//      the dictionary's page at the entry;
//   2. the page's add_to_wordlist link: the question 5094 answered OK, the
//      vocabulary list with "went" and the status 5114;
//   3. the page's display_search_history link: the history, "went" first.
// Each screen is compared with a committed golden picture; afterwards ebase
// shows "went" in the word list's "wl_en" table and its entry in the
// history database.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/app/program/program_fixture.h"
#include "tests/support/dictionary_books.h"
#include "tests/support/shell_command.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace dictionary_flow_test {

namespace {

using namespace programtest;

constexpr uint32_t kTipYellow = 0xFFFFCEu;  // RGB(255, 255, 200) on the 16-bit screen

const std::string kPage =
    "<html><head><title>Words</title></head><body>\n"
    "<p>The word xyzzy is in no dictionary.</p>\n"
    "<p>Yesterday she went home.</p>\n"
    "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en','" + std::string(testbuild::kEnglishDictionaryTitle) +
    "'); return false;\">Add went to the word list</a></p>\n"
    "<p><a href=\"#\" onclick=\"window.display_search_history(); return false;\">Search history</a></p>\n"
    "</body></html>\n";

// Where things are drawn at 240x320 with the built-in font: the two words,
// the "Lookup" item (the first) of the selection menu each drag opens, the
// "More" link of the entry tip, and the page's two links.
constexpr char kSelectXyzzy[] = "drag 110 42 150 42\n";
constexpr char kLookupAfterXyzzy[] = "tap 150 52\n";
constexpr char kSelectWent[] = "drag 180 81 218 81\n";
constexpr char kLookupAfterWent[] = "tap 150 90\n";
constexpr char kTapMore[] = "tap 38 172\n";
constexpr char kTapWordListLink[] = "tap 60 118\n";
constexpr char kTapHistoryLink[] = "tap 60 157\n";

bool HasTip(const testpng::Picture& picture) {
  for (uint32_t pixel : picture.pixels)
    if (pixel == kTipYellow) return true;
  return false;
}

// What ebase prints of a database of \eBooks\database.
std::string Dump(const std::string& name) {
  std::string out;
  RunCommand(std::string(TESSALYN_EBASE) + " '" + HostPath("\\eBooks\\database\\" + name + ".ebase") + "'", &out);
  return out;
}

class DictionaryFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string page = WorkPath("page.html");
    std::ofstream(page, std::ios::binary) << kPage;
    const std::string prepare =
        std::string(TESSALYN_DEVICEPREP) + " --sample '" + page + "' '" + HostPath("") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(prepare.c_str()), 0) << "deviceprep failed";
    const std::string make = std::string(TESSALYN_BOOKMAKE) + " --dictionary-fixture english '" +
                             HostPath("\\eBooks\\english.corv") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0) << "bookmake failed";
    // The reading-position bar stays on, as a fresh settings file has it.
  }
  void Run(const std::string& input) {
    std::string output;
    ASSERT_EQ(RunToEnd({"\\eBooks\\sample.corv"}, "settle\n" + input + "quit\n", &output), 0) << output;
    EXPECT_EQ(output.find("ERROR"), std::string::npos) << output;
  }
};

TEST_F(DictionaryFlow, LookUpAddToTheWordListAndSeeTheHistory) {
  // 1. Two look-ups from the selection menu; a key closes the first tip.
  Run(std::string(kSelectXyzzy) + "settle\n" + kLookupAfterXyzzy + ShotLine("no_entry.png") +
      "key escape\nsettle\n" + kSelectWent + "settle\n" + kLookupAfterWent + "settle\n" +
      ShotLine("entry_tip.png") + kTapMore + ShotLine("entry_page.png"));
  EXPECT_TRUE(HasTip(Shot("no_entry.png")));
  EXPECT_TRUE(HasTip(Shot("entry_tip.png")));
  EXPECT_FALSE(HasTip(Shot("entry_page.png")));
  ExpectGolden("no_entry.png", "dictionary_no_entry_240x320.png");
  ExpectGolden("entry_tip.png", "dictionary_entry_tip_240x320.png");
  ExpectGolden("entry_page.png", "dictionary_entry_page_240x320.png");

  // 2. The word list link asks 5094; OK adds the word.
  Run(std::string(kTapWordListLink) + ShotLine("question.png") + "key return\nsettle\n" +
      ShotLine("word_list.png"));
  ExpectGolden("question.png", "dictionary_add_question_240x320.png");
  ExpectGolden("word_list.png", "dictionary_word_list_240x320.png");

  // 3. The history of the first run's look-up.
  Run(std::string(kTapHistoryLink) + ShotLine("history.png"));
  ExpectGolden("history.png", "dictionary_history_240x320.png");

  const std::string words = Dump("corvelline_wordlist");
  EXPECT_NE(words.find("table wl_en"), std::string::npos) << words;
  EXPECT_NE(words.find("row | went | oeb:redirect?title=Fixture%20English%20Dictionary"), std::string::npos) << words;
  // The history keeps the entry by number ("went" is entry 3 of the
  // dictionary's default table), with the dictionary's path.
  const std::string history = Dump("corvelline_history");
  EXPECT_NE(history.find("table corvelline_history"), std::string::npos) << history;
  EXPECT_NE(history.find("row | " + std::to_string(testbuild::englishdict::kWent) + " | "), std::string::npos)
      << history;
  EXPECT_NE(history.find("\\eBooks\\english.corv"), std::string::npos) << history;
  EXPECT_EQ(history.find("row |"), history.rfind("row |")) << "one look-up, one row\n" << history;
}

}  // namespace

}  // namespace dictionary_flow_test
