// ColorPicker: a small pop-up palette of 8 x 8 colour cells from which the
// user taps one colour. The drawing bar asks it for the drawing's
// background and pen colours, the Colors options page for the reading
// colours. It runs as a modal pop-up (dialog resource 148, an empty
// template) with its own procedure; a tap on a cell chooses (or, from the
// keys, the arrows move the sunken cell and Enter or Space chooses it), a
// tap on the border, a focus loss, Escape or Close chooses nothing. Only one picker is open
// at a time. UI thread only.
#pragma once

#include <cstdint>

#include "platform/dialogs/dialogs.h"
#include "platform/types/color_ref.h"
#include "platform/types/window_handle.h"

// The picker's empty pop-up template.
constexpr uint32_t kColourPickerDialog = 148;

// The window of the open picker; null when none is open.
HWND ActiveColorPicker();

// Plain object, embedded in its users.
class ColorPicker {
 public:
  static constexpr int32_t kColumns = 8;
  static constexpr int32_t kRows = 8;

  ColorPicker() = default;

  // Keeps the owner and takes the cell size from its density (18 pixels,
  // 36 above 129 dots per inch).
  void Bind(HWND owner);
  // Opens the pop-up at `point` (its top-left corner, pulled inside the
  // owner; made relative to the owner's top-left corner with `relative`,
  // and handed back) preselecting `colour`. True when a cell was chosen:
  // `colour` then holds it; otherwise it is left alone.
  bool Pick(POINT* point, COLORREF* colour, bool backgroundMode, bool relative);
  // Ends the open picker without a choice.
  static void Close();
  // The colour of the cell in the current palette (pen or background).
  COLORREF CellColour(int32_t column, int32_t row) const;
  // The pop-up's size in pixels.
  int32_t PopupWidth() const;
  int32_t PopupHeight() const;

  HWND owner() const { return owner_; }
  int32_t cellWidth() const { return cellWidth_; }
  int32_t cellHeight() const { return cellHeight_; }
  bool backgroundMode() const { return backgroundMode_ != 0; }
  bool highDensity() const { return highDensity_ != 0; }
  COLORREF current() const { return current_; }

  static INT_PTR PickerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Paint(HWND window) const;
  void Tap(HWND window, int32_t x, int32_t y);
  // The keys: an arrow moves the sunken cell by `columns` and `rows`
  // (wrapping within its row or column), Enter or Space takes its colour.
  void MoveCell(HWND window, int32_t columns, int32_t rows);
  void ChooseCurrent(HWND window);

  HWND owner_ = nullptr;
  int32_t x_ = 0;
  int32_t y_ = 0;
  COLORREF current_ = 0;
  uint8_t chosen_ = 0;
  uint8_t backgroundMode_ = 0;
  int32_t cellWidth_ = 0;
  int32_t cellHeight_ = 0;
  uint8_t highDensity_ = 0;
};

// The palettes' rule, for a cell of column x and row y (0-7).
COLORREF PenPaletteColour(int32_t x, int32_t y);
COLORREF BackgroundPaletteColour(int32_t x, int32_t y);
