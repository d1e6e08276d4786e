// Queues: posting, peeking and filters, WM_QUIT, messages from worker
// threads, sending across threads, key translation, focus and activation,
// and the delivery of application keys captured as hot keys.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/last_error.h"
#include "platform/shell/hot_keys.h"
#include "platform/testing/threads.h"
#include "platform/testing/windows.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/windows.h"
#include "tests/support/message_recorder.h"

namespace {

using msgtest::RecordedMessage;

// Every message is written down; WM_USER + 50 answers wParam + 1000 * lParam.
class Messages : public msgtest::MessageRecorder {
 protected:
  Messages() : MessageRecorder(u"Recorder") {}
  void SetUp() override {
    // The thread and window state is reset before the recorder's own setup runs, so a test starts
    // from nothing a previous test left behind.
    devtest::ResetThreads();
    devtest::ResetWindows();
    MessageRecorder::SetUp();
  }
  void TearDown() override {
    devtest::ResetWindows();
    MessageRecorder::TearDown();
  }
  // Only WM_USER + 50 gets an answer; for wParam 7 and lParam 3 it gives 7 + 1000 * 3 = 3007.
  // Every other message returns false and gets no answer here.
  bool React(HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (message != WM_USER + 50) return false;
    *result = static_cast<LRESULT>(wParam + 1000 * static_cast<WPARAM>(lParam));
    return true;
  }

  // With a parent, the window is made a WS_CHILD; without one, it is a top-level window with no
  // style. Either is 10 by 10 at the origin, of the recorder's class.
  HWND Make(HWND parent = nullptr) {
    return CreateWindowExW(0, ClassName(), u"", parent ? WS_CHILD : 0, 0, 0, 10, 10, parent, nullptr, nullptr,
                           nullptr);
  }
};

TEST_F(Messages, PostedMessagesComeOutInOrderAndPeekCanLeaveThem) {
  HWND window = Make();
  for (UINT i = 0; i < 3; ++i) ASSERT_TRUE(PostMessageW(window, WM_USER + i, i, 0));
  MSG msg;
  // PM_NOREMOVE shows the first message but leaves it queued, so the loop below still takes all
  // three, starting with WM_USER.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER);
  EXPECT_EQ(msg.hwnd, window);
  for (UINT i = 0; i < 3; ++i) {
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_USER + i);
    EXPECT_EQ(msg.wParam, i);
  }
  // Once the three are taken, the queue is empty and the peek fails.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, FiltersTakeAWindowTreeARangeOrTheThreadsOwnMessages) {
  HWND a = Make();
  HWND child = Make(a);
  HWND b = Make();
  PostMessageW(b, WM_USER + 1, 0, 0);
  PostMessageW(child, WM_USER + 2, 0, 0);
  PostThreadMessageW(GetCurrentThreadId(), WM_USER + 3, 0, 0);
  PostMessageW(a, WM_COMMAND, 0, 0);
  MSG msg;
  // Filtering on `a` also matches its child, and passes over b's message even though it was posted
  // earlier.
  ASSERT_TRUE(PeekMessageW(&msg, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, child);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, a);
  // The handle -1 selects only messages posted to the thread itself, which carry no window.
  ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(static_cast<intptr_t>(-1)), 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 3);
  EXPECT_EQ(msg.hwnd, nullptr);
  // a's tree has nothing left: the child's message and a's WM_COMMAND were both taken above.
  EXPECT_FALSE(PeekMessageW(&msg, a, 0, 0, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b);
  // GetMessage reports a failure as -1, apart from the FALSE of WM_QUIT; a `> 0` loop test
  // therefore stops on either.
  EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x44), 0, 0), -1);
}

// WM_QUIT is posted first but comes out last: it is handed over only once no other posted message
// is waiting.
TEST_F(Messages, QuitComesAfterThePostedMessagesAndEndsTheLoop) {
  HWND window = Make();
  PostQuitMessage(3);
  PostMessageW(window, WM_USER, 0, 0);
  MSG msg;
  std::vector<UINT> seen;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    seen.push_back(msg.message);
    DispatchMessageW(&msg);
  }
  // The loop ends on FALSE, and msg then holds WM_QUIT with the exit code 3 in wParam.
  EXPECT_EQ(got, FALSE);
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(seen, std::vector<UINT>{WM_USER});
  EXPECT_EQ(MessagesIn(WM_USER, WM_USER), std::vector<UINT>{WM_USER});
  // Taking WM_QUIT out clears the quit request, so a later loop would not end at once.
  EXPECT_FALSE(devtest::QuitPosted());
}

TEST_F(Messages, PostsFromAWorkerThreadArriveInOrder) {
  HWND window = Make();
  constexpr int kCount = 500;
  std::thread worker([&] {
    // Five hundred posts from another thread must keep their order. WM_CLOSE, posted last, marks
    // the end.
    for (int i = 0; i < kCount; ++i) ASSERT_TRUE(PostMessageW(window, WM_USER + 7, static_cast<WPARAM>(i), 0));
    PostMessageW(window, WM_CLOSE, 0, 0);
  });
  MSG msg;
  std::vector<WPARAM> order;
  // The loop never dispatches, so the order checked is the queue's own. It breaks on WM_CLOSE, so
  // the window is not closed.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_USER + 7) order.push_back(msg.wParam);
    if (msg.message == WM_CLOSE) break;
  }
  worker.join();
  ASSERT_EQ(order.size(), static_cast<size_t>(kCount));
  for (int i = 0; i < kCount; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], static_cast<WPARAM>(i));
}

TEST_F(Messages, SendFromAWorkerWaitsForTheWindowsThread) {
  HWND window = Make();
  // Both values are written by the worker and read by this thread, hence atomic.
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    answer = SendMessageW(window, WM_USER + 50, 7, 3);
    done = true;
  });
  // The message is handled only when the window's thread takes messages.
  while (!done.load()) {
    // The worker's SendMessageW stays blocked until this pump lets the window's thread handle the
    // message.
    devtest::PumpMessages();
    std::this_thread::yield();
  }
  worker.join();
  EXPECT_EQ(answer.load(), 3007);
  // Exactly one WM_USER + 50 was recorded, so the sent message was handled once.
  EXPECT_EQ(MessagesIn(WM_USER, WM_USER + 100), std::vector<UINT>{WM_USER + 50});
}

TEST_F(Messages, SendWithTimeoutGivesUpWhenTheThreadDoesNotAnswer) {
  HWND window = Make();
  BOOL ok = TRUE;
  DWORD error = 0;
  // result and ok start at values the call must overwrite, so the checks show that the call really
  // set them.
  DWORD_PTR result = 5;
  std::thread worker([&] {
    ok = static_cast<BOOL>(SendMessageTimeoutW(window, WM_USER + 50, 1, 1, SMTO_NORMAL, 50, &result));
    // The last error is per thread, so it is read on the worker that made the call.
    error = GetLastError();
  });
  // This thread takes no messages during the join, so the 50 ms timeout runs out.
  worker.join();
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, ERROR_TIMEOUT);
  EXPECT_EQ(result, 0u);
  // The abandoned message is not delivered later.
  devtest::PumpMessages();
  EXPECT_TRUE(MessagesIn(WM_USER, WM_USER + 100).empty());
}

// A worker's window that, while handling a message, sends one back to the
// UI thread's window: the UI thread, waiting in its own send, answers it.
HWND g_uiWindow = nullptr;
LRESULT SendsBack(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // For wParam 4, React answers 4 + 1000 * 1 = 1004, and the +1 here makes the 1005 checked below.
  if (message == WM_USER + 60) return SendMessageW(g_uiWindow, WM_USER + 50, wParam, 1) + 1;
  if (message == WM_USER + 61) {
    DestroyWindow(window);
    // The quit ends the worker's GetMessageW loop, so its thread can be joined.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST_F(Messages, TwoThreadsSendingToEachOtherDoNotBlock) {
  // g_uiWindow and the class must both exist before the worker creates its window and can send
  // back.
  g_uiWindow = Make();
  WNDCLASSW wc{};
  wc.lpfnWndProc = SendsBack;
  wc.lpszClassName = u"SendsBack";
  RegisterClassW(&wc);
  std::atomic<HWND> workerWindow{nullptr};
  std::thread worker([&] {
    workerWindow = CreateWindowExW(0, u"SendsBack", u"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  });
  while (workerWindow.load() == nullptr) std::this_thread::yield();
  // While blocked in its own send, this thread still answers the worker's nested send to
  // g_uiWindow; otherwise the two threads would wait on each other forever.
  EXPECT_EQ(SendMessageW(workerWindow.load(), WM_USER + 60, 4, 0), 1005);
  // It is sent rather than posted, so it returns only after the worker has destroyed its window
  // and posted its quit.
  SendMessageW(workerWindow.load(), WM_USER + 61, 0, 0);
  worker.join();
  EXPECT_FALSE(IsWindow(workerWindow.load()));
}

TEST_F(Messages, WindowsOfAnEndedThreadAreGone) {
  HWND made = nullptr;
  // `made` is written on the worker and read only after the join.
  std::thread worker([&] { made = Make(); });
  worker.join();
  EXPECT_FALSE(IsWindow(made));
  // The window ended with its thread, so posting to it fails and sets ERROR_INVALID_WINDOW_HANDLE.
  EXPECT_FALSE(PostMessageW(made, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(Messages, OnlyTheOwningThreadDestroysAWindow) {
  HWND window = Make();
  BOOL destroyed = TRUE;
  DWORD error = 0;
  std::thread worker([&] {
    // The worker does not own the window, so DestroyWindow fails with ERROR_ACCESS_DENIED and the
    // window survives.
    destroyed = DestroyWindow(window);
    error = GetLastError();
  });
  worker.join();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(error, ERROR_ACCESS_DENIED);
  EXPECT_TRUE(IsWindow(window));
}

TEST_F(Messages, TranslateMessagePostsCharactersOfCharacterKeys) {
  HWND window = Make();
  struct Case {
    WPARAM key;
    WPARAM character;
  } cases[] = {{'A', 'a'}, {'7', '7'}, {0x0D, 0x0D}, {0x20, 0x20}, {0xC1, 0}, {0x25, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The key message is built by hand and never queued, with a repeat count of 1 in lParam.
    MSG key{window, WM_KEYDOWN, c.key, 1, 0, {0, 0}};
    // TranslateMessage returns nonzero only when it posts a WM_CHAR. 'A' gives lowercase 'a', and
    // the last two keys give nothing.
    EXPECT_EQ(TranslateMessage(&key), c.character != 0);
    MSG msg;
    BOOL got = PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(got, c.character != 0);
    if (got) {
      EXPECT_EQ(msg.message, WM_CHAR);
      EXPECT_EQ(msg.wParam, c.character);
    }
  }
}

TEST_F(Messages, FocusChangesAreAnnouncedToBothWindows) {
  HWND top = Make();
  HWND a = Make(top);
  HWND b = Make(top);
  // Records from window creation are dropped, so only focus traffic is counted.
  recorded.clear();
  // SetFocus returns the window that had the focus before, which is none the first time.
  EXPECT_EQ(SetFocus(a), nullptr);
  // Taking the focus activated the top-level window, which took the focus
  // first (its default procedure), then handed it to `a`.
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), a);
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_GE(recorded.size(), 2u);
  // The last two records are the pair for this change, WM_KILLFOCUS then WM_SETFOCUS, each with
  // wParam naming the other window.
  const RecordedMessage& kill = recorded[recorded.size() - 2];
  const RecordedMessage& set = recorded.back();
  EXPECT_EQ(kill.window, a);
  EXPECT_EQ(kill.message, WM_KILLFOCUS);
  EXPECT_EQ(kill.wParam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(set.window, b);
  EXPECT_EQ(set.message, WM_SETFOCUS);
  EXPECT_EQ(set.wParam, reinterpret_cast<WPARAM>(a));
  DestroyWindow(b);
  // Destroying the focused window leaves no window with the focus.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Messages, ActivationMovesBetweenTopLevelWindows) {
  HWND first = Make();
  HWND second = Make();
  EXPECT_TRUE(SetForegroundWindow(first));
  // Only the messages of the second activation are kept.
  recorded.clear();
  EXPECT_TRUE(SetForegroundWindow(second));
  EXPECT_EQ(GetForegroundWindow(), second);
  std::vector<RecordedMessage> activations;
  for (const RecordedMessage& r : recorded)
    if (r.message == WM_ACTIVATE) activations.push_back(r);
  ASSERT_EQ(activations.size(), 2u);
  EXPECT_EQ(activations[0].window, first);
  EXPECT_EQ(LOWORD(activations[0].wParam), WA_INACTIVE);
  EXPECT_EQ(activations[1].window, second);
  EXPECT_EQ(LOWORD(activations[1].wParam), WA_ACTIVE);
  // The newly active window's lParam names the window that lost activation.
  EXPECT_EQ(activations[1].lParam, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(GetFocus(), second);
}

// The key goes to the window holding the hot key, not to the child that
// has the focus: the reader's buttons act on every page, a list or an edit
// box focused.
TEST_F(Messages, ApplicationKeyHotKeyReachesItsOwnWindowAsDownAndUpWhateverHasTheFocus) {
  HWND main = Make();
  HWND view = Make(main);
  // The focus is on the child, yet the keys checked below must arrive at `main`.
  SetFocus(view);
  struct Case {
    UINT key;
    bool delivered;
  } cases[] = {{0xC1, true}, {0xC6, true}, {0xCF, true}, {0x1B, false}, {0x70, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    recorded.clear();
    // In lParam, the low word holds the modifiers (MOD_KEYUP) and the high word the key; wParam 5
    // is the hot key's id.
    DefWindowProcW(main, WM_HOTKEY, 5, static_cast<LPARAM>(MAKELONG(MOD_KEYUP, static_cast<WORD>(c.key))));
    // The key messages are queued, so they are pumped before the records are read.
    devtest::PumpMessages();
    std::vector<RecordedMessage> keys;
    for (const RecordedMessage& r : recorded)
      if (r.message == WM_KEYDOWN || r.message == WM_KEYUP) keys.push_back(r);
    if (!c.delivered) {
      EXPECT_TRUE(keys.empty());
      continue;
    }
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].window, main);
    EXPECT_EQ(keys[1].window, main);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wParam, c.key);
    // The down message has the previous-state bit clear and the up message has it set, as for a
    // real press and release.
    EXPECT_EQ(keys[0].lParam & kKeyPreviousStateBit, 0);
    EXPECT_EQ(keys[1].message, WM_KEYUP);
    EXPECT_EQ(keys[1].wParam, c.key);
    EXPECT_NE(keys[1].lParam & kKeyPreviousStateBit, 0);
  }
}

TEST_F(Messages, ApplicationKeyGoesToTheWindowItselfWithoutAFocusWindow) {
  HWND main = Make();
  // No window has the focus and there are no modifiers, so `main` takes the key itself.
  DefWindowProcW(main, WM_HOTKEY, 1, static_cast<LPARAM>(MAKELONG(0, 0xC3)));
  devtest::PumpMessages();
  ASSERT_EQ(MessagesIn(WM_KEYDOWN, WM_KEYUP), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
  EXPECT_EQ(recorded.back().window, main);
}

TEST_F(Messages, DestroyedWindowsLoseTheirQueuedMessages) {
  HWND window = Make();
  PostMessageW(window, WM_USER, 0, 0);
  DestroyWindow(window);
  MSG msg;
  // Destroying the window also drops the message posted to it, so the queue is empty.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

}  // namespace
