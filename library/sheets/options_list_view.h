// The list views of the options pages (toolbar actions, button actions,
// library file types): one row per choice with its icon, and check boxes
// kept as state images (1 unchecked, 2 checked).
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/types/window_handle.h"

namespace options_list {

// An image list of these icons at the window's icon size; null on failure.
HIMAGELIST MakeIcons(HWND window, const uint32_t* icons, uint32_t count);
// The action table's 17 icons, in its row order.
HIMAGELIST MakeActionIcons(HWND window);

void Prepare(HWND list, HFONT font, HIMAGELIST icons, DWORD extendedStyle);
void AddColumn(HWND list, int column, int width);
void SetColumnWidth(HWND list, int column, int width);
void AddRow(HWND list, int row, const WCHAR* text, int image);
void SetText(HWND list, int row, int column, const WCHAR* text);
void SetChecked(HWND list, int row, bool on);
bool IsChecked(HWND list, int row);
void FocusAndSelect(HWND list, int row);
// -1 with no row selected.
int SelectedRow(HWND list);
int RowCount(HWND list);

}  // namespace options_list
