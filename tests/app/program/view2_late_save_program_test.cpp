// A bookmark made far into a book paged through from its start, in the real
// program: in a later run, opened at the first page, the annotations page
// opens it on the very page it was made on, and the book closed there opens
// again on that page. The bookmark keeps the state of the paged page; after
// the jump the reader reads on towards it in idle time, and what it saves
// there must be the paged page.
// Books as the reader reads them: markup whose every page lies inside one
// block (laid out from its position alone a page looks otherwise), and text
// right before tags in UTF-8 (where a replay passes over text unread).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"
#include "tests/layout/markup/text_before_tags_markup.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view2_late_save_program_test {
namespace {

using namespace programtest;

constexpr int kPagesPaged = 20;

std::vector<uint8_t> Built(const std::string& markup, int32_t codePage = 1252) {
  testbuild::BookRecipe recipe;
  recipe.codePage = codePage;
  recipe.text = codePage == 1252 ? std::vector<uint8_t>(markup.begin(), markup.end())
                                 : testbuild::EncodeBookText(markup, codePage);
  recipe.databaseName = "Late book";
  return testbuild::BuildBook(recipe).Bytes();
}

// Every page inside a centred, coloured block opened before the first
// paragraph: laid out from its position alone, a page would look otherwise.
std::vector<uint8_t> InABlock() {
  std::string markup = "<html><body><div align=\"center\"><font color=\"#800000\">";
  for (int i = 1; i <= 400; ++i)
    markup += "<p>Line " + std::to_string(i) + " of a book in <b>one</b> block, <i>read</i> all the same.</p>";
  return Built(markup + "</font></div></body></html>");
}

std::vector<uint8_t> TextBeforeTagsUtf8() { return Built(textbeforetags::Markup(30000, 33), 65001); }

struct LateBook {
  const char* name;
  std::vector<uint8_t> (*bytes)();
  const char* path;
};

const LateBook kLateBooks[] = {
    {"InABlock", InABlock, "\\eBooks\\block.prc"},
    {"TextBeforeTagsUtf8", TextBeforeTagsUtf8, "\\eBooks\\before_utf8.prc"},
};

// The page without its position bar (a jump's page number is an estimate
// until the reader has read up to it).
int PageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

class View2LateSave : public ProgramTestWithParam<LateBook> {};

TEST_P(View2LateSave, ABookmarkFarInOpensItsPageAndTheBookReopensThere) {
  const LateBook& book = GetParam();
  const std::vector<uint8_t> bytes = book.bytes();
  WriteHostFile(book.path, std::string(bytes.begin(), bytes.end()));
  testpng::Picture paged, jumped, reopened;
  {
    crawler::Session session({book.path});
    Look look = See(session, "settle\n");
    ASSERT_TRUE(look.state.read) << session.Output();
    std::string pages;
    for (int i = 0; i < kPagesPaged; ++i) pages += "key next\n";
    look = See(session, pages + "settle\n");
    look = See(session, look.KeyTap(kMenuSoftKey));
    ASSERT_FALSE(look.ItemTap("Add bookmark").empty()) << look.dump;
    See(session, look.ItemTap("Add bookmark"), &paged);
    // Closed on the first page ('3'), so that nothing read on the way is
    // kept.
    See(session, "type 3\nsettle\n");
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    // The bookmark, from the annotations page.
    crawler::Session session({book.path});
    Look look = See(session, "settle\n");
    look = See(session, look.KeyTap(kMenuSoftKey));
    look = See(session, look.ItemTap("Annotations"));
    ASSERT_EQ(look.rows.size(), 1u) << look.dump;
    look = See(session, look.Hold(0));
    ASSERT_FALSE(look.ItemTap("Open").empty()) << look.dump;
    See(session, look.ItemTap("Open"), &jumped);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({book.path});
    See(session, "settle\n", &reopened);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  ASSERT_EQ(paged.width, 240);
  EXPECT_EQ(PageDifference(paged, jumped), 0) << "the bookmark opened another page";
  EXPECT_EQ(PageDifference(paged, reopened), 0) << "the book reopened on another page";
}

INSTANTIATE_TEST_SUITE_P(Books, View2LateSave, ::testing::ValuesIn(kLateBooks),
                         [](const ::testing::TestParamInfo<LateBook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view2_late_save_program_test
