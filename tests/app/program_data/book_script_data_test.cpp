// The whole reader, as a process: headless tessalyn on a device root made
// by deviceprep opens a book whose first page links to a script page of the
// book; a tap on the link runs the page, whose script looks words up in a
// dictionary book beside it (sql_execute over a quoted table address) and
// keeps them in an object database (OpenDatabase through the loader). The
// words show on the screen: the page looks as the same text does in a plain
// book, and the database file holds them after the program has ended.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "index/database/database.h"
#include "platform/files/device_root.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/support/book_builder.h"
#include "tests/support/book_builder_reader.h"
#include "tests/support/index_builder.h"
#include "tests/support/png_reader.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Runs the reader headless on the test's device root with the input file
// and the arguments; its exit code, or -1 when it did not end in time.
int RunReader(const std::vector<std::string>& arguments, const std::string& input) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    if (entry.rfind("TESSALYN_", 0) != 0) env.push_back(entry);
  }
  env.push_back("TESSALYN_DEVICE_ROOT=" + devicefs::RootFolder().string());
  env.push_back("TESSALYN_BACKEND=headless");
  env.push_back("TESSALYN_FONTS=builtin");
  env.push_back("TESSALYN_INPUT=" + input);
  env.push_back("LSAN_OPTIONS=suppressions=" TESSALYN_LSAN_SUPPRESSIONS);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{TESSALYN_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, TESSALYN_PROGRAM, nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A book of `text` (code page 1252); each page {name, offset, length} is a
// script template inside the text, and `words` (when any) make the book a
// dictionary whose main table is named "words".
struct PageLink {
  std::string name;
  uint32_t offset;
  uint32_t length;
};
std::vector<uint8_t> Book(const std::string& text, const std::vector<const char*>& words,
                          const std::vector<PageLink>& pages) {
  testbuild::BookRecipe recipe;
  recipe.text = testbuild::EncodeBookText(text, 1252);
  testbuild::BuiltBook built = testbuild::BuildBook(recipe);
  if (!words.empty()) {
    std::vector<testbuild::DictionaryWord> list;
    for (const char* w : words) list.push_back({w, "d"});
    const uint32_t base = testbuild::BookRecordBase(built);
    const uint32_t main =
        testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(testbuild::DictionaryIndex(list)), 0);
    testbuild::IndexRecipe naming;
    testbuild::IndexEntry table;
    table.label = Bytes("words");
    table.values[1] = {main - base};
    naming.entries = {table};
    testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(naming), 7);
  }
  if (!pages.empty()) {
    testbuild::IndexRecipe links;
    for (const PageLink& page : pages) {
      testbuild::IndexEntry entry;
      entry.label = Bytes(page.name);
      entry.values[69] = {2};  // a script template
      entry.values[5] = {0};
      entry.values[101] = {page.offset, page.length};
      links.entries.push_back(entry);
    }
    links.valuesPerItem = {{101, 2}};
    testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(links), 8);
  }
  return built.Bytes();
}

// The rows of the page below the caption and above the menu bar.
std::vector<uint32_t> PageArea(const testpng::Picture& picture) {
  std::vector<uint32_t> pixels;
  for (int y = 30; y < picture.height - 40; ++y)
    for (int x = 0; x < picture.width; ++x) pixels.push_back(picture.pixels[static_cast<size_t>(y) * picture.width + x]);
  return pixels;
}

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The texts of column "orth" of the table "w" of a database file.
std::vector<std::string> StoredWords(const std::u16string& path) {
  std::vector<std::string> words;
  int32_t error = 0;
  PalmDatabase* file = OpenRecordDatabase(path.c_str(), 9, 0, 0, &error);
  if (file == nullptr) return words;
  Database* database = nullptr;
  LoadDatabase(file, &database);
  delete file;
  if (database == nullptr) return words;
  const int32_t table = database->FindTable(SharedWideString(u"w"));
  ObjectTable* rows = table >= 0 ? database->GetTable(table) : nullptr;
  const int32_t column = rows != nullptr ? rows->FindColumn(SharedWideString(u"orth")) : -1;
  if (column >= 0) {
    for (int32_t row = rows->FirstRow(); row >= 0; row = rows->NextRow(row)) {
      const SharedWideString* text = rows->GetText(row, column);
      std::string narrow;
      for (uint32_t i = 0; text != nullptr && i < text->length; ++i) narrow += static_cast<char>(text->Chars()[i]);
      words.push_back(narrow);
    }
  }
  database->Release();
  return words;
}

}  // namespace

TEST(ProgramData, ABooksScriptPageLooksWordsUpAndKeepsThemInADatabase) {
  const fs::path root = devicefs::RootFolder();
  ASSERT_EQ(Shell(std::string(TESSALYN_DEVICEPREP) + " '" + root.string() + "' > /dev/null 2>&1; echo $?"), "0");

  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\dict.corv",
                                         Book("<p>A dictionary.</p>", {"ant", "cab", "cat", "dog"}, {})));
  // The first page links to the script page; the template itself lies in
  // a comment of the book's text, and writes its page in one piece.
  const std::string head = "<p>Words</p><p><a href=\"\\eBooks\\lookup.corv\\find.asp\">Look up</a></p><!--";
  const std::string page =
      "<%@Language=Javascript%><%"
      " var rs = sql_execute(\"select * from 'dict.corv' as d where d like 'c%'\"); var t = '';"
      " while (!rs.EOF) { t += rs.orth + ' '; rs.MoveNext(); }"
      " var db = OpenDatabase('oeb:database?name=found'); db.CreateTable('w'); db.AddField('w', 'orth', 0);"
      " var r = db.OpenTable('w'); r.AddNew(); r.orth = t; r = null;"
      " if (db.Save() == '') t += 'kept'; Response.Write('Found: ' + t); %>";
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      u"\\eBooks\\lookup.corv",
      Book(head + page + "-->", {}, {{"find.asp", static_cast<uint32_t>(head.size()), static_cast<uint32_t>(page.size())}})));
  // The text the page should show, in a plain book. Bare text on both
  // sides: a script page is read without the implied BODY of a book, which
  // keeps a paragraph that opens the text (and its spacing).
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\expected.corv", Book("Found: cab cat kept", {}, {})));

  const fs::path shots = root.parent_path();
  const std::string input = (shots / "input.txt").string();
  std::ofstream(input) << "wait 500\nshot " << (shots / "first.png").string() << "\ntap 40 75\nwait 1000\nshot "
                       << (shots / "found.png").string() << "\nquit\n";
  ASSERT_EQ(RunReader({"\\eBooks\\lookup.corv"}, input), 0);
  std::ofstream(input) << "wait 500\nshot " << (shots / "expected.png").string() << "\nquit\n";
  ASSERT_EQ(RunReader({"\\eBooks\\expected.corv"}, input), 0);

  testpng::Picture first, found, expected;
  ASSERT_TRUE(testpng::ReadPngRgb((shots / "first.png").string(), &first));
  ASSERT_TRUE(testpng::ReadPngRgb((shots / "found.png").string(), &found));
  ASSERT_TRUE(testpng::ReadPngRgb((shots / "expected.png").string(), &expected));
  EXPECT_NE(PageArea(first), PageArea(found)) << "the tap opened the script page";
  EXPECT_EQ(PageArea(found), PageArea(expected)) << "the page shows the words the script found";
  EXPECT_EQ(StoredWords(u"\\eBooks\\database\\found.ebase"), std::vector<std::string>{"cab cat "});
}
