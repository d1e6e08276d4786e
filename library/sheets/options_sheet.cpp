// The options sheet: its pages in order, the page to reopen, and the run
// from the reading view and the library.
#include "library/sheets/options_sheet.h"

#include <new>

#include "app/controller/application_controller.h"
#include "app/preferences/preferences.h"
#include "browser/loader/library_catalogue.h"
#include "foundation/language/string_ids.h"
#include "index/dbscript/database_record_set.h"
#include "index/dbscript/database_save_message.h"
#include "platform/core/last_error.h"
#include "library/sheets/options_pages.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"

namespace {
uint32_t g_lastOptionsPage = 0;
constexpr uint32_t kFailedSaveKind = 2;
}  // namespace

uint32_t LastOptionsPage() { return g_lastOptionsPage; }
void SetLastOptionsPage(uint32_t index) { g_lastOptionsPage = index; }

OptionsPage::OptionsPage(ApplicationController* controller, uint32_t index, uint32_t resource, uint32_t title)
    : controller_(controller), index_(index) {
  resourceId_ = resource;
  titleId_ = title;
}

OptionsPage::~OptionsPage() {
  if (images_ != nullptr) ImageList_Destroy(images_);
}

void OptionsPage::OnSetActive() { SetLastOptionsPage(index_); }

void OptionsPage::FocusControl(int id) {
  HWND control = GetControl(id);
  if (control != nullptr) SetFocus(control);
}

Preferences* OptionsPage::preferences() const {
  return controller_ != nullptr ? controller_->preferences() : nullptr;
}

OptionsSheet::OptionsSheet(ApplicationController* controller, bool useOverride, bool overrideValue) {
  // The Fonts page previews with the colours being edited: the Colors page
  // is made first, added after it.
  auto* colors = new (std::nothrow) ColorsOptionsPage(controller);
  AddPage(new (std::nothrow) GeneralOptionsPage(controller));
  AddPage(colors != nullptr ? new (std::nothrow) FontsOptionsPage(controller, colors) : nullptr);
  AddPage(colors);
  AddPage(new (std::nothrow) DisplayOptionsPage(controller, useOverride, overrideValue));
  AddPage(new (std::nothrow) ToolbarOptionsPage(controller));
  AddPage(new (std::nothrow) ButtonsOptionsPage(controller));
  AddPage(new (std::nothrow) LibraryOptionsPage(controller));
  SetSheetTitleId(kStringOptions);
  // A page that could not be made moves the later ones up; never start
  // past the end.
  const uint32_t last = LastOptionsPage();
  SetStartPage(last < pageCount() ? last : 0);
}

bool RunOptionsSheet(ApplicationController* controller, bool useOverride, bool overrideValue) {
  auto* sheet = new (std::nothrow) OptionsSheet(controller, useOverride, overrideValue);
  if (sheet == nullptr) return false;
  HWND parent = controller != nullptr ? controller->mainWindow() : nullptr;
  const bool ok = sheet->Run(parent, controller, true);
  delete sheet;
  // What OK stored is written to the settings file at once, not only when
  // the window closes, so that a reader ended later keeps it; a write that
  // fails is said.
  Preferences* preferences = controller != nullptr ? controller->preferences() : nullptr;
  GlobalSettingsFile* settings = preferences != nullptr ? preferences->SettingsFile() : nullptr;
  const bool writable = settings != nullptr && settings->IsOpen() && !settings->IsReadOnly();
  if (ok && preferences != nullptr && writable && !preferences->Save()) {
    // The cause in the system's words beside the database's own.
    const SharedWideString text = DatabaseSaveErrorText(GetLastError());
    WCHAR ended[512];
    uint32_t n = 0;
    for (; n < text.length && n + 1 < 512; ++n) ended[n] = text.Chars()[n];
    ended[n] = 0;
    controller->MessageBox(kStringError, n > 0 ? ended : kDatabaseError04, kFailedSaveKind);
  }
  return ok;
}
