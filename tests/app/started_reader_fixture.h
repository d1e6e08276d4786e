// The reader started as the program starts it, for the tests that drive
// the whole application in process: the application over the program's
// own window set, its main window, a book opened on its first page, and
// the main frame and its controller; or, without the application, the
// window set and its main window alone.
#pragma once

#include <gtest/gtest.h>

#include "app/controller/application_controller.h"
#include "app/frame/app_frame.h"
#include "app/frame/reader_window_set.h"
#include "app/startup/reader_application.h"
#include "app/window/app_window.h"
#include "foundation/encoded_string/encoded_string.h"
#include "platform/controls/control_classes.h"
#include "platform/testing/windows.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/windows.h"

namespace apptest {

// The window set opened with its loader, its main window made (by an
// AppWindow, deleted by its close handling) and the book at the device
// path `book` opened on its first page: the main frame and the window. A
// fatal failure when a step fails.
inline void OpenMainWindowOn(ReaderWindowSet& set, const char16_t* book, AppFrame** frame, HWND* window) {
  ASSERT_TRUE(set.Open(true));
  ASSERT_TRUE(set.CreateLoader());
  *frame = set.MainFrame();
  ASSERT_NE(*frame, nullptr);
  auto* wrapper = new AppWindow(*frame);  // deleted by its close handling
  ASSERT_TRUE(wrapper->Create(nullptr, u"Corvelline Reader", true, false, nullptr));
  *window = wrapper->window();
  EncodedString path;
  path.FromWide(book);
  wrapper->OpenFirstPage(path, false, false);
  devtest::PumpMessages();
}

class StartedReaderTest : public ::testing::Test {
 protected:
  // The application and its main window on the book at the device path
  // `book`; a fatal failure when a step fails.
  void StartReader(const char16_t* book) {
    InitCommonControls();
    set = new ReaderWindowSet;
    app = new ReaderApplication(set);  // owns the set; deleted by its close handling
    ASSERT_TRUE(app->Init(true));
    ASSERT_TRUE(app->Create(nullptr, u"Corvelline Reader", true, false, nullptr));
    window = app->window();
    EncodedString path;
    path.FromWide(book);
    app->OpenFirstPage(path, false, false);
    devtest::PumpMessages();
    frame = set->MainFrame();
    ASSERT_NE(frame, nullptr);
    controller = frame->controller;
  }
  // The main window closed, the application with it.
  void CloseReader() {
    if (window != nullptr && IsWindow(window)) SendMessageW(window, WM_CLOSE, 0, 0);
    devtest::PumpMessages();
  }

  ReaderWindowSet* set = nullptr;
  ReaderApplication* app = nullptr;
  HWND window = nullptr;
  AppFrame* frame = nullptr;
  ApplicationController* controller = nullptr;
};

}  // namespace apptest
