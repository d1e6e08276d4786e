// The book properties sheet and its info page.
#include "library/sheets/properties_sheet.h"

#include <algorithm>
#include <new>

#include "browser/loader/book_entry.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "foundation/wide_string/terminated_copy.h"
#include "library/sheets/reading_lists_page.h"
#include "platform/text_drawing/text.h"
#include "platform/controls/up_down.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr uint32_t kSetStarIcon = 127;
constexpr uint32_t kUnsetStarIcon = 140;
// The library list's row icons, by LibraryItem::Icon().
constexpr uint32_t kKindIcons[] = {129, 130, 141, 143, 142, 139, 137, 138};

struct Label {
  int control;
  uint32_t text;
};
constexpr Label kPropertyLabels[] = {
    {1012, kStringAuthor},       {1013, kStringRating},   {1015, kStringSize},     {1016, kStringLastReadDate},
    {1017, kStringPurchaseDate}, {1018, kStringFileType}, {1020, kStringFilename},
};
struct Column {
  int control;
  int32_t key;
};
constexpr Column kColumns[] = {
    {kInfoTitleControl, kLibraryKeyTitle},       {kInfoAuthorControl, kLibraryKeyAuthor},
    {kInfoSizeControl, kLibraryKeySize},         {kInfoLastReadControl, kLibraryKeyLastRead},
    {kInfoPurchaseControl, kLibraryKeyAdded},
};
// The up-down's range: wide, so that it always steps and only the
// rating's own bounds apply.
constexpr int kUpDownReach = 1000000;

// Writes an encoded text into a control through a terminated wide copy.
void SetEncodedControlText(HWND dialog, int id, const EncodedString& text) {
  SharedWideString wide;
  SharedWideString terminated;
  if (!wide.AssignEncodedString(text) || !TerminatedCopy(wide, &terminated)) return;
  SetDlgItemTextW(dialog, id, terminated.Chars());
}

bool PropertiesControlRect(HWND dialog, int id, RECT* out) {
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !GetWindowRect(control, out)) return false;
  POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

// The rows below the title, each a label, its value (or the stars' area and
// the up-down), then the file name's label and its box: the controls that
// FitRows moves, in its order.
constexpr int kFittedIds[] = {1012, kInfoAuthorControl, 1013, kInfoStarsControl, kInfoRatingUpDown,
                              1015, kInfoSizeControl, 1016, kInfoLastReadControl, 1017, kInfoPurchaseControl,
                              1018, kInfoFileTypeControl, 1020, kInfoPathControl};
// How many controls each row has (the last, the file name's, is moved as
// one block).
constexpr int kRowSizes[] = {2, 3, 2, 2, 2, 2, 2};

// The height a static's text takes wrapped at the static's width, in its
// own font: at least one line.
int32_t WrappedTextHeight(HWND control) {
  if (control == nullptr) return 0;
  RECT place{};
  GetClientRect(control, &place);
  WCHAR text[256] = {};
  const int length = GetWindowTextW(control, text, 256);
  HDC dc = GetDC(control);
  if (dc == nullptr) return 0;
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = font != nullptr ? SelectObject(dc, font) : nullptr;
  TEXTMETRICW metrics{};
  int32_t height = GetTextMetricsW(dc, &metrics) ? metrics.tmHeight : 0;
  if (length > 0) {
    RECT wrapped{0, 0, place.right - place.left, 0};
    DrawTextW(dc, text, length, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    if (wrapped.bottom - wrapped.top > height) height = wrapped.bottom - wrapped.top;
  }
  if (old != nullptr) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return height;
}

}  // namespace

BookInfoPage::BookInfoPage(const LibraryItem& item) : item_(item) {
  resourceId_ = kBookInfoPageDialog;
  titleId_ = kStringProperties;
}

BookInfoPage::~BookInfoPage() { FreeIcons(); }

void BookInfoPage::FreeIcons() {
  for (HICON* icon : {&kindIcon_, &setStar_, &unsetStar_}) {
    if (*icon != nullptr) DestroyIcon(*icon);
    *icon = nullptr;
  }
}

void BookInfoPage::OnInitDialog() {
  SetControlFont(titleFont_, kInfoTitleControl);
  for (const Label& label : kPropertyLabels) SetControlFont(titleFont_, label.control);
  for (const Column& column : kColumns) {
    EncodedString text;
    item_.GetText(&text, column.key);
    SetEncodedControlText(window_, column.control, text);
  }
  const BookEntry* entry = item_.entry();
  if (entry != nullptr) {
    EncodedString path;
    if (entry->GetPath(&path)) SetEncodedControlText(window_, kInfoPathControl, path);
    const WCHAR* type = LoadLocalizedString(FileTypeNameId(FileTypeOfKind(entry->Kind())));
    SetControlText(kInfoFileTypeControl, type != nullptr ? type : u"");
  }
  for (const Label& label : kPropertyLabels) {
    const WCHAR* text = LoadLocalizedString(label.text);
    SharedWideString withColon(text != nullptr ? text : u"");
    if (withColon.AppendChars(u":", 2)) SetControlText(label.control, withColon.Chars());
  }
  FreeIcons();
  const int32_t icon = item_.Icon();
  if (icon >= 0 && icon < static_cast<int32_t>(sizeof(kKindIcons) / sizeof(kKindIcons[0]))) {
    kindIcon_ = LoadIconScaled(window_, kKindIcons[icon], &iconSize_);
  }
  setStar_ = LoadIconScaled(window_, kSetStarIcon, &iconSize_);
  unsetStar_ = LoadIconScaled(window_, kUnsetStarIcon, &iconSize_);
  rating_ = entry != nullptr ? static_cast<int32_t>(entry->Rating()) : 0;
  if (rating_ < 0 || rating_ > kStars) rating_ = 0;
  SendDlgItemMessageW(window_, kInfoRatingUpDown, UDM_SETRANGE32, static_cast<WPARAM>(-kUpDownReach), kUpDownReach);
  SendDlgItemMessageW(window_, kInfoRatingUpDown, UDM_SETPOS32, 0, 0);
  RECT client{};
  GetClientRect(window_, &client);
  FitRows(client.bottom - client.top);
}

void BookInfoPage::OnSize(const RECT& client) {
  // Before the first fit the controls are not filled yet.
  if (placesRead_) FitRows(client.bottom - client.top);
}

void BookInfoPage::FitRows(int32_t pageHeight) {
  static_assert(sizeof(kFittedIds) / sizeof(kFittedIds[0]) == kFittedControls, "one place per control");
  if (!placesRead_) {
    for (int i = 0; i < kFittedControls; ++i)
      if (!PropertiesControlRect(window_, kFittedIds[i], &templatePlaces_[i])) return;
    placesRead_ = true;
  }
  const bool fits = templatePlaces_[kFittedControls - 1].bottom <= pageHeight;
  int32_t top = templatePlaces_[0].top;
  int first = 0;
  for (const int size : kRowSizes) {
    const RECT& label = templatePlaces_[first];
    const int32_t templateHeight = label.bottom - label.top;
    const bool lastRow = first + size == kFittedControls;
    int32_t height = templateHeight;
    if (!fits && !lastRow) {
      int32_t needed = WrappedTextHeight(GetControl(kFittedIds[first]));
      if (size == 3) {
        // The rating's row: the stars and the up-down.
        const RECT& upDown = templatePlaces_[first + 2];
        needed = std::max({needed, iconSize_, static_cast<int32_t>(upDown.bottom - upDown.top)});
      } else {
        needed = std::max(needed, WrappedTextHeight(GetControl(kFittedIds[first + 1])));
      }
      height = std::min(templateHeight, needed);
    }
    const int32_t shift = fits ? 0 : top - label.top;
    for (int k = first; k < first + size; ++k) {
      const RECT& place = templatePlaces_[k];
      // A row's texts take its height; the stars, the up-down and the file
      // name's box keep their own.
      const bool text = !lastRow && (size == 2 || k == first);
      MoveWindow(GetControl(kFittedIds[k]), place.left, place.top + shift, place.right - place.left,
                 text ? height : place.bottom - place.top, TRUE);
    }
    if (!lastRow) {
      const int32_t gap = templatePlaces_[first + size].top - label.bottom;
      top += height + (gap > 0 ? gap : 0);
    }
    first += size;
  }
  PlaceStars();
}

// The stars' area holds the five stars at the icons' size (the resource's
// is narrower than five icons at some fonts and densities), and the
// up-down stands after it, so that it covers no star and every star takes
// its tap.
void BookInfoPage::PlaceStars() {
  RECT area{};
  if (iconSize_ <= 0 || !StarArea(&area)) return;
  const int32_t width = kStars * iconSize_;
  MoveWindow(GetControl(kInfoStarsControl), area.left, area.top, width, iconSize_, FALSE);
  RECT upDown{};
  if (!PropertiesControlRect(window_, kInfoRatingUpDown, &upDown)) return;
  const int32_t left = area.left + width + 2;
  if (upDown.left < left)
    MoveWindow(GetControl(kInfoRatingUpDown), left, upDown.top, upDown.right - upDown.left, upDown.bottom - upDown.top,
               TRUE);
}

bool BookInfoPage::StarArea(RECT* area) const { return PropertiesControlRect(window_, kInfoStarsControl, area); }

// The five stars, set ones for the positions below the rating.
void BookInfoPage::DrawStars(HDC dc) {
  RECT area{};
  if (dc == nullptr || !StarArea(&area)) return;
  for (int32_t position = 0; position < kStars; ++position) {
    HICON icon = position < rating_ ? setStar_ : unsetStar_;
    if (icon != nullptr) {
      DrawIconEx(dc, area.left + position * iconSize_, area.top, icon, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
    }
  }
}

void BookInfoPage::OnPaint(HDC dc) {
  DrawStars(dc);
  RECT place{};
  if (kindIcon_ != nullptr && PropertiesControlRect(window_, kInfoKindIconControl, &place)) {
    DrawIconEx(dc, place.left, place.top, kindIcon_, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
  }
}

void BookInfoPage::SetRating(int32_t rating) {
  if (rating == rating_) return;
  const int32_t old = rating_;
  rating_ = rating;
  // The stars between the two ratings are painted again at once over the
  // page's background: the icons have transparent parts, and a star drawn
  // straight over the other kind let the old one show through.
  RECT area{};
  if (!StarArea(&area) || iconSize_ <= 0) return;
  const int32_t low = old < rating ? old : rating;
  const int32_t high = old < rating ? rating : old;
  RECT cells{area.left + low * iconSize_, area.top, area.left + high * iconSize_, area.top + iconSize_};
  InvalidateRect(window_, &cells, TRUE);
  UpdateWindow(window_);
}

void BookInfoPage::OnDeltaPos(const NMHDR* notification) {
  const auto* step = reinterpret_cast<const NMUPDOWN*>(notification);
  const int32_t wanted = rating_ + step->iDelta;
  if (wanted >= 0 && wanted <= kStars) SetRating(wanted);
}

void BookInfoPage::OnMouse(int32_t x, int32_t y, bool isUp) {
  if (!isUp) return;
  RECT area{};
  if (!StarArea(&area) || iconSize_ <= 0) return;
  if (y < area.top || y >= area.bottom || x < area.left - iconSize_ || x >= area.right) return;
  if (x < area.left) {
    SetRating(0);
    return;
  }
  const int32_t star = (x - area.left) / iconSize_;
  if (star + 1 <= kStars) SetRating(star + 1);
}

bool BookInfoPage::OnOK() {
  BookEntry* entry = item_.entry();
  if (entry != nullptr && static_cast<uint32_t>(rating_) != entry->Rating()) {
    entry->SetRating(static_cast<uint32_t>(rating_));
  }
  return true;
}

BookPropertiesSheet::BookPropertiesSheet(ApplicationController* controller, const LibraryItem& item) {
  AddPage(new (std::nothrow) BookInfoPage(item));
  AddPage(new (std::nothrow) ReadingListsPage(controller, item));
  SetSheetTitleId(kStringProperties);
}
