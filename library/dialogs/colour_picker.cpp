// ColorPicker: the two palettes, placing the pop-up inside its owner, and
// the pop-up's procedure (painting the grid, a tap choosing a cell).
#include "library/dialogs/colour_picker.h"

#include "foundation/system/window_utilities.h"
#include "platform/gdi/gdi.h"
#include "platform/input/virtual_keys.h"
#include "platform/resources/resources.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

HWND g_activePicker = nullptr;

constexpr int32_t kCellSize = 18;
constexpr int32_t kHighDensityCellSize = 36;

COLORREF Compose(int32_t red, int32_t green, int32_t blue) {
  // Each channel keeps its low eight bits, as the rule says.
  return static_cast<COLORREF>(red & 0xFF) | (static_cast<COLORREF>(green & 0xFF) << 8) |
         (static_cast<COLORREF>(blue & 0xFF) << 16);
}

// (n + 1) x 255 / 4, where 510 (the last cell) reads as full intensity.
int32_t BackgroundRamp(int32_t n) {
  const int32_t value = (n + 1) * 255 / 4;
  return value == 510 ? 255 : value;
}

}  // namespace

HWND ActiveColorPicker() { return g_activePicker; }

COLORREF PenPaletteColour(int32_t x, int32_t y) { return Compose(85 * x, 85 * y, 85 * (x / 4 + y / 2)); }

COLORREF BackgroundPaletteColour(int32_t x, int32_t y) {
  if (x == 0 && y == 0) return 0;
  return Compose(BackgroundRamp(x), BackgroundRamp(y), ((x + 1) / 4 + y / 2) * 127 / 4 + 128);
}

void ColorPicker::Bind(HWND owner) {
  owner_ = owner;
  highDensity_ = IsHighDpi(owner) ? 1 : 0;
  cellWidth_ = highDensity_ != 0 ? kHighDensityCellSize : kCellSize;
  cellHeight_ = cellWidth_;
}

COLORREF ColorPicker::CellColour(int32_t column, int32_t row) const {
  return backgroundMode_ != 0 ? BackgroundPaletteColour(column, row) : PenPaletteColour(column, row);
}

int32_t ColorPicker::PopupWidth() const { return kColumns * cellWidth_ + (highDensity_ != 0 ? 4 : 2); }

int32_t ColorPicker::PopupHeight() const { return kRows * cellHeight_ + (highDensity_ != 0 ? 4 : 2); }

bool ColorPicker::Pick(POINT* point, COLORREF* colour, bool backgroundMode, bool relative) {
  if (point == nullptr || colour == nullptr) return false;
  backgroundMode_ = backgroundMode ? 1 : 0;
  chosen_ = 0;
  const int32_t width = PopupWidth();
  const int32_t height = PopupHeight();
  RECT owner{};
  if (owner_ != nullptr && GetWindowRect(owner_, &owner)) {
    // Kept one pixel inside the owner's right and bottom edges.
    if (owner.right - 1 < point->x + width) point->x = owner.right - width - 1;
    if (owner.bottom - 1 < point->y + height) point->y = owner.bottom - height - 1;
    if (relative) {
      point->x -= owner.left;
      point->y -= owner.top;
    }
  }
  x_ = point->x;
  y_ = point->y;
  current_ = *colour;
  g_activePicker = nullptr;
  const INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCEW(static_cast<WORD>(kColourPickerDialog)), owner_,
                                         &ColorPicker::PickerProc, reinterpret_cast<LPARAM>(this));
  g_activePicker = nullptr;
  if (result != 1) return false;
  *colour = current_;
  return true;
}

void ColorPicker::Close() {
  if (g_activePicker != nullptr) EndDialog(g_activePicker, 0);
}

void ColorPicker::Paint(HWND window) const {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  if (dc == nullptr) return;
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ oldPen = pen != nullptr ? SelectObject(dc, pen) : nullptr;
  const int32_t inset = GetSystemMetrics(SM_CXEDGE) + 1;
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      RECT cell{column * cellWidth_, row * cellHeight_, (column + 1) * cellWidth_, (row + 1) * cellHeight_};
      const COLORREF colour = CellColour(column, row);
      const bool preselected = colour == current_;
      HBRUSH face = CreateSolidBrush(GetSysColor(preselected ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
      if (face != nullptr) {
        FillRect(dc, &cell, face);
        DeleteObject(face);
      }
      if (preselected) DrawEdge(dc, &cell, BDR_SUNKENOUTER, BF_RECT);
      HBRUSH fill = CreateSolidBrush(colour);
      HGDIOBJ oldBrush = fill != nullptr ? SelectObject(dc, fill) : nullptr;
      Rectangle(dc, cell.left + inset, cell.top + inset, cell.right - inset, cell.bottom - inset);
      if (fill != nullptr) {
        SelectObject(dc, oldBrush);
        DeleteObject(fill);
      }
    }
  }
  if (pen != nullptr) {
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  }
  EndPaint(window, &paint);
}

void ColorPicker::Tap(HWND window, int32_t x, int32_t y) {
  const int32_t column = x >= 0 && cellWidth_ > 0 ? x / cellWidth_ : -1;
  const int32_t row = y >= 0 && cellHeight_ > 0 ? y / cellHeight_ : -1;
  if (column < 0 || column >= kColumns || row < 0 || row >= kRows) {
    EndDialog(window, 0);
    return;
  }
  current_ = CellColour(column, row);
  chosen_ = 1;
  EndDialog(window, 1);
}

void ColorPicker::MoveCell(HWND window, int32_t columns, int32_t rows) {
  // The cell drawn sunken is the current colour's; a colour that is no
  // cell's (a reading colour set elsewhere) starts at the first cell.
  int32_t column = -1, row = -1;
  for (int32_t r = 0; r < kRows && column < 0; ++r)
    for (int32_t c = 0; c < kColumns && column < 0; ++c)
      if (CellColour(c, r) == current_) column = c, row = r;
  if (column < 0) {
    column = 0;
    row = 0;
  } else {
    column = (column + columns % kColumns + kColumns) % kColumns;
    row = (row + rows % kRows + kRows) % kRows;
  }
  current_ = CellColour(column, row);
  InvalidateRect(window, nullptr, FALSE);
}

void ColorPicker::ChooseCurrent(HWND window) {
  chosen_ = 1;
  EndDialog(window, 1);
}

INT_PTR ColorPicker::PickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* picker = reinterpret_cast<ColorPicker*>(lParam);
    if (picker == nullptr) return FALSE;
    SetWindowLongPtrW(window, DWL_USER, reinterpret_cast<LONG_PTR>(picker));
    g_activePicker = window;
    SetWindowPos(window, nullptr, picker->x_, picker->y_, picker->PopupWidth(), picker->PopupHeight(),
                 SWP_SHOWWINDOW);
    // The stylus comes here wherever it lifts: a tap beside the palette
    // (on the page its owner disables) reaches the release rule below as a
    // point outside the cells and closes it without a choice, as a pop-up
    // is left on a device without keys. The capture goes with the window.
    SetCapture(window);
    return TRUE;
  }
  auto* picker = reinterpret_cast<ColorPicker*>(GetWindowLongPtrW(window, DWL_USER));
  if (picker == nullptr) return FALSE;
  switch (message) {
    case WM_PAINT:
      picker->Paint(window);
      return TRUE;
    case WM_LBUTTONUP:
      picker->Tap(window, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
      return TRUE;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_LEFT: picker->MoveCell(window, -1, 0); return TRUE;
        case VK_RIGHT: picker->MoveCell(window, 1, 0); return TRUE;
        case VK_UP: picker->MoveCell(window, 0, -1); return TRUE;
        case VK_DOWN: picker->MoveCell(window, 0, 1); return TRUE;
        case VK_SPACE: picker->ChooseCurrent(window); return TRUE;
        default: return FALSE;
      }
    case WM_KILLFOCUS:
      if (picker->chosen_ == 0) EndDialog(window, 0);
      return FALSE;
    case WM_CLOSE:
      EndDialog(window, 0);
      return TRUE;
    case WM_COMMAND:
      // The dialog manager turns Enter into OK and Escape into Cancel: the
      // palette has no button of its own, so they are taken here: Enter
      // chooses the sunken cell, Escape nothing.
      if (LOWORD(wParam) == IDOK) {
        picker->ChooseCurrent(window);
        return TRUE;
      }
      if (LOWORD(wParam) != IDCANCEL) return FALSE;
      EndDialog(window, 0);
      return TRUE;
    default:
      return FALSE;
  }
}
