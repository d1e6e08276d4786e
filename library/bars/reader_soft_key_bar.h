// ReaderSoftKeyBar: the reading view's bar (resource 103). Its left key
// goes back (or to the library), its Menu holds the reading commands, and
// its 17 icon buttons are shown, hidden and greyed by the toolbar
// preference, the bar's mode and what the view can do now. Guide entries
// of the document fill the "Navigate" pop-up.
#pragma once

#include <cstdint>

#include "app/controller/controller_bars.h"
#include "foundation/encoded_string/encoded_string.h"
#include "library/bars/soft_key_bar.h"
#include "library/bars/soft_key_ids.h"

class AppFrameView;

// Identifiers of the guide entries in the navigation menus (51000 + n) and
// their most.
constexpr uint32_t kGuideEntryIdBase = 51000;
constexpr uint32_t kMaxGuideEntryItems = 1000;
// Identifiers of the loader's recent locations (53000 + n).
constexpr uint32_t kRecentLocationIdBase = 53000;

class ReaderSoftKeyBar final : public SoftKeyBar, public ControllerBar {
 public:
  ReaderSoftKeyBar() = default;
  ~ReaderSoftKeyBar() override;

  bool Create(ApplicationController* controller);
  // 1 reading (every row applies), 2 a page of its own (the rows of mode
  // mask 2), anything else 0 (every button hidden, every item greyed).
  void SetMode(uint32_t mode) override;
  uint32_t mode() const { return mode_; }
  void Refresh() override;
  // The "Navigate" pop-up of the Menu: start reading, page number and the
  // guide's entries.
  void UpdateNavigationMenu();
  // True when the bar took the command (hidden: never).
  bool OnCommand(uint32_t id);
  // The last find text (UTF-16), kept for the find dialog.
  bool SetFindText(const WCHAR* text);
  const WCHAR* GetFindText();

  // ControllerBar.
  // A bar shown is refreshed.
  void Show(bool on) override {
    SoftKeyBar::Show(on);
    if (on) Refresh();
  }
  bool IsShown() const override { return visible(); }
  void UpdateMenus() override { UpdateNavigationMenu(); }
  // The Menu opening: its items and buttons refreshed for the page shown
  // now, and its "Navigate" pop-up filled anew.
  void OnMenuOpening(HMENU menu) override;
  bool OnCommand(WPARAM wParam, LPARAM lParam, LRESULT* out) override;
  HWND BarWindow() const override { return window(); }

  // The command of Part-9 numbering a bar or menu identifier stands for;
  // false when the table has none.
  static bool CommandOf(uint32_t id, CommandId* command);

 private:
  AppFrameView* View() const;
  // Fills `menu` with the navigation entries; `withSeparator` puts one
  // between the fixed entries and the guide's.
  void FillNavigation(HMENU menu, bool alwaysSeparate);
  void ShowNavigationPopup();
  void Execute(CommandId command);

  uint32_t mode_ = 1;
  HMENU popup_ = nullptr;
  EncodedString findText_;
  // What the last refresh set, so that a refresh that changes nothing
  // sends nothing: the left key's text, the bookmark state (-1 unknown).
  uint32_t leftKeyText_ = 0;
  int32_t bookmarkShown_ = -1;
};
