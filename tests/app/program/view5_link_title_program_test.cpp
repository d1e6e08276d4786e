// A link made by the reader to another book, kept with the other book's
// title escaped in its address, read back in a later run of the real
// program (headless, books by the project's builder): the annotations page
// lists the link under the title as written, and a tap on the link's
// passage shows that title in the link's tip, whatever the title holds:
// URL delimiters, an escape of its own, letters beyond ASCII.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/link_to_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view5_link_title_program_test {
namespace {

using namespace programtest;

constexpr char kSource[] = "\\eBooks\\source.corv";
constexpr char kOther[] = "\\eBooks\\other.corv";
// A tap inside those words.
const std::string kTapLink = "tap 40 68\nsettle\n";

struct Title {
  const char* name;
  const char* written;  // in the book, code page 1252
  const char* shown;    // as the state dump gives it, UTF-8
  const char* golden;   // the tip's golden is named after it
};

class View5LinkTitle : public ProgramTestWithParam<Title> {};

TEST_P(View5LinkTitle, TheKeptLinkIsListedUnderItsTitleAndOpensThatBookInALaterRun) {
  const std::string shown = GetParam().shown;
  WriteCorvBook(kSource, ProseHtml("Source", 12), "Source");
  WriteCorvBook(kOther, ProseHtml("Other", 12), GetParam().written);
  {
    crawler::Session session({kSource});
    Look look = See(session, "settle\n");
    ASSERT_TRUE(look.state.read) << session.Output();
    ASSERT_NO_FATAL_FAILURE(LinkFirstWordsToBook(session, shown, "", &look));
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({kSource});
    Look look = OpenAnnotations(session, See(session, "settle\n"));
    ASSERT_EQ(look.Texts(), std::vector<std::string>{shown + " (1)"}) << "the link was not kept as written";
    // Opened from the list, the link's passage shows; a tap on it shows
    // the link's tip: the other book's title as written.
    look = See(session, look.Hold(0));
    ASSERT_FALSE(look.ItemTap("Open").empty()) << look.dump;
    look = See(session, look.ItemTap("Open"));
    EXPECT_EQ(MainWindowTitle(look).rfind("Source - ", 0), 0u) << MainWindowTitle(look);
    look = See(session, kTapLink + ShotLine("tip.png"));
    EXPECT_EQ(look.state.modal, 0) << look.dump;
    ExpectGolden("tip.png", std::string("view5_link_tip_") + GetParam().golden + "_240x320.png");
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
}

const Title kTitles[] = {
    {"Delimiters", "A&B#C$D+E %", "A&B#C$D+E %", "delimiters"},
    {"QueryAndEscapes", "Q?x=1&y=%41 #top", "Q?x=1&y=%41 #top", "query"},
    {"BeyondAscii", "Caf\xE9 cr\xE8me & co", "Caf\xC3\xA9 cr\xC3\xA8me & co", "beyond_ascii"},
};

INSTANTIATE_TEST_SUITE_P(Titles, View5LinkTitle, ::testing::ValuesIn(kTitles),
                         [](const ::testing::TestParamInfo<Title>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view5_link_title_program_test
