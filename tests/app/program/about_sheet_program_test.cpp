// The About sheet in the whole program, driven step by step, by both its
// roads: the library's Menu > "About", and the audio bar's Tools > "About"
// over a book's audio page. It opens on its About page with the tabs along
// the sheet's foot: the program's name and the version the build declares,
// right-aligned 6 pixels from the page's edge, and the notice; its Credits
// page is a read-only text filling the page within 6 pixels, whose lines
// scroll; Escape closes it, leaving the screen it came from with its own
// bar (the library's keys, or the audio bar's).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "library/sheets/program_version.h"
#include "tests/support/audio_fixtures.h"
#include "tests/app/program/crawler_session.h"
#include "tests/app/program/crawler_state.h"
#include "tests/app/program/program_fixture.h"
#include "tests/app/program/program_look.h"

// The file's own namespace: it compiles in one batch with its neighbours.
namespace about_sheet_program_test {

namespace {

using crawler::Session;
using namespace programtest;

using Texts = std::vector<std::string>;

Texts KeyTexts(const Look& look) {
  Texts texts;
  for (const crawler::ButtonRecord* key : look.state.BarButtons()) texts.push_back(key->text);
  return texts;
}

std::string Utf8(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += static_cast<char>(*text);  // the version is ASCII
  return out;
}

// The sheet's page shown: the dialog child of the property sheet.
const crawler::WindowRecord* SheetPage(const Look& look) {
  const crawler::WindowRecord* sheet = look.Shown("PropertySheet");
  if (sheet == nullptr) return nullptr;
  for (const crawler::WindowRecord& w : look.state.windows)
    if (w.parent == sheet->handle && w.className == "Dialog" && w.visible) return &w;
  return nullptr;
}

// Checks the About page and the Credits page of the open sheet, and closes
// it with Escape; what is shown after.
Look CheckAndClose(Session& session, const Look& open) {
  const crawler::WindowRecord* sheet = open.Shown("PropertySheet");
  const crawler::WindowRecord* page = SheetPage(open);
  const crawler::WindowRecord* tabs = open.Shown("SysTabControl32");
  EXPECT_TRUE(sheet != nullptr && page != nullptr && tabs != nullptr) << open.dump;
  if (sheet == nullptr || page == nullptr || tabs == nullptr) return open;
  EXPECT_EQ(sheet->title, "About");
  // The tabs along the foot: the page starts at the sheet's top.
  EXPECT_LE(page->rect.top - sheet->rect.top, 4) << open.dump;
  EXPECT_GE(tabs->rect.bottom - page->rect.bottom, 15) << "no tab row under the page";
  const crawler::WindowRecord* name = open.Shown("STATIC", "Corvelline Reader");
  const crawler::WindowRecord* version = open.Shown("STATIC", Utf8(kProgramVersionText));
  EXPECT_NE(name, nullptr) << open.dump;
  EXPECT_NE(version, nullptr) << open.dump;
  if (name != nullptr) { EXPECT_EQ(name->rect.right, page->rect.right - 6); }
  if (version != nullptr) { EXPECT_EQ(version->rect.right, page->rect.right - 6); }
  bool notice = false;
  for (const crawler::WindowRecord& w : open.state.windows)
    notice = notice || (w.className == "STATIC" && w.visible && w.title.rfind("An e-book reader", 0) == 0);
  EXPECT_TRUE(notice) << open.dump;

  // The Credits tab: the second along the foot, found by tapping along it.
  Look credits = open;
  const crawler::WindowRecord* edit = nullptr;
  const int width = tabs->rect.right - tabs->rect.left;
  const int row = (page->rect.bottom + tabs->rect.bottom) / 2;
  for (int x = tabs->rect.left + width / 4; x < tabs->rect.right && edit == nullptr; x += width / 8) {
    credits = See(session, "tap " + std::to_string(x) + " " + std::to_string(row) + "\nsettle\n");
    edit = credits.Shown("EDIT");
  }
  EXPECT_NE(edit, nullptr) << "no Credits page\n" << credits.dump;
  if (edit != nullptr) {
    const crawler::WindowRecord* creditsPage = SheetPage(credits);
    EXPECT_NE(creditsPage, nullptr);
    if (creditsPage == nullptr) return credits;
    EXPECT_NE(edit->title.find("\r\n\r\n"), std::string::npos) << "credits in paragraphs";
    EXPECT_EQ(edit->rect.left, creditsPage->rect.left + 6);
    EXPECT_EQ(edit->rect.top, creditsPage->rect.top + 6);
    EXPECT_EQ(edit->rect.right, creditsPage->rect.right - 6);
    EXPECT_EQ(edit->rect.bottom, creditsPage->rect.bottom - 6);
    // Typed keys leave the text; the lower arrow of its scroll bar moves
    // the lines.
    const std::string before = edit->title;
    const crawler::Box box = edit->rect;
    testpng::Picture top, scrolled;
    Look typed = See(session, crawler::Tap(box) + "type xyz\nsettle\n", &top);
    EXPECT_EQ(typed.TextOf("EDIT"), before) << "the credits are read-only";
    See(session, "tap " + std::to_string(box.right - 3) + " " + std::to_string(box.bottom - 3) + "\nsettle\n",
        &scrolled);
    EXPECT_GT(DifferingPixels(top, scrolled, box.top, box.bottom), 100) << "the credits did not scroll";
  }
  const Look closed = See(session, "key escape\nsettle\n");
  EXPECT_EQ(closed.Shown("PropertySheet"), nullptr) << closed.dump;
  EXPECT_EQ(closed.state.modal, 0);
  return closed;
}

}  // namespace

using AboutSheetProgram = ProgramTest;

TEST_F(AboutSheetProgram, FromTheLibraryItShowsBothPagesAndClosesBackToTheLibrary) {
  Session session({});
  Look look = See(session, "settle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  ASSERT_EQ(look.Status(), "1 eBooks") << "the library" << look.dump;
  const Texts keys = KeyTexts(look);
  look = See(session, look.KeyTap(kMenuSoftKey));
  ASSERT_FALSE(look.ItemTap("About").empty()) << look.dump;
  look = CheckAndClose(session, See(session, look.ItemTap("About")));
  EXPECT_EQ(look.Status(), "1 eBooks");
  EXPECT_EQ(KeyTexts(look), keys) << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

TEST_F(AboutSheetProgram, FromTheAudioBarItShowsBothPagesAndGivesTheAudioBarBack) {
  const std::string track = audiofix::MakeOgg("about-one", "-r 8000 -c 1 -b 16", "synth 2 sine 440");
  ASSERT_FALSE(track.empty());
  const std::vector<uint8_t> bytes = audiofix::ReadFile(track);
  WriteHostFile("\\eBooks\\one.ogg", std::string(bytes.begin(), bytes.end()));
  WriteCorvBook("\\eBooks\\talks.corv", TalksPage("one.ogg|The first"), "Talks");
  Session session({"\\eBooks\\talks.corv"});
  // The page's first line is the link that shows the audio page.
  Look look = See(session, "wait 800\ntap 40 42\nwait 200\nsettle\n");
  ASSERT_TRUE(look.state.read) << session.Output();
  const Texts keys = KeyTexts(look);
  ASSERT_EQ(keys, (Texts{"eBook", "Tools"})) << look.dump;
  look = See(session, look.KeyTap(40053));
  ASSERT_FALSE(look.ItemTap("About").empty()) << look.dump;
  look = CheckAndClose(session, See(session, look.ItemTap("About")));
  EXPECT_EQ(KeyTexts(look), keys) << "the audio bar is back\n" << look.dump;
  EXPECT_EQ(session.Finish(), 0) << session.Output();
  EXPECT_TRUE(session.Clean()) << session.Output();
}

}  // namespace about_sheet_program_test
