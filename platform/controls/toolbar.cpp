// The toolbar: buttons, their layout and drawing, taps, drop-downs,
// tooltips and custom draw.
#include "platform/controls/toolbar.h"

#include <algorithm>
#include <vector>

#include "platform/controls/control_support.h"
#include "platform/controls/gesture.h"
#include "platform/controls/tooltip.h"
#include "platform/input/virtual_keys.h"

namespace devcontrols {
namespace {

// One button as the toolbar keeps it. For a separator, `image` holds the separator's width in
// pixels instead of an image index (see NaturalWidth). `text` is copied in from the string pool or
// from a caller's pointer when the button is added.
struct ToolButton {
  int image = -1;
  int id = 0;
  BYTE state = TBSTATE_ENABLED;
  BYTE style = TBSTYLE_BUTTON;
  DWORD_PTR data = 0;
  std::u16string text;
  int fixedWidth = 0;  // TBIF_SIZE; 0: measured
  std::u16string tooltip;
};

// Per-window state. `buttons` is in display order, and `pressed` and `hot` are indexes into it, so
// any code that erases buttons must clear or shift both.
struct ToolbarState : ControlBase {
  std::vector<ToolButton> buttons;
  std::vector<std::u16string> strings;  // TB_ADDSTRINGW
  HIMAGELIST images = nullptr;
  DWORD extendedStyle = 0;
  int pressed = -1;   // the button the stylus went down on
  bool held = false;  // its tooltip shows
  HWND tooltip = nullptr;
  int hot = -1;          // the button the keys are on (TB_SETHOTITEM)
  bool focused = false;  // the toolbar has the keyboard focus
};

bool Shown(const ToolButton& b) { return !(b.state & TBSTATE_HIDDEN); }
bool Separator(const ToolButton& b) { return (b.style & TBSTYLE_SEP) != 0; }

// Maps a command id to a button index. A non-separator with that id wins over a separator sharing
// it, so a separator with id 0 never hides a button whose id is 0. A separator is found only when
// nothing else matches, and -1 is returned when no button has the id.
int IndexOf(const ToolbarState& s, int id) {
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].id == id && !Separator(s.buttons[i])) return static_cast<int>(i);
  for (size_t i = 0; i < s.buttons.size(); ++i)
    if (s.buttons[i].id == id) return static_cast<int>(i);
  return -1;
}

// Gives (0, 0) when there is no image list or the size query fails, so the layout code then
// reserves no room for images.
SIZE ImageSize(const ToolbarState& s) {
  int w = 0, h = 0;
  if (s.images && ImageList_GetIconSize(s.images, &w, &h)) return SIZE{w, h};
  return SIZE{0, 0};
}

// A button the keys can stop on: shown, enabled and not a separator or
// greyed title.
bool Reachable(const ToolButton& b) {
  return Shown(b) && !Separator(b) && (b.state & TBSTATE_ENABLED) && !(b.state & TBSTATE_INDETERMINATE);
}

// The reachable button from `from` on in steps of `step` (from itself
// when it is reachable); -1 past either end.
int ReachableFrom(const ToolbarState& s, int from, int step) {
  // Scans from `from` in direction `step` and stops at the first reachable button. For example,
  // with buttons 0 to 3 where only button 1 is reachable, from 3 with step -1 checks 3, then 2,
  // then 1, and answers 1.
  for (int i = from; i >= 0 && i < static_cast<int>(s.buttons.size()); i += step)
    if (Reachable(s.buttons[static_cast<size_t>(i)])) return i;
  return -1;
}

int DropWidth() { return Scaled(10); }
int Pad() { return Scaled(4); }

// Width before sharing. A separator uses its `image` field when that is positive, else 6 scaled
// pixels. A fixed TBIF_SIZE width is used as given. Otherwise the width is padding on both sides
// plus the content, with room added for a drop-down arrow. With Scaled(n) = n, a TBSTYLE_LIST
// button with a 16-pixel image and 30-pixel text is 8 + 16 + 4 + 30 = 58 wide. With
// TBSTYLE_DROPDOWN it is 68.
int NaturalWidth(HWND window, const ToolbarState& s, const ToolButton& b, HDC dc) {
  if (Separator(b)) return b.image > 0 ? b.image : Scaled(6);
  if (b.fixedWidth > 0) return b.fixedWidth;
  SIZE image = ImageSize(s);
  bool hasImage = s.images && b.image >= 0;
  int text = TextWidth(dc, b.text);
  int width = 2 * Pad();
  if (StyleOf(window) & TBSTYLE_LIST) width += (hasImage ? image.cx : 0) + (hasImage && text ? Pad() : 0) + text;
  else width += std::max<int>(hasImage ? image.cx : 0, text);
  if (b.style & TBSTYLE_DROPDOWN) width += DropWidth();
  return width;
}

// TBSTYLE_LIST puts image and text side by side, so the content is as tall as the taller of the
// two. Otherwise the text line sits under the image, so the heights add. The result is never less
// than one text line, plus a 6-pixel margin. For example, a 16-pixel image, 13-pixel lines and
// some text, without TBSTYLE_LIST, give 16 + 13 + 6 = 35.
int BarHeight(HWND window, const ToolbarState& s) {
  SIZE image = ImageSize(s);
  int line = LineHeight(FontOf(s));
  bool anyText = std::any_of(s.buttons.begin(), s.buttons.end(), [](const ToolButton& b) { return !b.text.empty(); });
  int content = (StyleOf(window) & TBSTYLE_LIST) ? std::max<int>(image.cy, anyText ? line : 0)
                                                 : image.cy + (anyText ? line : 0);
  return std::max(content, line) + Scaled(6);
}

// Every button's rectangle (hidden ones empty), left to right.
std::vector<RECT> Layout(HWND window, const ToolbarState& s) {
  // Selects the toolbar font into a measuring context so TextWidth matches what Paint draws.
  MeasureScope measure(FontOf(s));
  // The widest natural width among shown, ordinary buttons. Ordinary means not a separator, not
  // TBSTYLE_AUTOSIZE and without a fixed width. Every such button is then given this width, so
  // plain buttons line up evenly.
  int shared = 0;
  for (const ToolButton& b : s.buttons)
    if (Shown(b) && !Separator(b) && !(b.style & TBSTYLE_AUTOSIZE) && b.fixedWidth == 0)
      shared = std::max(shared, NaturalWidth(window, s, b, measure.dc()));
  RECT client;
  GetClientRect(window, &client);
  // Buttons are never taller than the client area. A client area of zero height still yields
  // rectangles one pixel tall.
  int height = std::min<int>(BarHeight(window, s), std::max<int>(client.bottom, 1));
  std::vector<RECT> rects;
  int x = 0;
  for (const ToolButton& b : s.buttons) {
    // A hidden button gets an empty rectangle at the current x and takes no room. This keeps
    // `rects` index-aligned with `buttons` for every caller.
    if (!Shown(b)) {
      rects.push_back(RECT{x, 0, x, 0});
      continue;
    }
    int width = NaturalWidth(window, s, b, measure.dc());
    if (!Separator(b) && !(b.style & TBSTYLE_AUTOSIZE) && b.fixedWidth == 0) width = shared;
    rects.push_back(RECT{x, 0, x + width, height});
    x += width;
  }
  return rects;
}

// Hit test in client coordinates. Separators are never hit, and hidden buttons' empty rectangles
// contain no point, so neither is ever returned. Answers -1 when no button is under the point.
int ButtonAt(HWND window, const ToolbarState& s, POINT p) {
  std::vector<RECT> rects = Layout(window, s);
  for (size_t i = 0; i < rects.size(); ++i)
    if (PtInRect(&rects[i], p) && !Separator(s.buttons[i])) return static_cast<int>(i);
  return -1;
}

// Sets the window height to BarHeight unless CCS_NORESIZE is set. By default it spans the parent's
// client width at the parent's top-left corner. With CCS_NOPARENTALIGN, or with no parent, it
// keeps its own position (converted to parent client coordinates) and its width.
void AutoSize(HWND window, ToolbarState& s) {
  DWORD style = StyleOf(window);
  if (style & CCS_NORESIZE) return;
  int height = BarHeight(window, s);
  HWND parent = GetParent(window);
  RECT place;
  GetWindowRect(window, &place);
  POINT origin{place.left, place.top};
  if (parent) ScreenToClient(parent, &origin);
  if (!(style & CCS_NOPARENTALIGN) && parent) {
    RECT area;
    GetClientRect(parent, &area);
    SetWindowPos(window, nullptr, 0, 0, area.right, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(window, nullptr, origin.x, origin.y, place.right - place.left, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Sends NM_CUSTOMDRAW for one stage and returns the parent's CDRF_* answer unchanged.
LRESULT CustomDraw(HWND window, NMTBCUSTOMDRAW& draw, DWORD stage) {
  draw.nmcd.dwDrawStage = stage;
  return NotifyParent(window, &draw.nmcd.hdr, NM_CUSTOMDRAW);
}

// Draws one button. Pressed or checked buttons are filled with the highlight colour, and others
// get a shadow frame unless TBSTYLE_FLAT. Greyed ink overrides both the caller's colour and the
// highlight text colour.
void PaintButton(HWND window, ToolbarState& s, HDC dc, const ToolButton& b, const RECT& r, COLORREF ink) {
  bool down = (b.state & (TBSTATE_PRESSED | TBSTATE_CHECKED)) != 0;
  // A disabled toolbar (a soft-key bar whose window waits behind a modal
  // box) shows every button greyed: none of them acts.
  bool greyed = !(b.state & TBSTATE_ENABLED) || (b.state & TBSTATE_INDETERMINATE) || !IsWindowEnabled(window);
  if (down) {
    FillSolid(dc, r, SysColour(COLOR_HIGHLIGHT));
    ink = SysColour(COLOR_HIGHLIGHTTEXT);
  } else if (!(StyleOf(window) & TBSTYLE_FLAT)) {
    FrameSolid(dc, r, SysColour(COLOR_BTNSHADOW));
  }
  if (greyed) ink = SysColour(COLOR_GRAYTEXT);
  // The drawing area excludes the padding and, for drop-down buttons, the strip the arrow is drawn
  // in at the end.
  RECT content{r.left + Pad(), r.top, r.right - Pad() - ((b.style & TBSTYLE_DROPDOWN) ? DropWidth() : 0), r.bottom};
  SIZE image = ImageSize(s);
  // An image index beyond the list's count draws no image, rather than passing a bad index to
  // ImageList_Draw.
  bool hasImage = s.images && b.image >= 0 && b.image < ImageList_GetImageCount(s.images);
  SetTextColor(dc, ink);
  if (StyleOf(window) & TBSTYLE_LIST) {
    if (hasImage) {
      ImageList_Draw(s.images, b.image, dc, content.left, content.top + (content.bottom - content.top - image.cy) / 2,
                     ILD_TRANSPARENT);
      content.left += image.cx + Pad();
    }
    DrawTextIn(dc, b.text, content, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  } else {
    int line = b.text.empty() ? 0 : LineHeight(FontOf(s));
    // Centres the image and text line as one block. For example, content 35 high with a 16-pixel
    // image and a 13-pixel line starts (35 - 16 - 13) / 2 = 3 pixels down.
    int top = content.top + (content.bottom - content.top - (hasImage ? image.cy : 0) - line) / 2;
    if (hasImage) {
      ImageList_Draw(s.images, b.image, dc, content.left + (content.right - content.left - image.cx) / 2, top,
                     ILD_TRANSPARENT);
      top += image.cy;
    }
    DrawTextIn(dc, b.text, RECT{content.left, top, content.right, top + line}, DT_CENTER | DT_SINGLELINE);
  }
  if (b.style & TBSTYLE_DROPDOWN) DrawArrow(dc, RECT{r.right - Pad() - DropWidth(), r.top, r.right - Pad(), r.bottom}, Arrow::Down, ink);
}

void Paint(HWND window, ToolbarState& s) {
  // With `redraw` off, nothing is drawn, but the paint scope has already been opened.
  PaintScope paint(window, FontOf(s));
  if (!s.redraw) return;
  HDC dc = paint.dc();
  RECT client;
  GetClientRect(window, &client);
  NMTBCUSTOMDRAW draw{};
  draw.nmcd.hdc = dc;
  draw.nmcd.rc = client;
  draw.clrText = SysColour(COLOR_BTNTEXT);
  draw.clrBtnFace = SysColour(COLOR_BTNFACE);
  // The parent's prepaint answer steers everything below. CDRF_SKIPDEFAULT suppresses all default
  // drawing and all item notices. CDRF_NOTIFYITEMDRAW asks for a notice for each button.
  // CDRF_NOTIFYPOSTPAINT asks for a notice at the end.
  LRESULT pre = CustomDraw(window, draw, CDDS_PREPAINT);
  if (!(pre & CDRF_SKIPDEFAULT)) {
    FillSolid(dc, client, SysColour(COLOR_BTNFACE));
    // A one-pixel divider along the bottom edge unless CCS_NODIVIDER is set.
    if (!(StyleOf(window) & CCS_NODIVIDER)) FillSolid(dc, RECT{0, client.bottom - 1, client.right, client.bottom}, SysColour(COLOR_BTNSHADOW));
    std::vector<RECT> rects = Layout(window, s);
    for (size_t i = 0; i < s.buttons.size() && i < rects.size(); ++i) {
      // `b` is a copy, so it stays valid even if the parent's custom-draw handler changes the
      // button list. The loop condition also rechecks both sizes on every pass.
      const ToolButton b = s.buttons[i];
      if (!Shown(b)) continue;
      if (Separator(b)) {
        // A separator is drawn as a one-pixel vertical line through its middle, inset two pixels
        // at top and bottom.
        int mid = (rects[i].left + rects[i].right) / 2;
        FillSolid(dc, RECT{mid, rects[i].top + 2, mid + 1, rects[i].bottom - 2}, SysColour(COLOR_BTNSHADOW));
        continue;
      }
      draw.nmcd.rc = rects[i];
      draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(b.id);
      draw.nmcd.lItemlParam = static_cast<LPARAM>(b.data);
      draw.nmcd.uItemState = ((b.state & TBSTATE_CHECKED) ? CDIS_CHECKED : 0) |
                             ((b.state & TBSTATE_PRESSED) ? CDIS_SELECTED : 0) |
                             ((b.state & TBSTATE_ENABLED) ? 0 : CDIS_DISABLED) |
                             ((b.state & TBSTATE_INDETERMINATE) ? CDIS_INDETERMINATE : 0);
      // Reset for each button, so a colour one item's ITEMPREPAINT answer set does not carry over
      // to the next. Whatever the parent leaves in `clrText` becomes PaintButton's ink.
      draw.clrText = SysColour(COLOR_BTNTEXT);
      LRESULT item = (pre & CDRF_NOTIFYITEMDRAW) ? CustomDraw(window, draw, CDDS_ITEMPREPAINT) : CDRF_DODEFAULT;
      if (!(item & CDRF_SKIPDEFAULT)) PaintButton(window, s, dc, b, rects[i], draw.clrText);
      // The focus rectangle marks the keyboard's button only while the toolbar has focus. It is
      // drawn even when custom draw skipped the button's default drawing.
      if (s.focused && static_cast<int>(i) == s.hot) {
        RECT focus{rects[i].left + 2, rects[i].top + 2, rects[i].right - 2, rects[i].bottom - 2};
        DrawFocusRect(dc, &focus);
      }
      if (item & CDRF_NOTIFYPOSTPAINT) CustomDraw(window, draw, CDDS_ITEMPOSTPAINT);
    }
  }
  // The item loop left the last button's rectangle in `rc`, so the whole client area is restored
  // for the postpaint notice.
  if (pre & CDRF_NOTIFYPOSTPAINT) {
    draw.nmcd.rc = client;
    CustomDraw(window, draw, CDDS_POSTPAINT);
  }
}

// Copies a caller's TBBUTTON into a ToolButton. An `iString` of 0 or -1 means no text. Values from
// 1 to 0xFFFF index the TB_ADDSTRINGW pool, and an index past the pool's end gives empty text. Any
// larger value is read as a pointer to the text itself.
void FromTbButton(const ToolbarState& s, const TBBUTTON& in, ToolButton* out) {
  out->image = in.iBitmap;
  out->id = in.idCommand;
  out->state = in.fsState;
  out->style = in.fsStyle;
  out->data = in.dwData;
  if (in.iString == -1 || in.iString == 0) out->text.clear();
  else if (in.iString > 0 && in.iString < 0x10000) {
    size_t index = static_cast<size_t>(in.iString);
    out->text = index < s.strings.size() ? s.strings[index] : std::u16string();
  } else {
    out->text = TextFrom(reinterpret_cast<LPCWSTR>(in.iString));
  }
}

// A negative or too-large index appends. The `count` buttons keep their order at consecutive
// positions starting at `index`. A null array or non-positive count changes nothing.
void Insert(ToolbarState& s, int index, const TBBUTTON* buttons, int count) {
  if (buttons == nullptr || count <= 0) return;
  index = (index < 0 || index > static_cast<int>(s.buttons.size())) ? static_cast<int>(s.buttons.size()) : index;
  for (int i = 0; i < count; ++i) {
    ToolButton b;
    FromTbButton(s, buttons[i], &b);
    s.buttons.insert(s.buttons.begin() + index + i, b);
  }
  Repaint(s);
}

// The caller must pass a valid index. Repaints only when the bit actually changes.
void ChangeState(ToolbarState& s, int index, BYTE bit, bool on) {
  ToolButton& b = s.buttons[static_cast<size_t>(index)];
  BYTE state = on ? static_cast<BYTE>(b.state | bit) : static_cast<BYTE>(b.state & ~bit);
  if (state == b.state) return;
  b.state = state;
  Repaint(s);
}

// Clears the handle even when no tooltip is shown, so it can be called at any time.
void HideTooltip(ToolbarState& s) {
  if (s.tooltip) DestroyWindow(s.tooltip);
  s.tooltip = nullptr;
}

// A drop-down button's arrow pressed: the button shows pressed while its
// owner answers TBN_DROPDOWN (and opens its menu). Answers the button's
// index when the owner asks it to be treated as pressed, else -1.
int DropDown(HWND window, ToolbarState& s, int index) {
  const ToolButton& b = s.buttons[static_cast<size_t>(index)];
  std::vector<RECT> rects = Layout(window, s);
  NMTOOLBARW notice{};
  notice.iItem = b.id;
  notice.tbButton.idCommand = b.id;
  notice.tbButton.iBitmap = b.image;
  notice.tbButton.fsState = b.state;
  notice.tbButton.fsStyle = b.style;
  notice.rcButton = rects[static_cast<size_t>(index)];
  // The button is painted pressed at once with UpdateWindow, before the notice, because the parent
  // may run a menu inside TBN_DROPDOWN.
  ChangeState(s, index, TBSTATE_PRESSED, true);
  UpdateWindow(window);
  LRESULT answer = NotifyParent(window, &notice.hdr, TBN_DROPDOWN);
  // The button is found again by id because the owner may have added or removed buttons while
  // answering. If it is gone, nothing is unpressed and -1 is returned even for
  // TBDDRET_TREATPRESSED.
  index = IndexOf(s, notice.iItem);
  if (index >= 0) ChangeState(s, index, TBSTATE_PRESSED, false);
  return answer == TBDDRET_TREATPRESSED ? index : -1;
}

// A tap anywhere on a TBSTYLE_DROPDOWN button goes through DropDown. Only when the owner answers
// TBDDRET_TREATPRESSED does the tap go on as an ordinary press.
void StylusDown(HWND window, ToolbarState& s, POINT p) {
  int index = ButtonAt(window, s, p);
  if (index < 0) return;
  ToolButton& b = s.buttons[static_cast<size_t>(index)];
  if (!(b.state & TBSTATE_ENABLED) || (b.state & TBSTATE_INDETERMINATE)) return;
  if (b.style & TBSTYLE_DROPDOWN) {
    index = DropDown(window, s, index);
    if (index < 0) return;
  }
  s.pressed = index;
  s.held = false;
  ChangeState(s, index, TBSTATE_PRESSED, true);
  // A recognised hold turns the press into a tooltip request. It marks `held`, so StylusUp sends
  // no command. The tooltip appears below the button's left edge, in screen coordinates.
  if (HoldRecognized(window, p)) {
    s.held = true;
    const std::u16string& tip = s.buttons[static_cast<size_t>(index)].tooltip;
    if (!tip.empty()) {
      std::vector<RECT> rects = Layout(window, s);
      POINT below{rects[static_cast<size_t>(index)].left, rects[static_cast<size_t>(index)].bottom};
      ClientToScreen(window, &below);
      HideTooltip(s);
      s.tooltip = ShowTooltip(window, tip, below);
    }
  }
  // Captures only if the window still exists after the drop-down notice and the hold check, so the
  // release arrives here even off the toolbar.
  if (IsWindow(window)) SetCapture(window);
}

// Press state is cleared before anything else, so every early return below leaves no stale press.
// The command is sent only for a release over the same button after a press that was not a hold.
void StylusUp(HWND window, ToolbarState& s, POINT p) {
  int index = s.pressed;
  bool held = s.held;
  s.pressed = -1;
  s.held = false;
  if (GetCapture() == window) ReleaseCapture();
  HideTooltip(s);
  // The index may no longer be valid if buttons were deleted while the stylus was down.
  if (index < 0 || index >= static_cast<int>(s.buttons.size())) return;
  ChangeState(s, index, TBSTATE_PRESSED, false);
  if (held) return;
  std::vector<RECT> rects = Layout(window, s);
  // Lifting the stylus outside the button cancels the tap.
  if (!PtInRect(&rects[static_cast<size_t>(index)], p)) return;
  ToolButton& b = s.buttons[static_cast<size_t>(index)];
  // A TBSTYLE_CHECK button toggles before the owner hears of it, so the owner sees the new checked
  // state. WM_COMMAND carries the id in the low word, zero in the high word, and the toolbar as
  // lParam.
  if (b.style & TBSTYLE_CHECK) ChangeState(s, index, TBSTATE_CHECKED, !(b.state & TBSTATE_CHECKED));
  if (HWND parent = GetParent(window))
    SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(b.id), 0), reinterpret_cast<LPARAM>(window));
}

// The keys on a focused toolbar: Left and Right move between the buttons
// that act, Space, Enter, Down or F4 push the one the keys are on (a
// drop-down button opens its menu as a tap on its arrow does). Tab and
// Escape are the owner's: it knows where the focus goes next.
bool KeyDown(HWND window, ToolbarState& s, WPARAM key) {
  // The keyboard's button is first made valid: out of range or unreachable falls back to the first
  // reachable one. With no reachable button, the key is left unhandled and ToolbarProc passes it
  // to DefWindowProcW.
  const int count = static_cast<int>(s.buttons.size());
  if (s.hot >= count || (s.hot >= 0 && !Reachable(s.buttons[static_cast<size_t>(s.hot)]))) s.hot = -1;
  if (s.hot < 0) s.hot = ReachableFrom(s, 0, 1);
  if (s.hot < 0) return false;
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT: {
      // Movement stops at either end without wrapping. The key is still reported handled when it
      // cannot move.
      const int next = ReachableFrom(s, s.hot + (key == VK_LEFT ? -1 : 1), key == VK_LEFT ? -1 : 1);
      if (next >= 0) {
        s.hot = next;
        Repaint(s);
      }
      return true;
    }
    case VK_SPACE:
    case VK_RETURN:
    case VK_DOWN:
    case VK_F4: {
      const ToolButton& b = s.buttons[static_cast<size_t>(s.hot)];
      if (b.style & TBSTYLE_DROPDOWN) {
        DropDown(window, s, s.hot);
        return true;
      }
      // Down and F4 act only on drop-down buttons. On any other button they are swallowed without
      // effect.
      if (key == VK_DOWN || key == VK_F4) return true;
      const int id = b.id;
      // A check button toggles before WM_COMMAND, exactly as a tap does.
      if (b.style & TBSTYLE_CHECK) ChangeState(s, s.hot, TBSTATE_CHECKED, !(b.state & TBSTATE_CHECKED));
      if (HWND parent = GetParent(window))
        SendMessageW(parent, WM_COMMAND, MAKELONG(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(window));
      return true;
    }
    default:
      return false;
  }
}

// `which` is a button index with TBIF_BYINDEX and a command id otherwise. A null struct or unknown
// button gives -1. Setting returns TRUE. Getting returns the button's index. Setting TBIF_SIZE to
// 0 returns the button to measured width.
int ButtonInfo(HWND window, ToolbarState& s, WPARAM which, TBBUTTONINFOW* info, bool set) {
  if (info == nullptr) return -1;
  int index = (info->dwMask & TBIF_BYINDEX) ? static_cast<int>(which) : IndexOf(s, static_cast<int>(which));
  if (index < 0 || index >= static_cast<int>(s.buttons.size())) return -1;
  ToolButton& b = s.buttons[static_cast<size_t>(index)];
  if (set) {
    if (info->dwMask & TBIF_TEXT) b.text = TextFrom(info->pszText);
    if (info->dwMask & TBIF_SIZE) b.fixedWidth = info->cx;
    if (info->dwMask & TBIF_IMAGE) b.image = info->iImage;
    if (info->dwMask & TBIF_STATE) b.state = info->fsState;
    if (info->dwMask & TBIF_STYLE) b.style = info->fsStyle;
    if (info->dwMask & TBIF_COMMAND) b.id = info->idCommand;
    if (info->dwMask & TBIF_LPARAM) b.data = info->lParam;
    Repaint(s);
    return TRUE;
  }
  if (info->dwMask & TBIF_TEXT) CopyTextOut(b.text, info->pszText, info->cchText);
  if (info->dwMask & TBIF_SIZE) {
    std::vector<RECT> rects = Layout(window, s);
    // Reports the laid-out width, which is the shared width or 0 for a hidden button, not the
    // stored fixed width. It is truncated to a WORD.
    info->cx = static_cast<WORD>(rects[static_cast<size_t>(index)].right - rects[static_cast<size_t>(index)].left);
  }
  if (info->dwMask & TBIF_IMAGE) info->iImage = b.image;
  if (info->dwMask & TBIF_STATE) info->fsState = b.state;
  if (info->dwMask & TBIF_STYLE) info->fsStyle = b.style;
  if (info->dwMask & TBIF_COMMAND) info->idCommand = b.id;
  if (info->dwMask & TBIF_LPARAM) info->lParam = b.data;
  return index;
}

// StartControlMessage handles messages common to all controls and supplies `s`. When it reports
// having handled one, its result is returned, and for WM_CREATE the toolbar also sizes itself
// first.
LRESULT ToolbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolbarState* s = nullptr;
  LRESULT result = 0;
  if (StartControlMessage(window, message, wParam, lParam, &s, &result)) {
    if (message == WM_CREATE) {
      AutoSize(window, *s);
    }
    return result;
  }
  // Sets or clears a state bit on the button whose command id is `wParam`, with a non-zero
  // LOWORD(lParam) meaning set. Returns FALSE for an unknown id.
  auto byId = [&](BYTE bit, bool on) -> LRESULT {
    int index = IndexOf(*s, static_cast<int>(wParam));
    if (index < 0) return FALSE;
    ChangeState(*s, index, bit, on);
    return TRUE;
  };
  // Reports FALSE both for an unknown id and for a clear bit.
  auto stateBit = [&](BYTE bit) -> LRESULT {
    int index = IndexOf(*s, static_cast<int>(wParam));
    return index >= 0 && (s->buttons[static_cast<size_t>(index)].state & bit) ? TRUE : FALSE;
  };
  switch (message) {
    case WM_DESTROY:
      HideTooltip(*s);
      return 0;
    case WM_PAINT:
      Paint(window, *s);
      return 0;
    case WM_ERASEBKGND:
      // Paint fills the background itself unless custom draw skips default drawing, so erasing is
      // reported done.
      return 1;
    case WM_SIZE:
    // Enabling matters to painting because PaintButton greys every button while the window is
    // disabled.
    case WM_STYLECHANGED:
    case WM_ENABLE:
      Repaint(*s);
      return 0;
    case WM_LBUTTONDOWN:
      StylusDown(window, *s, PointOf(lParam));
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // On gaining focus, the keyboard's button is moved to the first reachable one if its index
      // is stale. Both gaining and losing focus repaint, for the focus rectangle.
      s->focused = message == WM_SETFOCUS;
      if (s->focused && (s->hot < 0 || s->hot >= static_cast<int>(s->buttons.size()) ||
                         !Reachable(s->buttons[static_cast<size_t>(s->hot)])))
        s->hot = ReachableFrom(*s, 0, 1);
      Repaint(*s);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager for the arrow keys so Left and Right reach KeyDown. Tab and Escape
      // stay with the dialog.
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (KeyDown(window, *s, wParam)) return 0;
      return DefWindowProcW(window, message, wParam, lParam);
    case TB_GETHOTITEM:
      return s->hot;
    // Any index out of range, including negative, clears the hot button to -1. Returns the
    // previous hot index.
    case TB_SETHOTITEM: {
      const int previous = s->hot;
      const int index = static_cast<int>(static_cast<intptr_t>(wParam));
      s->hot = index >= 0 && index < static_cast<int>(s->buttons.size()) ? index : -1;
      if (s->hot != previous) Repaint(*s);
      return previous;
    }
    case WM_MOUSEMOVE:
      // While a press is live and not a hold, the button shows pressed only while the stylus is
      // over it, matching StylusUp's release test.
      if (s->pressed >= 0 && !s->held) {
        std::vector<RECT> rects = Layout(window, *s);
        ChangeState(*s, s->pressed, TBSTATE_PRESSED, PtInRect(&rects[static_cast<size_t>(s->pressed)], PointOf(lParam)) != FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      StylusUp(window, *s, PointOf(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // `lParam` is the window gaining capture. Losing capture to any other window cancels the
      // press with no command. StylusUp clears `pressed` before releasing capture, so its own
      // release does nothing here.
      if (reinterpret_cast<HWND>(lParam) != window && s->pressed >= 0) {
        if (s->pressed < static_cast<int>(s->buttons.size())) ChangeState(*s, s->pressed, TBSTATE_PRESSED, false);
        s->pressed = -1;
        HideTooltip(*s);
      }
      return 0;
    // Accepted and ignored. Sizes come from the image list, the text and Layout.
    case TB_BUTTONSTRUCTSIZE:
    case TB_SETBUTTONSIZE:
    case TB_SETBITMAPSIZE:
      return TRUE;
    case TB_ADDBUTTONSW:
      // `wParam` is the count and `lParam` the TBBUTTON array, appended. TRUE is returned even
      // when nothing was added.
      Insert(*s, -1, reinterpret_cast<const TBBUTTON*>(lParam), static_cast<int>(wParam));
      return TRUE;
    case TB_INSERTBUTTONW:
      // Inserts one button before index `wParam`; an out-of-range index appends.
      Insert(*s, static_cast<int>(static_cast<intptr_t>(wParam)), reinterpret_cast<const TBBUTTON*>(lParam), 1);
      return TRUE;
    case TB_DELETEBUTTON: {
      // Takes an index, not a command id. Any press is cancelled, and the hot index shifts so it
      // stays on the same button: deleting button 1 while hot is 3 leaves hot at 2.
      int index = static_cast<int>(wParam);
      if (index < 0 || index >= static_cast<int>(s->buttons.size())) return FALSE;
      s->buttons.erase(s->buttons.begin() + index);
      s->pressed = -1;
      if (s->hot == index) s->hot = -1;
      else if (s->hot > index) --s->hot;
      Repaint(*s);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(s->buttons.size());
    case TB_COMMANDTOINDEX:
      return IndexOf(*s, static_cast<int>(wParam));
    case TB_GETBUTTON: {
      auto* out = reinterpret_cast<TBBUTTON*>(lParam);
      int index = static_cast<int>(wParam);
      if (out == nullptr || index < 0 || index >= static_cast<int>(s->buttons.size())) return FALSE;
      const ToolButton& b = s->buttons[static_cast<size_t>(index)];
      *out = TBBUTTON{b.image, b.id, b.state, b.style, {}, b.data, -1};
      return TRUE;
    }
    case TB_ENABLEBUTTON: return byId(TBSTATE_ENABLED, LOWORD(static_cast<uintptr_t>(lParam)) != 0);
    case TB_CHECKBUTTON: return byId(TBSTATE_CHECKED, LOWORD(static_cast<uintptr_t>(lParam)) != 0);
    case TB_PRESSBUTTON: return byId(TBSTATE_PRESSED, LOWORD(static_cast<uintptr_t>(lParam)) != 0);
    case TB_HIDEBUTTON: return byId(TBSTATE_HIDDEN, LOWORD(static_cast<uintptr_t>(lParam)) != 0);
    case TB_INDETERMINATE: return byId(TBSTATE_INDETERMINATE, LOWORD(static_cast<uintptr_t>(lParam)) != 0);
    case TB_ISBUTTONENABLED: return stateBit(TBSTATE_ENABLED);
    case TB_ISBUTTONCHECKED: return stateBit(TBSTATE_CHECKED);
    case TB_ISBUTTONPRESSED: return stateBit(TBSTATE_PRESSED);
    case TB_ISBUTTONHIDDEN: return stateBit(TBSTATE_HIDDEN);
    case TB_SETSTATE: {
      int index = IndexOf(*s, static_cast<int>(wParam));
      if (index < 0) return FALSE;
      // Replaces the whole state byte rather than merging bits.
      s->buttons[static_cast<size_t>(index)].state = static_cast<BYTE>(LOWORD(static_cast<uintptr_t>(lParam)));
      Repaint(*s);
      return TRUE;
    }
    case TB_GETSTATE: {
      int index = IndexOf(*s, static_cast<int>(wParam));
      // -1 for an unknown command id.
      return index < 0 ? -1 : s->buttons[static_cast<size_t>(index)].state;
    }
    case TB_SETIMAGELIST: {
      HIMAGELIST previous = s->images;
      // Only the handle is swapped and the previous one returned. The toolbar destroys neither
      // list.
      s->images = reinterpret_cast<HIMAGELIST>(lParam);
      Repaint(*s);
      return reinterpret_cast<LRESULT>(previous);
    }
    case TB_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(s->images);
    case TB_CHANGEBITMAP: {
      int index = IndexOf(*s, static_cast<int>(wParam));
      if (index < 0) return FALSE;
      s->buttons[static_cast<size_t>(index)].image = static_cast<int>(lParam);
      Repaint(*s);
      return TRUE;
    }
    case TB_GETBITMAP: {
      int index = IndexOf(*s, static_cast<int>(wParam));
      // An unknown id answers 0, the same as a button whose image is 0.
      return index < 0 ? 0 : s->buttons[static_cast<size_t>(index)].image;
    }
    case TB_SETBUTTONINFOW:
      return ButtonInfo(window, *s, wParam, reinterpret_cast<TBBUTTONINFOW*>(lParam), true) >= 0 ? TRUE : FALSE;
    case TB_GETBUTTONINFOW:
      return ButtonInfo(window, *s, wParam, reinterpret_cast<TBBUTTONINFOW*>(lParam), false);
    case TB_GETRECT:
    case TB_GETITEMRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      // TB_GETRECT looks the button up by command id, TB_GETITEMRECT by index. Both give client
      // coordinates from Layout.
      int index = message == TB_GETRECT ? IndexOf(*s, static_cast<int>(wParam)) : static_cast<int>(wParam);
      if (rect == nullptr || index < 0 || index >= static_cast<int>(s->buttons.size())) return FALSE;
      *rect = Layout(window, *s)[static_cast<size_t>(index)];
      return TRUE;
    }
    case TB_GETBUTTONSIZE: {
      RECT client;
      GetClientRect(window, &client);
      // Reports a fixed width of 24 scaled pixels with the bar's height, not any button's actual
      // width.
      return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(Scaled(24)), static_cast<WORD>(BarHeight(window, *s))));
    }
    case TB_AUTOSIZE:
      AutoSize(window, *s);
      return 0;
    case TB_ADDSTRINGW: {
      auto* text = reinterpret_cast<LPCWSTR>(lParam);
      // Only strings from memory are taken (`wParam` 0). The text is a run of null-terminated
      // strings ending at an empty one, and the index of the first string added is returned. For
      // example, "Cut\0Copy\0\0" with two strings already in the pool adds indexes 2 and 3 and
      // returns 2.
      if (text == nullptr || wParam != 0) return -1;
      int first = static_cast<int>(s->strings.size());
      while (*text) {
        s->strings.emplace_back(text);
        text += s->strings.back().size() + 1;
      }
      return first;
    }
    case TB_SETEXTENDEDSTYLE: {
      DWORD previous = s->extendedStyle;
      // Stored as given; the previous value is returned.
      s->extendedStyle = static_cast<DWORD>(lParam);
      return static_cast<LRESULT>(previous);
    }
    case TB_GETEXTENDEDSTYLE:
      return static_cast<LRESULT>(s->extendedStyle);
    case TB_SETTOOLTIPS: {
      // `wParam` texts are matched by index to buttons, after every button's tooltip is cleared.
      // Texts beyond the button count are ignored, and a null array leaves all tooltips empty.
      // Tooltips appear on a hold.
      auto* texts = reinterpret_cast<const LPCWSTR*>(lParam);
      for (ToolButton& b : s->buttons) b.tooltip.clear();
      if (texts != nullptr)
        for (size_t i = 0; i < static_cast<size_t>(wParam) && i < s->buttons.size(); ++i) s->buttons[i].tooltip = TextFrom(texts[i]);
      return TRUE;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// Registers the window class under the same name the test hooks check against.
bool RegisterToolbarClass() { return RegisterControlClass(u"ToolbarWindow32", ToolbarProc); }

}  // namespace devcontrols

#ifdef TESSALYN_TEST_HOOKS
#include "platform/controls/control_hooks.h"

namespace devtest {
namespace {

// Returns the state only for a window of the toolbar class, so another control's state is never
// read as a toolbar's. Returns null otherwise.
devcontrols::ToolbarState* ToolbarStateOf(HWND toolbar) {
  WCHAR name[32] = {};
  if (!IsWindow(toolbar) || GetClassNameW(toolbar, name, 32) == 0 || std::u16string(name) != u"ToolbarWindow32")
    return nullptr;
  return devcontrols::StateOf<devcontrols::ToolbarState>(toolbar);
}

}  // namespace

// A copy of each button's fields at the time of the call. Empty for a window that is not a
// toolbar.
std::vector<ToolbarButtonInfo> ToolbarButtonsOf(HWND toolbar) {
  std::vector<ToolbarButtonInfo> buttons;
  auto* s = ToolbarStateOf(toolbar);
  if (s == nullptr) return buttons;
  for (const auto& b : s->buttons) buttons.push_back({b.id, b.state, b.style, b.text, b.image, b.tooltip});
  return buttons;
}

// The index of the pressed button while its tooltip window exists, else -1.
int ToolbarTooltipShown(HWND toolbar) {
  auto* s = ToolbarStateOf(toolbar);
  return s && s->tooltip && IsWindow(s->tooltip) ? s->pressed : -1;
}

}  // namespace devtest
#endif  // TESSALYN_TEST_HOOKS
