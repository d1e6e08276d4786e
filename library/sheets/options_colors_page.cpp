// The Colors page: the five reading colours (text, background, highlight,
// modify, hyperlink), each an owner-drawn button showing its colour. A tap
// opens the colour picker under the button (the background palette for the
// background, the pen palette for the others); the choice replaces the
// row's colour until OK stores all five. The Fonts page previews with the
// colours being edited here.
#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/dialogs/colour_picker.h"
#include "library/sheets/options_pages.h"
#include "platform/controls/button.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"

namespace {

// Label strings by row. Row order (text, background, highlight, modify, hyperlink) is the index
// order of colors_ in the constructor and in OnOK.
constexpr uint32_t kLabelTexts[ColorsOptionsPage::kRowCount] = {kStringTextColorLabel, kStringBackgroundColorLabel,
                                                                kStringHighlightColorLabel, kStringModifyColorLabel,
                                                                kStringHyperlinkColor};
// The picker gets its background palette only for this row.
constexpr int kBackgroundRow = 1;
constexpr int kPressedColour = 20;  // the system colours of the two button faces
constexpr int kRaisedColour = 15;

const WCHAR* ColorsText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// Masks off the top byte, leaving the 24 RGB bits a COLORREF uses. Example: 0xFF112233 becomes
// 0x00112233.
COLORREF RefOf(Color colour) { return colour.value & 0x00FFFFFF; }
Color ColorOf(COLORREF colour) { return Color{colour & 0x00FFFFFF}; }

}  // namespace

ColorsOptionsPage::ColorsOptionsPage(ApplicationController* controller)
    : OptionsPage(controller, kOptionsColors, 112, kStringColors) {
  // The colours are read at construction, not in OnInitDialog, so textColor() and
  // backgroundColor() hold the stored values before this page is first shown. Without preferences,
  // colors_ keeps its default values.
  const Preferences* prefs = preferences();
  if (prefs == nullptr) return;
  colors_[0] = RefOf(prefs->GetTextColor());
  colors_[1] = RefOf(prefs->GetBackgroundColor());
  colors_[2] = RefOf(prefs->GetHighlightColor());
  colors_[3] = RefOf(prefs->GetModifyColor());
  colors_[4] = RefOf(prefs->GetLinkColor());
}

ColorsOptionsPage::~ColorsOptionsPage() {
  if (blackPen_ != nullptr) DeleteObject(blackPen_);
  if (pressedBrush_ != nullptr) DeleteObject(pressedBrush_);
  if (raisedBrush_ != nullptr) DeleteObject(raisedBrush_);
}

void ColorsOptionsPage::OnInitDialog() {
  picker_.Bind(window());
  // Each GDI object is created only once, so running OnInitDialog again does not make duplicates.
  // The destructor deletes them.
  if (blackPen_ == nullptr) blackPen_ = CreatePen(PS_SOLID, 1, 0);
  if (pressedBrush_ == nullptr) pressedBrush_ = CreateSolidBrush(GetSysColor(kPressedColour));
  if (raisedBrush_ == nullptr) raisedBrush_ = CreateSolidBrush(GetSysColor(kRaisedColour));
  for (int row = 0; row < kRowCount; ++row) SetControlText(kLabels[row], ColorsText(kLabelTexts[row]));
}

// Maps a colour button's control id to its row, and any other id to -1. OnCommand and OnDrawItem
// use the -1 to ignore other controls.
int ColorsOptionsPage::RowOfButton(int button) const {
  for (int row = 0; row < kRowCount; ++row) {
    if (kButtons[row] == button) return row;
  }
  return -1;
}

COLORREF ColorsOptionsPage::colorOfButton(int button) const {
  const int row = RowOfButton(button);
  // An unknown button reads as 0, which is black.
  return row >= 0 ? colors_[row] : 0;
}

void ColorsOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const int id = LOWORD(wParam);
  // Only clicks on colour buttons count, and only while no pick is in progress, so clicks that
  // arrive during a pick open no second picker.
  if (RowOfButton(id) >= 0 && HIWORD(wParam) == BN_CLICKED && picking_ == 0) PickColor(id);
}

void ColorsOptionsPage::PickColor(int button) {
  const int row = RowOfButton(button);
  HWND control = GetControl(button);
  if (row < 0 || control == nullptr) return;
  // While picking_ holds this button's id, OnDrawItem draws it sunken. UpdateWindow repaints it
  // before the picker opens.
  picking_ = static_cast<uint16_t>(button);
  InvalidateControl(button);
  UpdateWindow(control);
  RECT rect{};
  GetWindowRect(control, &rect);
  // The anchor is the button's bottom-left corner in screen coordinates, so the picker opens just
  // under the button.
  POINT anchor{rect.left, rect.bottom - 1};
  COLORREF colour = colors_[row];
  // The row's colour changes only when Pick returns true. Otherwise the colour kept in colors_
  // stands.
  if (picker_.Pick(&anchor, &colour, row == kBackgroundRow, false)) colors_[row] = colour;
  // Clearing picking_ and invalidating redraws the button raised.
  picking_ = 0;
  InvalidateControl(button);
}

void ColorsOptionsPage::OnDrawItem(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item == nullptr) return;
  const int row = RowOfButton(static_cast<int>(item->CtlID));
  if (row < 0) return;
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  const bool pressed = picking_ == item->CtlID;
  FillRect(dc, &rect, pressed ? pressedBrush_ : raisedBrush_);
  DrawEdge(dc, &rect, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  // Example: an edge width of 2 gives an inset of 3, so a 40 by 20 button gets a 34 by 14 swatch.
  const int inset = GetSystemMetrics(SM_CXEDGE) + 1;
  InflateRect(&rect, -inset, -inset);
  // A brush is made per paint and deleted afterwards; white is used if it cannot be made. The
  // previous pen and brush are selected back before the fill is deleted, so the DC never holds a
  // deleted object.
  HBRUSH fill = CreateSolidBrush(colors_[row]);
  HGDIOBJ oldBrush = SelectObject(dc, fill != nullptr ? fill : GetStockObject(WHITE_BRUSH));
  HGDIOBJ oldPen = SelectObject(dc, blackPen_ != nullptr ? blackPen_ : GetStockObject(BLACK_PEN));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  if (fill != nullptr) DeleteObject(fill);
}

void ColorsOptionsPage::OnMouse(int32_t x, int32_t y, bool isUp) {
  (void)x;
  (void)y;
  // A mouse release on the page closes any open colour picker.
  if (isUp && ActiveColorPicker() != nullptr) ColorPicker::Close();
}

bool ColorsOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  // Without preferences, OK still succeeds and stores nothing.
  if (prefs == nullptr) return true;
  prefs->textColor = ColorOf(colors_[0]);
  prefs->linkColor = ColorOf(colors_[4]);
  prefs->backgroundColor = ColorOf(colors_[1]);
  prefs->modifyColor = ColorOf(colors_[3]);
  prefs->highlightColor = ColorOf(colors_[2]);
  return true;
}
