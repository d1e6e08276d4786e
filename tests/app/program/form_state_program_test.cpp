// Forms in the reader's program, headless, across starts: what a persistent
// form keeps in the book's side file (a radio choice, a value cleared on a
// page the next start does not show, nothing of a damaged record), two
// FORM elements without a name that stay two forms, and what the offline
// form log in the data folder holds after a submission it refused and
// after one that follows a record cut short.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "elements/log/offline_form_log.h"
#include "foundation/files/file_mode.h"
#include "foundation/wide_string/shared_wide_string.h"
#include "storage/container/palm_database.h"
#include "storage/container/stream_factory.h"
#include "tests/app/program/program_fixture.h"
#include "tests/support/book_builder.h"

namespace {

using namespace programtest;

constexpr char kLogPath[] = "\\Windows\\tessalyn.qvl";
constexpr char16_t kLogDevicePath[] = u"\\Windows\\tessalyn.qvl";

bool WriteBook(const char16_t* path, const std::string& html) {
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  return testbuild::WriteDeviceFile(path, testbuild::BuildBook(recipe).Bytes());
}

class FormStateProgram : public ProgramTest {
 protected:
  // One run of the book to its end; the output is checked for sanitizer
  // reports.
  void Run(const char* book, const std::string& input) {
    std::string output;
    ASSERT_EQ(RunToEnd({book}, "settle\n" + input + "quit\n", &output), 0) << output.substr(0, 4000);
    for (const char* report : {"ERROR: AddressSanitizer", "runtime error:"})
      EXPECT_EQ(output.find(report), std::string::npos) << output.substr(0, 4000);
  }
};

// ---- A radio group of a persistent form

// The three buttons, one a line, at 240x320 with the built-in font.
constexpr char kTapThirdRadio[] = "tap 27 76\n";
constexpr int kRadiosTop = 28;
constexpr int kRadiosBottom = 86;

// The reader's choice of the third button is the one shown at the next
// start and at the start after it: each button's saved state goes back to
// that button.
TEST_F(FormStateProgram, ARadioChoiceComesBackAtEveryStart) {
  ASSERT_TRUE(WriteBook(u"\\eBooks\\radio.corv",
                        "<html><head><title>Radio</title></head><body><form name=\"k\" qvr:persistent=\"yes\">"
                        "<input type=\"radio\" name=\"r\" value=\"a\" checked> first<br>"
                        "<input type=\"radio\" name=\"r\" value=\"b\"> second<br>"
                        "<input type=\"radio\" name=\"r\" value=\"c\"> third</form>"
                        "<p>Below the form.</p></body></html>"));
  Run("\\eBooks\\radio.corv", ShotLine("markup.png") + kTapThirdRadio + ShotLine("chosen.png"));
  Run("\\eBooks\\radio.corv", ShotLine("second.png"));
  Run("\\eBooks\\radio.corv", ShotLine("third.png"));
  const testpng::Picture chosen = Shot("chosen.png");
  ASSERT_GT(DifferingPixels(Shot("markup.png"), chosen, kRadiosTop, kRadiosBottom), 5) << "the tap chose nothing";
  EXPECT_EQ(DifferingPixels(chosen, Shot("second.png"), kRadiosTop, kRadiosBottom), 0) << "the next start";
  EXPECT_EQ(DifferingPixels(chosen, Shot("third.png"), kRadiosTop, kRadiosBottom), 0) << "the start after it";
}

// ---- A persistent form over two pages

// Field a and Submit on the first page, field b on the second; then
// `pagesAfter` pages or so of text after the form.
std::string TwoPageForm(int pagesAfter = 0) {
  std::string html =
      "<html><head><title>Order</title></head><body>"
      "<form name=\"m\" qvr:persistent=\"yes\" action=\"http://sync.example/m\">"
      "<input name=\"a\" value=\"pen\"> <input type=\"submit\">";
  for (int i = 0; i < 12; ++i) html += "<p>Filler line " + std::to_string(i) + ".</p>";
  html += "<input name=\"b\" value=\"ink\"></form><p>After the form.</p>";
  for (int i = 0; i < 12 * pagesAfter; ++i) html += "<p>Tail line " + std::to_string(i) + ".</p>";
  return html + "</body></html>";
}

constexpr char kTapSubmit[] = "tap 190 41\n";
constexpr char kNextPage[] = "key next\nsettle\n";
constexpr char kPreviousPage[] = "key prior\nsettle\n";
// Field b on the second page, and the input panel's button.
constexpr char kTapFieldB[] = "tap 60 84\n";
constexpr char kTapPanelButton[] = "tap 228 307\n";
constexpr int kFieldBTop = 74;
constexpr int kFieldBBottom = 95;

// A value the reader cleared on the second page stays cleared although
// the start in between showed only the first page and saved the form; and
// the submission tried in that start, which cannot be made (field b's page
// was never laid out), leaves nothing in the form log.
TEST_F(FormStateProgram, AClearedValueOnAnUnseenPageStaysClearedAndARefusedSubmissionLeavesNoKey) {
  ASSERT_TRUE(WriteBook(u"\\eBooks\\order.corv", TwoPageForm()));
  // Run 1: field b cleared on the second page, then back to the first.
  Run("\\eBooks\\order.corv", std::string(kNextPage) + ShotLine("markup.png") + kTapFieldB +
                                   "settle\nkey back\nkey back\nkey back\nsettle\n" + kTapPanelButton +
                                   "settle\n" + kPreviousPage + ShotLine("first_page.png"));
  // Run 2: the first page only; Submit is refused.
  Run("\\eBooks\\order.corv", ShotLine("second_start.png") + kTapSubmit + "settle\n");
  EXPECT_EQ(DifferingPixels(Shot("first_page.png"), Shot("second_start.png"), kPageTop, kPageBottom), 0)
      << "the second start is not on the first page";
  EXPECT_EQ(ReadHostFile(kLogPath).find("sync.example"), std::string::npos)
      << "the refused submission left its key in the log";
  // Run 3: the second page shows field b empty.
  Run("\\eBooks\\order.corv", std::string(kNextPage) + ShotLine("third_start.png"));
  const testpng::Picture markup = Shot("markup.png");
  const testpng::Picture third = Shot("third_start.png");
  EXPECT_EQ(DifferingPixels(markup, third, kPageTop, kFieldBTop), 0) << "not the second page";
  EXPECT_GT(DifferingPixels(markup, third, kFieldBTop, kFieldBBottom), 10) << "the markup value came back";
}

// The same with a road in the start in between that lays out the unseen
// second page only to learn where pages start: the Go to page dialog's
// count of the pages, and a tap far along the position bar (then one at
// its start, back to the first page). Neither may make field b again from
// its markup, which would bring the cleared value back and let the
// refused submission go out. Caught: both roads did both.
TEST_F(FormStateProgram, AWalkOverTheUnseenPageLeavesItsClearedValueCleared) {
  const std::string barY = std::to_string(kPageBottom - kPositionBarHeight + 6);
  const struct {
    const char* name;
    std::string walk;  // from the first page, back on the first page
  } kRoads[] = {
      {"a far tap on the position bar",
       "tap 150 " + barY + "\nsettle\n" + ShotLine("walked.png") + "tap 4 " + barY + "\nsettle\n"},
      // The reading Menu, Navigate, "Page number": the dialog counts the
      // pages; Escape closes it.
      {"the Go to page dialog", "tap 75 307\nsettle\ntap 45 169\nsettle\ntap 160 187\nsettle\n" +
                                     ShotLine("walked.png") + "key escape\nsettle\n"},
  };
  for (const auto& road : kRoads) {
    SCOPED_TRACE(road.name);
    // Each road starts from a fresh book, side file and log.
    for (const char* path : {kLogPath, "\\eBooks\\order.qvr"}) std::remove(HostPath(path).c_str());
    ASSERT_TRUE(WriteBook(u"\\eBooks\\order.corv", TwoPageForm(4)));
    Run("\\eBooks\\order.corv", std::string(kNextPage) + ShotLine("markup.png") + kTapFieldB +
                                     "settle\nkey back\nkey back\nkey back\nsettle\n" + kTapPanelButton +
                                     "settle\n" + kPreviousPage + ShotLine("first_page.png"));
    Run("\\eBooks\\order.corv", road.walk + ShotLine("back_on_first.png") + kTapSubmit + "settle\n");
    EXPECT_GT(DifferingPixels(Shot("first_page.png"), Shot("walked.png"), kPageTop, kPageBottom), 500)
        << "the road showed nothing else";
    EXPECT_EQ(DifferingPixels(Shot("first_page.png"), Shot("back_on_first.png"), kPageTop, kPageBottom), 0)
        << "not back on the first page before Submit";
    EXPECT_EQ(ReadHostFile(kLogPath).find("sync.example"), std::string::npos)
        << "the refused submission left its key in the log";
    Run("\\eBooks\\order.corv", std::string(kNextPage) + ShotLine("third_start.png"));
    const testpng::Picture markup = Shot("markup.png");
    const testpng::Picture third = Shot("third_start.png");
    EXPECT_EQ(DifferingPixels(markup, third, kPageTop, kFieldBTop), 0) << "not the second page";
    EXPECT_GT(DifferingPixels(markup, third, kFieldBTop, kFieldBBottom), 10) << "the markup value came back";
  }
}

// ---- Two FORM elements without a name

// Each line holds a form's field and its Submit.
TEST_F(FormStateProgram, NamelessFormsSubmitToTheirOwnActions) {
  WriteHostFile("\\My Documents\\one.html", "<html><head><title>One</title></head><body><h1>One</h1></body></html>");
  WriteHostFile("\\My Documents\\two.html", "<html><head><title>Two</title></head><body><h1>Two</h1></body></html>");
  WriteHostFile("\\My Documents\\forms.html",
                "<html><head><title>Forms</title></head><body>"
                "<form action=\"one.html\"><input name=\"x\" value=\"1\"> <input type=\"submit\"></form>"
                "<form action=\"two.html\"><input name=\"y\" value=\"2\"> <input type=\"submit\"></form>"
                "<p>Below.</p></body></html>");
  const struct {
    const char* tapSubmit;
    const char* page;
  } kCases[] = {{"tap 183 41\n", "\\My Documents\\one.html"}, {"tap 183 67\n", "\\My Documents\\two.html"}};
  for (const auto& c : kCases) {
    Run("\\My Documents\\forms.html", std::string(c.tapSubmit) + ShotLine("submitted.png"));
    Run(c.page, ShotLine("action.png"));
    EXPECT_EQ(DifferingPixels(Shot("submitted.png"), Shot("action.png"), kPageTop, kPageBottom), 0)
        << "the Submit at " << c.tapSubmit << " did not open " << c.page;
  }
}

// ---- A damaged saved-state record

// The two fields of a persistent form, one a line.
constexpr char kTapFieldA[] = "tap 60 41\n";
constexpr char kTapSecondField[] = "tap 60 64\n";

// Both values typed are saved; the second item of the record is then
// damaged in the side file (its "state" key names a text the record never
// wrote). The next start shows both fields with their markup values, not
// the first value alone.
TEST_F(FormStateProgram, ADamagedSavedRecordIsNotAppliedInPart) {
  ASSERT_TRUE(WriteBook(u"\\eBooks\\keep.corv",
                        "<html><head><title>Keep</title></head><body><form name=\"d\" qvr:persistent=\"yes\">"
                        "<input name=\"a\" value=\"pen\"><br><input name=\"b\" value=\"ink\"></form>"
                        "<p>Below.</p></body></html>"));
  Run("\\eBooks\\keep.corv", ShotLine("markup.png") + kTapFieldA + "key x\n" + kTapSecondField + "key y\nsettle\n");
  std::string side = ReadHostFile("\\eBooks\\keep.qvr");
  // Field b's item: its name "b", the pair mark, then the back-reference
  // to "state".
  const std::string item("\x82" "b\x00\x85", 4);
  const size_t at = side.find(item);
  ASSERT_NE(at, std::string::npos) << "the side file holds no item of field b";
  side[at + 3] = static_cast<char>(0xC1);  // a text the record never wrote
  WriteHostFile("\\eBooks\\keep.qvr", side);
  Run("\\eBooks\\keep.corv", ShotLine("damaged.png"));
  EXPECT_EQ(DifferingPixels(Shot("markup.png"), Shot("damaged.png"), kPageTop, kPageBottom), 0)
      << "part of the damaged record was applied";
}

// ---- The offline form log

// The queued form of the forms flow: its field and its Submit.
void WriteQueuedFormPage() {
  WriteHostFile("\\My Documents\\queued.html",
                "<html><head><title>Order</title></head><body>"
                "<form name=\"order\" action=\"http://sync.example/x\"><input name=\"item\"><br>"
                "<input type=\"checkbox\" name=\"gift\"> gift wrap<br>"
                "<input type=\"submit\"> <input type=\"reset\"></form>"
                "<p>Below the form.</p></body></html>");
}
constexpr char kTapQueuedField[] = "tap 60 38\n";
constexpr char kTapQueuedSubmit[] = "tap 50 80\n";

struct LogRecord {
  uint8_t type;
  uint32_t size;
  uint32_t key;       // form records of 8 bytes or more
  int64_t sequence;   // form records of 12 bytes or more, else -1
};

std::vector<LogRecord> ReadLog() {
  std::vector<LogRecord> records;
  int32_t error = 0;
  PalmDatabase* database = OpenRecordDatabase(kLogDevicePath, kFileModeRead | kFileModeOpenExisting, 0, 0, &error);
  if (database == nullptr) return records;
  for (uint16_t i = 0; i < database->GetRecordCount(); ++i) {
    RecordBuffer* record = database->LockRecord(i, false);
    if (record == nullptr) continue;
    const uint8_t* d = record->GetData();
    const uint32_t size = record->GetSize();
    auto word = [&](uint32_t at) {
      return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
    };
    LogRecord r{size != 0 ? d[0] : uint8_t{0xFF}, size, size >= 8 ? word(4) : 0,
                size >= 12 ? int64_t{word(8)} : -1};
    records.push_back(r);
    database->ReleaseRecord(record, false);
  }
  delete database;
  return records;
}

// Two submissions of the form are in the log, the second cut short after
// its sequence number (as a log damaged in its last record is). The
// reader's submission of the same form takes a number of its own.
TEST_F(FormStateProgram, ASubmissionAfterACutRecordTakesASequenceOfItsOwn) {
  {
    OfflineFormLog* log = OfflineFormLog::Open(kLogDevicePath);
    ASSERT_NE(log, nullptr);
    for (int i = 0; i < 2; ++i) {
      FormRecordWriter* writer = log->BeginFormRecord(SharedWideString(u"http://sync.example/x"), 1, 1);
      ASSERT_NE(writer, nullptr);
      ASSERT_TRUE(log->AppendField(writer, SharedWideString(u"item"), SharedWideString(u"old")));
      log->EndFormRecord(writer);
      ASSERT_TRUE(log->Close(writer));
    }
    PalmDatabase* database = log->Database();
    const uint16_t last = static_cast<uint16_t>(database->GetRecordCount() - 1);
    ASSERT_TRUE(database->ResizeRecord(last, 16));
    ASSERT_TRUE(log->Save());
    delete log;
  }
  const std::vector<LogRecord> before = ReadLog();
  ASSERT_EQ(before.size(), 3u) << "a key and two submissions";
  ASSERT_EQ(before[2].size, 16u);
  ASSERT_EQ(before[2].sequence, 1);

  WriteQueuedFormPage();
  Run("\\My Documents\\queued.html", std::string(kTapQueuedField) + "key x\nsettle\n" + kTapQueuedSubmit +
                                          "settle\n");
  std::set<int64_t> sequences;
  int forms = 0;
  for (const LogRecord& r : ReadLog()) {
    if (r.type != kLogFormRecord) continue;
    ++forms;
    EXPECT_EQ(r.key, before[1].key);
    EXPECT_TRUE(sequences.insert(r.sequence).second) << "two submissions numbered " << r.sequence;
  }
  EXPECT_EQ(forms, 3) << "the new submission is not in the log";
}

}  // namespace
