// The headless backend's input file (TESSALYN_INPUT): one event per line,
// `#` starts a comment, blank lines are skipped, words are separated by
// spaces, coordinates are screen pixels:
//   key NAME          a key pressed and released: up, down, left, right,
//                     return (enter, action), escape, space, tab, back,
//                     prior, next, a letter or digit, f1-f8, app1-app15
//                     (the hardware buttons 0xC1-0xCF), or a number (0x26);
//                     "shift+NAME" presses it while Shift is held,
//                     "control+NAME" while Control is held
//   keydown NAME      the key pressed and held (a key of `key`'s names):
//                     another keydown of it while held is the desktop's
//                     key repeat, the key reported as down already
//   keyup NAME        the held key released
//   type TEXT         the characters of TEXT (UTF-8: everything after
//                     "type " to the line's end, '#' and spaces included)
//                     typed on a keyboard whose layout the host knows, as
//                     the desktop window's keyboard types them: each one a
//                     WM_CHAR of its own, with no key message, but for a
//                     space, which is the Space key
//   tap X Y           the stylus down and up at one point
//   drag X1 Y1 X2 Y2 [STEPS]   down at the first point, STEPS moves (8 by
//                     default) along the line, up at the second
//   hold X Y [MS]     the stylus down at one point and held still for MS
//                     milliseconds (800 by default: a tap-and-hold), then up
//   press X Y         the stylus down at one point, held there while the
//                     lines after it run (a wait, a shot) until a release
//   release X Y [STEPS]  a pressed stylus moved along the line to the
//                     point in STEPS moves (8 by default) and up there
//   wheel N [X Y]     the mouse wheel turned N notches (positive away from
//                     the user), the pointer at X Y (0 0 by default)
//   wait MS           nothing happens for MS milliseconds
//   shot FILE         the screen, written as a PNG once it has settled:
//                     every timer of a period up to 600 ms has fired once
//                     since the last key, tap or drag (one that comes
//                     round again is not waited for twice; 1.5 s at most),
//                     so what that input started on such a timer is
//                     drawn; the end screenshot waits so too
//   settle            waits as shot does, writing nothing
//   state FILE        test tooling: once no timer is due within 100 ms
//                     (waiting 1 s at most), a text dump of what the
//                     screen cannot show is written to FILE (through
//                     FILE.tmp, renamed, so a reader never sees half of
//                     it): the modal loops running, the focus, the active
//                     and foreground windows, every window of the process
//                     (top-level ones top first, each followed by its
//                     children) with class, title, visibility, rectangle
//                     and whether a tap at its centre reaches it, the
//                     buttons of toolbars, the row count of list views,
//                     and the open pop-up menu's levels with their items
//                     (state_dump.h gives the lines)
//   quit              the program is closed (also at the end of the file)
// A line that does not parse is reported on standard error with its number
// and skipped. A message box, dialog or menu that opens waits for the next
// commands like the rest of the program (it shows in a shot; keys and taps
// answer it); quit with one up ends it first, then closes the program.
// When TESSALYN_INPUT names a FIFO, its lines are taken as they come (a
// test drives the program step by step, reading a state dump after each)
// and the input ends when its last writer closes it.
#pragma once

#include <string>
#include <vector>

#include "platform/types/device_types.h"

namespace devbackend {

struct InputCommand {
  enum class Kind { Key, KeyDown, KeyUp, Type, Tap, Drag, Hold, Press, Release, Wheel, Wait, Shot, State, Settle, Quit };
  Kind kind = Kind::Quit;
  UINT key = 0;
  bool shift = false;  // a key pressed while Shift is held
  bool control = false;  // a key pressed while Control is held
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int steps = 8;  // a drag's or a release's moves; a wheel's notches
  DWORD waitMs = 0;
  std::string file;
  std::u16string text;  // what `type` types
};

// Parses the text of an input file; `errors` gets one message per bad line.
std::vector<InputCommand> ParseInputScript(const std::string& text, std::vector<std::string>* errors);
// One line (its number for the message): false for a blank or comment
// line, and for a bad one, which also appends its message to `errors`.
bool ParseInputLine(const std::string& line, int number, InputCommand* command, std::vector<std::string>* errors);
// The virtual key of a name of the list above; 0 when unknown.
UINT KeyByName(const std::string& name);

}  // namespace devbackend
