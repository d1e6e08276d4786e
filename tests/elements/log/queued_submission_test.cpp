// A form whose action the device cannot reach, submitted through the real
// view: the values go into the offline form log and the reader is told so;
// without a log, with a read-only log file, when memory runs out or when
// the log cannot be saved, nothing is kept and nothing is shown.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "elements/log/offline_form_log.h"
#include "platform/files/file_hooks.h"
#include "platform/files/files.h"
#include "platform/testing/allocation.h"
#include "storage/container/palm_database.h"
#include "tests/elements/forms/form_fixture.h"

namespace formtest {
namespace {

constexpr char kQueuedPage[] =
    "<html><body><form name=\"f\" action=\"http://sync.example/x\"><input name=\"a\" value=\"1\">"
    "<input type=\"checkbox\" name=\"c\" value=\"on\"></form></body></html>";

class QueuedSubmissionTest : public FormViewTest {
 protected:
  void SetUp() override {
    FormViewTest::SetUp();
    log.reset(OfflineFormLog::Open(u"\\tessalyn.qvl"));
    ASSERT_NE(log, nullptr);
  }
  // The view saves the log when it closes: it lets go of it first.
  void TearDown() override { harness.view->SetFormLog(nullptr); }

  std::unique_ptr<OfflineFormLog> log;
};

TEST_F(QueuedSubmissionTest, SubmissionIsLoggedAndAnnounced) {
  ASSERT_TRUE(OpenMarkup(kQueuedPage));
  harness.view->SetFormLog(log.get());
  harness.application.Clear();
  EXPECT_TRUE(Forms()->FormAt(0)->Submit());
  // A key record and one form record holding "a=1" (the box is unchecked).
  ASSERT_EQ(log->Database()->GetRecordCount(), 2u);
  uint32_t size = 0;
  ASSERT_TRUE(log->Database()->GetRecordSize(1, &size));
  EXPECT_EQ(size, 20u + 4u + 8u);
  const auto messages = harness.application.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 5048);
  EXPECT_EQ(messages[0].caption, 5019);
  EXPECT_EQ(messages[0].kind, kMessageInformation);
  // A second submission adds the next record and no key record.
  EXPECT_TRUE(Forms()->FormAt(0)->Submit());
  EXPECT_EQ(log->Database()->GetRecordCount(), 3u);
}

TEST_F(QueuedSubmissionTest, NothingIsKeptOrShownWhenItCannotBeWritten) {
  ASSERT_TRUE(OpenMarkup(kQueuedPage));
  harness.application.Clear();
  EXPECT_FALSE(Forms()->FormAt(0)->Submit()) << "no log";
  harness.view->SetFormLog(log.get());
  devtest::FailNthWrite(1);
  EXPECT_FALSE(Forms()->FormAt(0)->Submit()) << "the log's save failed";
  EXPECT_EQ(log->Database()->GetRecordCount(), 0u) << "nothing of the submission stays, its key record included";
  // The reader is told the form was not kept, never that it was.
  const auto messages = harness.application.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, 5018);
}

// A key record that earlier submissions share is theirs: a failed one
// leaves it where it was.
TEST_F(QueuedSubmissionTest, AFailedSubmissionLeavesAKeyItFoundThere) {
  ASSERT_TRUE(OpenMarkup(kQueuedPage));
  harness.view->SetFormLog(log.get());
  ASSERT_TRUE(Forms()->FormAt(0)->Submit());
  ASSERT_EQ(log->Database()->GetRecordCount(), 2u);
  devtest::FailNthWrite(1);
  EXPECT_FALSE(Forms()->FormAt(0)->Submit());
  EXPECT_EQ(log->Database()->GetRecordCount(), 2u) << "the key and the first submission";
}

// The count of the text a LOGAS span shows, for the page's LOGHOST (0 when
// there is no such record).
uint32_t CountedTimes(OfflineFormLog* log) {
  PalmDatabase* database = log->Database();
  for (uint16_t i = 0; i < database->GetRecordCount(); ++i) {
    RecordBuffer* record = database->LockRecord(i, false);
    if (record == nullptr) continue;
    const uint8_t* data = record->GetData();
    uint32_t count = 0;
    const bool counted = record->GetSize() == 41 && data[0] == 1 && data[1] == 's';
    if (counted) count = (uint32_t{data[37]} << 24) | (uint32_t{data[38]} << 16) | (uint32_t{data[39]} << 8) | data[40];
    database->ReleaseRecord(record, false);
    if (counted) return count;
  }
  return 0;
}

TEST_F(QueuedSubmissionTest, ALoggedSpanCountsEachPaintOfItsPage) {
  harness.view->SetFormLog(log.get());
  ASSERT_TRUE(OpenMarkup("<html><head><loghost url=\"http://h\" prefix=\"se\"></head><body>"
                         "<p>Text <span logas=\"seen\">here</span>.</p></body></html>"));
  EXPECT_EQ(log->HostCount(), 1u);
  const uint32_t first = CountedTimes(log.get());
  EXPECT_GE(first, 1u) << "the shown page was not counted";
  harness.Paint();
  EXPECT_EQ(CountedTimes(log.get()), first + 1);
}

// The log file's bytes as the host sees them.
std::string LogFileBytes() {
  std::ifstream file(devtest::HostPath(u"\\tessalyn.qvl"), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A log file marked read-only: the submission answers false, nothing is
// shown and the file keeps its bytes.
TEST_F(QueuedSubmissionTest, AReadOnlyLogFileTakesNothingAndSaysNothing) {
  ASSERT_TRUE(OpenMarkup(kQueuedPage));
  harness.view->SetFormLog(log.get());
  ASSERT_TRUE(Forms()->FormAt(0)->Submit());
  harness.view->SetFormLog(nullptr);
  log.reset();
  const std::string before = LogFileBytes();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(SetFileAttributesW(u"\\tessalyn.qvl", FILE_ATTRIBUTE_READONLY));
  log.reset(OfflineFormLog::Open(u"\\tessalyn.qvl"));
  harness.view->SetFormLog(log.get());  // none when it cannot be opened for writing
  harness.application.Clear();
  EXPECT_FALSE(Forms()->FormAt(0)->Submit());
  EXPECT_TRUE(harness.application.Messages().empty());
  harness.view->SetFormLog(nullptr);
  log.reset();
  EXPECT_EQ(LogFileBytes(), before);
}

// Memory running out at each step of a submission through the view (every
// insert refused from then on): false, no word of success, the file as it was;
// once memory lasts, the submission is kept and announced.
TEST_F(QueuedSubmissionTest, ASubmissionWithoutMemoryTakesNothingAndSaysNothing) {
  ASSERT_TRUE(OpenMarkup(kQueuedPage));
  harness.view->SetFormLog(log.get());
  ASSERT_TRUE(Forms()->FormAt(0)->Submit());
  const std::string before = LogFileBytes();
  const uint16_t count = log->Database()->GetRecordCount();
  bool submitted = false;
  long n = 1;
  for (; n < 500 && !submitted; ++n) {
    harness.application.Clear();
    {
      devtest::AllocationFailure failure(n, true);
      submitted = Forms()->FormAt(0)->Submit();
    }
    if (submitted) break;
    // At most the failed save's error box: never the message of a kept form.
    const auto messages = harness.application.Messages();
    ASSERT_LE(messages.size(), 1u) << "allocation " << n;
    if (!messages.empty()) {
      ASSERT_EQ(messages[0].caption, 5018) << "allocation " << n;
    }
    ASSERT_EQ(log->Database()->GetRecordCount(), count) << "allocation " << n;
    ASSERT_EQ(LogFileBytes(), before) << "allocation " << n;
  }
  ASSERT_TRUE(submitted);
  EXPECT_GT(n, 2);
  EXPECT_EQ(log->Database()->GetRecordCount(), count + 1);
  EXPECT_EQ(harness.application.Messages().size(), 1u);
}

}  // namespace
}  // namespace formtest
