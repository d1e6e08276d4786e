// The index look-ups a page's script asks for, as a reader meets them in the
// real program (headless; a book of the project's index builder: a word
// table "words" of ant, bee, cab, cat, cot, dog, a key table "letters" of
// a, b, c, each key listing the words that start with it, and a table
// naming them); each look-up in a run of its own, so that no search text
// is carried from one to the next:
//   - a filtered search lists the keys; given a search text it shows the
//     text, and the list starts at the key it names, selected;
//   - a conditional search with a key lists the words under that key; with
//     a condition that is no key it lists the keys, nothing chosen;
//   - an ideogram search lists the words as a plain search does;
//   - a bullet search marks every row when asked to mark all, else only
//     the rows its condition accepts (the bullet by name or by number
//     picks the icon), and the marks stay with their words when typing
//     moves the list; with three arguments it opens nothing and says so
//     in an error box, the page staying as it was.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/indexed_words_book.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace search2_index_lookups_program_test {
namespace {

using namespace programtest;

constexpr char kBook[] = "\\eBooks\\indexed.corv";

struct Lookup {
  const char* name;
  const char* script;
};

// One link a line on the book's page, in this order.
const Lookup kLookups[] = {
    {"words", "index_search('words')"},
    {"filtered", "filtered_index_search('words','letters')"},
    {"filtered-text", "filtered_index_search('words','letters','','','b')"},
    {"cond-key", "cond_index_search('words','letters','b')"},
    {"cond-no-key", "cond_index_search('words','letters','zz')"},
    {"ideogram", "ideogram_search('words')"},
    {"sql", "sql_search('select * from words')"},
    {"bullet-all", "sql_bullet_search('BUL_HOSPITAL','true','select * from words','orth like \\'c%\\'')"},
    {"bullet-matching", "sql_bullet_search('BUL_HOSPITAL','false','select * from words','orth like \\'c%\\'')"},
    {"bullet-number", "sql_bullet_search(35,'false','select * from words','orth like \\'c%\\'')"},
    {"bullet-three", "sql_bullet_search('BUL_HOSPITAL','true','select * from words')"},
};

size_t Line(const std::string& name) {
  for (size_t i = 0; i < std::size(kLookups); ++i)
    if (name == kLookups[i].name) return i;
  return 0;
}

std::string Page() {
  std::string html = "<html><body>";
  for (const Lookup& l : kLookups)
    html += std::string("<p><a href=\"x\" onclick=\"") + l.script + "\">" + l.name + "</a></p>";
  return html + "<p>Some text of the page.</p></body></html>";
}

std::string TapLine(const std::string& name) {
  return "tap 30 " + std::to_string(42 + 22 * static_cast<int>(Line(name))) + "\nsettle\n";
}
std::string Seen(const std::string& name) { return ShotLine(name + ".png") + "state " + WorkPath(name + ".txt") + "\n"; }
// Typed into the search field; the wait lets the typing settle as a word.
std::string Typed(const std::string& text) {
  std::string lines;
  for (char c : text) lines += std::string("key ") + c + "\n";
  return lines + "wait 1500\nsettle\n";
}

// The list's geometry at 240x320 with the built-in font: rows 16 pixels
// high from the first line under the search field; the words start at
// x 20, the bullet icons stand left of them.
constexpr int kListTop = 45;
constexpr int kRowHeight = 16;
constexpr int kRows = 8;

int Ink(const testpng::Picture& picture, int left, int right, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom && y < picture.height; ++y)
    for (int x = left; x < right && x < picture.width; ++x)
      if (picture.pixels[static_cast<size_t>(y) * picture.width + x] != 0xFFFFFFu) ++count;
  return count;
}

// The list's rows as marks: 'i' a row with a bullet icon, 'w' a row with a
// word and no icon, 'W' a selected (inverted) row, '.' an empty row.
std::string Rows(const testpng::Picture& picture) {
  std::string rows;
  for (int i = 0; i < kRows; ++i) {
    const int top = kListTop + kRowHeight * i;
    const int words = Ink(picture, 20, 120, top, top + kRowHeight);
    const int icon = Ink(picture, 0, 18, top, top + kRowHeight);
    if (words > 100 * kRowHeight / 2) rows += 'W';
    else if (icon > 0) rows += 'i';
    else rows += words > 0 ? 'w' : '.';
  }
  return rows;
}

// The icons' column of the list.
int IconDifference(const testpng::Picture& a, const testpng::Picture& b) {
  int count = 0;
  for (int y = kListTop; y < kListTop + kRows * kRowHeight; ++y)
    for (int x = 0; x < 18; ++x)
      count += a.pixels[static_cast<size_t>(y) * a.width + x] != b.pixels[static_cast<size_t>(y) * b.width + x];
  return count;
}

class Search2IndexLookups : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    SetProgressBar(false);
    const std::vector<uint8_t> bytes = testbuild::IndexedWordsBook(Page());
    WriteHostFile(kBook, std::string(bytes.begin(), bytes.end()));
  }
  // The look-up `name` in a run of its own, then `more` input, shown as
  // `name`.png and .txt (and `more`'s own shots).
  void Show(const std::string& name, const std::string& more = "") {
    ASSERT_TRUE(Runs({kBook}, "settle\n" + TapLine(name) + Seen(name) + more + "quit\n"));
  }
};

TEST_F(Search2IndexLookups, FilteredConditionalAndIdeogramSearchesListWhatTheirTablesHold) {
  for (const char* name : {"words", "filtered", "filtered-text", "cond-key", "cond-no-key", "ideogram"}) Show(name);
  const testpng::Picture words = Shot("words.png");
  ASSERT_EQ(words.width, 240);
  EXPECT_EQ(Rows(words), "wwwwww..");
  EXPECT_EQ(Rows(Shot("filtered.png")), "www.....") << "the three keys";
  EXPECT_EQ(Rows(Shot("filtered-text.png")), "Ww......") << "the list starts at the key given, selected";
  EXPECT_GT(Ink(Shot("filtered-text.png"), 158, 226, 29, 42), Ink(Shot("filtered.png"), 158, 226, 29, 42))
      << "the search text is not shown in the field";
  EXPECT_EQ(Rows(Shot("cond-key.png")), "w.......") << "the one word under b";
  EXPECT_NE(DifferingPixels(Shot("cond-key.png"), words, kListTop, kListTop + kRowHeight), 0)
      << "the word under b is not the first word";
  EXPECT_EQ(DifferingPixels(Shot("cond-no-key.png"), Shot("filtered.png")), 0)
      << "a condition that is no key chooses nothing";
  EXPECT_EQ(DifferingPixels(Shot("ideogram.png"), words), 0);
}

TEST_F(Search2IndexLookups, BulletSearchesMarkEveryRowOrTheRowsTheirConditionAccepts) {
  for (const char* name : {"sql", "bullet-all", "bullet-matching", "bullet-number"}) Show(name);
  Show("bullet-matching", Typed("cot") + Seen("bullet-typed"));
  Show("bullet-three", "key return\nsettle\n" + Seen("bullet-three-answered"));
  ASSERT_TRUE(Runs({kBook}, "settle\n" + Seen("page") + "quit\n"));

  EXPECT_EQ(Rows(Shot("sql.png")), "wwwwww..");
  EXPECT_EQ(Rows(Shot("bullet-all.png")), "iiiiii..");
  EXPECT_EQ(Rows(Shot("bullet-matching.png")), "wwiiiw..") << "only cab, cat and cot";
  EXPECT_EQ(Rows(Shot("bullet-number.png")), "wwiiiw..");
  EXPECT_GT(IconDifference(Shot("bullet-matching.png"), Shot("bullet-number.png")), 0)
      << "the bullet by number draws the same icon as BUL_HOSPITAL";
  // Typed "cot": the list starts at cot, selected and still marked; dog
  // after it is not.
  EXPECT_EQ(Rows(Shot("bullet-typed.png")).substr(0, 2), "Ww");
  EXPECT_GT(Ink(Shot("bullet-typed.png"), 0, 18, kListTop, kListTop + kRowHeight), 0) << "cot lost its mark";

  const std::string shown = ReadWorkFile("bullet-three.txt");
  EXPECT_NE(WindowLine(shown, "class", "TessalynMessageBox").find("title=\"Error\""), std::string::npos) << shown;
  EXPECT_NE(ReadWorkFile("bullet-three-answered.txt").find("modal 0\n"), std::string::npos);
  EXPECT_EQ(DifferingPixels(Shot("page.png"), Shot("bullet-three-answered.png")), 0) << "the page changed";
}

}  // namespace
}  // namespace search2_index_lookups_program_test
