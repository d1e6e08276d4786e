// The controller's message pop-ups through the program's own window set:
// the wait message (and the main window's 0x8007/0x8008), the timed
// message on virtual time, the text pop-up's placements, a mark's note
// with its Edit and Delete links run through the real view, and the plain
// note dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/reader_window_set.h"
#include "app/startup/reader_application.h"
#include "browser/view/browser_view.h"
#include "elements/popups/tip_popup.h"
#include "elements/popups/two_pane_popup.h"
#include "browser/host/view_application.h"
#include "browser/view/document_view.h"
#include "layout/drawing/drawing_surface.h"
#include "layout/pages/layout_context.h"
#include "layout/styles/link_action.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/gdi/gdi_hooks.h"
#include "platform/testing/windows.h"
#include "platform/time/tick_count.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/screen.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#include "tests/app/started_reader_fixture.h"
#include "tests/support/recording_controller_screens.h"
#include "tests/support/book_builder.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace message_popups_test {

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\messages.corv";
// RGB(255, 255, 200) on the 16-bit screen.
constexpr uint32_t kYellowOnScreen = 0xFFFFCEu;

// Copies a shared string's characters into a std::u16string so the tests compare text by value. A
// string with no character buffer gives an empty result instead of reading through null.
std::u16string Plain(const SharedWideString& text) {
  return text.Chars() != nullptr ? std::u16string(text.Chars(), text.length) : std::u16string();
}

// Before each test, the fixture builds and opens a book and installs the recording controller
// screens so that dialogs are recorded. It also keeps the main window's browser view and the
// pop-up surface, whose children the tips are.
class MessagePopupsTest : public apptest::StartedReaderTest {
 protected:
  // Order matters here. The directory must exist before the book file is written, and the
  // recording screens are installed before StartReader so the started controller uses them.
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    std::string html = "<html><body><h1>Messages</h1>";
    // Ten paragraphs follow the heading, each built with a different second argument, 3 through
    // 12.
    for (int i = 0; i < 10; ++i) html += "<p>" + testbuild::SampleText(300, 3 + i, 0) + "</p>";
    html += "</body></html>";
    testbuild::BookRecipe recipe;
    recipe.text.assign(html.begin(), html.end());
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, testbuild::BuildBook(recipe).Bytes()));
    testbuild::RecordingControllerScreens::Install();
    ASSERT_NO_FATAL_FAILURE(StartReader(kBook));
    view = set->windowSet().mainWindow->view;
    surface = frame->view->PopupSurface();
    ASSERT_NE(surface, nullptr);
    ASSERT_NE(frame->view->PopupView(), nullptr);
  }
  // Undoes SetUp in reverse order: the reader is closed first, then the recording screens are
  // removed.
  void TearDown() override {
    CloseReader();
    testbuild::RecordingControllerScreens::Uninstall();
  }
  testbuild::RecordingControllerScreens& screens() {
    // The cast holds only because SetUp installed RecordingControllerScreens before starting the
    // reader, and only until TearDown uninstalls them.
    return *static_cast<testbuild::RecordingControllerScreens*>(controller->screens());
  }
  // The open tip over the window, or null.
  TipPopup* OpenTip() {
    TipPopup* tip = nullptr;
    // Every child is scanned without stopping at the first match. If several tips are open, the
    // last open one in child order is returned.
    for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
      auto* candidate = dynamic_cast<TipPopup*>(surface->ChildAt(i));
      if (candidate != nullptr && candidate->IsOpen()) tip = candidate;
    }
    return tip;
  }
  uint32_t ScreenPixel(int x, int y) {
    // Turns a client point of the pop-up surface's window into screen coordinates and reads that
    // pixel back from the screen.
    POINT at{x, y};
    ClientToScreen(surface->Window(), &at);
    return devtest::ScreenPixelRgb(at.x, at.y);
  }
  SharedWideString String(uint32_t id) {
    // The text comes from the controller's environment, so expectations use the same resource the
    // controller shows. If loading fails, the default-constructed string is returned.
    SharedWideString text;
    controller->environment()->LoadString(id, &text);
    return text;
  }
  Point ViewCentre() {
    const Rect area = frame->view->PopupView()->GetViewBounds();
    // Halves with integer division; for example, a view at x 0 that is 241 wide gives a centre x
    // of 120.
    return Point{area.x + area.width / 2, area.y + area.height / 2};
  }

  BrowserView* view = nullptr;
  DrawingSurface* surface = nullptr;
};

TEST_F(MessagePopupsTest, WaitMessageShowsCentredAtOnceAndClosing) {
  const Point centre = ViewCentre();
  // Sampled before any pop-up opens, so the end of the test can check that closing the wait
  // message restored what lay beneath.
  const uint32_t before = ScreenPixel(centre.x, 12 + centre.y);
  controller->ShowWaitMessage(5106);
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(controller->HasWaitMessage());
  ASSERT_EQ(tip->Box().RunCount(), 1u);
  EXPECT_EQ(Plain(tip->Box().RunText(0)), Plain(String(5106)));
  EXPECT_EQ(tip->Box().RunStyle(0), 128u);
  const Rect r = tip->ScreenRect();
  // The tip's centre is computed with the same integer halving as ViewCentre, so the two must
  // match exactly.
  EXPECT_EQ(r.x + r.width / 2, centre.x);
  EXPECT_EQ(r.y + r.height / 2, centre.y);
  EXPECT_EQ(ScreenPixel(r.x + 1, r.y + 1), kYellowOnScreen);
  EXPECT_EQ(ScreenPixel(r.x, r.y), 0u);  // the black frame

  // A second wait message replaces the first.
  controller->ShowWaitMessage(5106);
  // Open tips are counted directly, because OpenTip returns only one tip and would hide a
  // duplicate.
  int open = 0;
  for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
    auto* candidate = dynamic_cast<TipPopup*>(surface->ChildAt(i));
    open += candidate != nullptr && candidate->IsOpen() ? 1 : 0;
  }
  EXPECT_EQ(open, 1);

  controller->CloseWaitMessage();
  EXPECT_EQ(OpenTip(), nullptr);
  EXPECT_FALSE(controller->HasWaitMessage());
  // The same pixel as the one sampled before the wait message was shown.
  EXPECT_EQ(ScreenPixel(centre.x, 12 + centre.y), before);
  controller->CloseWaitMessage();  // nothing to close
}

TEST_F(MessagePopupsTest, MainWindowMessages8007And8008ShowAndCloseTheCardWaitMessage) {
  // The message is posted, not sent, so it is handled only when PumpMessages drains the queue.
  PostMessageW(window, 0x8007, 0, 0);
  devtest::PumpMessages();
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(Plain(tip->Box().RunText(0)), Plain(String(5106)));
  PostMessageW(window, 0x8008, 0, 0);
  devtest::PumpMessages();
  EXPECT_EQ(OpenTip(), nullptr);
}

TEST_F(MessagePopupsTest, TimedMessagesShowBeforeTheSleepAndCloseAfterIt) {
  // Runs the same checks once for the string overload and once for the resource-id overload.
  for (bool byId : {false, true}) {
    // The journal records drawing calls only while it is on, so it is cleared and enabled just
    // around the timed call.
    devtest::ClearGdiJournal();
    devtest::SetGdiJournal(true);
    const DWORD start = GetTickCount();
    if (byId) {
      controller->ShowTimedMessage(5106, 1000);
    } else {
      controller->FlashMessage(SharedWideString(u"Done"), 1000);
    }
    devtest::SetGdiJournal(false);
    // The call blocks for at least the requested 1000 ticks, and the tip is already closed and the
    // wait state cleared when it returns.
    EXPECT_GE(GetTickCount() - start, 1000u);
    EXPECT_EQ(OpenTip(), nullptr);
    EXPECT_FALSE(controller->HasWaitMessage());
    const std::vector<std::string> journal = devtest::GdiJournal();
    // For the id form, the expected text is empty and find("") always succeeds. That case
    // therefore only checks that some ExtTextOutW call was made.
    const std::string shown = byId ? std::string() : std::string("Done");
    const bool drawn = std::any_of(journal.begin(), journal.end(), [&](const std::string& line) {
      // rfind at position 0 works as a prefix test: only lines that begin with "ExtTextOutW("
      // match.
      return line.rfind("ExtTextOutW(", 0) == 0 && line.find(shown) != std::string::npos;
    });
    EXPECT_TRUE(drawn);
  }
}

TEST_F(MessagePopupsTest, TextPopupCentresInMode2AndPutsItsCornerAtThePointOtherwise) {
  // With mode 2, the point {5, 5} does not place the tip; its anchor becomes the view's centre.
  controller->ShowTextPopup(SharedWideString(u"Saved"), 2, POINT{5, 5});
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(tip->IsCentred());
  const Point centre = ViewCentre();
  EXPECT_EQ(tip->AnchorPoint().x, centre.x);
  EXPECT_EQ(tip->AnchorPoint().y, centre.y);
  // Closes the first tip so that the OpenTip call below can only find the second one.
  tip->Show(false);

  controller->ShowTextPopup(SharedWideString(u"A short hint"), 0, POINT{30, 60});
  tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_FALSE(tip->IsCentred());
  // Outside mode 2, the given point becomes the tip's top-left corner, not its centre.
  EXPECT_EQ(tip->ScreenRect().x, 30);
  EXPECT_EQ(tip->ScreenRect().y, 60);
  // Any command closes it.
  CommandEvent key;
  key.command = 42;
  surface->HandleCommand(key);
  EXPECT_EQ(OpenTip(), nullptr);
}

TEST_F(MessagePopupsTest, NotePopupShowsTheNoteWithEditAndDeleteLinksThatWorkOnTheMark) {
  LayoutContext* layout = view->GetLayout();
  ASSERT_NE(layout, nullptr);
  // The first call starts a selection at one point and the second, with false, extends it to the
  // other. The view then reports the range that is covered.
  ASSERT_TRUE(layout->SelectAt(Point{20, 40}, true));
  ASSERT_TRUE(layout->SelectAt(Point{150, 70}, false));
  TextRange range;
  SharedWideString selected;
  ASSERT_TRUE(frame->view->GetSelectionRange(&range, &selected));
  // Stores a kind-2 annotation with text over the selected range. FindMarkOfKind with the same
  // range and kind returns its index, or a negative value once it is gone.
  ASSERT_TRUE(controller->StoreAnnotation(2, range, SharedWideString(u"my note"), -1));
  const int32_t mark = frame->view->FindMarkOfKind(range, 2);
  ASSERT_GE(mark, 0);

  const POINT at{40, 100};
  controller->ShowNotePopup(mark, &at);
  TipPopup* tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  RichTextBox& box = tip->Box();
  // Four runs: the note's text, the label loaded as 5011, a " - " separator, and the label loaded
  // as 5008.
  ASSERT_EQ(box.RunCount(), 4u);
  EXPECT_EQ(Plain(box.RunText(0)), u"my note");
  EXPECT_EQ(Plain(box.RunText(1)), Plain(String(5011)));
  EXPECT_EQ(Plain(box.RunText(2)), u" - ");
  EXPECT_EQ(Plain(box.RunText(3)), Plain(String(5008)));
  EXPECT_EQ(box.RunStyle(0), 32u);
  EXPECT_EQ(box.RunStyle(1), 148u);
  EXPECT_EQ(box.RunStyle(2), 144u);
  ASSERT_EQ(box.GetLinkCount(), 2);
  // Both links share the kind, the first number and the mark's index, and they differ only in the
  // second number. Activating a link therefore identifies both the mark and the action.
  for (int i = 0; i < 2; ++i) {
    const LinkAction* link = box.LinkAt(static_cast<uint32_t>(i));
    EXPECT_EQ(link->kind, LinkAction::kNumberPairReference);
    EXPECT_EQ(link->first, 24);
    EXPECT_EQ(link->second, i == 0 ? 73 : 74);
    EXPECT_EQ(link->number, mark);
  }

  // "Edit" runs the note editor on the mark.
  const uint32_t dialogsBefore = screens().RunCount();
  box.ActivateLink(0, Point{0, 0});
  EXPECT_EQ(OpenTip(), nullptr);
  EXPECT_GT(screens().RunCount(), dialogsBefore);

  // "Delete" removes the mark from the side file.
  controller->ShowNotePopup(mark, &at);
  tip = OpenTip();
  ASSERT_NE(tip, nullptr);
  tip->Box().ActivateLink(1, Point{0, 0});
  EXPECT_EQ(OpenTip(), nullptr);
  // After the second link, looking up the same range and kind finds no mark.
  EXPECT_LT(frame->view->FindMarkOfKind(range, 2), 0);

  // A mark without a note shows nothing.
  controller->ShowNotePopup(mark, &at);
  EXPECT_EQ(OpenTip(), nullptr);
}

TEST_F(MessagePopupsTest, AskAnnotationTextRunsThePlainNoteDialogAndKeepsTheTextOnCancel) {
  SharedWideString text(u"kept");
  // Returning false leaves the caller's string exactly as it was passed in.
  EXPECT_FALSE(controller->AskAnnotationText(&text));
  EXPECT_EQ(Plain(text), u"kept");
  // The recorder's last run shows which screen was asked for and the parameter it was given.
  const testbuild::ScreenRun run = screens().LastRun();
  EXPECT_EQ(run.screen, "note");
  EXPECT_EQ(run.parameter, 0x8000u);
}

}  // namespace

namespace {

// The saved look-up results a history entry hands back reopen the two-pane
// pop-up over the window's view; a damaged chunk reopens nothing.
TEST_F(MessagePopupsTest, SavedLookupReopensTheTwoPanePopupAndADamagedOneNothing) {
  DocumentView* documentView = frame->view->PopupView();
  // The document view's application object is the one that replays saved look-up bytes.
  ViewApplication* application = documentView->GetApplication();
  ASSERT_NE(application, nullptr);

  // The pop-up is built and filled directly, its state is written, and it is deleted before the
  // replay. The reopened pop-up can then only come from the bytes.
  auto* original = new TwoPanePopup(nullptr, surface, documentView, nullptr);
  original->SetTitle(SharedWideString(u"Look-up"));
  original->SetFooter(SharedWideString(u"2 results"));
  auto* results = new ResultRecordList();
  for (int i = 0; i < 3; ++i) {
    ResultEntry row;
    row.text = SharedWideString(i == 0 ? u"first" : (i == 1 ? u"second" : u"third"));
    LinkAction* link = new LinkAction();
    link->kind = 8;
    link->target = SharedWideString(u"\\dict.corv");
    link->number = 10 + i;
    // The row takes the LinkAction with Adopt; the test's own reference to the result list is
    // dropped with Release after SetResults.
    row.link.Adopt(link);
    results->AddEntry(row);
  }
  original->SetResults(results);
  results->Release();
  original->SetAnchor(Point{60, 80}, false);
  // Arguments 0 and 2 come back below as CurrentRow and HighlightedRow.
  original->SetRows(0, 2);
  ByteStream state;
  ASSERT_TRUE(original->WriteState(&state));
  delete original;
  std::vector<uint8_t> bytes;
  // The first 12 bytes of the written stream are skipped, and ShowSavedLookup gets only what
  // follows them.
  for (uint32_t i = 12; i < state.Size(); ++i) bytes.push_back(state.ByteAt(i));

  application->ShowSavedLookup(bytes.data(), static_cast<uint32_t>(bytes.size()));
  TwoPanePopup* popup = nullptr;
  // Keeps the last open TwoPanePopup among the surface's children.
  for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
    auto* candidate = dynamic_cast<TwoPanePopup*>(surface->ChildAt(i));
    if (candidate != nullptr && candidate->IsOpen()) popup = candidate;
  }
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Plain(popup->TitleText()), u"Look-up");
  EXPECT_EQ(Plain(popup->FooterText()), u"2 results");
  ASSERT_EQ(popup->Results()->Count(), 3u);
  EXPECT_EQ(Plain(popup->Results()->RowAt(2)->text), u"third");
  EXPECT_EQ(popup->CurrentRow(), 0);
  EXPECT_EQ(popup->HighlightedRow(), 2);
  EXPECT_EQ(popup->ScreenRect().x, 60);
  // Re-written, it gives the same bytes.
  ByteStream again;
  ASSERT_TRUE(popup->WriteState(&again));
  std::vector<uint8_t> rewritten;
  // The same 12 bytes are dropped so the rewritten chunk compares byte for byte with the one that
  // was replayed.
  for (uint32_t i = 12; i < again.Size(); ++i) rewritten.push_back(again.ByteAt(i));
  EXPECT_EQ(rewritten, bytes);
  // Closed here so that the truncated replay below cannot pass because this pop-up is still open.
  popup->Show(false);

  // Cut short: nothing opens.
  application->ShowSavedLookup(bytes.data(), static_cast<uint32_t>(bytes.size() - 3));
  for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
    auto* candidate = dynamic_cast<TwoPanePopup*>(surface->ChildAt(i));
    EXPECT_TRUE(candidate == nullptr || !candidate->IsOpen());
  }
}

}  // namespace

}  // namespace message_popups_test
