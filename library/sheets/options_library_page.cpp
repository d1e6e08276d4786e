// The Library page: which kinds of file the library lists, its caption
// bar, opening a book with one tap and checking books when a card goes.
//
// The library page keeps its own file types and caption-bar state: OK asks
// it to switch each changed type (in the order 2, 1, 4, 8) and to turn its
// bar over, so that the page shown next lists what was chosen.
#include "app/controller/application_controller.h"
#include "app/pages/annotations_page_view.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/language/string_ids.h"
#include "library/pages/library_page.h"
#include "library/sheets/options_list_view.h"
#include "library/sheets/options_pages.h"
#include "platform/windows/window_positions.h"

namespace {

constexpr int kLabel = 1018;
constexpr int kLibraryList = 1033;
constexpr int kCaptionBar = 1100;
constexpr int kSingleTap = 1104;
constexpr int kCheckOnEject = 1105;
constexpr int kLibraryMargin = 6;
constexpr uint32_t kToggleCaptionBar = 40072;
constexpr DWORD kLibraryListStyle = 0x24;  // check boxes, full-row selection

struct FileTypeRow {
  uint32_t text;
  uint32_t icon;
  uint32_t bit;
};
constexpr FileTypeRow kRows[] = {{kStringFileTypeHtml, 139, 1},
                                 {kStringFileTypeText, 137, 2},
                                 {kStringFileTypePalmDoc, 138, 4},
                                 {kStringFileTypeCorvelline, 129, 8}};
constexpr uint32_t kRowCount = sizeof(kRows) / sizeof(kRows[0]);
constexpr uint32_t kSwitchOrder[4] = {2, 1, 4, 8};

const WCHAR* LibraryText(uint32_t id) {
  const WCHAR* text = LoadLocalizedString(id);
  return text != nullptr ? text : u"";
}

LibraryPage* PageOf(ApplicationController* controller) {
  return controller != nullptr ? dynamic_cast<LibraryPage*>(controller->libraryPage()) : nullptr;
}

}  // namespace

// Each bit that differs between current and wanted is reported, in kSwitchOrder order. With
// current 15 and wanted 5, the difference is 10, so out becomes {2, 8} and the count is 2.
uint32_t FileTypeSwitches(uint32_t current, uint32_t wanted, uint32_t out[4]) {
  uint32_t count = 0;
  for (uint32_t bit : kSwitchOrder) {
    if (((current ^ wanted) & bit) != 0) out[count++] = bit;
  }
  return count;
}

LibraryOptionsPage::LibraryOptionsPage(ApplicationController* controller)
    : OptionsPage(controller, kOptionsLibrary, 209, kStringLibrary) {}

void LibraryOptionsPage::OnInitDialog() {
  SetControlText(kLabel, LibraryText(kStringFileTypes));
  SetControlText(kCaptionBar, LibraryText(kStringShowCaptionBar));
  SetControlText(kSingleTap, LibraryText(kStringSingleTapOpensBook));
  SetControlText(kCheckOnEject, LibraryText(kStringCheckEbookOnEject));
  const Preferences* prefs = preferences();
  SetChecked(kCaptionBar, prefs != nullptr && prefs->showCaptionBar != 0);
  SetChecked(kSingleTap, prefs != nullptr && prefs->singleTapOpensBook != 0);
  SetChecked(kCheckOnEject, prefs != nullptr && prefs->checkBooksOnCardEject != 0);
  uint32_t icons[kRowCount];
  // Row i uses image i, so the icon order here must match kRows.
  for (uint32_t i = 0; i < kRowCount; ++i) icons[i] = kRows[i].icon;
  HWND list = GetControl(kLibraryList);
  images_ = options_list::MakeIcons(window(), icons, kRowCount);
  options_list::Prepare(list, nullptr, images_, kLibraryListStyle);
  RECT client{};
  GetClientRect(list, &client);
  options_list::AddColumn(list, 0, client.right - 1);
  // Without preferences all four types (1 | 2 | 4 | 8) start checked.
  const uint32_t types = prefs != nullptr ? prefs->libraryFileTypes : 15;
  for (uint32_t i = 0; i < kRowCount; ++i) {
    const int row = static_cast<int>(i);
    options_list::AddRow(list, row, LibraryText(kRows[i].text), row);
    options_list::SetChecked(list, row, (types & kRows[i].bit) != 0);
  }
  options_list::FocusAndSelect(list, 0);
}

void LibraryOptionsPage::OnSetFocus() { FocusControl(kLibraryList); }

void LibraryOptionsPage::OnSize(const RECT& client) {
  HWND label = GetControl(kLabel);
  HWND caption = GetControl(kCaptionBar);
  HWND list = GetControl(kLibraryList);
  // Sizing is skipped until all three controls exist.
  if (label == nullptr || caption == nullptr || list == nullptr) return;
  RECT labelRect{};
  RECT captionRect{};
  GetWindowRect(label, &labelRect);
  GetWindowRect(caption, &captionRect);
  // The label's bottom and the caption box's top are taken in screen coordinates and converted to
  // the page's client coordinates, so the list can fill the space between them.
  POINT labelBottom{labelRect.left, labelRect.bottom};
  POINT captionTop{captionRect.left, captionRect.top};
  ScreenToClient(window(), &labelBottom);
  ScreenToClient(window(), &captionTop);
  const int top = labelBottom.y + kLibraryMargin;
  const int bottom = captionTop.y - kLibraryMargin;
  const int width = client.right - client.left - 2 * kLibraryMargin;
  // The height is clamped to 0 when the gap is smaller than the two margins.
  MoveWindow(list, kLibraryMargin, top, width, bottom > top ? bottom - top : 0, TRUE);
  RECT inside{};
  GetClientRect(list, &inside);
  // The single column is kept one pixel narrower than the list's client width after every resize.
  options_list::SetColumnWidth(list, 0, inside.right - 1);
}

bool LibraryOptionsPage::OnOK() {
  Preferences* prefs = preferences();
  // Without preferences nothing is applied, yet the sheet still closes.
  if (prefs == nullptr) return true;
  HWND list = GetControl(kLibraryList);
  uint32_t types = 0;
  for (uint32_t i = 0; i < kRowCount; ++i) {
    if (options_list::IsChecked(list, static_cast<int>(i))) types |= kRows[i].bit;
  }
  LibraryPage* page = PageOf(controller_);
  const bool captionBar = IsChecked(kCaptionBar);
  // This must be read before the preference is overwritten below. The annotations page is toggled
  // against the stored preference, while the library page is toggled against its own bar state.
  const bool wasOn = prefs->showCaptionBar != 0;
  if (page != nullptr && captionBar != page->captionBarOn()) page->ToggleCaptionBar();
  // The annotations page follows the same setting; shown, it turns its own
  // bar over by its command.
  AnnotationsPageView* annotations = controller_ != nullptr ? controller_->annotationsPage() : nullptr;
  if (annotations != nullptr && captionBar != wasOn) annotations->OnCommand(kToggleCaptionBar);
  prefs->showCaptionBar = captionBar ? 1 : 0;
  prefs->singleTapOpensBook = IsChecked(kSingleTap) ? 1 : 0;
  prefs->checkBooksOnCardEject = IsChecked(kCheckOnEject) ? 1 : 0;
  if (page != nullptr) {
    uint32_t switches[4];
    // The switches are computed against the library page's own mask, not the preference, so only
    // the types it actually shows differently are turned over.
    const uint32_t count = FileTypeSwitches(page->fileTypeMask(), types, switches);
    for (uint32_t i = 0; i < count; ++i) page->SwitchFileType(switches[i]);
  }
  prefs->libraryFileTypes = types;
  return true;
}
