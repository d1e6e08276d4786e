// The options sheet's seven pages. Each fills its controls from the
// preferences in OnInitDialog, writes them back in OnOK and stores its
// index as the page to reopen in OnSetActive.
#pragma once

#include <cstdint>

#include "foundation/encoded_string/encoded_string.h"
#include "layout/drawing/command_identifiers.h"
#include "library/dialogs/colour_picker.h"
#include "library/dialogs/property_sheet.h"
#include "platform/types/color_ref.h"
#include "platform/types/gdi_handles.h"

class ApplicationController;
class Preferences;

// The page indexes the sheet reopens on.
enum OptionsPageIndex : uint32_t {
  kOptionsGeneral = 0,
  kOptionsFonts = 1,
  kOptionsColors = 2,
  kOptionsDisplay = 3,
  kOptionsToolbar = 4,
  kOptionsButtons = 5,
  kOptionsLibrary = 6,
};

// What every options page shares: the controller and its preferences, and
// its index stored when it becomes current.
class OptionsPage : public PropertyPage {
 public:
  OptionsPage(ApplicationController* controller, uint32_t index, uint32_t resource, uint32_t title);
  ~OptionsPage() override;
  void OnSetActive() override;

 protected:
  Preferences* preferences() const;
  // The list pages give their list the focus.
  void FocusControl(int id);
  ApplicationController* controller_;
  // A list page's icons (the list view does not own them).
  HIMAGELIST images_ = nullptr;

 private:
  uint32_t index_;
};

class GeneralOptionsPage final : public OptionsPage {
 public:
  explicit GeneralOptionsPage(ApplicationController* controller);
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
  // The list drops down for the first time: the full dictionary list.
  void FillFullDictionaryList();
  bool dictionaryListFilled() const { return dictionaryListFilled_ != 0; }

 private:
  void FillShortDictionaryList();
  uint8_t dictionaryListFilled_ = 0;
};

class ColorsOptionsPage;

class FontsOptionsPage final : public OptionsPage {
 public:
  FontsOptionsPage(ApplicationController* controller, ColorsOptionsPage* colors);
  ~FontsOptionsPage() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnHScroll(WPARAM wParam, LPARAM lParam) override;
  void OnPaint(HDC dc) override;
  bool OnCtlColorStatic(HDC dc, HWND control) override;
  HBRUSH StaticBackground(HWND control) override;
  bool OnOK() override;
  HFONT previewFont() const { return previewFont_; }

 private:
  void RebuildPreviewFont();
  bool SelectedFace(EncodedString* face) const;

  ColorsOptionsPage* colors_;
  HFONT previewFont_ = nullptr;
  EncodedString faceName_;
  // The preview's background: a brush of the colour being edited on the
  // Colors page, made again when that colour changes.
  HBRUSH previewBrush_ = nullptr;
  COLORREF previewBrushColour_ = 0;
};

class ColorsOptionsPage final : public OptionsPage {
 public:
  // Rows top to bottom: text, background, highlight, modify, hyperlink.
  static constexpr int kRowCount = 5;
  static constexpr int kButtons[kRowCount] = {1065, 1067, 1064, 1062, 1098};
  static constexpr int kLabels[kRowCount] = {1125, 1126, 1127, 1128, 1129};

  explicit ColorsOptionsPage(ApplicationController* controller);
  ~ColorsOptionsPage() override;
  void OnInitDialog() override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnDrawItem(WPARAM wParam, LPARAM lParam) override;
  void OnMouse(int32_t x, int32_t y, bool isUp) override;
  bool OnOK() override;

  // The colours being edited (0x00BBGGRR).
  COLORREF textColor() const { return colors_[0]; }
  COLORREF backgroundColor() const { return colors_[1]; }
  COLORREF colorOfButton(int button) const;
  int pickingButton() const { return picking_; }

 private:
  int RowOfButton(int button) const;
  void PickColor(int button);

  ColorPicker picker_;
  COLORREF colors_[kRowCount] = {};
  uint16_t picking_ = 0;
  HPEN blackPen_ = nullptr;
  HBRUSH pressedBrush_ = nullptr;
  HBRUSH raisedBrush_ = nullptr;
};

class DisplayOptionsPage final : public OptionsPage {
 public:
  DisplayOptionsPage(ApplicationController* controller, bool useOverride, bool overrideValue);
  void OnInitDialog() override;
  bool OnOK() override;

  bool IsFullScreenChecked() const { return IsChecked(1054); }
  void SetFullScreenChecked(bool on) { SetChecked(1054, on); }
  bool IsJustifyChecked() const { return IsChecked(1053); }
  void SetJustifyChecked(bool on) { SetChecked(1053, on); }
  int32_t Orientation() const { return static_cast<int32_t>(GetComboSelection(1003)); }
  void SetOrientation(int32_t code) { SetComboSelection(1003, code); }

 private:
  uint8_t overrideValue_;
  uint8_t useOverride_;
};

class ToolbarOptionsPage final : public OptionsPage {
 public:
  static constexpr uint32_t kSoftKeyBit = 0x200000;
  explicit ToolbarOptionsPage(ApplicationController* controller);
  void OnInitDialog() override;
  void OnSetFocus() override;
  void OnSize(const RECT& client) override;
  bool OnOK() override;

 private:
  bool SoftKeysOffered() const;
  uint8_t filled_ = 0;
};

class ButtonsOptionsPage final : public OptionsPage {
 public:
  static constexpr uint32_t kNoCommand = ToUint(CommandId::kNone);
  explicit ButtonsOptionsPage(ApplicationController* controller);
  // The hot keys the page took go back whatever closed the sheet.
  ~ButtonsOptionsPage() override;
  void OnInitDialog() override;
  void OnSetFocus() override;
  void OnSize(const RECT& client) override;
  void OnKey(uint32_t virtualKey) override;
  void OnKeyUp(WPARAM wParam, LPARAM lParam) override;
  bool OnOK() override;
  uint32_t assignment(uint32_t button) const { return button < 32 ? assignments_[button] : kNoCommand; }

 private:
  void ShowButtonNames();
  void ReleaseButtons();

  uint32_t assignments_[32];
  bool holdsButtons_ = false;
};

class LibraryOptionsPage final : public OptionsPage {
 public:
  explicit LibraryOptionsPage(ApplicationController* controller);
  void OnInitDialog() override;
  void OnSetFocus() override;
  void OnSize(const RECT& client) override;
  bool OnOK() override;
};

// The file types a switch from `current` to `wanted` turns over, in the
// order the library page is asked to switch them (2, 1, 4, 8); the count.
uint32_t FileTypeSwitches(uint32_t current, uint32_t wanted, uint32_t out[4]);
