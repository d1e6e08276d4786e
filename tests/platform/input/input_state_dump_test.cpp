// The headless backend's test tooling: the `state FILE` line writes the dump
// of state_dump.h (windows with their class, title, visibility, rectangle
// and reach, the focus, a toolbar's buttons, a list view's rows, the modal
// loops and the open pop-up menu's levels and items), and a FIFO named as
// the input is read line by line as a test writes it, the program ending
// when the test closes it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/backends/backend.h"
#include "platform/backends/headless/input_script.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_hooks.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

std::string ReadDump(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

HWND g_dumpMain = nullptr;

LRESULT DumpProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) {
    // A tap opens a menu with a sub-menu; the choice is posted.
    HMENU menu = CreatePopupMenu();
    HMENU sub = CreatePopupMenu();
    AppendMenuW(sub, MF_STRING, 301, u"Deep");
    AppendMenuW(menu, MF_STRING, 201, u"First \"one\"");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, 202, u"Grey");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"More");
    TrackPopupMenuEx(menu, TPM_LEFTALIGN, 10, 40, window, nullptr);
    DestroyMenu(menu);
    return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(window, message, wParam, lParam);
}

int DumpProgramMain(void*) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DumpProcedure;
  wc.lpszClassName = u"DumpMain";
  RegisterClassW(&wc);
  g_dumpMain = CreateWindowExW(0, u"DumpMain", u"The main one", WS_VISIBLE, 0, 0, 240, 320, nullptr, nullptr, nullptr,
                           nullptr);
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"DumpChild";
  RegisterClassW(&wc);
  HWND child = CreateWindowExW(0, u"DumpChild", u"child", WS_CHILD | WS_VISIBLE, 0, 280, 240, 20, g_dumpMain,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
  SetFocus(child);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

TEST(HeadlessState, TheStateLineIsParsedWithItsFile) {
  std::vector<std::string> errors;
  auto commands = devbackend::ParseInputScript("state /tmp/s.txt\nstate\n", &errors);
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].kind, devbackend::InputCommand::Kind::State);
  EXPECT_EQ(commands[0].file, "/tmp/s.txt");
  EXPECT_EQ(errors.size(), 1u);
}

TEST(HeadlessState, AFifoIsReadAsWrittenAndEachDumpShowsTheWindowsAndTheOpenMenu) {
  char folder[] = "/tmp/headless-stateXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  const std::string fifo = dir + "/input";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int writer = open(fifo.c_str(), O_RDWR);
  ASSERT_GE(writer, 0);
  setenv("TESSALYN_INPUT", fifo.c_str(), 1);
  const bool endedWhenIdle = devtest::ModalsEndWhenIdle();
  devtest::SetModalsEndWhenIdle(false);  // the menu waits for its input, as in the program
  std::string first, menu, sub, after;
  // The test's side: each line is written once the dump before it came, as
  // the crawler does; closing the FIFO ends the input.
  std::thread test([&] {
    auto send = [&](const std::string& lines, const std::string& dump) {
      std::string text = lines + "state " + dir + "/" + dump + "\n";
      if (write(writer, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return std::string();
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < deadline && access((dir + "/" + dump).c_str(), R_OK) != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::string got = ReadDump(dir + "/" + dump);
      unlink((dir + "/" + dump).c_str());
      return got;
    };
    first = send("", "1");
    menu = send("tap 100 100\n", "2");
    sub = send("tap 20 " + std::to_string(40 + 1 + 18 + 7 + 18 + 9) + "\n", "3");
    after = send("key escape\nkey escape\n", "4");
    close(writer);
  });
  auto backend = devbackend::MakeHeadlessBackend();
  int result = devbackend::RunProgram(*backend, DumpProgramMain, nullptr);
  test.join();
  devtest::SetModalsEndWhenIdle(endedWhenIdle);
  unsetenv("TESSALYN_INPUT");
  unlink(fifo.c_str());
  rmdir(folder);
  EXPECT_EQ(result, 0);

  EXPECT_TRUE(Holds(first, "modal 0\n")) << first;
  EXPECT_TRUE(Holds(first, "class=\"DumpMain\" title=\"The main one\" visible=1 enabled=1 rect=0,0,240,320 hit=1"))
      << first;
  // The child, after its parent, with its screen rectangle; it has the focus.
  const size_t child = first.find("class=\"DumpChild\" title=\"child\" visible=1 enabled=1 rect=0,280,240,300");
  ASSERT_NE(child, std::string::npos) << first;
  const std::string handle = first.substr(first.rfind("window ", child) + 7, first.find(' ', first.rfind("window ", child) + 7) - first.rfind("window ", child) - 7);
  EXPECT_TRUE(Holds(first, "focus " + handle + "\n")) << first;
  EXPECT_LT(first.find("class=\"DumpMain\""), child) << first;
  EXPECT_TRUE(Holds(first, "end\n")) << first;
  EXPECT_FALSE(Holds(first, "menu 0")) << first;

  EXPECT_TRUE(Holds(menu, "modal 1\n")) << menu;
  EXPECT_TRUE(Holds(menu, "class=\"MNU\"")) << menu;
  EXPECT_TRUE(Holds(menu, "menu 0 window=")) << menu;
  EXPECT_TRUE(Holds(menu, "item 0 0 id=201 rect=11,41,") && Holds(menu, "text=\"First \\\"one\\\"\"")) << menu;
  EXPECT_TRUE(Holds(menu, "item 0 1 id=0 rect=11,59,") && Holds(menu, "separator=1")) << menu;
  EXPECT_TRUE(Holds(menu, "item 0 2 id=202 rect=11,66,") && Holds(menu, "grey=1")) << menu;
  EXPECT_TRUE(Holds(menu, "item 0 3 id=0 rect=11,84,") && Holds(menu, "popup=1 text=\"More\"")) << menu;
  EXPECT_TRUE(Holds(menu, "item 0 3.0 id=301 rect=none")) << menu;

  EXPECT_TRUE(Holds(sub, "menu 1 window=")) << sub;
  EXPECT_TRUE(Holds(sub, "item 1 0 id=301 rect=")) << sub;

  EXPECT_TRUE(Holds(after, "modal 0\n")) << after;
  EXPECT_FALSE(Holds(after, "menu 0")) << after;
}

}  // namespace
