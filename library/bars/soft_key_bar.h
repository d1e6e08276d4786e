// SoftKeyBar: one platform menu bar at the bottom of a screen, with its two
// soft keys (a left key and a key with a pop-up menu) and, unless the user
// chose plain soft keys, a row of icon buttons with tooltips. The bar turns
// the platform's toolbar and menu calls into the few operations the screens
// need, and sends a state-changing message only when the state differs, so
// that a refresh that changes nothing costs next to nothing.
//
// A bar whose creation failed has no window: every operation is then a
// platform call on a null window and does nothing.
#pragma once

#include <cstdint>

#include "foundation/system/window_utilities.h"
#include "platform/gdi/gdi.h"
#include "platform/menus/menus.h"
#include "platform/types/window_handle.h"

class ApplicationController;

// One icon button: its command, its icon resource and its tooltip text.
struct IconButtonRow {
  uint32_t command;
  uint32_t icon;
  uint32_t tooltip;
};

class SoftKeyBar {
 public:
  SoftKeyBar() = default;
  virtual ~SoftKeyBar();
  SoftKeyBar(const SoftKeyBar&) = delete;
  SoftKeyBar& operator=(const SoftKeyBar&) = delete;

  virtual void Show(bool on);

  // The bar of resource `barId` on `owner`, hidden; false when the
  // platform made none.
  bool Create(HWND owner, uint32_t barId, ApplicationController* controller);
  // An empty bar (no keys) for the owner; true when made.
  bool CreateEmpty(HWND owner);

  // The menu of the key whose command is `button`.
  HMENU GetSubMenu(uint32_t button) const;
  // The key's text from the string table ("" for 0); the item of the same
  // identifier in its menu, when there is one, takes it too.
  void SetButtonText(uint32_t button, uint32_t stringId);
  // Answers whether the item was checked before.
  bool CheckMenuItem(uint32_t button, uint32_t item, bool on);
  void CheckRadioItem(uint32_t button, uint32_t first, uint32_t last, uint32_t item);
  bool InsertMenuItem(uint32_t button, uint32_t position, uint32_t item, const WCHAR* text);
  bool RemoveMenuItem(uint32_t button, uint32_t item);
  bool InsertSeparator(uint32_t button, uint32_t position);
  // The menu item greyed or enabled, and the bar button of the same id.
  void EnableCommand(uint32_t button, uint32_t item, bool on);
  // TB_ENABLEBUTTON, only when the button is in the other state.
  void EnableButton(uint32_t id, bool on);
  // Hidden, greyed (indeterminate) or enabled; only on a change, and never
  // with plain soft keys.
  void SetButtonState(uint32_t id, bool visible, bool greyed);
  // The button's icon (32 pixels on a high-density screen) at `imageIndex`
  // of the image list and its tooltip; never with plain soft keys.
  void SetButtonImage(uint32_t id, int32_t imageIndex, uint32_t iconId, uint32_t tooltipId);
  // The user chose plain soft keys (platform 5 and later).
  bool IsPlainSoftKeyStyle() const;
  // The icon buttons after the `resourceButtons` keys of the resource; the
  // left key (40167) gives them its room unless `keepLeftKey` (the library
  // keeps its "Read" key beside its buttons).
  void AddIconButtons(uint32_t resourceButtons, const IconButtonRow* table, uint32_t rows, bool keepLeftKey = false);
  // The icon buttons made again when they are gone (platform 5 and later).
  void RebuildIfNeeded();
  // Delete, Beam and Properties of the library bar's Menu.
  void EnableBookCommands(bool on);
  // The texts of a key's menu from the string table.
  void SetMenuTexts(uint32_t button, const MenuTextEntry* table, uint32_t count);

  HWND window() const { return bar_; }
  HWND owner() const { return owner_; }
  bool visible() const { return visible_ != 0; }
  ApplicationController* controller() const { return controller_; }
  HIMAGELIST imageList() const { return images_; }
  uint32_t tooltipCount() const { return tooltipCount_; }

 protected:
  HWND owner_ = nullptr;
  uint8_t visible_ = 0;
  ApplicationController* controller_ = nullptr;
  const IconButtonRow* table_ = nullptr;
  uint32_t rows_ = 0;
  uint32_t resourceButtons_ = 0;
  bool keepLeftKey_ = false;
  HWND bar_ = nullptr;
  HIMAGELIST images_ = nullptr;
  // The texts the toolbar's tooltips show, null for the resource keys; the
  // texts belong to the string table.
  const WCHAR** tooltips_ = nullptr;
  uint32_t tooltipCount_ = 0;
};
