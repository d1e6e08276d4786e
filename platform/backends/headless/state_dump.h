// The state dump of the input file's `state FILE` (test tooling): what a
// test cannot read from the screen's pixels, as text, one record a line,
// words separated by spaces, handles as 0x hexadecimal (0x0 for none),
// rectangles as screen coordinates left,top,right,bottom, texts in double
// quotes with `"`, `\` and control characters escaped (\", \\, \n, \xNN),
// UTF-8 otherwise:
//   modal DEPTH                  modal loops running (dialogs, sheets,
//                                message boxes, pop-up menus)
//   focus HWND | active HWND | foreground HWND | capture HWND
//   clipboard "T"                the clipboard's text (test builds)
//   launch FUNCTION "FILE" "PARAMETERS"
//                                each start asked of the shell, oldest
//                                first (test builds)
//   window HWND parent=HWND owner=HWND class="C" title="T" visible=0|1
//          enabled=0|1 rect=L,T,R,B hit=0|1 [rows=N]
//       every window of the process (parent 0x0: a top-level window):
//       top-level windows top first, each
//       followed by its children (top first, depth first); visible is
//       IsWindowVisible (the window and all above it shown); hit is 1 when
//       a tap at the centre of the rectangle reaches this window or one of
//       its children (nothing covers it there); rows is a list view's count
//   button TOOLBAR id=ID index=I state=S rect=L,T,R,B text="T"
//       each button of a toolbar (the menu bar's soft keys among them)
//   row LISTVIEW index=I selected=0|1 rect=L,T,R,B text="T"
//       each row of a list view, its first column's text
//   menu LEVEL window=HWND rect=L,T,R,B selected=I
//   item LEVEL PATH id=ID rect=L,T,R,B grey=0|1 checked=0|1 separator=0|1
//          popup=0|1 text="T"
//       the open pop-up menu, outermost level 0 first: each level's
//       window, then its items by position (PATH), each followed by the
//       items of its sub-menu (PATH "3.1": the second item of the fourth's
//       sub-menu; rect=none where that level is not open, or the item
//       is scrolled out of its level's window)
// An end line closes the dump.
#pragma once

#include <string>

namespace devbackend {

// The dump of this thread's windows now.
std::string StateDump();
// Writes it to `path` (through `path`.tmp, renamed); false when it cannot.
bool WriteStateDump(const std::string& path);

}  // namespace devbackend
