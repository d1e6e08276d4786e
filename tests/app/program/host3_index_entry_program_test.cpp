// A page's script asking which index entry the page shown lies in
// (window.current_index_entry), in the real program (headless, a book by
// the project's builder whose text records name the entries of a table
// "sections": "opening" over the first lines, "closing" over the second
// half, "whole" over everything): the answer is a record set on the
// smallest entry that holds the start of the page, so its headword is
// "opening" on the first page, "whole" on the third and "closing" on the
// last; a table the book does not have answers undefined.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace host3_index_entry_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\sections.corv";
constexpr uint32_t kRecordSize = 4096;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Link(const std::string& label, const std::string& script) {
  return "<p><a href=\"#\" onclick=\"" + script + " return false;\">" + label + "</a></p>";
}

struct Case {
  const char* name;
  const char* move;      // what the script does first
  const char* asked;     // what it shows: the answer
  const char* expected;  // the text the answer must be
};

const Case kCases[] = {
    {"first-page", "", "current_index_entry('sections').orth", "'opening'"},
    {"third-page", "document.goto_page(3);", "current_index_entry('sections').orth", "'whole'"},
    {"last-page", "document.goto_last_page();", "current_index_entry('sections').orth", "'closing'"},
    {"no-such-table", "", "typeof current_index_entry('nothing')", "'undefined'"},
};

// Two links a case, one a line: the answer, then the expected text shown
// the same way.
std::string Markup() {
  std::string html = "<html><head><title>Sections</title></head><body>";
  for (const Case& c : kCases) {
    html += Link(std::string(c.name), std::string(c.move) + " alert(" + c.asked + ");");
    html += Link(std::string(c.name) + " expected", std::string(c.move) + " alert(" + c.expected + ");");
  }
  for (int i = 1; i <= 80; ++i)
    html += "<p>Paragraph " + std::to_string(i) +
            " tells of the boats that come in at dusk, of the nets laid out on the quay to dry.</p>";
  return html + "</body></html>";
}

// Every text record names the three entries of "sections" in its trailing
// entry of flag 0x2: entry 0 by its number, then two more, each a step on.
std::vector<uint8_t> SectionsBook() {
  const std::string markup = Markup();
  testbuild::BookRecipe recipe;
  recipe.compression = testbuild::TextCompression::kNone;
  recipe.recordSize = kRecordSize;
  recipe.extraFlags = 0x2;
  recipe.text = testbuild::EncodeBookText(markup, 1252);
  const uint32_t records = static_cast<uint32_t>((markup.size() + kRecordSize - 1) / kRecordSize);
  for (uint32_t r = 1; r <= records; ++r) recipe.trailingPayloads[{r, 0x2}] = {0x82, 0x80, 0x94, 2};
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  const uint32_t base = testbuild::BookRecordBase(built);

  const uint32_t length = static_cast<uint32_t>(markup.size());
  testbuild::IndexRecipe sections;
  for (const auto& [label, start, size] : std::vector<std::tuple<std::string, uint32_t, uint32_t>>{
           {"closing", length / 2, length - length / 2}, {"opening", 0, 300}, {"whole", 0, length}}) {
    testbuild::IndexEntry e;
    e.label = Bytes(label);
    e.values[1] = {start};
    e.values[2] = {size};
    sections.entries.push_back(e);
  }
  const uint32_t sectionsRecord = testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(sections), -1);
  testbuild::IndexRecipe naming;
  testbuild::IndexEntry name;
  name.label = Bytes("sections");
  name.values[1] = {sectionsRecord - base};
  naming.entries = {name};
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  return built.Bytes();
}

std::string TapLink(size_t line) { return "tap 24 " + std::to_string(42 + 22 * static_cast<int>(line)) + "\nsettle\n"; }

TEST(Host3IndexEntry, TheEntryOfThePageShownIsTheSmallestThatHoldsItsStart) {
  ASSERT_TRUE(PrepareRoot());
  SetProgressBar(false);
  const std::vector<uint8_t> bytes = SectionsBook();
  WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
  // Each link in a run of its own, from the first page: the alert
  // answered, each run goes back to the first page ('3') before it ends,
  // so that the next opens there.
  for (size_t i = 0; i < 2 * std::size(kCases); ++i)
    ASSERT_TRUE(Runs({kBook}, "settle\n" + TapLink(i) + ShotLine("shown" + std::to_string(i) + ".png") +
                                  "key return\nsettle\ntype 3\nsettle\nquit\n"));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].name);
    const testpng::Picture answer = Shot("shown" + std::to_string(2 * i) + ".png");
    const testpng::Picture expected = Shot("shown" + std::to_string(2 * i + 1) + ".png");
    ASSERT_EQ(answer.width, 240);
    EXPECT_EQ(DifferingPixels(answer, expected), 0) << "the answer is not " << kCases[i].expected;
  }
}

}  // namespace
}  // namespace host3_index_entry_program_test
