// What a page's script asks of the reader's document and window, as a user
// sees it in the real program (headless, a book whose head holds a guide):
//   - document.goto_guide(n) shows the page that starts at guide entry n,
//     counted in the guide's order; a number past the last entry, or the
//     number written as text, changes nothing and says nothing; Back
//     returns to the page the entry left;
//   - window.open with a target and a window's place (top, left, width,
//     height): a target of this view ("_self") shows the book in this view
//     as a plain open would, the place ignored; a target naming a window
//     the reader does not have opens nothing;
//   - window.rearrange(n) over the reader's one window moves nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/program/guide_book.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host3_guide_and_windows_program_test {
namespace {

using namespace programtest;

// No "start" entry: the book opens at its first page, where the links are.
const std::vector<GuideEntry> kEntries = {
    {"toc", "Contents", 40}, {"other.map", "Map", 80}, {"other.index", "Places", 120}};

const std::vector<PageScriptLink>& Links() {
  static const std::vector<PageScriptLink> links = {
      {"map", "document.goto_guide(1);"},
      {"contents", "document.goto_guide(0);"},
      {"past", "document.goto_guide(3);"},
      {"text", "document.goto_guide('2');"},
      {"self", "window.open('two.corv', '_self', 10, 20, 100, 120);"},
      {"named", "window.open('two.corv', 'side', 10, 20, 100, 120);"},
      {"rearrange", "window.rearrange(1); window.rearrange(0);"},
  };
  return links;
}
enum LinkIndex : size_t { kMap, kContents, kPast, kText, kSelf, kNamed, kRearrange };

// The links one a line at the top, then 200 paragraphs, headed by the
// guide.
std::string GuideBookWithLinks() {
  std::string body = "<body>";
  for (const PageScriptLink& link : Links())
    body += "<p><a href=\"#\" onclick=\"" + link.script + " return false;\">" + link.name + "</a></p>";
  body += GuideParagraphs(1, 200) + "</body></html>";
  return BookWithGuide("Guide", kEntries, body);
}

std::string State(const std::string& name) { return ReadWorkFile(name + ".txt"); }
std::string Caption(const std::string& state) {
  const std::string line = WindowLine(state, "class", "Corvelline Reader");
  const size_t at = line.find("title=\"");
  return at == std::string::npos ? "" : line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

using Host3GuideAndWindows = ProgramTest;

TEST_F(Host3GuideAndWindows, GuideEntriesByNumberTargetsWithAPlaceAndRearrange) {
  WriteCorvBook("\\eBooks\\guide.corv", GuideBookWithLinks(), "Guide");
  WriteCorvBook("\\eBooks\\two.corv", ProseHtml("Two", 3), "Two");
  // What the pages must show: a book whose text starts at the entry's
  // paragraph, and the second book opened by itself.
  for (const int paragraph : {40, 80})
    ASSERT_NO_FATAL_FAILURE(ShootPageFromParagraph("from" + std::to_string(paragraph), paragraph));
  ASSERT_TRUE(Runs({"\\eBooks\\two.corv"}, "settle\n" + ShotLine("two.png") + "quit\n"));

  std::string input = "settle\n" + ShotAndStateLines("page");
  input += TapScriptLinkLine(kMap) + ShotAndStateLines("map") + "key back\nsettle\n" + ShotAndStateLines("map-back");
  input += TapScriptLinkLine(kContents) + ShotAndStateLines("contents") + "key back\nsettle\n";
  for (const size_t quiet : {kPast, kText, kNamed, kRearrange})
    input += TapScriptLinkLine(quiet) + ShotAndStateLines(Links()[quiet].name);
  input += TapScriptLinkLine(kSelf) + ShotAndStateLines("self") + "key back\nsettle\n" + ShotAndStateLines("self-back");
  ASSERT_TRUE(Runs({"\\eBooks\\guide.corv"}, input + "quit\n"));

  ASSERT_GT(InkPixels(Shot("page.png"), kPageTop, kPageBottom), 1000);
  const std::string caption = Caption(State("page"));
  ASSERT_EQ(caption.rfind("Guide - ", 0), 0u) << State("page");
  const std::string window = WindowLine(State("page"), "class", "Corvelline Reader");

  EXPECT_EQ(ShotPageAboveBarDifference("from80", "map"), 0) << "entry 1 is the guide's second, the map";
  EXPECT_EQ(ShotPageAboveBarDifference("from40", "contents"), 0) << "entry 0 is the table of contents";
  EXPECT_EQ(ShotPageAboveBarDifference("page", "map-back"), 0) << "Back did not return to the links";
  for (const size_t quiet : {kPast, kText, kNamed, kRearrange}) {
    const std::string name = Links()[quiet].name;
    SCOPED_TRACE(name);
    EXPECT_EQ(ShotPageAboveBarDifference("page", name), 0) << "the page changed";
    EXPECT_EQ(State(name).find("modal 0\n") != std::string::npos, true) << "a message\n" << State(name);
    EXPECT_EQ(WindowLine(State(name), "class", "Corvelline Reader"), window) << "the window changed";
  }
  // "_self" opens in this view, over the whole page as a plain open does.
  EXPECT_EQ(Caption(State("self")).rfind("Two - ", 0), 0u) << Caption(State("self"));
  EXPECT_EQ(DifferingPixels(Shot("two.png"), Shot("self.png"), kPageTop, kPageBottom - kPositionBarHeight), 0)
      << "the book is not shown as a plain open shows it";
  EXPECT_EQ(Caption(State("self-back")), caption);
  EXPECT_EQ(ShotPageAboveBarDifference("page", "self-back"), 0);
}

}  // namespace
}  // namespace host3_guide_and_windows_program_test
