// A random entry of a book's index, asked for by a page's script link, in
// the real program: with one entry in the table the page shown starts at
// that entry's position (the default index, or a table named by the
// script); a table that counts no entry, one whose entry lies past the
// text, one whose entry names no position and a name no table has move
// nothing and show no message.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"
#include "tests/support/palm_database_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace view_random_entry_program_test {
namespace {

using namespace programtest;

struct ScriptLink {
  const char* name;
  const char* call;
  int paragraph;  // the page then starts at this paragraph; 0: nothing moves
};

const ScriptLink kLinks[] = {
    {"default", "document.goto_random_entry()", 60},    {"named", "document.goto_random_entry('second')", 90},
    {"empty", "document.goto_random_entry('empty')", 0}, {"far", "document.goto_random_entry('far')", 0},
    {"nopos", "document.goto_random_entry('nopos')", 0}, {"missing", "document.goto_random_entry('missing')", 0},
};

std::string Paragraphs(int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i)
    text += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  return text;
}

using testbuild::AddEntriesToBook;
using testbuild::LabelledEntry;

// The script links on the first lines, then 150 paragraphs; the default
// index holds one entry (paragraph 60) and the naming table names "second"
// (paragraph 90), "empty" (a header that counts no entry), "far" (a
// position past the text) and "nopos" (an entry without a position).
std::vector<uint8_t> IndexedBook() {
  std::string html = "<html><head><title>Random</title></head><body>";
  for (const ScriptLink& link : kLinks)
    html += std::string("<p><a href=\"#\" onclick=\"") + link.call + "; return false;\">" + link.name + "</a></p>";
  html += Paragraphs(1, 150) + "</body></html>";
  const auto at = [&](int paragraph) {
    return static_cast<uint32_t>(html.find("<p>Paragraph " + std::to_string(paragraph) + " "));
  };
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  recipe.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t base = testbuild::BookRecordBase(built);
  AddEntriesToBook(built, {LabelledEntry("a", {{1, {at(60)}}})}, 0);
  const uint32_t second = AddEntriesToBook(built, {LabelledEntry("a", {{1, {at(90)}}})}, -1);
  const uint32_t empty = AddEntriesToBook(built, {LabelledEntry("a", {{1, {100}}})}, -1, 0);
  const uint32_t far = AddEntriesToBook(built, {LabelledEntry("a", {{1, {100000000}}})}, -1);
  const uint32_t nopos = AddEntriesToBook(built, {LabelledEntry("a", {{2, {5}}})}, -1);
  AddEntriesToBook(built,
                   {LabelledEntry("empty", {{1, {empty - base}}}), LabelledEntry("far", {{1, {far - base}}}),
                    LabelledEntry("nopos", {{1, {nopos - base}}}), LabelledEntry("second", {{1, {second - base}}})},
                   7);
  return built.Bytes();
}

std::string TapLink(size_t index) { return "tap 30 " + std::to_string(42 + 22 * static_cast<int>(index)) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + StateLine(name); }
int PageDifference(const std::string& a, const std::string& b) {
  return DifferingPixels(Shot(a + ".png"), Shot(b + ".png"), kPageTop, kPageBottom - kPositionBarHeight);
}
bool NoMessage(const std::string& name) { return ReadWorkFile(name + ".txt").find("modal 0\n") != std::string::npos; }

using ViewRandomEntryProgram = ProgramTest;

TEST_F(ViewRandomEntryProgram, AOneEntryTableShowsItsPageAndTablesWithoutAUsableEntryMoveNothing) {
  // What a page started at paragraph 60 and at paragraph 90 shows.
  for (int paragraph : {60, 90}) {
    const std::string name = "from" + std::to_string(paragraph);
    WriteCorvBook("\\eBooks\\" + name + ".corv", "<html><body>" + Paragraphs(paragraph, paragraph + 8) + "</body></html>");
    ASSERT_TRUE(Runs({"\\eBooks\\" + name + ".corv"}, "settle\n" + ShotLine(name + ".png") + "quit\n"));
  }
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\random.corv", IndexedBook()));
  std::string input = "settle\n" + Shown("page");
  for (size_t i = 0; i < std::size(kLinks); ++i) {
    const std::string name = kLinks[i].name;
    input += TapLink(i) + Shown(name) + (kLinks[i].paragraph != 0 ? "key back\nsettle\n" : "");
  }
  ASSERT_TRUE(Runs({"\\eBooks\\random.corv"}, input + "quit\n"));

  for (const ScriptLink& link : kLinks) {
    SCOPED_TRACE(link.name);
    EXPECT_TRUE(NoMessage(link.name)) << ReadWorkFile(std::string(link.name) + ".txt");
    const std::string expected = link.paragraph != 0 ? "from" + std::to_string(link.paragraph) : "page";
    EXPECT_EQ(PageDifference(expected, link.name), 0);
  }
}

}  // namespace
}  // namespace view_random_entry_program_test
