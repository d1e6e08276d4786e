// Links of a book in a folder of its own, in the real program: each
// relative address resolves beside the book, and what it names opens
// without a message, its name in the caption: a book, plain text files (a
// code page, a byte-order mark, an upper-case name), HTML without a BODY
// and a file of bare words, and the vocabulary list's address. Back from
// each shows the links' page again. "oeb:library" shows the library with
// the book that was read selected.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/app/program/script_links_page.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace link_targets_program_test {
namespace {

using namespace programtest;

struct Target {
  const char* name;
  const char* href;
  const char* caption;  // the main window's title before " - "
};

const Target kTargets[] = {
    {"sibling", "two.corv", "Two"},
    {"text", "notes.txt", "notes"},
    {"bom", "bom.txt", "bom"},
    {"upper", "UPPER.TXT", "UPPER"},
    {"nobody", "nobody.htm", "nobody"},
    {"bare", "bare.html", "bare"},
    {"wordlist", "oeb:database?name=corvelline_wordlist", "My Vocabulary List"},
};

std::string LinksPage() {
  std::string page = "<html><head><title>Shelf</title></head><body>\n";
  for (const Target& t : kTargets) page += std::string("<p><a href=\"") + t.href + "\">" + t.name + "</a></p>\n";
  return page + "<p><a href=\"oeb:library\">library</a></p>\n</body></html>\n";
}

// The links, a line each from the page's top.
std::string TapLink(size_t index) { return "tap 40 " + std::to_string(42 + 22 * static_cast<int>(index)) + "\nsettle\n"; }
std::string StateLine(const std::string& name) { return "state " + WorkPath(name + ".txt") + "\n"; }
std::string Shown(const std::string& name) { return ShotLine(name + ".png") + StateLine(name); }
std::vector<std::string> LeftKeys(const std::string& name) { return ShownLeftKeys(ReadWorkFile(name + ".txt")); }

// The text of the selected row of the list views shown, "" without one.
std::string SelectedRow(const std::string& name) {
  std::istringstream lines(ReadWorkFile(name + ".txt"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("row ", 0) != 0 || line.find(" selected=1") == std::string::npos) continue;
    const size_t text = line.find(" text=\"");
    return text == std::string::npos ? "" : line.substr(text + 7, line.size() - text - 8);
  }
  return "";
}

using Keys = std::vector<std::string>;

TEST(LinkTargetsProgram, RelativeLinksOpenWhatTheyNameBesideTheBookAndBackReturns) {
  ASSERT_TRUE(PrepareRoot());
  WriteCorvBook("\\eBooks\\shelf\\one.corv", LinksPage(), "One");
  WriteCorvBook("\\eBooks\\shelf\\two.corv", ProseHtml("Two", 3), "Two");
  const std::string prose = "First line of the file.\r\nSecond line, with caf\xE9 and \x93quotes\x94.\r\n";
  WriteHostFile("\\eBooks\\shelf\\notes.txt", prose);
  WriteHostFile("\\eBooks\\shelf\\bom.txt", "\xEF\xBB\xBF" "Text after a byte-order mark.\n");
  WriteHostFile("\\eBooks\\shelf\\UPPER.TXT", prose);
  WriteHostFile("\\eBooks\\shelf\\nobody.htm", "<html><head><title>T</title></head><p>No body tag here.</p></html>");
  WriteHostFile("\\eBooks\\shelf\\bare.html", "Only words, no markup at all.");

  std::string input = "settle\n" + Shown("page");
  for (size_t i = 0; i < std::size(kTargets); ++i) {
    const std::string name = kTargets[i].name;
    input += TapLink(i) + Shown(name) + "key back\nsettle\n" + Shown(name + "-back");
  }
  input += TapLink(std::size(kTargets)) + Shown("library");
  ASSERT_TRUE(Runs({"\\eBooks\\shelf\\one.corv"}, input + "quit\n"));

  const testpng::Picture page = Shot("page.png");
  ASSERT_EQ(page.width, 240);
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.name);
    const std::string name = t.name;
    EXPECT_TRUE(NoModalIn(name)) << ReadWorkFile(name + ".txt");
    EXPECT_NE(MainWindowLineIn(name).find(std::string("title=\"") + t.caption + " - "), std::string::npos)
        << MainWindowLineIn(name);
    EXPECT_GT(DifferingPixels(page, Shot(name + ".png"), kPageTop, kPageBottom), 0) << "the page did not change";
    EXPECT_GT(InkPixels(Shot(name + ".png"), kPageTop, kPageBottom - kPositionBarHeight), 100) << "nothing drawn";
    EXPECT_EQ(DifferingPixels(page, Shot(name + "-back.png"), kPageTop, kPageBottom), 0) << "Back did not return";
    EXPECT_EQ(LeftKeys(name + "-back"), Keys{"Library"});
  }
  EXPECT_TRUE(NoModalIn("library"));
  EXPECT_EQ(LeftKeys("library"), Keys{"Read"});
  EXPECT_EQ(SelectedRow("library"), "One");
}

}  // namespace
}  // namespace link_targets_program_test
