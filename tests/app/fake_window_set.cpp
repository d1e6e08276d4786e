// The start-up tests' window set over a recording view.
#include "tests/app/fake_window_set.h"

#include "app/controller/application_controller.h"
#include "app/environment/app_environment.h"
#include "app/preferences/preferences.h"
#include "foundation/files/folders.h"
#include "storage/records/settings_environment.h"
#include "storage/settings/global_settings_file.h"

namespace testbuild {

// Adapts the environment to the settings-file interface; it holds the environment without owning
// it, so Close deletes it before the environment.
class EnvironmentSettingsPath final : public SettingsEnvironment {
 public:
  explicit EnvironmentSettingsPath(const AppEnvironment* environment) : environment_(environment) {}
  bool GetGlobalConfigurationPath(EncodedString* path) override {
    return environment_->GetGlobalConfigurationPath(path);
  }

 private:
  const AppEnvironment* environment_;
};

// DestroyMainFrame has to run before Close, because it saves the preferences through the settings
// file that Close then closes and deletes.
FakeWindowSet::~FakeWindowSet() {
  DestroyMainFrame();
  Close();
}

bool FakeWindowSet::Open(bool) {
  EncodedString programFolder;
  GetProgramFolder(&programFolder);
  environment_ = new AppEnvironment(programFolder, nullptr);
  // The data folder is made first so that the settings file can be opened inside it.
  if (!PathExists(environment_->dataFolder())) CreateFolder(environment_->dataFolder());
  settingsPath_ = new EnvironmentSettingsPath(environment_);
  settings_ = new GlobalSettingsFile;
  // Tries the open with false, then with true, and fails only if both fail; objects already made
  // are freed later by the destructor.
  if (settings_->OpenInDataFolder(settingsPath_, false) != RecordResult::kOk &&
      settings_->OpenInDataFolder(settingsPath_, true) != RecordResult::kOk) {
    return false;
  }
  controller_ = new ApplicationController(environment_);
  preferences_ = new Preferences;
  preferences_->SetEnvironment(environment_);
  preferences_->SetHost(controller_);
  preferences_->SetSettingsFile(settings_);
  // A failed load returns with the controller and preferences made but frameMade_ unset;
  // DestroyMainFrame still deletes them.
  if (!preferences_->Load(false)) return false;
  controller_->SetPreferences(preferences_);
  controller_->SetDocumentView(&view);
  settings_->SetFlag300(true);
  frame_.controller = controller_;
  frame_.preferences = preferences_;
  frame_.view = &view;
  // From here on, MainFrame returns frame_ instead of null.
  frameMade_ = true;
  return true;
}

void FakeWindowSet::DestroyMainFrame() {
  if (frameMade_) {
    // Cleared first, so a second call skips closing and saving; the deletes below are harmless on
    // null pointers.
    frameMade_ = false;
    view.CloseDocument();
    if (settings_ != nullptr && settings_->IsOpen()) settings_->SetFlag300(false);
    if (preferences_ != nullptr) preferences_->Save();
  }
  // Detaches the view before the controller is deleted.
  if (controller_ != nullptr) controller_->SetDocumentView(nullptr);
  delete preferences_;
  preferences_ = nullptr;
  delete controller_;
  controller_ = nullptr;
  // Empties the frame so that it keeps no pointers to the deleted objects.
  frame_ = AppFrame{};
}

void FakeWindowSet::Close() {
  if (settings_ != nullptr) {
    settings_->Close();
    delete settings_;
    settings_ = nullptr;
  }
  delete settingsPath_;
  settingsPath_ = nullptr;
  delete environment_;
  environment_ = nullptr;
}

}  // namespace testbuild
