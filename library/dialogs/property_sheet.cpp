// PropertyPage and PropertySheet over the platform's property sheet.
#include "library/dialogs/property_sheet.h"

#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "foundation/language/localized_strings.h"
#include "foundation/system/window_utilities.h"
#include "library/dialogs/main_window_title.h"
#include "platform/controls/tab_control.h"
#include "platform/dialogs/property_sheet.h"
#include "platform/resources/resources.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

// One caption id shared by Run (the header's caption) and SheetCallback (PSCB_GETTITLE). It is a
// single global, so only one sheet's caption is held at a time. Both the PropertySheet constructor
// and its destructor reset it to 0.
uint32_t g_sheetTitleId = 0;

constexpr DWORD kSheetFlags = PSH_PROPSHEETPAGE | PSH_NOAPPLYNOW | PSH_USECALLBACK | PSH_MAXIMIZE;
constexpr LONG_PTR kTabsAtTheBottom = 0x8002;  // TCS_BOTTOM | TCS_FOCUSNEVER
constexpr int kSheetVersion = 0x20C;

// Never returns null: an id of 0, or an id with no localized string, gives an empty string that
// can go straight to the platform.
const WCHAR* SheetTextOf(uint32_t id) {
  const WCHAR* text = id != 0 ? LoadLocalizedString(id) : nullptr;
  return text != nullptr ? text : u"";
}

}  // namespace

uint32_t SheetTitleId() { return g_sheetTitleId; }
void SetSheetTitleId(uint32_t id) { g_sheetTitleId = id; }

// The press is posted rather than sent, so it is handled after the current message returns.
void PropertyPage::PressOK() { PostMessageW(parent_, PSM_PRESSBUTTON, PSBTN_OK, 0); }

void PropertyPage::PressCancel() { PostMessageW(parent_, PSM_PRESSBUTTON, PSBTN_CANCEL, 0); }

// On WM_INITDIALOG, lParam is the PROPSHEETPAGEW built in Run, and its own lParam carries the
// PropertyPage. That pointer is stored in DWL_USER so that later messages find the page. Messages
// that arrive before this, or on a window with no page, return FALSE unhandled.
INT_PTR PropertyPage::PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* sheetPage = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    auto* page = sheetPage != nullptr ? reinterpret_cast<PropertyPage*>(sheetPage->lParam) : nullptr;
    if (page == nullptr) return FALSE;
    page->window_ = window;
    MakeActiveDialogWindow(window);
    SetWindowLongPtrW(window, DWL_USER, reinterpret_cast<LONG_PTR>(page));
    // A page that is initialised again frees its old title font before it makes a new one.
    if (page->titleFont_ != nullptr) DeleteObject(page->titleFont_);
    page->titleFont_ = CreateUiFont(window, 0, nullptr, true, false, true);
    page->OnInitDialog();
    return TRUE;
  }
  auto* page = reinterpret_cast<PropertyPage*>(GetWindowLongPtrW(window, DWL_USER));
  if (page == nullptr) return FALSE;
  if (message == WM_NOTIFY && lParam != 0) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == PSN_APPLY) {
      // A page whose OnOK refuses answers PSNRET_INVALID, and this keeps the sheet open.
      if (!page->OnOK()) SetWindowLongPtrW(window, DWL_MSGRESULT, PSNRET_INVALID);
      return FALSE;
    }
    if (header->code == PSN_SETACTIVE) {
      // parent_ is only learned here, so PressOK and PressCancel need the page to have been active
      // at least once.
      page->parent_ = header->hwndFrom;
      page->OnSetActive();
      return FALSE;
    }
  }
  return Dialog::DialogProc(window, message, wParam, lParam);
}

// Each page handed over by AddPage is deleted by walking next_. A page must therefore belong to
// one sheet only and be deleted nowhere else.
PropertySheet::~PropertySheet() {
  PropertyPage* page = firstPage_;
  while (page != nullptr) {
    PropertyPage* next = page->next_;
    delete page;
    page = next;
  }
  SetSheetTitleId(0);
}

// Appending walks to the end of the list, so n pages take O(n²) steps. The count kept here sizes
// the array that Run builds.
void PropertySheet::AddPage(PropertyPage* page) {
  if (page == nullptr) return;
  page->next_ = nullptr;
  if (firstPage_ == nullptr) {
    firstPage_ = page;
  } else {
    PropertyPage* last = firstPage_;
    while (last->next_ != nullptr) last = last->next_;
    last->next_ = page;
  }
  ++pageCount_;
}

int PropertySheet::SheetCallback(HWND sheet, UINT stage, LPARAM lParam) {
  switch (stage) {
    case PSCB_INITIALIZED: {
      HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
      if (tabs != nullptr) SetWindowLongPtrW(tabs, GWL_STYLE, GetWindowLongPtrW(tabs, GWL_STYLE) | kTabsAtTheBottom);
      // The sheet ends where its menu bar begins, so that the tabs along
      // its bottom stay in sight.
      HWND bar = CreateMenuBarFor(sheet, 0);
      RECT sheetRect{};
      RECT barRect{};
      // Trims only when the bar's top lies inside the sheet: a sheet from 0 to 320 with its bar's
      // top at 294 gets height 294.
      if (bar != nullptr && GetWindowRect(sheet, &sheetRect) && GetWindowRect(bar, &barRect) &&
          barRect.top > sheetRect.top && barRect.top < sheetRect.bottom) {
        MoveWindow(sheet, sheetRect.left, sheetRect.top, sheetRect.right - sheetRect.left, barRect.top - sheetRect.top,
                   TRUE);
      }
      return 1;
    }
    case PSCB_GETVERSION:
      return kSheetVersion;
    case PSCB_GETTITLE: {
      auto* buffer = reinterpret_cast<WCHAR*>(lParam);
      // Copies at most kSheetTextMax - 1 characters and always terminates them. With no title id,
      // the buffer is left as it is.
      if (buffer != nullptr && g_sheetTitleId != 0) {
        const WCHAR* text = SheetTextOf(g_sheetTitleId);
        int i = 0;
        for (; text[i] != 0 && i < kSheetTextMax - 1; ++i) buffer[i] = text[i];
        buffer[i] = 0;
      }
      return 1;
    }
    default:
      return 1;
  }
}

// The main window's title is saved and set first and restored on every return path. Full screen is
// left only when the preference, the caller and the current state all call for it. It is restored
// afterwards only in that case.
bool PropertySheet::Run(HWND parent, ApplicationController* controller, bool leaveFullScreen) {
  HWND main = controller != nullptr ? controller->mainWindow() : nullptr;
  MainWindowTitle title;
  title.SaveAndSet(main);
  if (firstPage_ == nullptr) {
    title.Restore();
    return false;
  }
  // The allocation does not throw: a failure restores the title and reports false.
  auto* pages = new (std::nothrow) PROPSHEETPAGEW[pageCount_];
  if (pages == nullptr) {
    title.Restore();
    return false;
  }
  uint32_t i = 0;
  // The loop stops at whichever ends first, the list or pageCount_.
  for (PropertyPage* page = firstPage_; page != nullptr && i < pageCount_; page = page->next_, ++i) {
    PROPSHEETPAGEW& entry = pages[i];
    entry = PROPSHEETPAGEW{};
    entry.dwSize = sizeof(PROPSHEETPAGEW);  // 40 on the device
    entry.dwFlags = PSP_USETITLE;
    entry.hInstance = nullptr;
    entry.pszTemplate = MAKEINTRESOURCEW(static_cast<WORD>(page->resourceId_));
    entry.pszTitle = SheetTextOf(page->titleId_);
    entry.pfnDlgProc = &PropertyPage::PageProc;
    entry.lParam = reinterpret_cast<LPARAM>(page);
  }
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof(PROPSHEETHEADERW);  // 40 on the device
  header.dwFlags = kSheetFlags;
  header.hwndParent = parent;
  header.hInstance = nullptr;
  header.pszCaption = SheetTextOf(g_sheetTitleId);
  header.nPages = pageCount_;
  header.nStartPage = startPage_;
  header.ppsp = pages;
  header.pfnCallback = &PropertySheet::SheetCallback;

  const Preferences* preferences = controller != nullptr ? controller->preferences() : nullptr;
  const bool toggle = preferences != nullptr && preferences->fullScreen != 0 && leaveFullScreen;
  if (toggle && controller->IsFullScreen()) controller->ToggleFullScreen(false, true);
  AppFrameView* view = controller != nullptr ? controller->GetDocumentView() : nullptr;
  if (view != nullptr) view->SaveAndClearFocus();
  const INT_PTR result = PropertySheetW(&header);

  // Once the sheet has closed, focus goes to the active page, or to the main window when there is
  // none.
  RetireActiveDialogWindow();
  if (controller == nullptr || !controller->FocusActivePage()) {
    if (main != nullptr) SetFocus(main);
  }
  delete[] pages;
  if (toggle && !controller->IsFullScreen()) controller->ToggleFullScreen(false, true);
  Dialog::ShowInputPanel(false);
  title.Restore();
  // A result above 0 counts as OK; 0 and negative results give false.
  return result > 0;
}
