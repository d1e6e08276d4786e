// The Fonts page: the font size (a track bar over the preferences' range),
// the face, ClearType and underlined links, with a preview drawn in the
// colours being edited on the Colors page.
//
// The preview stores the selected face at once, so that Cancel keeps a
// changed face (the rest waits for OK).
#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/platform_detection.h"
#include "library/sheets/options_pages.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/track_bar.h"
#include "platform/gdi/gdi.h"
#include "platform/text_drawing/text.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"

namespace {

constexpr int kSizeLabel = 1056;
constexpr int kSizeBar = 1060;
constexpr int kFaceLabel = 1057;
constexpr int kFaceList = 1004;
constexpr int kClearType = 1058;
constexpr int kUnderline = 1059;
constexpr int kPreviewLabel = 1068;
constexpr int kPreview = 1063;
// Baseline resolution. Above it, RebuildPreviewFont scales the preview height.
constexpr int kScreenDpi = 96;

const WCHAR* FontsText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

// Carries the page and the combo id through the enumeration's LPARAM to AddFamily.
struct FamilyCollector {
  Dialog* page;
  int control;
};

// One entry per family name, in the order the device reports them.
int AddFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM lParam) {
  auto* collector = reinterpret_cast<FamilyCollector*>(lParam);
  // Returning 1 keeps EnumFontFamiliesW going. Unnamed entries, and names already in the list
  // (found by an exact search from the start), are skipped.
  if (font == nullptr || font->lfFaceName[0] == 0) return 1;
  HWND list = collector->page->GetControl(collector->control);
  if (SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(font->lfFaceName)) ==
      CB_ERR) {
    collector->page->AddComboText(collector->control, font->lfFaceName);
  }
  return 1;
}

int FindExact(HWND list, const WCHAR* text) {
  // Null or empty text returns CB_ERR without asking the list.
  if (text == nullptr || text[0] == 0) return CB_ERR;
  return static_cast<int>(SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}

}  // namespace

FontsOptionsPage::FontsOptionsPage(ApplicationController* controller, ColorsOptionsPage* colors)
    : OptionsPage(controller, kOptionsFonts, 114, kStringFonts), colors_(colors) {}

FontsOptionsPage::~FontsOptionsPage() {
  if (previewFont_ != nullptr) DeleteObject(previewFont_);
  if (previewBrush_ != nullptr) DeleteObject(previewBrush_);
}

void FontsOptionsPage::OnInitDialog() {
  SetControlText(kSizeLabel, FontsText(kStringFontSize));
  SetControlText(kFaceLabel, FontsText(kStringFontFamily));
  SetControlText(kPreviewLabel, FontsText(kStringPreview));
  SetControlText(kClearType, FontsText(kStringEnableClearType));
  SetControlText(kUnderline, FontsText(kStringUnderlineLinks));
  for (int id : {kSizeLabel, kFaceLabel, kPreviewLabel}) SetControlFont(titleFont_, id);
  const Preferences* prefs = preferences();
  // The stored face is read before the list is filled, so it can be selected below.
  if (prefs != nullptr) prefs->GetFontName(&faceName_, false);

  HDC dc = GetDC(window());
  FamilyCollector collector{this, kFaceList};
  EnumFontFamiliesW(dc, nullptr, &AddFamily, reinterpret_cast<LPARAM>(&collector));
  ReleaseDC(window(), dc);
  HWND list = GetControl(kFaceList);
  // The stored face is tried first, then the platform's default face, then the first entry.
  int entry = FindExact(list, faceName_.CStrOrEmpty());
  if (entry == CB_ERR) {
    entry = FindExact(list, GetPlatformType() == kPlatformSmartphone ? u"Nina" : u"Tahoma");
  }
  SetComboSelection(kFaceList, entry == CB_ERR ? 0 : entry);

  HWND bar = GetControl(kSizeBar);
  if (prefs != nullptr) {
    // The low word carries the smallest size and the high word the largest. Example: 8 and 24 give
    // 0x00180008.
    SendMessageW(bar, TBM_SETRANGE, TRUE, static_cast<LPARAM>((static_cast<uint32_t>(prefs->largestFontSize) << 16) |
                                                           static_cast<uint16_t>(prefs->smallestFontSize)));
    SendMessageW(bar, TBM_SETTICFREQ, static_cast<WPARAM>(prefs->fontSizeStep), 0);
    SendMessageW(bar, TBM_SETPOS, TRUE, prefs->currentFontSize);
  }
  SetChecked(kClearType, prefs != nullptr && prefs->clearType != 0);
  SetChecked(kUnderline, prefs != nullptr && prefs->underlineLinks != 0);
  // Built after the size, face and ClearType controls are set, because it reads all three.
  RebuildPreviewFont();
}

bool FontsOptionsPage::SelectedFace(EncodedString* face) const {
  const LRESULT entry = GetComboSelection(kFaceList);
  if (entry < 0) return false;
  const LRESULT length = GetComboTextLength(kFaceList, static_cast<int>(entry));
  if (length <= 0) return false;
  // length + 1 leaves room for the terminator written below. If there is no selection, the text is
  // empty or allocation fails, the function returns false and face is untouched.
  auto* buffer = new (std::nothrow) WCHAR[static_cast<size_t>(length) + 1];
  if (buffer == nullptr) return false;
  GetComboText(kFaceList, static_cast<int>(entry), buffer);
  buffer[length] = 0;
  const bool ok = face->FromWide(buffer, static_cast<int32_t>(length));
  delete[] buffer;
  return ok;
}

void FontsOptionsPage::RebuildPreviewFont() {
  int32_t height = static_cast<int32_t>(SendDlgItemMessageW(window(), kSizeBar, TBM_GETPOS, 0, 0));
  HDC dc = GetDC(nullptr);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSX) : kScreenDpi;
  if (dc != nullptr) ReleaseDC(nullptr, dc);
  // Uses an integer factor: 192 dpi doubles the height, while 144 dpi gives 144 / 96 = 1 and
  // leaves it unchanged.
  if (dpi > kScreenDpi) height *= dpi / kScreenDpi;
  EncodedString face;
  // Without a selected face, faceName_ keeps its previous value and the preview uses it.
  if (SelectedFace(&face)) {
    faceName_ = face;
    Preferences* prefs = preferences();
    if (prefs != nullptr) prefs->SetFontName(face, false);
  }
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = IsChecked(kClearType) ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
  const WCHAR* name = faceName_.CStrOrEmpty();
  // Copies at most LF_FACESIZE - 1 characters. font was zero-initialised, so the name stays
  // terminated.
  for (int i = 0; i < LF_FACESIZE - 1 && name[i] != 0; ++i) font.lfFaceName[i] = name[i];
  HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr) return;  // the old preview stays
  // The new font goes onto the preview before the old one is deleted, so the control never holds a
  // deleted font.
  SetControlFont(made, kPreview);
  if (previewFont_ != nullptr) DeleteObject(previewFont_);
  previewFont_ = made;
  InvalidateControl(kPreview);
}

void FontsOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const int id = LOWORD(wParam);
  // Any notification from the face list or the ClearType box rebuilds the preview.
  if (id == kFaceList || id == kClearType) RebuildPreviewFont();
}

void FontsOptionsPage::OnHScroll(WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  const WORD code = LOWORD(wParam);
  // The preview follows the thumb while it is dragged, and once more when it is released.
  if (code == TB_THUMBTRACK || code == TB_ENDTRACK) RebuildPreviewFont();
}

void FontsOptionsPage::OnPaint(HDC dc) {
  HWND label = GetControl(kPreviewLabel);
  RECT rect{};
  RECT client{};
  if (label == nullptr || !GetWindowRect(label, &rect) || !GetClientRect(window(), &client)) return;
  POINT bottom{rect.left, rect.bottom};
  ScreenToClient(window(), &bottom);
  // The separator runs 4 pixels below the preview label and stops 8 pixels short of both page
  // edges.
  const int y = bottom.y + 4;
  HGDIOBJ previous = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, 8, y, nullptr);
  LineTo(dc, client.right - 8, y);
  SelectObject(dc, previous);
}

bool FontsOptionsPage::OnCtlColorStatic(HDC dc, HWND control) {
  // Other controls, or a page without a Colors page, return false and get default handling.
  if (GetDlgCtrlID(control) != kPreview || colors_ == nullptr) return false;
  SetTextColor(dc, colors_->textColor());
  SetBkColor(dc, colors_->backgroundColor());
  // The whole preview takes the background colour (StaticBackground).
  return true;
}

HBRUSH FontsOptionsPage::StaticBackground(HWND control) {
  if (GetDlgCtrlID(control) != kPreview || colors_ == nullptr) return nullptr;
  const COLORREF colour = colors_->backgroundColor();
  // The cached brush is rebuilt only when the Colors page's background colour has changed since it
  // was made, for example after a new pick there.
  if (previewBrush_ != nullptr && previewBrushColour_ != colour) {
    DeleteObject(previewBrush_);
    previewBrush_ = nullptr;
  }
  if (previewBrush_ == nullptr) {
    previewBrush_ = CreateSolidBrush(colour);
    previewBrushColour_ = colour;
  }
  return previewBrush_;
}

bool FontsOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  if (prefs == nullptr) return true;
  // The size is read from the track bar's position, in the same units as the range set in
  // OnInitDialog.
  prefs->SetFontSize(static_cast<int32_t>(SendDlgItemMessageW(window(), kSizeBar, TBM_GETPOS, 0, 0)));
  prefs->SetClearType(IsChecked(kClearType));
  EncodedString face;
  // The face is stored again here. Without a selection, the face stored by the preview stands.
  if (SelectedFace(&face)) prefs->SetFontName(face, false);
  prefs->underlineLinks = IsChecked(kUnderline) ? 1 : 0;
  return true;
}
