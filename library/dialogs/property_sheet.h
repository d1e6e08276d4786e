// PropertyPage and PropertySheet: a list of pages, each a Dialog, run as one
// platform property sheet with its tabs at the bottom. The sheet owns its
// pages. Only pages that were shown are asked to apply (OnOK); a page that
// refuses keeps the sheet open.
#pragma once

#include <cstdint>

#include "library/dialogs/dialog.h"

class PropertyPage : public Dialog {
 public:
  PropertyPage() = default;
  // Called when the page becomes the sheet's current page.
  virtual void OnSetActive() {}
  // OK or Cancel pressed on the page's sheet.
  void PressOK();
  void PressCancel();

  PropertyPage* next() const { return next_; }
  // The page procedure: what the sheet's pages run on.
  static INT_PTR PageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  PropertyPage* next_ = nullptr;
  friend class PropertySheet;
};

// The string identifier of the running sheet's caption (0: none).
uint32_t SheetTitleId();
void SetSheetTitleId(uint32_t id);

class PropertySheet {
 public:
  PropertySheet() { SetSheetTitleId(0); }
  virtual ~PropertySheet();
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;

  // Appends the page (the sheet owns it); a null page is ignored.
  void AddPage(PropertyPage* page);
  // True when the sheet was closed with OK.
  virtual bool Run(HWND parent, ApplicationController* controller, bool leaveFullScreen);

  uint32_t pageCount() const { return pageCount_; }
  PropertyPage* firstPage() const { return firstPage_; }
  void SetStartPage(uint32_t index) { startPage_ = index; }

  static int SheetCallback(HWND sheet, UINT stage, LPARAM lParam);

 private:
  PropertyPage* firstPage_ = nullptr;
  uint32_t pageCount_ = 0;
  uint32_t startPage_ = 0;
};
