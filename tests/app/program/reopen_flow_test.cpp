// The reader as a whole, reopening a book: a book is left on a page and
// the program started again without arguments shows exactly that page, for
// every kind of book it opens, however many times it is started; the side
// file keeps the same position. Books come from Debian's txt2pdbdoc (Palm
// Doc) and from the project's builders (corv, of each compression).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "storage/side_file/book_parameter_file.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/side_file_marks.h"
#include "tests/support/book_builder.h"

namespace {

using namespace programtest;

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The reading position kept in the book's side file, both of its words
// (page number and text position) in one number; -1 without one.
int64_t SavedPosition(const std::string& book) {
  uint32_t position = 0, second = 0;
  if (!SavedPlaceWords(testbuild::Utf8ToUtf16(book), &position, &second)) return -1;
  return (int64_t{position} << 32) | second;
}

// Prose of short lines and paragraphs, about `bytes` long.
std::string Prose(size_t bytes) { return testbuild::SampleText(bytes, 7, 0); }

// A Palm Doc book made by txt2pdbdoc from `text` (-c: compressed).
void MakePalmDoc(const std::string& devicePath, const std::string& text, bool compressed) {
  ASSERT_EQ(std::system("txt2pdbdoc -V > /dev/null 2>&1"), 0) << "txt2pdbdoc is missing (Debian package txt2pdbdoc)";
  const std::string source = WorkPath("source.txt");
  {
    std::ofstream out(source, std::ios::binary);
    out << text;
  }
  const std::string command = std::string("txt2pdbdoc ") + (compressed ? "-c " : "") + "Small '" + source + "' '" +
                              HostPath(devicePath) + "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// A corv book of `text` (UTF-8, uncompressed unless asked); identifier -1
// for a book without one.
void MakeCorv(const std::string& devicePath, const std::string& text, uint32_t bookId, uint32_t bookType = 2,
              testbuild::TextCompression compression = testbuild::TextCompression::kNone) {
  testbuild::BookRecipe recipe;
  recipe.text.assign(text.begin(), text.end());
  recipe.codePage = 65001;
  recipe.compression = compression;
  recipe.bookId = bookId;
  recipe.bookType = bookType;
  WriteHostFile(devicePath, Bytes(testbuild::BuildBook(recipe).Bytes()));
}

struct Reopened {
  testpng::Picture left;               // the page as it was left
  std::vector<testpng::Picture> again;  // the page at each start after
  int64_t leftPosition = -1;
  std::vector<int64_t> positions;       // the side file's position after each start
};

// Opens the book, pages forward `pages` times, quits; then starts the
// program `starts` times without arguments.
Reopened LeaveAndReopen(const std::string& devicePath, int pages, int starts) {
  Reopened result;
  std::string output;
  std::string input = "settle\n";
  for (int i = 0; i < pages; ++i) input += "key next\nsettle\n";
  input += ShotLine("left.png") + "quit\n";
  EXPECT_EQ(RunToEnd({devicePath}, input, &output), 0) << output;
  result.left = Shot("left.png");
  result.leftPosition = SavedPosition(devicePath);
  for (int i = 0; i < starts; ++i) {
    const std::string name = "again" + std::to_string(i) + ".png";
    EXPECT_EQ(RunToEnd({}, ShotLine(name) + "quit\n", &output), 0) << output;
    result.again.push_back(Shot(name));
    result.positions.push_back(SavedPosition(devicePath));
  }
  return result;
}

void ExpectSamePageEveryTime(const Reopened& r, const std::string& what) {
  ASSERT_EQ(r.left.width, 240) << what;
  EXPECT_GT(InkPixels(r.left, kPageTop, kPageBottom), 500) << what << ": the page left is empty";
  EXPECT_GT(r.leftPosition, 0) << what << ": the page left is the first";
  for (size_t i = 0; i < r.again.size(); ++i) {
    EXPECT_EQ(DifferingPixels(r.left, r.again[i], kPageTop, kPageBottom), 0)
        << what << ": start " << i + 1 << " shows another page";
    EXPECT_EQ(r.positions[i], r.leftPosition) << what << ": start " << i + 1 << " moved the saved position";
  }
}

using ReopenFlow = ProgramTest;

TEST_F(ReopenFlow, ACompressedPalmDocBookReopensOnItsPageAtEveryStart) {
  MakePalmDoc("\\eBooks\\small.pdb", Prose(200000), true);
  ExpectSamePageEveryTime(LeaveAndReopen("\\eBooks\\small.pdb", 1, 10), "compressed Palm Doc");
}

TEST_F(ReopenFlow, EveryKindOfBookReopensOnItsPage) {
  const std::string text = Prose(30000);
  MakePalmDoc("\\eBooks\\plain.pdb", text, false);
  MakeCorv("\\eBooks\\known.corv", text, 0x00C0FFEE);
  MakeCorv("\\eBooks\\anonymous.corv", text, 0xFFFFFFFFu);
  WriteHostFile("\\eBooks\\notes.txt", text);
  std::string html = "<html><body>";
  for (size_t at = 0; at < text.size(); at += 600) html += "<p>" + text.substr(at, 600) + "</p>\n";
  WriteHostFile("\\eBooks\\page.html", html + "</body></html>");
  for (const char* book :
       {"\\eBooks\\plain.pdb", "\\eBooks\\known.corv", "\\eBooks\\anonymous.corv", "\\eBooks\\notes.txt",
        "\\eBooks\\page.html"}) {
    ExpectSamePageEveryTime(LeaveAndReopen(book, 3, 2), book);
  }
}

TEST_F(ReopenFlow, AHuffCdicBookShowsThePagesOfTheSameTextInPalmDocAndReopensOnItsPage) {
  // Its dictionary holds word pairs and triples, expanded and kept as the
  // records are read; the pages must be those of the same text compressed
  // the other way.
  const std::string text = Prose(120000);
  MakeCorv("\\eBooks\\huff.corv", text, 0x00C0FFEE, 2, testbuild::TextCompression::kHuffCdic);
  MakeCorv("\\eBooks\\palmdoc.corv", text, 0x00C0FFEE, 2, testbuild::TextCompression::kPalmDoc);
  const Reopened huff = LeaveAndReopen("\\eBooks\\huff.corv", 5, 2);
  ExpectSamePageEveryTime(huff, "HUFF/CDIC corv");
  const Reopened palmdoc = LeaveAndReopen("\\eBooks\\palmdoc.corv", 5, 0);
  ASSERT_GT(InkPixels(palmdoc.left, kPageTop, kPageBottom), 500);
  EXPECT_EQ(DifferingPixels(huff.left, palmdoc.left, kPageTop, kPageBottom), 0);
  EXPECT_EQ(huff.leftPosition, palmdoc.leftPosition);
}

// A book of 60 two-column table rows of short words (UTF-8, uncompressed).
std::string TableBook() {
  const char* words[] = {"pebble", "juniper", "moss", "cedar", "lichen", "fern", "brook", "heron", "slate", "thistle",
                         "quartz", "bramble", "alder", "willow", "sorrel"};
  std::string html = "<html><body><table border=\"1\">";
  uint32_t seed = 11;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  for (int row = 1; row <= 60; ++row) {
    html += "<tr><td>" + std::to_string(row % 9 + 1) + "." + std::to_string(row % 17 + 1);
    for (int w = 0, n = 6 + static_cast<int>(next() % 10); w < n; ++w) html += std::string(" ") + words[next() % 15];
    html += "</td><td>";
    for (int w = 0, n = 8 + static_cast<int>(next() % 14); w < n; ++w) html += std::string(" ") + words[next() % 15];
    html += "</td></tr>\n";
  }
  return html + "</table></body></html>";
}

// Pages that start inside a table, left after paging to them, are the same
// when reopened: the same columns, the same line breaks, one hyphen where
// a word is split (page 5 of this book showed a split word's hyphen twice
// when paged to).
TEST_F(ReopenFlow, APageInsideATableIsTheSameAfterReopening) {
  MakeCorv("\\eBooks\\table.corv", TableBook(), 0x00C0FFEE);
  for (int pages : {4, 9, 20}) {
    SCOPED_TRACE("page " + std::to_string(pages + 1));
    const Reopened r = LeaveAndReopen("\\eBooks\\table.corv", pages, 1);
    ExpectSamePageEveryTime(r, "table book");
  }
}

// Paragraphs of many lengths, one in three bold and one in five in
// italics: pages end inside paragraphs, on their last lines and before a
// styled paragraph.
std::string StyledParagraphsBook() {
  const char* words[] = {"salt", "lamp", "ledger", "harbour", "keeper", "night", "river", "stone", "bridge"};
  uint32_t seed = 4;
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  std::string html = "<html><body>";
  for (int p = 0; p < 400; ++p) {
    std::string text;
    for (uint32_t w = 0, n = 4 + next() % 50; w < n; ++w) text += std::string(w ? " " : "") + words[next() % 9];
    if (p % 3 == 1) text = "<b>" + text + "</b>";
    if (p % 5 == 2) text = "<i>" + text + "</i>";
    html += "<p>" + text + ".</p>\n";
  }
  return html + "</body></html>";
}

// A page paged to is the page shown again at the next start, in the same
// styles: where a page began with the last line of a paragraph and the
// next paragraph was bold, paging showed that line bold (the style met
// after the line, taken before the line was known not to fit the page
// before); the other way round a bold line showed plain.
TEST_F(ReopenFlow, APageThatBeginsWithAParagraphsLastLineKeepsItsStyleAfterReopening) {
  MakeCorv("\\eBooks\\styled.corv", StyledParagraphsBook(), 0x00C0FFEE);
  // Page 19 of this book at 240 x 320 begins with the last line of a plain
  // paragraph before a bold one.
  ExpectSamePageEveryTime(LeaveAndReopen("\\eBooks\\styled.corv", 18, 1), "page 19 of the styled book");
}

// Replaces the last 12 bytes of the book's saved page state by `with`.
bool DamagePageState(const std::string& book, const std::string& with) {
  BookParameterFile side;
  EncodedString path;
  path.FromWide(testbuild::Utf8ToUtf16(book).c_str());
  if (side.Open(path, false) != RecordResult::kOk) return false;
  uint32_t first = 0, second = 0, length = 0;
  const uint8_t* data = side.GetFramePosition(&first, &second, &length);
  if (data == nullptr || length < with.size()) return false;
  std::string bytes(reinterpret_cast<const char*>(data), length);
  bytes.replace(bytes.size() - with.size(), with.size(), with);
  ByteStream state;
  if (!state.WriteBytes(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size())))
    return false;
  return side.SetFramePosition(first, second, state) == RecordResult::kOk && side.Save();
}

TEST_F(ReopenFlow, ADamagedPageStateShowsTheSavedPositionsText) {
  // A plain-text corv book: no tags at all.
  MakeCorv("\\eBooks\\plain.corv", Prose(30000), 0x00C0FFEE, 3);
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\plain.corv"},
                     "settle\nkey next\nsettle\nkey next\n" + ShotLine("left.png") +
                         "key next\n" + ShotLine("next.png") + "key prior\nsettle\nquit\n",
                     &output), 0) << output;
  const testpng::Picture left = Shot("left.png");
  ASSERT_GT(InkPixels(left, kPageTop, kPageBottom), 500) << output;
  ASSERT_TRUE(DamagePageState("\\eBooks\\plain.corv", "LTTSLTTSLTTS"));
  ASSERT_EQ(RunToEnd({}, ShotLine("again.png") + "key next\n" + ShotLine("after.png") +
                             "quit\n", &output), 0) << output;
  const testpng::Picture again = Shot("again.png");
  EXPECT_GT(InkPixels(again, kPageTop, kPageBottom), 500) << "the reopened page is empty";
  EXPECT_EQ(DifferingPixels(left, again, kPageTop, kPageBottom), 0) << "not the saved position's page";
  const testpng::Picture after = Shot("after.png");
  EXPECT_GT(InkPixels(after, kPageTop, kPageBottom), 500) << "the page after it is empty";
  EXPECT_EQ(DifferingPixels(Shot("next.png"), after, kPageTop, kPageBottom), 0) << "not the page after it";
}

}  // namespace
