/*
 * Implements the test double for the window set's services and the fakes it hands out. Each Create
 * or Open call first appends an entry to the shared `journal`. It then returns null (or false)
 * when its step name is in `failing`, and otherwise builds the fake through DeviceNew. Every fake
 * keeps a pointer back to these services, so their destructors, wiring, loads and saves write to
 * the same journal. A test therefore sees creation and teardown in one ordered list.
 */
#include "tests/support/fake_window_set_services.h"

#include "browser/view/browser_window_set.h"
#include "foundation/files/folders.h"
#include "platform/memory/allocator.h"
#include "platform/windows/windows.h"
#include "storage/settings/global_settings_file.h"

namespace {

// The environment's data folder: CreateEnvironment makes it on demand, and
// GetGlobalConfigurationPath puts the settings file under it.
constexpr WCHAR kDataFolder[] = u"\\Data";

}  // namespace

std::string JournalName(const BrowserWindow* window) {
  // A null window and an unnamed window both journal as "?", so entries written before naming
  // still have a fixed form.
  if (window == nullptr || window->name.IsEmpty()) return "?";
  std::string name;
  // Each UTF-16 unit is cast to char, keeping only its low byte, so an ASCII name appears
  // unchanged.
  for (uint32_t i = 0; i < window->name.length; ++i) name += static_cast<char>(window->name.Chars()[i]);
  return name;
}

FakeWindowSetServices::FakeWindowSetServices() = default;
FakeWindowSetServices::~FakeWindowSetServices() = default;

std::vector<std::string> FakeWindowSetServices::Entries(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& entry : journal) {
    // Compares at most prefix.size() characters: Entries("controller") matches both "controller
    // main1" and "controller deleted main1", and an empty prefix returns the whole journal.
    if (entry.compare(0, prefix.size(), prefix) == 0) found.push_back(entry);
  }
  return found;
}

WindowSetEnvironment* FakeWindowSetServices::CreateEnvironment() {
  // Logged before the failure check, so a failed step still shows in the journal.
  Log("environment");
  if (Fails("environment")) return nullptr;
  // With makeDataFolder false the folder is left absent, so the settings path points into a folder
  // that does not exist.
  if (makeDataFolder) {
    EncodedString folder;
    folder.FromWide(kDataFolder);
    if (!PathExists(folder)) CreateFolder(folder);
  }
  // Made through the device allocator, so an injected allocation failure returns null here.
  return DeviceNew<FakeSetEnvironment>(this);
}

FakeSetEnvironment::~FakeSetEnvironment() { services_->Log("environment deleted"); }

bool FakeSetEnvironment::GetGlobalConfigurationPath(EncodedString* path) {
  std::u16string text = kDataFolder;
  text += u"\\";
  text += kGlobalConfigurationFileName;
  // The path is "\Data\" followed by the settings file name; FromWide's result is the success
  // value.
  return path->FromWide(reinterpret_cast<const WCHAR*>(text.c_str()));
}

FormLog* FakeWindowSetServices::OpenFormLog(WindowSetEnvironment*) {
  Log("form log");
  if (Fails("form log")) return nullptr;
  return MakeFakeFormLog();
}

void FakeWindowSetServices::CloseFormLog(FormLog* formLog) {
  Log("form log closed");
  DeleteFakeFormLog(formLog);
}

WindowController* FakeWindowSetServices::CreateController(BrowserWindow* window) {
  Log("controller " + JournalName(window));
  // The failure check uses only "controller", so one entry in `failing` fails the controller of
  // every window.
  if (Fails("controller")) return nullptr;
  return DeviceNew<FakeWindowController>(this, window);
}

FakeWindowController::~FakeWindowController() { services_->Log("controller deleted " + JournalName(window_)); }

void FakeWindowController::SetEnvironment(WindowSetEnvironment* environment, GlobalSettingsFile* file) {
  setEnvironment = environment;
  settingsFile = file;
}

void FakeWindowController::Wire(const WindowWiring& given) {
  wiring = given;
  // A wiring with a null view journals as "unwire", so detaching shows apart from attaching.
  services_->Log(std::string(given.view != nullptr ? "wire " : "unwire ") + JournalName(window_));
}

WindowPreferences* FakeWindowSetServices::CreatePreferences(WindowController* controller, WindowSetEnvironment*,
                                                            GlobalSettingsFile* settingsFile) {
  Log("preferences");
  if (Fails("preferences")) return nullptr;
  // The cast relies on the controller having come from this fake's CreateController.
  return DeviceNew<FakeWindowPreferences>(this, static_cast<FakeWindowController*>(controller), settingsFile);
}

FakeWindowPreferences::~FakeWindowPreferences() { services_->Log("preferences deleted"); }

bool FakeWindowPreferences::Load() {
  services_->Log(settingsFile_ != nullptr ? "load from file" : "load defaults");
  // The load is journalled first and then fails with false when "load" is listed.
  return !services_->Fails("load");
}

bool FakeWindowPreferences::Save() {
  // Saving reads the controller it was given, if it still has one.
  if (controller_ != nullptr) ++controller_->saves;
  services_->Log(settingsFile_ != nullptr ? "save to file" : "save nowhere");
  return true;
}

DrawingSurface* FakeWindowSetServices::CreateSurface(BrowserWindow* window, WindowController*) {
  Log("surface " + JournalName(window));
  if (Fails("surface")) return nullptr;
  auto* surface = DeviceNew<FakeWindowSurface>(this, JournalName(window));
  // DeviceNew may return null under an injected allocation failure.
  if (surface == nullptr) return nullptr;
  // A real window of the headless device, owned by the surface.
  if (!surface->CreateSurfaceWindow(true, nullptr, Rect{0, 0, 120, 160}, false)) {
    // Deleting the surface journals "surface deleted" too, so a failed window creation leaves both
    // entries.
    delete surface;
    return nullptr;
  }
  return surface;
}

bool FakeWindowSetServices::CreateTargetFrame(BrowserWindow* window, const Rect& rect, const SharedWideString* title,
                                              bool layoutOnResize, bool topmost) {
  Log("target frame " + JournalName(window) + (title != nullptr ? " titled" : "") + (layoutOnResize ? " layout" : "") +
      (topmost ? " topmost" : ""));
  if (Fails("target frame")) return false;
  // Only a successful frame takes the requested rectangle; a failed step leaves the window's
  // rectangle untouched.
  window->SetWindowRect(rect);
  return true;
}

void FakeWindowSetServices::SetTargetFrameTitle(BrowserWindow* window) { Log("title " + JournalName(window)); }

void FakeWindowSetServices::DestroyTargetFrame(BrowserWindow* window) {
  Log("target frame destroyed " + JournalName(window));
}
