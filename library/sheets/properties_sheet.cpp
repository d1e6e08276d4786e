// The book properties sheet and its info page.
#include "library/sheets/properties_sheet.h"

#include <new>

#include "browser/loader/book_entry.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "foundation/wide_string/terminated_copy.h"
#include "library/sheets/reading_lists_page.h"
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
