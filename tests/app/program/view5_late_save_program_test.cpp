// A bookmark made far into a book paged through from its start, in the real
// program, for a book of markup with text right before its tags and no BODY
// of its own (the BODY is implied): in a later run, opened at the first
// page, the annotations page opens the bookmark on the very page it was
// made on, and the book closed there opens again on that page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"
#include "tests/layout/markup/text_before_tags_markup.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view5_late_save_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\before_implied.prc";
constexpr int kPagesPaged = 20;

std::vector<uint8_t> TextBeforeTagsImpliedBody() {
  std::string markup = textbeforetags::Markup(30000, 32);
  for (const std::string tag : {"<body>", "</body>"}) markup.erase(markup.find(tag), tag.size());
  testbuild::BookRecipe recipe;
  recipe.codePage = 1252;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  recipe.databaseName = "Late book";
  return testbuild::BuildBook(recipe).Bytes();
}

// The page without its position bar (a jump's page number is an estimate
// until the reader has read up to it).
int PageDifference(const testpng::Picture& a, const testpng::Picture& b) {
  return DifferingPixels(a, b, kPageTop, kPageBottom - kPositionBarHeight);
}

TEST(View5LateSave, TextBeforeTagsWithAnImpliedBodyOpensTheBookmarksPageAndReopensThere) {
  ASSERT_TRUE(PrepareRoot());
  const std::vector<uint8_t> bytes = TextBeforeTagsImpliedBody();
  WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
  testpng::Picture first, paged, jumped, reopened;
  {
    crawler::Session session({kBook});
    Look look = See(session, "settle\n", &first);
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
    crawler::Session session({kBook});
    Look look = See(session, "settle\n");
    look = See(session, look.KeyTap(kMenuSoftKey));
    look = See(session, look.ItemTap("Annotations"));
    ASSERT_EQ(look.rows.size(), 1u) << look.dump;
    // The page's first words, then its number.
    const std::string& named = look.rows[0].text;
    const std::string page = " (" + std::to_string(kPagesPaged + 1) + ")";
    ASSERT_GT(named.size(), page.size() + 4) << named;
    EXPECT_EQ(named.substr(named.size() - page.size()), page) << named;
    EXPECT_EQ(named.find("Late book"), std::string::npos) << named;
    look = See(session, look.Hold(0));
    ASSERT_FALSE(look.ItemTap("Open").empty()) << look.dump;
    See(session, look.ItemTap("Open"), &jumped);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  {
    crawler::Session session({kBook});
    See(session, "settle\n", &reopened);
    EXPECT_EQ(session.Finish(), 0) << session.Output();
  }
  ASSERT_EQ(paged.width, 240);
  EXPECT_GT(PageDifference(first, paged), 0) << "the pages did not turn";
  EXPECT_EQ(PageDifference(paged, jumped), 0) << "the bookmark opened another page";
  EXPECT_EQ(PageDifference(paged, reopened), 0) << "the book reopened on another page";
}

}  // namespace
}  // namespace view5_late_save_program_test
