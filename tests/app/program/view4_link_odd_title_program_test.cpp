// A link made by the reader to another book whose title holds URL
// delimiters, in the real program (headless, books by the project's
// builder): a selection in one book, "Add link", the other book opened from
// the library, a selection there and "Set link target" bring the reader back
// to the first book; its annotations page lists the link under the other
// book's title exactly as written, beside the changed text the passage held
// before, and so does a later run. Deleted from the annotations page, the
// link is gone from the list and stays gone after a reopening; the changed
// text stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/link_to_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view4_link_odd_title_program_test {
namespace {

using namespace programtest;

constexpr char kSource[] = "\\eBooks\\source.corv";
constexpr char kOther[] = "\\eBooks\\other.corv";
// The note dialog's OK, at the top right of the screen.
const std::string kNoteOk = "tap 218 13\nsettle\n";

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

class View4LinkOddTitle : public ProgramTestWithParam<const char*> {};

TEST_P(View4LinkOddTitle, TheLinkIsListedUnderTheTitleAsWrittenKeptAndDeleted) {
  const std::string title = GetParam();
  WriteCorvBook(kSource, ProseHtml("Source", 12), "Source");
  WriteCorvBook(kOther, ProseHtml("Other", 12), title);
  const std::string row = title + " (1)";
  std::string changed;  // the changed text's row
  {
    crawler::Session session({kSource});
    Look look = See(session, "settle\n");
    ASSERT_TRUE(look.state.read) << session.Output();
    // First a changed text over the passage (its dialog opens holding the
    // words; OK keeps them). A link is not one of the marks that replace
    // others over their passage: the changed text stays beside it.
    look = See(session, kSelectFirstWords);
    ASSERT_FALSE(look.ItemTap("Modify").empty()) << look.dump;
    look = See(session, look.ItemTap("Modify") + kNoteOk);
    look = OpenAnnotations(session, look);
    ASSERT_EQ(look.rows.size(), 1u) << look.dump;
    changed = look.rows[0].text;
    ASSERT_EQ(changed.rfind("Paragraph 1 ", 0), 0u) << changed;
    look = See(session, look.KeyTap(kMenuSoftKey));
    look = See(session, look.ItemTap("Close"));
    // The other book's next page shown before its words are selected.
    ASSERT_NO_FATAL_FAILURE(LinkFirstWordsToBook(session, title, "key next\nsettle\n", &look));
    look = OpenAnnotations(session, look);
    EXPECT_EQ(Sorted(look.Texts()), Sorted({row, changed}));
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({kSource});
    Look look = OpenAnnotations(session, See(session, "settle\n"));
    ASSERT_EQ(Sorted(look.Texts()), Sorted({row, changed})) << "the link was not kept";
    const size_t link = look.rows[0].text == row ? 0 : 1;
    look = See(session, look.Hold(link));
    ASSERT_FALSE(look.ItemTap("Delete").empty()) << look.dump;
    // Delete asks first (its default is Cancel): OK.
    look = See(session, look.ItemTap("Delete"));
    if (look.Shown("TessalynMessageBox") == nullptr) look = See(session, "settle\n");
    ASSERT_NE(look.Shown("TessalynMessageBox"), nullptr) << look.dump;
    ASSERT_FALSE(look.TapOn("BUTTON", "OK").empty()) << look.dump;
    look = See(session, look.TapOn("BUTTON", "OK"));
    EXPECT_EQ(look.Texts(), std::vector<std::string>{changed}) << look.dump;
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({kSource});
    Look look = OpenAnnotations(session, See(session, "settle\n"));
    EXPECT_EQ(look.Texts(), std::vector<std::string>{changed}) << "the deleted link came back\n" << look.dump;
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
}

INSTANTIATE_TEST_SUITE_P(Titles, View4LinkOddTitle, ::testing::Values("A&B#C$D+E %", "Q?x=1&y=%41 #top"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.index == 0 ? "Delimiters" : "QueryAndEscapes");
                         });

}  // namespace
}  // namespace view4_link_odd_title_program_test
