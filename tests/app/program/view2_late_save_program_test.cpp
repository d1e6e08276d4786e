// A bookmark made far into a book paged through from its start, in the real
// program: in a later run, opened at the first page, the annotations page
// opens it on the very page it was made on, and the book closed there opens
// again on that page. The bookmark keeps the state of the paged page; after
// the jump the reader reads on towards it in idle time, and what it saves
// there must be the paged page.
// Books as the reader reads them: markup with its own BODY and with an
// implied one, markup whose every page lies inside one block (laid out from
// its position alone a page looks otherwise), text right before tags in
// code page 1252 and in UTF-8 (where a replay passes over text unread), and
// a Palm Doc made by txt2pdbdoc (its state is saved without reading from
// the first page).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/app/program/crawler_session.h"
#include "tests/app/program/late_bookmark.h"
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
  recipe.text = testbuild::EncodeBookText(markup, codePage);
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

std::vector<uint8_t> WithBody() {
  std::string markup = "<html><body>";
  for (int i = 1; i <= 300; ++i)
    markup += "<p>Paragraph " + std::to_string(i) + " holds a few words of ordinary prose, so that a page carries several lines.</p>";
  return Built(markup + "</body></html>");
}

std::vector<uint8_t> ImpliedBody() {
  std::string markup = "<title>No body</title>";
  for (int i = 1; i <= 400; ++i)
    markup += "<p>Line " + std::to_string(i) + " of a book <b>without</b> a body tag, <i>read</i> all the same.</p>";
  return Built(markup);
}

std::vector<uint8_t> TextBeforeTags1252() { return Built(textbeforetags::Markup(30000, 31)); }

std::vector<uint8_t> TextBeforeTagsUtf8() { return Built(textbeforetags::Markup(30000, 33), 65001); }

// Prose made into a compressed Palm Doc by txt2pdbdoc; empty when the tool
// is missing or fails.
std::vector<uint8_t> PalmDoc() {
  const std::string source = WorkPath("late_palm.txt");
  const std::string target = WorkPath("late_palm.pdb");
  std::ofstream(source, std::ios::binary) << testbuild::SampleText(40000, 13, 0);
  const std::string command = "txt2pdbdoc -c 'Late notes' '" + source + "' '" + target + "' > /dev/null 2>&1";
  if (std::system(command.c_str()) != 0) return {};
  const std::string bytes = ReadWorkFile("late_palm.pdb");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct LateBook {
  const char* name;
  std::vector<uint8_t> (*bytes)();
  const char* path;
  // How the text of the page paged to begins ("" where that is not a
  // paragraph's start): nothing is selected, so the bookmark is named
  // after the page's first words, never after the book.
  const char* pageStart;
  const char* title;
};

const LateBook kLateBooks[] = {
    {"WithBody", WithBody, "\\eBooks\\body.prc", "Paragraph ", "Late book"},
    {"ImpliedBody", ImpliedBody, "\\eBooks\\implied.prc", "", "Late book"},
    {"InABlock", InABlock, "\\eBooks\\block.prc", "Line ", "Late book"},
    {"TextBeforeTags1252", TextBeforeTags1252, "\\eBooks\\before.prc", "", "Late book"},
    {"TextBeforeTagsUtf8", TextBeforeTagsUtf8, "\\eBooks\\before_utf8.prc", "", "Late book"},
    {"PalmDoc", PalmDoc, "\\eBooks\\palm.pdb", "", "Late notes"},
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
  ASSERT_FALSE(bytes.empty()) << "the book could not be made (txt2pdbdoc is in the Debian package txt2pdbdoc)";
  WriteHostFile(book.path, std::string(bytes.begin(), bytes.end()));
  LateBookmarkShots shots;
  ASSERT_NO_FATAL_FAILURE(BookmarkAPageFarIn(book.path, kPagesPaged, book.title, book.pageStart, false, &shots));
  ASSERT_EQ(shots.paged.width, 240);
  EXPECT_EQ(PageDifference(shots.paged, shots.jumped), 0) << "the bookmark opened another page";
  EXPECT_EQ(PageDifference(shots.paged, shots.reopened), 0) << "the book reopened on another page";
}

INSTANTIATE_TEST_SUITE_P(Books, View2LateSave, ::testing::ValuesIn(kLateBooks),
                         [](const ::testing::TestParamInfo<LateBook>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace view2_late_save_program_test
