// The About sheet's two pages.
#include "library/sheets/about_sheet.h"

#include <new>

#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "foundation/system/window_utilities.h"
#include "library/sheets/program_version.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// Icon resource that LoadIconScaled loads for the About page; OnPaint draws the result.
constexpr uint32_t kProgramIcon = 126;
// Gap in pixels between the page edge and the resized controls: on the right of the About page,
// and on all four sides of the Credits page.
constexpr int32_t kAboutMargin = 6;
// The notice and the credits in the string table, read in the device's
// language; the texts below stand in when the table lacks them.

// The people of this program are named by what they did.
constexpr WCHAR kCredits[] =
    u"Text layout and pagination\r\n\r\n"
    u"Page rendering\r\n\r\n"
    u"Book formats and compression\r\n\r\n"
    u"Side files and settings\r\n\r\n"
    u"Markup parsing\r\n\r\n"
    u"Script engine\r\n\r\n"
    u"Server pages\r\n\r\n"
    u"Dictionaries and queries\r\n\r\n"
    u"Forms and page elements\r\n\r\n"
    u"Audio books and speech\r\n\r\n"
    u"Library and reading lists\r\n\r\n"
    u"Dialogs and soft keys\r\n\r\n"
    u"Device platform\r\n\r\n"
    u"Icons and drawings\r\n\r\n"
    u"Setup\r\n\r\n"
    u"Tests and fixtures\r\n\r\n"
    u"Everyone who read with it";

constexpr WCHAR kNotice[] = u"An e-book reader for handhelds, written from scratch.";

// The control's rectangle in its dialog's client coordinates.
bool ControlRect(HWND dialog, int id, RECT* out) {
  // GetWindowRect gives screen coordinates. Each corner is mapped through ScreenToClient
  // separately. For example, a control at screen (110, 80)-(150, 120) in a dialog whose client
  // origin is at screen (100, 50) becomes (10, 30)-(50, 70).
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr || !GetWindowRect(control, out)) return false;
  POINT corners[2] = {{out->left, out->top}, {out->right, out->bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  *out = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  return true;
}

// Keeps the control's left edge and top; its right edge 6 pixels before
// the page's.
void StretchToRight(HWND dialog, int id, const RECT& client) {
  RECT rect{};
  if (!ControlRect(dialog, id, &rect)) return;
  // Example: client.right 240 and rect.left 10 give width 240 - 6 - 10 = 224. A control that
  // starts within 6 pixels of the right edge gets width 0 rather than a negative one.
  const int32_t width = client.right - kAboutMargin - rect.left;
  MoveWindow(GetDlgItem(dialog, id), rect.left, rect.top, width > 0 ? width : 0, rect.bottom - rect.top, TRUE);
}

}  // namespace

const WCHAR* CreditsText() {
  // A null or empty string from the table falls back to the built-in text, so callers always get a
  // non-empty string.
  const WCHAR* text = LoadLocalizedString(kStringAboutCredits);
  return text != nullptr && text[0] != 0 ? text : kCredits;
}

const WCHAR* NoticeText() {
  const WCHAR* text = LoadLocalizedString(kStringAboutNotice);
  return text != nullptr && text[0] != 0 ? text : kNotice;
}

AboutPage::AboutPage() {
  // resourceId_ and titleId_ are the dialog template and tab title that the PropertyPage base
  // works from.
  resourceId_ = kAboutPageDialog;
  titleId_ = kStringAbout;
}

AboutPage::~AboutPage() {
  if (icon_ != nullptr) DestroyIcon(icon_);
}

void AboutPage::OnInitDialog() {
  // The title font is set on the name control, so the program name stands out from the version and
  // notice.
  SetControlFont(titleFont_, kAboutNameControl);
  SetControlText(kAboutNameControl, u"Corvelline Reader");
  SetControlText(kAboutVersionControl, kProgramVersionText);
  SetControlText(kAboutNoticeControl, NoticeText());
  // A page shown again loads its icon anew.
  if (icon_ != nullptr) DestroyIcon(icon_);
  // LoadIconScaled also writes into iconSize_ the size OnPaint uses for both the width and the
  // height.
  icon_ = LoadIconScaled(window_, kProgramIcon, &iconSize_);
}

void AboutPage::OnPaint(HDC dc) {
  RECT place{};
  // The icon control only supplies a position. Without an icon or that control, nothing is drawn.
  if (icon_ == nullptr || !ControlRect(window_, kAboutIconControl, &place)) return;
  // The icon is drawn square, iconSize_ by iconSize_, at the icon control's top-left corner.
  DrawIconEx(dc, place.left, place.top, icon_, iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
}

void AboutPage::OnSize(const RECT& client) {
  StretchToRight(window_, kAboutNameControl, client);
  StretchToRight(window_, kAboutVersionControl, client);
  StretchToRight(window_, kAboutNoticeControl, client);
}

CreditsPage::CreditsPage() {
  resourceId_ = kCreditsPageDialog;
  titleId_ = kStringCredits;
}

void CreditsPage::OnInitDialog() {
  SetControlFont(titleFont_, kCreditsControl);
  SetControlText(kCreditsControl, CreditsText());
}

void CreditsPage::OnSize(const RECT& client) {
  HWND credits = GetControl(kCreditsControl);
  if (credits == nullptr) return;
  // Example: a client rect of (0, 0)-(240, 300) places the credits at (6, 6) with size 228 by 288.
  // Sizes that would go negative are clamped to 0.
  const int32_t width = client.right - client.left - 2 * kAboutMargin;
  const int32_t height = client.bottom - client.top - 2 * kAboutMargin;
  MoveWindow(credits, client.left + kAboutMargin, client.top + kAboutMargin, width > 0 ? width : 0,
             height > 0 ? height : 0, TRUE);
}

AboutSheet::AboutSheet() {
  // Pages are added in this order, so About is the first tab and Credits the second.
  AddPage(new (std::nothrow) AboutPage());
  AddPage(new (std::nothrow) CreditsPage());
  // The sheet uses the same title string as the About page.
  SetSheetTitleId(kStringAbout);
}
