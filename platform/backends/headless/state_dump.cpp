// The state dump of state_dump.h: read through the windows' own calls and
// messages, the way any window of the process would see them.
#include "platform/backends/headless/state_dump.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/clipboard/clipboard.h"
#include "platform/controls/list_view.h"
#include "platform/controls/toolbar.h"
#include "platform/menus/menus.h"
#include "platform/modals/modal_loop.h"
#include "platform/text/utf16_to_utf8.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window_geometry.h"
#include "platform/windows/window_manager.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"
#ifdef TESSALYN_TEST_HOOKS
#include "platform/launch/launch_hooks.h"
#endif

namespace devbackend {
namespace {

// A null handle prints as "0x0".
std::string Handle(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
  return text;
}

// Converts to UTF-8 first and then escapes per byte. Bytes of 0x80 and above pass through, so
// multibyte characters stay whole. A tab becomes \x09 and a quote becomes \".
std::string Quoted(const std::u16string& text) {
  std::string out = "\"";
  for (unsigned char c : devtext::Utf16ToUtf8String(text)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

std::string Rect(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Failure returns a length of 0, which gives an empty class name. Names longer than the 128-unit
// buffer are cut short.
std::u16string ClassOf(HWND window) {
  WCHAR name[128] = {};
  int length = GetClassNameW(window, name, 128);
  return std::u16string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::u16string TitleOf(HWND window) {
  int length = GetWindowTextLengthW(window);
  if (length <= 0) return u"";
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  // The buffer has room for the terminator. The resize keeps only what was actually copied, which
  // may be less than the length first reported.
  length = GetWindowTextW(window, text.data(), length + 1);
  text.resize(length > 0 ? static_cast<size_t>(length) : 0);
  return text;
}

// Case-insensitive only for ASCII letters, which are raised by 32. All other units must match
// exactly.
bool Is(const std::u16string& a, const char16_t* b) {
  std::u16string other(b);
  if (a.size() != other.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i] >= u'a' && a[i] <= u'z' ? a[i] - 32 : a[i];
    char16_t y = other[i] >= u'a' && other[i] <= u'z' ? other[i] - 32 : other[i];
    if (x != y) return false;
  }
  return true;
}

// Whether a tap at the centre of the window lands on it or its children.
bool Reached(HWND window, const RECT& r) {
  if (r.right <= r.left || r.bottom <= r.top) return false;
  // The centre uses integer division: a window at 0,0,101,51 is tested at 50,25.
  HWND hit = WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  return hit == window || (hit != nullptr && IsChild(window, hit));
}

void Buttons(std::ostream& out, HWND toolbar) {
  // Buttons whose TB_GETBUTTON fails are skipped, but their index is not reused.
  int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    if (!SendMessageW(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button))) continue;
    RECT r{};
    SendMessageW(toolbar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    // The item rectangle comes in the toolbar's client coordinates. Mapping to a null window turns
    // it into screen coordinates.
    MapWindowPoints(toolbar, nullptr, corners, 2);
    WCHAR text[128] = {};
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    // TBIF_BYINDEX makes i a position rather than a command id. cchText of 127 leaves room for the
    // terminator in the 128-unit buffer.
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = text;
    info.cchText = 127;
    SendMessageW(toolbar, TB_GETBUTTONINFOW, i, reinterpret_cast<LPARAM>(&info));
    out << "button " << Handle(toolbar) << " id=" << button.idCommand << " index=" << i
        << " state=" << static_cast<int>(button.fsState)
        << " rect=" << Rect(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y})
        << " text=" << Quoted(text) << "\n";
  }
}

// Each row of a list view: its first column's text, whether it is
// selected, and where it lies (so a test reads and taps the rows).
void ListRows(std::ostream& out, HWND list) {
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    WCHAR text[256] = {};
    LVITEMW item{};
    item.pszText = text;
    item.cchTextMax = 255;
    // The zero-initialised item asks for sub-item 0, the first column.
    SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
    RECT r{};
    // LVM_GETITEMRECT reads which part to measure from left before it overwrites the rectangle.
    r.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(list, nullptr, corners, 2);
    const bool selected = (SendMessageW(list, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    out << "row " << Handle(list) << " index=" << i << " selected=" << (selected ? 1 : 0)
        << " rect=" << Rect(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y}) << " text=" << Quoted(text)
        << "\n";
  }
}

// Prints the window's line, then its toolbar buttons or list rows, then recurses through GW_CHILD
// and GW_HWNDNEXT, so output is depth first in z-order.
void Window(std::ostream& out, HWND window, HWND parent) {
  RECT r{};
  GetWindowRect(window, &r);
  std::u16string className = ClassOf(window);
  out << "window " << Handle(window) << " parent=" << Handle(parent)
      << " owner=" << Handle(GetWindow(window, GW_OWNER)) << " class=" << Quoted(className)
      << " title=" << Quoted(TitleOf(window)) << " visible=" << (IsWindowVisible(window) ? 1 : 0)
      << " enabled=" << (IsWindowEnabled(window) ? 1 : 0) << " rect=" << Rect(r)
      << " hit=" << (IsWindowVisible(window) && Reached(window, r) ? 1 : 0);
  // rows= goes on the window's own line, before the newline; the row lines follow it.
  if (Is(className, u"SysListView32")) out << " rows=" << SendMessageW(window, LVM_GETITEMCOUNT, 0, 0);
  out << "\n";
  if (Is(className, u"ToolbarWindow32")) Buttons(out, window);
  if (Is(className, u"SysListView32")) ListRows(out, window);
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    Window(out, child, window);
}

// Item paths are dot-joined positions. Sub-menus keep their parent's level and get no rects, so
// their items print rect=none. A popup item prints id 0.
void MenuItems(std::ostream& out, int level, const std::string& path, HMENU menu, const std::vector<RECT>* rects) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    WCHAR text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STATE | MIIM_SUBMENU | MIIM_TYPE;
    info.dwTypeData = text;
    info.cch = 127;
    // An item whose info cannot be read is skipped, but later items keep their true positions in
    // the path.
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    std::string at = path.empty() ? std::to_string(i) : path + "." + std::to_string(i);
    out << "item " << level << " " << at << " id=" << (info.hSubMenu != nullptr ? 0 : info.wID)
        << " rect="
        << (rects != nullptr && static_cast<size_t>(i) < rects->size() && (*rects)[i].bottom > (*rects)[i].top
                ? Rect((*rects)[i])
                : "none")
        << " grey=" << ((info.fState & (MF_GRAYED | MF_DISABLED)) ? 1 : 0)
        << " checked=" << ((info.fState & MF_CHECKED) ? 1 : 0)
        << " separator=" << ((info.fType & MFT_SEPARATOR) ? 1 : 0) << " popup=" << (info.hSubMenu != nullptr ? 1 : 0)
        << " text=" << Quoted((info.fType & MFT_SEPARATOR) ? u"" : text) << "\n";
    if (info.hSubMenu != nullptr) MenuItems(out, level, at, info.hSubMenu, nullptr);
  }
}

}  // namespace

std::string StateDump() {
  std::ostringstream out;
  out << "modal " << ModalLoopDepth() << "\n";
  out << "focus " << Handle(GetFocus()) << "\n";
  out << "active " << Handle(GetActiveWindow()) << "\n";
  out << "foreground " << Handle(GetForegroundWindow()) << "\n";
  out << "capture " << Handle(GetCapture()) << "\n";
#ifdef TESSALYN_TEST_HOOKS
  out << "clipboard " << Quoted(devtest::ClipboardText()) << "\n";
  // What the program asked the shell to start (a web address for the
  // desktop's browser, another program), oldest first.
  for (const devtest::LaunchRequest& request : devtest::LaunchRequests())
    out << "launch " << request.function << " " << Quoted(request.file) << " " << Quoted(request.parameters)
        << "\n";
#endif
  std::vector<HWND> topLevel;
  {
    // The top-level list is copied under the manager's lock, leaving out windows being destroyed.
    // The walk below, which sends messages to the windows, then runs without holding it.
    std::lock_guard<std::mutex> guard(devwin::Manager().lock);
    for (HWND window : devwin::TopLevelTopFirst())
      if (devwin::IsLocalWindow(window) && !window->destroying) topLevel.push_back(window);
  }
  for (HWND window : topLevel) Window(out, window, nullptr);
  // Level index 0 is the outermost open menu. Each level prints its window line before its items.
  std::vector<OpenMenuLevel> levels = OpenPopupMenuLevels();
  for (size_t level = 0; level < levels.size(); ++level) {
    RECT r{};
    GetWindowRect(levels[level].window, &r);
    out << "menu " << level << " window=" << Handle(levels[level].window) << " rect=" << Rect(r)
        << " selected=" << levels[level].selected << "\n";
    MenuItems(out, static_cast<int>(level), "", levels[level].menu, &levels[level].items);
  }
  out << "end\n";
  return out.str();
}

bool WriteStateDump(const std::string& path) {
  const std::string temporary = path + ".tmp";
  {
    // The scope closes the file before the rename, so the finished contents are what gets renamed.
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << StateDump();
    // A failed write returns false before the rename, leaving the path itself unchanged.
    if (!file.flush()) return false;
  }
  std::error_code error;
  // The error_code form reports failure through `error` instead of throwing.
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace devbackend
