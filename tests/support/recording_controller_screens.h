// Recording screens of the controller (the real ones live in the library),
// for the application frame's tests: each run is kept with its parameter
// and answers `answer`; the note dialog on OK gives the caller `noteText`
// when one is set. The find dialog is a shown flag. Install before the
// controller first asks for its screens; the last set made is `last`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/controller/controller_screens.h"

namespace testbuild {

struct ScreenRun {
  std::string screen;  // "find", "find again", "note", "go to page", ...
  uint32_t parameter;  // the note's kind; otherwise 0
};

class RecordingControllerScreens final : public ControllerScreens {
 public:
  static inline RecordingControllerScreens* last = nullptr;
  static void Install() { SetControllerScreensMaker(&Make); }
  static void Uninstall() {
    SetControllerScreensMaker(nullptr);
    last = nullptr;
  }
  ~RecordingControllerScreens() override {
    if (last == this) last = nullptr;
  }

  std::vector<ScreenRun> runs;
  bool answer = false;
  const char16_t* noteText = nullptr;
  bool findExists = false;
  bool findShown = false;
  std::u16string lastNoteInput;

  uint32_t RunCount() const { return static_cast<uint32_t>(runs.size()); }
  ScreenRun LastRun() const { return runs.empty() ? ScreenRun{"", 0} : runs.back(); }

  void ShowFind() override {
    runs.push_back({"find", 0});
    findExists = findShown = true;
  }
  bool IsFindShown() const override { return findShown; }
  bool HasFind() const override { return findExists; }
  bool FindAgain() override {
    runs.push_back({"find again", 0});
    return findExists;
  }
  void HideFind() override { findShown = false; }
  void OnDisplayChanged() override {}
  bool RunNote(uint32_t kind, SharedWideString* text) override {
    runs.push_back({"note", kind});
    if (text->Chars() != nullptr) lastNoteInput.assign(text->Chars(), text->length); else lastNoteInput.clear();
    if (answer && noteText != nullptr) *text = SharedWideString(noteText);
    return answer;
  }
  bool RunGoToPage() override { return Record("go to page"); }
  bool RunVolume() override { return Record("volume"); }
  bool RunOptions() override { return Record("options"); }
  bool RunAbout() override { return Record("about"); }
  bool RunProperties(const EncodedString&) override { return Record("properties"); }

 private:
  bool Record(const char* screen) {
    runs.push_back({screen, 0});
    return answer;
  }
  static ControllerScreens* Make(ApplicationController*) {
    last = new RecordingControllerScreens;
    return last;
  }
};

}  // namespace testbuild
