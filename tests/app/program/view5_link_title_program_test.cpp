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
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view5_link_title_program_test {
namespace {

using namespace programtest;

constexpr char kSource[] = "\\eBooks\\source.corv";
constexpr char kOther[] = "\\eBooks\\other.corv";
// The first paragraph's first words, as a drag selects them.
const std::string kSelect = "drag 20 64 90 86\nsettle\n";
// A tap inside those words.
const std::string kTapLink = "tap 40 68\nsettle\n";

std::string Caption(const Look& look) {
  const crawler::WindowRecord* main = look.Shown("Corvelline Reader");
  return main == nullptr ? "(no main window)" : main->title;
}

// The window's text doubles '&' (the title bar draws one).
std::string CaptionOf(const std::string& title) {
  std::string caption;
  for (char c : title) caption += c == '&' ? std::string("&&") : std::string(1, c);
  return caption + " - Corvelline Reader";
}

Look Annotations(crawler::Session& session, const Look& from) {
  const Look menu = See(session, from.KeyTap(kMenuSoftKey));
  return See(session, menu.ItemTap("Annotations"));
}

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
    look = See(session, kSelect);
    ASSERT_FALSE(look.ItemTap("Add link").empty()) << look.dump;
    look = See(session, look.ItemTap("Add link"));
    // The first tap closes the hint; the second opens the library.
    look = See(session, look.KeyTap(kLeftSoftKey));
    look = See(session, look.KeyTap(kLeftSoftKey));
    size_t other = look.rows.size();
    for (size_t i = 0; i < look.rows.size(); ++i)
      if (look.rows[i].text == shown) other = i;
    ASSERT_LT(other, look.rows.size()) << "the library does not list the title as written\n" << look.dump;
    const crawler::Box r = look.rows[other].rect;
    look = See(session, "tap " + std::to_string(r.CentreX()) + " " + std::to_string(r.CentreY()) + "\nsettle\n");
    ASSERT_EQ(Caption(look), CaptionOf(shown));
    look = See(session, kSelect);
    ASSERT_FALSE(look.ItemTap("Set link target").empty()) << look.dump;
    look = See(session, look.ItemTap("Set link target"));
    EXPECT_EQ(Caption(look).rfind("Source - ", 0), 0u) << "not back in the first book: " << Caption(look);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({kSource});
    Look look = Annotations(session, See(session, "settle\n"));
    ASSERT_EQ(look.Texts(), std::vector<std::string>{shown + " (1)"}) << "the link was not kept as written";
    // Opened from the list, the link's passage shows; a tap on it shows
    // the link's tip: the other book's title as written.
    look = See(session, look.Hold(0));
    ASSERT_FALSE(look.ItemTap("Open").empty()) << look.dump;
    look = See(session, look.ItemTap("Open"));
    EXPECT_EQ(Caption(look).rfind("Source - ", 0), 0u) << Caption(look);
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
