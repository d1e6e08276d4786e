// A small window set for the start-up tests: the environment, the global
// settings file (read-only when it cannot be written), the preferences, and
// a main frame whose view is a recording FakeFrameView; no loader and no
// library (the library page is empty). At shut-down it closes the document,
// clears the open-view flag, saves the preferences and closes the file, in
// the order the program's set does.
#pragma once

#include "app/frame/app_frame.h"
#include "tests/support/fake_frame_view.h"

class AppEnvironment;
class ApplicationController;
class GlobalSettingsFile;
class Preferences;

namespace testbuild {

class EnvironmentSettingsPath;

class FakeWindowSet : public FrameWindowSet {
 public:
  FakeWindowSet() = default;
  ~FakeWindowSet() override;

  bool Open(bool noParent) override;
  bool CreateLoader() override { return true; }
  AppFrame* MainFrame() override { return frameMade_ ? &frame_ : nullptr; }
  void DestroyMainFrame() override;
  void Close() override;

  GlobalSettingsFile* settingsFile() const { return settings_; }
  FakeFrameView view;

 private:
  AppEnvironment* environment_ = nullptr;
  EnvironmentSettingsPath* settingsPath_ = nullptr;
  GlobalSettingsFile* settings_ = nullptr;
  Preferences* preferences_ = nullptr;
  ApplicationController* controller_ = nullptr;
  AppFrame frame_;
  bool frameMade_ = false;
};

}  // namespace testbuild
