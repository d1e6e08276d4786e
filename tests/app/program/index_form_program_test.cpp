// The reader's program, headless, on a book that carries its form in its
// main index rather than in a FORM element: the controls of the form's text
// range are drawn and take keys, Submit opens the action beside the book
// with the typed value, and a script naming a control that only the index
// defines reads the index's value.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"
#include "tests/support/index_builder.h"
#include "tests/support/byte_string_order.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace index_form_program_test {

namespace {

using namespace programtest;

// At 240x320 with the built-in font the field is the page's first line,
// the two buttons are on the second.
constexpr char kTapField[] = "tap 60 38\n";
constexpr char kTapSubmit[] = "tap 50 66\n";
constexpr char kTapShow[] = "tap 118 66\n";
constexpr int kFieldTop = 34;
constexpr int kFieldBottom = 55;

const std::string kMarkup =
    "<html><head><title>Index form</title></head><body><p><input name=\"t\" value=\"ab\"><br>"
    "<input type=\"submit\"> <input type=\"button\" value=\"Show\" onclick=\"idx.t.value = idx.x.value\"></p>"
    "<p>Below the form.</p></body></html>";

// The book: its main index holds the form "idx" (the range of the first
// paragraph, the action given), its control "x" (a text field only
// the index defines, value "zzz") and the position key of the field, which
// links to the form's entry.
std::vector<uint8_t> IndexFormBook(const std::string& action) {
  constexpr uint8_t kKind = 1, kRange = 6, kTexts = 11, kLink = 21;
  testbuild::BookRecipe book;
  book.text = testbuild::EncodeBookText(kMarkup, 1252);
  book.databaseName = "Index form";
  book.resourceRecords = 2;
  testbuild::BuiltBook built = testbuild::BuildBook(book);

  testbuild::IndexRecipe recipe;
  recipe.valuesPerItem = {{kRange, 2}, {kTexts, 3}};
  auto text = [&recipe](uint32_t attribute, const std::string& value) {
    return std::vector<uint32_t>{attribute, testbuild::AddIndexText(recipe, value) + 1,
                                 static_cast<uint32_t>(value.size())};
  };
  auto label = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  const uint32_t start = static_cast<uint32_t>(kMarkup.find("<p>"));
  const uint32_t end = static_cast<uint32_t>(kMarkup.find("<p>Below"));
  const std::string position = std::to_string(kMarkup.find("<input"));
  // Entries in byte order: the position key (digits), the form, its control.
  std::map<std::vector<uint8_t>, std::map<uint8_t, std::vector<uint32_t>>, testbuild::BytesLess> entries;
  entries[label(position)] = {};
  entries[label("idx")] = {{kRange, {start, end}}, {kTexts, text(0, action)}};
  entries[label("idx.x")] = {{kKind, {2}}, {kTexts, text(3, "zzz")}};
  uint32_t formNumber = 0;
  for (const auto& entry : entries) {
    if (entry.first == label("idx")) break;
    ++formNumber;
  }
  entries[label(position)] = {{kLink, {formNumber}}};
  for (auto& [key, values] : entries) recipe.entries.push_back(testbuild::IndexEntry{key, values});
  testbuild::AddIndexToBook(built, testbuild::BuildIndexRecords(recipe), 0);
  return built.Bytes();
}

class IndexFormProgram : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramTest::SetUp());
    ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\indexform.corv", IndexFormBook("results.html")));
    WriteHostFile("\\eBooks\\results.html",
                  "<html><head><title>Results</title></head><body><h1>Thank you</h1></body></html>");
  }
};

TEST_F(IndexFormProgram, TheIndexFormTakesKeysAndSubmits) {
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\indexform.corv"},
                     ShotLine("start.png") + kTapField + "key x\nkey y\nsettle\n" +
                         ShotLine("typed.png") + kTapSubmit + ShotLine("submitted.png") + "quit\n",
                     &output),
            0)
      << output;
  const testpng::Picture start = Shot("start.png");
  ASSERT_GT(InkPixels(start, kPageTop, kFieldBottom), 100) << "the index form's field is not drawn";
  EXPECT_GT(DifferingPixels(start, Shot("typed.png"), kFieldTop, kFieldBottom), 10) << "the keys did not show";
  EXPECT_EQ(DifferingPixels(start, Shot("typed.png"), kFieldBottom, 200), 0) << "the keys changed the page";

  // The action beside the book, opened with the query, shows what the page
  // itself shows.
  ASSERT_EQ(RunToEnd({"\\eBooks\\results.html"}, ShotLine("results.png") + "quit\n", &output), 0)
      << output;
  EXPECT_EQ(DifferingPixels(Shot("submitted.png"), Shot("results.png"), kPageTop, kPageBottom), 0)
      << "Submit did not open the action";
}

// An action that waits for the desktop: Submit shows the information box
// and the offline form log in the data folder holds the typed value.
TEST_F(IndexFormProgram, AQueuedSubmissionOfTheIndexFormIsInTheLog) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\queued.corv", IndexFormBook("http://sync.example/x")));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\queued.corv"},
                     std::string("settle\n") + kTapField + "key x\nkey y\n" + ShotLine("typed.png") +
                         kTapSubmit + ShotLine("queued.png") + "quit\n",
                     &output),
            0)
      << output;
  EXPECT_GT(DifferingPixels(Shot("typed.png"), Shot("queued.png"), kPageTop, kPageBottom), 500)
      << "no message was shown";
  const std::string log = ReadHostFile("\\Windows\\tessalyn.qvl");
  ASSERT_FALSE(log.empty()) << "no form log";
  // The key record (GET, form-urlencoded) and the field's chunk: its
  // length, then "t=abxy" in UTF-16BE.
  EXPECT_NE(log.find(std::string("\0\x01\x01\0\0\x15", 6) + "http://sync.example/x"), std::string::npos);
  EXPECT_NE(log.find(std::string("\0\0\0\x0c\0t\0=\0a\0b\0x\0y", 16)), std::string::npos)
      << "the typed value is not in the log";
}

// The Show button copies idx.x, which only the index defines, into the
// field; the queued submission then holds the index's value for both.
TEST_F(IndexFormProgram, AScriptReadsAControlOnlyTheIndexDefines) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\queued.corv", IndexFormBook("http://sync.example/x")));
  std::string output;
  ASSERT_EQ(RunToEnd({"\\eBooks\\queued.corv"},
                     ShotLine("start.png") + kTapShow + ShotLine("shown.png") +
                         kTapSubmit + "settle\nquit\n",
                     &output),
            0)
      << output;
  EXPECT_GT(DifferingPixels(Shot("start.png"), Shot("shown.png"), kFieldTop, kFieldBottom), 10)
      << "idx.x gave nothing";
  EXPECT_EQ(output.find("error"), std::string::npos) << output;
  const std::string log = ReadHostFile("\\Windows\\tessalyn.qvl");
  ASSERT_FALSE(log.empty()) << "no form log";
  // Each chunk: its length, the pair in UTF-16BE, padding to 4 bytes.
  EXPECT_NE(log.find(std::string("\0\0\0\x0a\0t\0=\0z\0z\0z\0\0", 16)), std::string::npos) << "t is not zzz";
  EXPECT_NE(log.find(std::string("\0\0\0\x0a\0x\0=\0z\0z\0z\0\0", 16)), std::string::npos)
      << "the index's control was not submitted";
}

}  // namespace

}  // namespace index_form_program_test
