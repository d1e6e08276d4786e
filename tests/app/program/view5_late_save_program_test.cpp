// A bookmark made far into a book paged through from its start, in the real
// program, for a book of markup with text right before its tags and no BODY
// of its own (the BODY is implied): in a later run, opened at the first
// page, the annotations page opens the bookmark on the very page it was
// made on, and the book closed there opens again on that page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/late_bookmark.h"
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
  LateBookmarkShots shots;
  ASSERT_NO_FATAL_FAILURE(BookmarkAPageFarIn(kBook, kPagesPaged, "Late book", "", true, &shots));
  ASSERT_EQ(shots.paged.width, 240);
  EXPECT_GT(PageDifference(shots.first, shots.paged), 0) << "the pages did not turn";
  EXPECT_EQ(PageDifference(shots.paged, shots.jumped), 0) << "the bookmark opened another page";
  EXPECT_EQ(PageDifference(shots.paged, shots.reopened), 0) << "the book reopened on another page";
}

}  // namespace
}  // namespace view5_late_save_program_test
