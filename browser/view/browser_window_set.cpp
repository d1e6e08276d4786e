// The window set: opening in two steps, the window list, and closing in
// the order that lets every object still reach what it uses as it goes.
#include "browser/view/browser_window_set.h"

#include "browser/host/form_log.h"
#include "browser/host/view_environment.h"
#include "browser/host/window_set_services.h"
#include "browser/loader/cart_pages.h"
#include "browser/loader/document_loader.h"
#include "browser/sources/script_page_layouts.h"
#include "browser/view/browser_view.h"
#include "foundation/files/temp_files.h"
#include "platform/memory/allocator.h"
#include "script/values/value_store.h"
#include "storage/documents/document_host.h"
#include "storage/settings/global_settings_file.h"

namespace {

constexpr WCHAR kMainPrefix[] = u"main";
constexpr WCHAR kBlankPrefix[] = u"wnd";
constexpr WCHAR kBlankTarget[] = u"_blank";

bool IsBlankTarget(const SharedWideString& target) {
  return target.Compare(kBlankTarget, 6, false) == 0;
}

}  // namespace

// The window list is initialised here and freed only in the destructor, after Close has emptied
// it, so the same set can be opened and closed more than once.
BrowserWindowSet::BrowserWindowSet(WindowSetServices* services) : services_(services) { windows.Init(); }

BrowserWindowSet::~BrowserWindowSet() {
  Close();
  windows.Free();
}

// Inverted result, as the header says: true means no environment was made, which is why Open
// returns 1 when this is true.
bool BrowserWindowSet::CreateEnvironment() {
  environment = services_->CreateEnvironment();
  return environment == nullptr;
}

void BrowserWindowSet::DeleteEnvironment() {
  delete environment;
  environment = nullptr;
}

// Returns 0 or 1. Every early return leaves what was already made in the members, for Close to
// delete.
int BrowserWindowSet::Open(bool withStorage) {
  DeleteTempFiles();
  if (CreateEnvironment()) return 1;
  if (withStorage) {
    formLog = services_->OpenFormLog(environment);
    settingsFile = DeviceNew<GlobalSettingsFile>();
    if (settingsFile == nullptr) return 1;
    // A file that cannot be written still starts the reader, read-only.
    SettingsEnvironment* path = environment->ForSettings();
    // The writable open is tried first; the read-only one is the fallback. Only when both fail
    // does the reader not start.
    if (settingsFile->OpenInDataFolder(path, false) != RecordResult::kOk &&
        settingsFile->OpenInDataFolder(path, true) != RecordResult::kOk) {
      return 1;
    }
  }
  valueStore = DeviceNew<ScriptValueStore>();
  if (valueStore == nullptr) return 1;
  auto* window = DeviceNew<BrowserWindow>(this);
  if (window == nullptr) return 1;
  // Listed before anything else can fail, so that Close frees it.
  if (windows.Append(window) < 0) {
    delete window;
    return 1;
  }
  // From here on the main window is both listed and named, so a naming or settings failure is
  // cleaned up by Close like any other window.
  mainWindow = window;
  if (!NameWindow(window, kMainPrefix, 4)) return 1;
  return window->CreateSettings();
}

// The main window's controller must exist, so Open has to have succeeded. A null allocation or
// controller returns 1 and leaves the allocated parts for Close.
int BrowserWindowSet::CreateLoader(const void* windowParameters) {
  loader = DeviceNew<DocumentLoader>();
  WindowController* controller = mainWindow != nullptr ? mainWindow->controller : nullptr;
  if (controller != nullptr) documentHost = DeviceNew<DocumentHost>(controller->ForDocuments());
  if (loader == nullptr || controller == nullptr || documentHost == nullptr) return 1;
  ScriptPageServices scripts;
  scripts.valueStore = valueStore;
  scripts.environment = environment->ForViews();
  scripts.layoutMaker = ScriptPageLayouts();
  if (!loader->Bind(documentHost, environment->ForViews(), services_->Catalogue(), scripts)) return 1;
  // The cart pages read the form log's one cart (the controller's cart
  // methods fill it) through the maker the page elements installed.
  loader->BindCartPages(formLog, settingsFile, InstalledCartPageMaker());
  // The view is made last, because it needs the bound loader and the set's value store.
  return mainWindow->CreateView(windowParameters);
}

void BrowserWindowSet::Close() {
  // The main window goes first. Its views still reach the loader and the settings file while
  // closing (BrowserView::MarkOpenView writes the open-view word), so every window must be gone
  // before those are deleted below.
  if (mainWindow != nullptr) {
    BrowserWindow* window = mainWindow;
    window->Destroy();
    delete window;
    mainWindow = nullptr;
  }
  // Destroy takes each window out of the list, so the first is always the
  // next one.
  while (windows.Count() != 0) {
    BrowserWindow* window = windows[0];
    window->Destroy();
    // A window that was never registered under this set stays listed.
    if (windows.Count() != 0 && windows[0] == window) RemoveWindow(window);
    delete window;
  }
  windows.Clear();
  services_->CloseCatalogue();
  delete loader;
  loader = nullptr;
  delete documentHost;
  documentHost = nullptr;
  delete valueStore;
  valueStore = nullptr;
  delete settingsFile;
  settingsFile = nullptr;
  // The form log is closed through the services that opened it, after the loader, whose cart pages
  // were bound to it.
  if (formLog != nullptr) services_->CloseFormLog(formLog);
  formLog = nullptr;
  DeleteEnvironment();
}

void BrowserWindowSet::AddWindow(BrowserWindow* window) {
  // A window already listed is not added again, so a second CreateSettings on the same window
  // keeps one entry.
  for (uint32_t i = 0; i < windows.Count(); ++i) {
    if (windows[i] == window) return;
  }
  windows.Append(window);
}

void BrowserWindowSet::RemoveWindow(BrowserWindow* window) {
  const uint32_t count = windows.Count();
  for (uint32_t i = 0; i < count; ++i) {
    if (windows[i] != window) continue;
    // Later entries shift down one place, and the count is set directly. For example, removing B
    // from A, B, C leaves A, C with count 2.
    for (uint32_t j = i + 1; j < count; ++j) windows[j - 1] = windows[j];
    windows.count = count - 1;
    if (mainWindow == window) mainWindow = nullptr;
    return;
  }
}

BrowserView* BrowserWindowSet::FindWindowView(const SharedWideString& name) const {
  for (uint32_t i = 0; i < windows.Count(); ++i) {
    const SharedWideString& candidate = windows[i]->name;
    // Lengths are compared first, so CompareTo only runs on names that could match.
    if (candidate.length == name.length && candidate.CompareTo(name) == 0) return windows[i]->view;
  }
  return nullptr;
}

bool BrowserWindowSet::NameWindow(BrowserWindow* window, const WCHAR* prefix, uint32_t prefixLength) {
  window->name.Clear();
  // The counter advances even when the append fails, so a number is never handed out twice.
  return window->name.FromChars(prefix, prefixLength) && window->name.AppendUnsigned(nextIdentity_++, 16);
}

BrowserWindow* BrowserWindowSet::OpenTargetWindow(const SharedWideString& target, const Rect& rect,
                                                  const SharedWideString* title, bool layoutOnResize,
                                                  bool topmost) {
  auto* window = DeviceNew<BrowserWindow>(this);
  if (window == nullptr) return nullptr;
  // Settings and view are made before naming, so a failure here is undone by the same
  // Destroy-and-delete path as a later one.
  bool made = window->CreateSettings() == 0 && window->CreateView(nullptr) == 0;
  if (made) {
    if (IsBlankTarget(target)) {
      made = NameWindow(window, kBlankPrefix, 3);
    } else {
      window->name.Assign(target);
      // A copy that came out shorter than the target counts as a failure.
      made = window->name.length == target.length;
    }
  }
  if (made) {
    made = services_->CreateTargetFrame(window, rect, title, layoutOnResize, topmost);
    // This is recorded whether or not it succeeded.
    window->hasTargetFrame = made;
  }
  if (!made) {
    window->Destroy();
    delete window;
    return nullptr;
  }
  // Without a given title, the application titles the frame from the window's view.
  if (title == nullptr) services_->SetTargetFrameTitle(window);
  return window;
}

BrowserWindow* BrowserWindowSet::TargetWindows::OpenTargetWindow(const SharedWideString& target, const Rect& rect,
                                                                 int32_t, int32_t) {
  // The view passes no title: the new window takes its view's.
  return set_->OpenTargetWindow(target, rect, nullptr, false, false);
}
