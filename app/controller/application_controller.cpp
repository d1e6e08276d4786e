// ApplicationController: construction, the font table, bars, the window
// title and full screen.
#include "app/controller/application_controller.h"

#include "app/environment/app_environment.h"
#include "app/environment/whole_text.h"
#include "app/preferences/preferences.h"
#include "foundation/system/late_bound_apis.h"
#include "foundation/system/platform_detection.h"
#include "platform/gdi/gdi.h"
#include "platform/threads/sync.h"
#include "platform/threads/threads.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/painting.h"
#include "platform/windows/window_positions.h"
#include "platform/windows/windows.h"

namespace {

constexpr DWORD kShowShellParts = 21;  // task bar, input-panel button, start icon shown
constexpr DWORD kHideShellParts = 42;  // the same hidden
constexpr DWORD kFullScreenPauseMs = 500;

}  // namespace

ApplicationController::ApplicationController(const AppEnvironment* environment)
    : environment_(environment) {
  anchor_.Init();
  EnsureCount(3);
  EncodedString name;
  name.FromWide(u"");
  At(0)->name.Assign(name);
  const int32_t platform = GetPlatformType();
  name.FromWide(platform == kPlatformPocketPc     ? u"Frutiger Linotype"
                : platform == kPlatformSmartphone ? u"Nino"
                                                  : u"Arial");
  At(1)->name.Assign(name);
  name.FromWide(u"Courrier New");  // spelled so on purpose: the platform maps it to its default
  At(2)->name.Assign(name);
  uiThread_ = GetCurrentThreadId();
}

ApplicationController::~ApplicationController() {
  // No callback of another thread may be inside PostCommand from here on:
  // the audio player (when one is attached) is closed by its owner first.
  timers_.Stop(this, &pendingTimer_);
  // The find dialog's window goes before the main window it is docked on.
  delete screens_;
  screens_ = nullptr;
  delete annotationsPage_;
  annotationsPage_ = nullptr;
  delete libraryPage_;
  if (catalogue_ != nullptr) catalogue_->RemoveListener(this);  // the window set's catalogue outlives us
  anchor_.InvalidateGuards();
}

void ApplicationController::SetMainWindow(HWND window) {
  mainWindow_ = window;
  SetOwnerWindow(&timers_, window);
}

bool ApplicationController::GetEntry(uint8_t id, FontTableEntry* out) const {
  const Entry* entry = At(id);
  if (entry == nullptr || entry->name.IsEmpty()) return false;
  out->kind = static_cast<uint8_t>(entry->value);
  out->name = entry->name.Chars();
  out->nameLength = entry->name.ByteLength() / 2;
  return true;
}

bool ApplicationController::SetFontEntry(uint32_t index, uint32_t value, const EncodedString& name) {
  if (!EnsureCount(index + 1)) return false;
  Entry* entry = At(index);
  entry->value = value;
  CopyWholeTextAsUtf16(name, &entry->name);
  return !entry->name.IsEmpty();
}

void ApplicationController::CreateBars() {
  SoftKeyBarFactory* factory = InstalledSoftKeyBarFactory();
  if (factory != nullptr) {
    drawingBar_.Reset(factory->CreateBar(SoftKeyBarKind::kDrawing, this));
    closeMenuBar_.Reset(factory->CreateBar(SoftKeyBarKind::kCloseMenu, this));
    audioBar_.Reset(factory->CreateBar(SoftKeyBarKind::kAudio, this));
    readingBar_.Reset(factory->CreateBar(SoftKeyBarKind::kReading, this));
  }
  drawingBar_.Show(false);
  closeMenuBar_.Show(false);
  audioBar_.Show(false);
  readingBar_.Show(preferences_ == nullptr || preferences_->fullScreen == 0);
  // The list pages are made when first needed (controller_pages.cpp): from
  // here on the main window can own them. Where they will stack is taken
  // now, as they would have stacked made here.
  pagesAllowed_ = mainWindow_ != nullptr;
  startCaptionBar_ = preferences_ != nullptr ? preferences_->showCaptionBar : 0;
  if (mainWindow_ != nullptr) barsTopWindow_ = GetWindow(mainWindow_, GW_HWNDFIRST);
}

void ApplicationController::HideBars() {
  readingBar_.Show(false);
  audioBar_.Show(false);
  closeMenuBar_.Show(false);
  drawingBar_.Show(false);
}

void ApplicationController::ShowLibraryTitle() {
  ShowInputPanel(false);
  HideBars();
  if (mainWindow_ != nullptr) SetWindowTextW(mainWindow_, u"Corvelline Reader");
}

void ApplicationController::ShowLibrary() {
  ShowInputPanel(false);
  HideAnnotationsPage();
  HideBars();
  EncodedString shown;
  const bool hadBook = view_ != nullptr && view_->HasDocument() && view_->GetDocumentPath(&shown);
  EncodedString path;
  if (hadBook) CopyWholeTextAsUtf16(shown, &path);
  // The page takes the document's place: the document is closed (its
  // reading state saved), or it would be taken for the one shown.
  if (view_ != nullptr) view_->ShowNoDocument();
  // Showing lists the catalogue, the locations not yet scanned scanned
  // first.
  LibraryPageView* library = libraryPage();
  if (library != nullptr) {
    library->Show(true);
    LayoutPagesToWindow();
    if (hadBook && !path.IsEmpty()) library->SelectBook(path);
  }
  ShowLibraryTitle();
}

void ApplicationController::SetCatalogue(LibraryCatalogue* catalogue) {
  if (catalogue_ != nullptr) catalogue_->RemoveListener(this);
  catalogue_ = catalogue;
  if (catalogue_ != nullptr) catalogue_->AddListener(this);
}

void ApplicationController::CatalogueChanged() {
  if (libraryPage_ == nullptr || !libraryPage_->IsShown()) return;
  // A card put in is a location not yet scanned: its books are listed at
  // once, as the page lists them when it shows.
  if (catalogue_ != nullptr) catalogue_->ScanAllLocations();
  libraryPage_->RebuildItems();
}

void ApplicationController::ShowAnnotations() {
  ShowInputPanel(false);
  HideLibraryPage();
  HideBars();
  AnnotationsPageView* annotations = annotationsPage();
  if (annotations == nullptr) return;
  annotations->Fill();
  LayoutPagesToWindow();
  annotations->Show(true);
}

uint32_t ApplicationController::GetActiveListPage() const {
  if (libraryPage_ != nullptr && libraryPage_->IsShown()) return 1;
  if (annotationsPage_ != nullptr && annotationsPage_->IsShown()) return 3;
  return 0;
}

void ApplicationController::LayoutPages(const RECT& area) {
  // Kept for a page made later, which starts laid out as if it had been here.
  if (pagesAllowed_) {
    pagesArea_ = area;
    pagesLaidOut_ = true;
    libraryLaidToOwner_ = false;
    annotationsLaidToOwner_ = false;
  }
  if (libraryPage_ != nullptr) libraryPage_->Layout(area);
  if (annotationsPage_ != nullptr) annotationsPage_->Layout(area);
}

void ApplicationController::LayoutPagesToWindow() {
  if (mainWindow_ == nullptr) return;
  RECT client{};
  GetClientRect(mainWindow_, &client);
  RECT panel{};
  if (GetInputPanelState(&panel)) client.bottom -= panel.bottom - panel.top;
  if (client.right > client.left && client.bottom > client.top) LayoutPages(client);
}

bool ApplicationController::FocusActivePage() {
  if (libraryPage_ != nullptr && libraryPage_->IsShown()) return libraryPage_->TakeFocus();
  if (annotationsPage_ != nullptr && annotationsPage_->IsShown()) return annotationsPage_->TakeFocus();
  return false;
}

bool ApplicationController::OnNotify(const NMHDR* header, LRESULT* out) {
  // The list pages take their controls' notifications in their own
  // windows; nothing of the main window's children is handled here yet.
  (void)header;
  (void)out;
  return false;
}

void ApplicationController::UpdateWindowTitle() {
  ShowInputPanel(false);
  HideLibraryPage();
  HideAnnotationsPage();
  HideBars();
  const bool preferFull = preferences_ != nullptr && preferences_->fullScreen != 0;
  if ((fullScreen_ != 0) != preferFull) ToggleFullScreen(true, true);
  const uint32_t mode = view_ != nullptr ? view_->ViewMode() : 1;
  const bool fullPreference = preferences_ != nullptr && preferences_->fullScreen != 0;
  switch (mode) {
    case 1:
    case 4:
    case 5:
      // The word list (4) and the search history (5) are pages of the
      // reading view too: its bar, with no buttons and its menu greyed,
      // still gives them the Back soft key.
      readingBar_.Show(!fullPreference);
      readingBar_.SetMode(mode);
      break;
    case 2:
    case 3:
    case 6:
      if (fullPreference) ToggleFullScreen(true, true);
      if (mode == 2) {
        readingBar_.Show(true);
        readingBar_.SetMode(mode);
      } else if (mode == 3) {
        closeMenuBar_.Show(true);
      } else {
        audioBar_.Show(true);
      }
      break;
    case 7:
      if (fullScreen_ == 0) ToggleFullScreen(false, true);
      break;
    default:
      break;
  }
  if (mainWindow_ == nullptr) return;
  // The title: the document's title as it reads. The title bar takes an
  // '&' for a mnemonic's mark and shows "&&" as one '&', so each ampersand
  // is doubled; markup entities ("&amp;") would show as "amp;" there.
  EncodedString title;
  title.FromWide(u"");
  EncodedString documentTitle;
  if (view_ != nullptr && view_->GetDocumentTitle(&documentTitle)) {
    EncodedString wide;
    CopyWholeTextAsUtf16(documentTitle, &wide);
    const WCHAR* chars = wide.Chars();
    for (uint32_t i = 0; i < wide.ByteLength() / 2; ++i) {
      if (chars[i] == u'&') title.AppendUnit(u'&');
      title.AppendUnit(chars[i]);
    }
  }
  title.AppendAscii(" - Corvelline Reader");
  SetWindowTextW(mainWindow_, title.CStr());
  SetFocus(mainWindow_);
}

void ApplicationController::ToggleFullScreen(bool store, bool repaint) {
  if (mainWindow_ == nullptr || drawingBar_.shown()) return;
  fullScreen_ = fullScreen_ != 0 ? 0 : 1;
  if (store && preferences_ != nullptr) preferences_->fullScreen = fullScreen_;
  const uint32_t mode = view_ != nullptr ? view_->ViewMode() : 1;
  const bool preferFull = preferences_ != nullptr && preferences_->fullScreen != 0;
  if (mode == 7 || store || (fullScreen_ != 0) == preferFull) {
    closeMenuBar_.Show(mode == 3 && fullScreen_ == 0);
    readingBar_.Show(mode != 3 && mode != 7 && fullScreen_ == 0);
  }
  CallSHFullScreen(mainWindow_, fullScreen_ != 0 ? kHideShellParts : kShowShellParts);
  int top = 0;
  if (fullScreen_ != 0) {
    Sleep(kFullScreenPauseMs);
  } else {
    top = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME);
  }
  if (store || mode == 7) {
    RECT r{};
    GetWindowRect(mainWindow_, &r);
    MoveWindow(mainWindow_, r.left, top, r.right - r.left, r.bottom - top, repaint ? TRUE : FALSE);
  }
  if (repaint) {
    SetForegroundWindow(mainWindow_);
    SetFocus(mainWindow_);
  }
}

void ApplicationController::DismissTransientUi(bool keepFind) {
  if (!keepFind) {
    if (screens_ != nullptr && screens_->IsFindShown()) screens_->HideFind();
    if (GetInputPanelState(nullptr)) ShowInputPanel(false);
  }
  // The page's own transient windows (pop-ups, drop-down lists) close too.
  if (view_ != nullptr) view_->NotifyChildren(keepFind ? 1 : 0);
}

void ApplicationController::SetViewArea(const RECT& area, bool force) {
  const bool same = area.left == viewArea_.left && area.top == viewArea_.top && area.right == viewArea_.right &&
                    area.bottom == viewArea_.bottom;
  if (!force && (same || viewAreaLocked_ != 0)) return;
  viewArea_ = area;
  if (view_ != nullptr)
    view_->ArrangeElements(Rect{static_cast<int32_t>(area.left), static_cast<int32_t>(area.top),
                                static_cast<int32_t>(area.right - area.left), static_cast<int32_t>(area.bottom - area.top)});
}

void ApplicationController::ApplyPreferencesToView() {
  if (view_ != nullptr) view_->RefreshElements();
  if (mainWindow_ != nullptr) InvalidateRect(mainWindow_, nullptr, TRUE);
}

void ApplicationController::Exit() {
  if (mainWindow_ != nullptr) PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
}
