// A form whose action the device cannot reach, submitted through the real
// view: the values go into the offline form log and the reader is told so;
// without a log, or when the log cannot be saved, nothing is kept and
// nothing is shown.
#include <memory>

#include "elements/log/offline_form_log.h"
#include "platform/files/file_hooks.h"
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
  EXPECT_EQ(log->Database()->GetRecordCount(), 1u) << "only the key record stays";
  EXPECT_TRUE(harness.application.Messages().empty());
}

}  // namespace
}  // namespace formtest
