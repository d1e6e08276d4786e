// The fixture dictionaries through the controller's look-up in the
// program's own window set (installed in \eBooks, found by the library's
// catalogue): an entry with tag 6 ranges and a position shows its text with
// "More" and the title, one with tag 8 shows no "More", two homographs give
// "Multiple matches:", the English and the English-French dictionaries
// together give "Matches in multiple dictionaries:", and the damaged copy
// as the only dictionary consulted is "Sorry, can't help.".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "tests/app/controller/lookup_window_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/dictionary_books.h"

namespace {

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class LookupFixturesTest : public lookuptest::LookupWindowTest {
 protected:
  // The runs of the tip the look-up shows (none when it shows none).
  std::vector<std::u16string> LookUp(const char16_t* word, const char16_t* defaultPath = u"") {
    CloseTips();
    controller->ChooseDictionaryAndLookUp(SharedWideString(word), 0, 0, SharedWideString(defaultPath), Point{20, 40},
                                          CommandId::kLookup);
    devtest::PumpMessages();
    return Runs();
  }
};

TEST_F(LookupFixturesTest, TheEnglishDictionaryShowsItsEntriesAsTheirTagsSay) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\english.corv", testbuild::EnglishDictionary().Bytes()));
  Start();
  const std::u16string title = Wide(testbuild::kEnglishDictionaryTitle);

  // Tag 6 ranges and a tag 1 position: both paragraphs, "More", the title.
  std::vector<std::u16string> runs = LookUp(u"went");
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(Holds(runs, u"Past tense of"));
  EXPECT_TRUE(Holds(runs, u"She went home before the rain."));
  EXPECT_TRUE(Holds(runs, String(5150)));
  EXPECT_EQ(runs.back(), title);

  // Tag 8: the text and the title, no "More".
  runs = LookUp(u"pen");
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(Holds(runs, u"A tool for writing with ink."));
  EXPECT_FALSE(Holds(runs, String(5150)));
  EXPECT_EQ(runs.back(), title);

  // The two homographs, then the manual-search link.
  runs = LookUp(u"walk");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[4], u"manual search");
}

TEST_F(LookupFixturesTest, TheMonolingualAndTheBilingualDictionaryBothAnswer) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\english.corv", testbuild::EnglishDictionary().Bytes()));
  ASSERT_TRUE(
      testbuild::WriteDeviceFile(u"\\eBooks\\english-french.corv", testbuild::EnglishFrenchDictionary().Bytes()));
  Start();
  const std::vector<std::u16string> runs = LookUp(u"walk");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5100));
  EXPECT_TRUE(Holds(runs, Wide(testbuild::kEnglishDictionaryTitle) + u" (2)"));
  EXPECT_TRUE(Holds(runs, Wide(testbuild::kEnglishFrenchDictionaryTitle) + u" (1)"));
}

TEST_F(LookupFixturesTest, TheDamagedCopyAloneIsSorry) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\damaged.corv", testbuild::DamagedDictionaryBytes()));
  Start();
  const std::vector<std::u16string> runs = LookUp(u"went", u"\\eBooks\\damaged.corv");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], String(5110));
  controller->CloseWaitMessage();
}

}  // namespace
