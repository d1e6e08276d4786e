// The fixture dictionaries through the controller's look-up in the
// program's own window set (installed in \eBooks, found by the library's
// catalogue): an entry with tag 6 ranges and a position shows its text with
// "More" and the title, one with tag 8 shows no "More", two homographs give
// "Multiple matches:", the English and the English-French dictionaries
// together give "Matches in multiple dictionaries:", and the damaged copy
// as the only dictionary consulted is "Sorry, can't help.".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/reader_window_set.h"
#include "app/frame/catalogue_maker.h"
#include "app/startup/reader_application.h"
#include "elements/popups/tip_popup.h"
#include "layout/drawing/drawing_surface.h"
#include "library/catalogue/install_library_catalogue.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "tests/support/book_builder.h"
#include "tests/support/dictionary_books.h"
#include "tests/support/recording_controller_screens.h"

namespace {

constexpr const char16_t* kBook = u"\\eBooks\\reading.corv";

std::u16string Plain(const SharedWideString& text) {
  return text.Chars() != nullptr ? std::u16string(text.Chars(), text.length) : std::u16string();
}

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

class LookupFixturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    testbuild::BookRecipe recipe;
    const std::string html = "<html><body><p>She went for a walk with a pen.</p></body></html>";
    recipe.text.assign(html.begin(), html.end());
    ASSERT_TRUE(testbuild::WriteDeviceFile(kBook, testbuild::BuildBook(recipe).Bytes()));
  }
  void Start() {
    testbuild::RecordingControllerScreens::Install();
    InstallLibraryCatalogue();
    InitCommonControls();
    set = new ReaderWindowSet;
    app = new ReaderApplication(set);
    ASSERT_TRUE(app->Init(true));
    ASSERT_TRUE(app->Create(nullptr, u"Corvelline Reader", true, false, nullptr));
    window = app->window();
    EncodedString book;
    book.FromWide(kBook);
    app->OpenFirstPage(book, false, false);
    devtest::PumpMessages();
    AppFrame* frame = set->MainFrame();
    ASSERT_NE(frame, nullptr);
    controller = frame->controller;
    surface = frame->view->PopupSurface();
    ASSERT_NE(surface, nullptr);
    started = true;
  }
  void TearDown() override {
    if (!started) return;
    if (window != nullptr && IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
    devtest::PumpMessages();
    testbuild::RecordingControllerScreens::Uninstall();
    SetLibraryCatalogueMaker(nullptr);
  }
  // The runs of the tip the look-up shows (none when it shows none).
  std::vector<std::u16string> LookUp(const char16_t* word, const char16_t* defaultPath = u"") {
    CloseTips();
    controller->ChooseDictionaryAndLookUp(SharedWideString(word), 0, 0, SharedWideString(defaultPath), Point{20, 40},
                                          45);
    devtest::PumpMessages();
    std::vector<std::u16string> runs;
    if (TipPopup* tip = OpenTip()) {
      for (uint32_t i = 0; i < tip->Box().RunCount(); ++i) runs.push_back(Plain(tip->Box().RunText(i)));
    }
    return runs;
  }
  void CloseTips() {
    for (TipPopup* tip = OpenTip(); tip != nullptr; tip = OpenTip()) tip->Show(false);
  }
  TipPopup* OpenTip() {
    TipPopup* tip = nullptr;
    for (uint32_t i = 0; i < surface->ChildCount(); ++i) {
      auto* candidate = dynamic_cast<TipPopup*>(surface->ChildAt(i));
      if (candidate != nullptr && candidate->IsOpen()) tip = candidate;
    }
    return tip;
  }
  std::u16string String(uint32_t id) {
    SharedWideString text;
    controller->environment()->LoadString(id, &text);
    return Plain(text);
  }
  static bool Holds(const std::vector<std::u16string>& runs, const std::u16string& piece) {
    for (const auto& r : runs) {
      if (r.find(piece) != std::u16string::npos) return true;
    }
    return false;
  }

  bool started = false;
  ReaderWindowSet* set = nullptr;
  ReaderApplication* app = nullptr;
  HWND window = nullptr;
  ApplicationController* controller = nullptr;
  DrawingSurface* surface = nullptr;
};

TEST_F(LookupFixturesTest, TheEnglishDictionaryShowsItsEntriesAsTheirTagsSay) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\english.corv", testbuild::EnglishDictionary().Bytes()));
  Start();
  const std::u16string title = Wide(testbuild::kEnglishDictionaryTitle);

  // Tag 6 ranges and a tag 1 position: both paragraphs, "More", the title.
  std::vector<std::u16string> runs = LookUp(u"went");
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(Holds(runs, u"Past tense of"));
  EXPECT_TRUE(Holds(runs, u"She went home before the rain."));
  EXPECT_TRUE(Holds(runs, String(5150)));
  EXPECT_EQ(runs.back(), title);

  // Tag 8: the text and the title, no "More".
  runs = LookUp(u"pen");
  ASSERT_FALSE(runs.empty());
  EXPECT_TRUE(Holds(runs, u"A tool for writing with ink."));
  EXPECT_FALSE(Holds(runs, String(5150)));
  EXPECT_EQ(runs.back(), title);

  // The two homographs, then the manual-search link.
  runs = LookUp(u"walk");
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0], String(5101));
  EXPECT_EQ(runs[4], u"manual search");
}

TEST_F(LookupFixturesTest, TheMonolingualAndTheBilingualDictionaryBothAnswer) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\english.corv", testbuild::EnglishDictionary().Bytes()));
  ASSERT_TRUE(
      testbuild::WriteDeviceFile(u"\\eBooks\\english-french.corv", testbuild::EnglishFrenchDictionary().Bytes()));
  Start();
  const std::vector<std::u16string> runs = LookUp(u"walk");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0], String(5100));
  EXPECT_TRUE(Holds(runs, Wide(testbuild::kEnglishDictionaryTitle) + u" (2)"));
  EXPECT_TRUE(Holds(runs, Wide(testbuild::kEnglishFrenchDictionaryTitle) + u" (1)"));
}

TEST_F(LookupFixturesTest, TheDamagedCopyAloneIsSorry) {
  ASSERT_TRUE(testbuild::WriteDeviceFile(u"\\eBooks\\damaged.corv", testbuild::DamagedDictionaryBytes()));
  Start();
  const std::vector<std::u16string> runs = LookUp(u"went", u"\\eBooks\\damaged.corv");
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], String(5110));
  controller->CloseWaitMessage();
}

}  // namespace
