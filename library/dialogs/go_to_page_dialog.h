// GoToPageDialog: a track bar over the document's pages, docked at the
// bottom of the main window; every move of the thumb shows its page at
// once. Two labels go to the first and the last page and close. A document
// of more than 0x7FFF pages moves by a power-of-two step so that the track
// bar's 16-bit range covers it. The caller opens it only for a count of 1
// or more.
#pragma once

#include <cstdint>

#include "library/dialogs/dialog.h"
#include "library/dialogs/docked_dialog.h"

class GoToPageDialog final : public Dialog {
 public:
  static constexpr uint32_t kResource = 185;
  static constexpr int kTrackBar = 1070;
  static constexpr int kFirstLabel = 1089;
  static constexpr int kLastLabel = 1090;

  explicit GoToPageDialog(ApplicationController* controller);
  ~GoToPageDialog() override;

  void OnInitDialog() override;
  void OnSettingChange() override;
  void OnSetFocus() override;
  bool OnOK() override { return true; }
  void OnSize(const RECT& client) override;
  void OnHScroll(WPARAM wParam, LPARAM lParam) override;
  void OnMouse(int32_t x, int32_t y, bool isUp) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnCtlColorStatic(HDC dc, HWND control) override;

  // The current page clamped to [1, count], written in the title line and
  // shown by the view.
  void ShowPage();
  // A document was shown under the bar (a page's timer may show another
  // while the bar is open): its count and current page are read again.
  void OnDocumentShown();

  int32_t pageCount() const { return count_; }
  int32_t currentPage() const { return current_; }
  int32_t step() const { return step_; }

 private:
  // The label's rectangle cut to the width of its text.
  bool LabelHit(int id, int32_t x, int32_t y) const;
  // Reads the view's page count and current page into the title line and
  // the track bar.
  void ReadPages();
  // Goes to the first or the last page and closes.
  void JumpTo(int32_t page);
  // Places the controls at `width` and keeps the bottom of the lowest.
  void LayOut(int32_t width);

  ApplicationController* controller_;
  int32_t count_ = 0;
  int32_t current_ = 1;
  bool countSoFar_ = false;  // more pages may follow the count (shown "N+")
  HFONT normalFont_ = nullptr;
  int32_t step_ = 1;
  // The bar has moved the view once (that move recorded the history).
  bool movedOnce_ = false;
  // The template's rows (read before the first layout) and the bottom of
  // the last layout's lowest control.
  bool rowsRead_ = false;
  DockedRow titleRow_;
  DockedRow barRow_;
  DockedRow labelRow_;
  int32_t contentBottom_ = 0;
};
