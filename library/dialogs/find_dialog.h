// FindDialog: the modeless "Find in text" bar docked at the bottom of the
// main window (at the top while the match shown lies where it would be). It searches the document shown for the edit's text in one
// of four modes (first, previous, next, last), optionally as a whole word
// and with regard to case, and moves the view to each match. It remembers
// where to go on: after a forward find the match's end, after a backward
// find its start, so that successive presses move from match to match.
// A search that finds nothing turns "Next" into "First" (and "Previous"
// into "Last") so that the next press wraps around.
#pragma once

#include <cstdint>

#include "library/dialogs/dialog.h"

class TextSearcher;

class FindDialog final : public Dialog {
 public:
  static constexpr uint32_t kResource = 184;
  static constexpr int kCloseLabel = 40169;
  static constexpr int kMoreOptions = 1109;
  static constexpr int kEdit = 1069;
  static constexpr int kFindButton = 40177;
  static constexpr int kOptionsLabel = 1077;
  static constexpr int kModes = 1078;
  static constexpr int kMatchCase = 1080;
  static constexpr int kWholeWord = 1081;
  static constexpr uint8_t kNoOrientation = 0xFF;

  explicit FindDialog(ApplicationController* controller);
  ~FindDialog() override;

  void OnInitDialog() override;
  void OnSettingChange() override;
  void OnSetFocus() override {}
  bool OnOK() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnCtlColorStatic(HDC dc, HWND control) override;
  void OnEditUpdate(uint32_t controlId) override;
  void OnSize(const RECT& client) override;

  // False when the display turned from the orientation group it was opened
  // in ({0, 3} portrait, {1, 2} landscape) to the other.
  bool IsUsableInOrientation(int32_t orientation) const;
  // The option controls shown or hidden by the flag, then docked again.
  void ShowOptions();
  // One search with the edit's text and the selected mode (the find
  // button's action); the dialog stays open.
  void Search();

  // Another document (or the same page written anew) is shown: what the
  // stored position and the top docking said of the last one no longer
  // holds, so the search goes on from the page shown, as in a bar opened
  // on it, and the bar goes back to the bottom.
  void OnDocumentShown();
  uint32_t storedPosition() const { return position_; }
  // The bar lies at the top of the page (the last match shown lay under
  // its place at the bottom).
  bool dockedAtTop() const { return dockedAtTop_; }

 private:
  void UpdateButtonText();
  // Docks the bar where it leaves the match from `from` to `end` shown.
  void DockClearOf(uint32_t from, uint32_t end);
  void ReleaseResources();
  // Places the controls for a client `width` (see the .cpp); answers the
  // bottom of the options row.
  int32_t LayOut(int32_t width);

  ApplicationController* controller_;
  uint8_t optionsShown_ = 0;
  TextSearcher* search_ = nullptr;
  HFONT normalFont_ = nullptr;
  uint8_t orientation_ = kNoOrientation;
  uint32_t position_ = 0;
  // The last match shown, [matchStart_, matchEnd_), while there is one: a
  // search turned round goes on from its other side, so that "Previous"
  // after "Next" (or the reverse) does not find it again.
  bool haveMatch_ = false;
  uint32_t matchStart_ = 0;
  uint32_t matchEnd_ = 0;
  bool dockedAtTop_ = false;
  // The bottoms of the edit row and of the options, as last laid out.
  int32_t editBottom_ = 0;
  int32_t optionsBottom_ = 0;
};
