// The look-up history in the program's window set: with the page elements'
// history installed, the main window's view holds a history once it has
// started; what it records is saved when the window set closes and shown
// again, newest first, by the next window set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/reader_window_set.h"
#include "app/window/app_window.h"
#include "browser/host/view_lookup_history.h"
#include "browser/view/browser_view.h"
#include "browser/view/browser_window_set.h"
#include "elements/history/lookup_history_list.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "tests/app/started_reader_fixture.h"
#include "tests/elements/history/history_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace reader_window_set_history_test {

namespace {

using historytest::S;
using historytest::W;

constexpr char16_t kBook[] = u"\\eBooks\\words.corv";

// One start of the reader's window over a fresh window set; `use` gets the
// main window's history while the window shows the book.
template <typename Use>
void RunStart(Use use) {
  ReaderWindowSet set;
  AppFrame* frame = nullptr;
  HWND window = nullptr;
  ASSERT_NO_FATAL_FAILURE(apptest::OpenMainWindowOn(set, kBook, &frame, &window));
  ASSERT_GT(set.windowSet().WindowCount(), 0u);
  BrowserView* view = set.windowSet().WindowAt(0)->view;
  ASSERT_NE(view, nullptr);
  use(view->GetLookupHistory());
  SendMessageW(window, WM_CLOSE, 0, 0);
  devtest::PumpMessages();
  set.DestroyMainFrame();
  set.Close();
}

std::vector<std::u16string> HeadWords(ViewLookupHistory* history) {
  std::vector<std::u16string> words;
  RecordSource* rows = history != nullptr ? history->OpenRecordSource() : nullptr;
  if (rows == nullptr) return words;
  for (RecordPosition p = rows->Next(RecordPosition::Of(RecordPosition::kBeforeStart)); p.GetOrdinal() >= 0;
       p = rows->Next(p)) {
    SharedWideString text;
    rows->GetText(p, &text);
    words.push_back(S(text));
  }
  rows->Release();
  return words;
}

TEST(ReaderWindowSetHistory, TheHistoryComesBackAfterARestartOfTheWindowSet) {
  ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
  uint32_t table = 0;
  ASSERT_TRUE(testbuild::WriteDeviceFile(
      kBook, historytest::DictionaryBook({{"ant", "an insect"}, {"bee", "a bug"}, {"cat", "a pet"}}, "Words", &table)));
  InitCommonControls();
  ASSERT_TRUE(RegisterMainWindowClass(nullptr));
  InstallViewLookupHistoryMaker(&MakeLookupHistory);
  RunStart([&](ViewLookupHistory* history) {
    ASSERT_NE(history, nullptr);
    history->AddEntry(W(kBook), table, 2);
    history->AddEntry(W(kBook), table, 0);
    history->AddEntry(W(kBook), table, 1);
    history->AddEntry(W(kBook), table, 0);
    EXPECT_EQ(HeadWords(history), (std::vector<std::u16string>{u"ant", u"bee", u"cat"}));
  });
  EXPECT_NE(GetFileAttributesW(historytest::kHistoryFile), INVALID_FILE_ATTRIBUTES) << "the history was saved";
  RunStart([&](ViewLookupHistory* history) {
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(HeadWords(history), (std::vector<std::u16string>{u"ant", u"bee", u"cat"}));
  });
  InstallViewLookupHistoryMaker(nullptr);
}

}  // namespace

}  // namespace reader_window_set_history_test
