// The application frame of the tests over the program's own window set:
// the browser's document view, the drawing surface and the display manager
// of the main window, the controller and the main window with its
// procedure, as the program holds them. Tests that check what a command
// does to a page run here; the recording fake view (frame_fixture.h) stays
// for the controller's own bookkeeping.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/application_controller.h"
#include "app/frame/document_frame_view.h"
#include "app/frame/reader_window_set.h"
#include "app/window/app_window.h"
#include "layout/guide/book_guide.h"
#include "platform/controls/control_classes.h"
#include "platform/files/files.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"
#include "storage/books/book_guide.h"
#include "tests/support/book_builder.h"
#include "tests/support/recording_controller_screens.h"
#include "tests/support/recording_library_page.h"

namespace apptest {

// A book of `paragraphs` numbered paragraphs of prose whose head names the
// guide entries {type, paragraph}; the text positions of those paragraphs
// come back in `positions`, in the order of the entries.
inline std::string GuideBookMarkup(int paragraphs, const std::vector<std::pair<std::string, int>>& entries,
                                   std::vector<uint32_t>* positions) {
  auto fixed = [](uint32_t n) {
    std::string digits = std::to_string(n);
    return std::string(10 - digits.size(), '0') + digits;
  };
  std::string markup;
  // Two passes: the positions depend on the head, whose fixed-width numbers
  // keep its length.
  for (int pass = 0; pass < 2; ++pass) {
    std::string head = "<html><head><guide>";
    for (size_t i = 0; i < entries.size(); ++i) {
      head += "<reference type=\"" + entries[i].first + "\" title=\"T\" filepos=" +
              fixed(pass == 0 ? 0 : (*positions)[i]) + " />";
    }
    head += "</guide></head><body><h1>The Tale</h1>";
    std::string body;
    for (int p = 1; p <= paragraphs; ++p)
      body += "<p>Paragraph " + std::to_string(p) + " " + testbuild::SampleText(300, 11 + p, 0) + "</p>";
    markup = head + body + "</body></html>";
    positions->clear();
    for (const auto& entry : entries)
      positions->push_back(static_cast<uint32_t>(markup.find("<p>Paragraph " + std::to_string(entry.second) + " ")));
  }
  return markup;
}

// Writes a book of that markup and title at the device path.
inline bool WriteMarkupBook(const char16_t* path, const std::string& markup, const std::string& title) {
  testbuild::BookRecipe recipe;
  recipe.text.assign(markup.begin(), markup.end());
  recipe.fullName.assign(title.begin(), title.end());
  return testbuild::WriteDeviceFile(path, testbuild::BuildBook(recipe).Bytes());
}

class RealFrameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CreateDirectoryW(u"\\eBooks", nullptr));
    // The program reads a book's guide from its markup.
    InstallBookGuideReader();
    // The library page the controller drives, recording.
    testbuild::RecordingLibraryPage::Install();
    // The dialogs and sheets the controller runs, recording.
    testbuild::RecordingControllerScreens::Install();
    InitCommonControls();
    ASSERT_TRUE(RegisterMainWindowClass(nullptr));
    ASSERT_TRUE(set.Open(true));
    ASSERT_TRUE(set.CreateLoader());
    frame = set.MainFrame();
    ASSERT_NE(frame, nullptr);
    controller = frame->controller;
    view = static_cast<DocumentFrameView*>(frame->view);
    wrapper = new AppWindow(frame);  // the window's own: deleted by its close handling
    ASSERT_TRUE(wrapper->Create(nullptr, u"Corvelline Reader", true, false, nullptr));
    window = wrapper->window();
  }
  void TearDown() override {
    if (window != nullptr && IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
    devtest::PumpMessages();
    set.DestroyMainFrame();
    set.Close();
    SetBookGuideReader(nullptr);
    testbuild::RecordingLibraryPage::Uninstall();
    testbuild::RecordingControllerScreens::Uninstall();
  }
  // The controller's recording screens (made on first use).
  testbuild::RecordingControllerScreens& screens() {
    return *static_cast<testbuild::RecordingControllerScreens*>(controller->screens());
  }

  // The window's first page: the book (or, with an empty path, what the
  // start shows), with the focus on the window.
  void Start(const char16_t* book) {
    EncodedString line;
    line.FromWide(book);
    wrapper->OpenFirstPage(line, false, false);
    devtest::PumpMessages();
    SetFocus(window);
    devtest::PumpMessages();
  }
  bool Open(const char16_t* address) {
    EncodedString text;
    text.FromWide(address);
    const bool opened = view->OpenAddress(text, nullptr);
    devtest::PumpMessages();
    return opened;
  }
  // The tests name commands by their numbers in the command table.
  void Run(uint32_t command) {
    controller->ExecuteCommand(static_cast<CommandId>(command), false);
    devtest::PumpMessages();
  }
  // The device path of the book shown; empty without one.
  std::u16string ShownBook() {
    EncodedString path;
    if (!view->GetDocumentPath(&path)) return u"";
    SharedWideString wide;
    if (!wide.AssignEncodedString(path) || wide.IsEmpty()) return u"";
    return std::u16string(wide.Chars(), wide.length);
  }
  // The text positions of the page shown; {0, 0} without one.
  TextRange Page() {
    TextRange page;
    view->GetPageRange(&page);
    return page;
  }
  DocumentView& documentView() { return view->documentView(); }
  bool LibraryShown() { return controller->GetActiveListPage() == 1; }

  ReaderWindowSet set;
  AppFrame* frame = nullptr;
  ApplicationController* controller = nullptr;
  DocumentFrameView* view = nullptr;
  AppWindow* wrapper = nullptr;
  HWND window = nullptr;
};

}  // namespace apptest
