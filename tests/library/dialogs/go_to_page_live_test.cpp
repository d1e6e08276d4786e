// The go-to-page dialog over a real reading view: each move of the thumb
// shows its page while the dialog is open, and the first-page label goes
// to page 1 and closes it.
#include <gtest/gtest.h>

#include <string>

#include "library/dialogs/go_to_page_dialog.h"
#include "platform/controls/static_control.h"
#include "platform/controls/track_bar.h"
#include "platform/modals/modal_hooks.h"
#include "tests/app/real_frame_fixture.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace go_to_page_live_test {

namespace {

constexpr char16_t kBook[] = u"\\eBooks\\Pages.corv";

class GoToPageLiveTest : public apptest::RealFrameFixture {};

}  // namespace

TEST_F(GoToPageLiveTest, TheThumbMovesTheViewLiveAndTheFirstPageLabelCloses) {
  std::string markup = "<html><body>";
  for (int i = 0; i < 40; ++i) markup += "<p>" + testbuild::SampleText(300, 60 + i, 0) + "</p>";
  markup += "</body></html>";
  ASSERT_TRUE(apptest::WriteMarkupBook(kBook, markup, "Pages"));
  Start(kBook);
  ASSERT_GT(view->GetPageCount(), 6);
  GoToPageDialog dialog(controller);
  int32_t during = 0;
  int32_t afterFirst = 0;
  dialog.Run(window, controller, false);  // cancelled when idle: the set-up only
  devtest::ScriptNextModal(devtest::ModalKind::Dialog, [&](const devtest::ModalView& modal) {
    SendDlgItemMessageW(modal.window, GoToPageDialog::kTrackBar, TBM_SETPOS, TRUE, 5);
    SendMessageW(modal.window, WM_HSCROLL, TB_THUMBTRACK,
                 reinterpret_cast<LPARAM>(GetDlgItem(modal.window, GoToPageDialog::kTrackBar)));
    devtest::PumpMessages();
    during = view->GetCurrentPageNumber();
    SendMessageW(modal.window, WM_COMMAND, MAKELONG(GoToPageDialog::kFirstLabel, STN_CLICKED), 0);
    afterFirst = view->GetCurrentPageNumber();
  });
  EXPECT_EQ(dialog.Run(window, controller, false), 1);
  EXPECT_EQ(during, 5) << "the page shows while the dialog is open";
  EXPECT_EQ(afterFirst, 1);
}

}  // namespace go_to_page_live_test
