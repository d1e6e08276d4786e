// A book's guide in the real program: the entries its head names are listed
// by title in the reading Menu's Navigate sub-menu and each shows a page
// that starts at its position (as a book whose text starts there shows
// it); a book opens where its guide says reading starts; Back after an entry
// returns to the page it left; "Start reading" shows the guide's start; a
// book without a guide lists only the fixed rows, and there "Start
// reading" shows its first page. A page script's request for the table of
// contents shows the "toc" entry, else the "start" entry, else page 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/guide_book.h"
#include "tests/app/program/program_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_guide_program_test {
namespace {

using namespace programtest;

// The guide's entries: a table of contents, where reading starts and an
// entry of a kind the reader has no use for but its title.
const std::vector<GuideEntry> kEntries = {{"toc", "Contents", 40}, {"start", "Begin", 120}, {"other.map", "Map", 80}};
constexpr size_t kBegin = 1;

// A book of 200 paragraphs. With `guide` false the guide stands in a
// comment, so that both books hold the same text at the same positions and
// only one of them has a guide.
std::string GuideBook(bool guide) {
  const std::string body = "<body>" + GuideParagraphs(1, 200) + "</body></html>";
  return guide ? BookWithGuide("Guide", kEntries, body, "<!---->")
               : BookWithGuide("Guide", kEntries, body, "<!--", "-->");
}

const std::string kMenuKey = "tap 60 307\nsettle\n";
const std::string kNavigateRow = "tap 60 170\nsettle\n";
// The Navigate sub-menu's rows (beside the Menu, 18 pixels each): "Start
// reading", "Page number", a separator, then the guide's entries.
const std::string kStartReadingRow = "tap 200 171\nsettle\n";
std::string EntryRow(size_t n) { return "tap 200 " + std::to_string(214 + 18 * static_cast<int>(n)) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// The texts of the open sub-menu's rows ("-" for a separator).
std::vector<std::string> SubMenuRows(const std::string& state) {
  std::vector<std::string> rows;
  size_t at = 0;
  while ((at = state.find("\nitem 1 ", at)) != std::string::npos) {
    const size_t end = state.find('\n', at + 1);
    const std::string line = state.substr(at + 1, end - at - 1);
    at = end;
    if (line.find("separator=1") != std::string::npos) {
      rows.push_back("-");
      continue;
    }
    const size_t text = line.find("text=\"");
    rows.push_back(text == std::string::npos ? "?" : line.substr(text + 6, line.size() - text - 7));
  }
  return rows;
}

int PageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a), Shot(b), kPageTop, kPageBottom - kPositionBarHeight);
}

using ViewGuideProgram = ProgramTest;

TEST_F(ViewGuideProgram, EntriesAreListedByTitleAndShowTheirPagesAndTheBookOpensWhereReadingStarts) {
  WriteCorvBook("\\eBooks\\guide.corv", GuideBook(true));
  WriteCorvBook("\\eBooks\\plain.corv", GuideBook(false));

  // What each entry's page must show.
  for (size_t n = 0; n < kEntries.size(); ++n)
    ASSERT_NO_FATAL_FAILURE(ShootPageFromParagraph("expected" + std::to_string(n), kEntries[n].paragraph));

  // The book without a guide: its rows, and "Start reading" from a page
  // far on.
  std::string input = "settle\n" + ShotLine("plain-first.png") + kMenuKey + kNavigateRow + StateLine("plain-nav.txt") +
                      "key escape\nkey escape\nsettle\n";
  input += "key next\nkey next\nkey next\nsettle\n" + ShotLine("plain-on.png") + kMenuKey + kNavigateRow +
           kStartReadingRow + ShotLine("plain-start.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\plain.corv"}, input));

  // The book with a guide: where it opens, its rows, each entry chosen in
  // turn, Back, and "Start reading" from the table of contents.
  input = "settle\n" + ShotLine("opened.png") + kMenuKey + kNavigateRow + StateLine("guide-nav.txt") +
          "key escape\nkey escape\nsettle\n";
  for (size_t n = 0; n < kEntries.size(); ++n)
    input += kMenuKey + kNavigateRow + EntryRow(n) + ShotLine("entry" + std::to_string(n) + ".png");
  input += "key back\nsettle\n" + ShotLine("back.png") + kMenuKey + kNavigateRow + EntryRow(0) + kMenuKey +
           kNavigateRow + kStartReadingRow + ShotLine("start.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\guide.corv"}, input));

  using Rows = std::vector<std::string>;
  EXPECT_EQ(SubMenuRows(ReadWorkFile("plain-nav.txt")), (Rows{"Start reading", "Page number"}));
  EXPECT_EQ(SubMenuRows(ReadWorkFile("guide-nav.txt")),
            (Rows{"Start reading", "Page number", "-", "Contents", "Begin", "Map"}));

  ASSERT_EQ(Shot("opened.png").width, 240);
  EXPECT_GT(PageDifference("plain-first.png", "plain-on.png"), 0) << "the pages did not turn";
  EXPECT_EQ(PageDifference("plain-first.png", "plain-start.png"), 0) << "without a guide reading starts on page 1";
  for (size_t n = 0; n < kEntries.size(); ++n) {
    SCOPED_TRACE(kEntries[n].title);
    const std::string entry = "entry" + std::to_string(n) + ".png";
    EXPECT_GT(PageDifference("plain-first.png", entry), 0) << "the entry's page is not the first";
    EXPECT_EQ(PageDifference("expected" + std::to_string(n) + ".png", entry), 0) << "the page does not start at the entry";
    if (n > 0) { EXPECT_GT(PageDifference("entry" + std::to_string(n - 1) + ".png", entry), 0); }
  }
  EXPECT_EQ(PageDifference("entry" + std::to_string(kBegin) + ".png", "opened.png"), 0)
      << "the book opens where its guide says reading starts";
  EXPECT_EQ(PageDifference("entry1.png", "back.png"), 0) << "Back returns to the page the last entry left";
  EXPECT_EQ(PageDifference("expected" + std::to_string(kBegin) + ".png", "start.png"), 0)
      << "Start reading shows the guide's start";
}

// A book whose first line is a script link to its table of contents
// (document.goto_toc), then 200 paragraphs; its guide names the entries.
std::string TocBook(const std::vector<GuideEntry>& guide) {
  const std::string body = "<body><p><a href=\"#\" onclick=\"document.goto_toc(); return false;\">Contents</a></p>" +
                           GuideParagraphs(1, 200) + "</body></html>";
  return BookWithGuide("Toc", guide, body);
}

// The table of contents asked for by a page's script: the "toc" entry;
// without one the "start" entry; without either the first page, also when
// the book opened at its first-page entry.
TEST_F(ViewGuideProgram, TheTableOfContentsFallsBackToTheStartThenToThePageOne) {
  struct Case {
    const char* name;
    std::vector<GuideEntry> guide;
    int opens;  // the paragraph the book opens at
    int toc;    // the paragraph the table of contents shows; 0: page 1
  };
  const Case cases[] = {
      {"toc", {{"start", "Begin", 120}, {"toc", "Contents", 40}}, 120, 40},
      {"start", {{"start", "Begin", 120}}, 120, 120},
      {"firstpage", {{"other.ms-firstpage", "First", 80}}, 80, 0},
  };
  for (int paragraph : {40, 80, 120})
    ASSERT_NO_FATAL_FAILURE(ShootPageFromParagraph("from" + std::to_string(paragraph), paragraph));
  std::string toFirstPage;
  for (int i = 0; i < 45; ++i) toFirstPage += "key prior\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    const std::string book = "\\eBooks\\" + name + ".corv";
    WriteCorvBook(book, TocBook(c.guide));
    ASSERT_TRUE(Runs({book}, "settle\n" + ShotLine(name + "-opened.png") + toFirstPage + "settle\n" +
                                 ShotLine(name + "-first.png") + "tap 40 42\nsettle\n" + ShotLine(name + "-toc.png") +
                                 StateLine(name + "-toc.txt") + "quit\n"));
    EXPECT_EQ(PageDifference("from" + std::to_string(c.opens) + ".png", name + "-opened.png"), 0);
    ASSERT_GT(PageDifference(name + "-first.png", name + "-opened.png"), 0);
    const std::string expected = c.toc != 0 ? "from" + std::to_string(c.toc) + ".png" : name + "-first.png";
    EXPECT_EQ(PageDifference(expected, name + "-toc.png"), 0);
    EXPECT_NE(ReadWorkFile(name + "-toc.txt").find("modal 0\n"), std::string::npos) << "a message";
  }
}

}  // namespace
}  // namespace view_guide_program_test
