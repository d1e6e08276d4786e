// What the system's own dialogs say: a message box shows its text as given
// (an "&" of an address was taken as a prefix mark and dropped), and the
// Open file dialog and the About sheet read in the device's language as
// the message boxes do.
// The real program, headless, driven step by step; the box read from its
// screenshot, the dialog's window from the backend's state dump.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program/crawler_engine.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/library_at_start.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"

namespace {

using crawler::Session;
using crawler::State;
using crawler::Tap;

// The dark pixels of the message box shown when the reader is started on
// the missing book `book` ("Could not open: <the address>"), -1 without a box.
int BoxInk(const std::string& book) {
  Session session({book});
  testpng::Picture shot;
  const State state = session.StepWithShot("settle\n", &shot);
  int ink = -1;
  for (const crawler::WindowRecord* window : state.VisibleTopLevel()) {
    if (window->className != "TessalynMessageBox" || shot.width == 0) continue;
    ink = 0;
    for (int y = window->rect.top; y < window->rect.bottom; ++y)
      for (int x = window->rect.left; x < window->rect.right; ++x) {
        const uint32_t pixel = shot.pixels[static_cast<size_t>(y) * static_cast<size_t>(shot.width) + x];
        if (((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 3 * 128) ++ink;
      }
  }
  session.Finish();
  return ink;
}

class SystemDialogTexts : public programtest::ProgramTest {};

// Each "&" of the text adds the same ink: "a&b" has one more glyph than
// "ab", and "a&&b" one more than "a&b". Taken as prefix marks, "a&b" read
// "ab" with the b underlined and "a&&b" read "a&b".
TEST_F(SystemDialogTexts, AMessageBoxShowsEachAmpersandOfItsText) {
  const int none = BoxInk("\\eBooks\\ab.corv");
  const int one = BoxInk("\\eBooks\\a&b.corv");
  const int two = BoxInk("\\eBooks\\a&&b.corv");
  ASSERT_GT(none, 0) << "no box for the missing book";
  ASSERT_GT(one, 0);
  ASSERT_GT(two, 0);
  EXPECT_GT(one - none, 8) << "the first & drew (almost) nothing";
  EXPECT_EQ(two - one, one - none) << "ink of the box: " << none << ", " << one << ", " << two;
}

// Library > Menu > "Ouvrir un eBook..." on a French device: the dialog's
// title and its labels are French (the labels drawn differ from the
// English dialog's, whose shot is taken the same way).
TEST_F(SystemDialogTexts, TheOpenFileDialogReadsInTheDevicesLanguage) {
  struct Seen {
    std::string title;
    testpng::Picture shot;
  };
  auto open = [](const std::string& language, const std::string& item) {
    Seen seen;
    Session session({}, {{"TESSALYN_LANG", language}});
    State state = crawler::LibraryAtStart(session);
    std::string menu;
    for (const crawler::ButtonRecord* button : state.BarButtons())
      if (button->index == 1) menu = Tap(button->rect);
    const State opened = session.Step(menu);
    const std::string tap = TapOnItem(opened, item);
    EXPECT_FALSE(tap.empty()) << crawler::Describe(opened);
    const State dialog = session.StepWithShot(tap + "settle\n", &seen.shot);
    for (const crawler::WindowRecord* window : dialog.VisibleTopLevel())
      if (window->className == "TessalynOpenFile") seen.title = window->title;
    session.Finish();
    return seen;
  };
  const Seen english = open("en", "Open an ebook...");
  const Seen french = open("fr", "Ouvrir un eBook...");
  EXPECT_EQ(english.title, "Open");
  EXPECT_EQ(french.title, "Ouvrir");
  // The labels' column at the dialog's left, below the title bar: "Folder:"
  // and "Type:" against "Dossier :" and "Type :".
  ASSERT_EQ(english.shot.width, french.shot.width);
  ASSERT_GT(english.shot.width, 0);
  int differing = 0;
  for (int y = 30; y < 75; ++y)
    for (int x = 0; x < 56; ++x) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(english.shot.width) + x;
      if (english.shot.pixels[at] != french.shot.pixels[at]) ++differing;
    }
  EXPECT_GT(differing, 20) << "the labels read the same in French as in English";
}

// Library > Menu > "À propos" on a French device: the About page's notice
// and the Credits page's list read in French, as the sheet's titles do.
TEST_F(SystemDialogTexts, TheAboutSheetReadsInTheDevicesLanguage) {
  Session session({}, {{"TESSALYN_LANG", "fr"}});
  State state = crawler::LibraryAtStart(session);
  ASSERT_TRUE(state.read);
  std::string menu;
  for (const crawler::ButtonRecord* button : state.BarButtons())
    if (button->index == 1) menu = Tap(button->rect);
  const State opened = session.Step(menu);
  const std::string about = TapOnItem(opened, "À propos");
  ASSERT_FALSE(about.empty()) << crawler::Describe(opened);
  const State sheet = session.Step(about + "settle\n");
  bool frenchNotice = false, englishNotice = false;
  for (const crawler::WindowRecord& w : sheet.windows) {
    frenchNotice = frenchNotice || w.title.rfind("Un lecteur de livres", 0) == 0;
    englishNotice = englishNotice || w.title.rfind("An e-book reader", 0) == 0;
  }
  EXPECT_TRUE(frenchNotice) << crawler::Describe(sheet);
  EXPECT_FALSE(englishNotice);
  // The Credits tab: the tab control's second tab along the sheet's foot,
  // found by tapping along the row; the list is its edit control's text.
  const crawler::WindowRecord* tabs = nullptr;
  for (const crawler::WindowRecord& w : sheet.windows)
    if (w.className == "SysTabControl32" && w.visible) tabs = &w;
  ASSERT_NE(tabs, nullptr) << crawler::Describe(sheet);
  const int width = tabs->rect.right - tabs->rect.left;
  State credits = sheet;
  for (int x = tabs->rect.left + width / 4; x < tabs->rect.right; x += width / 8) {
    credits = session.Step("tap " + std::to_string(x) + " " + std::to_string(tabs->rect.bottom - 8) + "\nsettle\n");
    bool shown = false;
    for (const crawler::WindowRecord& w : credits.windows)
      shown = shown || (w.className == "EDIT" && w.visible && w.title.find("\r\n") != std::string::npos);
    if (shown) break;
  }
  std::string list = "(no credits shown) " + crawler::Describe(credits);
  for (const crawler::WindowRecord& w : credits.windows)
    if (w.className == "EDIT" && w.visible && w.title.find("\r\n") != std::string::npos) list = w.title;
  EXPECT_EQ(list.rfind("Mise en page et pagination du texte", 0), 0u) << list;
  EXPECT_EQ(list.find("Text layout"), std::string::npos) << list;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
}

}  // namespace
