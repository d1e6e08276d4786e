// Edits: typing, selecting and deleting by keys and stylus in single- and
// multi-line edits, the notifications in order, the limit, read-only, and
// a subclass reading the real caret.
#include <gtest/gtest.h>

#include "platform/clipboard/clipboard.h"
#include "platform/controls/edit.h"
#include "platform/input/device_input.h"
#include "platform/input/virtual_keys.h"
#include "tests/platform/controls/controls_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::TextOf;

// Fixture that drives an edit through simulated key presses and reads back its selection.
class Edit : public ControlTest {
 protected:
  // Maps each character to a key press. A lowercase letter becomes its uppercase key code, because
  // letter key codes equal the uppercase ASCII values. An uppercase letter is pressed with Shift.
  // Space uses VK_SPACE. Any other character is pressed as its own code, which only works where
  // that code is also a key code, such as digits.
  void Type(const std::u16string& text) {
    for (char16_t c : text) {
      // Example: 'e' is 0x65, and 0x65 - 32 = 0x45, which is the E key; unshifted, it types a
      // lowercase e.
      if (c >= u'a' && c <= u'z') devtest::PressKey(static_cast<UINT>(c - 32));
      else if (c >= u'A' && c <= u'Z') devtest::PressKeyWith(VK_SHIFT, static_cast<UINT>(c));
      else if (c == u' ') devtest::PressKey(VK_SPACE);
      else devtest::PressKey(static_cast<UINT>(c));
    }
  }
  // EM_GETSEL writes the start and end through the two pointers. A pair with equal halves is a
  // bare caret at that index.
  std::pair<DWORD, DWORD> Selection(HWND edit) {
    DWORD start = 0, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
};

TEST_F(Edit, TypingSelectingAndDeletingInBothForms) {
  // The same steps run in a single-line edit and a scrolling multi-line edit. SCOPED_TRACE labels
  // any failure with the style.
  for (DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL}}) {
    SCOPED_TRACE(style);
    HWND edit = Make(u"EDIT", style | WS_BORDER, 10, 10, 120, 60, 1063);
    SetFocus(edit);
    // Cleared after focusing, so only the typing notifications are counted.
    notices.clear();
    Type(u"Hello world");
    EXPECT_EQ(TextOf(edit), u"Hello world");
    // Every character: EN_UPDATE then EN_CHANGE.
    ASSERT_EQ(notices.size(), 22u);
    // The assert above guarantees indices 0 and 1 exist; 22 is the 11 units of "Hello world" times
    // two.
    EXPECT_EQ(notices[0].code, EN_UPDATE);
    EXPECT_EQ(notices[1].code, EN_CHANGE);
    // Home puts the caret at 0. Each Shift+Right extends the selection by one character, so two of
    // them select "He" as (0, 2).
    devtest::PressKey(VK_HOME);
    devtest::PressKeyWith(VK_SHIFT, VK_RIGHT);
    devtest::PressKeyWith(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{2}));
    // With a selection, Delete removes the selected characters rather than one character after the
    // caret.
    devtest::PressKey(VK_DELETE);
    EXPECT_EQ(TextOf(edit), u"llo world");
    // End then Backspace removes the final 'd'. That leaves 8 units, with the caret at 8.
    devtest::PressKey(VK_END);
    devtest::PressKey(VK_BACK);
    EXPECT_EQ(TextOf(edit), u"llo worl");
    EXPECT_EQ(Selection(edit), std::make_pair(DWORD{8}, DWORD{8}));
    // Destroyed inside the loop so that the next style gets a fresh control with the same id.
    DestroyWindow(edit);
  }
}

// A character beyond the first plane is two UTF-16 units; the caret steps
// over both, and Backspace and Delete take both, so that no half of it is
// left in the text. Caught: Left stopped between the halves and Backspace
// then deleted one, leaving a lone surrogate.
TEST_F(Edit, TheCaretAndDeletionTakeASurrogatePairWhole) {
  // U+1D11E lies above U+FFFF, so UTF-16 stores it as two units. In text, 'a' is at 0, the pair at
  // 1 and 2, 'b' at 3, and the length is 4.
  const std::u16string clef = u"\U0001D11E";  // two units
  const std::u16string text = u"a" + clef + u"b";
  // One row per scenario: the caret to start from, the keys to press, and the text and selection
  // expected afterwards.
  struct Case {
    const char* name;
    DWORD caret;
    std::vector<UINT> keys;
    std::u16string after;
    std::pair<DWORD, DWORD> selection;
  };
  // Worked through the last case: the caret starts at 4, after 'b'. Left moves it to 3. Backspace
  // then removes units 1 and 2 together, leaving "ab" with the caret at 1.
  const Case cases[] = {
      {"left from b", 3, {VK_LEFT}, text, {1, 1}},
      {"right from a", 1, {VK_RIGHT}, text, {3, 3}},
      {"backspace after it", 3, {VK_BACK}, u"ab", {1, 1}},
      {"delete before it", 1, {VK_DELETE}, u"ab", {1, 1}},
      {"left then backspace from the end", 4, {VK_LEFT, VK_BACK}, u"ab", {1, 1}},
  };
  for (DWORD style : {DWORD{ES_AUTOHSCROLL}, DWORD{ES_MULTILINE | ES_WANTRETURN}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (style & ES_MULTILINE ? " (multi-line)" : ""));
      // Each case starts from a new control holding the initial text, so one case cannot leave
      // state for the next.
      HWND edit = Make(u"EDIT", style | WS_BORDER, 10, 10, 120, 60, 1063, text.c_str());
      SetFocus(edit);
      // Equal start and end values place a caret with no selection.
      SendMessageW(edit, EM_SETSEL, c.caret, c.caret);
      for (UINT key : c.keys) devtest::PressKey(key);
      EXPECT_EQ(TextOf(edit), c.after);
      EXPECT_EQ(Selection(edit), c.selection);
      DestroyWindow(edit);
    }
  }
  // Shift with an arrow selects the pair whole.
  HWND edit = Make(u"EDIT", ES_AUTOHSCROLL | WS_BORDER, 10, 10, 120, 20, 1063, text.c_str());
  SetFocus(edit);
  // The caret at 3 sits between the pair and 'b'. Shift+Left must extend over both units, to (1,
  // 3).
  SendMessageW(edit, EM_SETSEL, 3, 3);
  devtest::PressKeyWith(VK_SHIFT, VK_LEFT);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{1}, DWORD{3}));
  // A tap anywhere over three clefs puts the caret at a clef's edge.
  SetWindowTextW(edit, (clef + clef + clef).c_str());
  RECT r;
  GetWindowRect(edit, &r);
  // Skips the outermost pixel on each side and taps every column in between.
  for (int x = r.left + 1; x < r.right - 1; ++x) {
    devtest::Tap(x, r.top + 10);
    // Three clefs occupy units 0 to 5, with clef edges at 0, 2, 4 and 6. Every legal caret
    // position is therefore even, and an odd end would fall between the halves of a pair. Taps
    // past the last clef land at 6.
    EXPECT_EQ(Selection(edit).second % 2, 0u) << "a tap at " << x - r.left;
  }
}

TEST_F(Edit, MultiLineWrapsAtWordsAndTakesReturn) {
  // The 80-pixel width is narrow enough that the sentence must wrap.
  HWND edit = Make(u"EDIT", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 10, 10, 80, 100, 5);
  SetWindowTextW(edit, u"one two three four five six seven");
  // The text holds no line breaks, so more than one line can only come from word wrapping.
  EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
  SetFocus(edit);
  // Index 3 is just after "one". Return inserts "\r\n" there, and the space before "two" stays at
  // the start of the new line.
  SendMessageW(edit, EM_SETSEL, 3, 3);
  devtest::PressKey(VK_RETURN);
  EXPECT_EQ(TextOf(edit).substr(0, 6), u"one\r\n ");
  EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, 5, 0), 1);
  // Home and End keep to the caret's line; with Ctrl they go to the text's
  // ends.
  const DWORD length = static_cast<DWORD>(TextOf(edit).size());
  // Index 7 is inside "two". End stops at the end of that display line, which lies before the
  // text's end because the rest wraps onto further lines.
  SendMessageW(edit, EM_SETSEL, 7, 7);
  devtest::PressKey(VK_END);
  EXPECT_LT(Selection(edit).first, length);
  devtest::PressKeyWith(VK_CONTROL, VK_END);
  EXPECT_EQ(Selection(edit), std::make_pair(length, length));
  devtest::PressKey(VK_HOME);
  EXPECT_GT(Selection(edit).first, DWORD{0});
  devtest::PressKeyWith(VK_CONTROL, VK_HOME);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{0}));
}

TEST_F(Edit, TheStylusPlacesTheCaretAndADragSelects) {
  // 200 pixels holds all ten letters without horizontal scrolling, so the right edge is past the
  // last one.
  HWND edit = Make(u"EDIT", ES_AUTOHSCROLL, 10, 10, 200, 20, 5, u"abcdefghij");
  RECT r;
  GetWindowRect(edit, &r);
  // A tap 2 pixels inside the left edge both focuses the edit and lands before 'a'.
  devtest::Tap(r.left + 2, r.top + 10);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{0}));
  devtest::Drag({{r.left + 2, r.top + 10}, {r.right - 2, r.top + 10}});
  // The drag from the left edge to the right edge covers all 10 characters.
  EXPECT_EQ(Selection(edit), std::make_pair(DWORD{0}, DWORD{10}));
  // 'X' without Shift types a lowercase x, which replaces the whole selection.
  devtest::PressKey('X');
  EXPECT_EQ(TextOf(edit), u"x");
}

TEST_F(Edit, MessagesLimitAndReadOnly) {
  // Style 0 gives a plain single-line edit.
  HWND edit = Make(u"EDIT", 0, 10, 10, 100, 20, 9);
  // Caps the text at 4 characters.
  SendMessageW(edit, EM_LIMITTEXT, 4, 0);
  SetWindowTextW(edit, u"ab");
  SendMessageW(edit, EM_SETSEL, 2, 2);
  notices.clear();
  // "ab" plus "cdef" would make 6 characters, so only "cd" is inserted. EN_MAXTEXT is reported
  // before the update and change notifications of that partial insert.
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"cdef"));
  EXPECT_EQ(TextOf(edit), u"abcd");
  EXPECT_EQ(Codes(), (std::vector<UINT>{EN_MAXTEXT, EN_UPDATE, EN_CHANGE}));
  EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 4);
  // The message sets the ES_READONLY style bit, which the next line reads back.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
  SetFocus(edit);
  // Neither a typed character nor Backspace may change read-only text.
  devtest::PressKey('Z');
  devtest::PressKey(VK_BACK);
  EXPECT_EQ(TextOf(edit), u"abcd");
  notices.clear();
  // Moving focus to the parent and back gives exactly one kill-focus notification, then one
  // set-focus notification.
  SetFocus(parent);
  SetFocus(edit);
  EXPECT_EQ(Codes(), (std::vector<UINT>{EN_KILLFOCUS, EN_SETFOCUS}));
}

// Holds the procedure that SetWindowLongPtrW replaced. It must be set before Subclass sees any
// message, since Subclass forwards every message through it.
WNDPROC g_original = nullptr;
// The selection end recorded after each key-down or character message.
std::vector<DWORD> g_caretsSeen;

// Forwards first, so the caret it reads is the one after the edit has handled the message. Key-up
// and all other messages are passed on without recording.
LRESULT Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = CallWindowProcW(g_original, window, message, wParam, lParam);
  if (message == WM_CHAR || message == WM_KEYDOWN) {
    DWORD start = 0, end = 0;
    SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    g_caretsSeen.push_back(end);
  }
  return result;
}

TEST_F(Edit, WorksUnderASubclassThatReadsTheCaret) {
  HWND edit = Make(u"EDIT", ES_MULTILINE, 10, 10, 100, 60, 9);
  // The returned previous procedure is kept in g_original for Subclass to call.
  g_original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(edit, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  g_caretsSeen.clear();
  SetFocus(edit);
  // Each letter yields a key-down and a character message; Left adds one key-down.
  Type(u"ab");
  devtest::PressKey(VK_LEFT);
  EXPECT_EQ(TextOf(edit), u"ab");
  // Key-down of A, its character, key-down of B, its character, then Left.
  EXPECT_EQ(g_caretsSeen, (std::vector<DWORD>{0, 1, 1, 2, 1}));
  // notices was never cleared, so the list runs from creation on: focus, then one update/change
  // pair per typed letter. The Left key adds none.
  EXPECT_EQ(Codes(), (std::vector<UINT>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
}

TEST_F(Edit, AnEditMadeMultiLineAfterCreationWraps) {
  HWND edit = Make(u"EDIT", ES_AUTOHSCROLL, 10, 10, 80, 100, 9, u"one two three four five six");
  // Created single-line, so the long text stays on one line.
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
  LONG style = GetWindowLongW(edit, GWL_STYLE);
  // The test expects this style change alone, with no further message, to make the text wrap onto
  // more lines.
  SetWindowLongW(edit, GWL_STYLE, style | 0x201044);
  EXPECT_GT(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 1);
}

}  // namespace

namespace {

// Puts `text` on the clipboard as CF_UNICODETEXT.
void PutOnClipboard(const std::u16string& text) {
  // An ASSERT inside a void helper returns only from the helper; the calling test carries on.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Clears whatever was there, so only this text is offered.
  EmptyClipboard();
  // Size is counted in WCHAR units, plus one for the terminating zero. The block is moveable
  // because the clipboard takes a global memory handle.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  auto* chars = static_cast<WCHAR*>(GlobalLock(block));
  // std::u16string::copy writes no terminator, hence the explicit zero on the next line.
  text.copy(chars, text.size());
  chars[text.size()] = 0;
  GlobalUnlock(block);
  // Once SetClipboardData succeeds, the system owns the block, so it is not freed here.
  SetClipboardData(CF_UNICODETEXT, block);
  // Closing lets the edit open the clipboard when it handles Ctrl+V.
  CloseClipboard();
}

TEST_F(Edit, PasteFitsTheClipboardsTextToTheField) {
  // What a paste leaves in each kind of field.
  struct Case {
    DWORD style;
    std::u16string clipboard;
    std::u16string expected;
  } cases[] = {
      {ES_AUTOHSCROLL, u"ab\ncd\r\ne\tf", u"ab"},                          // the first line
      {ES_MULTILINE | ES_WANTRETURN, u"ab\ncd\r\ne\tf\x01", u"ab\r\ncd\r\ne\tf"},  // breaks as \r\n
      {ES_NUMBER, u"12a", u""},                                            // not a number
      {ES_NUMBER, u"123", u"123"},
      {ES_READONLY, u"ab", u""},
  };
  for (const Case& c : cases) {
    // Each case is traced by its expected text.
    SCOPED_TRACE(testing::PrintToString(c.expected));
    HWND edit = Make(u"EDIT", c.style | WS_BORDER, 10, 10, 120, 60, 1063);
    SetFocus(edit);
    // The clipboard is filled after the edit has focus and just before Ctrl+V.
    PutOnClipboard(c.clipboard);
    devtest::PressKeyWith(VK_CONTROL, 'V');
    EXPECT_EQ(TextOf(edit), c.expected);
    DestroyWindow(edit);
  }
}

TEST_F(Edit, APasswordIsNeverCopiedOrCut) {
  HWND edit = Make(u"EDIT", ES_PASSWORD | WS_BORDER, 10, 10, 120, 30, 1063);
  SetFocus(edit);
  // The text is set after creation, so the password style is already in force.
  SetWindowTextW(edit, u"secret");
  // Known clipboard content, so any copy or cut would show up as a change.
  PutOnClipboard(u"kept");
  // Start 0 and end -1 select the whole text.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  devtest::PressKeyWith(VK_CONTROL, 'C');
  devtest::PressKeyWith(VK_CONTROL, 'X');
  // Neither Ctrl+C nor Ctrl+X wrote to the clipboard.
  EXPECT_EQ(devtest::ClipboardText(), u"kept");
  // The cut also removed nothing from the field.
  EXPECT_EQ(TextOf(edit), u"secret");
  DestroyWindow(edit);
}

}  // namespace

namespace {

TEST_F(Edit, TheWheelScrollsAMultiLineEditThreeLinesANotch) {
  HWND edit = Make(u"EDIT", ES_MULTILINE | WS_VSCROLL | WS_BORDER, 10, 10, 120, 60, 1063);
  std::u16string text;
  // Twenty lines of "line\r\n", far more than 60 pixels of height shows.
  for (int i = 0; i < 20; ++i) text += u"line\r\n";
  SetWindowTextW(edit, text.c_str());
  // The wheel delta sits in the high word of wParam as a signed multiple of WHEEL_DELTA. The WORD
  // cast keeps the two's-complement bits of a negative turn. The helper returns the top visible
  // line after the turn.
  const auto turn = [&](int notches) {
    SendMessageW(edit, WM_MOUSEWHEEL, static_cast<WPARAM>(MAKELONG(0, static_cast<WORD>(notches * WHEEL_DELTA))), 0);
    return SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  };
  // Two notches at three lines each gives 6.
  EXPECT_EQ(turn(-2), 6);  // towards the user: further down the text
  // One notch back: 6 - 3 = 3.
  EXPECT_EQ(turn(1), 3);
  // Five notches would give 3 - 15 = -12, which is held at 0.
  EXPECT_EQ(turn(5), 0);   // no further than the top
  DestroyWindow(edit);
}

}  // namespace
