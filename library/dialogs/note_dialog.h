// NoteDialog: the note editor (add note, modify, add link, add to the
// vocabulary list), a modal dialog with one multi-line edit that edits the
// caller's text in place: OK writes the edit's whole text back (or empties
// the caller's text when the edit is empty).
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "library/dialogs/dialog.h"

class NoteDialog final : public Dialog {
 public:
  static constexpr uint32_t kResource = 189;
  static constexpr int kEdit = 1088;

  // `text` (not owned) must outlive the run.
  NoteDialog(ApplicationController* controller, uint32_t kind, EncodedString* text);

  void OnInitDialog() override;
  void OnSettingChange() override;
  bool OnOK() override;
  // Closing the program keeps the note typed so far, as OK would; Escape
  // still throws it away.
  bool KeepsWorkOnClose() const override { return true; }

  // The title's string for a kind; 0 for a kind without one.
  static uint32_t TitleFor(uint32_t kind);

 private:
  ApplicationController* controller_;
  EncodedString* text_;
};
