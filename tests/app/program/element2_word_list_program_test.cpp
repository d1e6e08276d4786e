// The vocabulary list in the real program where its fakes left off: a list
// longer than the screen, scrolled, whose first visible word is deleted;
// the list at 480x640 and 192 dpi; a list file marked read-only.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "index/database/database.h"
#include "platform/files/files.h"
#include "tests/app/program/element2_rows.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/dictionary_books.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace element2_word_list_program_test {
namespace {

using namespace programtest;

constexpr char16_t kListFile[] = u"\\eBooks\\database\\corvelline_wordlist.ebase";

std::string Page() {
  return "<html><head><title>Words</title></head><body>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('went','en','" +
         std::string(testbuild::kEnglishDictionaryTitle) + "'); return false;\">Add went</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.display_wordlist(); return false;\">Show the list</a></p>\n"
         "<p><a href=\"#\" onclick=\"window.add_to_wordlist('home','en','" +
         std::string(testbuild::kEnglishDictionaryTitle) + "'); return false;\">Add home</a></p>\n"
         "</body></html>\n";
}

// The page's links and the list's rows (240x320, built-in font).
std::string TapLink(int index) { return "tap 40 " + std::to_string(42 + 22 * index) + "\nsettle\n"; }
constexpr int kFirstRowTop = 47;
constexpr int kRowHeight = 17;
// Right of the scroll indicator along the list's left edge.
constexpr int kRowLeft = 10;
int RowTop(int row) { return kFirstRowTop + kRowHeight * row; }
constexpr char kAnswerOk[] = "key return\nsettle\n";
std::string StateLine(const std::string& name) { return "state " + WorkPath(name) + "\n"; }

// Appends the words to the list's table in the file the program wrote.
bool AppendWords(const std::vector<std::string>& words) {
  Database* database = new Database();
  bool ok = database->SetFileAddress(kListFile) && database->LoadFromFile() == kDatabaseLoaded;
  ObjectTable* table = ok ? database->GetTable(0) : nullptr;
  const int32_t orth = table != nullptr ? table->FindColumn(SharedWideString(u"orth")) : -1;
  ok = ok && orth >= 0;
  for (const std::string& word : words) {
    const int32_t row = ok ? table->AppendEmptyRow() : -1;
    ok = row >= 0 && table->SetText(row, orth, SharedWideString(std::u16string(word.begin(), word.end()).c_str())) == 0;
  }
  ok = ok && !database->Save();
  database->Release();
  return ok;
}

std::string BoxTitle(const std::string& state) {
  const std::string line = WindowLine(state, "class", "TessalynMessageBox");
  const size_t at = line.find("title=\"");
  return at == std::string::npos ? "" : line.substr(at + 7, line.find('"', at + 7) - at - 7);
}

// A list of went and thirty more words, scrolled by Down so that word23
// stands first; Up selects it there and Delete, answered OK, deletes it: the
// list goes on from word24, selected in its place, without going back to
// its start.
TEST(Element2WordList, DeletingTheFirstVisibleWordOfAScrolledList) {
  ASSERT_TRUE(PrepareWordRoot(Page())) << "deviceprep or bookmake failed";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + TapLink(0) + kAnswerOk + "quit\n"));
  std::vector<std::string> words;
  for (int i = 10; i < 40; ++i) words.push_back("word" + std::to_string(i));
  ASSERT_TRUE(AppendWords(words)) << DumpWordList();
  std::string input = "settle\n" + TapLink(1) + ShotLine("top.png");
  for (int i = 0; i < 20; ++i) input += "key down\n";
  input += "settle\n" + ShotLine("scrolled.png");
  for (int i = 0; i < 5; ++i) input += "key up\n";
  input += "settle\n" + ShotLine("top-selected.png") + "key 0x2e\nsettle\n" + StateLine("asked.txt") + kAnswerOk +
           ShotLine("deleted.png") + "quit\n";
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, input));
  const testpng::Picture scrolled = Shot("scrolled.png");
  const testpng::Picture top = Shot("top.png");
  ASSERT_FALSE(element2rows::SameBand(top, RowTop(0), scrolled, RowTop(0), kRowHeight, kRowLeft)) << "Down did not scroll";
  EXPECT_EQ(BoxTitle(ReadWorkFile("asked.txt")), "Vocabulary List");
  const std::string file = DumpWordList();
  EXPECT_EQ(file.find("| word23 |"), std::string::npos) << file;
  EXPECT_NE(file.find("| word24 |"), std::string::npos) << file;
  const testpng::Picture deleted = Shot("deleted.png");
  EXPECT_GT(InkPixels(deleted, RowTop(0) + 1, RowTop(1)), 2000) << "word24 is not selected in word23's place";
  // Before: word23 selected on the first row, its followers below it.
  const testpng::Picture before = Shot("top-selected.png");
  int moved = 0;
  for (int row = 1; row < 11; ++row)
    moved += element2rows::SameBand(deleted, RowTop(row), before, RowTop(row + 1), kRowHeight, kRowLeft) ? 1 : 0;
  EXPECT_EQ(moved, 10) << "the rows below are not the rows that followed word24 before";
}

// The list at 480x640 and 192 dpi, after a word is added: the caption on
// top, the word, the status text at the bottom, every measure doubled. Then
// the list file marked read-only: adding another word writes nothing, shows
// no box of a failed save and says the list is read-only.
TEST(Element2WordList, TheListAt192DpiAndAReadOnlyListFile) {
  ASSERT_TRUE(PrepareWordRoot(Page())) << "deviceprep or bookmake failed";
  const std::map<std::string, std::string> dense = {{"TESSALYN_SCREEN", "480x640"}, {"TESSALYN_DPI", "192"}};
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\ntap 80 84\nsettle\n" + std::string(kAnswerOk) +
                                                  ShotLine("dense.png") + "quit\n", dense));
  ExpectGolden("dense.png", "element2_word_list_480x640_192dpi.png");

  const std::string file = ReadHostFile("\\eBooks\\database\\corvelline_wordlist.ebase");
  ASSERT_NE(file.size(), 0u);
  ASSERT_TRUE(SetFileAttributesW(kListFile, FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(Runs({"\\eBooks\\sample.corv"}, "settle\n" + TapLink(2) + kAnswerOk + StateLine("read-only.txt") +
                                                  ShotLine("read-only.png") + "quit\n"));
  // The word in the list for this visit, and beneath it "This word list is
  // read-only", not that the word was added.
  ExpectGolden("read-only.png", "element2_word_list_read_only_240x320.png");
  EXPECT_EQ(BoxTitle(ReadWorkFile("read-only.txt")), "") << ReadWorkFile("read-only.txt");
  EXPECT_TRUE(ReadHostFile("\\eBooks\\database\\corvelline_wordlist.ebase") == file) << "a read-only list was written";
}

}  // namespace
}  // namespace element2_word_list_program_test
