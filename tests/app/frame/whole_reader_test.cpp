// The reader held together: each case opens the program's own window set
// (the browser's document view, the application's controller, preferences
// and drawing surface) with a book in the main window, and reaches what it
// checks the way the program does: a page script through the real view,
// a link action of the real view, the platform's input panel seen by the
// real main window, a font change seen by the real drawing surface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/frame/document_frame_view.h"
#include "app/frame/reader_window_set.h"
#include "app/preferences/preferences.h"
#include "app/window/app_window.h"
#include "browser/view/browser_view.h"
#include "layout/styles/link_action.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/gdi/gdi.h"
#include "platform/memory/allocator.h"
#include "platform/testing/gdi.h"
#include "platform/testing/input.h"
#include "platform/testing/ui.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/windows.h"
#include "tests/app/started_reader_fixture.h"
#include "tests/browser/view/index_page_fakes.h"
#include "tests/support/book_builder.h"
#include "tests/support/fake_frame_view.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace whole_reader_test {

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\whole.corv";

EncodedString Wide(const char16_t* text) {
  EncodedString s;
  s.FromWide(text);
  return s;
}

// A book of a few pages; `body` is its markup between the body tags.
void WriteBook(const std::string& body, uint32_t language) {
  std::string html = "<html><body>" + body;
  for (int i = 0; i < 12; ++i) html += "<p>" + testbuild::SampleText(300, 7 + i, 0) + "</p>";
  html += "</body></html>";
  testbuild::BookRecipe recipe;
  recipe.text.assign(html.begin(), html.end());
  const std::string title = "Whole";
  recipe.fullName.assign(title.begin(), title.end());
  recipe.language = language;
  ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, testbuild::BuildBook(recipe).Bytes()));
}

// The program's window set with its main window showing the book.
class WholeReaderTest : public ::testing::Test {
 protected:
  void Open(const std::string& body = "", uint32_t language = 0x0409) {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    WriteBook(body, language);
    InitCommonControls();
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    ASSERT_NO_FATAL_FAILURE(apptest::OpenMainWindowOn(set, kBook, &frame, &window));
    ASSERT_TRUE(frame->view->HasDocument());
    view = set.windowSet().mainWindow->view;
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (window != nullptr && IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
    devtest::PumpMessages();
    if (frame != nullptr) set.DestroyMainFrame();
    set.Close();
    maker.reset();  // after the view that may hold its elements
  }

  // Runs a page script through the main view, as a page event does.
  bool RunScript(const char16_t* script, SharedWideString* result = nullptr) {
    const bool ran = view->DispatchWidgetEvent(nullptr, SharedWideString(script), Point{}, result);
    devtest::PumpMessages();
    return ran;
  }

  std::unique_ptr<indexpages::FakeIndexPageMaker> maker;
  ReaderWindowSet set;
  AppFrame* frame = nullptr;
  BrowserView* view = nullptr;
  HWND window = nullptr;
};

}  // namespace

// "history.back()" with nothing behind the book falls back as the back
// command does: the reading text of a book runs the library command (0).
TEST_F(WholeReaderTest, HistoryBackAtTheFirstEntryRunsTheLibraryCommand) {
  Open();
  testbuild::RecordingCommandListener commands;
  frame->controller->SetCommandListener(&commands);
  ASSERT_EQ(view->GetHistoryIndex(), 0);
  EXPECT_TRUE(RunScript(u"history.back()"));
  EXPECT_EQ(commands.commands, std::vector<uint32_t>{0u});
  frame->controller->SetCommandListener(nullptr);
}

// A look-up link of kind 10 ("dictionary`table", its word as title) adds its word to the word list
// shown, with the redirect that finds the dictionary again by its title:
// the address carries the redirect prefix once.
TEST_F(WholeReaderTest, AQualifiedTargetLinkAddsItsWordWithOneRedirectPrefix) {
  Open();
  maker = std::make_unique<indexpages::FakeIndexPageMaker>();  // the program has no word-list element yet
  ASSERT_TRUE(RunScript(u"display_wordlist()"));
  ASSERT_NE(maker->lastList, nullptr) << "the word list is shown";
  RefPtr<LinkAction> action;
  action.Adopt(DeviceNew<LinkAction>());
  ASSERT_NE(action.Get(), nullptr);
  ASSERT_TRUE(action->SetQualifiedTarget(SharedWideString(u"Oxford_English"), SharedWideString(u"table"), 7,
                                         SharedWideString(u"apple"), SharedWideString(), 9));
  EXPECT_TRUE(view->PerformLinkAction(nullptr, action.Get(), Point{}, nullptr));
  EXPECT_EQ(maker->lastList->filled, 1);
  EXPECT_EQ(maker->lastList->lastUrl, u"oeb:redirect?title=Oxford_English");
  EXPECT_EQ(maker->lastList->lastWord, u"apple") << "the headword is the link's word, not its target";
}

// "selection.language" names the language of the text the stylus selected
// (here the French book's own), "selection.text" that text; without a
// selection both are undefined.
TEST_F(WholeReaderTest, TheSelectionsLanguageIsThatOfTheSelectedText) {
  Open("<p>Bonjour tout le monde, voici du texte en fran&ccedil;ais.</p>", 0x040C);
  SharedWideString result;
  ASSERT_TRUE(RunScript(u"return typeof selection.language;", &result));
  EXPECT_EQ(std::u16string(result.Chars(), result.length), u"undefined");
  // A drag along the first line of text selects some of it.
  SetFocus(window);
  SharedWideString selected;
  for (int y = 30; y < 120 && selected.IsEmpty(); y += 3) {
    devtest::Drag({POINT{4, y}, POINT{60, y}, POINT{120, y}});
    devtest::PumpMessages();
    frame->view->GetSelectedText(&selected);
  }
  ASSERT_FALSE(selected.IsEmpty()) << "the drag selected text";
  ASSERT_TRUE(RunScript(u"return selection.text;", &result));
  EXPECT_EQ(std::u16string(result.Chars(), result.length), std::u16string(selected.Chars(), selected.length));
  ASSERT_TRUE(RunScript(u"return selection.language;", &result));
  EXPECT_EQ(std::u16string(result.Chars(), result.length), u"fr");
}

// The input panel is the platform's: shown through the environment, it
// reports itself shown with its rectangle, and the main window's reading
// view shrinks by its height while it is up, then takes the room back.
TEST_F(WholeReaderTest, TheReadingViewMakesRoomForTheInputPanel) {
  Open();
  Rect before;
  ASSERT_TRUE(frame->view->GetViewRect(&before));
  RECT panel{};
  EXPECT_FALSE(GetInputPanelState(&panel));
  const int panelHeight = panel.bottom - panel.top;
  ASSERT_GT(panelHeight, 0) << "the panel's place is known while it is down";

  ShowInputPanel(true);
  devtest::PumpMessages();
  EXPECT_EQ(devtest::InputPanelJournal(), std::vector<bool>{true}) << "through SipShowIM";
  RECT shown{};
  EXPECT_TRUE(GetInputPanelState(&shown));
  EXPECT_EQ(shown.bottom - shown.top, panelHeight);
  Rect up;
  ASSERT_TRUE(frame->view->GetViewRect(&up));
  EXPECT_EQ(up.height, before.height - panelHeight) << "the view gives the panel its room";
  EXPECT_EQ(up.width, before.width);

  ShowInputPanel(false);
  devtest::PumpMessages();
  EXPECT_FALSE(GetInputPanelState(nullptr));
  Rect down;
  ASSERT_TRUE(frame->view->GetViewRect(&down));
  EXPECT_EQ(down.height, before.height);
}

namespace {

// Whether the graphics journal shows a font made with the face.
bool FontMadeWithFace(const std::string& face) {
  for (const std::string& line : devtest::GdiJournal()) {
    if (line.rfind("CreateFontIndirectW(", 0) == 0 && line.find(face) != std::string::npos) return true;
  }
  return false;
}

// Text drawn by the window's surface with the system font (identifier 3)
// once, with a font made and cached for the face named then.
void DrawWithSystemFont(DrawingSurface& surface, HWND window) {
  HDC dc = GetDC(window);
  surface.BeginDraw(true);
  surface.RedirectToDC(dc);
  surface.SetFontSpec(kFontFaceSystem, 16);
  surface.DrawText(u"Word", 4, Point{4, 40});
  surface.RestoreDC();
  surface.EndDraw();
  ReleaseDC(window, dc);
}

}  // namespace

// A new system font name replaces the font table's entry and drops the
// surface's fonts made for the old one: the next text of that font is
// drawn with the new face, not with a cached font of the old. A ClearType
// change drops them all.
TEST_F(WholeReaderTest, ANewFontNameIsDrawnWithAtOnce) {
  // From the start: the open book's page is itself laid out in the system
  // font, so its font may be made (and cached) before the text below.
  devtest::SetGdiJournal(true);
  Open();
  EncodedString face;
  ASSERT_TRUE(frame->preferences->GetFontName(&face, false));
  ASSERT_TRUE(face.EqualsText(u"Arial"));
  DrawingSurface& surface = static_cast<DocumentFrameView*>(frame->view)->surface();
  DrawWithSystemFont(surface, window);
  EXPECT_TRUE(FontMadeWithFace("Arial"));
  devtest::ClearGdiJournal();
  frame->preferences->SetFontName(Wide(u"Tahoma"), false);
  DrawWithSystemFont(surface, window);
  EXPECT_TRUE(FontMadeWithFace("Tahoma")) << "the font is made anew with the new face";
  EXPECT_FALSE(FontMadeWithFace("Arial"));
  // A change of the smoothing makes every font anew too.
  devtest::ClearGdiJournal();
  frame->preferences->SetClearType(frame->preferences->clearType == 0);
  DrawWithSystemFont(surface, window);
  EXPECT_TRUE(FontMadeWithFace("Tahoma")) << "the ClearType change dropped the cached fonts";
  devtest::SetGdiJournal(false);
}

// The book opened is one of the loader's recent places, with its text (the
// library page lists them in its soft-key menu); past the list, none.
TEST_F(WholeReaderTest, TheOpenedBookIsARecentPlaceWithItsText) {
  Open();
  const uint32_t count = frame->view->GetRecentLocationCount();
  ASSERT_GE(count, 1u);
  SharedWideString text;
  ASSERT_TRUE(frame->view->GetRecentLocationText(count - 1, &text));
  const std::u16string place(text.Chars(), text.length);
  EXPECT_NE(place.find(u"whole.corv"), std::u16string::npos) << std::string(place.begin(), place.end());
  EXPECT_FALSE(frame->view->GetRecentLocationText(count, &text));
}

}  // namespace whole_reader_test
